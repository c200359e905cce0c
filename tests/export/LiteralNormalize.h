// The four link passes exactly as the procedure reads: a scan from the first entry, and a new
// scan after every change, on the diagram's own operations. Slow on purpose; the tests hold the
// real passes against it.
#pragma once
#include "Flow.h"
#include "Func.h"
#include "Vorm.h"

#include <string>
#include <vector>

namespace literal {

// A link's end may be null, and null counts as not being a point.
inline bool IsPoint(const TVormObj* e) { return e && e->IsBlock() && e->AsBlock()->Data.Kind == bkPoint; }
inline Link& LinkAt(TVorm& v, int i) { return v.GetItem(i)->AsLink()->Data; }
// For a link whose ends trade places: styles 1 and 2 swap so the arrowhead stays on the same
// object, and other styles are kept.
inline uint8_t Reverse(uint8_t s) { return s == 1 ? 2 : s == 2 ? 1 : s; }

// Collapses each link between two points: the End1 point stays and takes over what was attached to
// the link and to the other point. Every round removes a link, so the rounds come to an end.
inline void MergeLinkedPoints(TVorm& v) {
  for (bool changed = true; changed;) {
    changed = false;
    for (int i = 0; i < v.GetCount(); ++i) {
      TVormObj* e = v.GetItem(i);
      if (!e->IsLink()) continue;
      Link& l = e->AsLink()->Data;
      if (!IsPoint(l.End1) || !IsPoint(l.End2)) continue;
      TVormObj* p1 = l.End1;
      TVormObj* p2 = l.End2;
      // Mark 1 makes MergeBendPoints keep this point, since links that hung on the vanishing link
      // now meet here. The check has to come before the loop below, which leaves no such link to
      // find.
      if (v.FindLinkTo(nullptr, e) >= 0) p1->AsBlock()->Data.Mark = 1;
      // Each turn moves one end, so a link with both ends on e is found twice.
      for (int h; (h = v.FindLinkTo(nullptr, e)) >= 0;)
        (LinkAt(v, h).End1 == e ? LinkAt(v, h).End1 : LinkAt(v, h).End2) = p1;
      if (p2 != p1) {
        for (int h; (h = v.FindLinkTo(nullptr, p2)) >= 0;)
          (LinkAt(v, h).End1 == p2 ? LinkAt(v, h).End1 : LinkAt(v, h).End2) = p1;
        if (p2->AsBlock()->Data.Mark == 1) p1->AsBlock()->Data.Mark = 1;
      }
      l.End1 = l.End2 = nullptr;
      v.Remove(e);
      if (p2 != p1) v.Remove(p2);
      changed = true;
      break;
    }
  }
}

// Moves links hung on half over to n; place turns a position on half into one on n. A link that
// CanAttach refuses stays where it is.
template <typename Place>
void Rehang(TVorm& v, TVormObj* half, TVormObj* n, Place place) {
  for (int h = v.FindLinkTo(nullptr, half); h >= 0; h = v.FindLinkTo(v.GetItem(h), half)) {
    if (!v.CanAttach(v.GetItem(h), n)) continue;
    Link& hl = LinkAt(v, h);
    if (hl.End1 == half) {
      hl.End1 = n;
      hl.Pos1 = place(hl.Pos1);
    } else {
      hl.End2 = n;
      hl.Pos2 = place(hl.Pos2);
    }
  }
}

// Joins the first two links, in list order, of a point without Mark 1 into one link between their
// far ends. A point with no link or just one is removed without a replacement. Each branch takes
// the point out of the list, so the rounds end.
inline void MergeBendPoints(TVorm& v) {
  for (bool changed = true; changed;) {
    changed = false;
    for (int i = 0; i < v.GetCount(); ++i) {
      TVormObj* p = v.GetItem(i);
      if (!IsPoint(p) || p->AsBlock()->Data.Mark == 1) continue;
      changed = true;
      const int i1 = v.FindLinkTo(nullptr, p);
      if (i1 < 0) {
        v.Remove(p);
        break;
      }
      TVormObj* l1 = v.GetItem(i1);
      Link& first = l1->AsLink()->Data;
      if (v.FindLinkTo(l1, p) < 0) {
        if (first.End1 != first.End2) (first.End1 == p ? first.End2 : first.End1) = nullptr;
        v.Remove(p);
        break;
      }
      TVormObj* n = v.GetItem(v.Add(TVormItem::OfLink(Link{})));
      Link& merged = n->AsLink()->Data;
      if (first.End1 == p) {
        merged.End1 = first.End2;
        merged.Pos1 = first.Pos2;
        first.End2 = nullptr;
        // The merged link starts at the far end, against the direction of first. If first goes
        // from p to A with style 1, merged starts at A and needs style 2 to keep the arrowhead
        // there.
        merged.Style = Reverse(first.Style);
      } else {
        merged.End1 = first.End1;
        merged.Pos1 = first.Pos1;
        first.End1 = nullptr;
        merged.Style = first.Style;
      }
      // The first link becomes the lower half of the merged one: position 40000 turns into 20000.
      Rehang(v, l1, n, [](TPoint pos) { return ScalePoint(pos, 0.5L); });
      TVormObj* l2 = v.GetItem(v.FindLinkTo(l1, p));
      Link& second = l2->AsLink()->Data;
      TVormObj* last = FarEnd(second, p);
      if (last && last->IsLink() && !v.CanAttach(n, last)) {
        v.Remove(n);
        if (v.IndexOf(p) >= 0) v.Remove(p);
        break;
      }
      if (second.End1 == p) {
        merged.End2 = second.End2;
        merged.Pos2 = second.Pos2;
        second.End2 = nullptr;
        // The first link's direction wins; the second is consulted only when the merged style is
        // still 0 or 3.
        if (merged.Style == 0 || merged.Style == 3) merged.Style = second.Style;
      } else {
        merged.End2 = second.End1;
        merged.Pos2 = second.Pos1;
        second.End1 = nullptr;
        if ((merged.Style == 0 || merged.Style == 3) && (second.Style == 1 || second.Style == 2))
          merged.Style = Reverse(second.Style);
      }
      // The second link fills the upper half: 0 turns into 32766 and 40000 into 52766.
      Rehang(v, l2, n, [](TPoint pos) { return AddPoints({32766, 32766}, ScalePoint(pos, 0.5L)); });
      v.Remove(p);
      break;
    }
  }
}

// Cuts a link that carries other links at its middle: a new point goes there, and the carried
// links end on it instead. Both halves keep the style, so a direction runs on through the point.
inline void SplitJoinedLinks(TVorm& v) {
  const TPoint middle{32767, 32767};
  for (bool changed = true; changed;) {
    changed = false;
    for (int i = 0; i < v.GetCount(); ++i) {
      TVormObj* e = v.GetItem(i);
      if (!e->IsLink() || v.FindLinkTo(nullptr, e) < 0) continue;
      const TPoint m = v.EndPoint(middle, e);
      Block b;
      b.Kind = bkPoint;
      b.Rect = {m.X, m.Y, m.X + 2, m.Y + 2};
      v.Insert(0, TVormItem::OfBlock(b));
      TVormObj* p = v.GetItem(0);
      Link& l = e->AsLink()->Data;
      Link half;
      half.Style = l.Style;
      half.End1 = l.End1;
      half.Pos1 = l.Pos1;
      half.End2 = p;
      half.Pos2 = middle;
      v.Add(TVormItem::OfLink(half));
      // The old End1 must already be copied into half, because e now keeps only the stretch from
      // the point to End2.
      l.End1 = p;
      l.Pos1 = middle;
      for (int h; (h = v.FindLinkTo(nullptr, e)) >= 0;) {
        Link& hl = LinkAt(v, h);
        if (hl.End1 == e) {
          hl.End1 = p;
          hl.Pos1 = middle;
        } else {
          hl.End2 = p;
          hl.Pos2 = middle;
        }
      }
      changed = true;
      break;
    }
  }
}

// Removes each point by leading its other links straight to the target of its first outgoing link.
// A point without an outgoing link reports an error and ends the whole pass, leaving the later
// points in place.
inline void RemoveJunctionPoints(TVorm& v, std::vector<std::string>& errors) {
  for (bool changed = true; changed;) {
    changed = false;
    for (int i = 0; i < v.GetCount(); ++i) {
      TVormObj* p = v.GetItem(i);
      if (!IsPoint(p)) continue;
      TVormObj* o = nullptr;
      for (int k = v.FindLinkTo(nullptr, p); k >= 0 && !o; k = v.FindLinkTo(v.GetItem(k), p))
        if (LinkLeaves(LinkAt(v, k), p)) o = v.GetItem(k);
      if (!o) {
        errors.push_back("No outgoing link");
        return;
      }
      TVormObj* t = FarEnd(o->AsLink()->Data, p);
      if (v.FindLinkTo(nullptr, o) >= 0) continue;
      for (int k = v.FindLinkTo(nullptr, p); k >= 0; k = v.FindLinkTo(v.GetItem(k), p)) {
        TVormObj* x = v.GetItem(k);
        if (x == o || (t && t->IsLink() && !v.CanAttach(x, t))) continue;
        Link& xl = x->AsLink()->Data;
        if (xl.End1 == p) {
          // The end now rests on the middle of the target's top edge, and the style puts the
          // arrowhead there: 2 points at End1, 1 at End2.
          xl.End1 = t;
          xl.Pos1 = {32767, 0};
          xl.Style = 2;
        } else {
          xl.End2 = t;
          xl.Pos2 = {32767, 0};
          xl.Style = 1;
        }
      }
      o->AsLink()->Data.End1 = o->AsLink()->Data.End2 = nullptr;
      v.Remove(o);
      v.Remove(p);
      changed = true;
      break;
    }
  }
}

// The four in order, as the export runs them.
inline void NormalizeLinks(TVorm& v, std::vector<std::string>& errors) {
  // The order matters: the first pass sets the marks the second reads, and the last skips points
  // whose outgoing link still carries links, which the third has cleared.
  MergeLinkedPoints(v);
  MergeBendPoints(v);
  SplitJoinedLinks(v);
  RemoveJunctionPoints(v, errors);
}

}  // namespace literal
