// The editor's application object. Our code catches a command's errors where Qt calls it; one
// that still reaches the event loop is shown in the same error box, and the program goes on.
#pragma once
#include <QApplication>

class EditorApplication : public QApplication {
public:
  EditorApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};
