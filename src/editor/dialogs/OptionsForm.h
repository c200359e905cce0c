// The Options dialog's logic: the standard block size of each kind and the background colour,
// edited on a working copy that OK writes back.
#pragma once
#include "Geometry.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

class OptionsFormView {
public:
  virtual ~OptionsFormView() = default;
  virtual void SetItemIndex(int index) = 0;
  virtual int ItemIndex() const = 0;
  // spin 1 width, 2 height.
  virtual void SetSpinValue(int spin, int value) = 0;
  virtual std::string SpinText(int spin) const = 0;
  virtual void SetPanelColor(uint32_t color) = 0;
  // The colour chooser; nothing when the user cancels.
  virtual std::optional<uint32_t> ChooseColor(uint32_t initial) = 0;
  virtual void EndDialog(int result) = 0;
};

using StandardSizeTable = std::array<TPoint, 10>;

class TOptionsForm {
public:
  static constexpr int EntryCount = 9;
  static constexpr int MinWidth = 20, MinHeight = 10, MaxSize = 255;
  // The size a field left empty takes, for the height too.
  static constexpr int EmptyFieldSize = 20;

  // sizes and color are the program's own, written by OK.
  TOptionsForm(OptionsFormView& view, StandardSizeTable& sizes, uint32_t& color)
      : FView(view), FSizes(sizes), FColor(color) {}

  // The kind the list entry stands for; Point is not offered.
  static int KindOfEntry(int entry) { return entry <= 3 ? entry : entry + 1; }

  void FormShow();
  void ComboBox1Change();
  // spin: the field the user left.
  void SpinEdit1Exit(int spin);
  void Panel1Click();
  void Button1Click();

  StandardSizeTable EditSizes{};

private:
  int ChosenKind() const;

  OptionsFormView& FView;
  StandardSizeTable& FSizes;
  uint32_t& FColor;
  uint32_t FPanelColor = 0;
};
