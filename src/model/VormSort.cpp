// The entry order a diagram is read into: blocks first, then every link after the links it
// hangs on.
#include "Vorm.h"

#include "EntryNumbers.h"
#include "LinkOrder.h"

// The result lists positions in entries; it moves nothing itself.
std::vector<int> SortedOrderOf(const std::vector<const TVormObj*>& entries) {
  EntryNumbers numbers(entries.size());
  // Number all entries before looking up any link's ends, since a link may stand ahead of the
  // entry it hangs on.
  for (size_t i = 0; i < entries.size(); ++i) numbers.Insert(entries[i], static_cast<int>(i));
  std::vector<bool> isLink(entries.size());
  std::vector<std::array<int, 2>> ends(entries.size(), {-1, -1});
  for (size_t i = 0; i < entries.size(); ++i) {
    const TLink* l = entries[i]->AsLink();
    isLink[i] = l != nullptr;
    if (l) ends[i] = {numbers.Find(l->Data.End1), numbers.Find(l->Data.End2)};
  }
  return SortedOrder(isLink, ends, true);
}

void TVorm::SortItems() {
  std::vector<const TVormObj*> entries(Items.size());
  for (size_t i = 0; i < Items.size(); ++i) entries[i] = Items[i].get();
  Reorder(SortedOrderOf(entries));
}

// order must hold each index of Items exactly once: a repeated index would put a null entry in the
// list, and an omitted one would destroy its entry.
void TVorm::Reorder(const std::vector<int>& order) {
  GeometryChanged();
  std::vector<std::unique_ptr<TVormObj>> sorted;
  sorted.reserve(Items.size());
  for (int i : order) sorted.push_back(std::move(Items[i]));
  Items = std::move(sorted);
}
