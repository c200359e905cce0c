// The attached links of an entry keep list order whether it holds a few or many thousands.
#include "AttachedLinks.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>

TEST(AttachedLinks, BehaveLikeAnOrderedSetFromAFewLinksToThousands) {
  std::mt19937 random(5);
  for (int size : {3, 5, 40, 3000}) {
    AttachedLinks links;
    std::set<int> expected;  // places; link i sits at place 2 i
    for (int step = 0; step < 20 * size; ++step) {
      const int link = static_cast<int>(random() % static_cast<unsigned>(size));
      const AttachedLinks::Item item{2 * link, link};
      if (random() % 2) {
        links.Insert(item);
        expected.insert(2 * link);
      } else {
        links.Erase(item);
        expected.erase(2 * link);
      }
      ASSERT_EQ(links.Empty(), expected.empty());
      ASSERT_EQ(links.First(), expected.empty() ? AttachedLinks::None : *expected.begin() / 2);
      const int place = static_cast<int>(random() % static_cast<unsigned>(2 * size + 1)) - 1;
      auto next = expected.upper_bound(place);
      ASSERT_EQ(links.After(place), next == expected.end() ? AttachedLinks::None : *next / 2) << place;
    }
    // Nodes move when the graph grows: the links go along, in line or in runs.
    AttachedLinks moved(std::move(links));
    std::vector<int> seen, want, left;
    moved.ForEach([&](int l) { seen.push_back(l); });
    links.ForEach([&](int l) { left.push_back(l); });
    for (int place : expected) want.push_back(place / 2);
    EXPECT_EQ(seen, want) << size;
    EXPECT_TRUE(left.empty() && links.Empty()) << size;
  }
}

// Links that come and go at the front or the back one after another, as a chain's links do, then
// come back among those that went, and a clearing.
TEST(AttachedLinks, KeepOrderWhenLinksComeAndGoAtEitherEnd) {
  for (int pattern = 0; pattern < 4; ++pattern) {
    AttachedLinks links;
    std::set<int> expected;
    const int count = 5000;
    auto check = [&] {
      ASSERT_EQ(links.Size(), static_cast<int>(expected.size()));
      ASSERT_EQ(links.First(), expected.empty() ? AttachedLinks::None : *expected.begin());
      std::vector<int> seen, want(expected.begin(), expected.end());
      links.ForEach([&](int l) { seen.push_back(l); });
      ASSERT_EQ(seen, want);
      for (int place : {-1, count / 3, count, 2 * count}) {
        auto next = expected.upper_bound(place);
        ASSERT_EQ(links.After(place), next == expected.end() ? AttachedLinks::None : *next) << place;
      }
    };
    // Pattern 0 and 1 fill from the back, 2 and 3 from the front; 0 and 2 empty from the front.
    for (int i = 0; i < count; ++i) {
      const int link = pattern < 2 ? i : count - 1 - i;
      links.Insert({link, link});
      expected.insert(link);
      if (i % 7 == 0) {
        const int gone = pattern % 2 == 0 ? *expected.begin() : *expected.rbegin();
        links.Erase({gone, gone});
        expected.erase(gone);
      }
      if (i % 997 == 0) check();
    }
    check();
    while (expected.size() > count / 2) {
      const int gone = pattern % 2 == 0 ? *expected.begin() : *expected.rbegin();
      links.Erase({gone, gone});
      expected.erase(gone);
      if (expected.size() % 389 == 0) check();
    }
    // Links come back among those that went.
    for (int link = 0; link < count; link += 3)
      if (!expected.count(link)) {
        links.Insert({link, link});
        expected.insert(link);
      }
    check();
    links.Clear();
    expected.clear();
    check();
    links.Insert({7, 7});
    expected.insert(7);
    check();
  }
}
