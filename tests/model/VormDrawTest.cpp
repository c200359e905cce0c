#include "BlockDraw.h"
#include "RasterCanvas.h"
#include "Vorm.h"

#include <gtest/gtest.h>

TEST(DrawArrow, WingsAtScaleOne) {
  TRasterCanvas c(200, 200);
  c.SetOrigin({50, 50});
  DrawArrow(c, {0, 0}, {100, 0}, 1);
  EXPECT_EQ(c.Pixel(150, 50), 0u);
}
