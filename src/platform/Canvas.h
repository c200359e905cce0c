// The drawing surface the diagram renderers and windows draw on: GDI-style calls, pen, brush and
// font state. No Qt here, so the model can draw through it.
#pragma once
#include "Geometry.h"

#include <climits>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>

// Colours are 0xRRGGBB.
inline constexpr uint32_t clBlack = 0x000000;
inline constexpr uint32_t clWhite = 0xFFFFFF;

enum TPenStyle : uint8_t { psSolid, psDot };
// pmCopy paints the pen or brush colour; pmBlack paints black whatever the colours;
// pmNotXor paints not (colour xor destination), so drawing twice restores the picture.
enum TPenMode : uint8_t { pmCopy, pmBlack, pmNotXor };
enum TBrushStyle : uint8_t { bsSolid, bsClear };
enum TFillStyle : uint8_t { fsBorder };

// DrawText flags; DT_LEFT is the absence of the other two alignments.
enum : unsigned {
  DT_LEFT = 0x0000,
  DT_CENTER = 0x0001,
  DT_RIGHT = 0x0002,
  DT_VCENTER = 0x0004,
  DT_WORDBREAK = 0x0010,
  DT_EDITCONTROL = 0x2000,
};

// Pixels per inch of the screen and of every picture we make.
inline constexpr int ScreenPixelsPerInch = 96;

struct TFont {
  std::string Name = "Arial";
  // Negative: the character height (em) in pixels; positive: the cell height in pixels.
  int Height = -11;
  bool Bold = false;
  bool Italic = false;
  uint32_t Color = clBlack;

  // Size in points at 96 dpi; setting it sets Height (8 pt is -11).
  int Size() const;
  void SetSize(int points);

  friend bool operator==(const TFont&, const TFont&) = default;
};

class TCanvas {
public:
  virtual ~TCanvas() = default;

  TPenStyle PenStyle = psSolid;
  TPenMode PenMode = pmCopy;
  uint32_t PenColor = clBlack;
  TBrushStyle BrushStyle = bsSolid;
  uint32_t BrushColor = clWhite;
  TFont Font;

  // The x range, in call coordinates, where a call can change anything; shapes drawn column by
  // column skip the rest. A recording canvas reaches everywhere.
  virtual std::pair<int64_t, int64_t> DrawableColumns() const { return {INT64_MIN, INT64_MAX}; }
  // The same for rows.
  virtual std::pair<int64_t, int64_t> DrawableRows() const { return {INT64_MIN, INT64_MAX}; }

  virtual void MoveTo(int x, int y) = 0;
  // Up to, not including, (x, y), which becomes the current position.
  virtual void LineTo(int x, int y) = 0;
  // The box whose last column is x2 - 1 and last row y2 - 1; filled when the brush is solid.
  virtual void Rectangle(int x1, int y1, int x2, int y2) = 0;
  virtual void Ellipse(int x1, int y1, int x2, int y2) = 0;
  // Closed outline; with a solid brush filled by the alternate (even-odd) rule.
  virtual void Polygon(const TPoint* points, int count) = 0;
  // Brush colour, right column and bottom row left out; the pen mode does not apply.
  virtual void FillRect(const TRect& rect) = 0;
  // Fills, with the brush, the 4-connected area around (x, y) bounded by pixels of colour.
  virtual void FloodFill(int x, int y, uint32_t color, TFillStyle style) = 0;
  // The colour as it is; the pen mode does not apply.
  virtual void SetPixel(int x, int y, uint32_t color) = 0;
  // (x, y) is the top-left corner of the text's cell.
  virtual void TextOut(int x, int y, const std::string& text) = 0;
  // Text in Windows-1251; the layout of the DT_ flags, clipped to rect.
  virtual void DrawText(const std::string& text, const TRect& rect, unsigned flags) = 0;
  virtual int TextWidth(const std::string& text) = 0;
  virtual int TextHeight(const std::string& text) = 0;

  void Polygon(std::initializer_list<TPoint> points) { Polygon(points.begin(), static_cast<int>(points.size())); }
};
