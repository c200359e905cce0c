/*
 * Pins down the Pascal text and the error messages for small diagrams built by hand. A test adds
 * blocks, links them and in most cases lets ExportRun.Show do the whole export. Statements in a
 * row are joined and conditions are folded into if, while or repeat statements; what gets printed
 * is the text of the block that begin leads to, so blocks that could not be joined into it are
 * missing from the output. The order of the Add and Flow calls matters: without a deciding label
 * the second link leaving a condition is its yes branch, and a problem block early in the list can
 * stop a pass.
 */
#include "Emission.h"
#include "ExportSupport.h"

#include <gtest/gtest.h>

using Lines = std::vector<std::string>;

// Semicolons go between statements, so the last one before end; has none.
TEST(PascalExport, SequenceJoinsStatementsWithSemicolons) {
  FlowDiagram d;
  auto* b = d.Begin();
  auto* a = d.Square("a := 1");
  auto* c = d.Square("b := 2");
  auto* e = d.End();
  d.Flow(b, a);
  d.Flow(a, c);
  d.Flow(c, e);
  ExportRun run;
  EXPECT_EQ(run.Show(d.Vorm), (Lines{"begin", "  a := 1;", "  b := 2", "end;"}));
  EXPECT_TRUE(run.Errors.Messages.empty());
}

TEST(PascalExport, IfThen) {
  FlowDiagram d;
  auto* b = d.Begin();
  auto* r = d.Rhomb("a > b");
  d.YesLabel();
  auto* m = d.Square("m := a");
  auto* k = d.Square("k := 0");
  auto* e = d.End();
  d.Flow(b, r);
  // Here the no link is added before the yes link, so the order of the links would give the same
  // branch as the label.
  d.NoFlow(r, k);
  // The shape is an if-then because the yes block flows to k, the very block the no link reaches.
  // k then follows the folded statement and is joined to it.
  d.YesFlow(r, m);
  d.Flow(m, k);
  d.Flow(k, e);
  ExportRun run;
  EXPECT_EQ(run.Show(d.Vorm),
            (Lines{"begin", "  if a > b", "  then", "  begin", "    m := a", "  end;", "  k := 0", "end;"}));
  EXPECT_TRUE(run.Errors.Messages.empty());
}

TEST(PascalExport, IfThenElse) {
  FlowDiagram d;
  auto* b = d.Begin();
  auto* r = d.Rhomb("x > 0");
  d.YesLabel();
  auto* y1 = d.Square("y := 1");
  auto* y2 = d.Square("y := 2");
  auto* z = d.Square("z := 2");
  auto* e = d.End();
  d.Flow(b, r);
  d.YesFlow(r, y1);
  d.NoFlow(r, y2);
  // Both branches flow to z, which makes the if-then-else. The end before else carries no
  // semicolon, since Pascal would close the statement there.
  d.Flow(y1, z);
  d.Flow(y2, z);
  d.Flow(z, e);
  ExportRun run;
  EXPECT_EQ(run.Show(d.Vorm), (Lines{"begin", "  if x > 0", "  then", "  begin", "    y := 1", "  end", "  else",
                                     "  begin", "    y := 2", "  end;", "  z := 2", "end;"}));
}

TEST(PascalExport, While) {
  FlowDiagram d;
  auto* b = d.Begin();
  auto* r = d.Rhomb("i < n");
  d.YesLabel();
  auto* body = d.Square("i := i + 1");
  auto* done = d.Square("done");
  auto* e = d.End();
  d.Flow(b, r);
  d.YesFlow(r, body);
  // The yes branch returns to the condition itself, so the test comes before the body and a while
  // fits.
  d.Flow(body, r);
  d.NoFlow(r, done);
  d.Flow(done, e);
  ExportRun run;
  EXPECT_EQ(run.Show(d.Vorm),
            (Lines{"begin", "  while i < n do", "  begin", "    i := i + 1", "  end;", "  done", "end;"}));
}

TEST(PascalExport, Repeat) {
  FlowDiagram d;
  auto* b = d.Begin();
  auto* body = d.Square("x := x - 1");
  auto* r = d.Rhomb("x > 0");
  d.YesLabel();
  auto* e = d.End();
  d.Flow(b, body);
  d.Flow(body, r);
  // The yes link leads back to the body, so the loop goes on while x > 0. Pascal's until names the
  // condition to stop, hence the not(...) around the text.
  d.YesFlow(r, body);
  d.NoFlow(r, e);
  ExportRun run;
  EXPECT_EQ(run.Show(d.Vorm), (Lines{"begin", "  repeat", "    x := x - 1", "  until not(x > 0);", "end;"}));
}

TEST(PascalExport, BeginStraightToEnd) {
  FlowDiagram d;
  auto* b = d.Begin();
  auto* e = d.End();
  d.Flow(b, e);
  ExportRun run;
  // No statement lies between the two ellipses, so an unindented end line stands where the body
  // would be, and the closing end; still follows.
  EXPECT_EQ(run.Show(d.Vorm), (Lines{"begin", "end", "end;"}));
}

TEST(PascalExport, EmptyLinesAndEmptyStatementsWhenJoining) {
  FlowDiagram d;
  auto* b = d.Begin();
  auto* empty = d.Square("");
  auto* a = d.Square("a := 1\r\n\r\n\r\n");
  auto* c = d.Square("c := 3");
  auto* e = d.End();
  d.Flow(b, empty);
  d.Flow(empty, a);
  d.Flow(a, c);
  d.Flow(c, e);
  ExportRun run;
  // The empty statement becomes a lone ";"; the trailing empty lines go before the ";".
  EXPECT_EQ(run.Show(d.Vorm), (Lines{"begin", "  ;", "  a := 1;", "  c := 3", "end;"}));
}

TEST(PascalExport, WithoutLabelsTheSecondLeavingLinkIsYes) {
  FlowDiagram d;
  auto* b = d.Begin();
  auto* r = d.Rhomb("c");
  auto* first = d.Square("first");
  auto* second = d.Square("second");
  auto* e = d.End();
  d.Flow(b, r);
  d.Flow(r, first);
  d.Flow(r, second);
  // The no branch flows into the yes branch, the mirror image of an if-then. It is not folded, so
  // neither "first" nor "second" is printed.
  d.Flow(first, second);
  d.Flow(second, e);
  ExportRun run;
  // The yes branch is "second", whose successor is not "first": no pattern but if-then with
  // branches swapped fails too, so the condition stays and its text is emitted.
  EXPECT_EQ(run.Show(d.Vorm), (Lines{"begin", "  c", "end;"}));
}

TEST(PascalExport, NearestOfTwoLabelsDecides) {
  FlowDiagram d;
  auto* b = d.Begin();
  auto* r = d.Rhomb("c");
  // Both labels read "yes", so distance to the corners where the links leave has to choose between
  // them.
  d.Add(bkText, "yes", {200, 110, 220, 130});  // far from both corners
  d.Add(bkText, "yes", {165, 110, 185, 130});  // next to the right corner
  auto* m = d.Square("m");
  auto* k = d.Square("k");
  auto* e = d.End();
  d.Flow(b, r);
  // This link is added first, so by order alone the link to k would be the yes branch. Getting m
  // inside the if shows that the nearer label decided.
  d.Flow(r, m, {65535, 32767});
  d.Flow(r, k, {0, 32767});
  d.Flow(m, k);
  d.Flow(k, e);
  ExportRun run;
  EXPECT_EQ(run.Show(d.Vorm), (Lines{"begin", "  if c", "  then", "  begin", "    m", "  end;", "  k", "end;"}));
}

TEST(PascalExport, LabelsCompareExactly) {
  FlowDiagram d;
  auto* b = d.Begin();
  auto* r = d.Rhomb("c");
  d.Add(bkText, "Yes", {165, 110, 185, 130});
  d.Add(bkText, "yes ", {165, 110, 185, 130});
  auto* m = d.Square("m");
  auto* k = d.Square("k");
  auto* e = d.End();
  d.Flow(b, r);
  d.Flow(r, k, {0, 32767});
  d.Flow(r, m, {65535, 32767});
  d.Flow(m, k);
  d.Flow(k, e);
  ExportRun run;
  // Neither text reads "yes", so the second leaving link (to m) is the yes branch anyway.
  EXPECT_EQ(run.Show(d.Vorm), (Lines{"begin", "  if c", "  then", "  begin", "    m", "  end;", "  k", "end;"}));
}

// Each diagram breaks one rule for the begin block, and each must give one message and no new
// code. The begin block is an ellipse whose text matches in any case, so "BEGIN" is found, while
// "Begin " with a trailing space and a text item reading "begin" are not.
TEST(PascalExport, EmissionErrors) {
  struct Case {
    const char* name;
    void (*build)(FlowDiagram&);
    const char* message;
  } cases[] = {
      {"no begin", [](FlowDiagram& d) { d.Add(bkEllipse, "Begin "); }, "Can not find \"begin\""},
      {"square reading begin", [](FlowDiagram& d) { d.Add(bkText, "begin"); }, "Can not find \"begin\""},
      {"no link", [](FlowDiagram& d) { d.Add(bkEllipse, "BEGIN"); }, "\"begin\" have not outgoing links"},
      {"two links",
       [](FlowDiagram& d) {
         auto* b = d.Begin();
         auto* e = d.End();
         d.Flow(b, e);
         // Style 0 has no arrow, so although it is drawn from e to b it counts as a second
         // outgoing link and not as an incoming one.
         d.Flow(e, b, {}, {}, 0);
       },
       "\"begin\" have more than 1 outgoing link"},
      {"incoming",
       [](FlowDiagram& d) {
         auto* b = d.Begin();
         auto* e = d.End();
         d.Flow(e, b);
       },
       "\"begin\" have incoming link"},
  };
  for (const Case& c : cases) {
    FlowDiagram d;
    c.build(d);
    ExportRun run;
    // Old code is put in first to show that a failed export leaves it untouched instead of
    // clearing it.
    run.Code.Assign({"old"});
    EXPECT_EQ(run.Show(d.Vorm), (Lines{"old"})) << c.name;
    EXPECT_EQ(run.Errors.Messages, (Lines{c.message})) << c.name;
  }
}

TEST(PascalExport, BeginLinkWithoutDirectionIsAccepted) {
  FlowDiagram d;
  auto* b = d.Begin();
  auto* a = d.Square("a");
  // The link is drawn from a to begin, yet begin accepts it as its way out because style 3 is not
  // a single arrow towards it. For the square the same link carries no flow, hence the message.
  d.Flow(a, b, {}, {}, 3);
  ExportRun run;
  EXPECT_EQ(run.Show(d.Vorm), (Lines{"begin", "  a", "end;"}));
  EXPECT_EQ(run.Errors.Messages, (Lines{"No outgoing link"}));
}

TEST(PascalExport, BeginOnALinkIsReported) {
  FlowDiagram d;
  auto* b = d.Begin();
  auto* x = d.Square("x");
  auto* y = d.Square("y");
  auto* xy = d.Flow(x, y);
  // The target is the link between x and y, not a block, and begin's check has to notice that.
  d.Flow(b, xy);
  LinkGraph links(d.Vorm);
  FlowGraph graph(links);
  RecordingSink errors;
  Lines lines{"old"};
  // Emission is called directly on the graph, without the reductions that ExportRun.Show performs,
  // so begin's link still ends on the other link at this point.
  EXPECT_FALSE(EmitProcedureText(graph, errors, lines));
  EXPECT_EQ(errors.Messages, (Lines{"Link instead of block"}));
  EXPECT_EQ(lines, (Lines{"old"}));
}

TEST(PascalExport, FailedEmissionKeepsThePreviousTextAsItWas) {
  FlowDiagram good;
  auto* b = good.Begin();
  auto* a = good.Square("a");
  auto* e = good.End();
  good.Flow(b, a);
  good.Flow(a, e);
  FlowDiagram bad;
  bad.Add(bkEllipse, "no begin here");
  ExportRun run;
  // Taken as a copy, so the comparison after the second export is against the text as it was.
  const Lines first = run.Show(good.Vorm);
  EXPECT_EQ(first, (Lines{"begin", "  a", "end;"}));
  // The same run is used again on purpose: the earlier procedure must still be there after the
  // failure.
  EXPECT_EQ(run.Show(bad.Vorm), first);
  EXPECT_EQ(run.Errors.Messages, (Lines{"Can not find \"begin\""}));
}

TEST(PascalExport, ConditionErrorsEndTheStep) {
  FlowDiagram d;
  auto* b = d.Begin();
  auto* r = d.Rhomb("c");
  auto* s1 = d.Square("s1");
  auto* s2 = d.Square("s2");
  auto* s3 = d.Square("s3");
  auto* e = d.End();
  d.Flow(b, r);
  d.Flow(r, s1);
  d.Flow(r, s2);
  d.Flow(r, s3);
  for (auto* s : {s1, s2, s3}) d.Flow(s, e);
  ExportRun run;
  // With three ways out no pattern can apply, so the condition stays a block and its bare text is
  // printed; the squares behind it are not reached.
  EXPECT_EQ(run.Show(d.Vorm), (Lines{"begin", "  c", "end;"}));
  EXPECT_EQ(run.Errors.Messages, (Lines{"More then 2 outgoing links"}));

  // The other side of the limit: one way out is also reported and also leaves the condition's
  // text.
  FlowDiagram one;
  auto* b1 = one.Begin();
  auto* r1 = one.Rhomb("c");
  auto* e1 = one.End();
  one.Flow(b1, r1);
  one.Flow(r1, e1);
  ExportRun run1;
  EXPECT_EQ(run1.Show(one.Vorm), (Lines{"begin", "  c", "end;"}));
  EXPECT_EQ(run1.Errors.Messages, (Lines{"Less than 2 outgoing links"}));
}

TEST(PascalExport, LinksWithoutSingleArrowCarryNoFlow) {
  // None of these styles gives a flow direction, so the square seems to have no way out although a
  // link joins it to end.
  for (uint8_t style : {0, 3, 5, 6}) {
    FlowDiagram d;
    auto* b = d.Begin();
    auto* a = d.Square("a");
    auto* e = d.End();
    d.Flow(b, a);
    d.Flow(a, e, {}, {}, style);
    ExportRun run;
    EXPECT_EQ(run.Show(d.Vorm), (Lines{"begin", "  a", "end;"}));
    // The cast prints the style as a number; a uint8_t would be streamed as a character.
    EXPECT_EQ(run.Errors.Messages, (Lines{"No outgoing link"})) << int(style);
  }
}

TEST(PascalExport, DeadEndSquareIsReportedAfterEveryReduction) {
  FlowDiagram d;
  d.Square("dead end");  // first in the list, so every run of the joining stops at it
  auto* b = d.Begin();
  auto* r1 = d.Rhomb("p", 100, 100);
  d.YesLabel(100, 100);
  auto* m1 = d.Square("m1");
  auto* r2 = d.Rhomb("q", 300, 100);
  d.YesLabel(300, 100);
  auto* m2 = d.Square("m2");
  auto* e = d.End();
  d.Flow(b, r1);
  d.YesFlow(r1, m1);
  d.NoFlow(r1, r2);
  // The first if-then merges at the condition q, so both conditions can be folded one after the
  // other.
  d.Flow(m1, r2);
  d.YesFlow(r2, m2);
  d.NoFlow(r2, e);
  d.Flow(m2, e);
  ExportRun run;
  run.Show(d.Vorm);
  // Once before the reductions, once after each of the two.
  EXPECT_EQ(run.Errors.Messages, (Lines{"No outgoing link", "No outgoing link", "No outgoing link"}));
  // Folding still works, but the two results are not joined, because the joining stops at the dead
  // end. So the printed block holds the if on p, and m2 with its condition is missing.
  EXPECT_EQ(run.Code.Strings(),
            (Lines{"begin", "  if p", "  then", "  begin", "    m1", "  end;", "end;"}));
}

TEST(PascalExport, BothBranchesMeetingAtOneBlockRemoveItOnce) {
  FlowDiagram d;
  auto* b = d.Begin();
  auto* r = d.Rhomb("c");
  d.YesLabel();
  auto* x = d.Square("x");
  auto* z = d.Square("z");
  auto* e = d.End();
  d.Flow(b, r);
  d.YesFlow(r, x);
  // Both links reach the same square. Its text is needed in each branch, but the block itself may
  // be taken out of the diagram just once.
  d.NoFlow(r, x);
  d.Flow(x, z);
  d.Flow(z, e);
  ExportRun run;
  // x and z join first; both branches then carry the same statements.
  EXPECT_EQ(run.Show(d.Vorm), (Lines{"begin", "  if c", "  then", "  begin", "    x;", "    z", "  end", "  else",
                                     "  begin", "    x;", "    z", "  end;", "end;"}));
  EXPECT_TRUE(run.Errors.Messages.empty());
}

TEST(PascalExport, NoIfPatternWhoseMergeBlockIsTheCondition) {
  FlowDiagram d;
  auto* b = d.Begin();
  auto* r = d.Rhomb("c");
  d.YesLabel();
  auto* m = d.Square("m");
  d.Flow(b, r);
  d.YesFlow(r, m);
  // m returns to the condition and so does the no link below. Read as an if-then, both paths would
  // merge at the condition, which is itself being replaced; the while has to be chosen instead.
  d.Flow(m, r);
  d.NoFlow(r, r);  // the other branch loops straight back
  ExportRun run;
  EXPECT_EQ(run.Show(d.Vorm), (Lines{"begin", "  while c do", "  begin", "    m", "  end;", "end;"}));
  // The statement that now flows into itself is not joined to itself.
  EXPECT_TRUE(run.Errors.Messages.empty());
}

TEST(PascalExport, ElseBranchTakenAwayWithTheThenBranchIsRemovedOnce) {
  FlowDiagram d;
  auto* b = d.Begin();
  // A dead-end junction first in the list stops the last link pass, so the junction H below
  // is still there when the conditions are reduced.
  auto* z1 = d.Add(bkPoint, "", {300, 10, 302, 12});
  auto* z2 = d.Add(bkPoint, "", {300, 50, 302, 52});
  auto* w = d.Square("w");
  auto* r = d.Rhomb("c");
  d.YesLabel();
  auto* m = d.Square("m");
  auto* h = d.Add(bkPoint, "", {200, 200, 202, 202});
  auto* h2 = d.Add(bkPoint, "", {200, 240, 202, 242});
  auto* k = d.Square("k");
  auto* e = d.End();
  d.Flow(b, r);
  auto* zz = d.Flow(z1, z2);
  d.Flow(w, zz);
  d.YesFlow(r, m);
  // A link without an arrow: it gives the two junctions no flow of their own but offers a place
  // for the no link to end.
  auto* hh = d.Flow(h, h2, {}, {}, 0);
  // The no branch ends on that link and not on a block, so the else side has no statement of its
  // own.
  d.Flow(r, hh, {65535, 32767}, {32767, 0});
  d.Flow(h2, k);
  d.Flow(m, k);
  d.Flow(m, h2, {}, {}, 0);  // removing m takes the junction with it
  d.Flow(k, e);
  ExportRun run;
  // The else part is an empty begin and end, because junctions carry no text. Both branches go on
  // to k, which is why k follows the whole statement once.
  EXPECT_EQ(run.Show(d.Vorm), (Lines{"begin", "  if c", "  then", "  begin", "    m", "  end", "  else", "  begin",
                                     "  end;", "  k", "end;"}));
  EXPECT_EQ(run.Errors.Messages, (Lines{"No outgoing link"}));
}
