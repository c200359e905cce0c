/*
 * Checks how a link's style decides which end it leaves and which it enters, by changing the style
 * of one link between two squares, and which object FarEnd returns.
 */
#include "DiagramBuilder.h"
#include "Flow.h"

#include <gtest/gtest.h>

namespace {

TEST(Flow, OnlyASingleArrowheadGivesADirection) {
  Diagram d;
  d.square(0, 0, 10, 10).square(100, 0, 110, 10).link(0, 1);
  // The squares are entries 0 and 1, so the link is entry 2.
  Link& l = d.linkData(2);
  struct Case {
    uint8_t Style;
    bool LeavesFirst, EntersSecond, LeavesSecond, EntersFirst;
  };
  for (const Case& c : {Case{0, false, false, false, false}, Case{1, true, true, false, false},
                        Case{2, false, false, true, true}, Case{3, false, false, false, false},
                        Case{5, false, false, false, false}, Case{6, false, false, false, false}}) {
    l.Style = c.Style;
    // The cast prints the style as a number; a uint8_t would come out as a character.
    SCOPED_TRACE(int(c.Style));
    EXPECT_EQ(LinkLeaves(l, d[0]), c.LeavesFirst);
    EXPECT_EQ(LinkEnters(l, d[1]), c.EntersSecond);
    EXPECT_EQ(LinkLeaves(l, d[1]), c.LeavesSecond);
    EXPECT_EQ(LinkEnters(l, d[0]), c.EntersFirst);
  }
  EXPECT_EQ(FarEnd(l, d[0]), d[1]);
  EXPECT_EQ(FarEnd(l, d[1]), d[0]);
  EXPECT_EQ(FarEnd(l, d[2]), d[0]);  // not an end: End1
}

}  // namespace
