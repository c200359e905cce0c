#include "DeepDiagram.h"
#include "DiagramBuilder.h"
#include "ExportErrors.h"
#include "LiteralNormalize.h"
#include "NormalizeOnDiagram.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>

namespace {

struct RecordingSink : ExportErrorSink {
  std::vector<std::string> Messages;
  void ShowExportError(const std::string& message) override { Messages.push_back(message); }
};

// The diagram as text, one entry a line, link ends by their index in the list.
std::vector<std::string> Dump(const TVorm& v) {
  std::vector<std::string> lines;
  for (int i = 0; i < v.GetCount(); ++i) {
    const TVormObj* e = v.GetItem(i);
    std::ostringstream s;
    if (e->IsBlock()) {
      const Block& b = e->AsBlock()->Data;
      s << "block " << int(b.Kind) << " '" << b.Text << "' mark " << int(b.Mark) << " (" << b.Rect.Left << ", "
        << b.Rect.Top << ", " << b.Rect.Right << ", " << b.Rect.Bottom << ")";
    } else {
      const Link& l = e->AsLink()->Data;
      s << "link " << int(l.Style) << " " << v.IndexOf(l.End1) << " (" << l.Pos1.X << ", " << l.Pos1.Y << ") "
        << v.IndexOf(l.End2) << " (" << l.Pos2.X << ", " << l.Pos2.Y << ")";
    }
    lines.push_back(s.str());
  }
  return lines;
}

std::string LinkLine(int style, int end1, TPoint pos1, int end2, TPoint pos2) {
  std::ostringstream s;
  s << "link " << style << " " << end1 << " (" << pos1.X << ", " << pos1.Y << ") " << end2 << " (" << pos2.X << ", "
    << pos2.Y << ")";
  return s.str();
}

std::string BlockLine(int kind, const std::string& text, TRect r, int mark = 0) {
  std::ostringstream s;
  s << "block " << kind << " '" << text << "' mark " << mark << " (" << r.Left << ", " << r.Top << ", " << r.Right
    << ", " << r.Bottom << ")";
  return s.str();
}

const TPoint kMid = Diagram::kMiddle;
const TPoint kTop{32767, 0};

TEST(LinkNormalize, DiagramWithoutPointsOrHungLinksStaysAsItIs) {
  Diagram d;
  d.square(0, 0, 50, 20, "a").rhomb(0, 50, 50, 70).square(0, 100, 50, 120, "b").arrow(0, 1).arrow(1, 2).link(2, 0, 3);
  const auto before = Dump(d.vorm());
  RecordingSink sink;
  NormalizeLinks(d.vorm(), sink);
  EXPECT_EQ(Dump(d.vorm()), before);
  EXPECT_TRUE(sink.Messages.empty());
}

// A (0), Points P1 (1) and P2 (2), B (3); segments A-P1 (4), P1-P2 (5), P2-B (6).
Diagram Polyline(bool firstSegmentBackwards, bool firstSegmentLast = false) {
  Diagram d;
  d.square(0, 0, 50, 20, "A").point(100, 10).point(200, 10).square(300, 0, 350, 20, "B");
  auto first = [&] {
    if (firstSegmentBackwards)
      d.link(1, 0, lsArrowEnd1);
    else
      d.arrow(0, 1);
  };
  if (!firstSegmentLast) first();
  d.arrow(1, 2).arrow(2, 3);
  if (firstSegmentLast) first();
  return d;
}

TEST(LinkNormalize, PolylineThroughBendPointsBecomesOneLinkCarryingTheFlow) {
  Diagram d = Polyline(false);
  MergeLinkedPoints(d.vorm());
  // P2 and the segment P1-P2 are gone; P2-B now starts at P1.
  EXPECT_EQ(Dump(d.vorm()),
            (std::vector<std::string>{BlockLine(0, "A", {0, 0, 50, 20}), BlockLine(4, "", {100, 10, 102, 12}),
                                      BlockLine(0, "B", {300, 0, 350, 20}), LinkLine(1, 0, kMid, 1, kMid),
                                      LinkLine(1, 1, kMid, 2, kMid)}));
  MergeBendPoints(d.vorm());
  EXPECT_EQ(Dump(d.vorm()),
            (std::vector<std::string>{BlockLine(0, "A", {0, 0, 50, 20}), BlockLine(0, "B", {300, 0, 350, 20}),
                                      LinkLine(1, 0, kMid, 1, kMid)}));
}

TEST(LinkNormalize, MergedLinkCarriesTheFlowWhicheverWayItsHalvesWereDrawn) {
  struct Case {
    bool Backwards, FirstLast;
    std::string Merged;
  };
  // A is entry 0 and B entry 1 once the Points are gone.
  for (const Case& c :
       {Case{false, false, LinkLine(1, 0, kMid, 1, kMid)}, Case{true, false, LinkLine(1, 0, kMid, 1, kMid)},
        Case{false, true, LinkLine(2, 1, kMid, 0, kMid)}, Case{true, true, LinkLine(2, 1, kMid, 0, kMid)}}) {
    Diagram d = Polyline(c.Backwards, c.FirstLast);
    RecordingSink sink;
    NormalizeLinks(d.vorm(), sink);
    ASSERT_EQ(d.vorm().GetCount(), 3) << c.Backwards << c.FirstLast;
    EXPECT_EQ(Dump(d.vorm())[2], c.Merged) << c.Backwards << c.FirstLast;
    const Link& l = d.vorm().GetItem(2)->AsLink()->Data;
    EXPECT_TRUE(LinkLeaves(l, d.vorm().GetItem(0)));
    EXPECT_TRUE(LinkEnters(l, d.vorm().GetItem(1)));
  }
}

TEST(LinkNormalize, BendPointKeepsTheDirectionOfEitherHalf) {
  // A (0), P (1), B (2): A-P without arrowhead first, then P-B with one.
  Diagram d;
  d.square(0, 0, 50, 20).point(100, 10).square(300, 0, 350, 20).link(0, 1).arrow(1, 2);
  MergeBendPoints(d.vorm());
  EXPECT_EQ(Dump(d.vorm()).back(), LinkLine(1, 0, kMid, 1, kMid));
  // The second half drawn towards the Point with its arrowhead at P's end of it.
  Diagram e;
  e.square(0, 0, 50, 20).point(100, 10).square(300, 0, 350, 20).link(0, 1).link(2, 1, lsArrowEnd1);
  MergeBendPoints(e.vorm());
  EXPECT_EQ(Dump(e.vorm()).back(), LinkLine(1, 0, kMid, 1, kMid));
}

TEST(LinkNormalize, LinksHungOnTheHalvesMoveOntoTheMergedLink) {
  // A (0), P (1), B (2), C (3); A-P (4), P-B (5); C hangs on A-P at 40000 and on P-B at 20000.
  Diagram d;
  d.square(0, 0, 50, 20).point(100, 10).square(300, 0, 350, 20).square(100, 100, 150, 120);
  d.arrow(0, 1).arrow(1, 2).link(3, 4, 1, kMid, {40000, 0}).link(3, 5, 1, kMid, {20000, 0});
  MergeBendPoints(d.vorm());
  const auto dump = Dump(d.vorm());
  // A, B, C, the two hung links, then the merged link (entry 5).
  ASSERT_EQ(dump.size(), 6u);
  EXPECT_EQ(dump[3], LinkLine(1, 2, kMid, 5, (TPoint{20000, 0})));
  EXPECT_EQ(dump[4], LinkLine(1, 2, kMid, 5, (TPoint{32766 + 10000, 32766})));
  EXPECT_EQ(dump[5], LinkLine(1, 0, kMid, 1, kMid));
}

TEST(LinkNormalize, LinkHungOnALinkEntersTheBlockAtTheTopMiddle) {
  // A (0), B (1), C (2); A-B (3); C hangs on A-B (4).
  Diagram d;
  d.square(0, 0, 100, 20, "A").square(0, 200, 100, 220, "B").square(200, 100, 300, 120, "C");
  d.arrow(0, 1, kMid, kMid).arrow(2, 3);
  SplitJoinedLinks(d.vorm());
  // A 2 by 2 Point at the link's middle (50, 110) goes first; A-P is appended.
  EXPECT_EQ(Dump(d.vorm()),
            (std::vector<std::string>{BlockLine(4, "", {50, 110, 52, 112}), BlockLine(0, "A", {0, 0, 100, 20}),
                                      BlockLine(0, "B", {0, 200, 100, 220}), BlockLine(0, "C", {200, 100, 300, 120}),
                                      LinkLine(1, 0, kMid, 2, kMid), LinkLine(1, 3, kMid, 0, kMid),
                                      LinkLine(1, 1, kMid, 0, kMid)}));
  RecordingSink sink;
  RemoveJunctionPoints(d.vorm(), sink);
  EXPECT_TRUE(sink.Messages.empty());
  EXPECT_EQ(Dump(d.vorm()),
            (std::vector<std::string>{BlockLine(0, "A", {0, 0, 100, 20}), BlockLine(0, "B", {0, 200, 100, 220}),
                                      BlockLine(0, "C", {200, 100, 300, 120}), LinkLine(1, 2, kMid, 1, kTop),
                                      LinkLine(1, 0, kMid, 1, kTop)}));
}

TEST(LinkNormalize, PointWithThreeLinksThatIsNoJunction) {
  // A (0), B (1), P (2), Q (3), C (4); A-P (5), P-B (6), P-Q (7), Q-C (8).
  Diagram d;
  d.square(0, 0, 50, 20).square(300, 0, 350, 20).point(100, 10).point(100, 100).square(100, 200, 150, 220);
  d.arrow(0, 2).arrow(2, 1).arrow(2, 3).arrow(3, 4);
  MergeBendPoints(d.vorm());
  // The first two merge; the third goes with P, and Q at its far end with its own link.
  EXPECT_EQ(Dump(d.vorm()),
            (std::vector<std::string>{BlockLine(0, "", {0, 0, 50, 20}), BlockLine(0, "", {300, 0, 350, 20}),
                                      BlockLine(0, "", {100, 200, 150, 220}), LinkLine(1, 0, kMid, 1, kMid)}));
}

TEST(LinkNormalize, JunctionsKeepTheirPointUntilItsLinksGoStraightToTheBlock) {
  // A (0), B (1), X (2), P1 (3), P2 (4); A-P1 (5), X-P2 (6), P1-P2 (7) carrying a hung link from
  // X (8), P2-B (9). Merging P1 and P2 makes P1 a junction, so MergeBendPoints leaves it.
  Diagram d;
  d.square(0, 0, 50, 20).square(0, 300, 50, 320).square(200, 0, 250, 20).point(20, 100).point(20, 200);
  d.arrow(0, 3).arrow(2, 4).arrow(3, 4).arrow(2, 7).arrow(4, 1);
  RecordingSink sink;
  MergeLinkedPoints(d.vorm());
  ASSERT_EQ(d.vorm().GetCount(), 8);
  EXPECT_EQ(d.vorm().GetItem(3)->AsBlock()->Data.Mark, 1);
  MergeBendPoints(d.vorm());
  EXPECT_EQ(d.vorm().GetCount(), 8);
  NormalizeLinks(d.vorm(), sink);
  EXPECT_TRUE(sink.Messages.empty());
  // Every link now enters B at the middle of its top side.
  for (const std::string& line : Dump(d.vorm()))
    EXPECT_TRUE(line.rfind("link", 0) != 0 || line == LinkLine(1, 0, kMid, 1, kTop) ||
                line == LinkLine(1, 2, kMid, 1, kTop))
        << line;
}

TEST(LinkNormalize, PointThatOnlyReceivesLinksIsReported) {
  // A (0), B (1), P (2), Q (3); A-P (4), B-P (5) both enter P; Q later in the list keeps its links.
  Diagram d;
  d.square(0, 0, 50, 20).square(300, 0, 350, 20).block(bkPoint, 100, 10, 102, 12).point(100, 100);
  d.arrow(0, 2).arrow(1, 2).arrow(3, 0).arrow(1, 3);
  d.blockData(2).Mark = 1;
  d.blockData(3).Mark = 1;
  const auto before = Dump(d.vorm());
  RecordingSink sink;
  RemoveJunctionPoints(d.vorm(), sink);
  EXPECT_EQ(sink.Messages, std::vector<std::string>{"No outgoing link"});
  EXPECT_EQ(Dump(d.vorm()), before);
  EXPECT_STREQ(ExportErrorCaption, "Error");
}

TEST(LinkNormalize, LinksWithoutASingleArrowheadNeverLeave) {
  Diagram d;
  d.square(0, 0, 50, 20).point(100, 10).square(300, 0, 350, 20).link(0, 1, 3).link(1, 2, 3 | lsDotted);
  d.blockData(1).Mark = 1;
  RecordingSink sink;
  RemoveJunctionPoints(d.vorm(), sink);
  EXPECT_EQ(sink.Messages.size(), 1u);
}

TEST(LinkNormalize, UnlinkedAndDanglingPointsGo) {
  // Two Points without links, then a Point at the end of a single link from A: all go, A stays.
  Diagram d;
  d.point(0, 0).point(10, 10).square(100, 0, 150, 20, "A").point(200, 10).arrow(2, 3);
  MergeBendPoints(d.vorm());
  EXPECT_EQ(Dump(d.vorm()), (std::vector<std::string>{BlockLine(0, "A", {100, 0, 150, 20})}));
}

TEST(LinkNormalize, LinkFromAPointBackToItselfGoesAndThePassEnds) {
  // P (0) with a loop (1) that C hangs on (3), and a link on to B (4).
  Diagram d;
  d.point(100, 10).link(0, 0).square(0, 100, 50, 120, "C").link(2, 1, 1).square(300, 0, 350, 20, "B").arrow(0, 4);
  MergeLinkedPoints(d.vorm());
  EXPECT_EQ(Dump(d.vorm()),
            (std::vector<std::string>{BlockLine(4, "", {100, 10, 102, 12}, 1), BlockLine(0, "C", {0, 100, 50, 120}),
                                      LinkLine(1, 1, kMid, 0, kMid), BlockLine(0, "B", {300, 0, 350, 20}),
                                      LinkLine(1, 0, kMid, 3, kMid)}));
}

TEST(LinkNormalize, MergingNeverHangsALinkOnItself) {
  // P (0), B (1); P-B (2) and a link from P onto P-B (3). Merging at P would hang the merged link
  // on itself; it goes with the Point instead, and B stays.
  Diagram d;
  d.point(100, 10).square(300, 0, 350, 20, "B").arrow(0, 1).link(0, 2, 1);
  MergeBendPoints(d.vorm());
  EXPECT_EQ(Dump(d.vorm()), (std::vector<std::string>{BlockLine(0, "B", {300, 0, 350, 20})}));
}

// Every link end lies on an entry, and no link hangs, through links, on itself.
void ExpectSound(const TVorm& v) {
  for (int i = 0; i < v.GetCount(); ++i) {
    const TVormObj* e = v.GetItem(i);
    if (!e->IsLink()) continue;
    for (const TVormObj* end : {e->AsLink()->Data.End1, e->AsLink()->Data.End2}) {
      EXPECT_GE(v.IndexOf(end), 0) << "link " << i;
      EXPECT_TRUE(v.CanAttach(e, end)) << "link " << i;
    }
  }
}

// Blocks, Points (some marked), links between any earlier entries (so links hang on links but
// never in a cycle), loops, and every style.
void FillRandom(Diagram& d, std::mt19937& rng, int entries) {
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  const uint8_t styles[] = {0, 1, 1, 1, 2, 2, 3, 5};
  for (int i = 0; i < entries; ++i) {
    const int r = pick(0, 9);
    if (i < 3 || r < 2) {
      d.square(pick(0, 2000), pick(0, 2000), pick(2000, 4000), pick(2000, 4000), std::to_string(i));
    } else if (r < 5) {
      d.point(pick(0, 4000), pick(0, 4000));
      if (pick(0, 9) == 0) d.blockData(i).Mark = 1;
    } else {
      // Mostly near the end of the list, so chains and junctions form.
      auto end = [&] { return pick(0, 3) ? pick(std::max(0, i - 12), i - 1) : pick(0, i - 1); };
      const int a = end();
      const int b = pick(0, 15) ? end() : a;
      d.link(a, b, styles[pick(0, 7)], {pick(0, 65535), pick(0, 65535)}, {pick(0, 65535), pick(0, 65535)});
    }
  }
}

// Fills two diagrams alike from seed, runs the passes on one and the procedure on the other, and
// holds the two diagrams and their messages equal; whether the procedure reported an error.
template <typename Fill, typename Passes, typename Procedure>
bool ExpectSameAsProcedure(unsigned seed, Fill fill, Passes passes, Procedure procedure) {
  Diagram fast, slow;
  std::mt19937 a(seed), b(seed);
  fill(fast, a);
  fill(slow, b);
  RecordingSink sink;
  passes(fast.vorm(), sink);
  std::vector<std::string> errors;
  procedure(slow.vorm(), errors);
  EXPECT_EQ(Dump(fast.vorm()), Dump(slow.vorm()));
  EXPECT_EQ(sink.Messages, errors);
  ExpectSound(fast.vorm());
  return !errors.empty();
}

// Points whose leaving links run into other Points (so junctions land on junctions and their
// links move on again and again), blocks or links; besides, links between any of them in every
// style, links from a Point back to itself, links hung on links at one or both ends, and
// sometimes a Point that nothing leaves.
void FillJunctions(Diagram& d, std::mt19937& rng, int points) {
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  auto pos = [&] { return TPoint{pick(0, 65535), pick(0, 65535)}; };
  const int blocks = 3;
  for (int i = 0; i < blocks; ++i) d.square(i * 100, 0, i * 100 + 50, 20, std::to_string(i));
  for (int i = 0; i < points; ++i) d.point(pick(0, 4000), pick(0, 4000));
  std::vector<int> links;
  auto add = [&](int a, int b, uint8_t style) {
    links.push_back(d.vorm().GetCount());
    d.link(a, b, style, pos(), pos());
  };
  auto anyPoint = [&] { return blocks + pick(0, points - 1); };
  auto target = [&] {
    const int r = pick(0, 19);
    if (r < 14) return anyPoint();
    if (r < 17 || links.empty()) return pick(0, blocks - 1);
    return links[static_cast<size_t>(pick(0, static_cast<int>(links.size()) - 1))];
  };
  const int lost = pick(0, 3) == 0 ? anyPoint() : -1;  // nothing leaves it
  const uint8_t styles[] = {0, 1, 1, 2, 2, 3, 5, 6};
  for (int i = 0; i < points; ++i) {
    const int p = blocks + i;
    if (p != lost) {
      const int t = target();
      if (pick(0, 1))
        add(p, t, lsArrowEnd2);
      else
        add(t, p, lsArrowEnd1);
    }
    for (int extra = pick(0, 2); extra > 0; --extra) {
      const int r = pick(0, 9);
      const uint8_t style = styles[pick(0, 7)];
      if (r == 0) {
        add(p, p, style);
      } else if (r < 7) {
        // Into the Point, unless it is the lost one.
        if (p != lost) add(target(), p, lsArrowEnd2);
      } else {
        add(target(), target(), style);
      }
    }
  }
}

TEST(LinkNormalize, JunctionsOnJunctionsGiveExactlyWhatTheProcedureGives) {
  int reported = 0;
  for (unsigned seed = 1; seed <= 400; ++seed) {
    SCOPED_TRACE(seed);
    const int points = seed % 5 == 0 ? 150 : seed % 2 ? 8 : 30;
    reported += ExpectSameAsProcedure(
        seed, [&](Diagram& d, std::mt19937& rng) { FillJunctions(d, rng, points); },
        [](TVorm& v, ExportErrorSink& sink) { RemoveJunctionPoints(v, sink); },
        [](TVorm& v, std::vector<std::string>& errors) { literal::RemoveJunctionPoints(v, errors); });
    if (HasFailure()) return;
  }
  EXPECT_GT(reported, 0);
  EXPECT_LT(reported, 400);
}

TEST(LinkNormalize, EachPassGivesExactlyWhatTheProcedureGives) {
  for (unsigned seed = 1; seed <= 200; ++seed) {
    SCOPED_TRACE(seed);
    const int size = seed % 3 == 0 ? 120 : 40;
    for (int pass = 0; pass < 4; ++pass) {
      Diagram fast, slow;
      std::mt19937 a(seed), b(seed);
      FillRandom(fast, a, size);
      FillRandom(slow, b, size);
      RecordingSink sink;
      std::vector<std::string> errors;
      switch (pass) {
        case 0:
          MergeLinkedPoints(fast.vorm());
          literal::MergeLinkedPoints(slow.vorm());
          break;
        case 1:
          MergeBendPoints(fast.vorm());
          literal::MergeBendPoints(slow.vorm());
          break;
        case 2:
          SplitJoinedLinks(fast.vorm());
          literal::SplitJoinedLinks(slow.vorm());
          break;
        default:
          RemoveJunctionPoints(fast.vorm(), sink);
          literal::RemoveJunctionPoints(slow.vorm(), errors);
      }
      ASSERT_EQ(Dump(fast.vorm()), Dump(slow.vorm())) << "pass " << pass;
      ASSERT_EQ(sink.Messages, errors);
      ExpectSound(fast.vorm());
    }
  }
}

TEST(LinkNormalize, AllFourPassesGiveExactlyWhatTheProcedureGives) {
  int reported = 0;
  for (unsigned seed = 1; seed <= 200; ++seed) {
    SCOPED_TRACE(seed);
    reported += ExpectSameAsProcedure(
        seed, [&](Diagram& d, std::mt19937& rng) { FillRandom(d, rng, seed % 3 == 0 ? 150 : 50); },
        [](TVorm& v, ExportErrorSink& sink) { NormalizeLinks(v, sink); },
        [](TVorm& v, std::vector<std::string>& errors) { literal::NormalizeLinks(v, errors); });
    if (HasFailure()) return;
  }
  // The random diagrams reach both ends of the last pass.
  EXPECT_GT(reported, 0);
  EXPECT_LT(reported, 200);
}

TEST(LinkNormalize, ChainsOfLinksHungOnLinksGiveExactlyWhatTheProcedureGives) {
  for (bool intoTheChain : {false, true})
    for (int entries : {4, 7, 60, 400}) {
      SCOPED_TRACE(entries);
      TVorm fast, slow;
      ChainOfHungLinks(fast, entries, intoTheChain);
      ChainOfHungLinks(slow, entries, intoTheChain);
      RecordingSink sink;
      NormalizeLinks(fast, sink);
      std::vector<std::string> errors;
      literal::NormalizeLinks(slow, errors);
      ASSERT_EQ(Dump(fast), Dump(slow)) << intoTheChain;
      ASSERT_EQ(sink.Messages, errors);
    }
}

}  // namespace
