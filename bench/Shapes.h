// Shapes of diagram that users make and the benchmarks measure, besides the friendly grids:
// long links across the plane, a star of links hung on one link, a stack of blocks in one spot.
// Each fills an empty diagram.
#pragma once
#include "Vorm.h"

#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace shapes {

inline constexpr int kStackEntries = MaxEntries;
inline constexpr TRect kStackRect{32700, 32700, 32760, 32730};

inline TVormObj* AddBlock(TVorm& v, uint8_t kind, const TRect& rect, std::string text) {
  Block b;
  b.Kind = kind;
  b.Rect = rect;
  b.Text = std::move(text);
  return v.GetItem(v.Add(TVormItem::OfBlock(b)));
}

inline TVormObj* AddLink(TVorm& v, TVormObj* end1, TPoint pos1, TVormObj* end2, TPoint pos2, uint8_t style) {
  Link l;
  l.End1 = end1;
  l.End2 = end2;
  l.Pos1 = pos1;
  l.Pos2 = pos2;
  l.Style = style;
  return v.GetItem(v.Add(TVormItem::OfLink(l)));
}

}  // namespace shapes

// Blocks of every built-in kind but Point scattered over the whole plane, then as many links,
// each joining two blocks at least a quarter of the plane apart: most links cross far more of
// the plane than any view shows.
inline void MakeLongLinkLayout(TVorm& v, int entries, uint32_t seed) {
  std::mt19937 rng(seed);
  constexpr uint8_t kinds[] = {bkSquare, bkEllipse, bkRhomb,    bkParallelogram, bkText,
                               bkComment, bkDocument, bkProcess, bkPage};
  const int blocks = entries / 2;
  std::vector<TVormObj*> made;
  for (int i = 0; i < blocks; ++i) {
    const int w = 40 + static_cast<int>(rng() % 120), h = 20 + static_cast<int>(rng() % 60);
    const int x = static_cast<int>(rng() % (MaxCoord - w)), y = static_cast<int>(rng() % (MaxCoord - h));
    made.push_back(shapes::AddBlock(v, kinds[rng() % 9], {x, y, x + w, y + h}, "Block " + std::to_string(i)));
  }
  while (v.GetCount() < entries) {
    TVormObj* a = made[rng() % made.size()];
    TVormObj* b = made[rng() % made.size()];
    const TRect& ra = a->AsBlock()->Data.Rect;
    const TRect& rb = b->AsBlock()->Data.Rect;
    if (std::abs(ra.Left - rb.Left) < MaxCoord / 4 && std::abs(ra.Top - rb.Top) < MaxCoord / 4) continue;
    shapes::AddLink(v, a, {65535, 32767}, b, {0, 32767}, static_cast<uint8_t>(rng() % 8));
  }
}

// Two blocks in the middle of the plane joined by one link, and every other entry a link hung
// on it at random along it, out to a random point on the top or bottom side of one of the two
// blocks: two fans of 32,766 short links, all within a view.
inline void MakeStar(TVorm& v) {
  std::mt19937 rng(5);
  TVormObj* left = shapes::AddBlock(v, bkSquare, {32607, 32737, 32667, 32797}, "Left");
  TVormObj* right = shapes::AddBlock(v, bkSquare, {32867, 32737, 32927, 32797}, "Right");
  TVormObj* hub = shapes::AddLink(v, left, {65535, 32767}, right, {0, 32767}, 0);
  for (int k = 0; v.GetCount() < MaxEntries; ++k) {
    const TPoint along{static_cast<int32_t>(rng() % 65536), 0};
    const TPoint side{static_cast<int32_t>(rng() % 65536), rng() % 2 ? 65535 : 0};
    shapes::AddLink(v, hub, along, k % 2 ? right : left, side, static_cast<uint8_t>(k % 4));
  }
}

// 65,536 blocks of 60 by 30, all on the same rectangle, of the kinds in turn.
inline void MakeStack(TVorm& v) {
  constexpr uint8_t kinds[] = {bkSquare, bkEllipse, bkRhomb, bkParallelogram, bkComment, bkDocument, bkProcess, bkPage};
  for (int i = 0; i < shapes::kStackEntries; ++i)
    shapes::AddBlock(v, kinds[i % 8], shapes::kStackRect, "Block " + std::to_string(i));
}

// The top-left corner, in document units, of a view of that many units each way centred on the
// middle of the plane.
inline TPoint MiddleView(int width, int height) { return {(MaxCoord - width) / 2, (MaxCoord - height) / 2}; }
