#include "TextLayout.h"

#include <algorithm>
#include <cstdint>

namespace {

// Breaks one paragraph (no line ends inside) into lines no wider than width, until lines holds
// needed lines. A line takes blanks-and-word pieces while they fit; the piece that does not fit
// starts the next line, so its end and width are kept rather than read again, which a long word
// broken over many lines would cost for every line. Widths are sums from begin, so a width
// between two places is one subtraction whatever the signs of the glyphs' advances.
void WrapParagraph(const TFontFace& face, std::string_view text, size_t begin, size_t end, int64_t width,
                   size_t needed, std::vector<TTextLine>& lines) {
  size_t pos = begin;
  int64_t posAt = 0;
  size_t pieceEnd = begin;  // the end of the last piece read, and the width up to it
  int64_t pieceEndAt = 0;
  do {
    size_t lineEnd = pos;
    int64_t lineEndAt = posAt;
    for (size_t i = pos; i < end;) {
      if (pieceEnd <= i) {
        int64_t at = lineEndAt;
        size_t k = i;
        while (k < end && text[k] == ' ') at += face.CharWidth(' '), ++k;
        while (k < end && text[k] != ' ') at += face.CharWidth(static_cast<uint8_t>(text[k])), ++k;
        pieceEnd = k;
        pieceEndAt = at;
      }
      if (pieceEndAt - posAt > width) break;
      lineEnd = i = pieceEnd;
      lineEndAt = pieceEndAt;
    }
    if (lineEnd == pos && pos < end) {
      // Not even the first word fits: break it between characters, keeping at least one.
      int64_t w = face.CharWidth(static_cast<uint8_t>(text[pos]));
      lineEnd = pos + 1;
      while (lineEnd < end) {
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
    while (pos < end && text[pos] == ' ') posAt += face.CharWidth(' '), ++pos;  // the blanks at a break are not shown
  } while (pos < end && lines.size() < needed);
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
    while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
    if (flags & DT_WORDBREAK)
      WrapParagraph(face, text, begin, end, width, needed, lines);
    else
      lines.push_back({begin, end - begin, 0, 0});
    if (end == text.size() || lines.size() >= needed) break;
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
