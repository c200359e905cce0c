// Find Next over a 65,536-entry diagram whose only match is its last block (under 20 ms),
// Replace All on 10,000 matching blocks with the object list's rows shown (under 200 ms) and on
// 65,536 (under 100 ms), and Replace All in 100 blocks of 60,000 characters, a third of them the
// letter replaced (under 100 ms).
#include "ObjectList.h"
#include "OneWindow.h"
#include "QtBenchmarks.h"

#include <QApplication>
#include <QTreeView>

#include <benchmark/benchmark.h>

namespace {

// Rows of blocks, joined by links when linked, count entries in all; block texts from text(i).
template <typename Text>
void Blocks(TVorm& v, int count, Text text, bool linked = true) {
  TVormObj* previous = nullptr;
  for (int i = 0; v.GetCount() < count; ++i) {
    const int x = (i % 256) * 250, y = (i / 256) * 60;
    Block b;
    b.Text = text(i);
    b.Rect = {x, y, x + 80, y + 30};
    TVormObj* block = v.GetItem(v.Add(TVormItem::OfBlock(b)));
    if (linked && previous && v.GetCount() < count) {
      Link l;
      l.End1 = previous, l.End2 = block, l.Pos1 = {65535, 32767}, l.Pos2 = {0, 32767};
      v.Add(TVormItem::OfLink(l));
    }
    previous = block;
  }
}

void FindNextToTheLastBlock(benchmark::State& state) {
  OneWindow main(nullptr);
  TVorm& v = *main.Window->FVorm;
  const int entries = 65536;
  Blocks(v, entries - 1, [](int i) { return "Block number " + std::to_string(i); });
  Block last;
  last.Text = "The Needle here";
  last.Rect = {100, 100, 180, 130};
  TVormObj* needle = v.GetItem(v.Add(TVormItem::OfBlock(last)));
  for (auto _ : state) {
    main.Window->FSelection.clear();
    main.Logic.FindDialog1Find("needle", false);
    if (main.Window->FSelection.front() != needle) state.SkipWithError("not found");
  }
  state.counters["entries"] = v.GetCount();
}
BENCHMARK(FindNextToTheLastBlock)->Unit(benchmark::kMillisecond);

// Replace All over blocks that each hold the search text once, joined by links when linked, with
// the object list shown.
void ReplaceAllShown(benchmark::State& state, int blocks, bool linked) {
  QTreeView view;
  ObjectList list(&view);
  view.show();
  OneWindow main(&list);
  TVorm& v = *main.Window->FVorm;
  for (auto _ : state) {
    state.PauseTiming();
    v.Clear();
    Blocks(v, linked ? 2 * blocks - 1 : blocks, [](int i) { return "Step " + std::to_string(i) + " of the old text"; },
           linked);
    v.FillListView();
    state.ResumeTiming();
    main.Logic.ReplaceDialog1Replace("OLD", "new", false, true);
  }
  if (list.rowCount() != blocks) state.SkipWithError("rows missing");
  for (int i = 0; i < v.GetCount(); ++i)
    if (v.GetItem(i)->IsBlock() && v.GetItem(i)->AsBlock()->Data.Text.find("old") != std::string::npos)
      state.SkipWithError("not replaced");
  state.counters["blocks"] = blocks;
}

void ReplaceAllWithTheObjectList(benchmark::State& state) { ReplaceAllShown(state, 10000, true); }
BENCHMARK(ReplaceAllWithTheObjectList)->Unit(benchmark::kMillisecond);

// Every entry a matching block: the most replacements a diagram holds.
void ReplaceAllInEveryEntryWithTheObjectList(benchmark::State& state) {
  ReplaceAllShown(state, MaxEntries, false);
}
BENCHMARK(ReplaceAllInEveryEntryWithTheObjectList)->Unit(benchmark::kMillisecond);

void ReplaceAllInLongTexts(benchmark::State& state) {
  OneWindow main(nullptr);
  TVorm& v = *main.Window->FVorm;
  const int blocks = 100;
  std::string text;
  while (text.size() < 60000) text += "A banana, a papaya and an apple. ";
  text.resize(60000);
  for (auto _ : state) {
    state.PauseTiming();
    v.Clear();
    Blocks(v, 2 * blocks - 1, [&](int) { return text; });
    state.ResumeTiming();
    main.Logic.ReplaceDialog1Replace("a", "e", false, true);
  }
  for (int i = 0; i < v.GetCount(); ++i)
    if (v.GetItem(i)->IsBlock() && v.GetItem(i)->AsBlock()->Data.Text.find_first_of("aA") != std::string::npos)
      state.SkipWithError("not replaced");
  state.counters["blocks"] = blocks;
  state.counters["characters"] = static_cast<double>(text.size());
}
BENCHMARK(ReplaceAllInLongTexts)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  return RunQtBenchmarks<QApplication>(argc, argv);
}
