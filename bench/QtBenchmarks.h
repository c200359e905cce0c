// Runs the benchmarks named on the command line inside a Qt application of type App
// (QApplication or QCoreApplication), for benchmarks of code that needs one.
#pragma once
#include <QAbstractEventDispatcher>

#include <benchmark/benchmark.h>

#include <chrono>

template <typename App>
int RunQtBenchmarks(int argc, char** argv) {
  App app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

// Everything the event loop has to do before the next input: posted events, timers that are
// due, and the paints they ask for.
inline void SettleEvents() {
  while (QAbstractEventDispatcher::instance()->processEvents(QEventLoop::AllEvents)) {
  }
}

// The seconds from calling answer until the event loop has settled after it.
template <typename Answer>
double SettledSeconds(Answer&& answer) {
  const auto start = std::chrono::steady_clock::now();
  answer();
  SettleEvents();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
