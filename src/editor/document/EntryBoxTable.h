// The boxes of the links a document window has met so far while it paints: the box around a
// link's ends.
#pragma once
#include "Geometry.h"

#include <cstddef>
#include <vector>

class TVormObj;

// An open-addressing table, kept between repaints so that a repaint does not allocate.
class EntryBoxTable {
public:
  void Reset(int entries);
  void Add(const TVormObj* entry, const TRect& box);
  const TRect* Find(const TVormObj* entry) const;

private:
  struct Slot {
    const TVormObj* Entry = nullptr;
    TRect Box{};
  };
  size_t SlotOf(const TVormObj* entry) const;
  std::vector<Slot> FSlots;
};
