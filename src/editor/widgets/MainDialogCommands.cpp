// The main window's Properties and Options commands.
#include "Main.h"

#include "ChildDForm.h"
#include "CommandErrors.h"
#include "DialogCommands.h"
#include "InPlaceEditor.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

void TMainForm::CreateDialogCommands() {
  connect(Action("Properties1"), &QAction::triggered, this, Guarded([this] { Properties1Click(); }));
  connect(Action("Options"), &QAction::triggered, this, Guarded([this] { OptionsClick(); }));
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

void TMainForm::OptionsClick() {
  if (!::OptionsClick(DocumentWindows(), FLogic->GetDialogs())) return;
  // An in-place editor that is open shows the new colour at once, not only at its next opening.
  for (QMdiSubWindow* sub : FMdiArea->subWindowList()) {
    auto* child = qobject_cast<TChildD*>(sub->widget());
    if (!child || !child->Memo()) continue;
    QPalette palette = child->Memo()->palette();
    const QColor color(QRgb(child->Logic().Color));
    palette.setColor(QPalette::Base, color);
    palette.setColor(QPalette::Window, color);
    child->Memo()->setPalette(palette);
  }
}
