// The real editor's answer to input at 65,536 entries: the main window as the program builds it
// with the object list shown, one document window of 1600 by 1170 client pixels over the star
// and over the random long-link layout. Each benchmark sends real events through Qt and times
// until the event loop has settled and the window has painted: a pointer move, a drag step and
// a scroll step and the repaint of an uncovered window each under 16 ms; the drag's release,
// Select All, Undo and Paste under 30 ms.
#include "ChildDForm.h"
#include "ChildDLogic.h"
#include "Main.h"
#include "QtBenchmarks.h"
#include "QuietHosts.h"
#include "Shapes.h"
#include "Vorm.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>
#include <limits>

namespace {

constexpr int kClientWidth = 1600;
constexpr int kClientHeight = 1170;

using Shape = std::function<void(TVorm&)>;

void Star(TVorm& v) { shapes::MakeStar(v, 3); }
void LongLinks(TVorm& v) { shapes::MakeLongLinkLayout(v, shapes::kEntries, 5); }

// Counts the paint events a widget has handled.
class PaintCount : public QObject {
public:
  int Paints = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++Paints;
    return false;
  }
};

// The main window with the object list shown and one document window of the client size above.
struct Editor {
  NoDialogs Answers;
  TMainForm Form{Answers};
  QMdiSubWindow* Sub = nullptr;
  TChildD* Window = nullptr;
  ChildDLogic* Doc = nullptr;
  PaintCount Painted;

  explicit Editor(const Shape& make) {
    Form.resize(kClientWidth + 600, kClientHeight + 400);
    Form.show();
    Form.Action("ListButton")->trigger();
    Doc = &NewWindow();
    Window = qobject_cast<TChildD*>(Sub->widget());
    make(*Doc->FVorm);
    Doc->FVorm->FillListView();
    ViewTheMiddle();
    Window->installEventFilter(&Painted);
  }

  ChildDLogic& NewWindow() {
    Form.Logic().FileNewItemClick();
    Sub = Form.MdiArea()->currentSubWindow();
    Sub->resize(QSize(kClientWidth, kClientHeight) + Sub->size() - Sub->widget()->size());
    QApplication::setActiveWindow(&Form);
    Sub->widget()->setFocus();
    SettleEvents();
    return qobject_cast<TChildD*>(Sub->widget())->Logic();
  }

  bool RightSize() const { return Window->width() == kClientWidth && Window->height() == kClientHeight; }

  // The view shows the middle of the diagram, where the most entries meet it.
  void ViewTheMiddle() {
    const TRect b = Doc->FVorm->GetBounds();
    Centre({(b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2});
  }
  void Centre(TPoint at) {
    const TPoint half = Doc->ScreenToDoc({Doc->ClientWidth() / 2, Doc->ClientHeight() / 2});
    Doc->SetOrigin({at.X - (half.X - Doc->FOrigin.X), at.Y - (half.Y - Doc->FOrigin.Y)});
    Doc->PaintDocument();
    SettleEvents();
  }
  QPoint Middle() const { return {kClientWidth / 2, kClientHeight / 2}; }
  QPoint Px(TPoint doc) const {
    const TPoint p = Doc->DocToScreen(doc);
    return {p.X, p.Y};
  }

  void Move(QPoint at, Qt::MouseButtons buttons = Qt::NoButton) {
    QMouseEvent move(QEvent::MouseMove, at, Window->mapToGlobal(at), Qt::NoButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(Window, &move);
  }
  void Wheel(QWidget* target, int delta) {
    const QPoint at = target->rect().center();
    QWheelEvent wheel(at, target->mapToGlobal(at), {}, {0, delta}, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
    QApplication::sendEvent(target, &wheel);
  }
  QScrollBar* VerticalBar() const {
    for (QScrollBar* bar : Window->findChildren<QScrollBar*>(Qt::FindDirectChildrenOnly))
      if (bar->orientation() == Qt::Vertical) return bar;
    return nullptr;
  }
};

// The block a drag takes: the hub's end on the star, which every link follows; elsewhere the
// block nearest the middle of the diagram.
TVormObj* DraggedBlock(TVorm& v, bool star) {
  if (star) return v.GetItem(0);
  const TRect b = v.GetBounds();
  const TPoint mid{(b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2};
  TVormObj* nearest = nullptr;
  long long best = std::numeric_limits<long long>::max();
  for (int i = 0; i < v.GetCount(); ++i) {
    TVormObj* e = v.GetItem(i);
    if (!e->IsBlock()) continue;
    const TRect& r = e->AsBlock()->Data.Rect;
    const long long dx = (r.Left + r.Right) / 2 - mid.X, dy = (r.Top + r.Bottom) / 2 - mid.Y;
    if (dx * dx + dy * dy < best) best = dx * dx + dy * dy, nearest = e;
  }
  return nearest;
}

TPoint CentreOf(const TVormObj* block) {
  const TRect& r = block->AsBlock()->Data.Rect;
  return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
}

// The block a drag takes with the view centred on it, and its middle in pixels.
struct DragTarget {
  TVormObj* Block;
  QPoint At;
};

DragTarget ViewTheDraggedBlock(Editor& e, bool star) {
  TVormObj* block = DraggedBlock(*e.Doc->FVorm, star);
  e.Centre(CentreOf(block));
  return {block, e.Px(CentreOf(block))};
}

// Runs the untimed preparation, then times the answer: what answer sends and the settling after
// it. The window must have painted within that time when it is to.
template <typename Prepare, typename Answer>
void TimeAnswers(benchmark::State& state, Editor& e, bool paints, Prepare prepare, Answer answer) {
  if (!e.RightSize()) {
    state.SkipWithError("the document window did not get its size");
    return;
  }
  for (auto _ : state) {
    prepare();
    SettleEvents();
    const int before = e.Painted.Paints;
    state.SetIterationTime(SettledSeconds(answer));
    if (paints && e.Painted.Paints == before) {
      state.SkipWithError("the window did not paint");
      return;
    }
  }
  state.counters["entries"] = e.Doc->FVorm->GetCount();
}

void Nothing() {}

// Away by d and back, in turns.
QPoint ToAndFro(int& turn, QPoint d) { return ++turn % 2 ? d : QPoint(); }

// The pointer over the entries in the middle of the view, to and fro.
void MouseMove(benchmark::State& state, const Shape& make) {
  Editor e(make);
  int turn = 0;
  TimeAnswers(state, e, false, Nothing, [&] { e.Move(e.Middle() + ToAndFro(turn, {7, 5})); });
}

// A block pressed, dragged by a few pixels in turns, and released.
void DragStep(benchmark::State& state, const Shape& make, bool star) {
  Editor e(make);
  const auto [block, at] = ViewTheDraggedBlock(e, star);
  QTest::mousePress(e.Window, Qt::LeftButton, Qt::NoModifier, at);
  int turn = 0;
  TimeAnswers(state, e, true, Nothing, [&] { e.Move(at + ToAndFro(turn, {9, 4}), Qt::LeftButton); });
  QTest::mouseRelease(e.Window, Qt::LeftButton, Qt::NoModifier, at);
}

// A press on a block that selects it.
void Press(benchmark::State& state, const Shape& make, bool star) {
  Editor e(make);
  const auto [block, at] = ViewTheDraggedBlock(e, star);
  bool pressed = false;
  TimeAnswers(
      state, e, true,
      [&] {
        if (pressed) QTest::mouseRelease(e.Window, Qt::LeftButton, Qt::NoModifier, at);
        e.Doc->FSelection.clear();
        e.Doc->PaintDocument();
      },
      [&] {
        QTest::mousePress(e.Window, Qt::LeftButton, Qt::NoModifier, at);
        pressed = true;
      });
  QTest::mouseRelease(e.Window, Qt::LeftButton, Qt::NoModifier, at);
}

// The release of a block dragged 40 pixels and back in turns, and the first pointer move after it.
void Release(benchmark::State& state, const Shape& make, bool star) {
  Editor e(make);
  const auto [block, at] = ViewTheDraggedBlock(e, star);
  int step = 40;
  QPoint to;
  TimeAnswers(
      state, e, true,
      [&] {
        const QPoint from = at + QPoint(step < 0 ? 40 : 0, 0);
        to = from + QPoint(step, 0);
        step = -step;
        QTest::mousePress(e.Window, Qt::LeftButton, Qt::NoModifier, from);
        e.Move(to, Qt::LeftButton);
      },
      [&] {
        QTest::mouseRelease(e.Window, Qt::LeftButton, Qt::NoModifier, to);
        e.Move(to + QPoint(1, 1));
      });
  if (e.Doc->FSelection != std::vector<TVormObj*>{block}) state.SkipWithError("the block was not dragged");
}

// The wheel over the vertical scroll bar, down and up in turns.
void WheelStep(benchmark::State& state, const Shape& make) {
  Editor e(make);
  QScrollBar* bar = e.VerticalBar();
  int turn = 0;
  TimeAnswers(state, e, true, Nothing, [&] { e.Wheel(bar, ++turn % 2 ? -120 : 120); });
}

// Ctrl+Right and Ctrl+Left in turns on the selected block.
void ArrowKey(benchmark::State& state, const Shape& make, bool star) {
  Editor e(make);
  TVormObj* block = ViewTheDraggedBlock(e, star).Block;
  e.Doc->FSelection = {block};
  int turn = 0;
  TimeAnswers(state, e, true, Nothing,
              [&] { QTest::keyClick(e.Window, ++turn % 2 ? Qt::Key_Right : Qt::Key_Left, Qt::ControlModifier); });
}

void SelectAll(benchmark::State& state, const Shape& make) {
  Editor e(make);
  TimeAnswers(
      state, e, true,
      [&] {
        e.Doc->FSelection.clear();
        e.Doc->PaintDocument();
      },
      [&] { QTest::keyClick(e.Window, Qt::Key_A, Qt::ControlModifier); });
  if (e.Doc->FSelection.size() != static_cast<size_t>(e.Doc->FVorm->GetCount()))
    state.SkipWithError("not all selected");
}

// Undo after a block was moved; the untimed redo brings the move back.
void Undo(benchmark::State& state, const Shape& make, bool star) {
  Editor e(make);
  const auto [block, at] = ViewTheDraggedBlock(e, star);
  QTest::mousePress(e.Window, Qt::LeftButton, Qt::NoModifier, at);
  e.Move(at + QPoint(30, 0), Qt::LeftButton);
  QTest::mouseRelease(e.Window, Qt::LeftButton, Qt::NoModifier, at + QPoint(30, 0));
  TimeAnswers(
      state, e, true, [&] { QTest::keyClick(e.Window, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); },
      [&] { QTest::keyClick(e.Window, Qt::Key_Z, Qt::ControlModifier); });
  if (!e.Doc->FCanRedo) state.SkipWithError("nothing was undone");
}

// The whole diagram copied from its window and pasted into an empty one.
void Paste(benchmark::State& state, const Shape& make) {
  Editor e(make);
  QTest::keyClick(e.Window, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(e.Window, Qt::Key_C, Qt::ControlModifier);
  ChildDLogic& target = e.NewWindow();
  auto* window = qobject_cast<TChildD*>(e.Sub->widget());
  window->installEventFilter(&e.Painted);
  TimeAnswers(
      state, e, true,
      [&] {
        target.FSelection.clear();
        target.FVorm->Clear();
        target.PaintDocument();
      },
      [&] { QTest::keyClick(window, Qt::Key_V, Qt::ControlModifier); });
  if (target.FVorm->GetCount() != e.Doc->FVorm->GetCount()) state.SkipWithError("the diagram was not pasted");
}

// Zoom x2 and x1 in turns from the Scale menu.
void Zoom(benchmark::State& state, const Shape& make) {
  Editor e(make);
  int turn = 0;
  TimeAnswers(state, e, true, Nothing, [&] { e.Form.Action(++turn % 2 ? "x22" : "x12")->trigger(); });
}

// The window uncovered: its whole client area painted again from its image.
void Expose(benchmark::State& state, const Shape& make) {
  Editor e(make);
  TimeAnswers(state, e, true, Nothing, [&] { e.Window->update(); });
}

// The window shown again after being minimised: its image drawn anew and painted.
void Restore(benchmark::State& state, const Shape& make) {
  Editor e(make);
  TimeAnswers(state, e, true, [&] { e.Sub->showMinimized(); }, [&] { e.Sub->showNormal(); });
}

#define EDITOR_BENCH(name)                                                                            \
  BENCHMARK_CAPTURE(name, Star, Star)->UseManualTime()->Unit(benchmark::kMillisecond);                \
  BENCHMARK_CAPTURE(name, LongLinks, LongLinks)->UseManualTime()->Unit(benchmark::kMillisecond)
#define EDITOR_BLOCK_BENCH(name)                                                                      \
  BENCHMARK_CAPTURE(name, Star, Star, true)->UseManualTime()->Unit(benchmark::kMillisecond);          \
  BENCHMARK_CAPTURE(name, LongLinks, LongLinks, false)->UseManualTime()->Unit(benchmark::kMillisecond)

EDITOR_BENCH(MouseMove);
EDITOR_BLOCK_BENCH(Press);
EDITOR_BLOCK_BENCH(DragStep);
EDITOR_BLOCK_BENCH(Release);
EDITOR_BENCH(WheelStep);
EDITOR_BLOCK_BENCH(ArrowKey);
EDITOR_BENCH(SelectAll);
EDITOR_BLOCK_BENCH(Undo);
EDITOR_BENCH(Paste);
EDITOR_BENCH(Zoom);
EDITOR_BENCH(Expose);
EDITOR_BENCH(Restore);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  return RunQtBenchmarks<QApplication>(argc, argv);
}
