// Changes made in place to the geometry of entries the diagram already holds.
#include "Vorm.h"

void TVorm::SetBlockRect(TVormObj* block, const TRect& rect) {
  block->AsBlock()->Data.Rect = rect;
  GeometryChanged();
}

void TVorm::MoveBlocks(const std::vector<TVormObj*>& entries, TPoint offset) {
  for (TVormObj* e : entries) {
    if (!e->IsBlock()) continue;
    TRect& r = e->AsBlock()->Data.Rect;
    r = {r.Left + offset.X, r.Top + offset.Y, r.Right + offset.X, r.Bottom + offset.Y};
  }
  GeometryChanged();
}

void TVorm::SetLinkEnd(TVormObj* link, bool end1, TVormObj* target, TPoint pos) {
  Link& l = link->AsLink()->Data;
  (end1 ? l.End1 : l.End2) = target;
  (end1 ? l.Pos1 : l.Pos2) = pos;
  GeometryChanged();
}
