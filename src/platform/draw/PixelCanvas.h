// A canvas on pixels of our own, drawn with the GDI conventions the renderers rely on: line end
// points left out, right and bottom edges of boxes left out, alternate polygon fill, 4-connected
// border fill, the 3-on-3-off dotted pen restarting at each MoveTo. The shapes are worked out
// here once; Pixels stores them: 32-bit colour for windows, one bit for pictures.
//
// Pixels gives:
//   int Width, Height;
//   Paint: how a pen or brush changes a pixel; Painting(colour, mode) makes one
//   Put(x, y, paint) and PutRun(y, from, to, paint): pixels already within the canvas
//   Is(x, y, colour): whether the pixel has that colour, for border fills
//   Plan(paint, border): how a border fill with that paint goes (see TFillPlan)
//   Stroke(x, y, xSign, ySign, paint, f): calls f with a cursor at (x, y) whose Plot() paints
//     there and whose StepX() and StepY() move it one pixel the signs' way, for lines; a cursor
//     may also have RunX(count), which plots count pixels along x and moves on past them
#pragma once
#include "Canvas.h"
#include "TextLayout.h"

#include <cstdint>
#include <utility>
#include <vector>

class TFontFace;

enum class TFillPlan : uint8_t {
  Nothing,     // no pixel could change
  Everything,  // no pixel has the border colour: the whole clip rectangle is the area
  Closing,     // every filled pixel takes the border colour, which ends the fill there
  Marked,      // filled pixels need marks to be passed over
};

template <class Pixels>
class TPixelCanvas : public TCanvas {
public:
  int Width() const { return FPixels.Width; }
  int Height() const { return FPixels.Height; }

  // Every call's point p lands on the device pixel p + origin.
  void SetOrigin(TPoint origin) { FOrigin = origin; }
  // Device pixels outside the clip rectangle (right and bottom left out) are never touched.
  void SetClipRect(const TRect& rect);
  void ResetClip() { SetClipRect({0, 0, Width(), Height()}); }
  TRect ClipRect() const { return FClip; }

  std::pair<int64_t, int64_t> DrawableColumns() const override {
    return {int64_t{FClip.Left} - FOrigin.X, int64_t{FClip.Right} - 1 - FOrigin.X};
  }
  std::pair<int64_t, int64_t> DrawableRows() const override {
    return {int64_t{FClip.Top} - FOrigin.Y, int64_t{FClip.Bottom} - 1 - FOrigin.Y};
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
  // The lines DrawText(text, rect, flags) shows with the current font, in order.
  void TextLines(const std::string& text, const TRect& rect, unsigned flags, std::vector<TTextLine>& lines) const;

protected:
  template <class... Args>
  explicit TPixelCanvas(Args&&... args) : FPixels(std::forward<Args>(args)...) { ResetClip(); }
  // After the pixels changed size.
  void Resized();

  Pixels FPixels;

private:
  using Paint = typename Pixels::Paint;
  // Device coordinates: a call's point plus the origin, wide enough for any int point.
  using Coord = int64_t;
  struct DevicePoint {
    Coord X, Y;
  };

  bool Inside(Coord x, Coord y) const {
    return x >= FClip.Left && x < FClip.Right && y >= FClip.Top && y < FClip.Bottom;
  }
  // Made again only when the pen's colour or mode changed: lines come call after call.
  const Paint& Pen() {
    if (PenColor != FPenColor || PenMode != FPenMode)
      FPenColor = PenColor, FPenMode = PenMode, FPen = Pixels::Painting(PenColor, PenMode);
    return FPen;
  }
  Paint Brush() const { return Pixels::Painting(BrushColor, PenMode); }
  void PenPixel(Coord x, Coord y, int64_t step, const Paint& pen);
  // Pixels x1..x2 of row y, cut to the clip rectangle; a dotted pen's dots count from x1.
  void PenRun(Coord y, Coord x1, Coord x2, const Paint& pen);
  void Run(Coord y, Coord x1, Coord x2, const Paint& paint);
  void Line(Coord x0, Coord y0, Coord x1, Coord y1, int64_t phase, const Paint& pen);
  void Glyphs(const TFontFace& face, Coord x, Coord y, const char* text, size_t length, const TRect& clip);
  bool EllipseSpan(Coord y, Coord& l, Coord& r) const;
  DevicePoint Device(int x, int y) const { return {Coord{x} + FOrigin.X, Coord{y} + FOrigin.Y}; }

  uint32_t FPenColor = PenColor;
  TPenMode FPenMode = PenMode;
  Paint FPen = Pixels::Painting(PenColor, PenMode);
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
