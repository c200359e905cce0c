// In-place text editing: where the editor opens, how it looks, and what its commit writes.
#include "EditorFixture.h"

#include "Types.h"

#include <gtest/gtest.h>

namespace {

TVormObj* OpenOn(LoneDocument& w, uint8_t kind, TRect r, const std::string& text = "", uint8_t align = 0) {
  TVormObj* e = AddBlock(*w.Doc.FVorm, kind, r, text);
  e->AsBlock()->Data.TextAlign = align;
  // BeginTextEdit receives only the block's data. The commit finds its target through FEditObj, so
  // that must be set as well.
  w.Doc.FEditObj = e;
  w.Doc.BeginTextEdit(e->AsBlock()->Data);
  return e;
}

}  // namespace

TEST(ChildDText, EditorCoversTheTextAreaCutAtTheDrawingArea) {
  // The drawing area of a 400 by 300 window ends at (384, 284); zoom 2.
  const struct {
    uint8_t Kind;
    TRect Block;
    // A square's text area lies 4 pixels inside its outline: {10, 10, 100, 50} is (20, 20)-(200,
    // 100) at zoom 2, giving (24, 24)-(196, 96). In the second case the right edge, 250 * 2 - 4 =
    // 496, is cut to 384. In the last, the left edge 604 is already past 384, so the right edge is
    // set equal to it.
    TRect Memo;
  } cases[] = {
      {bkSquare, {10, 10, 100, 50}, {24, 24, 196, 96}},
      {bkSquare, {150, 10, 250, 50}, {304, 24, 384, 96}},
      {bkSquare, {10, 120, 100, 160}, {24, 244, 196, 284}},
      // Kinds without a text area open over the block itself.
      {bkPoint, {40, 40, 40, 40}, {80, 80, 80, 80}},
      {bkMissingUserBlock, {10, 10, 100, 50}, {20, 20, 200, 100}},
      {bkFirstUserBlock + 3, {10, 10, 100, 50}, {20, 20, 200, 100}},
      // Beyond the drawing area the editor has no size rather than a negative one.
      {bkSquare, {300, 200, 350, 250}, {604, 404, 604, 404}},
  };
  for (const auto& c : cases) {
    LoneDocument w;
    OpenOn(w, c.Kind, c.Block);
    EXPECT_TRUE(w.Host.MemoShown);
    EXPECT_TRUE(w.Doc.MemoVisible());
    EXPECT_EQ(w.Host.MemoRect, c.Memo) << "kind " << int(c.Kind) << " at " << c.Block.Left;
    EXPECT_EQ(w.Host.MemoFocused, 1);
  }
}

TEST(ChildDText, UserBlockTakesItsOwnTextAreaInPixels) {
  // The diagram keeps a plain pointer to this list, so the list is declared before the window and
  // is destroyed after it.
  TUserBlockList list;
  auto user = std::make_unique<TUserBlock>();
  user->SetEditRect({10, 20, 60, 80});
  list.Add(std::move(user));
  LoneDocument w;
  w.Doc.FVorm->UserBlockList = &list;
  OpenOn(w, bkFirstUserBlock, {10, 10, 110, 60});
  // The block is passed already scaled by zoom 2. Asking the user block for the expected area ties
  // the test to the rectangle handed over, not to how the area is computed from it.
  TRect expected = list.GetBlock(0)->GetEditRect({20, 20, 220, 120});
  EXPECT_EQ(w.Host.MemoRect, expected);
}

TEST(ChildDText, EditorTakesTheBlocksAlignmentAndTheZoomedFont) {
  LoneDocument w;
  OpenOn(w, bkSquare, {10, 10, 100, 50}, "x", 2);
  EXPECT_EQ(w.Host.MemoAlign, 2);
  EXPECT_EQ(w.Host.MemoFont, "Courier New");
  w.Doc.Memo1Exit();
  // An alignment out of range keeps the one the editor had.
  OpenOn(w, bkSquare, {10, 10, 100, 50}, "x", 3);
  EXPECT_EQ(w.Host.MemoAlign, 2);
  w.Doc.Memo1Exit();
  // The size is 5 points per zoom step except at zoom 2, which gives 8 and not 10, so a purely
  // linear formula fails here.
  for (const auto& [scale, points] : {std::pair{1, 5}, {2, 8}, {4, 20}, {8, 40}}) {
    w.Doc.FScale = static_cast<uint8_t>(scale);
    w.Doc.UpdateLayout();
    OpenOn(w, bkSquare, {10, 10, 100, 50});
    EXPECT_EQ(w.Host.MemoFontSize, points) << "zoom " << scale;
    w.Doc.Memo1Exit();
  }
}

TEST(ChildDText, CommitWritesTheTextAndMarksOnlyAChange) {
  LoneDocument w;
  TVormObj* e = OpenOn(w, bkSquare, {10, 10, 100, 50}, "one\r\ntwo");
  EXPECT_EQ(w.Host.MemoText_, "one\r\ntwo");
  w.Doc.Memo1Exit();
  EXPECT_EQ(e->AsBlock()->Data.Text, "one\r\ntwo");
  // Committing the text unchanged still closes the editor and clears FEditObj, but does not mark
  // the document as modified.
  EXPECT_FALSE(w.Doc.FModified);
  EXPECT_EQ(w.Doc.FEditObj, nullptr);
  EXPECT_FALSE(w.Host.MemoShown);
  EXPECT_FALSE(w.Doc.FCanUndo);

  // The exit above cleared FEditObj, so it has to be set again before reopening.
  w.Doc.FEditObj = e;
  w.Doc.BeginTextEdit(e->AsBlock()->Data);
  w.Host.MemoText_ = "one\r\ntwo\r\nthree";
  w.Doc.Memo1Exit();
  EXPECT_EQ(e->AsBlock()->Data.Text, "one\r\ntwo\r\nthree");
  EXPECT_TRUE(w.Doc.FModified);
  // Even a commit that changes the text takes no undo snapshot.
  EXPECT_FALSE(w.Doc.FCanUndo);
}

TEST(ChildDText, TypedTextFollowsTheTextRules) {
  const struct {
    // The first case gives its length because a string built from the bare literal would end at
    // the zero character. That character is stored as a space, overlong text is cut to
    // MaxBlockText, and empty text replaces the old caption.
    std::string Typed, Stored;
  } cases[] = {
      {std::string("a\0b", 3), "a b"},
      {std::string(70000, 'x'), std::string(MaxBlockText, 'x')},
      {"", ""},
  };
  for (const auto& c : cases) {
    LoneDocument w;
    TVormObj* e = OpenOn(w, bkSquare, {10, 10, 100, 50}, "before");
    w.Host.MemoText_ = c.Typed;
    w.Doc.Memo1Exit();
    EXPECT_EQ(e->AsBlock()->Data.Text, c.Stored);
  }
}

TEST(ChildDText, CommitWithoutABlockOnlyHides) {
  LoneDocument w;
  TVorm& v = *w.Doc.FVorm;
  TVormObj* a = AddBlock(v, bkSquare, {10, 10, 100, 50}, "a");
  TVormObj* b = AddBlock(v, bkSquare, {10, 80, 100, 120}, "b");
  TVormObj* l = AddLink(v, a, b);
  w.Doc.BeginTextEdit(a->AsBlock()->Data);
  w.Host.MemoText_ = "changed";
  // The editor was opened on a, but a link has no block data to write to. The exit therefore drops
  // the typed text and leaves both captions alone.
  w.Doc.FEditObj = l;
  w.Doc.Memo1Exit();
  EXPECT_FALSE(w.Host.MemoShown);
  EXPECT_EQ(BlockTexts(v), (std::vector<std::string>{"a", "b"}));
  EXPECT_FALSE(w.Doc.FModified);
  // HideMemo with no editor open does nothing at all.
  w.Doc.FEditObj = a;
  // The editor is already hidden, so HideMemo must return before it reaches the step that clears
  // FEditObj.
  w.Doc.HideMemo();
  EXPECT_EQ(w.Doc.FEditObj, a);
}

TEST(ChildDText, ScrollingAndClosingCommit) {
  LoneDocument w;
  TVormObj* e = OpenOn(w, bkSquare, {10, 10, 100, 50}, "a");
  w.Host.MemoText_ = "scrolled";
  // Scrolling moves the block away from under the editor, so the text is committed and the editor
  // closed.
  w.Doc.ScrollBar1Scroll(5);
  EXPECT_EQ(e->AsBlock()->Data.Text, "scrolled");
  EXPECT_FALSE(w.Host.MemoShown);

  w.Doc.FEditObj = e;
  w.Doc.BeginTextEdit(e->AsBlock()->Data);
  w.Host.MemoText_ = "scrolled down";
  w.Doc.ScrollBar2Scroll(5);
  EXPECT_EQ(e->AsBlock()->Data.Text, "scrolled down");
  EXPECT_FALSE(w.Host.MemoShown);

  // The scroll commits set this flag. Clearing it means the question below can come only from the
  // commit made while closing.
  w.Doc.FModified = false;
  w.Doc.FEditObj = e;
  w.Doc.BeginTextEdit(e->AsBlock()->Data);
  w.Host.MemoText_ = "closing";
  w.Services.Dialogs_.Answers = {MsgResult::Cancel};
  EXPECT_FALSE(w.Doc.FormCloseQuery());
  EXPECT_EQ(w.Services.Dialogs_.Messages.size(), 1u);
  // Cancel keeps the window open but does not take back the text, which was committed before the
  // question was asked.
  EXPECT_EQ(e->AsBlock()->Data.Text, "closing");
}
