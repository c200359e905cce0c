/*
 * Sets pen mode and brush before filling, so state left by earlier drawing does not affect the
 * fill.
 */
#include "ViewBackground.h"

#include "RasterCanvas.h"

void FillViewBackground(TRasterCanvas& canvas, uint32_t color) {
  canvas.PenMode = pmCopy;
  canvas.BrushStyle = bsSolid;
  canvas.BrushColor = color;
  canvas.FillRect({0, 0, canvas.Width(), canvas.Height()});
  canvas.BrushStyle = bsClear;
  canvas.PenStyle = psDot;
}
