// Where a main window's tool bars stand, in the numbers the settings keep: the dock (0 floating,
// 1 top, 2 bottom, 3 left, 4 right), the row in the dock and the position along it, or the top
// and left of a floating bar.
#pragma once
#include "SettingsValues.h"

#include <vector>

class QMainWindow;
class QToolBar;

ToolBarPlace PlaceOf(const QMainWindow& window, const QToolBar& bar);

struct ToolBarMove {
  QToolBar* Bar;
  ToolBarRead Place;
};

// Applies each bar's dock, row and position (each left as it is where not given), then lays out
// every dock again: rows in order, bars along a row by their positions.
void PlaceToolBars(QMainWindow& window, const std::vector<ToolBarMove>& moves);
