/*
 * Delivers Qt's events inside RunGuarded, so that exceptions leaving a handler pass through it.
 */
#include "EditorApplication.h"

#include "CommandErrors.h"

EditorApplication::EditorApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool EditorApplication::notify(QObject* receiver, QEvent* event) {
  return RunGuarded([&] { return QApplication::notify(receiver, event); });
}
