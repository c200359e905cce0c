/*
 * Checks how a drawing of blocks and links becomes canvas calls, pixels and picture files. The
 * tests work on three levels: a logging canvas gives the exact calls as text, a raster canvas
 * gives the pixels they leave, and saved bitmaps and metafiles are read back and compared.
 * MakeBlock and Log serve the first level for single blocks, Drawn the second, Picture with
 * ReadBmp the third. Prepare gives a canvas the pen, brush and font that single blocks and links
 * are drawn with in picture style, so it has to come before the drawing call.
 */
#include "BlockDraw.h"
#include "CallLogCanvas.h"
#include "EmfPlayer.h"
#include "Errors.h"
#include "Metafile.h"
#include "Numeric.h"
#include "ModelFixture.h"
#include "RasterCanvas.h"
#include "Types.h"
#include "Vorm.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>

namespace {

using Calls = std::vector<std::string>;

TFont PictureFont() {
  TFont f;
  f.Name = "Courier";
  f.SetSize(8);
  return f;
}

// A BMP as written by SaveBitmap, read back as rows of '#' and '.'.
struct Bmp {
  int Width = 0, Height = 0;
  std::vector<std::string> Rows;
  bool Black(int x, int y) const { return Rows[y][x] == '#'; }
};

// Reads a one-bit BMP: bytes 10, 18 and 22 hold the offset of the pixels, the width and the
// height. The 62 bytes before the pixels are the 14-byte file header, the 40-byte info header and
// two 4-byte palette entries. Rows are padded to 4 bytes, so a width of 204 takes (204 + 31) / 32
// * 4 = 28.
Bmp ReadBmp(const std::vector<uint8_t>& b) {
  auto u32 = [&](size_t at) { return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | b[at + 3] << 24; };
  Bmp bmp;
  bmp.Width = u32(18);
  bmp.Height = u32(22);
  const int rowBytes = (bmp.Width + 31) / 32 * 4;
  EXPECT_EQ(b.size(), 62u + static_cast<size_t>(rowBytes) * bmp.Height);
  for (int y = 0; y < bmp.Height; ++y) {
    // Rows are stored bottom up, so the top row is the last in the file. The leftmost pixel is a
    // byte's highest bit, and a clear bit is black.
    const uint8_t* row = b.data() + u32(10) + static_cast<size_t>(bmp.Height - 1 - y) * rowBytes;
    std::string r;
    for (int x = 0; x < bmp.Width; ++x) r += row[x / 8] & (0x80 >> (x % 8)) ? '.' : '#';
    bmp.Rows.push_back(r);
  }
  return bmp;
}

Bmp Picture(const TVorm& v, int scale) {
  TMemoryStream s;
  v.SaveBitmap(s, scale, PictureFont());
  return ReadBmp(s.Bytes());
}

// One block drawn at pixel rectangle (0, 0, ...) shifted by 10 pixels, so every edge shows.
struct Drawn {
  TRasterCanvas Canvas{140, 90};
  bool Black(int x, int y) const { return Canvas.Pixel(x + 10, y + 10) == 0; }
  std::set<int> BlackInRow(int y) const {
    std::set<int> xs;
    for (int x = -10; x < 130; ++x)
      if (Black(x, y)) xs.insert(x);
    return xs;
  }
  std::set<int> BlackInColumn(int x) const {
    std::set<int> ys;
    for (int y = -10; y < 80; ++y)
      if (Black(x, y)) ys.insert(y);
    return ys;
  }
};

// The origin is taken off, the scale applied and the pixel shift added: here unit 0 lands on pixel
// 10.
const TDrawMapping Shifted{{0, 0}, 1, {10, 10}};

void Prepare(TCanvas& c) {
  c.PenMode = pmBlack;
  c.BrushStyle = bsClear;
  c.PenStyle = psSolid;
  c.Font = PictureFont();
}

Block MakeBlock(uint8_t kind, TRect r, bool filled = false, bool dotted = false) {
  Block b;
  b.Kind = kind;
  b.Rect = r;
  b.Filled = filled;
  b.Dotted = dotted;
  return b;
}

Calls Log(const TVorm& v, const Block& b, TDrawStyle style = TDrawStyle::Picture, bool selected = false,
          const TDrawMapping& m = {}) {
  CallLogCanvas c;
  Prepare(c);
  DrawBlock(c, v, b, m, style, selected);
  return c.Calls;
}

// The process id in the name keeps test processes that run at the same time off each other's
// files.
std::string TempPath(const std::string& name) {
  return (std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + name)).string();
}

}  // namespace

TEST(PictureFrame, MarginOfTwoUnitsLeftAndTopOnly) {
  TVorm v;
  AddBlock(v, bkSquare, {10, 20, 110, 70});
  const Bmp bmp = Picture(v, 2);
  // The rectangle is 100 by 50 units and gets 2 units more on the left and the top: (100 + 2) * 2
  // = 204 and (50 + 2) * 2 = 104.
  EXPECT_EQ(v.PictureSize(2), (TPoint{204, 104}));
  EXPECT_EQ(bmp.Width, 204);
  EXPECT_EQ(bmp.Height, 104);
  // The square runs from (4, 4) to (204, 104): its last column 203, last row 103.
  EXPECT_TRUE(bmp.Black(4, 4));
  EXPECT_TRUE(bmp.Black(203, 103));
  EXPECT_TRUE(bmp.Black(203, 4));
  EXPECT_FALSE(bmp.Black(3, 4));
  EXPECT_FALSE(bmp.Black(4, 3));
  EXPECT_FALSE(bmp.Black(100, 50));

  TVorm corner;
  // Two units before (1, 1) would be (-1, -1). With the origin held at 0 the margin shrinks to 1
  // unit, and the size is 20 + 1 by 10 + 1.
  AddBlock(corner, bkSquare, {1, 1, 21, 11});
  const Bmp small = Picture(corner, 1);
  EXPECT_EQ(small.Width, 21);  // the origin is clamped to (0, 0)
  EXPECT_EQ(small.Height, 11);
  EXPECT_TRUE(small.Black(1, 1));
  EXPECT_FALSE(small.Black(0, 0));
}

TEST(PictureFrame, EntriesAreDrawnInListOrderWithTheirOwnPen) {
  TVorm v;
  TVormObj* a = AddBlock(v, bkSquare, {10, 10, 30, 20});
  TVormObj* b = AddBlock(v, bkEllipse, {50, 10, 70, 20});
  a->AsBlock()->Data.Dotted = true;
  // Link positions run from 0 to 65535 across a block, so these are the middles of a's right side
  // and b's left side. The blocks start at 10, which puts the origin at 8 and a's right side at 30
  // - 8 = 22.
  AddLink(v, a, b, {65535, 32767}, {0, 32767}, 1);
  CallLogCanvas c;
  v.Draw(1, PictureFont(), c);
  // The background is filled first. The first block's dotted pen must not carry over to the
  // ellipse or to the link, whose arrowhead is drawn before its line.
  EXPECT_EQ(c.Calls, (Calls{"filled FillRect 0,0,62,12", "dot Rectangle 2,2,22,12", "Ellipse 42,2,62,12",
                            "MoveTo 42,7", "LineTo 37,5", "LineTo 37,9", "LineTo 42,7", "MoveTo 22,7", "LineTo 42,7"}));
  EXPECT_EQ(c.Font, PictureFont());
}

TEST(BlockOutline, VerticesAndRoundings) {
  TVorm v;
  struct Case {
    uint8_t Kind;
    TRect Rect;
    Calls Expected;
  };
  // Insets are parts of the size: a sixth of the width for the parallelogram (100 / 6 = 16.67,
  // rounded to 17), a tenth for the comment and the process (2.5, cut to 2), and two thirds of the
  // height for the page's shoulders (40 of 60).
  const std::vector<Case> cases = {
      {bkSquare, {0, 0, 100, 40}, {"Rectangle 0,0,100,40"}},
      {bkEllipse, {0, 0, 100, 40}, {"Ellipse 0,0,100,40"}},
      // Round: the middle of 101 is 50.5, which goes to the even 50; of 41, 20.5 goes to 20.
      {bkRhomb, {0, 0, 101, 41}, {"Polygon 50,0 0,20 50,41 101,20"}},
      {bkParallelogram, {0, 0, 100, 40}, {"Polygon 0,40 17,0 100,0 83,40"}},
      {bkComment, {0, 0, 25, 40}, {"MoveTo 2,0", "LineTo 0,0", "LineTo 0,40", "LineTo 2,40"}},
      {bkProcess, {0, 0, 25, 40}, {"Rectangle 0,0,25,40", "Rectangle 2,0,22,40"}},
      {bkPage, {0, 0, 100, 60}, {"MoveTo 0,0", "LineTo 100,0", "LineTo 100,40", "LineTo 50,60", "LineTo 0,40", "LineTo 0,0"}},
      // Trunc: the tip of an odd width, 51.5, goes to 51.
      {bkPage, {0, 0, 103, 60}, {"MoveTo 0,0", "LineTo 103,0", "LineTo 103,40", "LineTo 51,60", "LineTo 0,40", "LineTo 0,0"}},
      {bkPoint, {0, 0, 10, 10}, {}},
      {bkText, {0, 0, 10, 10}, {}},
      {12, {0, 0, 10, 10}, {}},
      {bkMissingUserBlock, {0, 0, 10, 10}, {}},
      {bkFirstUserBlock, {0, 0, 10, 10}, {}},  // no list: drawn as a missing user block
  };
  for (const Case& c : cases) EXPECT_EQ(Log(v, MakeBlock(c.Kind, c.Rect)), c.Expected) << int(c.Kind);
}

TEST(BlockOutline, TruncationOfOffsetsLeftOfTheOrigin) {
  // L = -25, w = 55: the inner side is at Trunc(-25 + 5.5) = -19, not -25 + Trunc(5.5).
  TVorm v;
  // Origin 25 puts the left side at -25, so the sum is negative and cutting goes towards zero:
  // -19.5 gives -19. The right inner side is at -25 + 49.5 = 24.5, cut to 24.
  const TDrawMapping m{{25, 0}, 1, {0, 0}};
  EXPECT_EQ(Log(v, MakeBlock(bkProcess, {0, 0, 55, 40}), TDrawStyle::Screen, false, m),
            (Calls{"Rectangle -25,0,30,40", "Rectangle -19,0,24,40"}));
}

TEST(BlockOutline, PixelsOfTheRoundings) {
  TVorm v;
  Drawn rhomb;
  Prepare(rhomb.Canvas);
  DrawBlock(rhomb.Canvas, v, MakeBlock(bkRhomb, {0, 0, 101, 41}), Shifted, TDrawStyle::Picture, false);
  EXPECT_EQ(rhomb.BlackInRow(0), (std::set<int>{49, 50, 51}));  // centred on the top vertex at 50
  EXPECT_EQ(rhomb.BlackInColumn(0), (std::set<int>{20}));       // the left vertex at 20

  Drawn comment;
  Prepare(comment.Canvas);
  DrawBlock(comment.Canvas, v, MakeBlock(bkComment, {0, 0, 25, 40}), Shifted, TDrawStyle::Picture, false);
  // LineTo leaves out its end pixel. The upper arm starts at x = 2 and the next line draws the
  // corner, which gives 0 to 2; the lower arm ends at x = 2, and that pixel stays white.
  EXPECT_EQ(comment.BlackInRow(0), (std::set<int>{0, 1, 2}));  // arms two pixels long
  EXPECT_EQ(comment.BlackInRow(40), (std::set<int>{0, 1}));

  Drawn process;
  Prepare(process.Canvas);
  DrawBlock(process.Canvas, v, MakeBlock(bkProcess, {0, 0, 25, 40}), Shifted, TDrawStyle::Picture, false);
  // A rectangle's right and bottom coordinates lie just outside it: the outer right side, 25, is
  // drawn in column 24 and the inner one, 22, in column 21.
  EXPECT_EQ(process.BlackInRow(20), (std::set<int>{0, 2, 21, 24}));

  Drawn page;
  Prepare(page.Canvas);
  DrawBlock(page.Canvas, v, MakeBlock(bkPage, {0, 0, 100, 60}), Shifted, TDrawStyle::Picture, false);
  EXPECT_TRUE(page.Black(100, 40));
  EXPECT_FALSE(page.Black(100, 41));
  EXPECT_TRUE(page.Black(0, 40));
  EXPECT_FALSE(page.Black(0, 41));
  EXPECT_TRUE(page.Black(50, 60));
  EXPECT_EQ(page.BlackInRow(61), std::set<int>{});
}

TEST(BlockOutline, DocumentWave) {
  TVorm v;
  Drawn doc;
  Prepare(doc.Canvas);
  DrawBlock(doc.Canvas, v, MakeBlock(bkDocument, {0, 0, 80, 40}), Shifted, TDrawStyle::Picture, false);
  EXPECT_EQ(doc.BlackInColumn(80).count(29), 1u);  // the right side ends at 30
  EXPECT_EQ(doc.BlackInColumn(80).count(0), 1u);
  EXPECT_TRUE(doc.Black(0, 40));
  EXPECT_TRUE(doc.Black(20, 40));
  EXPECT_TRUE(doc.Black(60, 30));
  // One pixel per column besides the top side means that the wave has neither gaps nor doubled
  // pixels.
  for (int x = 1; x < 80; ++x) EXPECT_EQ(doc.BlackInColumn(x).size(), 2u) << x;  // top side and wave

  // Dashes count pixel columns: with L = 0 the columns 0, 5 to 8, 13 to 16 ... are drawn.
  TRasterCanvas dotted(100, 50);
  Prepare(dotted);
  DrawBlock(dotted, v, MakeBlock(bkDocument, {0, 0, 80, 40}, false, true), {}, TDrawStyle::Picture, false);
  // Gives one character for each of 21 columns, '#' where the wave has a pixel in the 12 rows from
  // top on. Those rows lie below the block's top side, which would otherwise mark columns as well.
  auto dashes = [](const TRasterCanvas& c, int from, int top = 31) {
    std::string columns;
    for (int x = from; x <= from + 20; ++x) {
      bool wave = false;
      for (int y = top; y < top + 12; ++y) wave |= c.Pixel(x, y) == 0;
      columns += wave ? '#' : '.';
    }
    return columns;
  };
  EXPECT_EQ(dashes(dotted, 1), "....####....####....#");
  // Shifted by 10 pixels the first dash runs to column 12, the first multiple of 4.
  Drawn shifted;
  Prepare(shifted.Canvas);
  DrawBlock(shifted.Canvas, v, MakeBlock(bkDocument, {0, 0, 80, 40}, false, true), Shifted, TDrawStyle::Picture, false);
  // The wave begins with a dash wherever it starts and switches after each column divisible by 4:
  // on for 10 to 12, off for 13 to 16, on for 17 to 20. The first dash's length therefore depends
  // on the block's place: 1 column at L = 0, 3 columns here.
  EXPECT_EQ(dashes(shifted.Canvas, 11, 41), "##....####....####...");
}

// A wide wave seen through a narrow canvas, by clip or by origin, shows the pixels a canvas of
// its whole width has there, dashes included.
TEST(BlockOutline, DocumentWaveThroughANarrowCanvas) {
  TVorm v;
  for (bool dotted : {false, true}) {
    const Block doc = MakeBlock(bkDocument, {0, 0, 3001, 40}, false, dotted);
    TRasterCanvas whole(3010, 50);
    Prepare(whole);
    DrawBlock(whole, v, doc, {}, TDrawStyle::Picture, false);

    TRasterCanvas clipped(3010, 50);
    Prepare(clipped);
    // The dashes switch after columns 1200 and 1204, so the view starts in the middle of a dash or
    // gap. A wave that began its dashes afresh at the view's edge would show other pixels here.
    clipped.SetClipRect({1203, 0, 1290, 50});
    DrawBlock(clipped, v, doc, {}, TDrawStyle::Picture, false);

    TRasterCanvas moved(90, 50);
    Prepare(moved);
    // The origin moves all drawing 1203 columns to the left, so the block's column 1203 lands in
    // column 0 of a canvas only 90 wide.
    moved.SetOrigin({-1203, 0});
    DrawBlock(moved, v, doc, {}, TDrawStyle::Picture, false);
    for (int x = 1203; x < 1290; ++x)
      for (int y = 0; y < 50; ++y) {
        ASSERT_EQ(clipped.Pixel(x, y), whole.Pixel(x, y)) << dotted << " " << x << "," << y;
        ASSERT_EQ(moved.Pixel(x - 1203, y), whole.Pixel(x, y)) << dotted << " " << x << "," << y;
      }
  }
}

TEST(BlockOutline, DocumentWithoutWidthDrawsItsFirstColumn) {
  TVorm v;
  Drawn doc;
  Prepare(doc.Canvas);
  DrawBlock(doc.Canvas, v, MakeBlock(bkDocument, {0, 0, 0, 40}), Shifted, TDrawStyle::Picture, false);
  EXPECT_TRUE(doc.Black(0, 40));
}

TEST(BlockFill, FilledAndDottedRules) {
  TVorm v;
  EXPECT_EQ(Log(v, MakeBlock(bkSquare, {0, 0, 10, 10}, true)), Calls{"filled Rectangle 0,0,10,10"});
  // Dotted wins over Filled, and a process ignores Filled altogether. A filled shape also has to
  // give back a clear brush, or shapes drawn next on the same canvas could come out filled.
  EXPECT_EQ(Log(v, MakeBlock(bkSquare, {0, 0, 10, 10}, true, true)), Calls{"dot Rectangle 0,0,10,10"});
  EXPECT_EQ(Log(v, MakeBlock(bkEllipse, {0, 0, 10, 10}, true)), Calls{"filled Ellipse 0,0,10,10"});
  EXPECT_EQ(Log(v, MakeBlock(bkProcess, {0, 0, 10, 10}, true)), (Calls{"Rectangle 0,0,10,10", "Rectangle 1,0,9,10"}));
  EXPECT_EQ(Log(v, MakeBlock(bkComment, {0, 0, 10, 10}, false, true)).front(), "dot MoveTo 1,0");

  Drawn square;
  Prepare(square.Canvas);
  DrawBlock(square.Canvas, v, MakeBlock(bkSquare, {0, 0, 30, 20}, true), Shifted, TDrawStyle::Picture, false);
  EXPECT_TRUE(square.Black(15, 10));
  EXPECT_EQ(square.Canvas.BrushStyle, bsClear);
  Drawn dotted;
  Prepare(dotted.Canvas);
  DrawBlock(dotted.Canvas, v, MakeBlock(bkSquare, {0, 0, 30, 20}, true, true), Shifted, TDrawStyle::Picture, false);
  EXPECT_FALSE(dotted.Black(15, 10));
  // The pen runs 3 pixels on and 3 off along the side; columns 27 to 29 fall in a gap, the right
  // corner included.
  EXPECT_EQ(dotted.BlackInRow(0), (std::set<int>{0, 1, 2, 6, 7, 8, 12, 13, 14, 18, 19, 20, 24, 25, 26}));
}

TEST(BlockFill, PageFloodFillIsBoundedByBlack) {
  TVorm v;
  // The fill spreads from the page's middle through whatever is not black, so outlines drawn
  // earlier stop it. If the square came after the page in the list, its inside would already be
  // black.
  AddBlock(v, bkSquare, {40, 10, 60, 20});  // drawn first, inside the page
  TVormObj* page = AddBlock(v, bkPage, {2, 2, 102, 62});
  page->AsBlock()->Data.Filled = true;
  const Bmp bmp = Picture(v, 1);
  EXPECT_TRUE(bmp.Black(50, 30));
  EXPECT_TRUE(bmp.Black(52, 60));  // down in the tip
  EXPECT_FALSE(bmp.Black(50, 15));  // inside the earlier square
  EXPECT_FALSE(bmp.Black(3, 55));   // outside the slanted sides

  // A fill point that is black already fills nothing.
  TVorm w;
  AddBlock(w, bkSquare, {52, 20, 70, 40});  // its left side passes through the page's middle
  TVormObj* p2 = AddBlock(w, bkPage, {2, 2, 102, 62});
  p2->AsBlock()->Data.Filled = true;
  const Bmp none = Picture(w, 1);
  // The page's middle is (52, 32), a black pixel of the square's left side. The point tested lies
  // inside the page and outside the square, where a fill would show.
  EXPECT_FALSE(none.Black(20, 20));

  // Dotted pages are never filled.
  p2->AsBlock()->Data.Dotted = true;
  EXPECT_EQ(Log(w, p2->AsBlock()->Data).size(), 6u);
}

TEST(BlockText, RectangleAndFlags) {
  TVorm v;
  Block b = MakeBlock(bkSquare, {10, 20, 110, 70});
  b.Text = "Hello";
  const TDrawMapping twice{{0, 0}, 2, {0, 0}};
  constexpr unsigned Layout = DT_VCENTER | DT_WORDBREAK | DT_EDITCONTROL;
  // The text area is the block less 2 units on each side, which is 4 pixels at scale 2: 10 * 2 + 4
  // = 24 and 110 * 2 - 4 = 216. An alignment of 7 is centred like the default.
  EXPECT_EQ(Log(v, b, TDrawStyle::Picture, false, twice).back(),
            "DrawText Hello 24,44,216,136 flags " + std::to_string(DT_CENTER | Layout));
  for (const auto& [align, flag] : std::vector<std::pair<int, unsigned>>{{1, DT_LEFT}, {2, DT_RIGHT}, {7, DT_CENTER}}) {
    b.TextAlign = static_cast<uint8_t>(align);
    EXPECT_EQ(Log(v, b).back(), "DrawText Hello 12,22,108,68 flags " + std::to_string(flag | Layout));
  }
  // Kinds without a text area draw no text.
  for (const uint8_t kind : {uint8_t(bkPoint), uint8_t(11), uint8_t(bkMissingUserBlock), uint8_t(bkFirstUserBlock)}) {
    b.Kind = kind;
    EXPECT_EQ(Log(v, b, TDrawStyle::Screen).size(), kind == bkPoint ? 1u : 0u) << int(kind);
  }
}

TEST(UserBlocks, OutlineAndTextAreaInPixels) {
  TUserBlockList list;
  auto ub = std::make_unique<TUserBlock>();
  ub->Name = "Tri";
  ub->AddPoint({50, 0});
  ub->AddPoint({100, 100});
  ub->AddPoint({0, 100});
  ub->SetEditRect({10, 10, 90, 90});
  list.Add(std::move(ub));
  TVorm v;
  // The drawing only points to the list, which is declared first and so outlives it. A block finds
  // its outline by its kind: bkFirstUserBlock is the list's entry 0, the next number entry 1.
  v.UserBlockList = &list;
  Block b = MakeBlock(bkFirstUserBlock, {0, 0, 100, 50}, true);
  b.Text = "x";
  const TDrawMapping twice{{0, 0}, 2, {0, 0}};
  // Never filled; the text area's inset of 2 is in pixels at every scale.
  EXPECT_EQ(Log(v, b, TDrawStyle::Picture, false, twice),
            (Calls{"MoveTo 100,0", "LineTo 200,100", "LineTo 0,100", "LineTo 100,0",
                   "DrawText x 22,12,178,88 flags " + std::to_string(DT_CENTER | DT_VCENTER | DT_WORDBREAK | DT_EDITCONTROL)}));
  b.Kind = bkFirstUserBlock + 1;  // beyond the list
  EXPECT_TRUE(Log(v, b).empty());
}

TEST(Links, ArrowheadsAtScaleOneTwoAndFour) {
  struct Case {
    TPoint A, B;
    int Scale;
    Calls Expected;
  };
  // The wings are 5 * scale long and 20 degrees off the line. At scale 1 they end 5 * cos 20 =
  // 4.70 back and 5 * sin 20 = 1.71 aside, so at (95, -2) and (95, 2). Without a length there is
  // no direction, and every point is B. The last case has differences of 4,000,000,000, which do
  // not fit in an int.
  const std::vector<Case> cases = {
      {{0, 0}, {100, 0}, 1, {"MoveTo 100,0", "LineTo 95,-2", "LineTo 95,2", "LineTo 100,0"}},
      {{0, 0}, {100, 0}, 2, {"MoveTo 100,0", "LineTo 91,-3", "LineTo 91,3", "LineTo 100,0"}},
      {{0, 0}, {100, 0}, 4, {"MoveTo 100,0", "LineTo 81,-7", "LineTo 81,7", "LineTo 100,0"}},
      {{0, 0}, {0, 100}, 1, {"MoveTo 0,100", "LineTo 2,95", "LineTo -2,95", "LineTo 0,100"}},
      {{5, 5}, {5, 5}, 1, {"MoveTo 5,5", "LineTo 5,5", "LineTo 5,5", "LineTo 5,5"}},
      {{-2000000000, -2000000000}, {2000000000, 2000000000}, 1,
       {"MoveTo 2000000000,2000000000", "LineTo 1999999998,1999999995", "LineTo 1999999995,1999999998",
        "LineTo 2000000000,2000000000"}},
  };
  for (const Case& c : cases) {
    CallLogCanvas canvas;
    canvas.BrushStyle = bsClear;
    DrawArrow(canvas, c.A, c.B, c.Scale);
    EXPECT_EQ(canvas.Calls, c.Expected) << c.B.X << "," << c.B.Y << " at " << c.Scale;
  }
}

// The arrowhead worked out afresh for every arrow, step by step.
Calls ArrowStepByStep(TPoint a, TPoint b, int scale) {
  const long double angle = 0.349065850398865915384738153924L;
  const long double s = 5.0L * scale;
  // The coordinates are widened before the subtraction, which could overflow in int. The length,
  // the direction and the wings are each rounded to a six-byte real, because the digits lost there
  // can decide which way an end close to half a pixel goes.
  const long double dx = static_cast<long double>(b.X) - a.X, dy = static_cast<long double>(b.Y) - a.Y;
  const long double d = ToReal48(std::sqrt(dx * dx + dy * dy));
  long double ux = 0, uy = 0;
  // Equal ends leave the direction at 0, so all four calls name b.
  if (d != 0) {
    ux = ToReal48(-dx / d);
    uy = ToReal48(-dy / d);
  }
  const long double c = std::cos(angle), n = std::sin(angle);
  const long double v1x = ToReal48(ux * c - uy * n), v1y = ToReal48(uy * c + ux * n);
  const long double v2x = ToReal48(ux * c + uy * n), v2y = ToReal48(uy * c - ux * n);
  auto at = [](const char* call, long double x, long double y) {
    return std::string(call) + " " + std::to_string(Round(x)) + "," + std::to_string(Round(y));
  };
  return {at("MoveTo", b.X, b.Y), at("LineTo", b.X + s * v1x, b.Y + s * v1y),
          at("LineTo", b.X + s * v2x, b.Y + s * v2y), at("LineTo", b.X, b.Y)};
}

// Arrows that repeat directions, reverse them and move them far off, in a random order: every
// arrowhead is the one worked out afresh, whatever came before it.
TEST(Links, ArrowheadsAsWorkedOutAfresh) {
  // The fixed seed gives the same arrows on each run. The spreads take turns: 4, where few
  // directions exist and many come up again, then 60, then nearly the whole int range. Every fifth
  // arrow spans at most 3 units each way.
  std::mt19937 random(19);
  auto in = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  for (int k = 0; k < 20000; ++k) {
    const int spread = k % 3 == 0 ? 4 : k % 3 == 1 ? 60 : 2000000000;
    const TPoint a{in(-spread, spread), in(-spread, spread)};
    TPoint b{in(-spread, spread), in(-spread, spread)};
    if (k % 5 == 0) b = {a.X + in(-3, 3), a.Y + in(-3, 3)};
    const int scale = in(1, 4);
    const bool reversed = k % 2;
    CallLogCanvas canvas;
    canvas.BrushStyle = bsClear;
    DrawArrow(canvas, reversed ? b : a, reversed ? a : b, scale);
    ASSERT_EQ(canvas.Calls, reversed ? ArrowStepByStep(b, a, scale) : ArrowStepByStep(a, b, scale))
        << a.X << "," << a.Y << " to " << b.X << "," << b.Y << " at " << scale;
  }
}

// One direction met at points all over the int range, odd and even, and at several scales in
// turn: the wings' ends are those worked out afresh at every point.
TEST(Links, ArrowheadsOfOneDirectionAtEveryPlace) {
  std::mt19937 random(23);
  auto in = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  const std::vector<TPoint> directions = {{1000, 0}, {0, -7}, {3, 4}, {-40, 97}, {65535, -32768}, {1, 1},
                                          {-1, 2}, {123456, 654321}, {-2000000, 1999999}, {0, 0},
                                          // a wing ends within 2^-30 of half a pixel at scale 1 or 3
                                          {-94616, -536594}, {170742, -968326}, {-1701947, 194111}};
  for (const TPoint d : directions) {
    for (int k = 0; k < 400; ++k) {
      TPoint b{in(-1000, 1000), in(-1000, 1000)};
      // Near the ends, with room for the wings.
      if (k % 4 == 1) b = {in(INT32_MAX - 60, INT32_MAX - 46), in(INT32_MIN + 46, INT32_MIN + 60)};
      if (k % 4 == 2) b = {in(-2000000000, 2000000000), in(-2000000000, 2000000000)};
      // The direction turns round where it would leave the int range.
      auto back = [](int end, int by) {
        // Worked out in 64 bits, since end - by may leave the int range. With end = INT32_MAX - 50
        // and by = -94616 it does; end + by is used then, which puts a on the other side of b
        // along that axis.
        const int64_t v = int64_t{end} - by;
        return static_cast<int>(v >= INT32_MIN && v <= INT32_MAX ? v : int64_t{end} + by);
      };
      const TPoint a{back(b.X, d.X), back(b.Y, d.Y)};
      const int scale = k % 7 == 0 ? in(5, 9) : in(1, 3);
      CallLogCanvas canvas;
      canvas.BrushStyle = bsClear;
      DrawArrow(canvas, a, b, scale);
      ASSERT_EQ(canvas.Calls, ArrowStepByStep(a, b, scale)) << "at " << b.X << "," << b.Y << " by " << d.X << ","
                                                            << d.Y << " at " << scale;
    }
  }
}

TEST(Links, StylesChooseArrowheadsAndDots) {
  TVorm v;
  TVormObj* a = AddBlock(v, bkPoint, {0, 0, 0, 0});
  TVormObj* b = AddBlock(v, bkPoint, {100, 0, 100, 0});
  const Calls arrow2 = {"MoveTo 100,0", "LineTo 95,-2", "LineTo 95,2", "LineTo 100,0"};
  const Calls arrow1 = {"MoveTo 0,0", "LineTo 5,2", "LineTo 5,-2", "LineTo 0,0"};
  // Style is a set of bits: 1 puts an arrowhead at End2, 2 puts one at End1, and 4 dots the line.
  // Arrowheads come before the line, End2's first, and stay solid; the pen is solid again
  // afterwards.
  auto log = [&](uint8_t style) {
    Link l;
    l.End1 = a;
    l.End2 = b;
    l.Style = style;
    CallLogCanvas c;
    Prepare(c);
    DrawLink(c, v, l, {}, TDrawStyle::Picture, false);
    EXPECT_EQ(c.PenStyle, psSolid);
    return c.Calls;
  };
  auto join = [](std::initializer_list<Calls> parts) {
    Calls all;
    for (const Calls& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
  };
  EXPECT_EQ(log(0), (Calls{"MoveTo 0,0", "LineTo 100,0"}));
  EXPECT_EQ(log(4), (Calls{"dot MoveTo 0,0", "dot LineTo 100,0"}));
  EXPECT_EQ(log(1), join({arrow2, {"MoveTo 0,0", "LineTo 100,0"}}));
  EXPECT_EQ(log(2), join({arrow1, {"MoveTo 0,0", "LineTo 100,0"}}));
  EXPECT_EQ(log(3), join({arrow2, arrow1, {"MoveTo 0,0", "LineTo 100,0"}}));
  EXPECT_EQ(log(5), join({arrow2, {"dot MoveTo 0,0", "dot LineTo 100,0"}}));
}

// Passes every call on to a raster canvas but tells its callers that it can draw everywhere, so
// that nothing is left out for lying beyond the clip rectangle.
class DrawEverything : public TCanvas {
public:
  explicit DrawEverything(TRasterCanvas& to) : To(to) {}
  void MoveTo(int x, int y) override { Sync().MoveTo(x, y); }
  void LineTo(int x, int y) override { Sync().LineTo(x, y); }
  void Rectangle(int x1, int y1, int x2, int y2) override { Sync().Rectangle(x1, y1, x2, y2); }
  void Ellipse(int x1, int y1, int x2, int y2) override { Sync().Ellipse(x1, y1, x2, y2); }
  void Polygon(const TPoint* p, int n) override { Sync().Polygon(p, n); }
  using TCanvas::Polygon;
  void FillRect(const TRect& r) override { Sync().FillRect(r); }
  void FloodFill(int x, int y, uint32_t c, TFillStyle s) override { Sync().FloodFill(x, y, c, s); }
  void SetPixel(int x, int y, uint32_t c) override { Sync().SetPixel(x, y, c); }
  void TextOut(int x, int y, const std::string& t) override { Sync().TextOut(x, y, t); }
  void DrawText(const std::string& t, const TRect& r, unsigned f) override { Sync().DrawText(t, r, f); }
  int TextWidth(const std::string& t) override { return Sync().TextWidth(t); }
  int TextHeight(const std::string& t) override { return Sync().TextHeight(t); }

private:
  // Callers set pen, brush and font as plain fields of this object, which the raster canvas does
  // not see, so they are copied before each call is passed on. A call that went round this would
  // draw with old settings.
  TRasterCanvas& Sync() {
    To.PenStyle = PenStyle, To.PenMode = PenMode, To.PenColor = PenColor;
    To.BrushStyle = BrushStyle, To.BrushColor = BrushColor, To.Font = Font;
    return To;
  }
  TRasterCanvas& To;
};

// Links near and across the edges of a small canvas, some far off, with every style, selected
// or not, on screen and in pictures drawn over in each pen mode, at several zooms and with the
// clip rectangle at the canvas's edges or within it: the same pixels as drawing every call.
TEST(Links, PixelsAsDrawingEveryCallWhateverLiesOutsideTheClip) {
  std::mt19937 random(61);
  auto in = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  constexpr int W = 96, H = 72;
  for (int scale : {1, 2, 3, 8}) {
    for (int round = 0; round < 60; ++round) {
      const TDrawMapping mapping{{in(0, 500), in(0, 500)}, scale, {in(-3, 3), in(-3, 3)}};
      // Both canvases start grey, so a pixel painted black or white differs from one left alone.
      TRasterCanvas fast(W, H, 0xC0C0C0), plain(W, H, 0xC0C0C0);
      if (round % 3 == 1) {
        const TRect clip{in(0, 20), in(0, 20), in(W - 20, W), in(H - 20, H)};
        fast.SetClipRect(clip), plain.SetClipRect(clip);
      }
      DrawEverything everything(plain);
      // The size of the view in units, 96 / 8 = 12 across at zoom 8. Of ten picks below, three
      // fall near the low edge, three near the high edge, three inside and one up to 3000 units
      // away.
      const int reachX = W / scale, reachY = H / scale;
      auto near = [&](int from, int length) {
        // Mostly within a few units of the view's edges, some inside it, some far beyond.
        const int pick = in(0, 9);
        if (pick < 3) return from + in(-8, 8);
        if (pick < 6) return from + length + in(-8, 8);
        if (pick < 9) return from + in(0, length);
        return from + in(-3000, 3000);
      };
      for (int k = 0; k < 40; ++k) {
        Link l;
        l.Style = static_cast<uint8_t>(in(0, 7));
        const TPoint p1{near(mapping.Origin.X, reachX), near(mapping.Origin.Y, reachY)};
        // One link in four spans at most 2 units each way, down to no length at all.
        const TPoint p2 = in(0, 3) == 0 ? TPoint{p1.X + in(-2, 2), p1.Y + in(-2, 2)}
                                        : TPoint{near(mapping.Origin.X, reachX), near(mapping.Origin.Y, reachY)};
        const TDrawStyle style = in(0, 1) ? TDrawStyle::Screen : TDrawStyle::Picture;
        const bool selected = in(0, 2) == 0;
        const TPenMode mode = static_cast<TPenMode>(in(0, 2));
        const uint32_t colour = in(0, 1) ? clBlack : 0x3060A0;
        // Both canvases get the same links in the same order, as earlier pixels and the remaining
        // drawing settings stay on a canvas from one link to the next.
        for (TCanvas* c : {static_cast<TCanvas*>(&fast), static_cast<TCanvas*>(&everything)}) {
          c->PenMode = mode, c->PenColor = colour;
          DrawLink(*c, l, p1, p2, mapping, style, selected);
        }
      }
      for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
          ASSERT_EQ(fast.Pixel(x, y), plain.Pixel(x, y))
              << "pixel " << x << "," << y << " at zoom " << scale << ", round " << round;
    }
  }
}

TEST(ScreenStyle, PointTextCommentAndHandles) {
  TVorm v;
  // A selected Square shows eight handles drawn solid over its outline; a Point is a black dot.
  const Calls square = Log(v, MakeBlock(bkSquare, {0, 0, 10, 10}), TDrawStyle::Screen, true);
  // One outline and eight handles. A handle is 4 by 4 pixels, centred on its point, so the top
  // middle (5, 0) gives 3,-2 to 7,2.
  EXPECT_EQ(square.size(), 9u);
  EXPECT_EQ(square[1], "filled Rectangle -2,-2,2,2");
  EXPECT_EQ(square[5], "filled Rectangle 3,-2,7,2");  // top middle
  EXPECT_EQ(Log(v, MakeBlock(bkPoint, {0, 0, 4, 4}), TDrawStyle::Screen, true), Calls{"filled Ellipse 0,0,4,4"});
  EXPECT_EQ(Log(v, MakeBlock(bkEllipse, {0, 0, 10, 10}), TDrawStyle::Screen, true).size(), 5u);
  EXPECT_TRUE(Log(v, MakeBlock(bkText, {0, 0, 10, 10}), TDrawStyle::Screen, false).empty());
  EXPECT_EQ(Log(v, MakeBlock(bkText, {0, 0, 10, 10}), TDrawStyle::Screen, true).front(), "dot Rectangle 0,0,10,10");
  EXPECT_TRUE(Log(v, MakeBlock(bkMissingUserBlock, {0, 0, 10, 10}), TDrawStyle::Screen, true).empty());
  // A dotted Comment's bracket is solid on screen; selected, the frame and handles come first.
  const Calls comment = Log(v, MakeBlock(bkComment, {0, 0, 20, 10}, false, true), TDrawStyle::Screen, true);
  EXPECT_EQ(comment.front(), "dot Rectangle 0,0,20,10");
  EXPECT_EQ(Calls(comment.end() - 4, comment.end()), (Calls{"MoveTo 2,0", "LineTo 0,0", "LineTo 0,10", "LineTo 2,10"}));
  // Parallelogram handles: vertices, then the middles of the sides.
  const Calls para = Log(v, MakeBlock(bkParallelogram, {0, 0, 60, 30}), TDrawStyle::Screen, true);
  Calls centres;
  for (size_t i = 1; i < para.size(); ++i) {
    int x1, y1, x2, y2;
    ASSERT_EQ(std::sscanf(para[i].c_str(), "filled Rectangle %d,%d,%d,%d", &x1, &y1, &x2, &y2), 4) << para[i];
    // The centre lies 2 pixels in from the handle's corner. The slant is 60 / 6 = 10, so the
    // vertices are at x = 0, 10, 60 and 50.
    centres.push_back(std::to_string(x1 + 2) + "," + std::to_string(y1 + 2));
  }
  EXPECT_EQ(centres, (Calls{"0,30", "10,0", "60,0", "50,30", "5,15", "35,0", "55,15", "25,30"}));
}

TEST(ScreenStyle, LeavesThePenDottedAndTheBrushClear) {
  TVorm v;
  TVormObj* a = AddBlock(v, bkSquare, {0, 0, 10, 10});
  TRasterCanvas c(40, 40);
  // Copy mode and green are there to be overridden: screen style sets the pen itself.
  c.PenMode = pmCopy;
  c.PenColor = 0x00FF00;
  DrawBlock(c, v, a->AsBlock()->Data, Shifted, TDrawStyle::Screen, true);
  EXPECT_EQ(c.PenStyle, psDot);
  EXPECT_EQ(c.PenMode, pmBlack);
  EXPECT_EQ(c.PenColor, clBlack);
  EXPECT_EQ(c.BrushStyle, bsClear);
  // Handles are whole black squares, four pixels a side.
  for (int y = -2; y < 2; ++y)
    for (int x = -2; x < 2; ++x) EXPECT_EQ(c.Pixel(10 + x, 10 + y), 0u) << x << "," << y;
  EXPECT_EQ(c.Pixel(12, 12), 0xFFFFFFu);

  Link l;
  l.End1 = a;
  l.End2 = a;
  l.Style = 4;
  CallLogCanvas log;
  DrawLink(log, v, l, {}, TDrawStyle::Screen, true);
  EXPECT_EQ(log.Calls.front(), "filled Rectangle -2,-2,2,2");  // the end marks come first
  EXPECT_EQ(log.PenStyle, psDot);
  EXPECT_EQ(log.BrushStyle, bsClear);
}

TEST(PictureExport, ChoosesTheFormatByExtensionInAnyCase) {
  TVorm v;
  AddBlock(v, bkSquare, {10, 10, 60, 40}, "Text");
  for (const std::string ext : {".bmp", ".BMP", ".Bmp"}) {
    const std::string path = TempPath("-picture" + ext);
    v.ExportPicture(path, 1, PictureFont());
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes[0], 'B') << ext;
    EXPECT_EQ(ReadBmp(bytes).Width, 52);
    std::filesystem::remove(path);
  }
  // A filled square: the EMF says black for its brush too, for readers that ignore the black mix.
  v.GetItem(0)->AsBlock()->Data.Filled = true;
  const std::string emf = TempPath("-picture.EMF");
  v.ExportPicture(emf, 2, PictureFont());
  std::ifstream in(emf, std::ios::binary);
  std::vector<uint8_t> head(44);
  in.read(reinterpret_cast<char*>(head.data()), 44);
  EXPECT_EQ(std::string(head.begin() + 40, head.end()), " EMF");
  const std::string svg = TempPath("-picture.svg");
  // Needs the emf2svg-conv program on the search path; without it the command's status is not 0
  // and the test fails.
  EXPECT_EQ(std::system(("emf2svg-conv -i " + emf + " -o " + svg + " > /dev/null 2>&1").c_str()), 0);
  std::ifstream svgIn(svg);
  const std::string text((std::istreambuf_iterator<char>(svgIn)), std::istreambuf_iterator<char>());
  const size_t rect = text.find("<rect");
  ASSERT_NE(rect, std::string::npos);
  // Looks only inside the first rect element's tag, so a black fill elsewhere does not count.
  EXPECT_NE(text.substr(rect, text.find('>', rect) - rect).find("fill=\"#000000\""), std::string::npos);
  EXPECT_NE(text.find("Text"), std::string::npos);
  std::filesystem::remove(emf);
  std::filesystem::remove(svg);
}

TEST(PictureExport, RefusesWithoutTouchingTheFile) {
  TVorm v;
  AddBlock(v, bkSquare, {10, 10, 60, 40});
  const std::string kept = TempPath("-kept.png");
  { std::ofstream(kept) << "old"; }
  // The file holds 3 bytes, and a size of 3 afterwards shows that the extension is refused before
  // the file is opened for writing.
  EXPECT_THROW(v.ExportPicture(kept, 1, PictureFont()), EPlatformError);
  EXPECT_EQ(std::filesystem::file_size(kept), 3u);
  std::filesystem::remove(kept);

  // Only an ending after the last dot of the file name itself counts: a name without a dot,
  // another ending after .bmp, and a dot that belongs to the directory are all refused.
  for (const std::string name : {"-noext", "-picture.bmp.txt", ".dir.bmp/picture"}) {
    const std::string path = TempPath(name);
    EXPECT_THROW(v.ExportPicture(path, 1, PictureFont()), EPlatformError) << name;
    EXPECT_FALSE(std::filesystem::exists(path)) << name;
  }

  TVorm empty;
  // The list is not empty, but a link without blocks at its ends gives the picture nothing to
  // measure.
  AddLink(empty, nullptr, nullptr);
  const std::string bmp = TempPath("-empty.bmp");
  { std::ofstream(bmp) << "old"; }
  EXPECT_THROW(empty.ExportPicture(bmp, 1, PictureFont()), EPlatformError);
  EXPECT_THROW(empty.ExportPicture(TempPath("-empty.emf"), 1, PictureFont()), EPlatformError);
  EXPECT_EQ(std::filesystem::file_size(bmp), 3u);
  EXPECT_FALSE(std::filesystem::exists(TempPath("-empty.emf")));
  std::filesystem::remove(bmp);

  TVorm huge;
  AddBlock(huge, bkSquare, {0, 0, 65535, 65535});
  TMemoryStream s;
  // 65535 * 8 = 524280 pixels a side would take about 34 GB even at one bit each. The refusal
  // comes before the first byte is written, so the stream stays empty.
  EXPECT_THROW(huge.SaveBitmap(s, 8, PictureFont()), EPlatformError);
  EXPECT_EQ(s.GetSize(), 0);
}

TEST(PictureExport, BitmapsPastAGigabyteOfColourPixels) {
  // 16,390 pixels square is over 2^28 pixels, which as 32-bit colour would take a gigabyte; as a
  // one-bit picture it is 33 MB.
  TVorm v;
  AddBlock(v, bkSquare, {2, 2, 12, 12});
  AddBlock(v, bkSquare, {16380, 16380, 16390, 16390});
  TMemoryStream s;
  v.SaveBitmap(s, 1, PictureFont());
  const std::vector<uint8_t>& b = s.Bytes();
  // The bytes are looked at directly, since ReadBmp would build a character for each of the 268
  // million pixels.
  auto u32 = [&](size_t at) { return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24; };
  ASSERT_EQ(u32(18), 16390u);
  ASSERT_EQ(u32(22), 16390u);
  // (16390 + 31) / 32 * 4 = 2052 bytes a row, 33,632,280 for all rows, after the 62 bytes of
  // headers and palette.
  const size_t rowBytes = (16390 + 31) / 32 * 4;
  ASSERT_EQ(b.size(), 62 + rowBytes * 16390);
  auto black = [&](int x, int y) { return !(b[62 + (16389 - y) * rowBytes + x / 8] & (0x80 >> (x % 8))); };
  EXPECT_TRUE(black(2, 2));
  EXPECT_TRUE(black(16380, 16389));
  EXPECT_FALSE(black(16381, 16388));
  EXPECT_FALSE(black(8000, 8000));
}

TEST(PictureExport, MetafilePlaybackMatchesTheBitmap) {
  TUserBlockList list;
  auto ub = std::make_unique<TUserBlock>();
  ub->AddPoint({0, 0});
  ub->AddPoint({100, 50});
  ub->AddPoint({0, 100});
  ub->SetEditRect({0, 0, 100, 100});
  list.Add(std::move(ub));
  TVorm v;
  v.UserBlockList = &list;
  TVormObj* prev = nullptr;
  // The kind numbers 0 to 15 stand on a grid of four columns, 70 by 40 units apart. The remainders
  // spread filled, dotted, three alignments and all eight link styles over them; kinds 0, 6 and 12
  // are both filled and dotted.
  for (uint8_t kind = 0; kind <= 15; ++kind) {
    TVormObj* b = AddBlock(v, kind, {10 + 70 * (kind % 4), 10 + 40 * (kind / 4), 70 + 70 * (kind % 4), 40 + 40 * (kind / 4)},
                           "Block text\r\n\xc0\xc1\xc2");
    b->AsBlock()->Data.Filled = kind % 2 == 0;
    b->AsBlock()->Data.Dotted = kind % 3 == 0;
    b->AsBlock()->Data.TextAlign = kind % 3;
    if (prev) AddLink(v, prev, b, {65535, 32767}, {0, 32767}, kind % 8);
    prev = b;
  }
  for (const int scale : {1, 2}) {
    const TPoint size = v.PictureSize(scale);
    TRasterCanvas direct(size.X, size.Y);
    v.Draw(scale, PictureFont(), direct);
    TMetafile m(direct.Width(), direct.Height());
    {
      // The recording canvas ends with this scope, before m is played. As with a VCL metafile
      // canvas, the metafile has its picture once the canvas is gone.
      TMetafileCanvas rec(m);
      v.Draw(scale, PictureFont(), rec);
    }
    // Grey where the picture is white: a recording that did not paint its own background would
    // leave grey pixels and fail the comparison.
    TRasterCanvas played(direct.Width(), direct.Height(), 0x808080);
    m.Play(played);
    EXPECT_EQ(played.ToImage().Pixels, direct.ToImage().Pixels) << scale;

    TMemoryStream emf;
    v.SaveMetafile(emf, scale, PictureFont());
    TRasterCanvas fromFile(direct.Width(), direct.Height(), 0x808080);
    // Plays the saved bytes and not the metafile in memory, so the written file format is held to
    // the same pixels as the recording.
    EmfPlayer::Play(emf.Bytes(), fromFile);
    EXPECT_EQ(fromFile.ToImage().Pixels, direct.ToImage().Pixels) << scale;

    TMemoryStream s;
    v.SaveBitmap(s, scale, PictureFont());
    const Bmp bmp = ReadBmp(s.Bytes());
    ASSERT_EQ(bmp.Width, direct.Width());
    ASSERT_EQ(bmp.Height, direct.Height());
    for (int y = 0; y < bmp.Height; ++y)
      for (int x = 0; x < bmp.Width; ++x) ASSERT_EQ(bmp.Black(x, y), direct.Pixel(x, y) == 0) << x << "," << y;
  }
}
