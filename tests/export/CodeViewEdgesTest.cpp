// Where the code view's rules meet their limits: the gutter, the window's edges, the line ends
// of a selection.
#include "CodeViewFakes.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

// The view of the fakes shows 47 columns (16 painted rows, 17 for the keys) of 8 by 17 pixels.
constexpr int Columns = 47;

Lines Numbered(int count) {
  Lines text;
  for (int i = 0; i < count; ++i) text.push_back("line " + std::to_string(i));
  return text;
}

}  // namespace

TEST(CodeViewGutter, PointToCaretCountsFromTheGutter) {
  const struct {
    int gutter, leftChar, x, y;
    int caretX, caretY;
  } cases[] = {
      {30, 1, 32, 3, 0, 0},    // column 0 starts after the gutter and two pixels
      {30, 1, 37, 3, 0, 0},
      {30, 1, 38, 3, 1, 0},    // the last two pixels of a character count for the next column
      {30, 1, 46, 20, 2, 1},
      {30, 1, 20, 3, 0, 0},    // in the gutter
      {30, 1, 0, 3, 0, 0},
      {30, 3, 32, 3, 2, 0},    // scrolled by two columns
      {30, 3, 38, 37, 3, 2},
      {8, 1, 10, 3, 0, 0},
      {8, 1, 17, 3, 1, 0},
  };
  for (const auto& c : cases) {
    CodeView v(Numbered(10));
    v.Edit.SetGutterWidth(c.gutter);
    v.Edit.SetLeftChar(c.leftChar);
    v.Edit.PointToCaret(c.x, c.y);
    EXPECT_EQ(v.Edit.CaretX, c.caretX) << c.gutter << " " << c.leftChar << " " << c.x;
    EXPECT_EQ(v.Edit.CaretY, c.caretY) << c.gutter << " " << c.leftChar << " " << c.y;
  }
}

TEST(CodeViewGutter, TheCaretShowsOnlyRightOfTheGutterAndInsideTheWindow) {
  const struct {
    int gutter, leftChar, topLine;
    int caretX, caretY;
    int x;  // where the caret is placed
    bool visible;
  } cases[] = {
      {30, 1, 1, 0, 0, 32, true},
      {30, 2, 1, 0, 0, 24, false},  // scrolled under the gutter
      {30, 2, 1, 1, 0, 32, true},
      {30, 1, 1, 45, 0, 392, true},
      {30, 1, 1, 46, 0, 400, false},  // at the right border
      {0, 1, 1, 0, 0, 2, true},
      {0, 1, 1, 47, 0, 378, true},
      {0, 1, 1, 49, 0, 394, true},
      {0, 1, 1, 50, 0, 402, false},
      {30, 1, 5, 0, 3, 32, false},   // above the first visible line
      {30, 1, 5, 0, 4, 32, true},
      {30, 1, 5, 0, 19, 32, true},   // the last row that leaves room for a whole line
      {30, 1, 5, 0, 20, 32, false},
  };
  for (const auto& c : cases) {
    CodeView v(Numbered(40));
    v.Edit.SetGutterWidth(c.gutter);
    v.Edit.SetLeftChar(c.leftChar);
    v.Edit.SetTopLine(c.topLine);
    v.Edit.MoveCaretTo(c.caretX + 1, c.caretY + 1);
    const std::string at = std::to_string(c.gutter) + " " + std::to_string(c.caretX) + "," + std::to_string(c.caretY);
    EXPECT_EQ(v.Host.CaretPos.X, c.x) << at;
    EXPECT_EQ(v.Host.CaretVisible, c.visible) << at;
    EXPECT_EQ(v.Edit.CaretShown, c.visible) << at;
  }
}

TEST(CodeViewScrollRules, EndScrollsOnlyWhenTheLineEndLeavesTheWindow) {
  const struct {
    int length, leftChar;
    int leftCharAfter;
  } cases[] = {
      {45, 1, 1}, {46, 1, 1}, {47, 1, 2}, {100, 1, 101 - Columns + 1},
      {20, 10, 10},  // a line end left of the view does not scroll back
      {55, 10, 10}, {56, 10, 11},
  };
  for (const auto& c : cases) {
    CodeView v({std::string(c.length, 'a')});
    v.Edit.SetLeftChar(c.leftChar);
    v.Caret(0, 0);
    v.Key(vkEnd);
    EXPECT_EQ(v.Edit.CaretX, c.length) << c.length;
    EXPECT_EQ(v.Edit.LeftChar(), c.leftCharAfter) << c.length << " from " << c.leftChar;
  }
}

TEST(CodeViewScrollRules, TypingAtTheRightBorderScrollsBy25) {
  const struct {
    int caretX, leftChar;
    int leftCharAfter;
  } cases[] = {{45, 1, 1}, {46, 1, 26}, {60, 1, 26}, {70, 26, 26}, {71, 26, 51}, {10, 26, 26}};
  for (const auto& c : cases) {
    const std::string line(100, '.');
    CodeView v({line});
    v.Edit.SetLeftChar(c.leftChar);
    v.Caret(c.caretX, 0);
    v.Type("q");
    EXPECT_EQ(v.Edit.CaretX, c.caretX + 1) << c.caretX;
    EXPECT_EQ(v.Text(), (Lines{line.substr(0, c.caretX) + "q" + line.substr(c.caretX)})) << c.caretX;
    EXPECT_EQ(v.Edit.LeftChar(), c.leftCharAfter) << c.caretX << " from " << c.leftChar;
  }
}

TEST(CodeViewScrollRules, CtrlRightScrollsByTheDistanceMoved) {
  const struct {
    std::string line;
    int caretX, leftChar;
    int caretXAfter, leftCharAfter;
  } cases[] = {
      {std::string(44, 'a') + " b", 0, 1, 45, 1},
      {std::string(45, 'a') + " b", 0, 1, 46, 1 + 46},
      {std::string(100, 'a'), 0, 1, 101, 1 + 101},  // no separator: one column past the end
      {std::string(30, 'a') + " b", 25, 20, 31, 20},
      {std::string(70, 'a') + " b", 60, 20, 71, 20 + 11},
  };
  for (const auto& c : cases) {
    CodeView v({c.line});
    v.Edit.SetLeftChar(c.leftChar);
    v.Caret(c.caretX, 0);
    v.Key(vkRight, Ctrl());
    EXPECT_EQ(v.Edit.CaretX, c.caretXAfter) << c.line.size() << " from " << c.caretX;
    EXPECT_EQ(v.Edit.LeftChar(), c.leftCharAfter) << c.line.size() << " from " << c.caretX;
  }
}

TEST(CodeViewScrollRules, UpScrollsWhenTheCaretReachesTheFirstVisibleLine) {
  const struct {
    int topLine, caretY;
    int topLineAfter;
  } cases[] = {{10, 11, 10}, {10, 10, 9}, {10, 9, 9}, {1, 1, 1}, {1, 0, 1}, {2, 2, 1}};
  for (const auto& c : cases) {
    CodeView v(Numbered(40));
    v.Edit.SetTopLine(c.topLine);
    v.Caret(3, c.caretY);
    v.Key(vkUp);
    EXPECT_EQ(v.Edit.CaretY, std::max(c.caretY - 1, 0)) << c.topLine << " " << c.caretY;
    EXPECT_EQ(v.Edit.CaretX, 3);
    EXPECT_EQ(v.Edit.TopLine(), c.topLineAfter) << c.topLine << " " << c.caretY;
  }
}

// Left at the start of a line and Backspace there both put the caret at the end of the line
// above, and scroll the same way.
TEST(CodeViewScrollRules, LeftWrapAndBackspaceJoinFollowTheCaretUpAndRight) {
  const struct {
    int topLine, caretY, previousLength;
    int topLineAfter, leftCharAfter;
  } cases[] = {
      {10, 9, 6, 9, 1},    // from the first visible line the view follows up
      {10, 10, 6, 10, 1},  // from the second it need not
      {10, 12, 46, 10, 1},
      {10, 12, 47, 10, 2},
      {10, 12, 60, 10, 61 - Columns + 1},
      {1, 1, 100, 1, 101 - Columns + 1},
  };
  for (int key : {vkLeft, vkBack}) {
    for (const auto& c : cases) {
      Lines text = Numbered(40);
      text[c.caretY - 1] = std::string(c.previousLength, 'p');
      CodeView v(text);
      v.Edit.SetTopLine(c.topLine);
      v.Caret(0, c.caretY);
      v.Key(key);
      const std::string at = std::to_string(key) + ": " + std::to_string(c.caretY) + " " +
                             std::to_string(c.previousLength);
      EXPECT_EQ(v.Edit.CaretY, c.caretY - 1) << at;
      EXPECT_EQ(v.Edit.CaretX, c.previousLength) << at;
      EXPECT_EQ(v.Edit.TopLine(), c.topLineAfter) << at;
      EXPECT_EQ(v.Edit.LeftChar(), c.leftCharAfter) << at;
      EXPECT_EQ(v.Edit.LineCount(), key == vkBack ? 39 : 40) << at;
    }
  }
}

TEST(CodeViewPaint, EachRowOfASelectionIsFilledFromItsStart) {
  // The fills that cover a whole row from the text's start, in the order drawn, as
  // (row, highlighted).
  using Rows = std::vector<std::pair<int, bool>>;
  const struct {
    const char* what;
    int topLine;
    TPoint anchor, end;
    Rows rows;
  } cases[] = {
      {"over three lines", 1, {2, 0}, {3, 2}, {{0, false}, {0, false}, {1, true}, {2, true}, {3, false}}},
      {"made backwards", 1, {3, 2}, {2, 0}, {{0, false}, {0, false}, {1, true}, {2, true}, {3, false}}},
      {"from above the view", 2, {1, 0}, {2, 2}, {{0, false}, {0, true}, {1, true}, {2, false}}},
      {"past the end of its last line", 1, {1, 1}, {9, 2}, {{0, false}, {0, false}, {1, false}, {2, true}, {3, false}}},
      {"on one line", 1, {1, 1}, {4, 1}, {{0, false}, {0, false}, {1, false}, {2, false}, {3, false}}},
  };
  for (const auto& c : cases) {
    CodeView v({"abcdef", "ghijkl", "mnopqr", "stuvwx"});
    v.Edit.SetTopLine(c.topLine);
    v.Edit.SelAnchor = c.anchor;
    v.Edit.SelEnd = c.end;
    v.Edit.SelActive = true;
    RecordingPainter p;
    v.Edit.PaintBuffered(p);
    Rows rows;
    for (const auto& [r, color] : p.Fills)
      if (r.Left == v.Edit.TextOriginX && r.Right == v.Edit.ClientWidth) {
        EXPECT_EQ(r.Bottom - r.Top, v.Edit.LineHeight) << c.what;
        rows.push_back({r.Top / v.Edit.LineHeight, color == clHighlight});
      }
    EXPECT_EQ(rows, c.rows) << c.what;
  }
}

TEST(CodeViewClipboard, CtrlInsertCopiesOnlyASelection) {
  const struct {
    bool selection;
    bool ctrl, shift, alt;
    std::optional<std::string> clipboard;
    int insertMode;
    Lines text;
  } cases[] = {
      {true, true, false, false, "bc", 1, {"abcd"}},
      {false, true, false, false, std::nullopt, 0, {"abcd"}},  // no copy: Insert toggles
      {true, true, false, true, std::nullopt, 0, {"abcd"}},
      {false, false, false, false, std::nullopt, 0, {"abcd"}},
      {true, false, true, false, std::nullopt, 1, {"abcd"}},   // Shift+Insert pastes nothing
  };
  for (const auto& c : cases) {
    CodeView v({"abcd"});
    v.Caret(1, 0);
    if (c.selection) {
      v.Edit.SelAnchor = {1, 0};
      v.Edit.SelEnd = {3, 0};
      v.Edit.SelActive = true;
    }
    ShiftState shift;
    shift.Ctrl = c.ctrl;
    shift.Shift = c.shift;
    shift.Alt = c.alt;
    v.Key(vkInsert, shift);
    const std::string at = std::to_string(c.selection) + std::to_string(c.ctrl) + std::to_string(c.shift) +
                           std::to_string(c.alt);
    EXPECT_EQ(v.Host.Clipboard, c.clipboard) << at;
    EXPECT_EQ(v.Edit.InsertMode, c.insertMode) << at;
    EXPECT_EQ(v.Text(), c.text) << at;
  }
}
