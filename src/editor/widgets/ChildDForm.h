// The document window: a thin widget over ChildDLogic that shows its image and scroll bars.
#pragma once
#include "ChildDHost.h"
#include "ChildDLogic.h"

#include <QWidget>

class QScrollBar;
class TMemoEdit;

class TChildD : public QWidget, public ChildDHost {
  Q_OBJECT
public:
  TChildD(DocumentServices& services, const DocumentSetup& setup, QWidget* parent = nullptr);
  ~TChildD() override;

  ChildDLogic& Logic() { return FLogic; }
  // Set once the window has agreed to close; it no longer counts as open.
  bool Closing() const { return FClosing; }
  // The window is about to be freed without the question (a document that could not be loaded).
  void Discard();

  void SetCaption(const std::string& caption) override;
  void PlaceScrollBars(const TRect& horizontal, const TRect& vertical) override;
  void SetScrollBars(const ScrollBarState& horizontal, const ScrollBarState& vertical) override;
  void ShowImage() override;
  void SetHint(const std::string& text, bool enabled) override;

  // The in-place editor.
  void ShowMemo(const TRect& r, const std::string& text, uint8_t align, const std::string& fontName,
                int fontSize) override;
  void HideMemoControl() override;
  std::string MemoText() const override;
  void SetMemoAlignment(uint8_t align) override;
  void FocusMemo() override;
  TMemoEdit* Memo() const { return Memo1; }

  // Mouse editing: the cursor over the window and the main window's status bar.
  void SetCursor(int id) override;
  void ShowStatusPanels() override;
  void SetStatusPanel(int panel, const std::string& text) override;
  void TakeFocus() override;

signals:
  void Destroying(TChildD* window);
  // The context menu is to open at a screen point, after the press and release that asked.
  void ContextMenuRequested(const QPoint& globalPos);

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void changeEvent(QEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  ChildDLogic FLogic;
  QScrollBar* ScrollBar1;
  QScrollBar* ScrollBar2;
  bool FClosing = false;

  void CreateMemo();
  void Memo1Enter();
  TMemoEdit* Memo1 = nullptr;
  Qt::ContextMenuPolicy FMenuPolicy = Qt::DefaultContextMenu;
  bool FMenuRemoved = false;
  bool FMemoHiding = false;

  // Input in the order the logic expects.
  bool KeyDown(QKeyEvent* event);
  bool FRightHeld = false;
  bool FMenuPending = false;
  QPoint FMenuPoint;
  int FCursorId = 0;
};
