#include "HitIndex.h"

#include "HitShapes.h"
#include "LinkPoints.h"
#include "Vorm.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <limits>
#include <unordered_map>

namespace {

// One column of cells that an entry covers, from row Y0 to row Y1.
struct Column {
  int X, Y0, Y1;
};

}  // namespace

THitIndex::THitIndex(const TVorm& vorm) : FBase(std::make_shared<const Grid>(vorm, nullptr, kShift)) {}

THitIndex::THitIndex(const THitIndex& base, const TVorm& vorm, const std::vector<int>& moved) : FBase(base.FBase) {
  std::set_union(base.FMoved.begin(), base.FMoved.end(), moved.begin(), moved.end(), std::back_inserter(FMoved));
  FTop = Grid(vorm, &FMoved, kMovedShift);
}

THitIndex::Grid::Grid(const TVorm& vorm, const std::vector<int>* only, int shift)
    : Shift(shift), Side(1 << (16 - shift)), CellStart(static_cast<size_t>(Side) * Side + 1, 0) {
  const int count = only ? static_cast<int>(only->size()) : vorm.GetCount();
  // A pass over every link measures each end point once; a few links are measured one by one.
  TLinkPoints points;
  if (!only) points.Measure(vorm);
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
  auto entryAt = [&](int k) { return only ? (*only)[k] : k; };
  // Listed links are measured in list order, so a chain of them is followed once.
  std::unordered_map<const TVormObj*, std::array<TPoint, 2>> listedPoints;
  auto endOf = [&](const TVormObj* end, TPoint pos, bool& settled) {
    if (end && end->IsLink()) {
      if (auto it = listedPoints.find(end); it != listedPoints.end()) return OnLink(it->second[0], it->second[1], pos);
      settled = false;
    }
    return vorm.EndPoint(pos, end);
  };
  for (int k = 0; k < count; ++k) {
    const int i = entryAt(k);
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
      TPoint p1{}, p2{};
      if (!only) p1 = points.End1(i), p2 = points.End2(i);
      if (only) {
        const Link& l = e->AsLink()->Data;
        bool settled = true;
        p1 = endOf(l.End1, l.Pos1, settled);
        p2 = endOf(l.End2, l.Pos2, settled);
        if (settled) listedPoints[e] = {p1, p2};
      }
      const Reach whole = LinkReach(p1, p2);
      for (int x = CellCoord(whole.Left); x <= CellCoord(whole.Right); ++x) {
        // The edge columns reach on beyond the plane.
        const int64_t left = x == 0 ? std::numeric_limits<int32_t>::min() : int64_t{x} << Shift;
        const int64_t right = x == Side - 1 ? std::numeric_limits<int32_t>::max() : ((int64_t{x} + 1) << Shift) - 1;
        const Reach r = LinkReachOver(p1, p2, whole, left, right);
        if (r.Left <= r.Right && r.Top <= r.Bottom) columns.push_back({x, CellCoord(r.Top), CellCoord(r.Bottom)});
      }
      spread(i, from);
    }
    first[k + 1] = columns.size();
  }
  for (const Column& c : columns)
    for (int y = c.Y0; y <= c.Y1; ++y) ++CellStart[y * Side + c.X + 1];
  for (size_t c = 1; c < CellStart.size(); ++c) CellStart[c] += CellStart[c - 1];
  Cells.resize(CellStart.back());
  std::vector<int> fill(CellStart.begin(), CellStart.end() - 1);
  for (int k = 0; k < count; ++k)
    for (size_t c = first[k]; c < first[k + 1]; ++c)
      for (int y = columns[c].Y0; y <= columns[c].Y1; ++y) Cells[fill[y * Side + columns[c].X]++] = entryAt(k);
}
