// A one-bit black-and-white picture, kept as its Windows BMP file image: file header, 40-byte
// information header, bit count 1, colours black then white, rows bottom-up padded to 4 bytes.
// Drawing goes straight into the file's rows, so saving copies nothing.
#pragma once
#include "Stream.h"

#include <cstdint>
#include <string>
#include <vector>

// Whether a colour becomes a white pixel of a one-bit picture: by its lightness.
bool IsLight(uint32_t rgb);

class TMonoBitmap {
public:
  // The most bytes a bitmap's rows may take: 256 MiB, 2^31 pixels when rows need no padding.
  static constexpr int64_t MaxBytes = int64_t{1} << 28;

  // All white. Throws EPlatformError for a negative size, one over MaxBytes, or when the memory
  // cannot be had.
  TMonoBitmap(int width, int height);

  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  int RowBytes() const { return FRowBytes; }
  // The row's bytes, the leftmost pixel in the top bit of the first, bit 1 white.
  uint8_t* Row(int64_t y) { return FFile.data() + Index(y); }
  const uint8_t* Row(int64_t y) const { return FFile.data() + Index(y); }
  bool IsWhite(int x, int y) const { return Row(y)[x / 8] & (0x80 >> (x % 8)); }
  void SetWhite(int x, int y, bool white);

  void SaveToStream(TStream& stream) const;
  // Replaces the file as a whole, as TMemoryStream::SaveToFile does.
  void SaveToFile(const std::string& fileName) const;

private:
  static constexpr size_t Headers = 14 + 40 + 8;
  size_t Index(int64_t y) const { return Headers + static_cast<size_t>(FHeight - 1 - y) * FRowBytes; }

  int FWidth;
  int FHeight;
  int FRowBytes;
  std::vector<uint8_t> FFile;
};
