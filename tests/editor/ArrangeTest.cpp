// Aligning, spacing, sizing and snapping the selected blocks from the main window.
#include "Arrange.h"
#include "EditorFixture.h"
#include "Func.h"
#include "Numeric.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// The Part's procedures word for word, for comparison on random cases.
void LiteralSpaceEqually(std::vector<TRect*> q, bool horizontal) {
  // Both lambdas return references, so the same steps read and write either axis.
  auto low = [&](TRect* r) -> int32_t& { return horizontal ? r->Left : r->Top; };
  auto high = [&](TRect* r) -> int32_t& { return horizontal ? r->Right : r->Bottom; };
  const size_t n = q.size();
  // Only a strictly greater side is swapped, so blocks with equal sides keep their selection
  // order. That order decides which of them is placed first.
  for (size_t pass = 0; pass < n; ++pass)
    for (size_t k = 0; k + 1 < n; ++k)
      if (low(q[k]) > low(q[k + 1])) std::swap(q[k], q[k + 1]);
  // The far end is the largest high side of all blocks, which need not belong to the block sorted
  // last.
  int32_t maxR = 0, total = 0;
  for (TRect* r : q) {
    maxR = std::max(maxR, high(r));
    total += high(r) - low(r);
  }
  const int32_t span = maxR - low(q[0]);
  // This also covers a single block: its width equals the span, so the division by n - 1 = 0 below
  // is never reached.
  if (total >= span) return;
  // The fraction is cut off, and as the last block stays put, the gap before it takes up what is
  // left over.
  const int32_t gap = static_cast<int32_t>(Trunc(static_cast<long double>(span - total) / (n - 1)));
  for (size_t k = 1; k + 1 < n; ++k) {
    const int32_t w = high(q[k]) - low(q[k]);
    // The size has to be read before the low side is overwritten. The previous block already
    // stands at its new place, so the gaps add up along the row.
    low(q[k]) = high(q[k - 1]) + gap;
    high(q[k]) = low(q[k]) + w;
  }
}

// Sets widths only: 1 takes the widest, 2 the narrowest, 3 the typed x with the right side stopped
// at 65535. Any other value, such as 0, changes nothing.
void LiteralSize(std::vector<TRect*> q, int how, int x) {
  if (how == 1 || how == 2) {
    int32_t m = how == 1 ? 0 : 65535;
    for (TRect* r : q) m = how == 1 ? Max(m, r->Right - r->Left) : Min(m, r->Right - r->Left);
    for (TRect* r : q) r->Right = r->Left + m;
  } else if (how == 3) {
    for (TRect* r : q) r->Right = Min(65535, r->Left + x);
  }
}

// Expects a diagram of blocks only and lists them in diagram order, whatever the order of the
// selection.
std::vector<TRect> Rects(const TVorm& v) {
  std::vector<TRect> rects;
  for (int i = 0; i < v.GetCount(); ++i) rects.push_back(v.GetItem(i)->AsBlock()->Data.Rect);
  return rects;
}

// W and V refer into M's document, so M has to be declared first.
class Arrange : public ::testing::Test {
protected:
  LoneMainForm M;
  ChildDLogic& W = *M.Doc;
  TVorm& V = *W.FVorm;
  TVormObj* Add(TRect r, uint8_t kind = bkSquare) { return AddBlock(V, kind, r); }
};

}  // namespace

// The codes are 1 for the left or top side, 2 for the centre and 3 for the right or bottom side;
// 0, 5 and 9 leave the axis alone. For the centre case, 6 - 2 = 4 gives the new left side and 4 +
// 5 = 9 the right. Sides are limited one by one, so a block can lose width at the edge:
// right-aligned to 10, a width of 100 would start at -90, and it becomes 0 to 10.
TEST_F(Arrange, AlignByTheFirstSelectedBlock) {
  const struct {
    int H, V;
    TRect Ref, Other, Expected;
  } cases[] = {
      {1, 0, {100, 100, 180, 120}, {300, 50, 340, 70}, {100, 50, 140, 70}},
      {3, 0, {100, 100, 180, 120}, {300, 50, 340, 70}, {140, 50, 180, 70}},
      {0, 1, {100, 100, 180, 120}, {300, 50, 340, 70}, {300, 100, 340, 120}},
      {0, 3, {100, 100, 180, 120}, {300, 50, 340, 70}, {300, 100, 340, 120}},
      // cx = Round(5.5) = 6, and Round(2.5) = 2.
      {2, 0, {0, 0, 11, 10}, {20, 20, 25, 30}, {4, 20, 9, 30}},
      {0, 2, {0, 0, 11, 11}, {20, 20, 25, 25}, {20, 4, 25, 9}},
      {5, 9, {0, 0, 11, 10}, {20, 20, 25, 30}, {20, 20, 25, 30}},
      // Aligned sides stay in the plane.
      {3, 0, {0, 0, 10, 10}, {500, 0, 600, 10}, {0, 0, 10, 10}},
      {1, 0, {65500, 0, 65535, 10}, {0, 0, 100, 10}, {65500, 0, 65535, 10}},
  };
  for (const auto& c : cases) {
    V.Clear();
    TVormObj* ref = Add(c.Ref);
    TVormObj* other = Add(c.Other);
    W.FSelection = {ref, other};
    W.FCanUndo = false;
    M.Logic.AlignSelection(static_cast<uint8_t>(c.H), static_cast<uint8_t>(c.V));
    EXPECT_EQ(other->AsBlock()->Data.Rect, c.Expected) << c.H << "/" << c.V;
    EXPECT_EQ(ref->AsBlock()->Data.Rect, c.Ref);
    // The snapshot is taken even for codes that move nothing.
    EXPECT_TRUE(W.FCanUndo);
  }
}

TEST_F(Arrange, AlignWithoutBlocksOnlyTakesTheSnapshot) {
  TVormObj* a = Add({0, 0, 10, 10});
  TVormObj* b = Add({50, 50, 60, 60});
  W.FSelection = {AddLink(V, a, b)};
  const int shown = M.Host.Shown;
  M.Logic.AlignSelection(1, 1);
  EXPECT_TRUE(W.FCanUndo);
  // A selection of links alone causes neither a redraw nor a modified mark.
  EXPECT_EQ(M.Host.Shown, shown);
  EXPECT_FALSE(W.FModified);
}

TEST_F(Arrange, ButtonsAndDialogChooseTheSteps) {
  TVormObj* ref = Add({100, 100, 180, 120});
  TVormObj* other = Add({300, 50, 340, 70});
  W.FSelection = {ref, other};
  M.Logic.AlignButtonClick(6);  // bottoms
  EXPECT_EQ(other->AsBlock()->Data.Rect, (TRect{300, 100, 340, 120}));
  // The second button works on the result of the first: only the left side changes, and the top of
  // 100 reached by aligning the bottoms (120 - 20) stays.
  M.Logic.AlignButtonClick(0);  // left sides
  EXPECT_EQ(other->AsBlock()->Data.Rect, (TRect{100, 100, 140, 120}));
  EXPECT_TRUE(W.FModified);

  other->AsBlock()->Data.Rect = {300, 50, 340, 70};
  W.FCanUndo = false;
  // No answer has been set yet, so the dialog counts as cancelled, and then not even a snapshot is
  // taken.
  M.Logic.MenuItem1Click();  // cancelled
  EXPECT_EQ(other->AsBlock()->Data.Rect, (TRect{300, 50, 340, 70}));
  EXPECT_FALSE(W.FCanUndo);
  // Right sides and vertical centres: 180 - 40 = 140 for the left, and the centre 110 less half
  // the height of 20 gives a top of 100.
  M.Dialogs_.AlignAnswer = AlignChoice{3, 2};
  M.Logic.MenuItem1Click();
  EXPECT_EQ(other->AsBlock()->Data.Rect, (TRect{140, 100, 180, 120}));
  EXPECT_TRUE(W.FCanUndo);
}

TEST_F(Arrange, SpaceEquallyKeepsTheOuterBlocks) {
  TVormObj* a = Add({0, 0, 50, 10});
  TVormObj* b = Add({300, 0, 350, 10});
  TVormObj* c = Add({100, 0, 150, 10});
  W.FSelection = {a, b, c};
  // Sorted by left side the order is a, c, b. The span is 350 and the widths sum to 150, so each
  // gap is 200 / 2 = 100 and c starts at 50 + 100 = 150.
  M.Logic.AlignSelection(4, 0);
  EXPECT_EQ(Rects(V), (std::vector<TRect>{{0, 0, 50, 10}, {300, 0, 350, 10}, {150, 0, 200, 10}}));
  // Overlapping so much that the widths fill the span: nothing moves.
  V.Clear();
  a = Add({0, 0, 200, 10});
  b = Add({100, 0, 300, 10});
  c = Add({50, 0, 120, 10});
  W.FSelection = {a, b, c};
  const std::vector<TRect> before = Rects(V);
  // Vertically the heights sum to 30 over a span of 10; horizontally the widths sum to 470 over a
  // span of 300.
  M.Logic.AlignSelection(0, 4);
  M.Logic.AlignSelection(4, 0);
  EXPECT_EQ(Rects(V), before);
}

TEST_F(Arrange, SpaceEquallyAndSizeMatchTheWordForWordSteps) {
  // The fixed seed repeats the same cases in every run, so a reported round can be reproduced.
  std::mt19937 rng(3);
  for (int round = 0; round < 300; ++round) {
    const int n = 1 + static_cast<int>(rng() % 12);
    std::vector<TRect> mine(n), literal;
    for (TRect& r : mine) {
      // Equal sides happen often, so the order among them counts.
      const int l = static_cast<int>(rng() % 20) * 50, t = static_cast<int>(rng() % 20) * 50;
      r = {l, t, l + 1 + static_cast<int>(rng() % 200), t + 1 + static_cast<int>(rng() % 200)};
    }
    literal = mine;
    V.Clear();
    W.FSelection.clear();
    for (const TRect& r : mine) W.FSelection.push_back(Add(r));
    // q points into literal, which must not be resized from here on. Sorting swaps only a copy of
    // these pointers, so literal stays in the order in which the blocks were added and can be
    // compared directly.
    std::vector<TRect*> q;
    for (TRect& r : literal) q.push_back(&r);
    const bool horizontal = rng() % 2;
    LiteralSpaceEqually(q, horizontal);
    M.Logic.AlignSelection(horizontal ? 4 : 0, horizontal ? 0 : 4);
    ASSERT_EQ(Rects(V), literal) << "round " << round;

    const int how = static_cast<int>(rng() % 4);
    const int x = static_cast<int>(rng() % 300);
    // Sizing continues from the spaced rectangles, which the assertion above has shown to be equal
    // on both sides.
    LiteralSize(q, how, x);
    SizeBlocks(W.FSelection, {how, 0, std::to_string(x), ""});
    ASSERT_EQ(Rects(V), literal) << "round " << round;
  }
}

// The Point keeps its zero size and does not count towards the smallest one: otherwise the second
// case would shrink the blocks to 0 and not to 10. "-5" is refused because of its sign, whereas a
// number too large for an integer is still taken as a size and limited.
TEST_F(Arrange, SizeGrowsShrinksAndTakesTypedValues) {
  TVormObj* a = Add({10, 10, 50, 30});
  TVormObj* b = Add({100, 100, 200, 110});
  TVormObj* p = Add({300, 300, 300, 300}, bkPoint);
  TVormObj* edge = Add({65500, 65520, 65510, 65530});
  const std::vector<TVormObj*> sel{a, b, p, edge};
  const struct {
    SizeChoice Choice;
    std::vector<TRect> Expected;
  } cases[] = {
      {{1, 0, "", ""}, {{10, 10, 110, 30}, {100, 100, 200, 110}, {300, 300, 300, 300}, {65500, 65520, 65535, 65530}}},
      {{2, 2, "", ""}, {{10, 10, 20, 20}, {100, 100, 110, 110}, {300, 300, 300, 300}, {65500, 65520, 65510, 65530}}},
      {{3, 3, "100", "7"}, {{10, 10, 110, 17}, {100, 100, 200, 107}, {300, 300, 300, 300}, {65500, 65520, 65535, 65527}}},
      // Empty and non-digit fields change nothing; huge values stop at the plane's edge.
      {{3, 3, "", "12a"}, {{10, 10, 50, 30}, {100, 100, 200, 110}, {300, 300, 300, 300}, {65500, 65520, 65510, 65530}}},
      {{3, 3, "-5", "99999999999999999999"}, {{10, 10, 50, 65535}, {100, 100, 200, 65535}, {300, 300, 300, 300}, {65500, 65520, 65510, 65535}}},
  };
  for (const auto& c : cases) {
    // The Point is not reset, so a change made to it by one case would show in the next.
    a->AsBlock()->Data.Rect = {10, 10, 50, 30};
    b->AsBlock()->Data.Rect = {100, 100, 200, 110};
    edge->AsBlock()->Data.Rect = {65500, 65520, 65510, 65530};
    SizeBlocks(sel, c.Choice);
    std::vector<TRect> got;
    for (TVormObj* e : sel) got.push_back(e->AsBlock()->Data.Rect);
    EXPECT_EQ(got, c.Expected) << c.Choice.WidthText << "/" << c.Choice.HeightText;
  }
}

TEST_F(Arrange, SizeCommandTakesNoSnapshotButMarksTheChange) {
  TVormObj* a = Add({10, 10, 50, 30});
  W.FSelection = {a};
  M.Logic.MenuItem2Click();  // cancelled
  EXPECT_EQ(a->AsBlock()->Data.Rect, (TRect{10, 10, 50, 30}));
  EXPECT_FALSE(W.FModified);
  M.Dialogs_.SizeAnswer = SizeChoice{3, 0, "100", ""};
  const int shown = M.Host.Shown;
  M.Logic.MenuItem2Click();
  EXPECT_EQ(a->AsBlock()->Data.Rect, (TRect{10, 10, 110, 30}));
  EXPECT_FALSE(W.FCanUndo);
  EXPECT_TRUE(W.FModified);
  EXPECT_GT(M.Host.Shown, shown);
}

// Left and top go to the nearest multiple of 5, as in 12 to 10 and 13 to 15, and the far sides
// follow to keep 80 by 20. At the plane's edge 65534 becomes 65535, the right side would be 65536
// and is held at 65535, so that block ends up with no extent.
TEST_F(Arrange, GridSnapsLeftAndTopKeepingTheSize) {
  TVormObj* a = Add({12, 13, 92, 33});
  TVormObj* b = Add({65534, 65534, 65535, 65535});
  TVormObj* p = Add({7, 20, 7, 20}, bkPoint);
  W.FSelection = {a, b, p};
  M.Logic.AligntoGrid1Click();
  EXPECT_EQ(a->AsBlock()->Data.Rect, (TRect{10, 15, 90, 35}));
  EXPECT_EQ(b->AsBlock()->Data.Rect, (TRect{65535, 65535, 65535, 65535}));
  EXPECT_EQ(p->AsBlock()->Data.Rect, (TRect{5, 20, 5, 20}));
  EXPECT_TRUE(W.FCanUndo);
  EXPECT_TRUE(W.FModified);
}
