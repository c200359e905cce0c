// Drawing calls on a raster canvas reuse their scratch space: after a first round has sized it,
// the same calls allocate nothing.
#include "RasterCanvas.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>

// The replaced operators below pair malloc with free themselves.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
bool counting = false;
int allocations = 0;
}  // namespace

void* operator new(std::size_t size) {
  if (counting) ++allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

const std::string Short = "Text", Long = "A few words\r\nto break";

void EveryCall(TRasterCanvas& c) {
  c.PenMode = pmBlack;
  c.PenStyle = psDot;
  c.MoveTo(0, 0);
  c.LineTo(190, 90);
  c.BrushStyle = bsSolid;
  c.Rectangle(5, 5, 60, 40);
  c.Ellipse(70, 5, 120, 40);
  c.Polygon({{10, 90}, {50, 50}, {90, 90}, {60, 95}});
  c.BrushStyle = bsClear;
  c.Ellipse(130, 5, 180, 40);
  c.Rectangle(100, 50, 190, 95);
  c.BrushStyle = bsSolid;
  c.FloodFill(150, 70, clBlack, fsBorder);
  c.FillRect({0, 0, 5, 5});
  c.SetPixel(3, 3, clBlack);
  c.BrushStyle = bsClear;
  c.TextOut(5, 45, Short);
  c.DrawText(Long, {100, 50, 160, 95}, DT_CENTER | DT_VCENTER | DT_WORDBREAK | DT_EDITCONTROL);
}

}  // namespace

TEST(RasterCanvas, RepeatedCallsAllocateNothing) {
  TRasterCanvas c(200, 100);
  c.Font.Name = "Liberation Sans Narrow Condensed";  // longer than a short string holds in place
  EveryCall(c);
  counting = true;
  allocations = 0;
  EveryCall(c);
  counting = false;
  EXPECT_EQ(allocations, 0);
}
