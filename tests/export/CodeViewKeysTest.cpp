/*
 * Drives the code view with keys, typed characters and mouse events, then compares its text,
 * caret, selection and scroll position, and the fake host's clipboard, with expected values. Tests
 * mostly build a CodeView from a few lines, place the caret with Caret or Click, and send input
 * through Key and Type. The choice between the two matters: Click leaves an active empty selection
 * that changes what the next key does, while Caret leaves none. Caret columns and rows count from
 * 0, but TopLine counts from 1.
 */
#include "CodeViewFakes.h"

#include <gtest/gtest.h>

using Lines = std::vector<std::string>;

// The empty selection left by the click does not hold back a typed character. Mode 1 inserts x
// before d, mode 0 replaces d, and the caret ends at 4 either way.
TEST(CodeViewTyping, InsertAndOverwriteAfterAClick) {
  for (int mode : {1, 0}) {
    CodeView v({"abcdef"});
    v.Edit.InsertMode = static_cast<uint8_t>(mode);
    v.Click(3, 0);
    EXPECT_TRUE(v.Edit.SelActive);
    v.Type("x");
    EXPECT_EQ(v.Text(), (Lines{mode ? "abcxdef" : "abcxef"}));
    EXPECT_EQ(v.Edit.CaretX, 4);
  }
}

// Typing at column 6 of "ab" first pads four blanks, so z becomes the seventh character. The blank
// typed after it is dropped from the text, yet the caret still moves on to 8.
TEST(CodeViewTyping, PastTheEndPadsAndTrailingBlanksAreDropped) {
  CodeView v({"ab"});
  v.Caret(6, 0);
  v.Type("z");
  EXPECT_EQ(v.Text(), (Lines{"ab    z"}));
  EXPECT_EQ(v.Edit.CaretX, 7);
  v.Type(" ");
  EXPECT_EQ(v.Text(), (Lines{"ab    z"}));
  EXPECT_EQ(v.Edit.CaretX, 8);
}

// ReadOnly is checked for typed characters alone: Backspace, Delete, paste and Return go on
// editing the text.
TEST(CodeViewTyping, ReadOnlyRefusesOnlyTypedCharacters) {
  CodeView v({"ab", "cd"});
  v.Edit.ReadOnly = true;
  v.Caret(1, 0);
  v.Type("x");
  EXPECT_EQ(v.Text(), (Lines{"ab", "cd"}));
  v.Key(vkBack);
  EXPECT_EQ(v.Text(), (Lines{"b", "cd"}));
  v.Key(vkDelete);
  EXPECT_EQ(v.Text(), (Lines{"", "cd"}));
  v.Host.Clipboard = "q";
  v.Key(vkInsert, Shift());
  EXPECT_EQ(v.Text(), (Lines{"q", "cd"}));
  v.Key(vkReturn);
  EXPECT_EQ(v.Text(), (Lines{"q", "", "cd"}));
}

TEST(CodeViewSelection, EmptySelectionAfterAClickSwallowsOneKey) {
  for (int key : {vkBack, vkReturn, vkDelete}) {
    CodeView v({"abcdef", "gh"});
    v.Click(3, 0);
    v.Key(key);
    EXPECT_EQ(v.Text(), (Lines{"abcdef", "gh"})) << key;
    EXPECT_FALSE(v.Edit.SelActive);
    // The first press only ended the selection, so this one edits at column 3.
    v.Key(key);
    EXPECT_NE(v.Text(), (Lines{"abcdef", "gh"})) << key;
  }
}

// The anchor stays at 4 while the end moves to 1, which selects columns 1 to 3. Delete must put
// the two in order and leave the caret at the smaller one, where Z then goes in.
TEST(CodeViewSelection, BackwardSelectionOnOneLine) {
  CodeView v({"abcdef"});
  v.Caret(4, 0);
  v.Key(vkLeft, Shift());
  v.Key(vkLeft, Shift());
  v.Key(vkLeft, Shift());
  EXPECT_EQ(v.Edit.SelectedText(), "bcd");
  v.Key(vkDelete);
  EXPECT_EQ(v.Text(), (Lines{"aef"}));
  EXPECT_EQ(v.Edit.CaretX, 1);
  v.Type("Z");
  EXPECT_EQ(v.Text(), (Lines{"aZef"}));
}

// The anchor lies after the end here, so copying and cutting both have to order them. Cutting
// joins "fi" from the first line with " line" from the last, and the host's caret lands at 2 * 8 +
// 2 = 18.
TEST(CodeViewSelection, AcrossLinesCopyAndDelete) {
  CodeView v({"first", "middle", "last line"});
  v.Edit.SelAnchor = {4, 2};
  v.Edit.SelEnd = {2, 0};
  v.Edit.SelActive = true;
  EXPECT_EQ(v.Edit.SelectedText(), "rst\r\nmiddle\r\nlast");
  v.Edit.CutToClipboard();
  EXPECT_EQ(v.Host.Clipboard, "rst\r\nmiddle\r\nlast");
  EXPECT_EQ(v.Text(), (Lines{"fi line"}));
  EXPECT_EQ(v.Edit.CaretX, 2);
  EXPECT_EQ(v.Edit.CaretY, 0);
  EXPECT_EQ(v.Host.CaretPos, (TPoint{2 * v.Edit.CharWidth + 2, 2}));
}

TEST(CodeViewSelection, ShiftUpOnTheFirstLineStartsASelectionThere) {
  CodeView v({"abc", "def"});
  v.Caret(2, 0);
  v.Key(vkUp, Shift());
  EXPECT_TRUE(v.Edit.SelActive);
  EXPECT_EQ(v.Edit.CaretY, 0);
  EXPECT_EQ(v.Edit.SelAnchor, (TPoint{2, 0}));
  EXPECT_EQ(v.Edit.SelEnd, (TPoint{2, 0}));
}

// The caret may stand at column 4 of "ab", but the anchor is cut back to the line's length, 2. The
// caret keeps column 4 on the way down, so the selected text begins with the line break after
// "ab".
TEST(CodeViewSelection, ShiftDownKeepsTheAnchorColumnWithinItsLine) {
  CodeView v({"ab", "defgh", "ijklmn"});
  v.Caret(4, 0);
  v.Key(vkDown, Shift());
  EXPECT_EQ(v.Edit.SelAnchor, (TPoint{2, 0}));
  EXPECT_EQ(v.Edit.SelEnd, (TPoint{4, 1}));
  v.Key(vkDown, Shift());
  EXPECT_EQ(v.Edit.SelEnd, (TPoint{4, 2}));
  EXPECT_EQ(v.Edit.SelectedText(), "\r\ndefgh\r\nijkl");
  v.Key(vkRight);
  EXPECT_FALSE(v.Edit.SelActive);
}

TEST(CodeViewSelection, SelectAllAndMouseDrag) {
  CodeView v({"one", "two"});
  v.Edit.SelectAll();
  EXPECT_EQ(v.Edit.SelectedText(), "one\r\ntwo");
  const int y = 2;
  v.Edit.MouseDown(MouseButton::Left, {}, 1 * 8 + 2, y);
  EXPECT_TRUE(v.Host.Capture);
  v.Edit.MouseMove({}, 3 * 8 + 2, v.Edit.LineHeight + y);
  EXPECT_EQ(v.Edit.SelectedText(), "ne\r\ntwo");
  v.Edit.MouseUp(MouseButton::Left, {}, 0, 0);
  EXPECT_FALSE(v.Host.Capture);
  // With the button released, a move no longer extends the selection.
  v.Edit.MouseMove({}, 9 * 8, y);
  EXPECT_EQ(v.Edit.SelectedText(), "ne\r\ntwo");
  // The right button moves the caret and leaves the selection for the popup menu.
  v.Edit.MouseDown(MouseButton::Right, {}, 2, y);
  EXPECT_EQ(v.Edit.SelectedText(), "ne\r\ntwo");
  EXPECT_EQ(v.Edit.CaretX, 0);
}

// With no gutter the column is x / 8, although text is drawn from pixel 2; x = 200 gives 25, since
// a click is not held to the line's length.
TEST(CodeViewSelection, ClickColumnFollowsTheLastTwoPixelsRule) {
  CodeView v({"abcdef"});
  struct Case {
    int x, column;
  } cases[] = {{0, 0}, {2, 0}, {7, 0}, {8, 1}, {9, 1}, {15, 1}, {16, 2}, {200, 25}};
  for (const Case& c : cases) {
    v.Edit.MouseDown(MouseButton::Left, {}, c.x, 3);
    EXPECT_EQ(v.Edit.CaretX, c.column) << c.x;
  }
}

TEST(CodeViewDelete, JoinsLinesAtTheEnd) {
  CodeView v({"ab", "cd", "ef"});
  v.Caret(2, 1);
  v.Key(vkDelete);
  EXPECT_EQ(v.Text(), (Lines{"ab", "cdef"}));
  v.Caret(4, 1);
  v.Key(vkDelete);
  EXPECT_EQ(v.Text(), (Lines{"ab", "cdef"}));
  // Past the end, the line is padded up to the caret before the next one joins it: two blanks,
  // then "cdef".
  v.Caret(4, 0);
  v.Key(vkDelete);
  EXPECT_EQ(v.Text(), (Lines{"ab  cdef"}));
}

// The new line takes the indentation found left of the caret, so "  ab" split at column 1 indents
// by 1, not 2. On an empty line it comes from the line above. Blanks that would end a line are not
// stored, even where the caret stands after them.
TEST(CodeViewReturn, SplitsAndIndents) {
  struct Case {
    Lines before;
    int column, row;
    Lines after;
    int caretX, caretY;
  } cases[] = {
      {{"    x := 1"}, 5, 0, {"    x", "     := 1"}, 4, 1},
      {{"  begin"}, 7, 0, {"  begin", ""}, 2, 1},
      {{"  begin", "", "x"}, 3, 1, {"  begin", "", "", "x"}, 2, 2},
      {{"  ab"}, 1, 0, {"", "  ab"}, 1, 1},
      {{"ab"}, 0, 0, {"", "ab"}, 0, 1},
  };
  for (const Case& c : cases) {
    CodeView v(c.before);
    v.Caret(c.column, c.row);
    v.Key(vkReturn);
    EXPECT_EQ(v.Text(), c.after) << c.before[0];
    EXPECT_EQ(v.Edit.CaretX, c.caretX) << c.before[0];
    EXPECT_EQ(v.Edit.CaretY, c.caretY) << c.before[0];
  }
}

// Inside the indentation, Backspace goes back to that of a shallower line above: from 4 to 2 for "
// x", then to 0 for "begin". At column 0 it joins the lines, and the caret lands at 3, the old
// length of "  x".
TEST(CodeViewBackspace, StepsBackThroughIndentation) {
  CodeView v({"begin", "  x", "    y"});
  v.Caret(4, 2);
  v.Key(vkBack);
  EXPECT_EQ(v.Text(), (Lines{"begin", "  x", "  y"}));
  EXPECT_EQ(v.Edit.CaretX, 2);
  v.Key(vkBack);
  EXPECT_EQ(v.Text(), (Lines{"begin", "  x", "y"}));
  EXPECT_EQ(v.Edit.CaretX, 0);
  v.Key(vkBack);
  EXPECT_EQ(v.Text(), (Lines{"begin", "  xy"}));
  EXPECT_EQ(v.Edit.CaretX, 3);
  EXPECT_EQ(v.Edit.CaretY, 1);
}

TEST(CodeViewBackspace, OrdinaryAndPastTheEnd) {
  CodeView v({"ab cd"});
  v.Caret(4, 0);
  v.Key(vkBack);
  EXPECT_EQ(v.Text(), (Lines{"ab d"}));
  // Past the end only the caret moves, from 9 to 8.
  v.Caret(9, 0);
  v.Key(vkBack);
  EXPECT_EQ(v.Text(), (Lines{"ab d"}));
  EXPECT_EQ(v.Edit.CaretX, 8);
  v.Caret(0, 0);
  v.Key(vkBack);
  EXPECT_EQ(v.Text(), (Lines{"ab d"}));
}

TEST(CodeViewBackspace, TheViewKeepsALineAndTheCaretOnIt) {
  CodeView v({""});
  v.Key(vkBack);
  EXPECT_EQ(v.Text(), (Lines{""}));
  EXPECT_EQ(v.Edit.CaretY, 0);
  v.Type("a");
  EXPECT_EQ(v.Text(), (Lines{"a"}));

  CodeView w({"x", ""});
  w.Caret(0, 1);
  w.Key(vkBack);
  EXPECT_EQ(w.Text(), (Lines{"x"}));
  EXPECT_EQ(w.Edit.CaretY, 0);
  // Removing the empty line left the caret at column 0, so y goes in before x.
  w.Type("y");
  EXPECT_EQ(w.Text(), (Lines{"yx"}));
}

TEST(CodeViewLines, ShrinkingTheTextBringsCaretAndSelectionBack) {
  CodeView v({"a", "b", "c"});
  v.Edit.SelAnchor = {0, 0};
  v.Edit.SelEnd = {1, 2};
  v.Edit.SelActive = true;
  v.Caret(1, 2);
  // Caret ended the selection, so it is made active again before the text shrinks.
  v.Edit.SelActive = true;
  v.Edit.Lines.Assign({"only"});
  EXPECT_EQ(v.Edit.CaretY, 0);
  EXPECT_EQ(v.Edit.SelEnd.Y, 0);
  // Clearing leaves one empty line, so the caret has a row to stand on and the keys below have a
  // line to work with.
  v.Edit.Lines.Clear();
  EXPECT_EQ(v.Text(), (Lines{""}));
  v.Key(vkDelete);
  v.Edit.SelectAll();
  EXPECT_EQ(v.Edit.SelectedText(), "");
}

TEST(CodeViewClipboard, PasteSplitsOnlyAtCrLf) {
  CodeView v({"xyz"});
  v.Caret(2, 0);
  v.Host.Clipboard = "Q";
  v.Edit.PasteFromClipboard();
  EXPECT_EQ(v.Text(), (Lines{"xyQz"}));
  EXPECT_EQ(v.Edit.CaretX, 3);

  CodeView w({"xyz"});
  w.Caret(2, 0);
  w.Host.Clipboard = "A\r\nB\r\nC";
  w.Edit.PasteFromClipboard();
  EXPECT_EQ(w.Text(), (Lines{"xyA", "B", "Cz"}));
  // The caret ends after the last pasted piece: column 1 behind "C", with the rest of the split
  // line, "z", following it.
  EXPECT_EQ(w.Edit.CaretX, 1);
  EXPECT_EQ(w.Edit.CaretY, 2);
  // The window's caret follows.
  EXPECT_EQ(w.Host.CaretPos, (TPoint{1 * w.Edit.CharWidth + 2, 2 * w.Edit.LineHeight + 2}));

  CodeView u({"ab"});
  u.Caret(1, 0);
  u.Host.Clipboard = "1\r2\n3";
  u.Edit.PasteFromClipboard();
  EXPECT_EQ(u.Text(), (Lines{"a1\r2\n3b"}));

  CodeView none({"ab"});
  none.Edit.PasteFromClipboard();
  EXPECT_EQ(none.Text(), (Lines{"ab"}));
}

TEST(CodeViewClipboard, InsertKeyCombinations) {
  CodeView v({"abc"});
  v.Edit.SelectAll();
  v.Key(vkInsert, Ctrl());
  EXPECT_EQ(v.Host.Clipboard, "abc");
  EXPECT_EQ(v.Edit.InsertMode, 1);
  v.Key(vkInsert);
  EXPECT_EQ(v.Edit.InsertMode, 0);
  v.Caret(3, 0);
  v.Key(vkInsert, Shift());
  EXPECT_EQ(v.Text(), (Lines{"abcabc"}));
  // Ctrl with another key held is not exactly Ctrl: no copy, so Insert toggles.
  v.Edit.SelectAll();
  // A known value, so that an unwanted copy of "abcabc" would show.
  v.Host.Clipboard = "";
  ShiftState both = Ctrl();
  both.Alt = true;
  v.Key(vkInsert, both);
  EXPECT_EQ(v.Host.Clipboard, "");
  EXPECT_EQ(v.Edit.InsertMode, 1);
}

TEST(CodeViewMoves, LineEndsHomeAndWrapping) {
  Lines text;
  for (int i = 0; i < 40; ++i) text.push_back("line " + std::to_string(i));
  CodeView v(text);
  v.Caret(2, 5);
  v.Key(vkEnd, Ctrl());
  EXPECT_EQ(v.Edit.CaretY, 39);
  EXPECT_EQ(v.Edit.CaretX, 0);
  EXPECT_EQ(v.Edit.TopLine(), 40);
  v.Key(vkHome, Ctrl());
  EXPECT_EQ(v.Edit.CaretY, 0);
  EXPECT_EQ(v.Edit.TopLine(), 1);
  v.Key(vkEnd);
  EXPECT_EQ(v.Edit.CaretX, 6);
  // Right first steps to one past the end, 7, and only from there wraps to the next line; Left
  // wraps back to the end itself, 6.
  v.Key(vkRight);
  EXPECT_EQ(v.Edit.CaretX, 7);
  v.Key(vkRight);
  EXPECT_EQ(v.Edit.CaretX, 0);
  EXPECT_EQ(v.Edit.CaretY, 1);
  v.Key(vkLeft);
  EXPECT_EQ(v.Edit.CaretX, 6);
  EXPECT_EQ(v.Edit.CaretY, 0);

  CodeView last({"ab"});
  // Column 3 is one past the end of "ab", where Right wraps, but with no next line the row stays.
  // From column 5 it does not wrap and just moves on.
  last.Caret(3, 0);
  last.Key(vkRight);
  EXPECT_EQ(last.Edit.CaretX, 0);
  EXPECT_EQ(last.Edit.CaretY, 0);
  last.Caret(5, 0);
  last.Key(vkRight);
  EXPECT_EQ(last.Edit.CaretX, 6);
}

TEST(CodeViewMoves, WordMoves) {
  CodeView v({"x := foo(bar, baz);"});
  v.Caret(0, 0);
  // These stops lie just after a blank or punctuation; the last is one past the length of 19. A
  // blank at the caret itself is passed over, so 13 leads to 18.
  const int rights[] = {2, 5, 9, 13, 18, 20};
  for (int expected : rights) {
    v.Key(vkRight, Ctrl());
    EXPECT_EQ(v.Edit.CaretX, expected);
  }
  v.Caret(18, 0);
  // Not the mirror of the way right: 13 and 2 are passed over, and 3, just after the colon, is a
  // stop.
  const int lefts[] = {14, 9, 5, 3, 0};
  for (int expected : lefts) {
    v.Key(vkLeft, Ctrl());
    EXPECT_EQ(v.Edit.CaretX, expected);
  }
}

TEST(CodeViewMoves, PagesAndScrollingFollowTheCaret) {
  Lines text(60, "x");
  CodeView v(text);
  EXPECT_EQ(v.Edit.LinesInWindow(), 17);
  v.Key(vkNext);
  EXPECT_EQ(v.Edit.CaretY, 17);
  EXPECT_EQ(v.Edit.TopLine(), 18);
  v.Key(vkPrior);
  EXPECT_EQ(v.Edit.CaretY, 0);
  EXPECT_EQ(v.Edit.TopLine(), 1);
  for (int i = 0; i < 15; ++i) v.Key(vkDown);
  EXPECT_EQ(v.Edit.TopLine(), 1);
  // Row 16 is the first beyond the 16 whole rows, so the view scrolls by one line.
  v.Key(vkDown);
  EXPECT_EQ(v.Edit.CaretY, 16);
  EXPECT_EQ(v.Edit.TopLine(), 2);
}
