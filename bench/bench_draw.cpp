// Picture export of a large diagram: a 100 by 100 grid of 60 by 20 blocks with texts, 70 by 30
// apart, and 12,000 links, at scale 1. The BMP should take under 300 ms.
//
// Drawing 65,536 entries: a ladder of links, each hung on the two links before it, should take
// at most three times as long as a chain of as many blocks and links over the same picture.
#include "BlockGrid.h"
#include "Canvas.h"
#include "Fonts.h"
#include "RasterCanvas.h"
#include "Vorm.h"

#include <benchmark/benchmark.h>


namespace {

void BM_SaveBitmap(benchmark::State& state) {
  const TVorm& v = Grid();
  for (auto _ : state) {
    TMemoryStream out;
    v.SaveBitmap(out, 1, Courier(5));
    benchmark::DoNotOptimize(out.GetSize());
  }
}
BENCHMARK(BM_SaveBitmap)->Unit(benchmark::kMillisecond);

void BM_SaveMetafile(benchmark::State& state) {
  const TVorm& v = Grid();
  for (auto _ : state) {
    TMemoryStream out;
    v.SaveMetafile(out, 1, Courier(5));
    benchmark::DoNotOptimize(out.GetSize());
  }
}
BENCHMARK(BM_SaveMetafile)->Unit(benchmark::kMillisecond);

constexpr int kEntries = 65536;

// 32,768 blocks of 20 by 10 on a grid 24 by 12 apart, each joined to the one before.
TVorm* BlockChain() {
  auto* v = new TVorm;
  TVormObj* last = nullptr;
  for (int k = 0; v->GetCount() < kEntries; ++k) {
    Block b;
    b.Rect = {24 * (k % 182), 12 * (k / 182), 24 * (k % 182) + 20, 12 * (k / 182) + 10};
    TVormObj* block = v->GetItem(v->Add(TVormItem::OfBlock(b)));
    if (last) v->Add(TVormItem::OfLink({1, last, block, {65535, 32767}, {0, 32767}}));
    last = block;
  }
  return v;
}

// Two blocks at the corners of the same picture, a link between them, and links each on the
// two links before, at places along them that vary.
TVorm* Ladder() {
  auto* v = new TVorm;
  Block b;
  b.Rect = {0, 0, 20, 10};
  TVormObj* a = v->GetItem(v->Add(TVormItem::OfBlock(b)));
  b.Rect = {24 * 181, 12 * 180, 24 * 181 + 20, 12 * 180 + 10};
  TVormObj* z = v->GetItem(v->Add(TVormItem::OfBlock(b)));
  TVormObj* before = v->GetItem(v->Add(TVormItem::OfLink({0, a, z, {65535, 65535}, {0, 0}})));
  TVormObj* last = v->GetItem(v->Add(TVormItem::OfLink({0, a, before, {0, 65535}, {32767, 0}})));
  for (int k = 0; v->GetCount() < kEntries; ++k) {
    const int32_t f1 = (k * 7919) % 65536, f2 = 65535 - (k * 104729) % 65536;
    TVormObj* next = v->GetItem(v->Add(TVormItem::OfLink({1, last, before, {f1, 0}, {f2, 0}})));
    before = last;
    last = next;
  }
  return v;
}

void DrawWhole(benchmark::State& state, const TVorm& v) {
  const TPoint size = v.PictureSize(1);
  TRasterCanvas canvas(size.X, size.Y);
  for (auto _ : state) v.Draw(1, Courier(5), canvas);
}

void BM_DrawBlockChain(benchmark::State& state) {
  static const TVorm* v = BlockChain();
  DrawWhole(state, *v);
}
BENCHMARK(BM_DrawBlockChain)->Unit(benchmark::kMillisecond);

void BM_DrawLadder(benchmark::State& state) {
  static const TVorm* v = Ladder();
  DrawWhole(state, *v);
}
BENCHMARK(BM_DrawLadder)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
