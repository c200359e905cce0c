// Undo in the editor with the object list shown, on diagrams of 65,536 entries shaped as rows of
// blocks, a stack of blocks in one spot and a star of links hung on one link, the view in the
// middle of each (each under 30 ms, the list's own layout and painting included); and on the
// star: Select All, Paste into an empty window, and the release of a block's drag with the first
// mouse move after it (each under 30 ms).
#include "ChildDLogic.h"
#include "ObjectList.h"
#include "QtBenchmarks.h"
#include "QuietHosts.h"
#include "Shapes.h"
#include "Vorm.h"

#include <QApplication>
#include <QTreeView>

#include <benchmark/benchmark.h>

#include <functional>

namespace {

// The object list as the main window shows it, beside a document window of 1280 by 1024 pixels.
struct ListedWindow {
  QTreeView View;
  ObjectList List{&View};
  NoHost Host;
  NoServices OwnServices;
  NoServices& Services;
  ChildDLogic Doc;

  explicit ListedWindow(NoServices* shared = nullptr)
      : Services(shared ? *shared : OwnServices),
        Doc(Host, Services, {nullptr, &List, "Courier New", 0xC0C0C0}) {
    View.resize(300, 700);
    View.show();
    Doc.FormShow(1280, 1024);
  }
  // The view shows the middle of the diagram, where the most entries meet it.
  void ViewTheMiddle() {
    const TRect b = Doc.FVorm->GetBounds();
    const TPoint half = Doc.ScreenToDoc({Doc.ClientWidth() / 2, Doc.ClientHeight() / 2});
    Doc.SetOrigin({(b.Left + b.Right) / 2 - (half.X - Doc.FOrigin.X), (b.Top + b.Bottom) / 2 - (half.Y - Doc.FOrigin.Y)});
  }
  // The list lays itself out and paints, as the event loop would let it before the next input.
  static void Settle() { QApplication::processEvents(); }
};

using Shape = std::function<void(TVorm&)>;

void UndoWithTheList(benchmark::State& state, const Shape& make) {
  ListedWindow w;
  make(*w.Doc.FVorm);
  w.ViewTheMiddle();
  w.Doc.FVorm->FillListView();
  w.Doc.SaveUndo();
  ListedWindow::Settle();
  for (auto _ : state) {
    w.Doc.SwapUndo();
    ListedWindow::Settle();
  }
  state.counters["entries"] = w.Doc.FVorm->GetCount();
}
BENCHMARK_CAPTURE(UndoWithTheList, Grid, [](TVorm& v) { shapes::MakeGrid(v, 1); })->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(UndoWithTheList, Stack, [](TVorm& v) { shapes::MakeStack(v, 2); })->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(UndoWithTheList, Star, [](TVorm& v) { shapes::MakeStar(v, 3); })->Unit(benchmark::kMillisecond);

void StarSelectAll(benchmark::State& state) {
  ListedWindow w;
  shapes::MakeStar(*w.Doc.FVorm, 3);
  w.ViewTheMiddle();
  for (auto _ : state) {
    w.Doc.FSelection.clear();
    w.Doc.SelectAll();
  }
}
BENCHMARK(StarSelectAll)->Unit(benchmark::kMillisecond);

void StarPaste(benchmark::State& state) {
  ListedWindow from;
  ListedWindow to(&from.Services);
  shapes::MakeStar(*from.Doc.FVorm, 3);
  from.Doc.SelectAll();
  from.Doc.CopySelection();
  for (auto _ : state) {
    state.PauseTiming();
    to.Doc.FVorm->Clear();
    ListedWindow::Settle();
    state.ResumeTiming();
    to.Doc.PasteClipboard();
    ListedWindow::Settle();
  }
  state.counters["pasted"] = to.Doc.FVorm->GetCount();
}
BENCHMARK(StarPaste)->Unit(benchmark::kMillisecond);

// A block of the ring dragged 40 pixels and back, in turns, then the first mouse move after the
// release. The hub link hangs on block 0, so every link of the star follows it; block 1 takes
// the links hung on it along.
void StarDragRelease(benchmark::State& state, int block) {
  ListedWindow w;
  shapes::MakeStar(*w.Doc.FVorm, 3);
  w.Doc.FVorm->FillListView();
  TVormObj* dragged = w.Doc.FVorm->GetItem(block);
  const TRect r = dragged->AsBlock()->Data.Rect;
  w.Doc.SetOrigin({r.Left - 200, r.Top - 200});
  const TPoint at = w.Doc.DocToScreen({(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
  int step = 40;
  for (auto _ : state) {
    state.PauseTiming();
    const TPoint from{at.X + (step < 0 ? 40 : 0), at.Y};
    w.Doc.FormMouseDown(mbLeft, {}, from.X, from.Y);
    w.Doc.FormMouseMove({}, from.X + step, from.Y);
    ListedWindow::Settle();
    state.ResumeTiming();
    w.Doc.FormMouseUp(mbLeft, {}, from.X + step, from.Y);
    w.Doc.FormMouseMove({}, from.X + step + 1, from.Y + 1);
    ListedWindow::Settle();
    step = -step;
  }
  if (w.Doc.FSelection != std::vector<TVormObj*>{dragged}) state.SkipWithError("the block was not dragged");
}
BENCHMARK_CAPTURE(StarDragRelease, HubEnd, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(StarDragRelease, RingBlock, 1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  return RunQtBenchmarks<QApplication>(argc, argv);
}
