#include "LinkPoints.h"

#include "Vorm.h"

#include <cstdint>

void TLinkPoints::Measure(const TVorm& vorm) {
  const int count = vorm.GetCount();
  FPoints.resize(count);
  size_t size = 16;
  while (size < 2 * static_cast<size_t>(count)) size *= 2;
  FSlots.assign(size, Slot{});
  for (int i = 0; i < count; ++i) {
    const TVormObj* e = vorm.GetItem(i);
    if (!e->IsLink()) continue;
    const Link& l = e->AsLink()->Data;
    bool settled = true;
    auto endOf = [&](const TVormObj* end, TPoint pos) {
      if (end && end->IsLink()) {
        if (const Slot* s = Find(end)) return OnLink(FPoints[s->Index][0], FPoints[s->Index][1], pos);
        settled = false;
      }
      return vorm.EndPoint(pos, end);
    };
    FPoints[i] = {endOf(l.End1, l.Pos1), endOf(l.End2, l.Pos2)};
    if (settled) Add(e, i);
  }
}

size_t TLinkPoints::SlotOf(const TVormObj* entry) const {
  return ((reinterpret_cast<uintptr_t>(entry) >> 4) * 0x9E3779B97F4A7C15ull >> 20) & (FSlots.size() - 1);
}

const TLinkPoints::Slot* TLinkPoints::Find(const TVormObj* entry) const {
  for (size_t i = SlotOf(entry); FSlots[i].Entry; i = (i + 1) & (FSlots.size() - 1))
    if (FSlots[i].Entry == entry) return &FSlots[i];
  return nullptr;
}

void TLinkPoints::Add(const TVormObj* entry, int index) {
  size_t i = SlotOf(entry);
  while (FSlots[i].Entry) i = (i + 1) & (FSlots.size() - 1);
  FSlots[i] = {entry, index};
}
