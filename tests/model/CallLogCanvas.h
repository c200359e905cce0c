// A canvas that writes down the shape calls made on it, with the pen and brush they saw.
#pragma once
#include "Canvas.h"

#include <string>
#include <vector>

// Drawing calls end up as text in Calls, in the order they were made, so a test can compare them
// with expected strings. Shape calls carry the pen and brush prefix; TextOut and DrawText do not.
class CallLogCanvas : public TCanvas {
public:
  std::vector<std::string> Calls;

  void MoveTo(int x, int y) override { Log("MoveTo", x, y); }
  void LineTo(int x, int y) override { Log("LineTo", x, y); }
  void Rectangle(int x1, int y1, int x2, int y2) override { Log("Rectangle", x1, y1, x2, y2); }
  void Ellipse(int x1, int y1, int x2, int y2) override { Log("Ellipse", x1, y1, x2, y2); }
  void Polygon(const TPoint* p, int n) override {
    std::string s = "Polygon";
    for (int i = 0; i < n; ++i) s += " " + std::to_string(p[i].X) + "," + std::to_string(p[i].Y);
    Calls.push_back(Pen() + s);
  }
  using TCanvas::Polygon;
  void FillRect(const TRect& r) override { Log("FillRect", r.Left, r.Top, r.Right, r.Bottom); }
  // The colour and fill style are left out of the entry, as is the colour in SetPixel, so tests
  // cannot tell such calls apart by them.
  void FloodFill(int x, int y, uint32_t, TFillStyle) override { Log("FloodFill", x, y); }
  void SetPixel(int x, int y, uint32_t) override { Log("SetPixel", x, y); }
  void TextOut(int x, int y, const std::string& t) override { Calls.push_back("TextOut " + t + " " + std::to_string(x) + "," + std::to_string(y)); }
  void DrawText(const std::string& t, const TRect& r, unsigned flags) override {
    Calls.push_back("DrawText " + t + " " + std::to_string(r.Left) + "," + std::to_string(r.Top) + "," +
                    std::to_string(r.Right) + "," + std::to_string(r.Bottom) + " flags " + std::to_string(flags));
  }
  // Fixed measures keep text layout independent of installed fonts: "abc" is 18 wide and 11 high.
  int TextWidth(const std::string& t) override { return static_cast<int>(t.size()) * 6; }
  int TextHeight(const std::string&) override { return 11; }

private:
  // Read at the moment of the call, so later style changes leave earlier entries alone. A dotted
  // pen with a solid brush logs "dot filled Rectangle 0,0,10,5"; other styles add nothing.
  std::string Pen() const {
    return std::string(PenStyle == psDot ? "dot " : "") + (BrushStyle == bsSolid ? "filled " : "");
  }
  void Log(const char* name, int a, int b) {
    Calls.push_back(Pen() + name + " " + std::to_string(a) + "," + std::to_string(b));
  }
  void Log(const char* name, int a, int b, int c, int d) {
    Calls.push_back(Pen() + name + " " + std::to_string(a) + "," + std::to_string(b) + "," + std::to_string(c) + "," +
                    std::to_string(d));
  }
};
