#include "BlockDraw.h"

#include "Func.h"
#include "Numeric.h"
#include "Types.h"
#include "Vorm.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace {

constexpr long double Pi = 3.141592653589793238462643383279502884L;
constexpr long double ArrowAngle = 0.349065850398865915384738153924L;  // 20 degrees

int R(long double v) { return static_cast<int>(Round(v)); }
int T(long double v) { return static_cast<int>(Trunc(v)); }

// The block's rectangle in pixels with the measures every shape rule uses.
struct Box {
  int L, T, R, B;
  long double w, h, cx, cy;
};

void Handles(TCanvas& canvas, const Box& b, uint8_t kind) {
  TPoint points[8];
  int n = 0;
  const int mx = R(b.cx), my = R(b.cy);
  switch (kind) {
    case bkEllipse:
      points[n++] = {b.L, my}, points[n++] = {mx, b.T}, points[n++] = {b.R, my}, points[n++] = {mx, b.B};
      break;
    case bkRhomb:
      points[n++] = {mx, b.T}, points[n++] = {b.L, my}, points[n++] = {mx, b.B}, points[n++] = {b.R, my};
      break;
    case bkParallelogram: {
      const TPoint p0{b.L, b.B}, p1{R(b.L + b.w / 6), b.T}, p2{b.R, b.T}, p3{R(b.R - b.w / 6), b.B};
      points[n++] = p0, points[n++] = p1, points[n++] = p2, points[n++] = p3;
      points[n++] = {R((p0.X + p1.X) / 2.0L), R((p0.Y + p1.Y) / 2.0L)};
      points[n++] = {R((p1.X + p2.X) / 2.0L), b.T};
      points[n++] = {R((p2.X + p3.X) / 2.0L), R((p2.Y + p3.Y) / 2.0L)};
      points[n++] = {R((p0.X + p3.X) / 2.0L), b.B};
      break;
    }
    case bkPoint:
      break;
    default:
      if (kind >= 10 && kind < bkFirstUserBlock) break;
      points[n++] = {b.L, b.T}, points[n++] = {b.R, b.T}, points[n++] = {b.R, b.B}, points[n++] = {b.L, b.B};
      points[n++] = {mx, b.T}, points[n++] = {b.R, my}, points[n++] = {mx, b.B}, points[n++] = {b.L, my};
      break;
  }
  const TPenStyle pen = canvas.PenStyle;
  canvas.PenStyle = psSolid;
  for (int i = 0; i < n; ++i) DrawHandle(canvas, points[i]);
  canvas.PenStyle = pen;
  canvas.BrushStyle = bsClear;
}

// A wavy bottom edge: one pixel per column, broken into dashes when dotted.
void Document(TCanvas& canvas, const Box& b, bool dotted) {
  const long double a = ToReal48(b.h / 8);
  const long double w = ToReal48(b.w);
  canvas.MoveTo(b.L, b.B);
  canvas.LineTo(b.L, b.T);
  canvas.LineTo(b.R, b.T);
  canvas.LineTo(b.R, b.T + T(b.h - 2 * a));
  // Only the dash pattern needs the columns out of view; the sine is taken where it shows.
  const auto [first, last] = canvas.DrawableColumns();
  int skip = 0;
  for (int x = b.L; x <= b.R && x <= last; ++x) {
    if (skip > 0) {
      --skip;
      continue;
    }
    if (dotted && x % 4 == 0) skip = 4;
    if (x < first) continue;
    // A block without width has only its first column, at t = 0.
    const long double t = w != 0 ? (x - b.L) / w : 0;
    const long double y = b.B - 2 * a * t + a / 2 * std::sin(2 * Pi * t);
    canvas.SetPixel(x, T(y), clBlack);
  }
}

void Outline(TCanvas& canvas, const TVorm& vorm, const Block& block, const Box& b, bool screen, bool selected) {
  const bool filled = block.Filled && !block.Dotted;
  auto solidIfFilled = [&](auto shape) {
    if (filled) canvas.BrushStyle = bsSolid;
    shape();
    canvas.BrushStyle = bsClear;
  };
  switch (block.Kind) {
    case bkSquare:
      solidIfFilled([&] { canvas.Rectangle(b.L, b.T, b.R, b.B); });
      break;
    case bkEllipse:
      solidIfFilled([&] { canvas.Ellipse(b.L, b.T, b.R, b.B); });
      break;
    case bkRhomb:
      solidIfFilled([&] { canvas.Polygon({{R(b.cx), b.T}, {b.L, R(b.cy)}, {R(b.cx), b.B}, {b.R, R(b.cy)}}); });
      break;
    case bkParallelogram:
      solidIfFilled([&] {
        canvas.Polygon({{b.L, b.B}, {R(b.L + b.w / 6), b.T}, {b.R, b.T}, {R(b.R - b.w / 6), b.B}});
      });
      break;
    case bkPoint:
      if (screen) {
        canvas.BrushStyle = bsSolid;
        canvas.Ellipse(b.L, b.T, b.R, b.B);
        canvas.BrushStyle = bsClear;
      }
      break;
    case bkText:
      if (screen && selected) {
        canvas.PenStyle = psDot;
        canvas.BrushStyle = bsClear;
        canvas.Rectangle(b.L, b.T, b.R, b.B);
      }
      break;
    case bkComment: {
      if (screen && selected) {
        canvas.PenStyle = psDot;
        canvas.BrushStyle = bsClear;
        canvas.Rectangle(b.L, b.T, b.R, b.B);
        Handles(canvas, b, block.Kind);
      }
      if (screen) canvas.PenStyle = psSolid;
      else canvas.PenStyle = block.Dotted ? psDot : psSolid;
      const int a = T(b.w / 10);
      canvas.MoveTo(b.L + a, b.T);
      canvas.LineTo(b.L, b.T);
      canvas.LineTo(b.L, b.B);
      canvas.LineTo(b.L + a, b.B);
      break;
    }
    case bkDocument:
      Document(canvas, b, block.Dotted);
      break;
    case bkProcess:
      canvas.Rectangle(b.L, b.T, b.R, b.B);
      canvas.Rectangle(T(b.L + b.w / 10), b.T, T(b.R - b.w / 10), b.B);
      break;
    case bkPage: {
      const int side = T(b.B - b.h / 3);
      canvas.MoveTo(b.L, b.T);
      canvas.LineTo(b.R, b.T);
      canvas.LineTo(b.R, side);
      canvas.LineTo(T(b.cx), b.B);
      canvas.LineTo(b.L, side);
      canvas.LineTo(b.L, b.T);
      if (filled) {
        canvas.BrushStyle = bsSolid;
        canvas.FloodFill(T(b.cx), T(b.cy), clBlack, fsBorder);
        canvas.BrushStyle = bsClear;
      }
      break;
    }
    default:
      if (block.Kind >= bkFirstUserBlock && vorm.UserBlockList)
        if (const TUserBlock* user = vorm.UserBlockList->GetBlock(block.Kind - bkFirstUserBlock))
          user->Draw(canvas, {b.L, b.T, b.R, b.B});
      break;
  }
}

void Text(TCanvas& canvas, const TVorm& vorm, const Block& block, const TDrawMapping& mapping) {
  TRect rect{};
  unsigned flags = 0;
  if (!BlockTextPlace(vorm, block, mapping, rect, flags)) return;
  canvas.BrushStyle = bsClear;
  canvas.DrawText(block.Text, rect, flags);
}

// Whether an arrowhead with its point at b may touch a pixel: its wings end within 5 units of b
// at that scale, and its lines stay within the box of their ends.
bool ArrowMayShow(const TCanvas& canvas, TPoint b, int scale) {
  const int64_t reach = 5 * int64_t{scale} + 1;
  const auto [left, right] = canvas.DrawableColumns();
  if (b.X + reach < left || b.X - reach > right) return false;
  const auto [top, bottom] = canvas.DrawableRows();
  return b.Y + reach >= top && b.Y - reach <= bottom;
}

void LeaveScreenState(TCanvas& canvas) {
  canvas.PenStyle = psDot;
  canvas.PenMode = pmBlack;
  canvas.PenColor = clBlack;
  canvas.BrushStyle = bsClear;
}

}  // namespace

void DrawHandle(TCanvas& canvas, TPoint p) {
  canvas.BrushStyle = bsSolid;
  canvas.BrushColor = clBlack;
  canvas.Rectangle(p.X - 2, p.Y - 2, p.X + 2, p.Y + 2);
}

bool BlockTextPlace(const TVorm& vorm, const Block& block, const TDrawMapping& mapping, TRect& rect, unsigned& flags) {
  if (block.Text.empty()) return false;
  if (block.Kind >= bkFirstUserBlock) {
    const TUserBlock* user = vorm.UserBlockList ? vorm.UserBlockList->GetBlock(block.Kind - bkFirstUserBlock) : nullptr;
    if (!user) return false;
    const TPoint tl = mapping.Map({block.Rect.Left, block.Rect.Top});
    const TPoint br = mapping.Map({block.Rect.Right, block.Rect.Bottom});
    rect = user->GetEditRect({tl.X, tl.Y, br.X, br.Y});
  } else {
    rect = block.Rect;
    if (!GetEditRect(block, rect)) return false;
    const TPoint tl = mapping.Map({rect.Left, rect.Top}), br = mapping.Map({rect.Right, rect.Bottom});
    rect = {tl.X, tl.Y, br.X, br.Y};
  }
  flags = DT_CENTER;
  if (block.TextAlign == 1) flags = DT_LEFT;
  if (block.TextAlign == 2) flags = DT_RIGHT;
  flags |= DT_VCENTER | DT_WORDBREAK | DT_EDITCONTROL;
  return true;
}

void DrawBlock(TCanvas& canvas, const TVorm& vorm, const Block& block, const TDrawMapping& mapping,
               TDrawStyle style, bool selected) {
  const bool screen = style == TDrawStyle::Screen;
  const TPoint tl = mapping.Map({block.Rect.Left, block.Rect.Top});
  const TPoint br = mapping.Map({block.Rect.Right, block.Rect.Bottom});
  Box b{tl.X, tl.Y, br.X, br.Y, 0, 0, 0, 0};
  b.w = static_cast<long double>(b.R) - b.L;
  b.h = static_cast<long double>(b.B) - b.T;
  b.cx = (static_cast<long double>(b.L) + b.R) / 2;
  b.cy = (static_cast<long double>(b.T) + b.B) / 2;

  canvas.PenStyle = block.Dotted ? psDot : psSolid;
  canvas.BrushStyle = bsClear;
  if (screen) canvas.PenMode = pmBlack;
  Outline(canvas, vorm, block, b, screen, selected);
  if (screen && selected && block.Kind != bkComment) {
    const bool missing = block.Kind >= bkFirstUserBlock &&
                         !(vorm.UserBlockList && vorm.UserBlockList->GetBlock(block.Kind - bkFirstUserBlock));
    if (!missing) Handles(canvas, b, block.Kind);
  }
  Text(canvas, vorm, block, mapping);
  if (screen) LeaveScreenState(canvas);
}

void DrawLink(TCanvas& canvas, const TVorm& vorm, const Link& link, const TDrawMapping& mapping, TDrawStyle style,
              bool selected) {
  DrawLink(canvas, link, vorm.EndPoint(link.Pos1, link.End1), vorm.EndPoint(link.Pos2, link.End2), mapping, style,
           selected);
}

void DrawLink(TCanvas& canvas, const Link& link, TPoint end1, TPoint end2, const TDrawMapping& mapping,
              TDrawStyle style, bool selected) {
  const bool screen = style == TDrawStyle::Screen;
  const TPoint p1 = mapping.Map(end1);
  const TPoint p2 = mapping.Map(end2);
  canvas.PenStyle = psSolid;
  if (screen) canvas.PenMode = pmBlack;
  if (screen && selected) {
    DrawHandle(canvas, p1);
    DrawHandle(canvas, p2);
    canvas.BrushStyle = bsClear;
  }
  // An arrowhead wholly beyond the canvas's reach changes nothing: the solid pen carries no dot
  // phase and the link's own line starts afresh.
  if ((link.Style & lsArrowEnd2) && ArrowMayShow(canvas, p2, mapping.Scale)) DrawArrow(canvas, p1, p2, mapping.Scale);
  if ((link.Style & lsArrowEnd1) && ArrowMayShow(canvas, p1, mapping.Scale)) DrawArrow(canvas, p2, p1, mapping.Scale);
  if (link.Style & lsDotted) canvas.PenStyle = psDot;
  canvas.MoveTo(p1.X, p1.Y);
  canvas.LineTo(p2.X, p2.Y);
  canvas.PenStyle = psSolid;
  if (screen) LeaveScreenState(canvas);
}

namespace {

// The wings' directions: the first wing's x and y, then the second's.
std::array<long double, 4> WingsOf(int64_t dx, int64_t dy) {
  const long double fx = static_cast<long double>(dx), fy = static_cast<long double>(dy);
  const long double d = ToReal48(std::sqrt(fx * fx + fy * fy));
  long double ux = 0, uy = 0;
  if (d != 0) {
    ux = ToReal48(-fx / d);
    uy = ToReal48(-fy / d);
  }
  const long double c = std::cos(ArrowAngle), n = std::sin(ArrowAngle);
  return {ToReal48(ux * c - uy * n), ToReal48(uy * c + ux * n), ToReal48(ux * c + uy * n), ToReal48(uy * c - ux * n)};
}

// Where the wings of an arrow in one direction at one scale end, as whole offsets from its point.
struct WingEnds {
  int64_t Dx = INT64_MIN, Dy = INT64_MIN;
  int Scale = 0;
  bool Whole = false;  // whether the offsets serve; if not, the ends are worked out at each point
  int32_t O[4];
};

// A wing's end is the point's whole coordinate p plus u = s v, rounded. While |p + u| < 2^32 the
// sum is off by under 2^-32 in 64 bits, so unless u's fraction lies within 2^-30 of a half it
// rounds to p + Round(u) wherever the point is.
void SetWingEnds(WingEnds& e, int64_t dx, int64_t dy, int scale) {
  const std::array<long double, 4> v = WingsOf(dx, dy);
  const long double s = 5.0L * scale;
  e.Dx = dx, e.Dy = dy, e.Scale = scale, e.Whole = true;
  for (int k = 0; k < 4; ++k) {
    const long double u = s * v[k];
    if (!(std::fabs(u) < 0x1p30L)) {
      e.Whole = false;
      continue;
    }
    // u less its nearest whole number is exact, and half a pixel at most.
    const int64_t whole = Round(u);
    if (std::fabs(u - static_cast<long double>(whole)) >= 0.5L - 0x1p-30L) e.Whole = false;
    else e.O[k] = static_cast<int32_t>(whole);
  }
}

// Many links share a direction (all those hung on one link towards one block), so the ends are
// kept for the directions met last.
const WingEnds& CachedWingEnds(int64_t dx, int64_t dy, int scale) {
  thread_local std::array<WingEnds, 4096> cache;
  // Mixed so that an arrow and its reverse (both ends of one link) take different places.
  const uint64_t hash = (static_cast<uint64_t>(dx) * 0x9E3779B97F4A7C15ull + static_cast<uint64_t>(dy)) * 0xC2B2AE3D27D4EB4Full;
  WingEnds& e = cache[hash >> 52];
  if (e.Dx != dx || e.Dy != dy || e.Scale != scale) SetWingEnds(e, dx, dy, scale);
  return e;
}

}  // namespace

void DrawArrow(TCanvas& canvas, TPoint a, TPoint b, int scale) {
  const int64_t dx = int64_t{b.X} - a.X, dy = int64_t{b.Y} - a.Y;
  const WingEnds& e = CachedWingEnds(dx, dy, scale);
  TPoint w1, w2;
  if (e.Whole) {
    w1 = {static_cast<int>(b.X + int64_t{e.O[0]}), static_cast<int>(b.Y + int64_t{e.O[1]})};
    w2 = {static_cast<int>(b.X + int64_t{e.O[2]}), static_cast<int>(b.Y + int64_t{e.O[3]})};
  } else {
    const std::array<long double, 4> v = WingsOf(dx, dy);
    const long double s = 5.0L * scale;
    w1 = {R(b.X + s * v[0]), R(b.Y + s * v[1])};
    w2 = {R(b.X + s * v[2]), R(b.Y + s * v[3])};
  }
  canvas.MoveTo(b.X, b.Y);
  canvas.LineTo(w1.X, w1.Y);
  canvas.LineTo(w2.X, w2.Y);
  canvas.LineTo(b.X, b.Y);
}
