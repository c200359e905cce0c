// Qt's own texts on the program's windows in Russian, from the translation the start-up loads.
#include "EditorFixture.h"
#include "QtTranslation.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

TEST(QtTranslation, StockTextsAreRussianWhileTheTranslationIsInForce) {
  TestApplication();
  const auto buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
  {
    QtRussianTranslation russian;
    QMessageBox question(QMessageBox::Warning, "Quendrel.", "Save changes?", buttons);
    EXPECT_EQ(question.button(QMessageBox::Yes)->text(), "&Да");
    EXPECT_EQ(question.button(QMessageBox::No)->text(), "&Нет");
    EXPECT_EQ(question.button(QMessageBox::Cancel)->text(), "Отмена");
    QFileDialog files;
    files.setOption(QFileDialog::DontUseNativeDialog);
    EXPECT_EQ(files.findChild<QLabel*>("lookInLabel")->text(), "Перейти к:");
    EXPECT_EQ(files.findChild<QLabel*>("fileNameLabel")->text(), "&Имя файла:");
    QColorDialog colour;
    EXPECT_EQ(colour.windowTitle(), "Выбор цвета");
  }
  // Other tests of the program expect Qt's own texts.
  QMessageBox after(QMessageBox::Warning, "Quendrel.", "Save changes?", buttons);
  EXPECT_EQ(after.button(QMessageBox::Yes)->text(), "&Yes");
}
