// The About box's version line and its link labels.
#include "About.h"
#include "AboutText.h"
#include "EditorFixture.h"
#include "Main.h"
#include "MyLabel.h"
#include "ProgramFolder.h"

#include <QDesktopServices>
#include <QEnterEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QAction>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// Stands in for the desktop's URL handler. setUrlHandler finds Open by its name at run time, so it
// has to be a slot of a class with Q_OBJECT; that in turn is why the moc output is included at the
// end.
class UrlCatcher : public QObject {
  Q_OBJECT
public:
  QList<QUrl> Opened;
public slots:
  void Open(const QUrl& url) { Opened << url; }
};

}  // namespace

// The text is cut at its first colon, so "Версия: old: text" keeps only "Версия". Without a colon
// no word is kept, but the space before the number stays; without a record the line ends after
// that space.
TEST(About, TheVersionLineKeepsTheWordBeforeItsColon) {
  const VersionRecord other{0x0409, 0x04E4, "1.2"};
  const struct {
    std::string Text;
    const VersionRecord* Record;
    std::string Line;
  } cases[] = {{"Version:", &ProgramVersion, "Version: 3.0.0.3"},
               {"Version: 3.0.0.3", &ProgramVersion, "Version: 3.0.0.3"},
               {"Версия:", &ProgramVersion, "Версия: 3.0.0.3"},
               {"Версия: old: text", &other, "Версия: 1.2"},
               {"Version:", nullptr, "Version: "},
               {"no colon", &ProgramVersion, " 3.0.0.3"}};
  for (const auto& c : cases) EXPECT_EQ(VersionLine(c.Text, c.Record), c.Line) << c.Text;
  EXPECT_EQ(TranslationKey(ProgramVersion), "041904E3");
  // The path names the translation 040904E4 while the record's key is 041904E3, so the lookup
  // yields no value.
  EXPECT_EQ(QueryVersionValue(ProgramVersion, "\\StringFileInfo\\040904E4\\FileVersion"), std::nullopt);
}

TEST(About, TheBoxShowsItsVersionAndOpensItsLinks) {
  TAbout about;
  about.show();
  EXPECT_EQ(about.StaticText1->text(), "Version: 3.0.0.3");
  // The label's own text is the input of the next showing, so a second one must replace the number
  // and not append another.
  about.hide();
  about.show();
  EXPECT_EQ(about.StaticText1->text(), "Version: 3.0.0.3");
  EXPECT_EQ(about.Image1->pixmap().size(), QSize(32, 32));

  QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
  QApplication::sendEvent(about.MyLabel2, &enter);
  EXPECT_EQ(about.MyLabel2->palette().color(QPalette::WindowText), QColor(0, 0, 255));
  EXPECT_EQ(about.MyLabel2->cursor().shape(), Qt::PointingHandCursor);
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(about.MyLabel2, &leave);
  EXPECT_EQ(about.MyLabel2->palette().color(QPalette::WindowText), QColor(Qt::black));
  // Leaving restores the colour only; the hand cursor stays.
  EXPECT_EQ(about.MyLabel2->cursor().shape(), Qt::PointingHandCursor);

  UrlCatcher catcher;
  for (const char* scheme : {"https", "mailto"}) QDesktopServices::setUrlHandler(scheme, &catcher, "Open");
  QTest::mouseClick(about.MyLabel2, Qt::LeftButton);
  QTest::mouseClick(about.MyLabel4, Qt::LeftButton);
  // URL handlers are global to the process, so they are removed before catcher goes out of scope.
  for (const char* scheme : {"https", "mailto"}) QDesktopServices::unsetUrlHandler(scheme);
  EXPECT_EQ(catcher.Opened, (QList<QUrl>{QUrl(HomePage), QUrl(QString("mailto:") + AuthorMail)}));
  QTest::mouseClick(about.Button1, Qt::LeftButton);
  EXPECT_FALSE(about.isVisible());
  EXPECT_EQ(about.result(), 1);
}

TEST(About, TheHelpMenuShowsTheBoxModally) {
  FakeDialogs dialogs;
  TMainForm form(dialogs);
  QString line;
  // trigger() does not return while the modal box is open. The check is therefore queued
  // beforehand, runs inside the box's event loop and ends it by clicking the button. If the box is
  // not visible and modal, line stays empty and the last expectation fails.
  QTimer::singleShot(0, &form, [&] {
    if (form.About->isVisible() && form.About->isModal()) line = form.About->StaticText1->text();
    form.About->Button1->click();
  });
  form.Action("HelpAboutItem")->trigger();
  EXPECT_EQ(line, "Version: 3.0.0.3");
}

TEST(About, HelpContentsOpensTheHelpFileOnlyWhenOneLiesBesideTheProgram) {
  FakeDialogs dialogs;
  TMainForm form(dialogs);
  const QString helpFile = QString::fromStdString(ProgramFolder()) + "/quennix.hlp";
  // The test creates and deletes this file itself, so it must not run over one that is already
  // there.
  ASSERT_FALSE(QFileInfo::exists(helpFile));
  UrlCatcher catcher;
  QDesktopServices::setUrlHandler("file", &catcher, "Open");
  form.Action("N3")->trigger();
  EXPECT_TRUE(catcher.Opened.isEmpty());
  {
    QFile placed(helpFile);
    ASSERT_TRUE(placed.open(QIODevice::WriteOnly));
  }
  form.Action("N3")->trigger();
  QFile::remove(helpFile);
  QDesktopServices::unsetUrlHandler("file");
  EXPECT_EQ(catcher.Opened, QList<QUrl>{QUrl::fromLocalFile(helpFile)});
}

#include "AboutTest.moc"
