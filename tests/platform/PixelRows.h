// A picture as rows of '#' (black), '.' (white) and, on the colour canvas, '?' (anything else),
// for readable expectations and comparisons.
#pragma once
#include "MonoBitmap.h"
#include "RasterCanvas.h"

#include <string>
#include <vector>

inline std::vector<std::string> Rows(const TRasterCanvas& c) {
  std::vector<std::string> rows;
  for (int y = 0; y < c.Height(); ++y) {
    std::string row;
    for (int x = 0; x < c.Width(); ++x) row += c.Pixel(x, y) == clWhite ? '.' : c.Pixel(x, y) == clBlack ? '#' : '?';
    rows.push_back(row);
  }
  return rows;
}

inline std::vector<std::string> Rows(const TMonoBitmap& b) {
  std::vector<std::string> rows;
  for (int y = 0; y < b.Height(); ++y) {
    std::string row;
    for (int x = 0; x < b.Width(); ++x) row += b.IsWhite(x, y) ? '.' : '#';
    rows.push_back(row);
  }
  return rows;
}
