// Painting of the document window: background, dot grid and the entries that meet the view.
#include "BlockDraw.h"
#include "ChildDLogic.h"
#include "RasterCanvas.h"
#include "ViewBackground.h"

#include <algorithm>

namespace {

// Arrowheads reach 5 units past a link's ends and handles 2 pixels past a block; entries this
// close to the view are drawn too.
constexpr int ViewMargin = 6;

}  // namespace

void ChildDLogic::PaintDocument() {
  TRasterCanvas& canvas = *FCanvas;
  FillViewBackground(canvas, Color);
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
  const TDrawMapping mapping{FOrigin, FScale, FAreaTopLeft};
  for (const TVisibleEntries::Entry& e : FVisible.Find(*FVorm, view, mapping, canvas, selected)) {
    if (e.Object->IsBlock())
      DrawBlock(e.Object->AsBlock()->Data, e.Selected);
    else
      DrawLink(e.Object->AsLink()->Data, e.End1, e.End2, e.Selected);
  }
  FHost.ShowImage();
}

void ChildDLogic::DrawBlock(const Block& data, bool selected) {
  ::DrawBlock(*FCanvas, *FVorm, data, {FOrigin, FScale, FAreaTopLeft}, TDrawStyle::Screen, selected);
}

void ChildDLogic::DrawLink(const Link& data, TPoint end1, TPoint end2, bool selected) {
  ::DrawLink(*FCanvas, data, end1, end2, {FOrigin, FScale, FAreaTopLeft}, TDrawStyle::Screen, selected);
}
