// Mouse editing in a 1280 by 1024 document window on a 65,536-entry diagram, at zoom 1 and 8:
// one pointer move while 1,000 selected blocks are dragged should take under 2 ms, one while a
// new link snaps to outlines under 1 ms, and the release of the move of the 1,000 blocks, with
// its repaint and the first hit test after it, under 30 ms. One pointer move over a stack of
// 65,536 blocks in one spot, with its hit tests and snapping, should take under 1 ms.
#include "ChildDLogic.h"
#include "QuietHosts.h"
#include "RandomDiagram.h"
#include "Shapes.h"
#include "Vorm.h"

#include <benchmark/benchmark.h>

#include <stdexcept>

namespace {

constexpr int kEntries = 65536;
constexpr int kSelected = 1000;

// The editor's own file of a random diagram: blocks all over the plane, links and chains of
// links hung on links.
struct Window {
  NoHost Host;
  NoServices Services;
  ChildDLogic Doc{Host, Services, {nullptr, nullptr, "Courier New", 0xC0C0C0}};

  explicit Window(int scale) {
    TVorm built;
    TMemoryStream shuffled(RandomDiagram::EditorLike(kEntries, 1).ShuffledFile(2));
    built.LoadFromStream(shuffled);
    TMemoryStream saved;
    built.SaveToStream(saved);
    Doc.FVorm->LoadFromStream(saved);
    Doc.FScale = static_cast<uint8_t>(scale);
    Doc.FormShow(1280, 1024);
  }

  // Shows the block at the top left of the view; its middle in pixels.
  TPoint Show(const TVormObj* block) {
    const TRect& r = block->AsBlock()->Data.Rect;
    Doc.ScrollBar1Scroll(r.Left - 20);
    Doc.ScrollBar2Scroll(r.Top - 20);
    return Doc.DocToScreen({(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
  }

  // Selects the first 1,000 blocks, shown with one of them under the pointer, where a press
  // starts their move.
  TPoint SelectBlocks() {
    TVorm& v = *Doc.FVorm;
    for (int i = 0; i < v.GetCount() && static_cast<int>(Doc.FSelection.size()) < kSelected; ++i)
      if (v.GetItem(i)->IsBlock()) Doc.FSelection.push_back(v.GetItem(i));
    for (TVormObj* b : Doc.FSelection) {
      const TRect& r = b->AsBlock()->Data.Rect;
      const TPoint middle{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
      if (r.Left < 100 || r.Top < 100 || r.Right > 65000 || r.Bottom > 65000 || v.ObjectAt(middle) != b) continue;
      uint8_t handle = 0;
      bool atEnd1 = false;
      if (v.HandleAt(middle, handle) || v.LinkEndAt(middle, atEnd1)) continue;
      return Show(b);
    }
    throw std::runtime_error("no block to press on");
  }
};

void BM_MoveDragStep(benchmark::State& state) {
  Window w(static_cast<int>(state.range(0)));
  const TPoint at = w.SelectBlocks();
  w.Doc.PaintDocument();
  w.Doc.FormMouseDown(mbLeft, {}, at.X, at.Y);
  if (w.Doc.FMouseState != msMove) throw std::runtime_error("no move");
  int step = 0;
  for (auto _ : state) {
    ++step;
    w.Doc.FormMouseMove({}, at.X + 40 + step % 200, at.Y + 30 + step % 150);
  }
}
BENCHMARK(BM_MoveDragStep)->Arg(1)->Arg(8)->Unit(benchmark::kMicrosecond);

void BM_LinkDragStep(benchmark::State& state) {
  Window w(static_cast<int>(state.range(0)));
  TVorm& v = *w.Doc.FVorm;
  w.Services.Choice.FTool = etLink;
  // The left side of a block shown in the view starts the link.
  for (int i = 0; i < v.GetCount() && w.Doc.FMouseState == msNone; ++i) {
    const TVormObj* e = v.GetItem(i);
    if (!e->IsBlock() || e->AsBlock()->Data.Kind != bkSquare) continue;
    const TRect& r = e->AsBlock()->Data.Rect;
    if (r.Left < 100 || r.Top < 100) continue;
    w.Show(e);
    const TPoint side = w.Doc.DocToScreen({r.Left, (r.Top + r.Bottom) / 2});
    w.Doc.PaintDocument();
    w.Doc.FormMouseDown(mbLeft, {}, side.X, side.Y);
  }
  if (w.Doc.FMouseState != msCreateLink) throw std::runtime_error("no link");
  int step = 0;
  for (auto _ : state) {
    ++step;
    w.Doc.FormMouseMove({}, 100 + (step * 37) % 1100, 100 + (step * 53) % 850);
  }
}
BENCHMARK(BM_LinkDragStep)->Arg(1)->Arg(8)->Unit(benchmark::kMicrosecond);

// Each round moves the blocks there and back; one release is timed with its first hit test.
void BM_MoveRelease(benchmark::State& state) {
  Window w(static_cast<int>(state.range(0)));
  const TPoint at = w.SelectBlocks();
  w.Doc.PaintDocument();
  const int scale = w.Doc.FScale;
  for (auto _ : state) {
    state.PauseTiming();
    w.Doc.FormMouseDown(mbLeft, {}, at.X, at.Y);
    if (w.Doc.FMouseState != msMove) throw std::runtime_error("no move");
    const TPoint to{at.X + 10 * scale, at.Y + 5 * scale};
    w.Doc.FormMouseMove({}, to.X, to.Y);
    state.ResumeTiming();
    w.Doc.FormMouseUp(mbLeft, {}, to.X, to.Y);
    benchmark::DoNotOptimize(w.Doc.FVorm->ObjectAt(w.Doc.ScreenToDoc(to)));
    state.PauseTiming();
    // The pointer is now where the block went; the next round starts there.
    w.Doc.FormMouseDown(mbLeft, {}, to.X, to.Y);
    w.Doc.FormMouseMove({}, at.X, at.Y);
    w.Doc.FormMouseUp(mbLeft, {}, at.X, at.Y);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_MoveRelease)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond);

// The pointer wanders over the stack and around its edges with no button down, with the select
// tool (handles, hint, link ends) or the link tool (snapping to outlines); the first of the
// stack is selected. The stack lies on one rectangle or spreads over 16 units.
void BM_StackPointerMove(benchmark::State& state) {
  NoHost host;
  NoServices services;
  ChildDLogic doc{host, services, {nullptr, nullptr, "Courier New", 0xC0C0C0}};
  const int spread = static_cast<int>(state.range(2));
  shapes::MakeStack(*doc.FVorm, 2, shapes::kEntries, spread);
  doc.FScale = static_cast<uint8_t>(state.range(0));
  services.Choice.FTool = state.range(1) ? etLink : etSelect;
  doc.FormShow(1280, 1024);
  doc.ScrollBar1Scroll(32000 - 20);
  doc.ScrollBar2Scroll(32000 - 20);
  doc.FSelection = {doc.FVorm->GetItem(0)};
  const TPoint from = doc.DocToScreen({32000 - 6, 32000 - 6});
  const TPoint to = doc.DocToScreen({32020 + spread + 6, 32010 + spread + 6});
  std::vector<TPoint> moves;
  const int step = std::max(1, doc.FScale / 2);
  for (int y = from.Y; y <= to.Y; y += step * 2)
    for (int x = from.X; x <= to.X; x += step * 3) moves.push_back({x, y});
  size_t k = 0;
  for (auto _ : state) {
    const TPoint at = moves[k++ % moves.size()];
    doc.FormMouseMove({}, at.X, at.Y);
  }
}
BENCHMARK(BM_StackPointerMove)->ArgsProduct({{1, 8}, {0, 1}, {1, 16}})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
