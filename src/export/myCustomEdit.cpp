/*
 * Keeps scroll position, caret, font metrics and painting of the code view in step with its lines.
 * A change of Lines arrives at LinesChanged, which brings caret, selection and scroll position
 * back into range and repaints. Paint takes the caret off, has the host repaint through
 * PaintBuffered and puts the caret back. PlaceLeftIndex turns the first visible column into the x
 * positions that painting and the caret share. Fields hold 0-based columns and rows, while the
 * caret and scroll setters take 1-based ones.
 */
#include "myCustomEdit.h"

#include "CodePage.h"

#include <algorithm>

namespace {

// Lives only in PaintText's copies of the lines, where it switches the selection colours.
constexpr char Marker = '\x01';

// A marker after column c: the line's first c characters, the marker, then the rest.
void PutMarker(std::string& line, int column) {
  // A selection column may lie past the end of its line: column 10 in a line of 4 puts the marker
  // at 4.
  const size_t at = std::min(static_cast<size_t>(std::max(column, 0)), line.size());
  line.insert(at, 1, Marker);
}

}  // namespace

// The first line goes in before OnChange is set, so adding it does not start a repaint.
// FontChanged already calls MeasureFont and Invalidate, so the host must be ready for both here.
TmCustomEdit::TmCustomEdit(CustomEditHost& host) : Host(host) {
  Lines.Add("");
  Lines.OnChange = [this] { LinesChanged(); };
  Font = FixedFont;
  FontChanged();
}

// Callers that find both points on one line take the minimum and maximum of X themselves.
void TmCustomEdit::OrderByLine(TPoint& a, TPoint& b) {
  if (b.Y < a.Y) std::swap(a, b);
}

bool TmCustomEdit::IsWordSeparator(char c) {
  switch (c) {
    case ' ': case '!': case '"': case '(': case ')': case ',': case '.': case ':': case ';':
      return true;
    default:
      return false;
  }
}

// Every character up to the blank counts as one, a tab too. The unsigned cast keeps bytes above
// 127 from looking negative and being counted as blanks.
int TmCustomEdit::LeadingBlankCount(const std::string& line) {
  int n = 0;
  while (n < static_cast<int>(line.size()) && static_cast<unsigned char>(line[n]) <= ' ') ++n;
  return n;
}

// With width 200, gutter 30, a vertical bar and 8-pixel characters this gives (200 - 30 - 18) / 8
// = 19.
int TmCustomEdit::CharsInWindow() const {
  const bool vertical = ScrollBars == ScrollStyle::ssVertical || ScrollBars == ScrollStyle::ssBoth;
  return (Width - GutterWidth - (vertical ? 18 : 4)) / CharWidth;
}

// With gutter 30, 8-pixel characters and edge column 80, index 0 puts the text at 32 and the guide
// line at 672; index 5 moves them to -8 and 632.
void TmCustomEdit::PlaceLeftIndex(int index) {
  LeftIndex = index;
  TextOriginX = GutterWidth - LeftIndex * CharWidth + 2;
  RightEdgeX = RightEdge * CharWidth + TextOriginX;
}

void TmCustomEdit::SetLeftChar(int n) {
  n = std::clamp(n, 1, MaxColumns);
  PlaceLeftIndex(n - 1);
  UpdateScrollBars();
  Paint();
}

// The last line may become the top one: of 10 lines, a request for 15 gives TopIndex 9. Zero and
// negative values give the first line, so callers can pass an overshooting sum.
void TmCustomEdit::SetTopLine(int n) {
  if (n > LineCount()) n = LineCount();
  TopIndex = n <= 0 ? 0 : n - 1;
  UpdateScrollBars();
  Paint();
}

std::string TmCustomEdit::LineText() const {
  return CaretY >= 0 && CaretY < LineCount() ? Lines.Get(CaretY) : std::string();
}

void TmCustomEdit::SetLineText(const std::string& text) {
  if (CaretY < 0 || CaretY >= LineCount()) return;
  Lines.Put(CaretY, text);
}

void TmCustomEdit::SetGutterWidth(int width) {
  GutterWidth = width;
  GutterRect.Right = width;
  Paint();
}

void TmCustomEdit::SetScrollBars(ScrollStyle style) {
  ScrollBars = style;
  UpdateScrollBars();
  Paint();
}

void TmCustomEdit::SetFont(const FontSpec& font) {
  const FontMetrics m = Host.MeasureFont(font);
  // Equal average and maximum widths count as fixed pitch, since caret and scroll arithmetic uses
  // one CharWidth for all columns.
  if (m.AveCharWidth != m.MaxCharWidth) {
    FixedFont.Color = font.Color;
    FixedFont.Size = font.Size;
    FixedFont.Bold = font.Bold;
    FixedFont.Italic = font.Italic;
    FixedFont.Underline = font.Underline;
    FixedFont.StrikeOut = font.StrikeOut;
    FixedFont.FixedPitch = true;
    Font = FixedFont;
  } else {
    Font = font;
  }
  FontChanged();
}

void TmCustomEdit::LoadFont(const FontSpec& font) {
  Font = font;
  FontChanged();
}

void TmCustomEdit::SetWords(const std::vector<std::string>& words) {
  Words.clear();
  for (const std::string& w : words) Words.insert(AsciiLowerCase(w));
}

// Before HandleCreated the lines are ignored, not kept for later.
void TmCustomEdit::SetLinesFrom(const std::vector<std::string>& lines) {
  if (WindowExists) Lines.Assign(lines);
}

void TmCustomEdit::HandleCreated() {
  WindowExists = true;
  UpdateScrollBars();
}

void TmCustomEdit::SetBounds(int width, int height, int clientWidth, int clientHeight) {
  Width = width;
  Height = height;
  // Until the window exists the outer size stands in for the client size.
  ClientWidth = WindowExists ? clientWidth : width;
  ClientHeight = WindowExists ? clientHeight : height;
  CharsPerPage = (ClientWidth - 4) / CharWidth;
  LinesPerPage = (ClientHeight - 4) / LineHeight;
  GutterRect.Bottom = ClientHeight;
  ClientArea = {0, 0, width, height};
}

void TmCustomEdit::FontChanged() {
  const FontMetrics m = Host.MeasureFont(Font);
  // The minimum of 1 here and for LineHeight keeps the divisions by them from dividing by zero.
  CharWidth = std::max(m.AveCharWidth, 1);
  LineHeight = std::max(m.Height + m.ExternalLeading, 1);
  Host.Invalidate();
}

void TmCustomEdit::FocusIn() {
  Host.CreateCaret(2, LineHeight - 2);
  UpdateCaret();
}

void TmCustomEdit::FocusOut() {
  HideEditCaret();
  Host.DestroyCaret();
}

// The row is held to the existing lines, but the column has no upper limit: the caret may stand
// past the end of its line, and the editing methods allow for that.
void TmCustomEdit::MoveCaretTo(int col, int row) {
  CaretX = col <= 0 ? 0 : col - 1;
  row = std::min(std::max(row, 1), LineCount());
  CaretY = row - 1;
  UpdateCaret();
}

void TmCustomEdit::SetCaretCol(int col) {
  CaretX = col <= 0 ? 0 : col - 1;
  UpdateCaret();
}

void TmCustomEdit::SetCaretRow(int row) {
  row = std::min(std::max(row, 1), LineCount());
  CaretY = row - 1;
  UpdateCaret();
}

void TmCustomEdit::PointToCaret(int x, int y) {
  // With gutter 30, 8-pixel characters and no scrolling, x = 52 gives (52 + 8 - 30) / 8 = 3, the
  // third column, so CaretX becomes 2.
  MoveCaretTo((x + LeftChar() * CharWidth - GutterWidth) / CharWidth, TopLine() + y / LineHeight);
}

void TmCustomEdit::UpdateCaret() {
  const int x = CaretX * CharWidth + TextOriginX;
  const int y = (CaretY - TopIndex) * LineHeight + 2;
  Host.SetCaretPos(x, y);
  ShowEditCaret();
  // A caret scrolled out of the text area is hidden, or it would show over the gutter or the
  // border. Unscrolled, column 0 lies at GutterWidth + 2 and so passes the strict test.
  if (!(x > GutterWidth && x < Width - 2 && y > 0 && y < ClientHeight - LineHeight)) HideEditCaret();
}

void TmCustomEdit::ShowEditCaret() {
  if (Host.ShowCaret()) CaretShown = true;
}

void TmCustomEdit::HideEditCaret() {
  // Asks the host only while CaretShown is set. Windows adds up hide calls, and an extra one would
  // need an extra show.
  if (CaretShown && Host.HideCaret()) CaretShown = false;
}

void TmCustomEdit::UpdateScrollBars() {
  const bool vertical = ScrollBars == ScrollStyle::ssVertical || ScrollBars == ScrollStyle::ssBoth;
  const bool horizontal = ScrollBars == ScrollStyle::ssHorizontal || ScrollBars == ScrollStyle::ssBoth;
  Host.SetScrollBar(true, 1, LineCount(), LinesPerPage, TopLine(), vertical);
  Host.SetScrollBar(false, 1, 1024, CharsPerPage, LeftChar(), horizontal);
}

// Each code becomes a distance from the current top line; SetTopLine cuts off what overshoots.
void TmCustomEdit::VScroll(ScrollCode code, int position) {
  int delta = 0;
  switch (code) {
    case ScrollCode::LineBack: delta = -1; break;
    case ScrollCode::LineForward: delta = 1; break;
    case ScrollCode::PageBack: delta = -LinesPerPage; break;
    case ScrollCode::PageForward: delta = LinesPerPage; break;
    case ScrollCode::ThumbPosition:
    case ScrollCode::ThumbTrack: delta = (position & 0xFFFF) - TopLine(); break;
    case ScrollCode::First: delta = -TopLine(); break;
    case ScrollCode::Last: delta = LineCount() - TopLine(); break;
    case ScrollCode::EndScroll: break;
  }
  SetTopLine(TopLine() + delta);
}

void TmCustomEdit::HScroll(ScrollCode code, int position) {
  int delta = 0;
  switch (code) {
    case ScrollCode::LineBack: delta = -1; break;
    case ScrollCode::LineForward: delta = 1; break;
    case ScrollCode::PageBack: delta = -CharsPerPage; break;
    case ScrollCode::PageForward: delta = CharsPerPage; break;
    case ScrollCode::ThumbPosition:
    case ScrollCode::ThumbTrack: delta = (position & 0xFFFF) - LeftChar(); break;
    case ScrollCode::First: delta = -LeftIndex; break;
    // Deliberately too far: SetLeftChar clamps the sum to MaxColumns.
    case ScrollCode::Last: delta = MaxColumns; break;
    case ScrollCode::EndScroll: break;
  }
  SetLeftChar(LeftChar() + delta);
}

void TmCustomEdit::LinesChanged() {
  // The view always holds a line, and the caret and selection always name lines of it.
  if (Lines.Count() == 0) {
    Lines.BeginUpdate();
    Lines.Add("");
    Lines.EndUpdate();
  }
  const int last = Lines.Count() - 1;
  CaretY = std::clamp(CaretY, 0, last);
  CaretX = std::max(CaretX, 0);
  if (SelActive) {
    SelAnchor.Y = std::clamp(SelAnchor.Y, 0, last);
    SelEnd.Y = std::clamp(SelEnd.Y, 0, last);
    SelAnchor.X = std::max(SelAnchor.X, 0);
    SelEnd.X = std::max(SelEnd.X, 0);
  }
  // A text that got shorter stays in view: the first visible line is one of its lines, and the
  // first line when all fit in the window, since the scroll bar then has nothing to scroll with.
  // When no column of any line is left in view, the longest line's end comes back to the right.
  TopIndex = Lines.Count() <= LinesPerPage ? 0 : std::clamp(TopIndex, 0, last);
  int longest = 0;
  for (int row = 0; row <= last; ++row) longest = std::max(longest, static_cast<int>(Lines.Get(row).size()));
  // With a longest line of 30, 19 columns in the window and LeftIndex 40, the view goes back to
  // index 11, which shows columns 11 to 29.
  if (LeftIndex > 0 && LeftIndex >= longest) PlaceLeftIndex(std::max(0, longest - CharsInWindow()));
  if (WindowExists) UpdateScrollBars();
  // Painting also puts the caret where the edit left it.
  Paint();
}

// The caret is off while the host draws, so that the drawing and the caret do not overwrite each
// other.
void TmCustomEdit::Paint() {
  HideEditCaret();
  Host.Repaint();
  UpdateCaret();
}

// The order matters: text scrolled to the left starts at an x inside or before the gutter, and the
// gutter drawn last covers it.
void TmCustomEdit::PaintBuffered(EditPainter& painter) {
  painter.FillRect(ClientArea, Color);
  if (Lines.Count() >= 1) PaintText(painter);
  painter.VerticalLine(RightEdgeX, 0, ClientHeight, GuideLineColor, 1);
  PaintGutter(painter);
}

void TmCustomEdit::PaintGutter(EditPainter& painter) {
  painter.FillRect(GutterRect, GutterColor);
  painter.VerticalLine(GutterWidth - 2, 0, ClientHeight, clBtnHighlight, 1);
  painter.VerticalLine(GutterWidth - 1, 0, ClientHeight, clBtnShadow, 1);
  painter.VerticalLine(GutterWidth + 1, 0, ClientHeight, clWindow, 2);
}

// Joins the visible rows into one string with a CR after each and walks it once. Colours carry
// over from row to row, so a selection over several rows needs just its two boundary markers.
void TmCustomEdit::PaintText(EditPainter& painter) {
  // Phase 1: the drawn rows, with a marker at each selection boundary that lies on one of them.
  const int rows = std::min(LinesPerPage, Lines.Count() - TopIndex);
  const int lastRow = TopIndex + rows - 1;
  TPoint s = SelAnchor;
  TPoint e = SelEnd;
  OrderByLine(s, e);
  std::vector<std::string> frame;
  for (int i = 0; i < rows; ++i) frame.push_back(Lines.Get(TopIndex + i));
  bool startsSelected = false;
  if (SelActive && s.Y <= lastRow && e.Y >= TopIndex) {
    if (s.Y < TopIndex) {
      // The start boundary lies above the window and gets no marker; this flag takes its place.
      startsSelected = true;
      if (e.Y <= lastRow) PutMarker(frame[e.Y - TopIndex], e.X);
    } else if (s.Y == e.Y) {
      std::string& line = frame[s.Y - TopIndex];
      // The later marker goes in first. For columns 2 and 5, putting in the one at 2 first would
      // shift the text, and the second would land after the fourth character.
      PutMarker(line, std::max(s.X, e.X));
      PutMarker(line, std::min(s.X, e.X));
    } else {
      PutMarker(frame[s.Y - TopIndex], s.X);
      if (e.Y <= lastRow) PutMarker(frame[e.Y - TopIndex], e.X);
    }
  }
  std::string text;
  for (const std::string& line : frame) text += line + '\r';

  // Phase 2: tokens between separators, bold when they are words of the list.
  const int width = ClientWidth;
  int x = TextOriginX;
  int y = 0;
  TColor brush = Color;
  TColor ink = Font.Color;
  painter.FillRect({TextOriginX, 0, width, LineHeight}, brush);
  TColor savedBrush = brush;
  TColor savedInk = ink;
  bool selected = false;
  auto toggle = [&] {
    if (!selected) {
      savedBrush = brush;
      savedInk = ink;
      brush = clHighlight;
      ink = clHighlightText;
    } else {
      brush = savedBrush;
      ink = savedInk;
    }
    selected = !selected;
    // Fills the rest of the row from x on, so the highlight reaches the right edge and ends there
    // again when the selection closes.
    painter.FillRect({x, y, width, y + LineHeight}, brush);
  };
  if (startsSelected) {
    // savedBrush and savedInk already hold the normal colours, so the closing marker restores
    // them.
    selected = true;
    brush = clHighlight;
    ink = clHighlightText;
  }
  painter.FillRect({x, y, width, y + LineHeight}, brush);
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = pos;
    while (end < text.size() && text[end] != '\r' && !IsWordSeparator(text[end])) ++end;
    std::string token;
    std::vector<size_t> markers;
    // Markers are taken out and kept as offsets, so a word cut by a selection boundary is still
    // found: "be", marker, "gin" gives the token "begin" with offset 2, and both parts are drawn
    // bold.
    for (size_t i = pos; i < end; ++i) {
      if (text[i] == Marker)
        markers.push_back(token.size());
      else
        token += text[i];
    }
    const bool bold = Words.count(AsciiLowerCase(token)) != 0;
    size_t from = 0;
    for (size_t m : markers) {
      x = painter.TextOut(x, y, token.substr(from, m - from), bold, ink, brush);
      from = m;
      toggle();
    }
    x = painter.TextOut(x, y, token.substr(from), bold, ink, brush);
    if (end < text.size()) {
      if (text[end] != '\r') {
        x = painter.TextOut(x, y, std::string(1, text[end]), false, ink, brush);
      } else if (end + 1 < text.size()) {
        // The CR of the last row opens no new row. The current brush is used, so an open selection
        // continues on the next row.
        y += LineHeight;
        x = TextOriginX;
        painter.FillRect({TextOriginX, y, width, y + LineHeight}, brush);
      }
    }
    pos = end + 1;
  }
}
