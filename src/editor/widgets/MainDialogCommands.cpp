// The main window's Properties and Options commands.
#include "Main.h"

#include "DialogCommands.h"

#include <QAction>
#include <QApplication>

void TMainForm::CreateDialogCommands() {
  connect(Action("Properties1"), &QAction::triggered, this, [this] { Properties1Click(); });
  connect(Action("Options"), &QAction::triggered, this, [this] { OptionsClick(); });
}

void TMainForm::Properties1Click() {
  ChildDLogic* document = ActiveDocument();
  if (!document) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  struct RestoreCursor {
    ~RestoreCursor() { QApplication::restoreOverrideCursor(); }
  } restore;
  ::Properties1Click(document, FLogic->GetDialogs());
}

void TMainForm::OptionsClick() { ::OptionsClick(DocumentWindows(), FLogic->GetDialogs()); }
