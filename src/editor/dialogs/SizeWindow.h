// The Size dialog as a Qt window over TSizeF; its edits' keys pass through the dialog's filter.
#pragma once
#include "DialogWindow.h"
#include "SizeF.h"

class QKeyEvent;
class QLineEdit;

class SizeWindow : public EditingDialogWindow, public SizeFView {
public:
  explicit SizeWindow(QWidget* parent = nullptr);
  TSizeF& Logic() { return FLogic; }

  void SetGroup(int group, int index) override;
  int Group(int group) const override;
  void SetEditText(int edit, const std::string& text) override;
  std::string EditText(int edit) const override;

protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  bool KeyPasses(int edit, const QKeyEvent& key) const;

  TSizeF FLogic{*this};
  QButtonGroup* RadioGroup1;
  QButtonGroup* RadioGroup2;
  QLineEdit* Edit1;
  QLineEdit* Edit2;
};
