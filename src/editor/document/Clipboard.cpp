#include "Clipboard.h"

#include "LinkOrder.h"

#include <array>
#include <deque>
#include <set>
#include <unordered_map>

// Each pass visits the selection in order and stops at the first link it drops. An entry that
// kept its place stays kept until something it depends on leaves, so only such entries are
// visited again, in their order: the passes' outcome at a cost that grows with what is dropped.
void PruneSelection(const TVorm& vorm, std::vector<TVormObj*>& selection) {
  const int n = static_cast<int>(selection.size());
  std::unordered_map<const TVormObj*, int> at;
  at.reserve(n);
  for (int k = 0; k < n; ++k) at.emplace(selection[k], k);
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

  std::vector<std::vector<int>> dependents(n);
  std::set<int> dirty;
  auto dependOn = [&](int k, const TVormObj* on) {
    if (auto found = at.find(on); found != at.end()) dependents[found->second].push_back(k);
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
    auto found = at.find(e);
    return found != at.end() && !gone[found->second];
  };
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
        const TVormObj* pointToo = nullptr;
        if (!selected(l.End1)) pointToo = l.End2;
        else if (!selected(l.End2)) pointToo = l.End1;
        else continue;
        drop(k);
        if (isPoint(pointToo) && selected(pointToo)) drop(at[pointToo]);
        droppedLink = true;
        break;
      }
      const auto& links = pointLinks[e];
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
  // Each block met after the first link takes the place of the run of links before it, whose
  // first link moves to the run's end.
  std::vector<TVormObj*> sorted;
  sorted.reserve(selection.size());
  std::deque<TVormObj*> run;
  for (TVormObj* e : selection) {
    if (e->IsLink()) {
      run.push_back(e);
    } else {
      sorted.push_back(e);
      if (!run.empty()) {
        run.push_back(run.front());
        run.pop_front();
      }
    }
  }
  const size_t first = sorted.size();
  const size_t links = run.size();
  std::unordered_map<const TVormObj*, int> at;
  at.reserve(links);
  for (size_t k = 0; k < links; ++k) at[run[k]] = static_cast<int>(k);
  LinkEnds ends(links);
  for (size_t k = 0; k < links; ++k) {
    const Link& l = run[k]->AsLink()->Data;
    for (int j = 0; j < 2; ++j) {
      auto found = at.find(j == 0 ? l.End1 : l.End2);
      ends[k][j] = found != at.end() && found->second != static_cast<int>(k) ? found->second : -1;
    }
    if (ends[k][0] == ends[k][1]) ends[k][1] = -1;
  }
  sorted.insert(sorted.end(), run.begin(), run.end());
  if (!LinksHangInACircle(ends)) {
    const std::vector<int> order = OrderLinks(ends, SortExchangesPerEntry * static_cast<int64_t>(sorted.size()));
    for (size_t k = 0; k < links; ++k) sorted[first + k] = run[order[k]];
  }
  selection = std::move(sorted);
}
