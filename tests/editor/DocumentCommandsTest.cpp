// The document window's Edit commands: delete, duplicate, select all, copy, paste, undo, text
// alignment, as the main window's Edit menu runs them.
#include "EditorFixture.h"

#include <gtest/gtest.h>

namespace {

// Runs the Edit commands on one document and checks the diagram, the selection, the undo flags and
// the clipboard after them. Most calls go through M.Logic, as the menu's do; some go straight to
// the document window W. V is the diagram of W, and the tests fill it and set FSelection by hand
// before a command. Copying and duplicating first prune the selection, so what remains selected
// can be less than what was set. The clipboard is itself a diagram held by the main window, and a
// test can fill it directly.
std::vector<TRect> Rects(const std::vector<TVormObj*>& entries) {
  std::vector<TRect> rects;
  for (const TVormObj* e : entries)
    if (e->IsBlock()) rects.push_back(e->AsBlock()->Data.Rect);
  return rects;
}

// The bytes of a diagram as a load puts its entries in order.
std::vector<uint8_t> AsReadBack(const std::vector<uint8_t>& bytes) {
  // Loading can change the order of entries, so a diagram built by hand may not save to the same
  // bytes after a load. Passing the expected bytes through one load first makes them comparable
  // with the state after an undo.
  TMemoryStream stream(bytes);
  TVorm v;
  v.LoadFromStream(stream);
  return Saved(v);
}

class DocumentCommands : public ::testing::Test {
protected:
  // M must be declared first, as W and V are references into it. V is bound once, so the tests
  // rely on undo and redo refilling the same diagram object rather than putting another in its
  // place.
  LoneMainForm M;
  ChildDLogic& W = *M.Doc;
  TVorm& V = *W.FVorm;
};

}  // namespace

TEST_F(DocumentCommands, DuplicateOffsetsTheCopyAndSelectsOnlyIt) {
  TVormObj* a = AddBlock(V, bkSquare, {100, 100, 180, 120}, "a");
  W.FSelection = {a};
  M.Logic.DuplicateItemClick();
  ASSERT_EQ(V.GetCount(), 2);
  EXPECT_EQ(V.GetItem(1)->AsBlock()->Data.Rect, (TRect{110, 110, 190, 130}));
  EXPECT_EQ(V.GetItem(1)->AsBlock()->Data.Text, "a");
  EXPECT_EQ(W.FSelection, (std::vector<TVormObj*>{V.GetItem(1)}));
  // Duplicating marks the document modified but does not offer an undo.
  EXPECT_FALSE(W.FCanUndo);
  EXPECT_TRUE(W.FModified);
  EXPECT_EQ(M.Rows.Rows.size(), 2u);
  EXPECT_EQ(M.Logic.FTools.FTool, etSelect);
}

TEST_F(DocumentCommands, DuplicateCopiesLinksOnlyWithBothEnds) {
  TVormObj* a = AddBlock(V, bkSquare, {0, 0, 80, 20});
  TVormObj* b = AddBlock(V, bkSquare, {0, 100, 80, 120});
  TVormObj* c = AddBlock(V, bkSquare, {200, 100, 280, 120});
  TVormObj* ab = AddLink(V, a, b, {1, 2}, {3, 4}, 1);
  TVormObj* bc = AddLink(V, b, c);
  // bc lacks its end c and is pruned, which leaves {ab, a, b}. The five entries are followed by
  // the copies of a and b at 5 and 6 and of the link at 7: blocks are made first, so that the link
  // finds its new ends.
  W.FSelection = {ab, a, bc, b};
  W.DuplicateSelection();
  ASSERT_EQ(V.GetCount(), 8);
  // The link to the unselected block left the selection and was not copied.
  TVormObj* a2 = V.GetItem(5);
  TVormObj* b2 = V.GetItem(6);
  const Link& copy = V.GetItem(7)->AsLink()->Data;
  EXPECT_EQ(copy.End1, a2);
  EXPECT_EQ(copy.End2, b2);
  EXPECT_EQ(copy.Style, 1);
  EXPECT_EQ(copy.Pos1, (TPoint{1, 2}));
  // The new selection keeps the order of the old one, link first, although the link was created
  // last.
  EXPECT_EQ(W.FSelection, (std::vector<TVormObj*>{V.GetItem(7), a2, b2}));
}

TEST_F(DocumentCommands, OnlyLinksSelectedIsNeitherDuplicatedNorCopied) {
  TVormObj* a = AddBlock(V, bkSquare, {0, 0, 80, 20});
  TVormObj* b = AddBlock(V, bkSquare, {0, 100, 80, 120});
  TVormObj* l = AddLink(V, a, b);
  // This entry shows whether the clipboard was touched: a copy that prunes down to nothing must
  // not empty it.
  AddBlock(M.Logic.Clipboard(), bkEllipse, {5, 5, 50, 50}, "kept");
  W.FSelection = {l};
  W.DuplicateSelection();
  W.CopySelection();
  EXPECT_EQ(V.GetCount(), 3);
  EXPECT_EQ(BlockTexts(M.Logic.Clipboard()), (std::vector<std::string>{"kept"}));
  // Cut deletes nothing it did not copy.
  M.Logic.CutItemClick();
  EXPECT_EQ(V.GetCount(), 3);
  EXPECT_FALSE(W.FCanUndo);
  EXPECT_FALSE(W.FModified);
}

TEST_F(DocumentCommands, BendPointsAreCopiedOnlyWithTheirLinks) {
  TVormObj* a = AddBlock(V, bkSquare, {0, 0, 80, 20});
  TVormObj* p = AddBlock(V, bkPoint, {150, 10, 150, 10});
  TVormObj* b = AddBlock(V, bkSquare, {200, 0, 280, 20});
  TVormObj* ap = AddLink(V, a, p);
  TVormObj* pb = AddLink(V, p, b);
  W.FSelection = {a, ap, p, pb, b};
  W.DuplicateSelection();
  EXPECT_EQ(V.GetCount(), 10);
  EXPECT_EQ(W.FSelection.size(), 5u);

  // pb is not selected, so the Point goes, and ap goes for want of that end. Just a is copied,
  // moved by 10 both ways.
  W.FSelection = {p, ap, a};
  W.DuplicateSelection();
  EXPECT_EQ(V.GetCount(), 11);
  EXPECT_EQ(Rects(W.FSelection), (std::vector<TRect>{{10, 10, 90, 30}}));

  // Copy leaves a bend point with one of its links behind too.
  W.FSelection = {p, ap, a};
  W.CopySelection();
  EXPECT_EQ(M.Logic.Clipboard().GetCount(), 1);
  EXPECT_EQ(Rects(W.FSelection), (std::vector<TRect>{{0, 0, 80, 20}}));
}

TEST_F(DocumentCommands, DuplicateCopiesTheTextBeingTyped) {
  TVormObj* a = AddBlock(V, bkSquare, {100, 100, 180, 120}, "old");
  W.FSelection = {a};
  W.FEditObj = a;
  // The typed text is still in the memo and the block still says "old". Duplicating has to close
  // the editor first, or the copy would get the old text.
  W.BeginTextEdit(a->AsBlock()->Data);
  M.Host.MemoText_ = "typed";
  M.Logic.DuplicateItemClick();
  EXPECT_FALSE(W.MemoVisible());
  EXPECT_EQ(BlockTexts(V), (std::vector<std::string>{"typed", "typed"}));
}

TEST_F(DocumentCommands, DuplicateAndPasteStayInThePlane) {
  TVormObj* a = AddBlock(V, bkSquare, {65400, 65500, 65530, 65535});
  TVormObj* b = AddBlock(V, bkSquare, {65300, 100, 65350, 120});
  // The usual step of 10 is cut to what the whole group has room for: 65535 - 65530 = 5 to the
  // right and 65535 - 65535 = 0 down. Both blocks get the same step, so their distance is kept.
  W.FSelection = {a, b};
  W.DuplicateSelection();
  // The group moves right by 5 only, and not down at all.
  EXPECT_EQ(Rects(W.FSelection), (std::vector<TRect>{{65405, 65500, 65535, 65535}, {65305, 100, 65355, 120}}));

  // A clipboard that reaches past the plane, with a link whose end it lacks.
  TVorm& clip = M.Logic.Clipboard();
  TVormObj* wide = AddBlock(clip, bkSquare, {0, 0, 70000, 20});
  AddBlock(clip, bkSquare, {60000, 80000, 60100, 80040});
  // The link's second end, a, belongs to the document and not to the clipboard, so the paste
  // leaves the link out and selects two blocks.
  AddLink(clip, wide, a);
  W.FOrigin = {1000, 2000};
  W.PasteClipboard();
  ASSERT_EQ(W.FSelection.size(), 2u);
  for (const TRect& r : Rects(W.FSelection))
    for (int c : {r.Left, r.Top, r.Right, r.Bottom}) {
      EXPECT_GE(c, 0);
      EXPECT_LE(c, 65535);
    }
  // A block wider than the plane cannot be moved inside, so it is cut to the plane's width: 0 to
  // 65535 instead of 70000.
  EXPECT_EQ(Rects(W.FSelection)[0], (TRect{0, 0, 65535, 20}));
}

TEST_F(DocumentCommands, NoCommandTakesTheDiagramPastItsEntryLimit) {
  // The remainder keeps the coordinates inside the plane however large MaxEntries is. The first
  // two entries are squares because a Point without links would be pruned and not duplicated.
  for (int i = 0; i < MaxEntries - 1; ++i) AddBlock(V, i < 2 ? bkSquare : bkPoint, {i % 60000, 0, i % 60000, 0});
  TVormObj* a = V.GetItem(0);
  TVormObj* b = V.GetItem(1);
  W.FSelection = {a, b};
  // One place is free and two copies are wanted, so the whole command is refused with a message;
  // nothing is copied in part and the selection stays.
  W.DuplicateSelection();
  EXPECT_EQ(V.GetCount(), MaxEntries - 1);
  EXPECT_EQ(W.FSelection, (std::vector<TVormObj*>{a, b}));
  AddBlock(M.Logic.Clipboard(), bkSquare, {0, 0, 10, 10});
  AddBlock(M.Logic.Clipboard(), bkSquare, {0, 20, 10, 30});
  W.PasteClipboard();
  EXPECT_EQ(V.GetCount(), MaxEntries - 1);
  // The refusal has to come before the undo snapshot and the modified flag.
  EXPECT_FALSE(W.FCanUndo);
  EXPECT_FALSE(W.FModified);
  ASSERT_EQ(M.Dialogs_.Messages.size(), 2u);
  EXPECT_EQ(M.Dialogs_.Messages[0].Caption, "Quendrel.");
  EXPECT_NE(M.Dialogs_.Messages[0].Text.find("65536"), std::string::npos);
  // One more still fits.
  M.Logic.Clipboard().Delete(1);
  // Deleting one of the two clipboard entries leaves a single block, which takes the last free
  // place.
  W.PasteClipboard();
  EXPECT_EQ(V.GetCount(), MaxEntries);
}

TEST_F(DocumentCommands, CopyThenPasteTwicePutsEqualCopiesBelowTheViewCorner) {
  TVormObj* a = AddBlock(V, bkSquare, {300, 400, 380, 420}, "a");
  TVormObj* b = AddBlock(V, bkSquare, {340, 500, 420, 520}, "b");
  TVormObj* l = AddLink(V, a, b, {32767, 65535}, {32767, 0}, 1);
  // Moving blocks before links turns {l, b, a} into {b, l, a} and then {b, a, l}.
  W.FSelection = {l, b, a};
  M.Logic.CopyItemClick();
  // Blocks before links, in the order kept as the selection.
  EXPECT_EQ(W.FSelection, (std::vector<TVormObj*>{b, a, l}));
  EXPECT_EQ(BlockTexts(M.Logic.Clipboard()), (std::vector<std::string>{"b", "a"}));
  EXPECT_EQ(M.Logic.Clipboard().GetCount(), 3);
  EXPECT_FALSE(W.FModified);

  W.FOrigin = {100, 200};
  M.Logic.PasteItemClick();
  const std::vector<TVormObj*> first = W.FSelection;
  M.Logic.PasteItemClick();
  const std::vector<TVormObj*> second = W.FSelection;
  ASSERT_EQ(first.size(), 3u);
  ASSERT_EQ(second.size(), 3u);
  // The copied group's top left corner, (300, 400), lands 50 units right of and below the view
  // origin, at (150, 250). That is a shift of -150 both ways, so b goes from (340, 500) to (190,
  // 350).
  EXPECT_EQ(Rects(first), (std::vector<TRect>{{190, 350, 270, 370}, {150, 250, 230, 270}}));
  // The second paste lands on the same spot, as neither the clipboard nor the origin has changed
  // in between.
  EXPECT_EQ(Rects(second), Rects(first));
  EXPECT_NE(first[0], second[0]);
  // A pasted link must hang on the blocks of its own paste, not on those of the first one or on
  // the originals.
  EXPECT_EQ(second[2]->AsLink()->Data.End1, second[1]);
  EXPECT_EQ(V.GetCount(), 9);
  EXPECT_EQ(M.Logic.Clipboard().GetCount(), 3);
  EXPECT_TRUE(W.FModified);
  EXPECT_TRUE(W.FCanUndo);
  // The list has rows for the six blocks, but none for the three links.
  EXPECT_EQ(M.Rows.Rows.size(), 6u);
}

TEST_F(DocumentCommands, PasteOfAnEmptyClipboardDoesNothing) {
  M.Logic.PasteItemClick();
  EXPECT_FALSE(W.FCanUndo);
  EXPECT_FALSE(W.FModified);
}

TEST_F(DocumentCommands, UndoAfterDeleteAndRedo) {
  // Without a snapshot, Undo does nothing.
  M.Logic.Undo1Click();
  EXPECT_EQ(V.GetCount(), 0);
  TVormObj* a = AddBlock(V, bkSquare, {0, 0, 80, 20}, "a");
  TVormObj* p = AddBlock(V, bkPoint, {150, 10, 150, 10});
  TVormObj* b = AddBlock(V, bkSquare, {200, 0, 280, 20}, "b");
  AddLink(V, a, p);
  AddLink(V, p, b);
  AddBlock(V, bkSquare, {0, 100, 80, 120}, "c");
  V.FillListView();
  const std::vector<uint8_t> before = AsReadBack(Saved(V));
  W.FSelection = {b, a};
  // The anchor is a Point outside the selection. It goes too when its links go with a and b, so
  // the reference has to be cleared.
  W.FLinkAnchor = p;
  M.Logic.DeleteItemClick();
  EXPECT_EQ(BlockTexts(V), (std::vector<std::string>{"c"}));
  EXPECT_TRUE(W.FSelection.empty());
  EXPECT_EQ(W.FLinkAnchor, nullptr);
  EXPECT_EQ(M.Rows.Rows, (std::vector<TVormObj*>{V.GetItem(0)}));
  EXPECT_TRUE(W.FModified);

  M.Logic.Redo1Click();  // not offered yet
  EXPECT_EQ(V.GetCount(), 1);
  M.Logic.Undo1Click();
  // From here on a, p and b must not be used: the delete took those entries out, and undo builds
  // the diagram again from saved bytes.
  EXPECT_EQ(Saved(V), before);
  EXPECT_TRUE(W.FSelection.empty());
  // Rows for a, b and c; the Point and the links have none.
  EXPECT_EQ(M.Rows.Rows.size(), 3u);
  M.Logic.Undo1Click();  // not offered any more
  EXPECT_EQ(Saved(V), before);
  M.Logic.Redo1Click();
  EXPECT_EQ(BlockTexts(V), (std::vector<std::string>{"c"}));

  // A new snapshot takes the redo away.
  M.Logic.Undo1Click();
  ASSERT_TRUE(W.FCanRedo);
  W.SaveUndo();
  EXPECT_FALSE(W.FCanRedo);
  M.Logic.Redo1Click();
  EXPECT_EQ(Saved(V), before);
}

TEST_F(DocumentCommands, SelectAllTakesEveryEntryInListOrder) {
  TVormObj* a = AddBlock(V, bkSquare, {0, 0, 80, 20});
  TVormObj* p = AddBlock(V, bkPoint, {150, 10, 150, 10});
  TVormObj* l = AddLink(V, a, p);
  // The earlier selection is replaced and not added to; otherwise p would come first or twice.
  W.FSelection = {p};
  const int shown = M.Host.Shown;
  M.Logic.SelectAllItemClick();
  EXPECT_EQ(W.FSelection, (std::vector<TVormObj*>{a, p, l}));
  EXPECT_GT(M.Host.Shown, shown);
  EXPECT_FALSE(W.FModified);
}

TEST_F(DocumentCommands, CutCopiesThenDeletesWhatItCopied) {
  TVormObj* a = AddBlock(V, bkSquare, {0, 0, 80, 20}, "a");
  TVormObj* b = AddBlock(V, bkSquare, {0, 100, 80, 120}, "b");
  TVormObj* l = AddLink(V, a, b);
  // b is not selected, so l is pruned and the clipboard gets a alone. Deleting a then takes l
  // along, as a link cannot stay without its end.
  W.FSelection = {a, l};
  M.Logic.CutItemClick();
  EXPECT_EQ(BlockTexts(M.Logic.Clipboard()), (std::vector<std::string>{"a"}));
  EXPECT_EQ(BlockTexts(V), (std::vector<std::string>{"b"}));
  EXPECT_EQ(V.GetCount(), 1);
  EXPECT_TRUE(W.FModified);
}

TEST_F(DocumentCommands, TextAlignmentActsOnSelectedBlocksOrTheOpenEditor) {
  TVormObj* a = AddBlock(V, bkSquare, {0, 0, 80, 20});
  TVormObj* b = AddBlock(V, bkSquare, {0, 100, 80, 120});
  TVormObj* l = AddLink(V, a, b);
  // With no block in the selection the command stops before it takes an undo snapshot.
  W.FSelection = {l};
  M.Logic.TextAlignClick(2);
  EXPECT_FALSE(W.FCanUndo);
  EXPECT_EQ(a->AsBlock()->Data.TextAlign, 0);

  W.FSelection = {l, a, b};
  M.Logic.TextAlignClick(1);
  EXPECT_TRUE(W.FCanUndo);
  EXPECT_EQ(a->AsBlock()->Data.TextAlign, 1);
  EXPECT_EQ(b->AsBlock()->Data.TextAlign, 1);
  EXPECT_TRUE(W.FModified);

  // The flags are cleared by hand so that the next checks show what the command does while the
  // editor is open.
  W.FCanUndo = false;
  W.FModified = false;
  W.FEditObj = a;
  W.BeginTextEdit(a->AsBlock()->Data);
  // The selection still holds both blocks, but with the editor open just the edited block changes,
  // along with the memo's own alignment. The editor stays open and no snapshot is taken.
  M.Logic.TextAlignClick(2);
  EXPECT_TRUE(W.FModified);
  EXPECT_TRUE(W.MemoVisible());
  EXPECT_EQ(M.Host.MemoAlign, 2);
  EXPECT_EQ(a->AsBlock()->Data.TextAlign, 2);
  EXPECT_EQ(b->AsBlock()->Data.TextAlign, 1);
  EXPECT_FALSE(W.FCanUndo);
}

TEST_F(DocumentCommands, CommandsWithoutAnActiveWindowDoNothing) {
  AddBlock(V, bkSquare, {0, 0, 80, 20});
  // Something must be selected here, or the commands would have nothing to do even with an active
  // window and the test would show nothing.
  W.SelectAll();
  M.Active = false;
  M.Logic.DeleteItemClick();
  M.Logic.CutItemClick();
  M.Logic.DuplicateItemClick();
  M.Logic.JoinSquare1Click();
  M.Logic.AlignSelection(1, 1);
  M.Logic.AligntoGrid1Click();
  EXPECT_EQ(V.GetCount(), 1);
  EXPECT_FALSE(W.FCanUndo);
}
