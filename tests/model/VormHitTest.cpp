/*
 * Checks, against hand-computed coordinates, which entry of a diagram a point or an area finds.
 * The table-driven tests build a Diagram and pass it with its cases to an Expect helper, which
 * asks the diagram's TVorm and compares the entry, the snapped point or the handle number. Entries
 * are addressed by their place in the order of adding, blocks and links counted together, so a
 * link added after two blocks is d[2]. The tables probe points on both sides of a limit, and so
 * record which comparisons are inclusive and how fractions come out. The NextInRect tests walk
 * whole areas instead, and the large ones walk again after the geometry has changed.
 */
#include "DiagramBuilder.h"
#include "HitShapes.h"
#include "ModelFixture.h"
#include "Types.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Places on a block as fractions of its rectangle, with 65535 for the full width or height. On a
// block 10 high, 32767 comes to just under 5, and the tests below expect such an end at 5, so the
// result has to be rounded rather than cut down.
const TPoint kLeftMiddle{0, 32767}, kRightMiddle{65535, 32767};
const TPoint kTopMiddle{32767, 0}, kBottomMiddle{32767, 65535};

struct PointCase {
  TPoint P;
  bool Inside;
};

// Tells only a hit from a miss, not which entry was hit, so the diagram should hold just the shape
// under test. A Diagram built inside the call lives until the whole call expression ends, which
// covers the loop.
void ExpectObjectAt(const Diagram& d, const std::vector<PointCase>& cases) {
  for (const PointCase& c : cases)
    EXPECT_EQ(d.vorm().ObjectAt(c.P) != nullptr, c.Inside) << "at (" << c.P.X << ", " << c.P.Y << ")";
}

struct SnapCase {
  TPoint P;
  // An empty value also demands that the snap point is left unchanged.
  std::optional<TPoint> Snap;  // none: no outline found
};

void ExpectSnaps(const Diagram& d, const std::vector<SnapCase>& cases) {
  for (const SnapCase& c : cases) {
    // No table expects this value as a snap, so a miss that wrote to the point would show up.
    TPoint snap{-1, -1};
    TVormObj* hit = d.vorm().BorderOfPoint(c.P, snap);
    SCOPED_TRACE(testing::Message() << "at (" << c.P.X << ", " << c.P.Y << ")");
    if (!c.Snap) {
      EXPECT_EQ(hit, nullptr);
      EXPECT_EQ(snap, (TPoint{-1, -1}));
      continue;
    }
    // The outline under test has to be the diagram's first entry; a hit on a later one fails here.
    EXPECT_EQ(hit, d[0]);
    EXPECT_EQ(snap, *c.Snap);
  }
}

struct HandleCase {
  TPoint P;
  // 0 means that no handle is expected, and then no entry either.
  int No;
};

void ExpectHandles(const Diagram& d, const std::vector<HandleCase>& cases) {
  for (const HandleCase& c : cases) {
    // Not a handle number: a HandleAt that returned without setting the number on a miss would
    // leave 99 and fail against the expected 0.
    uint8_t no = 99;
    TVormObj* hit = d.vorm().HandleAt(c.P, no);
    EXPECT_EQ(no, c.No) << "at (" << c.P.X << ", " << c.P.Y << ")";
    EXPECT_EQ(hit, c.No ? d[0] : nullptr);
  }
}

// All four sides are inclusive: (180, 120) is still inside, while x = 181 or y = 121 is not.
TEST(ObjectAt, RectangularKindsIncludeTheirBorder) {
  for (uint8_t kind : {bkSquare, bkPoint, bkText, bkComment, bkProcess}) {
    SCOPED_TRACE(int(kind));
    ExpectObjectAt(Diagram().block(kind, 100, 100, 180, 120), {{{100, 100}, true},
                                                               {{180, 120}, true},
                                                               {{140, 110}, true},
                                                               {{99, 110}, false},
                                                               {{181, 110}, false},
                                                               {{140, 121}, false}});
  }
}

TEST(ObjectAt, Ellipse) {
  // The comparison with the ellipse is strict. With half-axes 50 and 25, (0, 25) gives (50/50)² =
  // 1 and is out, (1, 25) gives (49/50)² = 0.96 and is in, and (5, 5) gives 0.81 + 0.64 = 1.45 and
  // is out.
  ExpectObjectAt(Diagram().ellipse(0, 0, 100, 50), {{{50, 25}, true},
                                                    {{0, 25}, false},  // on the ellipse itself
                                                    {{1, 25}, true},
                                                    {{50, 0}, false},
                                                    {{50, 1}, true},
                                                    {{5, 5}, false},
                                                    {{0, 0}, false}});
  // No width or no height: nothing inside, and no division by zero.
  ExpectObjectAt(Diagram().ellipse(10, 10, 10, 50), {{{10, 30}, false}, {{10, 10}, false}});
  ExpectObjectAt(Diagram().ellipse(10, 10, 50, 10), {{{30, 10}, false}});
}

TEST(ObjectAt, RhombCountsItsEdgeLinesAsInside) {
  // At x = 25 the top-left edge, from (0, 25) to (50, 0), lies at y = 12.5, so 12 is outside and
  // 13 inside. At x = 10 it passes exactly through y = 20, which counts as inside, unlike a point
  // on an ellipse.
  ExpectObjectAt(Diagram().rhomb(0, 0, 100, 50), {{{50, 25}, true},
                                                  {{0, 25}, true},   // a vertex
                                                  {{10, 20}, true},  // on the top-left edge line
                                                  {{25, 12}, false},
                                                  {{25, 13}, true},
                                                  {{2, 2}, false},
                                                  {{98, 48}, false},
                                                  {{-1000, 25}, false}});
}

TEST(ObjectAt, ThinRhombAndParallelogramStayWithinTheirRectangle) {
  // At width 1 or 2 a slanted edge line runs through its own outside corner and excludes
  // nothing, which would let the shape take in everything beside it.
  ExpectObjectAt(Diagram().rhomb(100, 0, 101, 50), {{{100, 25}, true}, {{0, 25}, false}, {{5000, 25}, false}});
  ExpectObjectAt(Diagram().parallelogram(100, 0, 102, 30),
                 {{{101, 15}, true}, {{0, 15}, false}, {{60000, 15}, false}, {{101, 31}, false}});
  ExpectObjectAt(Diagram().rhomb(100, 0, 100, 50), {{{100, 20}, true}, {{0, 20}, false}});
}

TEST(ObjectAt, Parallelogram) {
  // A = (0, 30), A' = (10, 0), C = (60, 0), C' = (50, 30).
  ExpectObjectAt(Diagram().parallelogram(0, 0, 60, 30), {{{30, 15}, true},
                                                         {{0, 30}, true},
                                                         {{60, 0}, true},
                                                         {{2, 5}, false},
                                                         {{9, 5}, true},
                                                         {{58, 28}, false},
                                                         {{50, 28}, true},
                                                         {{30, 31}, false},
                                                         {{30, -1}, false}});
}

TEST(ObjectAt, DocumentFollowsItsWave) {
  // h = 40: the straight part ends at y = 30; the wave rises above the bottom near the left.
  ExpectObjectAt(Diagram().document(0, 0, 100, 40), {{{80, 30}, true},
                                                     {{80, 36}, false},
                                                     {{14, 40}, true},
                                                     {{14, 41}, false},
                                                     {{101, 10}, false},
                                                     {{50, -1}, false}});
  // Without width there is no wave to follow, and the shape ends with its straight part at y = 30.
  ExpectObjectAt(Diagram().document(10, 0, 10, 40), {{{10, 20}, true}, {{10, 35}, false}});
}

TEST(ObjectAt, PageNarrowsToItsTip) {
  // y3 = 40; the lower edges meet at (45, 60).
  ExpectObjectAt(Diagram().page(0, 0, 90, 60), {{{0, 40}, true},
                                                {{0, 41}, false},
                                                {{45, 59}, true},
                                                {{45, 60}, true},
                                                {{45, 61}, false},
                                                {{10, 44}, true},
                                                {{10, 50}, false}});
  // Without width the lower edges have no run, so nothing below y3 = 40 is inside.
  ExpectObjectAt(Diagram().page(10, 0, 10, 60), {{{10, 30}, true}, {{10, 50}, false}});
}

TEST(ObjectAt, UserBlocksUseTheirOutlineAndMissingOnesTheirRectangle) {
  // Declared before the Diagram that is given its address, so that it is destroyed after it.
  TUserBlockList list;
  auto triangle = std::make_unique<TUserBlock>();
  triangle->AddPoint({0, 0});
  triangle->AddPoint({100, 0});
  triangle->AddPoint({0, 100});
  list.Add(std::move(triangle));
  Diagram d;
  d.users(&list).block(bkFirstUserBlock, 0, 0, 100, 100).block(bkMissingUserBlock, 200, 0, 300, 100);
  d.block(bkFirstUserBlock + 1, 400, 0, 500, 100);  // beyond the list
  EXPECT_EQ(d.vorm().ObjectAt({20, 20}), d[0]);
  // On the triangle's slanted side x + y is 100, so (80, 80) is outside the outline though inside
  // the block's rectangle. The same point becomes a hit at the end of the test, once the diagram
  // has no list to take the outline from.
  EXPECT_EQ(d.vorm().ObjectAt({80, 80}), nullptr);
  EXPECT_EQ(d.vorm().ObjectAt({290, 90}), d[1]);
  EXPECT_EQ(d.vorm().ObjectAt({490, 90}), d[2]);
  d.users(nullptr);
  EXPECT_EQ(d.vorm().ObjectAt({80, 80}), d[0]);
}

TEST(ObjectAt, FirstEntryInListOrderWins) {
  Diagram d;
  // The squares overlap from (50, 50) to (100, 100). The point (75, 75) lies in both and goes to
  // the earlier entry; (125, 125) lies in the second only.
  d.square(0, 0, 100, 100).square(50, 50, 150, 150);
  EXPECT_EQ(d.vorm().ObjectAt({75, 75}), d[0]);
  EXPECT_EQ(d.vorm().ObjectAt({125, 125}), d[1]);
}

// A at (0, 0, 10, 10) and B at (100, 0, 110, 10); the link runs over their far sides, so its
// ends lie outside both blocks.
Diagram HorizontalLink() {
  Diagram d;
  d.square(0, 0, 10, 10).square(100, 0, 110, 10).link(0, 1, 0, kLeftMiddle, kRightMiddle);
  return d;
}

TEST(ObjectAt, LinksWithinTwoUnitsAcrossAndThreeAlong) {
  // Held in a named variable because the entries it owns are compared after each query.
  Diagram h = HorizontalLink();  // (0, 5) to (110, 5)
  EXPECT_EQ(h.vorm().ObjectAt({50, 7}), h[2]);
  EXPECT_EQ(h.vorm().ObjectAt({50, 3}), h[2]);
  EXPECT_EQ(h.vorm().ObjectAt({50, 8}), nullptr);
  EXPECT_EQ(h.vorm().ObjectAt({50, 2}), nullptr);
  EXPECT_EQ(h.vorm().ObjectAt({-3, 5}), h[2]);
  EXPECT_EQ(h.vorm().ObjectAt({-4, 5}), nullptr);

  Diagram v;
  // The same limits with the axes swapped: 2 units in X, across the link, and 3 in Y, past its
  // end.
  v.square(0, 0, 10, 10).square(0, 100, 10, 110).link(0, 1, 0, kTopMiddle, kBottomMiddle);  // (5, 0) to (5, 110)
  EXPECT_EQ(v.vorm().ObjectAt({7, 50}), v[2]);
  EXPECT_EQ(v.vorm().ObjectAt({8, 50}), nullptr);
  EXPECT_EQ(v.vorm().ObjectAt({5, -3}), v[2]);
  EXPECT_EQ(v.vorm().ObjectAt({5, -4}), nullptr);
}

TEST(ObjectAt, LinkOfNoLengthIsHitAroundItsEnd) {
  // Measuring across from XOnLine's 0 would find this link beside the left edge of the plane.
  Diagram d;
  // Such a link is measured like a vertical one, 2 units in X and 3 in Y: (1012, 1005) and (1011,
  // 1008) are hits, (1013, 1005) is not. The probes lie right of x = 1010, since the Square
  // includes its border and, being first in the list, would win there.
  d.square(1000, 1000, 1010, 1010).link(0, 0, 0, kRightMiddle, kRightMiddle);  // both ends at (1010, 1005)
  EXPECT_EQ(d.vorm().ObjectAt({1012, 1005}), d[1]);
  EXPECT_EQ(d.vorm().ObjectAt({1011, 1008}), d[1]);
  EXPECT_EQ(d.vorm().ObjectAt({1013, 1005}), nullptr);
  EXPECT_EQ(d.vorm().ObjectAt({1, 1005}), nullptr);
}

TEST(BorderOfPoint, SquareAndProcessLaterBandsWinAtCorners) {
  // The bands reach 3 units to either side of the outline: 97 and 183 snap, 96 does not. Near a
  // corner several bands hold the point: left and right win over the top at (101, 101) and (179,
  // 101), and the bottom wins over the right at (179, 119). Changing the order in which the sides
  // are tried changes these results. A snap is kept within the side's length, which takes (98, 98)
  // to the corner (100, 100).
  for (uint8_t kind : {bkSquare, bkProcess})
    ExpectSnaps(Diagram().block(kind, 100, 100, 180, 120), {{{101, 101}, TPoint{100, 101}},
                                                            {{179, 101}, TPoint{180, 101}},
                                                            {{179, 119}, TPoint{179, 120}},
                                                            {{140, 98}, TPoint{140, 100}},
                                                            {{98, 98}, TPoint{100, 100}},
                                                            {{99, 121}, TPoint{100, 120}},
                                                            {{183, 110}, TPoint{180, 110}},
                                                            {{97, 110}, TPoint{100, 110}},
                                                            {{140, 96}, std::nullopt},
                                                            {{96, 110}, std::nullopt},
                                                            {{140, 110}, std::nullopt}});
}

TEST(BorderOfPoint, EllipseRingSnapsAlongTheRayFromItsCentre) {
  // The ring lies between ellipses with half-axes 2 larger and 2 smaller, both limits included: at
  // y = 25, x = -2 and 2 hit, -3 and 3 do not. The point (72, 47) is (22, 22) from the centre, an
  // angle of 45 degrees, and the snap uses that angle to scale the half-axes separately: 50 + 50
  // cos 45° = 85.4 and 25 + 25 sin 45° = 42.7, rounded to (85, 43).
  ExpectSnaps(Diagram().ellipse(0, 0, 100, 50), {{{0, 25}, TPoint{0, 25}},
                                                 {{-2, 25}, TPoint{0, 25}},
                                                 {{2, 25}, TPoint{0, 25}},
                                                 {{-3, 25}, std::nullopt},
                                                 {{3, 25}, std::nullopt},
                                                 {{50, -2}, TPoint{50, 0}},
                                                 {{72, 47}, TPoint{85, 43}},
                                                 {{70, 45}, std::nullopt},
                                                 {{50, 25}, std::nullopt}});
  // Half-axes of 2 leave no inner ellipse, so the centre itself snaps to the centre; an
  // ellipse of no size keeps only the circle of radius 2.
  ExpectSnaps(Diagram().ellipse(0, 0, 4, 4), {{{2, 2}, TPoint{2, 2}}, {{4, 2}, TPoint{4, 2}}});
  ExpectSnaps(Diagram().ellipse(10, 10, 10, 10),
              {{{12, 10}, TPoint{10, 10}}, {{10, 10}, std::nullopt}, {{13, 10}, std::nullopt}});
}

TEST(BorderOfPoint, RhombSnapsOntoAnEdgeLine) {
  // The distance is measured vertically from the unrounded line: at x = 25 the edge is at 12.5, so
  // y = 11 is 1.5 away and hits, while y = 10 is 2.5 away and misses. The snapped coordinates are
  // whole: 12.5 comes out as 12 on the top-left edge and 37.5 as 38 on the bottom-right one.
  ExpectSnaps(Diagram().rhomb(0, 0, 100, 50), {{{25, 11}, TPoint{25, 12}},
                                               {{25, 10}, std::nullopt},
                                               {{75, 39}, TPoint{75, 38}},
                                               {{75, 40}, std::nullopt},
                                               {{50, 25}, std::nullopt}});
  // Taller than wide: the snap moves across.
  ExpectSnaps(Diagram().rhomb(0, 0, 50, 100), {{{11, 25}, TPoint{12, 25}}});
}

TEST(BorderOfPoint, ParallelogramFirstMatchWins) {
  // The slanted sides are measured vertically, which widens their reach past the ends: the left
  // side falls 3 units for each unit in X, so at x = -2 its line is at y = 36, only 1 from (-2,
  // 37), and the snap is then pulled back to the corner (0, 30). At (55, 29) the bottom side has
  // ended 5 units earlier, at x = 50, and the right side's line is at y = 15, so neither is found.
  ExpectSnaps(Diagram().parallelogram(0, 0, 60, 30), {{{30, 29}, TPoint{30, 30}},
                                                      {{8, 1}, TPoint{10, 0}},
                                                      {{5, 15}, TPoint{5, 15}},
                                                      {{52, 24}, TPoint{52, 24}},
                                                      {{-2, 37}, TPoint{0, 30}},  // the steep edge reaches far
                                                      {{55, 29}, std::nullopt},
                                                      {{30, 15}, std::nullopt}});
}

TEST(BorderOfPoint, ThinParallelogramSidesAreMeasuredAcross) {
  // At width 2 the slanted sides are vertical; YOnLine has no value there.
  ExpectSnaps(Diagram().parallelogram(100, 0, 102, 30),
              {{{100, 15}, TPoint{100, 15}}, {{104, 20}, TPoint{102, 20}}, {{101, 40}, std::nullopt}});
}

TEST(BorderOfPoint, CommentBracket) {
  // w = 80: the arms are 8 long, the bottom arm's band 3 shorter.
  ExpectSnaps(Diagram().comment(0, 0, 80, 40), {{{10, 0}, TPoint{8, 0}},
                                                {{10, 40}, std::nullopt},
                                                {{8, 40}, TPoint{8, 40}},
                                                {{2, 20}, TPoint{0, 20}},
                                                {{2, 1}, TPoint{0, 1}},
                                                {{40, 0}, std::nullopt},
                                                {{80, 20}, std::nullopt}});
}

TEST(BorderOfPoint, DocumentSidesAndWave) {
  // The sides end at y = 30. Their band goes on for 3 more units, and a point there snaps to the
  // side's end: (99, 33) gives (100, 30), while (99, 34) finds nothing.
  ExpectSnaps(Diagram().document(0, 0, 100, 40), {{{50, 1}, TPoint{50, 0}},
                                                  {{1, 20}, TPoint{0, 20}},
                                                  {{99, 20}, TPoint{100, 20}},
                                                  {{99, 33}, TPoint{100, 30}},
                                                  {{99, 34}, std::nullopt},
                                                  {{14, 42}, TPoint{14, 40}},
                                                  {{2, 41}, TPoint{2, 40}},
                                                  {{50, 20}, std::nullopt}});
  // With no width the sides can still be snapped to.
  ExpectSnaps(Diagram().document(10, 0, 10, 40), {{{11, 20}, TPoint{10, 20}}});
}

TEST(BorderOfPoint, PageSidesAndLowerEdges) {
  // At x = 20 the left lower edge is at 48.9, which comes out as 48. The point (89, 43) also lies
  // in the right side's band, which would give (90, 40); the expected (89, 40) shows that the
  // lower edge wins.
  ExpectSnaps(Diagram().page(0, 0, 90, 60), {{{45, 2}, TPoint{45, 0}},
                                             {{1, 20}, TPoint{0, 20}},
                                             {{-3, 43}, TPoint{0, 43}},  // below the left side's end
                                             {{89, 20}, TPoint{90, 20}},
                                             {{89, 43}, TPoint{89, 40}},
                                             {{20, 49}, TPoint{20, 48}},
                                             {{45, 30}, std::nullopt}});
  // The sides of a Page without width still work above y = 40, but its lower edges are gone, so
  // (10, 50) finds nothing.
  ExpectSnaps(Diagram().page(10, 0, 10, 60), {{{10, 20}, TPoint{10, 20}}, {{10, 50}, std::nullopt}});
  // Tall enough that the lower edges stay out of the way: the right side's band ends its snaps
  // where the side ends, the left side's band does not.
  ExpectSnaps(Diagram().page(0, 0, 100, 300), {{{103, 203}, TPoint{100, 200}},
                                               {{102, 201}, TPoint{100, 200}},
                                               {{98, 150}, TPoint{100, 150}},
                                               {{-3, 203}, TPoint{0, 203}},
                                               {{104, 203}, std::nullopt}});
}

TEST(BorderOfPoint, PointTextAndMissingUserBlocksOfferNoAttachment) {
  // With no list set, bkFirstUserBlock counts as missing too.
  for (int kind : {bkPoint, bkText, bkMissingUserBlock, bkFirstUserBlock}) {
    Diagram d;
    // The Square shares the first block's rectangle, so finding d[1] shows that the search passed
    // over the first block and went on, rather than stopping there with no result.
    d.block(uint8_t(kind), 0, 0, 100, 20).square(0, 0, 100, 20);
    TPoint snap{};
    EXPECT_EQ(d.vorm().BorderOfPoint({0, 10}, snap), d[1]) << int(kind);
    EXPECT_EQ(snap, (TPoint{0, 10}));
  }
}

TEST(BorderOfPoint, UserBlockOutline) {
  TUserBlockList list;
  auto square = std::make_unique<TUserBlock>();
  for (TPoint p : {TPoint{0, 0}, TPoint{100, 0}, TPoint{100, 100}, TPoint{0, 100}}) square->AddPoint(p);
  list.Add(std::move(square));
  Diagram d;
  d.users(&list).block(bkFirstUserBlock, 0, 0, 100, 100);
  ExpectSnaps(d, {{{2, 50}, TPoint{0, 50}}, {{50, 50}, std::nullopt}});
}

TEST(BorderOfPoint, Links) {
  // BorderOfPoint considers links as well, so that one link can end on another. It reaches 2 units
  // across a horizontal link but 3 across a vertical one, where ObjectAt stops at 2.
  Diagram h = HorizontalLink();
  TPoint snap{};
  EXPECT_EQ(h.vorm().BorderOfPoint({50, 7}, snap), h[2]);
  EXPECT_EQ(snap, (TPoint{50, 5}));
  EXPECT_EQ(h.vorm().BorderOfPoint({50, 8}, snap), nullptr);

  Diagram v;
  v.square(0, 0, 10, 10).square(0, 100, 10, 110).link(0, 1, 0, kTopMiddle, kBottomMiddle);
  EXPECT_EQ(v.vorm().BorderOfPoint({8, 50}, snap), v[2]);
  EXPECT_EQ(snap, (TPoint{8, 50}));  // keeps its own X
  EXPECT_EQ(v.vorm().BorderOfPoint({9, 50}, snap), nullptr);

  // From (5, 0) to (6, 110): measured vertically, so only a point right on the line finds it,
  // while ObjectAt measures across the steep direction.
  Diagram steep;
  // At x = 5 the line is at y = 0, 50 units above the point, so the vertical measure misses. At y
  // = 50 it is at x = 5.45, less than half a unit away, so the measure across hits.
  steep.square(0, 0, 10, 10).square(1, 100, 11, 110).link(0, 1, 0, kTopMiddle, kBottomMiddle);
  EXPECT_EQ(steep.vorm().BorderOfPoint({5, 50}, snap), nullptr);
  EXPECT_EQ(steep.vorm().ObjectAt({5, 50}), steep[2]);
}

TEST(HandleAt, RectangleHandlesClockwiseFromTheTop) {
  // A handle is hit up to 1 unit away in X and in Y, so (102, 100) is just out of reach of the
  // corner at (100, 100). Number 8 is the top-left corner and 1 the top middle; even numbers are
  // corners, odd ones the middles of sides.
  for (uint8_t kind : {bkSquare, bkText, bkComment, bkDocument, bkProcess, bkMissingUserBlock})
    ExpectHandles(Diagram().block(kind, 100, 100, 180, 120), {{{101, 99}, 8},
                                                              {{140, 100}, 1},
                                                              {{180, 100}, 2},
                                                              {{181, 110}, 3},
                                                              {{180, 120}, 4},
                                                              {{140, 121}, 5},
                                                              {{100, 120}, 6},
                                                              {{99, 111}, 7},
                                                              {{102, 100}, 0},
                                                              {{140, 110}, 0}});
  // Where handles overlap, the first in test order wins.
  ExpectHandles(Diagram().square(0, 0, 2, 2), {{{1, 0}, 8}, {{2, 1}, 1}, {{2, 2}, 3}});
}

TEST(HandleAt, EllipseRhombAndPageHaveFourHandles) {
  // Only the odd numbers exist here, with the same places as on a rectangle; the rectangle's
  // corners, where these shapes have no outline, yield 0.
  for (uint8_t kind : {bkEllipse, bkRhomb, bkPage})
    ExpectHandles(Diagram().block(kind, 0, 0, 100, 50),
                  {{{0, 25}, 7}, {{51, -1}, 1}, {{100, 25}, 3}, {{50, 50}, 5}, {{0, 0}, 0}, {{100, 50}, 0}});
}

TEST(HandleAt, ParallelogramHandlesOnCornersAndEdgeMiddles) {
  // The numbering matches the rectangle's, but the handles follow the slanted outline: 8 is at A'
  // = (10, 0), and 1 is halfway along the top side, at (10 + 60) / 2 = 35.
  ExpectHandles(Diagram().parallelogram(0, 0, 60, 30), {{{0, 30}, 6},
                                                        {{5, 15}, 7},
                                                        {{10, 0}, 8},
                                                        {{35, 0}, 1},
                                                        {{60, 0}, 2},
                                                        {{55, 15}, 3},
                                                        {{50, 30}, 4},
                                                        {{25, 30}, 5},
                                                        {{0, 0}, 0}});
  // Handle 1 sits at the unrounded 35.5.
  ExpectHandles(Diagram().parallelogram(0, 0, 61, 30), {{{34, 0}, 0}, {{35, 0}, 1}, {{36, 0}, 1}, {{37, 0}, 0}});
}

TEST(HandleAt, PointsAndLinksHaveNone) {
  Diagram d;
  // The Point is entry 0, so the link joins the two Squares, 1 and 2, and (155, 5) lies between
  // them.
  d.point(10, 10).square(100, 0, 110, 10).square(200, 0, 210, 10).link(1, 2);
  uint8_t no = 99;
  EXPECT_EQ(d.vorm().HandleAt({10, 10}, no), nullptr);
  EXPECT_EQ(no, 0);
  EXPECT_EQ(d.vorm().HandleAt({155, 5}, no), nullptr);
}

TEST(LinkEndAt, EndsWithinTheSquareAroundThem) {
  // The reach is 1 unit in X and in Y: (1, 6) finds the end at (0, 5), (2, 5) does not. Both ends
  // lie on blocks that come earlier in the list, but the blocks do not get in the way.
  Diagram h = HorizontalLink();  // (0, 5) to (110, 5), both on Squares
  bool atEnd1 = false;
  EXPECT_EQ(h.vorm().LinkEndAt({1, 6}, atEnd1), h[2]);
  EXPECT_TRUE(atEnd1);
  EXPECT_EQ(h.vorm().LinkEndAt({109, 4}, atEnd1), h[2]);
  EXPECT_FALSE(atEnd1);
  EXPECT_EQ(h.vorm().LinkEndAt({2, 5}, atEnd1), nullptr);
  EXPECT_EQ(h.vorm().LinkEndAt({50, 5}, atEnd1), nullptr);
}

TEST(LinkEndAt, EndTwoWinsAndEndsOnPointsAreNeverReported) {
  Diagram d;
  d.square(1000, 1000, 1010, 1010).link(0, 0, 0, kRightMiddle, kRightMiddle);  // both ends at (1010, 1005)
  // Starts as true, so that the false expected below must have been written by LinkEndAt.
  bool atEnd1 = true;
  EXPECT_EQ(d.vorm().LinkEndAt({1010, 1005}, atEnd1), d[1]);
  EXPECT_FALSE(atEnd1);

  // (1) Square, (2) Point at (300, 300); (3) runs from the Square's corner to the Point, so both
  // ends lie under (300, 300) and end 2 on the Point rules it out; (4) from the Point to a
  // Square is found at its far end only.
  Diagram p;
  p.square(290, 290, 300, 300).point(300, 300).square(400, 300, 410, 310);
  // These are entries p[3] and p[4], after the three blocks. The end on a Point also hides the
  // other end of its link: p[3] ends on the Square at (300, 300), and still nothing is found
  // there.
  p.link(0, 1, 0, {65535, 65535}, {0, 0}).link(1, 2, 0, {0, 0}, kLeftMiddle);
  EXPECT_EQ(p.vorm().LinkEndAt({300, 300}, atEnd1), nullptr);
  EXPECT_EQ(p.vorm().LinkEndAt({400, 305}, atEnd1), p[4]);
  EXPECT_FALSE(atEnd1);
}

// Passing null starts at the first entry, and passing the last entry found goes on after it; null
// ends the walk.
std::vector<TVormObj*> Walk(const TVorm& v, const TRect& area) {
  std::vector<TVormObj*> found;
  for (TVormObj* e = v.NextInRect(nullptr, area); e; e = v.NextInRect(e, area)) found.push_back(e);
  return found;
}

TEST(NextInRect, WalksTheEntriesThatMeetAnAreaInListOrder) {
  Diagram d;
  d.square(0, 0, 10, 10).square(500, 500, 510, 510).square(20, 0, 30, 10).link(0, 2, 0, kRightMiddle, kLeftMiddle);
  EXPECT_EQ(Walk(d.vorm(), {0, 0, 40, 40}), (std::vector<TVormObj*>{d[0], d[2], d[3]}));
  EXPECT_EQ(Walk(d.vorm(), {600, 600, 700, 700}), std::vector<TVormObj*>{});
  // A walk can start again from any entry, and from one found before.
  EXPECT_EQ(d.vorm().NextInRect(d[1], {0, 0, 40, 40}), d[2]);
  EXPECT_EQ(d.vorm().NextInRect(d[0], {0, 0, 40, 40}), d[2]);
}

TEST(NextInRect, LargeDiagramsTakeTheLinksWhereTheyStand) {
  // A ladder of links on the two links before, long enough for the kept end points.
  TVorm v;
  TVormObj* a = AddBlock(v, bkSquare, {0, 0, 20, 10});
  TVormObj* b = AddBlock(v, bkSquare, {1000, 800, 1020, 810});
  TVormObj* before = AddLink(v, a, b);
  TVormObj* last = AddLink(v, a, before, {0, 65535}, {30000, 0});
  for (int k = 0; k < 400; ++k) {
    // The two multipliers spread the ends along the earlier links; the remainders keep both
    // positions within 0 to 65535.
    TVormObj* next = AddLink(v, last, before, {(k * 7919) % 65536, 0}, {65535 - (k * 331) % 65536, 0});
    before = last;
    last = next;
  }
  // The reference result: it tests the entries one by one through the same shape functions and
  // keeps list order. It reads v by reference, so after the move below it gives the new answer.
  auto expected = [&](const TRect& area) {
    std::vector<TVormObj*> found;
    for (int i = 0; i < v.GetCount(); ++i) {
      TVormObj* e = v.GetItem(i);
      const bool meets = e->IsBlock() ? BlockMeetsArea(e->AsBlock()->Data, area)
                                      : LinkMeetsArea(v.EndPoint(e->AsLink()->Data.Pos1, e->AsLink()->Data.End1),
                                                      v.EndPoint(e->AsLink()->Data.Pos2, e->AsLink()->Data.End2), area);
      if (meets) found.push_back(e);
    }
    return found;
  };
  const TRect areas[] = {{400, 300, 700, 500}, {0, 0, 30, 30}, {20, 20, 200, 200}, {900, 700, 1100, 900}};
  std::vector<std::vector<TVormObj*>> walks;
  for (const TRect& area : areas) {
    walks.push_back(Walk(v, area));
    EXPECT_EQ(walks.back(), expected(area));
  }
  // Writing to Data directly goes past the diagram's own methods, so GeometryChanged must be
  // called before the next walk, or the walk could still use the end points it kept. Moving this
  // one block also moves the links, since they hang on it directly or through other links.
  b->AsBlock()->Data.Rect = {100, 1000, 120, 1010};
  v.GeometryChanged();
  int changed = 0;
  for (size_t k = 0; k < std::size(areas); ++k) {
    EXPECT_EQ(Walk(v, areas[k]), expected(areas[k]));
    changed += Walk(v, areas[k]) != walks[k];
  }
  // Without this the test could pass although the move changed no result, and would then prove
  // nothing about kept end points.
  EXPECT_GE(changed, 2);
}

TEST(NextInRect, LargeDiagramsFollowTheirOwnInPlaceChanges) {
  Diagram d;
  // The Squares take indexes 0 to 299, which makes the two links d[300] and d[301].
  for (int i = 0; i < 300; ++i) d.square(i * 100, 0, i * 100 + 50, 50);
  d.link(0, 1, 0, kRightMiddle, kLeftMiddle).link(2, 3, 0, kRightMiddle, kLeftMiddle);
  TVorm& v = d.vorm();
  const TRect below{0, 500, 400, 700};
  // Walking and hit-testing before the first change lets the diagram keep whatever positions it
  // wants to, so the later walks show whether each method renews them. No GeometryChanged is
  // needed here, unlike after a direct write to Data.
  ASSERT_EQ(Walk(v, below), std::vector<TVormObj*>{});
  ASSERT_EQ(v.ObjectAt({25, 25}), d[0]);
  v.MoveBlocks({d[1]}, {0, 600});  // the link from 0 now runs down into the area
  EXPECT_EQ(Walk(v, below), (std::vector<TVormObj*>{d[1], d[300]}));
  v.SetBlockRect(d[3], {300, 550, 350, 600});
  EXPECT_EQ(Walk(v, below), (std::vector<TVormObj*>{d[1], d[3], d[300], d[301]}));
  // Passing true moves end 1. The link still ends on d[3] at (300, 575), inside the area, so the
  // result stays the same; only moving end 2 to d[5] as well takes it out.
  v.SetLinkEnd(d[301], true, d[4], kRightMiddle);
  EXPECT_EQ(Walk(v, below), (std::vector<TVormObj*>{d[1], d[3], d[300], d[301]}));
  v.SetLinkEnd(d[301], false, d[5], kLeftMiddle);
  EXPECT_EQ(Walk(v, below), (std::vector<TVormObj*>{d[1], d[3], d[300]}));
}

TEST(NextInRect, AnEntryOutsideTheDiagramFindsNothing) {
  Diagram d, other;
  d.square(0, 0, 10, 10);
  other.square(0, 0, 10, 10);
  // The foreign entry has the same rectangle as d[0], so only its not belonging to this list can
  // give null.
  EXPECT_EQ(d.vorm().NextInRect(other[0], {0, 0, 40, 40}), nullptr);
}

TEST(NextInRect, BlocksMeetByCorners) {
  // A cross with no corner of either inside the other does not meet.
  EXPECT_EQ(Walk(Diagram().square(0, 40, 100, 60).vorm(), {40, 0, 60, 100}).size(), 0u);
  // Here the area's lower corners, (40, 50) and (60, 50), lie inside the block.
  EXPECT_EQ(Walk(Diagram().square(0, 40, 100, 60).vorm(), {40, 0, 60, 50}).size(), 1u);
  EXPECT_EQ(Walk(Diagram().square(0, 0, 100, 100).vorm(), {40, 40, 60, 60}).size(), 1u);
  // A Point only by its top-left corner.
  EXPECT_EQ(Walk(Diagram().point(50, 50).vorm(), {51, 51, 60, 60}).size(), 0u);
  EXPECT_EQ(Walk(Diagram().point(50, 50).vorm(), {50, 50, 51, 51}).size(), 1u);
}

TEST(NextInRect, RhombsParallelogramsAndPagesByTheirShape) {
  // Inside the bounding rectangle's corner but outside the shape.
  EXPECT_EQ(Walk(Diagram().rhomb(0, 0, 100, 50).vorm(), {0, 0, 10, 5}).size(), 0u);
  EXPECT_EQ(Walk(Diagram().square(0, 0, 100, 50).vorm(), {0, 0, 10, 5}).size(), 1u);
  EXPECT_EQ(Walk(Diagram().rhomb(0, 0, 100, 50).vorm(), {45, 20, 55, 30}).size(), 1u);
  EXPECT_EQ(Walk(Diagram().rhomb(0, 0, 100, 50).vorm(), {45, -10, 55, 0}).size(), 1u);  // the top vertex
  EXPECT_EQ(Walk(Diagram().parallelogram(0, 0, 60, 30).vorm(), {0, 0, 3, 3}).size(), 0u);
  EXPECT_EQ(Walk(Diagram().parallelogram(0, 0, 60, 30).vorm(), {20, 10, 30, 20}).size(), 1u);
  EXPECT_EQ(Walk(Diagram().parallelogram(0, 0, 60, 30).vorm(), {8, -5, 12, 0}).size(), 1u);  // A'
  EXPECT_EQ(Walk(Diagram().page(0, 0, 90, 60).vorm(), {40, 55, 50, 65}).size(), 1u);         // the tip
  // The lower edge is at 43.6 for x = 8, above the whole area.
  EXPECT_EQ(Walk(Diagram().page(0, 0, 90, 60).vorm(), {5, 45, 8, 50}).size(), 0u);
  EXPECT_EQ(Walk(Diagram().page(0, 0, 90, 60).vorm(), {40, 45, 50, 50}).size(), 1u);
  // The tip of a Page of odd width lies at the middle cut down: 51.5 gives 51.
  EXPECT_EQ(Walk(Diagram().page(0, 0, 103, 60).vorm(), {51, 60, 51, 65}).size(), 1u);
  EXPECT_EQ(Walk(Diagram().page(0, 0, 103, 60).vorm(), {52, 60, 60, 65}).size(), 0u);
}

TEST(NextInRect, LinksMeetByEndsOrByCrossing) {
  // Neither end lies in the areas below, so a link is found by where its line runs.
  Diagram h = HorizontalLink();                                              // (0, 5) to (110, 5)
  EXPECT_EQ(Walk(h.vorm(), {40, 0, 60, 20}), std::vector<TVormObj*>{h[2]});  // crosses the left edge
  EXPECT_EQ(Walk(h.vorm(), {40, 6, 60, 20}), std::vector<TVormObj*>{});
  // On the line of the area's top edge, wholly to its left, it still meets.
  EXPECT_EQ(Walk(h.vorm(), {200, 5, 300, 50}), std::vector<TVormObj*>{h[2]});
}

}  // namespace
