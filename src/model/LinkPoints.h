// The end points of a diagram's links, for a pass over every link: a link comes after the links
// it hangs on, so the points of the links in list order are found once each instead of following
// chains of links again for every link.
#pragma once
#include "Geometry.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

class TVorm;
class TVormObj;
struct Link;

class TLinkPoints {
public:
  TLinkPoints() = default;
  explicit TLinkPoints(const TVorm& vorm) { Measure(vorm); }

  // Takes the diagram as it stands; the storage is kept, so measuring again allocates nothing
  // unless the diagram grew. The diagram must not change until the next Measure.
  void Measure(const TVorm& vorm);
  // The same, told for each link (by entry index) the entry indexes of its two ends, which must
  // both be entries of the diagram, and {-1, -1} for each block; what a reader knows already, so
  // no end is looked up.
  void Measure(const TVorm& vorm, const std::vector<std::array<int, 2>>& ends);
  // A box that holds both end points of the link at entry index i, found from the blocks'
  // rectangles without working out any point: enough to tell that a link lies elsewhere.
  const TRect& Box(int i) const { return FBoxes[i]; }
  // The end points of the link at entry index i, the same as TVorm::EndPoint gives; worked out
  // on the first call and kept.
  TPoint End1(int i) { return Points(i)[0]; }
  TPoint End2(int i) { return Points(i)[1]; }

private:
  struct LinkData {
    bool Known = false;
    std::array<TPoint, 2> Points{};
    // Per end, the entry index of the link it hangs on when that link is settled and comes
    // before it; -1 for any other end, whose point is left to EndPoint.
    std::array<int, 2> On{-1, -1};
  };
  // Starts a measure of count entries.
  void Begin(const TVorm& vorm, int count);
  // The box of link i from the boxes of its ends, null for an end whose box is not known; on
  // holds, per end, the entry index of the settled link before it that the end hangs on, -1 for
  // any other end. Gives whether it is settled.
  bool Settle(int i, const Link& l, std::array<const TRect*, 2> boxes, std::array<int, 2> on);
  // Entry i's box and the links it hangs on, its points not worked out yet.
  void Keep(int i, const TRect& box, std::array<int, 2> on, bool settled);
  // While measuring by pointers: the links other links hang on, with their entry index once they
  // are settled; -1 for the others, whose chains go forward in the list or round in a circle.
  // Only the links that are hung on are kept, in a table that grows with them: many links hung
  // on a few stay in a table small enough to keep in cache.
  struct Slot {
    const TVormObj* Entry = nullptr;
    int Index = -1;
  };
  size_t SlotOf(const TVormObj* entry) const;
  void Insert(const TVormObj* entry);
  // Puts entry in a free slot unless it is there already; true if it was new.
  bool Place(const TVormObj* entry);
  // The slot of entry, or null.
  Slot* Lookup(const TVormObj* entry);
  int Find(const TVormObj* entry) { const Slot* s = Lookup(entry); return s ? s->Index : -1; }
  const std::array<TPoint, 2>& Points(int i);

  const TVorm* FVorm = nullptr;
  std::vector<LinkData> FLinks;
  // The boxes apart, so that a walk that tests them alone reads no more than it needs.
  std::vector<TRect> FBoxes;
  // Per entry, apart too: a measure by entry indexes looks up both ends of every link here, in
  // a byte each rather than in the link data.
  enum : uint8_t {
    kSettled = 1,  // a link's box followed from blocks and links before it alone
    kBlock = 2,    // measured by entry indexes, a block keeps its rectangle as its box
  };
  std::vector<uint8_t> FState;
  std::vector<Slot> FSlots;
  std::vector<Slot> FSpare;  // the table before it last grew
  size_t FFilled = 0;
  std::vector<int> FWork;
};
