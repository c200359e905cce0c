// The Size dialog's logic: two radio groups, two edits that take at most six digits, and the
// edits choosing the "typed value" entry of their group when entered.
#pragma once
#include "Dialogs.h"

#include <string>

// Key codes the edits' key filter knows, numbered as the platform's virtual keys; digits are
// '0' to '9'.
enum EditKey : int { vkBack = 8, vkReturn = 13, vkHome = 36, vkLeft = 37, vkRight = 39, vkDelete = 46 };

class SizeFView {
public:
  virtual ~SizeFView() = default;
  // group 1 width, 2 height.
  virtual void SetGroup(int group, int index) = 0;
  virtual int Group(int group) const = 0;
  // edit 1 width, 2 height.
  virtual void SetEditText(int edit, const std::string& text) = 0;
  virtual std::string EditText(int edit) const = 0;
};

class TSizeF {
public:
  static constexpr size_t MaxDigits = 6;
  static constexpr int TypedEntry = 3;

  explicit TSizeF(SizeFView& view) : FView(view) {}
  void FormShow();
  void Edit1Enter() { FView.SetGroup(1, TypedEntry); }
  void Edit2Enter() { FView.SetGroup(2, TypedEntry); }
  // Whether the key or character reaches the edit.
  bool EditKeyDown(int edit, int key) const;
  bool EditKeyPress(int edit, char key) const;
  SizeChoice Choice() const;

private:
  SizeFView& FView;
};
