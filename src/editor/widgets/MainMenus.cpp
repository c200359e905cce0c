// The menus and tool bars of the main window, built from one table each: component names,
// captions, shortcuts, tags, pictures, hints, handlers and the rules that enable the items.
// Items whose handlers live elsewhere have none here; their owners connect them by name.
#include "Main.h"

#include "CommandErrors.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

namespace {

using Handler = void (*)(TMainForm&, int tag);

// Bits to be joined with | and tested with &, so each needs a power of two: Checkable |
// CheckedAtStart is 1 + 2 = 3, and both tests succeed on it. A new flag would have to be 32.
enum RowFlags : unsigned {
  Checkable = 1,
  CheckedAtStart = 2,
  DisabledAtStart = 4,
  Submenu = 8,
  // A second holder of a main-menu shortcut, active only while its own menu is open.
  MenuOnlyShortcut = 16,
};

// One item of a menu; a row without a name is a separator.
struct MenuRow {
  // The menu must be PopupMenu1, PopupMenu3 or a Submenu row standing earlier in the table,
  // because CreateMenus looks it up with at(), which throws for an unknown name.
  const char* Menu;  // the menu it stands in, by name; "" for the menu bar
  // Becomes both the object name and the key in FActions. Tool bar buttons share that map, so a
  // name used twice would leave only the later action reachable through Action.
  const char* Name = nullptr;
  const char* Caption = "";
  const char* Shortcut = "";
  // Zero is a real tag; only negative values count as none. A handler of a row without a tag still
  // receives the -1.
  int Tag = -1;  // none
  // A plain function pointer, so lambdas in the table cannot capture anything; they reach the
  // window through their first argument. With nullptr CreateMenus makes no connection.
  Handler OnClick = nullptr;
  // Has an effect only when RefreshItems runs for the event in RefreshedOn. Until then the item is
  // enabled unless DisabledAtStart is set, whatever the rule would say.
  MenuRule Enabled = MenuRule::Always;
  // A row left at None keeps the enabled state it was created with, as far as the menu events are
  // concerned.
  MenuEvent RefreshedOn = MenuEvent::None;
  unsigned Flags = 0;
};

// Serves both the Scale submenu and PopupMenu1; the tags 1, 2, 4 and 8 match the factors in the
// captions.
void Zoom(TMainForm& f, int tag) { f.ZoomClick(tag); }
// The tag is one of the bk constants, naming the kind that the blocks are to become.
void ChangeKind(TMainForm& f, int tag) { f.Commands().ChangeBlockTypeClick(tag); }
// Takes the same bk constants as ChangeKind, but for a new block; bkText is offered only here.
void Insert(TMainForm& f, int tag) { f.InsertBlockClick(tag); }
// The Edit menu's commands, shared by tool buttons and context-menu items.
void Delete(TMainForm& f, int) { f.DeleteItemClick(); }
// These wrappers go through the form's own methods, not straight to the logic, so an open text
// editor gets the command first here as well.
void Cut(TMainForm& f, int) { f.CutItemClick(); }
void Copy(TMainForm& f, int) { f.CopyItemClick(); }
void Paste(TMainForm& f, int) { f.PasteItemClick(); }

// Short names that keep the table rows readable; each stands for the moment at which a row's rule
// is evaluated.
constexpr MenuEvent OnActiveForm = MenuEvent::ActiveFormChange;
constexpr MenuEvent OnEdit = MenuEvent::EditMenu;
constexpr MenuEvent OnView = MenuEvent::ViewMenu;
constexpr MenuEvent OnScale = MenuEvent::ScaleMenu;
constexpr MenuEvent OnContext = MenuEvent::ContextMenu;

// Row order is the order on screen, and a submenu's row must precede the rows placed in it. Fields
// left out at the end of a row take the defaults of MenuRow, so {"FileItem"} alone is a separator
// in the File menu. To give a later field, all the earlier ones must be written out, which is why
// many rows spell out -1 and nullptr.
const MenuRow MenuTable[] = {
    {"", "FileItem", "&File", "", -1, nullptr, MenuRule::Always, MenuEvent::None, Submenu},
    {"FileItem", "FileNewItem", "&New", "Ctrl+N", -1, [](TMainForm& f, int) { f.Logic().FileNewItemClick(); }},
    {"FileItem", "FileOpenItem", "&Open", "Ctrl+O", -1, [](TMainForm& f, int) { f.Logic().FileOpenItemClick(); }},
    {"FileItem", "FileCloseItem", "&Close", "Ctrl+F4", -1, [](TMainForm& f, int) { f.Logic().FileCloseItemClick(); },
     MenuRule::AnyWindow, OnActiveForm},
    {"FileItem", "FileSaveItem", "&Save", "", -1, [](TMainForm& f, int) { f.Logic().FileSaveItemClick(); },
     MenuRule::AnyWindow, OnActiveForm, DisabledAtStart},
    {"FileItem", "FileSaveAsItem", "Save &as . . .", "", -1, [](TMainForm& f, int) { f.Logic().FileSaveAsItemClick(); },
     MenuRule::AnyWindow, OnActiveForm, DisabledAtStart},
    {"FileItem"},
    {"FileItem", "Options", "Options"},
    {"FileItem"},
    {"FileItem", "Print1", "Print", "", -1, [](TMainForm& f, int) { f.Commands().Print1Click(); }},
    {"FileItem"},
    {"FileItem", "Import1", "Import", "", -1, nullptr, MenuRule::Always, MenuEvent::None, Submenu},
    {"FileItem", "FileExportItem", "&Export", "", -1, nullptr, MenuRule::AnyWindow, OnActiveForm, Submenu},
    {"FileExportItem", "BMP1", "to graphic file", "", -1, [](TMainForm& f, int) { f.Commands().BMP1Click(); }},
    {"FileExportItem", "toPascal1", "to Pascal", "", -1, [](TMainForm& f, int) { f.toPascal1Click(); }},
    {"FileItem"},
    {"FileItem", "FileExitItem", "E&xit", "", 99, [](TMainForm& f, int) { f.Logic().FileExitItemClick(); }},

    {"", "Edit1", "&Edit", "", -1, nullptr, MenuRule::Always, MenuEvent::None, Submenu},
    {"Edit1", "Undo1", "Undo", "Ctrl+Z", -1, nullptr, MenuRule::CanUndo, OnEdit},
    {"Edit1", "Redo1", "Redo", "Ctrl+Shift+Z", -1, nullptr, MenuRule::CanRedo, OnEdit},
    {"Edit1"},
    {"Edit1", "DeleteItem", "&Delete", "Shift+Del", -1, nullptr, MenuRule::EntriesSelected, OnEdit},
    {"Edit1", "CutItem", "Cu&t", "Ctrl+X", -1, nullptr, MenuRule::BlocksSelected, OnEdit},
    {"Edit1", "CopyItem", "&Copy", "Ctrl+C", -1, nullptr, MenuRule::BlocksSelected, OnEdit},
    {"Edit1", "PasteItem", "&Paste", "Ctrl+V", -1, nullptr, MenuRule::ClipboardFilled, OnEdit},
    {"Edit1", "SelectAllItem", "Se&lect All", "Ctrl+A", -1, nullptr, MenuRule::ActiveWindow, OnEdit},
    {"Edit1"},
    {"Edit1", "Find1", "&Find", "Ctrl+F", -1, nullptr, MenuRule::ActiveWindow, OnEdit},
    {"Edit1", "Replace1", "&Replace", "Ctrl+R", -1, nullptr, MenuRule::ActiveWindow, OnEdit},
    {"Edit1"},
    {"Edit1", "JoinSquare1", "Join Square", "", -1, nullptr, MenuRule::ActiveWindow, OnEdit},
    {"Edit1"},
    {"Edit1", "DuplicateItem", "Du&plicate", "Ctrl+D", -1, nullptr, MenuRule::BlocksSelected, OnEdit},

    {"", "View1", "View", "", -1, nullptr, MenuRule::Always, MenuEvent::None, Submenu},
    {"View1", "Scale1", "Scale", "", -1, nullptr, MenuRule::ActiveWindow, OnView, Submenu},
    {"Scale1", "x12", "x1", "", 1, Zoom, MenuRule::ActiveWindow, OnScale, Checkable | CheckedAtStart},
    {"Scale1", "x22", "x2", "", 2, Zoom, MenuRule::ActiveWindow, OnScale, Checkable},
    {"Scale1", "x42", "x4", "", 4, Zoom, MenuRule::ActiveWindow, OnScale, Checkable},
    {"Scale1", "x82", "x8", "", 8, Zoom, MenuRule::ActiveWindow, OnScale, Checkable},
    {"View1", "Fullscreenpreview1", "Full-screen preview", "", -1, nullptr, MenuRule::ActiveWindow, OnView},
    {"View1"},
    {"View1", "Grid1", "Grid", "", -1, [](TMainForm& f, int) { f.GridButtonClick(); }, MenuRule::ActiveWindow, OnView,
     Checkable},
    {"View1", "Listing", "Listing", "", -1, [](TMainForm& f, int) { f.ToolButtonListClick(); }, MenuRule::Always,
     MenuEvent::None, Checkable},
    {"View1", "Statusbar1", "Statusbar", "", -1, [](TMainForm& f, int) { f.Statusbar1Click(); }, MenuRule::Always,
     MenuEvent::None, Checkable | CheckedAtStart},
    {"View1", "Toolbars1", "Toolbars", "", -1, nullptr, MenuRule::Always, MenuEvent::None, Submenu},
    {"Toolbars1", "Standart1", "Standard", "", -1, [](TMainForm& f, int) { f.ToggleToolBar("Standart1", "Standart"); },
     MenuRule::Always, MenuEvent::None, Checkable | CheckedAtStart},
    {"Toolbars1", "Special1", "Special", "", -1, [](TMainForm& f, int) { f.ToggleToolBar("Special1", "Special"); },
     MenuRule::Always, MenuEvent::None, Checkable},
    {"Toolbars1", "Align1", "Alignment Palette", "", -1, [](TMainForm& f, int) { f.ToggleToolBar("Align1", "AlignBar"); },
     MenuRule::Always, MenuEvent::None, Checkable},
    {"Toolbars1", "Userblocks1", "User blocks", "", -1,
     [](TMainForm& f, int) { f.ToggleToolBar("Userblocks1", "UserBlocks"); }, MenuRule::Always, MenuEvent::None,
     Checkable},
    {"View1"},
    {"View1", "Userblockslist1", "User blocks list"},

    {"", "Window1", "&Window", "", -1, nullptr, MenuRule::Always, MenuEvent::None, Submenu},
    {"Window1", "WindowCascadeItem", "&Cascade", "", -1, [](TMainForm& f, int) { f.MdiArea()->cascadeSubWindows(); },
     MenuRule::AnyWindow, OnActiveForm},
    {"Window1", "WindowTileItem", "&Tile", "", -1, [](TMainForm& f, int) { f.MdiArea()->tileSubWindows(); },
     MenuRule::AnyWindow, OnActiveForm},
    {"Window1", "WindowArrangeItem", "&Arrange Icons", "", -1, [](TMainForm& f, int) { f.WindowArrangeItemClick(); },
     MenuRule::AnyWindow, OnActiveForm},
    {"Window1", "WindowMinimizeItem", "&Minimize All", "", -1, [](TMainForm& f, int) { f.WindowMinimizeItemClick(); },
     MenuRule::AnyWindow, OnActiveForm},

    {"", "Help1", "&?", "", -1, nullptr, MenuRule::Always, MenuEvent::None, Submenu},
    {"Help1", "N3", "&Contents", "", -1, [](TMainForm& f, int) { f.N3Click(); }},
    {"Help1", "HelpAboutItem", "&About"},

    {"PopupMenu1", "x11", "x 1", "", 1, Zoom, MenuRule::Always, MenuEvent::None, Checkable | CheckedAtStart},
    {"PopupMenu1", "x21", "x 2", "", 2, Zoom, MenuRule::Always, MenuEvent::None, Checkable},
    {"PopupMenu1", "x41", "x 4", "", 4, Zoom, MenuRule::Always, MenuEvent::None, Checkable},
    {"PopupMenu1", "x81", "x 8", "", 8, Zoom, MenuRule::Always, MenuEvent::None, Checkable},

    {"PopupMenu3", "AligntoGrid1", "Align to Grid", "", -1, nullptr, MenuRule::BlocksSelected, OnContext},
    {"PopupMenu3", "MenuItem1", "Align", "", -1, nullptr, MenuRule::SeveralBlocksSelected, OnContext},
    {"PopupMenu3", "MenuItem2", "Size", "", -1, nullptr, MenuRule::SeveralBlocksSelected, OnContext},
    {"PopupMenu3"},
    {"PopupMenu3", "Cut1", "Cut", "", -1, Cut, MenuRule::BlocksSelected, OnContext},
    {"PopupMenu3", "Copy1", "Copy", "", -1, Copy, MenuRule::BlocksSelected, OnContext},
    {"PopupMenu3", "Paste1", "Paste", "", -1, Paste, MenuRule::ClipboardFilled, OnContext},
    {"PopupMenu3", "Delete1", "Delete", "Shift+Del", -1, Delete, MenuRule::BlocksSelected, OnContext,
     MenuOnlyShortcut},
    {"PopupMenu3"},
    {"PopupMenu3", "Duplicate1", "Duplicate", "Ctrl+D", -1,
     [](TMainForm& f, int) { f.Logic().DuplicateItemClick(); }, MenuRule::BlocksSelected, OnContext,
     MenuOnlyShortcut},
    {"PopupMenu3", "MenuItem4", "Replace to", "", -1, nullptr, MenuRule::BlocksSelected, OnContext, Submenu},
    {"MenuItem4", "Block1", "Block", "", -1, nullptr, MenuRule::Always, MenuEvent::None, Submenu},
    {"Block1", "MenuItem5", "Rectangle", "", bkSquare, ChangeKind},
    {"Block1", "MenuItem6", "Ellipse", "", bkEllipse, ChangeKind},
    {"Block1", "MenuItem7", "Rhomb", "", bkRhomb, ChangeKind},
    {"Block1", "MenuItem8", "Parallelogram", "", bkParallelogram, ChangeKind},
    {"Block1", "Comment1", "Commentary", "", bkComment, ChangeKind},
    {"Block1", "Document1", "Document", "", bkDocument, ChangeKind},
    {"Block1", "Process1", "Process", "", bkProcess, ChangeKind},
    {"Block1", "Page1", "Divider", "", bkPage, ChangeKind},
    {"MenuItem4", "Templates1", "Templates", "", -1, nullptr, MenuRule::OneBlockSelected, OnContext, Submenu},
    {"PopupMenu3", "Insert1", "Insert ", "", -1, nullptr, MenuRule::Always, MenuEvent::None, Submenu},
    {"Insert1", "Block2", "Block ", "", -1, nullptr, MenuRule::Always, MenuEvent::None, Submenu},
    {"Block2", "Rectangle1", "Rectangle", "", bkSquare, Insert},
    {"Block2", "Ellipse1", "Ellipse", "", bkEllipse, Insert},
    {"Block2", "Rhomb1", "Rhomb", "", bkRhomb, Insert},
    {"Block2", "Parallelogram1", "Parallelogram", "", bkParallelogram, Insert},
    {"Block2", "Text1", "Text", "", bkText, Insert},
    {"Block2", "Comment2", "Commentary", "", bkComment, Insert},
    {"Block2", "Document2", "Document", "", bkDocument, Insert},
    {"Block2", "Process2", "Process", "", bkProcess, Insert},
    {"Block2", "Page2", "Divider", "", bkPage, Insert},
    {"Insert1", "Templates2", "Templates", "", -1, nullptr, MenuRule::ActiveWindow, OnContext, Submenu},
    {"PopupMenu3"},
    {"PopupMenu3", "Properties1", "Properties", "", -1, nullptr, MenuRule::OneEntrySelected, OnContext},
};

// One control of a tool bar; a row without a name is a separator.
struct ButtonRow {
  // Must be a key of the bars map in CreateToolBars, that is Standart or AlignBar; another name
  // makes at() throw. The Special and UserBlocks bars are not built from this table.
  const char* Bar;
  // Shares the key space of FActions with the menu items, so it must differ from their names too:
  // GridButton here, Grid1 in the menu.
  const char* Name = nullptr;
  // Index into the picture list of the row's own bar, so 0 is a different picture in each. A
  // negative or too large index leaves the button without an icon.
  int Picture = -1;
  // Used three times: as the action's text, its tool tip and its status tip.
  const char* Hint = "";
  // Stored as the action's data when not negative, and also passed to OnClick if there is one.
  int Tag = -1;
  Handler OnClick = nullptr;
  unsigned Flags = 0;
};

// Buttons without a handler are connected by name elsewhere, or, like ScaleButton, get a menu
// instead. FontCombo marks only the place of the combo box and does not become an entry of
// FActions.
const ButtonRow ButtonTable[] = {
    {"Standart", "NewButton", 0, "Create a new file", -1, [](TMainForm& f, int) { f.Logic().FileNewItemClick(); }},
    {"Standart", "OpenButton", 1, "Open an existing file", -1, [](TMainForm& f, int) { f.Logic().FileOpenItemClick(); }},
    {"Standart", "SaveButton", 2, "Save current file", -1, [](TMainForm& f, int) { f.Logic().FileSaveItemClick(); }},
    {"Standart", "PrintButton", 11, "Print current document", -1, [](TMainForm& f, int) { f.Commands().Print1Click(); }},
    {"Standart"},
    {"Standart", "DeleteButton", 9, "Delete selection.", -1, Delete},
    {"Standart", "CutButton", 3, "Cut selection to clipboard", -1, Cut},
    {"Standart", "CopyButton", 4, "Copy selection to clipboard", -1, Copy},
    {"Standart", "PasteButton", 5, "Paste selection to current document", -1, Paste},
    {"Standart"},
    {"Standart", "FullScreen", 10, "Display a full-screen priview of the block-diagram"},
    {"Standart", "GridButton", 12, "Show/Unshow grid", -1, [](TMainForm& f, int) { f.GridButtonClick(); }, Checkable},
    {"Standart", "ScaleButton", 6, "Scaling"},
    {"Standart"},
    {"Standart", "TextAlignLeft", 13, "Align text into block to left.", 1},
    {"Standart", "TextAlignCenter", 14, "Align text into block to center.", 0},
    {"Standart", "TextAlignRight", 15, "Align text into block to right.", 2},
    {"Standart", "FontCombo"},
    {"Standart"},
    {"Standart", "ListButton", 7, "Listing of object", -1, [](TMainForm& f, int) { f.ToolButtonListClick(); },
     Checkable},

    // The tag is the picture, by which the alignment command knows the button.
    {"AlignBar", "ToolbarButton971", 0, "Align left edges", 0},
    {"AlignBar", "ToolbarButton972", 1, "Align horizontal centers", 1},
    {"AlignBar", "ToolbarButton973", 2, "Align right edges", 2},
    {"AlignBar", "ToolbarButton974", 3, "Space equally, horizontally", 3},
    {"AlignBar"},
    {"AlignBar", "ToolbarButton976", 4, "Align tops", 4},
    {"AlignBar", "ToolbarButton978", 5, "Align vertical centers", 5},
    {"AlignBar", "ToolbarButton977", 6, "Align bottoms", 6},
    {"AlignBar", "ToolbarButton975", 7, "Space equally, vertically", 7},
};

}  // namespace

// Finds menu items, submenus and tool buttons alike by component name. An unknown name gives null,
// and callers here use the result unchecked, so renaming a table row means changing the strings
// that look it up as well.
QAction* TMainForm::Action(const QString& name) const {
  const auto it = FActions.find(name);
  return it == FActions.end() ? nullptr : it->second;
}

// Makes the two context menus, then walks MenuTable once, creating and registering an action for
// each named row. Menu openings are connected last, when the menus they need exist. It has to run
// before code that looks items up with Action, CreateToolBars among it, which also needs
// PopupMenu1.
void TMainForm::CreateMenus() {
  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName("PopupMenu1");
  PopupMenu3 = new QMenu(this);
  PopupMenu3->setObjectName("PopupMenu3");
  // Holds the menus made so far by name. The context menus are entered beforehand because no table
  // row declares them.
  std::map<QString, QMenu*> menus{{"PopupMenu1", PopupMenu1}, {"PopupMenu3", PopupMenu3}};
  for (const MenuRow& row : MenuTable) {
    // An empty menu name gives a null parent, which only the Submenu branch can handle by using
    // the menu bar. A separator or plain item therefore must name a menu.
    QMenu* parent = *row.Menu ? menus.at(row.Menu) : nullptr;
    if (!row.Name) {
      parent->addSeparator();
      continue;
    }
    QAction* item;
    // A submenu is represented by its menuAction, so the code below can set its data and enabled
    // state and register it just like a plain item.
    if (row.Flags & Submenu) {
      QMenu* menu = parent ? parent->addMenu(row.Caption) : menuBar()->addMenu(row.Caption);
      menu->setObjectName(row.Name);
      // Registered at once, so that the following rows can name this menu as their parent.
      menus[row.Name] = menu;
      item = menu->menuAction();
    } else {
      item = parent->addAction(QString::fromUtf8(row.Caption));
    }
    item->setObjectName(row.Name);
    if (*row.Shortcut) item->setShortcut(QKeySequence(row.Shortcut));
    // Ctrl+D belongs to both DuplicateItem and Duplicate1, and Shift+Del to DeleteItem and
    // Delete1. With the default window-wide context on both holders Qt would find the key
    // ambiguous and trigger neither action.
    if (row.Flags & MenuOnlyShortcut) item->setShortcutContext(Qt::WidgetShortcut);
    // Without a tag data() stays an invalid QVariant, whose toInt() is 0, the same as for a real
    // tag 0.
    if (row.Tag >= 0) item->setData(row.Tag);
    item->setCheckable(row.Flags & Checkable);
    // Setting the check from code emits toggled but not triggered, so the start states run no
    // command handler.
    item->setChecked(row.Flags & CheckedAtStart);
    item->setEnabled(!(row.Flags & DisabledAtStart));
    // Handler and tag are copied into the connection, which then does not depend on the loop's
    // row.
    if (row.OnClick)
      connect(item, &QAction::triggered, this,
              Guarded([this, handler = row.OnClick, tag = row.Tag] { handler(*this, tag); }));
    // Separators never get here, so they cannot be found by name.
    FActions[row.Name] = item;
  }
  // Using at() makes a renamed or missing row fail here at start-up instead of leaving a null menu
  // behind.
  FileItem = menus.at("FileItem");
  Scale1 = menus.at("Scale1");
  Window1 = menus.at("Window1");
  // aboutToShow is emitted before a menu appears, so a handler can still bring its items up to
  // date for this opening.
  connect(FileItem, &QMenu::aboutToShow, this, Guarded([this] { FileItemClick(); }));
  connect(menus.at("Edit1"), &QMenu::aboutToShow, this, Guarded([this] { Edit1Click(); }));
  connect(menus.at("View1"), &QMenu::aboutToShow, this, Guarded([this] { View1Click(); }));
  connect(Scale1, &QMenu::aboutToShow, this, Guarded([this] { Scale1Click(); }));
  connect(menus.at("Toolbars1"), &QMenu::aboutToShow, this, Guarded([this] { Toolbars1Click(); }));
  connect(Window1, &QMenu::aboutToShow, this, Guarded([this] { ShowWindowList(Window1); }));
  connect(PopupMenu1, &QMenu::aboutToShow, this, Guarded([this] { PopupMenu1Popup(); }));
  connect(PopupMenu3, &QMenu::aboutToShow, this, Guarded([this] { PopupMenu3Popup(); }));
}

// The context is taken once, so the rows of one refresh are judged against the same state. Only
// rows with exactly this event change: for EditMenu, CopyItem is re-evaluated while Copy1, which
// waits for ContextMenu, keeps its state.
void TMainForm::RefreshItems(MenuEvent event) {
  const MenuContext context = FCommands->Context();
  for (const MenuRow& row : MenuTable)
    if (row.Name && row.RefreshedOn == event) Action(row.Name)->setEnabled(RuleHolds(row.Enabled, context));
}

// Builds the Standard and alignment bars from ButtonTable, then the tool palette from a table of
// its own, then an empty bar for user blocks. The picture lists must be filled beforehand, since
// icons are copied from them here, and CreateMenus must have made PopupMenu1.
void TMainForm::CreateToolBars() {
  auto* standart = new QToolBar("Standard toolbar", this);
  standart->setObjectName("Standart");
  addToolBar(Qt::TopToolBarArea, standart);
  auto* alignBar = new QToolBar("Alignment", this);
  alignBar->setObjectName("AlignBar");
  addToolBar(Qt::LeftToolBarArea, alignBar);
  // Pairs each bar with its own pictures, so that one loop can fill both bars from the same table.
  const std::map<QString, std::pair<QToolBar*, const QList<QIcon>*>> bars{
      {"Standart", {standart, &FStandardPictures}}, {"AlignBar", {alignBar, &FAlignPictures}}};
  for (const ButtonRow& row : ButtonTable) {
    const auto& [bar, pictures] = bars.at(row.Bar);
    if (!row.Name) {
      bar->addSeparator();
      continue;
    }
    // The combo box is a widget, not an action, so it leaves the common path here. Its row still
    // fixes its place, right after the text-alignment buttons.
    if (QString(row.Name) == "FontCombo") {
      FontCombo = new QComboBox;
      FontCombo->setObjectName("FontCombo");
      FontCombo->setFixedWidth(145);
      FontCombo->setToolTip("Select font to all object");
      FontCombo->setStatusTip("Select font to all object");
      // The box is made without a parent; adding it hands it to the tool bar, which deletes it
      // with itself.
      bar->addWidget(FontCombo);
      continue;
    }
    QAction* button = bar->addAction(QString::fromUtf8(row.Hint));
    button->setObjectName(row.Name);
    // The bounds check lets a short or empty picture list produce buttons without icons instead of
    // an access past its end.
    if (row.Picture >= 0 && row.Picture < pictures->size()) button->setIcon((*pictures)[row.Picture]);
    button->setToolTip(QString::fromUtf8(row.Hint));
    button->setStatusTip(QString::fromUtf8(row.Hint));
    // The test is >= 0 because zero has a meaning: TextAlignCenter and the first alignment button
    // both carry tag 0.
    if (row.Tag >= 0) button->setData(row.Tag);
    button->setCheckable(row.Flags & Checkable);
    if (row.OnClick)
      connect(button, &QAction::triggered, this,
              Guarded([this, handler = row.OnClick, tag = row.Tag] { handler(*this, tag); }));
    FActions[row.Name] = button;
  }
  QAction* scaleButton = Action("ScaleButton");
  scaleButton->setMenu(PopupMenu1);
  // The tool button exists only once the bar has made it for the action. InstantPopup opens the
  // scale menu on a simple press, as the button has no command of its own.
  if (auto* tool = qobject_cast<QToolButton*>(standart->widgetForAction(scaleButton)))
    tool->setPopupMode(QToolButton::InstantPopup);
  // Choosing a font is connected to activated, which Qt emits only for a user's choice, so filling
  // or setting the box from code does not run FontComboChange.
  FillFontCombo();
  connect(FontCombo, &QComboBox::activated, this, Guarded([this] { FontComboChange(); }));
  // Agrees with Align1, which starts unchecked in the menu.
  alignBar->hide();

  Special = new QToolBar("Special tollbar", this);
  Special->setObjectName("Special");
  Special->setToolTip("Special toolbar");
  // A row of its own, so that neither bar is cut off in a window of ordinary width.
  addToolBarBreak(Qt::TopToolBarArea);
  addToolBar(Qt::TopToolBarArea, Special);
  // Exclusive, so checking one tool unchecks the previous one and exactly one tool shows as
  // current after the first is checked.
  FToolGroup = new QActionGroup(this);
  FToolGroup->setExclusive(true);
  // Tag is the number handed to ToolButton9Click and Picture an index into FSpecialPictures;
  // neither follows the row order, which only sets the order on the bar. ToolButton21, for
  // instance, stands eighth with tag 12 and picture 15. Rows can be moved freely, but their
  // numbers have to move with them.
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
    QAction* button = Special->addAction(QString::fromUtf8(t.Hint));
    button->setObjectName(t.Name);
    button->setToolTip(QString::fromUtf8(t.Hint));
    button->setStatusTip(QString::fromUtf8(t.Hint));
    // Checking the upper bound is enough, as no row has a negative picture.
    if (t.Picture < FSpecialPictures.size()) button->setIcon(FSpecialPictures[t.Picture]);
    button->setCheckable(true);
    button->setData(t.Tag);
    FToolGroup->addAction(button);
    FActions[t.Name] = button;
    // Every tool shares this one handler, and the tag copied into the connection tells which was
    // clicked. Only triggered is connected, so checking a tool from code does not call it.
    connect(button, &QAction::triggered, this, Guarded([this, tag = t.Tag] { FLogic->ToolButton9Click(tag); }));
  }
  // Gives the group its first checked tool without calling ToolButton9Click, since setChecked does
  // not emit triggered.
  Action("ToolButton9")->setChecked(true);

  UserBlocks = new QToolBar("User blocks", this);
  UserBlocks->setObjectName("UserBlocks");
  addToolBar(Qt::TopToolBarArea, UserBlocks);
  // Hidden at first, like the unchecked Userblocks1 item.
  UserBlocks->hide();
}

// Searches the window's children by object name, so it also needs the bars to be made first; null
// means no such bar.
QToolBar* TMainForm::ToolBar(const QString& name) const { return findChild<QToolBar*>(name); }

// Qt flips a checkable action before it emits triggered, so isChecked already is the wanted state:
// clicking a checked item gives false here and hides the bar.
void TMainForm::ToggleToolBar(const QString& item, const QString& bar) {
  ToolBar(bar)->setVisible(Action(item)->isChecked());
}

// Bars can also be shown or hidden without these items, for instance by restored settings, so the
// checks are read back from the bars at each opening.
void TMainForm::Toolbars1Click() {
  const std::pair<const char*, const char*> items[] = {
      {"Standart1", "Standart"}, {"Special1", "Special"}, {"Align1", "AlignBar"}, {"Userblocks1", "UserBlocks"}};
  // isHidden reports only the bar's own state. isVisible would also be false while the main window
  // itself is not shown.
  for (const auto& [item, bar] : items) Action(item)->setChecked(!ToolBar(bar)->isHidden());
}

void TMainForm::Statusbar1Click() { statusBar()->setVisible(Action("Statusbar1")->isChecked()); }
