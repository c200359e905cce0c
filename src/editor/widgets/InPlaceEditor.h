// The document window's in-place text editor: a borderless multi-line edit that reports its keys
// and focus changes to the window.
#pragma once
#include <QTextEdit>

#include <functional>

class TMemoEdit : public QTextEdit {
public:
  explicit TMemoEdit(QWidget* parent);

  // Replaces the whole text; lines are separated by '\n'.
  void SetText(const QString& text);

  std::function<void()> OnEnter;
  std::function<void()> OnExit;
  std::function<void()> OnEscape;

protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void insertFromMimeData(const QMimeData* source) override;

private:
  void FitWrapMode(bool breakable);
};
