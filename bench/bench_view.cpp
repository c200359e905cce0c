// Repainting a 1280 by 1024 document window, and the full-screen preview on a 1920 by 1080
// screen, that show part of a 65,536-entry diagram, at zoom 1 and at zoom 8: each repaint should
// take under 16 ms. The same for a 1600 by 1170 window and the preview in the middle of the
// random long-link layout and of the stack of 65,536 small blocks in one spot, and under 30 ms
// in the middle of the star of links hung on one link.
#include "ChildDLogic.h"
#include "FullViewLogic.h"
#include "QuietHosts.h"
#include "RandomDiagram.h"
#include "Shapes.h"
#include "Vorm.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kEntries = 65536;

// Blocks of every built-in kind in rows, each with a text, joined by links along the rows and
// by chains of bend points down the columns: the view always meets many entries.
void DenseDiagram(TVorm& v) {
  const int columns = 128;
  std::vector<TVormObj*> previousRow(columns, nullptr);
  int count = 0;
  for (int row = 0; count < kEntries; ++row) {
    TVormObj* left = nullptr;
    for (int c = 0; c < columns && count < kEntries; ++c) {
      Block b;
      const uint8_t kinds[] = {bkSquare, bkEllipse, bkRhomb, bkParallelogram, bkText,
                               bkComment, bkDocument, bkProcess, bkPage};
      b.Kind = kinds[(row + c) % 9];
      b.Text = "Block " + std::to_string(count);
      b.Rect = {c * 120, row * 60, c * 120 + 80, row * 60 + 30};
      TVormObj* block = v.GetItem(v.Add(TVormItem::OfBlock(b)));
      ++count;
      auto link = [&](TVormObj* a, TVormObj* z, TPoint p1, TPoint p2) {
        if (!a || count >= kEntries) return;
        Link l;
        l.End1 = a, l.End2 = z, l.Pos1 = p1, l.Pos2 = p2, l.Style = 1;
        v.Add(TVormItem::OfLink(l));
        ++count;
      };
      link(left, block, {65535, 32767}, {0, 32767});
      link(previousRow[c], block, {32767, 65535}, {32767, 0});
      left = block;
      previousRow[c] = block;
    }
  }
}

// The dense rows with one Document in every 1,024 entries stretched across the whole plane: a
// wave costs by its width, so it must not cost by the columns out of view.
void WideDocumentsDiagram(TVorm& v) {
  DenseDiagram(v);
  for (int i = 0; i < v.GetCount(); i += 1024) {
    if (!v.GetItem(i)->IsBlock()) continue;
    Block& b = v.GetItem(i)->AsBlock()->Data;
    b.Kind = bkDocument;
    b.Rect.Left = 0;
    b.Rect.Right = 65535;
  }
  v.GeometryChanged();
}

// Random blocks all over the plane, links between them and long chains of links hung on links,
// read back from the file the editor would write for it (records in list order).
void RandomDiagramInto(TVorm& v) {
  TVorm built;
  TMemoryStream shuffled(RandomDiagram::EditorLike(kEntries, 1).ShuffledFile(2));
  built.LoadFromStream(shuffled);
  TMemoryStream saved;
  built.SaveToStream(saved);
  v.LoadFromStream(saved);
}

// The same diagram read straight from a file whose records are shuffled: the entries lie all
// over the heap, the worst case for the walk over them.
void ShuffledDiagramInto(TVorm& v) {
  TMemoryStream shuffled(RandomDiagram::EditorLike(kEntries, 1).ShuffledFile(2));
  v.LoadFromStream(shuffled);
}

void LongLinksInto(TVorm& v) { shapes::MakeLongLinkLayout(v, 65530, 3); }
// The stack of small blocks with its middle on the plane's.
void StackInto(TVorm& v) { shapes::MakeStack(v, 2, kEntries, 16, {MaxCoord / 2 - 18, MaxCoord / 2 - 13}); }
void StarInto(TVorm& v) { shapes::MakeStar(v, 3); }

// A document window over the diagram fill makes, at the benchmark's zoom, scrolled away from the
// plane's corner, or for a middle window to the middle of the plane with the pointer moved over
// it; grid: with the dot grid.
struct ScrolledWindow {
  NoHost Host;
  NoServices Services;
  ChildDLogic Doc{Host, Services, {nullptr, nullptr, "Courier New", 0xC0C0C0}};

  ScrolledWindow(const benchmark::State& state, void (*fill)(TVorm&), bool grid, bool middle = false) {
    fill(*Doc.FVorm);
    Doc.FScale = static_cast<uint8_t>(state.range(0));
    Doc.FShowGrid = grid;
    if (!middle) {
      Doc.FormShow(1280, 1024);
      Doc.ScrollBar1Scroll(2000);
      Doc.ScrollBar2Scroll(1000);
      return;
    }
    Doc.FormShow(1600, 1170);
    const TPoint at = shapes::MiddleView(1600 / Doc.FScale, 1170 / Doc.FScale);
    Doc.ScrollBar1Scroll(at.X);
    Doc.ScrollBar2Scroll(at.Y);
    // The pointer has passed over the window, as in use: the hit tests have made the index.
    Doc.FormMouseMove({}, 800, 585);
  }
};

void Repaint(benchmark::State& state, void (*fill)(TVorm&), bool middle = false) {
  ScrolledWindow shown(state, fill, true, middle);
  ChildDLogic& window = shown.Doc;
  for (int i = 0; i < window.FVorm->GetCount(); i += 97) window.FSelection.push_back(window.FVorm->GetItem(i));
  for (auto _ : state) window.PaintDocument();
  state.counters["entries"] = window.FVorm->GetCount();
}

class NoPreviewHost : public FullViewHost {
public:
  void ShowImage() override {}
  void SetCursor(int) override {}
  void Close() override {}
};

void PreviewRepaint(benchmark::State& state, void (*fill)(TVorm&), bool middle = false) {
  ScrolledWindow shown(state, fill, false, middle);
  ChildDLogic& window = shown.Doc;
  NoPreviewHost previewHost;
  FullViewLogic preview(previewHost, 0xF0F0F0);
  preview.FChild = &window;
  preview.FormShow(1920, 1080);
  for (auto _ : state) preview.PaintDocument();
  state.counters["entries"] = window.FVorm->GetCount();
}

void BM_PreviewDense(benchmark::State& state) { PreviewRepaint(state, DenseDiagram); }
void BM_PreviewRandom(benchmark::State& state) { PreviewRepaint(state, RandomDiagramInto); }
void BM_PreviewWideDocuments(benchmark::State& state) { PreviewRepaint(state, WideDocumentsDiagram); }

void BM_PreviewLongLinksMiddle(benchmark::State& state) { PreviewRepaint(state, LongLinksInto, true); }
void BM_PreviewStarMiddle(benchmark::State& state) { PreviewRepaint(state, StarInto, true); }
void BM_PreviewStackMiddle(benchmark::State& state) { PreviewRepaint(state, StackInto, true); }

void BM_RepaintDense(benchmark::State& state) { Repaint(state, DenseDiagram); }
void BM_RepaintRandom(benchmark::State& state) { Repaint(state, RandomDiagramInto); }
void BM_RepaintShuffled(benchmark::State& state) { Repaint(state, ShuffledDiagramInto); }
void BM_RepaintWideDocuments(benchmark::State& state) { Repaint(state, WideDocumentsDiagram); }
void BM_RepaintLongLinksMiddle(benchmark::State& state) { Repaint(state, LongLinksInto, true); }
void BM_RepaintStarMiddle(benchmark::State& state) { Repaint(state, StarInto, true); }
void BM_RepaintStackMiddle(benchmark::State& state) { Repaint(state, StackInto, true); }

BENCHMARK(BM_RepaintDense)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepaintRandom)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepaintShuffled)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepaintWideDocuments)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepaintLongLinksMiddle)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepaintStarMiddle)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepaintStackMiddle)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviewDense)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviewRandom)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviewWideDocuments)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviewLongLinksMiddle)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviewStarMiddle)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviewStackMiddle)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
