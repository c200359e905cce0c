// Joining chains of Squares, held against the scans done word for word.
#include "EditorFixture.h"
#include "Flow.h"
#include "Join.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Holds JoinSquareChains against small diagrams with known results and against LiteralJoin, a slow
// but plain statement of the same rules. Chain builds a row of linked Squares, while RandomFlow
// and RandomFans build mixed diagrams from a seed. As a seed fixes the whole diagram, the last
// test can build it twice, join one copy each way and compare what is saved.
bool IsSquare(const TVormObj* e) { return e && e->IsBlock() && e->AsBlock()->Data.Kind == bkSquare; }

// Each round of the outer loop joins at most one pair: the text of S goes to the end of B's, the
// links on S move to B and S is removed. The search then starts again at index 0, because the
// removal shifts the list and B may now join its next neighbour. Every join shortens the list, so
// the loop ends.
void LiteralJoin(TVorm& v) {
  for (;;) {
    bool joined = false;
    for (int i = 0; i < v.GetCount() && !joined; ++i) {
      TVormObj* B = v.GetItem(i);
      if (!IsSquare(B)) continue;
      TVormObj* q = nullptr;
      // q becomes the first link in list order that leaves B; links that only enter B are stepped
      // over.
      for (int j = v.FindLinkTo(nullptr, B); j >= 0 && !q; j = v.FindLinkTo(v.GetItem(j), B))
        if (LinkLeaves(v.GetItem(j)->AsLink()->Data, B)) q = v.GetItem(j);
      // This returns and does not go on to the next entry: a Square with no leaving link ends all
      // joining, even of chains further down the list.
      if (!q) return;
      TVormObj* S = FarEnd(q->AsLink()->Data, B);
      if (!IsSquare(S) || S == B) continue;
      int entering = 0;
      std::vector<TVormObj*> onS;
      // The links on S are gathered before any end is changed, since FindLinkTo searches by the
      // ends.
      for (int j = v.FindLinkTo(nullptr, S); j >= 0; j = v.FindLinkTo(v.GetItem(j), S)) {
        entering += LinkEnters(v.GetItem(j)->AsLink()->Data, S);
        onS.push_back(v.GetItem(j));
      }
      // S may have no way in but q, and nothing may hang on q itself, because q disappears in the
      // join.
      if (entering != 1 || v.FindLinkTo(nullptr, q) >= 0) continue;
      std::string& text = B->AsBlock()->Data.Text;
      // An empty text gets the semicolon too, while one that already ends in it gets no second.
      if (text.empty() || text.back() != ';') text += ';';
      text = CleanBlockText(text + "\r\n" + S->AsBlock()->Data.Text);
      for (TVormObj* l : onS) {
        // q keeps its end on S and goes out of the list together with it.
        if (l == q) continue;
        Link& link = l->AsLink()->Data;
        // Both ends are looked at, so a link from S to itself becomes one from B to itself.
        if (link.End1 == S) link.End1 = B;
        if (link.End2 == S) link.End2 = B;
      }
      v.Remove(S);
      joined = true;
    }
    if (!joined) return;
  }
}

// Squares in a row joined by links of the given styles from each to the next.
std::vector<TVormObj*> Chain(TVorm& v, const std::vector<std::string>& texts, uint8_t style = 1) {
  std::vector<TVormObj*> blocks;
  for (size_t i = 0; i < texts.size(); ++i)
    blocks.push_back(AddBlock(v, bkSquare, {10, 10 + 40 * int(i), 90, 30 + 40 * int(i)}, texts[i]));
  // Written as i + 1 because size() - 1 would wrap round to a huge number for an empty row.
  for (size_t i = 0; i + 1 < blocks.size(); ++i) AddLink(v, blocks[i], blocks[i + 1], {32767, 65535}, {32767, 0}, style);
  return blocks;
}

}  // namespace

TEST(JoinSquares, ChainBecomesOneBlockWithTheFirstRectangle) {
  LoneDocument w;
  TVorm& v = *w.Doc.FVorm;
  Chain(v, {"a", "b", "c"});
  w.Doc.JoinSquares();
  ASSERT_EQ(v.GetCount(), 1);
  EXPECT_EQ(v.GetItem(0)->AsBlock()->Data.Text, "a;\r\nb;\r\nc");
  EXPECT_EQ(v.GetItem(0)->AsBlock()->Data.Rect, (TRect{10, 10, 90, 30}));
  EXPECT_TRUE(w.Doc.FModified);
  EXPECT_TRUE(w.Doc.FCanUndo);
}

TEST(JoinSquares, TheJoinedChainIsShownAtOnce) {
  LoneDocument w;
  Chain(*w.Doc.FVorm, {"a", "b", "c"});
  w.Doc.PaintDocument();
  const int shown = w.Host.Shown;
  w.Doc.JoinSquares();
  EXPECT_GT(w.Host.Shown, shown);
  // The picture is copied before the repaint; if the join had not painted by itself, the repaint
  // would change it.
  const std::vector<uint32_t> joined = Pixels(w.Doc);
  w.Doc.PaintDocument();
  EXPECT_EQ(Pixels(w.Doc), joined) << "the window still shows the chain";
}

TEST(JoinSquares, WhatIsNotJoined) {
  {
    // The second Square has two entering links.
    TVorm v;
    std::vector<TVormObj*> b = Chain(v, {"a", "b"});
    TVormObj* other = AddBlock(v, bkSquare, {200, 0, 280, 20}, "x");
    // With this link two arrows enter b[1], so its text cannot simply follow that of "a".
    AddLink(v, other, b[1], {0, 0}, {0, 0}, 1);
    JoinSquareChains(v);
    EXPECT_EQ(BlockTexts(v), (std::vector<std::string>{"a", "b", "x"}));
  }
  {
    // A Square without a leaving link before the chain stops everything.
    TVorm v;
    AddBlock(v, bkSquare, {0, 0, 10, 10}, "end");
    Chain(v, {"a", "b"});
    JoinSquareChains(v);
    EXPECT_EQ(BlockTexts(v), (std::vector<std::string>{"end", "a", "b"}));
  }
  {
    // A Square whose first leaving link runs back to itself is passed over, not joined with
    // itself.
    TVorm v;
    TVormObj* a = AddBlock(v, bkSquare, {0, 0, 80, 20}, "a");
    TVormObj* b = AddBlock(v, bkSquare, {0, 40, 80, 60}, "b");
    // The link to itself is added first, because the first leaving link in the list decides.
    AddLink(v, a, a, {0, 0}, {65535, 0}, 1);
    AddLink(v, a, b, {32767, 65535}, {32767, 0}, 1);
    EXPECT_TRUE(JoinSquareChains(v).empty());
    EXPECT_EQ(BlockTexts(v), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(v.GetCount(), 4);
  }
  {
    // The joined text keeps to the length a text may have.
    TVorm v;
    // Joined with the semicolon and line break this would be 80003 characters, so the end is cut
    // off.
    Chain(v, {std::string(40000, 'a'), std::string(40000, 'b')});
    JoinSquareChains(v);
    ASSERT_EQ(v.GetCount(), 1);
    EXPECT_EQ(v.GetItem(0)->AsBlock()->Data.Text.size(), MaxBlockText);
  }
}

TEST(JoinSquares, RemovedEntriesLeaveTheSelectionAndTheList) {
  LoneMainForm m;
  TVorm& v = *m.Doc->FVorm;
  std::vector<TVormObj*> b = Chain(v, {"a", "b;", "c"});
  v.FillListView();
  // The selection mixes Squares that go, a link that goes and the one Square that stays, in an
  // order unlike the list's.
  m.Doc->FSelection = {b[2], b[1], v.GetItem(4), b[0]};
  m.Doc->FResizeObj = b[1];
  m.Logic.JoinSquare1Click();
  EXPECT_EQ(BlockTexts(v), (std::vector<std::string>{"a;\r\nb;\r\nc"}));
  EXPECT_EQ(m.Doc->FSelection, (std::vector<TVormObj*>{b[0]}));
  // The entry being resized was removed, so a pointer left here would lead to freed or foreign
  // memory.
  EXPECT_EQ(m.Doc->FResizeObj, nullptr);
  EXPECT_EQ(m.Rows.Rows, (std::vector<TVormObj*>{b[0]}));
}

namespace {

// Mostly chains of Squares, with other kinds, links of every style, links to the block itself
// and links hung on links, the links standing anywhere in the list.
void RandomFlow(TVorm& v, uint32_t seed) {
  std::mt19937 rng(seed);
  const int blocks = 3 + static_cast<int>(rng() % 20);
  std::vector<TVormObj*> made;
  for (int i = 0; i < blocks; ++i) {
    const uint8_t kind = rng() % 6 == 0 ? bkEllipse : bkSquare;
    const std::string text = rng() % 4 == 0 ? "" : std::string(1, char('a' + i)) + (rng() % 2 ? ";" : "");
    made.push_back(AddBlock(v, kind, {i, i, i + 50, i + 20}, text));
  }
  const uint8_t styles[] = {1, 1, 1, 1, 2, 0, 3, 5};
  auto link = [&](TVormObj* a, TVormObj* b, uint8_t style) {
    // The + 1 lets a link land behind the last entry as well as anywhere before it.
    v.Insert(static_cast<int>(rng() % (v.GetCount() + 1)), TVormItem::OfLink({style, a, b, {1, 2}, {3, 4}}));
  };
  for (int i = 0; i + 1 < blocks; ++i) {
    // About one Square in seven gets no link onward here, which breaks the row into several
    // chains.
    if (rng() % 7 == 0) continue;
    const int j = std::min(blocks - 1, i + 1 + static_cast<int>(rng() % 3));
    const uint8_t style = styles[rng() % 8];
    // Style 2 gets its ends swapped, so the link still leads from the earlier block to the later
    // one.
    if (style == 2) link(made[j], made[i], 2);
    else link(made[i], made[j], style);
  }
  const int extra = static_cast<int>(rng() % 5);
  for (int k = 0; k < extra; ++k) {
    TVormObj* a = made[rng() % blocks];
    TVormObj* b = rng() % 4 == 0 ? a : made[rng() % blocks];
    link(a, b, styles[rng() % 8]);
  }
  if (rng() % 3 == 0) {
    for (int i = 0; i < v.GetCount(); ++i)
      if (v.GetItem(i)->IsLink()) {
        link(v.GetItem(i), made[rng() % blocks], 0);
        // One such link is enough, and the loop must stop here because link() has just changed the
        // list it walks.
        break;
      }
  }
}

// Squares first in the list that many links leave, mostly each to a Square of its own that may
// lead on or back, the links in any order in the list.
void RandomFans(TVorm& v, uint32_t seed) {
  std::mt19937 rng(seed);
  const int blocks = 4 + static_cast<int>(rng() % 30);
  std::vector<TVormObj*> made;
  // There can be 33 blocks, more than there are letters, so the letters start again after z.
  for (int i = 0; i < blocks; ++i)
    made.push_back(AddBlock(v, rng() % 8 == 0 ? bkEllipse : bkSquare, {i, i, i + 50, i + 20}, std::string(1, char('a' + i % 26))));
  const uint8_t styles[] = {1, 1, 1, 1, 2, 2, 0, 3};
  auto link = [&](TVormObj* a, TVormObj* b) {
    const uint8_t style = styles[rng() % 8];
    v.Insert(static_cast<int>(rng() % (v.GetCount() + 1)),
             TVormItem::OfLink({style, style == 2 ? b : a, style == 2 ? a : b, {1, 2}, {3, 4}}));
  };
  const int hubs = 1 + static_cast<int>(rng() % 3);
  // The one to three hubs stand first in the list; with at least four blocks there is a leaf left
  // for them.
  std::vector<TVormObj*> leaves(made.begin() + hubs, made.end());
  std::shuffle(leaves.begin(), leaves.end(), rng);
  for (size_t k = 0; k < leaves.size(); ++k) {
    link(made[rng() % hubs], leaves[k]);
    if (rng() % 3 == 0) link(leaves[k], rng() % 2 ? made[rng() % hubs] : leaves[rng() % leaves.size()]);
  }
  const int others = static_cast<int>(rng() % 4);
  for (int k = 0; k < others; ++k) link(made[rng() % blocks], made[rng() % blocks]);
  if (rng() % 4 == 0)
    for (int i = 0; i < v.GetCount(); ++i)
      if (v.GetItem(i)->IsLink()) {
        link(v.GetItem(i), made[rng() % blocks]);
        break;
      }
}

}  // namespace

TEST(JoinSquares, MatchesTheWordForWordScans) {
  for (auto* make : {RandomFlow, RandomFans}) {
    int joinedRounds = 0;
    for (uint32_t round = 0; round < 500; ++round) {
      TVorm a, b;
      make(a, round);
      make(b, round);
      const int count = a.GetCount();
      LiteralJoin(a);
      JoinSquareChains(b);
      // Comparing the saved form covers order, texts, rectangles and links at once; the round
      // number is the seed that builds a failing diagram again.
      ASSERT_EQ(Saved(b), Saved(a)) << "round " << round;
      joinedRounds += a.GetCount() < count;
    }
    // The cases are worth something only when many of them join.
    EXPECT_GT(joinedRounds, 150);
  }
}
