// The one-step undo snapshot, and what a removal or a swap leaves in the window's references.
#include "EditorFixture.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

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

namespace {

// The list's rows as places in the diagram and captions.
std::vector<std::string> RowsOf(const LoneMainForm& w) {
  std::vector<std::string> rows;
  for (const TVormObj* e : w.Rows.Rows)
    rows.push_back(std::to_string(w.Doc->FVorm->IndexOf(e)) + " " + e->AsBlock()->Data.Text);
  return rows;
}

// Enough entries for the diagram's own indexes, crowded into the view: blocks, Points, chains of
// links on links, each entry put in at a place of its own so that links come before their ends.
void Crowd(TVorm& v, uint32_t seed) {
  std::mt19937 rng(seed);
  std::vector<TVormObj*> blocks, links;
  auto put = [&](TVormItem item) {
    const int at = static_cast<int>(rng() % (v.GetCount() + 1));
    v.Insert(at, std::move(item));
    return v.GetItem(at);
  };
  for (int k = 0; k < 700; ++k) {
    if (blocks.size() < 2 || rng() % 2) {
      Block b;
      const int x = static_cast<int>(rng() % 360), y = static_cast<int>(rng() % 260);
      b.Kind = static_cast<uint8_t>(rng() % 4 == 0 ? uint32_t{bkPoint} : rng() % 3);
      b.Rect = {x, y, x + 10 + static_cast<int>(rng() % 30), y + 8};
      b.Text = "b" + std::to_string(k);
      blocks.push_back(put(TVormItem::OfBlock(b)));
      continue;
    }
    TVormObj* end1 = !links.empty() && rng() % 2 ? links.back() : blocks[rng() % blocks.size()];
    const Link l{1, end1, blocks[rng() % blocks.size()], {static_cast<int>(rng() % 65536), 0},
                 {static_cast<int>(rng() % 65536), 32767}};
    links.push_back(put(TVormItem::OfLink(l)));
  }
}

}  // namespace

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

TEST(ChildDUndo, ASwapShowsAndListsTheDiagramAsReadingItDoes) {
  // The entries read take over the storage of those they replace, and the first paint takes
  // the end points the reader knows.
  LoneMainForm w;
  TVorm& v = *w.Doc->FVorm;
  Crowd(v, 7);
  const std::vector<uint8_t> before = Saved(v);
  w.Doc->SaveUndo();
  while (v.GetCount() > 400) v.Delete(v.GetCount() / 2);
  Crowd(v, 8);
  const std::vector<uint8_t> after = Saved(v);
  for (const std::vector<uint8_t>* shown : {&before, &after, &before}) {
    w.Doc->SwapUndo();
    LoneMainForm fresh;
    TMemoryStream file(*shown);
    ASSERT_TRUE(fresh.Doc->FVorm->LoadFromStream(file));
    ASSERT_EQ(Saved(v), Saved(*fresh.Doc->FVorm));
    fresh.Doc->FVorm->GeometryChanged();
    fresh.Doc->PaintDocument();
    EXPECT_EQ(RowsOf(w), RowsOf(fresh));
    EXPECT_EQ(Pixels(*w.Doc), Pixels(*fresh.Doc));
  }
}
