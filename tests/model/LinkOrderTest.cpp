#include "LinkOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>

namespace {

// Links in creation order, each on up to two earlier links, then stored in a given order.
LinkEnds Stored(const std::vector<std::array<int, 2>>& made, const std::vector<int>& place) {
  LinkEnds ends(made.size());
  for (size_t k = 0; k < made.size(); ++k) {
    std::array<int, 2> e{};
    for (int j = 0; j < 2; ++j) e[j] = made[k][j] >= 0 ? place[made[k][j]] : -1;
    if (e[0] == e[1]) e[1] = -1;
    ends[place[k]] = e;
  }
  return ends;
}

std::vector<std::array<int, 2>> Made(std::mt19937& rng, int n, int kind) {
  std::vector<std::array<int, 2>> made(n, {-1, -1});
  auto back = [&](int k, int reach) { return k - 1 - static_cast<int>(rng() % std::min(k, reach)); };
  for (int k = 1; k < n; ++k) {
    switch (kind) {
      case 0:  // one chain
        made[k] = {k - 1, -1};
        break;
      case 1:  // ladder: on the two links before
        made[k] = {k - 1, k > 1 ? k - 2 : -1};
        break;
      case 2:  // braids: on two of the three links before
        made[k] = {back(k, 3), back(k, 3)};
        break;
      case 3:  // trees, some links also on a second link
        made[k] = {static_cast<int>(rng() % k), rng() % 4 ? -1 : static_cast<int>(rng() % k)};
        break;
      case 4:  // chains that now and then hang on a second, recent link
        made[k] = {k - 1, rng() % 5 ? -1 : back(k, 20)};
        break;
      default:  // many chains side by side, a few starting on other chains
        made[k] = {k % 16 == 0 ? (rng() % 2 ? back(k, 40) : -1) : k - 1, -1};
        break;
    }
  }
  return made;
}

std::vector<int> Places(std::mt19937& rng, int n) {
  std::vector<int> place(n);
  std::iota(place.begin(), place.end(), 0);
  switch (rng() % 3) {
    case 0:
      std::reverse(place.begin(), place.end());
      break;
    case 1:
      std::shuffle(place.begin(), place.end(), rng);
      break;
    default:  // in order with some swaps
      for (int k = 0; k < n / 8 + 1; ++k) std::swap(place[rng() % n], place[rng() % n]);
      break;
  }
  return place;
}

}  // namespace

TEST(LinkOrder, WalksGiveTheOrderOfTheExchanges) {
  std::mt19937 rng(4242);
  for (int round = 0; round < 3300; ++round) {
    const int n = round < 3000 ? 1 + static_cast<int>(rng() % 40) : 40 + static_cast<int>(rng() % 1200);
    const int kind = static_cast<int>(rng() % 6);
    LinkEnds ends = Stored(Made(rng, n, kind), Places(rng, n));
    std::vector<int> byExchanges = OrderLinksByExchanges(ends);
    ASSERT_EQ(OrderLinksByTrees(ends), byExchanges) << "round " << round << " kind " << kind << " n " << n;
  }
}

TEST(LinkOrder, TakesEitherWay) {
  // A long reversed chain (slow by exchanges) and a reversed ladder (slow by trees).
  std::mt19937 rng(1);
  for (int kind : {0, 1}) {
    const int n = 4000;
    std::vector<int> place(n);
    std::iota(place.rbegin(), place.rend(), 0);
    LinkEnds ends = Stored(Made(rng, n, kind), place);
    std::vector<int> order = OrderLinks(ends, INT64_MAX);
    std::vector<int> creation(n);
    for (int k = 0; k < n; ++k) creation[k] = place[k];
    EXPECT_EQ(order, creation);  // a chain or a ladder has only the one order
  }
}

TEST(LinkOrder, PastTheBudgetTheReachedOrderIsFinishedByTheRules) {
  // Link 0 hangs on link 2, link 3 on link 0. One exchange takes link 2 to the front; without
  // it the links keep their stored order as far as the rules allow.
  const LinkEnds ends = {{2, -1}, {-1, -1}, {-1, -1}, {0, -1}};
  const struct {
    int64_t Budget;
    std::vector<int> Order;
  } cases[] = {
      {0, {1, 2, 0, 3}},
      {1, {2, 1, 0, 3}},
      {INT64_MAX, {2, 1, 0, 3}},
  };
  for (const auto& c : cases) EXPECT_EQ(OrderLinks(ends, c.Budget), c.Order) << "budget " << c.Budget;
  EXPECT_EQ(OrderLinksByExchanges(ends), (std::vector<int>{2, 1, 0, 3}));
}
