// The program's own pictures are in its resources: tool-bar strips and the eleven cursors.
#include "EditorFixture.h"
#include "Pictures.h"

#include <QPixmap>

#include <gtest/gtest.h>

TEST(Pictures, StripsAndCursorsAreAllThere) {
  // Qt needs a GUI application before any pixmap or cursor is made, so this has to come first.
  TestApplication();
  const struct {
    const char* Name;
    int Count;
  } strips[] = {{"Standart", 16}, {"Special", 18}, {"Align", 8}};
  for (const auto& s : strips) {
    const QList<QIcon> pictures = LoadPictureStrip(s.Name);
    ASSERT_EQ(pictures.size(), s.Count) << s.Name;
    for (const QIcon& p : pictures) EXPECT_FALSE(p.pixmap(16, 16).isNull()) << s.Name;
  }
  LoadScreenCursors();
  for (int id = crLink; id <= crHand; ++id) {
    const QCursor cursor = ScreenCursor(id);
    EXPECT_EQ(cursor.shape(), Qt::BitmapCursor) << id;
    EXPECT_EQ(cursor.pixmap().size(), QSize(32, 32)) << id;
  }
  // An id that has no picture of its own falls back to the ordinary arrow instead of failing.
  EXPECT_EQ(ScreenCursor(12).shape(), Qt::ArrowCursor);
}
