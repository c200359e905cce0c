#include "HitIndex.h"

#include "HitShapes.h"
#include "Vorm.h"

#include <algorithm>

int THitIndex::CellCoord(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v >> kShift, 0, kSide - 1)); }

THitIndex::THitIndex(const TVorm& vorm) : CellStart(kSide * kSide + 1, 0) {
  struct Span {
    int X0, Y0, X1, Y1;
  };
  const int count = vorm.GetCount();
  std::vector<Span> spans(count);
  for (int i = 0; i < count; ++i) {
    const TVormObj* e = vorm.GetItem(i);
    Reach r;
    if (e->IsBlock()) {
      const Block& b = e->AsBlock()->Data;
      r = BlockReach(b, UserBlockOf(b, vorm.UserBlockList));
    } else {
      const Link& l = e->AsLink()->Data;
      r = LinkReach(vorm.EndPoint(l.Pos1, l.End1), vorm.EndPoint(l.Pos2, l.End2));
    }
    Span s{CellCoord(r.Left), CellCoord(r.Top), CellCoord(r.Right), CellCoord(r.Bottom)};
    if (static_cast<int64_t>(s.X1 - s.X0 + 1) * (s.Y1 - s.Y0 + 1) > kMaxCells) {
      Wide.push_back(i);
      s.X0 = 1;  // marks the span empty
      s.X1 = 0;
    }
    spans[i] = s;
  }
  for (const Span& s : spans)
    for (int y = s.Y0; y <= s.Y1; ++y)
      for (int x = s.X0; x <= s.X1; ++x) ++CellStart[y * kSide + x + 1];
  for (size_t c = 1; c < CellStart.size(); ++c) CellStart[c] += CellStart[c - 1];
  Cells.resize(CellStart.back());
  std::vector<int> fill(CellStart.begin(), CellStart.end() - 1);
  for (int i = 0; i < count; ++i) {
    const Span& s = spans[i];
    for (int y = s.Y0; y <= s.Y1; ++y)
      for (int x = s.X0; x <= s.X1; ++x) Cells[fill[y * kSide + x]++] = i;
  }
}
