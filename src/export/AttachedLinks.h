// The links attached to one entry of the export's link graph, by their place in list order. Most
// entries hold a few, kept in line; an entry that many links run into keeps them in sorted runs
// of bounded length, so that links come and go anywhere among thousands without moving the rest.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

class AttachedLinks {
public:
  static constexpr int None = -1;
  // Places are unique: each belongs to one link.
  struct Item {
    int32_t Place;
    int Link;
    bool operator<(const Item& other) const { return Place < other.Place; }
  };

  AttachedLinks() = default;
  AttachedLinks(AttachedLinks&& other) noexcept : Count(other.Count), Spread(other.Spread) {
    if (Spread)
      Runs = other.Runs;
    else
      Few = other.Few;
    other.Count = 0;
    other.Spread = false;
    other.Few = {};
  }
  AttachedLinks(const AttachedLinks&) = delete;
  AttachedLinks& operator=(const AttachedLinks&) = delete;
  AttachedLinks& operator=(AttachedLinks&&) = delete;
  ~AttachedLinks() {
    if (Spread) delete Runs;
  }

  bool Empty() const { return Count == 0; }
  int Size() const { return Count; }
  void Insert(Item item);
  void Clear();
  void Erase(Item item);
  // The first link, and the first whose place comes after place; None when there is none.
  int First() const;
  int After(int32_t place) const;
  template <typename Visit>
  void ForEach(Visit visit) const {
    if (Spread) {
      for (const std::vector<Item>& run : Runs->Items)
        for (const Item& item : run) visit(item.Link);
      return;
    }
    for (int i = 0; i < Count; ++i) visit(Few[i].Link);
  }

private:
  static constexpr int InLine = 4;
  static constexpr size_t RunLength = 128;  // a run this long splits in two
  // The first run that holds place or a later one; the last run when none does.
  size_t RunFor(int32_t place) const;

  // A run emptied or split moves the runs on the nearer side only: a chain's links come and go
  // near either end.
  struct SortedRuns {
    std::deque<std::vector<Item>> Items;  // each sorted and not empty, in order of their places
    std::vector<int32_t> Last;  // the last place of each run, side by side for the search
  };
  // Back to the links in line, once the runs are empty.
  void Gather();

  int Count = 0;
  bool Spread = false;  // whether the links are in Runs
  // The runs take the place of the links in line, so that an entry's node fills one cache line.
  union {
    std::array<Item, InLine> Few{};  // sorted
    SortedRuns* Runs;                // owned
  };
};
