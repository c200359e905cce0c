// What each block kind and a link answer to the hit tests, one entry at a time. The diagram's hit
// tests try them in list order; their reach bounds where a point test can say yes, for the index.
#pragma once
#include "Geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

struct Block;
class TUserBlock;
class TUserBlockList;

// The user block a block of kind 15 and above shows, or null when its definition is missing.
const TUserBlock* UserBlockOf(const Block& block, const TUserBlockList* list);

// ObjectAt.
bool BlockContains(const Block& block, const TUserBlock* user, TPoint p);
bool LinkContains(TPoint p1, TPoint p2, TPoint p);

// NextInRect; area is normalised.
bool BlockMeetsArea(const Block& block, const TRect& area);
bool LinkMeetsArea(TPoint p1, TPoint p2, const TRect& area);
// Whether the box of r, whose corners may come in any order, meets area, which is normalised.
inline bool BoxMeetsArea(const TRect& r, const TRect& area) {
  return std::min(r.Left, r.Right) <= area.Right && std::max(r.Left, r.Right) >= area.Left &&
         std::min(r.Top, r.Bottom) <= area.Bottom && std::max(r.Top, r.Bottom) >= area.Top;
}

// BorderOfPoint: snap is written only when the outline is found.
bool BlockBorderAt(const Block& block, const TUserBlock* user, TPoint p, TPoint& snap);
bool LinkBorderAt(TPoint p1, TPoint p2, TPoint p, TPoint& snap);

// HandleAt: the handle number, or 0.
uint8_t BlockHandleAt(const Block& block, TPoint p);

// LinkEndAt for one link whose ends lie at p1 and p2: 1 or 2 for the end under p, 0 for none.
// endOnPoint1/2 tell whether that end lies on a Point block, which is never reported.
int LinkEndUnder(TPoint p1, TPoint p2, bool endOnPoint1, bool endOnPoint2, TPoint p);

// A rectangle (all sides included) outside which none of the point tests above can say yes.
struct Reach {
  int64_t Left, Top, Right, Bottom;
};
// Depends on the block's Kind and Rect only, not on the user-block list (its outlines may
// change); an outline with percent points beyond 0..255 reaches everywhere.
Reach BlockReach(const Block& block, const TUserBlock* user);
Reach LinkReach(TPoint p1, TPoint p2);
// The parts of whole, the reach of the link from p1 to p2, over columns: a long slanted link
// passes through far fewer places than its bounding box holds. Its slope is worked out once for
// all the columns of a link.
class LinkColumns {
public:
  LinkColumns(TPoint p1, TPoint p2, const Reach& whole);
  // Over the columns x0..x1; Left > Right when nothing there can be hit.
  Reach Over(int64_t x0, int64_t x1) const {
    Reach r{std::max(x0, FWhole.Left), FWhole.Top, std::min(x1, FWhole.Right), FWhole.Bottom};
    if (r.Left > r.Right || FUpright) return r;
    // Every point a test can find lies within 7 units up or down of the line at some x' no more
    // than 4 units beside it (XOnLine measures across, and rounds), with x' at most 6 beyond the
    // ends; the line is straight, so its extremes over an interval sit at the interval's ends.
    const double a = static_cast<double>(std::max<int64_t>(x0 - 4, FMinX - 6));
    const double b = static_cast<double>(std::min<int64_t>(x1 + 4, FMaxX + 6));
    if (a > b) return {1, 0, 0, 0};
    const double ya = FY1 + FSlope * (a - FX1), yb = FY1 + FSlope * (b - FX1);
    r.Top = std::max(r.Top, static_cast<int64_t>(std::floor(std::min(ya, yb))) - 8);
    r.Bottom = std::min(r.Bottom, static_cast<int64_t>(std::ceil(std::max(ya, yb))) + 8);
    return r;
  }

private:
  Reach FWhole;
  bool FUpright;
  int64_t FMinX, FMaxX;
  double FX1, FY1, FSlope;
};
