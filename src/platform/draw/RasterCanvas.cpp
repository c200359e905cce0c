#include "RasterCanvas.h"

#include "Errors.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <string>

namespace {

// 2^28 pixels, a gigabyte of memory; a bigger picture is refused before anything is allocated.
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

void TRasterCanvas::PenPixel(Coord x, Coord y, int64_t step) {
  if (x < FClip.Left || x >= FClip.Right || y < FClip.Top || y >= FClip.Bottom) return;
  if (PenStyle == psDot && !DotOn(step)) return;
  uint32_t& p = Row(y)[x];
  p = Mix(PenColor, p);
}

// Pixels x1..x2 of row y; step counts from x1 (dotted pens).
void TRasterCanvas::PenRun(Coord y, Coord x1, Coord x2, int64_t step) {
  if (y < FClip.Top || y >= FClip.Bottom) return;
  const Coord from = std::max<Coord>(x1, FClip.Left);
  const Coord to = std::min<Coord>(x2, FClip.Right - 1);
  uint32_t* row = Row(y);
  for (Coord x = from; x <= to; ++x)
    if (PenStyle != psDot || DotOn(step + (x - x1))) row[x] = Mix(PenColor, row[x]);
}

void TRasterCanvas::BrushRun(Coord y, Coord x1, Coord x2) {
  if (y < FClip.Top || y >= FClip.Bottom) return;
  const Coord from = std::max<Coord>(x1, FClip.Left);
  const Coord to = std::min<Coord>(x2, FClip.Right - 1);
  uint32_t* row = Row(y);
  for (Coord x = from; x <= to; ++x) row[x] = Mix(BrushColor, row[x]);
}

void TRasterCanvas::CopyRun(Coord y, Coord x1, Coord x2, uint32_t color) {
  if (y < FClip.Top || y >= FClip.Bottom) return;
  const Coord from = std::max<Coord>(x1, FClip.Left);
  const Coord to = std::min<Coord>(x2, FClip.Right - 1);
  if (from > to) return;
  std::fill(Row(y) + from, Row(y) + to + 1, (color & 0xFFFFFF) | Opaque);
}

void TRasterCanvas::MoveTo(int x, int y) {
  FPos = {x, y};
  FDotPhase = 0;
}

void TRasterCanvas::LineTo(int x, int y) {
  const DevicePoint from = Device(FPos.X, FPos.Y), to = Device(x, y);
  Line(from, to, FDotPhase);
  FDotPhase += std::max(std::abs(to.X - from.X), std::abs(to.Y - from.Y));
  FPos = {x, y};
}

// One pixel per step along the major axis, the end point left out. The minor coordinate of step
// i is the ideal one rounded, halves away from the start. Only the steps inside the clip
// rectangle are visited: a long line that passes by it costs a few steps.
void TRasterCanvas::Line(DevicePoint p0, DevicePoint p1, int64_t phase) {
  const Coord dx = p1.X - p0.X, dy = p1.Y - p0.Y;
  const Coord adx = std::abs(dx), ady = std::abs(dy);
  const Coord n = std::max(adx, ady);
  if (n == 0) return;
  const bool xMajor = adx >= ady;
  const Coord major0 = xMajor ? p0.X : p0.Y, minor0 = xMajor ? p0.Y : p0.X;
  const Coord majorSign = (xMajor ? dx : dy) < 0 ? -1 : 1;
  const Coord minorSign = (xMajor ? dy : dx) < 0 ? -1 : 1;
  const Coord minorDelta = xMajor ? ady : adx;
  const Coord lo = xMajor ? FClip.Left : FClip.Top, hi = xMajor ? FClip.Right : FClip.Bottom;
  Coord first, last;  // steps [first, last)
  if (majorSign > 0) {
    first = std::max<Coord>(0, lo - major0);
    last = std::min<Coord>(n, hi - major0);
  } else {
    first = std::max<Coord>(0, major0 - hi + 1);
    last = std::min<Coord>(n, major0 - lo + 1);
  }
  // Products of steps that fit 31 bits fit 64 bits; only longer lines need the wide ones.
  const bool narrow = n <= INT32_MAX;
  auto offsetAt = [&](Coord i) {
    return narrow ? (2 * i * minorDelta + n) / (2 * n)
                  : static_cast<Coord>((static_cast<__int128>(2) * i * minorDelta + n) / (2 * static_cast<__int128>(n)));
  };
  // The offset never falls as the steps go on, so the steps whose minor coordinate lies inside
  // the clip rectangle are one run, found by halving.
  const Coord minorLo = xMajor ? FClip.Top : FClip.Left, minorHi = xMajor ? FClip.Bottom : FClip.Right;
  const Coord offsetLo = minorSign > 0 ? minorLo - minor0 : minor0 - minorHi + 1;
  const Coord offsetHi = minorSign > 0 ? minorHi - 1 - minor0 : minor0 - minorLo;
  auto firstReaching = [&](Coord from, Coord to, Coord offset) {
    while (from < to) {
      const Coord mid = from + (to - from) / 2;
      if (offsetAt(mid) >= offset)
        to = mid;
      else
        from = mid + 1;
    }
    return from;
  };
  // The offsets run from 0 to at most minorDelta; a line that stays inside across needs no search.
  if (offsetLo > 0 || offsetHi < minorDelta) {
    first = firstReaching(first, last, offsetLo);
    last = firstReaching(first, last, offsetHi + 1);
  }
  if (first >= last) return;
  // From the first step on, the offset grows by at most one a step: its remainder carries it,
  // and the pixel's place in the rows moves by a fixed amount along and across.
  Coord offset = 0, remainder = n;  // at the line's start
  if (first > 0 && narrow) {
    const Coord start = 2 * first * minorDelta + n;
    offset = start / (2 * n);
    remainder = start % (2 * n);
  } else if (first > 0) {
    const __int128 start = static_cast<__int128>(2) * first * minorDelta + n;
    offset = static_cast<Coord>(start / (2 * n));
    remainder = static_cast<Coord>(start % (2 * n));
  }
  const Coord major = major0 + majorSign * first, minor = minor0 + minorSign * offset;
  int64_t at = xMajor ? minor * FWidth + major : major * FWidth + minor;
  const int64_t along = xMajor ? majorSign : majorSign * FWidth, across = xMajor ? minorSign * FWidth : minorSign;
  const bool dotted = PenStyle == psDot;
  int dot = static_cast<int>((phase + first) % 6);
  uint32_t* const pixels = FPixels.data();
  const Coord rise = 2 * minorDelta, run = 2 * n;
  auto walk = [=](auto paint) mutable {
    for (Coord i = first; i < last; ++i) {
      if (!dotted || DotOn(dot)) paint(pixels[at]);
      if (++dot == 6) dot = 0;
      at += along;
      remainder += rise;
      if (remainder >= run) {
        remainder -= run;
        at += across;
      }
    }
  };
  if (PenMode == pmNotXor) {
    walk([this](uint32_t& p) { p = Mix(PenColor, p); });
  } else {
    const uint32_t ink = Mix(PenColor, 0);
    walk([ink](uint32_t& p) { p = ink; });
  }
}

void TRasterCanvas::Rectangle(int left, int top, int right, int bottom) {
  DevicePoint a = Device(std::min(left, right), std::min(top, bottom));
  DevicePoint b = Device(std::max(left, right), std::max(top, bottom));
  const Coord x1 = a.X, y1 = a.Y, x2 = b.X - 1, y2 = b.Y - 1;  // the last column and row
  if (x2 < x1 || y2 < y1) return;
  if (BrushStyle == bsSolid)
    for (Coord y = std::max<Coord>(y1 + 1, FClip.Top); y < y2 && y < FClip.Bottom; ++y) BrushRun(y, x1 + 1, x2 - 1);
  // Traced clockwise from the top-left corner, each pixel once.
  const Coord w = x2 - x1, h = y2 - y1;
  PenRun(y1, x1, x2, 0);
  if (h == 0) return;
  const Coord yFrom = std::max<Coord>(y1 + 1, FClip.Top), yTo = std::min<Coord>(y2 - 1, FClip.Bottom - 1);
  for (Coord y = yFrom; y <= yTo; ++y) PenPixel(x2, y, w + (y - y1));
  if (PenStyle == psDot) {
    const Coord from = std::max<Coord>(x1, FClip.Left), to = std::min<Coord>(x2, FClip.Right - 1);
    for (Coord x = from; x <= to; ++x) PenPixel(x, y2, w + h + (x2 - x));
  } else {
    PenRun(y2, x1, x2, 0);
  }
  if (w == 0) return;
  for (Coord y = yFrom; y <= yTo; ++y) PenPixel(x1, y, 2 * w + h + (y2 - y));
}

// The pixels of row y inside the ellipse set up by Ellipse: centres within the ellipse whose
// radii reach half a pixel beyond the outermost centres.
bool TRasterCanvas::EllipseSpan(Coord y, Coord& l, Coord& r) const {
  if (y < FEllTop || y > FEllBottom) return false;
  const double dy = (static_cast<double>(y) - FEllCY) / (FEllB + 0.5);
  const double t = 1.0 - dy * dy;
  if (t < 0) return false;
  const double half = (FEllA + 0.5) * std::sqrt(t);
  l = std::max(FEllLeft, static_cast<Coord>(std::ceil(FEllCX - half - 1e-9)));
  r = std::min(FEllRight, static_cast<Coord>(std::floor(FEllCX + half + 1e-9)));
  return l <= r;
}

void TRasterCanvas::Ellipse(int left, int top, int right, int bottom) {
  DevicePoint a = Device(std::min(left, right), std::min(top, bottom));
  DevicePoint b = Device(std::max(left, right), std::max(top, bottom));
  const Coord x1 = a.X, y1 = a.Y, x2 = b.X - 1, y2 = b.Y - 1;
  if (x2 < x1 || y2 < y1) return;
  FEllCX = (double(x1) + double(x2)) / 2, FEllCY = (double(y1) + double(y2)) / 2;
  FEllA = (double(x2) - double(x1)) / 2, FEllB = (double(y2) - double(y1)) / 2;
  FEllLeft = x1, FEllRight = x2, FEllTop = y1, FEllBottom = y2;

  // A pixel of a row belongs to the outline unless its four neighbours are all inside.
  auto rowParts = [&](Coord y, Coord& l, Coord& r, Coord& il, Coord& ir) {
    if (!EllipseSpan(y, l, r)) return false;
    Coord ul, ur, dl, dr;
    il = l + 1, ir = r - 1;
    if (EllipseSpan(y - 1, ul, ur) && EllipseSpan(y + 1, dl, dr)) {
      il = std::max({il, ul, dl});
      ir = std::min({ir, ur, dr});
    } else {
      il = r + 1, ir = r;
    }
    return true;
  };

  // Dotted outlines need every outline pixel in order; beyond any diagram's size (a few million
  // pixels tall) only the visible rows are visited and the outline is drawn solid.
  constexpr Coord MaxDottedExtent = Coord{1} << 22;
  if (PenStyle != psDot || y2 - y1 > MaxDottedExtent || x2 - x1 > MaxDottedExtent) {
    const TPenStyle style = PenStyle;
    PenStyle = psSolid;
    for (Coord y = std::max<Coord>(y1, FClip.Top); y <= y2 && y < FClip.Bottom; ++y) {
      Coord l, r, il, ir;
      if (!rowParts(y, l, r, il, ir)) continue;
      if (il > ir) {
        PenRun(y, l, r, 0);
        continue;
      }
      PenRun(y, l, il - 1, 0);
      PenRun(y, ir + 1, r, 0);
      if (BrushStyle == bsSolid) BrushRun(y, il, ir);
    }
    PenStyle = style;
    return;
  }
  // Dotted: the outline's pixels in order of their angle around the centre, so the dots run
  // along it.
  FOutline.clear();
  for (Coord y = y1; y <= y2; ++y) {
    Coord l, r, il, ir;
    if (!rowParts(y, l, r, il, ir)) continue;
    auto add = [&](Coord from, Coord to) {
      for (Coord x = from; x <= to; ++x)
        FOutline.push_back({std::atan2(FEllCY - double(y), double(x) - FEllCX), {x, y}});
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
  for (int i = 0; i < count; ++i) FPoints[i] = Device(points[i].X, points[i].Y);
  if (BrushStyle == bsSolid) {
    Coord top = FPoints[0].Y, bottom = FPoints[0].Y;
    for (const DevicePoint& p : FPoints) top = std::min(top, p.Y), bottom = std::max(bottom, p.Y);
    for (Coord y = std::max<Coord>(top, FClip.Top); y < bottom && y < FClip.Bottom; ++y) {
      FCrossings.clear();
      for (int i = 0; i < count; ++i) {
        const DevicePoint a = FPoints[i], b = FPoints[(i + 1) % count];
        if (a.Y == b.Y || y < std::min(a.Y, b.Y) || y >= std::max(a.Y, b.Y)) continue;
        FCrossings.push_back(double(a.X) + double(y - a.Y) * double(b.X - a.X) / double(b.Y - a.Y));
      }
      std::sort(FCrossings.begin(), FCrossings.end());
      for (size_t k = 0; k + 1 < FCrossings.size(); k += 2) {
        // Only the columns that can show matter; the rest are cut before converting.
        const double from = std::max<double>(std::ceil(FCrossings[k]), FClip.Left - 1);
        const double to = std::min<double>(std::ceil(FCrossings[k + 1]) - 1, FClip.Right);
        if (from <= to) BrushRun(y, static_cast<Coord>(from), static_cast<Coord>(to));
      }
    }
  }
  int64_t phase = 0;
  for (int i = 0; i < count; ++i) {
    const DevicePoint a = FPoints[i], b = FPoints[(i + 1) % count];
    Line(a, b, phase);
    phase += std::max(std::abs(b.X - a.X), std::abs(b.Y - a.Y));
  }
}

void TRasterCanvas::FillRect(const TRect& rect) {
  if (BrushStyle == bsClear) return;
  const DevicePoint a = Device(rect.Left, rect.Top), b = Device(rect.Right, rect.Bottom);
  const Coord top = std::max<Coord>(a.Y, FClip.Top), bottom = std::min<Coord>(b.Y, FClip.Bottom);
  for (Coord y = top; y < bottom; ++y) CopyRun(y, a.X, b.X - 1, BrushColor);
}

void TRasterCanvas::FloodFill(int seedX, int seedY, uint32_t color, TFillStyle) {
  const DevicePoint seed = Device(seedX, seedY);
  if (BrushStyle == bsClear) return;
  if (seed.X < FClip.Left || seed.X >= FClip.Right || seed.Y < FClip.Top || seed.Y >= FClip.Bottom) return;
  const int x = static_cast<int>(seed.X), y = static_cast<int>(seed.Y);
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
  const DevicePoint p = Device(x, y);
  if (p.X < FClip.Left || p.X >= FClip.Right || p.Y < FClip.Top || p.Y >= FClip.Bottom) return;
  Row(p.Y)[p.X] = (color & 0xFFFFFF) | Opaque;
}

// Device coordinates; clip is already within the canvas.
void TRasterCanvas::Glyphs(const TFontFace& face, Coord x, Coord y, const char* text, size_t length, const TRect& clip) {
  if (BrushStyle == bsSolid) {
    const Coord w = face.TextWidth(std::string_view(text, length));
    const Coord top = std::max<Coord>(y, clip.Top), bottom = std::min<Coord>(y + face.Height, clip.Bottom);
    const Coord left = std::max<Coord>(x, clip.Left), right = std::min<Coord>(x + w, clip.Right);
    for (Coord row = top; row < bottom; ++row) CopyRun(row, left, right - 1, BrushColor);
  }
  const uint32_t color = (Font.Color & 0xFFFFFF) | Opaque;
  for (size_t i = 0; i < length; ++i) {
    const TGlyph& g = face.Glyphs[static_cast<unsigned char>(text[i])];
    for (uint32_t k = 0; k < g.RunCount; ++k) {
      const TGlyphRun& run = face.Runs[g.FirstRun + k];
      const Coord row = y + run.Y;
      if (row < clip.Top || row >= clip.Bottom) continue;
      const Coord from = std::max<Coord>(x + run.X, clip.Left);
      const Coord to = std::min<Coord>(x + run.X + run.Length, clip.Right);
      if (from < to) std::fill(Row(row) + from, Row(row) + to, color);
    }
    x += g.Advance;
  }
}

void TRasterCanvas::TextOut(int x, int y, const std::string& text) {
  const DevicePoint p = Device(x, y);
  Glyphs(FontFaceOf(Font), p.X, p.Y, text.data(), text.size(), FClip);
}

void TRasterCanvas::DrawText(const std::string& text, const TRect& rect, unsigned flags) {
  const TFontFace& face = FontFaceOf(Font);
  LayoutText(face, text, rect, flags, FLines);
  const DevicePoint a = Device(rect.Left, rect.Top), b = Device(rect.Right, rect.Bottom);
  auto inside = [](Coord v, int lo, int hi) { return static_cast<int>(std::clamp<Coord>(v, lo, hi)); };
  const TRect clip{inside(a.X, FClip.Left, FClip.Right), inside(a.Y, FClip.Top, FClip.Bottom),
                   inside(b.X, FClip.Left, FClip.Right), inside(b.Y, FClip.Top, FClip.Bottom)};
  for (const TTextLine& line : FLines) {
    const DevicePoint p = Device(line.X, line.Y);
    Glyphs(face, p.X, p.Y, text.data() + line.Start, line.Length, clip);
  }
}

int TRasterCanvas::TextWidth(const std::string& text) { return FontFaceOf(Font).TextWidth(text); }

int TRasterCanvas::TextHeight(const std::string&) { return FontFaceOf(Font).Height; }
