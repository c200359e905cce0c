// The font box of the main window lists the system's faces as a user knows them.
#include "EditorFixture.h"
#include "Main.h"

#include <QComboBox>
#include <QFontInfo>

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(FontCombo, ListsEachFamilyOnceAndStartsOnTheFaceCourierIsDrawnWith) {
  FakeDialogs dialogs;
  TMainForm form(dialogs);
  std::set<QString> seen;
  for (int i = 0; i < form.FontCombo->count(); ++i) {
    const QString family = form.FontCombo->itemText(i);
    EXPECT_FALSE(family.endsWith("]")) << family.toStdString() << ": no foundry tag";
    EXPECT_TRUE(seen.insert(family.toLower()).second) << family.toStdString() << " twice";
  }
  EXPECT_TRUE(seen.count("liberation mono"));
  // "Courier" takes the face of its metrics, not fontconfig's taller choice.
  EXPECT_EQ(QFontInfo(QFont("Courier")).family(), "Liberation Mono");
  EXPECT_EQ(QFontInfo(QFont(form.FontCombo->currentText())).family(), "Liberation Mono");
  form.Logic().FileNewItemClick();
  EXPECT_EQ(QFontInfo(QFont(QString::fromStdString(form.ActiveDocument()->FontName()))).family(),
            "Liberation Mono");
}

TEST(FontCombo, ChoosingAFaceGivesItToTheActiveWindow) {
  FakeDialogs dialogs;
  TMainForm form(dialogs);
  form.Logic().FileNewItemClick();
  const int index = form.FontCombo->findText("Liberation Sans");
  ASSERT_GE(index, 0);
  form.FontCombo->setCurrentIndex(index);
  emit form.FontCombo->activated(index);
  EXPECT_EQ(form.ActiveDocument()->FontName(), "Liberation Sans");
}

}  // namespace
