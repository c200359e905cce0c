// The editing dialogs' Qt windows, shown modally through QtDialogs offscreen: each forwards its
// controls to its logic and answers what the user chose.
#include "AlignWindow.h"
#include "BlockPropWindow.h"
#include "EditorFixture.h"
#include "LinkPropWindow.h"
#include "MainFormLogic.h"
#include "OptionsWindow.h"
#include "QtDialogs.h"
#include "SizeWindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs steps inside the modal loop of the dialog that opens next.
void WhileShown(QDialog& dialog, std::function<void()> steps) {
  // A zero timer fires on the next turn of an event loop, here the modal loop started by the Show
  // call that follows. The dialog is the timer's context, so destroying it drops the call. The
  // steps hold the test's locals by reference, so that Show call has to come in the same scope.
  QTimer::singleShot(0, &dialog, [&dialog, steps] {
    // setFocus gives a widget the keyboard focus only inside the active window, and some steps
    // rely on focus entering or leaving a field.
    QApplication::setActiveWindow(&dialog);
    steps();
  });
}

template <typename T>
T* Child(QWidget& dialog, const char* name) {
  T* child = dialog.findChild<T*>(name);
  // ASSERT_NE needs a function that returns void, so a missing child is reported by name here and
  // the null still goes back to the caller.
  EXPECT_NE(child, nullptr) << name;
  return child;
}

void Click(QWidget& dialog, const char* button) { QTest::mouseClick(Child<QPushButton>(dialog, button), Qt::LeftButton); }

TEST(EditingDialogWindows, AlignAnswersTheGroupsAndStartsAgainFromNoChange) {
  QtDialogs dialogs;
  AlignWindow& window = dialogs.AlignF();
  EXPECT_EQ(window.windowTitle(), "Align");
  WhileShown(window, [&] {
    // button() looks up by id, and the ids are the numbers answered: id 1 comes back as Horizontal
    // 1, id 4 below as Vertical 4.
    QTest::mouseClick(Child<QButtonGroup>(window, "RadioGroup1")->button(1), Qt::LeftButton);
    QTest::mouseClick(Child<QButtonGroup>(window, "RadioGroup2")->button(4), Qt::LeftButton);
    Click(window, "Button1");
  });
  const std::optional<AlignChoice> first = dialogs.ShowAlign();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->Horizontal, 1);
  EXPECT_EQ(first->Vertical, 4);
  // Nothing is chosen this time, so the 1 and 4 left by the first showing must have gone back to
  // 0.
  WhileShown(window, [&] { Click(window, "Button1"); });
  const std::optional<AlignChoice> second = dialogs.ShowAlign();
  ASSERT_TRUE(second);
  EXPECT_EQ(second->Horizontal, 0);
  EXPECT_EQ(second->Vertical, 0);
  WhileShown(window, [&] { Click(window, "Button2"); });
  EXPECT_FALSE(dialogs.ShowAlign());
  EXPECT_EQ(&dialogs.AlignF(), &window);
}

TEST(EditingDialogWindows, DialogsGoWithTheirParentWindowWhenItGoesFirst) {
  QtDialogs dialogs;
  {
    // Leaving this scope destroys parent, and Qt deletes child widgets with it, the block window
    // included. The BlockProp() call after it must therefore give a live window, not the deleted
    // one.
    QWidget parent;
    dialogs.SetParent(&parent);
    EXPECT_EQ(dialogs.BlockProp().parentWidget(), &parent);
  }
  dialogs.SetParent(nullptr);
  EXPECT_EQ(dialogs.BlockProp().parentWidget(), nullptr);
}

TEST(EditingDialogWindows, SizeEditsTakeSixDigitsAndChooseTheirEntry) {
  QtDialogs dialogs;
  SizeWindow& window = dialogs.SizeF();
  // Edit2 keeps the 4, 2 and 5 of its input. Edit1 stops at 123456, and Backspace still works in
  // the full edit and leaves 12345. No radio button is clicked: focus entering an edit sets its
  // group to 3.
  WhileShown(window, [&] {
    QLineEdit* edit2 = Child<QLineEdit>(window, "Edit2");
    edit2->setFocus();
    QTest::keyClicks(edit2, "4x-2 5");
    QTest::keyClick(edit2, Qt::Key_V, Qt::ControlModifier);
    QLineEdit* edit1 = Child<QLineEdit>(window, "Edit1");
    edit1->setFocus();
    QTest::keyClicks(edit1, "12345678");
    QTest::keyClick(edit1, Qt::Key_Backspace);
    Click(window, "Button1");
  });
  const std::optional<SizeChoice> choice = dialogs.ShowSize();
  ASSERT_TRUE(choice);
  EXPECT_EQ(choice->Width, 3);
  EXPECT_EQ(choice->Height, 3);
  EXPECT_EQ(choice->WidthText, "12345");
  EXPECT_EQ(choice->HeightText, "425");
}

TEST(EditingDialogWindows, LinkPropertiesListShowsSamplesAndAnswersTheStyle) {
  QtDialogs dialogs;
  LinkPropWindow& window = dialogs.LinkPropForm();
  EXPECT_EQ(window.windowTitle(), "Properties of link");
  bool linePainted = false;
  WhileShown(window, [&] {
    auto* combo = Child<QComboBox>(window, "ComboBox1");
    EXPECT_EQ(combo->currentIndex(), 5);
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Down);
    // The closed list shows the sample of its entry, not the entry's text.
    const QImage shown = combo->grab().toImage();
    const int y = shown.height() / 2;
    // The mask drops the alpha byte. One black pixel in the middle row, where the sample's line
    // runs, is enough.
    for (int x = 0; x < shown.width(); ++x) linePainted |= (shown.pixel(x, y) & 0xFFFFFF) == 0;
    Click(window, "Button1");
  });
  EXPECT_EQ(dialogs.ShowLinkProperties(5), 6);
  EXPECT_TRUE(linePainted);
}

TEST(EditingDialogWindows, BlockPropertiesForwardEveryControl) {
  QtDialogs dialogs;
  BlockPropWindow& window = dialogs.BlockProp();
  Block square;
  square.Kind = bkSquare;
  square.Filled = true;
  square.Text = "old";
  square.Rect = {10, 10, 1010, 40};
  WhileShown(window, [&] {
    auto* fill = Child<QCheckBox>(window, "CheckBox1");
    EXPECT_TRUE(fill->isEnabled());
    EXPECT_TRUE(fill->isChecked());
    // The block is 1010 - 10 = 1000 wide, but the field shows 600. Editing the left position later
    // applies the shown width, so 20 gives a right side of 20 + 600 = 620.
    EXPECT_EQ(Child<QSpinBox>(window, "SpinEdit3")->value(), 600);
    Child<QAction>(window, "BButton3")->trigger();  // Rhomb
    auto* dotted = Child<QCheckBox>(window, "CheckBox2");
    // A check box reacts to clicks on its box and label only, and the middle of a wide one can lie
    // beyond both, so the click goes near the left edge.
    QTest::mouseClick(dotted, Qt::LeftButton, {}, QPoint(6, dotted->height() / 2));
    EXPECT_FALSE(fill->isEnabled());
    EXPECT_FALSE(fill->isChecked());
    auto* memo = Child<QPlainTextEdit>(window, "Memo1");
    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClicks(memo, "new");
    auto* left = Child<QSpinBox>(window, "SpinEdit1");
    left->setFocus();
    left->selectAll();
    QTest::keyClicks(left, "20");
    Click(window, "Button1");
  });
  const std::optional<Block> changed = dialogs.ShowBlockProperties(square);
  ASSERT_TRUE(changed);
  EXPECT_EQ(changed->Kind, bkRhomb);
  EXPECT_TRUE(changed->Dotted);
  EXPECT_FALSE(changed->Filled);
  EXPECT_EQ(changed->Text, "old\r\nnew");
  EXPECT_EQ(changed->Rect, (TRect{20, 10, 620, 40}));
}

TEST(EditingDialogWindows, OptionsStoreTheSizeLeftByOkAndNothingByCancel) {
  // The dialog stores into these globals on OK, so copies are kept for comparing.
  const StandardSizeTable sizesBefore = StandardSizes;
  const uint32_t colorBefore = BackgroundColor;
  QtDialogs dialogs;
  OptionsWindow& window = dialogs.OptionsForm();
  WhileShown(window, [&] {
    auto* kinds = Child<QComboBox>(window, "ComboBox1");
    kinds->setFocus();
    for (int i = 0; i < 4; ++i) QTest::keyClick(kinds, Qt::Key_Down);  // "Text"
    auto* width = Child<QSpinBox>(window, "SpinEdit1");
    width->setFocus();
    width->selectAll();
    QTest::keyClicks(width, "100");
    auto* height = Child<QSpinBox>(window, "SpinEdit2");
    height->setFocus();
    height->selectAll();
    QTest::keyClick(height, Qt::Key_Delete);
    // Taking the focus away makes the height field settle its value: emptied by Delete, it becomes
    // 20.
    Child<QPushButton>(window, "Button1")->setFocus();
    EXPECT_EQ(height->value(), 20);
    Click(window, "Button1");
  });
  EXPECT_TRUE(dialogs.ShowOptions());
  EXPECT_EQ(StandardSizes[bkText], (TPoint{100, 20}));
  EXPECT_EQ(StandardSizes[bkSquare], sizesBefore[bkSquare]);

  WhileShown(window, [&] {
    auto* width = Child<QSpinBox>(window, "SpinEdit1");
    width->setFocus();
    width->selectAll();
    QTest::keyClicks(width, "30");
    Child<QPushButton>(window, "Button2")->setFocus();
    Click(window, "Button2");
  });
  EXPECT_FALSE(dialogs.ShowOptions());
  EXPECT_EQ(StandardSizes[bkSquare], sizesBefore[bkSquare]);
  EXPECT_EQ(BackgroundColor, colorBefore);
  // Later tests in the same process see the global table, so the size stored for Text is undone.
  StandardSizes = sizesBefore;
}

}  // namespace
