// Printing a large diagram to a PDF file through the print command's path: a 100 by 100 grid of
// 60 by 20 blocks with texts and 12,000 links. It should take under 2 s.
#include "BlockGrid.h"
#include "MainCommands.h"
#include "QtBenchmarks.h"
#include "QtPrinter.h"
#include "TempFolder.h"
#include "Vorm.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

void BM_PrintGridToPdf(benchmark::State& state) {
  const TVorm& grid = Grid();
  TempFolder folder;
  for (auto _ : state) {
    QtPrinter printer(folder.Path("grid.pdf"));
    PrintDiagram(grid, "Courier", printer);
  }
}
BENCHMARK(BM_PrintGridToPdf)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  return RunQtBenchmarks<QApplication>(argc, argv);
}
