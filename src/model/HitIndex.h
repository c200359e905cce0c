// A grid over the plane that lists, cell by cell, the entries a point hit test can find there,
// so a hit test tries a handful of entries instead of the whole diagram.
#pragma once
#include "Geometry.h"

#include <cstdint>
#include <vector>

class TVorm;

class THitIndex {
public:
  // Takes the diagram as it stands; the diagram drops the index whenever its geometry changes.
  explicit THitIndex(const TVorm& vorm);

  // The first entry index, in list order, that may be hit at p and passes test; -1 for none.
  template <typename Test>
  int FirstHit(TPoint p, Test&& test) const {
    const int cell = CellOf(p);
    const int* near = Cells.data() + CellStart[cell];
    const int* nearEnd = Cells.data() + CellStart[cell + 1];
    const int* wide = Wide.data();
    const int* wideEnd = wide + Wide.size();
    while (near != nearEnd || wide != wideEnd) {
      const int i = (wide == wideEnd || (near != nearEnd && *near < *wide)) ? *near++ : *wide++;
      if (test(i)) return i;
    }
    return -1;
  }

private:
  static constexpr int kShift = 8;            // cells of 256 units
  static constexpr int kSide = 256;           // cells along each axis cover 0..65535; the edge cells take the rest
  static constexpr int64_t kMaxCells = 1024;  // entries that cover more cells go in Wide

  static int CellCoord(int64_t v);
  static int CellOf(TPoint p) { return CellCoord(p.Y) * kSide + CellCoord(p.X); }

  std::vector<int> CellStart;  // kSide² + 1 offsets into Cells
  std::vector<int> Cells;      // per cell, ascending entry indexes
  std::vector<int> Wide;       // ascending entry indexes tried everywhere
};
