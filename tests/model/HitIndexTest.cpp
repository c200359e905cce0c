// The hit tests of large diagrams go through a spatial index; they must answer exactly what a
// plain scan in list order answers.
#include "DiagramBuilder.h"
#include "HitShapes.h"
#include "Types.h"

#include <gtest/gtest.h>

#include <random>

namespace {

struct Answer {
  const TVormObj* Hit = nullptr;
  TPoint Snap{};
  int Handle = 0;
  bool AtEnd1 = true;
  friend bool operator==(const Answer&, const Answer&) = default;
};

std::pair<TPoint, TPoint> Ends(const TVorm& v, const Link& l) {
  return {v.EndPoint(l.Pos1, l.End1), v.EndPoint(l.Pos2, l.End2)};
}

// The reference scans take the link ends from here: the diagram stands still while it is probed.
std::vector<std::pair<TPoint, TPoint>> gEnds;

void NoteEnds(const TVorm& v) {
  gEnds.assign(v.GetCount(), {});
  for (int i = 0; i < v.GetCount(); ++i)
    if (v.GetItem(i)->IsLink()) gEnds[i] = Ends(v, v.GetItem(i)->AsLink()->Data);
}

bool OnPoint(const TVormObj* e) { return e && e->IsBlock() && e->AsBlock()->Data.Kind == bkPoint; }

Answer ScanObjectAt(const TVorm& v, TPoint p) {
  for (int i = 0; i < v.GetCount(); ++i) {
    const TVormObj* e = v.GetItem(i);
    bool in;
    if (e->IsBlock()) {
      const Block& b = e->AsBlock()->Data;
      in = BlockContains(b, UserBlockOf(b, v.UserBlockList), p);
    } else {
      auto [p1, p2] = gEnds[i];
      in = LinkContains(p1, p2, p);
    }
    if (in) return {e};
  }
  return {};
}

Answer ScanBorder(const TVorm& v, TPoint p) {
  for (int i = 0; i < v.GetCount(); ++i) {
    const TVormObj* e = v.GetItem(i);
    TPoint snap{};
    bool found;
    if (e->IsBlock()) {
      const Block& b = e->AsBlock()->Data;
      found = BlockBorderAt(b, UserBlockOf(b, v.UserBlockList), p, snap);
    } else {
      auto [p1, p2] = gEnds[i];
      found = LinkBorderAt(p1, p2, p, snap);
    }
    if (found) return {e, snap};
  }
  return {};
}

Answer ScanHandle(const TVorm& v, TPoint p) {
  for (int i = 0; i < v.GetCount(); ++i) {
    const TVormObj* e = v.GetItem(i);
    if (!e->IsBlock()) continue;
    if (int no = BlockHandleAt(e->AsBlock()->Data, p)) return {e, {}, no};
  }
  return {};
}

Answer ScanLinkEnd(const TVorm& v, TPoint p) {
  for (int i = 0; i < v.GetCount(); ++i) {
    const TVormObj* e = v.GetItem(i);
    if (!e->IsLink()) continue;
    const Link& l = e->AsLink()->Data;
    auto [p1, p2] = gEnds[i];
    if (int end = LinkEndUnder(p1, p2, OnPoint(l.End1), OnPoint(l.End2), p)) return {e, {}, 0, end == 1};
  }
  return {};
}

void ExpectSameAsScan(const TVorm& v, TPoint p) {
  SCOPED_TRACE(testing::Message() << "at (" << p.X << ", " << p.Y << ")");
  Answer a;
  a.Hit = v.ObjectAt(p);
  EXPECT_EQ(a, ScanObjectAt(v, p));

  Answer b;
  b.Hit = v.BorderOfPoint(p, b.Snap);
  EXPECT_EQ(b, ScanBorder(v, p));

  Answer h;
  uint8_t no = 0;
  h.Hit = v.HandleAt(p, no);
  h.Handle = no;
  EXPECT_EQ(h, ScanHandle(v, p));

  Answer e;
  e.Hit = v.LinkEndAt(p, e.AtEnd1);
  EXPECT_EQ(e, ScanLinkEnd(v, p));
}

// Every kind, degenerate and upside-down sizes, blocks crossing the plane's edges, user blocks
// with and without definitions, and links hung on links.
void FillRandom(Diagram& d, std::mt19937& rng, int entries, int plane) {
  auto coord = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  const uint8_t kinds[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 14, 15, 16};
  for (int i = 0; i < entries; ++i) {
    const int made = i;
    if (made < 20 || coord(0, 2) != 0) {
      const int l = coord(-50, plane), t = coord(-50, plane);
      int w = coord(0, 3) == 0 ? coord(0, 6) : coord(7, 160);
      int h = coord(0, 3) == 0 ? coord(0, 6) : coord(7, 120);
      if (coord(0, 30) == 0) w = -w;
      if (coord(0, 200) == 0) w = 65535;
      d.block(kinds[coord(0, 12)], l, t, l + w, t + h);
    } else {
      auto pos = [&] { return TPoint{coord(0, 65535), coord(0, 65535)}; };
      d.link(coord(0, made - 1), coord(0, made - 1), 0, pos(), pos());
    }
  }
}

TPoint NearSomeEntry(const Diagram& d, std::mt19937& rng) {
  auto coord = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  const TVormObj* e = d.vorm().GetItem(coord(0, d.vorm().GetCount() - 1));
  TPoint a, b;
  if (e->IsBlock()) {
    const TRect& r = e->AsBlock()->Data.Rect;
    a = {r.Left, r.Top};
    b = {r.Right, r.Bottom};
  } else {
    std::tie(a, b) = Ends(d.vorm(), e->AsLink()->Data);
  }
  const TPoint base = coord(0, 1) ? a : b;
  return {base.X + coord(-8, 8), base.Y + coord(-8, 8)};
}

TEST(HitIndex, AnswersAsAPlainScanOnRandomDiagrams) {
  TUserBlockList list;
  auto zigzag = std::make_unique<TUserBlock>();
  for (TPoint p : {TPoint{0, 0}, TPoint{255, 10}, TPoint{20, 30}, TPoint{21, 255}, TPoint{0, 90}}) zigzag->AddPoint(p);
  list.Add(std::move(zigzag));
  for (unsigned seed = 1; seed <= 2; ++seed) {
    std::mt19937 rng(seed);
    Diagram d;
    d.users(&list);
    FillRandom(d, rng, 700, seed % 2 ? 1500 : 65535);
    NoteEnds(d.vorm());
    for (int k = 0; k < 600; ++k) ExpectSameAsScan(d.vorm(), NearSomeEntry(d, rng));
    for (TPoint p : {TPoint{-1000000, 5}, TPoint{70000, 70000}, TPoint{0, 0}, TPoint{65535, 65535}})
      ExpectSameAsScan(d.vorm(), p);
  }
}

TEST(HitIndex, FollowsTheDiagramThroughItsOwnOperationsAndGeometryChanged) {
  Diagram d;
  for (int i = 0; i < 400; ++i) d.square(i * 100, 0, i * 100 + 50, 50);
  TVorm& v = d.vorm();
  ASSERT_EQ(v.ObjectAt({25, 25}), d[0]);

  d.blockData(0).Rect = {30000, 30000, 30050, 30050};
  v.GeometryChanged();
  EXPECT_EQ(v.ObjectAt({25, 25}), nullptr);
  EXPECT_EQ(v.ObjectAt({30025, 30025}), d[0]);

  d.square(20, 20, 30, 30);  // a later entry under an earlier one's old place
  EXPECT_EQ(v.ObjectAt({25, 25}), d[400]);
  v.Insert(0, TVormItem::OfBlock(d.blockData(400)));
  EXPECT_EQ(v.ObjectAt({25, 25}), v.GetItem(0));
  v.Remove(v.GetItem(0));
  v.Remove(d[400]);
  EXPECT_EQ(v.ObjectAt({25, 25}), nullptr);

  d.link(1, 2, 0, {65535, 32767}, {0, 32767});  // (150, 25) to (200, 25)
  EXPECT_EQ(v.ObjectAt({175, 25}), v.GetItem(v.GetCount() - 1));
  v.SetBlockKind(d[1], bkText);  // drops the link
  EXPECT_EQ(v.ObjectAt({175, 25}), nullptr);
  v.Clear();
  EXPECT_EQ(v.ObjectAt({30025, 30025}), nullptr);
}

TEST(HitIndex, FollowsMovesResizesAndReattachmentsMadeInPlace) {
  TUserBlockList list;
  for (unsigned seed = 3; seed <= 4; ++seed) {
    std::mt19937 rng(seed);
    auto coord = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    Diagram d;
    d.users(&list);
    FillRandom(d, rng, 900, 3000);
    TVorm& v = d.vorm();
    NoteEnds(v);
    for (int k = 0; k < 50; ++k) ExpectSameAsScan(v, NearSomeEntry(d, rng));
    // Rounds of changes pile up on the index until it is made anew.
    for (int round = 0; round < 12; ++round) {
      std::vector<TVormObj*> blocks;
      std::vector<TPoint> oldPlaces;
      for (int k = 0; k < 15; ++k) {
        TVormObj* e = v.GetItem(coord(0, v.GetCount() - 1));
        if (!e->IsBlock()) continue;
        blocks.push_back(e);
        oldPlaces.push_back({e->AsBlock()->Data.Rect.Left + 2, e->AsBlock()->Data.Rect.Top + 2});
      }
      v.MoveBlocks(blocks, {coord(-300, 300), coord(-300, 300)});
      if (!blocks.empty()) {
        const TRect r = blocks[0]->AsBlock()->Data.Rect;
        v.SetBlockRect(blocks[0], {r.Left, r.Top, r.Right + coord(0, 200), r.Bottom + coord(0, 100)});
      }
      for (int k = 0; k < 5; ++k) {
        TVormObj* link = v.GetItem(coord(0, v.GetCount() - 1));
        TVormObj* target = v.GetItem(coord(0, v.GetCount() - 1));
        if (link->IsLink() && v.CanAttach(link, target)) v.SetLinkEnd(link, coord(0, 1) == 1, target, {coord(0, 65535), 0});
      }
      NoteEnds(v);
      for (TPoint p : oldPlaces) ExpectSameAsScan(v, p);
      for (int k = 0; k < 60; ++k) ExpectSameAsScan(v, NearSomeEntry(d, rng));
    }
  }
}

TEST(HitIndexDeathTest, DebugBuildsCatchAnInPlaceChangeLeftUnannounced) {
  Diagram d;
  for (int i = 0; i < 300; ++i) d.square(i * 100, 0, i * 100 + 50, 50);
  ASSERT_EQ(d.vorm().ObjectAt({25, 25}), d[0]);
  d.blockData(0).Rect = {30000, 30000, 30050, 30050};
  EXPECT_DEBUG_DEATH(d.vorm().ObjectAt({30025, 30025}), "GeometryChanged");
}

}  // namespace
