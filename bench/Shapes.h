// Diagrams of 65,536 entries in the shapes users make besides friendly grids, each built from a
// seed: rows of blocks joined along the rows, a stack of small blocks in one spot, a star of links
// all hung on one link, and blocks all over the plane joined by long links.
#pragma once
#include "Vorm.h"

#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace shapes {

inline constexpr int kEntries = 65536;

inline TVormObj* AddShapeBlock(TVorm& v, const TRect& r, uint8_t kind, const std::string& text) {
  Block b;
  b.Kind = kind;
  b.Rect = r;
  b.Text = text;
  return v.GetItem(v.Add(TVormItem::OfBlock(b)));
}

inline TVormObj* AddShapeLink(TVorm& v, TVormObj* end1, TPoint pos1, TVormObj* end2, TPoint pos2, uint8_t style) {
  return v.GetItem(v.Add(TVormItem::OfLink({style, end1, end2, pos1, pos2})));
}

// Rows of 128 blocks of the built-in kinds with texts, each joined to the one before it.
inline void MakeGrid(TVorm& v, uint32_t seed, int entries = kEntries) {
  std::mt19937 rng(seed);
  constexpr uint8_t kinds[] = {bkSquare, bkEllipse, bkRhomb, bkParallelogram, bkText,
                               bkComment, bkDocument, bkProcess, bkPage};
  TVormObj* previous = nullptr;
  for (int i = 0; v.GetCount() < entries; ++i) {
    const int x = (i % 128) * 400, y = (i / 128) * 120;
    TVormObj* block = AddShapeBlock(v, {x, y, x + 200 + static_cast<int>(rng() % 100), y + 60}, kinds[rng() % 9],
                                    "Block " + std::to_string(i));
    if (previous && i % 128 != 0 && v.GetCount() < entries)
      AddShapeLink(v, previous, {65535, 32767}, block, {0, 32767}, static_cast<uint8_t>(rng() % 8));
    previous = block;
  }
}

// Small blocks piled up within spread units of one spot near the middle of the plane; with a
// spread of 1, all on one rectangle.
inline void MakeStack(TVorm& v, uint32_t seed, int entries = kEntries, int spread = 16, TPoint at = {32000, 32000}) {
  std::mt19937 rng(seed);
  for (int i = 0; v.GetCount() < entries; ++i) {
    const int x = at.X + static_cast<int>(rng() % spread), y = at.Y + static_cast<int>(rng() % spread);
    AddShapeBlock(v, {x, y, x + 20, y + 10}, bkSquare, "Step " + std::to_string(i));
  }
}

// A ring of blocks around the middle of the plane; the first two are joined by the hub link,
// and every other entry is a link from a point of the hub to a block of the ring.
inline void MakeStar(TVorm& v, uint32_t seed, int entries = kEntries, int blocks = 64) {
  std::mt19937 rng(seed);
  std::vector<TVormObj*> ring;
  for (int i = 0; i < blocks; ++i) {
    const double angle = 6.283185307179586 * i / blocks;
    const int x = 32000 + static_cast<int>(20000 * std::cos(angle)), y = 32000 + static_cast<int>(20000 * std::sin(angle));
    ring.push_back(AddShapeBlock(v, {x, y, x + 300, y + 120}, bkSquare, "Ring " + std::to_string(i)));
  }
  TVormObj* hub = AddShapeLink(v, ring[0], {0, 32767}, ring[blocks / 2], {65535, 32767}, 0);
  while (v.GetCount() < entries) {
    TVormObj* end = ring[rng() % blocks];
    AddShapeLink(v, hub, {static_cast<int32_t>(rng() % 65536), 0}, end, {32767, 0}, static_cast<uint8_t>(rng() % 8));
  }
}

// Blocks of every built-in kind but Point scattered over the whole plane, then as many links,
// each joining two blocks at least a quarter of the plane apart: most links cross far more of
// the plane than any view shows.
inline void MakeLongLinkLayout(TVorm& v, int entries, uint32_t seed) {
  std::mt19937 rng(seed);
  constexpr uint8_t kinds[] = {bkSquare, bkEllipse, bkRhomb,    bkParallelogram, bkText,
                               bkComment, bkDocument, bkProcess, bkPage};
  std::vector<TVormObj*> blocks;
  for (int i = 0; i < entries / 2; ++i) {
    const int w = 40 + static_cast<int>(rng() % 120), h = 20 + static_cast<int>(rng() % 60);
    const int x = static_cast<int>(rng() % (MaxCoord - w)), y = static_cast<int>(rng() % (MaxCoord - h));
    blocks.push_back(AddShapeBlock(v, {x, y, x + w, y + h}, kinds[rng() % 9], "Block " + std::to_string(i)));
  }
  while (v.GetCount() < entries) {
    TVormObj* a = blocks[rng() % blocks.size()];
    TVormObj* b = blocks[rng() % blocks.size()];
    const TRect& ra = a->AsBlock()->Data.Rect;
    const TRect& rb = b->AsBlock()->Data.Rect;
    if (std::abs(ra.Left - rb.Left) < MaxCoord / 4 && std::abs(ra.Top - rb.Top) < MaxCoord / 4) continue;
    AddShapeLink(v, a, {65535, 32767}, b, {0, 32767}, static_cast<uint8_t>(rng() % 8));
  }
}

// The top-left corner, in document units, of a view of that many units each way centred on the
// middle of the plane.
inline TPoint MiddleView(int width, int height) { return {(MaxCoord - width) / 2, (MaxCoord - height) / 2}; }

}  // namespace shapes
