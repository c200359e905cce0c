#include "PixelCanvas.h"

#include "FontFace.h"
#include "MonoCanvas.h"
#include "RasterCanvas.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace {

TRect Intersect(const TRect& a, const TRect& b) {
  return {std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
          std::min(a.Bottom, b.Bottom)};
}

// The dotted pen: 3 pixels on, 3 off.
bool DotOn(int64_t step) { return step % 6 < 3; }

// Plots count steps of a line from the cursor on, dot being the first step's place in the dotted
// pattern. The minor coordinate moves on whenever r, the remainder less 2n, reaches zero; Rare
// says that it does so at most every other step, so that the steps along the major axis alone
// are the ones laid out without a jump.
template <bool XMajor, bool Dotted, bool Rare, class Cursor>
void Walk(Cursor c, int64_t count, int64_t r, int64_t twoN, int64_t twoD, int dot) {
  auto step = [&]() __attribute__((always_inline)) {
    r += twoD;
    if (__builtin_expect(r >= 0, !Rare)) {
      r -= twoN;
      if (XMajor) c.StepY();
      else c.StepX();
    }
    if (XMajor) c.StepX();
    else c.StepY();
  };
  if constexpr (XMajor && !Dotted && Rare && requires { c.RunX(count); }) {
    // Flat solid lines go a row's run at a time. r stays below zero between minor steps; a run
    // ends at the step that brings it to zero or above, which leaves it e = r + k twoD in
    // [0, twoD), so the next run is twoN / twoD steps long, one more while e is below the
    // remainder.
    if (twoD == 0) {
      c.RunX(count);
      return;
    }
    const int64_t base = twoN / twoD, rem = twoN % twoD;
    int64_t k = (twoD - 1 - r) / twoD;
    while (k < count) {
      c.RunX(k);
      count -= k;
      const int64_t e = r + k * twoD;
      r = e - twoN;
      c.StepY();
      k = base + (e < rem);
    }
    c.RunX(count);
    return;
  }
  if constexpr (Dotted) {
    // Into the pattern's next period one step at a time, then a period (three on, three off) a
    // round.
    for (; dot != 0; dot = dot == 5 ? 0 : dot + 1) {
      if (dot < 3) c.Plot();
      if (--count == 0) return;
      step();
    }
    for (; count > 6; count -= 6) {
      c.Plot(), step(), c.Plot(), step(), c.Plot(), step();
      step(), step(), step();
    }
  } else {
    for (; count > 4; count -= 4) {
      c.Plot(), step(), c.Plot(), step();
      c.Plot(), step(), c.Plot(), step();
    }
  }
  for (;;) {
    if (!Dotted || dot < 3) c.Plot();
    if (--count == 0) return;
    if (Dotted) ++dot;
    step();
  }
}

}  // namespace

template <class Pixels>
void TPixelCanvas<Pixels>::SetClipRect(const TRect& rect) {
  FClip = Intersect(rect, {0, 0, Width(), Height()});
}

template <class Pixels>
void TPixelCanvas<Pixels>::Resized() {
  FMarks.clear();
  FMarks.shrink_to_fit();
  ResetClip();
}

template <class Pixels>
void TPixelCanvas<Pixels>::PenPixel(Coord x, Coord y, int64_t step, const Paint& pen) {
  if (!Inside(x, y)) return;
  if (PenStyle == psDot && !DotOn(step)) return;
  FPixels.Put(x, y, pen);
}

template <class Pixels>
void TPixelCanvas<Pixels>::Run(Coord y, Coord x1, Coord x2, const Paint& paint) {
  if (y < FClip.Top || y >= FClip.Bottom) return;
  const Coord from = std::max<Coord>(x1, FClip.Left);
  const Coord to = std::min<Coord>(x2, FClip.Right - 1);
  if (from <= to) FPixels.PutRun(y, from, to, paint);
}

template <class Pixels>
void TPixelCanvas<Pixels>::PenRun(Coord y, Coord x1, Coord x2, const Paint& pen) {
  if (PenStyle != psDot) return Run(y, x1, x2, pen);
  if (y < FClip.Top || y >= FClip.Bottom) return;
  const Coord from = std::max<Coord>(x1, FClip.Left);
  const Coord to = std::min<Coord>(x2, FClip.Right - 1);
  for (Coord x = from; x <= to; ++x)
    if (DotOn(x - x1)) FPixels.Put(x, y, pen);
}

template <class Pixels>
void TPixelCanvas<Pixels>::MoveTo(int x, int y) {
  FPos = {x, y};
  FDotPhase = 0;
}

template <class Pixels>
void TPixelCanvas<Pixels>::LineTo(int x, int y) {
  // Coordinates one by one rather than as points, which the compiler would add up as vectors
  // and take apart again through memory.
  const Coord x0 = Coord{FPos.X} + FOrigin.X, y0 = Coord{FPos.Y} + FOrigin.Y;
  const Coord x1 = Coord{x} + FOrigin.X, y1 = Coord{y} + FOrigin.Y;
  Line(x0, y0, x1, y1, FDotPhase, Pen());
  FDotPhase += std::max(std::abs(x1 - x0), std::abs(y1 - y0));
  FPos = {x, y};
}

// One pixel per step along the major axis, the end point left out. The minor coordinate of step
// i is the ideal one rounded, halves away from the start: floor((2 i d + n) / 2n) for n steps and
// a minor distance d, kept as a quotient and remainder that each step moves on. Only the steps
// inside the clip rectangle are visited.
template <class Pixels>
void TPixelCanvas<Pixels>::Line(Coord x0, Coord y0, Coord x1, Coord y1, int64_t phase, const Paint& pen) {
  const Coord dx = x1 - x0, dy = y1 - y0;
  const Coord adx = std::abs(dx), ady = std::abs(dy);
  const Coord n = std::max(adx, ady);
  if (n == 0) return;
  const bool xMajor = adx >= ady;
  const Coord twoN = 2 * n, twoD = 2 * (xMajor ? ady : adx);
  const int xSign = dx < 0 ? -1 : 1, ySign = dy < 0 ? -1 : 1;
  // Where the walk starts, its steps and its remainder (see Walk).
  Coord x = x0, y = y0, count = n, r = -n;
  int dot = static_cast<int>(phase % 6);
  // A line between points inside the clip rectangle stays inside it.
  if (!Inside(x0, y0) || !Inside(x1, y1)) {
    const Coord major0 = xMajor ? x0 : y0, minor0 = xMajor ? y0 : x0;
    const Coord majorSign = xMajor ? xSign : ySign, minorSign = xMajor ? ySign : xSign;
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
    if (first >= last) return;
    // n and d are below 2^34; products of them need 128 bits, which lines that start on the
    // canvas do without.
    Coord q = 0;
    r = n;
    if (first > 0) {
      const __int128 start = static_cast<__int128>(2) * first * minorDelta + n;
      q = static_cast<Coord>(start / twoN), r = static_cast<Coord>(start % twoN);
    }
    // The steps from here until the minor coordinate has moved on m more times.
    auto stepsUntil = [&](Coord m) {
      const __int128 needed = static_cast<__int128>(twoN) * m - r;
      return static_cast<Coord>((needed + twoD - 1) / twoD);
    };
    const Coord minorLo = xMajor ? FClip.Top : FClip.Left, minorHi = xMajor ? FClip.Bottom : FClip.Right;
    Coord i = first, minor = minor0 + minorSign * q;
    const Coord shortOf = minorSign > 0 ? minorLo - minor : minor - (minorHi - 1);
    if (shortOf > 0) {
      // Steps before the clip rectangle's rows (or columns) are passed over at once.
      if (twoD == 0) return;
      const Coord skipped = stepsUntil(shortOf);
      if (skipped >= last - i) return;
      i += skipped;
      r = static_cast<Coord>(r + static_cast<__int128>(skipped) * twoD - static_cast<__int128>(twoN) * shortOf);
      minor += minorSign * shortOf;
    }
    if (minor < minorLo || minor >= minorHi) return;
    count = last - i;
    // Once beyond them the line shows no more.
    const Coord minorLeft = minorSign > 0 ? minorHi - 1 - minor : minor - minorLo;
    if (minorLeft < minorDelta) count = std::min(count, stepsUntil(minorLeft + 1));
    const Coord major = major0 + majorSign * i;
    x = xMajor ? major : minor, y = xMajor ? minor : major;
    r -= twoN;
    dot = static_cast<int>((phase + i) % 6);
  }
  const bool rare = 2 * twoD <= twoN;
  FPixels.Stroke(x, y, xSign, ySign, pen, [&](const auto& cursor) {
    auto walk = [&](auto xMajorWalk, auto dotted) {
      if (rare) Walk<xMajorWalk, dotted, true>(cursor, count, r, twoN, twoD, dot);
      else Walk<xMajorWalk, dotted, false>(cursor, count, r, twoN, twoD, dot);
    };
    auto dottedOr = [&](auto xMajorWalk) {
      if (PenStyle == psDot) walk(xMajorWalk, std::true_type());
      else walk(xMajorWalk, std::false_type());
    };
    if (xMajor) dottedOr(std::true_type());
    else dottedOr(std::false_type());
  });
}

template <class Pixels>
void TPixelCanvas<Pixels>::Rectangle(int left, int top, int right, int bottom) {
  DevicePoint a = Device(std::min(left, right), std::min(top, bottom));
  DevicePoint b = Device(std::max(left, right), std::max(top, bottom));
  const Coord x1 = a.X, y1 = a.Y, x2 = b.X - 1, y2 = b.Y - 1;  // the last column and row
  if (x2 < x1 || y2 < y1) return;
  const Paint pen = Pen();
  if (BrushStyle == bsSolid) {
    const Paint brush = Brush();
    for (Coord y = std::max<Coord>(y1 + 1, FClip.Top); y < y2 && y < FClip.Bottom; ++y) Run(y, x1 + 1, x2 - 1, brush);
  }
  // Traced clockwise from the top-left corner, each pixel once.
  const Coord w = x2 - x1, h = y2 - y1;
  PenRun(y1, x1, x2, pen);
  if (h == 0) return;
  const Coord yFrom = std::max<Coord>(y1 + 1, FClip.Top), yTo = std::min<Coord>(y2 - 1, FClip.Bottom - 1);
  for (Coord y = yFrom; y <= yTo; ++y) PenPixel(x2, y, w + (y - y1), pen);
  if (PenStyle == psDot) {
    const Coord from = std::max<Coord>(x1, FClip.Left), to = std::min<Coord>(x2, FClip.Right - 1);
    for (Coord x = from; x <= to; ++x) PenPixel(x, y2, w + h + (x2 - x), pen);
  } else {
    Run(y2, x1, x2, pen);
  }
  if (w == 0) return;
  for (Coord y = yFrom; y <= yTo; ++y) PenPixel(x1, y, 2 * w + h + (y2 - y), pen);
}

// The pixels of row y inside the ellipse set up by Ellipse: centres within the ellipse whose
// radii reach half a pixel beyond the outermost centres.
template <class Pixels>
bool TPixelCanvas<Pixels>::EllipseSpan(Coord y, Coord& l, Coord& r) const {
  if (y < FEllTop || y > FEllBottom) return false;
  const double dy = (static_cast<double>(y) - FEllCY) / (FEllB + 0.5);
  const double t = 1.0 - dy * dy;
  if (t < 0) return false;
  const double half = (FEllA + 0.5) * std::sqrt(t);
  l = std::max(FEllLeft, static_cast<Coord>(std::ceil(FEllCX - half - 1e-9)));
  r = std::min(FEllRight, static_cast<Coord>(std::floor(FEllCX + half + 1e-9)));
  return l <= r;
}

template <class Pixels>
void TPixelCanvas<Pixels>::Ellipse(int left, int top, int right, int bottom) {
  DevicePoint a = Device(std::min(left, right), std::min(top, bottom));
  DevicePoint b = Device(std::max(left, right), std::max(top, bottom));
  const Coord x1 = a.X, y1 = a.Y, x2 = b.X - 1, y2 = b.Y - 1;
  if (x2 < x1 || y2 < y1) return;
  FEllCX = (double(x1) + double(x2)) / 2, FEllCY = (double(y1) + double(y2)) / 2;
  FEllA = (double(x2) - double(x1)) / 2, FEllB = (double(y2) - double(y1)) / 2;
  FEllLeft = x1, FEllRight = x2, FEllTop = y1, FEllBottom = y2;
  const Paint pen = Pen(), brush = Brush();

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
    for (Coord y = std::max<Coord>(y1, FClip.Top); y <= y2 && y < FClip.Bottom; ++y) {
      Coord l, r, il, ir;
      if (!rowParts(y, l, r, il, ir)) continue;
      if (il > ir) {
        Run(y, l, r, pen);
        continue;
      }
      Run(y, l, il - 1, pen);
      Run(y, ir + 1, r, pen);
      if (BrushStyle == bsSolid) Run(y, il, ir, brush);
    }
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
      if (BrushStyle == bsSolid) Run(y, il, ir, brush);
    }
  }
  std::sort(FOutline.begin(), FOutline.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t i = 0; i < FOutline.size(); ++i)
    PenPixel(FOutline[i].second.X, FOutline[i].second.Y, static_cast<int64_t>(i), pen);
}

template <class Pixels>
void TPixelCanvas<Pixels>::Polygon(const TPoint* points, int count) {
  if (count < 2) return;
  FPoints.resize(count);
  for (int i = 0; i < count; ++i) FPoints[i] = Device(points[i].X, points[i].Y);
  if (BrushStyle == bsSolid) {
    const Paint brush = Brush();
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
        if (from <= to) Run(y, static_cast<Coord>(from), static_cast<Coord>(to), brush);
      }
    }
  }
  const Paint pen = Pen();
  int64_t phase = 0;
  for (int i = 0; i < count; ++i) {
    const DevicePoint a = FPoints[i], b = FPoints[(i + 1) % count];
    Line(a.X, a.Y, b.X, b.Y, phase, pen);
    phase += std::max(std::abs(b.X - a.X), std::abs(b.Y - a.Y));
  }
}

template <class Pixels>
void TPixelCanvas<Pixels>::FillRect(const TRect& rect) {
  if (BrushStyle == bsClear) return;
  const Paint brush = Pixels::Painting(BrushColor, pmCopy);
  const DevicePoint a = Device(rect.Left, rect.Top), b = Device(rect.Right, rect.Bottom);
  const Coord top = std::max<Coord>(a.Y, FClip.Top), bottom = std::min<Coord>(b.Y, FClip.Bottom);
  for (Coord y = top; y < bottom; ++y) Run(y, a.X, b.X - 1, brush);
}

template <class Pixels>
void TPixelCanvas<Pixels>::FloodFill(int seedX, int seedY, uint32_t color, TFillStyle) {
  const DevicePoint seed = Device(seedX, seedY);
  if (BrushStyle == bsClear) return;
  if (!Inside(seed.X, seed.Y)) return;
  const Paint brush = Brush();
  const TFillPlan plan = Pixels::Plan(brush, color);
  if (plan == TFillPlan::Nothing) return;
  if (plan == TFillPlan::Everything) {
    for (Coord y = FClip.Top; y < FClip.Bottom; ++y) Run(y, FClip.Left, FClip.Right - 1, brush);
    return;
  }
  const bool marked = plan == TFillPlan::Marked;
  const size_t pixels = static_cast<size_t>(Width()) * Height();
  if (marked && FMarks.size() != pixels) FMarks.assign(pixels, 0);
  auto index = [&](int px, int py) { return static_cast<size_t>(py) * Width() + px; };
  auto open = [&](int px, int py) { return !(marked && FMarks[index(px, py)]) && !FPixels.Is(px, py, color); };

  const int x = static_cast<int>(seed.X), y = static_cast<int>(seed.Y);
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
    if (marked) {
      std::fill(FMarks.begin() + index(l, s.Y), FMarks.begin() + index(r, s.Y) + 1, 1);
      FFilledRuns.push_back({l, s.Y, r, s.Y});
    }
    FPixels.PutRun(s.Y, l, r, brush);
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

template <class Pixels>
void TPixelCanvas<Pixels>::SetPixel(int x, int y, uint32_t color) {
  const DevicePoint p = Device(x, y);
  if (Inside(p.X, p.Y)) FPixels.Put(p.X, p.Y, Pixels::Painting(color, pmCopy));
}

// Device coordinates; clip is already within the clip rectangle.
template <class Pixels>
void TPixelCanvas<Pixels>::Glyphs(const TFontFace& face, Coord x, Coord y, const char* text, size_t length,
                                  const TRect& clip) {
  if (BrushStyle == bsSolid) {
    const Paint brush = Pixels::Painting(BrushColor, pmCopy);
    const Coord w = face.TextWidth(std::string_view(text, length));
    const Coord top = std::max<Coord>(y, clip.Top), bottom = std::min<Coord>(y + face.Height, clip.Bottom);
    const Coord left = std::max<Coord>(x, clip.Left), right = std::min<Coord>(x + w, clip.Right);
    if (left < right)
      for (Coord row = top; row < bottom; ++row) FPixels.PutRun(row, left, right - 1, brush);
  }
  const Paint ink = Pixels::Painting(Font.Color, pmCopy);
  for (size_t i = 0; i < length; ++i) {
    const TGlyph& g = face.Glyphs[static_cast<unsigned char>(text[i])];
    for (uint32_t k = 0; k < g.RunCount; ++k) {
      const TGlyphRun& run = face.Runs[g.FirstRun + k];
      const Coord row = y + run.Y;
      if (row < clip.Top || row >= clip.Bottom) continue;
      const Coord from = std::max<Coord>(x + run.X, clip.Left);
      const Coord to = std::min<Coord>(x + run.X + run.Length, clip.Right);
      if (from < to) FPixels.PutRun(row, from, to - 1, ink);
    }
    x += g.Advance;
  }
}

template <class Pixels>
void TPixelCanvas<Pixels>::TextOut(int x, int y, const std::string& text) {
  const DevicePoint p = Device(x, y);
  Glyphs(FontFaceOf(Font), p.X, p.Y, text.data(), text.size(), FClip);
}

template <class Pixels>
void TPixelCanvas<Pixels>::DrawText(const std::string& text, const TRect& rect, unsigned flags) {
  const TFontFace& face = FontFaceOf(Font);
  LayoutText(face, text, rect, flags, FLines);
  const DevicePoint a = Device(rect.Left, rect.Top), b = Device(rect.Right, rect.Bottom);
  auto inside = [](Coord v, int lo, int hi) { return static_cast<int>(std::clamp<Coord>(v, lo, hi)); };
  const TRect clip{inside(a.X, FClip.Left, FClip.Right), inside(a.Y, FClip.Top, FClip.Bottom),
                   inside(b.X, FClip.Left, FClip.Right), inside(b.Y, FClip.Top, FClip.Bottom)};
  // The rows a line can touch: its glyphs' runs, and its cell for a solid brush. Lines come top
  // to bottom, so those above the clip rectangle are passed and the first below it ends the text.
  const Coord reachTop = std::min(0, face.InkTop), reachBottom = std::max(face.Height, face.InkBottom);
  for (const TTextLine& line : FLines) {
    const DevicePoint p = Device(line.X, line.Y);
    if (p.Y + reachBottom <= clip.Top) continue;
    if (p.Y + reachTop >= clip.Bottom) break;
    Glyphs(face, p.X, p.Y, text.data() + line.Start, line.Length, clip);
  }
}

template <class Pixels>
void TPixelCanvas<Pixels>::TextLines(const std::string& text, const TRect& rect, unsigned flags,
                                     std::vector<TTextLine>& lines) const {
  LayoutText(FontFaceOf(Font), text, rect, flags, lines);
}

template <class Pixels>
int TPixelCanvas<Pixels>::TextWidth(const std::string& text) {
  return FontFaceOf(Font).TextWidth(text);
}

template <class Pixels>
int TPixelCanvas<Pixels>::TextHeight(const std::string&) {
  return FontFaceOf(Font).Height;
}

template class TPixelCanvas<TRgbPixels>;
template class TPixelCanvas<TMonoPixels>;
