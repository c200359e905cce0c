// A recorded picture: the canvas calls made on its recording canvas, with the state each one
// saw. It plays them back onto any canvas (printing, tests) and writes them as an EMF file.
#pragma once
#include "Canvas.h"
#include "Stream.h"

#include <cstdint>
#include <string>
#include <vector>

class TMetafile {
public:
  // The picture's size in pixels at the screen's 96 dpi.
  TMetafile(int width, int height) : Width(width), Height(height) {}

  int Width;
  int Height;

  void Play(TCanvas& canvas) const;
  // An enhanced metafile whose frame is the picture's size in hundredths of a millimetre.
  void SaveToStream(TStream& stream) const;

private:
  friend class TMetafileCanvas;
  friend class TEmfWriter;

  enum class Op : uint8_t { MoveTo, LineTo, Rectangle, Ellipse, Polygon, FillRect, FloodFill, SetPixel, TextOut, DrawText };
  struct State {
    TPenStyle PenStyle;
    TPenMode PenMode;
    uint32_t PenColor;
    TBrushStyle BrushStyle;
    uint32_t BrushColor;
    TFont Font;
    friend bool operator==(const State&, const State&) = default;
  };
  struct Record {
    Op Kind;
    uint32_t StateIndex;
    int32_t A, B, C, D;
    uint32_t Value;  // colour or flags
    uint32_t First;  // into FPoints or FTexts
    uint32_t Count;
  };
  std::vector<Record> FRecords;
  std::vector<State> FStates;
  std::vector<TPoint> FPoints;
  std::string FTexts;
};

// Records into a metafile; text metrics are those of the screen.
class TMetafileCanvas : public TCanvas {
public:
  explicit TMetafileCanvas(TMetafile& metafile) : FMetafile(metafile) {}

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
  void Add(TMetafile::Op op, int a = 0, int b = 0, int c = 0, int d = 0, uint32_t value = 0, uint32_t first = 0,
           uint32_t count = 0);
  uint32_t AddText(const std::string& text);

  TMetafile& FMetafile;
};
