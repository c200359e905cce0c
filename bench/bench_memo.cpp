// The in-place text editor of the real editor on a block holding the longest text a block can
// hold: opening it (F2's work) and one key typed into it, each under 30 ms. The text is one word
// of 65,535 characters, as pasted data gives, or 65,535 characters of short words.
#include "ChildDForm.h"
#include "ChildDLogic.h"
#include "InPlaceEditor.h"
#include "Main.h"
#include "QtBenchmarks.h"
#include "QuietHosts.h"
#include "Shapes.h"
#include "Vorm.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int kLongestText = 65535;

std::string OneWord() {
  std::string text;
  for (int i = 0; i < kLongestText; ++i) text += char('a' + i % 26);
  return text;
}

std::string ShortWords() {
  std::string text;
  for (int i = 0; i < kLongestText; ++i) text += i % 6 == 5 ? ' ' : char('a' + i % 26);
  return text;
}

// The main window with one document window holding one block of the given text.
struct Editor {
  NoDialogs Answers;
  TMainForm Form{Answers};
  TChildD* Window = nullptr;
  ChildDLogic* Doc = nullptr;
  TVormObj* Block = nullptr;
  std::string Text;

  explicit Editor(std::string text) : Text(std::move(text)) {
    Form.resize(1200, 900);
    Form.show();
    Form.Logic().FileNewItemClick();
    Window = qobject_cast<TChildD*>(Form.MdiArea()->currentSubWindow()->widget());
    Doc = &Window->Logic();
    QApplication::setActiveWindow(&Form);
    Block = shapes::AddShapeBlock(*Doc->FVorm, {40, 40, 160, 100}, bkSquare, Text);
    Doc->PaintDocument();
    SettleEvents();
  }

  void Open() {
    Doc->FEditObj = Block;
    Doc->BeginTextEdit(Block->AsBlock()->Data);
  }
};

template <typename Prepare, typename Answer>
void TimeAnswers(benchmark::State& state, Prepare prepare, Answer answer) {
  for (auto _ : state) {
    prepare();
    SettleEvents();
    state.SetIterationTime(SettledSeconds(answer));
  }
}

void OpenEditor(benchmark::State& state, std::string (*make)()) {
  Editor e(make());
  TimeAnswers(
      state,
      [&] {
        e.Doc->Memo1Exit();
        e.Block->AsBlock()->Data.Text = e.Text;
      },
      [&] { e.Open(); });
  if (e.Window->Memo()->toPlainText().size() != kLongestText) state.SkipWithError("the editor did not get the text");
}

// A letter typed at the caret, then taken back with Backspace, in turns.
void TypeKey(benchmark::State& state, std::string (*make)()) {
  Editor e(make());
  e.Open();
  SettleEvents();
  TMemoEdit* memo = e.Window->Memo();
  QTextCursor caret = memo->textCursor();
  caret.setPosition(kLongestText / 2);
  memo->setTextCursor(caret);
  int turn = 0;
  TimeAnswers(
      state, [] {}, [&] { QTest::keyClick(memo, ++turn % 2 ? Qt::Key_B : Qt::Key_Backspace); });
  if (memo->toPlainText().size() != kLongestText + turn % 2) state.SkipWithError("the key was not typed");
}

BENCHMARK_CAPTURE(OpenEditor, OneWord, OneWord)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpenEditor, ShortWords, ShortWords)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TypeKey, OneWord, OneWord)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TypeKey, ShortWords, ShortWords)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  return RunQtBenchmarks<QApplication>(argc, argv);
}
