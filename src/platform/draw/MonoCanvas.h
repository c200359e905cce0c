// The canvas of exported pictures: it draws straight into a one-bit bitmap, an eighth of a byte
// a pixel. Drawn in black and white it gives the pixels a colour canvas gives; any other colour
// paints as the nearer of the two (IsLight), pen modes taken on black and white.
#pragma once
#include "MonoBitmap.h"
#include "PixelCanvas.h"

#include <cstdint>

struct TMonoPixels {
  // A pixel's bit b becomes (b & Keep) ^ Flip; Keep and Flip are all ones or all zeros.
  struct Paint {
    uint8_t Keep;
    uint8_t Flip;
  };
  static Paint Painting(uint32_t color, TPenMode mode);

  explicit TMonoPixels(TMonoBitmap& bitmap) : Width(bitmap.Width()), Height(bitmap.Height()), Bitmap(&bitmap) {}

  int Width;
  int Height;
  TMonoBitmap* Bitmap;

  void Put(int64_t x, int64_t y, const Paint& p) {
    uint8_t& b = Bitmap->Row(y)[x >> 3];
    const uint8_t mask = static_cast<uint8_t>(0x80 >> (x & 7));
    b = static_cast<uint8_t>((b & (p.Keep | ~mask)) ^ (p.Flip & mask));
  }
  void PutRun(int64_t y, int64_t from, int64_t to, const Paint& p);
  bool Is(int64_t x, int64_t y, uint32_t color) const;
  static TFillPlan Plan(const Paint& p, uint32_t border);
};

class TMonoCanvas : public TPixelCanvas<TMonoPixels> {
public:
  // The bitmap must outlive the canvas.
  explicit TMonoCanvas(TMonoBitmap& bitmap) : TPixelCanvas(bitmap) {}
};
