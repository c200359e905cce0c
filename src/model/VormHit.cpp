#include "HitIndex.h"
#include "HitShapes.h"
#include "LinkPoints.h"
#include "Vorm.h"

#include <cassert>

namespace {

// Below this size a plain scan costs less than building the index.
constexpr int kIndexFrom = 256;

template <typename Test>
int ScanFirst(const TVorm& vorm, Test&& test) {
  for (int i = 0; i < vorm.GetCount(); ++i)
    if (test(i)) return i;
  return -1;
}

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
  FLinkPoints.reset();
}

const THitIndex* TVorm::HitIndex() const {
  if (GetCount() < kIndexFrom) return nullptr;
  if (!FHitIndex) FHitIndex = std::make_shared<const THitIndex>(*this);
  return FHitIndex.get();
}

TLinkPoints* TVorm::LinkPoints() const {
  if (GetCount() < kIndexFrom) return nullptr;
  if (!FLinkPoints) FLinkPoints = std::make_shared<TLinkPoints>(*this);
  return FLinkPoints.get();
}

namespace {

// The first entry in list order that passes test at p, by the index on large diagrams. A debug
// build checks every indexed answer against the plain scan, which catches an in-place change
// made without GeometryChanged.
template <typename Test>
int FirstAt(const TVorm& vorm, const THitIndex* index, TPoint p, Test&& test) {
  if (!index) return ScanFirst(vorm, test);
  const int found = index->FirstHit(p, test);
  assert(found == ScanFirst(vorm, test) && "entries changed in place without TVorm::GeometryChanged");
  return found;
}

}  // namespace

TVormObj* TVorm::ObjectAt(TPoint p) const {
  const int i = FirstAt(*this, HitIndex(), p, [&](int k) {
    const TVormObj* e = Items[k].get();
    if (e->IsBlock()) {
      const Block& b = e->AsBlock()->Data;
      return BlockContains(b, UserBlockOf(b, UserBlockList), p);
    }
    const LinkEnds ends = EndsOf(*this, e->AsLink()->Data);
    return LinkContains(ends.P1, ends.P2, p);
  });
  return i < 0 ? nullptr : Items[i].get();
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
  const int i = FirstAt(*this, HitIndex(), p, [&](int k) {
    const TVormObj* e = Items[k].get();
    if (e->IsBlock()) {
      const Block& b = e->AsBlock()->Data;
      return BlockBorderAt(b, UserBlockOf(b, UserBlockList), p, at);
    }
    const LinkEnds ends = EndsOf(*this, e->AsLink()->Data);
    return LinkBorderAt(ends.P1, ends.P2, p, at);
  });
  if (i < 0) return nullptr;
  snap = at;
  return Items[i].get();
}

TVormObj* TVorm::HandleAt(TPoint p, uint8_t& handleNo) const {
  uint8_t no = 0;
  const int i = FirstAt(*this, HitIndex(), p, [&](int k) {
    const TVormObj* e = Items[k].get();
    return e->IsBlock() && (no = BlockHandleAt(e->AsBlock()->Data, p)) != 0;
  });
  handleNo = i < 0 ? 0 : no;
  return i < 0 ? nullptr : Items[i].get();
}

TVormObj* TVorm::LinkEndAt(TPoint p, bool& atEnd1) const {
  int end = 0;
  const int i = FirstAt(*this, HitIndex(), p, [&](int k) {
    const TVormObj* e = Items[k].get();
    if (!e->IsLink()) return false;
    const Link& l = e->AsLink()->Data;
    const LinkEnds ends = EndsOf(*this, l);
    end = LinkEndUnder(ends.P1, ends.P2, IsPointBlock(l.End1), IsPointBlock(l.End2), p);
    return end != 0;
  });
  atEnd1 = i < 0 || end == 1;
  return i < 0 ? nullptr : Items[i].get();
}
