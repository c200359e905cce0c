// Drawing new links, dragging a link's end onto another object, and cycling arrowheads.
#include "ChildDLogic.h"

#include "Func.h"
#include "Numeric.h"
#include "ScreenCursors.h"

#include <cstdlib>

namespace {

// d units of a span of length units, as a position 0..65535 along it.
int32_t Fraction(int64_t d, int64_t span) { return ClampCoord(Round(static_cast<long double>(d) * MaxCoord / span)); }

}  // namespace

TPoint ChildDLogic::RelativePosition(TPoint s, const TVormObj* target) const {
  const TPoint p0 = FVorm->EndPoint({0, 0}, target);
  const TPoint p1 = FVorm->EndPoint({MaxCoord, MaxCoord}, target);
  const int64_t dx = int64_t{s.X} - p0.X, dy = int64_t{s.Y} - p0.Y;
  const int64_t spanX = int64_t{p1.X} - p0.X, spanY = int64_t{p1.Y} - p0.Y;
  if (target->IsBlock()) return {spanX == 0 ? 0 : Fraction(dx, spanX), spanY == 0 ? 0 : Fraction(dy, spanY)};
  // Along a link the fraction is taken along its longer axis, so a link just off vertical gets
  // fractions along its length, not 0 or 65535; Y keeps the vertical offset in units.
  const bool alongX = std::abs(spanX) >= std::abs(spanY);
  const int32_t along = alongX ? (spanX == 0 ? 0 : Fraction(dx, spanX)) : Fraction(dy, spanY);
  return {along, ClampCoord(dy)};
}

void ChildDLogic::StartLink(TPoint p, bool ctrl) {
  TPoint snap;
  TVormObj* anchor = FVorm->BorderOfPoint(p, snap);
  if (!anchor) return;
  FMouseState = msCreateLink;
  FLinkAnchor = anchor;
  if (anchor->IsBlock() && ctrl) snap = NearestConnector(anchor->AsBlock()->Data, snap);
  FDownPoint = DocToScreen(snap);
  FDragPoint = FDownPoint;
  FHost.SetStatusPanel(0, PointToStr(ScreenToDoc(FDownPoint)));
}

void ChildDLogic::StartLinkEndDrag(TVormObj* link, int X, int Y) {
  FMouseState = msLinkEnd;
  FEditLink = link;
  const Link& l = link->AsLink()->Data;
  FLinkAnchor = FDragEnd1 ? l.End2 : l.End1;
  const TPoint fixedPos = FDragEnd1 ? l.Pos2 : l.Pos1;
  FHost.SetCursor(crLink);
  FDownPoint = DocToScreen(FVorm->EndPoint(fixedPos, FLinkAnchor));
  FDragPoint = {X, Y};
  XorLine(FDownPoint, FDragPoint);
}

void ChildDLogic::TrackLink(int X, int Y) {
  XorLine(FDownPoint, FDragPoint);
  FDragPoint = {X, Y};
  XorLine(FDownPoint, FDragPoint);
  FHost.SetStatusPanel(1, PointToStr(SubPoints(FDragPoint, FDownPoint)));
  TPoint snap;
  const TVormObj* target = FVorm->BorderOfPoint(ScreenToDoc({X, Y}), snap);
  FHost.SetCursor(target && target != FLinkAnchor ? crBlockLink : crLink);
}

void ChildDLogic::FinishLink(int X, int Y, bool ctrl) {
  FHost.SetCursor(crDefault);
  XorLine(FDownPoint, FDragPoint);
  FDragPoint = {X, Y};
  TVormObj* anchor = FLinkAnchor;
  FLinkAnchor = nullptr;
  TPoint snap;
  TVormObj* target = FVorm->BorderOfPoint(ScreenToDoc({X, Y}), snap);
  if (!anchor || !target || target == anchor || !RoomFor(1)) return;
  FModified = true;
  SaveUndo();
  if (target->IsBlock() && ctrl) snap = NearestConnector(target->AsBlock()->Data, snap);
  Link l;
  l.Style = static_cast<uint8_t>(FServices.Tools().LinkStyleImage - 7);
  l.End1 = anchor;
  l.Pos1 = RelativePosition(ScreenToDoc(FDownPoint), anchor);
  l.End2 = target;
  l.Pos2 = RelativePosition(snap, target);
  FSelection = {FVorm->GetItem(FVorm->Add(TVormItem::OfLink(l)))};
  PaintDocument();
}

// An end is never attached onto the link itself or onto anything that hangs on it, which would
// close a circle of links on links.
void ChildDLogic::ReattachLinkEnd(int X, int Y, bool ctrl) {
  FHost.SetCursor(crDefault);
  XorLine(FDownPoint, FDragPoint);
  FDragPoint = {X, Y};
  TVormObj* link = FEditLink;
  TVormObj* anchor = FLinkAnchor;
  FEditLink = FLinkAnchor = nullptr;
  TPoint snap;
  TVormObj* target = FVorm->BorderOfPoint(ScreenToDoc({X, Y}), snap);
  if (link && target && target != anchor && target != link && FVorm->CanAttach(link, target)) {
    if (target->IsBlock() && ctrl) snap = NearestConnector(target->AsBlock()->Data, snap);
    FModified = true;
    SaveUndo();
    FVorm->SetLinkEnd(link, FDragEnd1, target, RelativePosition(snap, target));
  }
  PaintDocument();
}

void ChildDLogic::CycleArrows(TVormObj* link) {
  uint8_t& style = link->AsLink()->Data.Style;
  style = static_cast<uint8_t>((style & ~3) + (style + 1) % 4);
  FModified = true;
}
