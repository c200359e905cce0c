/*
 * Builds the Align dialog's two radio groups and serves as the view of its logic, which resets
 * them at each showing and reads the choice back from them.
 */
#include "AlignWindow.h"

#include "CommandErrors.h"

#include <QBoxLayout>
#include <QAbstractButton>
#include <QButtonGroup>

AlignWindow::AlignWindow(QWidget* parent) : EditingDialogWindow(parent) {
  setObjectName("AlignF");
  setWindowTitle("Align");
  auto* layout = new QVBoxLayout(this);
  auto* groups = new QHBoxLayout;
  layout->addLayout(groups);
  RadioGroup1 = AddRadioGroup(this, groups, "RadioGroup1", "Horizontal:",
                              {"No change", "Left sides", "Centers", "Right sides", "Space equally"});
  RadioGroup2 = AddRadioGroup(this, groups, "RadioGroup2", "Vertical:",
                              {"No change", "Tops", "Centers", "Bottoms", "Space equally"});
  AddButtons(layout);
}

// FormShow calls back into SetGroups, so the choice is reset before the base class handles the
// event.
void AlignWindow::showEvent(QShowEvent* event) {
  RunGuarded([this] { FLogic.FormShow(); });
  EditingDialogWindow::showEvent(event);
}

// The choice holds button ids, and each must exist in its group, because button() returns null for
// an unknown id.
void AlignWindow::SetGroups(const AlignChoice& choice) {
  RadioGroup1->button(choice.Horizontal)->setChecked(true);
  RadioGroup2->button(choice.Vertical)->setChecked(true);
}

// checkedId gives -1 for a group with no button checked.
AlignChoice AlignWindow::Groups() const { return {RadioGroup1->checkedId(), RadioGroup2->checkedId()}; }
