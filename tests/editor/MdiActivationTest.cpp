// Which document window is active after a modal window closes and after a document window closes.
#include "About.h"
#include "ChildDForm.h"
#include "EditorFixture.h"
#include "InPlaceEditor.h"
#include "Main.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class MdiActivation : public ::testing::Test {
protected:
  FakeDialogs Dialogs;
  TMainForm Form{Dialogs};

  void SetUp() override {
    Form.resize(900, 700);
    Form.show();
    QApplication::setActiveWindow(&Form);
  }
  // A new document window, shown and active.
  TChildD* NewWindow() {
    Form.Logic().FileNewItemClick();
    Settle();
    return qobject_cast<TChildD*>(Form.MdiArea()->currentSubWindow()->widget());
  }
  QMdiSubWindow* SubOf(TChildD* child) { return qobject_cast<QMdiSubWindow*>(child->parentWidget()); }
  TChildD* Active() { return qobject_cast<TChildD*>(Form.MdiArea()->currentSubWindow()->widget()); }
  // Shows the About box modally and closes it as the user would.
  void ShowAndCloseAbout() {
    QTimer::singleShot(0, &Form, [this] { Form.About->Button1->click(); });
    Form.Action("HelpAboutItem")->trigger();
    // The window manager activates the main window again.
    QApplication::setActiveWindow(&Form);
    Settle();
  }
};

}  // namespace

TEST_F(MdiActivation, AModalWindowGivesTheActivationBackAfterTextWasTypedInPlace) {
  // With the Standard tool bar hidden no font box stands first in the tab order: the other
  // document window does.
  for (const bool standardBar : {true, false}) {
    TChildD* other = NewWindow();
    TChildD* a = NewWindow();
    if (Form.Action("Standart1")->isChecked() != standardBar) Form.Action("Standart1")->trigger();
    ASSERT_EQ(Form.FontCombo->isVisible(), standardBar);
    TVormObj* block = AddBlock(*a->Logic().FVorm, bkSquare, {20, 20, 120, 60}, "old");
    a->Logic().FSelection = {block};
    a->setFocus();
    QTest::keyClick(a, Qt::Key_F2);
    ASSERT_TRUE(a->Logic().MemoVisible());
    QTest::keyClicks(a->Memo(), "new");
    QTest::keyClick(a->Memo(), Qt::Key_Escape);
    ASSERT_FALSE(a->Logic().MemoVisible());
    ASSERT_EQ(Active(), a);
    for (int time = 1; time <= 2; ++time) {
      ShowAndCloseAbout();
      EXPECT_EQ(Active(), a) << "bar " << standardBar << ", time " << time;
      EXPECT_EQ(Form.ActiveDocument(), &a->Logic());
      EXPECT_TRUE(a->hasFocus());
    }
    Form.DiscardDocument(other->Logic());
    Form.DiscardDocument(a->Logic());
    Settle();
    ASSERT_TRUE(Form.DocumentWindows().empty());
  }
}

TEST_F(MdiActivation, ClosingAWindowActivatesTheOneUsedMostRecentlyBeforeIt) {
  TChildD* first = NewWindow();
  TChildD* second = NewWindow();
  TChildD* third = NewWindow();
  // Used last: third, first, second; the next in creation order after second would be third.
  for (TChildD* used : {first, second}) Form.MdiArea()->setActiveSubWindow(SubOf(used));
  Settle();
  Form.Logic().FileCloseItemClick();
  Settle();
  EXPECT_EQ(Active(), first);
  Form.Logic().FileCloseItemClick();
  Settle();
  EXPECT_EQ(Active(), third);
}
