#include "ToolBarPlaces.h"

#include <QEvent>
#include <QMainWindow>
#include <QToolBar>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

namespace {

const Qt::ToolBarArea Areas[5] = {Qt::NoToolBarArea, Qt::TopToolBarArea, Qt::BottomToolBarArea,
                                  Qt::LeftToolBarArea, Qt::RightToolBarArea};

int DockOf(const QMainWindow& window, const QToolBar& bar) {
  if (bar.isWindow()) return 0;
  const Qt::ToolBarArea area = window.toolBarArea(const_cast<QToolBar*>(&bar));
  for (int dock = 1; dock <= 4; ++dock)
    if (Areas[dock] == area) return dock;
  return 1;
}

bool Horizontal(int dock) { return dock == 1 || dock == 2; }

constexpr const char* RowProperty = "dockRow";
constexpr const char* PositionProperty = "dockPosition";

// The desktop keeps a floating bar above its main window only when the main window is on the
// screen before the bar is, so a bar placed while its window is still hidden waits, shown but
// kept off the screen, until the window has appeared.
class FloatingBarsAfterWindow : public QObject {
public:
  explicit FloatingBarsAfterWindow(QMainWindow& window) : QObject(&window), FWindow(window) {
    setObjectName(Name);
    window.installEventFilter(this);
  }

  static void Hold(QMainWindow& window, QToolBar& bar) {
    if (!window.findChild<FloatingBarsAfterWindow*>(Name, Qt::FindDirectChildrenOnly))
      new FloatingBarsAfterWindow(window);
    bar.setAttribute(Qt::WA_DontShowOnScreen);
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The window is on the screen once the showing that sends this event has finished.
    if (watched == &FWindow && event->type() == QEvent::Show)
      QMetaObject::invokeMethod(this, &FloatingBarsAfterWindow::Release, Qt::QueuedConnection);
    return false;
  }

private:
  static constexpr const char* Name = "FloatingBarsAfterWindow";

  void Release() {
    for (QToolBar* bar : FWindow.findChildren<QToolBar*>(Qt::FindDirectChildrenOnly)) {
      if (!bar->testAttribute(Qt::WA_DontShowOnScreen)) continue;
      bar->setAttribute(Qt::WA_DontShowOnScreen, false);
      if (bar->isHidden()) continue;
      bar->hide();
      bar->show();
    }
    deleteLater();
  }

  QMainWindow& FWindow;
};

}  // namespace

ToolBarPlace PlaceOf(const QMainWindow& window, const QToolBar& bar) {
  ToolBarPlace place;
  place.Visible = !bar.isHidden();
  place.Dock = DockOf(window, bar);
  if (place.Dock == 0) {
    place.Row = bar.y();
    place.Position = bar.x();
    return place;
  }
  // A bar that is not on the screen has no place of its own: it keeps the one it was given.
  if (bar.isHidden() || !window.isVisible()) {
    place.Row = bar.property(RowProperty).toInt();
    place.Position = bar.property(PositionProperty).toInt();
    return place;
  }
  // Rows are the distinct lines the dock's shown bars stand on, from the top or the left.
  std::set<int> lines;
  for (const QToolBar* other : window.findChildren<QToolBar*>(Qt::FindDirectChildrenOnly))
    if (!other->isWindow() && !other->isHidden() && DockOf(window, *other) == place.Dock)
      lines.insert(Horizontal(place.Dock) ? other->y() : other->x());
  const int line = Horizontal(place.Dock) ? bar.y() : bar.x();
  place.Row = static_cast<int>(std::distance(lines.begin(), lines.find(line)));
  place.Position = Horizontal(place.Dock) ? bar.x() : bar.y();
  return place;
}

void PlaceToolBars(QMainWindow& window, const std::vector<ToolBarMove>& moves) {
  struct Target {
    QToolBar* Bar;
    bool Visible;
    ToolBarPlace Place;
  };
  std::vector<Target> targets;
  for (QToolBar* bar : window.findChildren<QToolBar*>(Qt::FindDirectChildrenOnly)) {
    Target t{bar, !bar->isHidden(), PlaceOf(window, *bar)};
    const auto move = std::find_if(moves.begin(), moves.end(), [&](const ToolBarMove& m) { return m.Bar == bar; });
    if (move != moves.end()) {
      const ToolBarRead& p = move->Place;
      if (p.Visible) t.Visible = *p.Visible;
      if (p.Dock) t.Place.Dock = *p.Dock;
      const bool docked = t.Place.Dock != 0;
      if (p.Row) t.Place.Row = *p.Row;
      else if (p.ZeroWhenDocked && docked) t.Place.Row = 0;
      if (p.Position) t.Place.Position = *p.Position;
      else if (p.ZeroWhenDocked && docked) t.Place.Position = 0;
    }
    targets.push_back(t);
  }
  std::stable_sort(targets.begin(), targets.end(), [](const Target& a, const Target& b) {
    return std::tie(a.Place.Dock, a.Place.Row, a.Place.Position) < std::tie(b.Place.Dock, b.Place.Row, b.Place.Position);
  });
  for (const Target& t : targets) window.removeToolBar(t.Bar);
  std::map<int, int> lastRow;
  for (const Target& t : targets) {
    if (t.Place.Dock == 0) {
      t.Bar->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
      t.Bar->move(t.Place.Position, t.Place.Row);
      if (!window.isVisible()) FloatingBarsAfterWindow::Hold(window, *t.Bar);
    } else {
      if (t.Bar->isWindow()) t.Bar->setWindowFlags(Qt::Widget);
      const Qt::ToolBarArea area = Areas[t.Place.Dock];
      const auto row = lastRow.find(t.Place.Dock);
      if (row != lastRow.end() && row->second != t.Place.Row) window.addToolBarBreak(area);
      lastRow[t.Place.Dock] = t.Place.Row;
      window.addToolBar(area, t.Bar);
    }
    t.Bar->setProperty(RowProperty, t.Place.Row);
    t.Bar->setProperty(PositionProperty, t.Place.Position);
    t.Bar->setVisible(t.Visible);
  }
}
