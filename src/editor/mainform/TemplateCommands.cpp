// Inserting a template at the context menu's point, and replacing the selected block by one.
#include "Templates.h"

#include "Func.h"
#include "MainFormLogic.h"
#include "Types.h"

#include <algorithm>

namespace {

// The template's file, read again at every use; user blocks it brings join the program's list.
void LoadTemplate(MainFormHost& host, MainFormLogic& main, const TTemplate& t, TVorm& into) {
  into.UserBlockList = main.FUserBlockList.get();
  const int userBlocks = main.FUserBlockList->GetCount();
  into.LoadFromFile(t.FileName);
  if (main.FUserBlockList->GetCount() > userBlocks) host.RebuildUserBlockButtons();
}

// The coordinate at which a span of that size starts when it should start at want, kept inside
// the plane.
int32_t InPlane(int64_t want, int32_t size) {
  return static_cast<int32_t>(std::clamp<int64_t>(want, 0, MaxCoord - size));
}

// Moves every block whose near side (start: Top or Left) lies past edge by delta along that
// axis, keeping its size (end: Bottom or Right) and keeping it in the plane.
void ShiftBlocksPast(TVorm& vorm, int32_t TRect::*start, int32_t TRect::*end, int32_t edge, int32_t delta) {
  for (int i = 0; i < vorm.GetCount(); ++i) {
    TVormObj* e = vorm.GetItem(i);
    if (!e->IsBlock()) continue;
    TRect& rect = e->AsBlock()->Data.Rect;
    if (rect.*start > edge) {
      const int32_t size = rect.*end - rect.*start;
      rect.*start = InPlane(int64_t{rect.*start} + delta, size);
      rect.*end = rect.*start + size;
    }
  }
}

}  // namespace

void InsertTemplateClick(MainFormHost& host, MainFormLogic& main, const TTemplate& t) {
  ChildDLogic* w = host.ActiveDocument();
  if (!w) return;
  TVorm temp;
  LoadTemplate(host, main, t, temp);
  if (!w->RoomFor(temp.GetCount())) return;
  w->SaveUndo();
  w->FSelection.clear();
  if (temp.GetCount() > 0) {
    const TRect b = temp.GetBounds();
    const TPoint q = w->ScreenToDoc(w->FDownPoint);
    const TPoint at{InPlane(q.X, b.Right - b.Left), InPlane(q.Y, b.Bottom - b.Top)};
    w->FVorm->AddCopy(temp, SubPoints(at, {b.Left, b.Top}), &w->FSelection);
    w->FModified = true;
  }
  w->PaintDocument();
}

void ReplaceTemplateClick(MainFormHost& host, MainFormLogic& main, const TTemplate& t) {
  ChildDLogic* w = host.ActiveDocument();
  if (!w) return;
  const auto first =
      std::find_if(w->FSelection.begin(), w->FSelection.end(), [](const TVormObj* e) { return e->IsBlock(); });
  if (first == w->FSelection.end()) return;
  TVormObj* s = *first;
  TVorm temp;
  LoadTemplate(host, main, t, temp);
  // Without blocks there is nothing to hang the block's links on: the block stays.
  if (!HasBlocks(temp)) return;
  if (!w->RoomFor(temp.GetCount() - 1)) return;
  w->SaveUndo();

  TVorm& vorm = *w->FVorm;
  const TRect b = temp.GetBounds();
  const int32_t wt = b.Right - b.Left, ht = b.Bottom - b.Top;
  const TRect r = s->AsBlock()->Data.Rect;
  const int32_t dx = wt - (r.Right - r.Left), dy = ht - (r.Bottom - r.Top);
  ShiftBlocksPast(vorm, &TRect::Top, &TRect::Bottom, r.Top, dy);
  ShiftBlocksPast(vorm, &TRect::Left, &TRect::Right, r.Left, dx);
  vorm.GeometryChanged();

  std::vector<TVormObj*> copies;
  const TPoint at{InPlane(r.Left, wt), InPlane(r.Top, ht)};
  vorm.AddCopy(temp, SubPoints(at, {b.Left, b.Top}), &copies);
  TVormObj* top = nullptr;
  TVormObj* bottom = nullptr;
  for (TVormObj* c : copies) {
    if (!c->IsBlock()) continue;
    const TRect& rect = c->AsBlock()->Data.Rect;
    if (!top || rect.Top < top->AsBlock()->Data.Rect.Top) top = c;
    if (!bottom || rect.Bottom > bottom->AsBlock()->Data.Rect.Bottom) bottom = c;
  }

  const TPoint middle = MidPoint({r.Left, r.Top}, {r.Right, r.Bottom});
  // A link taken over no longer ends on the block, so the search goes on after it.
  for (int i = vorm.FindLinkTo(nullptr, s); i >= 0;) {
    TVormObj* link = vorm.GetItem(i);
    Link& l = link->AsLink()->Data;
    const TPoint p1 = vorm.EndPoint(l.Pos1, s), p2 = vorm.EndPoint(l.Pos2, s);
    if (l.End1 == s) l.End1 = p1.Y > middle.Y ? bottom : top;
    if (l.End2 == s) l.End2 = p2.Y > middle.Y ? bottom : top;
    i = vorm.FindLinkTo(link, s);
  }
  vorm.GeometryChanged();

  w->ForgetRemoved(vorm.Remove(s));
  // The list's row for S would hold a removed block, and the moved blocks' rows old places.
  vorm.FillListView();
  w->FModified = true;
  w->PaintDocument();
}
