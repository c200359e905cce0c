// Keys, mouse and clipboard of the code view.
#include "myCustomEdit.h"

#include "StatementText.h"

#include <algorithm>

namespace {

// Both ends are clamped, so columns past the end are allowed: from 5 in a line of 3 gives an empty
// string. INT32_MAX as the end means the rest of the line.
std::string Slice(const std::string& s, int from, int to) {
  const int len = static_cast<int>(s.size());
  from = std::clamp(from, 0, len);
  to = std::clamp(to, from, len);
  return s.substr(from, to - from);
}

}  // namespace

// With a selection, Back, Return and Delete just remove it; Return does not break the line as
// well. Setting key to 0 reports the key as used up, and the early returns keep it from also
// reaching the switch.
void TmCustomEdit::KeyDown(int& key, ShiftState shift) {
  if (SelActive) {
    if (key == vkBack || key == vkReturn || key == vkDelete) {
      DeleteSelection();
      Paint();
      key = 0;
      return;
    }
    if (key == vkInsert && shift.ExactlyCtrl()) {
      CopyToClipboard();
      key = 0;
      return;
    }
  }
  if (key == vkInsert && shift.ExactlyShift()) {
    PasteFromClipboard();
    key = 0;
    return;
  }
  switch (key) {
    case vkBack: DeleteCharBeforeCaret(); break;
    case vkDelete: DeleteCharAtCaret(); break;
    case vkDown: MoveCaretDown(shift); break;
    case vkEnd: MoveLineEnd(shift); break;
    case vkHome: MoveLineHome(shift); break;
    case vkInsert: ToggleInsertMode(); break;
    case vkLeft: MoveCaretLeft(shift); break;
    case vkNext: MovePageDown(); break;
    case vkPrior: MovePageUp(); break;
    case vkReturn: BreakLine(); break;
    case vkRight: MoveCaretRight(shift); break;
    case vkUp: MoveCaretUp(shift); break;
    default: break;
  }
}

void TmCustomEdit::KeyPress(char& key) {
  if (static_cast<unsigned char>(key) < 32 || ReadOnly) return;
  if (SelActive) DeleteSelection();
  std::string line = LineText();
  // Typing past the end pads with blanks: "ab" with CaretX 4 grows to 5 characters, and an
  // inserted x gives "ab  x" once trailing blanks are trimmed.
  if (static_cast<int>(line.size()) < CaretX + 1) line.resize(CaretX + 1, ' ');
  if (InsertMode == 0)
    line[CaretX] = key;
  else
    line.insert(line.begin() + CaretX, key);
  // The caret moves before the text is stored, because LinesChanged repaints with the caret as it
  // stands then. A blank typed at the end is trimmed, but the caret still advances and the next
  // character pads it back.
  SetCaretCol(CaretX + 2);
  while (!line.empty() && static_cast<unsigned char>(line.back()) <= ' ') line.pop_back();
  SetLineText(line);
  if (CaretCol() >= LeftChar() + CharsInWindow()) SetLeftChar(LeftChar() + 25);
}

// Takes the caret position from before the move, which becomes the anchor when Shift starts a
// selection. Callers therefore save it first and call this last.
void TmCustomEdit::EndMove(ShiftState shift, TPoint before, bool vertical) {
  if (!shift.Shift) {
    SelActive = false;
  } else if (SelActive) {
    // A vertical move changes just the row of the selection's end and keeps its column.
    if (vertical)
      SelEnd.Y = CaretY;
    else
      SelEnd = {CaretX, CaretY};
  } else {
    // The caret may have stood past the end of its line; the anchor is pulled back to the last
    // character's end.
    if (vertical) before.X = std::min(before.X, static_cast<int>(Lines.Get(before.Y).size()));
    SelAnchor = before;
    SelEnd = {CaretX, CaretY};
    SelActive = true;
  }
  Paint();
}

void TmCustomEdit::MoveCaretUp(ShiftState shift) {
  const TPoint before{CaretX, CaretY};
  SetCaretRow(CaretRow() - 1);
  // Scrolls as soon as the caret reaches the top visible row, which keeps a row of context above
  // it while there is one.
  if (CaretRow() < TopLine() + 1) SetTopLine(TopLine() - 1);
  EndMove(shift, before, true);
}

void TmCustomEdit::MoveCaretDown(ShiftState shift) {
  const TPoint before{CaretX, CaretY};
  SetCaretRow(CaretRow() + 1);
  if (CaretRow() >= TopLine() + LinesInWindow() - 1) SetTopLine(TopLine() + 1);
  EndMove(shift, before, true);
}

// Caret and top line move by the same count, so the caret keeps its place in the window unless one
// of them is clamped. The selection stays as it is.
void TmCustomEdit::MovePageUp() {
  SetCaretRow(CaretRow() - LinesInWindow());
  SetTopLine(TopLine() - LinesInWindow());
}

void TmCustomEdit::MovePageDown() {
  SetCaretRow(CaretRow() + LinesInWindow());
  SetTopLine(TopLine() + LinesInWindow());
}

void TmCustomEdit::MoveLineHome(ShiftState shift) {
  const TPoint before{CaretX, CaretY};
  SetCaretCol(1);
  if (1 < LeftChar()) SetLeftChar(1);
  if (shift.Ctrl) {
    SetCaretRow(1);
    SetTopLine(1);
  }
  EndMove(shift, before, false);
}

void TmCustomEdit::MoveLineEnd(ShiftState shift) {
  const TPoint before{CaretX, CaretY};
  SetCaretCol(static_cast<int>(CaretLine().size()) + 1);
  // Brings the caret column to the right edge: column 40 with 19 columns in the window gives left
  // column 22, showing 22 to 40.
  if (CaretCol() >= LeftChar() + CharsInWindow()) SetLeftChar(CaretCol() - CharsInWindow() + 1);
  if (shift.Ctrl) {
    SetCaretRow(LineCount());
    SetTopLine(LineCount());
    // With Ctrl the caret goes to the start of the last line, not to its end.
    SetCaretCol(1);
  }
  EndMove(shift, before, false);
}

void TmCustomEdit::MoveCaretLeft(ShiftState shift) {
  const TPoint before{CaretX, CaretY};
  if (CaretX == 0) {
    if (CaretY > 0) {
      MoveCaretTo(static_cast<int>(Lines.Get(CaretY - 1).size()) + 1, CaretRow() - 1);
      if (CaretRow() < TopLine()) SetTopLine(TopLine() - 1);
      if (CaretCol() >= LeftChar() + CharsInWindow()) SetLeftChar(CaretCol() - CharsInWindow() + 1);
    }
  } else if (shift.Ctrl) {
    const std::string& line = CaretLine();
    // Columns past the end count as the blanks that typing there would add.
    auto separator = [&](int i) { return i >= static_cast<int>(line.size()) || IsWordSeparator(line[i]); };
    // Skips separators to the left, then the word, and stops one before it. In "foo bar" from
    // CaretX 7, i ends at 3 and the caret goes to CaretX 4, the b.
    int i = CaretX - 1;
    while (i >= 0 && separator(i)) --i;
    while (i >= 0 && !separator(i)) --i;
    const int moved = CaretX - (i + 1);
    SetCaretCol(i + 2);
    if (CaretCol() <= LeftChar()) SetLeftChar(LeftChar() - moved);
  } else {
    SetCaretCol(CaretCol() - 1);
    if (CaretCol() <= LeftChar()) SetLeftChar(LeftChar() - 1);
  }
  EndMove(shift, before, false);
}

void TmCustomEdit::MoveCaretRight(ShiftState shift) {
  const TPoint before{CaretX, CaretY};
  const int length = static_cast<int>(CaretLine().size());
  // The caret can go one column past the position after the last character; the next step right
  // then wraps to the following line. In a line of 3 that happens from CaretX 4.
  if (CaretX == length + 1) {
    SetCaretRow(CaretRow() + 1);
    if (CaretRow() >= TopLine() + LinesInWindow()) SetTopLine(TopLine() + 1);
    SetCaretCol(1);
    SetLeftChar(1);
  } else if (shift.Ctrl) {
    const std::string& line = CaretLine();
    int i = CaretX;
    while (i < length && IsWordSeparator(line[i])) ++i;
    while (i < length && !IsWordSeparator(line[i])) ++i;
    // Lands after the separator that ends the word: in "foo bar" from 0 the target is 4. When the
    // line ends first, the target is length + 1, from which the next move right wraps.
    const int target = i < length ? i + 1 : length + 1;
    const int moved = target - CaretX;
    SetCaretCol(target + 1);
    if (CaretCol() >= LeftChar() + CharsInWindow() - 1) SetLeftChar(LeftChar() + moved);
  } else {
    SetCaretCol(CaretCol() + 1);
    if (CaretCol() >= LeftChar() + CharsInWindow() - 1) SetLeftChar(LeftChar() + 1);
  }
  EndMove(shift, before, false);
}

void TmCustomEdit::ToggleInsertMode() { InsertMode = InsertMode == 0 ? 1 : 0; }

void TmCustomEdit::DeleteCharAtCaret() {
  std::string line = CaretLine();
  const int length = static_cast<int>(line.size());
  if (length >= CaretCol()) {
    line.erase(CaretX, 1);
    Lines.Put(CaretY, line);
  } else if (CaretY + 1 < LineCount()) {
    Lines.BeginUpdate();
    // Joins the next line at the caret's column, not at the text's end: with length 2 and CaretX
    // 4, IndentString is asked for 2 to fill the gap. On the last line nothing happens.
    Lines.Put(CaretY, line + IndentString(CaretX - length) + Lines.Get(CaretY + 1));
    Lines.Delete(CaretY + 1);
    Lines.EndUpdate();
  }
}

void TmCustomEdit::DeleteCharBeforeCaret() {
  std::string line = CaretLine();
  const int length = static_cast<int>(line.size());
  if (line.empty()) {
    if (CaretCol() > 1) {
      SetCaretCol(1);
      SetLeftChar(1);
    } else {
      // The following line moves up under the caret. If the last or sole line goes, LinesChanged
      // clamps the caret or adds an empty line.
      Lines.Delete(CaretY);
    }
    return;
  }
  // Past the end there is no character to remove, so just the caret steps back.
  if (CaretCol() > length + 1) {
    SetCaretCol(CaretCol() - 1);
    if (CaretCol() < LeftChar()) SetLeftChar(CaretCol());
    return;
  }
  if (CaretCol() == 1) {
    if (CaretY == 0) return;
    const std::string previous = Lines.Get(CaretY - 1);
    // Row and previous text are saved before the edit, since LinesChanged may clamp CaretY when
    // the last line is deleted. The caret has to land where the two texts meet.
    const int row = CaretRow();
    Lines.BeginUpdate();
    Lines.Delete(CaretY);
    Lines.Put(CaretY - 1, previous + line);
    Lines.EndUpdate();
    MoveCaretTo(static_cast<int>(previous.size()) + 1, row - 1);
    if (CaretRow() < TopLine()) SetTopLine(TopLine() - 1);
    if (CaretCol() >= LeftChar() + CharsInWindow()) SetLeftChar(CaretCol() - CharsInWindow() + 1);
    return;
  }
  const int indent = LeadingBlankCount(line);
  // CaretX lies between 1 and the line's length here, as the cases above have returned, so the
  // index is valid.
  const bool blankBefore = static_cast<unsigned char>(line[CaretX - 1]) <= ' ';
  int removed = 1;
  if (!blankBefore || indent != CaretX) {
    line.erase(CaretX - 1, 1);
  } else {
    // At the end of the indentation: step back to the indentation of an enclosing line.
    int outer = 0;
    for (int row = CaretY - 1; row >= 0; --row) {
      const int other = LeadingBlankCount(Lines.Get(row));
      if (other < indent) {
        outer = other;
        break;
      }
    }
    // With an indentation of 4 and 2 on the nearest less indented line above, 2 blanks go. With no
    // such line outer stays 0 and the whole indentation goes.
    removed = indent - outer;
    line.erase(0, removed);
  }
  Lines.Put(CaretY, line);
  SetCaretCol(CaretCol() - removed);
  if (CaretCol() < LeftChar()) SetLeftChar(CaretCol());
}

void TmCustomEdit::BreakLine() {
  const std::string line = CaretLine();
  const int length = static_cast<int>(line.size());
  // Takes the indentation of the nearest line that is not empty, from the caret's line upwards; 0
  // if there is none.
  auto indentAbove = [&] {
    for (int row = CaretY; row >= 0; --row) {
      const std::string& other = Lines.Get(row);
      if (!other.empty()) return LeadingBlankCount(other);
    }
    return 0;
  };
  if (line.empty()) {
    SetCaretCol(indentAbove() + 1);
    Lines.Insert(CaretY, "");
  } else if (length < CaretCol()) {
    // The new line stays empty and just the caret is indented; KeyPress adds the blanks once
    // something is typed.
    SetCaretCol(indentAbove() + 1);
    Lines.Insert(CaretY + 1, "");
  } else if (CaretCol() == 1 || LeadingBlankCount(line) >= CaretX) {
    // A break inside the indentation moves the whole line down unchanged and leaves an empty one
    // in its place; the caret keeps its column.
    Lines.BeginUpdate();
    Lines.Put(CaretY, "");
    Lines.Insert(CaretY + 1, line);
    Lines.EndUpdate();
  } else {
    const int indent = LeadingBlankCount(line);
    Lines.BeginUpdate();
    Lines.Put(CaretY, line.substr(0, CaretX));
    // The second part starts with the indentation of the first. With indentation 2 the caret goes
    // to column 3, in front of the moved text.
    Lines.Insert(CaretY + 1, IndentString(indent) + line.substr(CaretX));
    Lines.EndUpdate();
    SetCaretCol(indent + 1);
  }
  // Runs after the insertion, because SetCaretRow clamps to LineCount and the new line must
  // already count.
  SetCaretRow(CaretRow() + 1);
  if (CaretRow() >= TopLine() + LinesInWindow()) SetTopLine(TopLine() + 1);
}

void TmCustomEdit::MouseDown(MouseButton button, ShiftState, int x, int y) {
  Host.TakeFocus();
  Host.SetMouseCapture(true);
  PointToCaret(x, y);
  if (button == MouseButton::Left) {
    const bool hadSelection = SelActive;
    MouseSelecting = true;
    SelActive = true;
    SelAnchor = SelEnd = {CaretX, CaretY};
    // The new selection is still empty, so a full repaint is needed just to clear an old one.
    if (hadSelection) Paint();
  }
  UpdateCaret();
}

void TmCustomEdit::MouseMove(ShiftState, int x, int y) {
  Host.SetArrowCursor(x <= GutterWidth);
  // Both flags are tested, since a key pressed during the drag can end the selection while the
  // button is still down.
  if (MouseSelecting && SelActive) {
    PointToCaret(x, y);
    SelEnd = {CaretX, CaretY};
    Paint();
  }
}

void TmCustomEdit::MouseUp(MouseButton, ShiftState, int, int) {
  if (Host.HasMouseCapture()) Host.SetMouseCapture(false);
  MouseSelecting = false;
}

std::string TmCustomEdit::SelectedText() const {
  if (!SelActive) return {};
  TPoint s = SelAnchor;
  TPoint e = SelEnd;
  OrderByLine(s, e);
  // On one line the points may stand in either order, depending on the direction of selecting,
  // hence minimum and maximum.
  if (s.Y == e.Y) return Slice(Lines.Get(s.Y), std::min(s.X, e.X), std::max(s.X, e.X));
  std::string text = Slice(Lines.Get(s.Y), s.X, INT32_MAX);
  for (int row = s.Y + 1; row < e.Y; ++row) text += "\r\n" + Lines.Get(row);
  text += "\r\n" + Slice(Lines.Get(e.Y), 0, e.X);
  return text;
}

void TmCustomEdit::DeleteSelection() {
  if (!SelActive) return;
  TPoint s = SelAnchor;
  TPoint e = SelEnd;
  OrderByLine(s, e);
  Lines.BeginUpdate();
  if (s.Y == e.Y) {
    const std::string& line = Lines.Get(s.Y);
    const int from = std::min(s.X, e.X);
    const int to = std::max(s.X, e.X);
    Lines.Put(s.Y, Slice(line, 0, from) + Slice(line, to, INT32_MAX));
    CaretX = from;
  } else {
    Lines.Put(s.Y, Slice(Lines.Get(s.Y), 0, s.X) + Slice(Lines.Get(e.Y), e.X, INT32_MAX));
    // Deletes from the bottom up, so the indexes of the rows still to go do not shift.
    for (int row = e.Y; row > s.Y; --row) Lines.Delete(row);
    CaretX = s.X;
  }
  // Caret and SelActive are set before the update ends, so a repaint it causes does not use points
  // on deleted lines.
  CaretY = s.Y;
  SelActive = false;
  Lines.EndUpdate();
}

void TmCustomEdit::CopyToClipboard() { Host.SetClipboardText(SelectedText()); }

void TmCustomEdit::CutToClipboard() {
  // Copying comes first: once the selection is deleted, SelectedText returns an empty string.
  CopyToClipboard();
  DeleteSelection();
}

void TmCustomEdit::PasteFromClipboard() {
  if (!Host.ClipboardHasText()) return;
  // Leaves the caret at the start of the removed text, which is where the paste goes in.
  DeleteSelection();
  Lines.BeginUpdate();
  std::string text = Host.ClipboardText();
  const std::string& line = CaretLine();
  // Both halves are copied before the line is replaced, as the reference shows the stored line.
  const std::string before = Slice(line, 0, CaretX);
  const std::string after = Slice(line, CaretX, INT32_MAX);
  size_t cut = text.find("\r\n");
  if (cut == std::string::npos) {
    Lines.Put(CaretY, before + text + after);
    CaretX += static_cast<int>(text.size());
  } else {
    Lines.Put(CaretY, before + text.substr(0, cut));
    text.erase(0, cut + 2);
    ++CaretY;
    while ((cut = text.find("\r\n")) != std::string::npos) {
      Lines.Insert(CaretY, text.substr(0, cut));
      ++CaretY;
      text.erase(0, cut + 2);
    }
    // The rest of the split line follows the last pasted piece. Pasting "x", CR LF, "y" into "ab"
    // at CaretX 1 gives "ax" and "yb", with the caret after the y.
    Lines.Insert(CaretY, text + after);
    CaretX = static_cast<int>(text.size());
  }
  Lines.EndUpdate();
}

void TmCustomEdit::SelectAll() {
  // LinesChanged keeps at least one line, so last is not negative. The caret itself does not move.
  const int last = LineCount() - 1;
  SelAnchor = {0, 0};
  SelEnd = {static_cast<int>(Lines.Get(last).size()), last};
  SelActive = true;
  Paint();
}
