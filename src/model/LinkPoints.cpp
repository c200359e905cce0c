#include "LinkPoints.h"

#include "Vorm.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

TRect Around(const TRect& a, const TRect& b) {
  return {std::min({a.Left, a.Right, b.Left, b.Right}), std::min({a.Top, a.Bottom, b.Top, b.Bottom}),
          std::max({a.Left, a.Right, b.Left, b.Right}), std::max({a.Top, a.Bottom, b.Top, b.Bottom})};
}

}  // namespace

void TLinkPoints::Measure(const TVorm& vorm) {
  FVorm = &vorm;
  const int count = vorm.GetCount();
  FLinks.resize(count);
  auto hungOn = [](const TVormObj* end) { return end && end->IsLink(); };
  FSlots.assign(16, Slot{});
  FFilled = 0;
  // Links hung on one link one after another (a star) look it up once.
  const TVormObj* lastHungOn = nullptr;
  for (int i = 0; i < count; ++i) {
    const TVormObj* e = vorm.GetItem(i);
    if (!e->IsLink()) continue;
    const Link& l = e->AsLink()->Data;
    for (const TVormObj* end : {l.End1, l.End2})
      if (end != lastHungOn && hungOn(end)) Insert(end), lastHungOn = end;
  }
  // The index last found for a hung-on link, until an index is set again.
  const TVormObj* lastFound = nullptr;
  int lastIndex = -1;
  for (int i = 0; i < count; ++i) {
    const TVormObj* e = vorm.GetItem(i);
    if (!e->IsLink()) continue;
    const Link& l = e->AsLink()->Data;
    bool settled = true;
    auto boxOf = [&](const TVormObj* end, TPoint pos) -> TRect {
      if (end && end->IsBlock()) return end->AsBlock()->Data.Rect;
      if (end) {
        if (end != lastFound) lastFound = end, lastIndex = Find(end);
        const int j = lastIndex;
        if (j >= 0) return FLinks[j].Box;
        settled = false;
      }
      const TPoint p = vorm.EndPoint(pos, end);
      return {p.X, p.Y, p.X, p.Y};
    };
    LinkData& d = FLinks[i];
    d.Box = Around(boxOf(l.End1, l.Pos1), boxOf(l.End2, l.Pos2));
    d.Known = false;
    if (settled)
      if (Slot* s = Lookup(e)) s->Index = i, lastFound = nullptr;
  }
}

// The links a link hangs on are worked out first, with a stack of our own: a chain of links may
// be as long as the diagram.
const std::array<TPoint, 2>& TLinkPoints::Points(int i) {
  LinkData& direct = FLinks[i];
  if (direct.Known) return direct.Points;
  const Link& l = FVorm->GetItem(i)->AsLink()->Data;
  if (!(l.End1 && l.End1->IsLink()) && !(l.End2 && l.End2->IsLink())) {
    direct.Points = {FVorm->EndPoint(l.Pos1, l.End1), FVorm->EndPoint(l.Pos2, l.End2)};
    direct.Known = true;
    return direct.Points;
  }
  auto endsOf = [&](const Link& link) {
    return std::array<int, 2>{link.End1 && link.End1->IsLink() ? Find(link.End1) : -1,
                              link.End2 && link.End2->IsLink() ? Find(link.End2) : -1};
  };
  auto unknown = [&](int j) { return j >= 0 && !FLinks[j].Known; };
  // The points from those of the links it hangs on, which must be known.
  auto settle = [&](LinkData& d, const Link& link, const std::array<int, 2>& on) {
    auto pointOf = [&](int j, const TVormObj* end, TPoint pos) {
      return j >= 0 ? OnLink(FLinks[j].Points[0], FLinks[j].Points[1], pos) : FVorm->EndPoint(pos, end);
    };
    d.Points = {pointOf(on[0], link.End1, link.Pos1), pointOf(on[1], link.End2, link.Pos2)};
    d.Known = true;
  };
  // In list order the links hung on are known already.
  const std::array<int, 2> ends = endsOf(l);
  if (!unknown(ends[0]) && !unknown(ends[1])) {
    settle(direct, l, ends);
    return direct.Points;
  }
  FWork.assign(1, i);
  while (!FWork.empty()) {
    const int k = FWork.back();
    const Link& l = FVorm->GetItem(k)->AsLink()->Data;
    const std::array<int, 2> ends = endsOf(l);
    if (unknown(ends[0])) {
      FWork.push_back(ends[0]);
      continue;
    }
    if (unknown(ends[1])) {
      FWork.push_back(ends[1]);
      continue;
    }
    settle(FLinks[k], l, ends);
    FWork.pop_back();
  }
  return FLinks[i].Points;
}

size_t TLinkPoints::SlotOf(const TVormObj* entry) const {
  return ((reinterpret_cast<uintptr_t>(entry) >> 4) * 0x9E3779B97F4A7C15ull >> 20) & (FSlots.size() - 1);
}

void TLinkPoints::Insert(const TVormObj* entry) {
  if (Place(entry) && 2 * ++FFilled > FSlots.size()) {
    FSpare.assign(2 * FSlots.size(), Slot{});
    FSlots.swap(FSpare);
    for (const Slot& s : FSpare)
      if (s.Entry) Place(s.Entry);
  }
}

bool TLinkPoints::Place(const TVormObj* entry) {
  size_t i = SlotOf(entry);
  while (FSlots[i].Entry && FSlots[i].Entry != entry) i = (i + 1) & (FSlots.size() - 1);
  if (FSlots[i].Entry) return false;
  FSlots[i].Entry = entry;
  return true;
}

TLinkPoints::Slot* TLinkPoints::Lookup(const TVormObj* entry) {
  for (size_t i = SlotOf(entry); FSlots[i].Entry; i = (i + 1) & (FSlots.size() - 1))
    if (FSlots[i].Entry == entry) return &FSlots[i];
  return nullptr;
}
