// Picture export on the shapes that cost it most.
//
// The 10,000-box flowchart the way draw_picture exports it (read the file, draw, write the BMP):
// beside Dia drawing the same flowchart to PNG (bench/flowchart_vs_dia.py) it should be 20 times
// faster; here about 70 ms or less, start-up left out.
//
// The star, 65,531 links hung on one link, as a BMP at scale 1: under 30 ms.
//
// Memory: a picture of 2^31 pixels, the most a BMP of ours holds, made with at most twice its
// own bytes of memory at its peak (peak_per_picture under 2).
#include "Canvas.h"
#include "Fonts.h"
#include "Stream.h"
#include "TempFolder.h"
#include "Types.h"
#include "Vorm.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdlib>
#include <new>
#include <string>

// The replaced operators below pair malloc with free themselves.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

// Live bytes on the heap, and their peak, for the memory benchmark.
namespace {
int64_t liveBytes = 0;
int64_t peakBytes = 0;
}  // namespace

void* operator new(std::size_t size) {
  void* p = std::malloc(size ? size : 1);
  if (!p) throw std::bad_alloc();
  liveBytes += static_cast<int64_t>(malloc_usable_size(p));
  if (liveBytes > peakBytes) peakBytes = liveBytes;
  return p;
}
void operator delete(void* p) noexcept {
  if (!p) return;
  liveBytes -= static_cast<int64_t>(malloc_usable_size(p));
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

namespace {

// The document window's font at zoom 1 and 8, as draw_picture takes it.
TFont WindowFont(int scale) { return Courier(scale == 1 ? 5 : 40); }

// 100 rows of 100 boxes of 60 by 20, 70 by 30 apart, run as a snake (left to right, down, right
// to left, ...), each joined to the next by an arrow; every seventh a decision (a rhomb), the
// first and last ellipses. flowchart_vs_dia.py writes the same file for draw_picture and Dia.
TVorm* Flowchart() {
  auto* v = new TVorm;
  constexpr int rows = 100, columns = 100, count = rows * columns;
  for (int k = 0; k < count; ++k) {
    const int row = k / columns, col = row % 2 ? columns - 1 - k % columns : k % columns;
    Block b;
    b.Kind = k == 0 || k == count - 1 ? bkEllipse : k % 7 == 0 ? bkRhomb : bkSquare;
    b.Text = k == 0 ? "Start" : k == count - 1 ? "End" : "Step " + std::to_string(k);
    b.Rect = {10 + 70 * col, 10 + 30 * row, 70 + 70 * col, 30 + 30 * row};
    v->Add(TVormItem::OfBlock(b));
  }
  for (int k = 0; k + 1 < count; ++k) {
    const int row = k / columns;
    Link l;
    l.Style = lsArrowEnd2;
    l.End1 = v->GetItem(k);
    l.End2 = v->GetItem(k + 1);
    if (row != (k + 1) / columns) {
      l.Pos1 = {32767, 65535};
      l.Pos2 = {32767, 0};
    } else if (row % 2 == 0) {
      l.Pos1 = {65535, 32767};
      l.Pos2 = {0, 32767};
    } else {
      l.Pos1 = {0, 32767};
      l.Pos2 = {65535, 32767};
    }
    v->Add(TVormItem::OfLink(l));
  }
  return v;
}

void BM_FlowchartPicture(benchmark::State& state) {
  TempFolder folder;
  const std::string diagram = folder.Path("flowchart.qvd"), picture = folder.Path("flowchart.bmp");
  {
    const TVorm* v = Flowchart();
    v->SaveToFile(diagram);
    delete v;
  }
  for (auto _ : state) {
    TUserBlockList userBlocks;
    TVorm vorm;
    vorm.UserBlockList = &userBlocks;
    if (!vorm.LoadFromFile(diagram)) {
      state.SkipWithError("the flowchart did not load");
      break;
    }
    vorm.ExportPicture(picture, 1, WindowFont(1));
  }
}
BENCHMARK(BM_FlowchartPicture)->Unit(benchmark::kMillisecond);

// A link across the middle between two blocks, and 65,531 links hung on it, each from its own
// place along it to a place on a block above or below it: 65,536 entries.
TVorm* Star() {
  auto* v = new TVorm;
  auto block = [&](TRect r) {
    Block b;
    b.Rect = r;
    return v->GetItem(v->Add(TVormItem::OfBlock(b)));
  };
  TVormObj* left = block({10, 340, 70, 360});
  TVormObj* right = block({930, 340, 990, 360});
  TVormObj* top = block({470, 10, 530, 30});
  TVormObj* bottom = block({470, 690, 530, 710});
  TVormObj* hub = v->GetItem(v->Add(TVormItem::OfLink({lsArrowEnd2, left, right, {65535, 32767}, {0, 32767}})));
  const int hung = MaxEntries - v->GetCount();
  for (int k = 0; k < hung; ++k) {
    const int32_t along = static_cast<int32_t>(int64_t{k} * 65535 / (hung - 1));
    const TPoint onBlock{(k * 7919) % 65536, k % 2 ? 65535 : 0};
    v->Add(TVormItem::OfLink({static_cast<uint8_t>(k % 8), hub, k % 2 ? top : bottom, {along, 0}, onBlock}));
  }
  return v;
}

void BM_StarBitmap(benchmark::State& state) {
  static const TVorm* v = Star();
  for (auto _ : state) {
    TMemoryStream out;
    v->SaveBitmap(out, 1, WindowFont(1));
    benchmark::DoNotOptimize(out.GetSize());
  }
}
BENCHMARK(BM_StarBitmap)->Unit(benchmark::kMillisecond);

// Takes the bytes and keeps none.
class TDiscardStream : public TStream {
public:
  int64_t GetSize() const override { return FSize; }
  int64_t GetPosition() const override { return FSize; }
  void SetPosition(int64_t) override {}
  int64_t Read(void*, int64_t) override { return 0; }
  int64_t Write(const void*, int64_t count) override {
    FSize += count;
    return count;
  }

private:
  int64_t FSize = 0;
};

void BM_LargestPictureMemory(benchmark::State& state) {
  // 8,192 by 4,096 units at scale 8: 65,536 by 32,768 pixels, rows without padding.
  TVorm v;
  Block b;
  b.Rect = {2, 2, 40, 20};
  b.Text = "Top left";
  v.Add(TVormItem::OfBlock(b));
  b.Rect = {8150, 4070, 8192, 4096};
  b.Text = "Bottom right";
  v.Add(TVormItem::OfBlock(b));
  {
    TDiscardStream warmUp;  // the font's glyphs are made once, before measuring
    TVorm small;
    small.Add(TVormItem::OfBlock(b));
    small.SaveBitmap(warmUp, 8, WindowFont(8));
  }
  int64_t pictureBytes = 0;
  int64_t peak = 0;
  for (auto _ : state) {
    TDiscardStream out;
    const int64_t before = liveBytes;
    peakBytes = liveBytes;
    v.SaveBitmap(out, 8, WindowFont(8));
    peak = peakBytes - before;
    pictureBytes = out.GetSize();
  }
  constexpr double MiB = 1024.0 * 1024.0;
  state.counters["picture_MiB"] = static_cast<double>(pictureBytes) / MiB;
  state.counters["peak_MiB"] = static_cast<double>(peak) / MiB;
  state.counters["peak_per_picture"] = static_cast<double>(peak) / static_cast<double>(pictureBytes);
}
BENCHMARK(BM_LargestPictureMemory)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
