#include "CommandErrors.h"

#include "AppTitle.h"

#include <QApplication>
#include <QMessageBox>

void ShowCommandError(const std::exception& error) {
  // A menu can be the active window while it closes, and a menu that goes takes its children
  // along: the box belongs to the window the menu opened over.
  QWidget* parent = QApplication::activeWindow();
  while (parent && parent->windowType() == Qt::Popup)
    parent = parent->parentWidget() ? parent->parentWidget()->window() : nullptr;
  QMessageBox::critical(parent, ApplicationTitle, QString::fromUtf8(error.what()));
}
