// The code view's window: forwards Qt's events to TmCustomEdit and does what it asks.
#pragma once
#include "myCustomEdit.h"

#include <QAbstractScrollArea>
#include <QFont>

class QMenu;

// The host interface is inherited privately, so outside code cannot call it on the widget; Core
// can, through the reference it gets in the constructor.
class CustomEditWidget : public QAbstractScrollArea, private CustomEditHost {
  Q_OBJECT
public:
  explicit CustomEditWidget(QWidget* parent = nullptr);

  // The reference is valid only as long as the widget lives.
  TmCustomEdit& Edit() { return Core; }
  // The menu is not owned: it must outlive its use here or be replaced by null, which turns the
  // context menu off.
  void SetPopupMenu(QMenu* menu) { PopupMenu = menu; }
  // The Qt font that stands for a font of the view.
  static QFont ToQFont(const FontSpec& font);

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  // A change of a bar's value moves no pixels by itself. Scrolling reaches Core through
  // ScrollAction, and redrawing is requested through the host methods.
  void scrollContentsBy(int, int) override {}

private:
  FontMetrics MeasureFont(const FontSpec& font) override;
  void CreateCaret(int width, int height) override;
  void DestroyCaret() override;
  void SetCaretPos(int x, int y) override;
  bool ShowCaret() override;
  bool HideCaret() override;
  void SetScrollBar(bool vertical, int min, int max, int page, int position, bool visible) override;
  void Repaint() override;
  void Invalidate() override;
  bool ClipboardHasText() override;
  std::string ClipboardText() override;
  void SetClipboardText(const std::string& text) override;
  void TakeFocus() override;
  void SetMouseCapture(bool on) override;
  bool HasMouseCapture() override;
  void SetArrowCursor(bool arrow) override;

  void ScrollAction(bool vertical, int action);
  void UpdateBounds();

  TmCustomEdit Core;
  QMenu* PopupMenu = nullptr;
  bool HasCaret = false;
  bool CaretVisible = false;
  // Size and position are in viewport pixels, as paintEvent draws them.
  QSize CaretSize;
  QPoint CaretPos;
  bool Capture = false;
  // True while SetScrollBar runs; ScrollAction then returns without calling Core.
  bool SettingBars = false;
};
