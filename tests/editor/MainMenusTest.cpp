// The main window's menus and tool bars: every component name resolves to an item of its kind,
// and each menu holds its captions, shortcuts, tags and separators in order.
#include "EditorFixture.h"
#include "Main.h"

#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

// Reads the menus and tool bars of a freshly built main form back as lists of short strings and
// compares whole lists, so a missing, extra, renamed or moved entry fails the test. Items are
// found by object name through Form.Action, menus through findChild and bars through Form.ToolBar.
// The form is neither shown nor given a document here, so the checked, enabled and hidden states
// are those it has on construction.
class MainMenus : public ::testing::Test {
protected:
  FakeDialogs Dialogs;
  TMainForm Form{Dialogs};

  // "caption" for an item, "caption|shortcut" with a shortcut, "caption#tag" with a tag, "-" for
  // a separator, "caption>" for a submenu.
  std::vector<std::string> Shown(const QString& menuName) {
    QMenu* menu = Form.findChild<QMenu*>(menuName);
    // A fatal assertion cannot be used in a function that returns a value. The failure is recorded
    // here and an empty list returned, so the caller's comparison fails too without a null pointer
    // being followed.
    EXPECT_NE(menu, nullptr) << menuName.toStdString();
    std::vector<std::string> items;
    if (!menu) return items;
    for (QAction* a : menu->actions()) {
      if (a->isSeparator()) {
        items.push_back("-");
        continue;
      }
      std::string text = a->text().toStdString();
      // The marks are added in a fixed order, submenu, shortcut, tag, and the expected strings
      // must follow it.
      if (a->menu()) text += ">";
      if (!a->shortcut().isEmpty()) text += "|" + a->shortcut().toString().toStdString();
      // The test is whether a tag is set, not whether it is nonzero. Rectangle with tag 0
      // therefore shows as "Rectangle#0", while an untagged item such as "Options" gets no mark.
      if (a->data().isValid()) text += "#" + std::to_string(a->data().toInt());
      items.push_back(text);
    }
    return items;
  }
  // Lists a bar's controls by object name, since buttons are told apart by name and not by
  // caption. A tag follows as "#n" and a separator is "-".
  std::vector<std::string> Bar(const QString& name) {
    std::vector<std::string> controls;
    for (QAction* a : Form.ToolBar(name)->actions()) {
      // A tool bar has a widget for ordinary buttons as well, so having one is not enough to tell
      // an embedded control. An action without text is listed under its widget's name, as with
      // FontCombo; the others go by the action's name.
      if (a->isSeparator()) controls.push_back("-");
      else if (QWidget* w = Form.ToolBar(name)->widgetForAction(a); w && !a->text().size()) controls.push_back(w->objectName().toStdString());
      else controls.push_back(a->objectName().toStdString() + (a->data().isValid() ? "#" + std::to_string(a->data().toInt()) : ""));
    }
    return controls;
  }
};

using Items = std::vector<std::string>;

}  // namespace

// Goes through three groups with different rules: commands must not open a submenu, submenus must
// answer to their own menu action, and buttons must sit on the Standart bar with a tool tip.
TEST_F(MainMenus, EveryNameResolvesToAnItemOfItsKind) {
  const char* items[] = {
      "FileNewItem", "FileOpenItem", "FileCloseItem", "FileSaveItem", "FileSaveAsItem", "Options", "Print1", "BMP1",
      "toPascal1", "FileExitItem", "Undo1", "Redo1", "DeleteItem", "CutItem", "CopyItem", "PasteItem",
      "SelectAllItem", "Find1", "Replace1", "JoinSquare1", "DuplicateItem", "x12", "x22", "x42", "x82",
      "Fullscreenpreview1", "Grid1", "Listing", "Statusbar1", "Standart1", "Special1", "Align1", "Userblocks1",
      "Userblockslist1", "WindowCascadeItem", "WindowTileItem", "WindowArrangeItem", "WindowMinimizeItem", "N3",
      "HelpAboutItem", "x11", "x21", "x41", "x81", "AligntoGrid1", "MenuItem1", "MenuItem2", "Cut1", "Copy1",
      "Paste1", "Delete1", "Duplicate1", "MenuItem5", "MenuItem6", "MenuItem7", "MenuItem8", "Comment1",
      "Document1", "Process1", "Page1", "Rectangle1", "Ellipse1", "Rhomb1", "Parallelogram1", "Text1", "Comment2",
      "Document2", "Process2", "Page2", "Properties1"};
  for (const char* name : items) {
    QAction* a = Form.Action(name);
    // Stops the test at the first unknown name, because the lines below use the pointer.
    ASSERT_NE(a, nullptr) << name;
    EXPECT_EQ(a->objectName(), name);
    EXPECT_EQ(a->menu(), nullptr) << name << " is a command, not a submenu";
    // An action that was created but added to no menu or bar has no associated objects, so this
    // catches a command the user could not reach.
    EXPECT_FALSE(a->associatedObjects().isEmpty()) << name << " stands in a menu";
  }
  const char* submenus[] = {"FileItem", "Import1", "FileExportItem", "Edit1",  "View1",      "Scale1",
                            "Toolbars1", "Window1", "Help1",   "MenuItem4", "Block1",     "Templates1",
                            "Insert1",  "Block2",  "Templates2", "PopupMenu1", "PopupMenu3"};
  for (const char* name : submenus) {
    QMenu* menu = Form.findChild<QMenu*>(name);
    ASSERT_NE(menu, nullptr) << name;
    // The two popup menus are checked for existence alone; the submenus must also be found by
    // Form.Action under the same name.
    if (QString(name).startsWith("PopupMenu")) continue;
    EXPECT_EQ(Form.Action(name), menu->menuAction()) << name;
  }
  const char* buttons[] = {"NewButton",    "OpenButton",    "SaveButton",      "PrintButton",    "DeleteButton",
                           "CutButton",    "CopyButton",    "PasteButton",     "FullScreen",     "GridButton",
                           "ScaleButton",  "TextAlignLeft", "TextAlignCenter", "TextAlignRight", "ListButton"};
  for (const char* name : buttons) {
    QAction* a = Form.Action(name);
    ASSERT_NE(a, nullptr) << name;
    EXPECT_TRUE(Form.ToolBar("Standart")->actions().contains(a)) << name;
    EXPECT_FALSE(a->toolTip().isEmpty()) << name;
  }
  // The button's drop-down must be the PopupMenu1 object itself, not a second menu with equal
  // entries.
  EXPECT_EQ(Form.Action("ScaleButton")->menu(), Form.findChild<QMenu*>("PopupMenu1"));
  EXPECT_TRUE(Form.Action("GridButton")->isCheckable());
  EXPECT_TRUE(Form.Action("ListButton")->isCheckable());
  EXPECT_NE(Form.findChild<QComboBox*>("FontCombo"), nullptr);
  EXPECT_EQ(Form.FontCombo->width(), 145);
  EXPECT_NE(Form.findChild<QTreeView*>("ListView1"), nullptr);
  EXPECT_NE(Form.findChild<QSplitter*>("Splitter1"), nullptr);
  EXPECT_EQ(Form.statusBar()->objectName(), "StatusBar");
  for (const char* bar : {"Standart", "Special", "AlignBar", "UserBlocks"}) EXPECT_NE(Form.ToolBar(bar), nullptr) << bar;
  // An unknown name gives null instead of some default action. The null checks above rely on that.
  EXPECT_EQ(Form.Action("NoSuchItem"), nullptr);
}

TEST_F(MainMenus, MenusHoldTheirItemsInOrder) {
  std::vector<std::string> bar;
  for (QAction* a : Form.menuBar()->actions()) bar.push_back(a->text().toStdString());
  // The ampersands are part of the text and mark the access key, so moving one changes the string
  // and fails the comparison.
  EXPECT_EQ(bar, (Items{"&File", "&Edit", "View", "&Window", "&?"}));
  EXPECT_EQ(Shown("FileItem"), (Items{"&New|Ctrl+N", "&Open|Ctrl+O", "&Close|Ctrl+F4", "&Save", "Save &as . . .", "-",
                                      "Options", "-", "Print", "-", "Import>", "&Export>", "-", "E&xit#99"}));
  EXPECT_EQ(Shown("FileExportItem"), (Items{"to graphic file", "to Pascal"}));
  EXPECT_EQ(Shown("Edit1"),
            (Items{"Undo|Ctrl+Z", "Redo|Ctrl+Shift+Z", "-", "&Delete|Shift+Del", "Cu&t|Ctrl+X", "&Copy|Ctrl+C",
                   "&Paste|Ctrl+V", "Se&lect All|Ctrl+A", "-", "&Find|Ctrl+F", "&Replace|Ctrl+R", "-", "Join Square",
                   "-", "Du&plicate|Ctrl+D"}));
  EXPECT_EQ(Shown("View1"), (Items{"Scale>", "Full-screen preview", "-", "Grid", "Listing", "Statusbar", "Toolbars>",
                                   "-", "User blocks list"}));
  // The tags are the scale factors themselves, and PopupMenu1 below carries the same four under
  // its own captions.
  EXPECT_EQ(Shown("Scale1"), (Items{"x1#1", "x2#2", "x4#4", "x8#8"}));
  EXPECT_EQ(Shown("Toolbars1"), (Items{"Standard", "Special", "Alignment Palette", "User blocks"}));
  EXPECT_EQ(Shown("Window1"), (Items{"&Cascade", "&Tile", "&Arrange Icons", "&Minimize All"}));
  EXPECT_EQ(Shown("Help1"), (Items{"&Contents", "&About"}));
  EXPECT_EQ(Shown("PopupMenu1"), (Items{"x 1#1", "x 2#2", "x 4#4", "x 8#8"}));
  EXPECT_EQ(Shown("PopupMenu3"),
            (Items{"Align to Grid", "Align", "Size", "-", "Cut", "Copy", "Paste", "Delete|Shift+Del", "-",
                   "Duplicate|Ctrl+D", "Replace to>", "Insert >", "-", "Properties"}));
  EXPECT_EQ(Shown("MenuItem4"), (Items{"Block>", "Templates>"}));
  // Tags are not positions: Commentary is the fifth entry here but has tag 6. Block2 below adds
  // Text with tag 5, and the entries the two menus share keep the same tags.
  EXPECT_EQ(Shown("Block1"), (Items{"Rectangle#0", "Ellipse#1", "Rhomb#2", "Parallelogram#3", "Commentary#6",
                                    "Document#7", "Process#8", "Divider#9"}));
  EXPECT_EQ(Shown("Insert1"), (Items{"Block >", "Templates>"}));
  EXPECT_EQ(Shown("Block2"), (Items{"Rectangle#0", "Ellipse#1", "Rhomb#2", "Parallelogram#3", "Text#5",
                                    "Commentary#6", "Document#7", "Process#8", "Divider#9"}));
  // Both template menus are empty as long as no template folder has supplied entries.
  EXPECT_TRUE(Shown("Templates1").empty());
  EXPECT_TRUE(Shown("Templates2").empty());

  // Checks and enabling as the window starts.
  for (const char* name : {"x12", "x11", "Statusbar1", "Standart1"}) EXPECT_TRUE(Form.Action(name)->isChecked()) << name;
  for (const char* name : {"x22", "Grid1", "Listing", "Special1", "Align1"}) EXPECT_FALSE(Form.Action(name)->isChecked()) << name;
  // With no document window open there is nothing to save, close, export or tile. FileExportItem
  // is a submenu, so its menu action is the one disabled.
  for (const char* name : {"FileSaveItem", "FileSaveAsItem", "FileCloseItem", "FileExportItem", "WindowTileItem"})
    EXPECT_FALSE(Form.Action(name)->isEnabled()) << name;
}

TEST_F(MainMenus, ToolBarsHoldTheirButtonsInOrder) {
  // The alignment tags follow the stored codes, not the order on the bar: left is 1, center 0 and
  // right 2. The edit tests find the same 1 and 2 in a block's TextAlign.
  EXPECT_EQ(Bar("Standart"), (Items{"NewButton", "OpenButton", "SaveButton", "PrintButton", "-", "DeleteButton",
                                    "CutButton", "CopyButton", "PasteButton", "-", "FullScreen", "GridButton",
                                    "ScaleButton", "-", "TextAlignLeft#1", "TextAlignCenter#0", "TextAlignRight#2",
                                    "FontCombo", "-", "ListButton"}));
  // The numbers in the names do not follow the order of the buttons: 978 stands before 977, and
  // 975 comes last. The tags do run from 0 to 7 by place, which lets a test pick a button by its
  // index.
  EXPECT_EQ(Bar("AlignBar"), (Items{"ToolbarButton971#0", "ToolbarButton972#1", "ToolbarButton973#2", "ToolbarButton974#3", "-",
                                    "ToolbarButton976#4", "ToolbarButton978#5", "ToolbarButton977#6", "ToolbarButton975#7"}));
  EXPECT_EQ(Form.Action("PrintButton")->toolTip().toStdString(), "Print current document");
  EXPECT_EQ(Form.Action("FullScreen")->toolTip().toStdString(), "Display a full-screen priview of the block-diagram");
  EXPECT_EQ(Form.Action("ToolbarButton978")->toolTip().toStdString(), "Align vertical centers");
  // The form is not shown in this fixture, so isVisible() would be false for every bar. isHidden()
  // tells whether this bar itself was hidden.
  EXPECT_TRUE(Form.ToolBar("AlignBar")->isHidden());
  // A first start puts the alignment bar into the bottom dock.
  EXPECT_EQ(Form.toolBarArea(Form.ToolBar("AlignBar")), Qt::BottomToolBarArea);
}
