// Numbers for entries, for passes over a whole diagram: open addressing on the entries'
// addresses, a few nanoseconds a look-up where a node-based map costs a cache miss or two.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

class TVormObj;

class EntryNumbers {
public:
  explicit EntryNumbers(size_t expected = 0) {
    size_t size = 64;
    while (size < 2 * expected) size *= 2;
    FSlots.assign(size, {});
  }

  // Numbers are not negative. False, and the number is left as it was, when the entry already
  // has one.
  bool Insert(const TVormObj* entry, int number) {
    if (!entry) return false;
    size_t i = SlotOf(entry);
    for (; FSlots[i].Entry; i = Next(i))
      if (FSlots[i].Entry == entry) return false;
    FSlots[i] = {entry, number};
    // Kept at most half full.
    if (++FCount * 2 > FSlots.size()) Grow();
    return true;
  }
  // The entry's number; -1 when it has none.
  int Find(const TVormObj* entry) const {
    if (!entry) return -1;
    for (size_t i = SlotOf(entry); FSlots[i].Entry; i = Next(i))
      if (FSlots[i].Entry == entry) return FSlots[i].Number;
    return -1;
  }
  bool Contains(const TVormObj* entry) const { return Find(entry) >= 0; }

private:
  struct Slot {
    const TVormObj* Entry = nullptr;
    int Number = -1;
  };
  size_t SlotOf(const TVormObj* e) const {
    return static_cast<size_t>((reinterpret_cast<uintptr_t>(e) >> 4) * 0x9E3779B97F4A7C15ull >> 20) & (FSlots.size() - 1);
  }
  size_t Next(size_t i) const { return (i + 1) & (FSlots.size() - 1); }
  void Grow() {
    std::vector<Slot> old(FSlots.size() * 2);
    old.swap(FSlots);
    FCount = 0;
    for (const Slot& s : old)
      if (s.Entry) Insert(s.Entry, s.Number);
  }
  std::vector<Slot> FSlots;
  size_t FCount = 0;
};
