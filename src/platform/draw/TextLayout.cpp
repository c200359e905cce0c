#include "TextLayout.h"

#include <algorithm>
#include <cstdint>

namespace {

bool EndsParagraph(std::string_view text, size_t k) { return k == text.size() || text[k] == '\r' || text[k] == '\n'; }

// Breaks the paragraph from begin into lines no wider than width, until lines holds needed
// lines, and answers where it stopped: the paragraph's end unless needed lines were reached
// first. A line takes blanks-and-word pieces while they fit; the piece that does not fit starts
// the next line, so its end and width are kept rather than read again, which a long word broken
// over many lines would cost for every line. Widths are sums from begin, so a width between two
// places is one subtraction whatever the signs of the glyphs' advances; when none is negative,
// a word is read only until the line overflows, and the paragraph only as far as it is laid out.
size_t WrapParagraph(const TFontFace& face, std::string_view text, size_t begin, int64_t width, size_t needed,
                     std::vector<TTextLine>& lines) {
  const bool growing = face.NoNegativeAdvance;
  size_t pos = begin;
  int64_t posAt = 0;
  size_t pieceEnd = begin;  // the end of the last piece read whole, and the width up to it
  int64_t pieceEndAt = 0;
  do {
    size_t lineEnd = pos;
    int64_t lineEndAt = posAt;
    for (size_t i = pos; !EndsParagraph(text, i);) {
      if (pieceEnd <= i) {
        int64_t at = lineEndAt;
        size_t k = i;
        while (!EndsParagraph(text, k) && text[k] == ' ') at += face.CharWidth(' '), ++k;
        while (!EndsParagraph(text, k) && text[k] != ' ' && !(growing && at - posAt > width))
          at += face.CharWidth(static_cast<uint8_t>(text[k])), ++k;
        if (!EndsParagraph(text, k) && text[k] != ' ') break;  // overflowed before the word's end
        pieceEnd = k;
        pieceEndAt = at;
      }
      if (pieceEndAt - posAt > width) break;
      lineEnd = i = pieceEnd;
      lineEndAt = pieceEndAt;
    }
    if (lineEnd == pos && !EndsParagraph(text, pos)) {
      // Not even the first word fits: break it between characters, keeping at least one.
      int64_t w = face.CharWidth(static_cast<uint8_t>(text[pos]));
      lineEnd = pos + 1;
      while (!EndsParagraph(text, lineEnd)) {
        const int64_t next = w + face.CharWidth(static_cast<uint8_t>(text[lineEnd]));
        if (next > width) break;
        w = next;
        ++lineEnd;
      }
      lineEndAt = posAt + w;
    }
    lines.push_back({pos, lineEnd - pos, 0, 0});
    pos = lineEnd;
    posAt = lineEndAt;
    // The blanks at a break are not shown.
    while (!EndsParagraph(text, pos) && text[pos] == ' ') posAt += face.CharWidth(' '), ++pos;
  } while (!EndsParagraph(text, pos) && lines.size() < needed);
  return pos;
}

}  // namespace

void LayoutText(const TFontFace& face, std::string_view text, const TRect& rect, unsigned flags,
                std::vector<TTextLine>& lines) {
  lines.clear();
  if (text.empty()) return;
  const int64_t width = int64_t{rect.Right} - rect.Left;
  const int64_t height = int64_t{rect.Bottom} - rect.Top;
  const int64_t lineHeight = face.Height;
  // Not even a centred lone line fits.
  if (height < lineHeight) return;
  // Lines below the rectangle never show, and once there are two no lone line is centred: a long
  // text is laid out only as far as the rectangle shows it.
  size_t needed = SIZE_MAX;
  if (lineHeight > 0) needed = std::max<size_t>(2, static_cast<size_t>(height / lineHeight));

  size_t begin = 0;
  for (;;) {
    size_t end = begin;
    if (flags & DT_WORDBREAK) {
      end = WrapParagraph(face, text, begin, width, needed, lines);
    } else {
      while (!EndsParagraph(text, end)) ++end;
      lines.push_back({begin, end - begin, 0, 0});
    }
    if (lines.size() >= needed || end == text.size()) break;
    begin = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    if (begin == text.size()) break;
  }

  int64_t y = rect.Top;
  if (lines.size() == 1 && (flags & DT_VCENTER)) y = rect.Top + (height - lineHeight) / 2;
  size_t shown = 0;
  for (TTextLine& line : lines) {
    if (y + lineHeight > rect.Bottom) break;
    const int64_t w = face.TextWidth(text.substr(line.Start, line.Length));
    int64_t x = rect.Left;
    if (flags & DT_CENTER)
      x = rect.Left + (width - w) / 2;
    else if (flags & DT_RIGHT)
      x = rect.Right - w;
    line.X = static_cast<int>(std::clamp<int64_t>(x, INT32_MIN, INT32_MAX));
    line.Y = static_cast<int>(y);
    y += lineHeight;
    ++shown;
  }
  lines.resize(shown);
}
