// Making a selection ready for copying, held against the passes and exchanges done word for word.
#include "Clipboard.h"
#include "EditorFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

// Holds PruneSelection and OrderAsRead against slow, literal versions of the same steps.
// LiteralPrune takes out links that lack a selected end and bend points that lack a selected link;
// LiteralOrder then moves blocks before links, and links behind the links they hang on. Both work
// on a list of pointers and leave the diagram as it is. The random test gives both versions the
// same shuffled selection and compares the lists entry by entry, so the order counts as much as
// the content. Pruning has to come first, as ordering gets the pruned list.
bool IsPoint(const TVormObj* e) { return e && e->IsBlock() && e->AsBlock()->Data.Kind == bkPoint; }

void LiteralPrune(const TVorm& v, std::vector<TVormObj*>& sel) {
  auto in = [&](const TVormObj* e) { return std::find(sel.begin(), sel.end(), e) != sel.end(); };
  auto drop = [&](const TVormObj* e) { sel.erase(std::find(sel.begin(), sel.end(), e)); };
  // Dropping a link can also remove a Point that stands earlier in the list, which shifts the
  // positions, so the pass is broken off and a new one starts at the front.
  for (;;) {
    bool linkGone = false;
    for (size_t k = 0; k < sel.size();) {
      TVormObj* e = sel[k];
      if (e->IsLink()) {
        const Link& l = e->AsLink()->Data;
        if (!in(l.End1)) {
          drop(e);
          if (IsPoint(l.End2) && in(l.End2)) drop(l.End2);
          linkGone = true;
          break;
        }
        if (!in(l.End2)) {
          drop(e);
          if (IsPoint(l.End1) && in(l.End1)) drop(l.End1);
          linkGone = true;
          break;
        }
      } else if (IsPoint(e)) {
        // The first search gives one link of the Point, the second, told to pass over that one,
        // gives another. A Point needs both in the selection, since it is a bend between two
        // links.
        const int i1 = v.FindLinkTo(nullptr, e);
        const TVormObj* l1 = i1 >= 0 ? v.GetItem(i1) : nullptr;
        const int i2 = l1 ? v.FindLinkTo(l1, e) : -1;
        const TVormObj* l2 = i2 >= 0 ? v.GetItem(i2) : nullptr;
        if (!l1 || !in(l1) || !l2 || !in(l2)) {
          drop(e);
          // The erase has moved the next entry to position k, so k must not advance.
          continue;
        }
      }
      ++k;
    }
    if (!linkGone) break;
  }
}

void LiteralOrder(std::vector<TVormObj*>& sel) {
  auto position = [&](const TVormObj* e) {
    auto it = std::find(sel.begin(), sel.end(), e);
    return it == sel.end() ? -1 : static_cast<int>(it - sel.begin());
  };
  for (;;) {
    int link = -1, block = -1;
    for (size_t i = 0; i < sel.size() && block < 0; ++i) {
      if (sel[i]->IsLink() && link < 0) link = static_cast<int>(i);
      else if (sel[i]->IsBlock() && link >= 0) block = static_cast<int>(i);
    }
    if (block < 0) break;
    // The first link changes places with the first block behind it: {l, b, a} becomes {b, l, a}
    // and then {b, a, l}. Links can change their order among themselves: {l1, l2, b} ends as {b,
    // l2, l1}.
    std::swap(sel[link], sel[block]);
  }
  // From k on the list holds links alone, which the AsLink calls below rely on.
  int k = 0;
  while (k < static_cast<int>(sel.size()) && !sel[k]->IsLink()) ++k;
  for (;;) {
    bool exchanged = false;
    for (int i = k; i < static_cast<int>(sel.size()); ++i) {
      const Link& l = sel[i]->AsLink()->Data;
      int m = 0;
      for (const TVormObj* end : {l.End1, l.End2})
        if (end && end->IsLink()) m = std::max(m, position(end));
      // An end outside the selection has position -1 and never forces an exchange. Two links
      // hanging on each other would be exchanged for ever; RandomDiagram cannot build such a pair.
      if (m > i) {
        std::swap(sel[i], sel[m]);
        exchanged = true;
        break;
      }
    }
    if (!exchanged) break;
  }
}

// Blocks, Points and links; a link hangs only on entries made before it.
void RandomDiagram(TVorm& v, std::mt19937& rng, int count) {
  for (int i = 0; i < count; ++i) {
    // The first three entries are blocks or Points, so a link finds at least two entries to hang
    // on.
    if (i < 3 || rng() % 3 == 0) {
      AddBlock(v, rng() % 3 == 0 ? bkPoint : bkSquare, {int(rng() % 500), int(rng() % 500), 600, 600});
      continue;
    }
    TVormObj* a = v.GetItem(static_cast<int>(rng() % i));
    TVormObj* b = v.GetItem(static_cast<int>(rng() % i));
    if (a == b) b = v.GetItem(0) == a ? v.GetItem(1) : v.GetItem(0);
    AddLink(v, a, b);
  }
}

}  // namespace

TEST(ClipboardOrder, PruningDropsWhatCannotBeCopiedAlone) {
  TVorm v;
  TVormObj* a = AddBlock(v, bkSquare, {0, 0, 10, 10});
  TVormObj* p = AddBlock(v, bkPoint, {20, 5, 20, 5});
  TVormObj* b = AddBlock(v, bkSquare, {30, 0, 40, 10});
  TVormObj* c = AddBlock(v, bkSquare, {30, 50, 40, 60});
  TVormObj* ap = AddLink(v, a, p);
  TVormObj* pb = AddLink(v, p, b);
  TVormObj* bc = AddLink(v, b, c);
  // In {p, ap, a} the Point goes because pb is not selected, then ap because p has gone, and a
  // remains. In {a, ap, p, pb} the missing b takes pb and p along, and the next pass drops ap.
  const struct {
    std::vector<TVormObj*> Selection, Kept;
  } cases[] = {
      {{a, ap, p, pb, b}, {a, ap, p, pb, b}},
      {{p, ap, a}, {a}},
      {{a, ap, p, pb}, {a}},
      {{bc, b}, {b}},
      {{ap, pb, bc}, {}},
      {{c, bc, b, pb}, {c, bc, b}},
  };
  for (const auto& t : cases) {
    std::vector<TVormObj*> sel = t.Selection;
    PruneSelection(v, sel);
    EXPECT_EQ(sel, t.Kept);
  }
}

TEST(ClipboardOrder, PruningAndOrderMatchTheWordForWordSteps) {
  // The seed is fixed, but std::shuffle and the order in which arguments are evaluated may differ
  // between toolchains, so no check may depend on one particular diagram.
  std::mt19937 rng(7);
  int prunedRounds = 0;
  for (int round = 0; round < 300; ++round) {
    TVorm v;
    RandomDiagram(v, rng, 4 + static_cast<int>(rng() % 40));
    std::vector<TVormObj*> sel;
    for (int i = 0; i < v.GetCount(); ++i)
      if (rng() % 4 != 0) sel.push_back(v.GetItem(i));
    std::shuffle(sel.begin(), sel.end(), rng);
    std::vector<TVormObj*> literal = sel;
    LiteralPrune(v, literal);
    const size_t before = sel.size();
    PruneSelection(v, sel);
    ASSERT_EQ(sel, literal) << "round " << round;
    prunedRounds += sel.size() < before;
    LiteralOrder(literal);
    OrderAsRead(sel);
    ASSERT_EQ(sel, literal) << "round " << round;
  }
  // Makes sure that pruning had something to drop in many rounds; otherwise equal lists would
  // prove little.
  EXPECT_GT(prunedRounds, 100);
}
