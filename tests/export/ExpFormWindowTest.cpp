// The export window and its code view as Qt widgets, offscreen.
#include "CustomEditWidget.h"
#include "ExpForm.h"
#include "FlowDiagram.h"
#include "Types.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>

namespace {

void Press(QWidget* w, int key, const QString& text = {}, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QKeyEvent event(QEvent::KeyPress, key, mods, text);
  QApplication::sendEvent(w, &event);
}

// An application of the test's own and the export window over an empty user-block list.
class ExpFormWindow : public ::testing::Test {
protected:
  int Argc = 1;
  char Name[12] = "test_export";
  char* Argv[2] = {Name, nullptr};
  QApplication App{Argc, Argv};
  TUserBlockList UserBlocks;
  ExpForm Form{UserBlocks};
};

}  // namespace

TEST_F(ExpFormWindow, ShowingExportsAndTheMenuActsOnTheView) {
  EXPECT_EQ(Form.windowTitle(), "Pascal procedure (function) of block-diagram file");
  QStringList items;
  for (QAction* a : Form.PopupMenu1->actions()) items << (a->isSeparator() ? "-" : a->text());
  EXPECT_EQ(items, (QStringList{"Cut", "Copy", "Paste", "Delete", "-", "Select All"}));
  EXPECT_EQ(Form.objectName(), "ExpForm");
  for (const char* name : {"Cut1", "Copy1", "Paste1", "Delete1", "N1", "SelectAll1"})
    EXPECT_NE(Form.findChild<QAction*>(name), nullptr) << name;
  EXPECT_EQ(Form.findChild<CustomEditWidget*>("Memo1"), Form.Memo1);

  FlowDiagram d;
  auto* b = d.Begin();
  auto* s = d.Square("x := 1");
  auto* e = d.End();
  d.Flow(b, s);
  d.Flow(s, e);
  d.Vorm.SaveToStream(Form.DiagramStream());
  Form.show();
  TmCustomEdit& edit = Form.Memo1->Edit();
  EXPECT_EQ(edit.Lines.Strings(), (std::vector<std::string>{"begin", "  x := 1", "end;"}));
  EXPECT_TRUE(edit.ReadOnly);
  EXPECT_EQ(edit.GutterWidth, 0);
  EXPECT_EQ(edit.TextOriginX, 2);

  Form.SelectAll1->trigger();
  Form.Copy1->trigger();
  EXPECT_EQ(QApplication::clipboard()->text(), "begin\n  x := 1\nend;");

  // Typing is refused in the read-only view, while Return still edits.
  edit.MoveCaretTo(1, 3);
  edit.SelActive = false;
  Press(Form.Memo1, Qt::Key_A, "a");
  EXPECT_EQ(edit.Lines.Get(2), "end;");
  Press(Form.Memo1, Qt::Key_Return, "\r");
  EXPECT_EQ(edit.Lines.Strings(), (std::vector<std::string>{"begin", "  x := 1", "", "end;"}));

  QApplication::clipboard()->setText("p\nq");
  Press(Form.Memo1, Qt::Key_Insert, {}, Qt::ShiftModifier);
  EXPECT_EQ(edit.Lines.Strings(), (std::vector<std::string>{"begin", "  x := 1", "", "p", "qend;"}));
  // Delete arrives with the text DEL, which is no character to type.
  edit.ReadOnly = false;
  edit.MoveCaretTo(1, 5);
  edit.SelActive = false;
  Press(Form.Memo1, Qt::Key_Delete, QString(QChar(0x7F)));
  EXPECT_EQ(edit.Lines.Get(4), "end;");
  // What the view shows: the first line's text in the text colour on the window colour, and
  // below the last line nothing but the window colour.
  const QImage shown = Form.Memo1->viewport()->grab().toImage();
  const QRgb paper = Form.Memo1->palette().color(QPalette::Base).rgb();
  int inked = 0;
  for (int y = 0; y < edit.LineHeight; ++y)
    for (int x = edit.TextOriginX; x < edit.TextOriginX + 5 * edit.CharWidth; ++x)
      inked += qGray(shown.pixel(x, y)) < 128;
  EXPECT_GT(inked, 10);
  const int below = edit.LineCount() * edit.LineHeight + 1;
  ASSERT_LT(below, shown.height());
  for (int x = edit.TextOriginX; x < shown.width(); ++x)
    ASSERT_EQ(shown.pixel(x, below), paper) << x;
  Form.hide();
}

TEST_F(ExpFormWindow, EscapeClosesTheModalWindow) {
  FlowDiagram d;
  d.Flow(d.Begin(), d.End());
  // The key goes where the keyboard goes in the window: its code view.
  QTimer::singleShot(0, &Form, [this] { Press(Form.Memo1, Qt::Key_Escape, QString(QChar(0x1B))); });
  bool stuck = false;
  QTimer::singleShot(2000, &Form, [&stuck, this] {
    stuck = Form.isVisible();
    Form.accept();
  });
  Form.ExportDiagram(d.Vorm);
  EXPECT_FALSE(stuck);
  EXPECT_EQ(Form.result(), QDialog::Rejected);
  EXPECT_FALSE(Form.isVisible());
}
