/*
 * Maps entries to boxes by hashing the pointer and probing linearly. Reset must run before Add or
 * Find, and it sizes the table to a power of two with at least twice the expected entries, so that
 * masking wraps an index and an empty slot ends each probe.
 */
#include "EntryBoxTable.h"

#include <cstdint>

void EntryBoxTable::Reset(int entries) {
  // For 9 entries, 16 is below 18, so the table gets 32 slots.
  size_t size = 16;
  while (size < 2 * static_cast<size_t>(entries)) size *= 2;
  FSlots.assign(size, Slot{});
}

void EntryBoxTable::Add(const TVormObj* entry, const TRect& box) {
  size_t i = SlotOf(entry);
  while (FSlots[i].Entry && FSlots[i].Entry != entry) i = (i + 1) & (FSlots.size() - 1);
  FSlots[i] = {entry, box};
}

const TRect* EntryBoxTable::Find(const TVormObj* entry) const {
  if (!entry) return nullptr;
  for (size_t i = SlotOf(entry); FSlots[i].Entry; i = (i + 1) & (FSlots.size() - 1))
    if (FSlots[i].Entry == entry) return &FSlots[i].Box;
  return nullptr;
}

size_t EntryBoxTable::SlotOf(const TVormObj* entry) const {
  return ((reinterpret_cast<uintptr_t>(entry) >> 4) * 0x9E3779B97F4A7C15ull >> 20) & (FSlots.size() - 1);
}
