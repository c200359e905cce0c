// The Edit menu, the text-alignment buttons, the alignment tool bar and the context menu's
// arrangement items, connected to the active document window.
#include "ChildDForm.h"
#include "InPlaceEditor.h"
#include "Main.h"

#include <QAction>
#include <QApplication>
#include <QToolBar>

namespace {

TMemoEdit* OpenEditor(TChildD* child) {
  return child && child->Logic().MemoVisible() ? child->Memo() : nullptr;
}

}  // namespace

void TMainForm::ConnectEditCommands() {
  auto on = [this](const char* name, auto handler) { connect(Action(name), &QAction::triggered, this, handler); };
  on("Undo1", [this] { Undo1Click(); });
  on("Redo1", [this] { Redo1Click(); });
  on("DeleteItem", [this] { DeleteItemClick(); });
  on("CutItem", [this] { CutItemClick(); });
  on("CopyItem", [this] { CopyItemClick(); });
  on("PasteItem", [this] { PasteItemClick(); });
  on("SelectAllItem", [this] { FLogic->SelectAllItemClick(); });
  on("JoinSquare1", [this] { FLogic->JoinSquare1Click(); });
  on("DuplicateItem", [this] { FLogic->DuplicateItemClick(); });
  for (const char* name : {"TextAlignLeft", "TextAlignCenter", "TextAlignRight"}) {
    QAction* button = Action(name);
    connect(button, &QAction::triggered, this,
            [this, button] { FLogic->TextAlignClick(static_cast<uint8_t>(button->data().toInt())); });
  }
  on("MenuItem1", [this] { FLogic->MenuItem1Click(); });
  on("MenuItem2", [this] { FLogic->MenuItem2Click(); });
  on("AligntoGrid1", [this] { FLogic->AligntoGrid1Click(); });
  // The alignment bar's buttons act by their pictures, 0 to 7 from top to bottom.
  int picture = 0;
  for (QAction* button : findChild<QToolBar*>("AlignBar")->actions()) {
    if (button->isSeparator()) continue;
    connect(button, &QAction::triggered, this, [this, i = picture] { FLogic->AlignButtonClick(i); });
    ++picture;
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
  // A copy of nothing leaves the clipboards as they were.
  const bool copies = child && child->Logic().SelectedBlockCount() > 0;
  FLogic->CopyItemClick();
  if (copies) FCommands->CopyPicture(child->Logic());
}

void TMainForm::PasteItemClick() {
  if (TMemoEdit* memo = OpenEditor(ActiveChild())) memo->paste();
  else FLogic->PasteItemClick();
}
