/*
 * Hands the files on the command line to a running editor if there is one, and otherwise opens
 * them in a new main window and runs the event loop.
 */
#include "StartUp.h"

#include "AppTitle.h"
#include "EditorApplication.h"
#include "HandOver.h"
#include "Main.h"
#include "QtDialogs.h"

#include <QFileInfo>

std::vector<std::string> AbsolutePaths(int argc, char** argv) {
  std::vector<std::string> paths;
  // Made absolute here because a running instance may have another working directory.
  for (int i = 1; i < argc; ++i) paths.push_back(QFileInfo(QString::fromLocal8Bit(argv[i])).absoluteFilePath().toStdString());
  return paths;
}

int RunEditor(int argc, char** argv) {
  EditorApplication app(argc, argv);
  QApplication::setApplicationDisplayName(ApplicationTitle);
  const std::vector<std::string> files = AbsolutePaths(argc, argv);
  if (HandOverToRunningInstance(files)) return 0;

  QtDialogs dialogs;
  TMainForm mainForm(dialogs);
  dialogs.SetParent(&mainForm);
  // Declared after mainForm so that it is destroyed first; its callbacks refer to the form.
  InstanceServer server([&mainForm] { mainForm.BringForward(); },
                        [&mainForm](const std::string& path) { mainForm.OpenFile(path); });
  server.Listen();
  mainForm.show();
  for (const std::string& file : files) mainForm.OpenFile(file);
  QApplication::setApplicationDisplayName(ApplicationTitle);
  return app.exec();
}
