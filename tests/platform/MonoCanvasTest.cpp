/*
 * Draws the same seeded random shapes on the black-and-white canvas and on the colour canvas,
 * which serves as the reference, and compares both as rows of text. A mismatch can be repeated
 * from its seed alone. Fixed cases cover the pen modes and the size limit of the bitmap
 * underneath.
 */
#include "MonoCanvas.h"

#include "Errors.h"
#include "PixelRows.h"
#include "RandomDrawing.h"
#include "RasterCanvas.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

TEST(MonoCanvas, DrawsThePixelsOfTheColourCanvasOnRandomDrawings) {
  std::mt19937 sizes(5);
  for (uint32_t seed = 1; seed <= 200; ++seed) {
    const int w = 1 + static_cast<int>(sizes() % 160), h = 1 + static_cast<int>(sizes() % 120);
    const uint32_t background = seed % 2 ? clWhite : clBlack;
    TRasterCanvas colour(w, h, background);
    TMonoBitmap bitmap(w, h);
    TMonoCanvas mono(bitmap);
    // The bitmap takes no background argument, so a fill supplies it. The brush then gets the
    // colour canvas's value, so that both drawings start from the same state.
    mono.BrushColor = background;
    mono.FillRect({0, 0, w, h});
    mono.BrushColor = colour.BrushColor;
    RandomDrawing(colour, seed, 60);
    RandomDrawing(mono, seed, 60);
    ASSERT_EQ(Rows(bitmap), Rows(colour)) << "seed " << seed;
  }
}

TEST(MonoCanvas, PenModesOfColoursActOnBlackAndWhite) {
  // A light pen in not-xor leaves the picture alone, a dark one inverts it; a fill bounded by a
  // colour no pixel has takes the whole clip rectangle.
  TMonoBitmap bitmap(6, 3);
  TMonoCanvas c(bitmap);
  c.SetPixel(1, 0, clBlack);
  // Not-xor gives ~(pen ^ pixel): a pen taken as white returns the pixel, one taken as black its
  // opposite.
  c.PenMode = pmNotXor;
  c.PenColor = 0xD0D0D0;
  c.MoveTo(0, 0);
  c.LineTo(3, 0);
  c.PenColor = 0x303030;
  c.MoveTo(0, 1);
  c.LineTo(3, 1);
  c.PenMode = pmCopy;
  c.BrushColor = 0x202020;
  c.SetClipRect({4, 0, 6, 3});
  c.FloodFill(5, 2, 0x808080, fsBorder);
  EXPECT_EQ(Rows(bitmap), (std::vector<std::string>{
                              ".#..##",
                              "###.##",
                              "....##",
                          }));
}

TEST(MonoBitmap, RefusesMoreThanMaxBytesOfRowsBeforeAllocating) {
  // With rows padded to four bytes, 65536 by 32769 needs 8192 * 32769 bytes, one row over 2^28.
  // Rounding a width of INT32_MAX up to whole words overflows an int.
  for (const auto& [width, height] : {std::pair{65536, 32769}, {INT32_MAX, 2}, {1, 67108865}, {INT32_MAX, INT32_MAX}}) {
    try {
      TMonoBitmap b(width, height);
      ADD_FAILURE() << width << " by " << height << " was made";
    } catch (const EPlatformError& e) {
      EXPECT_EQ(std::string(e.what()),
                "The picture of " + std::to_string(width) + " by " + std::to_string(height) + " pixels is too large");
    }
  }
  EXPECT_THROW(TMonoBitmap(-1, 4), EPlatformError);
}
