#include "LinkNormalize.h"

#include "ExportErrors.h"
#include "Func.h"
#include "LinkGraph.h"

#include <algorithm>
#include <initializer_list>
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
    const std::pair<int32_t, Node> item{G.Place(n), n};
    // Entries mostly come in list order; those go in line, the others into the heap.
    if (Next == InLine.size() || item.first >= InLine.back().first) {
      InLine.push_back(item);
      return;
    }
    Order.push_back(item);
    std::push_heap(Order.begin(), Order.end(), Later);
  }
  template <typename Qualifies>
  Node First(Qualifies qualifies) {
    for (;;) {
      const bool inLine = Next < InLine.size();
      if (!inLine && Order.empty()) return None;
      const bool fromLine = inLine && (Order.empty() || InLine[Next].first < Order.front().first);
      const Node n = fromLine ? InLine[Next].second : Order.front().second;
      if (G.Alive(n) && qualifies(n)) return n;
      if (fromLine) {
        ++Next;
        continue;
      }
      std::pop_heap(Order.begin(), Order.end(), Later);
      Order.pop_back();
    }
  }

private:
  static bool Later(const std::pair<int32_t, Node>& p, const std::pair<int32_t, Node>& q) { return p.first > q.first; }
  const LinkGraph& G;
  std::vector<std::pair<int32_t, Node>> InLine;  // sorted; those before Next are done with
  size_t Next = 0;
  std::vector<std::pair<int32_t, Node>> Order;  // a heap, the earliest place on top
};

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
  for (Node p : g.PointsInOrder()) {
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
    const Node n = g.Append(Link{});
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
    const Node p = g.InsertFirst(std::move(point));
    Link& split = g.LinkOf(e);
    Link firstHalf;
    firstHalf.Style = split.Style;
    firstHalf.Pos1 = split.Pos1;
    firstHalf.Pos2 = kMiddle;
    const Node half = g.Append(firstHalf);
    const Node start = g.End(e, 1);
    g.SetEnd(half, 1, start);
    g.SetEnd(half, 2, p);
    if (carries(start)) links.Add(start);
    g.SetEnd(e, 1, p);
    split.Pos1 = kMiddle;
    MoveAttached(g, e, p, [&](Node h, int which) { PosAt(g.LinkOf(h), which) = kMiddle; });
  }
}

namespace {

// A chain of Points, each flowing into the next, hands the same links on from Point to Point.
// So the links whose ends lie on a Point are kept as a group that moves as a whole: moving a
// group changes only the Point it lies on, and two groups join by moving the smaller one's ends
// into the larger. A move also sets the moved end's position and its link's style; an end keeps
// when it joined its group and the group when it last moved, so that this is done when the end
// leaves its group or the pass ends. Until a Point's group is made, its links are those the
// graph holds; a pass that makes none works on the graph alone.
//
// A link that moved with its group while its other end lay on no Point enters wherever the group
// goes, as that end never moves again: it can never be the link that leaves a Point. Such links
// ride along unordered, so that finding the leaving link looks only at the others.
class JunctionPass {
public:
  JunctionPass(LinkGraph& g, ExportErrorSink& errors)
      : G(g), Errors(errors), Seen(static_cast<size_t>(g.Count()), 0) {}

  void Run() {
    Scan();
    WriteBack();
  }

private:
  enum class Outcome { PassedOver, Changed, Reported };
  struct Group {
    Node At = None;
    int32_t LastMove = -1;
    int Loops = 0;             // links with both ends in the group
    AttachedLinks Links;       // those that do not ride
    Node FirstRider = None;    // the riders, linked through their tracks
    int Riders = 0;
    std::vector<Node> Joined;  // links that joined since the last move, some perhaps gone since
    int Size() const { return Links.Size() + Riders; }
  };

  static int EndIndex(Node link, int which) { return 2 * link + which - 1; }

  // A Point whose leaving link carries hung links is passed over until a later change; the scan
  // restarts at the first Point after every change.
  void Scan() {
    const std::vector<Node> points = G.PointsInOrder();
    Groups.reserve(points.size() + 1);
    size_t from = 0;  // Points before it are gone
    for (bool changed = true; changed;) {
      changed = false;
      while (from < points.size() && !G.Alive(points[from])) ++from;
      for (size_t i = from; i < points.size() && !changed; ++i) {
        if (!G.Alive(points[i])) continue;
        const Outcome outcome = Step(points[i]);
        if (outcome == Outcome::Reported) return;
        changed = outcome == Outcome::Changed;
      }
    }
  }

  Outcome Step(Node p) {
    Node out = FirstAttached(p);
    while (out != None && !Leaves(out, p)) out = NextAttached(p, out);
    if (out == None) {
      Errors.ShowExportError("No outgoing link");
      return Outcome::Reported;
    }
    if (G.HasAttached(out)) return Outcome::PassedOver;
    ++Now;
    const Node target = EndOf(out, EndOf(out, 1) == p ? 2 : 1);
    for (int which : {1, 2}) {
      if (GroupOfEnd(EndIndex(out, which)) >= 0) Leave(EndIndex(out, which));
      G.SetEnd(out, which, None);
    }
    Kill({out});
    // Links left on p go with it; with target p itself, that is all of them.
    if (target == p) {
      Kill({p});
    } else if (G.IsPoint(target)) {
      // A link from p back to p keeps its second end there: it goes with p, taking target along.
      const bool loops = JoinOnto(p, target);
      Kill({p, loops ? target : None});
    } else {
      MoveEach(p, target);
      Kill({p});
    }
    return Outcome::Changed;
  }

  bool Grouping() const { return !Tracks.empty(); }
  int& EndGroup(int e) { return Tracks[e / 2].EndGroups[e % 2]; }
  int EndGroup(int e) const { return Tracks[e / 2].EndGroups[e % 2]; }
  int32_t JoinTime(int e) const { return Tracks[e / 2].JoinTimes[e % 2]; }
  int GroupOfNode(Node x) const { return Grouping() ? Tracks[x].Group : -1; }
  int GroupOfEnd(int e) const { return Grouping() ? EndGroup(e) : -1; }

  // The links on x in list order, but for riders: the first, and the first after link `after`.
  Node FirstAttached(Node x) const {
    const int group = GroupOfNode(x);
    return group >= 0 ? Groups[group].Links.First() : G.FirstAttached(x);
  }
  Node NextAttached(Node x, Node after) const {
    const int group = GroupOfNode(x);
    return group >= 0 ? Groups[group].Links.After(G.Place(after)) : G.NextAttached(x, after);
  }
  template <typename Visit>
  void ForEachOn(Node x, Visit visit) const {
    const int group = GroupOfNode(x);
    if (group < 0) return G.ForEachAttached(x, visit);
    ForEachIn(group, visit);
  }

  Node EndOf(Node link, int which) const {
    const int group = GroupOfEnd(EndIndex(link, which));
    return group >= 0 ? Groups[group].At : G.End(link, which);
  }
  // When end e moved with its group since it joined; -1 when it did not.
  int32_t Pending(int e) const {
    const int group = GroupOfEnd(e);
    return group >= 0 && Groups[group].LastMove > JoinTime(e) ? Groups[group].LastMove : -1;
  }
  // The latest move of either end sets the style; the graph holds those already done.
  uint8_t StyleOf(Node link) const {
    const int32_t pending1 = Pending(EndIndex(link, 1)), pending2 = Pending(EndIndex(link, 2));
    if (std::max(pending1, pending2) <= (Grouping() ? Tracks[link].Done : -1)) return G.LinkOf(link).Style;
    return pending1 > pending2 ? lsArrowEnd1 : lsArrowEnd2;
  }
  bool Leaves(Node link, Node x) const {
    const uint8_t style = StyleOf(link);
    return (EndOf(link, 1) == x && style == lsArrowEnd2) || (EndOf(link, 2) == x && style == lsArrowEnd1);
  }

  // A moved end enters where it now lies.
  void MoveDone(Node link, int which, int32_t when) {
    Link& l = G.LinkOf(link);
    PosAt(l, which) = kTopMiddle;
    if (Grouping()) {
      if (when <= Tracks[link].Done) return;
      Tracks[link].Done = when;
    }
    l.Style = which == 1 ? lsArrowEnd1 : lsArrowEnd2;
  }
  void Settle(int e) {
    const int32_t pending = Pending(e);
    if (pending >= 0) MoveDone(e / 2, e % 2 + 1, pending);
  }

  void Join(int e, int group, int32_t since) {
    const Node link = e / 2;
    if (EndGroup(e ^ 1) == group) {
      ++Groups[group].Loops;
    } else {
      Groups[group].Links.Insert({G.Place(link), link});
      Groups[group].Joined.push_back(link);
    }
    EndGroup(e) = group;
    Tracks[e / 2].JoinTimes[e % 2] = since;
  }
  void Leave(int e) {
    const int group = EndGroup(e);
    const Node link = e / 2;
    Settle(e);
    if (EndGroup(e ^ 1) == group)
      --Groups[group].Loops;
    else if (Tracks[link].RidesIn == group)
      StopRiding(link);
    else
      Groups[group].Links.Erase({G.Place(link), link});
    EndGroup(e) = -1;
  }

  void StopRiding(Node link) {
    Track& t = Tracks[link];
    Group& g = Groups[t.RidesIn];
    (t.PrevRider == None ? g.FirstRider : Tracks[t.PrevRider].NextRider) = t.NextRider;
    if (t.NextRider != None) Tracks[t.NextRider].PrevRider = t.PrevRider;
    --g.Riders;
    t.RidesIn = -1;
  }

  // Before group moves: of the links that joined it since it last moved, those still in it ride
  // from now on when their other end lies on no Point.
  void SeatRiders(int group) {
    Group& g = Groups[group];
    for (Node link : g.Joined) {
      const bool end1 = EndGroup(EndIndex(link, 1)) == group, end2 = EndGroup(EndIndex(link, 2)) == group;
      if (end1 == end2 || Tracks[link].RidesIn >= 0 || G.IsPoint(EndOf(link, end1 ? 2 : 1))) continue;
      g.Links.Erase({G.Place(link), link});
      Track& t = Tracks[link];
      t.RidesIn = group;
      t.PrevRider = None;
      t.NextRider = g.FirstRider;
      if (g.FirstRider != None) Tracks[g.FirstRider].PrevRider = link;
      g.FirstRider = link;
      ++g.Riders;
    }
    g.Joined.clear();
  }

  int GroupAt(Node x) {
    if (!Grouping()) {
      Tracks.resize(static_cast<size_t>(G.Count()));
      Groups.emplace_back();
    }
    if (Tracks[x].Group >= 0) return Tracks[x].Group;
    const int group = static_cast<int>(Groups.size());
    Groups.emplace_back().At = x;
    Tracks[x].Group = group;
    // Before any move of the new group.
    JoinGraphLinks(x, group, Now - 1);
    return group;
  }

  // The ends on x that the graph holds join group.
  void JoinGraphLinks(Node x, int group, int32_t since) {
    G.ForEachAttached(x, [&](Node link) {
      for (int which : {1, 2})
        if (G.End(link, which) == x) Join(EndIndex(link, which), group, since);
    });
  }

  // Moves the ends in group from into group into; moved tells whether they move now.
  void Regroup(int from, int into, bool moved) {
    ForEachIn(from, [&](Node link) {
      Tracks[link].RidesIn = -1;
      for (int which : {1, 2}) {
        const int e = EndIndex(link, which);
        if (EndGroup(e) != from) continue;
        Settle(e);
        if (moved) MoveDone(link, which, Now);
        Join(e, into, Now);
      }
    });
    Empty(from);
  }

  // visit may let the link it is given stop riding.
  template <typename Visit>
  void ForEachIn(int group, Visit visit) const {
    Groups[group].Links.ForEach(visit);
    for (Node link = Groups[group].FirstRider; link != None;) {
      const Node next = Tracks[link].NextRider;
      visit(link);
      link = next;
    }
  }
  void Empty(int group) {
    Groups[group].Links.Clear();
    Groups[group].FirstRider = None;
    Groups[group].Riders = 0;
    Groups[group].Joined.clear();
    Groups[group].Loops = 0;
  }

  // Every link on p moves to the Point target; whether p held a link from p back to p.
  bool JoinOnto(Node p, Node target) {
    const int moving = GroupAt(p), staying = Tracks[target].Group;
    const bool loops = Groups[moving].Loops > 0;
    // The larger group takes in the smaller one.
    const bool movingTakes = staying < 0 || Groups[moving].Size() >= Groups[staying].Size();
    if (movingTakes) SeatRiders(moving);
    if (staying < 0) {
      // target's links join the moving group as they are.
      JoinGraphLinks(target, moving, Now);
      Groups[moving].LastMove = Now;
      Groups[moving].At = target;
      Tracks[target].Group = moving;
      Tracks[p].Group = Emptied;
    } else if (movingTakes) {
      Regroup(staying, moving, false);
      Groups[moving].LastMove = Now;
      // p keeps the emptied group: the graph's links of p are out of date.
      std::swap(Groups[moving].At, Groups[staying].At);
      std::swap(Tracks[p].Group, Tracks[target].Group);
    } else {
      Regroup(moving, staying, true);
    }
    return loops;
  }

  // Every link on p moves to target, a link, a block or nothing, but for one that target hangs
  // on: moving it would close a cycle. A link from p back to p moves its first end only.
  void MoveEach(Node p, Node target) {
    const int group = GroupOfNode(p);
    Work.clear();
    ForEachOn(p, [&](Node link) { Work.push_back(link); });
    Staying.clear();
    for (Node link : Work) {
      if (G.IsLink(target) && !G.CanAttach(link, target)) {
        Staying.push_back(link);
        continue;
      }
      const int which = EndOf(link, 1) == p ? 1 : 2;
      const int e = EndIndex(link, which);
      if (group >= 0) {
        Settle(e);
        EndGroup(e) = -1;
        Tracks[link].RidesIn = -1;
        if (EndGroup(e ^ 1) == group) {
          --Groups[group].Loops;
          Staying.push_back(link);
        }
      }
      MoveDone(link, which, Now);
      G.SetEnd(link, which, target);
    }
    // Made again from what stays, rather than taking the others out one by one.
    if (group < 0) return;
    Empty(group);
    for (Node link : Staying) Groups[group].Links.Insert({G.Place(link), link});
  }

  // Takes out the roots with the cascade of the diagram's Remove.
  void Kill(std::initializer_list<Node> roots) {
    ++Stamp;
    Dead.clear();
    auto take = [&](Node n) {
      if (n == None || !G.Alive(n) || Seen[n] == Stamp) return;
      Seen[n] = Stamp;
      Dead.push_back(n);
    };
    for (Node root : roots) take(root);
    for (size_t i = 0; i < Dead.size(); ++i) {
      const Node n = Dead[i];
      ForEachOn(n, take);
      if (G.IsLink(n))
        for (int which : {1, 2})
          if (G.IsPoint(EndOf(n, which))) take(EndOf(n, which));
    }
    if (Grouping()) {
      for (Node n : Dead)
        if (G.IsLink(n))
          for (int which : {1, 2})
            if (EndGroup(EndIndex(n, which)) >= 0) Leave(EndIndex(n, which));
      for (Node n : Dead)
        if (Tracks[n].Group >= 0) {
          Empty(Tracks[n].Group);
          Tracks[n].Group = -1;
        }
    }
    G.Drop(Dead);
  }

  void WriteBack() {
    for (size_t group = 0; group < Groups.size(); ++group)
      ForEachIn(static_cast<int>(group), [&](Node link) {
        for (int which : {1, 2}) {
          const int e = EndIndex(link, which);
          if (EndGroup(e) != static_cast<int>(group)) continue;
          Settle(e);
          if (G.End(link, which) != Groups[group].At) G.SetEnd(link, which, Groups[group].At);
        }
      });
  }

  LinkGraph& G;
  ExportErrorSink& Errors;
  std::vector<Group> Groups;
  static constexpr int Emptied = 0;  // the group of Points whose links all moved on
  // By node, made with the first group.
  struct Track {
    int Group = -1;               // of a Point; -1 while the graph's links of it hold
    int32_t Done = -1;            // the latest move of a link that the graph holds
    int EndGroups[2] = {-1, -1};  // of each end of a link; -1 when the graph holds it
    int32_t JoinTimes[2] = {};    // of each end of a link in a group
    int RidesIn = -1;             // the group a link rides in
    Node PrevRider = None, NextRider = None;
  };
  LargeArray<Track> Tracks;
  int32_t Now = 0;               // counts the Points taken out
  LargeArray<int> Seen;          // by node, for Kill
  int Stamp = 0;
  std::vector<Node> Dead, Work, Staying;
};

}  // namespace

void RemoveJunctionPoints(LinkGraph& g, ExportErrorSink& errors) { JunctionPass(g, errors).Run(); }
