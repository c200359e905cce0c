// Diagrams of 65,536 entries in the shapes users make besides friendly grids, each built from a
// seed: rows of blocks joined along the rows, a stack of small blocks in one spot, and a star of
// links all hung on one link.
#pragma once
#include "Vorm.h"

#include <cmath>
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

// Small blocks piled up within a few units of one spot in the middle of the plane.
inline void MakeStack(TVorm& v, uint32_t seed, int entries = kEntries) {
  std::mt19937 rng(seed);
  for (int i = 0; v.GetCount() < entries; ++i) {
    const int x = 32000 + static_cast<int>(rng() % 16), y = 32000 + static_cast<int>(rng() % 16);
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

}  // namespace shapes
