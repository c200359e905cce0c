// The printer a print job goes to: the default printer, or a file in tests.
#pragma once
#include "Geometry.h"

class TRasterCanvas;

class Printer {
public:
  virtual ~Printer() = default;
  // Starts a job of one page; raises EPlatformError when there is no printer or it refuses.
  virtual void BeginDoc() = 0;
  // The printable page in printer pixels.
  virtual int PageWidth() const = 0;
  virtual int PageHeight() const = 0;
  // Puts the pixels on the page, their top-left corner at the printer pixel at.
  virtual void DrawImage(const TRasterCanvas& image, TPoint at) = 0;
  virtual void EndDoc() = 0;
  // Gives up a job that was begun.
  virtual void Abort() = 0;
};
