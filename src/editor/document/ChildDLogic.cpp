/*
 * Maps between client pixels and document units through FOrigin, FScale and FAreaTopLeft, and
 * keeps the scroll ranges in step with the window size. A resize runs from FormResize through
 * UpdateLayout to SetOrigin, which clamps the origin and reports it to the host. SetOrigin paints
 * nothing, so the scroll handlers and ScrollToBlock paint after it. FormCloseQuery ends an open
 * text edit first, then lets FModified decide.
 */
#include "ChildDLogic.h"

#include "Func.h"
#include "RasterCanvas.h"

#include <algorithm>
#include <exception>

ChildDLogic::ChildDLogic(ChildDHost& host, DocumentServices& services, const DocumentSetup& setup)
    : FVorm(std::make_unique<TVorm>(setup.ObjectList)),
      Color(setup.Color),
      FHost(host),
      FServices(services),
      FCanvas(std::make_unique<TRasterCanvas>(0, 0)),
      FFontName(setup.FontName) {
  FVorm->UserBlockList = setup.UserBlockList;
}

// Defined here because the header only declares TRasterCanvas, and unique_ptr needs the whole type
// to delete it.
ChildDLogic::~ChildDLogic() = default;

// At zoom 2 with the origin at 100, pixel 50 gives unit 125, and DocToScreen turns 125 back into
// 50. Several pixels share a unit above zoom 1, so not every pixel survives the round trip.
TPoint ChildDLogic::ScreenToDoc(TPoint p) const {
  return AddPoints(ScalePoint(SubPoints(p, FAreaTopLeft), 1.0L / FScale), FOrigin);
}

TPoint ChildDLogic::DocToScreen(TPoint p) const {
  return {(p.X - FOrigin.X) * FScale + FAreaTopLeft.X, (p.Y - FOrigin.Y) * FScale + FAreaTopLeft.Y};
}

void ChildDLogic::SetCaption(const std::string& caption) {
  FCaption = caption;
  FHost.SetCaption(caption);
}

void ChildDLogic::SetFontName(const std::string& name) { FFontName = name; }

void ChildDLogic::FormShow(int clientWidth, int clientHeight) { FormResize(clientWidth, clientHeight); }

int ChildDLogic::ClientWidth() const { return FCanvas->Width(); }

int ChildDLogic::ClientHeight() const { return FCanvas->Height(); }

void ChildDLogic::FormResize(int clientWidth, int clientHeight) {
  clientWidth = std::max(0, clientWidth);
  clientHeight = std::max(0, clientHeight);
  // ClientWidth and ClientHeight read the canvas, so it must have its new size before UpdateLayout
  // runs.
  if (FCanvas->Width() != clientWidth || FCanvas->Height() != clientHeight)
    FCanvas->Resize(clientWidth, clientHeight, Color);
  const int barTop = clientHeight - ScrollBarSize;
  const int barLeft = clientWidth - ScrollBarSize;
  FHost.PlaceScrollBars({1, barTop, 1 + barLeft, barTop + ScrollBarSize},
                        {barLeft, 0, barLeft + ScrollBarSize, barTop});
  UpdateLayout();
}

void ChildDLogic::UpdateLayout() {
  FAreaTopLeft = {0, 0};
  FAreaBottomRight = {std::max(0, ClientWidth() - ScrollBarSize), std::max(0, ClientHeight() - ScrollBarSize)};
  const TPoint extent = ScalePoint(SubPoints(FAreaBottomRight, FAreaTopLeft), 1.0L / FScale);
  // The largest origin is the one that puts the plane's end at the area's edge: 400 pixels at zoom
  // 2 show 200 units, so the maximum is 65335.
  FHorizontalMax = std::max(0, MaxCoord - extent.X);
  FVerticalMax = std::max(0, MaxCoord - extent.Y);
  // A zoom not listed here keeps the font size set before.
  switch (FScale) {
    case 1: FFontSize = 5; break;
    case 2: FFontSize = 8; break;
    case 4: FFontSize = 20; break;
    case 8: FFontSize = 40; break;
    default: break;
  }
  // The origin always shows what the scroll bars show, also when their range shrank.
  SetOrigin(FOrigin);
}

void ChildDLogic::SetOrigin(TPoint origin) {
  // std::clamp needs maxima of at least 0, which UpdateLayout ensures.
  FOrigin = {std::clamp(origin.X, 0, FHorizontalMax), std::clamp(origin.Y, 0, FVerticalMax)};
  FHost.SetScrollBars(HorizontalBar(), VerticalBar());
}

void ChildDLogic::ScrollBar1Scroll(int position) {
  SetOrigin({position, FOrigin.Y});
  Memo1Exit();
  PaintDocument();
}

void ChildDLogic::ScrollBar2Scroll(int position) {
  SetOrigin({FOrigin.X, position});
  Memo1Exit();
  PaintDocument();
}

void ChildDLogic::ScrollToBlock(const Block& b) {
  const TPoint c = MidPoint({b.Rect.Left, b.Rect.Top}, {b.Rect.Right, b.Rect.Bottom});
  const TPoint m = MidPoint(FAreaTopLeft, FAreaBottomRight);
  const TPoint half = ScalePoint(SubPoints(m, FAreaTopLeft), 1.0L / FScale);
  // A block centred at 500 in an area 400 pixels wide at zoom 2 gets the origin 500 - 100 = 400.
  const TPoint origin = SubPoints(c, half);
  SetOrigin({Max(0, origin.X), Max(0, origin.Y)});
  PaintDocument();
}

void ChildDLogic::UpdateHint(TPoint p) {
  const TVormObj* entry = FVorm->ObjectAt(p);
  if (entry && entry->IsBlock()) FHost.SetHint(entry->AsBlock()->Data.Text, true);
  else FHost.SetHint(std::string(), false);
}

bool ChildDLogic::FormCloseQuery() {
  // A text still open counts as a change the question must know of.
  Memo1Exit();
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
      // Success is read from FModified, not from the call: a save that leaves the flag set,
      // whether or not it raised, keeps the window open.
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
