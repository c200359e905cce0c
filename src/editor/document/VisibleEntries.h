// The walk over the entries a window shows: every block whose rectangle meets the view and
// every link whose line meets it, in list order, which is drawing order.
#pragma once
#include "EntryBoxTable.h"
#include "Vorm.h"

#include <algorithm>

// view is in document units. drawBlock(entry, data) and drawLink(entry, data, end1, end2) are
// called for each, the link's end points in document units.
template <typename DrawBlockFn, typename DrawLinkFn>
void ForEachVisibleEntry(const TVorm& vorm, const TRect& view, EntryBoxTable& boxes, DrawBlockFn drawBlock,
                         DrawLinkFn drawLink) {
  auto meets = [&view](const TRect& r) {
    return std::min(r.Left, r.Right) <= view.Right && std::max(r.Left, r.Right) >= view.Left &&
           std::min(r.Top, r.Bottom) <= view.Bottom && std::max(r.Top, r.Bottom) >= view.Top;
  };
  // A link's end lies inside the rectangle of the block it is on, or inside the box of the link
  // it hangs on. The links' boxes, kept as the walk goes, tell which links to draw without
  // following chains of links again and again.
  boxes.Reset(vorm.GetCount());
  auto boxOf = [&](const TVormObj* end, TPoint pos) -> TRect {
    if (end && end->IsBlock()) return end->AsBlock()->Data.Rect;
    if (const TRect* box = boxes.Find(end)) return *box;
    const TPoint p = vorm.EndPoint(pos, end);
    return {p.X, p.Y, p.X, p.Y};
  };
  const int count = vorm.GetCount();
  for (int i = 0; i < count; ++i) {
    const TVormObj* entry = vorm.GetItem(i);
    if (entry->IsBlock()) {
      const Block& data = entry->AsBlock()->Data;
      if (meets(data.Rect)) drawBlock(entry, data);
    } else {
      const Link& data = entry->AsLink()->Data;
      const TRect a = boxOf(data.End1, data.Pos1);
      const TRect b = boxOf(data.End2, data.Pos2);
      const TRect box{std::min({a.Left, a.Right, b.Left, b.Right}), std::min({a.Top, a.Bottom, b.Top, b.Bottom}),
                      std::max({a.Left, a.Right, b.Left, b.Right}), std::max({a.Top, a.Bottom, b.Top, b.Bottom})};
      boxes.Add(entry, box);
      if (!meets(box)) continue;
      const TPoint p1 = vorm.EndPoint(data.Pos1, data.End1);
      const TPoint p2 = vorm.EndPoint(data.Pos2, data.End2);
      if (meets({p1.X, p1.Y, p2.X, p2.Y})) drawLink(entry, data, p1, p2);
    }
  }
}
