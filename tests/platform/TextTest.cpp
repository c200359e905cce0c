/*
 * Checks how a font is resolved to a face, how text is broken into lines and how the canvas draws
 * those lines. Font tests ask FontFaceOf for metrics; layout tests hand such a face to LayoutText
 * and compare the offsets and positions it returns; drawing tests read pixels back from a
 * TRasterCanvas. Expected positions are built from the face's own character width and height
 * rather than from fixed pixel counts. The random tests compare LayoutText with its own layout in
 * a tall rectangle or with the reference wrap in WrapWordByWord, and a cut-out drawing with the
 * whole one. Their generators have fixed seeds.
 */
#include "FontFace.h"
#include "RasterCanvas.h"
#include "ScreenFaces.h"
#include "TextLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

// Fixed pitch lets the layout tests write the expected X positions as whole multiples of one
// character width.
TFont Mono() {
  TFont f;
  f.Name = "Courier New";
  f.SetSize(8);
  return f;
}

// A laid-out line with its text copied out, so that whole layouts compare with == and a failure
// shows words instead of offsets.
struct Laid {
  std::string Text;
  int X, Y;
  friend bool operator==(const Laid&, const Laid&) = default;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of Laid.
void PrintTo(const Laid& l, std::ostream* os) { *os << '"' << l.Text << "\" at " << l.X << "," << l.Y; }

// Runs LayoutText with the Mono face and turns each Start and Length back into a piece of text.
// Both count bytes of the original string, line ends included, so substr has to work on the
// untouched text.
std::vector<Laid> Layout(const std::string& text, const TRect& rect, unsigned flags) {
  std::vector<TTextLine> lines;
  LayoutText(FontFaceOf(Mono()), text, rect, flags, lines);
  std::vector<Laid> out;
  for (const TTextLine& l : lines) out.push_back({text.substr(l.Start, l.Length), l.X, l.Y});
  return out;
}

}  // namespace

TEST(Font, SizeInPointsAtNinetySixDpi) {
  TFont f;
  // Height is minus points * 96 / 72, rounded to nearest: 8 points give 10.67, hence -11.
  for (const auto& [points, height] : std::vector<std::pair<int, int>>{{5, -7}, {8, -11}, {10, -13}, {20, -27}, {40, -53}}) {
    f.SetSize(points);
    EXPECT_EQ(f.Height, height) << points;
    // The way back has to round as well: 13 * 72 / 96 is 9.75 and must read as 10, where
    // truncation would give 9.
    EXPECT_EQ(f.Size(), points);
  }
}

TEST(Font, TheProjectFacesResolveToFixedOrProportionalPitch) {
  TFont f = Mono();
  const TFontFace& mono = FontFaceOf(f);
  EXPECT_EQ(mono.CharWidth('i'), mono.CharWidth('W'));
  EXPECT_EQ(mono.AverageCharWidth, mono.CharWidth('W'));
  EXPECT_EQ(mono.MaxCharWidth, mono.AverageCharWidth);
  EXPECT_GT(mono.Height, 8);
  EXPECT_EQ(mono.Height, mono.Ascent + mono.Descent);
  f.Name = "Arial";
  const TFontFace& sans = FontFaceOf(f);
  EXPECT_LT(sans.CharWidth('i'), sans.CharWidth('W'));
  EXPECT_NE(sans.MaxCharWidth, sans.AverageCharWidth);  // how a proportional font is told apart
  f.Bold = true;
  // Bold at the same name and size must be a face of its own. The check compares addresses, so the
  // reference taken earlier has to stay valid across the second lookup.
  EXPECT_NE(&FontFaceOf(f), &sans);
}

TEST(Font, FacesTheSystemLacksAreDrawnWithFacesOfTheirMetrics) {
  const struct {
    const char* named;
    const char* drawn;
  } cases[] = {{"MS Sans Serif", "Liberation Sans"}, {"Courier", "Liberation Mono"},
               {"Courier New", "Liberation Mono"}, {"Arial", "Liberation Sans"}};
  for (const auto& c : cases) {
    TFont named;
    named.Name = c.named;
    named.SetSize(8);
    // Copying the font leaves the name as the only difference, so any mismatch in the metrics
    // comes from how the name is resolved.
    TFont drawn = named;
    drawn.Name = c.drawn;
    const TFontFace& a = FontFaceOf(named);
    const TFontFace& b = FontFaceOf(drawn);
    EXPECT_EQ(a.Height, b.Height) << c.named;
    EXPECT_EQ(a.AverageCharWidth, b.AverageCharWidth) << c.named;
    EXPECT_EQ(a.TextWidth("Button1Click"), b.TextWidth("Button1Click")) << c.named;
  }
}

TEST(Font, TheFaceOfNewWindowsFitsTheTextAreaOfASmallBlock) {
  // The text area of a 20-unit-high Rhomb or Ellipse at zoom 2 is 12 pixels high: a taller line
  // would leave it blank.
  TFont courier;
  courier.Name = "Courier";
  courier.SetSize(8);
  EXPECT_LE(FontFaceOf(courier).Height, 12);
  TRasterCanvas canvas(100, 12);
  canvas.Font = courier;
  canvas.BrushStyle = bsClear;
  // The rectangle is exactly 12 high. A line of 13 would not fit whole and would be dropped by the
  // layout, leaving no black pixel to count.
  canvas.DrawText("begin", {0, 0, 100, 12}, DT_CENTER | DT_VCENTER | DT_WORDBREAK);
  int black = 0;
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 100; ++x) black += canvas.Pixel(x, y) == 0;
  EXPECT_GT(black, 10);
}

TEST(Font, FamiliesLoseTheirFoundryTags) {
  // A tag goes only if it closes the name and something stands before it. "[x]" would become empty
  // without that rule, and in "A [b] c" the brackets are inside the name.
  const struct {
    const char* listed;
    const char* family;
  } cases[] = {{"Nimbus Mono PS [UKWN]", "Nimbus Mono PS"}, {"Courier [Adobe]", "Courier"},
               {"Liberation Mono", "Liberation Mono"}, {"[x]", "[x]"}, {"A [b] c", "A [b] c"}, {"", ""}};
  for (const auto& c : cases) EXPECT_EQ(FamilyWithoutFoundry(c.listed), c.family) << c.listed;
}

TEST(TextLayout, BreaksBetweenWordsAndAtLineEnds) {
  const TFontFace& face = FontFaceOf(Mono());
  const int cw = face.CharWidth('a'), h = face.Height;
  // Ten rows are more than these texts need, so only the width of seven characters limits them.
  const TRect rect{0, 0, 7 * cw, 10 * h};
  // "aaa bbb" fits exactly in seven characters; the blank at the break is dropped.
  EXPECT_EQ(Layout("aaa bbb ccc", rect, DT_LEFT | DT_WORDBREAK),
            (std::vector<Laid>{{"aaa bbb", 0, 0}, {"ccc", 0, h}}));
  // CR LF counts as one break, and two in a row leave a line of length zero that still takes up a
  // row: "c" lands on row 3, not 2.
  EXPECT_EQ(Layout("aa\r\nb\r\n\r\nc", rect, DT_LEFT | DT_WORDBREAK),
            (std::vector<Laid>{{"aa", 0, 0}, {"b", 0, h}, {"", 0, 2 * h}, {"c", 0, 3 * h}}));
  // A word wider than the rectangle is broken between characters.
  EXPECT_EQ(Layout("abcdefghij xy", rect, DT_LEFT | DT_WORDBREAK),
            (std::vector<Laid>{{"abcdefg", 0, 0}, {"hij xy", 0, h}}));
  // Without word breaks only the line ends break.
  EXPECT_EQ(Layout("aaa bbb ccc\r\nd", rect, DT_LEFT), (std::vector<Laid>{{"aaa bbb ccc", 0, 0}, {"d", 0, h}}));
}

TEST(TextLayout, AlignsEachLineOnItsOwn) {
  const TFontFace& face = FontFaceOf(Mono());
  const int cw = face.CharWidth('a'), h = face.Height;
  // Nine cells wide. Centred, "a" starts at cell (9 - 1) / 2 = 4 and "bbb" at (9 - 3) / 2 = 3; on
  // the right they start at 8 and 6. The corner at 10, 20 catches a layout that leaves out Left or
  // Top.
  const TRect rect{10, 20, 10 + 9 * cw, 20 + 10 * h};
  EXPECT_EQ(Layout("a\r\nbbb", rect, DT_CENTER | DT_WORDBREAK),
            (std::vector<Laid>{{"a", 10 + 4 * cw, 20}, {"bbb", 10 + 3 * cw, 20 + h}}));
  EXPECT_EQ(Layout("a\r\nbbb", rect, DT_RIGHT | DT_WORDBREAK),
            (std::vector<Laid>{{"a", 10 + 8 * cw, 20}, {"bbb", 10 + 6 * cw, 20 + h}}));
}

TEST(TextLayout, CentresOnlyALoneLineAndDropsAPartialLastLine) {
  const TFontFace& face = FontFaceOf(Mono());
  const int cw = face.CharWidth('a'), h = face.Height;
  const TRect tall{0, 0, 10 * cw, 3 * h + 5};
  EXPECT_EQ(Layout("one", tall, DT_LEFT | DT_VCENTER | DT_WORDBREAK), (std::vector<Laid>{{"one", 0, (3 * h + 5 - h) / 2}}));
  // With two lines DT_VCENTER has no effect and the first one starts at the top edge.
  EXPECT_EQ(Layout("one\r\ntwo", tall, DT_LEFT | DT_VCENTER | DT_WORDBREAK),
            (std::vector<Laid>{{"one", 0, 0}, {"two", 0, h}}));
  // The fourth line would show only in part.
  EXPECT_EQ(Layout("1\r\n2\r\n3\r\n4\r\n5", tall, DT_LEFT | DT_WORDBREAK),
            (std::vector<Laid>{{"1", 0, 0}, {"2", 0, h}, {"3", 0, 2 * h}}));
  // One pixel short of a row already gives no line, and empty text gives none even where there is
  // room.
  EXPECT_TRUE(Layout("1", {0, 0, 10 * cw, h - 1}, DT_LEFT | DT_WORDBREAK).empty());
  EXPECT_TRUE(Layout("", tall, DT_LEFT).empty());
}

// A rectangle shows the first lines of the text as a rectangle tall enough for all of them lays
// them out, as many as fit; a lone line is centred on its own.
TEST(TextLayout, ShowsTheFirstLinesOfTheWholeLayout) {
  const TFontFace& face = FontFaceOf(Mono());
  const int cw = face.CharWidth('a'), h = face.Height;
  const std::string pieces[] = {"a", "bb", "cccc ", " ", "\r\n", "\n", "\r", "dddddddddddddddd", "e f g "};
  std::mt19937 rng(7);
  for (int round = 0; round < 400; ++round) {
    std::string text;
    for (int n = static_cast<int>(rng() % 40); n > 0; --n) text += pieces[rng() % 9];
    // The last term is 0, 1 or 2, which are DT_LEFT, DT_CENTER and DT_RIGHT in the Win32
    // numbering.
    const unsigned flags = (rng() % 2 ? unsigned{DT_WORDBREAK} : 0u) | (rng() % 2 ? unsigned{DT_VCENTER} : 0u) | static_cast<unsigned>(rng() % 3);
    // Width can be 0 and height runs from -h to 5h - 1, so empty and upside-down rectangles come
    // up too.
    const int width = static_cast<int>(rng() % (12 * cw)), height = static_cast<int>(rng() % (6 * h)) - h;
    const TRect rect{5, 7, 5 + width, 7 + height};
    // The text has at most 39 pieces of at most 16 characters, 624 in all, so 1000 rows hold its
    // whole layout. DT_VCENTER is masked out because it would move a lone line to the middle of
    // the tall rectangle.
    const std::vector<Laid> all = Layout(text, {5, 7, 5 + width, 7 + 1000 * h}, flags & ~DT_VCENTER);
    std::vector<Laid> shown;
    if (all.size() == 1 && (flags & DT_VCENTER)) {
      // The division rounds towards zero, yet the bottom check below passes exactly when height >=
      // h. With h = 12 and height = 11, y is 7 and the line would end at 19, past the bottom at
      // 18, so nothing is shown.
      const int y = 7 + (height - h) / 2;
      if (y + h <= rect.Bottom) shown = {{all[0].Text, all[0].X, y}};
    } else {
      // A height of -h would divide to -1, a huge count once it is a size_t; hence the test for
      // height > 0.
      shown.assign(all.begin(), all.begin() + std::min<size_t>(all.size(), height > 0 ? height / h : 0));
    }
    EXPECT_EQ(Layout(text, rect, flags), shown) << "\"" << text << "\" in " << width << " by " << height;
  }
}

namespace {

// Word breaking the plain way: each line takes blanks-and-word pieces while the line from its
// start fits, a first piece that does not fit is broken between characters, and the blanks at
// a break are dropped. Paragraphs end at CR LF, CR or LF.
std::vector<std::pair<size_t, size_t>> WrapWordByWord(const TFontFace& face, const std::string& text, int64_t width) {
  // Each pair is a start offset and a length in bytes, in the sense of Start and Length in
  // TTextLine.
  std::vector<std::pair<size_t, size_t>> lines;
  // The cast keeps bytes from 0x80 up from indexing as negative numbers where char is signed.
  auto cw = [&](size_t k) { return int64_t{face.CharWidth(static_cast<uint8_t>(text[k]))}; };
  size_t begin = 0;
  for (;;) {
    size_t end = begin;
    while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
    size_t pos = begin;
    // Runs at least once, so an empty paragraph still yields a line of length zero.
    do {
      size_t lineEnd = pos;
      // A piece is a run of blanks with the word after it. In a width of seven cells "aaa bbb ccc"
      // takes "aaa" (3) and " bbb" (7) and stops at " ccc" (11), which gives start 0 and length 7.
      for (size_t i = pos; i < end;) {
        size_t k = i;
        while (k < end && text[k] == ' ') ++k;
        while (k < end && text[k] != ' ') ++k;
        // The width is that of the whole line up to k, blanks included, summed afresh for each
        // piece. With negative advances it may shrink as a piece is added.
        int64_t w = 0;
        for (size_t j = pos; j < k; ++j) w += cw(j);
        if (w > width) break;
        lineEnd = i = k;
      }
      // No piece fitted. The first character is taken without looking at the width, so pos moves
      // on even when the width is zero or negative; otherwise the loop would never end.
      if (lineEnd == pos && pos < end) {
        int64_t w = cw(pos);
        for (lineEnd = pos + 1; lineEnd < end && w + cw(lineEnd) <= width; ++lineEnd) w += cw(lineEnd);
      }
      lines.emplace_back(pos, lineEnd - pos);
      // Drops only the blanks that follow a line. Those that open a paragraph belong to its first
      // piece and stay.
      for (pos = lineEnd; pos < end && text[pos] == ' ';) ++pos;
    } while (pos < end);
    // The last paragraph has no line end. Empty text leaves here too, with one line of length
    // zero.
    if (end == text.size()) break;
    begin = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    // A line end that closes the text opens no further line: "a\n" has one line, not two.
    if (begin == text.size()) break;
  }
  return lines;
}

// Long words, runs of blanks, line ends, tabs and other control bytes, Windows Cyrillic and the
// bytes of UTF-8 Russian.
std::string RandomText(std::mt19937& rng) {
  const std::string pieces[] = {" ", "   ", std::string(40, ' '), "\r\n", "\n", "\r", "\t", "\x01",
                                "\xcf\xf0\xe8\xe2\xe5\xf2", "\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82"};
  std::string text;
  for (int n = static_cast<int>(rng() % 30); n > 0; --n) {
    // Two draws in three take a piece from the table; the others build a word.
    if (rng() % 3) {
      text += pieces[rng() % std::size(pieces)];
      continue;
    }
    // Three words in four have 1 to 12 bytes. The rest run up to 400, long enough to be broken
    // between characters.
    const size_t length = rng() % 4 ? 1 + rng() % 12 : 1 + rng() % 400;
    for (size_t k = 0; k < length; ++k)
      text += static_cast<char>(rng() % 2 ? 'a' + rng() % 26 : 0x80 + rng() % 128);
  }
  return text;
}

// LayoutText of left-aligned word-broken text in width gives the plain lines, or their first ones
// when the rectangle shows fewer.
void ExpectPlainWrap(const TFontFace& face, std::mt19937& rng, const std::string& named) {
  // At least 1, so a face that reports no width still gets a range of widths to try.
  const int h = face.Height, widest = std::max(1, face.MaxCharWidth);
  for (int round = 0; round < 60; ++round) {
    const std::string text = RandomText(rng);
    // From -2 up to 30 times the widest character, so rectangles without any room are covered.
    const int width = static_cast<int>(rng() % (30 * widest + 3)) - 2;
    const std::vector<std::pair<size_t, size_t>> plain = WrapWordByWord(face, text, width);
    // Half the time there are two rows to spare and the full wrap is compared; otherwise 2 to 7
    // rows may cut it short.
    const int rows = static_cast<int>(rng() % 2 ? plain.size() + 2 : 2 + rng() % 6);
    std::vector<TTextLine> lines;
    LayoutText(face, text, {3, 4, 3 + width, 4 + rows * h}, DT_LEFT | DT_WORDBREAK, lines);
    const size_t shown = std::min<size_t>(plain.size(), rows);
    // LayoutText gives no line for empty text, where the plain wrap gives one of length zero. A
    // failed assertion leaves this helper before plain[n] is read with a wrong count, but the
    // calling test goes on with its next face.
    ASSERT_EQ(lines.size(), text.empty() ? 0 : shown) << named << " width " << width << " \"" << text << "\"";
    for (size_t n = 0; n < lines.size(); ++n) {
      EXPECT_EQ(std::make_pair(lines[n].Start, lines[n].Length), plain[n])
          << named << " width " << width << " line " << n << " \"" << text << "\"";
      EXPECT_EQ(lines[n].X, 3);
      EXPECT_EQ(lines[n].Y, 4 + static_cast<int>(n) * h);
    }
  }
}

}  // namespace

TEST(TextLayout, WrapsAsWordByWordInEveryFaceAndSize) {
  // One generator serves all 4 * 4 * 3 = 48 fonts, so adding or reordering one changes the texts
  // of those after it.
  std::mt19937 rng(19);
  for (const char* name : {"Courier New", "Courier", "Arial", "MS Sans Serif"})
    for (const int points : {5, 8, 20, 40})
      for (const int style : {0, 1, 2}) {
        TFont font;
        font.Name = name;
        font.SetSize(points);
        font.Bold = style == 1;
        font.Italic = style == 2;
        const std::string named = std::string(name) + " " + std::to_string(points) + " " + std::to_string(style);
        ExpectPlainWrap(FontFaceOf(font), rng, named);
      }
}

// Faces whose advances are zero or more, many of them zero, and faces with advances of any sign.
TEST(TextLayout, WrapsAsWordByWordWithAdvancesOfAnySign) {
  std::mt19937 rng(23);
  for (int faces = 0; faces < 40; ++faces) {
    TFontFace face;
    face.Height = 10;
    // The flag must agree with the advances set below: even faces have none under zero, odd ones
    // may.
    face.NoNegativeAdvance = faces % 2 == 0;
    // Odd faces get -6 to 9. Even ones start with 0 to 15 and then lose 6 without going under 0,
    // so seven of the sixteen values become 0. Both kinds reach at most 9, which is the
    // MaxCharWidth set last.
    for (TGlyph& g : face.Glyphs) g.Advance = static_cast<int>(rng() % 16) - (face.NoNegativeAdvance ? 0 : 6);
    if (face.NoNegativeAdvance)
      for (TGlyph& g : face.Glyphs) g.Advance = std::max(0, g.Advance - 6);
    face.MaxCharWidth = 9;
    ExpectPlainWrap(face, rng, "advances " + std::to_string(faces));
  }
}

TEST(DrawText, GlyphsAreTwoColouredAndClippedToTheRectangle) {
  TRasterCanvas c(80, 40);
  c.Font = Mono();
  c.Font.Color = 0xFF0000;
  c.BrushStyle = bsClear;
  // Only 20 pixels wide, too few for ten W, so the first line has to be cut at the right edge.
  const TRect rect{10, 5, 30, 30};
  c.DrawText("WWWWWWWWWW\r\nWWW", rect, DT_LEFT);
  int red = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 80; ++x) {
      const uint32_t p = c.Pixel(x, y);
      // No blended shades: a pixel has either the text colour or the white background.
      ASSERT_TRUE(p == 0xFF0000 || p == 0xFFFFFF) << x << "," << y;
      if (p == 0xFF0000) {
        ++red;
        EXPECT_TRUE(x >= rect.Left && x < rect.Right && y >= rect.Top && y < rect.Bottom) << x << "," << y;
      }
    }
  // Without a minimum, a canvas that draws nothing would pass.
  EXPECT_GT(red, 20);
}

// A window onto the middle of a tall text shows the pixels the whole drawing has there: the
// window's edges fall on and beside the lines' edges, and the text is full of glyphs that reach
// above or below their cells (accented capitals, the underscore) in the faces where they do.
TEST(DrawText, AWindowOntoATallTextShowsWhatTheWholeDrawingHasThere) {
  std::mt19937 rng(31);
  const std::string reaching = "\xc9\xaf\x98\xe9\xa6\x5f\x9f\x8d";
  std::string text;
  // One character in six is a blank on average; the others are split evenly between reaching
  // glyphs and plain capitals.
  for (int k = 0; k < 3000; ++k)
    text += rng() % 6 == 0 ? ' ' : rng() % 2 ? reaching[rng() % reaching.size()] : static_cast<char>('A' + rng() % 26);
  const TRect rect{3, 2, 63, 1400};
  const struct {
    const char* name;
    int points;
    bool italic;
  } faces[] = {{"Courier New", 8, false}, {"Arial", 5, false}, {"Arial", 8, true},
               {"Courier New", 40, true}, {"Arial", 40, true}};
  for (const auto& f : faces)
    for (const bool solid : {false, true}) {
      TFont font;
      font.Name = f.name;
      font.SetSize(f.points);
      font.Italic = f.italic;
      font.Color = 0xFF0000;
      const int h = FontFaceOf(font).Height;
      TRasterCanvas whole(80, 1410);
      whole.Font = font;
      whole.BrushStyle = solid ? bsSolid : bsClear;
      whole.BrushColor = 0x00FF00;
      whole.DrawText(text, rect, DT_LEFT | DT_WORDBREAK);
      for (int round = 0; round < 30; ++round) {
        const int height = 3 * h + 10, bottom = 2 * h + 5;
        TRasterCanvas view(80, height);
        view.Font = whole.Font;
        view.BrushStyle = whole.BrushStyle;
        view.BrushColor = whole.BrushColor;
        // Line n's cell starts at row bottom, line n - 2's ends at row h + 5.
        const int n = 2 + static_cast<int>(rng() % static_cast<unsigned>(rect.Bottom / h - 3));
        // Moves the top of line n to row 2h + 5 of the view. With h = 12 that is row 29, and line
        // n - 1 fills rows 17 to 28. The range of n keeps that line inside the rectangle.
        const TPoint origin{static_cast<int>(rng() % 9) - 4, bottom - (rect.Top + n * h)};
        // The clip begins at h + 3 to h + 7 and ends at 2h + 3 to 2h + 7, up to two pixels either
        // side of the cell edges at h + 5 and 2h + 5. Neighbouring lines thus show as slivers, or
        // only where their glyphs reach out of their cells.
        const TRect clip{static_cast<int>(rng() % 10), h + 3 + static_cast<int>(rng() % 5),
                         80 - static_cast<int>(rng() % 10), bottom - 2 + static_cast<int>(rng() % 5)};
        view.SetOrigin(origin);
        view.SetClipRect(clip);
        // Text and rectangle are the same as for the whole drawing, so only the origin and the
        // clip can make a difference.
        view.DrawText(text, rect, DT_LEFT | DT_WORDBREAK);
        for (int y = 0; y < height; ++y)
          for (int x = 0; x < 80; ++x) {
            const int wx = x - origin.X, wy = y - origin.Y;
            // Outside the clip, or past the edges of the whole canvas, the view has to keep its
            // white background.
            const bool seen = x >= clip.Left && x < clip.Right && y >= clip.Top && y < clip.Bottom && wx >= 0 &&
                              wx < 80 && wy >= 0 && wy < 1410;
            ASSERT_EQ(view.Pixel(x, y), seen ? whole.Pixel(wx, wy) : 0xFFFFFFu)
                << f.name << " " << f.points << (solid ? " solid" : "") << " at " << x << "," << y << " line " << n;
          }
      }
    }
}

TEST(DrawText, WindowsCyrillicBytesDrawTheirGlyphs) {
  TRasterCanvas c(60, 20);
  c.Font = Mono();
  c.BrushStyle = bsClear;
  c.TextOut(0, 0, "\xc6");  // Cyrillic capital Zhe in code page 1251
  int black = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 60; ++x) black += c.Pixel(x, y) == 0;
  EXPECT_GT(black, 8);
  // One byte is one character, so two bytes above 0x7f take two cells.
  EXPECT_EQ(c.TextWidth("\xc6\xc6"), 2 * FontFaceOf(c.Font).CharWidth('a'));
  EXPECT_EQ(c.TextHeight("x"), FontFaceOf(c.Font).Height);
}

TEST(DrawText, ASolidBrushPaintsTheTextCells) {
  TRasterCanvas c(60, 20);
  c.Font = Mono();
  c.BrushStyle = bsSolid;
  c.BrushColor = 0x00FF00;
  c.TextOut(2, 1, "ab");
  const TFontFace& face = FontFaceOf(c.Font);
  // The cells cover columns 2 to 2 + 2 * width - 1 and rows 1 to Height. The checks take their
  // first pixel, their last, and the first column beyond, which stays white. Both corners must be
  // free of glyph ink.
  EXPECT_EQ(c.Pixel(2, 1), 0x00FF00u);
  EXPECT_EQ(c.Pixel(2 + 2 * face.CharWidth('a') - 1, face.Height), 0x00FF00u);
  EXPECT_EQ(c.Pixel(2 + 2 * face.CharWidth('a'), 1), 0xFFFFFFu);
}
