#include "LinkNormalize.h"

#include "ExportErrors.h"
#include "Flow.h"
#include "Func.h"
#include "LinkGraph.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

using Node = LinkGraph::Node;
constexpr Node None = LinkGraph::None;
constexpr TPoint kMiddle{32767, 32767};
constexpr TPoint kTopMiddle{32767, 0};

TPoint& PosAt(Link& l, int which) { return which == 1 ? l.Pos1 : l.Pos2; }

// The entries a step may act on, in list order. A step looks for the first entry in list order
// that qualifies; keeping every entry that might qualify here, and testing it again when it
// comes up, finds the same one a rescan from the start would.
class Candidates {
public:
  explicit Candidates(const LinkGraph& g) : G(g) {}
  // An entry added twice is tested again when it comes up a second time.
  void Add(Node n) {
    Order.push_back({G.Place(n), n});
    std::push_heap(Order.begin(), Order.end(), Later);
  }
  template <typename Qualifies>
  Node First(Qualifies qualifies) {
    while (!Order.empty()) {
      const Node n = Order.front().second;
      if (G.Alive(n) && qualifies(n)) return n;
      std::pop_heap(Order.begin(), Order.end(), Later);
      Order.pop_back();
    }
    return None;
  }

private:
  static bool Later(const std::pair<int32_t, Node>& p, const std::pair<int32_t, Node>& q) { return p.first > q.first; }
  const LinkGraph& G;
  std::vector<std::pair<int32_t, Node>> Order;  // a heap, the earliest place on top
};

std::vector<Node> PointsInOrder(const LinkGraph& g) {
  std::vector<Node> points = g.InOrder();
  points.erase(std::remove_if(points.begin(), points.end(), [&](Node n) { return !g.IsPoint(n); }), points.end());
  return points;
}

// Moves every link hung on (or attached to) from over to onto, taking the first one again and
// again; moved(link, which end) follows each move.
template <typename Moved>
void MoveAttached(LinkGraph& g, Node from, Node onto, Moved moved) {
  for (Node h = g.FirstAttached(from); h != None; h = g.FirstAttached(from)) {
    const int which = g.EndAt(h, from);
    g.SetEnd(h, which, onto);
    moved(h, which);
  }
}

uint8_t ReverseArrow(uint8_t style) { return style == 1 ? 2 : style == 2 ? 1 : style; }

}  // namespace

void MergeLinkedPoints(LinkGraph& g) {
  auto joinsPoints = [&](Node e) { return g.IsLink(e) && g.IsPoint(g.End(e, 1)) && g.IsPoint(g.End(e, 2)); };
  Candidates links(g);
  auto recheck = [&](Node l) {
    if (joinsPoints(l)) links.Add(l);
  };
  for (Node n = 0; n < g.Count(); ++n) recheck(n);
  for (Node e = links.First(joinsPoints); e != None; e = links.First(joinsPoints)) {
    const Node p1 = g.End(e, 1), p2 = g.End(e, 2);
    if (g.HasAttached(e)) g.BlockOf(p1).Mark = 1;
    MoveAttached(g, e, p1, [&](Node h, int) { recheck(h); });
    // A link from a Point back to itself only goes; its Point stays.
    if (p2 != p1) {
      MoveAttached(g, p2, p1, [&](Node h, int) { recheck(h); });
      if (g.BlockOf(p2).Mark == 1) g.BlockOf(p1).Mark = 1;
    }
    g.SetEnd(e, 1, None);
    g.SetEnd(e, 2, None);
    g.Remove(e);
    if (p2 != p1) g.Remove(p2);
  }
}

void MergeBendPoints(LinkGraph& g) {
  for (Node p : PointsInOrder(g)) {
    if (!g.Alive(p) || g.BlockOf(p).Mark == 1) continue;
    const Node l1 = g.FirstAttached(p);
    if (l1 == None) {
      g.Remove(p);
      continue;
    }
    if (g.NextAttached(p, l1) == None) {
      // A bend point that ends a line goes with its link; the entry at the link's far end stays.
      if (g.End(l1, 1) != g.End(l1, 2)) g.SetEnd(l1, g.End(l1, 1) == p ? 2 : 1, None);
      g.Remove(p);
      continue;
    }
    const Node n = g.Append(TVormItem::OfLink(Link{}));
    Link& merged = g.LinkOf(n);
    {
      const Link& first = g.LinkOf(l1);
      if (g.End(l1, 1) == p) {
        g.SetEnd(n, 1, g.End(l1, 2));
        merged.Pos1 = first.Pos2;
        g.SetEnd(l1, 2, None);
        merged.Style = ReverseArrow(first.Style);
      } else {
        g.SetEnd(n, 1, g.End(l1, 1));
        merged.Pos1 = first.Pos1;
        g.SetEnd(l1, 1, None);
        merged.Style = first.Style;
      }
    }
    // Links hung on the two halves move onto the merged link, at the same place along it; one
    // that the merged link itself hangs on stays, as moving it would close a cycle.
    auto rehang = [&](Node half, auto place) {
      for (Node h = g.FirstAttached(half); h != None; h = g.NextAttached(half, h)) {
        if (!g.CanAttach(h, n)) continue;
        const int which = g.EndAt(h, half);
        g.SetEnd(h, which, n);
        TPoint& pos = PosAt(g.LinkOf(h), which);
        pos = place(pos);
      }
    };
    rehang(l1, [](TPoint pos) { return ScalePoint(pos, 0.5L); });
    const Node l2 = g.NextAttached(p, l1);
    const Link& second = g.LinkOf(l2);
    const Node last = g.End(l2, g.EndAt(l2, p) == 1 ? 2 : 1);
    if (g.IsLink(last) && !g.CanAttach(n, last)) {
      // The second half ends on the merged link itself (or on a link hung on it): the loop
      // carries no flow, and the merged link goes with the Point.
      g.Remove(n);
      if (g.Alive(p)) g.Remove(p);
      continue;
    }
    if (g.End(l2, 1) == p) {
      g.SetEnd(n, 2, g.End(l2, 2));
      merged.Pos2 = second.Pos2;
      g.SetEnd(l2, 2, None);
      if (merged.Style == 0 || merged.Style == 3) merged.Style = second.Style;
    } else {
      g.SetEnd(n, 2, g.End(l2, 1));
      merged.Pos2 = second.Pos1;
      g.SetEnd(l2, 1, None);
      if ((merged.Style == 0 || merged.Style == 3) && (second.Style == 1 || second.Style == 2))
        merged.Style = ReverseArrow(second.Style);
    }
    rehang(l2, [](TPoint pos) { return AddPoints({32766, 32766}, ScalePoint(pos, 0.5L)); });
    g.Remove(p);
  }
}

void SplitJoinedLinks(LinkGraph& g) {
  auto carries = [&](Node e) { return g.IsLink(e) && g.HasAttached(e); };
  Candidates links(g);
  for (Node n = 0; n < g.Count(); ++n)
    if (carries(n)) links.Add(n);
  for (Node e = links.First(carries); e != None; e = links.First(carries)) {
    const TPoint m = g.EndPoint(kMiddle, e);
    Block point;
    point.Kind = bkPoint;
    point.Rect = {m.X, m.Y, m.X + 2, m.Y + 2};
    const Node p = g.InsertFirst(TVormItem::OfBlock(point));
    Link& split = g.LinkOf(e);
    Link firstHalf;
    firstHalf.Style = split.Style;
    firstHalf.Pos1 = split.Pos1;
    firstHalf.Pos2 = kMiddle;
    const Node half = g.Append(TVormItem::OfLink(firstHalf));
    const Node start = g.End(e, 1);
    g.SetEnd(half, 1, start);
    g.SetEnd(half, 2, p);
    if (carries(start)) links.Add(start);
    g.SetEnd(e, 1, p);
    split.Pos1 = kMiddle;
    MoveAttached(g, e, p, [&](Node h, int which) { PosAt(g.LinkOf(h), which) = kMiddle; });
  }
}

void RemoveJunctionPoints(LinkGraph& g, ExportErrorSink& errors) {
  const std::vector<Node> points = PointsInOrder(g);
  // A Point whose leaving link carries hung links is passed over until a later change; the
  // scan restarts at the first Point after every change.
  size_t from = 0;  // Points before it are gone
  for (bool changed = true; changed;) {
    changed = false;
    while (from < points.size() && !g.Alive(points[from])) ++from;
    for (size_t i = from; i < points.size(); ++i) {
      const Node p = points[i];
      if (!g.Alive(p)) continue;
      Node out = g.FirstAttached(p);
      while (out != None && !LinkLeaves(g.LinkOf(out), g.Entry(p))) out = g.NextAttached(p, out);
      if (out == None) {
        errors.ShowExportError("No outgoing link");
        return;
      }
      if (g.HasAttached(out)) continue;
      const Node target = g.End(out, g.EndAt(out, p) == 1 ? 2 : 1);
      for (Node x = g.FirstAttached(p); x != None; x = g.NextAttached(p, x)) {
        // A link that target hangs on stays, and goes with the Point: moving it would close a cycle.
        if (x == out || (g.IsLink(target) && !g.CanAttach(x, target))) continue;
        Link& l = g.LinkOf(x);
        const int which = g.EndAt(x, p);
        g.SetEnd(x, which, target);
        PosAt(l, which) = kTopMiddle;
        l.Style = which == 1 ? 2 : 1;
      }
      g.SetEnd(out, 1, None);
      g.SetEnd(out, 2, None);
      g.Remove(out);
      g.Remove(p);
      changed = true;
      break;
    }
  }
}
