// The real document window hands Qt's input to its logic in the order the logic expects.
#include "ChildDForm.h"
#include "EditorFixture.h"
#include "InPlaceEditor.h"
#include "Main.h"

#include <QLabel>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

class Input : public ::testing::Test {
protected:
  void SetUp() override {
    Window = ShowNewDocumentWindow(Form);
    // A failed assertion here also keeps the test body from running, so the tests can use Window
    // and Doc without checking them.
    ASSERT_NE(Window, nullptr);
    Doc = &Window->Logic();
  }
  // Turns a document point into widget pixels with the current origin and zoom, so it has to be
  // called again after either changes.
  QPoint Px(TPoint doc) const {
    const TPoint p = Doc->DocToScreen(doc);
    return {p.X, p.Y};
  }

  // Form receives Dialogs when it is built, so Dialogs is declared first and destroyed last.
  FakeDialogs Dialogs;
  TMainForm Form{Dialogs};
  TChildD* Window = nullptr;
  ChildDLogic* Doc = nullptr;
};

}  // namespace

TEST_F(Input, DoubleClickOnABlockOpensTheEditorOnItWithTheEditTool) {
  TVormObj* a = AddBlock(*Doc->FVorm, bkSquare, {20, 20, 100, 60}, "text");
  Doc->PaintDocument();
  // Qt's order: press, release, double-click in place of the second press, release.
  QTest::mouseClick(Window, Qt::LeftButton, Qt::NoModifier, Px({60, 40}));
  QTest::mouseDClick(Window, Qt::LeftButton, Qt::NoModifier, Px({60, 40}));
  QTest::mouseRelease(Window, Qt::LeftButton, Qt::NoModifier, Px({60, 40}));
  // Nothing selected this tool beforehand; the double-click itself switches to it.
  EXPECT_EQ(Form.Logic().FTools.FTool, etEditText);
  EXPECT_TRUE(Doc->MemoVisible());
  EXPECT_EQ(Doc->FEditObj, a);
  EXPECT_TRUE(Window->Memo()->isVisible());
  // The release that follows the double-click must not leave a drag behind the open editor.
  EXPECT_EQ(Doc->FMouseState, msNone);
}

TEST_F(Input, DoubleClickOnALinkCyclesItsArrowsOnce) {
  TVorm& v = *Doc->FVorm;
  TVormObj* a = AddBlock(v, bkSquare, {20, 20, 60, 40});
  TVormObj* b = AddBlock(v, bkSquare, {120, 20, 160, 40});
  TVormObj* l = AddLink(v, a, b);
  // The point lies midway between the two blocks, on the link and on neither of them.
  QTest::mouseClick(Window, Qt::LeftButton, Qt::NoModifier, Px({90, 30}));
  QTest::mouseDClick(Window, Qt::LeftButton, Qt::NoModifier, Px({90, 30}));
  QTest::mouseRelease(Window, Qt::LeftButton, Qt::NoModifier, Px({90, 30}));
  // The gesture brings a click and a double-click to the same link, yet the style may advance by
  // one step only.
  EXPECT_EQ(l->AsLink()->Data.Style, 1);
  EXPECT_EQ(Doc->FSelection, std::vector<TVormObj*>{l});
}

TEST_F(Input, ADragMovesABlockAndTheStatusBarShowsThePoint) {
  TVormObj* a = AddBlock(*Doc->FVorm, bkSquare, {20, 20, 100, 60});
  // The status bar follows the pointer without any button held.
  QTest::mouseMove(Window, Px({50, 50}));
  auto* panel0 = Form.statusBar()->findChild<QLabel*>("StatusPanel0");
  ASSERT_NE(panel0, nullptr);
  EXPECT_EQ(panel0->text(), "(50, 50)");
  QTest::mousePress(Window, Qt::LeftButton, Qt::NoModifier, Px({50, 50}));
  EXPECT_EQ(Doc->FMouseState, msMove);
  // The event is built by hand so that its state says the left button is still down. A move
  // without it would end the drag.
  QMouseEvent move(QEvent::MouseMove, Px({60, 55}), Window->mapToGlobal(Px({60, 55})), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(Window, &move);
  EXPECT_EQ(Doc->FMouseState, msMove);
  QTest::mouseRelease(Window, Qt::LeftButton, Qt::NoModifier, Px({60, 55}));
  // The drag went from (50, 50) to (60, 55), so each side shifts by 10 across and 5 down.
  EXPECT_EQ(a->AsBlock()->Data.Rect, (TRect{30, 25, 110, 65}));
  EXPECT_TRUE(Doc->FModified);
}

// A release over another window never arrives here. The next move with no button held is the only
// sign of it, and the drag is then dropped without moving the block.
TEST_F(Input, AMoveWithoutTheButtonEndsADragWhoseReleaseWentElsewhere) {
  TVormObj* a = AddBlock(*Doc->FVorm, bkSquare, {20, 20, 100, 60});
  QTest::mousePress(Window, Qt::LeftButton, Qt::NoModifier, Px({50, 50}));
  ASSERT_EQ(Doc->FMouseState, msMove);
  QMouseEvent move(QEvent::MouseMove, Px({80, 70}), Window->mapToGlobal(Px({80, 70})), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(Window, &move);
  EXPECT_EQ(Doc->FMouseState, msNone);
  EXPECT_EQ(a->AsBlock()->Data.Rect, (TRect{20, 20, 100, 60}));
}

TEST_F(Input, TheContextMenuOpensAfterTheRightButtonsRelease) {
  QSignalSpy requests(Window, &TChildD::ContextMenuRequested);
  const QPoint at = Px({70, 45});
  QTest::mousePress(Window, Qt::RightButton, Qt::NoModifier, at);
  // The menu event is sent between press and release. It must be held back, since the logic has to
  // see the release before a menu takes over the input.
  QContextMenuEvent menu(QContextMenuEvent::Mouse, at, Window->mapToGlobal(at));
  QApplication::sendEvent(Window, &menu);
  EXPECT_EQ(requests.count(), 0);
  // The press is recorded in window pixels, not in document coordinates.
  EXPECT_EQ(Doc->FDownPoint, (TPoint{at.x(), at.y()}));
  QTest::mouseRelease(Window, Qt::RightButton, Qt::NoModifier, at);
  ASSERT_EQ(requests.count(), 1);
  EXPECT_EQ(requests[0][0].toPoint(), Window->mapToGlobal(at));
  // Asked for from the keyboard, it opens at once.
  QContextMenuEvent key(QContextMenuEvent::Keyboard, at, Window->mapToGlobal(at));
  QApplication::sendEvent(Window, &key);
  EXPECT_EQ(requests.count(), 2);
  while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
  Settle();
}

TEST_F(Input, ArrowKeysReachTheLogicAndPassThroughTheOpenEditor) {
  TVormObj* a = AddBlock(*Doc->FVorm, bkSquare, {20, 20, 100, 60}, "x");
  Doc->FSelection = {a};
  Window->setFocus();
  QTest::keyClick(Window, Qt::Key_Right, Qt::ControlModifier);
  EXPECT_EQ(a->AsBlock()->Data.Rect, (TRect{21, 20, 101, 60}));
  // Leaves room above the view, so that the page key below has somewhere to scroll.
  Doc->ScrollBar2Scroll(40);
  QTest::keyClick(Window, Qt::Key_F2);
  ASSERT_TRUE(Doc->MemoVisible());
  // Ctrl with an arrow nudges the block when the window has the focus; inside the editor the same
  // keys must not reach it.
  QTest::keyClick(Window->Memo(), Qt::Key_Right, Qt::ControlModifier);
  EXPECT_EQ(a->AsBlock()->Data.Rect, (TRect{21, 20, 101, 60})) << "the editor keeps its arrows";
  // Page keys do pass from the editor to the window: the view goes from 40 to 20 and the editor
  // closes.
  QTest::keyClick(Window->Memo(), Qt::Key_PageUp);
  EXPECT_EQ(Doc->FOrigin.Y, 20);
  EXPECT_FALSE(Doc->MemoVisible());
}

TEST_F(Input, ArrowKeysFromTheObjectListMoveTheBlocksAndTakeTheFocus) {
  TVormObj* a = AddBlock(*Doc->FVorm, bkSquare, {20, 20, 100, 60}, "x");
  Form.ListView1->show();
  // A widget gets the keyboard focus only in the active window, and Settle lets the change take
  // effect before it is asserted.
  QApplication::setActiveWindow(&Form);
  Form.ListView1->setFocus();
  Settle();
  ASSERT_TRUE(Form.ListView1->hasFocus());
  // Without a selected block the list keeps its arrows and the focus.
  QTest::keyClick(Form.ListView1, Qt::Key_Down, Qt::ControlModifier);
  EXPECT_TRUE(Form.ListView1->hasFocus());
  Doc->FSelection = {a};
  // With a block selected the same key is handed on by the list: the top goes from 20 to 21 and
  // the focus moves to the document window.
  QTest::keyClick(Form.ListView1, Qt::Key_Down, Qt::ControlModifier);
  EXPECT_EQ(a->AsBlock()->Data.Rect, (TRect{20, 21, 100, 61}));
  EXPECT_TRUE(Window->hasFocus());
  // Sent to whichever widget has the focus now, as a real key would be, so it would show a focus
  // left in the list.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down, Qt::ControlModifier);
  EXPECT_EQ(a->AsBlock()->Data.Rect, (TRect{20, 22, 100, 62})) << "the next key goes to the window itself";
}
