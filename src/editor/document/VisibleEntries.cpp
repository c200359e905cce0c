/*
 * Collects the entries that meet a view and leaves out blocks that a later, identical block would
 * draw over again. Find gathers the entries, Prepare readies the working arrays, and a walk from
 * the last entry back looks each block up in two hash tables, first by look and then by look and
 * text lines. Text is laid out only when two blocks share a look. The result refers to member
 * storage that the next Find overwrites, and the stored lines point into the blocks' own texts.
 */
#include "VisibleEntries.h"

#include "RasterCanvas.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <string_view>

namespace {

// The hash only narrows the search; Place still compares the blocks themselves, so a collision
// cannot leave out a block that differs.
uint64_t Mix(uint64_t h, uint64_t v) {
  h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
  h ^= h >> 31;
  h *= 0xBF58476D1CE4E5B9ull;
  return h ^ (h >> 29);
}

// Covers the same fields as SameLook; a field hashed here but not compared there would keep equal
// blocks apart. The casts to uint32_t stop a negative coordinate from spreading its sign over the
// upper half.
uint64_t LookHash(const Block& b, bool selected) {
  uint64_t h = Mix(b.Kind, static_cast<uint64_t>(b.TextAlign) << 16 | uint64_t{b.Filled} << 8 | uint64_t{b.Dotted} << 1 |
                               uint64_t{selected});
  h = Mix(h, static_cast<uint32_t>(b.Rect.Left) | uint64_t{static_cast<uint32_t>(b.Rect.Top)} << 32);
  return Mix(h, static_cast<uint32_t>(b.Rect.Right) | uint64_t{static_cast<uint32_t>(b.Rect.Bottom)} << 32);
}

// A flood fill reads the pixels it spreads over.
bool FloodFills(const Block& b) { return b.Kind == bkPage && b.Filled; }

}  // namespace

// The selected list must be sorted by pointer, because it is searched by halving.
const std::vector<TVisibleEntries::Entry>& TVisibleEntries::Find(const TVorm& vorm, const TRect& view,
                                                                 const TDrawMapping& mapping,
                                                                 const TRasterCanvas& canvas,
                                                                 const std::vector<const TVormObj*>& selected) {
  FVorm = &vorm, FMapping = &mapping, FCanvas = &canvas;
  FFound.clear();
  FBlocks.clear();
  size_t blocks = 0;
  vorm.ForEachInArea(view, [&](const TVormObj* e, TPoint p1, TPoint p2) {
    FFound.push_back({e, p1, p2, std::binary_search(selected.begin(), selected.end(), e)});
    const TBlock* block = e->AsBlock();
    // Runs parallel to FFound, with null for links, so one index serves both.
    FBlocks.push_back(block ? &block->Data : nullptr);
    blocks += block != nullptr;
  });
  Prepare(blocks);

  // From the last entry back: a block is left out when a later one of its look and lines is met
  // before a flood fill.
  size_t left = 0;
  for (uint32_t i = static_cast<uint32_t>(FFound.size()); i-- > 0;) {
    const Block* block = FBlocks[i];
    if (!block) continue;
    if (FloodFills(*block)) {
      // The fill depends on the pixels already there, so a block before it must not be dropped for
      // a copy drawn after it. Starting a new generation forgets those later copies; the filled
      // block itself stays drawn.
      NextGeneration();
      continue;
    }
    const uint64_t look = LookHash(*block, FFound[i].Selected);
    Slot& seen = Place(FByLook, look, i, false);
    if (seen.Generation != FGeneration) {
      seen = {look, i, FGeneration};
      continue;
    }
    // Copies mostly follow the latest block of their look; other lines go by the second table.
    const uint32_t later = seen.Index;
    // A block whose look is unique never gets here, which saves laying out its text.
    if (FFirstLine[later] == NoLines) MeasureLines(later);
    MeasureLines(i);
    if (SameLines(later, i)) {
      FDrawn[i] = false, ++left;
      continue;
    }
    if (!FByLinesHolds[later]) {
      const uint64_t hash = Mix(look, LinesHash(later));
      Place(FByLines, hash, later, true) = {hash, later, FGeneration};
      FByLinesHolds[later] = true;
    }
    const uint64_t hash = Mix(look, LinesHash(i));
    // With equal looks and the texts B, B, A in list order, A is met first and takes the look
    // slot. The second B differs from A and is stored here, and the first B then finds it and is
    // left out.
    Slot& same = Place(FByLines, hash, i, true);
    if (same.Generation == FGeneration) {
      FDrawn[i] = false, ++left;
      continue;
    }
    same = {hash, i, FGeneration};
    FByLinesHolds[i] = true;
  }

  if (left == 0) return FFound;
  FDrawnEntries.clear();
  for (size_t i = 0; i < FFound.size(); ++i)
    if (FDrawn[i]) FDrawnEntries.push_back(FFound[i]);
  return FDrawnEntries;
}

// Each block takes at most one slot per table and generation, so twice as many slots always leave
// a free one to end the probing in Place. For 100 blocks that means 256 slots. The tables grow
// together and never shrink.
void TVisibleEntries::Prepare(size_t blocks) {
  size_t size = 16;
  while (size < 2 * blocks) size *= 2;
  if (FByLook.size() < size) {
    FByLook.assign(size, Slot{0, 0, 0});
    FByLines.assign(size, Slot{0, 0, 0});
    FGeneration = 0;
  }
  NextGeneration();
  FFirstLine.assign(FFound.size(), NoLines);
  FLineCount.assign(FFound.size(), 0);
  FLines.clear();
  FDrawn.assign(FFound.size(), true);
  FByLinesHolds.assign(FFound.size(), false);
}

// Raising the number empties both tables without touching them. Generation 0 marks blank slots, so
// when the counter wraps to 0 the tables are really cleared and counting restarts at 1.
void TVisibleEntries::NextGeneration() {
  if (++FGeneration != 0) return;
  std::fill(FByLook.begin(), FByLook.end(), Slot{0, 0, 0});
  std::fill(FByLines.begin(), FByLines.end(), Slot{0, 0, 0});
  FGeneration = 1;
}

// Gives either the matching slot or the first free one; the caller tells them apart by the
// generation. With withLines set, block i and the stored blocks must have been measured already.
TVisibleEntries::Slot& TVisibleEntries::Place(std::vector<Slot>& table, uint64_t hash, uint32_t i, bool withLines) {
  const size_t mask = table.size() - 1;
  for (size_t k = hash & mask;; k = (k + 1) & mask) {
    Slot& s = table[k];
    if (s.Generation != FGeneration) return s;
    if (s.Hash == hash && SameLook(s.Index, i) && (!withLines || SameLines(s.Index, i))) return s;
  }
}

bool TVisibleEntries::SameLook(uint32_t a, uint32_t b) const {
  const Block &x = *FBlocks[a], &y = *FBlocks[b];
  return x.Kind == y.Kind && x.Rect == y.Rect && x.Dotted == y.Dotted && x.Filled == y.Filled &&
         x.TextAlign == y.TextAlign && FFound[a].Selected == FFound[b].Selected;
}

// Both blocks must have been measured, as an unmeasured one has a count of 0 and would pass for a
// block without text.
bool TVisibleEntries::SameLines(uint32_t a, uint32_t b) const {
  if (FLineCount[a] != FLineCount[b]) return false;
  for (uint32_t k = 0; k < FLineCount[a]; ++k) {
    const Line &x = FLines[FFirstLine[a] + k], &y = FLines[FFirstLine[b] + k];
    if (x.Length != y.Length || x.X != y.X || x.Y != y.Y || std::memcmp(x.Text, y.Text, x.Length) != 0) return false;
  }
  return true;
}

uint64_t TVisibleEntries::LinesHash(uint32_t i) const {
  uint64_t h = FLineCount[i];
  for (uint32_t k = 0; k < FLineCount[i]; ++k) {
    const Line& line = FLines[FFirstLine[i] + k];
    h = Mix(h, static_cast<uint32_t>(line.X) | uint64_t{static_cast<uint32_t>(line.Y)} << 32);
    h = Mix(h, std::hash<std::string_view>{}({line.Text, line.Length}));
  }
  return h;
}

void TVisibleEntries::MeasureLines(uint32_t i) {
  const Block& block = *FBlocks[i];
  TRect rect{};
  unsigned flags = 0;
  FLaidOut.clear();
  // A block with no place for text gets zero lines, yet its first line is still set below, so it
  // counts as measured.
  if (BlockTextPlace(*FVorm, block, *FMapping, rect, flags)) FCanvas->TextLines(block.Text, rect, flags, FLaidOut);
  FFirstLine[i] = static_cast<uint32_t>(FLines.size());
  FLineCount[i] = static_cast<uint32_t>(FLaidOut.size());
  for (const TTextLine& line : FLaidOut) FLines.push_back({block.Text.data() + line.Start, line.Length, line.X, line.Y});
}
