// The main window's settings and the file-type registration, read while the window is made and
// written when the program ends.
#include "Main.h"

#include "FileTypeRegistration.h"
#include "IniSettingsStore.h"
#include "ProgramFolder.h"
#include "ToolBarPlaces.h"

#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QToolBar>
#include <QTreeView>

namespace {

std::array<QToolBar*, 4> SettingsBars(const TMainForm& form) {
  return {form.findChild<QToolBar*>("Standart"), form.findChild<QToolBar*>("Special"),
          form.findChild<QToolBar*>("AlignBar"), form.findChild<QToolBar*>("UserBlocks")};
}

}  // namespace

// Runs after the menus and tool bars are made, since it looks up items of both by name.
void TMainForm::LoadSettings() {
  RegisterFileType(UserDataFolder(), QCoreApplication::applicationFilePath().toStdString());
  const IniSettingsStore store(IniSettingsStore::DefaultFileName());
  const SettingsRead r = MainSettings::Read(store, ProgramFolder());
  FLogic->FLastDir = r.LastDir;
  // FullWind has three states: when no value was read, neither branch applies and the window keeps
  // its present size and place.
  if (r.FullWind == true) {
    setWindowState(windowState() | Qt::WindowMaximized);
  } else if (r.FullWind == false) {
    // No screen may contain the saved point, for example after a monitor was removed; then the
    // window's current screen is used.
    const QScreen* opensOn = QGuiApplication::screenAt(QPoint(r.Left.value_or(x()), r.Top.value_or(y())));
    const QRect area = (opensOn ? opensOn : screen())->availableGeometry();
    // QRect::right() is left + width - 1, so the edges are computed: left 0 and width 1920 give
    // 1920, not 1919.
    const TRect screenArea{area.left(), area.top(), area.left() + area.width(), area.top() + area.height()};
    const TRect placed = PlaceMainWindow(r, {x(), y(), x() + width(), y() + height()}, screenArea);
    move(placed.Left, placed.Top);
    resize(placed.Right - placed.Left, placed.Bottom - placed.Top);
  }
  const std::array<QToolBar*, 4> bars = SettingsBars(*this);
  std::vector<ToolBarMove> moves;
  for (int i = 0; i < 4; ++i) moves.push_back({bars[i], r.Bars[i]});
  PlaceToolBars(*this, moves);
  BackgroundColor = r.Background;
  // setChecked does not run the click handlers, so both items and the list itself are set
  // separately.
  Action("Listing")->setChecked(r.ListEnable);
  Action("ListButton")->setChecked(r.ListEnable);
  ListView1->setVisible(r.ListEnable);
  SetGridChecked(r.GridEnable);
  FLogic->FRecentFiles.insert(FLogic->FRecentFiles.end(), r.RecentFiles.begin(), r.RecentFiles.end());
  StandardSizes = r.StandardSizes;
}

void TMainForm::SaveSettings() {
  SettingsWritten v;
  v.LastDir = FLogic->FLastDir;
  v.FullWind = isMaximized();
  // While maximized, the normal geometry is saved, so that the window has a sensible size to
  // return to.
  const QRect normal = isMaximized() ? normalGeometry() : geometry();
  // y() and x() include the window frame, as move() expects on loading, while width and height
  // exclude it, as resize() does.
  v.Top = isMaximized() ? normal.top() : y();
  v.Left = isMaximized() ? normal.left() : x();
  v.Height = normal.height();
  v.Width = normal.width();
  const std::array<QToolBar*, 4> bars = SettingsBars(*this);
  for (int i = 0; i < 4; ++i) v.Bars[i] = PlaceOf(*this, *bars[i]);
  v.Background = BackgroundColor;
  v.ListEnable = Action("Listing")->isChecked();
  v.GridEnable = FGridChecked;
  v.RecentFiles = FLogic->FRecentFiles;
  v.StandardSizes = StandardSizes;
  IniSettingsStore store(IniSettingsStore::DefaultFileName());
  MainSettings::Write(store, v);
  // A settings file that cannot be written must not stop the program from ending.
  store.Flush();
}
