#include "EditorApplication.h"

#include "AppTitle.h"

#include <QMessageBox>

#include <exception>

EditorApplication::EditorApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool EditorApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    QMessageBox::critical(activeWindow(), ApplicationTitle, QString::fromUtf8(e.what()));
  }
  return false;
}
