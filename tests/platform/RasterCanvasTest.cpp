#include "RasterCanvas.h"

#include "Errors.h"
#include "PixelRows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr uint32_t White = 0xFFFFFF;

int BlackCount(const TRasterCanvas& c) {
  int n = 0;
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x) n += c.Pixel(x, y) == 0;
  return n;
}

}  // namespace

TEST(RasterCanvas, LinesLeaveOutTheirEndPoint) {
  TRasterCanvas c(8, 6);
  c.MoveTo(1, 1);
  c.LineTo(6, 1);  // right
  c.LineTo(6, 4);  // down
  c.LineTo(1, 4);  // left
  c.LineTo(1, 1);  // up, back to the start
  EXPECT_EQ(Rows(c), (std::vector<std::string>{
                         "........",
                         ".######.",
                         ".#....#.",
                         ".#....#.",
                         ".######.",
                         "........",
                     }));
}

TEST(RasterCanvas, SlopedLinesStepOnePixelPerColumnOrRow) {
  TRasterCanvas c(7, 7);
  c.MoveTo(0, 0);
  c.LineTo(6, 3);
  EXPECT_EQ(BlackCount(c), 6);
  EXPECT_EQ(c.Pixel(0, 0), 0u);
  EXPECT_EQ(c.Pixel(6, 3), White);  // the end point
  for (int x = 0; x < 6; ++x) {
    int inColumn = 0;
    for (int y = 0; y < 7; ++y) inColumn += c.Pixel(x, y) == 0;
    EXPECT_EQ(inColumn, 1) << "column " << x;
  }
  TRasterCanvas d(7, 7);
  d.MoveTo(6, 6);
  d.LineTo(2, 0);  // steep and backwards
  EXPECT_EQ(BlackCount(d), 6);
  EXPECT_EQ(d.Pixel(6, 6), 0u);
  EXPECT_EQ(d.Pixel(2, 0), White);
}

TEST(RasterCanvas, LinesRoundTheirMinorCoordinateHalvesAwayFromTheStart) {
  // Step i of n along the major axis lands floor((2 i d + n) / 2n) of a minor distance d on; the
  // lines are long, flat, steep, dotted, clipped and placed by an origin.
  std::mt19937 rng(11);
  auto pick = [&](int lo, int hi) { return lo + static_cast<int>(rng() % static_cast<uint32_t>(hi - lo + 1)); };
  for (int k = 0; k < 400; ++k) {
    TRasterCanvas c(64, 48);
    const TRect clip{pick(0, 20), pick(0, 20), pick(30, 64), pick(24, 48)};
    const TPoint origin{pick(-40, 40), pick(-40, 40)};
    c.SetClipRect(clip);
    c.SetOrigin(origin);
    c.PenStyle = k % 3 == 0 ? psDot : psSolid;
    const int spread = k % 4 == 0 ? 100000 : 100;
    const TPoint a{pick(-spread, spread), pick(-spread, spread)}, b{pick(-spread, spread), pick(-spread, spread)};
    c.MoveTo(a.X, a.Y);
    c.LineTo(b.X, b.Y);

    std::vector<std::string> expected(48, std::string(64, '.'));
    const int64_t dx = int64_t{b.X} - a.X, dy = int64_t{b.Y} - a.Y;
    const int64_t n = std::max(std::abs(dx), std::abs(dy));
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    const int64_t d = xMajor ? std::abs(dy) : std::abs(dx);
    for (int64_t i = 0; i < n; ++i) {
      if (c.PenStyle == psDot && i % 6 >= 3) continue;
      const int64_t minor = (2 * i * d + n) / (2 * n);
      const int64_t x = a.X + origin.X + (xMajor ? (dx < 0 ? -i : i) : (dx < 0 ? -minor : minor));
      const int64_t y = a.Y + origin.Y + (xMajor ? (dy < 0 ? -minor : minor) : (dy < 0 ? -i : i));
      if (x >= clip.Left && x < clip.Right && y >= clip.Top && y < clip.Bottom) expected[y][x] = '#';
    }
    ASSERT_EQ(Rows(c), expected) << "from " << a.X << "," << a.Y << " to " << b.X << "," << b.Y;
  }
}

TEST(RasterCanvas, RectangleLeavesOutRightColumnAndBottomRow) {
  TRasterCanvas c(7, 6);
  c.PenMode = pmBlack;
  c.BrushStyle = bsSolid;
  c.BrushColor = 0x00FF00;
  c.Rectangle(1, 1, 6, 5);
  EXPECT_EQ(Rows(c), (std::vector<std::string>{
                         ".......",
                         ".#####.",
                         ".#####.",
                         ".#####.",
                         ".#####.",
                         ".......",
                     }));
  TRasterCanvas d(7, 6);
  d.BrushStyle = bsSolid;
  d.BrushColor = 0x00FF00;
  d.Rectangle(6, 5, 1, 1);  // corners in either order
  EXPECT_EQ(d.Pixel(1, 1), 0u);
  EXPECT_EQ(d.Pixel(5, 4), 0u);
  EXPECT_EQ(d.Pixel(3, 2), 0x00FF00u);  // copy mode shows the brush
  EXPECT_EQ(d.Pixel(6, 3), White);
  TRasterCanvas e(4, 4);
  e.Rectangle(1, 1, 1, 3);  // no width: nothing
  EXPECT_EQ(BlackCount(e), 0);
}

TEST(RasterCanvas, EllipseStaysInsideItsBox) {
  TRasterCanvas c(14, 10);
  c.BrushStyle = bsClear;
  c.Ellipse(2, 1, 12, 8);  // last column 11, last row 7
  int minX = 99, maxX = -1, minY = 99, maxY = -1;
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 14; ++x)
      if (c.Pixel(x, y) == 0) minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
  EXPECT_EQ(minX, 2);
  EXPECT_EQ(maxX, 11);
  EXPECT_EQ(minY, 1);
  EXPECT_EQ(maxY, 7);
  EXPECT_EQ(c.Pixel(6, 4), White);  // clear brush: hollow
  for (int y = 0; y < 10; ++y)     // mirror symmetric about the box's middle
    for (int x = 0; x < 14; ++x)
      if (c.Pixel(x, y) == 0) {
        EXPECT_EQ(c.Pixel(13 - x, y), 0u) << x << "," << y;
      }

  TRasterCanvas d(14, 10);
  d.PenMode = pmBlack;
  d.BrushStyle = bsSolid;
  d.Ellipse(2, 1, 12, 8);
  EXPECT_EQ(d.Pixel(6, 4), 0u);
  EXPECT_EQ(d.Pixel(2, 1), White);  // corners of the box are outside
}

TEST(RasterCanvas, PolygonFillsAlternately) {
  // A five-pointed star drawn in one stroke: the pentagon in its middle is crossed twice.
  TRasterCanvas c(101, 101);
  c.PenMode = pmCopy;
  c.BrushStyle = bsSolid;
  c.BrushColor = 0xFF0000;
  c.Polygon({{50, 0}, {79, 90}, {2, 35}, {98, 35}, {21, 90}});
  EXPECT_EQ(c.Pixel(50, 50), White);     // the middle
  EXPECT_EQ(c.Pixel(50, 15), 0xFF0000u);  // inside the top point
  EXPECT_EQ(c.Pixel(50, 0), 0u);         // a vertex is on the outline
  EXPECT_EQ(c.Pixel(0, 0), White);
}

TEST(RasterCanvas, FloodFillIsFourConnectedAndBoundedByTheColour) {
  // A diagonal line touches its neighbours only at corners; a 4-connected fill does not pass it.
  TRasterCanvas c(12, 12);
  c.MoveTo(0, 11);
  c.LineTo(12, -1);
  c.BrushStyle = bsSolid;
  c.BrushColor = 0x0000FF;
  c.FloodFill(1, 1, clBlack, fsBorder);
  EXPECT_EQ(c.Pixel(1, 1), 0x0000FFu);
  EXPECT_EQ(c.Pixel(0, 10), 0x0000FFu);
  EXPECT_EQ(c.Pixel(11, 11), White);
  EXPECT_EQ(c.Pixel(5, 7), White);

  // Seed on the border colour: nothing happens.
  TRasterCanvas d(5, 5);
  d.SetPixel(2, 2, clBlack);
  d.BrushStyle = bsSolid;
  d.BrushColor = 0x0000FF;
  d.FloodFill(2, 2, clBlack, fsBorder);
  EXPECT_EQ(d.Pixel(0, 0), White);

  // Black fill in black mode: the filled pixels become border and the fill still ends.
  TRasterCanvas e(9, 9);
  e.PenMode = pmBlack;
  e.Rectangle(1, 1, 8, 8);
  e.BrushStyle = bsSolid;
  e.FloodFill(4, 4, clBlack, fsBorder);
  EXPECT_EQ(BlackCount(e), 49);
  EXPECT_EQ(e.Pixel(0, 0), White);

  // A fill in another colour than the border does not loop, and a second fill still works.
  TRasterCanvas f(9, 9);
  f.Rectangle(1, 1, 8, 8);
  f.BrushStyle = bsSolid;
  f.BrushColor = 0x123456;
  f.FloodFill(4, 4, clBlack, fsBorder);
  f.BrushColor = 0x654321;
  f.FloodFill(0, 0, clBlack, fsBorder);
  EXPECT_EQ(f.Pixel(4, 4), 0x123456u);
  EXPECT_EQ(f.Pixel(8, 8), 0x654321u);
}

TEST(RasterCanvas, FloodFillStopsAtTheClipRectangle) {
  TRasterCanvas c(10, 10);
  c.SetClipRect({2, 2, 6, 6});
  c.BrushStyle = bsSolid;
  c.BrushColor = 0x0000FF;
  c.FloodFill(3, 3, clBlack, fsBorder);
  EXPECT_EQ(c.Pixel(2, 2), 0x0000FFu);
  EXPECT_EQ(c.Pixel(5, 5), 0x0000FFu);
  EXPECT_EQ(c.Pixel(6, 6), White);
  EXPECT_EQ(c.Pixel(1, 3), White);
}

TEST(RasterCanvas, NotXorTwiceRestoresThePicture) {
  TRasterCanvas c(40, 30);
  c.PenMode = pmBlack;
  c.Rectangle(3, 3, 20, 15);
  c.SetPixel(10, 20, 0x336699);
  const TPixelImage before = c.ToImage();
  c.PenMode = pmNotXor;
  c.PenStyle = psDot;
  c.BrushStyle = bsClear;
  for (int pass = 0; pass < 2; ++pass) {
    c.MoveTo(0, 0);
    c.LineTo(39, 29);
    c.LineTo(0, 29);
    c.Rectangle(5, 5, 35, 25);
    c.Ellipse(1, 2, 30, 28);
    c.Polygon({{2, 2}, {30, 5}, {10, 27}});
    if (pass == 0) {
      EXPECT_NE(c.ToImage().Pixels, before.Pixels);
      EXPECT_EQ(c.Pixel(0, 0), 0u);  // black pen over white
    }
  }
  EXPECT_EQ(c.ToImage().Pixels, before.Pixels);
}

TEST(RasterCanvas, DottedPenIsThreeOnThreeOffRestartingAtMoveTo) {
  TRasterCanvas c(14, 3);
  c.PenStyle = psDot;
  c.MoveTo(0, 0);
  c.LineTo(4, 0);
  c.LineTo(13, 0);  // the pattern runs on across LineTo
  c.MoveTo(0, 1);
  c.LineTo(4, 1);
  c.MoveTo(4, 1);  // and starts again at a MoveTo
  c.LineTo(13, 1);
  c.Rectangle(0, 2, 14, 3);  // a one-row rectangle: its outline starts the pattern too
  EXPECT_EQ(Rows(c), (std::vector<std::string>{
                         "###...###...#.",
                         "###.###...###.",
                         "###...###...##",
                     }));
}

TEST(RasterCanvas, PixelsAndFillRectIgnoreThePenMode) {
  TRasterCanvas c(6, 4);
  c.PenMode = pmBlack;
  c.BrushColor = 0x00FF00;
  c.FillRect({1, 1, 4, 3});
  c.SetPixel(5, 0, 0xFF0000);
  EXPECT_EQ(Rows(c), (std::vector<std::string>{
                         ".....?",
                         ".???..",
                         ".???..",
                         "......",
                     }));
  EXPECT_EQ(c.Pixel(1, 1), 0x00FF00u);
  EXPECT_EQ(c.Pixel(5, 0), 0xFF0000u);
  c.BrushStyle = bsClear;  // a clear brush fills nothing
  c.BrushColor = 0x0000FF;
  c.FillRect({0, 0, 6, 4});
  EXPECT_EQ(c.Pixel(0, 0), White);
}

TEST(RasterCanvas, OriginShiftsAndClipLimitsEveryCall) {
  TRasterCanvas c(10, 10);
  c.SetOrigin({5, 2});
  c.MoveTo(0, 0);
  c.LineTo(3, 0);
  EXPECT_EQ(c.Pixel(5, 2), 0u);
  EXPECT_EQ(c.Pixel(7, 2), 0u);
  EXPECT_EQ(c.Pixel(8, 2), White);

  TRasterCanvas d(10, 10);
  d.SetClipRect({2, 2, 8, 8});
  d.PenMode = pmBlack;
  d.BrushStyle = bsSolid;
  d.Rectangle(0, 0, 10, 10);
  d.Ellipse(0, 0, 10, 10);
  d.BrushColor = 0;
  d.FillRect({0, 0, 10, 10});
  d.SetPixel(0, 0, 0);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x)
      EXPECT_EQ(d.Pixel(x, y) == 0, x >= 2 && x < 8 && y >= 2 && y < 8) << x << "," << y;
}

TEST(RasterCanvas, HugeShapesFarOutsideCostOnlyTheirVisiblePart) {
  TRasterCanvas c(50, 50);
  c.PenStyle = psDot;
  c.MoveTo(-2000000000, 10);
  c.LineTo(2000000000, 11);
  c.PenStyle = psSolid;
  c.BrushStyle = bsSolid;
  c.BrushColor = 0x0000FF;
  c.Rectangle(-1000000000, -1000000000, 1000000000, 20);
  c.Polygon({{-1000000000, 30}, {1000000000, 30}, {0, 1000000000}});
  c.BrushStyle = bsClear;
  c.Ellipse(-10000000, -10000000, 10000000, 10000000);
  EXPECT_EQ(c.Pixel(25, 19), 0u);         // the rectangle's bottom row
  EXPECT_EQ(c.Pixel(25, 18), 0x0000FFu);  // its inside
  EXPECT_EQ(c.Pixel(25, 30), 0u);         // the polygon's top edge
  EXPECT_EQ(c.Pixel(25, 40), 0x0000FFu);  // and its inside
}

TEST(RasterCanvas, BitsAreOpaqueRgbRows) {
  TRasterCanvas c(3, 2, 0x102030);
  c.SetPixel(2, 1, 0xABCDEF);
  EXPECT_EQ(c.Bits()[0], 0xFF102030u);
  EXPECT_EQ(c.ScanLine(1)[2], 0xFFABCDEFu);
  EXPECT_EQ(c.ToImage().Pixel(2, 1), 0xABCDEFu);
}

TEST(RasterCanvas, RefusesPicturesTooLargeToAllocate) {
  EXPECT_THROW(TRasterCanvas(500000, 500000), EPlatformError);
  TRasterCanvas c(4, 4);
  EXPECT_THROW(c.Resize(-1, 4), EPlatformError);
  EXPECT_EQ(c.Width(), 4);
}

TEST(RasterCanvas, ExtremeCoordinatesAndOriginsStayExact) {
  // The far ends of the int range, pushed further by the origin, must neither wrap around nor
  // bend what shows.
  TRasterCanvas c(20, 20);
  c.SetOrigin({10, 10});
  c.MoveTo(INT32_MIN, 0);
  c.LineTo(INT32_MAX, 0);
  c.MoveTo(INT32_MIN, INT32_MIN);
  c.LineTo(INT32_MAX, INT32_MAX);
  EXPECT_EQ(c.Pixel(0, 10), 0u);
  EXPECT_EQ(c.Pixel(19, 10), 0u);
  EXPECT_EQ(c.Pixel(5, 5), 0u);  // the diagonal through the origin
  EXPECT_EQ(c.Pixel(12, 12), 0u);
  EXPECT_EQ(c.Pixel(12, 11), White);

  TRasterCanvas d(20, 20);
  d.SetOrigin({INT32_MAX, INT32_MAX});
  d.PenStyle = psDot;
  d.BrushStyle = bsSolid;
  d.Rectangle(INT32_MIN, INT32_MIN, 0, 0);
  d.Ellipse(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX);
  d.Polygon({{INT32_MIN, INT32_MIN}, {INT32_MAX, INT32_MIN}, {INT32_MIN, INT32_MAX}});
  d.FillRect({INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX});
  d.SetPixel(INT32_MAX, INT32_MAX, 0);
  d.TextOut(INT32_MAX, INT32_MAX, "x");
  d.DrawText("far away", {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, DT_CENTER | DT_VCENTER | DT_WORDBREAK);
  d.FloodFill(INT32_MAX, INT32_MAX, 0, fsBorder);
  // Every outline and text lies beyond the canvas; only the white insides reach it.
  EXPECT_EQ(d.ToImage().Pixels, std::vector<uint32_t>(20 * 20, White));
}
