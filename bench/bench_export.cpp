// Exporting, from the stream to the indented text: a structured diagram of about 10,000 blocks,
// if statements nested 1,000 to 9,000 deep, and the error on chains of 65,536 links hung on
// links, either way.
#include "DeepDiagram.h"
#include "EditLines.h"
#include "ExpUnit.h"
#include "StructuredDiagram.h"
#include "Types.h"

#include <benchmark/benchmark.h>

namespace {

struct CountingSink : ExportErrorSink {
  int Count = 0;
  void ShowExportError(const std::string&) override { ++Count; }
};

void Export(benchmark::State& state, const TVorm& diagram) {
  int blocks = 0;
  for (int i = 0; i < diagram.GetCount(); ++i) blocks += diagram.GetItem(i)->IsBlock();
  TUserBlockList userBlocks;
  EditLines code;
  CountingSink errors;
  TExpForm form(userBlocks, code, errors);
  diagram.SaveToStream(form.FDiagramStream);
  for (auto _ : state) {
    errors.Count = 0;
    form.FormShow();
    benchmark::DoNotOptimize(code.Count());
  }
  state.counters["blocks"] = blocks;
  state.counters["entries"] = diagram.GetCount();
  state.counters["lines"] = code.Count();
  // Indentation grows with the nesting, so deep nesting writes far more characters than it reads.
  double characters = 0;
  for (const std::string& line : code.Strings()) characters += static_cast<double>(line.size());
  state.counters["characters"] = characters;
  state.counters["errors"] = errors.Count;  // of the last showing
}

void BM_ExportStructuredDiagram(benchmark::State& state) {
  TVorm diagram;
  StructuredDiagram(2027, static_cast<int>(state.range(0))).Build(diagram);
  Export(state, diagram);
}
BENCHMARK(BM_ExportStructuredDiagram)->Arg(4640)->Unit(benchmark::kMillisecond);

// Goals: 50, 150 and 500 ms at depths 1,000, 3,000 and 9,000.
void BM_ExportNestedIfThen(benchmark::State& state) {
  TVorm diagram;
  NestedIfThen(diagram, static_cast<int>(state.range(0)), state.range(1) != 0);
  Export(state, diagram);
}
BENCHMARK(BM_ExportNestedIfThen)
    ->ArgsProduct({{1000, 3000, 9000}, {0, 1}})
    ->ArgNames({"depth", "after_each"})
    ->Unit(benchmark::kMillisecond);

// Goal: under 50 ms.
void BM_ExportChainOfHungLinks(benchmark::State& state) {
  TVorm diagram;
  ChainOfHungLinks(diagram, 65536);
  Export(state, diagram);
}
BENCHMARK(BM_ExportChainOfHungLinks)->Unit(benchmark::kMillisecond);

// The chain the other way: each link flows from the second Square into the link before it, so
// every junction flows into the next and hands on all the links gathered so far. Goal: under 50
// ms at 65,536 entries, growing linearly.
void BM_ExportChainIntoTheChain(benchmark::State& state) {
  TVorm diagram;
  ChainOfHungLinks(diagram, static_cast<int>(state.range(0)), true);
  Export(state, diagram);
}
BENCHMARK(BM_ExportChainIntoTheChain)->Arg(4096)->Arg(16384)->Arg(65536)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
