/*
 * Clears the dialog on showing, lets digits and a few editing keys through to the edits, and hands
 * over the choice with the typed text unconverted.
 */
#include "SizeF.h"

namespace {

bool IsDigit(int key) { return key >= '0' && key <= '9'; }

}  // namespace

void TSizeF::FormShow() {
  FView.SetGroup(1, 0);
  FView.SetGroup(2, 0);
  FView.SetEditText(1, "");
  FView.SetEditText(2, "");
}

bool TSizeF::EditKeyDown(int edit, int key) const {
  // The size is read before the key acts, so a sixth digit still passes and a seventh is stopped.
  if (IsDigit(key)) return FView.EditText(edit).size() < MaxDigits;
  return key == vkReturn || key == vkHome || key == vkLeft || key == vkRight || key == vkDelete;
}

bool TSizeF::EditKeyPress(int edit, char key) const {
  if (IsDigit(key)) return FView.EditText(edit).size() < MaxDigits;
  return key == vkBack;
}

SizeChoice TSizeF::Choice() const {
  return {FView.Group(1), FView.Group(2), FView.EditText(1), FView.EditText(2)};
}
