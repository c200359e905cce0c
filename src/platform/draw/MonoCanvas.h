// The canvas of exported pictures: it draws straight into a one-bit bitmap, an eighth of a byte
// a pixel. Drawn in black and white it gives the pixels a colour canvas gives; any other colour
// paints as the nearer of the two (IsLight), pen modes taken on black and white.
#pragma once
#include "MonoBitmap.h"
#include "PixelCanvas.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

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

  // Steps pixel by pixel; Ink is what a plotted pixel becomes. The cursor keeps the mask of the
  // other bits of its byte, and the byte apart from its row, so that a step in x and one in y
  // change different registers.
  enum class Ink { Black, White, Inverse };
  template <Ink I, bool Left>
  struct Cursor {
    uint8_t* Row;
    uint8_t Others;
    ptrdiff_t Down;
    ptrdiff_t Byte = 0;

    void Plot() {
      uint8_t& b = Row[Byte];
      if constexpr (I == Ink::Black) b &= Others;
      else if constexpr (I == Ink::White) b |= static_cast<uint8_t>(~Others);
      else b ^= static_cast<uint8_t>(~Others);
    }
    void StepX() {
      // The mask turns round within its byte; the byte follows when the pixel's bit wraps round,
      // which leaves the only mask below 0x80 (going right) or from 0xFE up (going left).
#if defined(__x86_64__)
      // The rotation's carry is the bit that came round, zero when the byte changes.
      if constexpr (Left) asm("rolb $1, %0\n\tadcq $-1, %1" : "+r"(Others), "+r"(Byte) : : "cc");
      else asm("rorb $1, %0\n\tsbbq $-1, %1" : "+r"(Others), "+r"(Byte) : : "cc");
#else
      if constexpr (Left) {
        Others = static_cast<uint8_t>(Others << 1 | Others >> 7);
        Byte -= Others >= 0xFE;
      } else {
        Others = static_cast<uint8_t>(Others >> 1 | Others << 7);
        Byte += Others < 0x80;
      }
#endif
    }
    void StepY() { Row += Down; }
  };
  // Calls f with a cursor at (x, y) that draws with p, unless p changes nothing.
  template <class F>
  void Stroke(int64_t x, int64_t y, int xSign, int ySign, const Paint& p, F&& f) const {
    uint8_t* at = Row(y) + (x >> 3);
    const uint8_t others = static_cast<uint8_t>(~(0x80 >> (x & 7)));
    const ptrdiff_t down = ySign * Stride;
    auto start = [&](auto ink) {
      if (xSign < 0) f(Cursor<decltype(ink)::value, true>{at, others, down});
      else f(Cursor<decltype(ink)::value, false>{at, others, down});
    };
    if (!p.Keep) {
      if (p.Flip) start(std::integral_constant<Ink, Ink::White>());
      else start(std::integral_constant<Ink, Ink::Black>());
    } else if (p.Flip) {
      start(std::integral_constant<Ink, Ink::Inverse>());
    }
  }
};

class TMonoCanvas : public TPixelCanvas<TMonoPixels> {
public:
  // The bitmap must outlive the canvas.
  explicit TMonoCanvas(TMonoBitmap& bitmap) : TPixelCanvas(bitmap) {}
};
