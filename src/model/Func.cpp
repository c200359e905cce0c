/*
 * Measures points and lines, and finds where a block's text and link ends go. The functions share
 * no state. Fractions are worked out in long double, at some steps passed through ToReal48, and
 * brought back to whole units by Trunc or Round; swapping one for another can shift a result by a
 * unit. GetEditRect builds on MidPoint, RectOf and ShrinkRect.
 */
#include "Func.h"

#include "Numeric.h"
#include "Vorm.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

bool PointsEqual(TPoint a, TPoint b) { return a.X == b.X && a.Y == b.Y; }

// The root is cut, not rounded: from (0, 0) to (1, 1) is 1.
int Distance(TPoint a, TPoint b) {
  TPoint d = SubPoints(a, b);
  if (std::abs(static_cast<int64_t>(d.X)) > 32766 || std::abs(static_cast<int64_t>(d.Y)) > 32766) {
    // Long spans are scaled down before squaring and back up after the root.
    const long double c = 1.0L / 32767;
    long double sum = (d.X * c) * d.X * c + (d.Y * c) * d.Y * c;
    return static_cast<int>(Trunc(std::sqrt(sum) * 32767));
  }
  int64_t sq = static_cast<int64_t>(d.X) * d.X + static_cast<int64_t>(d.Y) * d.Y;
  return static_cast<int>(Trunc(std::sqrt(static_cast<long double>(sq))));
}

int Max(int a, int b) { return a > b ? a : b; }

int Min(int a, int b) { return a < b ? a : b; }

TRect RectOf(TPoint a, TPoint b) { return {a.X, a.Y, b.X, b.Y}; }

// The line counts as endless. A point on it makes the product 0, so the answer is false.
bool SameSide(TPoint a, TPoint b, TRect line) {
  const int64_t x1 = line.Left, y1 = line.Top, x2 = line.Right, y2 = line.Bottom;
  // A vertical line has no slope to divide out, so X alone decides.
  if (x2 == x1) return (a.X - x1) * (b.X - x1) > 0;
  long double k = ToReal48(static_cast<long double>(y2 - y1) / static_cast<long double>(x2 - x1));
  long double ya = ToReal48(k * (a.X - x1) + y1);
  long double yb = ToReal48(k * (b.X - x1) + y1);
  return (a.Y - ya) * (b.Y - yb) > 0;
}

void ShrinkRect(int d, TRect& r) {
  // With the sides in order, a positive d moves each one inward; a width below 2 * d still ends
  // with Left beyond Right.
  NormalizeRect(r);
  r.Left += d;
  r.Top += d;
  r.Right -= d;
  r.Bottom -= d;
}

void NormalizeRect(TRect& r) {
  // Built apart from r, because each side needs the old values of two.
  TRect n{Min(r.Left, r.Right), Min(r.Top, r.Bottom), Max(r.Left, r.Right), Max(r.Top, r.Bottom)};
  r = n;
}

TPoint MidPoint(TPoint a, TPoint b) {
  // Summed in 64 bits, since two large coordinates can overflow 32.
  long double x = (static_cast<int64_t>(a.X) + b.X) * 0.5L;
  long double y = (static_cast<int64_t>(a.Y) + b.Y) * 0.5L;
  return {static_cast<int32_t>(Round(x)), static_cast<int32_t>(Round(y))};
}

bool GetEditRect(const Block& block, TRect& r) {
  const TRect& b = block.Rect;
  const int32_t L = b.Left, T = b.Top, Rt = b.Right, B = b.Bottom;
  const long double w = static_cast<long double>(Rt) - L;
  const long double h = static_cast<long double>(B) - T;
  switch (block.Kind) {
    case bkSquare:
    case bkComment:
      r = b;
      ShrinkRect(2, r);
      return true;
    case bkEllipse: {
      TPoint c = MidPoint({L, T}, {Rt, B});
      // The largest rectangle inside an ellipse has its half axes divided by root 2: a half width
      // of 100 gives about 71, less the margin of 4.
      long double a = ToReal48(w * 0.5L);
      long double bb = ToReal48(h * 0.5L);
      const long double root2 = std::sqrt(2.0L);
      int32_t ea = static_cast<int32_t>(Round(a / root2));
      int32_t eb = static_cast<int32_t>(Round(bb / root2));
      r = {c.X - ea, c.Y - eb, c.X + ea, c.Y + eb};
      ShrinkRect(4, r);
      return true;
    }
    case bkRhomb: {
      // Corners lie halfway between the midpoints of adjoining sides: a block 0..100 by 0..40
      // gives (25, 10) to (75, 30), then (27, 12) to (73, 28).
      TPoint topLeft = MidPoint(MidPoint({L, T}, {Rt, T}), MidPoint({L, T}, {L, B}));
      TPoint bottomRight = MidPoint(MidPoint({Rt, B}, {Rt, T}), MidPoint({Rt, B}, {L, B}));
      r = RectOf(topLeft, bottomRight);
      ShrinkRect(2, r);
      return true;
    }
    case bkParallelogram:
      // A sixth of the width goes at each side: 0..120 becomes 20..100, then 22..98.
      r = {static_cast<int32_t>(Round(L + w * (1.0L / 6))), T, static_cast<int32_t>(Round(Rt - w * (1.0L / 6))), B};
      ShrinkRect(2, r);
      return true;
    case bkText:
      // No margin and no normalizing: reversed sides stay reversed.
      r = b;
      return true;
    case bkDocument:
      r = {L, T, Rt, static_cast<int32_t>(Trunc(B - h * 0.25L))};
      ShrinkRect(2, r);
      return true;
    case bkProcess:
      r = {static_cast<int32_t>(Trunc(L + w * 0.1L)), T, static_cast<int32_t>(Trunc(Rt - w * 0.1L)), B};
      ShrinkRect(2, r);
      return true;
    case bkPage:
      r = {L, T, Rt, static_cast<int32_t>(Trunc(B - h * (1.0L / 3)))};
      ShrinkRect(2, r);
      return true;
    default:
      return false;
  }
}

// Edges count as inside; a rectangle with reversed sides holds no point.
bool PointInRect(TPoint p, TRect r) {
  return r.Left <= p.X && p.X <= r.Right && r.Top <= p.Y && p.Y <= r.Bottom;
}

TPoint AddPoints(TPoint a, TPoint b) { return {a.X + b.X, a.Y + b.Y}; }

TPoint SubPoints(TPoint a, TPoint b) { return {a.X - b.X, a.Y - b.Y}; }

TPoint ScalePoint(TPoint p, long double factor) {
  long double f = ToReal48(factor);
  return {static_cast<int32_t>(Round(f * p.X)), static_cast<int32_t>(Round(f * p.Y))};
}

int YOnLine(int x, TRect line) {
  // A vertical line yields 0, which the caller can't tell from a true 0. Other lines are followed
  // beyond their ends too.
  if (line.Right == line.Left) return 0;
  long double slope = (static_cast<long double>(line.Bottom) - line.Top) / (static_cast<long double>(line.Right) - line.Left);
  return static_cast<int>(Round(slope * (static_cast<long double>(x) - line.Left) + line.Top));
}

int XOnLine(int y, TRect line) {
  if (line.Bottom == line.Top) return 0;
  long double slope = (static_cast<long double>(line.Right) - line.Left) / (static_cast<long double>(line.Bottom) - line.Top);
  return static_cast<int>(Round(slope * (static_cast<long double>(y) - line.Top) + line.Left));
}

std::string PointToStr(TPoint p) {
  // The longest text, two times -2147483648, takes 26 characters and the closing null.
  char text[32];
  std::snprintf(text, sizeof text, "(%d, %d)", p.X, p.Y);
  return text;
}

TPoint NearestConnector(const Block& block, TPoint p) {
  const TRect& b = block.Rect;
  TPoint m = MidPoint({b.Left, b.Top}, {b.Right, b.Bottom});
  // Left, right, top, bottom: the shifts below rely on this order.
  TPoint c[4] = {{b.Left, m.Y}, {b.Right, m.Y}, {m.X, b.Top}, {m.X, b.Bottom}};
  if (block.Kind == bkParallelogram) {
    // Slanted sides: at width 120 the left and top points move right by 10, the other two left by
    // 10.
    int32_t s = static_cast<int32_t>(Round((static_cast<long double>(b.Right) - b.Left) * (1.0L / 12)));
    c[0].X += s;
    c[2].X += s;
    c[1].X -= s;
    c[3].X -= s;
  } else if (block.Kind == bkDocument) {
    int32_t d = static_cast<int32_t>(Round((static_cast<long double>(b.Bottom) - b.Top) * 0.125L));
    c[1].Y -= d;
    c[3].Y -= d;
  }
  auto square = [&](TPoint q) {
    int64_t dx = static_cast<int64_t>(q.X) - p.X, dy = static_cast<int64_t>(q.Y) - p.Y;
    return dx * dx + dy * dy;
  };
  int best = 0;
  int64_t bestDistance = square(c[0]);
  for (int i = 1; i < 4; ++i) {
    int64_t d = square(c[i]);
    // Squares order as distances do, so no root is needed; on a tie the earlier point stays.
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  return c[best];
}
