// The full-screen preview: a borderless modal window over the whole screen, a thin widget over
// FullViewLogic.
#pragma once
#include "FullViewLogic.h"

#include <QDialog>

class QMenu;

class TFullViewForm : public QDialog, public FullViewHost {
  Q_OBJECT
public:
  explicit TFullViewForm(QWidget* parent = nullptr);

  FullViewLogic& Logic() { return FLogic; }
  QMenu* PopupMenu1 = nullptr;

  // FullViewHost
  void ShowImage() override;
  void SetCursor(int id) override;
  void Close() override;

protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  void PopupMenu1Popup();

  FullViewLogic FLogic;
};

// The cursor of the whole application, by screen cursor id; crDefault gives back the default.
void SetApplicationCursor(int id);
