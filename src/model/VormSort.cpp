// The entry order a diagram is read into: blocks first, then every link after the links it
// hangs on.
#include "Vorm.h"

#include "LinkOrder.h"

#include <deque>
#include <unordered_map>

namespace {

// Whether some links hang on each other in a circle (a Kahn count of the links left over).
bool HasCycle(const LinkEnds& ends) {
  const int n = static_cast<int>(ends.size());
  std::vector<int> open(n, 0), hangers(n + 1, 0);
  for (int k = 0; k < n; ++k)
    for (int e : ends[k])
      if (e >= 0) ++open[k], ++hangers[e + 1];
  for (int k = 0; k < n; ++k) hangers[k + 1] += hangers[k];
  std::vector<int> list(hangers[n]), fill(hangers.begin(), hangers.end() - 1);
  for (int k = 0; k < n; ++k)
    for (int e : ends[k])
      if (e >= 0) list[fill[e]++] = k;
  std::vector<int> ready;
  for (int k = 0; k < n; ++k)
    if (open[k] == 0) ready.push_back(k);
  int done = 0;
  while (!ready.empty()) {
    const int k = ready.back();
    ready.pop_back();
    ++done;
    for (int h = hangers[k]; h < hangers[k + 1]; ++h)
      if (--open[list[h]] == 0) ready.push_back(list[h]);
  }
  return done < n;
}

}  // namespace

void TVorm::SortItems() {
  GeometryChanged();
  // Blocks first: each block met after the first link takes the place of the run of links
  // before it, whose first link moves to the run's end.
  std::vector<std::unique_ptr<TVormObj>> sorted;
  sorted.reserve(Items.size());
  std::deque<std::unique_ptr<TVormObj>> run;
  for (auto& e : Items) {
    if (e->IsLink()) {
      run.push_back(std::move(e));
    } else {
      sorted.push_back(std::move(e));
      if (!run.empty()) {
        run.push_back(std::move(run.front()));
        run.pop_front();
      }
    }
  }
  const size_t first = sorted.size();
  for (auto& e : run) sorted.push_back(std::move(e));
  Items = std::move(sorted);

  const size_t links = Items.size() - first;
  std::unordered_map<const TVormObj*, int> at;
  at.reserve(links);
  for (size_t k = 0; k < links; ++k) at[Items[first + k].get()] = static_cast<int>(k);
  LinkEnds ends(links);
  for (size_t k = 0; k < links; ++k) {
    const Link& l = Items[first + k]->AsLink()->Data;
    std::array<int, 2>& e = ends[k];
    for (int j = 0; j < 2; ++j) {
      auto found = at.find(j == 0 ? l.End1 : l.End2);
      // An end on the link itself is never above it, so it does not count.
      e[j] = found != at.end() && found->second != static_cast<int>(k) ? found->second : -1;
    }
    if (e[0] == e[1]) e[1] = -1;
  }
  // When some links hang on each other in a circle there is no such order; the links then keep
  // the places the blocks left them.
  if (HasCycle(ends)) return;

  std::vector<int> order = OrderLinks(ends);
  std::vector<std::unique_ptr<TVormObj>> linksBefore(links);
  for (size_t k = 0; k < links; ++k) linksBefore[k] = std::move(Items[first + k]);
  for (size_t k = 0; k < links; ++k) Items[first + k] = std::move(linksBefore[order[k]]);
}
