// The main window's Edit menu, alignment bar and text-alignment buttons reach the active document
// window, and the in-place editor takes Cut, Copy, Paste and Undo while it is open.
#include "ChildDForm.h"
#include "EditorFixture.h"
#include "InPlaceEditor.h"
#include "Main.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMdiArea>
#include <QMimeData>
#include <QMdiSubWindow>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Builds a real main form over faked dialogs, opens one document and keeps pointers to its window
// and logic. The tests place blocks straight into that document's diagram, then fire commands by
// name on the main form, so a passing check also shows that the form found the right document.
// Results are read back from four places: the diagram, the selection, the form's own clipboard
// diagram and the system clipboard. While the in-place editor is open, the same commands have to
// change its text and leave the block alone.
class MainEditCommands : public ::testing::Test {
protected:
  FakeDialogs Dialogs_;
  // Members are built in declaration order, so the fake dialogs must stand before the form that is
  // given them. Tests set answers on Dialogs_ later and the form sees them.
  TMainForm Form{Dialogs_};
  TChildD* Window = nullptr;
  ChildDLogic* Doc = nullptr;

  void SetUp() override {
    Form.resize(900, 700);
    Form.show();
    Form.Logic().FileNewItemClick();
    Settle();
    QApplication::setActiveWindow(&Form);
    // There is a current subwindow to read because FileNewItemClick has just opened a document.
    // Doc points into Window, so both hold just as long as that window lives.
    Window = qobject_cast<TChildD*>(Form.MdiArea()->currentSubWindow()->widget());
    Doc = &Window->Logic();
  }
  void Trigger(const char* name) { Form.Action(name)->trigger(); }
  // Opens the in-place editor over block e.
  TMemoEdit* EditText(TVormObj* e) {
    // The edited object is set first because BeginTextEdit is passed the block's data and not the
    // object it belongs to.
    Doc->FEditObj = e;
    Doc->BeginTextEdit(e->AsBlock()->Data);
    Settle();
    return Window->Memo();
  }
};

}  // namespace

// The steps form one chain, each relying on the state the last one left: 1 block is duplicated to
// 2, deleted to 0, brought back to 2 by undo, taken to 0 by redo, then pasted back to 2.
TEST_F(MainEditCommands, MenuItemsActOnTheDiagram) {
  TVormObj* a = AddBlock(*Doc->FVorm, bkSquare, {100, 100, 180, 120}, "a");
  Doc->FSelection = {a};
  Trigger("DuplicateItem");
  EXPECT_EQ(Doc->FVorm->GetCount(), 2);
  Trigger("SelectAllItem");
  EXPECT_EQ(Doc->FSelection.size(), 2u);
  Trigger("CopyItem");
  EXPECT_EQ(Form.Logic().Clipboard().GetCount(), 2);
  Trigger("DeleteItem");
  EXPECT_EQ(Doc->FVorm->GetCount(), 0);
  Trigger("Undo1");
  EXPECT_EQ(Doc->FVorm->GetCount(), 2);
  Trigger("Redo1");
  EXPECT_EQ(Doc->FVorm->GetCount(), 0);
  Trigger("PasteItem");
  EXPECT_EQ(Doc->FVorm->GetCount(), 2);
  Trigger("TextAlignRight");
  for (const TVormObj* e : Doc->FSelection) EXPECT_EQ(e->AsBlock()->Data.TextAlign, 2);
  // Cutting down to 0 also shows that the paste left both new blocks selected; otherwise some
  // would remain.
  Trigger("CutItem");
  EXPECT_EQ(Doc->FVorm->GetCount(), 0);
}

// The diagram starts with 3 objects, two blocks and a link, and the count runs 4, 5, 6, 5, 4, 3.
// Each command must add or remove exactly one object.
TEST_F(MainEditCommands, ContextMenuAndToolBarRunTheSameCommands) {
  TVormObj* a = AddBlock(*Doc->FVorm, bkSquare, {100, 100, 180, 120}, "a");
  TVormObj* b = AddBlock(*Doc->FVorm, bkSquare, {100, 200, 180, 220}, "b");
  TVormObj* l = AddLink(*Doc->FVorm, a, b);
  Doc->FSelection = {a};
  Trigger("Duplicate1");
  EXPECT_EQ(Doc->FVorm->GetCount(), 4);
  // The system clipboard is emptied so that a picture found after the copy can have come from
  // nowhere but CopyButton.
  QGuiApplication::clipboard()->clear();
  Trigger("CopyButton");
  EXPECT_EQ(Form.Logic().Clipboard().GetCount(), 1);
  EXPECT_FALSE(QGuiApplication::clipboard()->image().isNull());
  // Nothing copied, no picture: the clipboard diagram keeps what it had.
  QGuiApplication::clipboard()->clear();
  Doc->FSelection = {l};
  Trigger("Copy1");
  EXPECT_TRUE(QGuiApplication::clipboard()->image().isNull());
  Trigger("Paste1");
  // The one block copied earlier is pasted again, so 4 becomes 5 although a link was selected for
  // the last copy.
  EXPECT_EQ(Doc->FVorm->GetCount(), 5);
  Trigger("PasteButton");
  EXPECT_EQ(Doc->FVorm->GetCount(), 6);
  Trigger("CutButton");
  EXPECT_EQ(Doc->FVorm->GetCount(), 5);
  Doc->FSelection = {l};
  Trigger("Delete1");
  EXPECT_EQ(Doc->FVorm->GetCount(), 4);
  Doc->FSelection = {a};
  Trigger("DeleteButton");
  EXPECT_EQ(Doc->FVorm->GetCount(), 3);
}

TEST_F(MainEditCommands, AlignmentBarActsByItsButtonsPictures) {
  TVormObj* ref = AddBlock(*Doc->FVorm, bkSquare, {100, 100, 180, 120});
  TVormObj* other = AddBlock(*Doc->FVorm, bkSquare, {300, 50, 340, 70});
  Doc->FSelection = {ref, other};
  QList<QAction*> buttons;
  // Separators are left out, so an index below counts buttons and not entries of the bar.
  for (QAction* a : Form.findChild<QToolBar*>("AlignBar")->actions())
    if (!a->isSeparator()) buttons.append(a);
  ASSERT_EQ(buttons.size(), 8);
  // ref is first in the selection and supplies the edge. Its right side is 180, so other, 40 wide,
  // moves to 140..180 and keeps its height and vertical place.
  buttons[2]->trigger();  // right edges
  EXPECT_EQ(other->AsBlock()->Data.Rect, (TRect{140, 50, 180, 70}));
  buttons[4]->trigger();  // tops
  EXPECT_EQ(other->AsBlock()->Data.Rect, (TRect{140, 100, 180, 120}));
  // The first number picks left edges, moving other from 140..180 to 100..140. The 0 leaves the
  // vertical position as it is.
  Dialogs_.AlignAnswer = AlignChoice{1, 0};
  Trigger("MenuItem1");
  EXPECT_EQ(other->AsBlock()->Data.Rect, (TRect{100, 100, 140, 120}));
  // The rectangle is set off the grid on purpose. The corner goes to the nearest multiple of 5, 12
  // to 10 and 13 to 15, and the size stays 40 by 20.
  other->AsBlock()->Data.Rect = {12, 13, 52, 33};
  Trigger("AligntoGrid1");
  EXPECT_EQ(other->AsBlock()->Data.Rect, (TRect{10, 15, 50, 35}));
  // Choice 3 takes the typed width, so the right side becomes 10 + 7 = 17. The 0 with an empty
  // text keeps the height.
  Dialogs_.SizeAnswer = SizeChoice{3, 0, "7", ""};
  Trigger("MenuItem2");
  EXPECT_EQ(other->AsBlock()->Data.Rect, (TRect{10, 15, 17, 35}));
}

TEST_F(MainEditCommands, OpenEditorTakesCutCopyPasteAndUndo) {
  TVormObj* a = AddBlock(*Doc->FVorm, bkSquare, {20, 20, 120, 60}, "hello");
  Doc->FSelection = {a};
  TMemoEdit* memo = EditText(a);
  memo->selectAll();
  Trigger("CopyItem");
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "hello");
  // Copying text goes to the system clipboard and must not put the selected block into the form's
  // clipboard diagram.
  EXPECT_EQ(Form.Logic().Clipboard().GetCount(), 0);
  Trigger("CutItem");
  EXPECT_EQ(memo->toPlainText(), "");
  EXPECT_EQ(Doc->FVorm->GetCount(), 1);
  Trigger("PasteItem");
  Trigger("PasteItem");
  EXPECT_EQ(memo->toPlainText(), "hellohello");
  // Each paste is its own step in the editor's history, so one undo drops the second "hello" and
  // the editor stays open.
  Trigger("Undo1");
  EXPECT_EQ(memo->toPlainText(), "hello");
  EXPECT_TRUE(memo->isVisible());
  Trigger("TextAlignLeft");
  EXPECT_EQ(memo->document()->defaultTextOption().alignment(), Qt::AlignLeft);
  // The button has to reach both the open editor and the stored block data, where 1 means left.
  EXPECT_EQ(a->AsBlock()->Data.TextAlign, 1);
  // Delete still deletes the selection, ending the edit first.
  Trigger("DeleteItem");
  EXPECT_FALSE(memo->isVisible());
  EXPECT_EQ(Doc->FVorm->GetCount(), 0);
}

TEST_F(MainEditCommands, OpenEditorIgnoresAPasteWithNothingToPaste) {
  TVormObj* a = AddBlock(*Doc->FVorm, bkSquare, {20, 20, 120, 60}, "hello");
  Doc->FSelection = {a};
  TMemoEdit* memo = EditText(a);
  ASSERT_TRUE(memo->hasFocus());
  // Three ways to paste are crossed with two ways to have nothing to paste, giving six passes.
  const std::function<void()> pastes[] = {[&] { QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier); },
                                          [&] { Trigger("PasteItem"); }, [&] { Trigger("PasteButton"); }};
  // The second case puts a data object with no formats on the clipboard, which takes ownership of
  // it.
  const std::function<void()> emptyings[] = {[] { QGuiApplication::clipboard()->clear(); },
                                             [] { QGuiApplication::clipboard()->setMimeData(new QMimeData); }};
  for (const auto& empty : emptyings) {
    for (const auto& paste : pastes) {
      // With the whole text selected, a paste that went ahead with empty text would erase "hello",
      // so the check below would catch it.
      memo->selectAll();
      empty();
      paste();
      EXPECT_EQ(memo->toPlainText(), "hello");
      EXPECT_TRUE(memo->isVisible());
    }
  }
  // Text on the clipboard still arrives.
  QGuiApplication::clipboard()->setText(" world");
  // The last pass left everything selected; moving the cursor to the end drops that selection, so
  // the paste appends instead of replacing.
  memo->moveCursor(QTextCursor::End);
  QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(memo->toPlainText(), "hello world");
}

TEST_F(MainEditCommands, RedoShortcutSwapsTheDiagramEvenWhileTextIsTyped) {
  TVormObj* a = AddBlock(*Doc->FVorm, bkSquare, {20, 20, 120, 60}, "a");
  Doc->FSelection = {a};
  Trigger("DeleteItem");
  Trigger("Undo1");
  ASSERT_TRUE(Doc->FCanRedo);
  // The block is read back from the diagram because the delete took a out of it and the undo put
  // its own content in place.
  TVormObj* back = Doc->FVorm->GetItem(0);
  TMemoEdit* memo = EditText(back);
  ASSERT_TRUE(memo->hasFocus());
  // This is the shortcut of Redo1. It ends the edit and repeats the delete, which uses up the one
  // redo step.
  QTest::keyClick(memo, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_FALSE(memo->isVisible());
  EXPECT_EQ(Doc->FVorm->GetCount(), 0);
  EXPECT_FALSE(Doc->FCanRedo);
}

TEST_F(MainEditCommands, UndoShortcutUndoesTheTypingWhileTextIsTyped) {
  TVormObj* a = AddBlock(*Doc->FVorm, bkSquare, {20, 20, 120, 60}, "a");
  // Gives the document an undo step of its own. If it is still there afterwards, the shortcut was
  // spent on the typing and not on the diagram.
  Doc->SaveUndo();
  TMemoEdit* memo = EditText(a);
  memo->moveCursor(QTextCursor::End);
  QTest::keyClicks(memo, "bc");
  QTest::keyClick(memo, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_TRUE(memo->isVisible());
  // How many typed characters one undo removes is up to the text document, so the check asks just
  // for a change.
  EXPECT_NE(memo->toPlainText(), "abc");
  EXPECT_TRUE(Doc->FCanUndo);
  EXPECT_EQ(Doc->FVorm->GetCount(), 1);
}
