// The code view: lines of text in a fixed-pitch font with a gutter, a guide line at the right
// edge column, bold keywords, a selection, a caret and two scroll bars. This class holds the
// state and the behaviour; a window forwards its events here and does what the host asks.
#pragma once
#include "EditLines.h"
#include "Geometry.h"

#include <cstdint>
#include <set>
#include <string>

// Colours: values with the top bit set name a system colour, others are 0x00BBGGRR.
using TColor = uint32_t;
inline constexpr TColor clWindow = 0x80000005;
inline constexpr TColor clWindowText = 0x80000008;
inline constexpr TColor clHighlight = 0x8000000D;
inline constexpr TColor clHighlightText = 0x8000000E;
inline constexpr TColor clBtnFace = 0x8000000F;
inline constexpr TColor clBtnShadow = 0x80000010;
inline constexpr TColor clBtnHighlight = 0x80000014;
inline constexpr TColor GuideLineColor = 0x00C0C0C0;

struct FontSpec {
  std::string Name = "Courier New";
  int Size = 10;  // points
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  bool StrikeOut = false;
  bool FixedPitch = false;
  TColor Color = clWindowText;
};

struct FontMetrics {
  int AveCharWidth = 8;
  int MaxCharWidth = 8;
  int Height = 16;
  int ExternalLeading = 0;
};

enum class ScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };
enum class ScrollCode { LineBack, LineForward, PageBack, PageForward, ThumbPosition, ThumbTrack, First, Last, EndScroll };
enum class MouseButton { Left, Right, Middle };

struct ShiftState {
  bool Shift = false;
  bool Alt = false;
  bool Ctrl = false;
  bool LeftButton = false;
  bool RightButton = false;
  bool MiddleButton = false;
  bool ExactlyCtrl() const { return Ctrl && !Shift && !Alt && !LeftButton && !RightButton && !MiddleButton; }
  bool ExactlyShift() const { return Shift && !Ctrl && !Alt && !LeftButton && !RightButton && !MiddleButton; }
};

// Virtual key codes of the keys the view acts on.
enum VirtualKey : int {
  vkBack = 8,
  vkReturn = 13,
  vkPrior = 33,
  vkNext = 34,
  vkEnd = 35,
  vkHome = 36,
  vkLeft = 37,
  vkUp = 38,
  vkRight = 39,
  vkDown = 40,
  vkInsert = 45,
  vkDelete = 46,
};

// What the view draws on: the window's off-screen image.
class EditPainter {
public:
  virtual ~EditPainter() = default;
  virtual void FillRect(const TRect& r, TColor color) = 0;
  virtual void VerticalLine(int x, int top, int bottom, TColor color, int width) = 0;
  // Draws text with an opaque background and returns the x after it.
  virtual int TextOut(int x, int y, const std::string& text, bool bold, TColor textColor, TColor background) = 0;
};

// What the view needs of its window.
class CustomEditHost {
public:
  virtual ~CustomEditHost() = default;
  virtual FontMetrics MeasureFont(const FontSpec& font) = 0;
  virtual void CreateCaret(int width, int height) = 0;
  virtual void DestroyCaret() = 0;
  virtual void SetCaretPos(int x, int y) = 0;
  // False when there is no caret to show or hide.
  virtual bool ShowCaret() = 0;
  virtual bool HideCaret() = 0;
  virtual void SetScrollBar(bool vertical, int min, int max, int page, int position, bool visible) = 0;
  // Paints the whole view now, through PaintBuffered.
  virtual void Repaint() = 0;
  virtual void Invalidate() = 0;
  virtual bool ClipboardHasText() = 0;
  virtual std::string ClipboardText() = 0;
  virtual void SetClipboardText(const std::string& text) = 0;
  virtual void TakeFocus() = 0;
  virtual void SetMouseCapture(bool on) = 0;
  virtual bool HasMouseCapture() = 0;
  virtual void SetArrowCursor(bool arrow) = 0;
};

class TmCustomEdit {
public:
  explicit TmCustomEdit(CustomEditHost& host);
  TmCustomEdit(const TmCustomEdit&) = delete;
  TmCustomEdit& operator=(const TmCustomEdit&) = delete;

  // State; columns and lines are 0-based here.
  int CaretX = 0;
  int CaretY = 0;
  bool CaretShown = false;
  int CharsPerPage = 10;
  int CharWidth = 8;
  FontSpec FixedFont;
  TColor GutterColor = clBtnFace;
  TRect GutterRect{0, 0, 30, 150};
  int GutterWidth = 30;
  uint8_t InsertMode = 1;  // 1 insert, 0 overwrite
  EditLines Lines;
  int LinesPerPage = 10;
  int LeftIndex = 0;
  int MaxColumns = 1024;
  bool ReadOnly = false;
  int RightEdgeX = 0;
  ScrollStyle ScrollBars = ScrollStyle::ssBoth;
  int LineHeight = 16;
  int TextOriginX = 32;
  TRect ClientArea{0, 0, 200, 150};
  int TopIndex = 0;
  int RightEdge = 80;
  TPoint SelAnchor{-1, -1};
  TPoint SelEnd{-1, -1};
  bool SelActive = false;
  bool MouseSelecting = false;
  TColor Color = clWindow;
  FontSpec Font;
  int Width = 200;
  int Height = 150;
  int ClientWidth = 200;
  int ClientHeight = 150;
  bool WindowExists = false;

  // Properties.
  int CharsInWindow() const;
  int LinesInWindow() const { return (Height - 4) / LineHeight; }
  int LeftChar() const { return LeftIndex + 1; }
  void SetLeftChar(int n);
  int TopLine() const { return TopIndex + 1; }
  void SetTopLine(int n);
  int LineCount() const { return Lines.Count(); }
  std::string LineText() const;
  void SetLineText(const std::string& text);
  void SetGutterWidth(int width);
  void SetScrollBars(ScrollStyle style);
  // A proportional font is replaced by "Courier New" with its size, style and colour.
  void SetFont(const FontSpec& font);
  // A font set part by part, as a stored form does, keeps its face.
  void LoadFont(const FontSpec& font);
  void SetWords(const std::vector<std::string>& words);
  void SetLinesFrom(const std::vector<std::string>& lines);

  // Window events.
  void HandleCreated();
  void SetBounds(int width, int height, int clientWidth, int clientHeight);
  void FocusIn();
  void FocusOut();
  void VScroll(ScrollCode code, int position);
  void HScroll(ScrollCode code, int position);
  void KeyDown(int& key, ShiftState shift);
  void KeyPress(char& key);
  void MouseDown(MouseButton button, ShiftState shift, int x, int y);
  void MouseMove(ShiftState shift, int x, int y);
  void MouseUp(MouseButton button, ShiftState shift, int x, int y);

  // Caret, 1-based.
  void MoveCaretTo(int col, int row);
  void SetCaretCol(int col);
  void SetCaretRow(int row);
  void PointToCaret(int x, int y);
  void UpdateCaret();
  void ShowEditCaret();
  void HideEditCaret();
  void UpdateScrollBars();
  void FontChanged();
  void LinesChanged();

  void Paint();
  void PaintBuffered(EditPainter& painter);
  void PaintText(EditPainter& painter);
  void PaintGutter(EditPainter& painter);

  // Actions of the keys.
  void DeleteCharBeforeCaret();
  void DeleteCharAtCaret();
  void MoveCaretDown(ShiftState shift);
  void MoveLineEnd(ShiftState shift);
  void MoveLineHome(ShiftState shift);
  void ToggleInsertMode();
  void MoveCaretLeft(ShiftState shift);
  void MovePageDown();
  void MovePageUp();
  void BreakLine();
  void MoveCaretRight(ShiftState shift);
  void MoveCaretUp(ShiftState shift);

  // Clipboard and selection.
  std::string SelectedText() const;
  void DeleteSelection();
  void CopyToClipboard();
  void CutToClipboard();
  void PasteFromClipboard();
  void SelectAll();

  static bool IsWordSeparator(char c);
  static int LeadingBlankCount(const std::string& line);

private:
  // Puts the point on the earlier line first; points on one line keep their order.
  static void OrderByLine(TPoint& a, TPoint& b);
  void EndMove(ShiftState shift, TPoint before, bool vertical);
  // The first visible column and the x positions that follow from it, without repainting.
  void PlaceLeftIndex(int index);
  int CaretCol() const { return CaretX + 1; }
  int CaretRow() const { return CaretY + 1; }
  const std::string& CaretLine() const { return Lines.Get(CaretY); }

  CustomEditHost& Host;
  std::set<std::string> Words;  // lower case
};
