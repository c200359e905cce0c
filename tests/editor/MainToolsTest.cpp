// The Special tool bar's buttons, the long press and the palette in a real main window offscreen.
#include "EditorFixture.h"
#include "Main.h"
#include "MainTools.h"
#include "MenuForm.h"
#include "Types.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

// Sends real mouse events to the Special bar's buttons and checks three things against each other:
// the chosen tool in the form's logic, the buttons that stay down, and the palette window. A click
// picks a tool; holding a link button starts a timer whose tick opens the palette, and a choice
// there is written back to the same tool state. A document is open throughout.
class MainToolsWidgets : public ::testing::Test {
protected:
  FakeDialogs Dialogs;
  TMainForm Form{Dialogs};
  // These two refer to objects inside Form, so they have to be declared after it.
  ToolChoice& Tools = Form.Logic().FTools;
  TMenuF& Palette = Form.Tools().MenuF();

  void SetUp() override {
    Form.show();
    Form.Logic().FileNewItemClick();
    Settle();
  }
  // Mouse events need the widget on the bar and not its action, so the button is looked up from
  // the action's name.
  QToolButton* Button(const char* name) {
    return qobject_cast<QToolButton*>(Form.Special->widgetForAction(Form.Action(name)));
  }
  std::vector<QString> DownButtons() {
    std::vector<QString> down;
    for (QAction* a : Form.Special->actions())
      if (a->isChecked()) down.push_back(a->objectName());
    return down;
  }
};

TEST_F(MainToolsWidgets, AClickChoosesTheToolAndLeavesOnlyItsButtonDown) {
  QTest::mouseClick(Button("ToolButton21"), Qt::LeftButton);
  EXPECT_EQ(Tools.FTool, etBlock);
  EXPECT_EQ(Tools.FBlockKind, bkDocument);
  EXPECT_EQ(DownButtons(), std::vector<QString>{"ToolButton21"});
  // A second click must not release the button: one tool stays chosen.
  QTest::mouseClick(Button("ToolButton21"), Qt::LeftButton);
  EXPECT_EQ(DownButtons(), std::vector<QString>{"ToolButton21"});
  QTest::mouseClick(Button("ToolButton15"), Qt::LeftButton);
  EXPECT_EQ(Tools.FTool, etLink);
  EXPECT_EQ(DownButtons(), std::vector<QString>{"ToolButton15"});
  // A quick click must leave no timer running, or the palette would open later with nothing held.
  EXPECT_FALSE(Form.Tools().Timer1().isActive());
  EXPECT_FALSE(Palette.isVisible());
}

TEST_F(MainToolsWidgets, AHeldLinkButtonOpensThePaletteWithoutAClick) {
  QTest::mouseClick(Button("ToolButton12"), Qt::LeftButton);
  ASSERT_EQ(Tools.FBlockKind, bkSquare);
  QTimer& timer = Form.Tools().Timer1();
  EXPECT_EQ(timer.interval(), 500);
  // The test needs no half second: the tick comes at the next turn of the loop.
  timer.setInterval(0);
  QToolButton* link = Button("ToolButton15");
  QTest::mousePress(link, Qt::LeftButton);
  // The press alone already starts the timer, chooses the tool and moves the down state, before
  // any release.
  EXPECT_TRUE(timer.isActive());
  EXPECT_EQ(Tools.FTool, etLink);
  EXPECT_EQ(DownButtons(), std::vector<QString>{"ToolButton15"});
  Settle();
  ASSERT_TRUE(Palette.isVisible());
  EXPECT_FALSE(timer.isActive());
  EXPECT_TRUE(Palette.ToolBar1->isVisible());
  EXPECT_FALSE(Palette.ToolBar2->isVisible());
  EXPECT_EQ(Palette.size(), QSize(28, 92));
  // A first start docks the Special bar on the left, where the palette opens above the point.
  ASSERT_EQ(Form.toolBarArea(Form.Special), Qt::LeftToolBarArea);
  // The palette's lower left corner sits at the point (8, 8) inside the button, so its top is that
  // point less the height of 92.
  EXPECT_EQ(Palette.pos(), link->mapToGlobal(QPoint(8, 8)) - QPoint(0, 92));
  // The release comes after the palette has opened and must not count as a click on the button.
  QTest::mouseRelease(link, Qt::LeftButton);
  EXPECT_EQ(Tools.FBlockKind, bkSquare) << "no click followed";
  EXPECT_EQ(Tools.FTool, etLink);

  QTest::mouseClick(Palette.ToolBar1->widgetForAction(Palette.findChild<QAction*>("ToolButton3")), Qt::LeftButton);
  EXPECT_EQ(Tools.LinkStyleImage, 9);
  EXPECT_FALSE(Palette.isVisible());
  // A link style was chosen, so the bend point picture keeps its value.
  EXPECT_EQ(Tools.LinkPointImage, 11);
}

TEST_F(MainToolsWidgets, APressOnABendPointButtonReleasesTheUserBlockButtons) {
  auto block = std::make_unique<TUserBlock>();
  block->Name = "ub";
  block->AddPoint({0, 0});
  block->AddPoint({100, 50});
  block->AddPoint({0, 100});
  Form.Logic().FUserBlockList->Add(std::move(block));
  // The block was added straight to the list, so the buttons have to be rebuilt before there is
  // one to press.
  Form.RebuildUserBlockButtons();
  QAction* userButton = Form.UserBlocks->actions().first();
  userButton->trigger();
  ASSERT_TRUE(userButton->isChecked());
  EXPECT_EQ(Tools.FBlockKind, bkFirstUserBlock);
  // Pressing without releasing shows that the user block button is let go on the press itself.
  QTest::mousePress(Button("ToolButton16"), Qt::LeftButton);
  EXPECT_FALSE(userButton->isChecked());
  EXPECT_EQ(DownButtons(), std::vector<QString>{"ToolButton16"});
  EXPECT_EQ(Tools.FTool, etLinkPoint);
  QTest::mouseRelease(Button("ToolButton16"), Qt::LeftButton);
}

TEST_F(MainToolsWidgets, ThePaletteForwardsItsChoicesAndClosesWhenLeft) {
  // The flag picks the bar: false shows ToolBar2 with the bend points, true shows ToolBar1 with
  // the link styles.
  Form.Tools().ShowPalette(false, {100, 100, 128, 148});
  ASSERT_TRUE(Palette.isVisible());
  EXPECT_FALSE(Palette.ToolBar1->isVisible());
  QTest::mouseClick(Palette.ToolBar2->widgetForAction(Palette.findChild<QAction*>("ToolButton8")), Qt::LeftButton);
  EXPECT_EQ(Tools.LinkPointImage, 12);
  EXPECT_FALSE(Palette.isVisible());

  Form.Tools().ShowPalette(true, {100, 100, 128, 192});
  // The palette is made active first so that activating the main form takes the focus away from
  // it. It closes then, and the link style stays at 7.
  QApplication::setActiveWindow(&Palette);
  QApplication::setActiveWindow(&Form);
  Settle();
  EXPECT_FALSE(Palette.isVisible());
  EXPECT_EQ(Tools.LinkStyleImage, 7);
}

TEST_F(MainToolsWidgets, TheObjectListResetsTheCursorAndTheStatusBar) {
  auto* panel = new QLabel("(10, 20)");
  Form.statusBar()->addWidget(panel);
  // A temporary message hides widgets added this way, so it is cleared before the panel can be
  // seen.
  Form.statusBar()->clearMessage();
  Settle();
  ASSERT_TRUE(panel->isVisible());
  QApplication::setOverrideCursor(Qt::CrossCursor);
  QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  // Item views get their mouse events through the viewport, so the move is sent there and not to
  // the tree itself.
  QApplication::sendEvent(Form.ListView1->viewport(), &move);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_FALSE(panel->isVisible());
}

}  // namespace
