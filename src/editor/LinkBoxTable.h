// The boxes around the links a document window has met so far while it paints, by entry.
#pragma once
#include "Geometry.h"

#include <cstddef>
#include <vector>

class TVormObj;

// An open-addressing table, kept between repaints so that a repaint does not allocate.
class LinkBoxTable {
public:
  void Reset(int entries);
  void Add(const TVormObj* link, const TRect& box);
  const TRect* Find(const TVormObj* link) const;

private:
  struct Slot {
    const TVormObj* Link = nullptr;
    TRect Box{};
  };
  size_t SlotOf(const TVormObj* link) const;
  std::vector<Slot> FSlots;
};
