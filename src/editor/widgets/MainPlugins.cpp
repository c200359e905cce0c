// The main window's plug-in items under File, Import, its two template menus, the binding of the
// graphic-export library and the full-screen preview command.
#include "Main.h"

#include "ChildDForm.h"
#include "CodePage.h"
#include "CommandErrors.h"
#include "FullViewForm.h"
#include "GraphicExport.h"
#include "Libraries.h"
#include "ScreenCursors.h"

#include <QAction>
#include <QFile>
#include <QMenu>

#include <functional>
#include <iostream>

namespace {

// Made on first use and kept until the program ends, so plug-ins and the graphic-export library go
// through the same loader.
TLibraryLoader& Loader() {
  static TDlLibraryLoader loader;
  return loader;
}

// Calls itself for submenus, so templates can be nested to any depth. Each connection holds its
// own copy of click, because the reference is gone once this returns, and has the menu as context,
// so it ends with the menu.
void AddTemplateItems(QMenu* menu, const std::vector<TTemplateMenuItem>& items, const std::function<void(int)>& click) {
  for (const TTemplateMenuItem& item : items) {
    // Captions are decoded as file names in the system's encoding, unlike plug-in names, which are
    // Cp1251.
    const QString caption = QFile::decodeName(item.Caption.c_str());
    if (item.IsSubMenu) {
      AddTemplateItems(menu->addMenu(caption), item.Items, click);
    } else {
      QAction* action = menu->addAction(caption);
      action->setData(item.Tag);
      QObject::connect(action, &QAction::triggered, menu, Guarded([click, tag = item.Tag] { click(tag); }));
    }
  }
}

}  // namespace

void TMainForm::LoadPlugins(const std::string& folder) {
  // The old plug-ins are released while the list still names them; assigning first would lose
  // them.
  FreePlugins(PlugInList);
  PlugInList = ::LoadPlugins(folder, Loader(), std::cerr);
  QMenu* import = findChild<QMenu*>("Import1");
  import->clear();
  // The tag is the plug-in's index in PlugInList, so the order of the list must not change while
  // these items exist.
  for (int tag = 0; tag < static_cast<int>(PlugInList.size()); ++tag) {
    const TPlugIn& plugIn = PlugInList[tag];
    QAction* item = import->addAction(QString::fromStdString(Cp1251ToUtf8(plugIn.Name)));
    const QString hint = QString::fromStdString(Cp1251ToUtf8(plugIn.Hint));
    item->setStatusTip(hint);
    item->setToolTip(hint);
    item->setData(tag);
    connect(item, &QAction::triggered, this, Guarded([this, tag] { PluginItemClick(PlugInList, tag); }));
  }
}

void TMainForm::LoadTemplates(const std::string& folder) {
  TTemplates found = ::LoadTemplates(folder);
  // Only List is moved away; found.Menu is still needed below to fill both menus.
  TemplateList = std::move(found.List);
  QMenu* replace = findChild<QMenu*>("Templates1");
  QMenu* insert = findChild<QMenu*>("Templates2");
  replace->clear();
  insert->clear();
  // The tag is looked up in TemplateList at the time of the click, and at() throws if it is out of
  // range.
  AddTemplateItems(replace, found.Menu,
                   [this](int tag) { ReplaceTemplateClick(*this, *FLogic, TemplateList.at(tag)); });
  AddTemplateItems(insert, found.Menu, [this](int tag) { InsertTemplateClick(*this, *FLogic, TemplateList.at(tag)); });
  // A submenu is hidden through its menuAction; with no templates neither entry appears.
  replace->menuAction()->setVisible(!TemplateList.empty());
  insert->menuAction()->setVisible(!TemplateList.empty());
}

void TMainForm::BindGraphicExport(const std::string& programFolder) {
  FLogic->FGraphicExport = ::BindGraphicExport(programFolder, Loader(), std::cerr);
}

void TMainForm::CreateFullView() {
  FullViewForm = new TFullViewForm(this);
  for (const char* name : {"Fullscreenpreview1", "FullScreen"})
    connect(Action(name), &QAction::triggered, this, Guarded([this] { FullScreenClick(); }));
}

void TMainForm::FullScreenClick() {
  TChildD* child = ActiveChild();
  if (!child) return;
  // The preview borrows the active document's logic, so this has to be set before each exec.
  FullViewForm->Logic().FChild = &child->Logic();
  SetApplicationCursor(crHandClosed);
  // Set before exec, which shows the window and returns only when the preview is closed; the
  // cursor is put back after that.
  FullViewForm->setWindowState(Qt::WindowFullScreen);
  FullViewForm->exec();
  SetApplicationCursor(crDefault);
  // The window shows the zoom and position the preview left it at.
  child->Logic().PaintDocument();
}
