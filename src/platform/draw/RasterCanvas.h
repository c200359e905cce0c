// The canvas of document windows and previews: 32-bit colour pixels a widget shows as they are.
#pragma once
#include "PixelCanvas.h"
#include "PixelImage.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

// Rows top-down, 0xFFRRGGBB.
struct TRgbPixels {
  static constexpr uint32_t Opaque = 0xFF000000;
  struct Paint {
    TPenMode Mode;
    uint32_t Color;
  };
  static Paint Painting(uint32_t color, TPenMode mode) { return {mode, color}; }

  int Width = 0;
  int Height = 0;
  std::vector<uint32_t> Data;

  uint32_t* Row(int64_t y) { return Data.data() + static_cast<size_t>(y) * Width; }
  static uint32_t Mix(const Paint& p, uint32_t dest) {
    switch (p.Mode) {
      case pmBlack:
        return Opaque;
      case pmNotXor:
        return (~(p.Color ^ dest) & 0xFFFFFF) | Opaque;
      case pmCopy:
        break;
    }
    return (p.Color & 0xFFFFFF) | Opaque;
  }
  void Put(int64_t x, int64_t y, const Paint& p) {
    uint32_t& d = Row(y)[x];
    d = Mix(p, d);
  }
  void PutRun(int64_t y, int64_t from, int64_t to, const Paint& p) { PaintRun(Row(y) + from, to - from + 1, p); }
  // count pixels from first on.
  static void PaintRun(uint32_t* first, int64_t count, const Paint& p) {
    if (p.Mode == pmNotXor) {
      for (int64_t k = 0; k < count; ++k) first[k] = Mix(p, first[k]);
      return;
    }
    // Four pixels a store: the compiler leaves the plain loop one pixel at a time.
    using Four = uint32_t __attribute__((vector_size(16)));
    const uint32_t colour = Mix(p, 0);
    const Four four = {colour, colour, colour, colour};
    int64_t k = 0;
    for (; k + 4 <= count; k += 4) std::memcpy(first + k, &four, sizeof four);
    for (; k < count; ++k) first[k] = colour;
  }
  bool Is(int64_t x, int64_t y, uint32_t color) const {
    return (Data[static_cast<size_t>(y) * Width + x] & 0xFFFFFF) == (color & 0xFFFFFF);
  }
  static TFillPlan Plan(const Paint& p, uint32_t border);

  // Inverts reads each pixel it plots; any other pen puts one colour and reads none.
  template <bool Inverts>
  struct Cursor {
    uint32_t* P;
    ptrdiff_t Right, Down;
    Paint Pen;
    uint32_t Colour;  // what a pen that does not invert puts

    void Plot() {
      if constexpr (Inverts) *P = Mix(Pen, *P);
      else *P = Colour;
    }
    void StepX() { P += Right; }
    void StepY() { P += Down; }
    // Plots count pixels from here along x and moves on past them.
    void RunX(int64_t count) {
      PaintRun(Right > 0 ? P : P - (count - 1), count, Pen);
      P += Right * count;
    }
  };
  // Calls f with a cursor at (x, y) that draws with p.
  template <class F>
  void Stroke(int64_t x, int64_t y, int xSign, int ySign, const Paint& p, F&& f) {
    uint32_t* at = Row(y) + x;
    const ptrdiff_t down = ySign * static_cast<ptrdiff_t>(Width);
    if (p.Mode == pmNotXor) f(Cursor<true>{at, xSign, down, p, 0});
    else f(Cursor<false>{at, xSign, down, p, Mix(p, 0)});
  }
};

class TRasterCanvas : public TPixelCanvas<TRgbPixels> {
public:
  TRasterCanvas(int width, int height, uint32_t fill = clWhite);

  // Throws EPlatformError when the pixels cannot be had; the old pixels are then kept.
  void Resize(int width, int height, uint32_t fill = clWhite);

  // Rows top-down, Width() pixels each, 0xFFRRGGBB: a widget can show them as they are.
  const uint32_t* Bits() const { return FPixels.Data.data(); }
  const uint32_t* ScanLine(int y) const { return FPixels.Data.data() + static_cast<size_t>(y) * Width(); }
  // 0xRRGGBB of a device pixel.
  uint32_t Pixel(int x, int y) const { return ScanLine(y)[x] & 0xFFFFFF; }
  TPixelImage ToImage() const;
};
