// The Align dialog as a Qt window over TAlignF.
#pragma once
#include "AlignF.h"
#include "DialogWindow.h"

class QButtonGroup;

class AlignWindow : public EditingDialogWindow, public AlignFView {
public:
  explicit AlignWindow(QWidget* parent = nullptr);
  TAlignF& Logic() { return FLogic; }

  void SetGroups(const AlignChoice& choice) override;
  AlignChoice Groups() const override;

protected:
  void showEvent(QShowEvent* event) override;

private:
  // The logic only stores this reference while the window is being constructed; the groups it
  // works on are set later, in the constructor's body.
  TAlignF FLogic{*this};
  QButtonGroup* RadioGroup1;
  QButtonGroup* RadioGroup2;
};
