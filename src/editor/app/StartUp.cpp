#include "StartUp.h"

#include "EditorApplication.h"
#include "HandOver.h"
#include "Main.h"
#include "ProgramIcon.h"
#include "QtDialogs.h"
#include "QtTranslation.h"
#include "RussianInterface.h"

#include <QIcon>
#include <QPixmap>
#include <QLockFile>

#include <filesystem>

namespace {

constexpr int StartLockTimeoutMs = 10000;

}  // namespace

std::vector<std::string> AbsolutePaths(int argc, char** argv) {
  std::vector<std::string> paths;
  for (int i = 1; i < argc; ++i) {
    // The argument's own bytes: a name that is no valid text must still name its file.
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(argv[i], error);
    paths.push_back(error ? std::string(argv[i]) : absolute.lexically_normal().string());
  }
  return paths;
}

int RunEditor(int argc, char** argv) {
  EditorApplication app(argc, argv);
  const QtRussianTranslation qtTexts;
  QApplication::setWindowIcon(QIcon(QPixmap::fromImage(ProgramIcon())));
  QGuiApplication::setDesktopFileName("florivant");
  const std::vector<std::string> files = AbsolutePaths(argc, argv);
  const std::string lockPath = InstanceLockPath();
  QLockFile startLock(QString::fromStdString(lockPath));
  // A lock that cannot be had in time is someone else's; the start goes on without it.
  if (!lockPath.empty()) startLock.tryLock(StartLockTimeoutMs);
  if (HandOverToRunningInstance(files)) return 0;
  // Connections wait until the message loop runs, when the main window exists.
  InstanceServer server(
      [] {
        if (MainForm) MainForm->BringForward();
      },
      [](const std::string& path) {
        if (MainForm) MainForm->OpenFile(path);
      });
  server.Listen();
  startLock.unlock();

  QtDialogs dialogs;
  TMainForm mainForm(dialogs);
  dialogs.SetParent(&mainForm);
  dialogs.CreateForms();
  mainForm.show();
  for (const std::string& file : files) mainForm.OpenFile(file);
  ApplyRussianTexts(mainForm);
  return app.exec();
}
