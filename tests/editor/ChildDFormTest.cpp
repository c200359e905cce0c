// The document window's widget: it shows the logic's image and its scroll bars drive the view.
#include "ChildDForm.h"
#include "EditorFixture.h"
#include "Main.h"
#include "RasterCanvas.h"

#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>

#include <gtest/gtest.h>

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
