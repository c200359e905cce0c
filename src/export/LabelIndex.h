// The centres of the "yes" labels, indexed by place so that finding the label nearest to a
// branch is fast, with the same distances and tie rules as comparing against every label in turn.
#pragma once
#include "Geometry.h"

#include <vector>

class LabelIndex {
public:
  void Build(std::vector<TPoint> centres);

  struct Nearest {
    int Distance = 0;  // by the geometry helpers' Distance
    int Index = -1;    // the first label, in list order, at that distance; -1 when there is none
  };
  Nearest Find(TPoint p) const;
  // Comparing against every label in turn; Find gives the same.
  Nearest FindByScan(TPoint p) const;

private:
  std::vector<TPoint> Centres;
  // Cells of CellSize units over the labels' bounding box; each lists its labels in list order.
  int CellSize = 1;
  int Left = 0;
  int Top = 0;
  int Columns = 0;
  int Rows = 0;
  std::vector<int> CellStart;
  std::vector<int> CellLabels;
};
