// The end points of all of a diagram's links, for a pass over every link: a link comes after the
// links it hangs on, so taking the links in list order finds each end point once instead of
// following chains of links again for every link.
#pragma once
#include "Geometry.h"

#include <array>
#include <cstddef>
#include <vector>

class TVorm;
class TVormObj;

class TLinkPoints {
public:
  TLinkPoints() = default;
  explicit TLinkPoints(const TVorm& vorm) { Measure(vorm); }

  // Takes the points of the diagram as it stands, the same as TVorm::EndPoint gives. The
  // storage is kept, so measuring again allocates nothing unless the diagram grew.
  void Measure(const TVorm& vorm);
  // The end points of the link at entry index i.
  TPoint End1(int i) const { return FPoints[i][0]; }
  TPoint End2(int i) const { return FPoints[i][1]; }

private:
  // The links measured so far whose points follow from blocks and such links alone; a link
  // whose chain goes forward in the list, or round in a circle, is measured by EndPoint itself.
  struct Slot {
    const TVormObj* Entry = nullptr;
    int Index = 0;
  };
  size_t SlotOf(const TVormObj* entry) const;
  const Slot* Find(const TVormObj* entry) const;
  void Add(const TVormObj* entry, int index);

  std::vector<std::array<TPoint, 2>> FPoints;
  std::vector<Slot> FSlots;
};
