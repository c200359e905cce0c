/*
 * Edits the standard sizes and the background colour on copies, which FormShow takes afresh at
 * each showing and Button1Click writes back. A size reaches EditSizes when a field is left, under
 * the kind then chosen in the list.
 */
#include "OptionsForm.h"

#include "SpinField.h"

#include <algorithm>

int TOptionsForm::ChosenKind() const {
  // No selection (-1) counts as entry 0. KindOfEntry skips kind 4, so entry 4 gives 5 and entry 8
  // gives 9, the table's last index.
  return KindOfEntry(std::clamp(FView.ItemIndex(), 0, EntryCount - 1));
}

void TOptionsForm::FormShow() {
  EditSizes = FSizes;
  FView.SetItemIndex(0);
  FView.SetSpinValue(1, EditSizes[0].X);
  FView.SetSpinValue(2, EditSizes[0].Y);
  FPanelColor = FColor;
  FView.SetPanelColor(FPanelColor);
}

void TOptionsForm::ComboBox1Change() {
  const int kind = ChosenKind();
  FView.SetSpinValue(1, EditSizes[kind].X);
  FView.SetSpinValue(2, EditSizes[kind].Y);
}

void TOptionsForm::SpinEdit1Exit(int spin) {
  // An emptied height becomes 20 here, not its minimum of 10.
  if (FView.SpinText(spin).empty()) FView.SetSpinValue(spin, EmptyFieldSize);
  // What is stored is what the fields show once they are brought into range.
  const int width = std::clamp(SpinFieldValue(FView.SpinText(1), MinWidth), MinWidth, MaxSize);
  const int height = std::clamp(SpinFieldValue(FView.SpinText(2), MinHeight), MinHeight, MaxSize);
  FView.SetSpinValue(1, width);
  FView.SetSpinValue(2, height);
  EditSizes[ChosenKind()] = {width, height};
}

void TOptionsForm::Panel1Click() {
  if (const std::optional<uint32_t> color = FView.ChooseColor(FPanelColor)) {
    FPanelColor = *color;
    FView.SetPanelColor(FPanelColor);
  }
}

void TOptionsForm::Button1Click() {
  FSizes = EditSizes;
  FColor = FPanelColor;
  FView.EndDialog(1);
}
