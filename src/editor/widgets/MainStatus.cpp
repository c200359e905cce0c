// The main window's status bar: a simple text for hints, and the two panels that show a document
// point and a drag extent.
#include "Main.h"

#include <QLabel>
#include <QStatusBar>

void TMainForm::CreateStatusPanels() {
  for (int i = 0; i < 2; ++i) {
    FStatusPanels[i] = new QLabel;
    FStatusPanels[i]->setObjectName(QString("StatusPanel%1").arg(i));
    FStatusPanels[i]->setMinimumWidth(100);
    statusBar()->addWidget(FStatusPanels[i]);
  }
}

void TMainForm::ShowStatusPanels() {
  if (!statusBar()->currentMessage().isEmpty()) statusBar()->clearMessage();
  for (QLabel* panel : FStatusPanels)
    if (panel->isHidden()) panel->show();
}

void TMainForm::SetStatusPanel(int panel, const QString& text) {
  if (panel >= 0 && panel < 2) FStatusPanels[panel]->setText(text);
}
