// The editor's application object: an error that escapes a command is shown in a message box with
// its text, the command ends and the program goes on.
#pragma once
#include <QApplication>

class EditorApplication : public QApplication {
public:
  EditorApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};
