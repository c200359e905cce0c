// The tool-variant palette: a borderless window with the link styles or the bend-point modes,
// a thin widget over the main window's ToolState.
#pragma once
#include "ToolState.h"

#include <QWidget>

class QToolBar;

class TMenuF : public QWidget {
public:
  static constexpr int ButtonWidth = 23;
  static constexpr int ButtonHeight = 22;

  explicit TMenuF(ToolState& state, QWidget* parent = nullptr);

  // Shows the link-style bar or the bend-point bar at bounds on the screen, not modally.
  void ShowAt(bool linkStyles, const TRect& bounds);

  QToolBar* ToolBar1;
  QToolBar* ToolBar2;

protected:
  void changeEvent(QEvent* event) override;

private:
  ToolState& FState;
};
