#include "HitIndex.h"

#include "HitShapes.h"
#include "LinkPoints.h"
#include "Vorm.h"

#include <algorithm>
#include <limits>

namespace {

// One column of cells that an entry covers, from row Y0 to row Y1.
struct Column {
  int X, Y0, Y1;
};

}  // namespace

int THitIndex::CellCoord(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v >> kShift, 0, kSide - 1)); }

THitIndex::THitIndex(const TVorm& vorm) : CellStart(kSide * kSide + 1, 0) {
  const int count = vorm.GetCount();
  TLinkPoints points(vorm);
  std::vector<Column> columns;
  std::vector<size_t> first(count + 1, 0);
  auto spread = [&](int i, size_t from) {
    int64_t cells = 0;
    for (size_t c = from; c < columns.size(); ++c) cells += columns[c].Y1 - columns[c].Y0 + 1;
    if (cells > kMaxCells) {
      columns.resize(from);
      Wide.push_back(i);
    }
  };
  for (int i = 0; i < count; ++i) {
    const size_t from = columns.size();
    const TVormObj* e = vorm.GetItem(i);
    if (e->IsBlock()) {
      const Block& b = e->AsBlock()->Data;
      const Reach r = BlockReach(b, UserBlockOf(b, vorm.UserBlockList));
      const int x0 = CellCoord(r.Left), x1 = CellCoord(r.Right);
      if (static_cast<int64_t>(x1 - x0 + 1) * (CellCoord(r.Bottom) - CellCoord(r.Top) + 1) > kMaxCells) {
        Wide.push_back(i);
      } else {
        for (int x = x0; x <= x1; ++x) columns.push_back({x, CellCoord(r.Top), CellCoord(r.Bottom)});
      }
    } else {
      const TPoint p1 = points.End1(i), p2 = points.End2(i);
      const Reach whole = LinkReach(p1, p2);
      for (int x = CellCoord(whole.Left); x <= CellCoord(whole.Right); ++x) {
        // The edge columns reach on beyond the plane.
        const int64_t left = x == 0 ? std::numeric_limits<int32_t>::min() : int64_t{x} << kShift;
        const int64_t right = x == kSide - 1 ? std::numeric_limits<int32_t>::max() : ((int64_t{x} + 1) << kShift) - 1;
        const Reach r = LinkReachOver(p1, p2, whole, left, right);
        if (r.Left <= r.Right && r.Top <= r.Bottom) columns.push_back({x, CellCoord(r.Top), CellCoord(r.Bottom)});
      }
      spread(i, from);
    }
    first[i + 1] = columns.size();
  }
  for (const Column& c : columns)
    for (int y = c.Y0; y <= c.Y1; ++y) ++CellStart[y * kSide + c.X + 1];
  for (size_t c = 1; c < CellStart.size(); ++c) CellStart[c] += CellStart[c - 1];
  Cells.resize(CellStart.back());
  std::vector<int> fill(CellStart.begin(), CellStart.end() - 1);
  for (int i = 0; i < count; ++i)
    for (size_t c = first[i]; c < first[i + 1]; ++c)
      for (int y = columns[c].Y0; y <= columns[c].Y1; ++y) Cells[fill[y * kSide + columns[c].X]++] = i;
}
