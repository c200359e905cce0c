// The document window's input: Qt's mouse, key and context-menu events handed to the logic in
// the order its handlers expect, and the cursor and status bar the logic sets.
#include "ChildDForm.h"

#include "CommandErrors.h"
#include "InPlaceEditor.h"
#include "Main.h"
#include "Pictures.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {

TShiftState ShiftOf(Qt::KeyboardModifiers m) {
  return {m.testFlag(Qt::ShiftModifier), m.testFlag(Qt::ControlModifier)};
}

bool ButtonOf(Qt::MouseButton b, TMouseButton& button) {
  switch (b) {
    case Qt::LeftButton: button = mbLeft; return true;
    case Qt::RightButton: button = mbRight; return true;
    case Qt::MiddleButton: button = mbMiddle; return true;
    default: return false;
  }
}

uint16_t KeyCodeOf(int key) {
  switch (key) {
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_F2: return VK_F2;
    default: return 0;
  }
}

}  // namespace

void TChildD::mousePressEvent(QMouseEvent* event) {
  TMouseButton button;
  if (!ButtonOf(event->button(), button)) return;
  if (button == mbRight) FRightHeld = true;
  setFocus(Qt::MouseFocusReason);
  const QPoint p = event->position().toPoint();
  RunGuarded([&] { FLogic.FormMouseDown(button, ShiftOf(event->modifiers()), p.x(), p.y()); });
}

// Qt turns the second press of a double-click into this event; the logic expects its
// double-click handler first and the press after it.
void TChildD::mouseDoubleClickEvent(QMouseEvent* event) {
  RunGuarded([&] {
    if (event->button() == Qt::LeftButton) FLogic.FormDblClick();
    mousePressEvent(event);
  });
}

void TChildD::mouseReleaseEvent(QMouseEvent* event) {
  TMouseButton button;
  if (!ButtonOf(event->button(), button)) return;
  const QPoint p = event->position().toPoint();
  RunGuarded([&] { FLogic.FormMouseUp(button, ShiftOf(event->modifiers()), p.x(), p.y()); });
  if (button != mbRight) return;
  FRightHeld = false;
  if (FMenuPending) {
    FMenuPending = false;
    emit ContextMenuRequested(FMenuPoint);
  }
}

void TChildD::mouseMoveEvent(QMouseEvent* event) {
  RunGuarded([&] {
    // A drag whose release went elsewhere is over.
    if (FLogic.FMouseState != msNone && !event->buttons().testFlag(Qt::LeftButton)) FLogic.MouseCaptureLost();
    const QPoint p = event->position().toPoint();
    FLogic.FormMouseMove(ShiftOf(event->modifiers()), p.x(), p.y());
  });
}

// Where the platform asks for the menu at the press, it opens after the release, as where the
// platform asks at the release.
void TChildD::contextMenuEvent(QContextMenuEvent* event) {
  event->accept();
  if (event->reason() == QContextMenuEvent::Mouse && FRightHeld) {
    FMenuPending = true;
    FMenuPoint = event->globalPos();
    return;
  }
  emit ContextMenuRequested(event->globalPos());
}

void TChildD::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange && !isActiveWindow()) {
    FRightHeld = FMenuPending = false;
    RunGuarded([this] { FLogic.MouseCaptureLost(); });
  }
  QWidget::changeEvent(event);
}

void TChildD::hideEvent(QHideEvent*) {
  FRightHeld = FMenuPending = false;
  RunGuarded([this] { FLogic.MouseCaptureLost(); });
}

bool TChildD::KeyDown(QKeyEvent* event) {
  uint16_t key = KeyCodeOf(event->key());
  if (key == 0) return false;
  RunGuarded([&] { FLogic.FormKeyDown(key, ShiftOf(event->modifiers())); });
  return key == 0;
}

void TChildD::keyPressEvent(QKeyEvent* event) {
  if (!KeyDown(event)) QWidget::keyPressEvent(event);
}

bool TChildD::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Memo1 && event->type() == QEvent::KeyPress) return KeyDown(static_cast<QKeyEvent*>(event));
  return QWidget::eventFilter(watched, event);
}

void TChildD::SetCursor(int id) {
  if (id == FCursorId) return;
  FCursorId = id;
  if (id == crIBeam) setCursor(Qt::IBeamCursor);
  else if (id == crDefault) unsetCursor();
  else setCursor(ScreenCursor(id));
}

void TChildD::ShowStatusPanels() {
  if (MainForm) MainForm->ShowStatusPanels();
}

void TChildD::SetStatusPanel(int panel, const std::string& text) {
  if (MainForm) MainForm->SetStatusPanel(panel, QString::fromStdString(text));
}

void TChildD::TakeFocus() { setFocus(Qt::OtherFocusReason); }
