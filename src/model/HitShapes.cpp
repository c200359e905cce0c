/*
 * Answers where a point or an area touches a diagram block or link: inside it, on its outline with
 * a point to snap to, or on one of its handles. The public functions choose by block.Kind and pass
 * the rectangle to shape helpers, which work out corners and curves afresh on each call, so the
 * hit tests share no state. Coordinates are widened to 64 bits or long double before margins are
 * added or sizes taken. The reach functions at the end box in the point tests, so a wider
 * tolerance in a test needs a matching margin there.
 */
#include "HitShapes.h"

#include "Func.h"
#include "Numeric.h"
#include "Types.h"
#include "Vorm.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

namespace {

using Real = long double;
const Real kPi = 3.14159265358979323846264338327950288L;

// Not std::clamp: an upside-down block gives lo > hi, where the answer is hi.
int Clamp(int v, int lo, int hi) { return Min(Max(v, lo), hi); }

// Band tests in 64 bits, so a margin never overflows.
bool InBand(TPoint p, int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
  // All four sides are included. A block with Left up to 6 units past Right still leaves a
  // non-empty band from L - 3 to R + 3, which is how Clamp comes to see lo > hi.
  return x1 <= p.X && p.X <= x2 && y1 <= p.Y && p.Y <= y2;
}

// Saturates at the int limits instead of wrapping round.
int Narrow(int64_t v) {
  return static_cast<int>(std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

TRect Normalized(TRect r) {
  NormalizeRect(r);
  return r;
}

// The corners are the midpoints of the rectangle's sides. The rectangle may be upside down, in
// which case Top is the lower corner.
struct Rhomb {
  TPoint Top, Left, Right, Bottom;
  explicit Rhomb(const TRect& r)
      : Top(MidPoint({r.Left, r.Top}, {r.Right, r.Top})),
        Left(MidPoint({r.Left, r.Top}, {r.Left, r.Bottom})),
        Right(MidPoint({r.Right, r.Bottom}, {r.Right, r.Top})),
        Bottom(MidPoint({r.Right, r.Bottom}, {r.Left, r.Bottom})) {}
  // In the order the snapping tries them.
  TRect Edge(int i) const {
    // The order matters twice: InRhomb pairs each edge with the rectangle corner of the same
    // index, and RhombBorder stops at the first edge close enough to the point.
    switch (i) {
      case 0:
        return RectOf(Top, Left);
      case 1:
        return RectOf(Right, Bottom);
      case 2:
        return RectOf(Top, Right);
      default:
        return RectOf(Left, Bottom);
    }
  }
};

// The rectangle test keeps a thin rhomb, whose edge lines pass through their own outside
// corners, from taking in half the plane; on any other rhomb it changes nothing.
bool InRhomb(const TRect& r, TPoint q) {
  if (!PointInRect(q, Normalized(r))) return false;
  Rhomb m(r);
  // Entry i is the rectangle corner cut off by Edge(i), such as top left for the edge from Top to
  // Left. A point is outside as soon as it shares a side with one of them, so reordering this
  // array or Edge alone breaks the test.
  const TPoint outside[4] = {{r.Left, r.Top}, {r.Right, r.Bottom}, {r.Right, r.Top}, {r.Left, r.Bottom}};
  for (int i = 0; i < 4; ++i)
    if (SameSide(outside[i], q, m.Edge(i))) return false;
  return true;
}

// The bottom side runs from A to C2 and the top side from A2 to C, each a sixth of the width short
// of the full rectangle. For a rectangle from 0 to 60 across, A2 is at x = 10 and C2 at x = 50.
struct Parallelogram {
  TPoint A, A2, C, C2;  // A2 and C2 stand for A' and C'
  explicit Parallelogram(const TRect& r) {
    const Real w = static_cast<Real>(r.Right) - r.Left;
    A = {r.Left, r.Bottom};
    A2 = {static_cast<int32_t>(Round(r.Left + w / 6)), r.Top};
    C = {r.Right, r.Top};
    C2 = {static_cast<int32_t>(Round(r.Right - w / 6)), r.Bottom};
  }
};

// As with the rhomb, the side limits matter only where a slanted edge has become vertical.
bool InParallelogram(const TRect& r, TPoint q) {
  // Left and Right may be swapped, but a point can pass the height test below only when Top is not
  // greater than Bottom.
  if (q.X < Min(r.Left, r.Right) || q.X > Max(r.Left, r.Right)) return false;
  Parallelogram g(r);
  return !(SameSide({r.Left, r.Top}, q, RectOf(g.A, g.A2)) || SameSide({r.Right, r.Bottom}, q, RectOf(g.C, g.C2)) ||
           q.Y > r.Bottom || q.Y < r.Top);
}

// The Document's bottom wave at x; the block must have a width.
Real Wave(const TRect& r, Real x) {
  const Real w = static_cast<Real>(r.Right) - r.Left, h = static_cast<Real>(r.Bottom) - r.Top;
  // t goes from 0 at the left side to 1 at the right, so the wave ends a quarter of the height
  // above Bottom. With Top 0 and Bottom 160 it is at 160 for t = 0, 160 - 10 + 10 = 160 for t =
  // 0.25, 160 - 30 - 10 = 120 for t = 0.75, and 120 for t = 1.
  const Real t = (x - r.Left) / w;
  return r.Bottom - (h / 4) * t + (h / 16) * std::sin(2 * kPi * t);
}

// The Page's lower edges at x; the block must have a width.
Real PageEdge(const TRect& r, Real x) {
  const Real w = static_cast<Real>(r.Right) - r.Left, h = static_cast<Real>(r.Bottom) - r.Top;
  // The two edges meet at Bottom in the middle column and rise to a third of the height above it
  // at the sides. With a width of 60 and a height of 90 the slope is 1, so from a tip at y = 90
  // they reach y = 60 at both sides, the height PageSplit works out.
  return r.Bottom - (2 * h / (3 * w)) * std::fabs(x - r.Left - w / 2);
}

int PageSplit(const TRect& r) { return static_cast<int>(Trunc(r.Bottom - (static_cast<Real>(r.Bottom) - r.Top) / 3)); }

bool InPageLower(const TRect& r, TPoint q) {
  // The width check has to come first, because PageEdge divides by the width.
  return r.Right != r.Left && r.Left <= q.X && q.X <= r.Right && q.Y >= r.Top && q.Y <= PageEdge(r, q.X);
}

bool CornerIn(const TRect& of, const TRect& in) {
  return PointInRect({of.Left, of.Top}, in) || PointInRect({of.Right, of.Top}, in) ||
         PointInRect({of.Left, of.Bottom}, in) || PointInRect({of.Right, of.Bottom}, in);
}

// Both directions are needed: when one rectangle lies wholly within the other, only the inner one
// has corners inside its partner.
bool RectsMeet(const TRect& r, const TRect& area) { return CornerIn(r, area) || CornerIn(area, r); }

bool Crosses(TPoint p, TPoint q, TPoint r, TPoint s) {
  // Each segment must separate the other's ends. The first half alone would also accept r–s
  // crossing the line through p and q far beyond those two points.
  return !SameSide(r, s, RectOf(p, q)) && !SameSide(p, q, RectOf(r, s));
}

// (dx/a)² + (dy/b)²; false when a half-axis is zero.
bool EllipseSum(Real dx, Real dy, Real a, Real b, Real& sum) {
  // sum is not written on this path, so callers may read it only after a true result.
  if (a == 0 || b == 0) return false;
  sum = (dx / a) * (dx / a) + (dy / b) * (dy / b);
  return true;
}

// Kinds 10 and above: user blocks, with their definition or without.
bool IsUserBlockKind(uint8_t kind) { return kind >= 10; }

// Quick refusals before the rounding work: whether p lies within margin of the rectangle, or
// of its span across.
bool NearRect(const TRect& r, TPoint p, int64_t margin) {
  return static_cast<int64_t>(Min(r.Left, r.Right)) - margin <= p.X &&
         p.X <= static_cast<int64_t>(Max(r.Left, r.Right)) + margin &&
         static_cast<int64_t>(Min(r.Top, r.Bottom)) - margin <= p.Y &&
         p.Y <= static_cast<int64_t>(Max(r.Top, r.Bottom)) + margin;
}

bool NearSpan(const TRect& r, TPoint p, int64_t margin) {
  return static_cast<int64_t>(Min(r.Left, r.Right)) - margin <= p.X &&
         p.X <= static_cast<int64_t>(Max(r.Left, r.Right)) + margin;
}

// The strips are tried in the order top, right, bottom, left, and a later match replaces an
// earlier one. For a rectangle from (0,0) to (100,50), the point (1,2) first snaps to (1,0) on the
// top side and ends at (0,2) on the left.
bool RectBorder(const TRect& r, TPoint p, TPoint& snap) {
  const int64_t L = r.Left, T = r.Top, R = r.Right, B = r.Bottom;
  bool found = false;
  auto take = [&](TPoint at) {
    found = true;
    snap = at;
  };
  if (InBand(p, L - 3, T - 3, R + 3, T + 3)) take({Clamp(p.X, r.Left, r.Right), r.Top});
  if (InBand(p, R - 3, T - 3, R + 3, B + 3)) take({r.Right, Clamp(p.Y, r.Top, r.Bottom)});
  if (InBand(p, L - 3, B - 3, R + 3, B + 3)) take({Clamp(p.X, r.Left, r.Right), r.Bottom});
  if (InBand(p, L - 3, T - 3, L + 3, B + 3)) take({r.Left, Clamp(p.Y, r.Top, r.Bottom)});
  return found;
}

// Accepts points in the ring between two ellipses, one with half-axes 2 longer than the block's
// and one with half-axes 2 shorter.
bool EllipseBorder(const TRect& r, TPoint p, TPoint& snap) {
  const TPoint c = MidPoint({r.Left, r.Top}, {r.Right, r.Bottom});
  const Real a = (static_cast<Real>(r.Right) - r.Left) / 2, b = (static_cast<Real>(r.Bottom) - r.Top) / 2;
  const Real dx = static_cast<Real>(p.X) - c.X, dy = static_cast<Real>(p.Y) - c.Y;
  Real outer, inner;
  if (!EllipseSum(dx, dy, a + 2, b + 2, outer) || outer > 1) return false;
  // With a half-axis of 2 the inner ellipse is flat and every point lies outside it.
  if (EllipseSum(dx, dy, a - 2, b - 2, inner) && inner < 1) return false;
  const Real len = std::sqrt(dx * dx + dy * dy);
  // The exact centre gets this far only when a half-axis is 2; otherwise its inner sum is 0 and it
  // was refused above. It has no direction, and the division below would be by zero.
  if (len == 0)
    snap = c;
  else
    snap = {c.X + static_cast<int32_t>(Round(a * dx / len)), c.Y + static_cast<int32_t>(Round(b * dy / len))};
  return true;
}

bool RhombBorder(const TRect& r, TPoint p, TPoint& snap) {
  TRect grown = r, shrunk = r;
  ShrinkRect(-3, grown);
  ShrinkRect(3, shrunk);
  // A point is on the outline when the grown rhomb holds it and the shrunk one does not.
  if (!InRhomb(grown, p) || InRhomb(shrunk, p)) return false;
  // Stands as the answer when no edge line comes within 3 units in the loop; the function still
  // reports a hit then.
  snap = p;
  const Rhomb m(r);
  // Measuring along the shorter dimension keeps the edges shallow to the measurement. In a rhomb
  // 100 wide and 20 high an edge drops 10 over 50 columns, so y changes by only 0.2 a column,
  // whereas x would jump by 5 a row.
  const bool wide = static_cast<int64_t>(r.Right) - r.Left > static_cast<int64_t>(r.Bottom) - r.Top;
  for (int i = 0; i < 4; ++i) {
    if (wide) {
      const int y = YOnLine(p.X, m.Edge(i));
      if (std::abs(static_cast<int64_t>(y) - p.Y) <= 3) {
        snap.Y = y;
        break;
      }
    } else {
      const int x = XOnLine(p.Y, m.Edge(i));
      if (std::abs(static_cast<int64_t>(x) - p.X) <= 3) {
        snap.X = x;
        break;
      }
    }
  }
  return true;
}

// One slanted side, the line from a to b (A–A' or C–C'), measured over xFrom..xTo. A side that
// has become vertical is measured across, like a straight side.
bool SlantBorder(TPoint a, TPoint b, int xFrom, int xTo, TPoint p, TPoint& snap) {
  if (!(static_cast<int64_t>(xFrom) - 3 <= p.X && p.X <= static_cast<int64_t>(xTo) + 3)) return false;
  // Happens in very narrow blocks: with a width of 2 the slant is a third of a unit and rounds
  // away. Such a line has no single y for a column.
  if (a.X == b.X) {
    const int lo = Min(a.Y, b.Y), hi = Max(a.Y, b.Y);
    if (!(std::abs(static_cast<int64_t>(p.X) - a.X) <= 3 && static_cast<int64_t>(lo) - 3 <= p.Y &&
          p.Y <= static_cast<int64_t>(hi) + 3))
      return false;
    snap = {a.X, Clamp(p.Y, lo, hi)};
    return true;
  }
  const TRect line = RectOf(a, b);
  if (std::abs(static_cast<int64_t>(YOnLine(p.X, line)) - p.Y) > 3) return false;
  // Closeness is judged at p's own column, but the snap is taken at a column within the side, so
  // it can't slide past a corner. For the side from (0,60) to (10,0), the point (-2,72) lies on
  // the extended line and snaps to (0,60).
  const int x = Clamp(p.X, xFrom, xTo);
  snap = {x, YOnLine(x, line)};
  return true;
}

// The first match returns at once, so near a corner the bottom wins over the top and the straight
// sides over the slanted ones. RectBorder and its like work the other way, with the last match
// winning.
bool ParallelogramBorder(const TRect& r, TPoint p, TPoint& snap) {
  const Parallelogram g(r);
  const int64_t L = r.Left, T = r.Top, R = r.Right, B = r.Bottom;
  if (InBand(p, L - 3, B - 3, static_cast<int64_t>(g.C2.X) + 3, B + 3)) {
    snap = {Clamp(p.X, r.Left, g.C2.X), r.Bottom};
    return true;
  }
  if (InBand(p, static_cast<int64_t>(g.A2.X) - 3, T - 3, R + 3, T + 3)) {
    snap = {Clamp(p.X, g.A2.X, r.Right), r.Top};
    return true;
  }
  return SlantBorder(g.A, g.A2, r.Left, g.A2.X, p, snap) || SlantBorder(g.C, g.C2, g.C2.X, r.Right, p, snap);
}

// Each arm takes a tenth of the width, less any fraction; a block narrower than 10 units has arms
// of length 0.
int CommentArm(const TRect& r) { return static_cast<int>(Trunc((static_cast<Real>(r.Right) - r.Left) * 0.1L)); }

// The outline is a bracket open to the right: two short arms joined by the left side, which is
// tried last and so wins at the corners.
bool CommentBorder(const TRect& r, TPoint p, TPoint& snap) {
  const int64_t L = r.Left, T = r.Top, B = r.Bottom;
  const int k = CommentArm(r);
  const int armEnd = Narrow(L + k);
  bool found = false;
  auto take = [&](TPoint at) {
    found = true;
    snap = at;
  };
  if (InBand(p, L - 3, T - 3, L + k + 3, T + 3)) take({Clamp(p.X, r.Left, armEnd), r.Top});
  if (InBand(p, L - 3, B - 3, L + k, B + 3)) take({Clamp(p.X, r.Left, armEnd), r.Bottom});
  if (InBand(p, L - 3, T - 3, L + 3, B + 3)) take({r.Left, Clamp(p.Y, r.Top, r.Bottom)});
  return found;
}

bool DocumentBorder(const TRect& r, TPoint p, TPoint& snap) {
  const int64_t L = r.Left, T = r.Top, R = r.Right, B = r.Bottom;
  // The right side stops a quarter of the height above Bottom, where the wave arrives at its right
  // end.
  const Real quarter = (static_cast<Real>(r.Bottom) - r.Top) / 4;
  bool found = false;
  auto take = [&](TPoint at) {
    found = true;
    snap = at;
  };
  if (InBand(p, L - 3, T - 3, R + 3, T + 3)) take({Clamp(p.X, r.Left, r.Right), r.Top});
  if (InBand(p, L - 3, T - 3, L + 3, B + 3)) take({r.Left, Clamp(p.Y, r.Top, r.Bottom)});
  if (InBand(p, R - 3, T - 3, R + 3, Trunc(B + 3 - quarter)))
    take({r.Right, Clamp(p.Y, r.Top, static_cast<int>(Trunc(B - quarter)))});
  // A Document without width has no wave to measure.
  if (r.Right != r.Left && L - 3 <= p.X && p.X <= R + 3) {
    // The distance to the wave is measured straight up or down. The wave is tried last, so where
    // it meets the left or right side its snap replaces theirs.
    const Real y = Wave(r, p.X);
    if (std::fabs(y - p.Y) <= 3) take({p.X, static_cast<int32_t>(Trunc(y))});
  }
  return found;
}

bool PageBorder(const TRect& r, TPoint p, TPoint& snap) {
  const int64_t L = r.Left, T = r.Top, R = r.Right;
  // The vertical sides end at this height, and the two sloping lower edges take over from it.
  const int y3 = PageSplit(r);
  bool found = false;
  auto take = [&](TPoint at) {
    found = true;
    snap = at;
  };
  if (InBand(p, L - 3, T - 3, R + 3, T + 3)) take({Clamp(p.X, r.Left, r.Right), r.Top});
  if (InBand(p, L - 3, T - 3, L + 3, static_cast<int64_t>(y3) + 3)) take({r.Left, Clamp(p.Y, r.Top, r.Bottom)});
  if (InBand(p, R - 3, T - 3, R + 3, static_cast<int64_t>(y3) + 3)) take({r.Right, Clamp(p.Y, r.Top, y3)});
  // A Page without width has no lower edges to measure.
  if (r.Right != r.Left && L - 3 <= p.X && p.X <= R + 3) {
    const Real y = PageEdge(r, p.X);
    if (std::fabs(y - p.Y) <= 3) take({p.X, static_cast<int32_t>(Trunc(y))});
  }
  return found;
}

// The tolerance is a square of one unit each way, not a circle. x and y are Real because some
// handle positions fall on half units.
bool Near(TPoint p, Real x, Real y) { return std::fabs(p.X - x) <= 1 && std::fabs(p.Y - y) <= 1; }

Reach Union(Reach a, const Reach& b) {
  a.Left = std::min(a.Left, b.Left);
  a.Top = std::min(a.Top, b.Top);
  a.Right = std::max(a.Right, b.Right);
  a.Bottom = std::max(a.Bottom, b.Bottom);
  return a;
}

// Sorts the two corners first, so that the margin goes outwards even for a mirrored or upside-down
// rectangle.
Reach Around(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t margin) {
  return {std::min(x1, x2) - margin, std::min(y1, y2) - margin, std::max(x1, x2) + margin, std::max(y1, y2) + margin};
}

// A quarter of the 64-bit range is far beyond any int coordinate, and still leaves room to add a
// margin or subtract one bound from the other without overflow.
const Reach kEverywhere{std::numeric_limits<int64_t>::min() / 4, std::numeric_limits<int64_t>::min() / 4,
                        std::numeric_limits<int64_t>::max() / 4, std::numeric_limits<int64_t>::max() / 4};

// YOnLine rounds a straight line, so over an interval of x it stays within half a unit of the
// line's values at the interval's ends; a slanted edge measured from x0 to x1 stays in this box.
Reach SlantReach(const TRect& line, int64_t x0, int64_t x1, int64_t margin) {
  // A vertical edge is measured across, within its own ends.
  if (line.Right == line.Left) return Around(x0, line.Top, x1, line.Bottom, margin);
  const double slope = (static_cast<double>(line.Bottom) - line.Top) / (static_cast<double>(line.Right) - line.Left);
  // The ends are worked out on the extended line. For a line from (0,60) to (10,0) over x from -3
  // to 13 the slope is -6, giving y = 78 and -18; with a margin of 4 the box runs from -23 to 83
  // in y.
  const double y0 = line.Top + slope * static_cast<double>(x0 - line.Left);
  const double y1 = line.Top + slope * static_cast<double>(x1 - line.Left);
  return {std::min(x0, x1) - margin, static_cast<int64_t>(std::floor(std::min(y0, y1))) - margin - 1,
          std::max(x0, x1) + margin, static_cast<int64_t>(std::ceil(std::max(y0, y1))) + margin + 1};
}

Reach ParallelogramReach(const TRect& r) {
  const Parallelogram g(r);
  // The 3 extra columns are those SlantBorder accepts beyond the ends of a side, and the margin of
  // 4 exceeds its distance limit of 3.
  Reach reach = SlantReach(RectOf(g.A, g.A2), static_cast<int64_t>(r.Left) - 3, static_cast<int64_t>(g.A2.X) + 3, 4);
  return Union(reach,
               SlantReach(RectOf(g.C, g.C2), static_cast<int64_t>(g.C2.X) - 3, static_cast<int64_t>(r.Right) + 3, 4));
}

// Shared by the Document's wave and the Page's lower edges: curve(x) over L − 3..R + 3 lies
// within the straight part's extremes plus a swing of at most swing.
template <typename Curve>
Reach CurveReach(const TRect& r, Curve curve, Real swing, Real middle) {
  const int64_t x0 = static_cast<int64_t>(r.Left) - 3, x1 = static_cast<int64_t>(r.Right) + 3;
  // A straight line has its extremes at the ends, and a line with one bend has them at the ends or
  // the bend; middle supplies the value at the bend. swing then allows for what curve leaves out,
  // such as the Document's sine term.
  Real lo = std::min({curve(x0), curve(x1), middle}) - swing;
  Real hi = std::max({curve(x0), curve(x1), middle}) + swing;
  return {std::min(x0, x1) - 1, static_cast<int64_t>(std::floor(lo)) - 5, std::max(x0, x1) + 1,
          static_cast<int64_t>(std::ceil(hi)) + 5};
}

}  // namespace

const TUserBlock* UserBlockOf(const Block& block, const TUserBlockList* list) {
  // Testing the kind first keeps the index below from going negative; the first user block kind
  // has index 0.
  if (block.Kind < bkFirstUserBlock || !list) return nullptr;
  return list->GetBlock(block.Kind - bkFirstUserBlock);
}

bool BlockContains(const Block& block, const TUserBlock* user, TPoint p) {
  const TRect& r = block.Rect;
  switch (block.Kind) {
    case bkEllipse: {
      if (!NearRect(r, p, 1)) return false;
      // The half-axes are squared in the sum, so swapped corners give the same ellipse. A flat
      // ellipse contains nothing, because EllipseSum refuses a zero half-axis.
      const TPoint c = MidPoint({r.Left, r.Top}, {r.Right, r.Bottom});
      Real sum;
      return EllipseSum(static_cast<Real>(p.X) - c.X, static_cast<Real>(p.Y) - c.Y,
                        (static_cast<Real>(r.Right) - r.Left) / 2, (static_cast<Real>(r.Bottom) - r.Top) / 2, sum) &&
             sum < 1;
    }
    case bkRhomb:
      return InRhomb(r, p);
    case bkParallelogram:
      return InParallelogram(r, p);
    case bkDocument:
      // Down to a quarter of the height above Bottom the wave need not be consulted, which also
      // lets a Document without width be hit there. Lower points need Wave, which divides by the
      // width.
      return r.Left <= p.X && p.X <= r.Right && p.Y >= r.Top &&
             (p.Y <= r.Bottom - (static_cast<Real>(r.Bottom) - r.Top) / 4 ||
              (r.Right != r.Left && p.Y <= Wave(r, p.X)));
    case bkPage:
      // The upper rectangle still answers for a page without width, which InPageLower always
      // refuses.
      return NearRect(r, p, 0) && (PointInRect(p, {r.Left, r.Top, r.Right, PageSplit(r)}) || InPageLower(r, p));
    default:
      // A user block whose definition is missing is hit by its rectangle.
      if (IsUserBlockKind(block.Kind) && user) return user->IsPointIn(r, p);
      return PointInRect(p, r);
  }
}

bool LinkContains(TPoint p1, TPoint p2, TPoint p) {
  const int64_t dx = std::abs(static_cast<int64_t>(p1.X) - p2.X), dy = std::abs(static_cast<int64_t>(p1.Y) - p2.Y);
  const TRect line = RectOf(p1, p2);
  // The distance is measured along the axis in which the link extends less, so a steep link is as
  // easy to hit as a flat one. For a link from (0,0) to (100,50), the line is at y = 20 in column
  // 40: (40,22) hits and (40,23) misses.
  if (dx > dy)
    return static_cast<int64_t>(Min(p1.X, p2.X)) - 3 <= p.X && p.X <= static_cast<int64_t>(Max(p1.X, p2.X)) + 3 &&
           std::abs(static_cast<int64_t>(YOnLine(p.X, line)) - p.Y) < 3;
  // A link of no length has no line to measure across from; its end point stands in.
  const int64_t across = dy == 0 ? p1.X : XOnLine(p.Y, line);
  return static_cast<int64_t>(Min(p1.Y, p2.Y)) - 3 <= p.Y && p.Y <= static_cast<int64_t>(Max(p1.Y, p2.Y)) + 3 &&
         std::abs(across - p.X) < 3;
}

bool BlockMeetsArea(const Block& block, const TRect& area) {
  const TRect& r = block.Rect;
  const TPoint areaCorners[4] = {
      {area.Left, area.Top}, {area.Right, area.Top}, {area.Left, area.Bottom}, {area.Right, area.Bottom}};
  switch (block.Kind) {
    case bkRhomb: {
      const Rhomb m(r);
      // Corners are checked both ways: a small shape may lie inside the area, or a small area
      // inside the shape.
      for (TPoint v : {m.Top, m.Left, m.Right, m.Bottom})
        if (PointInRect(v, area)) return true;
      for (TPoint c : areaCorners)
        if (InRhomb(r, c)) return true;
      return false;
    }
    case bkParallelogram: {
      const Parallelogram g(r);
      for (TPoint v : {g.A, g.A2, g.C, g.C2})
        if (PointInRect(v, area)) return true;
      for (TPoint c : areaCorners)
        if (InParallelogram(r, c)) return true;
      return false;
    }
    case bkPoint:
      // Only the top left corner counts for a Point; the size of its rectangle is ignored.
      return PointInRect({r.Left, r.Top}, area);
    case bkPage: {
      const TRect upper{r.Left, r.Top, r.Right, PageSplit(r)};
      // The middle of the bottom side. The sum is taken in Real, as two large int coordinates
      // could overflow.
      const TPoint tip{static_cast<int32_t>(Trunc((static_cast<Real>(r.Left) + r.Right) * 0.5L)), r.Bottom};
      // The area's top corners are enough for the lower part, since PageEdge limits it only from
      // below: moving up a column from an inside point stays inside until the page's top.
      return RectsMeet(upper, area) || PointInRect(tip, area) || InPageLower(r, {area.Left, area.Top}) ||
             InPageLower(r, {area.Right, area.Top});
    }
    default:
      // Kinds without a case of their own answer by their rectangle, so an area in the empty
      // corner of an ellipse's rectangle still meets it.
      return RectsMeet(r, area);
  }
}

bool LinkMeetsArea(TPoint p1, TPoint p2, const TRect& area) {
  // Three lines from this corner suffice when neither end is inside. A link passing through
  // crosses two sides; if these are not the top or the left, they are the right and the bottom,
  // and the link then cuts the diagonal.
  const TPoint topLeft{area.Left, area.Top};
  return PointInRect(p1, area) || PointInRect(p2, area) || Crosses(p1, p2, topLeft, {area.Right, area.Top}) ||
         Crosses(p1, p2, topLeft, {area.Right, area.Bottom}) || Crosses(p1, p2, topLeft, {area.Left, area.Bottom});
}

bool BlockBorderAt(const Block& block, const TUserBlock* user, TPoint p, TPoint& snap) {
  const TRect& r = block.Rect;
  switch (block.Kind) {
    case bkSquare:
    case bkProcess:
      return RectBorder(r, p, snap);
    // The margin must exceed the 2 units by which EllipseBorder widens the ellipse, as its centre
    // is also rounded to a whole point.
    case bkEllipse:
      return NearRect(r, p, 4) && EllipseBorder(r, p, snap);
    case bkRhomb:
      return RhombBorder(r, p, snap);
    case bkParallelogram:
      return NearSpan(r, p, 3) && ParallelogramBorder(r, p, snap);
    case bkComment:
      return CommentBorder(r, p, snap);
    case bkDocument:
      return DocumentBorder(r, p, snap);
    case bkPage:
      return NearSpan(r, p, 3) && PageBorder(r, p, snap);
    default: {
      // Point and Text take no links, and neither does a user block without its definition.
      if (!IsUserBlockKind(block.Kind) || !user) return false;
      bool found = false;
      // The definition writes to this local point, so a miss can't disturb the caller's snap.
      TPoint at{};
      user->BorderOfPoint(r, p, found, at);
      if (found) snap = at;
      return found;
    }
  }
}

bool LinkBorderAt(TPoint p1, TPoint p2, TPoint p, TPoint& snap) {
  const int lo = Min(p1.Y, p2.Y), hi = Max(p1.Y, p2.Y);
  // An upright link has no single y for a column, so it is measured across instead.
  if (p1.X == p2.X) {
    if (!(static_cast<int64_t>(lo) - 3 <= p.Y && p.Y <= static_cast<int64_t>(hi) + 3 &&
          std::abs(static_cast<int64_t>(p1.X) - p.X) <= 3))
      return false;
    snap = {p.X, Clamp(p.Y, lo, hi)};
    return true;
  }
  if (!(static_cast<int64_t>(Min(p1.X, p2.X)) - 3 <= p.X && p.X <= static_cast<int64_t>(Max(p1.X, p2.X)) + 3))
    return false;
  // The distance is taken up or down at every slope, unlike in LinkContains. For a link from (0,0)
  // to (10,100), the point (6,50) compares with y = 60 and is not found, though LinkContains
  // accepts it.
  const int y = YOnLine(p.X, RectOf(p1, p2));
  if (std::abs(static_cast<int64_t>(y) - p.Y) >= 3) return false;
  snap = {p.X, y};
  return true;
}

uint8_t BlockHandleAt(const Block& block, TPoint p) {
  const TRect& r = block.Rect;
  // The margin equals the tolerance in Near.
  if (!NearRect(r, p, 1)) return 0;
  const Real L = r.Left, T = r.Top, R = r.Right, B = r.Bottom;
  const TPoint m = MidPoint({r.Left, r.Top}, {r.Right, r.Bottom});
  struct Handle {
    uint8_t No;
    Real X, Y;
  };
  // Handles of a tiny block can overlap, and the earliest in the list then wins. The numbers run
  // clockwise from 1 at the top middle to 8 at the top left, whatever the order of the list.
  auto first = [&](std::initializer_list<Handle> handles) -> uint8_t {
    for (const Handle& h : handles)
      if (Near(p, h.X, h.Y)) return h.No;
    return 0;
  };
  switch (block.Kind) {
    case bkPoint:
      return 0;
    case bkEllipse:
    case bkRhomb:
    case bkPage:
      return first({{7, L, Real(m.Y)}, {1, Real(m.X), T}, {3, R, Real(m.Y)}, {5, Real(m.X), B}});
    case bkParallelogram: {
      // The same sixths as in Parallelogram, so the handles sit on its corners and sides. For a
      // rectangle from (0,0) to (60,40), x1 = 10, x2 = 50 and ym = 20, which puts handle 7 at
      // (5,20), 1 at (35,0), 3 at (55,20) and 5 at (25,40).
      const Real x1 = Round(L * 5 / 6 + R / 6), x2 = Round(L / 6 + R * 5 / 6), ym = Round((T + B) * 0.5L);
      return first({{6, L, B},
                    {7, Real(Round((x1 + L) * 0.5L)), ym},
                    {8, x1, T},
                    {1, (x1 + R) / 2, T},
                    {2, R, T},
                    {3, Real(Round((x2 + R) * 0.5L)), ym},
                    {4, x2, B},
                    {5, (x2 + L) / 2, B}});
    }
    default:
      return first({{8, L, T},
                    {1, Real(m.X), T},
                    {2, R, T},
                    {3, R, Real(m.Y)},
                    {4, R, B},
                    {5, Real(m.X), B},
                    {6, L, B},
                    {7, L, Real(m.Y)}});
  }
}

int LinkEndUnder(TPoint p1, TPoint p2, bool endOnPoint1, bool endOnPoint2, TPoint p) {
  auto close = [&](TPoint q) {
    return std::abs(static_cast<int64_t>(q.X) - p.X) <= 1 && std::abs(static_cast<int64_t>(q.Y) - p.Y) <= 1;
  };
  // Refuses distant points in 64-bit arithmetic before Distance is called.
  if (!close(p1) && !close(p2)) return 0;
  int end = 0;
  bool onPoint = false;
  if (Distance(p, p1) <= 1) end = 1, onPoint = endOnPoint1;
  // When both ends are under p the second replaces the first, along with its flag. If that second
  // end lies on a Point block the answer is 0, even when the first end does not.
  if (Distance(p, p2) <= 1) end = 2, onPoint = endOnPoint2;
  return onPoint ? 0 : end;
}

Reach BlockReach(const Block& block, const TUserBlock* user) {
  const TRect& r = block.Rect;
  // The border tests accept points up to 3 units outside the rectangle; 4 leaves one to spare.
  Reach reach = Around(r.Left, r.Top, r.Right, r.Bottom, 4);
  const Real h = static_cast<Real>(r.Bottom) - r.Top;
  switch (block.Kind) {
    case bkParallelogram:
      return Union(reach, ParallelogramReach(r));
    case bkDocument:
      // The curve below divides by the width, and without one the border and containment tests
      // skip the wave too.
      if (r.Right == r.Left) return reach;
      return Union(
          reach,
          CurveReach(
              r, [&](Real x) { return r.Bottom - (h / 4) * ((x - r.Left) / (static_cast<Real>(r.Right) - r.Left)); },
              std::fabs(h) / 16, r.Bottom));
    case bkPage:
      if (r.Right == r.Left) return reach;
      return Union(reach, CurveReach(
                              r, [&](Real x) { return PageEdge(r, x); }, 0, r.Bottom));
    default:
      break;
  }
  if (!IsUserBlockKind(block.Kind)) return reach;
  if (user)
    for (int j = 1; j <= user->Count; ++j) {
      const TPoint q = user->Points[j];
      if (q.X < 0 || q.X > 255 || q.Y < 0 || q.Y > 255) return kEverywhere;
    }
  // Any outline of percent points 0..255; a slanted edge is measured up to 3 units beyond its
  // ends, where a steep one climbs at most 3 times the outline's height.
  const TPoint a = TUserBlock::MapPoint(r, {0, 0}), b = TUserBlock::MapPoint(r, {255, 255});
  // The height of the mapped outline, with 2 units added for rounding. An outline 50 high gives
  // 52, so the reach grows by 156 both upwards and downwards on top of the margin of 5.
  const int64_t span = std::abs(static_cast<int64_t>(b.Y) - a.Y) + 2;
  const Reach outline = Around(a.X, a.Y, b.X, b.Y, 5);
  return Union(reach, {outline.Left, outline.Top - 3 * span, outline.Right, outline.Bottom + 3 * span});
}

Reach LinkReach(TPoint p1, TPoint p2) {
  // A steep link is measured across up to 3 rows beyond its ends, where the line has moved at most
  // 3 columns further. With the 2 units of distance and a unit for rounding that makes 6, which 7
  // covers.
  Reach reach = Around(p1.X, p1.Y, p2.X, p2.Y, 7);
  if (p1.X == p2.X) return reach;
  const TRect line = RectOf(p1, p2);
  return Union(
      reach, SlantReach(line, static_cast<int64_t>(Min(p1.X, p2.X)) - 3, static_cast<int64_t>(Max(p1.X, p2.X)) + 3, 4));
}

// FSlope reads FUpright, so FUpright must stay declared before it in the class. An upright link
// gets slope 0 instead of a division by zero, and Over returns before using it.
LinkColumns::LinkColumns(TPoint p1, TPoint p2, const Reach& whole)
    : FWhole(whole),
      FUpright(p1.X == p2.X),
      FMinX(Min(p1.X, p2.X)),
      FMaxX(Max(p1.X, p2.X)),
      FX1(p1.X),
      FY1(p1.Y),
      FSlope(FUpright ? 0 : (static_cast<double>(p2.Y) - p1.Y) / (static_cast<double>(p2.X) - p1.X)) {}
