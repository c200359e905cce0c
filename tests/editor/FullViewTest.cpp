// The full-screen preview's logic on a document window without widgets.
#include "EditorFixture.h"
#include "FullViewLogic.h"
#include "RasterCanvas.h"
#include "ScreenCursors.h"

#include <gtest/gtest.h>

namespace {

// Drives FullViewLogic through a fake host that counts calls and records cursor ids, over a
// LoneDocument that has no widgets. Show hands the document to the view, sizes the view and paints
// it; the tests then compare origin, extent and pixels with the document's. View and Doc work on
// one document object, so a drag or a zoom made in the view is read back from Doc and from the
// scroll bars of Window.Host.
class FakeFullViewHost : public FullViewHost {
public:
  int Shown = 0;
  std::vector<int> Cursors;
  int Closed = 0;
  void ShowImage() override { ++Shown; }
  void SetCursor(int id) override { Cursors.push_back(id); }
  void Close() override { ++Closed; }
};

constexpr uint32_t Face = 0xF0F0F0;

class FullView : public ::testing::Test {
protected:
  LoneDocument Window{800, 600};
  ChildDLogic& Doc = Window.Doc;
  FakeFullViewHost Host;
  // Members are built in the order they stand: Doc binds to a Window that exists, and View gets a
  // Host already built.
  FullViewLogic View{Host, Face};

  void Show(int width, int height) {
    View.FChild = &Doc;
    View.FormShow(width, height);
    View.PaintDocument();
  }
  bool Black(int x, int y) const { return View.Image().Pixel(x, y) == clBlack; }
  bool AnyBlack(const TRect& r) const {
    for (int y = r.Top; y < r.Bottom; ++y)
      for (int x = r.Left; x < r.Right; ++x)
        if (Black(x, y)) return true;
    return false;
  }
};

}  // namespace

TEST_F(FullView, ShowsTheRealScreenSizeAtEveryZoom) {
  // Extent is the screen size in document units, pixels divided by zoom: 1920 x 1080 at zoom 8
  // shows 240 x 135.
  const struct {
    int Zoom, Width, Height;
    TPoint Extent;
  } cases[] = {{1, 1024, 768, {1024, 768}}, {2, 1920, 1080, {960, 540}}, {8, 1920, 1080, {240, 135}},
               {8, 800, 600, {100, 75}}};
  for (const auto& c : cases) {
    Doc.FScale = static_cast<uint8_t>(c.Zoom);
    Doc.UpdateLayout();
    Doc.SetOrigin({40, 30});
    Show(c.Width, c.Height);
    EXPECT_EQ(View.FOrigin, (TPoint{40, 30}));
    EXPECT_EQ(View.FExtentBR, (TPoint{40 + c.Extent.X, 30 + c.Extent.Y})) << c.Zoom << " " << c.Width;
    EXPECT_EQ(View.Image().Width(), c.Width);
    EXPECT_EQ(View.Image().Pixel(c.Width - 1, c.Height - 1), Face);
  }
}

TEST_F(FullView, DrawsLikeTheDocumentWindowWithoutGridOrSelectionMarks) {
  TVorm& v = *Doc.FVorm;
  TVormObj* a = AddBlock(v, bkSquare, {20, 20, 100, 40}, "Begin");
  TVormObj* b = AddBlock(v, bkRhomb, {20, 80, 100, 120}, "x > 0");
  AddBlock(v, bkPoint, {150, 60, 156, 66});
  Block filled;
  filled.Rect = {120, 20, 200, 40};
  filled.Filled = true;
  v.Add(TVormItem::OfBlock(filled));
  AddLink(v, a, b, {32767, 65535}, {32767, 0}, lsArrowEnd2 | lsDotted);
  AddBlock(v, bkEllipse, {900, 20, 960, 40});  // beyond 800 pixels: still on a wider screen
  Doc.FScale = 1;
  Doc.UpdateLayout();
  Doc.PaintDocument();
  Show(1024, 768);
  const TRasterCanvas& document = Doc.Image();
  int blackSeen = 0;
  // The loops stay inside the document window's own area; the ellipse at 900 lies outside it and
  // is looked for separately below.
  for (int y = 0; y < Doc.FAreaBottomRight.Y; ++y)
    for (int x = 0; x < Doc.FAreaBottomRight.X; ++x) {
      const bool inDocument = document.Pixel(x, y) == clBlack;
      // Only black against not black is compared, so the two pictures may differ in their
      // background colour.
      ASSERT_EQ(Black(x, y), inDocument) << x << "," << y;
      blackSeen += inDocument;
    }
  // Two blank pictures would agree as well, so a fair number of black pixels is asked for.
  EXPECT_GT(blackSeen, 200);
  EXPECT_TRUE(AnyBlack({900, 20, 960, 40}));

  // Selected entries show no handles: the picture stays as it was.
  Doc.FSelection = {a, b};
  const std::vector<uint32_t> before(View.Image().Bits(), View.Image().Bits() + 1024 * 768);
  View.PaintDocument();
  EXPECT_TRUE(std::equal(before.begin(), before.end(), View.Image().Bits()));
}

TEST_F(FullView, DraggingMovesTheWindowsScrollBarsOneUnitPerPixelWithoutRepaintingIt) {
  Doc.FScale = 4;
  Doc.UpdateLayout();
  Doc.SetOrigin({100, 50});
  Show(1024, 768);
  // Taken after Show, so the check at the end counts only paints that the dragging caused.
  const int documentPaints = Window.Host.Shown;
  View.FormMouseDown(500, 500);
  // 30 pixels right and 20 down take 100,50 to 70,30, although a unit is 4 pixels wide at this
  // zoom.
  View.FormMouseMove(530, 520);
  EXPECT_EQ(Doc.FOrigin, (TPoint{70, 30}));
  EXPECT_EQ(Window.Host.HBar.Position, 70);
  EXPECT_EQ(Window.Host.VBar.Position, 30);
  EXPECT_EQ(View.FOrigin, Doc.FOrigin);
  EXPECT_EQ(View.FExtentBR, (TPoint{70 + 256, 30 + 192}));
  View.FormMouseMove(700, 700);  // never below 0
  EXPECT_EQ(Doc.FOrigin, (TPoint{0, 0}));
  // A move counts from the last mouse position, not from the press: from 700,700 back to 600,650
  // adds 100 and 50 to the clamped 0,0. Counted from the press it would stay at 0,0.
  View.FormMouseMove(600, 650);
  EXPECT_EQ(Doc.FOrigin, (TPoint{100, 50}));
  View.FormMouseUp();
  View.FormMouseMove(0, 0);  // no button down: nothing moves
  EXPECT_EQ(Doc.FOrigin, (TPoint{100, 50}));
  EXPECT_FALSE(View.FDragging);
  EXPECT_EQ(Window.Host.Shown, documentPaints);
  EXPECT_EQ(Host.Cursors, (std::vector<int>{crHand, crHandClosed, crHand}));
}

TEST_F(FullView, ZoomMenuSetsTheWindowsZoomWhichItKeeps) {
  Show(1024, 768);
  EXPECT_EQ(View.PopupMenu1Popup(), 2);
  View.x11Click(4);
  EXPECT_EQ(Doc.FScale, 4);
  EXPECT_EQ(Doc.FontSize(), 20);
  EXPECT_EQ(View.FExtentBR, (TPoint{256, 192}));
  EXPECT_EQ(View.PopupMenu1Popup(), 4);
  Doc.FScale = 3;
  // No menu entry stands for zoom 3, so the answer is 0.
  EXPECT_EQ(View.PopupMenu1Popup(), 0);

  // Zooming in past the end of the plane keeps the origin inside the scroll range.
  Doc.FScale = 8;
  Doc.UpdateLayout();
  Doc.SetOrigin({65500, 65500});
  // At zoom 1 the window covers eight times as many units as at zoom 8, so an origin near the far
  // end can fall outside the new scroll range.
  View.x11Click(1);
  EXPECT_EQ(Doc.FOrigin.X, Window.Host.HBar.Position);
  EXPECT_LE(Doc.FOrigin.X, Window.Host.HBar.Max);
  EXPECT_EQ(View.FOrigin, Doc.FOrigin);
}

TEST_F(FullView, EscAndExitCloseOtherKeysDoNothing) {
  Show(640, 480);
  View.FormKeyDown('A');
  EXPECT_EQ(Host.Closed, 0);
  View.FormKeyDown(FullViewLogic::KeyEscape);
  EXPECT_EQ(Host.Closed, 1);
  View.Exit1Click();
  EXPECT_EQ(Host.Closed, 2);
}
