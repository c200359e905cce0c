// Lines on both pixel canvases against a plain per-pixel drawing of the same lines: every
// direction, short and long, dotted and solid, in every pen mode over a mixed background, inside
// the clip rectangle, across each of its edges and from far beyond the canvas.
#include "MonoCanvas.h"
#include "PixelRows.h"
#include "RasterCanvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int W = 37, H = 29;  // rows of the 1-bit picture end inside a byte

struct Pen {
  TPenMode Mode;
  uint32_t Color;
  TPenStyle Style;
};

struct Case {
  std::vector<TPoint> Points;  // a MoveTo, then a LineTo for each further point
  TRect Clip;
  TPoint Origin;
};

bool BackgroundWhite(int x, int y) { return (x * 7 + y * 3) % 5 < 2; }

// '#' black, '.' white.
std::vector<std::string> Plain(const Case& c, const Pen& pen) {
  std::vector<std::string> rows(H, std::string(W, '.'));
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) rows[y][x] = BackgroundWhite(x, y) ? '.' : '#';
  const TRect clip{std::max(c.Clip.Left, 0), std::max(c.Clip.Top, 0), std::min(c.Clip.Right, W),
                   std::min(c.Clip.Bottom, H)};
  int64_t phase = 0;
  for (size_t k = 1; k < c.Points.size(); ++k) {
    const TPoint a = c.Points[k - 1], b = c.Points[k];
    const int64_t dx = int64_t{b.X} - a.X, dy = int64_t{b.Y} - a.Y;
    const int64_t n = std::max(std::abs(dx), std::abs(dy));
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    const int64_t d = xMajor ? std::abs(dy) : std::abs(dx);
    // Only the steps whose major coordinate lies on the canvas.
    const int64_t major0 = (xMajor ? a.X + c.Origin.X : a.Y + c.Origin.Y), size = xMajor ? W : H;
    const bool back = (xMajor ? dx : dy) < 0;
    const int64_t from = std::max<int64_t>(0, back ? major0 - (size - 1) : -major0);
    const int64_t to = std::min<int64_t>(n, back ? major0 + 1 : size - major0);
    for (int64_t i = from; i < to; ++i) {
      if (pen.Style == psDot && (phase + i) % 6 >= 3) continue;
      const int64_t minor = (2 * i * d + n) / (2 * n);
      const int64_t x = a.X + c.Origin.X + (xMajor ? (dx < 0 ? -i : i) : (dx < 0 ? -minor : minor));
      const int64_t y = a.Y + c.Origin.Y + (xMajor ? (dy < 0 ? -minor : minor) : (dy < 0 ? -i : i));
      if (x < clip.Left || x >= clip.Right || y < clip.Top || y >= clip.Bottom) continue;
      char& p = rows[y][x];
      const bool white = pen.Color == clWhite;
      if (pen.Mode == pmBlack) p = '#';
      else if (pen.Mode == pmCopy) p = white ? '.' : '#';
      else if (!white) p = p == '#' ? '.' : '#';  // not-xor: a black pen inverts, a white one keeps
    }
    phase += n;
  }
  return rows;
}

template <class Canvas>
void DrawCase(Canvas& canvas, const Case& c, const Pen& pen) {
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) canvas.SetPixel(x, y, BackgroundWhite(x, y) ? clWhite : clBlack);
  canvas.SetClipRect(c.Clip);
  canvas.SetOrigin(c.Origin);
  canvas.PenMode = pen.Mode;
  canvas.PenColor = pen.Color;
  canvas.PenStyle = pen.Style;
  canvas.MoveTo(c.Points[0].X, c.Points[0].Y);
  for (size_t k = 1; k < c.Points.size(); ++k) canvas.LineTo(c.Points[k].X, c.Points[k].Y);
}

std::vector<Case> Cases() {
  std::vector<Case> cases;
  const TRect whole{0, 0, W, H}, inner{5, 4, 30, 23}, column{17, 0, 18, H}, row{0, 13, W, 14};
  // Every direction from the middle, of lengths 0, 1, a few and more than the canvas, each line
  // followed by a second one back towards the start so that the dots carry on.
  const int lengths[] = {0, 1, 2, 3, 5, 7, 8, 9, 16, 40};
  for (int dx = -2; dx <= 2; ++dx)
    for (int dy = -2; dy <= 2; ++dy)
      for (const int length : lengths)
        for (const TRect& clip : {whole, inner}) {
          const TPoint a{18, 14}, b{18 + dx * length / 2, 14 + dy * length / 2};
          cases.push_back({{a, b, {b.X - dy, b.Y + dx}}, clip, {0, 0}});
        }
  // Across each edge of the clip rectangle and the canvas, in both directions, steep and flat.
  for (const TRect& clip : {whole, inner, column, row})
    for (const TPoint& outside : {TPoint{-6, 10}, TPoint{45, 19}, TPoint{12, -9}, TPoint{25, 40}, TPoint{-3, -2},
                                  TPoint{W, H}, TPoint{W - 1, 0}, TPoint{0, H - 1}})
      for (const TPoint& inside : {TPoint{18, 14}, TPoint{6, 5}, TPoint{29, 22}, TPoint{17, 13}}) {
        cases.push_back({{inside, outside}, clip, {0, 0}});
        cases.push_back({{outside, inside}, clip, {0, 0}});
      }
  // Random lines in and around the canvas, most of them flat or steep at odd slopes, so that
  // runs of every length between minor steps begin and end at the clip rectangle's edges.
  std::mt19937 random(7);
  auto in = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  for (int k = 0; k < 300; ++k) {
    const TPoint a{in(-20, W + 20), in(-20, H + 20)};
    const int along = in(-120, 120), across = in(-12, 12);
    const TPoint b = k % 2 ? TPoint{a.X + along, a.Y + across} : TPoint{a.X + across, a.Y + along};
    cases.push_back({{a, b, {a.X + in(-60, 60), a.Y + in(-6, 6)}}, k % 3 ? whole : inner, {0, 0}});
  }
  // From far beyond the canvas, moved by an origin.
  cases.push_back({{{-100000, -99990}, {100000, 100020}}, whole, {3, -2}});
  cases.push_back({{{-2000000000, 7}, {2000000000, 20}}, inner, {0, 0}});
  cases.push_back({{{30, -1000000}, {2, 1000000}, {2, 3}}, whole, {-1, 0}});
  return cases;
}

}  // namespace

TEST(Lines, BothCanvasesDrawThePlainPixelsInEveryPenMode) {
  const Pen pens[] = {{pmCopy, clBlack, psSolid}, {pmCopy, clWhite, psSolid}, {pmBlack, clWhite, psSolid},
                      {pmNotXor, clBlack, psSolid}, {pmNotXor, clWhite, psSolid}, {pmCopy, clBlack, psDot},
                      {pmCopy, clWhite, psDot},   {pmNotXor, clBlack, psDot}};
  for (const Case& c : Cases())
    for (const Pen& pen : pens) {
      const std::vector<std::string> expected = Plain(c, pen);
      TRasterCanvas colour(W, H);
      DrawCase(colour, c, pen);
      TMonoBitmap bitmap(W, H);
      TMonoCanvas mono(bitmap);
      DrawCase(mono, c, pen);
      const std::string where = "from " + std::to_string(c.Points[0].X) + "," + std::to_string(c.Points[0].Y) +
                                " to " + std::to_string(c.Points[1].X) + "," + std::to_string(c.Points[1].Y) +
                                " mode " + std::to_string(pen.Mode) + " colour " + std::to_string(pen.Color) +
                                (pen.Style == psDot ? " dotted" : "");
      ASSERT_EQ(Rows(colour), expected) << where;
      ASSERT_EQ(Rows(bitmap), expected) << where;
    }
}
