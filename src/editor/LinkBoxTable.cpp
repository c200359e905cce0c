/*
 * Finds boxes by linear probing from a hash of the link's address. Reset must run before Add or
 * Find, because the index mask needs a table whose size is a power of two.
 */
#include "LinkBoxTable.h"

#include <cstdint>

void LinkBoxTable::Reset(int entries) {
  // At least twice the entries, so 100 gives 256 slots; the empty ones end each probe.
  size_t size = 16;
  while (size < 2 * static_cast<size_t>(entries)) size *= 2;
  FSlots.assign(size, Slot{});
}

void LinkBoxTable::Add(const TVormObj* link, const TRect& box) {
  size_t i = SlotOf(link);
  while (FSlots[i].Link && FSlots[i].Link != link) i = (i + 1) & (FSlots.size() - 1);
  FSlots[i] = {link, box};
}

const TRect* LinkBoxTable::Find(const TVormObj* link) const {
  if (!link) return nullptr;
  for (size_t i = SlotOf(link); FSlots[i].Link; i = (i + 1) & (FSlots.size() - 1))
    if (FSlots[i].Link == link) return &FSlots[i].Box;
  return nullptr;
}

size_t LinkBoxTable::SlotOf(const TVormObj* link) const {
  return ((reinterpret_cast<uintptr_t>(link) >> 4) * 0x9E3779B97F4A7C15ull >> 20) & (FSlots.size() - 1);
}
