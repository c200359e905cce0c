// A window for the code view that records what the view asks of it.
#pragma once
#include "myCustomEdit.h"

#include <optional>
#include <string>
#include <vector>

struct FakeEditHost : CustomEditHost {
  bool HasCaret = false;
  bool CaretVisible = false;
  TPoint CaretPos{};
  // No value means the clipboard holds no text, while an empty string counts as text, so a test
  // can tell a missing copy from a copy of nothing.
  std::optional<std::string> Clipboard;
  int Repaints = 0;
  // The members stand in the order of SetScrollBar's arguments because it assigns them as one
  // braced list; swapped ints would still compile.
  struct Bar {
    int Min = 0, Max = 0, Page = 0, Position = 0;
    bool Visible = false;
  } Vertical, Horizontal;
  bool Capture = false;
  bool Arrow = false;

  FontMetrics MeasureFont(const FontSpec& font) override {
    FontMetrics m;
    const bool fixed = font.FixedPitch || font.Name == "Courier New";
    m.AveCharWidth = fixed ? 8 : 7;
    m.MaxCharWidth = fixed ? 8 : 14;
    // Integer division: sizes 10 to 19 give a height of 16, which with the leading of 1 makes 17
    // pixels.
    m.Height = 15 + font.Size / 10;
    m.ExternalLeading = 1;
    return m;
  }
  void CreateCaret(int, int) override { HasCaret = true; }
  void DestroyCaret() override { HasCaret = CaretVisible = false; }
  void SetCaretPos(int x, int y) override { CaretPos = {x, y}; }
  // The single = assigns: an existing caret becomes visible and the result is true. Without a
  // caret the && stops first and CaretVisible keeps its value.
  bool ShowCaret() override { return HasCaret && (CaretVisible = true); }
  bool HideCaret() override {
    if (!HasCaret) return false;
    CaretVisible = false;
    return true;
  }
  void SetScrollBar(bool vertical, int min, int max, int page, int position, bool visible) override {
    (vertical ? Vertical : Horizontal) = {min, max, page, position, visible};
  }
  void Repaint() override { ++Repaints; }
  void Invalidate() override {}
  bool ClipboardHasText() override { return Clipboard.has_value(); }
  std::string ClipboardText() override { return Clipboard.value_or(""); }
  void SetClipboardText(const std::string& text) override { Clipboard = text; }
  void TakeFocus() override {}
  void SetMouseCapture(bool on) override { Capture = on; }
  bool HasMouseCapture() override { return Capture; }
  void SetArrowCursor(bool arrow) override { Arrow = arrow; }
};

struct RecordingPainter : EditPainter {
  struct Text {
    int X, Y;
    std::string S;
    bool Bold;
    TColor Ink, Background;
  };
  std::vector<Text> Texts;
  std::vector<std::pair<TRect, TColor>> Fills;
  std::vector<int> LinesAt;
  void FillRect(const TRect& r, TColor c) override { Fills.push_back({r, c}); }
  void VerticalLine(int x, int, int, TColor, int) override { LinesAt.push_back(x); }
  int TextOut(int x, int y, const std::string& s, bool bold, TColor ink, TColor background) override {
    if (!s.empty()) Texts.push_back({x, y, s, bold, ink, background});
    // Advances 8 pixels a character, bold or not, as MeasureFont says for a fixed pitch: five
    // characters at 2 end at 42.
    return x + 8 * static_cast<int>(s.size());
  }
};

// The view as the export window sets it up: no gutter, a focused 400 by 300 control.
struct CodeView {
  // Host stands before Edit because members are built in declaration order and Edit is constructed
  // from it.
  FakeEditHost Host;
  TmCustomEdit Edit{Host};

  explicit CodeView(std::vector<std::string> lines = {""}) {
    Edit.HandleCreated();
    // At 8 by 17 pixels a character, 383 by 283 holds 47 whole columns and 16 whole rows.
    Edit.SetBounds(400, 300, 383, 283);
    Edit.SetGutterWidth(0);
    Edit.SetLeftChar(1);
    Edit.SetTopLine(1);
    Edit.FocusIn();
    Edit.Lines.Assign(std::move(lines));
  }
  std::vector<std::string> Text() const { return Edit.Lines.Strings(); }
  void Key(int key, ShiftState shift = {}) { Edit.KeyDown(key, shift); }
  void Type(const std::string& s) {
    for (char c : s) Edit.KeyPress(c);
  }
  // Clicks at the left edge of a 0-based column of a visible row.
  void Click(int column, int row) {
    const int x = column * Edit.CharWidth + Edit.TextOriginX;
    const int y = (row - Edit.TopIndex) * Edit.LineHeight + 2;
    // Press and release at one point leave a selection that is active but empty.
    Edit.MouseDown(MouseButton::Left, {}, x, y);
    Edit.MouseUp(MouseButton::Left, {}, x, y);
  }
  // Puts the caret down without clamping, so column may lie past the line's end, and ends the
  // selection so that the next key acts on the caret alone.
  void Caret(int column, int row) {
    Edit.CaretX = column;
    Edit.CaretY = row;
    Edit.SelActive = false;
  }
};

inline ShiftState Shift() { ShiftState s; s.Shift = true; return s; }
inline ShiftState Ctrl() { ShiftState s; s.Ctrl = true; return s; }
