// A plain 32-bit RGB picture in memory (0xRRGGBB per pixel, rows top-down).
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

struct TPixelImage {
  int Width = 0;
  int Height = 0;
  std::vector<uint32_t> Pixels;

  TPixelImage() = default;
  TPixelImage(int width, int height, uint32_t fill = 0xFFFFFF)
      : Width(width), Height(height), Pixels(static_cast<size_t>(width) * height, fill) {}

  uint32_t Pixel(int x, int y) const { return Pixels[static_cast<size_t>(y) * Width + x]; }
  void SetPixel(int x, int y, uint32_t rgb) { Pixels[static_cast<size_t>(y) * Width + x] = rgb; }
};
