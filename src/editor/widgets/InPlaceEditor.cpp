#include "InPlaceEditor.h"

#include <QClipboard>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>

TMemoEdit::TMemoEdit(QWidget* parent) : QTextEdit(parent) {
  setObjectName("Memo1");
  setFrameShape(QFrame::NoFrame);
  setAcceptRichText(false);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  hide();
}

bool TMemoEdit::event(QEvent* event) {
  // Redo swaps the diagram's undo snapshot even while text is typed.
  if (event->type() == QEvent::ShortcutOverride &&
      static_cast<QKeyEvent*>(event)->keyCombination() == QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z)) {
    event->ignore();
    return true;
  }
  return QTextEdit::event(event);
}

void TMemoEdit::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    if (OnEscape) OnEscape();
    event->accept();
    return;
  }
  if ((event->modifiers() & Qt::ControlModifier) && event->key() == Qt::Key_C) {
    const QString selected = textCursor().selectedText().replace(QChar::ParagraphSeparator, "\r\n");
    if (!selected.isEmpty()) QGuiApplication::clipboard()->setText(selected);
    event->accept();
    return;
  }
  QTextEdit::keyPressEvent(event);
}

void TMemoEdit::focusInEvent(QFocusEvent* event) {
  QTextEdit::focusInEvent(event);
  if (OnEnter) OnEnter();
}

void TMemoEdit::focusOutEvent(QFocusEvent* event) {
  QTextEdit::focusOutEvent(event);
  // Menus, the edit's own context menu and another application take the focus only for a while.
  const Qt::FocusReason reason = event->reason();
  if (reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason || reason == Qt::ActiveWindowFocusReason)
    return;
  if (OnExit && isVisible()) OnExit();
}

void TMemoEdit::insertFromMimeData(const QMimeData* source) {
  // Qt's own paste fails on a source without any format, which is what an empty system clipboard
  // gives: every paste, drop and middle click comes through here.
  if (!source || source->formats().isEmpty()) return;
  QTextEdit::insertFromMimeData(source);
}
