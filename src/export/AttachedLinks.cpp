/*
 * Keeps items sorted by place, either in an array of four inside the object or, from the fifth on,
 * in sorted runs on the heap. Lookups are binary searches, over the runs' last places and then
 * within one run. Spread tells which union member is live, so it must be tested before either is
 * touched.
 */
#include "AttachedLinks.h"

#include <algorithm>
#include <iterator>
#include <memory>

// With last places 10, 20 and 30, place 15 gives run 1, and place 35 gives run 2, where it would
// be appended. There must be at least one run, or the subtraction wraps.
size_t AttachedLinks::RunFor(int32_t place) const {
  const std::vector<int32_t>& last = Runs->Last;
  auto at = std::lower_bound(last.begin(), last.end(), place);
  return at == last.end() ? last.size() - 1 : static_cast<size_t>(at - last.begin());
}

void AttachedLinks::Insert(Item item) {
  if (!Spread) {
    Item* end = Few.data() + Count;
    Item* at = std::lower_bound(Few.data(), end, item);
    if (at != end && at->Place == item.Place) return;
    if (Count < InLine) {
      std::move_backward(at, end, end + 1);
      *at = item;
      ++Count;
      return;
    }
    auto runs = std::make_unique<SortedRuns>();
    runs->Items.emplace_back(Few.begin(), Few.end());
    runs->Last.push_back(Few.back().Place);
    // Few has to be copied out before this, because Runs overwrites the same storage.
    Runs = runs.release();
    Spread = true;
  }
  const size_t r = RunFor(item.Place);
  std::vector<Item>& run = Runs->Items[r];
  auto at = std::lower_bound(run.begin(), run.end(), item);
  if (at != run.end() && at->Place == item.Place) return;
  run.insert(at, item);
  ++Count;
  Runs->Last[r] = run.back().Place;
  if (run.size() < RunLength) return;
  // A run reaching 128 items keeps 64 and passes 64 to a new run right after it. The reference to
  // run is dead once Items grows.
  std::vector<Item> upper(run.begin() + RunLength / 2, run.end());
  run.resize(RunLength / 2);
  const auto next = static_cast<std::ptrdiff_t>(r) + 1;
  Runs->Last[r] = run.back().Place;
  Runs->Last.insert(Runs->Last.begin() + next, upper.back().Place);
  Runs->Items.insert(Runs->Items.begin() + next, std::move(upper));
}

void AttachedLinks::Erase(Item item) {
  if (!Spread) {
    Item* end = Few.data() + Count;
    Item* at = std::lower_bound(Few.data(), end, item);
    if (at == end || at->Place != item.Place) return;
    std::move(at + 1, end, at);
    --Count;
    return;
  }
  const size_t r = RunFor(item.Place);
  std::vector<Item>& run = Runs->Items[r];
  auto at = std::lower_bound(run.begin(), run.end(), item);
  if (at == run.end() || at->Place != item.Place) return;
  run.erase(at);
  --Count;
  if (!run.empty()) {
    Runs->Last[r] = run.back().Place;
    return;
  }
  // Items and Last lose the same index, as RunFor's result is used for both.
  Runs->Items.erase(Runs->Items.begin() + static_cast<std::ptrdiff_t>(r));
  Runs->Last.erase(Runs->Last.begin() + static_cast<std::ptrdiff_t>(r));
  if (Runs->Items.empty()) Gather();
}

void AttachedLinks::Clear() {
  if (Spread) Gather();
  Count = 0;
  Few = {};
}

// Drops whatever the runs hold without copying it back, and leaves Count to the caller.
void AttachedLinks::Gather() {
  delete Runs;
  Spread = false;
  Few = {};
}

int AttachedLinks::First() const {
  if (Count == 0) return None;
  return Spread ? Runs->Items.front().front().Link : Few[0].Link;
}

// The place itself need not be present.
int AttachedLinks::After(int32_t place) const {
  const Item key{place, None};
  if (!Spread) {
    const Item* end = Few.data() + Count;
    const Item* at = std::upper_bound(Few.data(), end, key);
    return at == end ? None : at->Link;
  }
  const std::deque<std::vector<Item>>& runs = Runs->Items;
  const size_t r = RunFor(place);
  const std::vector<Item>& run = runs[r];
  auto at = std::upper_bound(run.begin(), run.end(), key);
  if (at != run.end()) return at->Link;
  // place is the last of its run: the next run starts later.
  const size_t next = r + 1;
  return next < runs.size() ? runs[next].front().Link : None;
}
