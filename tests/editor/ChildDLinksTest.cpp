// Links drawn and re-attached with the mouse, and bend points added, removed and squared.
#include "EditorFixture.h"
#include "Numeric.h"
#include "RasterCanvas.h"
#include "ScreenCursors.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// Fixture around one document window of its own. Doc and V are references into W, so W has to stay
// declared before them: members are initialised in order of declaration.
class Links : public ::testing::Test {
protected:
  LoneDocument W{416, 316};
  ChildDLogic& Doc = W.Doc;
  TVorm& V = *Doc.FVorm;

  // FScale is written directly, so UpdateLayout has to follow before the test converts between
  // pixels and units.
  void Zoom(uint8_t scale) {
    Doc.FScale = scale;
    Doc.UpdateLayout();
  }
  void Tool(uint8_t tool) { W.Services.Tools_.FTool = tool; }
  // Pixels of a document point.
  TPoint At(TPoint doc) const { return Doc.DocToScreen(doc); }
  void Press(TPoint px, bool ctrl = false) { Doc.FormMouseDown(mbLeft, {false, ctrl}, px.X, px.Y); }
  void Move(TPoint px) { Doc.FormMouseMove({}, px.X, px.Y); }
  void Release(TPoint px, bool ctrl = false) { Doc.FormMouseUp(mbLeft, {false, ctrl}, px.X, px.Y); }
  // The leading :: is needed: inside the class the name Pixels finds this member first, which
  // takes no document.
  std::vector<uint32_t> Pixels() const { return ::Pixels(Doc); }
  // Returns a reference into the entry, so a test can also write through it, as the arrowhead test
  // does with Style.
  Link& L(TVormObj* e) { return e->AsLink()->Data; }
  // A link stores its ends as positions relative to the entries they hang on; this turns the first
  // one into a document point.
  TPoint End1(TVormObj* e) { return V.EndPoint(L(e).Pos1, L(e).End1); }
  TPoint End2(TVormObj* e) { return V.EndPoint(L(e).Pos2, L(e).End2); }
};

// Positions are rounded to steps of 1/65535 and points to whole units, so a converted end may land
// one unit off without being wrong.
bool Near(TPoint a, TPoint b) { return std::abs(a.X - b.X) <= 1 && std::abs(a.Y - b.Y) <= 1; }

}  // namespace

// On a block a position is the share of its width and height, scaled to 0..65535. On a link X is
// the share of the way from its first end, and Y is the distance in units below that end.
TEST_F(Links, RelativePositionsOnBlocksAndLinks) {
  TVormObj* b = AddBlock(V, bkSquare, {100, 100, 200, 150});
  TVormObj* c = AddBlock(V, bkSquare, {100, 300, 200, 350});
  // A block without width or height, and the link from it to itself below, have a span of zero to
  // divide by. Both must give (0, 0).
  TVormObj* flat = AddBlock(V, bkSquare, {400, 100, 400, 100});
  TVormObj* vertical = AddLink(V, b, c, {32767, 65535}, {32767, 0});  // (150, 150) to (150, 300)
  TVormObj* sloped = AddLink(V, b, c, {0, 0}, {65535, 65535});       // (100, 100) to (200, 350)
  TVormObj* dot = AddLink(V, flat, flat);
  TVormObj* top = AddBlock(V, bkSquare, {90, 20, 110, 40});
  // Shifted one unit to the right of top, which makes the next link almost but not quite vertical:
  // 1 unit wide and 240 high.
  TVormObj* bottom = AddBlock(V, bkSquare, {91, 280, 111, 300});
  TVormObj* steep = AddLink(V, top, bottom, {32767, 65535}, {32767, 0});  // (100, 40) to (101, 280)
  struct Case {
    TVormObj* target;
    TPoint s, expected;
  };
  // Sloped, worked through: the link is 100 wide and 250 high, so the share comes from Y. (200 -
  // 100) / 250 is 0.4, times 65535 is 26214, and Y is 200 - 100 = 100. Taken along X, the same
  // point would give 0.5. For steep, 60 / 240 gives 16383.75, rounded to 16384.
  const Case cases[] = {
      {b, {150, 150}, {32768, 65535}},  // 32767.5 rounds to the even 32768
      {b, {100, 100}, {0, 0}},
      {b, {210, 90}, {65535, 0}},  // beyond the block: kept within the positions
      {vertical, {150, 225}, {32768, 75}},
      {sloped, {150, 200}, {26214, 100}},  // taken along Y, the longer axis
      {steep, {100, 100}, {16384, 60}},
      {steep, {101, 220}, {49151, 180}},
      {flat, {400, 100}, {0, 0}},
      {dot, {400, 100}, {0, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(Doc.RelativePosition(c.s, c.target), c.expected) << c.s.X << "," << c.s.Y;
}

// Plays a whole link drag at zoom 2, so that a mix-up of pixels and units shows in the numbers.
TEST_F(Links, LinkToolDrawsALinkFromOutlineToOutline) {
  Zoom(2);
  TVormObj* a = AddBlock(V, bkSquare, {20, 20, 80, 50});
  TVormObj* b = AddBlock(V, bkEllipse, {150, 20, 210, 60});
  // Image 9 is expected to come out as link style 2 below.
  W.Services.Tools_.LinkStyleImage = 9;
  Tool(etLink);
  Doc.PaintDocument();
  const std::vector<uint32_t> painted = Pixels();
  // One unit to the right of the block's side, so the press has to be caught near the outline and
  // then moved onto it.
  Press(At({81, 35}));
  ASSERT_EQ(Doc.FMouseState, msCreateLink);
  EXPECT_EQ(Doc.FLinkAnchor, a);
  EXPECT_EQ(Doc.FDownPoint, At({80, 35})) << "snapped onto the right side";
  EXPECT_EQ(W.Host.Panel[0], "(80, 35)");
  Move(At({120, 40}));
  EXPECT_EQ(W.Host.Cursor, crLink);
  // The second panel counts pixels, unlike the first: (120 - 80, 40 - 35) units are (80, 10)
  // pixels at zoom 2.
  EXPECT_EQ(W.Host.Panel[1], "(80, 10)");
  Move(At({79, 30}));
  EXPECT_EQ(W.Host.Cursor, crLink) << "over the start object";
  Move(At({150, 40}));
  EXPECT_EQ(W.Host.Cursor, crBlockLink);
  // Back at the start the rubber line has no length, so a pixel left over from the earlier lines
  // would show in the comparison.
  Move(Doc.FDownPoint);
  EXPECT_EQ(Pixels(), painted) << "each erased line undoes its drawing";
  // (150, 40) is the leftmost point of the ellipse, where its outline touches its rectangle.
  Release(At({150, 40}));
  EXPECT_EQ(W.Host.Cursor, crDefault);
  ASSERT_EQ(V.GetCount(), 3);
  TVormObj* l = V.GetItem(2);
  EXPECT_EQ(L(l).Style, 2);
  EXPECT_EQ(L(l).End1, a);
  EXPECT_EQ(L(l).End2, b);
  EXPECT_EQ(End1(l), (TPoint{80, 35}));
  EXPECT_EQ(End2(l), (TPoint{150, 40}));
  EXPECT_EQ(Doc.FSelection, std::vector<TVormObj*>{l});
  EXPECT_EQ(Doc.FLinkAnchor, nullptr);
  EXPECT_TRUE(Doc.FModified);
  EXPECT_TRUE(Doc.FCanUndo);
  // Close to the middle of the new link, (115, 37.5). Finding it there shows that the link can be
  // hit right after the release.
  EXPECT_EQ(V.ObjectAt({115, 37}), l);
}

// Two releases must leave the document untouched: one on empty space, and one on the left side of
// the block the link started from.
TEST_F(Links, ReleasesAwayFromAnOutlineOrOnTheStartMakeNothing) {
  Zoom(1);
  AddBlock(V, bkSquare, {20, 20, 80, 50});
  Tool(etLink);
  Press({50, 30});
  EXPECT_EQ(Doc.FMouseState, msNone) << "inside, not on the outline";
  for (TPoint release : {TPoint{300, 200}, TPoint{20, 40}}) {
    Press({80, 30});
    ASSERT_EQ(Doc.FMouseState, msCreateLink);
    Move({150, 100});
    // Taken after the move, so that the difference below counts just what the release shows.
    const int shown = W.Host.Shown;
    Release(release);
    EXPECT_EQ(V.GetCount(), 1);
    EXPECT_FALSE(Doc.FModified);
    EXPECT_FALSE(Doc.FCanUndo);
    EXPECT_EQ(W.Host.Shown, shown + 1) << "only the erased line is shown, no repaint";
  }
}

// With Control held an end goes to the middle of the nearest side: (80, 25) becomes (80, 35), the
// middle of 20..50, and (200, 30) becomes (200, 40), the middle of 20..60.
TEST_F(Links, ControlSnapsBlockEndsToTheNearestSideMiddleButNotLinkEnds) {
  Zoom(1);
  TVormObj* a = AddBlock(V, bkSquare, {20, 20, 80, 50});
  TVormObj* b = AddBlock(V, bkSquare, {200, 20, 260, 60});
  TVormObj* c = AddBlock(V, bkSquare, {200, 200, 260, 260});
  TVormObj* ac = AddLink(V, a, c, {32767, 65535}, {32767, 0});  // (50, 50) to (230, 200)
  Tool(etLink);
  Press({80, 25}, true);
  EXPECT_EQ(Doc.FDownPoint, (TPoint{80, 35}));
  Release({200, 30}, true);
  TVormObj* l = V.GetItem(V.GetCount() - 1);
  EXPECT_EQ(End1(l), (TPoint{80, 35}));
  EXPECT_EQ(End2(l), (TPoint{200, 40}));
  EXPECT_EQ(L(l).End2, b);
  // Onto a link: the end is where the pointer meets it, Control or not.
  Press({260, 25});
  // The probe's Y of 0 does not matter for the share: the link is 180 wide and 150 high, so the
  // share is taken along X. (140 - 50) / 180 is one half, which puts the point at about Y 125.
  const TPoint onLink{140, V.EndPoint(Doc.RelativePosition({140, 0}, ac), ac).Y};
  Release(onLink, true);
  TVormObj* hung = V.GetItem(V.GetCount() - 1);
  EXPECT_EQ(L(hung).End2, ac);
  EXPECT_TRUE(Near(End2(hung), onLink));
}

// Links can hang on links, so an end must not go onto something that itself hangs on the dragged
// link; neither link would then have a place of its own. The test tries the refused targets first
// and the accepted ones after them.
TEST_F(Links, DraggingAnEndReattachesItButNeverIntoACircle) {
  Zoom(2);
  TVormObj* a = AddBlock(V, bkSquare, {20, 20, 80, 50});
  TVormObj* b = AddBlock(V, bkSquare, {150, 20, 210, 50});
  TVormObj* c = AddBlock(V, bkSquare, {150, 120, 210, 150});
  TVormObj* ab = AddLink(V, a, b);  // (80, 35) to (150, 35)
  TVormObj* hung = AddLink(V, c, ab, {32767, 0}, {32768, 0});  // (180, 120) to (115, 35)
  Doc.FSelection = {ab, hung};
  Doc.PaintDocument();
  const std::vector<uint32_t> painted = Pixels();
  // The end on ab may not go onto the link that hangs on ab.
  Press(At({150, 35}));
  // In this state FLinkAnchor and FDownPoint describe the end that stays, not the one grabbed: the
  // press was at (150, 35), yet FDownPoint holds the pixels of (80, 35).
  ASSERT_EQ(Doc.FMouseState, msLinkEnd);
  EXPECT_FALSE(Doc.FDragEnd1);
  EXPECT_EQ(Doc.FEditLink, ab);
  EXPECT_EQ(Doc.FLinkAnchor, a);
  EXPECT_EQ(Doc.FDownPoint, At({80, 35}));
  EXPECT_EQ(W.Host.Cursor, crLink);
  Move(At({160, 90}));
  Move(At({150, 35}));
  // hung runs from (180, 120) to (115, 35), so its middle is (147.5, 77.5), close enough to be
  // hit.
  Release(At({148, 78}));  // on hung, halfway
  EXPECT_EQ(L(ab).End2, b) << "refused";
  EXPECT_FALSE(Doc.FModified);
  EXPECT_EQ(Pixels(), painted);
  // Onto the link itself or its fixed end: nothing either.
  for (TPoint onto : {TPoint{100, 35}, TPoint{80, 30}}) {
    Press(At({150, 35}));
    Release(At(onto));
    EXPECT_EQ(L(ab).End2, b);
  }
  // Onto c: taken, with an undo snapshot; the hung link follows the new line.
  Press(At({150, 35}));
  Release(At({180, 150}), true);
  EXPECT_EQ(L(ab).End2, c);
  EXPECT_EQ(End2(ab), (TPoint{180, 150}));
  EXPECT_TRUE(Doc.FModified);
  EXPECT_TRUE(Doc.FCanUndo);
  EXPECT_EQ(Doc.FEditLink, nullptr);
  // The middle of the new line from (80, 35) to (180, 150). hung still hangs on ab and has to move
  // along with it.
  EXPECT_EQ(V.ObjectAt({130, 92}), ab);
  // The end of hung on c may go onto ab's other parts, which hang on nothing of it.
  Press(At({180, 120}));
  EXPECT_TRUE(Doc.FDragEnd1);
  Release(At({80, 40}));
  EXPECT_EQ(L(hung).End1, a);
}

// Splitting puts a Point on the link and turns one link into two. Ends hung on the old link are
// shared out between the halves and rescaled, so that on screen they stay within a unit of where
// they were.
TEST_F(Links, SplittingALinkKeepsHungLinksWhereTheyWere) {
  Zoom(1);
  struct Case {
    TRect from, to;  // blocks at the link's ends
    TPoint pos1, pos2;
    TPoint split;
  };
  // The first two splits fall in the middle. The vertical one comes at 60 of 210 units and the
  // leftwards one at 150 of 200, so the two halves need different scales there.
  const Case cases[] = {
      {{90, 90, 100, 100}, {300, 200, 310, 210}, {65535, 65535}, {0, 0}, {200, 150}},  // sloped
      {{40, 100, 100, 140}, {300, 100, 360, 140}, {65535, 32767}, {0, 32767}, {200, 120}},  // horizontal
      {{100, 20, 160, 40}, {100, 250, 160, 270}, {32767, 65535}, {32767, 0}, {130, 100}},  // vertical
      {{300, 100, 360, 140}, {40, 100, 100, 140}, {0, 32767}, {65535, 32767}, {150, 120}},  // leftwards
  };
  for (const Case& c : cases) {
    // A document for each case, so that the undo and modified flags start out unset and the
    // indexes below hold.
    LoneDocument w(416, 316);
    w.Doc.FScale = 1;
    w.Doc.UpdateLayout();
    TVorm& v = *w.Doc.FVorm;
    TVormObj* a = AddBlock(v, bkSquare, c.from);
    TVormObj* b = AddBlock(v, bkSquare, c.to);
    TVormObj* extra = AddBlock(v, bkSquare, {10, 280, 30, 300});
    TVormObj* l = AddLink(v, a, b, c.pos1, c.pos2, 3);
    std::vector<TVormObj*> hung;
    std::vector<TPoint> where;
    // Both extreme positions and two close to the middle, where an end may fall to either half.
    // The resulting points are noted before the split, while l is still whole.
    for (int x : {0, 9000, 30000, 32768, 40000, 65535}) {
      hung.push_back(AddLink(v, extra, l, {32767, 32767}, {x, 0}));
      where.push_back(v.EndPoint({x, 0}, l));
    }
    w.Services.Tools_.FTool = etLinkPoint;
    w.Doc.FormMouseDown(mbLeft, {}, c.split.X, c.split.Y);
    w.Doc.FormMouseUp(mbLeft, {}, c.split.X, c.split.Y);
    // The Point is inserted at the front of the list and the new link is added at its end, so
    // these two indexes find them.
    TVormObj* point = v.GetItem(0);
    ASSERT_TRUE(point->IsBlock());
    EXPECT_EQ(point->AsBlock()->Data.Kind, bkPoint);
    EXPECT_EQ(point->AsBlock()->Data.Rect, (TRect{c.split.X - 1, c.split.Y - 1, c.split.X + 1, c.split.Y + 1}));
    EXPECT_EQ(w.Doc.FSelection, std::vector<TVormObj*>{point});
    TVormObj* head = v.GetItem(v.GetCount() - 1);
    EXPECT_EQ(head->AsLink()->Data.End1, a);
    EXPECT_EQ(head->AsLink()->Data.End2, point);
    EXPECT_EQ(head->AsLink()->Data.Style, 3);
    // The old entry lives on as the second half. The first half is the new entry and takes over
    // the style, here 3.
    EXPECT_EQ(l->AsLink()->Data.End1, point);
    EXPECT_EQ(l->AsLink()->Data.End2, b);
    EXPECT_TRUE(w.Doc.FCanUndo);
    EXPECT_TRUE(w.Doc.FModified);
    for (size_t i = 0; i < hung.size(); ++i) {
      const Link& h = hung[i]->AsLink()->Data;
      EXPECT_TRUE(h.End2 == head || h.End2 == l);
      EXPECT_TRUE(h.Pos2.X >= 0 && h.Pos2.X <= 65535);
      EXPECT_TRUE(Near(v.EndPoint(h.Pos2, h.End2), where[i]))
          << "hung at " << i << ": " << v.EndPoint(h.Pos2, h.End2).X << "," << v.EndPoint(h.Pos2, h.End2).Y;
    }
  }
}

// A link one unit wide and 240 high has hardly any X to measure along. Ends hung on it while it
// was exactly vertical must keep their height when it tilts and is then split.
TEST_F(Links, LinksHungOnASteepLinkStayWhereTheyWereAcrossASplit) {
  Zoom(1);
  AddBlock(V, bkSquare, {90, 20, 110, 40});
  TVormObj* bottom = AddBlock(V, bkSquare, {90, 280, 110, 300});
  AddBlock(V, bkSquare, {200, 140, 260, 180});
  // Exactly vertical while the two links are hung on it, so the stored positions come from Y: 60 /
  // 240 and 180 / 240 of the way.
  TVormObj* link = AddLink(V, V.GetItem(0), bottom, {32767, 65535}, {32767, 0});  // (100, 40) to (100, 280)
  std::vector<TVormObj*> hung;
  Tool(etLink);
  for (TPoint onto : {TPoint{100, 100}, TPoint{100, 220}}) {
    Press({200, 160});
    Release(onto);
    hung.push_back(V.GetItem(V.GetCount() - 1));
    ASSERT_EQ(L(hung.back()).End2, link);
  }
  // One unit to the right: the link now runs from (100, 40) to (101, 280).
  Doc.FSelection = {bottom};
  uint16_t right = VK_RIGHT;
  Doc.FormKeyDown(right, {false, true});
  ASSERT_EQ(End2(link), (TPoint{101, 280}));
  // Measured after the tilt: a quarter of the way X is 100.25, rounded to 100, and at three
  // quarters it is 100.75, rounded to 101.
  const TPoint before[] = {End2(hung[0]), End2(hung[1])};
  EXPECT_EQ(before[0], (TPoint{100, 100}));
  EXPECT_EQ(before[1], (TPoint{101, 220}));
  Tool(etLinkPoint);
  Press({100, 160});
  ASSERT_EQ(V.GetItem(0)->AsBlock()->Data.Kind, bkPoint);
  for (size_t i = 0; i < hung.size(); ++i)
    EXPECT_TRUE(Near(End2(hung[i]), before[i])) << i << ": " << End2(hung[i]).X << "," << End2(hung[i]).Y;
}

// Pins the rounding. The split at (200, 150) lies at 32767.5, rounded to 32768. The end at 49151
// falls in the second half: (49151 - 32768) * 65535 / (65535 - 32768) is just under 32766.5, so
// 32766. On the half from X 200 to 300 that is X 250 again.
TEST_F(Links, SplitAtTheMiddleOfASlopedLink) {
  Zoom(1);
  TVormObj* a = AddBlock(V, bkSquare, {90, 90, 100, 100});
  TVormObj* b = AddBlock(V, bkSquare, {300, 200, 310, 210});
  TVormObj* c = AddBlock(V, bkSquare, {10, 280, 30, 300});
  TVormObj* l = AddLink(V, a, b, {65535, 65535}, {0, 0});
  TVormObj* hung = AddLink(V, c, l, {32767, 32767}, {49151, 75});
  Tool(etLinkPoint);
  Press({200, 150});
  EXPECT_EQ(L(hung).End2, l);
  EXPECT_EQ(L(hung).Pos2.X, 32766);
  EXPECT_EQ(End2(hung).X, 250);
}

TEST_F(Links, RemovingABendPointJoinsItsLinksWhicheverWayTheyRun) {
  Zoom(1);
  struct Case {
    bool firstToPoint, secondFromPoint;
  };
  // The Point's two links may each run towards it or away from it, which gives four combinations.
  // The joined link is expected to run from a to b in all of them.
  for (const Case c : {Case{true, true}, Case{false, true}, Case{true, false}, Case{false, false}}) {
    LoneDocument w(416, 316);
    w.Doc.FScale = 1;
    w.Doc.UpdateLayout();
    TVorm& v = *w.Doc.FVorm;
    TVormObj* point = AddBlock(v, bkPoint, {199, 99, 201, 101});
    TVormObj* a = AddBlock(v, bkSquare, {40, 80, 100, 120});
    TVormObj* b = AddBlock(v, bkSquare, {300, 80, 360, 120});
    TVormObj* extra = AddBlock(v, bkSquare, {10, 280, 30, 300});
    const TPoint mid{32767, 32767}, left{0, 32767}, right{65535, 32767};
    TVormObj* first = c.firstToPoint ? AddLink(v, a, point, right, mid, 1) : AddLink(v, point, a, mid, right, 2);
    TVormObj* second = c.secondFromPoint ? AddLink(v, point, b, mid, left, 3) : AddLink(v, b, point, left, mid);
    std::vector<TVormObj*> hung;
    std::vector<TPoint> where;
    // Hung at both ends and a quarter along on each part, to check that a part running the other
    // way has its positions turned round.
    for (TVormObj* part : {first, second})
      for (int x : {0, 16384, 65535}) {
        hung.push_back(AddLink(v, extra, part, mid, {x, 0}));
        where.push_back(v.EndPoint({x, 0}, part));
      }
    w.Doc.FSelection = {point, first, a};
    // The last value, 12, makes a press of the link point tool remove a Point instead of adding
    // one.
    w.Services.Tools_ = {etLinkPoint, 0, 7, 12};
    w.Doc.FormMouseDown(mbLeft, {}, 200, 100);
    ASSERT_EQ(v.IndexOf(point), -1);
    EXPECT_EQ(v.IndexOf(first), -1);
    EXPECT_EQ(v.IndexOf(second), -1);
    EXPECT_EQ(w.Doc.FSelection, std::vector<TVormObj*>{a}) << "removed entries leave the selection";
    TVormObj* joined = v.GetItem(v.GetCount() - 1);
    const Link& j = joined->AsLink()->Data;
    // The style of neither part carries over: they have 1 or 2 and, in half of the cases, 3.
    EXPECT_EQ(j.Style, 0);
    EXPECT_EQ(j.End1, a);
    EXPECT_EQ(j.End2, b);
    EXPECT_EQ(v.EndPoint(j.Pos1, j.End1), (TPoint{100, 100}));
    EXPECT_EQ(v.EndPoint(j.Pos2, j.End2), (TPoint{300, 100}));
    EXPECT_TRUE(w.Doc.FCanUndo);
    EXPECT_TRUE(w.Doc.FModified);
    for (size_t i = 0; i < hung.size(); ++i) {
      // The parts go away, but what hung on them must not go with them.
      ASSERT_NE(v.IndexOf(hung[i]), -1);
      const Link& h = hung[i]->AsLink()->Data;
      EXPECT_EQ(h.End2, joined);
      EXPECT_TRUE(Near(v.EndPoint(h.Pos2, h.End2), where[i]))
          << i << ": " << v.EndPoint(h.Pos2, h.End2).X << " for " << where[i].X;
    }
    if (c.firstToPoint && c.secondFromPoint) {
      // The first part fills the lower half: 65535 * 0.5 is 32767.5, rounded to 32768. The second
      // part starts from 32766, so the end of one and the start of the other differ by 2 steps,
      // far less than a unit on this link.
      EXPECT_EQ(hung[2]->AsLink()->Data.Pos2.X, 32768);
      EXPECT_EQ(hung[3]->AsLink()->Data.Pos2.X, 32766);
    }
  }
}

// The step-by-step way of splitting a link at a new Point and of joining the Point's links
// again: each hung link moved on its own, found again after the one before it.
constexpr TPoint Middle{32767, 32767};

// Turns d out of span into a position. The product is formed in long double, and span must not be
// zero.
int32_t Scaled(int64_t d, int64_t span) { return ClampCoord(Round(static_cast<long double>(d) * MaxCoord / span)); }

// Each end hung on link goes where place(its position on link) says.
template <typename Place>
void MoveHungEnds(TVorm& v, TVormObj* link, Place place) {
  // FindLinkTo takes the entry to search on from, and nullptr starts at the front. Going on from
  // item i relies on SetLinkEnd leaving the hung link at its index.
  for (int i = v.FindLinkTo(nullptr, link); i >= 0; i = v.FindLinkTo(v.GetItem(i), link)) {
    TVormObj* hung = v.GetItem(i);
    // Both ends are looked at, since a link can hang on the same link twice and the search then
    // goes on to the next entry.
    for (const bool end1 : {true, false}) {
      const Link& h = hung->AsLink()->Data;
      if ((end1 ? h.End1 : h.End2) != link) continue;
      // place returns its result by value, so pos is settled before SetLinkEnd changes the
      // position it was worked out from.
      const auto [target, pos] = place(end1 ? h.Pos1 : h.Pos2);
      v.SetLinkEnd(hung, end1, target, pos);
    }
  }
}

void SplitStepByStep(ChildDLogic& doc, TPoint p) {
  TVorm& v = *doc.FVorm;
  TVormObj* link = v.ObjectAt(p);
  // A copy, because link loses its first end below. The start point and the split position are
  // also taken now, while the link still has its old course.
  const Link old = link->AsLink()->Data;
  const TPoint a = v.EndPoint(old.Pos1, old.End1);
  const int32_t split = doc.RelativePosition(p, link).X;
  Block bend;
  bend.Kind = bkPoint;
  bend.Rect = {p.X - 1, p.Y - 1, p.X + 1, p.Y + 1};
  v.Insert(0, TVormItem::OfBlock(bend));
  TVormObj* point = v.GetItem(0);
  TVormObj* first = AddLink(v, old.End1, point, old.Pos1, Middle, old.Style);
  // From here on link is the second half, running from the Point to its old second end.
  v.SetLinkEnd(link, true, point, Middle);
  const TPoint c = v.EndPoint(Middle, point);
  MoveHungEnds(v, link, [&](TPoint q) -> std::pair<TVormObj*, TPoint> {
    // Up to the split the first half takes the end, with the split stretched to the full length.
    // It starts where the old link did, so Y stays. A split at 0 leaves only position 0 here, and
    // the guard avoids dividing by zero.
    if (q.X <= split) return {first, {split == 0 ? 0 : Scaled(q.X, split), q.Y}};
    // The second half starts at the Point, so Y is counted anew from there: 75 below a start at
    // 100 is 25 below a Point at 150. A split at the very end cannot divide by zero, since the
    // branch above then takes all positions.
    return {link, {Scaled(int64_t{q.X} - split, int64_t{MaxCoord} - split), ClampCoord(int64_t{q.Y} + a.Y - c.Y)}};
  });
}

void JoinStepByStep(TVorm& v, TPoint p) {
  TVormObj* point = v.ObjectAt(p);
  TVormObj* first = v.GetItem(v.FindLinkTo(nullptr, point));
  TVormObj* second = v.GetItem(v.FindLinkTo(first, point));
  // Gives the entry and position at the end away from the Point, and whether that is End1, which
  // means that the link runs towards the Point.
  auto farEnd = [&](TVormObj* l) {
    const Link& d = l->AsLink()->Data;
    return d.End1 == point ? std::tuple{d.End2, d.Pos2, false} : std::tuple{d.End1, d.Pos1, true};
  };
  const auto [fromEntry, fromPos, fromIsEnd1] = farEnd(first);
  const auto [toEntry, toPos, toIsEnd1] = farEnd(second);
  const TPoint a = v.EndPoint(fromPos, fromEntry);
  TVormObj* merged = AddLink(v, fromEntry, toEntry, fromPos, toPos);
  auto rehang = [&](TVormObj* part, bool forward, int32_t base) {
    MoveHungEnds(v, part, [&](TPoint q) {
      // A part that runs against the merged link has its position mirrored.
      const int32_t along = forward ? q.X : MaxCoord - q.X;
      // The point is computed from the part itself, so the parts may be detached only after both
      // have been emptied.
      const TPoint at = v.EndPoint(q, part);
      // Each part gets half of the merged link whatever its length, so an end may slide along if
      // the Point was not in the middle.
      return std::pair{merged, TPoint{ClampCoord(base + Round(along * 0.5L)), ClampCoord(int64_t{at.Y} - a.Y)}};
    });
  };
  rehang(first, fromIsEnd1, 0);
  rehang(second, !toIsEnd1, 32766);
  v.SetLinkEnd(first, fromIsEnd1, nullptr, fromPos);
  v.SetLinkEnd(second, toIsEnd1, nullptr, toPos);
  // Takes first and second with it, as no other call here removes them. Links hung on them
  // therefore had to be moved to merged before this.
  v.Remove(point);
}

// A link running right across the window with links hung on it: from blocks, with both ends on
// it, on it and on links hung before them, and links hung only on those; its first end is a link
// in every other fixture. Gives a point on it.
TPoint HungLinks(TVorm& v, uint32_t seed) {
  // Seeded by the caller, so two calls with one seed build the same diagram in two documents.
  std::mt19937 rng(seed);
  std::vector<TVormObj*> blocks{AddBlock(v, bkSquare, {20, 250, 40, 270}), AddBlock(v, bkSquare, {20, 100, 40, 120}),
                                AddBlock(v, bkSquare, {340, 200, 380, 260}), AddBlock(v, bkEllipse, {340, 20, 380, 40})};
  // With an odd seed the main link starts on another link, which also puts it one place further
  // back in the list.
  TVormObj* from = seed % 2 ? AddLink(v, blocks[0], blocks[1], {32767, 0}, {32767, 65535}) : blocks[1];
  TVormObj* link = AddLink(v, from, blocks[2], {static_cast<int32_t>(rng() % 65536), 0}, {0, static_cast<int32_t>(rng() % 65536)});
  std::vector<TVormObj*> hung{link};
  auto pos = [&] { return TPoint{static_cast<int32_t>(rng() % 65536), static_cast<int32_t>(rng() % 120)}; };
  for (int k = 0; k < 16; ++k) {
    TVormObj* block = blocks[rng() % blocks.size()];
    TVormObj* earlier = hung[rng() % hung.size()];
    switch (rng() % 5) {
      case 0: hung.push_back(AddLink(v, block, link, pos(), pos())); break;
      case 1: hung.push_back(AddLink(v, link, block, pos(), pos())); break;
      case 2: hung.push_back(AddLink(v, link, link, pos(), pos())); break;
      case 3: hung.push_back(AddLink(v, earlier, link, pos(), pos())); break;
      default: hung.push_back(AddLink(v, earlier, block, pos(), pos())); break;
    }
  }
  // Between about 40 and 70 percent along, well away from the blocks at both ends.
  return v.EndPoint({static_cast<int32_t>(26000 + rng() % 20000), 0}, link);
}

// Runs the editor's own split and join beside the step-by-step versions above on 60 diagrams and
// compares the saved documents after both operations.
TEST_F(Links, BendPointsMoveHungLinksAsMovingThemOneByOneDoes) {
  Zoom(1);
  for (uint32_t seed = 1; seed <= 60; ++seed) {
    LoneDocument fast(416, 316), plain(416, 316);
    for (LoneDocument* w : {&fast, &plain}) {
      w->Doc.FScale = 1;
      w->Doc.UpdateLayout();
    }
    const TPoint p = HungLinks(*fast.Doc.FVorm, seed);
    HungLinks(*plain.Doc.FVorm, seed);
    // The four blocks take the indexes 0 to 3. The main link follows at 4, or at 5 when an odd
    // seed puts its starting link first. Other links cross it, so the point must be known to hit
    // the right one.
    ASSERT_EQ(fast.Doc.FVorm->ObjectAt(p), fast.Doc.FVorm->GetItem(seed % 2 ? 5 : 4)) << seed;
    const int count = fast.Doc.FVorm->GetCount();
    fast.Doc.AddBendPoint(p);
    SplitStepByStep(plain.Doc, p);
    // A split adds the Point and one half. The join takes out the Point and both halves and adds
    // the merged link, which brings the count back.
    ASSERT_EQ(fast.Doc.FVorm->GetCount(), count + 2) << seed;
    EXPECT_EQ(Saved(*fast.Doc.FVorm), Saved(*plain.Doc.FVorm)) << seed;
    fast.Doc.RemoveBendPoint(p);
    JoinStepByStep(*plain.Doc.FVorm, p);
    ASSERT_EQ(fast.Doc.FVorm->GetCount(), count) << seed;
    EXPECT_EQ(Saved(*fast.Doc.FVorm), Saved(*plain.Doc.FVorm)) << seed;
  }
}

// A Point without links is simply removed, while one with a single link stays, as there is nothing
// to join. Squaring it needs two neighbours as well.
TEST_F(Links, BendPointsWithTooFewLinks) {
  Zoom(1);
  TVormObj* lone = AddBlock(V, bkPoint, {199, 99, 201, 101});
  TVormObj* single = AddBlock(V, bkPoint, {99, 199, 101, 201});
  TVormObj* a = AddBlock(V, bkSquare, {300, 180, 360, 220});
  TVormObj* l = AddLink(V, single, a, {32767, 32767}, {0, 32767});
  W.Services.Tools_ = {etLinkPoint, 0, 7, 12};
  Doc.FSelection = {lone};
  Press({200, 100});
  EXPECT_EQ(V.IndexOf(lone), -1);
  EXPECT_TRUE(Doc.FSelection.empty());
  EXPECT_FALSE(Doc.FCanUndo) << "a lone bend point goes without an undo snapshot";
  EXPECT_TRUE(Doc.FModified);
  // Cleared so that the last check covers both the press on the single Point and the call to
  // square it.
  Doc.FModified = false;
  Press({100, 200});
  EXPECT_NE(V.IndexOf(single), -1);
  EXPECT_NE(V.IndexOf(l), -1);
  Doc.SquareBendPoint(single);
  EXPECT_EQ(single->AsBlock()->Data.Rect, (TRect{99, 199, 101, 201}));
  EXPECT_FALSE(Doc.FModified);
}

TEST_F(Links, DoubleClicksSquareABendPointBackAndForth) {
  Zoom(1);
  TVormObj* point = AddBlock(V, bkPoint, {149, 149, 151, 151});
  TVormObj* a = AddBlock(V, bkSquare, {50, 50, 100, 100});
  TVormObj* b = AddBlock(V, bkSquare, {200, 200, 250, 250});
  AddLink(V, a, point, {65535, 65535}, {32767, 32767});
  AddLink(V, point, b, {32767, 32767}, {0, 0});
  // The neighbours' ends are (100, 100) and (200, 200), so a right angle is possible at (100, 200)
  // or (200, 100). From the middle the first double click goes to the former, and later ones
  // switch between the two.
  for (TPoint expected : {TPoint{100, 200}, TPoint{200, 100}, TPoint{100, 200}}) {
    const TRect& r = point->AsBlock()->Data.Rect;
    Press({r.Left + 1, r.Top + 1});
    Release({r.Left + 1, r.Top + 1});
    // The click before the double click may mark the document by itself, so the flag is cleared in
    // between.
    Doc.FModified = false;
    Doc.FormDblClick();
    EXPECT_EQ(point->AsBlock()->Data.Rect, (TRect{expected.X - 1, expected.Y - 1, expected.X + 1, expected.Y + 1}));
    EXPECT_TRUE(Doc.FModified);
    EXPECT_EQ(V.ObjectAt(expected), point);
  }
}

TEST_F(Links, ArrowheadsCycleAndTheDottedBitStays) {
  TVormObj* a = AddBlock(V, bkSquare, {50, 50, 100, 100});
  TVormObj* l = AddLink(V, a, a);
  for (uint8_t expected : {1, 2, 3, 0}) {
    Doc.CycleArrows(l);
    EXPECT_EQ(L(l).Style, expected);
  }
  // The two low bits hold the arrowheads and the bit worth 4 the dotted line: 7 is 4 + 3, and the
  // arrowheads wrap from 3 to 0, which leaves 4.
  L(l).Style = 7;
  Doc.CycleArrows(l);
  EXPECT_EQ(L(l).Style, 4);
}

TEST_F(Links, AFullDiagramRefusesANewLinkOrBendPoint) {
  Zoom(1);
  TVormObj* a = AddBlock(V, bkSquare, {20, 20, 80, 50});
  TVormObj* b = AddBlock(V, bkSquare, {200, 20, 260, 50});
  AddLink(V, a, b);
  while (V.GetCount() < MaxEntries - 1) AddBlock(V, bkPoint, {60000, 60000, 60002, 60002});
  // One entry is free now. The filler lies at 60000, far outside the view, so the presses cannot
  // hit it.
  Tool(etLinkPoint);
  Press({140, 35});
  EXPECT_EQ(V.GetCount(), MaxEntries - 1) << "a bend point takes two entries";
  Tool(etLink);
  Press({80, 30});
  Release({200, 30});
  EXPECT_EQ(V.GetCount(), MaxEntries);
  Press({80, 40});
  Release({200, 40});
  EXPECT_EQ(V.GetCount(), MaxEntries);
  // One message for the refused bend point and one for the second link; the link that took the
  // last entry gave none.
  ASSERT_EQ(W.Services.Dialogs_.Messages.size(), 2u);
  EXPECT_EQ(W.Services.Dialogs_.Messages[1].Caption, "Quendrel.");
}
