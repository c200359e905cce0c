// Runs the benchmarks named on the command line inside a Qt application of type App
// (QApplication or QCoreApplication), for benchmarks of code that needs one.
#pragma once
#include <benchmark/benchmark.h>

template <typename App>
int RunQtBenchmarks(int argc, char** argv) {
  App app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
