/*
 * Compares the end points that TLinkPoints gives with those of TVorm::EndPoint, link by link, over
 * small diagrams built to be awkward. Each case fills a new diagram, which is then measured by a
 * fresh object and by one carried over from the case before. Where every link end has a number in
 * the diagram, both ways are repeated with the ends passed as numbers. EndPoint is the only
 * reference, so no coordinates are written out as expected values.
 */
#include "LinkPoints.h"
#include "ModelFixture.h"
#include "Vorm.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

TVormObj* NewLink(TVorm& v) { return v.GetItem(v.Add(TVormItem::OfLink({}))); }

// Replaces the link's whole Data, so both ends must already exist as entries. This allows what
// AddLink cannot build: ends on entries stored later, on the link itself, or on null.
void Hang(TVormObj* link, TVormObj* end1, TVormObj* end2, TPoint pos1, TPoint pos2) {
  link->AsLink()->Data = {1, end1, end2, pos1, pos2};
}

bool Holds(const TRect& box, TPoint p) {
  return box.Left <= p.X && p.X <= box.Right && box.Top <= p.Y && p.Y <= box.Bottom;
}

// Asked for in list order or from the last link back.
void ExpectAsEndPoint(const TVorm& v, TLinkPoints& points, bool backwards) {
  for (int k = 0; k < v.GetCount(); ++k) {
    // Going backwards, the ladder's last link, at 303 of 304 entries, is asked for first, before
    // any of the links it depends on.
    const int i = backwards ? v.GetCount() - 1 - k : k;
    const TVormObj* e = v.GetItem(i);
    if (!e->IsLink()) continue;
    const Link& l = e->AsLink()->Data;
    const TPoint p1 = v.EndPoint(l.Pos1, l.End1), p2 = v.EndPoint(l.Pos2, l.End2);
    EXPECT_EQ(points.End1(i), p1) << "link at " << i;
    EXPECT_EQ(points.End2(i), p2) << "link at " << i;
    // The box need only contain both ends, edges included; a larger box passes too.
    EXPECT_TRUE(Holds(points.Box(i), p1) && Holds(points.Box(i), p2)) << "link at " << i;
  }
}

}  // namespace

TEST(LinkPoints, TheSamePointsAsEndPointForEveryLink) {
  TVorm elsewhere;
  TVormObj* foreign = AddBlock(elsewhere, bkSquare, {500, 500, 600, 540});
  const struct {
    const char* Name;
    std::function<void(TVorm&)> Make;
  } cases[] = {
      {"ladder in order",
       [](TVorm& v) {
         TVormObj* a = AddBlock(v, bkSquare, {0, 0, 100, 50});
         TVormObj* b = AddBlock(v, bkEllipse, {900, 700, 1000, 760});
         TVormObj* before = AddLink(v, a, b);
         TVormObj* last = AddLink(v, a, before, {0, 65535}, {20000, 0});
         for (int k = 0; k < 300; ++k) {
           // The remainders keep positions within 0 to 65535: at k = 9, 71271 wraps to 5735.
           TVormObj* next = AddLink(v, last, before, {(k * 7919) % 65536, 0}, {65535 - (k * 331) % 65536, 0});
           before = last;
           last = next;
         }
       }},
      {"links stored before the links they hang on",
       [](TVorm& v) {
         TVormObj* late = NewLink(v);
         TVormObj* later = NewLink(v);
         TVormObj* a = AddBlock(v, bkSquare, {0, 0, 100, 50});
         TVormObj* b = AddBlock(v, bkSquare, {300, 200, 400, 250});
         TVormObj* base = AddLink(v, a, b);
         // The chain runs against the stored order: later (1) hangs on late (0), which hangs on
         // base (4).
         Hang(later, late, base, {10000, 0}, {50000, 0});
         Hang(late, base, a, {32767, 0}, {0, 0});
         AddLink(v, later, late, {65535, 0}, {1, 0});
       }},
      {"links hung in a circle, on themselves and on nothing",
       [](TVorm& v) {
         TVormObj* a = AddBlock(v, bkSquare, {0, 0, 100, 50});
         TVormObj* p = NewLink(v);
         TVormObj* q = NewLink(v);
         TVormObj* self = NewLink(v);
         Hang(p, q, a, {40000, 0}, {65535, 65535});
         Hang(q, p, a, {20000, 0}, {0, 65535});
         Hang(self, self, a, {30000, 0}, {65535, 0});
         TVormObj* loose = NewLink(v);
         Hang(loose, nullptr, a, {}, {32767, 32767});
         AddLink(v, p, self, {1000, 0}, {64000, 0});
         AddLink(v, loose, q, {50000, 0}, {5000, 0});
       }},
      {"a circle through the second ends and a link on its own second end, every end in the diagram",
       [](TVorm& v) {
         TVormObj *p = NewLink(v), *q = NewLink(v), *self = NewLink(v);
         TVormObj* a = AddBlock(v, bkEllipse, {50, 60, 250, 90});
         Hang(q, a, p, {10000, 0}, {65535, 0});
         Hang(p, a, q, {0, 32767}, {30000, 0});
         Hang(self, a, self, {65535, 65535}, {12345, 0});
         AddLink(v, AddLink(v, self, p, {5000, 0}, {60000, 0}), q, {50000, 0}, {5000, 0});
       }},
      {"an end on a block of another diagram",
       [&](TVorm& v) {
         TVormObj* a = AddBlock(v, bkSquare, {0, 0, 100, 50});
         TVormObj* l = AddLink(v, a, foreign);
         AddLink(v, l, a, {32767, 0}, {0, 0});
       }},
  };
  // Kept outside the loop so that each case meets what the last one left: the 304 entries of the
  // ladder are followed by a diagram of 6.
  TLinkPoints reused, reusedByNumbers;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TVorm v;
    c.Make(v);
    TLinkPoints fresh(v);
    ExpectAsEndPoint(v, fresh, true);
    reused.Measure(v);
    ExpectAsEndPoint(v, reused, false);
    // A reader knows every end by its number instead.
    std::vector<std::array<int, 2>> ends(v.GetCount(), {-1, -1});
    bool numbered = true;
    for (int i = 0; i < v.GetCount(); ++i) {
      if (!v.GetItem(i)->IsLink()) continue;
      const Link& l = v.GetItem(i)->AsLink()->Data;
      // Blocks keep {-1, -1}; only a link's negative number clears the flag.
      ends[i] = {v.IndexOf(l.End1), v.IndexOf(l.End2)};
      numbered = numbered && ends[i][0] >= 0 && ends[i][1] >= 0;
    }
    // Skipped cases leave reusedByNumbers as the last numbered case left it.
    if (!numbered) continue;
    TLinkPoints byNumbers;
    byNumbers.Measure(v, ends);
    ExpectAsEndPoint(v, byNumbers, true);
    reusedByNumbers.Measure(v, ends);
    ExpectAsEndPoint(v, reusedByNumbers, false);
  }
}
