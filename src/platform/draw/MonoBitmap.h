// A one-bit black-and-white picture and its Windows BMP file image.
#pragma once
#include "Stream.h"

#include <cstdint>
#include <vector>

class TRasterCanvas;

class TMonoBitmap {
public:
  // All white.
  TMonoBitmap(int width, int height);
  // Light pixels become white, dark ones black.
  static TMonoBitmap FromCanvas(const TRasterCanvas& canvas);

  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  bool IsWhite(int x, int y) const { return FBits[Index(y) + x / 8] & (0x80 >> (x % 8)); }
  void SetWhite(int x, int y, bool white);

  // File header, 40-byte information header, bit count 1, colours black then white, rows
  // bottom-up padded to 4 bytes.
  void SaveToStream(TStream& stream) const;

private:
  size_t Index(int y) const { return static_cast<size_t>(y) * FRowBytes; }

  int FWidth;
  int FHeight;
  int FRowBytes;
  std::vector<uint8_t> FBits;  // rows top-down, bit 1 white, the leftmost pixel in the top bit
};
