// The entry order a diagram is read into: blocks first, then every link after the links it
// hangs on.
#include "Vorm.h"

#include <array>
#include <cstdint>
#include <deque>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

// Orders the links. Link k stands at place k at first; Ends[k] lists the (at most two,
// distinct, other) links it hangs on, or -1.
//
// The scan over places exchanges the link at place i with the highest-placed link it hangs on
// until it hangs on none placed above i. Places before i stay valid after such an exchange, so
// the scan never needs to go back. The exchanges at i walk from the link at i to the
// higher-placed link it hangs on, then on from that one, until a link that hangs on no link
// above i: that link takes place i, and every other link of the walk moves into the place of
// the link it stepped to. Done one exchange at a time this is quadratic (a reversed chain walks
// its whole rest at every place), so the walks are taken in bulk:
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
class LinkOrder {
public:
  explicit LinkOrder(const std::vector<std::array<int, 2>>& ends) : Ends(ends) {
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

  // The link for each place.
  std::vector<int> Run() {
    const int n = static_cast<int>(Ends.size());
    std::vector<int> order(n);
    std::vector<int> roots, bottoms;
    for (int place = 0; place < n; ++place) {
      roots.clear();
      int link = LinkAt(place);
      for (;;) {
        int root = FindRoot(link);
        roots.push_back(root);
        if (Unplaced[root] == 0) break;
        link = PlaceOf(Ends[root][0]) > PlaceOf(Ends[root][1]) ? Ends[root][0] : Ends[root][1];
      }
      // Each path gives its bottom place to the path before it; the first path's bottom is
      // this place, which goes to the root that ends the walk.
      const size_t paths = roots.size();
      bottoms.resize(paths);
      for (size_t j = 0; j < paths; ++j) {
        auto [rest, bottom] = Split(Places[roots[j]], PSize[Places[roots[j]]] - 1);
        bottoms[j] = bottom;
        SetPlaces(roots[j], rest);
      }
      for (size_t j = 0; j < paths; ++j) SetPlaces(roots[j], Merge(bottoms[(j + 1) % paths], Places[roots[j]]));
      const int placed = roots.back();
      order[place] = placed;
      for (int h = HangersStart[placed]; h < HangersStart[placed + 1]; ++h) Release(Hangers[h], placed);
    }
    return order;
  }

private:
  int OnlyEnd(int k) const { return Ends[k][0] >= 0 ? Ends[k][0] : Ends[k][1]; }

  // The link hanger loses its end placed, which ended a walk and so is a root.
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

  std::vector<std::array<int, 2>> Ends;
  std::vector<int> Unplaced;  // how many of a link's ends are unplaced links
  std::vector<int> Hangers, HangersStart;
  std::vector<int> Left, Right, Up, Size, Places;
  std::vector<int> PLeft, PRight, PUp, PSize, PPath;
  std::vector<uint32_t> PPriority;
};

bool HasCycle(const std::vector<std::array<int, 2>>& ends) {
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
  std::vector<std::array<int, 2>> ends(links);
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
  // Links hung on each other in a circle have no such order: they all keep their places.
  if (HasCycle(ends)) return;

  std::vector<int> order = LinkOrder(ends).Run();
  std::vector<std::unique_ptr<TVormObj>> linksBefore(links);
  for (size_t k = 0; k < links; ++k) linksBefore[k] = std::move(Items[first + k]);
  for (size_t k = 0; k < links; ++k) Items[first + k] = std::move(linksBefore[order[k]]);
}
