// The block-properties dialog's logic: the block's kind, text, position, size, filling and
// dotted outline, edited on a copy of its record.
#pragma once
#include "Vorm.h"

#include <string>

class BlockPropView {
public:
  virtual ~BlockPropView() = default;
  // Windows-1251, lines separated by CR LF.
  virtual void SetMemoText(const std::string& text) = 0;
  virtual std::string MemoText() const = 0;
  // box 1 "Filling interior ", 2 "Dotted outline ".
  virtual void ShowCheckBox(int box, bool enabled, bool checked) = 0;
  // The kind button of that tag shown down, the others up; none down for any other tag.
  virtual void ShowKindButton(int tag) = 0;
  // spin 1 Left, 2 Top, 3 Width, 4 Height; shown without running the change handlers.
  virtual void SetSpinValue(int spin, int value) = 0;
  // The field's text as typed.
  virtual std::string SpinText(int spin) const = 0;
};

class TBlockProp {
public:
  struct SpinRange {
    int Min, Max;
  };
  static constexpr SpinRange SpinRanges[4] = {{0, MaxCoord}, {0, MaxCoord}, {3, 600}, {3, 600}};

  explicit TBlockProp(BlockPropView& view) : FView(view) {}

  // The block being edited: the caller copies it in before showing and out after OK.
  Block FBlock;

  void FormShow();
  void BButton1Click(int tag);
  void Memo1Change();
  void SpinEdit1Change();
  void SpinEdit2Change();
  void SpinEdit3Change();
  void SpinEdit4Change();
  void CheckBox1Click(bool checked);
  void CheckBox2Click(bool checked);

private:
  void FillRule();
  void DottedRule();
  // Shows the box and runs its click handler when its state changes, as the user's click does.
  void SetCheckBox(int box, bool enabled, bool checked);
  int SpinValue(int spin) const;

  BlockPropView& FView;
  bool FChecked[2] = {false, false};
};
