// Painting of the document window: background, dot grid and the entries that meet the view.
#include "BlockDraw.h"
#include "ChildDLogic.h"
#include "RasterCanvas.h"

#include <algorithm>

namespace {

// Arrowheads reach 5 units past a link's ends and handles 2 pixels past a block; entries this
// close to the view are drawn too.
constexpr int ViewMargin = 6;

bool Meets(const TRect& r, const TRect& view) {
  return std::min(r.Left, r.Right) <= view.Right && std::max(r.Left, r.Right) >= view.Left &&
         std::min(r.Top, r.Bottom) <= view.Bottom && std::max(r.Top, r.Bottom) >= view.Top;
}

}  // namespace

void ChildDLogic::PaintDocument() {
  TRasterCanvas& canvas = *FCanvas;
  canvas.PenMode = pmCopy;
  canvas.BrushStyle = bsSolid;
  canvas.BrushColor = Color;
  canvas.FillRect({0, 0, canvas.Width(), canvas.Height()});
  canvas.BrushStyle = bsClear;
  canvas.PenStyle = psDot;
  canvas.Font.Name = FFontName;
  canvas.Font.SetSize(FFontSize);

  if (FShowGrid && !FPanning) {
    const int step = 5 * FScale;
    for (int x = FAreaTopLeft.X; x <= FAreaBottomRight.X; x += step)
      for (int y = FAreaTopLeft.Y; y <= FAreaBottomRight.Y; y += step) canvas.SetPixel(x, y, clBlack);
  }

  const TPoint topLeft = ScreenToDoc(FAreaTopLeft);
  const TPoint bottomRight = ScreenToDoc(FAreaBottomRight);
  const TRect view{topLeft.X - ViewMargin, topLeft.Y - ViewMargin, bottomRight.X + ViewMargin,
                   bottomRight.Y + ViewMargin};
  std::vector<const TVormObj*> selected(FSelection.begin(), FSelection.end());
  std::sort(selected.begin(), selected.end());
  auto isSelected = [&](const TVormObj* e) { return std::binary_search(selected.begin(), selected.end(), e); };

  FLinkPoints.Measure(*FVorm);
  const int count = FVorm->GetCount();
  for (int i = 0; i < count; ++i) {
    const TVormObj* entry = FVorm->GetItem(i);
    if (entry->IsBlock()) {
      const Block& data = entry->AsBlock()->Data;
      if (Meets(data.Rect, view)) DrawBlock(data, isSelected(entry));
    } else {
      if (!Meets(FLinkPoints.Box(i), view)) continue;
      const TPoint p1 = FLinkPoints.End1(i), p2 = FLinkPoints.End2(i);
      if (Meets({p1.X, p1.Y, p2.X, p2.Y}, view)) DrawLink(entry->AsLink()->Data, p1, p2, isSelected(entry));
    }
  }
  FHost.ShowImage();
}

void ChildDLogic::DrawBlock(const Block& data, bool selected) {
  ::DrawBlock(*FCanvas, *FVorm, data, {FOrigin, FScale, FAreaTopLeft}, TDrawStyle::Screen, selected);
}

void ChildDLogic::DrawLink(const Link& data, TPoint end1, TPoint end2, bool selected) {
  ::DrawLink(*FCanvas, data, end1, end2, {FOrigin, FScale, FAreaTopLeft}, TDrawStyle::Screen, selected);
}
