// The Properties and Options items of a real main window reach their commands.
#include "ChildDForm.h"
#include "EditorFixture.h"
#include "InPlaceEditor.h"
#include "Main.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <gtest/gtest.h>

namespace {

// Runs the Properties and Options items of a shown main window against dialogs that answer at
// once. The answers change a link's style and the global background color, and the test follows
// both into the document and its text editor.
class AnsweringDialogs : public FakeDialogs {
public:
  std::optional<uint8_t> ShowLinkProperties(uint8_t style) override {
    // Read while the dialog is being answered, since the test expects the wait cursor to be gone
    // afterwards.
    Cursor = QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::ArrowCursor;
    return static_cast<uint8_t>(style | lsDotted);
  }
  bool ShowOptions() override {
    BackgroundColor = 0x204060;
    return true;
  }
  Qt::CursorShape Cursor = Qt::ArrowCursor;
};

TEST(MainDialogCommands, PropertiesAndOptionsItemsReachTheirCommands) {
  // The color is global, so it is put back at the end for other tests.
  const uint32_t colorBefore = BackgroundColor;
  AnsweringDialogs dialogs;
  TMainForm form(dialogs);
  form.show();
  form.Logic().FileNewItemClick();
  Settle();
  ChildDLogic& document = *form.ActiveDocument();
  TVormObj* a = AddBlock(*document.FVorm, bkSquare, {10, 10, 60, 30});
  TVormObj* b = AddBlock(*document.FVorm, bkSquare, {100, 10, 160, 30});
  TVormObj* link = AddLink(*document.FVorm, a, b);
  document.FSelection = {link};
  form.Action("Properties1")->trigger();
  EXPECT_EQ(link->AsLink()->Data.Style, lsDotted);
  EXPECT_EQ(dialogs.Cursor, Qt::WaitCursor);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);

  form.Action("Options")->trigger();
  EXPECT_EQ(document.Color, 0x204060u);
  auto* child = qobject_cast<TChildD*>(form.MdiArea()->subWindowList().first()->widget());
  // 0x204060 holds red, green and blue from the highest byte down.
  EXPECT_EQ(child->Memo()->palette().color(QPalette::Base), QColor(0x20, 0x40, 0x60));
  BackgroundColor = colorBefore;
}

}  // namespace
