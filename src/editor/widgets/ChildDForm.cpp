#include "ChildDForm.h"

#include "CanvasImage.h"
#include "CodePage.h"
#include "CommandErrors.h"
#include "InPlaceEditor.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QRegion>
#include <QScrollBar>
#include <QSignalBlocker>

namespace {

QScrollBar* MakeScrollBar(Qt::Orientation orientation, QWidget* parent) {
  auto* bar = new QScrollBar(orientation, parent);
  bar->setSingleStep(1);
  bar->setPageStep(10);
  bar->setFocusPolicy(Qt::NoFocus);
  return bar;
}

void ApplyState(QScrollBar* bar, const ScrollBarState& state) {
  const QSignalBlocker blocker(bar);
  bar->setRange(state.Min, state.Max);
  bar->setValue(state.Position);
}

}  // namespace

TChildD::TChildD(DocumentServices& services, const DocumentSetup& setup, QWidget* parent)
    : QWidget(parent),
      FLogic(*this, services, setup),
      ScrollBar1(MakeScrollBar(Qt::Horizontal, this)),
      ScrollBar2(MakeScrollBar(Qt::Vertical, this)) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  connect(ScrollBar1, &QScrollBar::valueChanged, this, Guarded([this](int v) { FLogic.ScrollBar1Scroll(v); }));
  connect(ScrollBar2, &QScrollBar::valueChanged, this, Guarded([this](int v) { FLogic.ScrollBar2Scroll(v); }));
  CreateMemo();
  setFocusPolicy(Qt::ClickFocus);
  // Keys meant for the in-place editor pass the window's key handler first.
  Memo1->installEventFilter(this);
}

TChildD::~TChildD() { emit Destroying(this); }

void TChildD::Discard() { FClosing = true; }

void TChildD::SetCaption(const std::string& caption) {
  // A caption is a path or a name, never Qt's modified-mark placeholder, which doubled shows as itself.
  QString title = QString::fromStdString(caption);
  title.replace("[*]", "[*][*]");
  setWindowTitle(title);
}

void TChildD::PlaceScrollBars(const TRect& horizontal, const TRect& vertical) {
  ScrollBar1->setGeometry(horizontal.Left, horizontal.Top, horizontal.Right - horizontal.Left,
                          horizontal.Bottom - horizontal.Top);
  ScrollBar2->setGeometry(vertical.Left, vertical.Top, vertical.Right - vertical.Left,
                          vertical.Bottom - vertical.Top);
}

void TChildD::SetScrollBars(const ScrollBarState& horizontal, const ScrollBarState& vertical) {
  ApplyState(ScrollBar1, horizontal);
  ApplyState(ScrollBar2, vertical);
}

void TChildD::ShowImage() {
  // The scroll bars lie over the image and stay as they are: only what they leave is painted.
  QRegion shown(rect());
  for (const QScrollBar* bar : {ScrollBar1, ScrollBar2})
    if (bar->isVisible()) shown -= bar->geometry();
  update(shown);
}

void TChildD::SetHint(const std::string& text, bool enabled) {
  setToolTip(enabled ? QString::fromStdString(Cp1251ToUtf8(text)) : QString());
}

void TChildD::paintEvent(QPaintEvent* event) {
  RunGuarded([&] { PaintCanvas(*this, FLogic.Image(), *event); });
}

void TChildD::resizeEvent(QResizeEvent*) {
  RunGuarded([this] {
    FLogic.FormResize(width(), height());
    // A hidden window is drawn when it is shown.
    if (isVisible()) FLogic.PaintDocument();
  });
}

void TChildD::showEvent(QShowEvent*) {
  // Restored from minimised, the window is told so while still hidden, and shown right after.
  if (!isVisible()) return;
  RunGuarded([this] {
    FLogic.FormShow(width(), height());
    // Shown again after being minimised, the window may keep its size and get no resize event.
    FLogic.PaintDocument();
  });
}

void TChildD::closeEvent(QCloseEvent* event) {
  if (RunGuarded([this] { return FLogic.FormCloseQuery(); })) {
    FClosing = true;
    event->accept();
  } else {
    event->ignore();
  }
}
