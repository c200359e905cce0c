// Mouse editing played as press, move and release on the document window's logic.
#include "EditorFixture.h"
#include "Func.h"
#include "RasterCanvas.h"
#include "ScreenCursors.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Fixture for mouse input in window pixels. As Doc and V refer into W, W must remain the first
// member.
class Mouse : public ::testing::Test {
protected:
  LoneDocument W{416, 316};  // drawing area 400 by 300 pixels
  ChildDLogic& Doc = W.Doc;
  TVorm& V = *Doc.FVorm;

  // The requested origin is only a wish: the scroll bars limit it, so tests at the far end read
  // FOrigin or convert with DocToScreen.
  void Zoom(uint8_t scale, TPoint origin = {0, 0}) {
    Doc.FScale = scale;
    Doc.UpdateLayout();
    Doc.ScrollBar1Scroll(origin.X);
    Doc.ScrollBar2Scroll(origin.Y);
  }
  void Tool(uint8_t tool, uint8_t kind = bkSquare) {
    W.Services.Tools_.FTool = tool;
    W.Services.Tools_.FBlockKind = kind;
  }
  void Press(int x, int y, TShiftState s = {}, TMouseButton b = mbLeft) { Doc.FormMouseDown(b, s, x, y); }
  void Move(int x, int y, TShiftState s = {}) { Doc.FormMouseMove(s, x, y); }
  void Release(int x, int y, TShiftState s = {}, TMouseButton b = mbLeft) { Doc.FormMouseUp(b, s, x, y); }
  // The move before the release matters, since some drags end where the last move was and not at
  // the release.
  void Drag(TPoint from, TPoint to, TShiftState s = {}) {
    Press(from.X, from.Y, s);
    Move(to.X, to.Y, s);
    Release(to.X, to.Y, s);
  }
  std::vector<uint32_t> Pixels() const { return ::Pixels(Doc); }
  const TRect& RectOf(const TVormObj* e) const { return e->AsBlock()->Data.Rect; }
};

constexpr TShiftState Shift{true, false};

}  // namespace

TEST_F(Mouse, BlockToolMakesABlockOnlyBeyondItsThresholdsYetAlwaysMarksTheDocument) {
  struct Case {
    int dx, dy;
    bool made;
  };
  // The drag must exceed 20 pixels across and 10 down, in either direction. The limits count in
  // pixels: at zoom 2 the made block is only 10 units wide.
  for (const Case c : {Case{21, 11, true}, Case{20, 11, false}, Case{21, 10, false}, Case{-21, -11, true}}) {
    LoneDocument w(416, 316);
    w.Doc.FScale = 2;
    w.Doc.UpdateLayout();
    w.Services.Tools_ = {etBlock, bkEllipse};
    w.Doc.FormMouseDown(mbLeft, {}, 100, 100);
    EXPECT_EQ(w.Doc.FMouseState, msCreateBlock);
    EXPECT_EQ(w.Host.Panel[0], "(50, 50)");
    w.Doc.FormMouseMove({}, 100 + c.dx, 100 + c.dy);
    w.Doc.FormMouseUp(mbLeft, {}, 100 + c.dx, 100 + c.dy);
    EXPECT_TRUE(w.Doc.FModified) << c.dx << "x" << c.dy;
    EXPECT_EQ(w.Doc.FMouseState, msNone);
    ASSERT_EQ(w.Doc.FVorm->GetCount(), c.made ? 1 : 0) << c.dx << "x" << c.dy;
    if (!c.made) continue;
    TVormObj* b = w.Doc.FVorm->GetItem(0);
    const Block& data = b->AsBlock()->Data;
    EXPECT_EQ(data.Kind, bkEllipse);
    // 21 pixels at zoom 2 are 10.5 units, rounded to the even 10; 11 pixels give 6.
    const TRect expected = c.dx > 0 ? TRect{50, 50, 60, 56} : TRect{40, 44, 50, 50};
    EXPECT_EQ(data.Rect, expected);
    EXPECT_EQ(w.Doc.FSelection, std::vector<TVormObj*>{b});
    EXPECT_TRUE(w.Host.MemoShown);
    EXPECT_TRUE(w.Doc.FCanUndo);
    EXPECT_EQ(w.Services.Clicked, std::vector<int>{etSelect});
    EXPECT_EQ(w.Doc.FVorm->ObjectAt(MidPoint({expected.Left, expected.Top}, {expected.Right, expected.Bottom})), b);
  }
}

// The drag is 50 to the right and 30 up. The smaller difference sets the length and also the sign
// for both directions, so the block grows to the left although the pointer went right.
TEST_F(Mouse, ShiftSquaresTheNewBlockOnTheSideOfTheSmallerDifference) {
  Zoom(1);
  Tool(etBlock);
  Press(200, 200, Shift);
  Move(250, 170, Shift);
  EXPECT_EQ(Doc.FDragPoint, (TPoint{170, 170}));
  EXPECT_EQ(W.Host.Panel[1], "(-30, -30)");
  Release(250, 170, Shift);
  ASSERT_EQ(V.GetCount(), 1);
  EXPECT_EQ(RectOf(V.GetItem(0)), (TRect{170, 170, 200, 200}));
  EXPECT_EQ(W.Host.Panel[1], "");
}

TEST_F(Mouse, BlockToolPressOnAnObjectDoesNothingAndNewBlocksStayOnThePlane) {
  Zoom(1);
  Tool(etBlock);
  AddBlock(V, bkSquare, {10, 10, 60, 40});
  Press(20, 20);
  EXPECT_EQ(Doc.FMouseState, msNone);
  Release(80, 80);
  EXPECT_EQ(V.GetCount(), 1);
  EXPECT_FALSE(Doc.FModified);

  // At the far end of the plane a drag past the window's edge stops at 65535.
  Zoom(1, {65535, 65535});
  // The view cannot scroll as far as requested, so the expected rectangle is built from the origin
  // it reached.
  const TPoint origin = Doc.FOrigin;
  Press(300, 200);
  Release(700, 500);
  ASSERT_EQ(V.GetCount(), 2);
  EXPECT_EQ(RectOf(V.GetItem(1)), (TRect{origin.X + 300, origin.Y + 200, 65535, 65535}));
}

// The steps build on each other: the selection left by one press is the starting point of the
// next. The order within FSelection is compared too.
TEST_F(Mouse, SelectPressesPickReplaceAndDropEntries) {
  Zoom(1);
  TVormObj* a = AddBlock(V, bkSquare, {10, 10, 60, 40});
  TVormObj* b = AddBlock(V, bkSquare, {100, 10, 150, 40});
  TVormObj* l = AddLink(V, a, b);
  // A link alone is selected and starts no move.
  Press(80, 25);
  EXPECT_EQ(Doc.FSelection, std::vector<TVormObj*>{l});
  EXPECT_EQ(Doc.FMouseState, msNone);
  Release(80, 25);
  Press(20, 20, Shift);
  EXPECT_EQ(Doc.FSelection, (std::vector<TVormObj*>{l, a}));
  EXPECT_EQ(Doc.FMouseState, msMove);
  Release(20, 20, Shift);
  // Shift on a selected block takes it out; a plain press on a selected one keeps the rest.
  Press(20, 20, Shift);
  EXPECT_EQ(Doc.FSelection, std::vector<TVormObj*>{l});
  Release(20, 20);
  Press(110, 20);
  EXPECT_EQ(Doc.FSelection, std::vector<TVormObj*>{b});
  Release(110, 20);
  Doc.FSelection = {a, b};
  Press(110, 20);
  EXPECT_EQ(Doc.FSelection, (std::vector<TVormObj*>{a, b}));
  Release(110, 20);
  // Empty space empties the selection unless Shift is held.
  Press(300, 200, Shift);
  EXPECT_EQ(Doc.FSelection.size(), 2u);
  Release(300, 200);
  Press(300, 200);
  EXPECT_TRUE(Doc.FSelection.empty());
  EXPECT_EQ(Doc.FMouseState, msSelectRect);
}

// Dragging draws an outline only; the blocks change at the release.
TEST_F(Mouse, MoveDragsTheSelectionOutlineAndMovesTheBlocksByTheOffsetInUnits) {
  Zoom(2);
  TVormObj* a = AddBlock(V, bkSquare, {10, 10, 40, 30});
  TVormObj* b = AddBlock(V, bkSquare, {60, 10, 90, 30});
  TVormObj* l = AddLink(V, a, b);
  Doc.FSelection = {a, b, l};
  Doc.PaintDocument();
  const std::vector<uint32_t> painted = Pixels();
  Press(30, 30);
  ASSERT_EQ(Doc.FMouseState, msMove);
  const std::vector<uint32_t> outlined = Pixels();
  EXPECT_NE(outlined, painted);
  Move(77, 51);
  EXPECT_NE(Pixels(), outlined);
  // Back at the press point the outline drawn there again is all that differs from the repaint.
  Move(30, 30);
  EXPECT_EQ(Pixels(), outlined);
  EXPECT_EQ(V.GetItem(0)->AsBlock()->Data.Rect, (TRect{10, 10, 40, 30})) << "nothing moves while dragging";
  Move(77, 51);
  Release(77, 51);
  // 47 and 21 pixels: ScreenToDoc(77, 51) - ScreenToDoc(30, 30) = (38, 26) - (15, 15).
  EXPECT_EQ(RectOf(a), (TRect{33, 21, 63, 41}));
  EXPECT_EQ(RectOf(b), (TRect{83, 21, 113, 41}));
  EXPECT_EQ(V.EndPoint(l->AsLink()->Data.Pos1, a), (TPoint{63, 31}));
  EXPECT_TRUE(Doc.FModified);
  EXPECT_TRUE(Doc.FCanUndo);
  EXPECT_EQ(V.ObjectAt({100, 30}), b);
  // This point was inside b before the move, so the old place must no longer be hit.
  EXPECT_EQ(V.ObjectAt({70, 15}), nullptr);
}

// The offset is cut for the group as a whole, which keeps the blocks' distances.
TEST_F(Mouse, AMoveKeepsTheGroupOnThePlaneAndAStillMoveTakesNoUndo) {
  Zoom(1);
  TVormObj* a = AddBlock(V, bkSquare, {10, 10, 40, 30});
  TVormObj* b = AddBlock(V, bkSquare, {50, 5, 80, 30});
  Doc.FSelection = {a, b};
  Press(20, 20);
  Release(20, 20);
  EXPECT_TRUE(Doc.FModified);
  EXPECT_FALSE(Doc.FCanUndo);
  // The pointer asks for (-220, -320), but a is 10 units from the left edge and b is 5 from the
  // top, so both move by (-10, -5).
  Drag({20, 20}, {-200, -300});
  EXPECT_EQ(RectOf(a), (TRect{0, 5, 30, 25}));
  EXPECT_EQ(RectOf(b), (TRect{40, 0, 70, 25}));

  Zoom(1, {65535, 65535});
  // Only a is selected, since b would otherwise take part in limiting the offset.
  Doc.FSelection = {a};
  V.SetBlockRect(a, {65500, 65500, 65530, 65520});
  const TPoint at = Doc.DocToScreen({65510, 65510});
  Drag(at, {at.X + 100, at.Y + 100});
  // a has 5 units left to the right and 15 below, so the 100 by 100 drag ends there.
  EXPECT_EQ(RectOf(a), (TRect{65505, 65515, 65535, 65535}));
}

TEST_F(Mouse, ShiftRubberBandAddsEachEntryOnceAndAFollowingMoveMovesEachOnce) {
  Zoom(1);
  TVormObj* a = AddBlock(V, bkSquare, {10, 10, 40, 30});
  TVormObj* b = AddBlock(V, bkSquare, {60, 10, 90, 30});
  TVormObj* c = AddBlock(V, bkSquare, {10, 100, 40, 130});
  Doc.FSelection = {b};
  Press(5, 5, Shift);
  Move(95, 35, Shift);
  EXPECT_EQ(W.Host.Panel[1], "(90, 30)");
  // Had the release counted, the band would have reached c as well.
  Release(300, 300, Shift);  // the band ends where the last move was
  EXPECT_EQ(Doc.FSelection, (std::vector<TVormObj*>{b, a}));
  Drag({20, 20}, {25, 27});
  // b was selected before the band enclosed it. If it were listed twice, the offset of (5, 7)
  // could be applied to it twice.
  EXPECT_EQ(RectOf(a), (TRect{15, 17, 45, 37}));
  EXPECT_EQ(RectOf(b), (TRect{65, 17, 95, 37}));
  EXPECT_EQ(RectOf(c), (TRect{10, 100, 40, 130}));
  // Without Shift the band replaces the selection.
  Drag({5, 95}, {50, 140});
  EXPECT_EQ(Doc.FSelection, std::vector<TVormObj*>{c});
}

// While the pointer is in an edge zone each move scrolls by one unit, at any of the three zooms.
// FDownPoint is in pixels, so it has to shift with the view to keep the band's anchor on its unit.
TEST_F(Mouse, RubberBandScrollsAtTheEdgesAndItsAnchorStaysOnTheSameUnit) {
  for (uint8_t scale : {1, 2, 4}) {
    Zoom(scale, {3, 2});
    Press(100, 100);
    const TPoint anchor = Doc.ScreenToDoc(Doc.FDownPoint);
    // More moves than there are units to scroll, so the origin must also stop at 0.
    for (int i = 0; i < 5; ++i) Move(0, 150);
    EXPECT_EQ(Doc.FOrigin, (TPoint{0, 2})) << "scale " << int(scale);
    for (int i = 0; i < 5; ++i) Move(150, -3);
    EXPECT_EQ(Doc.FOrigin, (TPoint{0, 0}));
    EXPECT_EQ(Doc.ScreenToDoc(Doc.FDownPoint), anchor) << "scale " << int(scale);
    EXPECT_EQ(W.Host.VBar.Position, 0);
    // The lower zone lies over the horizontal scroll bar.
    Move(150, Doc.ClientHeight() - 10);
    EXPECT_EQ(Doc.FOrigin, (TPoint{0, 1}));
    Move(Doc.ClientWidth() - 10, 150);
    EXPECT_EQ(Doc.FOrigin, (TPoint{1, 1}));
    EXPECT_EQ(Doc.ScreenToDoc(Doc.FDownPoint), anchor);
    Release(150, 150);
  }
}

TEST_F(Mouse, ResizeFollowsTheHandleWithinTheMinimumSizeAndThePlane) {
  struct Case {
    TRect start;
    TPoint handlePoint;  // where the handle is grabbed
    TPoint to;           // where the pointer goes, in units
    uint8_t handle;
    int cursor;
    TRect expected;
  };
  // In these cases handle 1 is the top side, 2 the top right corner, 4 the bottom right, 5 the
  // bottom, 7 the left side and 8 the top left. The opposite side stays put and the size is held
  // to at least 20 by 10: dragging the left edge to 190 with the right one at 200 stops at 180.
  const Case cases[] = {
      {{100, 100, 200, 150}, {200, 150}, {260, 170}, 4, crSizeNWSE, {100, 100, 260, 170}},
      {{100, 100, 200, 150}, {150, 100}, {170, 145}, 1, crSizeNS, {100, 140, 200, 150}},
      {{100, 100, 200, 150}, {100, 100}, {190, 20}, 8, crSizeNWSE, {180, 20, 200, 150}},
      {{100, 100, 200, 150}, {200, 100}, {110, 300}, 2, crSizeNESW, {100, 140, 120, 150}},
      {{100, 100, 200, 150}, {100, 125}, {-50, 0}, 7, crSizeWE, {0, 100, 200, 150}},
      {{100, 100, 200, 150}, {150, 150}, {0, 0}, 5, crSizeNS, {100, 100, 200, 110}},
      // Too low for the minimum height: the top stays on the plane.
      {{100, 5, 200, 8}, {150, 5}, {150, -40}, 1, crSizeNS, {100, 0, 200, 8}},
  };
  for (const Case& c : cases) {
    LoneDocument w(416, 316);
    w.Doc.FScale = 1;
    w.Doc.UpdateLayout();
    TVormObj* b = AddBlock(*w.Doc.FVorm, bkSquare, c.start);
    w.Doc.FSelection = {b};
    w.Doc.PaintDocument();
    w.Doc.FormMouseDown(mbLeft, {}, c.handlePoint.X, c.handlePoint.Y);
    EXPECT_EQ(w.Doc.FMouseState, msResize) << int(c.handle);
    EXPECT_EQ(w.Doc.FHandle, c.handle);
    EXPECT_EQ(w.Host.Cursor, c.cursor);
    EXPECT_TRUE(w.Doc.FCanUndo) << "the press takes the undo snapshot";
    w.Doc.FormMouseMove({}, c.to.X, c.to.Y);
    // Unlike a move, a resize changes the block during the drag, which is why the snapshot has to
    // come at the press.
    EXPECT_EQ(b->AsBlock()->Data.Rect, c.expected) << "handle " << int(c.handle);
    EXPECT_FALSE(w.Doc.FModified);
    w.Doc.FormMouseUp(mbLeft, {}, c.to.X, c.to.Y);
    EXPECT_TRUE(w.Doc.FModified);
    EXPECT_EQ(w.Doc.FResizeObj, nullptr);
    // The top left handle is found at the new corner, so hit testing follows the new size.
    EXPECT_EQ(w.Doc.FVorm->HandleAt({c.expected.Left, c.expected.Top}, w.Doc.FHandle), b);
  }
}

TEST_F(Mouse, ResizeByTheBottomRightHandleStopsAtThePlanesEdge) {
  Zoom(2, {65535, 65535});
  TVormObj* b = AddBlock(V, bkSquare, {65450, 65450, 65500, 65480});
  Doc.FSelection = {b};
  Press(Doc.DocToScreen({65500, 65480}).X, Doc.DocToScreen({65500, 65480}).Y);
  ASSERT_EQ(Doc.FMouseState, msResize);
  // Only X lies beyond the plane, so X stops at 65535 while Y still reaches 65490.
  const TPoint beyond = Doc.DocToScreen({65600, 65490});
  Move(beyond.X, beyond.Y);
  Release(beyond.X, beyond.Y);
  EXPECT_EQ(RectOf(b), (TRect{65450, 65450, 65535, 65490}));
}

// A second button or the loss of the mouse capture ends the drag in progress. What was already
// applied, a resize, stays; what was only drawn, a move, is dropped.
TEST_F(Mouse, AnotherButtonEndsADragCleanly) {
  Zoom(1);
  TVormObj* a = AddBlock(V, bkSquare, {100, 100, 200, 150});
  Doc.PaintDocument();
  const std::vector<uint32_t> painted = Pixels();

  // A resize is kept and counts as a change.
  Doc.FSelection = {a};
  Doc.PaintDocument();
  const std::vector<uint32_t> selected = Pixels();
  Press(200, 150);
  Move(230, 170);
  Press(231, 171, {}, mbRight);
  EXPECT_EQ(Doc.FMouseState, msNone);
  EXPECT_EQ(Doc.FResizeObj, nullptr);
  EXPECT_TRUE(Doc.FModified);
  EXPECT_EQ(RectOf(a), (TRect{100, 100, 230, 170}));
  EXPECT_EQ(W.Host.Cursor, crDefault);
  EXPECT_EQ(Doc.FDownPoint, (TPoint{231, 171})) << "pixels of the press, for the context menu";
  // The drag is over, so the releases of both buttons must change nothing more.
  Release(231, 171, {}, mbRight);
  Release(231, 171);
  EXPECT_EQ(RectOf(a), (TRect{100, 100, 230, 170}));

  // A move is dropped and its outline is gone.
  Doc.FModified = false;
  // Back to the rectangle at which the selected picture was taken, so that the two can be
  // compared.
  V.SetBlockRect(a, {100, 100, 200, 150});
  Doc.PaintDocument();
  Press(150, 120);
  Move(180, 140);
  Press(180, 140, {}, mbMiddle);
  Release(180, 140);
  EXPECT_EQ(RectOf(a), (TRect{100, 100, 200, 150}));
  EXPECT_EQ(Pixels(), selected);
  EXPECT_FALSE(Doc.FModified);

  // Panning ends and the grid comes back.
  Doc.FSelection.clear();
  Tool(etMoveDocument);
  Press(100, 100);
  EXPECT_TRUE(Doc.FPanning);
  Doc.MouseCaptureLost();
  EXPECT_FALSE(Doc.FPanning);
  EXPECT_EQ(Doc.FMouseState, msNone);
  EXPECT_EQ(Pixels(), painted);
}

TEST_F(Mouse, PanMovesTheViewOneUnitPerPixelAtEveryZoom) {
  Zoom(2, {100, 100});
  Tool(etMoveDocument);
  Press(200, 200);
  EXPECT_EQ(W.Host.Cursor, crHandClosed);
  Move(170, 180);
  // The pointer went 30 left and 20 up, and the origin grows by just that many units although zoom
  // 2 shows a unit as 2 pixels.
  EXPECT_EQ(Doc.FOrigin, (TPoint{130, 120}));
  EXPECT_EQ(W.Host.HBar.Position, 130);
  Move(400, 400);
  EXPECT_EQ(Doc.FOrigin, (TPoint{0, 0})) << "held at the scroll bars' minimum";
  Release(400, 400);
  EXPECT_EQ(W.Host.Cursor, crHand);
  EXPECT_FALSE(Doc.FPanning);
  EXPECT_FALSE(Doc.FModified);
}

TEST_F(Mouse, IdleMovesSetStatusHintAndTheCursorByTool) {
  Zoom(1);
  TVormObj* a = AddBlock(V, bkSquare, {100, 100, 200, 150}, "hello");
  TVormObj* b = AddBlock(V, bkSquare, {300, 100, 350, 150});
  TVormObj* l = AddLink(V, a, b);
  AddBlock(V, bkPoint, {249, 199, 251, 201});
  // The selection decides several cursors: a and l show the resize, move and link end cursors,
  // while b, which is not selected, gives the default one.
  Doc.FSelection = {a, l};
  struct Case {
    uint8_t tool;
    int pointImage;
    TPoint at;
    int cursor;
  };
  // With the link point tool, image 11 means adding and reacts to links, and 12 means removing and
  // reacts to Points.
  const Case cases[] = {
      {etSelect, 11, {200, 150}, crSizeNWSE}, {etSelect, 11, {150, 120}, crMove},
      {etSelect, 11, {300, 125}, crLink},     {etSelect, 11, {320, 120}, crDefault},
      {etEditText, 11, {320, 120}, crIBeam},  {etEditText, 11, {250, 125}, crDefault},
      {etLinkPoint, 11, {250, 125}, crCornerPlus}, {etLinkPoint, 12, {250, 125}, crDefault},
      {etLinkPoint, 12, {250, 200}, crCornerMinus}, {etLink, 11, {101, 120}, crLink},
      {etLink, 11, {150, 125}, crDefault},    {etMoveDocument, 11, {10, 10}, crHand},
      {etBlock, 11, {150, 120}, crDefault},   {etSelect, 11, {-5, 125}, crDefault},
  };
  for (const Case& c : cases) {
    Tool(c.tool);
    W.Services.Tools_.LinkPointImage = c.pointImage;
    // Set to values that the move must overwrite, so a result left from the previous case cannot
    // pass.
    W.Host.Cursor = -1;
    W.Host.PanelsShown = false;
    Move(c.at.X, c.at.Y);
    EXPECT_EQ(W.Host.Cursor, c.cursor) << "tool " << int(c.tool) << " at " << c.at.X << "," << c.at.Y;
    EXPECT_TRUE(W.Host.PanelsShown);
    EXPECT_EQ(Doc.FDownPoint, c.at);
  }
  Move(150, 120);
  EXPECT_EQ(W.Host.Panel[0], "(150, 120)");
  EXPECT_EQ(W.Host.Hint, "hello");
  EXPECT_TRUE(W.Host.HintOn);
}

TEST_F(Mouse, DoubleClickCyclesArrowsSquaresBendPointsAndEditsBlocks) {
  Zoom(1);
  TVormObj* a = AddBlock(V, bkSquare, {100, 100, 200, 150});
  TVormObj* b = AddBlock(V, bkSquare, {300, 100, 350, 150});
  TVormObj* l = AddLink(V, a, b, {65535, 32767}, {0, 32767}, 7);
  // FormDblClick takes no position, so the press before it says what was hit.
  Press(250, 125);
  Doc.FormDblClick();
  EXPECT_EQ(l->AsLink()->Data.Style, 4);
  EXPECT_TRUE(Doc.FModified);
  Press(150, 120);
  Release(150, 120);
  Doc.FormDblClick();
  // A block is edited by way of the tool button, not by opening the editor directly.
  EXPECT_EQ(W.Services.Clicked, std::vector<int>{etEditText});
  Doc.FModified = false;
  Press(400, 250);
  Doc.FormDblClick();
  EXPECT_FALSE(Doc.FModified) << "nothing hit, nothing happens";
}

TEST_F(Mouse, EditTextToolOpensTheEditorOnABlockAndReturnsToSelectElsewhere) {
  Zoom(1);
  TVormObj* a = AddBlock(V, bkSquare, {100, 100, 200, 150}, "text");
  Tool(etEditText);
  Press(150, 120);
  EXPECT_EQ(Doc.FEditObj, a);
  EXPECT_TRUE(W.Host.MemoShown);
  EXPECT_EQ(W.Host.MemoText_, "text");
  // Stands for typing: the fake host hands this text back when the edit is committed.
  W.Host.MemoText_ = "typed";
  Release(150, 120);
  Press(300, 250);
  EXPECT_EQ(a->AsBlock()->Data.Text, "typed") << "the press commits first";
  EXPECT_FALSE(W.Host.MemoShown);
  EXPECT_EQ(W.Services.Clicked, std::vector<int>{etSelect});
}

TEST_F(Mouse, AFullDiagramRefusesANewBlockWithAMessage) {
  Zoom(1);
  // Fills the list up to its limit with Points far outside the view, so the drag starts on empty
  // space.
  for (int i = 0; i < MaxEntries; ++i) AddBlock(V, bkPoint, {60000, 60000, 60002, 60002});
  Tool(etBlock);
  Drag({10, 10}, {100, 100});
  EXPECT_EQ(V.GetCount(), MaxEntries);
  ASSERT_EQ(W.Services.Dialogs_.Messages.size(), 1u);
  EXPECT_EQ(W.Services.Dialogs_.Messages[0].Caption, "Quendrel.");
  EXPECT_FALSE(Doc.FCanUndo);
}
