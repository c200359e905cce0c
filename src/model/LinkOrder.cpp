#include "LinkOrder.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <utility>

namespace {

using Clock = std::chrono::steady_clock;

// Between readings of the clock: exchanges, or trees crossed.
constexpr int kWorkBetweenClockReadings = 1024;
// How long each way runs before the other takes its turn.
constexpr auto kTurn = std::chrono::milliseconds(1);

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

  // Goes on with the exchanges until all places are taken (true) or the clock passes until.
  bool Advance(Clock::time_point until) {
    const int n = static_cast<int>(Ends.size());
    int next = Next, carried = Carried, work = 0;
    while (next < n) {
      if (++work == kWorkBetweenClockReadings) {
        work = 0;
        if (Clock::now() >= until) break;
      }
      const std::array<int, 2>& e = Ends[carried];
      const int highest = std::max(e[0] >= 0 ? At[e[0]] : -1, e[1] >= 0 ? At[e[1]] : -1);
      if (highest > next) {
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
    return next == n;
  }

  std::vector<int> Order;  // the link at each place; at the place being filled, see Carried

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
    Nodes.resize(n);
    PlaceNodes.resize(n);
    uint32_t seed = 2463534242u;
    for (int k = 0; k < n; ++k) {
      seed ^= seed << 13, seed ^= seed >> 17, seed ^= seed << 5;
      PlaceNodes[k].Priority = seed;
      Nodes[k].Places = k;
      PlaceNodes[k].Path = k;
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
      if (Unplaced[k] == 1) Nodes[k].Up = OnlyEnd(k);
  }

  // Goes on with the walks until all places are taken (true) or the clock passes until.
  bool Advance(Clock::time_point until) {
    const int n = static_cast<int>(Ends.size());
    int work = 0;
    for (; Next < n; ++Next) {
      if (work >= kWorkBetweenClockReadings) {
        if (Clock::now() >= until) return false;
        work = 0;
      }
      Roots.clear();
      int link = LinkAt(Next);
      for (;;) {
        int root = FindRoot(link);
        Roots.push_back(root);
        if (Unplaced[root] == 0) break;
        link = PlaceOf(Ends[root][0]) > PlaceOf(Ends[root][1]) ? Ends[root][0] : Ends[root][1];
      }
      work += static_cast<int>(Roots.size());
      // Each path gives its bottom place to the path before it; the first path's bottom is
      // this place, which goes to the root that ends the walk.
      const size_t paths = Roots.size();
      Bottoms.resize(paths);
      for (size_t j = 0; j < paths; ++j) {
        auto [rest, bottom] = Split(Nodes[Roots[j]].Places, PlaceNodes[Nodes[Roots[j]].Places].Size - 1);
        Bottoms[j] = bottom;
        SetPlaces(Roots[j], rest);
      }
      for (size_t j = 0; j < paths; ++j) SetPlaces(Roots[j], Merge(Bottoms[(j + 1) % paths], Nodes[Roots[j]].Places));
      const int placed = Roots.back();
      Order[Next] = placed;
      for (int h = HangersStart[placed]; h < HangersStart[placed + 1]; ++h) Release(Hangers[h], placed);
    }
    return true;
  }

  std::vector<int> Order;  // the link for each place taken so far

private:
  int OnlyEnd(int k) const { return Ends[k][0] >= 0 ? Ends[k][0] : Ends[k][1]; }

  // The link hanger loses its end placed, which ended a walk and so is a root.
  void Release(int hanger, int placed) {
    if (Unplaced[hanger] == 1) {
      Access(hanger);
      const int above = Nodes[hanger].Left;
      auto [top, rest] = Split(Nodes[hanger].Places, Nodes[above].Size);
      Nodes[hanger].Left = -1;
      Nodes[above].Up = -1;
      Update(hanger);
      SetPlaces(above, top);
      SetPlaces(hanger, rest);
    } else {
      std::array<int, 2>& e = Ends[hanger];
      if (e[0] == placed) e[0] = -1;
      if (e[1] == placed) e[1] = -1;
      Access(hanger);
      Nodes[hanger].Up = OnlyEnd(hanger);
    }
    --Unplaced[hanger];
  }

  // Link-cut forest.
  bool IsSplayRoot(int x) const { return Nodes[x].Up < 0 || (Nodes[Nodes[x].Up].Left != x && Nodes[Nodes[x].Up].Right != x); }
  int SizeOf(int x) const { return x >= 0 ? Nodes[x].Size : 0; }
  void Update(int x) { Nodes[x].Size = 1 + SizeOf(Nodes[x].Left) + SizeOf(Nodes[x].Right); }
  void SetPlaces(int splayRoot, int treap) {
    Nodes[splayRoot].Places = treap;
    if (treap >= 0) PlaceNodes[treap].Path = splayRoot;
  }

  void Rotate(int x) {
    const int p = Nodes[x].Up, g = Nodes[p].Up;
    const bool pIsRoot = IsSplayRoot(p);
    if (Nodes[p].Left == x) {
      Nodes[p].Left = Nodes[x].Right;
      if (Nodes[x].Right >= 0) Nodes[Nodes[x].Right].Up = p;
      Nodes[x].Right = p;
    } else {
      Nodes[p].Right = Nodes[x].Left;
      if (Nodes[x].Left >= 0) Nodes[Nodes[x].Left].Up = p;
      Nodes[x].Left = p;
    }
    Nodes[p].Up = x;
    Nodes[x].Up = g;
    if (!pIsRoot) (Nodes[g].Left == p ? Nodes[g].Left : Nodes[g].Right) = x;
    Update(p);
    Update(x);
  }

  void Splay(int x) {
    int root = x;
    while (!IsSplayRoot(root)) root = Nodes[root].Up;
    if (root == x) return;
    const int places = Nodes[root].Places;
    while (!IsSplayRoot(x)) {
      const int p = Nodes[x].Up;
      if (!IsSplayRoot(p)) Rotate((Nodes[Nodes[p].Up].Left == p) == (Nodes[p].Left == x) ? p : x);
      Rotate(x);
    }
    SetPlaces(x, places);
  }

  // Makes the path from x's root down to x one splay tree, rooted at x.
  void Access(int x) {
    int below = -1;
    for (int y = x; y >= 0; y = Nodes[y].Up) {
      Splay(y);
      auto [upper, lower] = Split(Nodes[y].Places, SizeOf(Nodes[y].Left) + 1);
      if (Nodes[y].Right >= 0) SetPlaces(Nodes[y].Right, lower);
      Nodes[y].Right = below;
      SetPlaces(y, below >= 0 ? Merge(upper, Nodes[below].Places) : upper);
      Update(y);
      below = y;
    }
    Splay(x);
  }

  // The root of x's tree; afterwards it is the splay root of the path down to x.
  int FindRoot(int x) {
    if (Nodes[x].Up < 0 && Nodes[x].Left < 0 && Nodes[x].Right < 0) return x;
    Access(x);
    int root = x;
    while (Nodes[root].Left >= 0) root = Nodes[root].Left;
    Splay(root);
    return root;
  }

  int PlaceOf(int x) {
    if (Nodes[x].Size == 1 && IsSplayRoot(x)) return Nodes[x].Places;
    Splay(x);
    return Select(Nodes[x].Places, SizeOf(Nodes[x].Left));
  }

  int LinkAt(int place) {
    int rank = PSizeOf(PlaceNodes[place].Left);
    int t = place;
    while (PlaceNodes[t].Up >= 0) {
      if (PlaceNodes[PlaceNodes[t].Up].Right == t) rank += PSizeOf(PlaceNodes[PlaceNodes[t].Up].Left) + 1;
      t = PlaceNodes[t].Up;
    }
    int x = PlaceNodes[t].Path;
    for (;;) {
      const int left = SizeOf(Nodes[x].Left);
      if (rank == left) break;
      if (rank < left) {
        x = Nodes[x].Left;
      } else {
        rank -= left + 1;
        x = Nodes[x].Right;
      }
    }
    Splay(x);
    return x;
  }

  // Treaps of places, by rank.
  int PSizeOf(int t) const { return t >= 0 ? PlaceNodes[t].Size : 0; }
  void PUpdate(int t) {
    PlaceNodes[t].Size = 1 + PSizeOf(PlaceNodes[t].Left) + PSizeOf(PlaceNodes[t].Right);
    if (PlaceNodes[t].Left >= 0) PlaceNodes[PlaceNodes[t].Left].Up = t;
    if (PlaceNodes[t].Right >= 0) PlaceNodes[PlaceNodes[t].Right].Up = t;
  }

  int Merge(int a, int b) {
    if (a < 0 || b < 0) {
      const int t = a < 0 ? b : a;
      if (t >= 0) PlaceNodes[t].Up = -1;
      return t;
    }
    if (PlaceNodes[a].Priority > PlaceNodes[b].Priority) {
      PlaceNodes[a].Right = Merge(PlaceNodes[a].Right, b);
      PUpdate(a);
      PlaceNodes[a].Up = -1;
      return a;
    }
    PlaceNodes[b].Left = Merge(a, PlaceNodes[b].Left);
    PUpdate(b);
    PlaceNodes[b].Up = -1;
    return b;
  }

  // The first k places of t, and the rest.
  std::pair<int, int> Split(int t, int k) {
    if (t < 0) return {-1, -1};
    if (PSizeOf(PlaceNodes[t].Left) >= k) {
      auto [a, b] = Split(PlaceNodes[t].Left, k);
      PlaceNodes[t].Left = b;
      PUpdate(t);
      PlaceNodes[t].Up = -1;
      if (a >= 0) PlaceNodes[a].Up = -1;
      return {a, t};
    }
    auto [a, b] = Split(PlaceNodes[t].Right, k - PSizeOf(PlaceNodes[t].Left) - 1);
    PlaceNodes[t].Right = a;
    PUpdate(t);
    PlaceNodes[t].Up = -1;
    if (b >= 0) PlaceNodes[b].Up = -1;
    return {t, b};
  }

  int Select(int t, int rank) const {
    for (;;) {
      const int left = PSizeOf(PlaceNodes[t].Left);
      if (rank == left) return t;
      if (rank < left) {
        t = PlaceNodes[t].Left;
      } else {
        rank -= left + 1;
        t = PlaceNodes[t].Right;
      }
    }
  }

  LinkEnds Ends;
  int Next = 0;  // the place the next walk fills
  std::vector<int> Roots, Bottoms;
  std::vector<int> Unplaced;  // how many of a link's ends are unplaced links
  std::vector<int> Hangers, HangersStart;
  // A link in the forest. Up is the splay parent, or for a splay root the link above its path;
  // Places is the path's treap, kept at its splay root.
  struct Node {
    int Left = -1, Right = -1, Up = -1, Size = 1, Places = -1;
  };
  // A place in a path's treap. Path is the path's splay root, kept at the treap's root.
  struct Place {
    int Left = -1, Right = -1, Up = -1, Size = 1, Path = -1;
    uint32_t Priority = 0;
  };
  std::vector<Node> Nodes;
  std::vector<Place> PlaceNodes;
};


template <class Way>
std::vector<int> Finish(const LinkEnds& ends) {
  Way way(ends);
  way.Advance(Clock::time_point::max());
  return std::move(way.Order);
}

}  // namespace

std::vector<int> OrderLinksByExchanges(const LinkEnds& ends) { return Finish<ExchangeScan>(ends); }

std::vector<int> OrderLinksByTrees(const LinkEnds& ends) { return Finish<TreeWalks>(ends); }

// Neither way is fast on all diagrams: the exchanges are slow on long chains, the trees on
// ladders of links hung on two links each. Running them in turns costs at most about twice the
// faster one.
std::vector<int> OrderLinks(const LinkEnds& ends) {
  ExchangeScan exchanges(ends);
  if (exchanges.Advance(Clock::now() + kTurn)) return std::move(exchanges.Order);
  TreeWalks trees(ends);
  for (;;) {
    if (trees.Advance(Clock::now() + kTurn)) return std::move(trees.Order);
    if (exchanges.Advance(Clock::now() + kTurn)) return std::move(exchanges.Order);
  }
}
