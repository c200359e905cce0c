#include "HitIndex.h"
#include "HitShapes.h"
#include "LinkPoints.h"
#include "Vorm.h"

#include <cassert>

namespace {

// Below this size a plain scan costs less than building the index.
constexpr int kIndexFrom = 256;

struct LinkEnds {
  TPoint P1, P2;
};

LinkEnds EndsOf(const TVorm& vorm, const Link& l) {
  return {vorm.EndPoint(l.Pos1, l.End1), vorm.EndPoint(l.Pos2, l.End2)};
}

bool IsPointBlock(const TVormObj* e) { return e && e->IsBlock() && e->AsBlock()->Data.Kind == bkPoint; }

}  // namespace

void TVorm::GeometryChanged() {
  FHitIndex.reset();
  FLinkPointsMeasured = false;
}

THitIndex* TVorm::HitIndex() const {
  if (GetCount() < kIndexFrom) return nullptr;
  if (!FHitIndex) FHitIndex = std::make_unique<THitIndex>(*this);
  return FHitIndex.get();
}

TLinkPoints* TVorm::LinkPoints() const {
  if (GetCount() < kIndexFrom) return nullptr;
  if (!FLinkPoints) FLinkPoints = std::make_shared<TLinkPoints>();
  // Measured again in the storage it has, which a repaint after each change would otherwise
  // allocate anew.
  if (!FLinkPointsMeasured) FLinkPoints->Measure(*this);
  FLinkPointsMeasured = true;
  return FLinkPoints.get();
}

namespace {

// The first entry in list order that passes test(entry, end1, end2) at p, by the index on large
// diagrams. A debug build checks every indexed answer against the plain scan, which catches an
// in-place change made without GeometryChanged.
template <typename Test>
TVormObj* FirstAt(const TVorm& vorm, THitIndex* index, TPoint p, Test&& test) {
  auto scan = [&]() -> const TVormObj* {
    for (int i = 0; i < vorm.GetCount(); ++i) {
      const TVormObj* e = vorm.GetItem(i);
      const LinkEnds ends = e->IsLink() ? EndsOf(vorm, e->AsLink()->Data) : LinkEnds{};
      if (test(e, ends.P1, ends.P2)) return e;
    }
    return nullptr;
  };
  if (!index) return const_cast<TVormObj*>(scan());
  const TVormObj* found = index->FirstHit(vorm, p, test);
  assert(found == scan() && "entries changed in place without TVorm::GeometryChanged");
  return const_cast<TVormObj*>(found);
}

}  // namespace

TVormObj* TVorm::ObjectAt(TPoint p) const {
  return FirstAt(*this, HitIndex(), p, [&](const TVormObj* e, TPoint p1, TPoint p2) {
    if (e->IsBlock()) {
      const Block& b = e->AsBlock()->Data;
      return BlockContains(b, UserBlockOf(b, UserBlockList), p);
    }
    return LinkContains(p1, p2, p);
  });
}

// The index serves once a hit test has made it. A diagram just read or swapped in is painted
// before anything is hit there, by a walk over every entry that costs less than making the index.
void TVorm::ForEachInArea(const TRect& area, const std::function<void(const TVormObj*, TPoint, TPoint)>& f) const {
  if (FHitIndex && GetCount() >= kIndexFrom) {
    FHitIndex->ForEachMeeting(*this, area, f);
    return;
  }
  TLinkPoints local;
  TLinkPoints* points = LinkPoints();
  if (!points) {
    local.Measure(*this);
    points = &local;
  }
  for (int i = 0; i < GetCount(); ++i) {
    const TVormObj* e = Items[i].get();
    if (e->IsBlock()) {
      if (BoxMeetsArea(e->AsBlock()->Data.Rect, area)) f(e, {}, {});
      continue;
    }
    if (!BoxMeetsArea(points->Box(i), area)) continue;
    const TPoint p1 = points->End1(i), p2 = points->End2(i);
    if (BoxMeetsArea({p1.X, p1.Y, p2.X, p2.Y}, area)) f(e, p1, p2);
  }
}

TVormObj* TVorm::NextInRect(const TVormObj* after, const TRect& area) const {
  int start = 0;
  if (after) {
    // Walking an area passes the last answer back; finding it again by its place keeps the
    // walk linear.
    start = FAreaHint < GetCount() && Items[FAreaHint].get() == after ? FAreaHint : IndexOf(after);
    if (start < 0) return nullptr;
    ++start;
  }
  TLinkPoints* points = LinkPoints();
  for (int i = start; i < GetCount(); ++i) {
    const TVormObj* e = Items[i].get();
    bool meets;
    if (e->IsBlock()) {
      meets = BlockMeetsArea(e->AsBlock()->Data, area);
    } else {
      const LinkEnds ends = points ? LinkEnds{points->End1(i), points->End2(i)} : EndsOf(*this, e->AsLink()->Data);
      meets = LinkMeetsArea(ends.P1, ends.P2, area);
    }
    if (meets) {
      FAreaHint = i;
      return Items[i].get();
    }
  }
  return nullptr;
}

TVormObj* TVorm::BorderOfPoint(TPoint p, TPoint& snap) const {
  TPoint at{};
  TVormObj* found = FirstAt(*this, HitIndex(), p, [&](const TVormObj* e, TPoint p1, TPoint p2) {
    if (e->IsBlock()) {
      const Block& b = e->AsBlock()->Data;
      return BlockBorderAt(b, UserBlockOf(b, UserBlockList), p, at);
    }
    return LinkBorderAt(p1, p2, p, at);
  });
  if (found) snap = at;
  return found;
}

TVormObj* TVorm::HandleAt(TPoint p, uint8_t& handleNo) const {
  uint8_t no = 0;
  TVormObj* found = FirstAt(*this, HitIndex(), p, [&](const TVormObj* e, TPoint, TPoint) {
    return e->IsBlock() && (no = BlockHandleAt(e->AsBlock()->Data, p)) != 0;
  });
  handleNo = found ? no : 0;
  return found;
}

TVormObj* TVorm::LinkEndAt(TPoint p, bool& atEnd1) const {
  int end = 0;
  TVormObj* found = FirstAt(*this, HitIndex(), p, [&](const TVormObj* e, TPoint p1, TPoint p2) {
    if (!e->IsLink()) return false;
    const Link& l = e->AsLink()->Data;
    end = LinkEndUnder(p1, p2, IsPointBlock(l.End1), IsPointBlock(l.End2), p);
    return end != 0;
  });
  atEnd1 = !found || end == 1;
  return found;
}
