/*
 * Draws the outline from point 1 through the rest and back, closing it; without points, nothing.
 */
#include "Canvas.h"
#include "Types.h"

void TUserBlock::Draw(TCanvas& canvas, const TRect& rect) const {
  if (Count == 0) return;
  const std::vector<TPoint> points = MappedPoints(rect);
  canvas.MoveTo(points[1].X, points[1].Y);
  for (int i = 2; i <= Count; ++i) canvas.LineTo(points[i].X, points[i].Y);
  canvas.LineTo(points[1].X, points[1].Y);
}
