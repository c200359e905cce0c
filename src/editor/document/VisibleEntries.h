// The walk over the entries a window shows: every block whose rectangle meets the view and
// every link whose line meets it, in list order, which is drawing order.
#pragma once
#include "LinkPoints.h"
#include "Vorm.h"

#include <algorithm>

// view is in document units. drawBlock(entry, data) and drawLink(entry, data, end1, end2) are
// called for each, the link's end points in document units. points keeps its storage between
// walks, so a repaint does not allocate.
template <typename DrawBlockFn, typename DrawLinkFn>
void ForEachVisibleEntry(const TVorm& vorm, const TRect& view, TLinkPoints& points, DrawBlockFn drawBlock,
                         DrawLinkFn drawLink) {
  auto meets = [&view](const TRect& r) {
    return std::min(r.Left, r.Right) <= view.Right && std::max(r.Left, r.Right) >= view.Left &&
           std::min(r.Top, r.Bottom) <= view.Bottom && std::max(r.Top, r.Bottom) >= view.Top;
  };
  points.Measure(vorm);
  const int count = vorm.GetCount();
  for (int i = 0; i < count; ++i) {
    const TVormObj* entry = vorm.GetItem(i);
    if (entry->IsBlock()) {
      const Block& data = entry->AsBlock()->Data;
      if (meets(data.Rect)) drawBlock(entry, data);
    } else {
      if (!meets(points.Box(i))) continue;
      const TPoint p1 = points.End1(i), p2 = points.End2(i);
      if (meets({p1.X, p1.Y, p2.X, p2.Y})) drawLink(entry, entry->AsLink()->Data, p1, p2);
    }
  }
}
