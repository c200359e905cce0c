/*
 * Sizes the canvas's pixel store, copies it out without the opaque byte and tells a fill whether
 * its paint equals the border. The constructor goes through Resize and so meets the same size
 * checks. Resized runs last, when data and dimensions agree.
 */
#include "RasterCanvas.h"

#include "Errors.h"

#include <new>
#include <string>

namespace {

// 2^28 pixels, a gigabyte of memory; a bigger picture is refused before anything is allocated.
constexpr int64_t MaxPixels = int64_t{1} << 28;

}  // namespace

TFillPlan TRgbPixels::Plan(const Paint& p, uint32_t border) {
  border &= 0xFFFFFF;
  // Painted pixels then count as border: pmCopy of 0xFF0000 against border 0xFF0000 closes, but a
  // pmNotXor result depends on the pixel beneath.
  const bool closes = (p.Mode == pmBlack && border == 0) || (p.Mode == pmCopy && (p.Color & 0xFFFFFF) == border);
  return closes ? TFillPlan::Closing : TFillPlan::Marked;
}

TRasterCanvas::TRasterCanvas(int width, int height, uint32_t fill) { Resize(width, height, fill); }

void TRasterCanvas::Resize(int width, int height, uint32_t fill) {
  const std::string size = std::to_string(width) + " by " + std::to_string(height) + " pixels";
  if (width < 0 || height < 0) throw EPlatformError("Invalid picture size of " + size);
  if (static_cast<int64_t>(width) * height > MaxPixels)
    throw EPlatformError("The picture of " + size + " is too large");
  try {
    // Filled apart and swapped in, so a failed allocation leaves the old picture whole.
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height, (fill & 0xFFFFFF) | TRgbPixels::Opaque);
    FPixels.Data.swap(pixels);
  } catch (const std::bad_alloc&) {
    throw EPlatformError("Not enough memory for a picture of " + size);
  }
  FPixels.Width = width;
  FPixels.Height = height;
  Resized();
}

TPixelImage TRasterCanvas::ToImage() const {
  TPixelImage image(Width(), Height());
  for (size_t i = 0; i < FPixels.Data.size(); ++i) image.Pixels[i] = FPixels.Data[i] & 0xFFFFFF;
  return image;
}
