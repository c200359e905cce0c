// Blocks as tall as the plane whose text is as long as a block's text can be: one word of
// 65,535 characters with no space in it (pasted data), beside the same length of short words.
// Every way the block is shown lays out thousands of wrapped lines: a repaint of the document
// window and of the full-screen preview should take under 16 ms, the pictures at scale 1 to 4 and
// printing under 30 ms beyond what the same pictures of short texts take.
#include "ChildDLogic.h"
#include "Fonts.h"
#include "FullViewLogic.h"
#include "MainCommands.h"
#include "QtBenchmarks.h"
#include "QtPrinter.h"
#include "QuietHosts.h"
#include "Stream.h"
#include "TempFolder.h"
#include "Vorm.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

constexpr size_t kLongest = 65535;

// Argument 0: one word; 1: words of one to nine letters.
std::string LongText(int64_t words) {
  std::string text;
  text.reserve(kLongest);
  for (size_t n = 0; text.size() < kLongest; ++n) {
    if (words && n % 7 == 6 && !text.empty() && text.back() != ' ') {
      text += ' ';
      continue;
    }
    text += static_cast<char>('a' + n % 26);
  }
  return text;
}

// Two narrow blocks from the top of the plane to its bottom, left and centred text, and a
// Document whose text area is its whole width, all with the same text.
void TallBlocks(TVorm& v, int64_t words) {
  const std::string text = LongText(words);
  const uint8_t kinds[] = {bkSquare, bkSquare, bkDocument};
  for (int k = 0; k < 3; ++k) {
    Block b;
    b.Kind = kinds[k];
    b.Text = text;
    b.TextAlign = static_cast<uint8_t>(k == 0 ? 1 : 0);
    b.Rect = {10 + 70 * k, 10, 70 + 70 * k + (k == 2 ? 40 : 0), MaxCoord - 10};
    v.Add(TVormItem::OfBlock(b));
  }
}

const TVorm& Diagram(int64_t words) {
  static TVorm* made[2] = {};
  if (!made[words]) {
    made[words] = new TVorm;
    TallBlocks(*made[words], words);
  }
  return *made[words];
}

struct Window {
  NoHost Host;
  NoServices Services;
  ChildDLogic Doc{Host, Services, {nullptr, nullptr, "Courier New", 0xC0C0C0}};

  explicit Window(int64_t words, int scale = 1) {
    TallBlocks(*Doc.FVorm, words);
    Doc.FScale = static_cast<uint8_t>(scale);
    Doc.FormShow(1600, 1170);
    Doc.ScrollBar2Scroll(20000);
  }
};

void BM_RepaintLongText(benchmark::State& state) {
  Window shown(state.range(0), static_cast<int>(state.range(1)));
  for (auto _ : state) shown.Doc.PaintDocument();
}
BENCHMARK(BM_RepaintLongText)
    ->ArgNames({"words", "zoom"})
    ->ArgsProduct({{0, 1}, {1, 8}})
    ->Unit(benchmark::kMillisecond);

// A window full of small blocks, each with a text of the longest length, of which each block
// shows a line or two: a repaint should not cost by the texts' lengths.
void BM_RepaintSmallBlocksOfLongTexts(benchmark::State& state) {
  NoHost host;
  NoServices services;
  ChildDLogic doc{host, services, {nullptr, nullptr, "Courier New", 0xC0C0C0}};
  const std::string text = LongText(state.range(0));
  for (int row = 0; row < 40; ++row)
    for (int col = 0; col < 25; ++col) {
      Block b;
      b.Text = text;
      b.Rect = {10 + 64 * col, 10 + 29 * row, 70 + 64 * col, 35 + 29 * row};
      doc.FVorm->Add(TVormItem::OfBlock(b));
    }
  doc.FScale = 1;
  doc.FormShow(1600, 1170);
  for (auto _ : state) doc.PaintDocument();
}
BENCHMARK(BM_RepaintSmallBlocksOfLongTexts)->ArgName("words")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

class NoPreviewHost : public FullViewHost {
public:
  void ShowImage() override {}
  void SetCursor(int) override {}
  void Close() override {}
};

void BM_PreviewLongText(benchmark::State& state) {
  Window shown(state.range(0));
  NoPreviewHost previewHost;
  FullViewLogic preview(previewHost, 0xF0F0F0);
  preview.FChild = &shown.Doc;
  preview.FormShow(1920, 1080);
  for (auto _ : state) preview.PaintDocument();
}
BENCHMARK(BM_PreviewLongText)->ArgName("words")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_BitmapLongText(benchmark::State& state) {
  const TVorm& v = Diagram(state.range(0));
  const int scale = static_cast<int>(state.range(1));
  for (auto _ : state) {
    TMemoryStream out;
    v.SaveBitmap(out, scale, Courier(8));
    benchmark::DoNotOptimize(out.GetSize());
  }
}
BENCHMARK(BM_BitmapLongText)
    ->ArgNames({"words", "scale"})
    ->ArgsProduct({{0, 1}, {1, 4}})
    ->Unit(benchmark::kMillisecond);

void BM_MetafileLongText(benchmark::State& state) {
  const TVorm& v = Diagram(state.range(0));
  const int scale = static_cast<int>(state.range(1));
  for (auto _ : state) {
    TMemoryStream out;
    v.SaveMetafile(out, scale, Courier(8));
    benchmark::DoNotOptimize(out.GetSize());
  }
}
BENCHMARK(BM_MetafileLongText)
    ->ArgNames({"words", "scale"})
    ->ArgsProduct({{0, 1}, {1, 4}})
    ->Unit(benchmark::kMillisecond);

void BM_PrintLongText(benchmark::State& state) {
  const TVorm& v = Diagram(state.range(0));
  TempFolder folder;
  for (auto _ : state) {
    QtPrinter printer(folder.Path("long.pdf"));
    PrintDiagram(v, "Courier", printer);
  }
}
BENCHMARK(BM_PrintLongText)->ArgName("words")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  return RunQtBenchmarks<QApplication>(argc, argv);
}
