// A canvas on pixels of our own, drawn with the GDI conventions the renderers rely on: line end
// points left out, right and bottom edges of boxes left out, alternate polygon fill, 4-connected
// border fill, the 3-on-3-off dotted pen restarting at each MoveTo.
#pragma once
#include "Canvas.h"
#include "PixelImage.h"
#include "TextLayout.h"

#include <cstdint>
#include <utility>
#include <vector>

class TRasterCanvas : public TCanvas {
public:
  TRasterCanvas(int width, int height, uint32_t fill = clWhite);

  // Throws EPlatformError when the pixels cannot be had; the old pixels are then kept.
  void Resize(int width, int height, uint32_t fill = clWhite);
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }

  // Rows top-down, Width() pixels each, 0xFFRRGGBB: a widget can show them as they are.
  const uint32_t* Bits() const { return FPixels.data(); }
  const uint32_t* ScanLine(int y) const { return FPixels.data() + static_cast<size_t>(y) * FWidth; }
  // 0xRRGGBB of a device pixel.
  uint32_t Pixel(int x, int y) const { return ScanLine(y)[x] & 0xFFFFFF; }
  TPixelImage ToImage() const;

  // Every call's point p lands on the device pixel p + origin.
  void SetOrigin(TPoint origin) { FOrigin = origin; }
  TPoint Origin() const { return FOrigin; }
  // Device pixels outside the clip rectangle (right and bottom left out) are never touched.
  void SetClipRect(const TRect& rect);
  void ResetClip() { SetClipRect({0, 0, FWidth, FHeight}); }
  TRect ClipRect() const { return FClip; }

  std::pair<int64_t, int64_t> DrawableColumns() const override {
    return {int64_t{FClip.Left} - FOrigin.X, int64_t{FClip.Right} - 1 - FOrigin.X};
  }
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void Rectangle(int x1, int y1, int x2, int y2) override;
  void Ellipse(int x1, int y1, int x2, int y2) override;
  void Polygon(const TPoint* points, int count) override;
  using TCanvas::Polygon;
  void FillRect(const TRect& rect) override;
  void FloodFill(int x, int y, uint32_t color, TFillStyle style) override;
  void SetPixel(int x, int y, uint32_t color) override;
  void TextOut(int x, int y, const std::string& text) override;
  void DrawText(const std::string& text, const TRect& rect, unsigned flags) override;
  int TextWidth(const std::string& text) override;
  int TextHeight(const std::string& text) override;

private:
  // Device coordinates: a call's point plus the origin, wide enough for any int point.
  using Coord = int64_t;
  struct DevicePoint {
    Coord X, Y;
  };

  uint32_t* Row(Coord y) { return FPixels.data() + static_cast<size_t>(y) * FWidth; }
  uint32_t Mix(uint32_t color, uint32_t dest) const;
  void PenPixel(Coord x, Coord y, int64_t step);
  void PenRun(Coord y, Coord x1, Coord x2, int64_t step);
  void BrushRun(Coord y, Coord x1, Coord x2);
  void CopyRun(Coord y, Coord x1, Coord x2, uint32_t color);
  void Line(DevicePoint from, DevicePoint to, int64_t phase);
  void Glyphs(const TFontFace& face, Coord x, Coord y, const char* text, size_t length, const TRect& clip);
  bool EllipseSpan(Coord y, Coord& l, Coord& r) const;
  DevicePoint Device(int x, int y) const { return {Coord{x} + FOrigin.X, Coord{y} + FOrigin.Y}; }

  int FWidth = 0;
  int FHeight = 0;
  std::vector<uint32_t> FPixels;
  TPoint FOrigin{};
  TRect FClip{};
  TPoint FPos{};
  int64_t FDotPhase = 0;  // pixels of dotted pen since the last MoveTo

  // Scratch kept between calls so primitives do not allocate each time.
  struct Seed {
    int X, Y;
  };
  std::vector<Seed> FSeeds;
  std::vector<uint8_t> FMarks;
  std::vector<TRect> FFilledRuns;
  std::vector<double> FCrossings;
  std::vector<DevicePoint> FPoints;
  std::vector<std::pair<double, DevicePoint>> FOutline;
  std::vector<TTextLine> FLines;
  double FEllCX = 0, FEllCY = 0, FEllA = 0, FEllB = 0;
  Coord FEllLeft = 0, FEllRight = 0, FEllTop = 0, FEllBottom = 0;
};
