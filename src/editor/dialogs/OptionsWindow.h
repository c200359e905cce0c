// The Options dialog as a Qt window over TOptionsForm.
#pragma once
#include "DialogWindow.h"
#include "OptionsForm.h"

class QComboBox;
class QPushButton;
class QSpinBox;

class OptionsWindow : public EditingDialogWindow, public OptionsFormView {
public:
  // sizes and color are kept by reference and written on OK, so both must outlive the window.
  OptionsWindow(StandardSizeTable& sizes, uint32_t& color, QWidget* parent = nullptr);
  TOptionsForm& Logic() { return FLogic; }

  void SetItemIndex(int index) override;
  int ItemIndex() const override;
  void SetSpinValue(int spin, int value) override;
  std::string SpinText(int spin) const override;
  void SetPanelColor(uint32_t color) override;
  std::optional<uint32_t> ChooseColor(uint32_t initial) override;
  // The logic's OK passes 1, which equals ResultOk, the value QtDialogs::ShowOptions tests for.
  void EndDialog(int result) override { done(result); }

protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  // Constructed before the control pointers below are set, which works because its constructor
  // only stores references.
  TOptionsForm FLogic;
  QComboBox* ComboBox1;
  QSpinBox* SpinEdit1;
  QSpinBox* SpinEdit2;
  QPushButton* Panel1;
};
