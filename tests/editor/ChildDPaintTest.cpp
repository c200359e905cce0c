// Pixels of the document window: blocks, links, selection handles, the grid, zoom and scroll.
#include "EditorFixture.h"
#include "RasterCanvas.h"

#include <gtest/gtest.h>

namespace {

constexpr uint32_t Background = 0xC0C0C0;

// Tests add blocks and links, call Paint, then read pixels back from the document's image. A
// change made after Paint, such as a new selection, shows only after another PaintDocument.
class Painting : public ::testing::Test {
protected:
  LoneDocument W{416, 316};  // drawing area 400 by 300 pixels
  ChildDLogic& Doc = W.Doc;

  uint32_t Px(int x, int y) { return Doc.Image().Pixel(x, y); }
  bool Black(int x, int y) { return Px(x, y) == 0x000000; }
  TVormObj* Add(uint8_t kind, TRect r) { return AddBlock(*Doc.FVorm, kind, r); }
  // The origin is in document units, not pixels. Leaving it out scrolls back to (0, 0), so a
  // second Paint in the same test does not inherit the earlier scroll position.
  void Paint(uint8_t scale, TPoint origin = {0, 0}) {
    Doc.FScale = scale;
    Doc.UpdateLayout();
    Doc.ScrollBar1Scroll(origin.X);
    Doc.ScrollBar2Scroll(origin.Y);
    Doc.PaintDocument();
  }
  // A 4 by 4 black handle centred on (x, y), with no black ring around it.
  bool HandleAt(int x, int y) {
    // The offsets run from -2 to 1, so a handle at (20, 40) covers columns 18 to 21 and rows 38 to
    // 41.
    for (int dy = -2; dy <= 1; ++dy)
      for (int dx = -2; dx <= 1; ++dx)
        if (!Black(x + dx, y + dy)) return false;
    return true;
  }
  // Both y0 and y1 are counted.
  int BlackInColumn(int x, int y0, int y1) {
    int n = 0;
    for (int y = y0; y <= y1; ++y) n += Black(x, y);
    return n;
  }
};

}  // namespace

TEST_F(Painting, BackgroundFillsTheWholeClient) {
  Paint(2);
  EXPECT_EQ(Px(0, 0), Background);
  // This is the last pixel of the 416 by 316 window, outside the 400 by 300 drawing area, so the
  // fill must not stop at that area.
  EXPECT_EQ(Px(415, 315), Background);
  EXPECT_GT(W.Host.Shown, 0);
}

TEST_F(Painting, SelectedBlocksShowHandlesOfOneSizeAtEveryZoom) {
  TVormObj* square = Add(bkSquare, {10, 10, 40, 30});
  for (uint8_t scale : {1, 2, 8}) {
    // The previous zoom's pass left the square selected, which would spoil the check for missing
    // handles.
    Doc.FSelection.clear();
    Paint(scale);
    const int L = 10 * scale, T = 10 * scale, R = 40 * scale, B = 30 * scale;
    EXPECT_TRUE(Black(L, T + 5)) << "outline";
    EXPECT_FALSE(Black(L - 2, T - 2)) << "no handles while not selected";
    Doc.FSelection = {square};
    Doc.PaintDocument();
    const int mx = (L + R) / 2, my = (T + B) / 2;
    for (TPoint p : {TPoint{L, T}, {R, T}, {R, B}, {L, B}, {mx, T}, {R, my}, {mx, B}, {L, my}})
      EXPECT_TRUE(HandleAt(p.X, p.Y)) << "zoom " << int(scale) << " at " << p.X << "," << p.Y;
    // The corner handle starts at L - 2, so this is the first pixel diagonally outside it.
    EXPECT_FALSE(Black(L - 3, T - 3));
    // Row T - 2 lies above the outline, so only a handle wider than 4 pixels could blacken this
    // pixel.
    EXPECT_FALSE(Black(L + 2, T - 2)) << "a handle is 4 pixels wide at every zoom";
  }
}

TEST_F(Painting, EllipseAndRhombShowFourHandles) {
  TVormObj* ellipse = Add(bkEllipse, {10, 10, 50, 30});
  TVormObj* rhomb = Add(bkRhomb, {60, 10, 100, 30});
  Doc.FSelection = {ellipse, rhomb};
  Paint(2);
  // At zoom 2 the ellipse fills (20, 20)-(100, 60), and the handles sit at the middles of that
  // rectangle's sides.
  for (TPoint p : {TPoint{20, 40}, {60, 20}, {100, 40}, {60, 60}}) EXPECT_TRUE(HandleAt(p.X, p.Y));
  EXPECT_FALSE(HandleAt(20, 20)) << "no corner handle on an ellipse";
  for (TPoint p : {TPoint{160, 20}, {120, 40}, {160, 60}, {200, 40}}) EXPECT_TRUE(HandleAt(p.X, p.Y));
  // The rhomb's rectangle starts at (120, 20). A corner handle there would cover 118 to 121 by 18
  // to 21 and so include this pixel.
  EXPECT_FALSE(Black(119, 19));
}

TEST_F(Painting, PointIsABlackDotWithoutHandles) {
  // At zoom 2 the rectangle becomes (40, 40)-(48, 48), which puts the dot's centre at (44, 44).
  TVormObj* point = Add(bkPoint, {20, 20, 24, 24});
  Paint(2);
  EXPECT_TRUE(Black(44, 44));
  EXPECT_TRUE(Black(42, 44));
  EXPECT_FALSE(Black(39, 39));
  Doc.FSelection = {point};
  Doc.PaintDocument();
  EXPECT_TRUE(Black(44, 44));
  // Handles at the corners (40, 40) and (48, 48) would reach out to 38 and to 49, so these two
  // pixels rule out both.
  EXPECT_FALSE(Black(38, 38));
  EXPECT_FALSE(Black(49, 49));
}

TEST_F(Painting, TextBlockShowsOnlyWhenSelectedAsADottedFrame) {
  TVormObj* text = Add(bkText, {10, 10, 60, 30});
  Paint(2);
  int black = 0;
  for (int x = 20; x < 120; ++x) black += Black(x, 20);
  EXPECT_EQ(black, 0);
  Doc.FSelection = {text};
  Doc.PaintDocument();
  // Between the handles the frame is dotted: black and gaps.
  black = 0;
  // The corner handle ends at column 21 and the one at the top side's middle, x = 70, begins at
  // 68. Columns 24 to 65 therefore hold the frame alone, 42 pixels of it.
  for (int x = 24; x < 66; ++x) black += Black(x, 20);
  EXPECT_GT(black, 10);
  EXPECT_LT(black, 42 - 10);
  EXPECT_TRUE(HandleAt(20, 20));
  EXPECT_TRUE(HandleAt(120, 60));
}

TEST_F(Painting, SelectedLinkShowsHandlesAtItsEnds) {
  TVormObj* a = Add(bkSquare, {10, 10, 30, 30});
  TVormObj* b = Add(bkSquare, {100, 10, 120, 30});
  // Positions are fractions of the end block's size out of 65535. {65535, 32767} is the middle of
  // a's right side, (30, 20) or pixel (60, 40); {0, 32767} is the middle of b's left side, pixel
  // (200, 40).
  TVormObj* link = AddLink(*Doc.FVorm, a, b, {65535, 32767}, {0, 32767});
  Paint(2);
  EXPECT_TRUE(Black(100, 40));
  EXPECT_FALSE(HandleAt(60, 40));
  Doc.FSelection = {link};
  Doc.PaintDocument();
  EXPECT_TRUE(HandleAt(60, 40));
  EXPECT_TRUE(HandleAt(200, 40));
}

TEST_F(Painting, GridDotsAreAnchoredToTheWindowNotTheDocument) {
  Doc.FShowGrid = true;
  Paint(2);
  // Dots stand 10 pixels apart at zoom 2 and 20 at zoom 4, which is 5 document units either way.
  for (TPoint p : {TPoint{0, 0}, {10, 0}, {10, 10}, {400, 300}}) EXPECT_TRUE(Black(p.X, p.Y)) << p.X << "," << p.Y;
  EXPECT_FALSE(Black(5, 5));
  EXPECT_FALSE(Black(1, 0));
  // Scrolling by 3 units shifts the document 6 pixels. A grid tied to the document would now have
  // dots at 4 and 14, while the one tied to the window keeps its dot at 10.
  Paint(2, {3, 3});
  EXPECT_TRUE(Black(10, 10));
  EXPECT_FALSE(Black(6, 6));
  Paint(4);
  EXPECT_TRUE(Black(20, 20));
  EXPECT_FALSE(Black(10, 10));
  Doc.FPanning = true;
  Doc.PaintDocument();
  EXPECT_FALSE(Black(20, 20)) << "no grid while panning";
}

TEST_F(Painting, ZoomAndScrollMapTheOutline) {
  Add(bkSquare, {100, 100, 150, 120});
  // Each pixel is (unit - origin) * zoom: the left side is (100 - 90) * 4 = 40 and the top is (100
  // - 95) * 4 = 20.
  Paint(4, {90, 95});
  // Pixel rectangle (40, 20)-(240, 100), right column and bottom row left out.
  EXPECT_TRUE(Black(40, 50));
  EXPECT_TRUE(Black(239, 50));
  EXPECT_FALSE(Black(240, 50));
  EXPECT_TRUE(Black(100, 20));
  EXPECT_TRUE(Black(100, 99));
  EXPECT_FALSE(Black(100, 50));
  EXPECT_FALSE(Black(39, 50));
}

TEST_F(Painting, EntriesOnlyPartlyInViewAreDrawn) {
  Add(bkSquare, {50, 10, 150, 40});
  TVormObj* left = Add(bkSquare, {0, 200, 10, 210});
  TVormObj* right = Add(bkSquare, {2000, 200, 2010, 210});
  AddLink(*Doc.FVorm, left, right, {65535, 32767}, {0, 32767});
  // The view now covers units 100 to 499 across. The block's left side falls at pixel -50 and its
  // last column at 49, while the link runs from -90 to 1900 at y = 205.
  Paint(1, {100, 0});
  EXPECT_TRUE(Black(49, 20)) << "the block's right side";
  EXPECT_TRUE(Black(0, 10));
  EXPECT_TRUE(Black(200, 205)) << "a link crossing the view with both ends outside";
}

TEST_F(Painting, LinksHungOnLinksAreDrawnWhereverTheyStandInTheList) {
  // A link far below the view carries a link that rises into the view, to a block in it.
  TVormObj* left = Add(bkSquare, {0, 1000, 10, 1010});
  TVormObj* right = Add(bkSquare, {400, 1000, 410, 1010});
  TVormObj* carrier = AddLink(*Doc.FVorm, left, right, {65535, 32767}, {0, 32767});
  TVormObj* top = Add(bkSquare, {195, 20, 215, 30});
  // The hung link starts halfway along the carrier, which spans x = 10 to 400 at y = 1005, and
  // ends at the middle of top's lower side.
  AddLink(*Doc.FVorm, carrier, top, {32767, 0}, {32767, 65535});
  Paint(1);
  // The hung link runs from (205, 1005) up to (205, 30).
  EXPECT_TRUE(Black(205, 100));
  EXPECT_TRUE(Black(205, 250));

  // The same with the hung link standing before the link it hangs on.
  Doc.FVorm->Clear();
  left = Add(bkSquare, {0, 1000, 10, 1010});
  right = Add(bkSquare, {400, 1000, 410, 1010});
  top = Add(bkSquare, {195, 20, 215, 30});
  Link carrierData;
  carrierData.End1 = left, carrierData.End2 = right, carrierData.Pos1 = {65535, 32767}, carrierData.Pos2 = {0, 32767};
  Doc.FVorm->Add(TVormItem::OfLink(carrierData));
  Link hung;
  // The carrier is entry 3, after the three blocks. It must be fetched before the Insert below,
  // which takes place 3 for the hung link and moves the carrier to 4.
  hung.End1 = Doc.FVorm->GetItem(3), hung.End2 = top, hung.Pos1 = {32767, 0}, hung.Pos2 = {32767, 65535};
  Doc.FVorm->Insert(3, TVormItem::OfLink(hung));
  Paint(1);
  EXPECT_TRUE(Black(205, 100));
}

TEST_F(Painting, DocumentWaveIsDrawnPerScreenColumn) {
  // The same pixel rectangle (0, 0)-(80, 40) at zoom 1 and at zoom 2.
  for (uint8_t scale : {1, 2}) {
    Doc.FVorm->Clear();
    // Dividing by the zoom keeps the pixel size equal: 40 by 20 units at zoom 2 is again 80 by 40.
    Add(bkDocument, {0, 0, 80 / scale, 40 / scale});
    Paint(scale);
    EXPECT_TRUE(Black(20, 40)) << int(scale);
    EXPECT_TRUE(Black(60, 30)) << int(scale);
    // Starting at 1 leaves out the left and top sides, so only the wave is counted. Exactly one
    // black pixel per column means the curve has neither holes nor doubled steps at either zoom.
    for (int x = 1; x < 80; ++x) EXPECT_EQ(BlackInColumn(x, 1, 41), 1) << "zoom " << int(scale) << " column " << x;
  }
}

TEST_F(Painting, DottedDocumentWaveDashesCountScreenColumns) {
  TVormObj* doc = Add(bkDocument, {10, 10, 60, 30});
  doc->AsBlock()->Data.Dotted = true;
  // Origin 0 puts L at 20, so x starts at 21 and the first-dash loop has nothing to check. Origin
  // 1 puts L at 18 and the first dash covers columns 19 and 20. Both then expect the gap at 21 to
  // 24, because the dashes follow screen columns and not the block's edge.
  for (int origin : {0, 1}) {
    Paint(2, {origin, 0});
    const int L = (10 - origin) * 2, T = 20, B = 60;
    // The first dash ends at the first multiple of 4, then 4 columns are left out, 4 drawn.
    int x = L + 1;
    while (x % 4 != 1) EXPECT_EQ(BlackInColumn(x++, T + 1, B + 1), 1) << "first dash, column " << x;
    for (int k = 0; k < 4; ++k, ++x) EXPECT_EQ(BlackInColumn(x, T + 1, B + 1), 0) << "gap, column " << x;
    for (int k = 0; k < 4; ++k, ++x) EXPECT_EQ(BlackInColumn(x, T + 1, B + 1), 1) << "dash, column " << x;
  }
}

TEST_F(Painting, ParallelogramHandlesAreItsVerticesAndTheMiddlesOfItsSides) {
  // Pixel rectangle (20, 20)-(80, 50): the slant is Round(60 / 6) = 10 pixels.
  Doc.FSelection = {Add(bkParallelogram, {10, 10, 40, 25})};
  Paint(2);
  // The first four points are the vertices. The others are side middles: (20 + 30) / 2 = 25 and
  // (80 + 70) / 2 = 75 on the slanted sides, (30 + 80) / 2 = 55 on top and (20 + 70) / 2 = 45
  // below.
  for (TPoint p : {TPoint{20, 50}, {30, 20}, {80, 20}, {70, 50}, {25, 35}, {55, 20}, {75, 35}, {45, 50}})
    EXPECT_TRUE(HandleAt(p.X, p.Y)) << p.X << "," << p.Y;
  EXPECT_FALSE(HandleAt(20, 20)) << "no handle at the rectangle's free corner";
}

TEST_F(Painting, DottedCommentShowsASolidBracketAndAMissingKindNothing) {
  TVormObj* comment = Add(bkComment, {10, 10, 60, 40});
  comment->AsBlock()->Data.Dotted = true;
  TVormObj* missing = Add(bkMissingUserBlock, {100, 10, 150, 40});
  Paint(2);
  // The bracket's back runs down x = 20 from y = 20 to its lower arm at 80, without gaps.
  EXPECT_EQ(BlackInColumn(20, 20, 80), 61);
  EXPECT_EQ(BlackInColumn(20, 81, 90), 0);
  Doc.FSelection = {comment, missing};
  Doc.PaintDocument();
  EXPECT_TRUE(HandleAt(120, 20)) << "a selected Comment has its frame's handles";
  EXPECT_TRUE(HandleAt(70, 80));
  EXPECT_TRUE(HandleAt(120, 50));
  int black = 0;
  // The missing block's rectangle is (200, 20)-(300, 80). The scan goes 4 pixels beyond it to
  // catch handles, which stick out by 2, and stays clear of the Comment's handles, which end at
  // column 121.
  for (int y = 16; y < 85; ++y)
    for (int x = 196; x < 305; ++x) black += Black(x, y);
  EXPECT_EQ(black, 0) << "a block whose user block is missing shows nothing, selected or not";
}
