/*
 * Runs TVorm, an ordered list of blocks and links, through removal, search, text replacement,
 * point placement, changes of kind, copying and its list view. A test builds a diagram with
 * AddBlock and AddLink, makes a change and then checks what is left, usually by the pointers those
 * helpers returned. Removal is the shared thread: links hang on entries, so taking one out can
 * take others, and RemovedEntries reports them. The broad tests compare fast code with a slower
 * reference, such as CascadeStepByStep, LongDoubleOnBlock or SetBlockKind called block by block.
 * Their random generators have fixed seeds, so a failing round can be repeated.
 */
#include "Errors.h"
#include "ModelFixture.h"
#include "ObjectListView.h"
#include "Vorm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <set>

namespace {

// Stands in for the real list control and keeps the rows it is handed, so a test can read them
// back. Visibility is a plain field that a test flips between calls.
struct FakeListView : ObjectListView {
  struct Row {
    std::string caption;
    int image;
    std::string position, size;
    TVormObj* entry;
  };
  bool visible = true;
  std::vector<Row> rows;
  int updates = 0;
  bool IsVisible() const override { return visible; }
  void BeginUpdate() override { ++updates; }
  void EndUpdate() override {}
  void ClearRows() override { rows.clear(); }
  void AddRow(ObjectListRow row) override {
    // The caption and the position and size texts are stored as strings here, so a later change to
    // the block shows up only once the row is added again.
    rows.push_back({row.Caption, row.ImageIndex, PositionText(row), SizeText(row), row.Entry});
  }
};

bool Has(const TVorm& v, const TVormObj* e) { return v.IndexOf(e) >= 0; }

// Compares addresses and reads nothing through e, so it can be asked about entries that have
// already left the diagram.
bool Took(const RemovedEntries& removed, const TVormObj* e) {
  return std::find(removed.begin(), removed.end(), e) != removed.end();
}

}  // namespace

TEST(Vorm, IndexErrors) {
  TVorm v;
  AddBlock(v, bkSquare, {0, 0, 10, 10});
  EXPECT_THROW(v.GetItem(1), EListError);
  EXPECT_THROW(v.Delete(-1), EListError);
  // With one block in the list, 0 and 1 are the places an insert may name; 2 would leave a gap.
  EXPECT_THROW(v.Insert(2, TVormItem::OfBlock({})), EListError);
  TVorm other;
  TVormObj* foreign = AddBlock(other, bkSquare, {0, 0, 1, 1});
  EXPECT_THROW(v.Remove(foreign), EListError);
  v.Insert(0, TVormItem::OfBlock({}));
  // One block at the start plus the insert at 0 gives 2, which also shows that the calls that
  // threw changed nothing.
  EXPECT_EQ(v.GetCount(), 2);
}

// Follows the cascade from a: l1 and l3 hang on it, their far ends p1 and p2 are Points and go
// too, which takes l2 and l4, and then hung, whose first end is l4. Squares b and c stop the
// spread, so the link between them stays. That is 8 of 11 entries, leaving 3.
TEST(Vorm, DeletingABlockTakesItsChainsThroughPoints) {
  TVorm v;
  TVormObj* a = AddBlock(v, bkSquare, {0, 0, 10, 10});
  TVormObj* p1 = AddBlock(v, bkPoint, {50, 5, 50, 5});
  TVormObj* p2 = AddBlock(v, bkPoint, {50, 50, 50, 50});
  TVormObj* b = AddBlock(v, bkSquare, {100, 0, 110, 10});
  TVormObj* c = AddBlock(v, bkSquare, {100, 50, 110, 60});
  TVormObj* l1 = AddLink(v, a, p1);
  TVormObj* l2 = AddLink(v, p1, b);
  TVormObj* l3 = AddLink(v, a, p2);
  TVormObj* l4 = AddLink(v, p2, c);
  TVormObj* hung = AddLink(v, l4, c, {30000, 0});
  TVormObj* keep = AddLink(v, b, c);
  RemovedEntries removed = v.Remove(a);
  for (TVormObj* gone : {a, p1, p2, l1, l2, l3, l4, hung}) {
    EXPECT_FALSE(Has(v, gone));
    EXPECT_TRUE(Took(removed, gone));
  }
  EXPECT_EQ(removed.size(), 8u);
  EXPECT_EQ(v.GetCount(), 3);
  EXPECT_TRUE(Has(v, b) && Has(v, c) && Has(v, keep));
}

// The cascade also starts from a link: la takes its Point p, and p takes the other two links.
// Together with la that makes 4 entries, and the three squares remain.
TEST(Vorm, DeletingOneLinkAtAJunctionTakesAllItsLinks) {
  TVorm v;
  TVormObj* a = AddBlock(v, bkSquare, {0, 0, 10, 10});
  TVormObj* b = AddBlock(v, bkSquare, {100, 0, 110, 10});
  TVormObj* c = AddBlock(v, bkSquare, {0, 100, 10, 110});
  TVormObj* p = AddBlock(v, bkPoint, {50, 50, 50, 50});
  TVormObj* la = AddLink(v, a, p);
  AddLink(v, p, b);
  AddLink(v, p, c);
  RemovedEntries removed = v.Remove(la);
  EXPECT_EQ(removed.size(), 4u);
  EXPECT_EQ(v.GetCount(), 3);
  EXPECT_FALSE(Has(v, p));
}

TEST(Vorm, DeletingALongChainNeedsNoDeepRecursion) {
  TVorm v;
  TVormObj* a = AddBlock(v, bkSquare, {0, 0, 10, 10});
  TVormObj* prev = a;
  // A cascade that called itself once per entry would nest tens of thousands of calls deep here
  // and could exhaust the stack.
  const int n = 30000;
  for (int i = 0; i < n; ++i) {
    TVormObj* p = AddBlock(v, bkPoint, {i % 60000, 20, i % 60000, 20});
    AddLink(v, prev, p);
    prev = p;
  }
  TVormObj* end = AddBlock(v, bkSquare, {0, 100, 10, 110});
  AddLink(v, prev, end);
  RemovedEntries removed = v.Remove(a);
  // The block a, n Points, the n links leading to them and the last link make 2 * n + 2, or 60002.
  // The closing square is the one entry left.
  EXPECT_EQ(removed.size(), static_cast<size_t>(2 * n + 2));
  EXPECT_EQ(v.GetCount(), 1);
}

// The rule applied step by step until nothing more joins: links hung on anything taken out, and
// Point blocks at the ends of links taken out.
std::vector<const TVormObj*> CascadeStepByStep(const TVorm& v, std::set<const TVormObj*> doomed) {
  // One pass is not enough, because a link may stand in the list before the entry it hangs on.
  // Passes repeat until one adds nothing.
  for (bool grew = true; grew;) {
    grew = false;
    for (int i = 0; i < v.GetCount(); ++i) {
      const TVormObj* e = v.GetItem(i);
      if (!e->IsLink()) continue;
      const Link& l = e->AsLink()->Data;
      // The assignment cannot turn grew back to false: e is known not to be in the set, so the
      // insert succeeds.
      if (!doomed.count(e) && (doomed.count(l.End1) || doomed.count(l.End2))) grew = doomed.insert(e).second;
      // Links named at the start pass on to their ends here just like links that have joined
      // since.
      if (!doomed.count(e)) continue;
      for (const TVormObj* end : {l.End1, l.End2})
        if (end && end->IsBlock() && end->AsBlock()->Data.Kind == bkPoint && doomed.insert(end).second) grew = true;
    }
  }
  // Walks the diagram again so that the result is in list order; the set is ordered by address,
  // which would not match what RemoveAll returns.
  std::vector<const TVormObj*> inOrder;
  for (int i = 0; i < v.GetCount(); ++i)
    if (doomed.count(v.GetItem(i))) inOrder.push_back(v.GetItem(i));
  return inOrder;
}

TEST(Vorm, RemovalTakesTheCascadeItsRuleGivesWhereverLinksStandInTheList) {
  std::mt19937 rng(23);
  auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
  for (int round = 0; round < 60; ++round) {
    TVorm v;
    std::vector<TVormObj*> made;
    // pick(3) is nonzero two times in three, so about two thirds of the blocks are Points and
    // cascades run far.
    for (int i = 0; i < 40; ++i) made.push_back(AddBlock(v, pick(3) ? bkPoint : bkSquare, {i, 0, i + 2, 2}));
    for (int i = 0; i < 120; ++i) {
      // Links go in anywhere in the list; every fourth round a chain runs backwards, each link
      // hung on the one after it.
      Link l{0, made[pick(static_cast<int>(made.size()))], made[pick(static_cast<int>(made.size()))], {}, {}};
      // Inserting at 40, right after the blocks, puts each new link ahead of the older ones it may
      // hang on.
      const int at = round % 4 == 0 ? 40 : pick(v.GetCount() + 1);
      v.Insert(at, TVormItem::OfLink(l));
      made.push_back(v.GetItem(at));
    }
    const size_t taken = 1 + pick(3);
    std::vector<TVormObj*> entries;
    // The same entry can be picked twice, so RemoveAll also has to cope with repeated names.
    for (size_t k = 0; k < taken; ++k) entries.push_back(made[pick(static_cast<int>(made.size()))]);
    const std::vector<const TVormObj*> expected = CascadeStepByStep(v, {entries.begin(), entries.end()});
    const RemovedEntries removed = v.RemoveAll(entries);
    // Compares order as well as content: removed entries must come back in the order they had in
    // the list.
    EXPECT_EQ(removed, expected) << "round " << round;
    for (const TVormObj* e : expected) EXPECT_FALSE(Has(v, e));
    // 40 blocks and 120 links were made, hence 160.
    EXPECT_EQ(static_cast<size_t>(v.GetCount()), 160 - expected.size());
  }
}

TEST(Vorm, EndPointOnBlocksAndAlongLinks) {
  TVorm v;
  TVormObj* a = AddBlock(v, bkSquare, {0, 0, 100, 50});
  TVormObj* b = AddBlock(v, bkSquare, {200, 0, 300, 50});
  EXPECT_EQ(v.EndPoint({65535, 32767}, a), (TPoint{100, 25}));  // 24.9996 rounds to 25
  // Position fractions run from 0 to 65535 across the block, so X 0 is the left edge at 200 and Y
  // 65535 the bottom edge at 50.
  EXPECT_EQ(v.EndPoint({0, 65535}, b), (TPoint{200, 50}));
  TVormObj* l = AddLink(v, a, b);  // (100, 25) to (200, 25)
  EXPECT_EQ(v.EndPoint({32767, 0}, l), (TPoint{150, 25}));
  TVormObj* h = AddLink(v, l, b, {0, 0}, {0, 0});  // (100, 25) to (200, 0)
  EXPECT_EQ(v.EndPoint({65535, 0}, h), (TPoint{200, 0}));
  // Y runs from 25 to 0 along h: -25 * 32767 / 65535 is -12.4998, which rounds to -12, and 25 - 12
  // is 13. Rounding applies to the offset, not to the final coordinate.
  EXPECT_EQ(v.EndPoint({32767, 65535}, h), (TPoint{150, 13}));  // Y of the position is ignored
}

// Positions as the program has always placed them: the fraction of 65535 in extended precision,
// rounded half to even.
TPoint LongDoubleOnBlock(const TRect& r, TPoint pos) {
  const long double unit = 1.0L / 65535;
  auto part = [&](int32_t fraction, int32_t from, int32_t to) {
    // The side's length is taken in long double, because to - from could overflow 32 bits.
    const long double v = fraction * unit * (static_cast<long double>(to) - from);
    // nearbyint follows the current rounding mode, which is half to even by default. The offset is
    // rounded before from is added, so the parity that decides a tie is that of the offset.
    return from + static_cast<int32_t>(static_cast<int64_t>(std::nearbyint(v)));
  };
  return {part(pos.X, r.Left, r.Right), part(pos.Y, r.Top, r.Bottom)};
}

TEST(Vorm, PositionsOnBlocksAndLinksAsExtendedPrecisionGivesThem) {
  std::mt19937 random(11);
  // Negative lengths describe rectangles whose right edge lies left of their left edge; offsets
  // then run backwards.
  std::vector<int64_t> lengths = {0,     1,      -1,         2,          3,          -3,          7,
                                  255,   65534,  65535,      65536,      -65535,     131070,      1000003,
                                  INT32_MAX, -int64_t{INT32_MAX}};
  // Dividing by powers of two from 1 to 2^23 spreads the random lengths over many magnitudes
  // instead of leaving nearly all of them huge.
  for (int k = 0; k < 40; ++k) lengths.push_back(static_cast<int32_t>(random()) / (1 << (k % 24)));
  std::vector<int32_t> fractions;
  for (int32_t f = 0; f <= 65535; ++f) fractions.push_back(f);
  // Beyond the usual range, on lengths whose points stay within 32 bits.
  for (const int32_t f : {-1, -65535, -65536, 65536, 70000, INT32_MAX, INT32_MIN})
    for (const int64_t length : {0, 1, -1, 2, 3, 7, -255, 65534})
      ASSERT_EQ(OnBlock({5, 0, static_cast<int32_t>(5 + length), 0}, {f, 0}),
                LongDoubleOnBlock({5, 0, static_cast<int32_t>(5 + length), 0}, {f, 0}))
          << f << " of " << length;
  for (const int64_t length : lengths) {
    // Starting at 5 would push the far edge of the longest lengths past 32 bits: 5 + INT32_MAX
    // overflows. Those start at 0 instead.
    const int32_t from = std::abs(length) > (1 << 30) ? 0 : 5;
    const int32_t to = static_cast<int32_t>(from + length);
    // Top and bottom are equal, so the link drawn below from corner to corner is level and its Y
    // must stay at r.Top whatever the position.
    const TRect r{from, -from / 2, to, -from / 2};
    for (const int32_t f : fractions) {
      const TPoint pos{f, 65535 - f};
      ASSERT_EQ(OnBlock(r, pos), LongDoubleOnBlock(r, pos)) << f << " of " << length;
      ASSERT_EQ(OnLink({r.Left, r.Top}, {r.Right, r.Bottom}, pos), (TPoint{LongDoubleOnBlock(r, pos).X, r.Top}))
          << f << " of " << length;
    }
  }
  // Every fraction above meets quotients next to a half on each length prime to 65535; here
  // random fractions of random lengths up to a million either way.
  for (int k = 0; k < 200000; ++k) {
    const int32_t f = 1 + static_cast<int32_t>(random() % 65535);
    const int64_t length = static_cast<int64_t>(random() % 2000000) - 1000000;
    // The neighbours of each length are tried too, since a change of one shifts the quotient by
    // less than one and can carry it across a half.
    for (const int64_t near : {length, length + 1, length - 1}) {
      // Width and height have opposite signs, so one call checks a forward and a backward side.
      const TRect r{0, 0, static_cast<int32_t>(near), static_cast<int32_t>(-near)};
      ASSERT_EQ(OnBlock(r, {f, f}), LongDoubleOnBlock(r, {f, f})) << f << " of " << near;
    }
  }
}

TEST(Vorm, EndPointOnADeepLatticeOfLinksIsLinear) {
  // Each link hangs on the previous one at both ends: naive evaluation doubles per level.
  TVorm v;
  // Both blocks have no size, so any position on them gives their single point.
  TVormObj* a = AddBlock(v, bkSquare, {0, 0, 0, 0});
  TVormObj* b = AddBlock(v, bkSquare, {65535, 65535, 65535, 65535});
  TVormObj* prev = AddLink(v, a, b, {0, 0}, {0, 0});
  // Each link runs from the start to the end of the one before, so all of them cover the same
  // diagonal from (0, 0) to (65535, 65535). Evaluating both ends separately at 20000 levels would
  // never finish, so each link's ends have to be worked out once.
  for (int i = 0; i < 20000; ++i) prev = AddLink(v, prev, prev, {0, 0}, {65535, 0});
  EXPECT_EQ(v.EndPoint({32767, 0}, prev), (TPoint{32767, 32767}));
}

TEST(Vorm, FindText) {
  TVorm v;
  TVormObj* x = AddBlock(v, bkSquare, {}, "xABCx");
  TVormObj* ru = AddBlock(v, bkSquare, {}, "\xC0\xE1");  // Cyrillic "Аб"
  TVormObj* last = AddBlock(v, bkSquare, {}, "abc");
  // A null start searches from the first entry, and false as the last argument ignores the case of
  // ASCII letters, so "xABCx" matches.
  EXPECT_EQ(v.FindText(nullptr, "abc", false), x);
  EXPECT_EQ(v.FindText(nullptr, "abc", true), last);
  EXPECT_EQ(v.FindText(x, "abc", false), last);
  // The search begins after the given entry and does not wrap round to x.
  EXPECT_EQ(v.FindText(last, "abc", false), nullptr);
  TVorm other;
  // A starting entry that belongs to another diagram finds nothing, rather than falling back to
  // the beginning.
  EXPECT_EQ(v.FindText(AddBlock(other, bkSquare, {}, "abc"), "abc", false), nullptr);
  EXPECT_EQ(v.FindText(nullptr, "", false), nullptr);
  EXPECT_EQ(v.FindText(nullptr, "\xE0\xE1", false), nullptr);  // "аб": Cyrillic never folds
  EXPECT_EQ(v.FindText(nullptr, "\xC0\xE1", false), ru);
}

// Searches remember where they found their entry; the list changing under that memory never
// gives a wrong place.
TEST(Vorm, IndexOfAfterSearchesWhileEntriesComeAndGo) {
  TVorm v;
  TVormObj* a = AddBlock(v, bkSquare, {}, "a");
  TVormObj* b = AddBlock(v, bkSquare, {}, "b");
  TVormObj* link = AddLink(v, a, b);
  TVormObj* c = AddBlock(v, bkSquare, {}, "c");
  ASSERT_EQ(v.FindText(nullptr, "c", true), c);
  // The order is a, b, link, c, so c is at 3.
  EXPECT_EQ(v.IndexOf(c), 3);
  v.Insert(0, TVormItem::OfBlock({}));
  // The insert at the front shifts everything by one, so the remembered 3 now holds link and must
  // not be returned for c.
  EXPECT_EQ(v.IndexOf(c), 4);
  EXPECT_EQ(v.IndexOf(b), 2);
  ASSERT_EQ(v.FindText(b, "c", true), c);
  v.Remove(c);
  EXPECT_EQ(v.IndexOf(c), -1) << "the place remembered is past the end";
  EXPECT_EQ(v.FindLinkTo(nullptr, b), 3);
  // Removing a takes link with it, which leaves the inserted block at 0 and b at 1.
  v.Remove(a);
  EXPECT_EQ(v.IndexOf(link), -1);
  EXPECT_EQ(v.IndexOf(b), 1);
  EXPECT_EQ(v.IndexOf(nullptr), -1);
  EXPECT_EQ(v.FindText(b, "b", true), nullptr);
}

TEST(Vorm, ReplaceText) {
  TVorm v;
  TVormObj* first = AddBlock(v, bkSquare, {}, "aXa");
  TVormObj* second = AddBlock(v, bkSquare, {}, "a");
  // The replacement covers each match within the first entry that has one and then stops: "aXa"
  // becomes "bXb" while the second block keeps its "a". The changed entry is returned, so passing
  // it back as the start continues the work.
  EXPECT_EQ(v.ReplaceText(nullptr, "a", "b", true), first);
  EXPECT_EQ(first->AsBlock()->Data.Text, "bXb");
  EXPECT_EQ(second->AsBlock()->Data.Text, "a");

  TVormObj* mixed = AddBlock(v, bkSquare, {}, "Hello HELLO hello");
  EXPECT_EQ(v.ReplaceText(second, "hello", "Yo", false), mixed);
  EXPECT_EQ(mixed->AsBlock()->Data.Text, "Yo Yo Yo");
  // An occurrence formed with the text around a replacement is replaced too.
  TVormObj* formed = AddBlock(v, bkSquare, {}, "aabb");
  // "aabb" loses its middle "ab", the remaining "a" and "b" meet and form a new match, and that
  // goes as well.
  v.ReplaceText(mixed, "ab", "", true);
  EXPECT_EQ(formed->AsBlock()->Data.Text, "");
  EXPECT_EQ(v.ReplaceText(nullptr, "zzz", "y", true), nullptr);
}

TEST(Vorm, ReplaceTextStopsBeforeTheTextOutgrowsItsLimit) {
  TVorm v;
  TVormObj* b = AddBlock(v, bkSquare, {}, std::string(65534, '.') + "ab");
  bool tooLong = false;
  // The text has 65536 characters and would grow by 2, past the limit of 65535. The block is still
  // returned, so the caller learns which one was refused, and its text stays as it was.
  EXPECT_EQ(v.ReplaceText(nullptr, "a", "xyz", true, &tooLong), b);
  EXPECT_TRUE(tooLong);
  EXPECT_EQ(b->AsBlock()->Data.Text, std::string(65534, '.') + "ab");
  TVormObj* c = AddBlock(v, bkSquare, {}, std::string(65532, '.') + "ab");
  // 65534 characters plus 1 is exactly 65535, which still fits. tooLong holds true from the call
  // before, so this also shows that a call that succeeds sets it to false.
  EXPECT_EQ(v.ReplaceText(b, "a", "xy", true, &tooLong), c);
  EXPECT_FALSE(tooLong);
  EXPECT_EQ(c->AsBlock()->Data.Text.size(), 65535u);
}

TEST(Vorm, BoundsCoverBlocksOnly) {
  TVorm v;
  // With no blocks the result is an inside-out rectangle, left and top at the highest coordinate
  // and right and bottom at 0, so callers can tell that there was nothing to measure.
  EXPECT_EQ(v.GetBounds(), (TRect{65535, 65535, 0, 0}));
  TVormObj* a = AddBlock(v, bkSquare, {10, 20, 30, 40});
  TVormObj* p = AddBlock(v, bkPoint, {5, 50, 5, 50});
  AddLink(v, a, p);
  // Points count as blocks here: p at (5, 50) pulls the left edge from 10 to 5 and the bottom from
  // 40 to 50.
  EXPECT_EQ(v.GetBounds(), (TRect{5, 20, 30, 50}));
  TVorm links;
  TVorm blocks;
  TVormObj* x = AddBlock(blocks, bkSquare, {1, 1, 2, 2});
  // The link's ends lie in another diagram, and their rectangles must not leak into the bounds of
  // this one.
  AddLink(links, x, x);
  EXPECT_EQ(links.GetBounds(), (TRect{65535, 65535, 0, 0}));
}

TEST(Vorm, ListViewRows) {
  FakeListView view;
  TVorm v(&view);
  TVormObj* a = AddBlock(v, bkEllipse, {10, 20, 110, 70}, "first\r\nsecond");
  AddBlock(v, bkPoint, {5, 5, 5, 5});
  TVormObj* p = v.GetItem(1);
  AddLink(v, a, p);
  // Three entries give one row: Points and links are not listed. No fill was asked for, so adding
  // entries updates the view by itself.
  ASSERT_EQ(view.rows.size(), 1u);
  EXPECT_EQ(view.rows[0].caption, "first");
  EXPECT_EQ(view.rows[0].image, bkEllipse);
  EXPECT_EQ(view.rows[0].position, "(10, 20)");
  EXPECT_EQ(view.rows[0].size, "(100, 50)");
  EXPECT_EQ(view.rows[0].entry, a);

  // Writing to Data directly does not reach the view; the new caption appears at the next
  // FillListView that finds it visible.
  a->AsBlock()->Data.Text = "renamed";
  view.visible = false;
  v.FillListView();
  EXPECT_EQ(view.rows[0].caption, "first");  // hidden: left as it was
  view.visible = true;
  v.FillListView();
  EXPECT_EQ(view.rows[0].caption, "renamed");
  EXPECT_EQ(view.rows.size(), 1u);
  view.visible = false;
  // Clear empties the rows even while the view is hidden, unlike FillListView, because they hold
  // pointers to entries that are going away.
  v.Clear();
  EXPECT_TRUE(view.rows.empty());
}

// The view outlives the diagram here, so rows left behind would point at destroyed entries.
TEST(Vorm, DestroyingTheDiagramClearsItsRows) {
  FakeListView view;
  {
    TVorm v(&view);
    AddBlock(v, bkSquare, {0, 0, 10, 10}, "a");
    ASSERT_EQ(view.rows.size(), 1u);
  }
  EXPECT_TRUE(view.rows.empty());
}

TEST(Vorm, AddCopyMovesBlocksAndKeepsOnlyLinksWithBothEnds) {
  TVorm source;
  TVormObj* a = AddBlock(source, bkSquare, {0, 0, 10, 10}, "a");
  TVormObj* b = AddBlock(source, bkSquare, {20, 0, 30, 10}, "b");
  TVormObj* l = AddLink(source, a, b, {1, 2}, {3, 4}, 5);
  AddLink(source, l, b);

  TVorm target;
  TVormObj* kept = AddBlock(target, bkSquare, {}, "kept");
  std::vector<TVormObj*> selected{kept};
  TVorm empty;
  // Copying an empty diagram leaves the selection alone; a copy that brings entries replaces it
  // with the new ones, in source order.
  target.AddCopy(empty, {5, 5}, &selected);
  EXPECT_EQ(selected, std::vector<TVormObj*>{kept});

  target.AddCopy(source, {100, 200}, &selected);
  ASSERT_EQ(target.GetCount(), 5);
  ASSERT_EQ(selected.size(), 4u);
  const Block& ca = selected[0]->AsBlock()->Data;
  EXPECT_EQ(ca.Rect, (TRect{100, 200, 110, 210}));
  EXPECT_EQ(ca.Text, "a");
  const Link& cl = selected[2]->AsLink()->Data;
  // The copied link must hang on the copies of its ends, not on the blocks in source.
  EXPECT_EQ(cl.End1, selected[0]);
  EXPECT_EQ(cl.End2, selected[1]);
  EXPECT_EQ(cl.Pos1, (TPoint{1, 2}));
  EXPECT_EQ(cl.Style, 5);
  EXPECT_EQ(selected[3]->AsLink()->Data.End1, selected[2]);

  // A link whose end is not copied is left out.
  TVorm part;
  TVormObj* only = AddBlock(part, bkSquare, {});
  // The second end, a, belongs to source and not to part, so it gets no copy.
  AddLink(part, only, a);
  TVorm into;
  into.AddCopy(part, {}, &selected);
  EXPECT_EQ(into.GetCount(), 1);
  EXPECT_EQ(selected.size(), 1u);
}

// One change of kind: a link end placed at before on the block must be at after once the block has
// the new kind.
struct RefitCase {
  uint8_t kind;
  TPoint before, after;
};

TEST(Vorm, SetBlockKindRefitsLinkEnds) {
  // Positions are fractions of 65535, and link ends move onto the new outline. On a square, X
  // 30000 is in the left half and becomes 0 while Y stays. On the left slant of a parallelogram
  // the expected Y falls by 6 for each step of X: 59535 at X 1000, 3 at X 10922. Kind 20 is not a
  // built-in one, so positions stay as they are.
  const RefitCase cases[] = {
      {bkEllipse, {65535, 32767}, {65535, 32767}},  // 1 off the circle: kept
      {bkComment, {65535, 32767}, {6553, 65535}},
      {bkRhomb, {65535, 32767}, {65535, 32767}},
      {bkRhomb, {0, 0}, {0, 32767}},
      {bkSquare, {30000, 30000}, {0, 30000}},
      {bkSquare, {40000, 0}, {40000, 0}},
      {bkProcess, {32768, 100}, {65535, 100}},
      {bkEllipse, {32767, 100}, {32767, 0}},  // sqrt(32767 * 32768) = 32767.5 -> Trunc(-0.5) = 0
      {bkParallelogram, {1000, 5}, {1000, 59535}},
      {bkParallelogram, {65535, 20}, {65535, 0}},  // -3 clamped into the plane
      {bkParallelogram, {20000, 40000}, {20000, 65535}},
      {bkParallelogram, {5, 65535}, {5, 65535}},
      {bkComment, {0, 20000}, {0, 20000}},
      {bkDocument, {65535, 49151}, {65535, 49151}},
      {bkDocument, {32767, 65535}, {32767, 57343}},
      {bkPage, {32767, 50000}, {32767, 65535}},
      {bkPage, {0, 50000}, {0, 43690}},
      {bkPage, {40000, 20000}, {65535, 20000}},
      {bkPage, {40000, 0}, {40000, 0}},
      {20, {1234, 5678}, {1234, 5678}},
      // Each side of every boundary, and results cut down rather than rounded.
      {bkSquare, {32767, 100}, {0, 100}},
      {bkSquare, {32768, 100}, {65535, 100}},
      {bkSquare, {100, 65535}, {100, 65535}},
      {bkSquare, {65535, 100}, {65535, 100}},
      {bkEllipse, {65532, 32767}, {65532, 32767}},  // 2 off the circle: kept
      {bkEllipse, {65531, 32767}, {65531, 32255}},  // 3 off: 32767 - 511.98
      {bkEllipse, {100, 32767}, {100, 30208}},
      {bkEllipse, {100, 32768}, {100, 35325}},
      {bkRhomb, {100, 32766}, {100, 32667}},
      {bkRhomb, {100, 32767}, {100, 32868}},
      {bkParallelogram, {10922, 5}, {10922, 3}},
      {bkParallelogram, {10923, 5}, {10923, 0}},
      {bkParallelogram, {10923, 40000}, {10923, 65535}},
      {bkParallelogram, {10922, 65535}, {10922, 65535}},
      {bkParallelogram, {30000, 32767}, {30000, 0}},
      {bkParallelogram, {30000, 32768}, {30000, 65535}},
      {bkParallelogram, {54612, 40000}, {54612, 65535}},
      {bkParallelogram, {54612, 20000}, {54612, 0}},
      {bkParallelogram, {54613, 40000}, {54613, 65529}},
      {bkParallelogram, {54613, 0}, {54613, 0}},
      {bkComment, {6554, 32766}, {6553, 0}},
      {bkComment, {6553, 32767}, {6553, 65535}},
      {bkComment, {0, 32766}, {0, 32766}},
      {bkDocument, {65535, 30000}, {65535, 30000}},
      {bkDocument, {65535, 49152}, {65535, 49151}},  // 49151.25
      {bkDocument, {0, 40000}, {0, 40000}},
      {bkDocument, {40000, 0}, {40000, 0}},
      {bkDocument, {40000, 5000}, {40000, 52917}},  // 52917.60
      {bkPage, {100, 43690}, {100, 43757}},
      {bkPage, {101, 50000}, {101, 43757}},  // 43757.67
      {bkPage, {100, 43689}, {0, 43689}},
      {bkPage, {32766, 20000}, {0, 20000}},
      {bkPage, {32767, 20000}, {65535, 20000}},
  };
  // Each case has one link arriving at the block and one leaving it, because the end to refit is
  // Pos2 in the first and Pos1 in the second. The far end at (5, 5) lies on the other block and
  // must not move.
  for (const RefitCase& c : cases) {
    TVorm v;
    TVormObj* block = AddBlock(v, bkSquare, {0, 0, 100, 100});
    TVormObj* other = AddBlock(v, bkSquare, {200, 0, 300, 100});
    TVormObj* in = AddLink(v, other, block, {0, 0}, c.before);
    TVormObj* out = AddLink(v, block, other, c.before, {5, 5});
    v.SetBlockKind(block, c.kind);
    EXPECT_EQ(block->AsBlock()->Data.Kind, c.kind);
    // The kind is a uint8_t, which a stream would print as a character without the cast.
    EXPECT_EQ(in->AsLink()->Data.Pos2, c.after) << int(c.kind) << " " << c.before.X << "," << c.before.Y;
    EXPECT_EQ(out->AsLink()->Data.Pos1, c.after) << int(c.kind);
    EXPECT_EQ(out->AsLink()->Data.Pos2, (TPoint{5, 5}));
  }
}

TEST(Vorm, SetBlockKindRefusesPointsAndLinksAndDropsLinksForText) {
  TVorm v;
  TVormObj* a = AddBlock(v, bkSquare, {0, 0, 100, 100});
  TVormObj* p = AddBlock(v, bkPoint, {150, 50, 150, 50});
  TVormObj* b = AddBlock(v, bkSquare, {200, 0, 300, 100});
  TVormObj* l1 = AddLink(v, a, p, {30000, 30000});
  TVormObj* l2 = AddLink(v, p, b);
  TVormObj* l3 = AddLink(v, b, a);
  v.SetBlockKind(a, bkPoint);
  EXPECT_EQ(a->AsBlock()->Data.Kind, bkSquare);
  // A refused change must not refit either: on a square this end would have moved to (0, 30000).
  EXPECT_EQ(l1->AsLink()->Data.Pos1, (TPoint{30000, 30000}));
  v.SetBlockKind(p, bkSquare);
  EXPECT_EQ(p->AsBlock()->Data.Kind, bkPoint);
  v.SetBlockKind(l1, bkSquare);
  EXPECT_EQ(l1->Kind, 1);

  // A Text block carries no links, so l1 and l3 go; l1 takes the Point p, and p takes l2. The
  // block itself stays, along with b.
  RemovedEntries removed = v.SetBlockKind(a, bkText);
  EXPECT_EQ(a->AsBlock()->Data.Kind, bkText);
  EXPECT_EQ(v.GetCount(), 2);
  for (TVormObj* gone : {l1, l2, l3, p}) EXPECT_TRUE(Took(removed, gone));
}

TEST(Vorm, SetBlockKindRefitsOnlyTheFirstEndOfALoop) {
  TVorm v;
  TVormObj* a = AddBlock(v, bkSquare, {0, 0, 100, 100});
  TVormObj* loop = AddLink(v, a, a, {30000, 30000}, {30000, 30000});
  // Setting the kind a block already has still refits its links, so the first end moves to the
  // left side.
  v.SetBlockKind(a, bkSquare);
  EXPECT_EQ(loop->AsLink()->Data.Pos1, (TPoint{0, 30000}));
  EXPECT_EQ(loop->AsLink()->Data.Pos2, (TPoint{30000, 30000}));
}

// Blocks of every built-in kind, Points among them, and links between entries made before them,
// loops and links on links included.
void MixedDiagram(TVorm& v, uint32_t seed) {
  std::mt19937 rng(seed);
  auto pos = [&] { return TPoint{static_cast<int32_t>(rng() % 65536), static_cast<int32_t>(rng() % 65536)}; };
  for (int i = 0; i < 120; ++i) {
    // The first four entries are always blocks, so links have something to hang on and rng() % i
    // never divides by zero. Each pass adds one entry, so in a diagram that starts empty i is also
    // the number of entries so far.
    if (i < 4 || rng() % 2) {
      const int x = static_cast<int>(rng() % 1000), y = static_cast<int>(rng() % 1000);
      AddBlock(v, static_cast<uint8_t>(rng() % 10), {x, y, x + 40, y + 20});
      continue;
    }
    TVormObj* end1 = v.GetItem(static_cast<int>(rng() % i));
    TVormObj* end2 = rng() % 6 == 0 ? end1 : v.GetItem(static_cast<int>(rng() % i));
    AddLink(v, end1, end2, pos(), pos());
  }
}

// The entries' places before a change, to name removed entries without reading them.
std::set<int> PlacesOf(const RemovedEntries& removed, const std::vector<const TVormObj*>& before) {
  // A set drops order and repeats, so two ways of removing the same entries compare equal.
  std::set<int> places;
  for (const TVormObj* e : removed) places.insert(static_cast<int>(std::find(before.begin(), before.end(), e) - before.begin()));
  return places;
}

TEST(Vorm, SetBlockKindsGivesWhatSettingEachBlocksKindInTurnGives) {
  for (uint32_t seed = 1; seed <= 40; ++seed)
    for (const uint8_t kind : std::vector<uint8_t>{bkSquare, bkEllipse, bkRhomb, bkComment, bkDocument, bkPage, bkText, bkPoint, 20}) {
      // The same seed builds three equal diagrams, so one index names matching entries in each of
      // them.
      TVorm together, inTurn, plain;
      for (TVorm* v : {&together, &inTurn, &plain}) MixedDiagram(*v, seed);
      std::vector<const TVormObj*> before;
      for (int i = 0; i < together.GetCount(); ++i) before.push_back(together.GetItem(i));
      // Any entries, links and Points too, one named twice.
      std::mt19937 rng(seed);
      std::vector<int> chosen;
      for (int i = 0; i < together.GetCount(); ++i)
        if (rng() % 3 == 0) chosen.push_back(i);
      std::shuffle(chosen.begin(), chosen.end(), rng);
      if (!chosen.empty()) chosen.push_back(chosen.front());
      std::vector<TVormObj*> selection;
      for (int i : chosen) selection.push_back(together.GetItem(i));
      // Only blocks that are not Points are named one at a time: a removal may free the rest.
      std::vector<TVormObj*> blocks, plainBlocks;
      // A block that is not a Point leaves only when it is named for removal itself, so these
      // pointers stay valid while earlier blocks lose their links.
      for (int i : chosen)
        if (inTurn.GetItem(i)->IsBlock() && inTurn.GetItem(i)->AsBlock()->Data.Kind != bkPoint) {
          blocks.push_back(inTurn.GetItem(i));
          plainBlocks.push_back(plain.GetItem(i));
        }
      std::vector<const TVormObj*> beforeInTurn;
      for (int i = 0; i < inTurn.GetCount(); ++i) beforeInTurn.push_back(inTurn.GetItem(i));

      const std::set<int> removed = PlacesOf(together.SetBlockKinds(selection, kind), before);
      RemovedEntries removedInTurn;
      for (TVormObj* b : blocks) {
        const RemovedEntries gone = inTurn.SetBlockKind(b, kind);
        removedInTurn.insert(removedInTurn.end(), gone.begin(), gone.end());
      }
      EXPECT_EQ(Saved(together), Saved(inTurn)) << seed << " " << int(kind);
      EXPECT_EQ(removed, PlacesOf(removedInTurn, beforeInTurn)) << seed << " " << int(kind);
      if (kind != bkText) continue;
      // Text takes every link of the blocks away, as deleting them one by one does.
      for (TVormObj* b : plainBlocks) {
        // Starts over from the beginning after each Delete, because its cascade may take several
        // entries and shift the places of the rest. A block named twice simply finds no link the
        // second time.
        for (int i = plain.FindLinkTo(nullptr, b); i >= 0; i = plain.FindLinkTo(nullptr, b)) plain.Delete(i);
        b->AsBlock()->Data.Kind = bkText;
      }
      EXPECT_EQ(Saved(together), Saved(plain)) << seed;
    }
}

TEST(Vorm, CanAttachRefusesCycles) {
  TVorm v;
  TVormObj* a = AddBlock(v, bkSquare, {0, 0, 10, 10});
  TVormObj* b = AddBlock(v, bkSquare, {20, 0, 30, 10});
  TVormObj* l1 = AddLink(v, a, b);
  TVormObj* l2 = AddLink(v, l1, b);
  TVormObj* l3 = AddLink(v, a, l2);
  EXPECT_TRUE(v.CanAttach(l3, a));
  EXPECT_TRUE(v.CanAttach(l3, l1));
  // l3 hangs on l2 and l2 on l1, so hanging l1 on l3 would close a ring in which no end point
  // could be worked out. The other direction is fine, as l1 does not depend on l3.
  EXPECT_FALSE(v.CanAttach(l1, l3));
  EXPECT_FALSE(v.CanAttach(l1, l2));
  EXPECT_FALSE(v.CanAttach(l1, l1));
}

TEST(Vorm, TextEnteringIsCleaned) {
  // The length is given because the constructor would otherwise stop at the zero byte.
  std::string t("a\0b", 3);
  EXPECT_EQ(CleanBlockText(t), "a b");
  EXPECT_EQ(CleanBlockText(std::string(70000, 'x')).size(), 65535u);
  EXPECT_EQ(ClampCoord(-3), 0);
  EXPECT_EQ(ClampCoord(70000), 65535);
}
