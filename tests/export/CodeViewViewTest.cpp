/*
 * Checks how the code view turns scroll positions, fonts, caret moves and selections into scroll
 * bar state and paint calls, without a real window. Each test builds a CodeView over a list of
 * lines and drives v.Edit; the results are read from the editor's own fields and from v.Host,
 * which records what it was told about bars and caret. Painting goes to a RecordingPainter that
 * keeps its calls in order, so an index into its lists also checks drawing order. TopLine,
 * LeftChar and MoveCaretTo count from 1, while CaretX, CaretY and the selection ends count from 0.
 */
#include "CodeViewFakes.h"

#include <gtest/gtest.h>

TEST(CodeViewScrolling, LimitsOfFirstLineAndColumn) {
  CodeView v({"a", "b", "c", "d"});
  v.Edit.SetLeftChar(0);
  EXPECT_EQ(v.Edit.LeftChar(), 1);
  v.Edit.SetLeftChar(5000);
  EXPECT_EQ(v.Edit.LeftChar(), 1024);
  // At column 1 the text starts 2 pixels from the edge; each column scrolled away moves it 8
  // pixels left, so 1023 hidden columns give 2 - 8184 = -8182.
  EXPECT_EQ(v.Edit.TextOriginX, -1023 * 8 + 2);
  // The guide after column 80 moves with the text: 640 - 8182 = -7542, far outside the window.
  EXPECT_EQ(v.Edit.RightEdgeX, 80 * 8 + v.Edit.TextOriginX);
  // The limit is the number of lines, not the last full page: with 4 lines the last one may stand
  // alone at the top.
  v.Edit.SetTopLine(10);
  EXPECT_EQ(v.Edit.TopLine(), 4);
  v.Edit.SetTopLine(-3);
  EXPECT_EQ(v.Edit.TopLine(), 1);
}

TEST(CodeViewScrolling, ScrollBarCodes) {
  std::vector<std::string> text(100, "x");
  CodeView v(text);
  EXPECT_EQ(v.Host.Vertical.Max, 100);
  EXPECT_EQ(v.Host.Vertical.Page, v.Edit.LinesPerPage);
  // The position argument counts for the thumb codes; the other codes here pass 0 and work from
  // the current position or jump to an end.
  v.Edit.VScroll(ScrollCode::ThumbTrack, 40);
  EXPECT_EQ(v.Edit.TopLine(), 40);
  EXPECT_EQ(v.Host.Vertical.Position, 40);
  v.Edit.VScroll(ScrollCode::PageForward, 0);
  EXPECT_EQ(v.Edit.TopLine(), 40 + v.Edit.LinesPerPage);
  v.Edit.VScroll(ScrollCode::Last, 0);
  EXPECT_EQ(v.Edit.TopLine(), 100);
  // At either end a further step must leave the position alone rather than run past the limit.
  v.Edit.VScroll(ScrollCode::LineForward, 0);
  EXPECT_EQ(v.Edit.TopLine(), 100);
  v.Edit.VScroll(ScrollCode::First, 0);
  EXPECT_EQ(v.Edit.TopLine(), 1);
  v.Edit.VScroll(ScrollCode::LineBack, 0);
  EXPECT_EQ(v.Edit.TopLine(), 1);
  v.Edit.HScroll(ScrollCode::Last, 0);
  EXPECT_EQ(v.Edit.LeftChar(), 1024);
  v.Edit.HScroll(ScrollCode::First, 0);
  EXPECT_EQ(v.Edit.LeftChar(), 1);
  v.Edit.HScroll(ScrollCode::PageForward, 0);
  EXPECT_EQ(v.Edit.LeftChar(), 1 + v.Edit.CharsPerPage);
  // The horizontal range is the fixed 1024 columns, although the longest line here has a single
  // character.
  EXPECT_EQ(v.Host.Horizontal.Max, 1024);
  // Scrolling leaves the caret where it is in the text and hides it when it leaves the view.
  v.Edit.VScroll(ScrollCode::ThumbPosition, 50);
  EXPECT_EQ(v.Edit.CaretY, 0);
  EXPECT_FALSE(v.Host.CaretVisible);
  // Both directions must go back to 1 before the caret shows, because the page step above left the
  // view scrolled sideways too.
  v.Edit.VScroll(ScrollCode::First, 0);
  v.Edit.HScroll(ScrollCode::First, 0);
  EXPECT_TRUE(v.Host.CaretVisible);
}

TEST(CodeViewScrolling, BarsFollowTheScrollStyle) {
  CodeView v;
  v.Edit.SetScrollBars(ScrollStyle::ssHorizontal);
  EXPECT_FALSE(v.Host.Vertical.Visible);
  EXPECT_TRUE(v.Host.Horizontal.Visible);
  // A hidden vertical bar gives its width back to the text: 396 / 8 is 49 whole columns, against
  // 382 / 8 = 47 with both bars. Integer division drops the partly visible column.
  EXPECT_EQ(v.Edit.CharsInWindow(), (400 - 4) / 8);
  v.Edit.SetScrollBars(ScrollStyle::ssBoth);
  EXPECT_TRUE(v.Host.Vertical.Visible);
  EXPECT_EQ(v.Edit.CharsInWindow(), (400 - 18) / 8);
}

// Columns are computed as a multiple of one character width, so SetFont swaps the face of a font
// not marked as fixed pitch but keeps its size, style and colour. LoadFont skips that swap.
TEST(CodeViewFont, ProportionalFontsGiveWayToCourierNew) {
  CodeView v;
  FontSpec arial;
  arial.Name = "Arial";
  arial.Size = 12;
  arial.Bold = true;
  arial.Color = 0x0000FF;
  v.Edit.SetFont(arial);
  EXPECT_EQ(v.Edit.Font.Name, "Courier New");
  EXPECT_EQ(v.Edit.Font.Size, 12);
  EXPECT_TRUE(v.Edit.Font.Bold);
  EXPECT_EQ(v.Edit.Font.Color, 0x0000FFu);
  FontSpec mono;
  mono.Name = "Liberation Mono";
  mono.FixedPitch = true;
  mono.Size = 14;
  v.Edit.SetFont(mono);
  EXPECT_EQ(v.Edit.Font.Name, "Liberation Mono");
  EXPECT_EQ(v.Edit.LineHeight, 15 + 1 + 1);
  // A font from a stored form keeps its face.
  v.Edit.LoadFont(arial);
  EXPECT_EQ(v.Edit.Font.Name, "Arial");
  // The width is measured again for the loaded face, so it differs from the 8 pixels used by the
  // other tests.
  EXPECT_EQ(v.Edit.CharWidth, 7);
}

TEST(CodeViewCaret, ShownOnlyWithFocusAndInsideTheView) {
  CodeView v({"abc"});
  v.Edit.MoveCaretTo(1, 1);
  EXPECT_TRUE(v.Host.CaretVisible);
  EXPECT_EQ(v.Host.CaretPos, (TPoint{2, 2}));
  v.Edit.FocusOut();
  EXPECT_FALSE(v.Edit.CaretShown);
  // The caret still moves without focus, but moving it must not make it visible; FocusIn shows it
  // at the new place.
  v.Edit.MoveCaretTo(2, 1);
  EXPECT_FALSE(v.Host.CaretVisible);
  v.Edit.FocusIn();
  EXPECT_TRUE(v.Host.CaretVisible);
  // Columns past the end of "abc" are allowed. Column 60 lies at 2 + 59 * 8 = 474 pixels, beyond
  // the 400 pixel window, so the caret keeps its position but is hidden.
  v.Edit.MoveCaretTo(60, 1);
  EXPECT_FALSE(v.Host.CaretVisible);
  EXPECT_EQ(v.Edit.CaretX, 59);
  v.Edit.MoveCaretTo(0, 99);
  EXPECT_EQ(v.Edit.CaretX, 0);
  EXPECT_EQ(v.Edit.CaretY, 0);
}

TEST(CodeViewPaint, BoldWordsAndTokens) {
  CodeView v({"begin;", "a+b END"});
  v.Edit.SetWords({"begin", "end"});
  RecordingPainter p;
  v.Edit.PaintBuffered(p);
  // Two runs come from the first line and three from the second, where the gap between "a+b" and
  // "END" is a run of its own. The assertion stops the test before the indexes below could run
  // past the list.
  ASSERT_EQ(p.Texts.size(), 5u);
  EXPECT_EQ(p.Texts[0].S, "begin");
  EXPECT_TRUE(p.Texts[0].Bold);
  EXPECT_EQ(p.Texts[0].X, 2);
  EXPECT_EQ(p.Texts[1].S, ";");
  EXPECT_FALSE(p.Texts[1].Bold);
  EXPECT_EQ(p.Texts[2].S, "a+b");
  EXPECT_FALSE(p.Texts[2].Bold);
  EXPECT_EQ(p.Texts[2].Y, v.Edit.LineHeight);
  // The word list holds "end", so the match ignores case while the text is drawn as typed.
  EXPECT_EQ(p.Texts[4].S, "END");
  EXPECT_TRUE(p.Texts[4].Bold);
  // The guide line is drawn before the gutter's lines.
  ASSERT_FALSE(p.LinesAt.empty());
  EXPECT_EQ(p.LinesAt[0], 80 * 8 + 2);
}

TEST(CodeViewPaint, SelectionHighlightStopsAtItsEndColumn) {
  CodeView v({"abcdef", "ghijkl"});
  // Points are {column, row}. The start column belongs to the selection and the end column does
  // not: row 0 gives "cdef" and row 1 gives "ghi", without the "j" at column 3.
  v.Edit.SelAnchor = {2, 0};
  v.Edit.SelEnd = {3, 1};
  v.Edit.SelActive = true;
  RecordingPainter p;
  v.Edit.PaintBuffered(p);
  std::string normal, selected;
  for (const auto& t : p.Texts) (t.Background == clHighlight ? selected : normal) += t.S;
  EXPECT_EQ(selected, "cdefghi");
  EXPECT_EQ(normal, "abjkl");
  // After the end column the rest of the last row goes back to the window colour.
  bool restored = false;
  for (const auto& [r, c] : p.Fills) restored |= r.Top == v.Edit.LineHeight && r.Left == 3 * 8 + 2 && c == clWindow;
  EXPECT_TRUE(restored);
}

TEST(CodeViewPaint, SelectionStartingAboveTheView) {
  std::vector<std::string> text(30, "xy");
  CodeView v(text);
  v.Edit.SetTopLine(10);
  v.Edit.SelAnchor = {1, 2};
  v.Edit.SelEnd = {1, 10};
  v.Edit.SelActive = true;
  RecordingPainter p;
  v.Edit.PaintBuffered(p);
  ASSERT_GE(p.Texts.size(), 3u);
  EXPECT_EQ(p.Texts[0].S, "xy");
  EXPECT_EQ(p.Texts[0].Background, clHighlight);
  EXPECT_EQ(p.Texts[1].S, "x");
  EXPECT_EQ(p.Texts[1].Background, clHighlight);
  EXPECT_EQ(p.Texts[2].S, "y");
  EXPECT_EQ(p.Texts[2].Background, clWindow);
}

TEST(CodeViewPaint, EmptyTextDrawsOnlyBackgroundGuideAndGutter) {
  CodeView v;
  RecordingPainter p;
  v.Edit.PaintBuffered(p);
  EXPECT_TRUE(p.Texts.empty());
  // The background is filled first and the gutter last, so the gutter covers whatever was drawn
  // under it.
  EXPECT_EQ(p.Fills.front().first, (TRect{0, 0, 400, 300}));
  EXPECT_EQ(p.Fills.back().second, clBtnFace);
}

TEST(CodeViewLines, FirstLineAndColumnFollowAShorterText) {
  const struct {
    const char* what;
    int linesBefore, topLine, leftChar;
    int linesAfter, longestAfter;
    int topLineAfter, leftCharAfter;
    bool caretShown;  // the caret stays on the last line, at column 0
  } cases[] = {
      // The window shows 16 lines and 47 columns.
      {"a short export after a long one", 500, 300, 1, 5, 10, 1, 1, true},
      {"all lines fit in the window", 500, 3, 1, 16, 10, 1, 1, true},
      {"more lines than the window holds", 500, 300, 1, 100, 10, 100, 1, true},
      {"the first visible line is still there", 500, 300, 1, 400, 10, 300, 1, false},
      {"no column left in view", 10, 1, 250, 10, 20, 1, 1, true},
      {"the longest line's end comes back", 10, 1, 250, 10, 100, 1, 100 - 47 + 1, false},
      {"a column still in view stays", 10, 1, 250, 10, 400, 1, 250, false},
  };
  for (const auto& c : cases) {
    CodeView v(std::vector<std::string>(c.linesBefore, std::string(300, 'x')));
    v.Edit.SetTopLine(c.topLine);
    v.Edit.SetLeftChar(c.leftChar);
    // Placing the caret here does not scroll, so the top line and left column set above still hold
    // when the text is replaced.
    v.Caret(0, c.linesBefore - 1);
    std::vector<std::string> shorter(c.linesAfter, "x");
    // Just the last line is long, so the horizontal cases depend on the longest line and not on
    // the first one.
    shorter.back() = std::string(c.longestAfter, 'y');
    v.Edit.Lines.Assign(shorter);
    EXPECT_EQ(v.Edit.TopLine(), c.topLineAfter) << c.what;
    EXPECT_EQ(v.Host.Vertical.Position, c.topLineAfter) << c.what;
    EXPECT_EQ(v.Edit.LeftChar(), c.leftCharAfter) << c.what;
    EXPECT_EQ(v.Host.Horizontal.Position, c.leftCharAfter) << c.what;
    EXPECT_EQ(v.Edit.TextOriginX, 2 - (c.leftCharAfter - 1) * v.Edit.CharWidth) << c.what;
    // Some text is in view again.
    RecordingPainter p;
    v.Edit.PaintBuffered(p);
    EXPECT_FALSE(p.Texts.empty()) << c.what;
    EXPECT_EQ(v.Edit.CaretY, c.linesAfter - 1) << c.what;
    EXPECT_EQ(v.Host.CaretVisible, c.caretShown) << c.what;
  }
}

TEST(CodeViewLines, AnEditAfterCtrlEndKeepsTheLastLineOnTop) {
  std::vector<std::string> text;
  for (int i = 0; i < 40; ++i) text.push_back("line " + std::to_string(i));
  CodeView v(text);
  v.Key(vkEnd, Ctrl());
  // Ctrl+End puts the last line at the top instead of the bottom, which the edit must not undo
  // although the text has more lines than the window.
  ASSERT_EQ(v.Edit.TopLine(), 40);
  v.Key(vkReturn);
  EXPECT_EQ(v.Edit.LineCount(), 41);
  EXPECT_EQ(v.Edit.TopLine(), 40);
}
