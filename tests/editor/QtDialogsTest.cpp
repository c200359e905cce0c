// Dialog filters of the "Name|pattern" form as Qt name filters, and the file dialogs built on them.
#include "EditorFixture.h"
#include "QtDialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

TEST(QtDialogs, FiltersBecomeQtNameFilters) {
  const struct {
    std::string Filter;
    std::vector<std::string> NameFilters;
  } cases[] = {
      {"Block-diagrams files  (*.qvd)|*.qvd|All files (*.*)|*.*", {"Block-diagrams files  (*.qvd)", "All files (*)"}},
      {"Блок-схемы(*.qvd)|*.qvd|Все файлы|*.*", {"Блок-схемы(*.qvd)", "Все файлы (*)"}},
      {"BMP-files (*.bmp)|*.bmp|EMF-files (*.emf)|*.emf|", {"BMP-files (*.bmp)", "EMF-files (*.emf)"}},
      {"Pictures|*.gif", {"Pictures (*.gif)"}},
      {"", {}},
  };
  // A description that already ends in its pattern is kept, otherwise the pattern is added:
  // \"Pictures|*.gif\" becomes \"Pictures (*.gif)\". The pattern *.* turns into *, which also
  // takes names without a dot. A bar at the end adds no entry.
  for (const auto& c : cases) EXPECT_EQ(SplitFilter(c.Filter), c.NameFilters) << c.Filter;
}

TEST(QtDialogs, TheDefaultExtensionIsTheChosenEntrysOwn) {
  const std::string filter = "BMP-files (*.bmp)|*.bmp|EMF-files (*.emf)|*.emf|All files (*.*)|*.*|Pictures|*.gif;*.png|"
                             "Wild|*.b?p|Any|*|Without a name||";
  const struct {
    int Index;
    std::string Suffix;
  } cases[] = {{0, "bmp"}, {1, "emf"}, {2, "qvd"}, {3, "gif"}, {4, "qvd"}, {5, "qvd"}, {6, "qvd"}, {-1, "qvd"}};
  // The index counts from 0. The first of several patterns decides, so \"*.gif;*.png\" gives gif.
  // Patterns with a wildcard in the extension, an empty pattern and index -1 take the fallback,
  // without its dot.
  for (const auto& c : cases) EXPECT_EQ(DefaultSuffix(filter, c.Index, ".qvd"), c.Suffix) << c.Index;
  EXPECT_EQ(DefaultSuffix("All|*.*", 0, ""), "");
}

TEST(QtDialogs, ANameTypedWithoutExtensionTakesTheChosenFiltersOne) {
  TestApplication();
  TempFolder folder;
  QtDialogs dialogs;
  // As the user does it: the type list chosen from the keyboard, a name typed, Return.
  QTimer::singleShot(0, [] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
    auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    if (!types || !name) return dialog->reject();
    QTest::keyClick(types, Qt::Key_Down);
    name->clear();
    QTest::keyClicks(name, "pic");
    QTest::keyClick(name, Qt::Key_Return);
  });
  // If the keystrokes don't finish the dialog, this closes it after three seconds, so the test
  // fails instead of hanging.
  QTimer::singleShot(3000, [] {
    if (QWidget* stuck = QApplication::activeModalWidget()) stuck->close();
  });
  const std::optional<SaveFileAnswer> answer =
      dialogs.SaveFile({"BMP-files (*.bmp)|*.bmp|EMF-files (*.emf)|*.emf|", "drawing", folder.Root().string(), ".bmp"});
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->FileName, folder.Path("pic.emf"));
  // The answer's index counts from 1, so the second entry, EMF, is 2.
  EXPECT_EQ(answer->FilterIndex, 2);
}
