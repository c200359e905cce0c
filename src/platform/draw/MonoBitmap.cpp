#include "MonoBitmap.h"

#include "Errors.h"
#include "RasterCanvas.h"

#include <algorithm>
#include <new>
#include <string>

namespace {
void Put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(v & 0xFF);
  out.push_back((v >> 8) & 0xFF);
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}
}  // namespace

TMonoBitmap::TMonoBitmap(int width, int height)
    : FWidth(width), FHeight(height), FRowBytes(((width + 31) / 32) * 4) {
  if (width < 0 || height < 0) throw EPlatformError("Invalid bitmap size");
  try {
    FBits.assign(static_cast<size_t>(FRowBytes) * height, 0xFF);
  } catch (const std::bad_alloc&) {
    throw EPlatformError("Not enough memory for a bitmap of " + std::to_string(width) + " by " +
                         std::to_string(height) + " pixels");
  }
}

TMonoBitmap TMonoBitmap::FromCanvas(const TRasterCanvas& canvas) {
  TMonoBitmap bitmap(canvas.Width(), canvas.Height());
  auto white = [](uint32_t c) {
    c &= 0xFFFFFF;
    if (c == 0xFFFFFF) return true;
    if (c == 0) return false;
    return (((c >> 16) & 0xFF) * 30 + ((c >> 8) & 0xFF) * 59 + (c & 0xFF) * 11) / 100 >= 128;
  };
  for (int y = 0; y < canvas.Height(); ++y) {
    const uint32_t* row = canvas.ScanLine(y);
    uint8_t* bits = bitmap.FBits.data() + bitmap.Index(y);
    for (int x = 0; x < canvas.Width(); x += 8) {
      uint8_t byte = 0;
      const int n = std::min(8, canvas.Width() - x);
      for (int k = 0; k < n; ++k)
        if (white(row[x + k])) byte |= static_cast<uint8_t>(0x80 >> k);
      bits[x / 8] = static_cast<uint8_t>(byte | (0xFF >> n));  // padding bits stay white
    }
  }
  return bitmap;
}

void TMonoBitmap::SetWhite(int x, int y, bool white) {
  uint8_t& b = FBits[Index(y) + x / 8];
  const uint8_t mask = 0x80 >> (x % 8);
  b = white ? (b | mask) : (b & ~mask);
}

void TMonoBitmap::SaveToStream(TStream& stream) const {
  const uint32_t headers = 14 + 40 + 8;
  const uint32_t imageSize = static_cast<uint32_t>(FBits.size());
  std::vector<uint8_t> head;
  head.reserve(headers);
  head.push_back('B');
  head.push_back('M');
  Put32(head, headers + imageSize);
  Put32(head, 0);
  Put32(head, headers);
  Put32(head, 40);
  Put32(head, static_cast<uint32_t>(FWidth));
  Put32(head, static_cast<uint32_t>(FHeight));  // positive: rows bottom-up
  Put16(head, 1);                               // planes
  Put16(head, 1);                               // bits per pixel
  Put32(head, 0);                               // no compression
  Put32(head, imageSize);
  Put32(head, 0);
  Put32(head, 0);
  Put32(head, 2);  // colours used
  Put32(head, 0);
  Put32(head, 0x00000000);  // black
  Put32(head, 0x00FFFFFF);  // white
  stream.WriteBuffer(head.data(), static_cast<int64_t>(head.size()));
  for (int y = FHeight - 1; y >= 0; --y) stream.WriteBuffer(FBits.data() + Index(y), FRowBytes);
}
