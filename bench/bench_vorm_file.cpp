// Loading and saving 65,536-entry diagrams: loading a shuffled file should cost at most ten times
// saving it.
#include "RandomDiagram.h"
#include "Vorm.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kEntries = 65536;

const std::vector<uint8_t>& ShuffledEditorFile() {
  static const std::vector<uint8_t> file = RandomDiagram::EditorLike(kEntries, 1).ShuffledFile(2);
  return file;
}

void BM_LoadShuffled(benchmark::State& state) {
  for (auto _ : state) {
    TVorm v;
    TMemoryStream s(ShuffledEditorFile());
    benchmark::DoNotOptimize(v.LoadFromStream(s));
  }
}
BENCHMARK(BM_LoadShuffled)->Unit(benchmark::kMillisecond);

void BM_Save(benchmark::State& state) {
  TVorm v;
  TMemoryStream in(ShuffledEditorFile());
  v.LoadFromStream(in);
  for (auto _ : state) {
    TMemoryStream out;
    v.SaveToStream(out);
    benchmark::DoNotOptimize(out.GetSize());
  }
}
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
