/*
 * Holds the index's Find against its own plain scan on random label centres, 50 queries in each of
 * 200 rounds.
 */
#include "LabelIndex.h"

#include <gtest/gtest.h>

#include <random>

TEST(LabelIndex, FindsWhatAScanFinds) {
  std::mt19937 random(11);
  for (int round = 0; round < 200; ++round) {
    // Few distinct places, so equal distances and labels on one spot are common.
    const int spread = 1 + static_cast<int>(random() % 2000);
    // The count can be 0, so an empty index is an allowed input.
    const int count = static_cast<int>(random() % 300);
    std::vector<TPoint> centres;
    for (int i = 0; i < count; ++i)
      centres.push_back({static_cast<int32_t>(random() % spread), static_cast<int32_t>(random() % spread)});
    if (round % 10 == 0) centres.push_back({65535, 0});
    LabelIndex index;
    index.Build(centres);
    for (int q = 0; q < 50; ++q) {
      // X runs from -spread to 2 * spread - 1, on both sides of the centres.
      const TPoint p{static_cast<int32_t>(static_cast<int>(random() % (3 * spread)) - spread),
                     static_cast<int32_t>(static_cast<int>(random() % 65536))};
      const LabelIndex::Nearest a = index.Find(p);
      const LabelIndex::Nearest b = index.FindByScan(p);
      // Comparing the index too fixes which label wins a tie.
      ASSERT_EQ(a.Index, b.Index) << round << " " << q;
      ASSERT_EQ(a.Distance, b.Distance);
    }
  }
}
