// The walk over the entries a window shows: every block whose rectangle meets the view and
// every link whose end points' box meets it, in list order, which is drawing order.
#pragma once
#include "Vorm.h"

// view is in document units. drawBlock(entry, data) and drawLink(entry, data, end1, end2) are
// called for each, the link's end points in document units.
template <typename DrawBlockFn, typename DrawLinkFn>
void ForEachVisibleEntry(const TVorm& vorm, const TRect& view, DrawBlockFn drawBlock, DrawLinkFn drawLink) {
  vorm.ForEachInArea(view, [&](const TVormObj* entry, TPoint end1, TPoint end2) {
    if (entry->IsBlock())
      drawBlock(entry, entry->AsBlock()->Data);
    else
      drawLink(entry, entry->AsLink()->Data, end1, end2);
  });
}
