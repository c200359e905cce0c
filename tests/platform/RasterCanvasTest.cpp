#include "RasterCanvas.h"

#include <gtest/gtest.h>

TEST(RasterCanvas, Smoke) {
  TRasterCanvas c(10, 10);
  c.MoveTo(0, 0);
  c.LineTo(5, 0);
  EXPECT_EQ(c.Pixel(4, 0), 0u);
  EXPECT_EQ(c.Pixel(5, 0), 0xFFFFFFu);
}
