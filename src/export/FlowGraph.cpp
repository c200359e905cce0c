/*
 * Copies a LinkGraph's nodes into entries whose ids follow list order, then keeps each entry's
 * neighbourhood current while the graph is edited. Attached lists the links at an entry, Leaving
 * those directed away from it, and Entering counts those directed into it. SetEnd and Remove
 * change these through Attach, Detach and CountFlow, so ends must not be written directly. Removed
 * entries stay in place with Alive false, which keeps the other ids valid.
 */
#include "FlowGraph.h"

#include <algorithm>

FlowGraph::FlowGraph(const LinkGraph& links) {
  const std::vector<LinkGraph::Node> live = links.InOrder();
  // The ids are all assigned before any link is read, since a link may end at a node that comes
  // later in the list.
  LargeArray<int> idOf(static_cast<size_t>(links.Count()), None);
  for (size_t i = 0; i < live.size(); ++i) idOf[live[i]] = static_cast<int>(i);
  Entries.resize(live.size());
  for (size_t i = 0; i < live.size(); ++i) {
    const LinkGraph::Node n = live[i];
    Entry& e = Entries[i];
    if (!links.IsLink(n)) {
      const Block& b = links.BlockOf(n);
      e.Kind = b.Kind;
      e.Shape = static_cast<int>(Shapes.size());
      Shapes.push_back({b.Rect, ComposedText(b.Text)});
      continue;
    }
    const Link& link = links.LinkOf(n);
    const int id = static_cast<int>(i);
    e.IsLink = true;
    e.Style = link.Style;
    auto end = [&](int which) { return links.End(n, which) == LinkGraph::None ? None : idOf[links.End(n, which)]; };
    e.End1 = end(1);
    e.End2 = end(2);
    e.Pos1 = link.Pos1;
    e.Pos2 = link.Pos2;
    // Entries come in list order, so appending keeps every Attached list sorted.
    if (e.End1 != None) Entries[e.End1].Attached.push_back(id);
    // A link with both ends on one entry is listed there once.
    if (e.End2 != None && e.End2 != e.End1) Entries[e.End2].Attached.push_back(id);
    CountFlow(id, 1);
  }
}

bool FlowGraph::IsBlockOfKind(int id, uint8_t kind) const {
  return id != None && !Entries[id].IsLink && Entries[id].Kind == kind;
}

// Style 1 runs from End1 to End2 and style 2 the other way; any other style neither leaves nor
// enters. With End1 4, End2 7 and style 2, the link leaves 7 and enters 4.
bool FlowGraph::Leaves(int link, int x) const {
  const Entry& l = Entries[link];
  return (l.End1 == x && l.Style == 1) || (l.End2 == x && l.Style == 2);
}

bool FlowGraph::Enters(int link, int x) const {
  const Entry& l = Entries[link];
  return (l.End2 == x && l.Style == 1) || (l.End1 == x && l.Style == 2);
}

// x must be one of the link's ends: for any other entry the result is simply End1.
int FlowGraph::FarEnd(int link, int x) const {
  const Entry& l = Entries[link];
  return l.End1 == x ? l.End2 : l.End1;
}

// When several links leave x, the first in list order is taken.
int FlowGraph::OutgoingLinkOf(int x) const {
  if (x == None || Entries[x].Leaving.empty()) return None;
  return Entries[x].Leaving.front();
}

int FlowGraph::Successor(int x) const {
  int link = OutgoingLinkOf(x);
  return link == None ? None : FarEnd(link, x);
}

TPoint FlowGraph::PointOnBlock(TPoint pos, int x) const {
  return OnBlock(RectOf(x), pos);
}

const TRect& FlowGraph::RectOf(int id) const {
  static const TRect none{};
  return Entries[id].Shape == None ? none : Shapes[Entries[id].Shape].Rect;
}

// Gives an entry without a shape an empty one, so that its text can be written; the const form
// returns a shared empty text and adds nothing.
ComposedText& FlowGraph::TextOf(int id) {
  Entry& e = Entries[id];
  if (e.Shape == None) {
    e.Shape = static_cast<int>(Shapes.size());
    Shapes.emplace_back();
  }
  return Shapes[e.Shape].Text;
}

const ComposedText& FlowGraph::TextOf(int id) const {
  static const ComposedText none;
  return Entries[id].Shape == None ? none : Shapes[Entries[id].Shape].Text;
}

void FlowGraph::Attach(int link, int target) {
  std::vector<int>& list = Entries[target].Attached;
  auto it = std::lower_bound(list.begin(), list.end(), link);
  if (it == list.end() || *it != link) list.insert(it, link);
  Touch(target);
}

void FlowGraph::Detach(int link, int target) {
  std::vector<int>& list = Entries[target].Attached;
  auto it = std::lower_bound(list.begin(), list.end(), link);
  if (it != list.end() && *it == link) list.erase(it);
  Touch(target);
}

// Adds the link to its ends' flow with sign 1 and withdraws it with -1. Leaving ignores repeats
// but Entering does not, so each addition needs exactly one withdrawal.
void FlowGraph::CountFlow(int link, int sign) {
  const Entry& l = Entries[link];
  auto count = [&](int end) {
    Entry& e = Entries[end];
    if (Leaves(link, end)) {
      // Links mostly come in list order, and go after all the others.
      if (sign > 0 && (e.Leaving.empty() || e.Leaving.back() < link)) {
        e.Leaving.push_back(link);
      } else {
        auto it = std::lower_bound(e.Leaving.begin(), e.Leaving.end(), link);
        if (sign > 0 && (it == e.Leaving.end() || *it != link)) e.Leaving.insert(it, link);
        if (sign < 0 && it != e.Leaving.end() && *it == link) e.Leaving.erase(it);
      }
    }
    if (Enters(link, end)) e.Entering += sign;
  };
  if (l.End1 != None) count(l.End1);
  if (l.End2 != None && l.End2 != l.End1) count(l.End2);
}

void FlowGraph::SetEnd(int link, int whichEnd, int target) {
  Entry& l = Entries[link];
  int& end = whichEnd == 1 ? l.End1 : l.End2;
  const int other = whichEnd == 1 ? l.End2 : l.End1;
  const int old = end;
  if (old == target) return;
  // The flow is withdrawn while the old end is still set, because Leaves and Enters read the ends.
  CountFlow(link, -1);
  end = target;
  // If the other end is still on the old entry, the link stays attached there: moving End2 of a
  // link from 3 to 3 over to 5 keeps it in the list of 3.
  if (old != None && old != other) Detach(link, old);
  if (target != None) Attach(link, target);
  CountFlow(link, 1);
  Touch(link);
}

int FlowGraph::AddLink(uint8_t style, int end1, TPoint pos1, int end2, TPoint pos2) {
  const int id = Size();
  Entry e;
  e.IsLink = true;
  e.Style = style;
  e.Pos1 = pos1;
  e.Pos2 = pos2;
  // SetEnd finds the link by id, so the entry must be stored first.
  Entries.push_back(std::move(e));
  SetEnd(id, 1, end1);
  SetEnd(id, 2, end2);
  return id;
}

void FlowGraph::SetKind(int id, uint8_t kind) {
  // Labels rises when a text block appears, changes or goes, so it counts changes, not labels.
  if (Entries[id].Kind == bkText || kind == bkText) ++Labels;
  Entries[id].Kind = kind;
  Touch(id);
}

void FlowGraph::TextChanged(int id) {
  if (Entries[id].Kind == bkText) ++Labels;
}

void FlowGraph::Remove(int id) {
  // The cascade of the diagram's Delete is a closure: links on anything taken, and Points at the
  // ends of links taken. Gathered without recursion so long chains cannot exhaust the stack.
  TakenStamp.resize(Entries.size(), 0);
  // A new stamp value makes all earlier marks stale without clearing them.
  const int stamp = ++TakenValue;
  auto take = [&](int t) {
    if (TakenStamp[t] != stamp) {
      TakenStamp[t] = stamp;
      Taken.push_back(t);
    }
  };
  Taken.clear();
  take(id);
  // Taken grows during the loop, hence the index. Removing block B with a link L to Point P takes
  // B, then L, then P and P's other links; a far end that is not a Point stays.
  for (size_t i = 0; i < Taken.size(); ++i) {
    const Entry& e = Entries[Taken[i]];
    for (int link : e.Attached) take(link);
    if (e.IsLink)
      for (int end : {e.End1, e.End2})
        if (end != None && IsBlockOfKind(end, bkPoint)) take(end);
  }
  for (int t : Taken) {
    Entry& e = Entries[t];
    e.Alive = false;
    if (!e.IsLink && e.Kind == bkText) ++Labels;
    Touch(t);
  }
  // Flow is withdrawn before the lists are cleared; the other order would drive Entering of a
  // taken entry below zero.
  for (int t : Taken)
    if (Entries[t].IsLink) CountFlow(t, -1);
  // Only surviving ends need a Detach, as taken entries drop their whole lists.
  for (int t : Taken) {
    Entry& e = Entries[t];
    if (e.IsLink)
      for (int end : {e.End1, e.End2})
        if (end != None && TakenStamp[end] != stamp) Detach(t, end);
    e.Attached.clear();
    e.Leaving.clear();
    e.Entering = 0;
  }
}
