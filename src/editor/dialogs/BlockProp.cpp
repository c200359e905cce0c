/*
 * Keeps the edited block and the dialog's fields in step: FormShow fills the fields from FBlock,
 * and each change handler writes its field back. The two rules decide from kind and outline which
 * check boxes are available, and may untick one, which runs its handler as a click would. Spins
 * and boxes count from 1, their arrays from 0.
 */
#include "BlockProp.h"

#include "SpinField.h"

#include <algorithm>

int TBlockProp::SpinValue(int spin) const {
  return SpinFieldValue(FView.SpinText(spin), SpinRanges[spin - 1].Min);
}

void TBlockProp::SetCheckBox(int box, bool enabled, bool checked) {
  FView.ShowCheckBox(box, enabled, checked);
  // Stopping when nothing changed keeps handlers from running needlessly as the rules call each
  // other through CheckBox2Click.
  if (FChecked[box - 1] == checked) return;
  FChecked[box - 1] = checked;
  if (box == 1) CheckBox1Click(checked);
  else CheckBox2Click(checked);
}

void TBlockProp::FillRule() {
  const uint8_t kind = FBlock.Kind;
  // A dotted block cannot be filled, so FBlock.Dotted must be up to date before this runs.
  const bool enabled = (kind <= bkParallelogram || kind == bkPage) && !FBlock.Dotted;
  SetCheckBox(1, enabled, FBlock.Filled && enabled);
}

void TBlockProp::DottedRule() {
  const bool enabled = FBlock.Kind != bkText && FBlock.Kind != bkComment;
  SetCheckBox(2, enabled, FBlock.Dotted && enabled);
}

void TBlockProp::FormShow() {
  FView.SetMemoText(FBlock.Text);
  // Reads the memo back, so FBlock.Text holds the cleaned text even if the user types nothing.
  Memo1Change();
  FillRule();
  DottedRule();
  FView.ShowKindButton(FBlock.Kind);
  const TRect& r = FBlock.Rect;
  // Left 10 and Right 50 show as width 40. Clamping affects only the shown number: a width of 700
  // shows as 600 while FBlock.Rect keeps 700 until a spin handler runs.
  const int values[4] = {r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top};
  for (int spin = 1; spin <= 4; ++spin)
    FView.SetSpinValue(spin, std::clamp(values[spin - 1], SpinRanges[spin - 1].Min, SpinRanges[spin - 1].Max));
}

void TBlockProp::BButton1Click(int tag) {
  // The kind is set first because both rules read it.
  FBlock.Kind = static_cast<uint8_t>(tag);
  FillRule();
  DottedRule();
  // SetCheckBox skips the handler for an unchanged box, so the states are copied here in either
  // case.
  FBlock.Filled = FChecked[0];
  FBlock.Dotted = FChecked[1];
}

void TBlockProp::Memo1Change() { FBlock.Text = CleanBlockText(FView.MemoText()); }

// The plane ends at MaxCoord, whatever the fields hold.
void TBlockProp::SpinEdit1Change() {
  FBlock.Rect.Left = ClampCoord(SpinValue(1));
  // Moving the left side keeps the width: Left 20 with width 40 gives Right 60. The sum is 64-bit
  // so that it cannot overflow before clamping.
  FBlock.Rect.Right = ClampCoord(int64_t{FBlock.Rect.Left} + SpinValue(3));
}

void TBlockProp::SpinEdit2Change() {
  FBlock.Rect.Top = ClampCoord(SpinValue(2));
  FBlock.Rect.Bottom = ClampCoord(int64_t{FBlock.Rect.Top} + SpinValue(4));
}

void TBlockProp::SpinEdit3Change() { FBlock.Rect.Right = ClampCoord(int64_t{FBlock.Rect.Left} + SpinValue(3)); }

void TBlockProp::SpinEdit4Change() { FBlock.Rect.Bottom = ClampCoord(int64_t{FBlock.Rect.Top} + SpinValue(4)); }

void TBlockProp::CheckBox1Click(bool checked) {
  FChecked[0] = checked;
  FBlock.Filled = checked;
}

void TBlockProp::CheckBox2Click(bool checked) {
  FChecked[1] = checked;
  FBlock.Dotted = checked;
  // Dotting the outline unticks and disables filling; removing the dots enables the box again but
  // does not restore the tick.
  FillRule();
}
