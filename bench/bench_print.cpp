// Printing a large diagram to a PDF file through the print command's path: a 100 by 100 grid of
// 60 by 20 blocks with texts and a link between each pair of neighbours in a row. It should take
// under 2 s.
#include "MainCommands.h"
#include "QtBenchmarks.h"
#include "QtPrinter.h"
#include "TempFolder.h"
#include "Vorm.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

const TVorm& Grid() {
  static TVorm* vorm = [] {
    auto* v = new TVorm;
    constexpr uint8_t kinds[] = {bkSquare, bkEllipse, bkRhomb, bkParallelogram, bkText,
                                 bkComment, bkDocument, bkProcess, bkPage, bkSquare};
    for (int row = 0; row < 100; ++row)
      for (int col = 0; col < 100; ++col) {
        Block b;
        b.Kind = kinds[(row + col) % 10];
        b.Rect = {10 + 70 * col, 10 + 30 * row, 70 + 70 * col, 30 + 30 * row};
        b.Text = "Block " + std::to_string(row * 100 + col);
        b.Filled = (row * 7 + col) % 13 == 0;
        v->Add(TVormItem::OfBlock(b));
      }
    for (int row = 0; row < 100; ++row)
      for (int col = 0; col + 1 < 100; ++col) {
        Link l;
        l.End1 = v->GetItem(row * 100 + col);
        l.End2 = v->GetItem(row * 100 + col + 1);
        l.Pos1 = {65535, 32767};
        l.Pos2 = {0, 32767};
        l.Style = 1;
        v->Add(TVormItem::OfLink(l));
      }
    return v;
  }();
  return *vorm;
}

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
