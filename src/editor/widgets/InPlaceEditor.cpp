#include "InPlaceEditor.h"

#include <QClipboard>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextDocument>

#include <algorithm>

namespace {

// Whether a paragraph may be broken between words anywhere before its end.
bool HasWordBreak(const QString& paragraph) {
  QTextBoundaryFinder finder(QTextBoundaryFinder::Line, paragraph.constData(), paragraph.size());
  const qsizetype next = finder.toNextBoundary();
  return next >= 0 && next < paragraph.size();
}

bool HasWordBreak(const QTextDocument& document) {
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
    if (HasWordBreak(block.text())) return true;
  return false;
}

}  // namespace

TMemoEdit::TMemoEdit(QWidget* parent) : QTextEdit(parent) {
  setObjectName("Memo1");
  setFrameShape(QFrame::NoFrame);
  setAcceptRichText(false);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  hide();
  connect(document(), &QTextDocument::contentsChanged, this, [this] { FitWrapMode(HasWordBreak(*document())); });
}

void TMemoEdit::SetText(const QString& text) {
  FitWrapMode(std::ranges::any_of(text.split('\n'), [](const QString& line) { return HasWordBreak(line); }));
  setPlainText(text);
}

// Lines of a paragraph without a word break are broken anywhere in either mode, but breaking at
// words first measures the whole rest of the paragraph for every line, which is quadratic in a
// long word.
void TMemoEdit::FitWrapMode(bool breakable) {
  const QTextOption::WrapMode mode = breakable ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::WrapAnywhere;
  QTextOption option = document()->defaultTextOption();
  if (option.wrapMode() == mode) return;
  option.setWrapMode(mode);
  document()->setDefaultTextOption(option);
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
