// The widget's in-place editor forwards typing, Esc and the loss of focus to the window's logic.
#include "ChildDForm.h"
#include "CodePage.h"
#include "EditorFixture.h"
#include "InPlaceEditor.h"
#include "Main.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A real main window with one document and one block. Form is built with Dialogs_, so Dialogs_ has
// to be declared first.
struct MemoWindow {
  FakeDialogs Dialogs_;
  TMainForm Form{Dialogs_};
  TChildD* Window = nullptr;
  TVormObj* Block = nullptr;

  MemoWindow() {
    Window = ShowNewDocumentWindow(Form);
    // A widget gets the keyboard focus only in the active window, and the tests below depend on
    // the focus.
    QApplication::setActiveWindow(&Form);
    Block = AddBlock(*Window->Logic().FVorm, bkSquare, {20, 20, 120, 60}, "old\r\nline");
    Block->AsBlock()->Data.TextAlign = 2;
  }
  // Sets the edited block by hand, since BeginTextEdit receives only the block's data, and then
  // lets pending events run.
  void Open() {
    Window->Logic().FEditObj = Block;
    Window->Logic().BeginTextEdit(Block->AsBlock()->Data);
    Settle();
  }
  std::string Text() const { return Block->AsBlock()->Data.Text; }
};

}  // namespace

TEST(ChildDMemo, OpensOverTheBlockWithItsTextAlignmentAndFocus) {
  MemoWindow m;
  m.Open();
  TMemoEdit* memo = m.Window->Memo();
  EXPECT_TRUE(memo->isVisible());
  EXPECT_TRUE(memo->hasFocus());
  // The block's rectangle at zoom 2 is 40, 40 to 240, 120 in pixels. The editor lies 4 pixels
  // inside it on each side, which leaves 192 by 72.
  EXPECT_EQ(memo->geometry(), QRect(44, 44, 192, 72));
  EXPECT_EQ(memo->toPlainText(), "old\nline");
  EXPECT_EQ(memo->document()->defaultTextOption().alignment(), Qt::AlignRight);
  EXPECT_EQ(memo->font().pointSize(), 8);
  EXPECT_EQ(m.Window->contextMenuPolicy(), Qt::NoContextMenu);
  for (const char* name : {"CutItem", "CopyItem", "PasteItem", "DeleteItem"})
    EXPECT_TRUE(m.Form.Action(name)->isEnabled()) << name;

  // An alignment out of range keeps the one the editor had.
  m.Window->Logic().Memo1Exit();
  m.Block->AsBlock()->Data.TextAlign = 3;
  m.Open();
  EXPECT_EQ(memo->document()->defaultTextOption().alignment(), Qt::AlignRight);
}

TEST(ChildDMemo, EscCommitsWhatWasTyped) {
  MemoWindow m;
  m.Open();
  TMemoEdit* memo = m.Window->Memo();
  memo->selectAll();
  QTest::keyClicks(memo, "new");
  QTest::keyClick(memo, Qt::Key_Return);
  // One event that carries a whole string, in contrast to the single keys above.
  QKeyEvent cyrillic(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8("текст"));
  QApplication::sendEvent(memo, &cyrillic);
  QTest::keyClick(memo, Qt::Key_Escape);
  EXPECT_FALSE(memo->isVisible());
  // The block keeps CRLF line ends and Windows-1251 bytes, so both the Return and the Cyrillic
  // text are converted on commit.
  EXPECT_EQ(m.Text(), "new\r\n" + Utf8ToCp1251("текст"));
  EXPECT_TRUE(m.Window->Logic().FModified);
  EXPECT_EQ(m.Window->Logic().FEditObj, nullptr);
  EXPECT_EQ(m.Window->contextMenuPolicy(), Qt::DefaultContextMenu);
}

TEST(ChildDMemo, LosingTheFocusCommits) {
  MemoWindow m;
  m.Open();
  TMemoEdit* memo = m.Window->Memo();
  // The caret goes to the end first, so that the x is appended.
  memo->moveCursor(QTextCursor::End);
  QTest::keyClicks(memo, "x");
  m.Window->setFocus(Qt::MouseFocusReason);
  Settle();
  EXPECT_FALSE(memo->isVisible());
  EXPECT_EQ(m.Text(), "old\r\nlinex");
}

TEST(ChildDMemo, CommitsALongWordAsTyped) {
  // One word far wider than the editor, Cyrillic and Latin, over two lines; a space typed into
  // it and taken out again, then a letter.
  MemoWindow m;
  std::string word;
  // Alternates Cyrillic and Latin letters. In Windows-1251 each is one byte, so caret position
  // 1500 in the editor is also byte 1500 of the stored text.
  for (int i = 0; i < 3000; ++i) word += i % 2 ? char('a' + i % 26) : char(0xE0 + i % 32);
  m.Block->AsBlock()->Data.Text = word + "\r\n" + word;
  m.Open();
  TMemoEdit* memo = m.Window->Memo();
  QTextCursor caret = memo->textCursor();
  caret.setPosition(1500);
  memo->setTextCursor(caret);
  QTest::keyClick(memo, Qt::Key_Space);
  QTest::keyClick(memo, Qt::Key_Backspace);
  QTest::keyClicks(memo, "z");
  QTest::keyClick(memo, Qt::Key_Escape);
  EXPECT_EQ(m.Text(), word.substr(0, 1500) + "z" + word.substr(1500) + "\r\n" + word);
}
