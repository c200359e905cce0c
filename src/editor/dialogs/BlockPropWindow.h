// The block-properties dialog as a Qt window over TBlockProp.
#pragma once
#include "BlockProp.h"
#include "DialogWindow.h"

class QActionGroup;
class QCheckBox;
class QPlainTextEdit;
class QSpinBox;

class BlockPropWindow : public EditingDialogWindow, public BlockPropView {
public:
  explicit BlockPropWindow(QWidget* parent = nullptr);
  // QtDialogs puts the block into FBlock here before exec and reads it back after OK.
  TBlockProp& Logic() { return FLogic; }

  void SetMemoText(const std::string& text) override;
  std::string MemoText() const override;
  void ShowCheckBox(int box, bool enabled, bool checked) override;
  void ShowKindButton(int tag) override;
  void SetSpinValue(int spin, int value) override;
  std::string SpinText(int spin) const override;

protected:
  void showEvent(QShowEvent* event) override;

private:
  // Constructed before the control pointers below are set, so its constructor may keep the view
  // but must not call it.
  TBlockProp FLogic{*this};
  QActionGroup* FKinds;
  QPlainTextEdit* Memo1;
  // In the order left, top, width, height; the view's spin n is FSpins[n - 1].
  QSpinBox* FSpins[4];
  QCheckBox* CheckBox1;
  QCheckBox* CheckBox2;
};
