// Where DrawText puts each line of a text: breaks at CR LF and between words, alignment per line,
// vertical centring of a lone line, and no last line that would show only in part.
#pragma once
#include "Canvas.h"
#include "FontFace.h"

#include <string_view>
#include <vector>

struct TTextLine {
  size_t Start = 0;
  size_t Length = 0;
  int X = 0;  // top-left of the line's cell
  int Y = 0;
};

// Fills lines (cleared first) with the lines to draw, in order.
void LayoutText(const TFontFace& face, std::string_view text, const TRect& rect, unsigned flags,
                std::vector<TTextLine>& lines);
