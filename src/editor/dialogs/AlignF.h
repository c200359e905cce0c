// The Align dialog's logic: two radio groups that start from "No change" at every opening.
#pragma once
#include "Dialogs.h"

class AlignFView {
public:
  virtual ~AlignFView() = default;
  virtual void SetGroups(const AlignChoice& choice) = 0;
  virtual AlignChoice Groups() const = 0;
};

class TAlignF {
public:
  explicit TAlignF(AlignFView& view) : FView(view) {}
  void FormShow() { FView.SetGroups({}); }
  AlignChoice Choice() const { return FView.Groups(); }

private:
  AlignFView& FView;
};
