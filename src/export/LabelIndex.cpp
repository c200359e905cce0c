/*
 * Finds the label centre nearest to a point. Build sorts the centres into a grid of square cells,
 * and Find walks rings of cells outward from the query point, then picks the winner among the
 * labels those rings held. With fewer labels than ScanLimit no grid is made, and Find compares
 * against each centre instead. Build has to run again whenever the centres change.
 */
#include "LabelIndex.h"

#include "Func.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Below this many labels a scan is as quick as the index.
constexpr size_t ScanLimit = 16;

}  // namespace

void LabelIndex::Build(std::vector<TPoint> centres) {
  Centres = std::move(centres);
  // An empty CellStart is what sends Find to the scan, so a rebuild with few labels must not leave
  // the old grid behind.
  CellStart.clear();
  CellLabels.clear();
  if (Centres.size() < ScanLimit) return;
  int right = INT_MIN, bottom = INT_MIN;
  Left = Top = INT_MAX;
  for (const TPoint& c : Centres) {
    Left = std::min(Left, c.X);
    Top = std::min(Top, c.Y);
    right = std::max(right, c.X);
    bottom = std::max(bottom, c.Y);
  }
  const double area = (static_cast<double>(right) - Left + 1) * (static_cast<double>(bottom) - Top + 1);
  // Aims at about one label per cell: 100 labels over a 1000 by 400 box give sqrt(4000), rounded
  // up to 64, hence 16 columns and 7 rows.
  CellSize = std::max(8, static_cast<int>(std::ceil(std::sqrt(area / static_cast<double>(Centres.size())))));
  Columns = static_cast<int>((static_cast<int64_t>(right) - Left) / CellSize + 1);
  Rows = static_cast<int>((static_cast<int64_t>(bottom) - Top) / CellSize + 1);
  CellStart.assign(static_cast<size_t>(Columns) * Rows + 1, 0);
  auto cellOf = [&](const TPoint& c) {
    return static_cast<size_t>((c.Y - Top) / CellSize) * Columns + (c.X - Left) / CellSize;
  };
  // Counting one slot ahead makes the running sum leave each cell's start at its own index and its
  // end at the next: counts 2, 0, 1 become 0, 2, 2, 3.
  for (const TPoint& c : Centres) ++CellStart[cellOf(c) + 1];
  for (size_t i = 1; i < CellStart.size(); ++i) CellStart[i] += CellStart[i - 1];
  CellLabels.resize(Centres.size());
  std::vector<int> fill(CellStart.begin(), CellStart.end() - 1);
  for (size_t i = 0; i < Centres.size(); ++i) CellLabels[fill[cellOf(Centres[i])]++] = static_cast<int>(i);
}

LabelIndex::Nearest LabelIndex::FindByScan(TPoint p) const {
  Nearest n;
  for (size_t i = 0; i < Centres.size(); ++i) {
    const int d = Distance(Centres[i], p);
    // The strict comparison keeps the earliest label on a tie.
    if (n.Index < 0 || d < n.Distance) n = {d, static_cast<int>(i)};
  }
  return n;
}

LabelIndex::Nearest LabelIndex::Find(TPoint p) const {
  if (CellStart.empty()) return FindByScan(p);
  // Rings of cells around p's cell, until no unvisited cell can hold a label within one unit
  // of the nearest found: Distance truncates, so labels at the same Distance lie that close.
  const int64_t cx = (static_cast<int64_t>(p.X) - Left) >= 0 ? (static_cast<int64_t>(p.X) - Left) / CellSize
                                                                : -((Left - static_cast<int64_t>(p.X) + CellSize - 1) / CellSize);
  // Division truncates toward zero, so offsets before the grid are rounded outward by hand: with
  // cells of 64, 1 unit above Top is row -1 and 65 units is row -2.
  const int64_t cy = (static_cast<int64_t>(p.Y) - Top) >= 0 ? (static_cast<int64_t>(p.Y) - Top) / CellSize
                                                               : -((Top - static_cast<int64_t>(p.Y) + CellSize - 1) / CellSize);
  double nearest = INFINITY;  // true distance of the closest label seen
  std::vector<int> seen;
  auto visit = [&](int64_t x, int64_t y) {
    if (x < 0 || y < 0 || x >= Columns || y >= Rows) return;
    const size_t cell = static_cast<size_t>(y) * Columns + static_cast<size_t>(x);
    for (int k = CellStart[cell]; k < CellStart[cell + 1]; ++k) {
      const int i = CellLabels[k];
      const double dx = static_cast<double>(Centres[i].X) - p.X;
      const double dy = static_cast<double>(Centres[i].Y) - p.Y;
      nearest = std::min(nearest, std::sqrt(dx * dx + dy * dy));
      seen.push_back(i);
    }
  };
  // Rings that miss the grid hold nothing; skip them and clip the rest to it.
  const int64_t first = std::max<int64_t>({0, -cx, cx - (Columns - 1), -cy, cy - (Rows - 1)});
  const int64_t span = std::max<int64_t>({cx + 1, cy + 1, Columns - cx, Rows - cy, 1});
  for (int64_t r = first; r <= span; ++r) {
    // Ring r lies at least r - 1 whole cells away. With cells of 64 and a label found at 50, ring
    // 1 is still searched, while ring 2 stops the walk since 64 > 52. Until a label is found,
    // nearest is infinite and the walk goes on.
    if (static_cast<double>(r - 1) * CellSize > nearest + 2) break;
    if (r == 0) {
      visit(cx, cy);
      continue;
    }
    const int64_t x0 = std::max<int64_t>(cx - r, 0), x1 = std::min<int64_t>(cx + r, Columns - 1);
    for (int64_t x = x0; x <= x1; ++x) {
      visit(x, cy - r);
      visit(x, cy + r);
    }
    // The rows above already covered the corners; leaving them out here keeps a cell from being
    // visited twice.
    const int64_t y0 = std::max<int64_t>(cy - r + 1, 0), y1 = std::min<int64_t>(cy + r - 1, Rows - 1);
    for (int64_t y = y0; y <= y1; ++y) {
      visit(cx - r, y);
      visit(cx + r, y);
    }
  }
  Nearest n;
  for (int i : seen) {
    const int d = Distance(Centres[i], p);
    // Labels were gathered ring by ring, so ties need the index compared to give the same label as
    // the scan.
    if (n.Index < 0 || d < n.Distance || (d == n.Distance && i < n.Index)) n = {d, i};
  }
  return n;
}
