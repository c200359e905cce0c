// The Russian interface texts put on every form of the program, as the start-up does once.
#include "Main.h"
#include "QtBenchmarks.h"
#include "QtDialogs.h"
#include "RussianInterface.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

void ApplyToTheForms(benchmark::State& state) {
  QtDialogs dialogs;
  TMainForm form(dialogs);
  dialogs.SetParent(&form);
  dialogs.CreateForms();
  for (auto _ : state) benchmark::DoNotOptimize(ApplyRussianTexts(form));
}
BENCHMARK(ApplyToTheForms)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  return RunQtBenchmarks<QApplication>(argc, argv);
}
