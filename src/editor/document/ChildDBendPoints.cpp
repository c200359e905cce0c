// Bend points: splitting a link at a new Point, joining the two links of a Point back into one,
// and squaring the corner a Point makes.
#include "ChildDLogic.h"

#include "Func.h"
#include "Numeric.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

constexpr TPoint Middle{32767, 32767};

// The end of a link away from a Point it is on.
struct FarEnd {
  TVormObj* Entry;
  TPoint Pos;
  bool IsEnd1;
};

FarEnd FarEndOf(const TVormObj* link, const TVormObj* point) {
  const Link& l = link->AsLink()->Data;
  if (l.End1 == point) return {l.End2, l.Pos2, false};
  return {l.End1, l.Pos1, true};
}

// A bend point's centre keeps its 2 by 2 rectangle on the plane.
TRect BendRect(TPoint c) {
  c = {std::clamp(c.X, 1, MaxCoord - 1), std::clamp(c.Y, 1, MaxCoord - 1)};
  return {c.X - 1, c.Y - 1, c.X + 1, c.Y + 1};
}

int32_t Scaled(int64_t d, int64_t span) { return ClampCoord(Round(static_cast<long double>(d) * MaxCoord / span)); }

// Each end hung on link, in list order, goes where place(its position on link) says.
template <typename Place>
void MoveHungEnds(TVorm& vorm, TVormObj* link, std::vector<LinkEndChange>& moves, Place place) {
  for (int i = vorm.FindLinkTo(nullptr, link); i >= 0;) {
    TVormObj* hung = vorm.GetItem(i);
    for (const bool end1 : {true, false}) {
      const Link& h = hung->AsLink()->Data;
      if ((end1 ? h.End1 : h.End2) != link) continue;
      const auto [target, pos] = place(end1 ? h.Pos1 : h.Pos2);
      moves.push_back({hung, end1, target, pos});
    }
    i = vorm.FindLinkTo(hung, link);
  }
}

}  // namespace

// The link becomes two parts that meet at the new Point: the new link from the old end 1 to the
// Point, and the link itself from the Point on. A link hung on it stays where it was along the
// line, on the part it now lies on.
void ChildDLogic::AddBendPoint(TPoint p) {
  TVormObj* link = FVorm->ObjectAt(p);
  if (!link || !link->IsLink() || !RoomFor(2)) return;
  SaveUndo();
  const Link old = link->AsLink()->Data;
  const TPoint a = FVorm->EndPoint(old.Pos1, old.End1);
  const int32_t split = RelativePosition(p, link).X;
  Block bend;
  bend.Kind = bkPoint;
  bend.Rect = BendRect(p);
  FVorm->Insert(0, TVormItem::OfBlock(bend));
  TVormObj* point = FVorm->GetItem(0);
  Link head;
  head.Style = old.Style;
  head.End1 = old.End1;
  head.Pos1 = old.Pos1;
  head.End2 = point;
  head.Pos2 = Middle;
  TVormObj* first = FVorm->GetItem(FVorm->Add(TVormItem::OfLink(head)));
  FVorm->SetLinkEnd(link, true, point, Middle);
  const TPoint c = FVorm->EndPoint(Middle, point);
  // Each hung link's new place follows from its old one alone, so all move at once.
  std::vector<LinkEndChange> moves;
  MoveHungEnds(*FVorm, link, moves, [&](TPoint q) -> std::pair<TVormObj*, TPoint> {
    if (q.X <= split) return {first, {split == 0 ? 0 : Scaled(q.X, split), q.Y}};
    return {link, {Scaled(int64_t{q.X} - split, int64_t{MaxCoord} - split), ClampCoord(int64_t{q.Y} + a.Y - c.Y)}};
  });
  FVorm->SetLinkEnds(moves);
  FSelection = {point};
  FModified = true;
  PaintDocument();
}

// The two first links on the Point become one link between their far ends; links hung on them
// hang on it at the same place along the way from the first far end over the Point to the other.
void ChildDLogic::RemoveBendPoint(TPoint p) {
  TVormObj* point = FVorm->ObjectAt(p);
  if (!point || !point->IsBlock() || point->AsBlock()->Data.Kind != bkPoint) return;
  const int i1 = FVorm->FindLinkTo(nullptr, point);
  if (i1 < 0) {
    ForgetRemoved(FVorm->Remove(point));
    FModified = true;
    PaintDocument();
    return;
  }
  TVormObj* first = FVorm->GetItem(i1);
  const int i2 = FVorm->FindLinkTo(first, point);
  if (i2 < 0) return;
  TVormObj* second = FVorm->GetItem(i2);
  const FarEnd from = FarEndOf(first, point), to = FarEndOf(second, point);
  // The joined link may not hang, through links, on a link that goes.
  auto free = [&](const TVormObj* e) {
    return e && e != point && FVorm->CanAttach(first, e) && FVorm->CanAttach(second, e);
  };
  if (!free(from.Entry) || !free(to.Entry)) return;
  SaveUndo();
  const TPoint a = FVorm->EndPoint(from.Pos, from.Entry);
  Link joined;
  joined.End1 = from.Entry;
  joined.Pos1 = from.Pos;
  joined.End2 = to.Entry;
  joined.Pos2 = to.Pos;
  TVormObj* merged = FVorm->GetItem(FVorm->Add(TVormItem::OfLink(joined)));
  // Each part is half of the joined link, the first from its far end to the Point, the second
  // on; forward: the part runs the joined link's way. Nothing the parts hang on hangs on them,
  // so moving the hung links leaves the parts where they are, and all move at once.
  std::vector<LinkEndChange> moves;
  auto rehang = [&](TVormObj* part, bool forward, int32_t base) {
    MoveHungEnds(*FVorm, part, moves, [&](TPoint q) {
      const int32_t along = forward ? q.X : MaxCoord - q.X;
      const TPoint at = FVorm->EndPoint(q, part);
      return std::pair{merged, TPoint{ClampCoord(base + Round(along * 0.5L)), ClampCoord(int64_t{at.Y} - a.Y)}};
    });
  };
  rehang(first, from.IsEnd1, 0);
  rehang(second, !to.IsEnd1, 32766);
  FVorm->SetLinkEnds(moves);
  // Cut away from the far ends, the removal of the Point takes its links and stops there.
  FVorm->SetLinkEnd(first, from.IsEnd1, nullptr, from.Pos);
  FVorm->SetLinkEnd(second, to.IsEnd1, nullptr, to.Pos);
  ForgetRemoved(FVorm->Remove(point));
  FModified = true;
  PaintDocument();
}

void ChildDLogic::SquareBendPoint(TVormObj* point) {
  const int i1 = FVorm->FindLinkTo(nullptr, point);
  if (i1 < 0) return;
  TVormObj* first = FVorm->GetItem(i1);
  const int i2 = FVorm->FindLinkTo(first, point);
  if (i2 < 0) return;
  const FarEnd e1 = FarEndOf(first, point), e2 = FarEndOf(FVorm->GetItem(i2), point);
  const TPoint a = FVorm->EndPoint(e1.Pos, e1.Entry), b = FVorm->EndPoint(e2.Pos, e2.Entry);
  const TRect& r = point->AsBlock()->Data.Rect;
  const TPoint c = MidPoint({r.Left, r.Top}, {r.Right, r.Bottom});
  FVorm->SetBlockRect(point, BendRect(a.X == c.X && b.Y == c.Y ? TPoint{b.X, a.Y} : TPoint{a.X, b.Y}));
  FModified = true;
}
