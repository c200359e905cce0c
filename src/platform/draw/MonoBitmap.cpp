/*
 * Builds a one-bit BMP file in memory, headers included, so that saving just writes the buffer
 * out. The constructor checks the size, fills in the headers and leaves the picture white;
 * SetWhite then changes single bits in place.
 */
#include "MonoBitmap.h"

#include "Errors.h"

#include <new>
#include <string>

namespace {

// Writes the low byte first, as BMP requires, and returns the position after it so that calls
// chain.
uint8_t* Put16(uint8_t* out, uint32_t v) {
  *out++ = v & 0xFF;
  *out++ = (v >> 8) & 0xFF;
  return out;
}
uint8_t* Put32(uint8_t* out, uint32_t v) { return Put16(Put16(out, v & 0xFFFF), v >> 16); }

}  // namespace

bool IsLight(uint32_t c) {
  c &= 0xFFFFFF;
  if (c == 0xFFFFFF) return true;
  if (c == 0) return false;
  // Weighted brightness: a full middle byte alone gives 255 * 59 / 100 = 150, which is light; a
  // full top byte gives 76, which is dark.
  return (((c >> 16) & 0xFF) * 30 + ((c >> 8) & 0xFF) * 59 + (c & 0xFF) * 11) / 100 >= 128;
}

TMonoBitmap::TMonoBitmap(int width, int height) : FWidth(width), FHeight(height), FRowBytes(0) {
  const std::string size = std::to_string(width) + " by " + std::to_string(height) + " pixels";
  if (width < 0 || height < 0) throw EPlatformError("Invalid bitmap size of " + size);
  // Rows are padded to whole 32-bit words: 33 pixels take 8 bytes. The 64-bit sum and product let
  // the limit be tested before anything is narrowed.
  const int64_t rowBytes = (int64_t{width} + 31) / 32 * 4;
  if (rowBytes * height > MaxBytes) throw EPlatformError("The picture of " + size + " is too large");
  FRowBytes = static_cast<int>(rowBytes);
  const uint32_t imageSize = static_cast<uint32_t>(rowBytes * height);
  try {
    // A set bit selects palette entry 1, white.
    FFile.assign(Headers + imageSize, 0xFF);
  } catch (const std::bad_alloc&) {
    throw EPlatformError("Not enough memory for a bitmap of " + size);
  }
  uint8_t* p = FFile.data();
  *p++ = 'B';
  *p++ = 'M';
  p = Put32(p, static_cast<uint32_t>(Headers) + imageSize);
  p = Put32(p, 0);
  p = Put32(p, Headers);
  p = Put32(p, 40);
  p = Put32(p, static_cast<uint32_t>(width));
  p = Put32(p, static_cast<uint32_t>(height));  // positive: rows bottom-up
  p = Put16(p, 1);                              // planes
  p = Put16(p, 1);                              // bits per pixel
  p = Put32(p, 0);                              // no compression
  p = Put32(p, imageSize);
  p = Put32(p, 0);
  p = Put32(p, 0);
  p = Put32(p, 2);  // colours used
  p = Put32(p, 0);
  p = Put32(p, 0x00000000);  // black
  Put32(p, 0x00FFFFFF);      // white
}

void TMonoBitmap::SetWhite(int x, int y, bool white) {
  uint8_t& b = Row(y)[x / 8];
  // The leftmost pixel is the top bit: x = 10 is byte 1, mask 0x20.
  const uint8_t mask = 0x80 >> (x % 8);
  b = white ? (b | mask) : (b & ~mask);
}

void TMonoBitmap::SaveToStream(TStream& stream) const {
  stream.WriteBuffer(FFile.data(), static_cast<int64_t>(FFile.size()));
}

void TMonoBitmap::SaveToFile(const std::string& fileName) const {
  SaveBytesToFile(fileName, FFile.data(), FFile.size());
}
