/*
 * Pins down the diagrams made from routine bodies: which blocks and links come out, in what order
 * and at which coordinates. RoutineOf lays source text out in a TVorm, and the tests then find
 * blocks by kind and text, points by position and links by the items they join. The last tests
 * pass token lists straight to BuildRoutineDiagram, CheckBlocks and CollectStatement. Bad input
 * has two outcomes: EConvertError for what cannot be laid out or stored, and a false result for
 * unbalanced blocks. Statement blocks are 80 by 20 with gaps of 10, hence the steps of 30.
 */
#include "PluginFixture.h"
#include "RoutineLayout.h"

#include <gtest/gtest.h>

namespace {

// Where a link meets an item is given as a fraction of that item's size, from 0 to 65535 on each
// axis, so 32767 is the middle. If the item is itself a link, X runs along its line.
constexpr TPoint TOP{32767, 0};
constexpr TPoint BOTTOM{32767, 65535};

TEST(LayoutTest, OneStatementInFileOrder) {
  TVorm v;
  RoutineOf("x := 1;", v);
  // The items are the statement, "begin", the link between them, "end", the link to it and the
  // title. The statement comes first although "begin" stands above it, so the indexes below follow
  // the file order and not the picture.
  ASSERT_EQ(v.GetCount(), 6);
  auto block = [&](int k) { return v.GetItem(k)->AsBlock()->Data; };
  EXPECT_EQ(block(0).Kind, bkSquare);
  EXPECT_EQ(block(0).Text, "x :=1");
  EXPECT_EQ(block(0).Rect, (TRect{10, 40, 90, 60}));
  EXPECT_EQ(block(1).Kind, bkEllipse);
  EXPECT_EQ(block(1).Text, "begin");
  EXPECT_EQ(block(1).Rect, (TRect{10, 10, 90, 30}));
  const Link& in = v.GetItem(2)->AsLink()->Data;
  // Style 1 is an arrow; 0, which WhileLoop checks, is a plain line.
  EXPECT_EQ(in.Style, 1);
  // Links point at the items they join, so these comparisons are by identity, not by text.
  EXPECT_EQ(in.End1, v.GetItem(1));
  EXPECT_EQ(in.End2, v.GetItem(0));
  EXPECT_EQ(in.Pos1, BOTTOM);
  EXPECT_EQ(in.Pos2, TOP);
  EXPECT_EQ(block(3).Kind, bkEllipse);
  EXPECT_EQ(block(3).Text, "end");
  EXPECT_EQ(block(3).Rect, (TRect{10, 70, 90, 90}));
  const Link& out = v.GetItem(4)->AsLink()->Data;
  EXPECT_EQ(out.End1, v.GetItem(0));
  EXPECT_EQ(out.End2, v.GetItem(3));
  EXPECT_EQ(block(5).Kind, bkText);
  EXPECT_EQ(block(5).Text, "procedure P");
  EXPECT_EQ(block(5).Rect, (TRect{0, 0, 160, 40}));
}

TEST(LayoutTest, StatementsInARowAre30Apart) {
  TVorm v;
  RoutineOf("a; b; c;", v);
  const TVormObj* a = BlockOf(v, bkSquare, "a");
  const TVormObj* b = BlockOf(v, bkSquare, "b");
  const TVormObj* c = BlockOf(v, bkSquare, "c");
  // Tops are at 40 + 30k: 20 for the block and 10 for the gap with the arrow.
  EXPECT_EQ(RectOf(a), (TRect{10, 40, 90, 60}));
  EXPECT_EQ(RectOf(b), (TRect{10, 70, 90, 90}));
  EXPECT_EQ(RectOf(c), (TRect{10, 100, 90, 120}));
  EXPECT_EQ(LinksBetween(v, a, b).size(), 1u);
  EXPECT_EQ(LinksBetween(v, b, c).size(), 1u);
  EXPECT_EQ(LinksBetween(v, a, b)[0]->Style, 1);
}

TEST(LayoutTest, IfThenElse) {
  TVorm v;
  RoutineOf("if c then a else b;", v);
  const TVormObj* d = BlockOf(v, bkRhomb, "c");
  // The rhomb is centred on X 130 and the branches 80 to either side, on 50 and 210. "begin" and
  // "end" below are centred with the rhomb, so they move right from the 10 they have over a plain
  // statement.
  EXPECT_EQ(RectOf(d), (TRect{90, 40, 170, 60}));
  EXPECT_EQ(RectOf(BlockOf(v, bkSquare, "a")), (TRect{10, 70, 90, 90}));
  EXPECT_EQ(RectOf(BlockOf(v, bkSquare, "b")), (TRect{170, 70, 250, 90}));
  EXPECT_EQ(RectOf(BlockOf(v, bkText, "yes")), (TRect{60, 40, 80, 50}));
  EXPECT_EQ(RectOf(BlockOf(v, bkText, "no")), (TRect{180, 40, 200, 50}));
  // These two are the ends of the join line, 10 below the branches' bottom at 90.
  EXPECT_EQ(PointsAt(v, {50, 100}).size(), 1u);
  EXPECT_EQ(PointsAt(v, {210, 100}).size(), 1u);
  EXPECT_EQ(PointsAt(v, {50, 50}).size(), 1u);   // on the rhomb's left, over the then branch
  EXPECT_EQ(PointsAt(v, {210, 50}).size(), 1u);  // and on its right, over the else branch
  EXPECT_EQ(RectOf(BlockOf(v, bkEllipse, "begin")), (TRect{90, 10, 170, 30}));
  const TVormObj* end = BlockOf(v, bkEllipse, "end");
  EXPECT_EQ(RectOf(end), (TRect{90, 110, 170, 130}));
  // The end hangs from the middle of the join line.
  const TVormObj* join = nullptr;
  // The link into "end" starts at the join line, which is a link as well, so no block lookup can
  // find it; the search goes by the link's far end.
  for (int k = 0; k < v.GetCount(); ++k)
    if (v.GetItem(k)->IsLink() && v.GetItem(k)->AsLink()->Data.End2 == end) join = v.GetItem(k)->AsLink()->Data.End1;
  ASSERT_NE(join, nullptr);
  ASSERT_TRUE(join->IsLink());
  // The middle of a line from X 50 to 210 is 130, and the line lies at Y 100, 10 above "end".
  EXPECT_EQ(v.EndPoint(BOTTOM, join), (TPoint{130, 100}));
  // The four junction points come first in the file.
  for (int k = 0; k < 4; ++k) EXPECT_EQ(v.GetItem(k)->AsBlock()->Data.Kind, bkPoint);
}

TEST(LayoutTest, WhileLoop) {
  StringList body = RoutineWith("while c do s;").Body;
  // The body includes the routine's own "begin" and "end". With fewer than two tokens the range
  // below, which strips them, would run backwards.
  ASSERT_GE(body.size(), 2u);
  StringList inner(body.begin() + 1, body.end() - 1);
  TVorm fragment;
  TFragmentEnds ends = ConvertStatements(inner, fragment);
  TRect bounds = fragment.GetBounds();
  // The fragment alone is laid out from 0, 0. Inside the routine the same shape starts at 10, 40.
  EXPECT_EQ(bounds, (TRect{0, 0, 242, 62}));
  EXPECT_EQ(ends.First->AsBlock()->Data.Kind, bkRhomb);
  EXPECT_EQ(ends.Last->AsBlock()->Data.Kind, bkPoint);

  TVorm v;
  RoutineOf("while c do s;", v);
  const TVormObj* d = BlockOf(v, bkRhomb, "c");
  // One lower than the 40 of a plain statement. The junction point at 11, 41 reaches one unit
  // beyond its centre and so forms the top edge at 40. The fragment ends at 40 + 62 = 102, and
  // "end" follows 10 below, at 112.
  EXPECT_EQ(RectOf(d), (TRect{131, 41, 211, 61}));
  const TVormObj* s = BlockOf(v, bkSquare, "s");
  EXPECT_EQ(RectOf(s), (TRect{51, 71, 131, 91}));
  EXPECT_EQ(RectOf(BlockOf(v, bkEllipse, "begin")), (TRect{131, 10, 211, 30}));
  EXPECT_EQ(PointsAt(v, {171, 101}).size(), 1u);
  EXPECT_EQ(RectOf(BlockOf(v, bkEllipse, "end")), (TRect{131, 112, 211, 132}));
  // The loop comes back over the left into the rhomb's top; the body's exit is a line.
  const TVormObj* back = PointsAt(v, {11, 41}).at(0);
  ASSERT_EQ(LinksBetween(v, back, d).size(), 1u);
  EXPECT_EQ(LinksBetween(v, back, d)[0]->Style, 1);
  EXPECT_EQ(LinksBetween(v, back, d)[0]->Pos2, TOP);
  const TVormObj* under = PointsAt(v, {91, 101}).at(0);
  ASSERT_EQ(LinksBetween(v, s, under).size(), 1u);
  EXPECT_EQ(LinksBetween(v, s, under)[0]->Style, 0);
  // Seven junction points at the front.
  for (int k = 0; k < 7; ++k) EXPECT_EQ(v.GetItem(k)->AsBlock()->Data.Kind, bkPoint) << k;
}

TEST(LayoutTest, IfWithoutElseMeetsBelowTheLowerEnd) {
  TVorm v;
  RoutineOf("if c then begin a; b; end; z;", v);
  const TVormObj* d = BlockOf(v, bkRhomb, "c");
  TPoint centre = CentreOf(d);
  // The right vertex leads to a point 80 right of the centre.
  EXPECT_EQ(PointsAt(v, {centre.X + 80, centre.Y}).size(), 1u);
  const TVormObj* b = BlockOf(v, bkSquare, "b");
  // The join line lies 10 below the last statement of the branch and the next statement another 10
  // below it. The side without statements has its own point at the same height.
  int lower = RectOf(b).Bottom;
  EXPECT_EQ(PointsAt(v, {centre.X - 80, lower + 10}).size(), 1u);
  EXPECT_EQ(PointsAt(v, {centre.X + 80, lower + 10}).size(), 1u);
  // The next statement hangs from the middle of the join line.
  const TVormObj* z = BlockOf(v, bkSquare, "z");
  EXPECT_EQ(RectOf(z).Top, lower + 20);
  EXPECT_EQ(CentreOf(z).X, centre.X);
}

TEST(LayoutTest, RepeatLoops) {
  TVorm v;
  RoutineOf("repeat until c;", v);
  // An empty loop body still gets a block, with empty text, which is how it is looked up here.
  const TVormObj* body = BlockOf(v, bkSquare, "");
  const TVormObj* d = BlockOf(v, bkRhomb, "c");
  EXPECT_EQ(RectOf(body).Bottom + 10, RectOf(d).Top);
  EXPECT_EQ(BlocksOf(v, bkText).size(), 1u);  // only the title: no "yes" or "no"
  // The point the loop comes back through is 2 wide and 1 high, 5 above the body.
  bool flat = false;
  for (const TVormObj* p : BlocksOf(v, bkPoint)) {
    TRect r = RectOf(p);
    // The size singles the point out: points with other measures are not tested for their place.
    if (r.Right - r.Left == 2 && r.Bottom - r.Top == 1) flat = r.Top == RectOf(body).Top - 5;
  }
  EXPECT_TRUE(flat);

  TVorm nested;
  RoutineOf("repeat repeat a; until b; c; until d;", nested);
  // The blocks must follow each other downwards without overlap: the inner condition, the
  // statement after the inner loop, then the outer condition.
  TRect inner = RectOf(BlockOf(nested, bkRhomb, "b"));
  TRect outer = RectOf(BlockOf(nested, bkRhomb, "d"));
  EXPECT_LT(inner.Bottom, RectOf(BlockOf(nested, bkSquare, "c")).Top);
  EXPECT_LT(RectOf(BlockOf(nested, bkSquare, "c")).Bottom, outer.Top);
}

TEST(LayoutTest, ForLoopTexts) {
  TVorm up;
  // A for loop is drawn as its parts: a start box, a condition, the body and a step box. The texts
  // come from the loop's head, with "to" giving "<=" and a step of +1.
  RoutineOf("for i := 1 to n do s;", up);
  const TVormObj* start = BlockOf(up, bkSquare, "i:=1");
  const TVormObj* d = BlockOf(up, bkRhomb, "i<=n");
  const TVormObj* s = BlockOf(up, bkSquare, "s");
  const TVormObj* step = BlockOf(up, bkSquare, "i:=i+1");
  // The start box is 20 high, so 40 leaves a gap of 20 to the rhomb, twice the usual.
  EXPECT_EQ(RectOf(d).Top, RectOf(start).Top + 40);
  EXPECT_EQ(RectOf(step).Top, RectOf(s).Bottom + 10);
  EXPECT_EQ(LinksBetween(up, start, d).size(), 1u);
  EXPECT_EQ(LinksBetween(up, s, step).size(), 1u);
  // The step box leads down with an arrow.
  bool arrowDown = false;
  // The far end of this link is a junction point without a text to look up, so the links are
  // searched by their start.
  for (int k = 0; k < up.GetCount(); ++k) {
    const TVormObj* e = up.GetItem(k);
    if (e->IsLink() && e->AsLink()->Data.End1 == step && e->AsLink()->Data.End2->IsBlock() &&
        e->AsLink()->Data.End2->AsBlock()->Data.Kind == bkPoint)
      arrowDown = e->AsLink()->Data.Style == 1;
  }
  EXPECT_TRUE(arrowDown);

  TVorm down;
  RoutineOf("for k:=10 downto 1 do s;", down);
  // "downto" turns the comparison into ">=" and the step into -1. The results are dropped, since
  // looking each block up by its exact text is the check.
  BlockOf(down, bkSquare, "k:=10");
  BlockOf(down, bkRhomb, "k>=1");
  BlockOf(down, bkSquare, "k:=k-1");
}

TEST(LayoutTest, CaseBranchesAndTheirExits) {
  TVorm one;
  RoutineOf("case k of 1: a; end;", one);
  const TVormObj* d = BlockOf(one, bkRhomb, "k");
  const TVormObj* a = BlockOf(one, bkSquare, "a");
  ASSERT_EQ(LinksBetween(one, d, a).size(), 1u);
  EXPECT_EQ(LinksBetween(one, d, a)[0]->Pos1, BOTTOM);
  // A label is 20 by 10, level with the top of its branch and 10 to the left of it.
  EXPECT_EQ(RectOf(BlockOf(one, bkText, "1")), (TRect{RectOf(a).Left - 30, RectOf(a).Top, RectOf(a).Left - 10, RectOf(a).Top + 10}));
  // One branch joins at two coincident points.
  TPoint under{CentreOf(a).X, RectOf(a).Bottom + 10};
  auto q = PointsAt(one, under);
  // With a single branch the join line has no length: both its ends fall on one spot, and the link
  // between them is made all the same.
  ASSERT_EQ(q.size(), 2u);
  EXPECT_EQ(LinksBetween(one, q[1], q[0]).size(), 1u);

  TVorm two;
  RoutineOf("case k of 1: a; 2: b; end;", two);
  d = BlockOf(two, bkRhomb, "k");
  // Two branches leave by the left and right vertices. Their heights differ by one, 32767 and
  // 32768, and the values are compared exactly, so a change in rounding shows up here.
  EXPECT_EQ(LinksBetween(two, d, BlockOf(two, bkSquare, "a")).at(0)->Pos1, (TPoint{0, 32767}));
  EXPECT_EQ(LinksBetween(two, d, BlockOf(two, bkSquare, "b")).at(0)->Pos1, (TPoint{65535, 32768}));
  EXPECT_EQ(RectOf(BlockOf(two, bkSquare, "b")).Left - RectOf(BlockOf(two, bkSquare, "a")).Right, 40);

  TVorm three;
  RoutineOf("case k of 1: a; 2: b; 3: c; end; z;", three);
  d = BlockOf(three, bkRhomb, "k");
  const TVormObj* b = BlockOf(three, bkSquare, "b");
  EXPECT_EQ(CentreOf(b).X, CentreOf(d).X);
  // With three branches the bottom vertex comes out as 65534, so BOTTOM, with its 65535, would not
  // match.
  EXPECT_EQ(LinksBetween(three, d, b).at(0)->Pos1, (TPoint{32767, 65534}));
  EXPECT_EQ(LinksBetween(three, d, BlockOf(three, bkSquare, "c")).at(0)->Pos1, (TPoint{65534, 32769}));
  // The middle branch hangs on the join link at its fraction, halves rounded to even.
  const Link* middle = nullptr;
  for (int k = 0; k < three.GetCount(); ++k) {
    const TVormObj* e = three.GetItem(k);
    if (e->IsLink() && e->AsLink()->Data.End1 == b) middle = &e->AsLink()->Data;
  }
  ASSERT_NE(middle, nullptr);
  ASSERT_TRUE(middle->End2->IsLink());
  // Half of 65535 is 32767.5, and the even neighbour is 32768.
  EXPECT_EQ(middle->Pos2, (TPoint{32768, 0}));
  EXPECT_EQ(RectOf(BlockOf(three, bkSquare, "z")).Top, RectOf(b).Bottom + 20);
}

TEST(LayoutTest, CaseElseParts) {
  // The if inside the branch takes the case's "else".
  TVorm taken;
  RoutineOf("case k of 1: if c then a; else b; end;", taken);
  EXPECT_EQ(BlocksOf(taken, bkText).size(), 4u);  // title, yes, no and the label "1"
  BlockOf(taken, bkText, "1");
  const TVormObj* c = BlockOf(taken, bkRhomb, "c");
  // "b" starts where the rhomb ends, the place an else branch has in IfThenElse, where both
  // numbers are 170. This shows that it hangs from the if and not from the case.
  EXPECT_EQ(RectOf(BlockOf(taken, bkSquare, "b")).Left, RectOf(c).Right);

  // Several statements after "else": the first is the branch, the second is skipped, the rest
  // follow the case.
  TVorm several;
  RoutineOf("case k of 1: a; else b; c; d; end;", several);
  BlockOf(several, bkText, "else");
  BlockOf(several, bkSquare, "b");
  // The three are "a", "b" and "d"; "c" has no block.
  EXPECT_EQ(BlocksOf(several, bkSquare).size(), 3u);
  const TVormObj* d = BlockOf(several, bkSquare, "d");
  EXPECT_GT(RectOf(d).Top, RectOf(BlockOf(several, bkSquare, "b")).Bottom);
}

TEST(LayoutTest, EmptyPartsGetAnEmptyStatement) {
  // "do" yields no block; the nested fragment still has its two ends.
  TVorm v;
  RoutineOf("begin do end;", v);
  ASSERT_EQ(BlocksOf(v, bkSquare).size(), 1u);
  EXPECT_EQ(BlocksOf(v, bkSquare)[0]->AsBlock()->Data.Text, "");
}

TEST(LayoutTest, CaseWithoutBranchesIsRefused) {
  TVorm v;
  EXPECT_THROW(BuildDiagram(RoutineWith("case k of end;"), v), EConvertError);
}

TEST(LayoutTest, DiagramsThatLeaveThePlaneAreRefused) {
  std::string tall;
  // The last of 3000 statements would start at 40 + 2999 * 30 = 90010.
  for (int k = 0; k < 3000; ++k) tall += "x;\r\n";
  TVorm v;
  EXPECT_THROW(BuildDiagram(RoutineWith(tall), v), EConvertError);

  // Just inside: 2180 statements end at 40 + 2179 * 30 + 20 + 30 = 65460.
  std::string fits;
  for (int k = 0; k < 2180; ++k) fits += "x;\r\n";
  // The same v is filled after a refused build, so a throw has to leave it usable.
  EXPECT_TRUE(BuildDiagram(RoutineWith(fits), v));
  EXPECT_EQ(RectOf(BlockOf(v, bkEllipse, "end")).Bottom, 65460);
}

TEST(LayoutTest, DeepNestingIsRefusedNotACrash) {
  // Puts depth copies of open before one statement and depth copies of close after it. An empty
  // close suits "if", which has no closing word.
  auto nested = [](int depth, const char* open, const char* close) {
    std::string s;
    for (int k = 0; k < depth; ++k) s += open;
    s += "x;";
    for (int k = 0; k < depth; ++k) s += close;
    return s;
  };
  TVorm v;
  // 150 levels have to work and still give a single block, while 1000 have to be refused. The
  // limit lies somewhere between and is not fixed by this test.
  RoutineOf(nested(150, "begin ", " end;"), v);
  EXPECT_EQ(BlocksOf(v, bkSquare).size(), 1u);

  // The exception has to come before the recursion uses up the stack, since a stack overflow would
  // end the whole test program. Each kind of nesting is tried because each opens its levels with a
  // different statement.
  for (const std::string& body : {nested(1000, "begin ", " end;"), nested(1000, "if c then ", ""),
                                  nested(1000, "repeat ", " until c;")})
    EXPECT_THROW(BuildDiagram(RoutineWith(body), v), EConvertError);
}

TEST(LayoutTest, TextsThatBreakTheFormatAreRefused) {
  TVorm v;
  // 65535, accepted below, is the largest length an unsigned 16-bit count can hold; 70000 is
  // beyond it.
  EXPECT_THROW(BuildRoutineDiagram("procedure P", {"begin", std::string(70000, 'x'), "end"}, v), EConvertError);
  // The explicit length of 3 is needed: built from the literal alone, the string would stop at the
  // zero byte and be a harmless "a".
  EXPECT_THROW(BuildRoutineDiagram("procedure P", {"begin", std::string("a\0b", 3), "end"}, v), EConvertError);
  EXPECT_TRUE(BuildRoutineDiagram("procedure P", {"begin", std::string(65535, 'x'), "end"}, v));
}

TEST(LayoutTest, UnbalancedBodiesAreSkipped) {
  struct Case {
    StringList body;
    int result;
  };
  // A result of 0 means balanced and 1 unbalanced. "case" opens a block that an "end" of its own
  // closes, so the second row needs two of them. The fourth and fifth rows have matching counts
  // and fail by order alone.
  const Case cases[] = {
      {{"begin", "x", "end"}, 0},
      {{"begin", "case", "k", "of", "1:", "x", "end", "end"}, 0},
      {{"begin", "repeat", "x", "until", "c", "end"}, 0},
      {{"begin", "end", "end", "begin"}, 1},         // an "end" before its "begin"
      {{"begin", "until", "c", "repeat", "end"}, 1},  // an "until" before its "repeat"
      {{"begin", "begin", "x", "end"}, 1},            // a "begin" left open
      {{"begin", "repeat", "x", "end"}, 1},           // a "repeat" left open
  };
  for (const Case& c : cases) EXPECT_EQ(CheckBlocks(c.body), c.result);
  TVorm v;
  // Unbalanced blocks are reported by a false result, not by EConvertError, and v is left without
  // items.
  EXPECT_FALSE(BuildRoutineDiagram("procedure P", {"begin", "repeat", "x", "end"}, v));
  EXPECT_EQ(v.GetCount(), 0);
}

TEST(LayoutTest, CollectStatementCutsOneStatement) {
  // next is the index of the first token after the statement, the value CollectStatement leaves in
  // its second argument.
  struct Case {
    StringList list;
    StringList taken;
    size_t next;
  };
  // An "else" goes to the nearest "if" still waiting for one: with two of each, the first closes
  // the inner if and the second the outer, 11 tokens in all. A stray "end" yields a single blank
  // and still moves the index by one, so a caller that loops over the list gets past it.
  const Case cases[] = {
      {{"a", "b"}, {"a"}, 1},
      {{"begin", "a", "begin", "b", "end", "end", "c"}, {"begin", "a", "begin", "b", "end", "end"}, 6},
      {{"if", "c", "then", "a", "else", "b", "z"}, {"if", "c", "then", "a", "else", "b"}, 6},
      {{"if", "c", "then", "if", "d", "then", "a", "else", "b", "else", "e", "z"},
       {"if", "c", "then", "if", "d", "then", "a", "else", "b", "else", "e"}, 11},
      {{"while", "c", "do", "if", "d", "then", "a", "else", "b", "z"},
       {"while", "c", "do", "if", "d", "then", "a", "else", "b"}, 9},
      {{"for", "i := 1", "to", "n", "do", "a", "z"}, {"for", "i := 1", "to", "n", "do", "a"}, 6},
      {{"repeat", "repeat", "a", "until", "b", "until", "c", "z"},
       {"repeat", "repeat", "a", "until", "b", "until", "c"}, 7},
      {{"case", "k", "of", "1:", "begin", "a", "end", "end", "z"},
       {"case", "k", "of", "1:", "begin", "a", "end", "end"}, 8},
      {{"end", "z"}, {" "}, 1},
      // Cut off by the end of the list: only what is there.
      {{"if", "c"}, {"if", "c"}, 2},
      {{"begin", "a"}, {"begin", "a"}, 2},
      {{"repeat", "a"}, {"repeat", "a"}, 2},
  };
  for (const Case& c : cases) {
    size_t i = 0;
    StringList out;
    CollectStatement(c.list, i, out);
    EXPECT_EQ(out, c.taken) << c.list[0];
    EXPECT_EQ(i, c.next) << c.list[0];
  }
  // A start beyond the end of the list is allowed and adds nothing.
  size_t past = 5;
  StringList out;
  CollectStatement({"a"}, past, out);
  EXPECT_TRUE(out.empty());
}

}  // namespace
