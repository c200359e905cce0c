// The menus and tool bars of the main window, with their component names, captions, shortcuts,
// pictures and hints.
#include "Main.h"

#include "ChildDForm.h"
#include "ProgramFolder.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

#include <initializer_list>
#include <utility>

namespace {

// A menu item by component name, with its caption and the tag its handler reads.
struct TaggedItem {
  const char* Name;
  const char* Caption;
  int Tag;
};

}  // namespace

QAction* TMainForm::AddItem(QMenu* menu, const char* name, const char* caption, const QKeySequence& shortcut) {
  QAction* item = menu->addAction(QString::fromUtf8(caption));
  item->setObjectName(name);
  if (!shortcut.isEmpty()) item->setShortcut(shortcut);
  FActions[name] = item;
  return item;
}

QAction* TMainForm::AddButton(QToolBar* bar, const QString& name, int picture, const char* hint) {
  QAction* button = bar->addAction(QString::fromUtf8(hint));
  button->setObjectName(name);
  if (picture >= 0 && picture < FStandardPictures.size() && bar->objectName() == "Standart")
    button->setIcon(FStandardPictures[picture]);
  button->setToolTip(QString::fromUtf8(hint));
  button->setStatusTip(QString::fromUtf8(hint));
  FActions[name] = button;
  return button;
}

QAction* TMainForm::Action(const QString& name) const {
  const auto it = FActions.find(name);
  return it == FActions.end() ? nullptr : it->second;
}

void TMainForm::CreateMenus() {
  QMenuBar* bar = menuBar();

  FileItem = bar->addMenu("&File");
  FileItem->setObjectName("FileItem");
  connect(AddItem(FileItem, "FileNewItem", "&New", QKeySequence("Ctrl+N")), &QAction::triggered, this,
          [this] { FLogic->FileNewItemClick(); });
  connect(AddItem(FileItem, "FileOpenItem", "&Open", QKeySequence("Ctrl+O")), &QAction::triggered, this,
          [this] { FLogic->FileOpenItemClick(); });
  connect(AddItem(FileItem, "FileCloseItem", "&Close", QKeySequence("Ctrl+F4")), &QAction::triggered, this,
          [this] { FLogic->FileCloseItemClick(); });
  connect(AddItem(FileItem, "FileSaveItem", "&Save"), &QAction::triggered, this,
          [this] { FLogic->FileSaveItemClick(); });
  connect(AddItem(FileItem, "FileSaveAsItem", "Save &as . . ."), &QAction::triggered, this,
          [this] { FLogic->FileSaveAsItemClick(); });
  Action("FileSaveItem")->setEnabled(false);
  Action("FileSaveAsItem")->setEnabled(false);
  FileItem->addSeparator();
  AddItem(FileItem, "Options", "Options");
  FileItem->addSeparator();
  AddItem(FileItem, "Print1", "Print");
  FileItem->addSeparator();
  QMenu* import = FileItem->addMenu("Import");
  import->setObjectName("Import1");
  FActions["Import1"] = import->menuAction();
  QMenu* exportMenu = FileItem->addMenu("&Export");
  exportMenu->setObjectName("FileExportItem");
  FActions["FileExportItem"] = exportMenu->menuAction();
  AddItem(exportMenu, "BMP1", "to graphic file");
  AddItem(exportMenu, "toPascal1", "to Pascal");
  FileItem->addSeparator();
  QAction* exitItem = AddItem(FileItem, "FileExitItem", "E&xit");
  exitItem->setData(99);
  connect(exitItem, &QAction::triggered, this, [this] { FLogic->FileExitItemClick(); });
  connect(FileItem, &QMenu::aboutToShow, this, [this] { FileItemClick(); });

  QMenu* edit = bar->addMenu("&Edit");
  edit->setObjectName("Edit1");
  AddItem(edit, "Undo1", "Undo", QKeySequence("Ctrl+Z"));
  AddItem(edit, "Redo1", "Redo", QKeySequence("Ctrl+Shift+Z"));
  edit->addSeparator();
  AddItem(edit, "DeleteItem", "&Delete", QKeySequence("Shift+Del"));
  AddItem(edit, "CutItem", "Cu&t", QKeySequence("Ctrl+X"));
  AddItem(edit, "CopyItem", "&Copy", QKeySequence("Ctrl+C"));
  AddItem(edit, "PasteItem", "&Paste", QKeySequence("Ctrl+V"));
  AddItem(edit, "SelectAllItem", "Se&lect All", QKeySequence("Ctrl+A"));
  edit->addSeparator();
  AddItem(edit, "Find1", "&Find", QKeySequence("Ctrl+F"));
  AddItem(edit, "Replace1", "&Replace", QKeySequence("Ctrl+R"));
  edit->addSeparator();
  AddItem(edit, "JoinSquare1", "Join Square");
  edit->addSeparator();
  AddItem(edit, "DuplicateItem", "Du&plicate", QKeySequence("Ctrl+D"));

  QMenu* view = bar->addMenu("View");
  view->setObjectName("View1");
  Scale1 = view->addMenu("Scale");
  Scale1->setObjectName("Scale1");
  FActions["Scale1"] = Scale1->menuAction();
  auto addZoomItems = [this](QMenu* menu, std::initializer_list<TaggedItem> items) {
    for (const TaggedItem& z : items) {
      QAction* item = AddItem(menu, z.Name, z.Caption);
      item->setCheckable(true);
      item->setData(z.Tag);
      connect(item, &QAction::triggered, this, [this, tag = z.Tag] { ZoomClick(tag); });
    }
  };
  addZoomItems(Scale1, {{"x12", "x1", 1}, {"x22", "x2", 2}, {"x42", "x4", 4}, {"x82", "x8", 8}});
  Action("x12")->setChecked(true);
  connect(Scale1, &QMenu::aboutToShow, this, [this] { CheckZoomItems(Scale1->actions(), false); });
  AddItem(view, "Fullscreenpreview1", "Full-screen preview");
  view->addSeparator();
  QAction* grid = AddItem(view, "Grid1", "Grid");
  grid->setCheckable(true);
  connect(grid, &QAction::triggered, this, [this] { GridButtonClick(); });
  QAction* listing = AddItem(view, "Listing", "Listing");
  listing->setCheckable(true);
  connect(listing, &QAction::triggered, this, [this] { ToolButtonListClick(); });
  QAction* statusbar = AddItem(view, "Statusbar1", "Statusbar");
  statusbar->setCheckable(true);
  statusbar->setChecked(true);
  connect(statusbar, &QAction::toggled, this, [this](bool on) { statusBar()->setVisible(on); });
  QMenu* toolbars = view->addMenu("Toolbars");
  toolbars->setObjectName("Toolbars1");
  FActions["Toolbars1"] = toolbars->menuAction();
  const std::pair<const char*, const char*> toolbarItems[] = {
      {"Standart1", "Standard"}, {"Special1", "Special"}, {"Align1", "Alignment Palette"}, {"Userblocks1", "User blocks"}};
  for (const auto& [name, caption] : toolbarItems) AddItem(toolbars, name, caption)->setCheckable(true);
  Action("Standart1")->setChecked(true);
  view->addSeparator();
  AddItem(view, "Userblockslist1", "User blocks list");
  connect(view, &QMenu::aboutToShow, this, [this] {
    TChildD* child = ActiveChild();
    if (child) SetGridChecked(child->Logic().FShowGrid);
    for (const char* name : {"Grid1", "Scale1", "Fullscreenpreview1"}) Action(name)->setEnabled(child != nullptr);
  });

  Window1 = bar->addMenu("&Window");
  Window1->setObjectName("Window1");
  connect(AddItem(Window1, "WindowCascadeItem", "&Cascade"), &QAction::triggered, FMdiArea,
          &QMdiArea::cascadeSubWindows);
  connect(AddItem(Window1, "WindowTileItem", "&Tile"), &QAction::triggered, FMdiArea, &QMdiArea::tileSubWindows);
  AddItem(Window1, "WindowArrangeItem", "&Arrange Icons");
  connect(AddItem(Window1, "WindowMinimizeItem", "&Minimize All"), &QAction::triggered, this, [this] {
    const QList<QMdiSubWindow*> subs = FMdiArea->subWindowList();
    for (auto it = subs.rbegin(); it != subs.rend(); ++it) (*it)->showMinimized();
  });
  connect(Window1, &QMenu::aboutToShow, this, [this] { ShowWindowList(Window1); });

  QMenu* help = bar->addMenu("&?");
  help->setObjectName("Help1");
  connect(AddItem(help, "N3", "&Contents"), &QAction::triggered, this, [] {
    // No help file ships; one placed in the program's folder opens in the desktop's viewer.
    const QString helpFile = QString::fromStdString(ProgramFolder()) + "/quennix.hlp";
    if (QFileInfo::exists(helpFile)) QDesktopServices::openUrl(QUrl::fromLocalFile(helpFile));
  });
  AddItem(help, "HelpAboutItem", "&About");

  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName("PopupMenu1");
  addZoomItems(PopupMenu1, {{"x11", "x 1", 1}, {"x21", "x 2", 2}, {"x41", "x 4", 4}, {"x81", "x 8", 8}});
  Action("x11")->setChecked(true);
  connect(PopupMenu1, &QMenu::aboutToShow, this, [this] { CheckZoomItems(PopupMenu1->actions(), true); });

  PopupMenu3 = new QMenu(this);
  PopupMenu3->setObjectName("PopupMenu3");
  AddItem(PopupMenu3, "AligntoGrid1", "Align to Grid");
  AddItem(PopupMenu3, "MenuItem1", "Align");
  AddItem(PopupMenu3, "MenuItem2", "Size");
  PopupMenu3->addSeparator();
  AddItem(PopupMenu3, "Cut1", "Cut");
  AddItem(PopupMenu3, "Copy1", "Copy");
  AddItem(PopupMenu3, "Paste1", "Paste");
  AddItem(PopupMenu3, "Delete1", "Delete", QKeySequence("Shift+Del"))->setShortcutContext(Qt::WidgetShortcut);
  PopupMenu3->addSeparator();
  AddItem(PopupMenu3, "Duplicate1", "Duplicate", QKeySequence("Ctrl+D"))->setShortcutContext(Qt::WidgetShortcut);
  QMenu* replaceTo = PopupMenu3->addMenu("Replace to");
  replaceTo->setObjectName("MenuItem4");
  QMenu* block1 = replaceTo->addMenu("Block");
  block1->setObjectName("Block1");
  replaceTo->addMenu("Templates")->setObjectName("Templates1");
  const TaggedItem replaceItems[] = {{"MenuItem5", "Rectangle", 0},    {"MenuItem6", "Ellipse", 1},
                                     {"MenuItem7", "Rhomb", 2},        {"MenuItem8", "Parallelogram", 3},
                                     {"Comment1", "Commentary", 6},    {"Document1", "Document", 7},
                                     {"Process1", "Process", 8},       {"Page1", "Divider", 9}};
  for (const auto& r : replaceItems) AddItem(block1, r.Name, r.Caption)->setData(r.Tag);
  QMenu* insert = PopupMenu3->addMenu("Insert ");
  insert->setObjectName("Insert1");
  QMenu* block2 = insert->addMenu("Block ");
  block2->setObjectName("Block2");
  insert->addMenu("Templates")->setObjectName("Templates2");
  const TaggedItem insertItems[] = {{"Rectangle1", "Rectangle", 0}, {"Ellipse1", "Ellipse", 1},
                                    {"Rhomb1", "Rhomb", 2},         {"Parallelogram1", "Parallelogram", 3},
                                    {"Text1", "Text", 5},           {"Comment2", "Commentary", 6},
                                    {"Document2", "Document", 7},   {"Process2", "Process", 8},
                                    {"Page2", "Divider", 9}};
  for (const auto& r : insertItems) AddItem(block2, r.Name, r.Caption)->setData(r.Tag);
  PopupMenu3->addSeparator();
  AddItem(PopupMenu3, "Properties1", "Properties");
}

void TMainForm::CreateToolBars() {
  auto* standart = new QToolBar("Standard toolbar", this);
  standart->setObjectName("Standart");
  addToolBar(Qt::TopToolBarArea, standart);
  connect(AddButton(standart, "NewButton", 0, "Create a new file"), &QAction::triggered, this,
          [this] { FLogic->FileNewItemClick(); });
  connect(AddButton(standart, "OpenButton", 1, "Open an existing file"), &QAction::triggered, this,
          [this] { FLogic->FileOpenItemClick(); });
  connect(AddButton(standart, "SaveButton", 2, "Save current file"), &QAction::triggered, this,
          [this] { FLogic->FileSaveItemClick(); });
  AddButton(standart, "PrintButton", 11, "Print current document");
  standart->addSeparator();
  AddButton(standart, "DeleteButton", 9, "Delete selection.");
  AddButton(standart, "CutButton", 3, "Cut selection to clipboard");
  AddButton(standart, "CopyButton", 4, "Copy selection to clipboard");
  AddButton(standart, "PasteButton", 5, "Paste selection to current document");
  standart->addSeparator();
  AddButton(standart, "FullScreen", 10, "Display a full-screen priview of the block-diagram");
  QAction* gridButton = AddButton(standart, "GridButton", 12, "Show/Unshow grid");
  gridButton->setCheckable(true);
  connect(gridButton, &QAction::triggered, this, [this] { GridButtonClick(); });
  QAction* scaleButton = AddButton(standart, "ScaleButton", 6, "Scaling");
  scaleButton->setMenu(PopupMenu1);
  if (auto* tool = qobject_cast<QToolButton*>(standart->widgetForAction(scaleButton)))
    tool->setPopupMode(QToolButton::InstantPopup);
  standart->addSeparator();
  AddButton(standart, "TextAlignLeft", 13, "Align text into block to left.")->setData(1);
  AddButton(standart, "TextAlignCenter", 14, "Align text into block to center.")->setData(0);
  AddButton(standart, "TextAlignRight", 15, "Align text into block to right.")->setData(2);
  FontCombo = new QComboBox;
  FontCombo->setObjectName("FontCombo");
  FontCombo->setFixedWidth(145);
  FontCombo->setToolTip("Select font to all object");
  FontCombo->setStatusTip("Select font to all object");
  standart->addWidget(FontCombo);
  FillFontCombo();
  connect(FontCombo, &QComboBox::activated, this, [this] { FontComboChange(); });
  standart->addSeparator();
  QAction* listButton = AddButton(standart, "ListButton", 7, "Listing of object");
  listButton->setCheckable(true);
  connect(listButton, &QAction::triggered, this, [this] { ToolButtonListClick(); });

  Special = new QToolBar("Special tollbar", this);
  Special->setObjectName("Special");
  Special->setToolTip("Special toolbar");
  // A row of its own, so that neither bar is cut off in a window of ordinary width.
  addToolBarBreak(Qt::TopToolBarArea);
  addToolBar(Qt::TopToolBarArea, Special);
  FToolGroup = new QActionGroup(this);
  FToolGroup->setExclusive(true);
  const struct {
    const char* Name;
    int Tag;
    int Picture;
    const char* Hint;
  } tools[] = {{"ToolButton9", 0, 0, "Select objects"},
               {"ToolButton10", 1, 1, "Edit text in objects"},
               {"ToolButton11", 10, 2, "Create text block"},
               {"ToolButton12", 5, 3, "Create rectangle"},
               {"ToolButton13", 6, 4, "Create ellipse"},
               {"ToolButton14", 7, 5, "Create rhomb"},
               {"ToolButton17", 8, 6, "Create parallelogram"},
               {"ToolButton21", 12, 15, "Create document"},
               {"ToolButton20", 11, 14, "Create comment"},
               {"ToolButton22", 13, 16, "Create predefined process"},
               {"ToolButton23", 14, 17, "Create page divider."},
               {"ToolButton15", 3, 7, "Create link"},
               {"ToolButton16", 2, 11, "Add delete point into link"},
               {"ToolButton18", 4, 13, "Move document."}};
  for (const auto& t : tools) {
    QAction* button = AddButton(Special, t.Name, t.Picture, t.Hint);
    if (t.Picture < FSpecialPictures.size()) button->setIcon(FSpecialPictures[t.Picture]);
    button->setCheckable(true);
    button->setData(t.Tag);
    FToolGroup->addAction(button);
    connect(button, &QAction::triggered, this, [this, tag = t.Tag] { FLogic->ToolButton9Click(tag); });
  }
  Action("ToolButton9")->setChecked(true);

  auto* alignBar = new QToolBar("Alignment", this);
  alignBar->setObjectName("AlignBar");
  addToolBar(Qt::LeftToolBarArea, alignBar);
  const char* alignHints[] = {"Align left edges", "Align horizontal centers", "Align right edges",
                              "Space equally, horizontally", "Align tops", "Align vertical centers",
                              "Align bottoms", "Space equally, vertically"};
  for (int i = 0; i < 8; ++i) {
    if (i == 4) alignBar->addSeparator();
    QAction* button = AddButton(alignBar, QString("AlignButton%1").arg(i), i, alignHints[i]);
    if (i < FAlignPictures.size()) button->setIcon(FAlignPictures[i]);
  }
  alignBar->hide();

  UserBlocks = new QToolBar("User blocks", this);
  UserBlocks->setObjectName("UserBlocks");
  addToolBar(Qt::TopToolBarArea, UserBlocks);
  UserBlocks->hide();

  connect(Action("Standart1"), &QAction::toggled, standart, &QWidget::setVisible);
  connect(Action("Special1"), &QAction::toggled, Special, &QWidget::setVisible);
  connect(Action("Align1"), &QAction::toggled, alignBar, &QWidget::setVisible);
  connect(Action("Userblocks1"), &QAction::toggled, UserBlocks, &QWidget::setVisible);
  QMenu* toolbars = findChild<QMenu*>("Toolbars1");
  connect(toolbars, &QMenu::aboutToShow, this, [this, standart, alignBar] {
    const std::pair<const char*, QToolBar*> bars[] = {
        {"Standart1", standart}, {"Special1", Special}, {"Align1", alignBar}, {"Userblocks1", UserBlocks}};
    for (const auto& [name, toolBar] : bars) {
      const QSignalBlocker blocker(Action(name));
      Action(name)->setChecked(!toolBar->isHidden());
    }
  });
}
