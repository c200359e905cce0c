// A grid over the plane that lists, cell by cell, the entries a point hit test can find there,
// so a hit test tries a handful of entries instead of the whole diagram.
#pragma once
#include "Geometry.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <vector>

class TVorm;

class THitIndex {
public:
  // Takes the diagram as it stands; the diagram drops the index whenever entries come or go.
  explicit THitIndex(const TVorm& vorm);
  // base, with the entries at the ascending indexes moved listed again where they now are. Their
  // old places stay listed too, where the test finds them wanting; base's own moved entries are
  // listed again with them.
  THitIndex(const THitIndex& base, const TVorm& vorm, const std::vector<int>& moved);

  // How many entries are listed on top of the grid made of the whole diagram.
  size_t MovedCount() const { return FMoved.size(); }

  // The first entry index, in list order, that may be hit at p and passes test; -1 for none.
  template <typename Test>
  int FirstHit(TPoint p, Test&& test) const {
    if (FMoved.empty()) {
      // An entry is either in its cells or tried everywhere, never both.
      Range near = FBase->Near(p), wide = FBase->Everywhere();
      while (near.Begin != near.End || wide.Begin != wide.End) {
        const int i = (wide.Begin == wide.End || (near.Begin != near.End && *near.Begin < *wide.Begin)) ? *near.Begin++ : *wide.Begin++;
        if (test(i)) return i;
      }
      return -1;
    }
    // Moved entries may be listed twice, at their old place and again where they now are.
    Range lists[4] = {FBase->Near(p), FBase->Everywhere(), FTop.Near(p), FTop.Everywhere()};
    for (;;) {
      int next = INT_MAX;
      for (const Range& r : lists)
        if (r.Begin != r.End && *r.Begin < next) next = *r.Begin;
      if (next == INT_MAX) return -1;
      for (Range& r : lists)
        if (r.Begin != r.End && *r.Begin == next) ++r.Begin;
      if (test(next)) return next;
    }
  }

private:
  // The whole diagram's cells are 256 units wide; those of the few entries moved since are
  // 1,024 units wide, quicker to fill. The cells along each axis cover 0..65535, the edge cells
  // take the rest.
  static constexpr int kShift = 8;
  static constexpr int kMovedShift = 10;
  static constexpr int64_t kMaxCells = 1024;  // entries that cover more cells go in Wide

  struct Range {
    const int* Begin;
    const int* End;
  };
  // Entry indexes cell by cell, ascending, for the whole diagram or for some of its entries.
  struct Grid {
    Grid() = default;
    // only: ascending entry indexes, or null for all entries; cells of 2^shift units.
    Grid(const TVorm& vorm, const std::vector<int>* only, int shift);
    Range Near(TPoint p) const {
      if (CellStart.empty()) return {nullptr, nullptr};
      const int cell = CellCoord(p.Y) * Side + CellCoord(p.X);
      return {Cells.data() + CellStart[cell], Cells.data() + CellStart[cell + 1]};
    }
    int CellCoord(int64_t v) const { return static_cast<int>(std::clamp<int64_t>(v >> Shift, 0, Side - 1)); }
    Range Everywhere() const { return {Wide.data(), Wide.data() + Wide.size()}; }

    int Shift = kShift;
    int Side = 1 << (16 - kShift);
    std::vector<int> CellStart;  // Side² + 1 offsets into Cells
    std::vector<int> Cells;      // per cell, ascending entry indexes
    std::vector<int> Wide;       // ascending entry indexes tried everywhere
  };

  std::shared_ptr<const Grid> FBase;
  Grid FTop;
  std::vector<int> FMoved;
};
