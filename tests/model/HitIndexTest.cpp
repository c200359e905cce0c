// The hit tests of large diagrams go through a spatial index; they must answer exactly what a
// plain scan in list order answers.
#include "DiagramBuilder.h"
#include "HitShapes.h"
#include "Types.h"

#include <gtest/gtest.h>

#include <random>
#include <tuple>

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

// What a view of area paints, by a plain scan in list order.
std::vector<std::tuple<const TVormObj*, TPoint, TPoint>> ScanArea(const TVorm& v, const TRect& area) {
  std::vector<std::tuple<const TVormObj*, TPoint, TPoint>> found;
  auto meets = [&](TPoint a, TPoint b) {
    return std::min(a.X, b.X) <= area.Right && std::max(a.X, b.X) >= area.Left && std::min(a.Y, b.Y) <= area.Bottom &&
           std::max(a.Y, b.Y) >= area.Top;
  };
  for (int i = 0; i < v.GetCount(); ++i) {
    const TVormObj* e = v.GetItem(i);
    if (e->IsBlock()) {
      const TRect& r = e->AsBlock()->Data.Rect;
      if (meets({r.Left, r.Top}, {r.Right, r.Bottom})) found.emplace_back(e, TPoint{}, TPoint{});
    } else if (meets(gEnds[i].first, gEnds[i].second)) {
      found.emplace_back(e, gEnds[i].first, gEnds[i].second);
    }
  }
  return found;
}

void ExpectAreaAsScan(const TVorm& v, const TRect& area) {
  std::vector<std::tuple<const TVormObj*, TPoint, TPoint>> walked;
  v.ForEachInArea(area, [&](const TVormObj* e, TPoint p1, TPoint p2) {
    walked.emplace_back(e, e->IsLink() ? p1 : TPoint{}, e->IsLink() ? p2 : TPoint{});
  });
  EXPECT_EQ(walked, ScanArea(v, area)) << "area " << area.Left << ", " << area.Top << ", " << area.Right << ", "
                                       << area.Bottom;
}

TRect AreaNear(const Diagram& d, std::mt19937& rng) {
  auto coord = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  const TPoint at = NearSomeEntry(d, rng);
  return {at.X - coord(0, 300), at.Y - coord(0, 300), at.X + coord(0, 300), at.Y + coord(0, 300)};
}

// Rounds of every edit the diagram makes in place or by its own operations, over diagrams with
// stacks of blocks on one rectangle, which the index lists once: the hit tests and the walks over
// areas answer as plain scans all along.
TEST(HitIndex, FollowsEveryEditOfTheDiagram) {
  TUserBlockList list;
  for (unsigned seed = 3; seed <= 6; ++seed) {
    std::mt19937 rng(seed);
    auto coord = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    Diagram d;
    d.users(&list);
    FillRandom(d, rng, 900, 3000);
    TVorm& v = d.vorm();
    // Stacks: copies of blocks, and links with the same ends as others, some right after them.
    for (int k = 0; k < 150; ++k) {
      const TVormObj* e = v.GetItem(coord(0, v.GetCount() - 1));
      const int at = coord(0, 1) ? v.IndexOf(e) + 1 : v.GetCount();
      v.Insert(at, e->IsBlock() ? TVormItem::OfBlock(e->AsBlock()->Data) : TVormItem::OfLink(e->AsLink()->Data));
    }
    NoteEnds(v);
    ExpectAreaAsScan(v, AreaNear(d, rng));  // before any hit test, by the plain walk
    if (seed % 2) {
      // Every block moved at once: the index keeps its entries and makes its grids anew when
      // asked, here the walk's first, the hit tests' only after the edits of the first round.
      ASSERT_EQ(v.ObjectAt({-100, -100}), nullptr);
      std::vector<TVormObj*> blocks;
      for (int i = 0; i < v.GetCount(); ++i)
        if (v.GetItem(i)->IsBlock()) blocks.push_back(v.GetItem(i));
      v.MoveBlocks(blocks, {7, -3});
      NoteEnds(v);
      ExpectAreaAsScan(v, AreaNear(d, rng));
    } else {
      for (int k = 0; k < 50; ++k) ExpectSameAsScan(v, NearSomeEntry(d, rng));
    }
    for (int round = 0; round < 12; ++round) {
      auto any = [&] { return v.GetItem(coord(0, v.GetCount() - 1)); };
      std::vector<TVormObj*> blocks;
      std::vector<TPoint> oldPlaces;
      // Every third round moves a hundred blocks at once.
      for (int k = 0; k < (round % 3 == 2 ? 100 : 15); ++k) {
        TVormObj* e = any();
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
        TVormObj* link = any();
        TVormObj* target = any();
        if (link->IsLink() && v.CanAttach(link, target)) v.SetLinkEnd(link, coord(0, 1) == 1, target, {coord(0, 65535), 0});
      }
      // New entries at the end, first, anywhere, and on the places of entries about to go.
      for (int k = 0; k < 8; ++k) {
        const TVormObj* e = any();
        TVormItem item = e->IsBlock() ? TVormItem::OfBlock(e->AsBlock()->Data) : TVormItem::OfLink(e->AsLink()->Data);
        if (item.Kind == 0 && coord(0, 1)) item.BlockData.Rect.Left -= coord(0, 40);
        const int at = k % 4 == 0 ? v.GetCount() : k % 4 == 1 ? 0 : coord(0, v.GetCount());
        v.Insert(at, std::move(item));
        oldPlaces.push_back(NearSomeEntry(d, rng));
      }
      Block b;
      b.Rect = {coord(0, 3000), coord(0, 3000), 0, 0};
      b.Rect.Right = b.Rect.Left + coord(0, 100), b.Rect.Bottom = b.Rect.Top + coord(0, 60);
      v.Add(TVormItem::OfBlock(b));
      Link l{0, any(), any(), {coord(0, 65535), coord(0, 65535)}, {coord(0, 65535), coord(0, 65535)}};
      v.Add(TVormItem::OfLink(l));
      for (int k = 0; k < 6; ++k) {
        TVormObj* gone = any();
        oldPlaces.push_back(gone->IsBlock() ? TPoint{gone->AsBlock()->Data.Rect.Left, gone->AsBlock()->Data.Rect.Top}
                                            : NearSomeEntry(d, rng));
        if (k == 5)
          v.RemoveAll({gone, any(), any()});
        else
          v.Remove(gone);
      }
      NoteEnds(v);
      for (TPoint p : oldPlaces) ExpectSameAsScan(v, p);
      for (int k = 0; k < 60; ++k) ExpectSameAsScan(v, NearSomeEntry(d, rng));
      for (int k = 0; k < 6; ++k) ExpectAreaAsScan(v, AreaNear(d, rng));
    }
  }
}

// Moves of most entries at once, by rectangles of their own or by the end of a link that many
// links hang on, each followed by hit tests and walks over areas, with small edits among them:
// the answers stay those of plain scans all the way from the move until the index has made its
// grids again, and after.
TEST(HitIndex, AnswersAsAPlainScanAfterMostEntriesMove) {
  std::mt19937 rng(8);
  auto coord = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  Diagram d;
  FillRandom(d, rng, 700, 3000);
  d.link(0, 1, 0, {0, 32767}, {65535, 32767});
  const int hub = d.vorm().GetCount() - 1;
  for (int k = 0; k < 500; ++k)
    d.link(hub, coord(0, hub - 1), 0, {coord(0, 65535), 0}, {coord(0, 65535), coord(0, 65535)});
  TVorm& v = d.vorm();
  NoteEnds(v);
  ExpectSameAsScan(v, NearSomeEntry(d, rng));
  ExpectAreaAsScan(v, AreaNear(d, rng));
  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE(testing::Message() << "round " << round);
    if (round % 2 == 0) {
      std::vector<std::pair<TVormObj*, TRect>> moves;
      for (int i = 0; i < v.GetCount(); ++i) {
        TVormObj* e = v.GetItem(i);
        if (!e->IsBlock() || coord(0, 9) == 0) continue;
        TRect r = e->AsBlock()->Data.Rect;
        const int dx = coord(-400, 400), dy = coord(-400, 400);
        r = {r.Left + dx, r.Top + dy, r.Right + dx + coord(0, 3) * coord(0, 40), r.Bottom + dy};
        moves.emplace_back(e, r);
      }
      v.SetBlockRects(moves);
    } else {
      v.MoveBlocks({d[0]}, {coord(-300, 300), coord(-300, 300)});
    }
    NoteEnds(v);
    for (int k = 0; k < 40; ++k) {
      if (k % 7 == 3) {
        const TVormObj* e = v.GetItem(coord(0, v.GetCount() - 1));
        v.Insert(coord(0, v.GetCount()),
                 e->IsBlock() ? TVormItem::OfBlock(e->AsBlock()->Data) : TVormItem::OfLink(e->AsLink()->Data));
        TVormObj* gone = v.GetItem(coord(0, v.GetCount() - 1));
        if (gone != d[0] && gone != d[1] && gone != d[hub]) v.Remove(gone);
        TVormObj* moved = v.GetItem(coord(0, v.GetCount() - 1));
        if (moved->IsBlock() && moved != d[0] && moved != d[1])
          v.MoveBlocks({moved}, {coord(-50, 50), coord(-50, 50)});
        NoteEnds(v);
      }
      ExpectSameAsScan(v, NearSomeEntry(d, rng));
      ExpectAreaAsScan(v, AreaNear(d, rng));
    }
  }
}

// Each new entry goes in at the same place, before the one put in before it, far more often than
// halving the room between two neighbours allows; entries taken out on the way stay behind in
// the index's lists. The stack grows on a block far later in the list, and is answered from the
// top.
TEST(HitIndex, KeepsListOrderThroughManyInsertsAtOnePlace) {
  Diagram d;
  for (int i = 0; i < 3000; ++i) d.square(i % 100 * 100, i / 100 * 100, i % 100 * 100 + 50, i / 100 * 100 + 50);
  TVorm& v = d.vorm();
  const TRect around{0, 1950, 120, 2100};
  NoteEnds(v);
  ExpectAreaAsScan(v, around);
  ASSERT_EQ(v.ObjectAt({25, 2025}), d[2000]);
  for (int k = 0; k < 200; ++k) {
    Block b;
    b.Rect = {k % 7, 2000 + k % 5, 50 + k % 7, 2050};
    v.Insert(150, TVormItem::OfBlock(b));
    if (k % 9 == 4) v.Delete(151);
    NoteEnds(v);
    ASSERT_EQ(v.ObjectAt({25, 2025}), v.GetItem(150));
    ExpectSameAsScan(v, {3, 2002});
    ExpectAreaAsScan(v, around);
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
