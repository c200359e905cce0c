// The document commands on diagrams of 65,536 entries as the editor makes them: the undo
// snapshot (at most twice a save) and its swap (at most a save, a load and the repaint that ends
// it), Select All then Delete, Duplicate of everything, Copy then Paste (each under 150 ms with
// the object list's rows), and Space equally and Size on 10,000 blocks and Join on a chain of
// 10,000 Squares (each under 200 ms); and the commands that work link by link on the links of
// a block or a link: changing the kind of every block, to one with an outline and to Text, and
// a bend point put on the star's hub and taken out, Join on a fan of Squares and the fan's
// first Square replaced by a template (each under 30 ms).
#include "Arrange.h"
#include "ChildDLogic.h"
#include "KeptRows.h"
#include "MainCommands.h"
#include "ObjectListView.h"
#include "OneWindow.h"
#include "QuietHosts.h"
#include "RandomDiagram.h"
#include "Shapes.h"
#include "Templates.h"
#include "Vorm.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <random>

namespace {

const std::vector<uint8_t>& DiagramFile(int entries) {
  static std::map<int, std::vector<uint8_t>> files;
  auto& file = files[entries];
  if (file.empty()) {
    const RandomDiagram d = RandomDiagram::EditorLike(entries, 41);
    std::vector<int> order(d.Entries.size());
    for (size_t k = 0; k < order.size(); ++k) order[k] = static_cast<int>(k);
    file = d.File(order);
  }
  return file;
}

struct Window {
  NoHost Host;
  NoServices OwnServices;
  NoServices& Services;
  // A shown list that keeps every row, as the object list does; it forms the texts of the rows
  // on screen only, which cost nothing here.
  KeptRows List;
  ChildDLogic Doc{Host, Services, {nullptr, &List, "Courier New", 0xC0C0C0}};
  // Windows of one main window share its clipboard.
  explicit Window(NoServices* shared = nullptr) : Services(shared ? *shared : OwnServices) { Doc.FormShow(1280, 1024); }
  void Load(int entries) {
    TMemoryStream s(DiagramFile(entries));
    Doc.FVorm->LoadFromStream(s);
    Doc.FSelection.clear();
  }
};

void BM_SaveDiagram(benchmark::State& state) {
  Window w;
  w.Load(65536);
  for (auto _ : state) {
    TMemoryStream s;
    w.Doc.FVorm->SaveToStream(s);
    benchmark::DoNotOptimize(s.GetSize());
  }
}
BENCHMARK(BM_SaveDiagram)->Unit(benchmark::kMillisecond);

// The Save command writes the same bytes to a file beside the target and renames it over.
void BM_SaveDiagramFile(benchmark::State& state) {
  Window w;
  w.Load(65536);
  const std::string file = (std::filesystem::temp_directory_path() / "bench_commands_save.qvd").string();
  for (auto _ : state) w.Doc.FVorm->SaveToFile(file);
  std::filesystem::remove(file);
}
BENCHMARK(BM_SaveDiagramFile)->Unit(benchmark::kMillisecond);

// Reading the diagram BM_SaveDiagram writes back into the window it came from.
void BM_LoadDiagram(benchmark::State& state) {
  Window w;
  w.Load(65536);
  TMemoryStream saved;
  w.Doc.FVorm->SaveToStream(saved);
  for (auto _ : state) w.Doc.FVorm->LoadFromStream(saved);
}
BENCHMARK(BM_LoadDiagram)->Unit(benchmark::kMillisecond);

void BM_SaveUndo(benchmark::State& state) {
  Window w;
  w.Load(65536);
  for (auto _ : state) w.Doc.SaveUndo();
}
BENCHMARK(BM_SaveUndo)->Unit(benchmark::kMillisecond);

void BM_SwapUndo(benchmark::State& state) {
  Window w;
  w.Load(65536);
  w.Doc.SaveUndo();
  for (auto _ : state) w.Doc.SwapUndo();
}
BENCHMARK(BM_SwapUndo)->Unit(benchmark::kMillisecond);

// The repaint that ends a swap, of the same window.
void BM_Repaint(benchmark::State& state) {
  Window w;
  w.Load(65536);
  for (auto _ : state) w.Doc.PaintDocument();
}
BENCHMARK(BM_Repaint)->Unit(benchmark::kMillisecond);

void BM_SelectAllThenDelete(benchmark::State& state) {
  Window w;
  for (auto _ : state) {
    state.PauseTiming();
    w.Load(65536);
    state.ResumeTiming();
    w.Doc.SelectAll();
    w.Doc.DeleteSelection();
  }
}
BENCHMARK(BM_SelectAllThenDelete)->Unit(benchmark::kMillisecond);

void BM_DuplicateEverything(benchmark::State& state) {
  Window w;
  for (auto _ : state) {
    state.PauseTiming();
    w.Load(32768);
    w.Doc.SelectAll();
    state.ResumeTiming();
    w.Doc.DuplicateSelection();
  }
  state.counters["entries"] = w.Doc.FVorm->GetCount();
}
BENCHMARK(BM_DuplicateEverything)->Unit(benchmark::kMillisecond);

void BM_CopyThenPaste(benchmark::State& state) {
  Window from;
  Window to(&from.Services);
  from.Load(65536);
  for (auto _ : state) {
    state.PauseTiming();
    to.Doc.FVorm->Clear();
    from.Doc.SelectAll();
    state.ResumeTiming();
    from.Doc.CopySelection();
    to.Doc.PasteClipboard();
  }
  state.counters["pasted"] = to.Doc.FVorm->GetCount();
}
BENCHMARK(BM_CopyThenPaste)->Unit(benchmark::kMillisecond);

// 10,000 blocks in a loose column, selected in a random order.
std::vector<TVormObj*> ManyBlocks(TVorm& v) {
  std::mt19937 rng(5);
  std::vector<TVormObj*> selection;
  for (int i = 0; i < 10000; ++i) {
    Block b;
    const int x = static_cast<int>(rng() % 60000), y = static_cast<int>(rng() % 60000);
    b.Rect = {x, y, x + 5 + static_cast<int>(rng() % 40), y + 5 + static_cast<int>(rng() % 20)};
    selection.push_back(v.GetItem(v.Add(TVormItem::OfBlock(b))));
  }
  std::shuffle(selection.begin(), selection.end(), rng);
  return selection;
}

void BM_SpaceEqually(benchmark::State& state) {
  TVorm v;
  const std::vector<TVormObj*> selection = ManyBlocks(v);
  for (auto _ : state) benchmark::DoNotOptimize(AlignBlocks(selection, 4, 4));
}
BENCHMARK(BM_SpaceEqually)->Unit(benchmark::kMillisecond);

void BM_Size(benchmark::State& state) {
  TVorm v;
  const std::vector<TVormObj*> selection = ManyBlocks(v);
  int round = 0;
  for (auto _ : state) {
    SizeChoice choice{1 + round % 3, 1 + (round + 1) % 3, "50", "30"};
    benchmark::DoNotOptimize(SizeBlocks(selection, choice));
    ++round;
  }
}
BENCHMARK(BM_Size)->Unit(benchmark::kMillisecond);

void BM_JoinChain(benchmark::State& state) {
  Window w;
  for (auto _ : state) {
    state.PauseTiming();
    TVorm& v = *w.Doc.FVorm;
    v.Clear();
    TVormObj* previous = nullptr;
    for (int i = 0; i < 10000; ++i) {
      Block b;
      b.Text = "x := " + std::to_string(i);
      b.Rect = {100, i * 6, 180, i * 6 + 4};
      TVormObj* block = v.GetItem(v.Add(TVormItem::OfBlock(b)));
      if (previous) v.Add(TVormItem::OfLink({1, previous, block, {32767, 65535}, {32767, 0}}));
      previous = block;
    }
    state.ResumeTiming();
    w.Doc.JoinSquares();
  }
  state.counters["left"] = w.Doc.FVorm->GetCount();
}
BENCHMARK(BM_JoinChain)->Unit(benchmark::kMillisecond);

void LoadEditorLike(TVorm& v) {
  TMemoryStream s(DiagramFile(65536));
  v.LoadFromStream(s);
}

void MakeStar(TVorm& v) { shapes::MakeStar(v, 7); }

// Change Block Type with everything selected, after a click has made the hit index.
void ChangeKindOfEverything(benchmark::State& state, void (*make)(TVorm&), int kind) {
  KeptRows list;
  OneWindow main(&list);
  MainCommands commands(main, main.Logic);
  ChildDLogic& doc = *main.Window;
  for (auto _ : state) {
    state.PauseTiming();
    doc.FVorm->Clear();
    make(*doc.FVorm);
    doc.SelectAll();
    doc.FVorm->ObjectAt({0, 0});
    state.ResumeTiming();
    commands.ChangeBlockTypeClick(kind);
  }
  state.counters["left"] = doc.FVorm->GetCount();
}
BENCHMARK_CAPTURE(ChangeKindOfEverything, EditorLikeToEllipse, LoadEditorLike, bkEllipse)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ChangeKindOfEverything, EditorLikeToText, LoadEditorLike, bkText)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ChangeKindOfEverything, StarToEllipse, MakeStar, bkEllipse)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ChangeKindOfEverything, StarToText, MakeStar, bkText)->Unit(benchmark::kMillisecond);

// The star's hub runs level through this point; the star leaves room for a bend point's two
// entries.
constexpr TPoint OnStarHub{32000, 32060};

void StarWithRoom(ChildDLogic& doc) {
  doc.FVorm->Clear();
  shapes::MakeStar(*doc.FVorm, 7, 65534);
}

void BM_BendPointOnTheStarHub(benchmark::State& state) {
  Window w;
  for (auto _ : state) {
    state.PauseTiming();
    StarWithRoom(w.Doc);
    w.Doc.FVorm->ObjectAt(OnStarHub);
    state.ResumeTiming();
    w.Doc.AddBendPoint(OnStarHub);
  }
  if (w.Doc.FVorm->GetCount() != 65536) state.SkipWithError("no bend point");
}
BENCHMARK(BM_BendPointOnTheStarHub)->Unit(benchmark::kMillisecond);

void BM_RemoveBendPointOfTheStarHub(benchmark::State& state) {
  Window w;
  for (auto _ : state) {
    state.PauseTiming();
    StarWithRoom(w.Doc);
    w.Doc.AddBendPoint(OnStarHub);
    w.Doc.FVorm->ObjectAt(OnStarHub);
    state.ResumeTiming();
    w.Doc.RemoveBendPoint(OnStarHub);
  }
  if (w.Doc.FVorm->GetCount() != 65534) state.SkipWithError("bend point left");
}
BENCHMARK(BM_RemoveBendPointOfTheStarHub)->Unit(benchmark::kMillisecond);

// One Square with a link out to each of 32,767 Squares below it; gives that first Square.
TVormObj* MakeFan(TVorm& v) {
  v.Clear();
  TVormObj* hub = shapes::AddShapeBlock(v, {30000, 100, 30080, 130}, bkSquare, "begin");
  for (int i = 0; v.GetCount() < 65535; ++i) {
    const int x = (i % 256) * 250, y = 1000 + (i / 256) * 60;
    TVormObj* leaf = shapes::AddShapeBlock(v, {x, y, x + 80, y + 30}, bkSquare, "x := " + std::to_string(i));
    shapes::AddShapeLink(v, hub, {32767, 65535}, leaf, {32767, 0}, lsArrowEnd2);
  }
  return hub;
}

// Every Square of the fan joins the first in turn.
void BM_JoinFan(benchmark::State& state) {
  Window w;
  for (auto _ : state) {
    state.PauseTiming();
    MakeFan(*w.Doc.FVorm);
    state.ResumeTiming();
    w.Doc.JoinSquares();
  }
  if (w.Doc.FVorm->GetCount() != 1) state.SkipWithError("not joined");
}
BENCHMARK(BM_JoinFan)->Unit(benchmark::kMillisecond);

// The fan's first Square, which every link of the diagram ends on, replaced by a template of one
// block: the links move onto it.
void BM_ReplaceTheFanHubByATemplate(benchmark::State& state) {
  const TTemplate one{"one", (std::filesystem::temp_directory_path() / "bench_commands_template.qvd").string()};
  {
    TVorm t;
    shapes::AddShapeBlock(t, {0, 0, 80, 30}, bkSquare, "begin");
    t.SaveToFile(one.FileName);
  }
  KeptRows list;
  OneWindow main(&list);
  ChildDLogic& doc = *main.Window;
  for (auto _ : state) {
    state.PauseTiming();
    doc.FSelection = {MakeFan(*doc.FVorm)};
    state.ResumeTiming();
    ReplaceTemplateClick(main, main.Logic, one);
  }
  if (doc.FVorm->GetCount() != 65535) state.SkipWithError("not replaced");
  std::filesystem::remove(one.FileName);
}
BENCHMARK(BM_ReplaceTheFanHubByATemplate)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
