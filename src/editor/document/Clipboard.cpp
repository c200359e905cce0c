/*
 * Prepares a selection vector in place, in two independent steps. Pruning works on positions in
 * the selection rather than on pointers: it first records which entries hang on which, then runs
 * passes over a set of positions still to be checked, and lastly rebuilds the vector from what was
 * not marked gone. Reordering only permutes the entries and drops none by itself.
 */
#include "Clipboard.h"

#include "EntryNumbers.h"

#include <array>
#include <set>
#include <unordered_map>

// Each pass visits the selection in order and stops at the first link it drops. An entry that
// kept its place stays kept until something it depends on leaves, so only such entries are
// visited again, in their order: the passes' outcome at a cost that grows with what is dropped.
void PruneSelection(const TVorm& vorm, std::vector<TVormObj*>& selection) {
  const int n = static_cast<int>(selection.size());
  EntryNumbers at(selection.size());
  for (int k = 0; k < n; ++k) at.Insert(selection[k], k);
  auto isPoint = [](const TVormObj* e) { return e && e->IsBlock() && e->AsBlock()->Data.Kind == bkPoint; };

  // The first two links on each selected Point, in list order.
  std::unordered_map<const TVormObj*, std::array<const TVormObj*, 2>> pointLinks;
  for (const TVormObj* e : selection)
    if (isPoint(e)) pointLinks[e] = {nullptr, nullptr};
  if (!pointLinks.empty()) {
    for (int i = 0; i < vorm.GetCount(); ++i) {
      const TVormObj* e = vorm.GetItem(i);
      if (!e->IsLink()) continue;
      const Link& l = e->AsLink()->Data;
      for (const TVormObj* end : {l.End1, l.End2}) {
        if (end == l.End2 && l.End1 == l.End2) break;
        auto found = pointLinks.find(end);
        if (found == pointLinks.end()) continue;
        auto& links = found->second;
        if (!links[0]) links[0] = e;
        else if (!links[1]) links[1] = e;
      }
    }
  }

  // dependents[p] lists the positions to check again once the entry at p goes: links for their
  // ends, Points for their two links.
  std::vector<std::vector<int>> dependents(n);
  std::set<int> dirty;
  auto dependOn = [&](int k, const TVormObj* on) {
    if (const int found = at.Find(on); found >= 0) dependents[found].push_back(k);
  };
  for (int k = 0; k < n; ++k) {
    const TVormObj* e = selection[k];
    if (e->IsLink()) {
      dependOn(k, e->AsLink()->Data.End1);
      dependOn(k, e->AsLink()->Data.End2);
      dirty.insert(k);
    } else if (isPoint(e)) {
      for (const TVormObj* l : pointLinks[e]) dependOn(k, l);
      dirty.insert(k);
    }
  }

  std::vector<char> gone(n, 0);
  auto selected = [&](const TVormObj* e) {
    const int found = at.Find(e);
    return found >= 0 && !gone[found];
  };
  // Dropping an entry queues what hangs on it. Since a pass only moves forward, a dependent at a
  // later position is met in the same pass, while one at an earlier position waits for another
  // pass.
  auto drop = [&](int k) {
    gone[k] = 1;
    dirty.erase(k);
    for (int d : dependents[k])
      if (!gone[d]) dirty.insert(d);
  };
  for (;;) {
    bool droppedLink = false;
    int current = -1;
    for (auto it = dirty.upper_bound(current); it != dirty.end(); it = dirty.upper_bound(current)) {
      const int k = *it;
      dirty.erase(it);
      current = k;
      const TVormObj* e = selection[k];
      if (e->IsLink()) {
        const Link& l = e->AsLink()->Data;
        // The link's other end, which leaves together with the link if it is a selected Point.
        // With End1 unselected and End2 a selected Point, both go in this step.
        const TVormObj* pointToo = nullptr;
        if (!selected(l.End1)) pointToo = l.End2;
        else if (!selected(l.End2)) pointToo = l.End1;
        else continue;
        drop(k);
        if (isPoint(pointToo) && selected(pointToo)) drop(at.Find(pointToo));
        droppedLink = true;
        break;
      }
      const auto& links = pointLinks[e];
      // A Point with fewer than two links in the diagram has an empty place here and is dropped
      // too.
      if (!links[0] || !selected(links[0]) || !links[1] || !selected(links[1])) drop(k);
    }
    if (!droppedLink) break;
  }
  std::vector<TVormObj*> kept;
  kept.reserve(n);
  for (int k = 0; k < n; ++k)
    if (!gone[k]) kept.push_back(selection[k]);
  selection = std::move(kept);
}

void OrderAsRead(std::vector<TVormObj*>& selection) {
  // Holds positions in the old selection: an order of 2, 0, 1 puts the third entry first.
  const std::vector<int> order = SortedOrderOf({selection.begin(), selection.end()});
  std::vector<TVormObj*> sorted;
  sorted.reserve(selection.size());
  for (int i : order) sorted.push_back(selection[i]);
  selection = std::move(sorted);
}
