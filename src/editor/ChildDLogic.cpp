/*
 * Keeps one document window's scroll bars, origin and drawing surface in step with its size and
 * zoom, and converts between window pixels and diagram coordinates. A resize goes from FormResize
 * through UpdateLayout, which sets the scroll ranges, to SetOrigin, which clamps the positions and
 * copies them into FOrigin. SetOrigin does not paint, so the scrolling methods call PaintDocument
 * after it.
 */
#include "ChildDLogic.h"

#include "Func.h"
#include "RasterCanvas.h"

#include <algorithm>
#include <exception>

namespace {

// The inner max matters because std::clamp is undefined when its upper bound lies below the lower
// one.
int Clamp(int v, const ScrollBarState& bar) { return std::clamp(v, bar.Min, std::max(bar.Min, bar.Max)); }

}  // namespace

ChildDLogic::ChildDLogic(ChildDHost& host, DocumentServices& services, const DocumentSetup& setup)
    : FVorm(std::make_unique<TVorm>(setup.ObjectList)),
      Color(setup.Color),
      FHost(host),
      FServices(services),
      FCanvas(std::make_unique<TRasterCanvas>(0, 0)),
      FFontName(setup.FontName) {
  FVorm->UserBlockList = setup.UserBlockList;
}

ChildDLogic::~ChildDLogic() = default;

// At zoom 4 with origin (100, 50) and the area at (0, 0), pixel (40, 20) becomes (10, 5) and then
// document point (110, 55).
TPoint ChildDLogic::ScreenToDoc(TPoint p) const {
  return AddPoints(ScalePoint(SubPoints(p, FAreaTopLeft), 1.0L / FScale), FOrigin);
}

// Scales after taking off the origin, the reverse order of ScreenToDoc: 110 with origin 100 at
// zoom 4 gives pixel 40.
TPoint ChildDLogic::DocToScreen(TPoint p) const {
  return {(p.X - FOrigin.X) * FScale + FAreaTopLeft.X, (p.Y - FOrigin.Y) * FScale + FAreaTopLeft.Y};
}

void ChildDLogic::SetCaption(const std::string& caption) {
  FCaption = caption;
  FHost.SetCaption(caption);
}

// Only stores the name; nothing is repainted here.
void ChildDLogic::SetFontName(const std::string& name) { FFontName = name; }

void ChildDLogic::FormShow(int clientWidth, int clientHeight) { FormResize(clientWidth, clientHeight); }

void ChildDLogic::FormResize(int clientWidth, int clientHeight) {
  FClientWidth = std::max(0, clientWidth);
  FClientHeight = std::max(0, clientHeight);
  // A call with an unchanged size leaves the canvas alone but still places the bars and redoes the
  // layout.
  if (FCanvas->Width() != FClientWidth || FCanvas->Height() != FClientHeight)
    FCanvas->Resize(FClientWidth, FClientHeight, Color);
  const int barTop = FClientHeight - ScrollBarSize;
  const int barLeft = FClientWidth - ScrollBarSize;
  FHost.PlaceScrollBars({1, barTop, 1 + barLeft, barTop + ScrollBarSize},
                        {barLeft, 0, barLeft + ScrollBarSize, barTop});
  UpdateLayout();
}

void ChildDLogic::UpdateLayout() {
  FAreaTopLeft = {0, 0};
  FAreaBottomRight = {std::max(0, FClientWidth - ScrollBarSize), std::max(0, FClientHeight - ScrollBarSize)};
  // The visible extent in document units. An area 800 pixels wide at zoom 8 shows 100 units, so
  // the bar stops at MaxCoord - 100, with the plane's far edge at the area's edge.
  const TPoint extent = ScalePoint(SubPoints(FAreaBottomRight, FAreaTopLeft), 1.0L / FScale);
  FHorizontal.Max = std::max(0, MaxCoord - extent.X);
  FVertical.Max = std::max(0, MaxCoord - extent.Y);
  switch (FScale) {
    case 1: FFontSize = 5; break;
    case 2: FFontSize = 8; break;
    case 4: FFontSize = 20; break;
    case 8: FFontSize = 40; break;
    // Any other zoom keeps the font size set before.
    default: break;
  }
  // The origin always shows what the scroll bars show, also when their range shrank.
  SetOrigin(FOrigin);
}

// The ranges must be up to date before this runs, since an origin outside them is silently moved
// to the nearest end.
void ChildDLogic::SetOrigin(TPoint origin) {
  FHorizontal.Position = Clamp(origin.X, FHorizontal);
  FVertical.Position = Clamp(origin.Y, FVertical);
  FOrigin = {FHorizontal.Position, FVertical.Position};
  FHost.SetScrollBars(FHorizontal, FVertical);
}

void ChildDLogic::ScrollBar1Scroll(int position) {
  SetOrigin({position, FOrigin.Y});
  PaintDocument();
}

void ChildDLogic::ScrollBar2Scroll(int position) {
  SetOrigin({FOrigin.X, position});
  PaintDocument();
}

// Centres the block. For one from 1000 to 1100 across, in an 800-pixel area at zoom 2, the centre
// is 1050, half the view is 200 units and the origin becomes 850.
void ChildDLogic::ScrollToBlock(const Block& b) {
  const TPoint c = MidPoint({b.Rect.Left, b.Rect.Top}, {b.Rect.Right, b.Rect.Bottom});
  const TPoint m = MidPoint(FAreaTopLeft, FAreaBottomRight);
  const TPoint half = ScalePoint(SubPoints(m, FAreaTopLeft), 1.0L / FScale);
  const TPoint origin = SubPoints(c, half);
  SetOrigin({Max(0, origin.X), Max(0, origin.Y)});
  PaintDocument();
}

// Links and empty space clear the hint.
void ChildDLogic::UpdateHint(TPoint p) {
  const TVormObj* entry = FVorm->ObjectAt(p);
  if (entry && entry->IsBlock()) FHost.SetHint(entry->AsBlock()->Data.Text, true);
  else FHost.SetHint(std::string(), false);
}

bool ChildDLogic::FormCloseQuery() {
  if (!FModified) return true;
  bool canClose = false;
  switch (FServices.GetDialogs().MessageBox("Save changes into " + FCaption + "?", MessageCaption,
                                            MsgIcon::Exclamation, MsgButtons::YesNoCancel)) {
    case MsgResult::Yes:
      try {
        FServices.SaveDocument(*this);
      } catch (const std::exception& e) {
        FServices.ReportError(e.what());
      }
      // A failed save was reported above and leaves the document modified, so the window stays
      // open. The same holds if SaveDocument returns without clearing the flag.
      canClose = !FModified;
      break;
    case MsgResult::No:
      canClose = true;
      break;
    default:
      break;
  }
  if (!canClose) PaintDocument();
  return canClose;
}
