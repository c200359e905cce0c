#include "AttachedLinks.h"

#include <algorithm>
#include <iterator>

size_t AttachedLinks::RunFor(int32_t place) const {
  auto at = std::lower_bound(Runs.begin(), Runs.end(), place,
                             [](const std::vector<Item>& run, int32_t p) { return run.back().Place < p; });
  return at == Runs.end() ? Runs.size() - 1 : static_cast<size_t>(at - Runs.begin());
}

void AttachedLinks::Insert(Item item) {
  if (Runs.empty()) {
    Item* end = Few.data() + Count;
    Item* at = std::lower_bound(Few.data(), end, item);
    if (at != end && at->Place == item.Place) return;
    if (Count < InLine) {
      std::move_backward(at, end, end + 1);
      *at = item;
      ++Count;
      return;
    }
    Runs.emplace_back(Few.begin(), Few.end());
  }
  const size_t r = RunFor(item.Place);
  std::vector<Item>& run = Runs[r];
  auto at = std::lower_bound(run.begin(), run.end(), item);
  if (at != run.end() && at->Place == item.Place) return;
  run.insert(at, item);
  ++Count;
  if (run.size() < RunLength) return;
  std::vector<Item> upper(run.begin() + RunLength / 2, run.end());
  run.resize(RunLength / 2);
  Runs.insert(Runs.begin() + static_cast<std::ptrdiff_t>(r) + 1, std::move(upper));
}

void AttachedLinks::Erase(Item item) {
  if (Runs.empty()) {
    Item* end = Few.data() + Count;
    Item* at = std::lower_bound(Few.data(), end, item);
    if (at == end || at->Place != item.Place) return;
    std::move(at + 1, end, at);
    --Count;
    return;
  }
  const size_t r = RunFor(item.Place);
  std::vector<Item>& run = Runs[r];
  auto at = std::lower_bound(run.begin(), run.end(), item);
  if (at == run.end() || at->Place != item.Place) return;
  run.erase(at);
  --Count;
  if (run.empty()) Runs.erase(Runs.begin() + static_cast<std::ptrdiff_t>(r));
}

int AttachedLinks::First() const {
  if (Count == 0) return None;
  return Runs.empty() ? Few[0].Link : Runs.front().front().Link;
}

int AttachedLinks::After(int32_t place) const {
  const Item key{place, None};
  if (Runs.empty()) {
    const Item* end = Few.data() + Count;
    const Item* at = std::upper_bound(Few.data(), end, key);
    return at == end ? None : at->Link;
  }
  const std::vector<Item>& run = Runs[RunFor(place)];
  auto at = std::upper_bound(run.begin(), run.end(), key);
  if (at != run.end()) return at->Link;
  // place is the last of its run: the next run starts later.
  const size_t next = static_cast<size_t>(&run - Runs.data()) + 1;
  return next < Runs.size() ? Runs[next].front().Link : None;
}
