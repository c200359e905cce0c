// The export's link normalisation of a diagram of 10,000 blocks whose links run through bend
// points, meet at junctions and hang on other links.
#include "DiagramBuilder.h"
#include "ExportErrors.h"
#include "LinkGraph.h"
#include "LinkNormalize.h"

#include <benchmark/benchmark.h>

namespace {

struct QuietSink : ExportErrorSink {
  int Count = 0;
  void ShowExportError(const std::string&) override { ++Count; }
};

constexpr int kBlocks = 10000;

// Block i flows to block i + 1 through two bend points; every fourth block also sends a link
// that hangs on the next block's polyline between its bend points, which makes that a junction,
// and every seventh block a link that hangs on its own outgoing first segment.
void Build(Diagram& d) {
  for (int i = 0; i < kBlocks; ++i) {
    const int x = (i % 100) * 600, y = (i / 100) * 600;
    d.square(x, y, x + 120, y + 60, std::to_string(i));
  }
  auto last = [&] { return d.vorm().GetCount() - 1; };
  std::vector<int> middles(kBlocks, -1), firsts(kBlocks, -1);
  for (int i = 0; i + 1 < kBlocks; ++i) {
    const int x = (i % 100) * 600, y = (i / 100) * 600;
    const int p1 = last() + 1;
    d.point(x + 200, y + 30).point(x + 300, y + 30);
    d.arrow(i, p1);
    firsts[i] = last();
    d.arrow(p1, p1 + 1);
    middles[i] = last();
    d.arrow(p1 + 1, i + 1);
  }
  for (int i = 0; i + 2 < kBlocks; ++i) {
    if (i % 4 == 0) d.link(i, middles[i + 1], 1, Diagram::kMiddle, {20000, 0});
    if (i % 7 == 0) d.link(i + 2, firsts[i], 1, Diagram::kMiddle, {40000, 0});
  }
}

void BM_NormalizeLinks(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    Diagram d;
    Build(d);
    QuietSink sink;
    state.counters["entries_before"] = d.vorm().GetCount();
    state.ResumeTiming();
    LinkGraph g(d.vorm());
    MergeLinkedPoints(g);
    MergeBendPoints(g);
    SplitJoinedLinks(g);
    RemoveJunctionPoints(g, sink);
    const size_t after = g.InOrder().size();
    state.PauseTiming();
    state.counters["entries_after"] = static_cast<double>(after);
    state.counters["errors"] = sink.Count;
    state.ResumeTiming();
  }
}
BENCHMARK(BM_NormalizeLinks)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
