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

TEST(ChildDForm, ShowsItsImageAndScrollsByItsScrollBars) {
  FakeDialogs dialogs;
  TMainForm form(dialogs);
  auto* window = ShowNewDocumentWindow(form);
  ASSERT_NE(window, nullptr);
  QMdiSubWindow* sub = form.MdiArea()->currentSubWindow();
  ChildDLogic& doc = window->Logic();
  EXPECT_EQ(doc.ClientWidth(), window->width());
  EXPECT_EQ(doc.ClientHeight(), window->height());

  AddBlock(*doc.FVorm, bkSquare, {30, 20, 80, 40});
  QScrollBar* horizontal = nullptr;
  QScrollBar* vertical = nullptr;
  for (QScrollBar* bar : window->findChildren<QScrollBar*>(Qt::FindDirectChildrenOnly))
    (bar->orientation() == Qt::Horizontal ? horizontal : vertical) = bar;
  ASSERT_TRUE(horizontal && vertical);
  EXPECT_EQ(vertical->geometry().left(), window->width() - 16);
  EXPECT_EQ(horizontal->geometry().top(), window->height() - 16);
  EXPECT_EQ(horizontal->maximum(), doc.HorizontalBar().Max);
  EXPECT_EQ(vertical->maximum(), doc.VerticalBar().Max);
  EXPECT_GT(horizontal->maximum(), 65000);

  horizontal->setValue(10);
  vertical->setValue(5);
  EXPECT_EQ(doc.FOrigin, (TPoint{10, 5}));
  // The square's left side is at pixel (30 - 10) * 2 = 40, its top at (20 - 5) * 2 = 30.
  const QImage shown = window->grab().toImage();
  EXPECT_EQ(shown.pixel(40, 40) & 0xFFFFFF, 0x000000u);
  EXPECT_EQ(shown.pixel(41, 40) & 0xFFFFFF, 0xC0C0C0u);
  EXPECT_EQ(shown.pixel(60, 30) & 0xFFFFFF, 0x000000u);
  EXPECT_EQ(doc.Image().Pixel(40, 40), 0x000000u);

  // Minimised and shown again at the same size, it still shows its diagram.
  sub->showMinimized();
  Settle();
  sub->showNormal();
  Settle();
  EXPECT_EQ(doc.Image().Pixel(40, 40), 0x000000u);
  EXPECT_EQ(window->grab().toImage().pixel(40, 40) & 0xFFFFFF, 0x000000u);
}

namespace {

// What the screen shows of the window, and the window painted afresh with its scroll bars.
QImage OnScreen(QWidget* window) {
  const QPoint at = window->mapTo(window->window(), QPoint(0, 0));
  return window->screen()
      ->grabWindow(window->window()->winId(), at.x(), at.y(), window->width(), window->height())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

QImage PaintedAfresh(QWidget* window) { return window->grab().toImage().convertToFormat(QImage::Format_RGB32); }

// Pixels of the image the scroll bars leave uncovered that the screen does not show as the image has them.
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

// Every way the image changes (a nudged block, a scroll, a change of zoom, minimised and restored,
// resized, maximised) draws it anew and reaches the screen: the screen shows the image where the
// scroll bars leave it uncovered, the corner between them included, and is what the window
// painted afresh would show.
TEST(ChildDForm, TheScreenShowsTheImageAroundItsScrollBars) {
  FakeDialogs dialogs;
  TMainForm form(dialogs);
  auto* window = ShowNewDocumentWindow(form);
  ASSERT_NE(window, nullptr);
  QMdiSubWindow* sub = form.MdiArea()->currentSubWindow();
  ChildDLogic& doc = window->Logic();
  // Blocks under both scroll bars, and one whose corner lies in the square between them,
  // selected.
  const TPoint corner = doc.ScreenToDoc({doc.ClientWidth() - 8, doc.ClientHeight() - 8});
  TVormObj* nudged = AddBlock(*doc.FVorm, bkSquare, {corner.X - 30, corner.Y - 20, corner.X, corner.Y});
  AddBlock(*doc.FVorm, bkEllipse, {20, corner.Y - 15, 120, corner.Y + 10}, "under the bar");
  AddBlock(*doc.FVorm, bkRhomb, {corner.X - 10, 20, corner.X + 20, 80});
  doc.FSelection = {nudged};
  doc.PaintDocument();
  QApplication::setActiveWindow(&form);
  window->setFocus();
  Settle();

  QScrollBar* vertical = nullptr;
  for (QScrollBar* bar : window->findChildren<QScrollBar*>(Qt::FindDirectChildrenOnly))
    if (bar->orientation() == Qt::Vertical) vertical = bar;
  ASSERT_NE(vertical, nullptr);
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"shown", [] {}},
      {"nudged", [&] { QTest::keyClick(window, Qt::Key_Left, Qt::ControlModifier); }},
      {"scrolled", [&] { vertical->setValue(vertical->value() + 3); }},
      {"zoomed", [&] { form.ZoomClick(4); }},
      {"restored", [&] {
         sub->showMinimized();
         Settle();
         AddBlock(*doc.FVorm, bkSquare, {30, 30, 70, 50}, "added while minimised");
         sub->showNormal();
       }},
      {"resized", [&] { sub->resize(sub->size() + QSize(37, 23)); }},
      {"maximised", [&] { sub->showMaximized(); }},
  };
  for (const auto& [name, change] : changes) {
    change();
    Settle();
    const QImage shown = OnScreen(window);
    ASSERT_EQ(shown.size(), window->size()) << name;
    EXPECT_EQ(UncoveredMismatches(window, shown), 0) << name;
    EXPECT_TRUE(shown == PaintedAfresh(window)) << name;
    const QImage image = CanvasImage(doc.Image()).copy();
    doc.PaintDocument();
    EXPECT_TRUE(image == CanvasImage(doc.Image())) << name << ": the image was not drawn anew";
  }
}
