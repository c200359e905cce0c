#include "Vorm.h"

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

  // Links after the links they hang on: earlier places stay valid after an exchange, so the
  // scan goes on where it stood.
  std::unordered_map<const TVormObj*, size_t> at;
  for (size_t i = first; i < Items.size(); ++i) at[Items[i].get()] = i;
  for (size_t i = first; i < Items.size();) {
    const Link& l = Items[i]->AsLink()->Data;
    size_t highest = i;
    for (const TVormObj* end : {l.End1, l.End2}) {
      if (!end || !end->IsLink()) continue;
      size_t j = at[end];
      if (j > highest) highest = j;
    }
    if (highest == i) {
      ++i;
      continue;
    }
    std::swap(Items[i], Items[highest]);
    at[Items[i].get()] = i;
    at[Items[highest].get()] = highest;
  }
}
