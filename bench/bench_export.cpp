// Exporting a structured diagram of about 10,000 blocks, from the stream to the indented text.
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

void BM_ExportStructuredDiagram(benchmark::State& state) {
  TVorm diagram;
  StructuredDiagram(2027, static_cast<int>(state.range(0))).Build(diagram);
  int blocks = 0;
  for (int i = 0; i < diagram.GetCount(); ++i) blocks += diagram.GetItem(i)->IsBlock();
  TUserBlockList userBlocks;
  EditLines code;
  CountingSink errors;
  TExpForm form(userBlocks, code, errors);
  diagram.SaveToStream(form.FDiagramStream);
  for (auto _ : state) {
    form.FormShow();
    benchmark::DoNotOptimize(code.Count());
  }
  state.counters["blocks"] = blocks;
  state.counters["entries"] = diagram.GetCount();
  state.counters["lines"] = code.Count();
  state.counters["errors"] = errors.Count;
}

}  // namespace

BENCHMARK(BM_ExportStructuredDiagram)->Arg(4640)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
