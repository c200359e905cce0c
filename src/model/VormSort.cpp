// The entry order a diagram is read into: blocks first, then every link after the links it
// hangs on.
#include "Vorm.h"

#include "LinkOrder.h"

#include <deque>
#include <unordered_map>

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
  if (LinksHangInACircle(ends)) return;

  std::vector<int> order = OrderLinks(ends, SortExchangesPerEntry * static_cast<int64_t>(Items.size()));
  std::vector<std::unique_ptr<TVormObj>> linksBefore(links);
  for (size_t k = 0; k < links; ++k) linksBefore[k] = std::move(Items[first + k]);
  for (size_t k = 0; k < links; ++k) Items[first + k] = std::move(linksBefore[order[k]]);
}
