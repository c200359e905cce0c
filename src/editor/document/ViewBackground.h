// The first step of repainting a window's image.
#pragma once
#include <cstdint>

class TRasterCanvas;

// Fills the whole image with color and leaves a clear brush and a dotted pen for what is drawn
// over it.
void FillViewBackground(TRasterCanvas& canvas, uint32_t color);
