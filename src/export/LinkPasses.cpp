/*
 * Rewires the links of a FlowGraph in place, one link or Point at a time. Three of the passes ask
 * a Watch for the first entry that passes their test; it replays the graph's change log, so the
 * changes a pass makes steer its next pick. MergeBendPoints walks a list collected up front
 * instead, and leaves alone the Points that MergeLinkedPoints gave mark 1, so it has to run after
 * that pass.
 */
#include "LinkPasses.h"

#include "Func.h"

#include <set>
#include <utility>

namespace {

constexpr TPoint Middle{32767, 32767};
constexpr TPoint TopMiddle{32767, 0};
using Candidates = std::set<std::pair<int64_t, int>>;  // by list order

// Answers 2 without looking at End2, so x must be one of the link's ends; a link with both ends on
// x gives 1.
int EndOn(const FlowGraph& g, int link, int x) { return g[link].End1 == x ? 1 : 2; }

bool PointAtBothEnds(const FlowGraph& g, int id) {
  const FlowGraph::Entry& e = g[id];
  return e.Alive && e.IsLink && g.IsBlockOfKind(e.End1, bkPoint) && g.IsBlockOfKind(e.End2, bkPoint);
}

bool HasHungLinks(const FlowGraph& g, int id) {
  const FlowGraph::Entry& e = g[id];
  return e.Alive && e.IsLink && !e.Attached.empty();
}

// Keeps a set of the entries that pass a test up to date with the graph's changes.
template <class Test>
class Watch {
public:
  Watch(const FlowGraph& g, Test test) : G(g), Pass(test) {
    for (int id = 0; id < G.Size(); ++id)
      if (G[id].Alive && Pass(id)) Set.insert({G[id].Order, id});
    Seen = G.ChangeLog().size();
  }
  // The first entry in list order that passes, or None.
  int First(bool withNeighbours = false) {
    const std::vector<int>& log = G.ChangeLog();
    for (; Seen < log.size(); ++Seen) {
      const int id = log[Seen];
      Check(id);
      // A Point's test can depend on its outgoing link and what hangs on it, so a change logged
      // for a link must also retest the blocks at its ends.
      if (!withNeighbours || !G[id].Alive) continue;
      for (int link : G[id].Attached) {
        Check(G[link].End1);
        Check(G[link].End2);
      }
      if (G[id].IsLink) {
        Check(G[id].End1);
        Check(G[id].End2);
      }
    }
    return Set.empty() ? FlowGraph::None : Set.begin()->second;
  }

private:
  void Check(int id) {
    if (id == FlowGraph::None) return;
    if (G[id].Alive && Pass(id))
      Set.insert({G[id].Order, id});
    else
      Set.erase({G[id].Order, id});
  }

  const FlowGraph& G;
  Test Pass;
  Candidates Set;
  size_t Seen = 0;
};

template <class Test>
Watch<Test> MakeWatch(const FlowGraph& g, Test test) {
  return Watch<Test>(g, test);
}

void MoveAllAttached(FlowGraph& g, int from, int to) {
  // Ends only because SetEnd takes the link out of the list of from, so from and to must differ.
  while (!g[from].Attached.empty()) {
    const int link = g[from].Attached.front();
    g.SetEnd(link, EndOn(g, link, from), to);
  }
}

uint8_t Reversed(uint8_t style) { return style == 1 ? 2 : style == 2 ? 1 : style; }

}  // namespace

void MergeLinkedPoints(FlowGraph& g) {
  auto watch = MakeWatch(g, [&](int id) { return PointAtBothEnds(g, id); });
  for (int e; (e = watch.First()) != FlowGraph::None;) {
    const int p1 = g[e].End1;
    const int p2 = g[e].End2;
    // A Point that takes over hung links gets mark 1, which keeps MergeBendPoints from folding it
    // away.
    if (!g[e].Attached.empty()) g.SetMark(p1, 1);
    MoveAllAttached(g, e, p1);
    // A link from a Point back to itself goes, and the Point stays.
    if (p2 != p1) {
      // This moves e's second end too. Any other link between the two Points becomes a loop on p1
      // and is removed in a later round.
      MoveAllAttached(g, p2, p1);
      if (g[p2].Data.Mark == 1) g.SetMark(p1, 1);
    }
    // Removing a link can take a Point at its end along, so both ends are cleared first to keep
    // p1.
    g.SetEnd(e, 1, FlowGraph::None);
    g.SetEnd(e, 2, FlowGraph::None);
    g.Remove(e);
    if (p2 != p1) g.Remove(p2);
  }
}

void MergeBendPoints(FlowGraph& g) {
  // Nothing here makes Points or marks them, so the unmarked Points can be taken in list order.
  Candidates points;
  for (int id = 0; id < g.Size(); ++id)
    if (g.IsBlockOfKind(id, bkPoint) && g[id].Alive && g[id].Data.Mark != 1) points.insert({g[id].Order, id});
  for (const auto& [order, p] : points) {
    if (!g[p].Alive) continue;
    const std::vector<int>& attached = g[p].Attached;
    if (attached.empty()) {
      g.Remove(p);
      continue;
    }
    if (attached.size() == 1) {
      // A dead end: the Point goes with its link, and whatever the link led to stays.
      const int link = attached.front();
      g.SetEnd(link, EndOn(g, link, p) == 1 ? 2 : 1, FlowGraph::None);
      g.Remove(p);
      continue;
    }
    const int n = g.AddLink(0, FlowGraph::None, {}, FlowGraph::None, {});
    const int l1 = g[p].Attached[0];
    const int l2 = g[p].Attached[1];
    uint8_t style;
    // The new link runs from l1's far end to l2's. An l1 that starts at p runs against that
    // direction, so its styles 1 and 2 swap. Its far end is cleared so that only l1 goes when p is
    // removed.
    if (g[l1].End1 == p) {
      g.SetEnd(n, 1, g[l1].End2);
      g.SetPos(n, 1, g[l1].Pos2);
      g.SetEnd(l1, 2, FlowGraph::None);
      style = Reversed(g[l1].Style);
    } else {
      g.SetEnd(n, 1, g[l1].End1);
      g.SetPos(n, 1, g[l1].Pos1);
      g.SetEnd(l1, 1, FlowGraph::None);
      style = g[l1].Style;
    }
    // Walks a copy, because SetEnd changes the list. A position of 40000 becomes 20000 here, and
    // 20000 + 32766 = 52766 in the loop for l2.
    for (const int hung : std::vector<int>(g[l1].Attached)) {
      const int end = EndOn(g, hung, l1);
      g.SetPos(hung, end, ScalePoint(end == 1 ? g[hung].Pos1 : g[hung].Pos2, 0.5L));
      g.SetEnd(hung, end, n);
    }
    if (g[l2].End1 == p) {
      g.SetEnd(n, 2, g[l2].End2);
      g.SetPos(n, 2, g[l2].Pos2);
      g.SetEnd(l2, 2, FlowGraph::None);
      if (style == 0 || style == 3) style = g[l2].Style;
    } else {
      g.SetEnd(n, 2, g[l2].End1);
      g.SetPos(n, 2, g[l2].Pos1);
      g.SetEnd(l2, 1, FlowGraph::None);
      // l2 decides only where l1 gave 0 or 3. Here l2 ends at p, against the new link's direction,
      // so its style 1 becomes 2.
      if ((style == 0 || style == 3) && (g[l2].Style == 1 || g[l2].Style == 2)) style = Reversed(g[l2].Style);
    }
    g.SetStyle(n, style);
    for (const int hung : std::vector<int>(g[l2].Attached)) {
      const int end = EndOn(g, hung, l2);
      g.SetPos(hung, end, AddPoints({32766, 32766}, ScalePoint(end == 1 ? g[hung].Pos1 : g[hung].Pos2, 0.5L)));
      g.SetEnd(hung, end, n);
    }
    g.Remove(p);
  }
}

void SplitJoinedLinks(FlowGraph& g) {
  auto watch = MakeWatch(g, [&](int id) { return HasHungLinks(g, id); });
  for (int e; (e = watch.First()) != FlowGraph::None;) {
    const TPoint m = g.EndPoint(Middle, e);
    Block point;
    point.Kind = bkPoint;
    point.Rect = {m.X, m.Y, m.X + 2, m.Y + 2};
    const int p = g.InsertAtFront(point);
    // Has to read End1 and Pos1 before e gives them up: the new link takes the first half, and e
    // keeps the second, from p to its old End2.
    g.AddLink(g[e].Style, g[e].End1, g[e].Pos1, p, Middle);
    g.SetEnd(e, 1, p);
    g.SetPos(e, 1, Middle);
    while (!g[e].Attached.empty()) {
      const int hung = g[e].Attached.front();
      const int end = EndOn(g, hung, e);
      g.SetEnd(hung, end, p);
      g.SetPos(hung, end, Middle);
    }
  }
}

void RemoveJunctionPoints(FlowGraph& g, ExportErrorSink& errors) {
  // A Point is acted on unless a link hangs on the link it flows out by.
  auto watch = MakeWatch(g, [&](int id) {
    if (!g.IsBlockOfKind(id, bkPoint)) return false;
    const int out = g.OutgoingLinkOf(id);
    return out == FlowGraph::None || g[out].Attached.empty();
  });
  for (int p; (p = watch.First(true)) != FlowGraph::None;) {
    const int out = g.OutgoingLinkOf(p);
    if (out == FlowGraph::None) {
      errors.ShowExportError("No outgoing link");
      return;
    }
    const int target = g.FarEnd(out, p);
    for (const int x : std::vector<int>(g[p].Attached)) {
      if (x == out) continue;
      const int end = EndOn(g, x, p);
      g.SetEnd(x, end, target);
      g.SetPos(x, end, TopMiddle);
      // Style 1 flows towards End2 and style 2 towards End1, so a link whose End1 was moved gets 2
      // to lead into the target.
      g.SetStyle(x, end == 1 ? 2 : 1);
    }
    g.SetEnd(out, 1, FlowGraph::None);
    g.SetEnd(out, 2, FlowGraph::None);
    g.Remove(out);
    g.Remove(p);
  }
}
