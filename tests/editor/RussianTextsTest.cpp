/*
 * Checks the table of Russian texts and what happens when it is applied to the program's windows.
 * The table is first examined by itself, for repeated keys and for the order of its entries; then
 * it is applied to real forms, whose captions, hints, columns and filters are read back. Applying
 * also overwrites message texts shared by the whole program, so tests that apply the full table
 * first save them and restore them at the end. A key that finds no target is returned as a problem
 * line, and the tests read these lines to tell a mistyped key from a dialog that was never
 * created.
 */
#include "EditorFixture.h"
#include "ListCells.h"
#include "Main.h"
#include "OptionsWindow.h"
#include "QtDialogs.h"
#include "SizeWindow.h"
#include "ToolBarPlaces.h"
#include "UBLView.h"
#include "RussianInterface.h"
#include "RussianTexts.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QRegularExpression>
#include <QToolBar>
#include <QTreeView>

#include <gtest/gtest.h>

#include <set>

namespace {

// The messages the table replaces are the program's; each test leaves them as it found them.
class KeepMessages {
public:
  ~KeepMessages() {
    SCannotDelete = FCannotDelete;
    SListModified = FListModified;
  }

private:
  // The copies are taken when the object is made, so it has to exist before the table is applied.
  std::string FCannotDelete = SCannotDelete, FListModified = SListModified;
};

class RussianTexts : public ::testing::Test {
protected:
  // Declared first and so destroyed last: the messages are put back once the form is gone.
  KeepMessages Messages;
  FakeDialogs Dialogs;
  TMainForm Form{Dialogs};

  QString Text(const char* name) const { return Form.Action(name)->text(); }
};

TEST(RussianTextTable, HoldsEveryEntryOnceInFormOrder) {
  const std::vector<TextTableEntry> table = RussianTextTable();
  EXPECT_EQ(table.size(), 286u);
  std::set<QString> keys;
  for (const TextTableEntry& e : table) EXPECT_TRUE(keys.insert(e.Key).second) << e.Key.toStdString();
  // Forms come in the order the table assigns them; the message constants stand with the list window.
  int formIndex = 0;
  // The form index only moves forward. An entry whose form was already passed finds no match
  // further on, the index reaches 10, and the check below fails with that key.
  for (const TextTableEntry& e : table) {
    // Entries with neither component nor property are message constants and belong to no form. A
    // form's own caption has an empty component but does name a property, so it is still checked.
    if (e.Component.isEmpty() && e.Property.isEmpty()) continue;
    while (formIndex < 10 && e.Form != TranslatedForms[formIndex]) ++formIndex;
    ASSERT_LT(formIndex, 10) << e.Key.toStdString() << " stands out of its form's order";
  }
}

TEST(RussianTextsOnTheForms, EveryKeyNamesARealComponentOfTheRightKind) {
  TestApplication();
  QtDialogs dialogs;
  TMainForm form(dialogs);
  dialogs.SetParent(&form);
  // The dialogs must exist before the table is applied, or each of their keys would be reported as
  // a problem.
  dialogs.CreateForms();
  KeepMessages messages;
  const QStringList problems = ApplyRussianTexts(form);
  EXPECT_TRUE(problems.isEmpty()) << problems.join("\n").toStdString();
  EXPECT_EQ(SCannotDelete, "Не могу удалить пользовательский блок, пока есть открытые блок-схемы.");
  EXPECT_EQ(SListModified, "Список пользовательских блоков был изменен. Сохранить изменения?");
  // The Options window's caption is empty. Qt would give the desktop the program's name for an
  // empty title, so it goes there as a blank.
  const QString options = dialogs.OptionsForm().windowTitle();
  EXPECT_FALSE(options.isEmpty());
  EXPECT_TRUE(options.trimmed().isEmpty()) << options.toStdString();
  EXPECT_EQ(dialogs.SizeF().windowTitle(), "Размеры");
}

TEST_F(RussianTexts, CaptionsItemsColumnsAndFieldsAsTheTableSays) {
  ApplyRussianTexts(Form);
  EXPECT_EQ(Form.windowTitle(), "Квендрел");
  EXPECT_EQ(Form.FileItem->title(), "&Файл");
  EXPECT_EQ(Text("JoinSquare1"), "Объединить квадарты.");
  // The connector's caption begins with a Latin C.
  EXPECT_EQ(Text("Page1"), "C\u043eединитель");
  EXPECT_EQ(Text("Paste1"), "Вставить");
  EXPECT_EQ(Form.findChild<QMenu*>("Insert1")->title(), "Вставить");
  EXPECT_EQ(ColumnCaption(Form.ListView1, 2), "Размеры");
  EXPECT_EQ(Form.Action("ToolButton9")->toolTip(), "Выделить объекты");
  EXPECT_EQ(Form.Logic().FOpenFilter, "Блок-схемы(*.qvd)|*.qvd|Все файлы|*.*");
  // The translation goes into the logic's own filter; the constant keeps its English text.
  EXPECT_EQ(std::string(MainFormLogic::DiagramFilter), "Block-diagrams files  (*.qvd)|*.qvd|All files (*.*)|*.*");
  Form.Logic().FileNewItemClick();
  EXPECT_EQ(Form.Logic().FNewCaption, "Блок-схема №");
  // The new window's caption is the translated prefix followed by its number, here 1.
  EXPECT_EQ(Form.DocumentWindows().front()->Caption(), "Блок-схема №1");
}

TEST_F(RussianTexts, OnlyTheUserBlockButtonsThatExistGetThePrefixedHint) {
  QAction* before = Form.UserBlocks->addAction("Decision");
  before->setToolTip("Decision");
  // The hint is built around the one the button already has, so Decision becomes the prefix with
  // \"Decision\" in quotes. Buttons added afterwards keep their plain hint until the table is
  // applied again.
  ApplyRussianTexts(Form);
  QAction* after = Form.UserBlocks->addAction("Later");
  after->setToolTip("Later");
  EXPECT_EQ(before->toolTip(), "Создать объект \"Decision\"");
  EXPECT_EQ(after->toolTip(), "Later");
}

TEST_F(RussianTexts, ReachTheToolBarsThatFloat) {
  QToolBar* standart = Form.ToolBar("Standart");
  QToolBar* align = Form.ToolBar("AlignBar");
  ToolBarRead floating;
  floating.Visible = true;
  // Visible with dock 0 makes a bar float as a window of its own. The two assertions below confirm
  // this before the texts are applied, so the test can't pass with docked bars.
  floating.Dock = 0;
  PlaceToolBars(Form, {{standart, floating}, {align, floating}});
  ASSERT_TRUE(standart->isWindow());
  ASSERT_TRUE(align->isWindow());
  // The fixture makes no dialogs: only the main window's own keys must all be found.
  const QStringList problems = ApplyRussianTexts(Form).filter(QRegularExpression("^MainForm\\."));
  EXPECT_TRUE(problems.isEmpty()) << problems.join("\n").toStdString();
  EXPECT_EQ(standart->windowTitle(), "Стандартные.");
  EXPECT_EQ(align->toolTip(), "Панель выравнивания");
  EXPECT_EQ(Form.Action("NewButton")->toolTip(), "Создать новый файл");
  EXPECT_EQ(Form.Action("ToolbarButton971")->toolTip(), "Выровнять по левому краю");
  EXPECT_EQ(Form.FontCombo->toolTip(), "Выбрать шрифт для всех объектов");
}

TEST(RussianTextTableApply, ReportsKeysThatNameNothingOrTheWrongKind) {
  TestApplication();
  QWidget form;
  form.setObjectName("AlignF");
  auto* action = new QAction(&form);
  action->setObjectName("Item");
  const std::vector<TextTableEntry> table = {
      {"AlignF.Missing.Caption", "AlignF", "Missing", "Caption", "x"},
      {"AlignF.Item.Items[0]", "AlignF", "Item", "Items[0]", "x"},
      {"About.Caption", "About", "", "Caption", "x"},
      {"AlignF.Item.Caption", "AlignF", "Item", "Caption", "ok"},
  };
  TextTargets targets;
  targets.Forms["AlignF"] = &form;
  // Three entries fail in different ways: no such component, a list item asked of an action, and a
  // form that isn't among the targets. The problems keep the table's order, and the last entry is
  // still applied after the failures before it.
  const QStringList problems = ApplyTextTable(table, targets);
  ASSERT_EQ(problems.size(), 3);
  EXPECT_TRUE(problems[0].startsWith("AlignF.Missing.Caption"));
  EXPECT_TRUE(problems[1].startsWith("AlignF.Item.Items[0]"));
  EXPECT_TRUE(problems[2].startsWith("About.Caption"));
  EXPECT_EQ(action->text(), "ok");
}

}  // namespace
