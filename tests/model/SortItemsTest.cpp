#include "LinkOrder.h"
#include "ModelFixture.h"
#include "Vorm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <numeric>
#include <random>
#include <tuple>
#include <unordered_map>

namespace {

// A diagram in creation order: entry k is a block, or a link whose ends are entries numbered
// below k (except where a test builds a circle on purpose).
struct Shape {
  std::vector<bool> IsLink;
  std::vector<std::array<int, 2>> Ends;

  int Block() {
    IsLink.push_back(false);
    Ends.push_back({-1, -1});
    return static_cast<int>(IsLink.size()) - 1;
  }
  int Link(int end1, int end2) {
    IsLink.push_back(true);
    Ends.push_back({end1, end2});
    return static_cast<int>(IsLink.size()) - 1;
  }
  int Size() const { return static_cast<int>(IsLink.size()); }
};

// Stores the shape's entries in the given order (order[k] = entry stored k-th); the result maps
// entry numbers to the diagram's entries.
std::vector<TVormObj*> Build(TVorm& v, const Shape& s, const std::vector<int>& order) {
  std::vector<TVormObj*> entry(s.Size());
  for (int k : order) {
    entry[k] = s.IsLink[k] ? v.GetItem(v.Add(TVormItem::OfLink({}))) : AddBlock(v, bkSquare, {k, 0, k + 10, 10});
  }
  for (int k = 0; k < s.Size(); ++k) {
    if (!s.IsLink[k]) continue;
    Link& l = entry[k]->AsLink()->Data;
    l.End1 = entry[s.Ends[k][0]];
    l.End2 = entry[s.Ends[k][1]];
  }
  v.GeometryChanged();
  return entry;
}

std::vector<TVormObj*> Entries(const TVorm& v) {
  std::vector<TVormObj*> all;
  for (int k = 0; k < v.GetCount(); ++k) all.push_back(v.GetItem(k));
  return all;
}

// The procedure word for word, restarts included. First step: blocks first.
std::vector<TVormObj*> BlocksFirst(std::vector<TVormObj*> items) {
  const size_t n = items.size();
  for (bool exchanged = true; exchanged;) {
    exchanged = false;
    for (size_t i = 0; i < n && !exchanged; ++i) {
      if (!items[i]->IsLink()) continue;
      for (size_t j = i + 1; j < n; ++j) {
        if (items[j]->IsBlock()) {
          std::swap(items[i], items[j]);
          exchanged = true;
          break;
        }
      }
    }
  }
  return items;
}

size_t FirstLink(const std::vector<TVormObj*>& items) {
  size_t first = 0;
  while (first < items.size() && items[first]->IsBlock()) ++first;
  return first;
}

// The highest place of a link that the link at place i hangs on, or i.
size_t HighestEnd(const std::vector<TVormObj*>& items, std::unordered_map<const TVormObj*, size_t>& at, size_t i) {
  const Link& l = items[i]->AsLink()->Data;
  size_t highest = i;
  for (const TVormObj* end : {l.End1, l.End2})
    if (end->IsLink()) highest = std::max(highest, at[end]);
  return highest;
}

std::vector<TVormObj*> Literal(const std::vector<TVormObj*>& stored) {
  std::vector<TVormObj*> items = BlocksFirst(stored);
  const size_t first = FirstLink(items);
  std::unordered_map<const TVormObj*, size_t> at;
  for (size_t k = 0; k < items.size(); ++k) at[items[k]] = k;
  for (bool exchanged = true; exchanged;) {
    exchanged = false;
    for (size_t i = first; i < items.size() && !exchanged; ++i) {
      size_t highest = HighestEnd(items, at, i);
      if (highest > i) {
        std::swap(items[i], items[highest]);
        at[items[i]] = i;
        at[items[highest]] = highest;
        exchanged = true;
      }
    }
  }
  return items;
}

// The same order without the restarts of the second step (places before the scan stay valid
// after an exchange), to check diagrams too large for the literal procedure; counts the
// exchanges of the second step when asked.
std::vector<TVormObj*> WithoutRestarts(const std::vector<TVormObj*>& stored, int64_t* exchanges = nullptr) {
  std::vector<TVormObj*> items = BlocksFirst(stored);
  std::unordered_map<const TVormObj*, size_t> at;
  for (size_t k = 0; k < items.size(); ++k) at[items[k]] = k;
  for (size_t i = FirstLink(items); i < items.size();) {
    size_t highest = HighestEnd(items, at, i);
    if (highest == i) {
      ++i;
      continue;
    }
    std::swap(items[i], items[highest]);
    at[items[i]] = i;
    at[items[highest]] = highest;
    if (exchanges) ++*exchanges;
  }
  return items;
}

// Blocks first in their stored order, every link after the links it hangs on, nothing lost.
void ExpectBothRules(const std::vector<TVormObj*>& stored, const std::vector<TVormObj*>& sorted) {
  ASSERT_EQ(sorted.size(), stored.size());
  std::vector<TVormObj*> blocks, sortedBlocks;
  for (TVormObj* e : stored)
    if (e->IsBlock()) blocks.push_back(e);
  std::unordered_map<const TVormObj*, size_t> at;
  for (size_t k = 0; k < sorted.size(); ++k) {
    at[sorted[k]] = k;
    if (k < blocks.size()) sortedBlocks.push_back(sorted[k]);
  }
  EXPECT_EQ(sortedBlocks, blocks);
  EXPECT_EQ(at.size(), stored.size());
  for (size_t k = blocks.size(); k < sorted.size(); ++k) {
    const Link& l = sorted[k]->AsLink()->Data;
    for (const TVormObj* end : {l.End1, l.End2}) {
      ASSERT_TRUE(at.count(end));
      if (end->IsLink()) {
        ASSERT_LT(at[end], k) << "link at " << k;
      }
    }
  }
}

std::vector<int> Iota(int n) {
  std::vector<int> v(n);
  std::iota(v.begin(), v.end(), 0);
  return v;
}

void ExpectSortedAsLiteral(const Shape& s, const std::vector<int>& order) {
  TVorm v;
  Build(v, s, order);
  std::vector<TVormObj*> expected = Literal(Entries(v));
  v.SortItems();
  ASSERT_EQ(Entries(v), expected);
}

// Random shapes of several kinds; chance of a link hanging on links and how far back it
// reaches vary per shape.
Shape RandomShape(std::mt19937& rng, int size) {
  Shape s;
  const int kind = static_cast<int>(rng() % 5);
  const int reach = 1 + static_cast<int>(rng() % 6);
  const unsigned blockShare = rng() % 60;
  std::vector<int> blocks{s.Block()}, links;
  auto anyBlock = [&] { return blocks[rng() % blocks.size()]; };
  auto recentLink = [&] { return links[links.size() - 1 - rng() % std::min<size_t>(links.size(), reach)]; };
  while (s.Size() < size) {
    if (rng() % 100 < blockShare) {
      blocks.push_back(s.Block());
      continue;
    }
    int e1 = anyBlock(), e2 = anyBlock();
    if (!links.empty()) {
      switch (kind) {
        case 0:  // chains: each link on the one before, now and then a new chain
          if (rng() % 20) e1 = links.back();
          break;
        case 1:  // links on two recent links
          e1 = recentLink();
          e2 = recentLink();
          break;
        case 2:  // trees: on any earlier link
          e1 = links[rng() % links.size()];
          break;
        case 3:  // any mix, either end
          if (rng() % 2) e1 = recentLink();
          if (rng() % 2) e2 = links[rng() % links.size()];
          break;
        default:  // ladders with sparse rungs to blocks
          e1 = links.back();
          if (rng() % 3) e2 = recentLink();
          break;
      }
    }
    if (rng() % 2) std::swap(e1, e2);
    links.push_back(s.Link(e1, e2));
  }
  return s;
}

std::vector<int> RandomOrder(std::mt19937& rng, const Shape& s) {
  std::vector<int> order = Iota(s.Size());
  switch (rng() % 4) {
    case 0:
      std::shuffle(order.begin(), order.end(), rng);
      break;
    case 1:
      std::reverse(order.begin(), order.end());
      break;
    case 2:  // links first, reversed, blocks after
      std::reverse(order.begin(), order.end());
      std::stable_partition(order.begin(), order.end(), [&](int k) { return s.IsLink[k]; });
      break;
    default:  // mostly in order, a few entries moved
      for (int k = 0; k < s.Size() / 10 + 1; ++k) std::swap(order[rng() % order.size()], order[rng() % order.size()]);
      break;
  }
  return order;
}

}  // namespace

TEST(SortItems, LinkOnALinkStoredBeforeItComesAfterIt) {
  TVorm v;
  TVormObj* x = AddBlock(v, bkSquare, {0, 0, 10, 10});
  TVormObj* b = v.GetItem(v.Add(TVormItem::OfLink({})));
  TVormObj* a = AddLink(v, x, x);
  b->AsLink()->Data.End1 = a;
  b->AsLink()->Data.End2 = x;
  v.SortItems();
  EXPECT_EQ(Entries(v), (std::vector<TVormObj*>{x, a, b}));
}

TEST(SortItems, BlocksComeFirstInTheirOrder) {
  TVorm v;
  TVormObj* b1 = AddBlock(v, bkSquare, {});
  TVormObj* l1 = AddLink(v, b1, b1);
  TVormObj* l2 = AddLink(v, b1, b1);
  TVormObj* b2 = AddBlock(v, bkEllipse, {});
  TVormObj* l3 = AddLink(v, b2, b1);
  TVormObj* b3 = AddBlock(v, bkText, {});
  TVormObj* b4 = AddBlock(v, bkPoint, {});
  v.SortItems();
  // Links on blocks only keep the order the exchanges leave them in.
  EXPECT_EQ(Entries(v), (std::vector<TVormObj*>{b1, b2, b3, b4, l3, l2, l1}));
}

TEST(SortItems, EmptyAndLinklessDiagrams) {
  TVorm v;
  v.SortItems();
  EXPECT_EQ(v.GetCount(), 0);
  TVormObj* a = AddBlock(v, bkSquare, {});
  TVormObj* b = AddBlock(v, bkSquare, {});
  v.SortItems();
  EXPECT_EQ(Entries(v), (std::vector<TVormObj*>{a, b}));
}

TEST(SortItems, EndsOnTheLinkItselfOrTwiceOnOneLinkCountOnce) {
  TVorm v;
  TVormObj* x = AddBlock(v, bkSquare, {});
  TVormObj* self = v.GetItem(v.Add(TVormItem::OfLink({})));
  TVormObj* twice = v.GetItem(v.Add(TVormItem::OfLink({})));
  TVormObj* a = AddLink(v, x, x);
  self->AsLink()->Data.End1 = self;
  self->AsLink()->Data.End2 = x;
  twice->AsLink()->Data.End1 = a;
  twice->AsLink()->Data.End2 = a;
  std::vector<TVormObj*> expected = Literal(Entries(v));
  v.SortItems();
  EXPECT_EQ(Entries(v), expected);
  EXPECT_EQ(Entries(v), (std::vector<TVormObj*>{x, self, a, twice}));
}

TEST(SortItems, LinksHungInACircleKeepTheirPlaces) {
  // There is no order for them (the reader refuses such files); sorting must still end.
  TVorm v;
  TVormObj* p = v.GetItem(v.Add(TVormItem::OfLink({})));
  TVormObj* x = AddBlock(v, bkSquare, {});
  TVormObj* q = v.GetItem(v.Add(TVormItem::OfLink({})));
  TVormObj* r = AddLink(v, x, x);
  p->AsLink()->Data = {0, q, r, {}, {}};
  q->AsLink()->Data = {0, p, x, {}, {}};
  v.SortItems();
  EXPECT_EQ(Entries(v), (std::vector<TVormObj*>{x, p, q, r}));
}

TEST(SortItems, EveryTwoAndThreeLinkShapeInEveryOrder) {
  // All ways two or three links can hang on each other and on one block, stored in every order.
  for (int links = 1; links <= 3; ++links) {
    std::vector<int> choices(2 * links, 0);
    std::function<void(int)> each = [&](int k) {
      if (k == 2 * links) {
        Shape s;
        s.Block();
        for (int l = 0; l < links; ++l) s.Link(choices[2 * l], choices[2 * l + 1]);
        std::vector<int> order = Iota(s.Size());
        do {
          ExpectSortedAsLiteral(s, order);
        } while (std::next_permutation(order.begin(), order.end()));
        return;
      }
      for (int end = 0; end <= k / 2; ++end) {  // the block or an earlier link
        choices[k] = end;
        each(k + 1);
      }
    };
    each(0);
  }
}

TEST(SortItems, RandomDiagramsSortAsTheProcedure) {
  std::mt19937 rng(20270101);
  for (int round = 0; round < 3000; ++round) {
    const int size = round < 2000 ? 2 + static_cast<int>(rng() % 30) : 30 + static_cast<int>(rng() % 170);
    Shape s = RandomShape(rng, size);
    SCOPED_TRACE("round " + std::to_string(round));
    std::vector<int> order = RandomOrder(rng, s);
    ExpectSortedAsLiteral(s, order);
    TVorm v;
    Build(v, s, order);
    ASSERT_EQ(WithoutRestarts(Entries(v)), Literal(Entries(v)));
  }
}

TEST(SortItems, ReadingAFileSortsAsSortItemsDoes) {
  // The reader sorts by the numbers in the file; SortItems by the entries themselves.
  std::mt19937 rng(424242);
  for (int round = 0; round < 400; ++round) {
    const int size = round < 350 ? 2 + static_cast<int>(rng() % 200) : 500 + static_cast<int>(rng() % 2500);
    Shape s = RandomShape(rng, size);
    SCOPED_TRACE("round " + std::to_string(round));
    TVorm built;
    const std::vector<TVormObj*> entry = Build(built, s, RandomOrder(rng, s));
    for (int k = 0; k < s.Size(); ++k)
      if (s.IsLink[k]) entry[k]->AsLink()->Data.Pos1 = {k, 0};
    TMemoryStream file(Saved(built));
    built.SortItems();
    TVorm read;
    ASSERT_TRUE(read.LoadFromStream(file));
    ASSERT_EQ(Saved(read), Saved(built));
  }
}

TEST(SortItems, WorstShapesSortAsTheProcedure) {
  // Long chains stored backwards, ladders of links on the two links before, and chains hung on
  // a shared link: the shapes that make the exchanges quadratic.
  std::vector<Shape> shapes;
  {
    Shape chain;
    int last = chain.Block();
    for (int k = 0; k < 150; ++k) last = chain.Link(last, 0);
    shapes.push_back(chain);
  }
  {
    Shape ladder;
    int a = ladder.Block(), b = ladder.Link(a, a);
    for (int k = 0; k < 120; ++k) std::tie(a, b) = std::make_pair(b, ladder.Link(b, a));
    shapes.push_back(ladder);
  }
  {
    Shape fan;
    int hub = fan.Link(fan.Block(), 0);
    for (int c = 0; c < 6; ++c) {
      int last = hub;
      for (int k = 0; k < 20; ++k) last = fan.Link(last, k % 3 ? 0 : hub);
    }
    shapes.push_back(fan);
  }
  {
    Shape tree;  // each link on a link half its number, every fifth also on one a third of it
    tree.Link(tree.Block(), 0);
    while (tree.Size() < 128) {
      const int self = tree.Size();
      tree.Link(1 + (self - 2) / 2, self % 5 == 0 ? 1 + (self - 2) / 3 : 0);
    }
    shapes.push_back(tree);
  }
  for (const Shape& s : shapes) {
    std::vector<int> order = Iota(s.Size());
    std::reverse(order.begin(), order.end());
    ExpectSortedAsLiteral(s, order);
    std::mt19937 rng(7);
    for (int k = 0; k < 5; ++k) {
      std::shuffle(order.begin(), order.end(), rng);
      ExpectSortedAsLiteral(s, order);
    }
  }
}

TEST(SortItems, LargerDiagramsSortAsTheScanWithoutRestarts) {
  // The restarts change nothing (the random diagrams above check that too), so the scan
  // without them checks diagrams of thousands of entries. Those that need more exchanges than
  // the budget allows still keep both rules.
  std::mt19937 rng(99);
  for (int round = 0; round < 40; ++round) {
    Shape s = RandomShape(rng, 500 + static_cast<int>(rng() % 2500));
    TVorm v;
    Build(v, s, RandomOrder(rng, s));
    const std::vector<TVormObj*> stored = Entries(v);
    int64_t exchanges = 0;
    std::vector<TVormObj*> expected = WithoutRestarts(stored, &exchanges);
    v.SortItems();
    SCOPED_TRACE("round " + std::to_string(round));
    if (exchanges <= SortExchangesPerEntry * s.Size())
      ASSERT_EQ(Entries(v), expected);
    else
      ExpectBothRules(stored, Entries(v));
  }
}

TEST(SortItems, PastTheBudgetBothRulesHoldTheSameWayEveryTime) {
  // Ladders (each link on the two before it), braids (on two of the three before) and chains
  // with a rung back to the chain now and then, stored backwards or shuffled among blocks:
  // far more exchanges than the budget allows.
  std::vector<Shape> shapes;
  std::mt19937 rng(31);
  for (int kind = 0; kind < 3; ++kind) {
    Shape s;
    std::vector<int> links{s.Link(s.Block(), 0)};
    while (s.Size() < 4000) {
      if (rng() % 8 == 0) s.Block();
      const int k = static_cast<int>(links.size());
      const int back2 = links[std::max(0, k - 2)];
      const int pick = links[k - 1 - static_cast<int>(rng() % std::min(k, 3))];
      const int rung = k % 64 == 0 && k > 64 ? links[k - 65] : 0;
      links.push_back(kind == 0 ? s.Link(links.back(), back2)
                                : kind == 1 ? s.Link(pick, links[k - 1 - static_cast<int>(rng() % std::min(k, 3))])
                                            : s.Link(rung, links.back()));
    }
    shapes.push_back(s);
  }
  for (size_t shape = 0; shape < shapes.size(); ++shape) {
    for (bool shuffled : {false, true}) {
      SCOPED_TRACE("shape " + std::to_string(shape) + (shuffled ? " shuffled" : " reversed"));
      const Shape& s = shapes[shape];
      std::vector<int> order = Iota(s.Size());
      std::reverse(order.begin(), order.end());
      if (shuffled) std::shuffle(order.begin(), order.end(), std::mt19937(shape));
      // Two diagrams stored alike sort alike, entry for entry.
      std::vector<int> sortedNumbers[2];
      std::vector<uint8_t> bytes;
      for (int run = 0; run < 2; ++run) {
        TVorm v;
        const std::vector<TVormObj*> entryOf = Build(v, s, order);
        const std::vector<TVormObj*> stored = Entries(v);
        if (run == 0) {
          int64_t exchanges = 0;
          WithoutRestarts(stored, &exchanges);
          ASSERT_GT(exchanges, SortExchangesPerEntry * s.Size());
        }
        v.SortItems();
        ExpectBothRules(stored, Entries(v));
        std::unordered_map<const TVormObj*, int> numberOf;
        for (int k = 0; k < s.Size(); ++k) numberOf[entryOf[k]] = k;
        for (TVormObj* e : Entries(v)) sortedNumbers[run].push_back(numberOf[e]);
        bytes = Saved(v);
      }
      EXPECT_EQ(sortedNumbers[1], sortedNumbers[0]);

      // What is written from that order reads back in the same order.
      TVorm read;
      TMemoryStream in(bytes);
      ASSERT_TRUE(read.LoadFromStream(in));
      EXPECT_EQ(Saved(read), bytes);
    }
  }
}

TEST(SortItems, ReadingAFileSortedOrNearlySoSortsAsSortItemsDoes) {
  // Files a save of a read diagram writes are in the sorted order already; one entry out of
  // place sends the reader back to sorting.
  std::mt19937 rng(5150);
  for (int round = 0; round < 300; ++round) {
    const int size = 2 + static_cast<int>(rng() % 300);
    Shape s = RandomShape(rng, size);
    const int change = round % 3;
    SCOPED_TRACE("round " + std::to_string(round) + ", change " + std::to_string(change));
    TVorm first;
    const std::vector<TVormObj*> entry = Build(first, s, RandomOrder(rng, s));
    first.SortItems();
    std::unordered_map<const TVormObj*, int> number;
    for (int k = 0; k < s.Size(); ++k) number[entry[k]] = k;
    std::vector<int> order;
    for (const TVormObj* e : Entries(first)) order.push_back(number[e]);
    const auto firstLink = std::find_if(order.begin(), order.end(), [&](int k) { return s.IsLink[k]; });
    if (change == 1 && firstLink != order.begin() && firstLink != order.end()) {
      // A block after the links.
      std::rotate(order.begin(), order.begin() + 1, order.end());
    } else if (change == 2 && firstLink != order.end()) {
      // The last link before every other link, some of which it may hang on.
      std::rotate(firstLink, order.end() - 1, order.end());
    }
    TVorm built;
    const std::vector<TVormObj*> again = Build(built, s, order);
    for (int k = 0; k < s.Size(); ++k)
      if (s.IsLink[k]) again[k]->AsLink()->Data.Pos1 = {k, 0};
    const std::vector<uint8_t> bytes = Saved(built);
    TMemoryStream file(bytes);
    built.SortItems();
    TVorm read;
    ASSERT_TRUE(read.LoadFromStream(file));
    ASSERT_EQ(Saved(read), Saved(built));
    if (change == 0) {
      EXPECT_EQ(Saved(read), bytes);
    }
  }
}
