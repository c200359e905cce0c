#include "Canvas.h"

#include <cstdlib>

namespace {
// Rounds halves away from zero, as the conversions between points and pixels do.
int MulDiv(int a, int b, int c) {
  const long long p = static_cast<long long>(a) * b;
  const long long q = (std::llabs(p) + c / 2) / c;
  return static_cast<int>(p < 0 ? -q : q);
}
}  // namespace

int TFont::Size() const { return -MulDiv(Height, 72, ScreenPixelsPerInch); }

void TFont::SetSize(int points) { Height = -MulDiv(points, ScreenPixelsPerInch, 72); }
