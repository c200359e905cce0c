// Reading the settings and rewriting the file-type registration, as every start does: under
// 20 ms together.
#include "FileTypeRegistration.h"
#include "IniSettingsStore.h"
#include "QtBenchmarks.h"
#include "SettingsValues.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

void LoadSettingsAndRegister(benchmark::State& state) {
  // A settings file as a run leaves it, and a registration already in place.
  SettingsWritten v;
  v.LastDir = "/home/user/diagrams";
  v.RecentFiles = {"/a.qvd", "/b.qvd", "/c.qvd", "/d.qvd", "/e.qvd"};
  for (TPoint& size : v.StandardSizes) size = {80, 20};
  {
    IniSettingsStore store(IniSettingsStore::DefaultFileName());
    MainSettings::Write(store, v);
    store.Flush();
  }
  const std::string program = QCoreApplication::applicationFilePath().toStdString();
  RegisterFileType(UserDataFolder(), program);
  for (auto _ : state) {
    RegisterFileType(UserDataFolder(), program);
    const IniSettingsStore store(IniSettingsStore::DefaultFileName());
    const SettingsRead r = MainSettings::Read(store, "/prog");
    benchmark::DoNotOptimize(r.RecentFiles.data());
  }
}
BENCHMARK(LoadSettingsAndRegister)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  return RunQtBenchmarks<QCoreApplication>(argc, argv);
}
