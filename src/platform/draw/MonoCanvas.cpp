#include "MonoCanvas.h"

#include "RasterCanvas.h"

#include <cstring>

TMonoPixels::Paint TMonoPixels::Painting(uint32_t color, TPenMode mode) {
  // What the colour canvas makes of a white and of a black pixel, each seen by its lightness.
  const TRgbPixels::Paint rgb{mode, color};
  const bool onWhite = IsLight(TRgbPixels::Mix(rgb, clWhite)), onBlack = IsLight(TRgbPixels::Mix(rgb, clBlack));
  return {static_cast<uint8_t>(onWhite != onBlack ? 0xFF : 0), static_cast<uint8_t>(onBlack ? 0xFF : 0)};
}

void TMonoPixels::PutRun(int64_t y, int64_t from, int64_t to, const Paint& p) {
  uint8_t* row = Row(y);
  auto apply = [&](uint8_t& b, uint8_t mask) { b = Apply(p, b, mask); };
  const int64_t first = from >> 3, last = to >> 3;
  const uint8_t head = static_cast<uint8_t>(0xFF >> (from & 7)), tail = static_cast<uint8_t>(0xFF << (7 - (to & 7)));
  if (first == last) {
    apply(row[first], head & tail);
    return;
  }
  apply(row[first], head);
  apply(row[last], tail);
  uint8_t* middle = row + first + 1;
  const size_t bytes = static_cast<size_t>(last - first - 1);
  if (!p.Keep) {
    std::memset(middle, p.Flip, bytes);
  } else if (p.Flip) {
    for (size_t i = 0; i < bytes; ++i) middle[i] = static_cast<uint8_t>(~middle[i]);
  }
}

bool TMonoPixels::Is(int64_t x, int64_t y, uint32_t color) const {
  const bool white = Row(y)[x >> 3] & (0x80 >> (x & 7));
  return (color & 0xFFFFFF) == (white ? clWhite : clBlack);
}

TFillPlan TMonoPixels::Plan(const Paint& p, uint32_t border) {
  border &= 0xFFFFFF;
  if (border != clBlack && border != clWhite) return TFillPlan::Everything;
  // Every pixel a fill can reach has the one colour that is not the border's.
  const uint8_t open = border == clBlack ? 1 : 0;
  const uint8_t after = ((open ? p.Keep : 0) ^ p.Flip) & 1;
  return after == open ? TFillPlan::Nothing : TFillPlan::Closing;
}
