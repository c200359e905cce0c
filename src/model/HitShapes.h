// What each block kind and a link answer to the hit tests, one entry at a time. The diagram's hit
// tests try them in list order; their reach bounds where a point test can say yes, for the index.
#pragma once
#include "Geometry.h"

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
// The part of whole, the link's LinkReach, over the columns x0..x1: a long slanted link passes
// through far fewer places than its bounding box holds. Left > Right when nothing there can be hit.
Reach LinkReachOver(TPoint p1, TPoint p2, const Reach& whole, int64_t x0, int64_t x1);
