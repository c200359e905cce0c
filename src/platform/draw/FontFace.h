// The glyphs of one font at one pixel size, rendered once without antialiasing and kept as runs
// of set pixels, so text drawing is copying runs.
#pragma once
#include "Canvas.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

struct TGlyphRun {
  int16_t X;  // from the pen position
  int16_t Y;  // from the top of the cell
  int16_t Length;
};

struct TGlyph {
  int Advance = 0;
  uint32_t FirstRun = 0;
  uint32_t RunCount = 0;
};

class TFontFace {
public:
  int Ascent = 0;
  int Descent = 0;
  int Height = 0;  // the cell: ascent plus descent
  int ExternalLeading = 0;  // room the font asks for between lines, beyond the cell
  int AverageCharWidth = 0;
  int MaxCharWidth = 0;  // equal to the average for a fixed-pitch font
  int InkTop = 0;  // the rows the glyphs' runs reach, from the top of the cell (bottom left out)
  int InkBottom = 0;
  bool NoNegativeAdvance = false;  // so a text's width only grows along it
  std::array<TGlyph, 256> Glyphs{};  // by Windows-1251 byte
  std::vector<TGlyphRun> Runs;

  int CharWidth(uint8_t c) const { return Glyphs[c].Advance; }
  int TextWidth(std::string_view text) const {
    int w = 0;
    for (const unsigned char c : text) w += Glyphs[c].Advance;
    return w;
  }
};

// The face of a font, made on first use and kept for the program's life.
const TFontFace& FontFaceOf(const TFont& font);
