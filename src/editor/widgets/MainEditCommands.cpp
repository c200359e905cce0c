// The Edit menu, the text-alignment buttons, the alignment tool bar and the context menu's
// arrangement items, connected to the active document window.
#include "ChildDForm.h"
#include "CommandErrors.h"
#include "InPlaceEditor.h"
#include "Main.h"
#include "MainCommands.h"

#include <QAction>
#include <QApplication>
#include <QToolBar>

#include <initializer_list>

namespace {

TMemoEdit* OpenEditor(TChildD* child) {
  return child && child->Logic().MemoVisible() ? child->Memo() : nullptr;
}

}  // namespace

void TMainForm::ConnectEditCommands() {
  auto on = [this](std::initializer_list<const char*> names, auto handler) {
    for (const char* name : names) connect(Action(name), &QAction::triggered, this, Guarded(handler));
  };
  // The context menu's and the Standard tool bar's edit items reach the same handlers through
  // the command table.
  on({"Undo1"}, [this] { Undo1Click(); });
  on({"Redo1"}, [this] { Redo1Click(); });
  on({"DeleteItem"}, [this] { DeleteItemClick(); });
  on({"CutItem"}, [this] { CutItemClick(); });
  on({"CopyItem"}, [this] { CopyItemClick(); });
  on({"PasteItem"}, [this] { PasteItemClick(); });
  on({"SelectAllItem"}, [this] { FLogic->SelectAllItemClick(); });
  on({"JoinSquare1"}, [this] { FLogic->JoinSquare1Click(); });
  on({"DuplicateItem"}, [this] { FLogic->DuplicateItemClick(); });
  on({"MenuItem1"}, [this] { FLogic->MenuItem1Click(); });
  on({"MenuItem2"}, [this] { FLogic->MenuItem2Click(); });
  on({"AligntoGrid1"}, [this] { FLogic->AligntoGrid1Click(); });
  // The text-alignment buttons' tags are the alignments, the alignment bar's their pictures.
  for (const char* name : {"TextAlignLeft", "TextAlignCenter", "TextAlignRight"}) {
    QAction* button = Action(name);
    connect(button, &QAction::triggered, this,
            Guarded([this, button] { FLogic->TextAlignClick(static_cast<uint8_t>(button->data().toInt())); }));
  }
  for (QAction* button : findChild<QToolBar*>("AlignBar")->actions()) {
    if (button->isSeparator()) continue;
    connect(button, &QAction::triggered, this,
            Guarded([this, button] { FLogic->AlignButtonClick(button->data().toInt()); }));
  }
}

void TMainForm::Undo1Click() {
  if (TMemoEdit* memo = OpenEditor(ActiveChild())) memo->undo();
  else FLogic->Undo1Click();
}

void TMainForm::Redo1Click() { FLogic->Redo1Click(); }

void TMainForm::DeleteItemClick() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  FLogic->DeleteItemClick();
  QApplication::restoreOverrideCursor();
}

void TMainForm::CutItemClick() {
  if (TMemoEdit* memo = OpenEditor(ActiveChild())) memo->cut();
  else FLogic->CutItemClick();
}

void TMainForm::CopyItemClick() {
  TChildD* child = ActiveChild();
  if (TMemoEdit* memo = OpenEditor(child)) {
    memo->copy();
    return;
  }
  if (!child) return;
  // The picture goes to the system clipboard only when something was copied.
  const bool copies = child->Logic().SelectedBlockCount() > 0;
  FLogic->CopyItemClick();
  if (copies) FCommands->CopyPicture(child->Logic());
}

void TMainForm::PasteItemClick() {
  if (TMemoEdit* memo = OpenEditor(ActiveChild())) memo->paste();
  else FLogic->PasteItemClick();
}
