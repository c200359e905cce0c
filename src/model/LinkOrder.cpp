#include "LinkOrder.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <queue>
#include <utility>

namespace {

// Each way works in turns of this many exchanges before the other takes its turn. An exchange
// of the scan costs a few memory accesses, a step of a walk from one tree to the next a few
// splay and treap operations, so the scan gets the longer turn.
constexpr int64_t kExchangesTurn = 1 << 16;
constexpr int64_t kTreesTurn = 1 << 10;

// The scan as it stands: places before i stay valid after an exchange, so it never goes back.
// The exchanges at place i carry one link from place to place: the link at i goes to the
// highest place of the links it hangs on and the link found there comes to i, until the link
// at i hangs on none above i. Quadratic at worst (a reversed chain carries its whole rest at
// every place), but each exchange is cheap.
class ExchangeScan {
public:
  explicit ExchangeScan(const LinkEnds& ends) : Order(ends.size()), Ends(ends), At(ends.size()) {
    for (size_t k = 0; k < ends.size(); ++k) Order[k] = At[k] = static_cast<int>(k);
    if (!ends.empty()) Carried = Order[0];
  }

  // Goes on until all places are taken (true) or it has made allowance more exchanges.
  bool Advance(int64_t allowance) {
    const int n = static_cast<int>(Ends.size());
    int next = Next, carried = Carried;
    int64_t made = 0;
    while (next < n) {
      const std::array<int, 2>& e = Ends[carried];
      const int highest = std::max(e[0] >= 0 ? At[e[0]] : -1, e[1] >= 0 ? At[e[1]] : -1);
      if (highest > next) {
        if (made == allowance) break;
        ++made;
        const int found = Order[highest];
        Order[highest] = carried;
        At[carried] = highest;
        carried = found;
        continue;
      }
      Order[next] = carried;
      At[carried] = next;
      if (++next < n) carried = Order[next];
    }
    Next = next;
    Carried = carried;
    Exchanges += made;
    return next == n;
  }

  // The order the exchanges made so far have reached.
  std::vector<int> Reached() const {
    std::vector<int> order = Order;
    if (Next < static_cast<int>(order.size())) order[Next] = Carried;
    return order;
  }

  std::vector<int> Order;  // the link at each place; at the place being filled, see Carried
  int64_t Exchanges = 0;

private:
  const LinkEnds& Ends;
  int Next = 0;     // the place being filled
  int Carried = 0;  // the link standing at it now
  std::vector<int> At;  // the place of each link not being carried
};

// The same order, reached by whole walks instead of single exchanges.
//
// The exchanges at place i walk from the link at i to the higher-placed link it hangs on, then
// on from that one, until a link that hangs on no link above i: that link takes place i, and
// every other link of the walk moves into the place of the link it stepped to. So the walks are
// taken in bulk:
//
// - A link that hangs on exactly one unplaced link always steps to it. These steps form a
//   forest, kept as a link-cut forest: splay trees over paths, in the order from the root down.
//   Beside each path's splay tree runs a treap of the path's places, in the same order, so that
//   the k-th link of a path stands at the k-th place of its treap. Moving every link of a path
//   into the place of the link above it is then one place taken off the bottom of the treap
//   and one put on its top.
// - A link that hangs on two unplaced links is a root of the forest; a walk reaching it
//   compares the places of the two and goes on in the tree of the higher one.
// - The link that ends a walk hangs on no unplaced link; once placed, the links hanging on it
//   lose that end: one with no end left becomes a root, one with one end left joins the tree
//   of that end.
//
// A walk costs O(log n), amortized, for each tree it passes through, that is one more than the
// number of links it passes that hang on two unplaced links.
class TreeWalks {
public:
  explicit TreeWalks(const LinkEnds& ends) : Order(ends.size()), Ends(ends) {
    const int n = static_cast<int>(ends.size());
    Left.assign(n, -1), Right.assign(n, -1), Up.assign(n, -1), Size.assign(n, 1), Places.resize(n);
    PLeft.assign(n, -1), PRight.assign(n, -1), PUp.assign(n, -1), PSize.assign(n, 1), PPath.resize(n);
    PPriority.resize(n);
    uint32_t seed = 2463534242u;
    for (int k = 0; k < n; ++k) {
      seed ^= seed << 13, seed ^= seed >> 17, seed ^= seed << 5;
      PPriority[k] = seed;
      Places[k] = k;
      PPath[k] = k;
    }
    Unplaced.resize(n);
    std::vector<int> count(n + 1, 0);
    for (int k = 0; k < n; ++k) {
      for (int e : Ends[k])
        if (e >= 0) ++count[e + 1];
      Unplaced[k] = (Ends[k][0] >= 0) + (Ends[k][1] >= 0);
    }
    for (int k = 0; k < n; ++k) count[k + 1] += count[k];
    HangersStart = count;
    Hangers.resize(count[n]);
    for (int k = 0; k < n; ++k)
      for (int e : Ends[k])
        if (e >= 0) Hangers[count[e]++] = k;
    for (int k = 0; k < n; ++k)
      if (Unplaced[k] == 1) Up[k] = OnlyEnd(k);
  }

  // Goes on until all places are taken (true) or its walks have stood for at least allowance
  // more exchanges.
  bool Advance(int64_t allowance) {
    const int n = static_cast<int>(Ends.size());
    int64_t made = 0;
    for (; Next < n; ++Next) {
      if (made >= allowance) {
        Exchanges += made;
        return false;
      }
      Roots.clear();
      int link = LinkAt(Next);
      for (;;) {
        int root = FindRoot(link);
        Roots.push_back(root);
        if (Unplaced[root] == 0) break;
        link = PlaceOf(Ends[root][0]) > PlaceOf(Ends[root][1]) ? Ends[root][0] : Ends[root][1];
      }
      // Every link of the walk that hangs on two unplaced links stands for an exchange at least.
      made += static_cast<int64_t>(Roots.size()) - 1;
      // Each path gives its bottom place to the path before it; the first path's bottom is
      // this place, which goes to the root that ends the walk.
      const size_t paths = Roots.size();
      Bottoms.resize(paths);
      for (size_t j = 0; j < paths; ++j) {
        auto [rest, bottom] = Split(Places[Roots[j]], PSize[Places[Roots[j]]] - 1);
        Bottoms[j] = bottom;
        SetPlaces(Roots[j], rest);
      }
      for (size_t j = 0; j < paths; ++j) SetPlaces(Roots[j], Merge(Bottoms[(j + 1) % paths], Places[Roots[j]]));
      const int placed = Roots.back();
      Order[Next] = placed;
      for (int h = HangersStart[placed]; h < HangersStart[placed + 1]; ++h) Release(Hangers[h], placed);
    }
    Exchanges += made;
    return true;
  }

  std::vector<int> Order;  // the link for each place taken so far
  int64_t Exchanges = 0;   // that the walks so far stood for, as counted by Advance

private:
  int OnlyEnd(int k) const { return Ends[k][0] >= 0 ? Ends[k][0] : Ends[k][1]; }

  // The link hanger loses its end on placed, the link that just ended a walk (and so a root).
  void Release(int hanger, int placed) {
    if (Unplaced[hanger] == 1) {
      Access(hanger);
      const int above = Left[hanger];
      auto [top, rest] = Split(Places[hanger], Size[above]);
      Left[hanger] = -1;
      Up[above] = -1;
      Update(hanger);
      SetPlaces(above, top);
      SetPlaces(hanger, rest);
    } else {
      std::array<int, 2>& e = Ends[hanger];
      if (e[0] == placed) e[0] = -1;
      if (e[1] == placed) e[1] = -1;
      Access(hanger);
      Up[hanger] = OnlyEnd(hanger);
    }
    --Unplaced[hanger];
  }

  // Link-cut forest. Up is the splay parent, or for a splay root the link above its path.
  bool IsSplayRoot(int x) const { return Up[x] < 0 || (Left[Up[x]] != x && Right[Up[x]] != x); }
  int SizeOf(int x) const { return x >= 0 ? Size[x] : 0; }
  void Update(int x) { Size[x] = 1 + SizeOf(Left[x]) + SizeOf(Right[x]); }
  void SetPlaces(int splayRoot, int treap) {
    Places[splayRoot] = treap;
    if (treap >= 0) PPath[treap] = splayRoot;
  }

  void Rotate(int x) {
    const int p = Up[x], g = Up[p];
    const bool pIsRoot = IsSplayRoot(p);
    if (Left[p] == x) {
      Left[p] = Right[x];
      if (Right[x] >= 0) Up[Right[x]] = p;
      Right[x] = p;
    } else {
      Right[p] = Left[x];
      if (Left[x] >= 0) Up[Left[x]] = p;
      Left[x] = p;
    }
    Up[p] = x;
    Up[x] = g;
    if (!pIsRoot) (Left[g] == p ? Left[g] : Right[g]) = x;
    Update(p);
    Update(x);
  }

  void Splay(int x) {
    int root = x;
    while (!IsSplayRoot(root)) root = Up[root];
    if (root == x) return;
    const int places = Places[root];
    while (!IsSplayRoot(x)) {
      const int p = Up[x];
      if (!IsSplayRoot(p)) Rotate((Left[Up[p]] == p) == (Left[p] == x) ? p : x);
      Rotate(x);
    }
    SetPlaces(x, places);
  }

  // Makes the path from x's root down to x one splay tree, rooted at x.
  void Access(int x) {
    int below = -1;
    for (int y = x; y >= 0; y = Up[y]) {
      Splay(y);
      auto [upper, lower] = Split(Places[y], SizeOf(Left[y]) + 1);
      if (Right[y] >= 0) SetPlaces(Right[y], lower);
      Right[y] = below;
      SetPlaces(y, below >= 0 ? Merge(upper, Places[below]) : upper);
      Update(y);
      below = y;
    }
    Splay(x);
  }

  // The root of x's tree; afterwards it is the splay root of the path down to x.
  int FindRoot(int x) {
    if (Up[x] < 0 && Left[x] < 0 && Right[x] < 0) return x;
    Access(x);
    int root = x;
    while (Left[root] >= 0) root = Left[root];
    Splay(root);
    return root;
  }

  int PlaceOf(int x) {
    if (Size[x] == 1 && IsSplayRoot(x)) return Places[x];
    Splay(x);
    return Select(Places[x], SizeOf(Left[x]));
  }

  int LinkAt(int place) {
    int rank = PSizeOf(PLeft[place]);
    int t = place;
    while (PUp[t] >= 0) {
      if (PRight[PUp[t]] == t) rank += PSizeOf(PLeft[PUp[t]]) + 1;
      t = PUp[t];
    }
    int x = PPath[t];
    for (;;) {
      const int left = SizeOf(Left[x]);
      if (rank == left) break;
      if (rank < left) {
        x = Left[x];
      } else {
        rank -= left + 1;
        x = Right[x];
      }
    }
    Splay(x);
    return x;
  }

  // Treaps of places, by rank. PPath is kept at a treap's root: the splay root of its path.
  int PSizeOf(int t) const { return t >= 0 ? PSize[t] : 0; }
  void PUpdate(int t) {
    PSize[t] = 1 + PSizeOf(PLeft[t]) + PSizeOf(PRight[t]);
    if (PLeft[t] >= 0) PUp[PLeft[t]] = t;
    if (PRight[t] >= 0) PUp[PRight[t]] = t;
  }

  int Merge(int a, int b) {
    if (a < 0 || b < 0) {
      const int t = a < 0 ? b : a;
      if (t >= 0) PUp[t] = -1;
      return t;
    }
    if (PPriority[a] > PPriority[b]) {
      PRight[a] = Merge(PRight[a], b);
      PUpdate(a);
      PUp[a] = -1;
      return a;
    }
    PLeft[b] = Merge(a, PLeft[b]);
    PUpdate(b);
    PUp[b] = -1;
    return b;
  }

  // The first k places of t, and the rest.
  std::pair<int, int> Split(int t, int k) {
    if (t < 0) return {-1, -1};
    if (PSizeOf(PLeft[t]) >= k) {
      auto [a, b] = Split(PLeft[t], k);
      PLeft[t] = b;
      PUpdate(t);
      PUp[t] = -1;
      if (a >= 0) PUp[a] = -1;
      return {a, t};
    }
    auto [a, b] = Split(PRight[t], k - PSizeOf(PLeft[t]) - 1);
    PRight[t] = a;
    PUpdate(t);
    PUp[t] = -1;
    if (b >= 0) PUp[b] = -1;
    return {t, b};
  }

  int Select(int t, int rank) const {
    for (;;) {
      const int left = PSizeOf(PLeft[t]);
      if (rank == left) return t;
      if (rank < left) {
        t = PLeft[t];
      } else {
        rank -= left + 1;
        t = PRight[t];
      }
    }
  }

  LinkEnds Ends;
  int Next = 0;  // the place the next walk fills
  std::vector<int> Roots, Bottoms;
  std::vector<int> Unplaced;  // how many of a link's ends are unplaced links
  std::vector<int> Hangers, HangersStart;
  std::vector<int> Left, Right, Up, Size, Places;
  std::vector<int> PLeft, PRight, PUp, PSize, PPath;
  std::vector<uint32_t> PPriority;
};

template <class Way>
std::vector<int> Finish(const LinkEnds& ends) {
  Way way(ends);
  way.Advance(INT64_MAX);
  return std::move(way.Order);
}

// Per link, how many of its ends are on links (Open), and the links hung on it: those on link k
// are List[Start[k]] up to List[Start[k + 1]], once for each end.
struct Hangers {
  std::vector<int> Open, Start, List;

  explicit Hangers(const LinkEnds& ends) : Open(ends.size(), 0), Start(ends.size() + 1, 0) {
    const int n = static_cast<int>(ends.size());
    for (int k = 0; k < n; ++k)
      for (int e : ends[k])
        if (e >= 0) ++Open[k], ++Start[e + 1];
    for (int k = 0; k < n; ++k) Start[k + 1] += Start[k];
    List.resize(Start[n]);
    std::vector<int> fill(Start.begin(), Start.end() - 1);
    for (int k = 0; k < n; ++k)
      for (int e : ends[k])
        if (e >= 0) List[fill[e]++] = k;
  }
};

// Every link after the links it hangs on, each placed as early in the reached order as that
// allows: the places the exchanges settled stay as they are, and so does any run already in
// order.
std::vector<int> KeepingTheRules(const LinkEnds& ends, const std::vector<int>& reached) {
  const int n = static_cast<int>(ends.size());
  std::vector<int> placeOf(n);
  for (int p = 0; p < n; ++p) placeOf[reached[p]] = p;
  Hangers hangers(ends);
  std::priority_queue<int, std::vector<int>, std::greater<>> ready;  // places of free links
  for (int k = 0; k < n; ++k)
    if (hangers.Open[k] == 0) ready.push(placeOf[k]);
  std::vector<int> order;
  order.reserve(n);
  while (!ready.empty()) {
    const int k = reached[ready.top()];
    ready.pop();
    order.push_back(k);
    for (int h = hangers.Start[k]; h < hangers.Start[k + 1]; ++h)
      if (--hangers.Open[hangers.List[h]] == 0) ready.push(placeOf[hangers.List[h]]);
  }
  return order;
}

}  // namespace

std::vector<int> OrderLinksByExchanges(const LinkEnds& ends) { return Finish<ExchangeScan>(ends); }

std::vector<int> OrderLinksByTrees(const LinkEnds& ends) { return Finish<TreeWalks>(ends); }

// Neither way is fast on all diagrams: the exchanges are slow on long chains, the trees on
// links hung on two links each, so they take turns, each up to the budget.
std::vector<int> OrderLinks(const LinkEnds& ends, int64_t budget) {
  ExchangeScan exchanges(ends);
  if (exchanges.Advance(std::min(kExchangesTurn, budget))) return std::move(exchanges.Order);
  TreeWalks trees(ends);
  for (;;) {
    const int64_t treesLeft = budget - trees.Exchanges;
    if (treesLeft > 0 && trees.Advance(std::min(kTreesTurn, treesLeft))) return std::move(trees.Order);
    const int64_t exchangesLeft = budget - exchanges.Exchanges;
    if (exchangesLeft > 0 && exchanges.Advance(std::min(kExchangesTurn, exchangesLeft)))
      return std::move(exchanges.Order);
    if (treesLeft <= 0 && exchangesLeft <= 0) return KeepingTheRules(ends, exchanges.Reached());
  }
}

// A Kahn count of the links left over.
bool LinksHangInACircle(const LinkEnds& ends) {
  const int n = static_cast<int>(ends.size());
  Hangers hangers(ends);
  std::vector<int> ready;
  for (int k = 0; k < n; ++k)
    if (hangers.Open[k] == 0) ready.push_back(k);
  int done = 0;
  while (!ready.empty()) {
    const int k = ready.back();
    ready.pop_back();
    ++done;
    for (int h = hangers.Start[k]; h < hangers.Start[k + 1]; ++h)
      if (--hangers.Open[hangers.List[h]] == 0) ready.push_back(hangers.List[h]);
  }
  return done < n;
}

std::vector<int> SortedOrder(const std::vector<bool>& isLink, const std::vector<std::array<int, 2>>& ends,
                             bool checkCircles) {
  const int count = static_cast<int>(isLink.size());
  std::vector<int> order;
  order.reserve(count);
  std::deque<int> run;
  for (int i = 0; i < count; ++i) {
    if (isLink[i]) {
      run.push_back(i);
      continue;
    }
    order.push_back(i);
    if (!run.empty()) {
      run.push_back(run.front());
      run.pop_front();
    }
  }
  const std::vector<int> behind(run.begin(), run.end());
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
  if (checkCircles && LinksHangInACircle(linkEnds)) {
    order.insert(order.end(), behind.begin(), behind.end());
    return order;
  }
  for (int k : OrderLinks(linkEnds, SortExchangesPerEntry * static_cast<int64_t>(count))) order.push_back(behind[k]);
  return order;
}
