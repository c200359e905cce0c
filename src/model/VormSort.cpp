// The entry order a diagram is read into: blocks first, then every link after the links it
// hangs on.
#include "Vorm.h"

#include "EntryNumbers.h"
#include "LinkOrder.h"

void TVorm::SortItems() {
  EntryNumbers numbers(Items.size());
  for (int i = 0; i < GetCount(); ++i) numbers.Insert(Items[i].get(), i);
  std::vector<std::array<int, 2>> ends(Items.size(), {-1, -1});
  for (int i = 0; i < GetCount(); ++i)
    if (const TLink* l = Items[i]->AsLink()) ends[i] = {numbers.Find(l->Data.End1), numbers.Find(l->Data.End2)};
  SortEntries(ends, true);
}

void TVorm::SortEntries(const std::vector<std::array<int, 2>>& ends, bool checkCircles) {
  GeometryChanged();
  const int count = GetCount();
  std::vector<bool> isLink(count);
  for (int i = 0; i < count; ++i) isLink[i] = Items[i]->IsLink();
  const std::vector<int> behind = LinksBehindBlocks(isLink);
  const int links = static_cast<int>(behind.size());
  std::vector<int> placeOf(count, -1);
  for (int k = 0; k < links; ++k) placeOf[behind[k]] = k;
  LinkEnds linkEnds(links);
  for (int k = 0; k < links; ++k) {
    std::array<int, 2>& e = linkEnds[k];
    for (int j = 0; j < 2; ++j) {
      const int end = ends[behind[k]][j];
      const int place = end >= 0 ? placeOf[end] : -1;
      // An end on the link itself is never above it, so it does not count.
      e[j] = place != k ? place : -1;
    }
    if (e[0] == e[1]) e[1] = -1;
  }
  std::vector<std::unique_ptr<TVormObj>> sorted;
  sorted.reserve(count);
  for (int i = 0; i < count; ++i)
    if (!isLink[i]) sorted.push_back(std::move(Items[i]));
  // When some links hang on each other in a circle there is no such order; the links then keep
  // the places the blocks left them.
  if (checkCircles && LinksHangInACircle(linkEnds)) {
    for (int k = 0; k < links; ++k) sorted.push_back(std::move(Items[behind[k]]));
  } else {
    const std::vector<int> order = OrderLinks(linkEnds, SortExchangesPerEntry * static_cast<int64_t>(count));
    for (int k = 0; k < links; ++k) sorted.push_back(std::move(Items[behind[order[k]]]));
  }
  Items = std::move(sorted);
}
