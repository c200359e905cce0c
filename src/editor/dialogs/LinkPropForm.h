// The link-properties dialog's logic: a list of the eight link styles, each drawn as a sample
// line with its arrowheads.
#pragma once
#include "Canvas.h"

#include <cstdint>

class LinkPropFormView {
public:
  virtual ~LinkPropFormView() = default;
  virtual void SetItemIndex(int index) = 0;
  virtual int ItemIndex() const = 0;
};

class TLinkPropForm {
public:
  static constexpr int EntryCount = 8;
  static constexpr int ItemHeight = 16;

  explicit TLinkPropForm(LinkPropFormView& view) : FView(view) {}
  void SetStyle(uint8_t style) { FView.SetItemIndex(style % EntryCount); }
  uint8_t Style() const;

  // Draws entry index as a sample in rect with the canvas's brush, which the caller sets to the
  // list's colour (the highlight for the selected entry).
  static void ComboBox1DrawItem(TCanvas& canvas, int index, const TRect& rect, bool selected);

private:
  LinkPropFormView& FView;
};
