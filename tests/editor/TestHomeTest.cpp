// A test program keeps whatever Qt writes for the user out of the user's home.
#include <QSettings>
#include <QStandardPaths>
#include <QString>

#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

namespace {

// The home as the system knows it, whatever the environment says.
QString RealHome() {
  const passwd* user = getpwuid(getuid());
  return user ? QString::fromLocal8Bit(user->pw_dir) : QString();
}

bool Inside(const QString& path, const QString& folder) {
  return path == folder || path.startsWith(folder + "/");
}

TEST(TestHome, EveryUserFolderOfQtLiesOutsideTheHome) {
  const QString home = RealHome();
  ASSERT_FALSE(home.isEmpty());
  const QStandardPaths::StandardLocation locations[] = {
      QStandardPaths::GenericConfigLocation, QStandardPaths::AppConfigLocation,
      QStandardPaths::GenericDataLocation,   QStandardPaths::AppDataLocation,
      QStandardPaths::GenericCacheLocation,  QStandardPaths::RuntimeLocation,
  };
  const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  for (QStandardPaths::StandardLocation location : locations) {
    QString path = QStandardPaths::writableLocation(location);
    EXPECT_FALSE(path.isEmpty()) << location;
    EXPECT_FALSE(Inside(path, home)) << location << " " << path.toStdString();
  }
  // The file dialogs keep their history here.
  QSettings history(QSettings::UserScope, "QtProject");
  EXPECT_TRUE(Inside(history.fileName(), config)) << history.fileName().toStdString();
  EXPECT_FALSE(Inside(history.fileName(), home)) << history.fileName().toStdString();
}

}  // namespace
