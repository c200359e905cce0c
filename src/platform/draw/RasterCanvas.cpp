#include "RasterCanvas.h"

#include "Errors.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <string>

namespace {

// A quarter of a gigabyte of pixels; a bigger picture is refused before anything is allocated.
constexpr int64_t MaxPixels = int64_t{1} << 28;
constexpr uint32_t Opaque = 0xFF000000;

bool DotOn(int64_t step) { return step % 6 < 3; }

TRect Intersect(const TRect& a, const TRect& b) {
  return {std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
          std::min(a.Bottom, b.Bottom)};
}

}  // namespace

TRasterCanvas::TRasterCanvas(int width, int height, uint32_t fill) { Resize(width, height, fill); }

void TRasterCanvas::Resize(int width, int height, uint32_t fill) {
  const std::string size = std::to_string(width) + " by " + std::to_string(height) + " pixels";
  if (width < 0 || height < 0) throw EPlatformError("Invalid picture size of " + size);
  if (static_cast<int64_t>(width) * height > MaxPixels)
    throw EPlatformError("The picture of " + size + " is too large");
  try {
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height, (fill & 0xFFFFFF) | Opaque);
    FPixels.swap(pixels);
  } catch (const std::bad_alloc&) {
    throw EPlatformError("Not enough memory for a picture of " + size);
  }
  FWidth = width;
  FHeight = height;
  FMarks.clear();
  FMarks.shrink_to_fit();
  ResetClip();
}

TPixelImage TRasterCanvas::ToImage() const {
  TPixelImage image(FWidth, FHeight);
  for (size_t i = 0; i < FPixels.size(); ++i) image.Pixels[i] = FPixels[i] & 0xFFFFFF;
  return image;
}

void TRasterCanvas::SetClipRect(const TRect& rect) { FClip = Intersect(rect, {0, 0, FWidth, FHeight}); }

uint32_t TRasterCanvas::Mix(uint32_t color, uint32_t dest) const {
  switch (PenMode) {
    case pmBlack:
      return Opaque;
    case pmNotXor:
      return (~(color ^ dest) & 0xFFFFFF) | Opaque;
    case pmCopy:
      break;
  }
  return (color & 0xFFFFFF) | Opaque;
}

void TRasterCanvas::PenPixel(int x, int y, int64_t step) {
  if (x < FClip.Left || x >= FClip.Right || y < FClip.Top || y >= FClip.Bottom) return;
  if (PenStyle == psDot && !DotOn(step)) return;
  uint32_t& p = Row(y)[x];
  p = Mix(PenColor, p);
}

// Pixels x1..x2 of row y; step counts from x1 (dotted pens).
void TRasterCanvas::PenRun(int y, int x1, int x2, int64_t step) {
  if (y < FClip.Top || y >= FClip.Bottom) return;
  const int from = std::max(x1, FClip.Left);
  const int to = std::min(x2, FClip.Right - 1);
  uint32_t* row = Row(y);
  for (int x = from; x <= to; ++x)
    if (PenStyle != psDot || DotOn(step + (x - x1))) row[x] = Mix(PenColor, row[x]);
}

void TRasterCanvas::BrushRun(int y, int x1, int x2) {
  if (y < FClip.Top || y >= FClip.Bottom) return;
  const int from = std::max(x1, FClip.Left);
  const int to = std::min(x2, FClip.Right - 1);
  uint32_t* row = Row(y);
  for (int x = from; x <= to; ++x) row[x] = Mix(BrushColor, row[x]);
}

void TRasterCanvas::CopyRun(int y, int x1, int x2, uint32_t color) {
  if (y < FClip.Top || y >= FClip.Bottom) return;
  const int from = std::max(x1, FClip.Left);
  const int to = std::min(x2, FClip.Right - 1);
  if (from > to) return;
  std::fill(Row(y) + from, Row(y) + to + 1, (color & 0xFFFFFF) | Opaque);
}

void TRasterCanvas::MoveTo(int x, int y) {
  FPos = {x, y};
  FDotPhase = 0;
}

void TRasterCanvas::LineTo(int x, int y) {
  Line(FPos.X + FOrigin.X, FPos.Y + FOrigin.Y, x + FOrigin.X, y + FOrigin.Y, FDotPhase);
  FDotPhase += std::max(std::abs(int64_t{x} - FPos.X), std::abs(int64_t{y} - FPos.Y));
  FPos = {x, y};
}

// One pixel per step along the major axis, the end point left out. The minor coordinate of step
// i is the ideal one rounded, halves away from the start. Only the steps inside the clip
// rectangle are visited.
void TRasterCanvas::Line(int x0, int y0, int x1, int y1, int64_t phase) {
  const int64_t dx = int64_t{x1} - x0, dy = int64_t{y1} - y0;
  const int64_t adx = std::abs(dx), ady = std::abs(dy);
  const int64_t n = std::max(adx, ady);
  if (n == 0) return;
  const bool xMajor = adx >= ady;
  const int64_t major0 = xMajor ? x0 : y0, minor0 = xMajor ? y0 : x0;
  const int64_t majorSign = (xMajor ? dx : dy) < 0 ? -1 : 1;
  const int64_t minorSign = (xMajor ? dy : dx) < 0 ? -1 : 1;
  const int64_t minorDelta = xMajor ? ady : adx;
  const int64_t lo = xMajor ? FClip.Left : FClip.Top, hi = xMajor ? FClip.Right : FClip.Bottom;
  int64_t first, last;  // steps [first, last)
  if (majorSign > 0) {
    first = std::max<int64_t>(0, lo - major0);
    last = std::min<int64_t>(n, hi - major0);
  } else {
    first = std::max<int64_t>(0, major0 - hi + 1);
    last = std::min<int64_t>(n, major0 - lo + 1);
  }
  for (int64_t i = first; i < last; ++i) {
    const int64_t major = major0 + majorSign * i;
    const int64_t minor = minor0 + minorSign * ((2 * i * minorDelta + n) / (2 * n));
    if (xMajor)
      PenPixel(static_cast<int>(major), static_cast<int>(std::clamp<int64_t>(minor, INT32_MIN, INT32_MAX)), phase + i);
    else
      PenPixel(static_cast<int>(std::clamp<int64_t>(minor, INT32_MIN, INT32_MAX)), static_cast<int>(major), phase + i);
  }
}

void TRasterCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  x1 += FOrigin.X, x2 += FOrigin.X - 1;
  y1 += FOrigin.Y, y2 += FOrigin.Y - 1;
  if (x2 < x1 || y2 < y1) return;
  if (BrushStyle == bsSolid)
    for (int y = std::max(y1 + 1, FClip.Top); y < y2 && y < FClip.Bottom; ++y) BrushRun(y, x1 + 1, x2 - 1);
  // Traced clockwise from the top-left corner, each pixel once.
  const int64_t w = x2 - x1, h = y2 - y1;
  PenRun(y1, x1, x2, 0);
  if (h == 0) return;
  const int yFrom = std::max(y1 + 1, FClip.Top), yTo = std::min(y2 - 1, FClip.Bottom - 1);
  for (int y = yFrom; y <= yTo; ++y) PenPixel(x2, y, w + (y - y1));
  if (PenStyle == psDot) {
    const int from = std::max(x1, FClip.Left), to = std::min(x2, FClip.Right - 1);
    for (int x = from; x <= to; ++x) PenPixel(x, y2, w + h + (x2 - x));
  } else {
    PenRun(y2, x1, x2, 0);
  }
  if (w == 0) return;
  for (int y = yFrom; y <= yTo; ++y) PenPixel(x1, y, 2 * w + h + (y2 - y));
}

// The pixels of row y inside the ellipse set up by Ellipse: centres within the ellipse whose
// radii reach half a pixel beyond the outermost centres.
bool TRasterCanvas::EllipseSpan(int y, int& l, int& r) const {
  if (y < FEllTop || y > FEllBottom) return false;
  const double dy = (y - FEllCY) / (FEllB + 0.5);
  const double t = 1.0 - dy * dy;
  if (t < 0) return false;
  const double half = (FEllA + 0.5) * std::sqrt(t);
  l = static_cast<int>(std::ceil(FEllCX - half - 1e-9));
  r = static_cast<int>(std::floor(FEllCX + half + 1e-9));
  const int left = static_cast<int>(std::lround(FEllCX - FEllA));
  const int right = static_cast<int>(std::lround(FEllCX + FEllA));
  l = std::max(l, left);
  r = std::min(r, right);
  return l <= r;
}

void TRasterCanvas::Ellipse(int x1, int y1, int x2, int y2) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  x1 += FOrigin.X, x2 += FOrigin.X - 1;
  y1 += FOrigin.Y, y2 += FOrigin.Y - 1;
  if (x2 < x1 || y2 < y1) return;
  FEllCX = (double(x1) + x2) / 2, FEllCY = (double(y1) + y2) / 2;
  FEllA = (double(x2) - x1) / 2, FEllB = (double(y2) - y1) / 2;
  FEllTop = y1, FEllBottom = y2;

  // A pixel of a row belongs to the outline unless its four neighbours are all inside.
  auto rowParts = [&](int y, int& l, int& r, int& il, int& ir) {
    if (!EllipseSpan(y, l, r)) return false;
    int ul, ur, dl, dr;
    il = l + 1, ir = r - 1;
    if (EllipseSpan(y - 1, ul, ur) && EllipseSpan(y + 1, dl, dr)) {
      il = std::max({il, ul, dl});
      ir = std::min({ir, ur, dr});
    } else {
      il = r + 1, ir = r;
    }
    return true;
  };

  if (PenStyle != psDot) {
    for (int y = std::max(y1, FClip.Top); y <= y2 && y < FClip.Bottom; ++y) {
      int l, r, il, ir;
      if (!rowParts(y, l, r, il, ir)) continue;
      if (il > ir) {
        PenRun(y, l, r, 0);
        continue;
      }
      PenRun(y, l, il - 1, 0);
      PenRun(y, ir + 1, r, 0);
      if (BrushStyle == bsSolid) BrushRun(y, il, ir);
    }
    return;
  }
  // Dotted: the outline's pixels in order of their angle around the centre, so the dots run
  // along it.
  FOutline.clear();
  for (int y = y1; y <= y2; ++y) {
    int l, r, il, ir;
    if (!rowParts(y, l, r, il, ir)) continue;
    auto add = [&](int from, int to) {
      for (int x = from; x <= to; ++x) FOutline.push_back({std::atan2(FEllCY - y, x - FEllCX), {x, y}});
    };
    if (il > ir) {
      add(l, r);
    } else {
      add(l, il - 1);
      add(ir + 1, r);
      if (BrushStyle == bsSolid) BrushRun(y, il, ir);
    }
  }
  std::sort(FOutline.begin(), FOutline.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t i = 0; i < FOutline.size(); ++i) PenPixel(FOutline[i].second.X, FOutline[i].second.Y, static_cast<int64_t>(i));
}

void TRasterCanvas::Polygon(const TPoint* points, int count) {
  if (count < 2) return;
  FPoints.resize(count);
  for (int i = 0; i < count; ++i) FPoints[i] = {points[i].X + FOrigin.X, points[i].Y + FOrigin.Y};
  if (BrushStyle == bsSolid) {
    int top = FPoints[0].Y, bottom = FPoints[0].Y;
    for (const TPoint& p : FPoints) top = std::min(top, p.Y), bottom = std::max(bottom, p.Y);
    for (int y = std::max(top, FClip.Top); y < bottom && y < FClip.Bottom; ++y) {
      FCrossings.clear();
      for (int i = 0; i < count; ++i) {
        const TPoint a = FPoints[i], b = FPoints[(i + 1) % count];
        if (a.Y == b.Y || y < std::min(a.Y, b.Y) || y >= std::max(a.Y, b.Y)) continue;
        FCrossings.push_back(a.X + double(y - a.Y) * (double(b.X) - a.X) / (double(b.Y) - a.Y));
      }
      std::sort(FCrossings.begin(), FCrossings.end());
      for (size_t k = 0; k + 1 < FCrossings.size(); k += 2) {
        const double from = std::ceil(FCrossings[k]), to = std::ceil(FCrossings[k + 1]) - 1;
        if (from <= to)
          BrushRun(y, static_cast<int>(std::max<double>(from, FClip.Left - 1)),
                   static_cast<int>(std::min<double>(to, FClip.Right)));
      }
    }
  }
  int64_t phase = 0;
  for (int i = 0; i < count; ++i) {
    const TPoint a = FPoints[i], b = FPoints[(i + 1) % count];
    Line(a.X, a.Y, b.X, b.Y, phase);
    phase += std::max(std::abs(int64_t{b.X} - a.X), std::abs(int64_t{b.Y} - a.Y));
  }
}

void TRasterCanvas::FillRect(const TRect& rect) {
  if (BrushStyle == bsClear) return;
  const TRect r = Intersect({rect.Left + FOrigin.X, rect.Top + FOrigin.Y, rect.Right + FOrigin.X, rect.Bottom + FOrigin.Y}, FClip);
  for (int y = r.Top; y < r.Bottom; ++y) CopyRun(y, r.Left, r.Right - 1, BrushColor);
}

void TRasterCanvas::FloodFill(int x, int y, uint32_t color, TFillStyle) {
  x += FOrigin.X, y += FOrigin.Y;
  if (BrushStyle == bsClear) return;
  if (x < FClip.Left || x >= FClip.Right || y < FClip.Top || y >= FClip.Bottom) return;
  const uint32_t border = color & 0xFFFFFF;
  if (FMarks.size() != FPixels.size()) FMarks.assign(FPixels.size(), 0);
  auto index = [&](int px, int py) { return static_cast<size_t>(py) * FWidth + px; };
  auto open = [&](int px, int py) { return !FMarks[index(px, py)] && (Row(py)[px] & 0xFFFFFF) != border; };

  FSeeds.clear();
  FFilledRuns.clear();
  FSeeds.push_back({x, y});
  while (!FSeeds.empty()) {
    const Seed s = FSeeds.back();
    FSeeds.pop_back();
    if (!open(s.X, s.Y)) continue;
    int l = s.X, r = s.X;
    while (l > FClip.Left && open(l - 1, s.Y)) --l;
    while (r + 1 < FClip.Right && open(r + 1, s.Y)) ++r;
    std::fill(FMarks.begin() + index(l, s.Y), FMarks.begin() + index(r, s.Y) + 1, 1);
    FFilledRuns.push_back({l, s.Y, r, s.Y});
    BrushRun(s.Y, l, r);
    for (const int ny : {s.Y - 1, s.Y + 1}) {
      if (ny < FClip.Top || ny >= FClip.Bottom) continue;
      for (int px = l; px <= r; ++px) {
        if (!open(px, ny)) continue;
        FSeeds.push_back({px, ny});
        while (px + 1 <= r && open(px + 1, ny)) ++px;
      }
    }
  }
  for (const TRect& run : FFilledRuns)
    std::fill(FMarks.begin() + index(run.Left, run.Top), FMarks.begin() + index(run.Right, run.Top) + 1, 0);
}

void TRasterCanvas::SetPixel(int x, int y, uint32_t color) {
  x += FOrigin.X, y += FOrigin.Y;
  if (x < FClip.Left || x >= FClip.Right || y < FClip.Top || y >= FClip.Bottom) return;
  Row(y)[x] = (color & 0xFFFFFF) | Opaque;
}

// Device coordinates; clip is already within the canvas.
void TRasterCanvas::Glyphs(const TFontFace& face, int x, int y, const char* text, size_t length, const TRect& clip) {
  if (BrushStyle == bsSolid) {
    const int w = face.TextWidth(std::string_view(text, length));
    const TRect cell = Intersect({x, y, x + w, y + face.Height}, clip);
    for (int row = cell.Top; row < cell.Bottom; ++row) CopyRun(row, cell.Left, cell.Right - 1, BrushColor);
  }
  const uint32_t color = (Font.Color & 0xFFFFFF) | Opaque;
  for (size_t i = 0; i < length; ++i) {
    const TGlyph& g = face.Glyphs[static_cast<unsigned char>(text[i])];
    for (uint32_t k = 0; k < g.RunCount; ++k) {
      const TGlyphRun& run = face.Runs[g.FirstRun + k];
      const int row = y + run.Y;
      if (row < clip.Top || row >= clip.Bottom) continue;
      const int from = std::max(x + run.X, clip.Left);
      const int to = std::min(x + run.X + run.Length, clip.Right);
      if (from < to) std::fill(Row(row) + from, Row(row) + to, color);
    }
    x += g.Advance;
  }
}

void TRasterCanvas::TextOut(int x, int y, const std::string& text) {
  Glyphs(FontFaceOf(Font), x + FOrigin.X, y + FOrigin.Y, text.data(), text.size(), FClip);
}

void TRasterCanvas::DrawText(const std::string& text, const TRect& rect, unsigned flags) {
  const TFontFace& face = FontFaceOf(Font);
  LayoutText(face, text, rect, flags, FLines);
  const TRect clip =
      Intersect({rect.Left + FOrigin.X, rect.Top + FOrigin.Y, rect.Right + FOrigin.X, rect.Bottom + FOrigin.Y}, FClip);
  for (const TTextLine& line : FLines)
    Glyphs(face, line.X + FOrigin.X, line.Y + FOrigin.Y, text.data() + line.Start, line.Length, clip);
}

int TRasterCanvas::TextWidth(const std::string& text) { return FontFaceOf(Font).TextWidth(text); }

int TRasterCanvas::TextHeight(const std::string&) { return FontFaceOf(Font).Height; }
