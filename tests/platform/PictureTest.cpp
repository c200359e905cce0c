/*
 * Checks the two picture file formats byte by byte and the metafile by its pixels. One scene is
 * drawn directly on a raster canvas and also recorded; the recording is then played back, from
 * memory and from its saved bytes, and must give the same pixels. The saved file also goes through
 * an external converter, so that a writer and a reader sharing the same mistake do not pass
 * unnoticed.
 */
#include "EmfPlayer.h"
#include "Metafile.h"
#include "MonoBitmap.h"
#include "MonoCanvas.h"
#include "RasterCanvas.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Reads little-endian. The top byte is widened to unsigned first, since a byte of 0x80 or more
// shifted by 24 does not fit a signed int.
uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}
uint16_t U16(const std::vector<uint8_t>& b, size_t at) { return static_cast<uint16_t>(b[at] | b[at + 1] << 8); }

// Every kind of call, with state changes between them.
void Scene(TCanvas& c) {
  c.BrushColor = clWhite;
  c.BrushStyle = bsSolid;
  c.PenMode = pmBlack;
  // Covers the whole picture, so the result does not depend on the colour the canvas had before.
  // The brush must be solid here, as a clear one fills nothing.
  c.FillRect({0, 0, 120, 80});
  c.BrushStyle = bsClear;
  c.PenStyle = psDot;
  c.MoveTo(2, 2);
  c.LineTo(100, 40);
  c.PenStyle = psSolid;
  c.Rectangle(5, 5, 40, 30);
  c.BrushStyle = bsSolid;
  c.Ellipse(50, 5, 90, 30);
  c.Polygon({{10, 70}, {30, 40}, {50, 70}});
  c.BrushStyle = bsClear;
  // Lines leave out their end point, so each corner is drawn by the line that starts there. Coming
  // back to (60, 40) closes the outline, which keeps the flood fill below from leaking out.
  c.MoveTo(60, 40);
  c.LineTo(110, 40);
  c.LineTo(110, 75);
  c.LineTo(60, 75);
  c.LineTo(60, 40);
  c.BrushStyle = bsSolid;
  c.FloodFill(80, 60, clBlack, fsBorder);
  c.BrushStyle = bsClear;
  c.SetPixel(115, 5, clBlack);
  c.Font.Name = "Arial";
  c.Font.SetSize(8);
  c.Font.Color = clBlack;
  c.TextOut(2, 32, "Text");
  c.DrawText("two words\r\n\xc0\xc1", {60, 5, 90, 30}, DT_CENTER | DT_VCENTER | DT_WORDBREAK | DT_EDITCONTROL);
}

// The process id in the name keeps test runs going on at the same time from overwriting each
// other's files.
std::string TempPath(const std::string& name) {
  return (std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + name)).string();
}

}  // namespace

TEST(MonoBitmap, WritesAOneBitBottomUpBmp) {
  TMonoBitmap bmp(33, 2);  // 33 pixels need 5 bytes, padded to 8
  bmp.SetWhite(0, 0, false);
  bmp.SetWhite(32, 1, false);
  TMemoryStream s;
  bmp.SaveToStream(s);
  const std::vector<uint8_t>& b = s.Bytes();
  // File header, info header, two palette entries of 4 bytes, and two rows of 8 bytes: 78 in all.
  ASSERT_EQ(b.size(), 14u + 40 + 8 + 2 * 8);
  EXPECT_EQ(b[0], 'B');
  EXPECT_EQ(b[1], 'M');
  EXPECT_EQ(U32(b, 2), b.size());
  EXPECT_EQ(U32(b, 10), 62u);  // pixels follow the headers and the two colours
  EXPECT_EQ(U32(b, 14), 40u);
  EXPECT_EQ(U32(b, 18), 33u);
  EXPECT_EQ(U32(b, 22), 2u);  // positive height: bottom-up
  EXPECT_EQ(U16(b, 26), 1u);
  EXPECT_EQ(U16(b, 28), 1u);  // bits per pixel
  EXPECT_EQ(U32(b, 30), 0u);
  EXPECT_EQ(U32(b, 34), 16u);
  EXPECT_EQ(U32(b, 54), 0x000000u);  // black first
  EXPECT_EQ(U32(b, 58), 0xFFFFFFu);  // then white
  // Bottom row first: its last pixel is black.
  EXPECT_EQ(std::vector<uint8_t>(b.begin() + 62, b.begin() + 70),
            (std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(std::vector<uint8_t>(b.begin() + 70, b.end()),
            (std::vector<uint8_t>{0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
}

TEST(MonoBitmap, DarkColoursDrawBlack) {
  TMonoBitmap bmp(3, 1);
  TMonoCanvas c(bmp);
  c.SetPixel(0, 0, 0x202020);
  c.SetPixel(1, 0, 0xE0E0E0);
  EXPECT_FALSE(bmp.IsWhite(0, 0));
  EXPECT_TRUE(bmp.IsWhite(1, 0));
  // Never drawn on: a new bitmap starts out white.
  EXPECT_TRUE(bmp.IsWhite(2, 0));
}

TEST(Metafile, PlaybackGivesThePixelsOfDrawingDirectly) {
  TRasterCanvas direct(120, 80);
  Scene(direct);
  TMetafile m(120, 80);
  {
    TMetafileCanvas rec(m);
    Scene(rec);
    // Code that lays out text by its measured width must get the same layout when recording as
    // when drawing on pixels.
    EXPECT_EQ(rec.TextWidth("Text"), direct.TextWidth("Text"));
  }
  // The scene uses this background colour nowhere, so a pixel that playback fails to cover shows
  // up as a difference.
  TRasterCanvas played(120, 80, 0x123456);
  m.Play(played);
  EXPECT_EQ(played.ToImage().Pixels, direct.ToImage().Pixels);
}

TEST(Metafile, WritesAnEmfThatAnotherReaderAccepts) {
  TMetafile m(120, 80);
  {
    TMetafileCanvas rec(m);
    Scene(rec);
  }
  TMemoryStream s;
  m.SaveToStream(s);
  const std::vector<uint8_t>& b = s.Bytes();
  ASSERT_GT(b.size(), 108u);
  EXPECT_EQ(U32(b, 0), 1u);                   // the header comes first
  EXPECT_EQ(std::memcmp(&b[40], " EMF", 4), 0);
  EXPECT_EQ(U32(b, 48), b.size());            // the whole file's length
  EXPECT_EQ(U32(b, 8), 0u);                   // bounds: the picture's pixels
  // Bounds include their last pixel, hence 119 and 79 for 120 by 80.
  EXPECT_EQ(U32(b, 16), 119u);
  EXPECT_EQ(U32(b, 20), 79u);
  EXPECT_EQ(U32(b, 32), 3175u);               // frame: 120 px at 96 dpi in 0.01 mm
  EXPECT_EQ(U32(b, 36), 2117u);               // 80 px: 2116.67 rounded
  EXPECT_EQ(U32(b, b.size() - 20), 14u);      // and the end-of-file record last
  uint32_t records = 0;
  for (size_t at = 0; at < b.size(); at += U32(b, at + 4)) {
    // A size below the 8 bytes of type and size would be malformed, and a size of zero would keep
    // the loop in place forever.
    ASSERT_GE(U32(b, at + 4), 8u);
    ++records;
  }
  EXPECT_EQ(records, U32(b, 52));

  // The file itself, read back, draws what was drawn.
  TRasterCanvas direct(120, 80), replayed(120, 80, 0x123456);
  Scene(direct);
  EmfPlayer::Play(b, replayed);
  EXPECT_EQ(replayed.ToImage().Pixels, direct.ToImage().Pixels);

  const std::string emf = TempPath("-scene.emf"), svg = TempPath("-scene.svg");
  { std::ofstream(emf, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), b.size()); }
  // Needs emf2svg-conv on the search path; without it the shell returns a nonzero status and the
  // test fails.
  const std::string command = "emf2svg-conv -i " + emf + " -o " + svg + " > /dev/null 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0);
  std::ifstream in(svg);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A missing output file reads as empty text and fails here. These checks do not end the test, so
  // the files below are still removed.
  EXPECT_NE(text.find("<svg"), std::string::npos);
  EXPECT_NE(text.find("Text"), std::string::npos);
  std::filesystem::remove(emf);
  std::filesystem::remove(svg);
}
