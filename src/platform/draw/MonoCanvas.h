// The canvas of exported pictures: it draws straight into a one-bit bitmap, an eighth of a byte
// a pixel. Drawn in black and white it gives the pixels a colour canvas gives; any other colour
// paints as the nearer of the two (IsLight), pen modes taken on black and white.
#pragma once
#include "MonoBitmap.h"
#include "PixelCanvas.h"

#include <cstddef>
#include <cstdint>

struct TMonoPixels {
  // A pixel's bit b becomes (b & Keep) ^ Flip; Keep and Flip are all ones or all zeros.
  struct Paint {
    uint8_t Keep;
    uint8_t Flip;
  };
  static Paint Painting(uint32_t color, TPenMode mode);
  static uint8_t Apply(const Paint& p, uint8_t b, uint8_t mask) {
    return static_cast<uint8_t>((b & (p.Keep | ~mask)) ^ (p.Flip & mask));
  }

  explicit TMonoPixels(TMonoBitmap& bitmap)
      : Width(bitmap.Width()), Height(bitmap.Height()), Top(bitmap.Height() ? bitmap.Row(0) : nullptr),
        Stride(-static_cast<ptrdiff_t>(bitmap.RowBytes())) {}

  int Width;
  int Height;
  uint8_t* Top;      // row 0; the rows below it come before it in memory
  ptrdiff_t Stride;  // from a row to the one below

  uint8_t* Row(int64_t y) const { return Top + y * Stride; }
  void Put(int64_t x, int64_t y, const Paint& p) {
    uint8_t& b = Row(y)[x >> 3];
    b = Apply(p, b, static_cast<uint8_t>(0x80 >> (x & 7)));
  }
  void PutRun(int64_t y, int64_t from, int64_t to, const Paint& p);
  bool Is(int64_t x, int64_t y, uint32_t color) const;
  static TFillPlan Plan(const Paint& p, uint32_t border);

  // Steps pixel by pixel without branching on where it goes.
  struct Cursor {
    uint8_t* P;
    uint8_t Mask;
    bool Left;
    ptrdiff_t Down;
    Paint Pen;

    void Plot() { *P = Apply(Pen, *P, Mask); }
    void StepXIf(bool step) {
      // The mask turns round within its byte; the pointer follows when it wraps.
      if (Left) {
        const uint8_t turned = static_cast<uint8_t>(Mask << 1 | Mask >> 7);
        P -= step & turned;
        Mask = step ? turned : Mask;
      } else {
        const uint8_t turned = static_cast<uint8_t>(Mask >> 1 | Mask << 7);
        P += step & (turned >> 7);
        Mask = step ? turned : Mask;
      }
    }
    void StepX() { StepXIf(true); }
    void StepYIf(bool step) { P += step ? Down : 0; }
    void StepY() { P += Down; }
  };
  Cursor At(int64_t x, int64_t y, int xSign, int ySign, const Paint& p) const {
    return {Row(y) + (x >> 3), static_cast<uint8_t>(0x80 >> (x & 7)), xSign < 0, ySign * Stride, p};
  }
};

class TMonoCanvas : public TPixelCanvas<TMonoPixels> {
public:
  // The bitmap must outlive the canvas.
  explicit TMonoCanvas(TMonoBitmap& bitmap) : TPixelCanvas(bitmap) {}
};
