#include "CommandErrors.h"

#include "AppTitle.h"

#include <QApplication>
#include <QMessageBox>

void ShowCommandError(const std::exception& error) {
  QMessageBox::critical(QApplication::activeWindow(), ApplicationTitle, QString::fromUtf8(error.what()));
}
