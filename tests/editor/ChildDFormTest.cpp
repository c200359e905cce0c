// The document window's widget: it shows the logic's image and its scroll bars drive the view.
#include "CanvasImage.h"
#include "ChildDForm.h"
#include "EditorFixture.h"
#include "Main.h"
#include "RasterCanvas.h"

#include <QApplication>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace {

// A main window showing one new document window.
class ChildDForm : public ::testing::Test {
protected:
  void SetUp() override {
    Window = ShowNewDocumentWindow(Form);
    ASSERT_NE(Window, nullptr);
    Sub = Form.MdiArea()->currentSubWindow();
    Doc = &Window->Logic();
  }

  FakeDialogs Dialogs;
  TMainForm Form{Dialogs};
  TChildD* Window = nullptr;
  QMdiSubWindow* Sub = nullptr;
  ChildDLogic* Doc = nullptr;
};

// What the screen shows of the window, and the window painted afresh with its scroll bars.
QImage OnScreen(QWidget* window) {
  const QPoint at = window->mapTo(window->window(), QPoint(0, 0));
  return window->screen()
      ->grabWindow(window->window()->winId(), at.x(), at.y(), window->width(), window->height())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

QImage PaintedAfresh(QWidget* window) { return window->grab().toImage().convertToFormat(QImage::Format_RGB32); }

// Pixels the scroll bars leave uncovered where the screen does not show the image's own.
int UncoveredMismatches(TChildD* window, const QImage& shown) {
  const TRasterCanvas& image = window->Logic().Image();
  QRegion bars;
  for (QScrollBar* bar : window->findChildren<QScrollBar*>(Qt::FindDirectChildrenOnly)) bars += bar->geometry();
  int wrong = 0;
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x)
      if (!bars.contains(QPoint(x, y)) && (shown.pixel(x, y) & 0xFFFFFF) != image.Pixel(x, y)) ++wrong;
  return wrong;
}

}  // namespace

TEST_F(ChildDForm, ShowsItsImageAndScrollsByItsScrollBars) {
  EXPECT_EQ(Doc->ClientWidth(), Window->width());
  EXPECT_EQ(Doc->ClientHeight(), Window->height());

  AddBlock(*Doc->FVorm, bkSquare, {30, 20, 80, 40});
  QScrollBar* horizontal = nullptr;
  QScrollBar* vertical = nullptr;
  for (QScrollBar* bar : Window->findChildren<QScrollBar*>(Qt::FindDirectChildrenOnly))
    (bar->orientation() == Qt::Horizontal ? horizontal : vertical) = bar;
  ASSERT_TRUE(horizontal && vertical);
  EXPECT_EQ(vertical->geometry().left(), Window->width() - 16);
  EXPECT_EQ(horizontal->geometry().top(), Window->height() - 16);
  EXPECT_EQ(horizontal->maximum(), Doc->HorizontalBar().Max);
  EXPECT_EQ(vertical->maximum(), Doc->VerticalBar().Max);
  EXPECT_GT(horizontal->maximum(), 65000);

  horizontal->setValue(10);
  vertical->setValue(5);
  EXPECT_EQ(Doc->FOrigin, (TPoint{10, 5}));
  // The square's left side is at pixel (30 - 10) * 2 = 40, its top at (20 - 5) * 2 = 30.
  const QImage shown = Window->grab().toImage();
  EXPECT_EQ(shown.pixel(40, 40) & 0xFFFFFF, 0x000000u);
  EXPECT_EQ(shown.pixel(41, 40) & 0xFFFFFF, 0xC0C0C0u);
  EXPECT_EQ(shown.pixel(60, 30) & 0xFFFFFF, 0x000000u);
  EXPECT_EQ(Doc->Image().Pixel(40, 40), 0x000000u);

  // Minimised and shown again at the same size, it still shows its diagram.
  Sub->showMinimized();
  Settle();
  Sub->showNormal();
  Settle();
  EXPECT_EQ(Doc->Image().Pixel(40, 40), 0x000000u);
  EXPECT_EQ(Window->grab().toImage().pixel(40, 40) & 0xFFFFFF, 0x000000u);
}

// Every way the image changes (a nudged block, a scroll, a change of zoom, minimised and restored,
// resized, maximised) draws it anew and reaches the screen: the screen shows the image where the
// scroll bars leave it uncovered, the corner between them included, and is what the window
// painted afresh would show.
TEST_F(ChildDForm, TheScreenShowsTheImageAroundItsScrollBars) {
  // Blocks under both scroll bars, and one whose corner lies in the square between them,
  // selected.
  const TPoint corner = Doc->ScreenToDoc({Doc->ClientWidth() - 8, Doc->ClientHeight() - 8});
  TVormObj* nudged = AddBlock(*Doc->FVorm, bkSquare, {corner.X - 30, corner.Y - 20, corner.X, corner.Y});
  AddBlock(*Doc->FVorm, bkEllipse, {20, corner.Y - 15, 120, corner.Y + 10}, "under the bar");
  AddBlock(*Doc->FVorm, bkRhomb, {corner.X - 10, 20, corner.X + 20, 80});
  Doc->FSelection = {nudged};
  Doc->PaintDocument();
  QApplication::setActiveWindow(&Form);
  Window->setFocus();
  Settle();

  QScrollBar* vertical = nullptr;
  for (QScrollBar* bar : Window->findChildren<QScrollBar*>(Qt::FindDirectChildrenOnly))
    if (bar->orientation() == Qt::Vertical) vertical = bar;
  ASSERT_NE(vertical, nullptr);
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"shown", [] {}},
      {"nudged", [&] { QTest::keyClick(Window, Qt::Key_Left, Qt::ControlModifier); }},
      {"scrolled", [&] { vertical->setValue(vertical->value() + 3); }},
      {"zoomed", [&] { Form.ZoomClick(4); }},
      {"restored", [&] {
         Sub->showMinimized();
         Settle();
         AddBlock(*Doc->FVorm, bkSquare, {30, 30, 70, 50}, "added while minimised");
         Sub->showNormal();
       }},
      {"resized", [&] { Sub->resize(Sub->size() + QSize(37, 23)); }},
      {"maximised", [&] { Sub->showMaximized(); }},
  };
  for (const auto& [name, change] : changes) {
    change();
    Settle();
    const QImage shown = OnScreen(Window);
    ASSERT_EQ(shown.size(), Window->size()) << name;
    EXPECT_EQ(UncoveredMismatches(Window, shown), 0) << name;
    EXPECT_TRUE(shown == PaintedAfresh(Window)) << name;
    const QImage image = CanvasImage(Doc->Image()).copy();
    Doc->PaintDocument();
    EXPECT_TRUE(image == CanvasImage(Doc->Image())) << name << ": the image was not drawn anew";
  }
  EXPECT_EQ(nudged->AsBlock()->Data.Rect.Right, corner.X - 1);
}
