/*
 * Keeps a set of entry addresses in one flat table: Insert and Contains start at the slot an
 * address hashes to and step on until they meet the entry or a free slot. Nothing is taken out, so
 * these runs never break.
 */
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

class TVormObj;

// A set of entries for passes over the whole diagram: open addressing, a few nanoseconds a
// look-up.
class EntrySet {
public:
  explicit EntrySet(size_t expected) {
    // A power of two, as the index masks need; expected 100 gives 512.
    size_t size = 64;
    while (size < 4 * expected) size *= 2;
    FSlots.assign(size, nullptr);
  }
  bool Insert(const TVormObj* e) {
    // e must not be null, which marks a free slot.
    size_t i = SlotOf(e);
    for (; FSlots[i]; i = (i + 1) & (FSlots.size() - 1))
      if (FSlots[i] == e) return false;
    FSlots[i] = e;
    // Kept at most half full.
    if (++FCount * 2 > FSlots.size()) Grow();
    return true;
  }
  bool Contains(const TVormObj* e) const {
    if (!e) return false;
    for (size_t i = SlotOf(e); FSlots[i]; i = (i + 1) & (FSlots.size() - 1))
      if (FSlots[i] == e) return true;
    return false;
  }

private:
  size_t SlotOf(const TVormObj* e) const {
    return static_cast<size_t>((reinterpret_cast<uintptr_t>(e) >> 4) * 0x9E3779B97F4A7C15ull >> 20) & (FSlots.size() - 1);
  }
  void Grow() {
    std::vector<const TVormObj*> old(FSlots.size() * 2, nullptr);
    old.swap(FSlots);
    FCount = 0;
    for (const TVormObj* e : old)
      if (e) Insert(e);
  }
  std::vector<const TVormObj*> FSlots;
  size_t FCount = 0;
};

