/*
 * Fixes the exact integer results of the geometry helpers, where rounding, reversed rectangles and
 * large coordinates matter. The early tests cover points, lines and rectangles. The later ones
 * build blocks through Of and check the text area and the connectors of each shape.
 */
#include "Func.h"
#include "Vorm.h"

#include <gtest/gtest.h>

namespace {

Block Of(uint8_t kind, TRect r) {
  Block b;
  b.Kind = kind;
  b.Rect = r;
  return b;
}

}  // namespace

TEST(Func, MidPointHalvesToEven) {
  // 1.5 and 2.5 both round to 2, the nearest even number.
  EXPECT_EQ(MidPoint({0, 0}, {3, 5}), (TPoint{2, 2}));
  EXPECT_EQ(MidPoint({0, 0}, {1, 7}), (TPoint{0, 4}));
  EXPECT_EQ(MidPoint({-3, 0}, {0, 0}), (TPoint{-2, 0}));
}

TEST(Func, DistanceUsesTheScaledFormulaForLongSpans) {
  EXPECT_EQ(Distance({0, 0}, {3, 4}), 5);
  EXPECT_EQ(Distance({0, 0}, {0, 40000}), Distance({0, 40000}, {0, 0}));
  EXPECT_NEAR(Distance({0, 0}, {0, 40000}), 40000, 1);
  EXPECT_EQ(Distance({0, 0}, {65535, 65535}), 92680);  // no overflow on the whole plane
  // The squares add up to 2147221512, just under the signed 32-bit limit of 2147483647.
  EXPECT_EQ(Distance({0, 0}, {32766, 32766}), 46338);
}

TEST(Func, SameSide) {
  EXPECT_FALSE(SameSide({0, 0}, {10, 10}, {0, 0, 20, 20}));  // both on the line
  // The line x = 5 runs between the two points; in the next check x = 20 has both on its left.
  EXPECT_FALSE(SameSide({0, 0}, {10, 0}, {5, 0, 5, 10}));
  EXPECT_TRUE(SameSide({0, 0}, {10, 0}, {20, 0, 20, 10}));
  EXPECT_TRUE(SameSide({0, 5}, {10, 8}, {0, 0, 10, 1}));
  EXPECT_FALSE(SameSide({0, 5}, {10, -8}, {0, 0, 10, 1}));
  EXPECT_TRUE(SameSide({-65535, 0}, {-65535, 5}, {0, 0, 0, 1}));  // product beyond 32 bits
}

TEST(Func, LinesAndRectangles) {
  EXPECT_EQ(YOnLine(5, {0, 0, 10, 10}), 5);
  // A vertical line has no single y for an x, and the answer is 0; XOnLine does the same for a
  // horizontal line.
  EXPECT_EQ(YOnLine(7, {3, 3, 3, 9}), 0);
  EXPECT_EQ(XOnLine(3, {0, 0, 10, 0}), 0);
  EXPECT_EQ(XOnLine(1, {0, 0, 4, 2}), 2);
  EXPECT_EQ(YOnLine(1, {0, 0, 4, 2}), 0);  // 0.5 rounds to even
  EXPECT_TRUE(PointInRect({10, 5}, {0, 0, 10, 5}));
  EXPECT_FALSE(PointInRect({11, 5}, {0, 0, 10, 5}));
  // The corners are given in reverse: ShrinkRect puts them in order as well as moving each side in
  // by 2. A negative amount grows the rectangle.
  TRect r{10, 10, 0, 0};
  ShrinkRect(2, r);
  EXPECT_EQ(r, (TRect{2, 2, 8, 8}));
  ShrinkRect(-3, r);
  EXPECT_EQ(r, (TRect{-1, -1, 11, 11}));
  EXPECT_EQ(PointToStr({12, -3}), "(12, -3)");
  EXPECT_EQ(ScalePoint({3, -5}, 0.5L), (TPoint{2, -2}));
}

TEST(Func, EditRectPerKind) {
  struct Case {
    uint8_t kind;
    TRect rect, expected;
  } cases[] = {
      {bkSquare, {0, 0, 100, 50}, {2, 2, 98, 48}},
      {bkComment, {0, 0, 100, 50}, {2, 2, 98, 48}},
      {bkEllipse, {0, 0, 100, 50}, {19, 11, 81, 39}},
      {bkText, {0, 0, 100, 50}, {0, 0, 100, 50}},
      {bkProcess, {0, 0, 100, 50}, {12, 2, 88, 48}},
      {bkDocument, {0, 0, 100, 40}, {2, 2, 98, 28}},
      {bkPage, {0, 0, 100, 30}, {2, 2, 98, 18}},
      {bkParallelogram, {0, 0, 60, 20}, {12, 2, 48, 18}},
      // Rhomb: side midpoints (50,0) and (0,25) meet at (25,12.5 -> 12); likewise (75,38).
      {bkRhomb, {0, 0, 100, 50}, {27, 14, 73, 36}},
  };
  for (const Case& c : cases) {
    TRect r{};
    EXPECT_TRUE(GetEditRect(Of(c.kind, c.rect), r)) << int(c.kind);
    EXPECT_EQ(r, c.expected) << int(c.kind);
  }
  // These kinds have no edit area: the result is false and the caller's rectangle keeps its
  // values.
  for (uint8_t kind : {uint8_t(bkPoint), uint8_t(10), uint8_t(bkMissingUserBlock), uint8_t(15)}) {
    TRect r{1, 2, 3, 4};
    EXPECT_FALSE(GetEditRect(Of(kind, {0, 0, 100, 50}), r));
    EXPECT_EQ(r, (TRect{1, 2, 3, 4}));
  }
}

TEST(Func, NearestConnector) {
  Block square = Of(bkSquare, {0, 0, 100, 50});
  // The top and bottom connectors are both 25 away.
  EXPECT_EQ(NearestConnector(square, {50, 25}), (TPoint{50, 0}));  // tie goes to the lower number
  EXPECT_EQ(NearestConnector(square, {-5, 20}), (TPoint{0, 25}));
  EXPECT_EQ(NearestConnector(square, {99, 30}), (TPoint{100, 25}));
  EXPECT_EQ(NearestConnector(square, {40, 60}), (TPoint{50, 50}));
  Block para = Of(bkParallelogram, {0, 0, 120, 60});
  // Connectors follow the slanted outline, so the left one lies 10 inside the rectangle and the
  // bottom one at 50, not 60.
  EXPECT_EQ(NearestConnector(para, {0, 30}), (TPoint{10, 30}));
  EXPECT_EQ(NearestConnector(para, {60, 70}), (TPoint{50, 60}));
  Block doc = Of(bkDocument, {0, 0, 100, 80});
  // The bottom connector sits 10 above the rectangle's lower edge, and the side ones at 30 instead
  // of 40.
  EXPECT_EQ(NearestConnector(doc, {50, 90}), (TPoint{50, 70}));
  EXPECT_EQ(NearestConnector(doc, {110, 40}), (TPoint{100, 30}));
}
