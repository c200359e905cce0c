// Plug-in items, template menus and the full-screen preview on the real main window offscreen.
#include "ChildDForm.h"
#include "EditorFixture.h"
#include "FullViewForm.h"
#include "Main.h"
#include "RasterCanvas.h"

#include <QAction>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Runs the main window with real plug-in libraries, template folders on disk and the modal
// preview. Plug-ins and templates are read from a folder and become menu entries, and triggering
// an entry opens or changes a document, which is then inspected. Imports and the preview block
// inside their own event loop, so timers set up before the trigger act as the user from within it.
// The form is shown before each test.
class MainPlugins : public ::testing::Test {
protected:
  FakeDialogs Dialogs;
  TMainForm Form{Dialogs};
  TempFolder Folder;

  void SetUp() override { Form.show(); }
  QMenu* Menu(const char* name) { return Form.findChild<QMenu*>(name); }
  // Returns the entries without separators, so that indexes count real items.
  static std::vector<QAction*> Items(QMenu* menu) {
    std::vector<QAction*> items;
    for (QAction* a : menu->actions())
      if (!a->isSeparator()) items.push_back(a);
    return items;
  }
  // A menu's tree as text, sub-menus in brackets.
  static std::string Tree(QMenu* menu) {
    // Recurses into submenus and gives leaves their tag, as in "Flow[if#0 Loops[while#1]]". A leaf
    // without a tag would also read as "#0".
    std::string text;
    for (QAction* a : Items(menu)) {
      text += (text.empty() ? "" : " ") + a->text().toStdString();
      if (a->menu()) text += "[" + Tree(a->menu()) + "]";
      else text += "#" + std::to_string(a->data().toInt());
    }
    return text;
  }
};

}  // namespace

TEST_F(MainPlugins, TheBuiltPlugInShowsUnderImport) {
  // The test loads nothing itself, so this entry comes from the form's own start.
  std::vector<QAction*> items = Items(Menu("Import1"));
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0]->text(), "Corvenna");
  EXPECT_EQ(items[0]->statusTip(), "Import Corvenna and convert it into block-diagram.");
  EXPECT_EQ(items[0]->data().toInt(), 0);
  ASSERT_EQ(Form.PlugInList.size(), 1u);
}

TEST_F(MainPlugins, TheBuiltPlugInsRoutinesOpenAsDocumentWindows) {
  const std::string unit = Folder.Path("Unit1.pas");
  // The stream is a temporary that closes at the end of the statement, so the whole file is on
  // disk before the plug-in reads it. Binary mode keeps the line ends as written.
  std::ofstream(unit, std::ios::binary) << "unit Unit1;\r\ninterface\r\nimplementation\r\n"
                                           "procedure Step;\r\nbegin\r\n  Go;\r\nend;\r\nend.\r\n";
  // Answers the plug-in's two dialogs as a user would; gives up on a dialog that never comes.
  int step = 0;
  const auto start = std::chrono::steady_clock::now();
  QTimer driver;
  // trigger() below does not return until the dialogs are closed, so they are answered from a
  // timer that keeps firing in their event loops.
  QObject::connect(&driver, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    // After 20 seconds each tick closes whatever dialog is open. The trigger can then return, and
    // the test fails on step instead of hanging.
    if (std::chrono::steady_clock::now() - start > std::chrono::seconds(20)) {
      if (modal) modal->close();
      return;
    }
    // The timer may fire again while an answered dialog is still up. The step number makes sure
    // each dialog is answered once.
    if (auto* open = qobject_cast<QFileDialog*>(modal); open && step == 0) {
      open->findChild<QLineEdit*>("fileNameEdit")->setText(QString::fromStdString(unit));
      // accept is protected in QFileDialog, so it is called by name. Queuing lets this handler
      // finish before the dialog closes.
      QMetaObject::invokeMethod(open, "accept", Qt::QueuedConnection);
      step = 1;
    } else if (modal && step == 1 && modal->findChild<QListWidget*>()) {
      modal->findChild<QListWidget*>()->selectAll();
      for (QPushButton* b : modal->findChildren<QPushButton*>())
        if (b->text() == "OK") QMetaObject::invokeMethod(b, "click", Qt::QueuedConnection);
      step = 2;
    }
  });
  driver.start(20);
  Items(Menu("Import1"))[0]->trigger();
  driver.stop();
  EXPECT_EQ(step, 2);
  ChildDLogic* opened = Form.ActiveDocument();
  ASSERT_NE(opened, nullptr);
  // The document is named after the routine, not the unit: procedure Step in Unit1.pas gives
  // Step.qvd in the same folder.
  EXPECT_EQ(opened->Caption(), Folder.Path("Step.qvd"));
  EXPECT_FALSE(opened->FModified);
  EXPECT_GT(opened->FVorm->GetCount(), 0);
}

TEST_F(MainPlugins, AnImportOpensWhatThePlugInWroteThroughLoadFile) {
  for (const auto& [library, path] :
       {std::pair{"PlugInAlpha.so", "plugin/a.so"}, std::pair{"PlugInBeta.so", "plugin/more/b.so"}}) {
    // One library goes directly into the plug-in folder and one into a subfolder, so finding both
    // shows that the search goes down the tree.
    fs::create_directories((Folder.Root() / path).parent_path());
    fs::copy_file(fs::path(TEST_LIBRARIES) / library, Folder.Root() / path);
  }
  Form.LoadPlugins(Folder.Path("plugin"));
  std::vector<QAction*> items = Items(Menu("Import1"));
  // Two entries, not three: loading another folder replaces the plug-in found at the start.
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0]->text(), "Alpha");
  EXPECT_EQ(items[1]->text(), "Beta");
  EXPECT_EQ(items[1]->statusTip(), "Imports for Beta");

  const std::string written = Folder.Path("Routine.qvd");
  WriteDiagram(written, {"begin", "end"});
  // The variable tells the test library which file to hand back. It is removed right after the
  // import so that no later one sees it.
  setenv("FLORIVANT_TEST_IMPORT", written.c_str(), 1);
  items[1]->trigger();
  unsetenv("FLORIVANT_TEST_IMPORT");
  ChildDLogic* opened = Form.ActiveDocument();
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(opened->Caption(), written);
  EXPECT_EQ(BlockTexts(*opened->FVorm), (std::vector<std::string>{"begin", "end"}));
}

TEST_F(MainPlugins, BothTemplateMenusMirrorTheFoldersAndInsertFromThem) {
  QMenu* replace = Menu("Templates1");
  QMenu* insert = Menu("Templates2");
  EXPECT_FALSE(replace->menuAction()->isVisible());
  EXPECT_FALSE(insert->menuAction()->isVisible());
  for (const char* name : {"Flow/if.qvd", "Flow/Loops/while.qvd"}) {
    fs::create_directories((Folder.Root() / name).parent_path());
    WriteDiagram(Folder.Path(name), {name});
  }
  Form.LoadTemplates(Folder.Root().string());
  EXPECT_EQ(Tree(replace), Tree(insert));
  // Templates are numbered through the whole tree and folders take no number, so while gets 1
  // although it is first in its own menu.
  EXPECT_EQ(Tree(insert), "Flow[if#0 Loops[while#1]]");
  EXPECT_TRUE(insert->menuAction()->isVisible());

  Form.Logic().FileNewItemClick();
  // Walks from Flow to its second entry, Loops, and triggers the first template there. A document
  // has to be open to receive the blocks.
  Items(Items(Items(insert)[0]->menu())[1]->menu())[0]->trigger();
  EXPECT_EQ(BlockTexts(*Form.ActiveDocument()->FVorm), (std::vector<std::string>{"Flow/Loops/while.qvd"}));

  // A folder that does not exist empties both menus and hides them again.
  Form.LoadTemplates(Folder.Path("none"));
  EXPECT_TRUE(Items(insert).empty());
  EXPECT_FALSE(replace->menuAction()->isVisible());
}

TEST_F(MainPlugins, ThePreviewCoversTheScreenPansZoomsAndClosesOnEsc) {
  Form.Logic().FileNewItemClick();
  ChildDLogic& document = *Form.ActiveDocument();
  document.SetOrigin({100, 100});
  bool checked = false;
  // Queued before the trigger and run inside the preview's event loop. A failed ASSERT would leave
  // just this lambda, so checked records that the body got past it.
  QTimer::singleShot(0, [&] {
    auto* preview = qobject_cast<TFullViewForm*>(QApplication::activeModalWidget());
    ASSERT_EQ(preview, Form.FullViewForm);
    checked = true;
    EXPECT_TRUE(preview->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(preview->size(), preview->screen()->geometry().size());
    EXPECT_EQ(preview->Logic().Image().Width(), preview->screen()->geometry().width());
    EXPECT_NE(QApplication::overrideCursor(), nullptr);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(300, 300), QPointF(300, 300), Qt::MiddleButton,
                      Qt::MiddleButton, Qt::NoModifier);
    QApplication::sendEvent(preview, &press);
    // A move names no button as its cause; the held middle button is given in the button state,
    // and that is what marks it as a drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(330, 310), QPointF(330, 310), Qt::NoButton, Qt::MiddleButton,
                     Qt::NoModifier);
    QApplication::sendEvent(preview, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(330, 310), QPointF(330, 310), Qt::MiddleButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(preview, &release);
    preview->findChild<QAction*>("x41")->trigger();
    QTest::keyClick(preview, Qt::Key_Escape);
  });
  Form.Action("FullScreen")->trigger();
  EXPECT_TRUE(checked);
  EXPECT_FALSE(Form.FullViewForm->isVisible());
  // Scale and origin chosen in the preview are carried over to the document. The drag went by (30,
  // 10), so the origin moves from (100, 100) to (70, 90).
  EXPECT_EQ(document.FScale, 4);
  EXPECT_EQ(document.FOrigin, (TPoint{70, 90}));
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(MainPlugins, TheViewMenuItemShowsThePreviewOnlyOverADocumentWindow) {
  int shown = 0;
  auto closeWhenShown = [&] {
    QTimer::singleShot(0, [&] {
      // With no preview open the callback returns without counting or sending a key.
      if (QApplication::activeModalWidget() != Form.FullViewForm) return;
      ++shown;
      QTest::keyClick(Form.FullViewForm, Qt::Key_Escape);
    });
  };
  closeWhenShown();
  Form.FullScreenClick();
  // Lets the first callback run while there is still no document. Left pending, it could fire
  // during the second half and upset the count.
  Settle();
  EXPECT_EQ(shown, 0);
  Form.Logic().FileNewItemClick();
  closeWhenShown();
  Form.Action("Fullscreenpreview1")->trigger();
  EXPECT_EQ(shown, 1);
  // Esc ends the preview as accepted, where a plain QDialog would report a rejection.
  EXPECT_EQ(Form.FullViewForm->result(), QDialog::Accepted);
}
