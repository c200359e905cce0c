// An error that a command raises ends the command with the error box, in our own code, before it
// can unwind through Qt's frames, which are built without exception clean-ups. The test program's
// application object is a plain one that catches nothing: an error that got past our code comes
// out of the Qt call that delivered the click.
#include "AppTitle.h"
#include "ChildDForm.h"
#include "EditorFixture.h"
#include "Main.h"

#include <QAction>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace {

// Answers every message box that opens, keeping what it said, after the box's own event loop
// has run for a while, as a user's click comes; WhileShown runs in that loop first.
class MessageBoxes : public QObject {
public:
  struct Shown {
    QString Caption, Text;
    QMessageBox::Icon Icon;
  };
  std::vector<Shown> Boxes;
  std::function<void()> WhileShown;

  MessageBoxes() {
    connect(&FTimer, &QTimer::timeout, this, [this] { Answer(); });
    FTimer.start(0);
  }

private:
  void Answer() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    if (WhileShown) std::exchange(WhileShown, nullptr)();
    if (++FTicks < 5) return;
    FTicks = 0;
    Boxes.push_back({box->windowTitle(), box->text(), box->icon()});
    box->done(QMessageBox::Ok);
  }

  QTimer FTimer;
  int FTicks = 0;
};

class CommandErrors : public ::testing::Test {
protected:
  FakeDialogs Dialogs;
  TMainForm Form{Dialogs};
  TempFolder Folder;
  TChildD* Child = nullptr;

  void SetUp() override {
    Child = ShowNewDocumentWindow(Form);
    ASSERT_NE(Child, nullptr);
  }

  // Qt's own state after the command: no widget keeps the mouse, no menu stays open.
  void ExpectQtSettled() {
    Settle();
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  }
};

// Each way a user gives the Save command, to a document without a name saved into a folder that
// does not exist.
const struct {
  const char* Name;
  std::function<void(TMainForm&)> Give;
} SaveWays[] = {
    {"the action", [](TMainForm& f) { f.Action("FileSaveItem")->trigger(); }},
    {"the tool button",
     [](TMainForm& f) {
       QWidget* button = f.ToolBar("Standart")->widgetForAction(f.Action("SaveButton"));
       QTest::mouseClick(button, Qt::LeftButton);
     }},
    {"the File menu",
     [](TMainForm& f) {
       f.FileItem->popup(f.mapToGlobal(QPoint(20, 20)));
       Settle();
       QAction* save = f.Action("FileSaveItem");
       QTest::mouseClick(f.FileItem, Qt::LeftButton, {}, f.FileItem->actionGeometry(save).center());
     }},
};

TEST_F(CommandErrors, AFailedSaveShowsItsErrorOnceEachTimeAndKeepsTheWork) {
  for (const auto& way : SaveWays) {
    SCOPED_TRACE(way.Name);
    ChildDLogic& doc = Child->Logic();
    doc.FModified = true;
    const std::string target = Folder.Path("no/such/folder/x.qvd");
    MessageBoxes boxes;
    for (int time = 1; time <= 2; ++time) {
      Dialogs.SaveAnswers = {SaveFileAnswer{target, 1}};
      ASSERT_NO_THROW(way.Give(Form));
      ExpectQtSettled();
      ASSERT_EQ(boxes.Boxes.size(), static_cast<size_t>(time));
      EXPECT_EQ(boxes.Boxes.back().Caption.toStdString(), ApplicationTitle);
      EXPECT_EQ(boxes.Boxes.back().Text.toStdString(), "Cannot create file " + target);
      EXPECT_EQ(boxes.Boxes.back().Icon, QMessageBox::Critical);
      EXPECT_TRUE(doc.FModified);
      EXPECT_TRUE(doc.FFileName.empty());
    }
  }
}

// The activation of a menu can arrive after the menu has closed, so that the active window is a
// menu on its way out: the error box must not go to that menu, which would take the box along.
TEST_F(CommandErrors, TheErrorBoxDoesNotGoToAClosingMenu) {
  auto* menu = new QMenu(&Form);
  menu->addAction("Item");
  menu->popup(Form.mapToGlobal(QPoint(40, 40)));
  menu->close();
  QApplication::setActiveWindow(menu);
  ASSERT_EQ(QApplication::activeWindow(), menu);
  Child->Logic().FModified = true;
  const std::string target = Folder.Path("no/such/folder/x.qvd");
  Dialogs.SaveAnswers = {SaveFileAnswer{target, 1}};
  MessageBoxes boxes;
  boxes.WhileShown = [menu] { delete menu; };
  Form.Action("FileSaveItem")->trigger();
  ExpectQtSettled();
  ASSERT_EQ(boxes.Boxes.size(), 1u);
  EXPECT_EQ(boxes.Boxes[0].Text.toStdString(), "Cannot create file " + target);
}

// A document window handing an event to its logic: a view larger than the biggest picture.
TEST_F(CommandErrors, AnEventTheDocumentWindowCannotTakeShowsItsError) {
  MessageBoxes boxes;
  ASSERT_NO_THROW(Child->resize(20000, 20000));
  ExpectQtSettled();
  ASSERT_EQ(boxes.Boxes.size(), 1u);
  EXPECT_EQ(boxes.Boxes[0].Caption.toStdString(), ApplicationTitle);
  EXPECT_EQ(boxes.Boxes[0].Text.toStdString(), "The picture of 20000 by 20000 pixels is too large");
  // The window goes on, and takes the next size it can.
  Child->resize(300, 200);
  Settle();
  EXPECT_EQ(Child->Logic().ClientWidth(), 300);
  EXPECT_EQ(boxes.Boxes.size(), 1u);
}

}  // namespace
