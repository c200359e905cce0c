// The one-step undo snapshot, and what a removal or a swap leaves in the window's references.
#include "EditorFixture.h"

#include <gtest/gtest.h>

TEST(ChildDUndo, SwapWithoutSnapshotDoesNothing) {
  LoneDocument w;
  AddBlock(*w.Doc.FVorm, bkSquare, {10, 10, 90, 30}, "a");
  const int shown = w.Host.Shown;
  w.Doc.SwapUndo();
  EXPECT_EQ(w.Doc.FVorm->GetCount(), 1);
  EXPECT_FALSE(w.Doc.FCanUndo);
  EXPECT_FALSE(w.Doc.FCanRedo);
  EXPECT_EQ(w.Host.Shown, shown);
}

TEST(ChildDUndo, SwapTradesDiagramAndSnapshotBothWays) {
  LoneDocument w;
  TVorm& v = *w.Doc.FVorm;
  TVormObj* a = AddBlock(v, bkSquare, {10, 10, 90, 30}, "a");
  TVormObj* b = AddBlock(v, bkSquare, {10, 60, 90, 80}, "b");
  AddLink(v, a, b, {32767, 65535}, {32767, 0}, 1);
  const std::vector<uint8_t> before = Saved(v);
  w.Doc.SaveUndo();
  EXPECT_TRUE(w.Doc.FCanUndo);
  EXPECT_FALSE(w.Doc.FCanRedo);
  v.Remove(b);
  AddBlock(v, bkEllipse, {200, 200, 260, 240}, "new");
  const std::vector<uint8_t> after = Saved(v);

  w.Doc.FSelection = {v.GetItem(0)};
  w.Doc.FEditObj = w.Doc.FLinkAnchor = w.Doc.FResizeObj = w.Doc.FEditLink = v.GetItem(0);
  w.Doc.FModified = false;  // as after a save
  w.Doc.SwapUndo();
  EXPECT_EQ(Saved(v), before);
  EXPECT_FALSE(w.Doc.FCanUndo);
  EXPECT_TRUE(w.Doc.FCanRedo);
  EXPECT_TRUE(w.Doc.FSelection.empty());
  EXPECT_EQ(w.Doc.FEditObj, nullptr);
  EXPECT_EQ(w.Doc.FLinkAnchor, nullptr);
  EXPECT_EQ(w.Doc.FResizeObj, nullptr);
  EXPECT_EQ(w.Doc.FEditLink, nullptr);
  // The restored diagram differs from the saved file, so closing must ask.
  EXPECT_TRUE(w.Doc.FModified);

  w.Doc.FModified = false;
  w.Doc.SwapUndo();
  EXPECT_EQ(Saved(v), after);
  EXPECT_TRUE(w.Doc.FCanUndo);
  EXPECT_FALSE(w.Doc.FCanRedo);
  EXPECT_TRUE(w.Doc.FModified);
  w.Doc.SwapUndo();
  EXPECT_EQ(Saved(v), before);
}

TEST(ChildDUndo, SnapshotCommitsARunningEditFirst) {
  LoneDocument w;
  TVormObj* a = AddBlock(*w.Doc.FVorm, bkSquare, {10, 10, 90, 30}, "old");
  w.Doc.FEditObj = a;
  w.Doc.BeginTextEdit(a->AsBlock()->Data);
  w.Host.MemoText_ = "typed";
  w.Doc.SaveUndo();
  EXPECT_FALSE(w.Doc.MemoVisible());
  EXPECT_FALSE(w.Host.MemoShown);
  EXPECT_EQ(a->AsBlock()->Data.Text, "typed");
  // The snapshot holds the committed text, so undo does not lose it.
  w.Doc.FVorm->GetItem(0)->AsBlock()->Data.Text = "later";
  w.Doc.SwapUndo();
  EXPECT_EQ(BlockTexts(*w.Doc.FVorm), (std::vector<std::string>{"typed"}));
}

TEST(ChildDUndo, ForgetRemovedDropsTheCascadeFromEveryReference) {
  LoneDocument w;
  TVorm& v = *w.Doc.FVorm;
  TVormObj* a = AddBlock(v, bkSquare, {10, 10, 90, 30});
  TVormObj* p = AddBlock(v, bkPoint, {150, 20, 150, 20});
  TVormObj* b = AddBlock(v, bkSquare, {200, 10, 290, 30});
  TVormObj* l1 = AddLink(v, a, p);
  TVormObj* l2 = AddLink(v, p, b);
  TVormObj* hung = AddLink(v, l2, b);
  w.Doc.FSelection = {b, a, l2, hung, p};
  w.Doc.FEditObj = b;
  w.Doc.FLinkAnchor = a;
  w.Doc.FResizeObj = p;
  w.Doc.FEditLink = hung;
  const RemovedEntries removed = v.Remove(l1);
  w.Doc.ForgetRemoved(removed);
  // The link, its Point, the Point's other link and the link hung on that one are gone.
  EXPECT_EQ(w.Doc.FSelection, (std::vector<TVormObj*>{b, a}));
  EXPECT_EQ(w.Doc.FEditObj, b);
  EXPECT_EQ(w.Doc.FLinkAnchor, a);
  EXPECT_EQ(w.Doc.FResizeObj, nullptr);
  EXPECT_EQ(w.Doc.FEditLink, nullptr);
}

TEST(ChildDSelectionQueries, BoundsAndCountTakeBlocksOnly) {
  LoneDocument w;
  TVorm& v = *w.Doc.FVorm;
  EXPECT_EQ(w.Doc.GetSelectionBounds(), (TRect{65535, 65535, 0, 0}));
  EXPECT_EQ(w.Doc.SelectedBlockCount(), 0);
  TVormObj* a = AddBlock(v, bkSquare, {100, 40, 180, 60});
  TVormObj* p = AddBlock(v, bkPoint, {30, 200, 30, 200});
  TVormObj* l = AddLink(v, a, p);
  w.Doc.FSelection = {l};
  EXPECT_EQ(w.Doc.GetSelectionBounds(), (TRect{65535, 65535, 0, 0}));
  EXPECT_EQ(w.Doc.SelectedBlockCount(), 0);
  w.Doc.FSelection = {l, a, p};
  EXPECT_EQ(w.Doc.GetSelectionBounds(), (TRect{30, 40, 180, 200}));
  EXPECT_EQ(w.Doc.SelectedBlockCount(), 2);
}
