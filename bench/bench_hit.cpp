// The hit tests of one mouse move over a diagram of 65,536 entries, and the first hit test after
// an entry comes or goes in the random long-link layout: under 5 ms each.
#include "DiagramBuilder.h"
#include "Shapes.h"
#include "Types.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

constexpr int kColumns = 181, kRows = 181;  // 32,761 blocks on a grid of 360 by 360 units

// Blocks of every kind in a grid, links to the right and downward neighbours, bend points on
// some of them, links hung on links, a few long links across the plane; 65,536 entries.
struct Fixture {
  TUserBlockList users;
  Diagram d;
  std::vector<TPoint> moves;

  Fixture() {
    auto star = std::make_unique<TUserBlock>();
    for (TPoint p : {TPoint{50, 0}, TPoint{100, 40}, TPoint{80, 100}, TPoint{20, 100}, TPoint{0, 40}})
      star->AddPoint(p);
    users.Add(std::move(star));
    d.users(&users);
    std::mt19937 rng(7);
    const uint8_t kinds[] = {0, 1, 2, 3, 5, 6, 7, 8, 9, 15};
    for (int row = 0; row < kRows; ++row)
      for (int col = 0; col < kColumns; ++col) {
        const int x = 100 + col * 360, y = 100 + row * 360;
        d.block(kinds[rng() % 10], x, y, x + 120, y + 60);
      }
    auto at = [](int row, int col) { return row * kColumns + col; };
    int links = 0;
    const int target = 65536 - kColumns * kRows;
    for (int row = 0; row < kRows && links < target; ++row)
      for (int col = 0; col + 1 < kColumns && links < target; ++col) {
        d.link(at(row, col), at(row, col + 1), 1, {65535, 32767}, {0, 32767});
        ++links;
        if (row + 1 < kRows && links < target) {
          d.link(at(row, col), at(row + 1, col), 1, {32767, 65535}, {32767, 0});
          ++links;
        }
      }
    const int count = d.vorm().GetCount();
    for (int i = kColumns * kRows + 3; i < count && i + 2 < 65536; i += 9) {
      d.linkData(i).End2 = d[i - 1];  // hangs the downward link on the rightward one of its block
      d.linkData(i).Pos2 = {32767, 0};
    }
    while (d.vorm().GetCount() < 65536) {
      const int a = rng() % (kColumns * kRows), b = rng() % (kColumns * kRows);
      d.link(a, b, 1, {65535, 32767}, {0, 32767});
    }
    // Half the moves anywhere on the plane, half close to an entry.
    for (int k = 0; k < 4096; ++k) {
      if (k % 2) {
        moves.push_back({static_cast<int>(rng() % 65536), static_cast<int>(rng() % 65536)});
        continue;
      }
      const TRect& r = d.blockData(rng() % (kColumns * kRows)).Rect;
      moves.push_back({r.Left + static_cast<int>(rng() % 160) - 20, r.Top + static_cast<int>(rng() % 100) - 20});
    }
  }
};

Fixture& Shared() {
  static Fixture f;
  return f;
}

void MouseMove(const TVorm& v, TPoint p) {
  uint8_t handle;
  bool atEnd1;
  TPoint snap;
  benchmark::DoNotOptimize(v.HandleAt(p, handle));
  benchmark::DoNotOptimize(v.LinkEndAt(p, atEnd1));
  benchmark::DoNotOptimize(v.ObjectAt(p));
  benchmark::DoNotOptimize(v.BorderOfPoint(p, snap));
}

void BM_MouseMoveHitTests(benchmark::State& state) {
  Fixture& f = Shared();
  size_t k = 0;
  for (auto _ : state) MouseMove(f.d.vorm(), f.moves[k++ % f.moves.size()]);
}
BENCHMARK(BM_MouseMoveHitTests)->Unit(benchmark::kMicrosecond);

// The first move after an edit pays for the index.
void BM_FirstMoveAfterAnEdit(benchmark::State& state) {
  Fixture& f = Shared();
  size_t k = 0;
  for (auto _ : state) {
    f.d.vorm().GeometryChanged();
    MouseMove(f.d.vorm(), f.moves[k++ % f.moves.size()]);
  }
}
BENCHMARK(BM_FirstMoveAfterAnEdit)->Unit(benchmark::kMillisecond);

// Rubber-band selection over a tenth of the plane's width and height.
void BM_RubberBandWalk(benchmark::State& state) {
  Fixture& f = Shared();
  const TRect area{20000, 20000, 26553, 26553};
  for (auto _ : state) {
    int n = 0;
    for (TVormObj* e = f.d.vorm().NextInRect(nullptr, area); e; e = f.d.vorm().NextInRect(e, area)) ++n;
    benchmark::DoNotOptimize(n);
  }
}
BENCHMARK(BM_RubberBandWalk)->Unit(benchmark::kMillisecond);

constexpr int kLongLinkEntries = 65530;

// The long-link layout with its hit index made; a point in the middle of the plane.
TVorm& LongLinks() {
  static TVorm* v = [] {
    auto* made = new TVorm;
    shapes::MakeLongLinkLayout(*made, kLongLinkEntries, 11);
    made->ObjectAt({32767, 32767});
    return made;
  }();
  return *v;
}

Block SmallBlock(int k) {
  Block b;
  b.Rect = {30000 + k % 1000 * 3, 30000 + k % 700 * 5, 30060 + k % 1000 * 3, 30030 + k % 700 * 5};
  return b;
}

// Each round adds a block and tests at it, then takes it away again untimed; the rounds are
// counted, as the untimed part costs more than the timed one.
void BM_FirstHitAfterAdd(benchmark::State& state) {
  TVorm& v = LongLinks();
  int k = 0;
  for (auto _ : state) {
    const Block b = SmallBlock(++k);
    v.Add(TVormItem::OfBlock(b));
    benchmark::DoNotOptimize(v.ObjectAt({b.Rect.Left + 5, b.Rect.Top + 5}));
    state.PauseTiming();
    v.Delete(v.GetCount() - 1);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FirstHitAfterAdd)->Iterations(400)->Unit(benchmark::kMillisecond);

// The same with the block put first in the list, or in its middle, where every later entry moves
// up one place.
void BM_FirstHitAfterInsert(benchmark::State& state) {
  TVorm& v = LongLinks();
  const int at = static_cast<int>(state.range(0));
  int k = 0;
  for (auto _ : state) {
    const Block b = SmallBlock(++k);
    v.Insert(at, TVormItem::OfBlock(b));
    benchmark::DoNotOptimize(v.ObjectAt({b.Rect.Left + 5, b.Rect.Top + 5}));
    state.PauseTiming();
    v.Delete(at);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FirstHitAfterInsert)->Arg(0)->Arg(kLongLinkEntries / 2)->Iterations(400)->Unit(benchmark::kMillisecond);

// Each round takes away a block from the first half of the list with its links and tests where it
// was; untimed, the block comes back at the end with copies of its links.
void BM_FirstHitAfterRemove(benchmark::State& state) {
  TVorm& v = LongLinks();
  int k = 0;
  for (auto _ : state) {
    state.PauseTiming();
    TVormObj* block = nullptr;
    while (!block) {
      TVormObj* e = v.GetItem(k++ * 7919 % (v.GetCount() / 2));
      if (e->IsBlock()) block = e;
    }
    const Block data = block->AsBlock()->Data;
    std::vector<Link> links;
    for (int i = v.FindLinkTo(nullptr, block); i >= 0; i = v.FindLinkTo(v.GetItem(i), block))
      links.push_back(v.GetItem(i)->AsLink()->Data);
    state.ResumeTiming();
    v.Remove(block);
    benchmark::DoNotOptimize(v.ObjectAt({data.Rect.Left + 5, data.Rect.Top + 5}));
    state.PauseTiming();
    TVormObj* back = v.GetItem(v.Add(TVormItem::OfBlock(data)));
    for (Link l : links) {
      if (l.End1 == block) l.End1 = back;
      if (l.End2 == block) l.End2 = back;
      v.Add(TVormItem::OfLink(l));
    }
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FirstHitAfterRemove)->Iterations(400)->Unit(benchmark::kMillisecond);

// The first hit test after the diagram changed in a way the index is not told of (a file read,
// an undo) makes the index anew.
void BM_FirstHitAfterGeometryChanged(benchmark::State& state) {
  TVorm& v = LongLinks();
  for (auto _ : state) {
    v.GeometryChanged();
    benchmark::DoNotOptimize(v.ObjectAt({32767, 32767}));
  }
}
BENCHMARK(BM_FirstHitAfterGeometryChanged)->Unit(benchmark::kMillisecond);

// The hit tests of a pointer over and around a stack of 65,536 blocks in one spot, all on one
// rectangle or spread over 16 units.
void BM_StackHitTests(benchmark::State& state) {
  const int spread = static_cast<int>(state.range(0));
  TVorm stack;
  shapes::MakeStack(stack, 2, shapes::kEntries, spread);
  std::vector<TPoint> moves;
  for (int y = 32000 - 6; y <= 32010 + spread + 6; y += 2)
    for (int x = 32000 - 6; x <= 32020 + spread + 6; x += 3) moves.push_back({x, y});
  size_t k = 0;
  for (auto _ : state) MouseMove(stack, moves[k++ % moves.size()]);
}
BENCHMARK(BM_StackHitTests)->Arg(1)->Arg(16)->Unit(benchmark::kMicrosecond);

// The star with its index made: the hub link's end block moves by 40 units and back, which moves
// every link; then (1) a walk over a view in the middle, (2) also the hit tests of one mouse move,
// (3) or of 64 moves along the hub, which use up the plain scans and make the index's grids.
void BM_StarHubMove(benchmark::State& state) {
  TVorm star;
  shapes::MakeStar(star, 3);
  MouseMove(star, {32767, 32767});
  const std::vector<TVormObj*> hubEnd{star.GetItem(0)};
  const TPoint view = shapes::MiddleView(1280, 1024);
  int step = 40;
  for (auto _ : state) {
    star.MoveBlocks(hubEnd, {step, 0});
    step = -step;
    if (state.range(0) >= 1)
      star.ForEachInArea({view.X, view.Y, view.X + 1280, view.Y + 1024},
                         [](const TVormObj* e, TPoint, TPoint) { benchmark::DoNotOptimize(e); });
    if (state.range(0) == 2) MouseMove(star, {32767, 32767});
    if (state.range(0) == 3)
      for (int k = 0; k < 64; ++k) MouseMove(star, {12300 + k * 600, 32060 + k % 5});
  }
}
BENCHMARK(BM_StarHubMove)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
