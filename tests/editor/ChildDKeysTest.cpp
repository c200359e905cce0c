// Keys of the document window: page scrolling, arrows that nudge or size blocks, F2.
#include "EditorFixture.h"

#include <gtest/gtest.h>

namespace {

// Drives the logic without a real window; W.Host records what the logic asks of its window. Doc
// and V refer into W, so W comes first.
class Keys : public ::testing::Test {
protected:
  LoneDocument W{416, 316};
  ChildDLogic& Doc = W.Doc;
  TVorm& V = *Doc.FVorm;

  // Whether the key was consumed.
  bool Key(uint16_t key, TShiftState shift = {}) {
    // The key is passed by reference, and the logic sets it to 0 to say that it was consumed.
    Doc.FormKeyDown(key, shift);
    return key == 0;
  }
  const TRect& RectOf(const TVormObj* e) const { return e->AsBlock()->Data.Rect; }
};

constexpr TShiftState Shift{true, false};
constexpr TShiftState Ctrl{false, true};

}  // namespace

// A width of 25 shrinks to 24, but 21 stays, as the result has to be above 20. A height of 10
// cannot shrink either, and a right side at 65535 cannot grow. A refused step still consumes the
// key but does not mark the document as changed.
TEST_F(Keys, ShiftArrowsSizeABlockOnlyAboveTheMinimumAndOnThePlane) {
  struct Case {
    TRect start;
    uint16_t key;
    TRect expected;
  };
  const Case cases[] = {
      {{100, 100, 125, 115}, VK_LEFT, {100, 100, 124, 115}},
      {{100, 100, 121, 115}, VK_LEFT, {100, 100, 121, 115}},
      {{100, 100, 125, 110}, VK_UP, {100, 100, 125, 110}},
      {{100, 100, 125, 115}, VK_DOWN, {100, 100, 125, 116}},
      {{100, 100, 125, 115}, VK_RIGHT, {100, 100, 126, 115}},
      {{65500, 100, 65535, 115}, VK_RIGHT, {65500, 100, 65535, 115}},
  };
  for (const Case& c : cases) {
    // A new document for each case, so that the modified and undo flags start unset.
    LoneDocument w;
    TVormObj* b = AddBlock(*w.Doc.FVorm, bkSquare, c.start);
    w.Doc.FSelection = {b};
    uint16_t key = c.key;
    w.Doc.FormKeyDown(key, Shift);
    EXPECT_EQ(key, 0) << "consumed";
    EXPECT_EQ(RectOf(b), c.expected) << c.start.Right << " key " << c.key;
    EXPECT_EQ(w.Doc.FModified, !(c.expected == c.start));
    EXPECT_FALSE(w.Doc.FCanUndo);
  }
}

// Each block is judged alone: the one at the top edge stays while the others go up by 1. The link
// in the selection is passed over.
TEST_F(Keys, CtrlArrowsMoveEachBlockThatStaysOnThePlane) {
  TVormObj* top = AddBlock(V, bkSquare, {10, 0, 40, 20});
  TVormObj* other = AddBlock(V, bkSquare, {60, 30, 90, 50});
  TVormObj* point = AddBlock(V, bkPoint, {99, 99, 101, 101});
  TVormObj* link = AddLink(V, top, other);
  Doc.FSelection = {link, top, other, point};
  EXPECT_TRUE(Key(VK_UP, Ctrl));
  EXPECT_EQ(RectOf(top), (TRect{10, 0, 40, 20}));
  EXPECT_EQ(RectOf(other), (TRect{60, 29, 90, 49}));
  EXPECT_EQ(RectOf(point), (TRect{99, 98, 101, 100}));
  EXPECT_TRUE(Doc.FModified);
  // The block's new top edge is found at once, so looking up by point follows the nudge.
  EXPECT_EQ(V.ObjectAt({75, 29}), other);
  // Shift never sizes a Point, so with Ctrl it moves; Shift and Ctrl size the others.
  EXPECT_TRUE(Key(VK_RIGHT, {true, true}));
  EXPECT_EQ(RectOf(point), (TRect{100, 98, 102, 100}));
  // For a block Shift wins over Ctrl: only the right side moves, from 90 to 91.
  EXPECT_EQ(RectOf(other), (TRect{60, 29, 91, 49}));
  Doc.FModified = false;
  EXPECT_TRUE(Key(VK_LEFT));
  EXPECT_FALSE(Doc.FModified) << "a plain arrow changes nothing";
}

TEST_F(Keys, ArrowsPassWhenNoBlockIsSelectedOrTheEditorIsOpen) {
  TVormObj* a = AddBlock(V, bkSquare, {10, 10, 40, 30}, "a");
  TVormObj* b = AddBlock(V, bkSquare, {60, 10, 90, 30});
  TVormObj* l = AddLink(V, a, b);
  EXPECT_FALSE(Key(VK_DOWN, Ctrl));
  Doc.FSelection = {l};
  EXPECT_FALSE(Key(VK_DOWN, Ctrl));
  Doc.FSelection = {a};
  // The edited block is set before the editor opens, as a commit writes the text back to it.
  Doc.FEditObj = a;
  Doc.BeginTextEdit(a->AsBlock()->Data);
  EXPECT_FALSE(Key(VK_DOWN, Ctrl));
  EXPECT_EQ(RectOf(a), (TRect{10, 10, 40, 30}));
  EXPECT_FALSE(Key(VK_F2)) << "F2 leaves an open editor alone";
  EXPECT_EQ(W.Host.Focused, 0) << "keys that pass leave the focus where it is";
}

TEST_F(Keys, ArrowsOnSelectedBlocksTakeTheFocusEvenWhenNothingMoves) {
  TVormObj* a = AddBlock(V, bkSquare, {10, 10, 40, 30});
  Doc.FSelection = {a};
  // The plain arrow moves nothing and Ctrl moves the block by 1, yet both consume the key and ask
  // for the focus once.
  for (TShiftState shift : {TShiftState{}, Ctrl}) {
    W.Host.Focused = 0;
    EXPECT_TRUE(Key(VK_LEFT, shift));
    EXPECT_EQ(W.Host.Focused, 1);
  }
  EXPECT_EQ(RectOf(a), (TRect{9, 10, 39, 30}));
}

TEST_F(Keys, PageKeysScrollByTwentyWithinTheBarAndCommitTheEditor) {
  Doc.FScale = 1;
  Doc.UpdateLayout();
  // With less than a full page of 20 above, Page Up does nothing: 15 stays 15, while 20 goes to 0.
  // Page Down differs, as it stops at the bar's maximum when less than a page remains.
  Doc.ScrollBar2Scroll(15);
  EXPECT_FALSE(Key(VK_PRIOR));
  EXPECT_EQ(Doc.FOrigin.Y, 15);
  Doc.ScrollBar2Scroll(20);
  EXPECT_FALSE(Key(VK_PRIOR));
  EXPECT_EQ(Doc.FOrigin.Y, 0);
  Doc.ScrollBar2Scroll(35);
  TVormObj* a = AddBlock(V, bkSquare, {10, 40, 40, 60}, "a");
  Doc.FEditObj = a;
  Doc.BeginTextEdit(a->AsBlock()->Data);
  W.Host.MemoText_ = "typed";
  // The key scrolls from 35 to 15 and commits the typed text, but is still passed on.
  EXPECT_FALSE(Key(VK_PRIOR)) << "never consumed";
  EXPECT_EQ(Doc.FOrigin.Y, 15);
  EXPECT_EQ(W.Host.VBar.Position, 15);
  EXPECT_EQ(a->AsBlock()->Data.Text, "typed");
  EXPECT_FALSE(Doc.MemoVisible());
  const int max = Doc.VerticalBar().Max;
  Doc.ScrollBar2Scroll(max - 5);
  EXPECT_FALSE(Key(VK_NEXT));
  EXPECT_EQ(Doc.FOrigin.Y, max);
}

TEST_F(Keys, F2OpensTheEditorOnTheOneSelectedBlock) {
  TVormObj* a = AddBlock(V, bkSquare, {10, 10, 40, 30}, "a");
  TVormObj* b = AddBlock(V, bkSquare, {60, 10, 90, 30}, "b");
  TVormObj* l = AddLink(V, a, b);
  // Two selected blocks leave no single one to edit, so no editor opens. A link beside one block
  // does not count.
  Doc.FSelection = {a, b};
  Key(VK_F2);
  EXPECT_FALSE(W.Host.MemoShown);
  Doc.FSelection = {l, b};
  Key(VK_F2);
  EXPECT_TRUE(W.Host.MemoShown);
  EXPECT_EQ(Doc.FEditObj, b);
  EXPECT_EQ(W.Host.MemoText_, "b");
}
