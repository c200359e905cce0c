/*
 * Forms both row texts from the stored rectangle: its top-left corner, and its extent.
 */
#include "ObjectListView.h"

#include "Func.h"

std::string PositionText(const ObjectListRow& row) { return PointToStr({row.Rect.Left, row.Rect.Top}); }

std::string SizeText(const ObjectListRow& row) {
  return PointToStr(SubPoints({row.Rect.Right, row.Rect.Bottom}, {row.Rect.Left, row.Rect.Top}));
}
