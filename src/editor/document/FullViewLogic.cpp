/*
 * Shows a document window's diagram on a canvas of the screen's size and passes zooming and
 * panning back to that window. FormShow sizes the canvas and copies the window's origin and font
 * through TakeView. Zooming and dragging change the window first, then call TakeView and repaint,
 * so the copied values follow the window's. Without a window, painting gives the plain background.
 */
#include "FullViewLogic.h"

#include "BlockDraw.h"
#include "ChildDLogic.h"
#include "Func.h"
#include "RasterCanvas.h"
#include "ScreenCursors.h"
#include "ViewBackground.h"

namespace {

// Arrowheads reach 5 units past a link's ends: entries this close to the screen are drawn too.
constexpr int ViewMargin = 6;

}  // namespace

FullViewLogic::FullViewLogic(FullViewHost& host, uint32_t color)
    : FHost(host), FColor(color), FCanvas(std::make_unique<TRasterCanvas>(0, 0)) {}

FullViewLogic::~FullViewLogic() = default;

// The extent is the canvas size divided by the zoom: 1920 pixels at zoom 4 span 480 document
// units. It depends on the canvas size, so FormShow resizes before calling this.
void FullViewLogic::TakeView() {
  if (!FChild) return;
  FOrigin = FChild->FOrigin;
  // The screen as it really is, not a fixed size.
  FExtentBR = AddPoints(FOrigin, ScalePoint({FCanvas->Width(), FCanvas->Height()}, 1.0L / FChild->FScale));
  FCanvas->Font.Name = FChild->FontName();
  FCanvas->Font.SetSize(FChild->FontSize());
}

void FullViewLogic::SetCursor(int id) {
  if (id == FCursor) return;
  FCursor = id;
  FHost.SetCursor(id);
}

void FullViewLogic::FormShow(int width, int height) {
  if (FCanvas->Width() != width || FCanvas->Height() != height) FCanvas->Resize(width, height, FColor);
  FDragging = false;
  // No cursor id in use is -1, so the SetCursor below reaches the host even if the previous
  // showing ended with the same cursor.
  FCursor = -1;
  TakeView();
  SetCursor(crHand);
}

void FullViewLogic::PaintDocument() {
  TRasterCanvas& canvas = *FCanvas;
  FillViewBackground(canvas, FColor);
  if (FChild) {
    const TVorm& vorm = *FChild->FVorm;
    // The document point FOrigin is at pixel (0, 0): no drawing-area offset.
    const TDrawMapping mapping{FOrigin, FChild->FScale, {0, 0}};
    const TRect view{FOrigin.X - ViewMargin, FOrigin.Y - ViewMargin, FExtentBR.X + ViewMargin,
                     FExtentBR.Y + ViewMargin};
    // The empty list stands for the selection, so no entry comes back marked as selected.
    for (const TVisibleEntries::Entry& e : FVisible.Find(vorm, view, mapping, canvas, {})) {
      if (e.Object->IsBlock())
        DrawBlock(canvas, vorm, e.Object->AsBlock()->Data, mapping, TDrawStyle::Screen, false);
      else
        DrawLink(canvas, e.Object->AsLink()->Data, e.End1, e.End2, mapping, TDrawStyle::Screen, false);
    }
  }
  FHost.ShowImage();
}

void FullViewLogic::FormKeyDown(int key) {
  if (key == KeyEscape) FHost.Close();
}

void FullViewLogic::Exit1Click() { FHost.Close(); }

void FullViewLogic::FormMouseDown(int x, int y) {
  SetCursor(crHandClosed);
  FDragPoint = {x, y};
  FDragging = true;
}

void FullViewLogic::FormMouseMove(int x, int y) {
  if (!FDragging || !FChild) return;
  SetCursor(crHandClosed);
  // One document unit per pixel at every zoom; the window's scroll bars keep it in range.
  const TPoint origin = FChild->FOrigin;
  // The origin moves against the pointer: dragging 10 pixels to the right lowers X by 10, and the
  // diagram follows the hand. The result is held within 0 and MaxCoord.
  FChild->SetOrigin({Min(Max(origin.X + FDragPoint.X - x, 0), MaxCoord),
                     Min(Max(origin.Y + FDragPoint.Y - y, 0), MaxCoord)});
  // Each move is measured from the last one, not from where the button went down.
  FDragPoint = {x, y};
  TakeView();
  PaintDocument();
}

void FullViewLogic::FormMouseUp() {
  FDragging = false;
  SetCursor(crHand);
}

int FullViewLogic::PopupMenu1Popup() const {
  if (!FChild) return 0;
  const int zoom = FChild->FScale;
  // A zoom without a menu item gives 0, so no item is checked.
  return zoom == 1 || zoom == 2 || zoom == 4 || zoom == 8 ? zoom : 0;
}

void FullViewLogic::x11Click(int scale) {
  if (!FChild) return;
  FChild->FScale = static_cast<uint8_t>(scale);
  // The window is laid out for the new zoom before TakeView copies its origin and computes the
  // extent from its scale.
  FChild->UpdateLayout();
  TakeView();
  PaintDocument();
}
