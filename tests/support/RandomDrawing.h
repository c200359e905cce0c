// Random sequences of every canvas call, drawing in black and white only, with the pen, brush, font, origin
// and clip changing between them: two canvases given the same seed must end with the same pixels.
#pragma once
#include "Canvas.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

// The calls that a canvas of pixels has beyond TCanvas, which the drawing also changes.
template <class PixelCanvas>
void RandomDrawing(PixelCanvas& c, uint32_t seed, int calls) {
  std::mt19937 rng(seed);
  const int w = c.Width(), h = c.Height();
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<uint32_t>(n)); };
  // Mostly on or near the canvas, now and then far beyond it.
  auto coord = [&](int size) {
    switch (pick(10)) {
      case 0: return pick(2) ? 2000 + pick(20000) : -2000 - pick(20000);
      case 1: return pick(3 * size) - size;
      default: return pick(size + 8) - 4;
    }
  };
  auto bw = [&] { return pick(2) ? clWhite : clBlack; };
  const char* const faces[] = {"Courier", "Arial", "Liberation Serif"};
  const int sizes[] = {5, 8, 11, 20};
  const std::string texts[] = {"Text", "two words\r\nand a line", "\xc0\xc1\xc2 \xe0\xe1", "a", "",
                               "A much longer line of words that breaks"};
  const unsigned flags[] = {DT_LEFT, DT_CENTER, DT_RIGHT | DT_VCENTER, DT_CENTER | DT_VCENTER | DT_WORDBREAK,
                            DT_LEFT | DT_WORDBREAK | DT_EDITCONTROL};
  for (int i = 0; i < calls; ++i) {
    switch (pick(8)) {
      case 0: c.PenStyle = pick(2) ? psDot : psSolid; break;
      case 1: c.PenMode = static_cast<TPenMode>(pick(3)); break;
      case 2: c.BrushStyle = pick(3) ? bsSolid : bsClear; break;
      case 3: c.PenColor = bw(); break;
      case 4: c.BrushColor = bw(); break;
      case 5:
        c.Font.Name = faces[pick(3)];
        c.Font.SetSize(sizes[pick(4)]);
        c.Font.Bold = pick(4) == 0;
        c.Font.Italic = pick(4) == 0;
        c.Font.Color = bw();
        break;
      case 6:
        c.SetOrigin(pick(3) ? TPoint{0, 0} : TPoint{pick(w) - w / 2, pick(h) - h / 2});
        break;
      case 7:
        if (pick(2)) c.ResetClip();
        else c.SetClipRect({pick(w + 4) - 2, pick(h + 4) - 2, pick(w + 4) - 2, pick(h + 4) - 2});
        break;
    }
    switch (pick(12)) {
      case 0: c.MoveTo(coord(w), coord(h)); break;
      case 1:
      case 2: c.LineTo(coord(w), coord(h)); break;
      case 3: c.Rectangle(coord(w), coord(h), coord(w), coord(h)); break;
      case 4: c.Ellipse(coord(w), coord(h), coord(w), coord(h)); break;
      case 5: {
        std::vector<TPoint> points(1 + pick(8));
        for (TPoint& p : points) p = {coord(w), coord(h)};
        c.Polygon(points.data(), static_cast<int>(points.size()));
        break;
      }
      case 6: c.FillRect({coord(w), coord(h), coord(w), coord(h)}); break;
      // A border of a colour no pixel has bounds nothing.
      case 7: c.FloodFill(coord(w), coord(h), pick(5) ? bw() : 0x808080, fsBorder); break;
      case 8: c.SetPixel(coord(w), coord(h), bw()); break;
      case 9: c.TextOut(coord(w), coord(h), texts[pick(6)]); break;
      case 10: c.DrawText(texts[pick(6)], {coord(w), coord(h), coord(w), coord(h)}, flags[pick(5)]); break;
      case 11: {
        // A short run of connected lines, as links and outlines are drawn.
        c.MoveTo(coord(w), coord(h));
        for (int k = pick(6); k >= 0; --k) c.LineTo(coord(w), coord(h));
        break;
      }
    }
  }
}
