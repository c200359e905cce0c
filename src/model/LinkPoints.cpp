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

void TLinkPoints::Begin(const TVorm& vorm, int count) {
  FVorm = &vorm;
  FLinks.resize(count);
  FBoxes.resize(count);
  FState.resize(count);
}

bool TLinkPoints::Settle(int i, const Link& l, std::array<const TRect*, 2> boxes, std::array<int, 2> on) {
  bool settled = true;
  auto boxOf = [&](const TVormObj* end, TPoint pos, const TRect* known) -> TRect {
    if (known) return *known;
    if (end) settled = false;
    const TPoint p = FVorm->EndPoint(pos, end);
    return {p.X, p.Y, p.X, p.Y};
  };
  // The box first: working it out decides whether the link is settled.
  const TRect box = Around(boxOf(l.End1, l.Pos1, boxes[0]), boxOf(l.End2, l.Pos2, boxes[1]));
  Keep(i, box, on, settled);
  return settled;
}

void TLinkPoints::Keep(int i, const TRect& box, std::array<int, 2> on, bool settled) {
  FBoxes[i] = box;
  FLinks[i].Known = false;
  FLinks[i].On = on;
  FState[i] = settled ? kSettled : 0;
}

void TLinkPoints::Measure(const TVorm& vorm) {
  const int count = vorm.GetCount();
  Begin(vorm, count);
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
    auto find = [&](const TVormObj* end) {
      if (!hungOn(end)) return -1;
      if (end != lastFound) lastFound = end, lastIndex = Find(end);
      return lastIndex;
    };
    const std::array<int, 2> on{find(l.End1), find(l.End2)};
    auto boxOf = [&](const TVormObj* end, int j) -> const TRect* {
      if (end && end->IsBlock()) return &end->AsBlock()->Data.Rect;
      return j >= 0 ? &FBoxes[j] : nullptr;
    };
    if (Settle(i, l, {boxOf(l.End1, on[0]), boxOf(l.End2, on[1])}, on))
      if (Slot* s = Lookup(e)) s->Index = i, lastFound = nullptr;
  }
}

// The blocks' rectangles are taken in one pass in list order; a link whose ends both have boxes
// then needs no visit to any entry.
void TLinkPoints::Measure(const TVorm& vorm, const std::vector<std::array<int, 2>>& ends) {
  const int count = vorm.GetCount();
  Begin(vorm, count);
  for (int i = 0; i < count; ++i) {
    const bool block = ends[i][0] < 0;
    FState[i] = block ? kBlock : 0;
    if (block) FBoxes[i] = vorm.GetItem(i)->AsBlock()->Data.Rect;
  }
  for (int i = 0; i < count; ++i) {
    // The ends' boxes lie anywhere in a table larger than the caches: those of a link further
    // on are asked for ahead.
    if (i + 16 < count && ends[i + 16][0] >= 0) {
      __builtin_prefetch(&FBoxes[ends[i + 16][0]]);
      __builtin_prefetch(&FBoxes[ends[i + 16][1]]);
    }
    if (FState[i] & kBlock) continue;
    std::array<const TRect*, 2> boxes{};
    std::array<int, 2> on{-1, -1};
    for (int k = 0; k < 2; ++k) {
      const int j = ends[i][k];
      const uint8_t end = FState[j];
      // A block is never settled: only links are.
      const bool settledBefore = j < i && (end & kSettled);
      if (settledBefore) on[k] = j;
      if (settledBefore || (end & kBlock)) boxes[k] = &FBoxes[j];
    }
    // With both boxes known the link itself need not be read.
    if (boxes[0] && boxes[1]) Keep(i, Around(*boxes[0], *boxes[1]), on, true);
    else Settle(i, vorm.GetItem(i)->AsLink()->Data, boxes, on);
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
  auto unknown = [&](int j) { return j >= 0 && !FLinks[j].Known; };
  // The points from those of the links it hangs on, which must be known.
  auto settle = [&](LinkData& d, const Link& link) {
    auto pointOf = [&](int j, const TVormObj* end, TPoint pos) {
      return j >= 0 ? OnLink(FLinks[j].Points[0], FLinks[j].Points[1], pos) : FVorm->EndPoint(pos, end);
    };
    d.Points = {pointOf(d.On[0], link.End1, link.Pos1), pointOf(d.On[1], link.End2, link.Pos2)};
    d.Known = true;
  };
  // In list order the links hung on are known already.
  if (!unknown(direct.On[0]) && !unknown(direct.On[1])) {
    settle(direct, l);
    return direct.Points;
  }
  FWork.assign(1, i);
  while (!FWork.empty()) {
    const int k = FWork.back();
    const Link& l = FVorm->GetItem(k)->AsLink()->Data;
    const std::array<int, 2>& ends = FLinks[k].On;
    if (unknown(ends[0])) {
      FWork.push_back(ends[0]);
      continue;
    }
    if (unknown(ends[1])) {
      FWork.push_back(ends[1]);
      continue;
    }
    settle(FLinks[k], l);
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
