// Changes made in place to the geometry of entries the diagram already holds.
#include "EntryNumbers.h"
#include "HitIndex.h"
#include "Vorm.h"

void TVorm::SetBlockRect(TVormObj* block, const TRect& rect) {
  block->AsBlock()->Data.Rect = rect;
  GeometryChangedAt({block});
}

void TVorm::SetBlockRects(const std::vector<std::pair<TVormObj*, TRect>>& changes) {
  std::vector<const TVormObj*> changed;
  changed.reserve(changes.size());
  for (const auto& [block, rect] : changes) {
    block->AsBlock()->Data.Rect = rect;
    changed.push_back(block);
  }
  GeometryChangedAt(changed);
}

void TVorm::MoveBlocks(const std::vector<TVormObj*>& entries, TPoint offset) {
  std::vector<const TVormObj*> changed;
  for (TVormObj* e : entries) {
    if (!e->IsBlock()) continue;
    TRect& r = e->AsBlock()->Data.Rect;
    r = {r.Left + offset.X, r.Top + offset.Y, r.Right + offset.X, r.Bottom + offset.Y};
    changed.push_back(e);
  }
  GeometryChangedAt(changed);
}

void TVorm::SetLinkEnd(TVormObj* link, bool end1, TVormObj* target, TPoint pos) {
  SetLinkEnds({{link, end1, target, pos}});
}

void TVorm::SetLinkEnds(const std::vector<LinkEndChange>& changes) {
  std::vector<const TVormObj*> changed;
  changed.reserve(changes.size());
  for (const LinkEndChange& c : changes) {
    Link& l = c.Link->AsLink()->Data;
    (c.End1 ? l.End1 : l.End2) = c.Target;
    (c.End1 ? l.Pos1 : l.Pos2) = c.Pos;
    changed.push_back(c.Link);
  }
  GeometryChangedAt(changed);
}

// The index is kept and told which entries moved; without an index yet, it is made when next
// needed.
void TVorm::GeometryChangedAt(const std::vector<const TVormObj*>& changed) {
  if (changed.empty()) return;
  FLinkPointsMeasured = false;
  if (!FHitIndex) return;
  const int count = GetCount();
  // Only the links that links hang on can move others: they alone join the changed entries in
  // the table looked up, which stays small when many links hang on a few.
  EntryNumbers hungOn;
  for (int i = 0; i < count; ++i)
    if (const TVormObj* e = Items[i].get(); e->IsLink())
      for (const TVormObj* end : {e->AsLink()->Data.End1, e->AsLink()->Data.End2})
        if (end && end->IsLink()) hungOn.Insert(end, 0);
  EntryNumbers affected(changed.size());
  for (const TVormObj* e : changed) affected.Insert(e, 0);
  std::vector<char> listed(count, 0);
  // Links mostly come after what they hang on; a pass that still finds new links goes again.
  for (bool grew = true; grew;) {
    grew = false;
    for (int i = 0; i < count; ++i) {
      if (listed[i]) continue;
      const TVormObj* e = Items[i].get();
      bool moves = affected.Contains(e);
      if (!moves && e->IsLink()) {
        const Link& l = e->AsLink()->Data;
        moves = affected.Contains(l.End1) || affected.Contains(l.End2);
        if (moves && hungOn.Contains(e)) {
          affected.Insert(e, 0);
          grew = true;
        }
      }
      listed[i] = moves;
    }
  }
  std::vector<int> moved;
  for (int i = 0; i < count; ++i)
    if (listed[i]) moved.push_back(i);
  FHitIndex->Moved(*this, moved, hungOn);
}
