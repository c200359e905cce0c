// The attached links of an entry keep list order whether it holds a few or many thousands.
#include "AttachedLinks.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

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
    std::vector<int> seen, want;
    links.ForEach([&](int l) { seen.push_back(l); });
    for (int place : expected) want.push_back(place / 2);
    EXPECT_EQ(seen, want) << size;
  }
}
