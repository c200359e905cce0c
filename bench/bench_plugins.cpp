// Start-up with the built import plug-in and 100 templates in 20 folders: finding and loading
// the plug-ins, finding the templates and building the Import and both template menus should
// take under 50 ms.
#include "Dialogs.h"
#include "Main.h"
#include "ProgramFolder.h"
#include "QtBenchmarks.h"
#include "QuietHosts.h"
#include "TempFolder.h"
#include "Vorm.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

// Five folders of three sub-folders each, five small diagrams in every one of the 20.
void WriteTemplates(const TempFolder& folder) {
  TVorm diagram;
  Block b;
  b.Rect = {0, 0, 80, 20};
  b.Text = "step";
  diagram.Add(TVormItem::OfBlock(b));
  for (int top = 0; top < 5; ++top) {
    const std::string outer = "Group" + std::to_string(top);
    for (int sub = 0; sub < 4; ++sub) {
      const std::string dir = sub == 0 ? outer : outer + "/Part" + std::to_string(sub);
      std::filesystem::create_directories(folder.Root() / dir);
      for (int k = 0; k < 5; ++k) diagram.SaveToFile(folder.Path(dir + "/t" + std::to_string(k) + ".qvd"));
    }
  }
}

void BM_PluginsAndTemplates(benchmark::State& state) {
  NoDialogs dialogs(MsgResult::Cancel);
  TMainForm form(dialogs);
  TempFolder templates;
  WriteTemplates(templates);
  const std::string plugins = ProgramFolder() + "/plugin/";
  for (auto _ : state) {
    form.LoadPlugins(plugins);
    form.LoadTemplates(templates.Root().string());
  }
  state.counters["plugins"] = static_cast<double>(form.PlugInList.size());
  state.counters["templates"] = static_cast<double>(form.TemplateList.size());
}

BENCHMARK(BM_PluginsAndTemplates)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  return RunQtBenchmarks<QApplication>(argc, argv);
}
