#include "LinkGraph.h"

#include <algorithm>
#include <cstdint>
#include <utility>

LinkGraph::LinkGraph(const TVorm& vorm) : FVorm(vorm) {
  const int count = vorm.GetCount();
  // Room for what the steps add: a merged link for each Point, a Point and a link for each split
  // link; so the nodes are never copied, and room left unused costs no memory touched.
  int links = 0, points = 0;
  for (int i = 0; i < count; ++i) {
    const TVormObj* e = vorm.GetItem(i);
    links += e->IsLink();
    points += e->IsBlock() && e->AsBlock()->Data.Kind == bkPoint;
  }
  FirstChunk = static_cast<size_t>(points) + 2 * static_cast<size_t>(links);
  Nodes.reserve(static_cast<size_t>(count) + FirstChunk);
  // Entries by address, to find the node of a link's end: a table at most half full, probed
  // from a slot that the address's bits above its alignment pick. Entries made one after
  // another mostly lie one after another, so their slots do too, and so do those of the entries
  // a link runs between; the bits of each 2 MB region spread the regions over the table.
  size_t slots = 1;
  while (slots < 2 * static_cast<size_t>(count)) slots *= 2;
  LargeArray<std::pair<const TVormObj*, Node>> nodeOf(slots, {nullptr, None});
  auto slotOf = [&](const TVormObj* e) {
    const uintptr_t address = reinterpret_cast<uintptr_t>(e);
    return static_cast<size_t>((address >> 4) + ((address >> 21) * 0x9E3779B97F4A7C15ull >> 40)) & (slots - 1);
  };
  for (int i = 0; i < count; ++i) {
    TVormObj* e = vorm.GetItem(i);
    size_t at = slotOf(e);
    while (nodeOf[at].first) at = (at + 1) & (slots - 1);
    nodeOf[at] = {e, AddNode(e, ++LastPlace)};
  }
  for (Node n = 0; n < count; ++n) {
    if (!IsLink(n)) continue;
    const Link& l = LinkOf(n);
    for (int which : {1, 2}) {
      const TVormObj* end = which == 1 ? l.End1 : l.End2;
      if (!end) continue;
      size_t at = slotOf(end);
      while (nodeOf[at].first && nodeOf[at].first != end) at = (at + 1) & (slots - 1);
      if (!nodeOf[at].first) continue;
      Nodes[n].Ends[which - 1] = nodeOf[at].second;
      Attach(nodeOf[at].second, n);
    }
  }
}

LinkGraph::Node LinkGraph::AddNode(TVormObj* obj, int32_t place) {
  const Sort is = obj->IsLink() ? Sort::Link : obj->AsBlock()->Data.Kind == bkPoint ? Sort::Point : Sort::Block;
  NodeData& made = Nodes.emplace_back();
  made.Obj = obj;
  made.Place = place;
  made.Is = is;
  return static_cast<Node>(Nodes.size() - 1);
}

void LinkGraph::Attach(Node x, Node link) { Nodes[x].Attached.Insert({Place(link), link}); }

void LinkGraph::Detach(Node x, Node link) { Nodes[x].Attached.Erase({Place(link), link}); }

void LinkGraph::SetEnd(Node link, int which, Node target) {
  NodeData& d = Nodes[link];
  const Node old = d.Ends[which - 1];
  const Node other = d.Ends[2 - which];
  d.Ends[which - 1] = target;
  (which == 1 ? LinkOf(link).End1 : LinkOf(link).End2) = target == None ? nullptr : Nodes[target].Obj;
  if (old != None && old != other) Detach(old, link);
  // Through its other end, the link is on target already.
  if (target != None && target != other) Attach(target, link);
}

LinkGraph::Node LinkGraph::FirstAttached(Node x) const { return Nodes[x].Attached.First(); }

LinkGraph::Node LinkGraph::NextAttached(Node x, Node after) const { return Nodes[x].Attached.After(Place(after)); }

template <typename Data>
TVormObj* LinkGraph::Make(Data&& data) {
  constexpr size_t chunk = 4096;
  if (Made.empty() || Made.back().size() == Made.back().capacity()) {
    const size_t room = Made.empty() ? std::max(chunk, FirstChunk) : chunk;
    Made.emplace_back().reserve(room);
  }
  return &Made.back().emplace_back(std::forward<Data>(data));
}

LinkGraph::Node LinkGraph::Append(const Link& link) { return AddNode(Make(link), ++LastPlace); }

LinkGraph::Node LinkGraph::InsertFirst(Block block) { return AddNode(Make(std::move(block)), --FirstPlace); }

void LinkGraph::Remove(Node x) {
  // The closure of TVorm's cascade: every link attached to anything taken out, and the Points at
  // the ends of every link taken out.
  Doomed.assign(1, x);
  Work.assign(1, x);
  Nodes[x].Alive = false;
  auto take = [&](Node n) {
    if (n == None || !Nodes[n].Alive) return;
    Nodes[n].Alive = false;
    Doomed.push_back(n);
    Work.push_back(n);
  };
  while (!Work.empty()) {
    const Node n = Work.back();
    Work.pop_back();
    Nodes[n].Attached.ForEach(take);
    if (IsLink(n))
      for (Node end : Nodes[n].Ends)
        if (IsPoint(end)) take(end);
  }
  DetachDoomed();
}

void LinkGraph::Drop(const std::vector<Node>& nodes) {
  Doomed.clear();
  for (Node n : nodes)
    if (Nodes[n].Alive) {
      Nodes[n].Alive = false;
      Doomed.push_back(n);
    }
  DetachDoomed();
}

void LinkGraph::DetachDoomed() {
  for (Node n : Doomed)
    if (IsLink(n))
      for (Node end : Nodes[n].Ends)
        if (end != None && Nodes[end].Alive) Detach(end, n);
}

std::vector<LinkGraph::Node> LinkGraph::InOrder(bool pointsOnly) const {
  // Places are unique and lie between the first and the last given out.
  std::vector<Node> byPlace(static_cast<size_t>(LastPlace - FirstPlace + 1), None);
  for (Node n = 0; n < Count(); ++n)
    if (Nodes[n].Alive && (!pointsOnly || Nodes[n].Is == Sort::Point)) byPlace[static_cast<size_t>(Place(n) - FirstPlace)] = n;
  byPlace.erase(std::remove(byPlace.begin(), byPlace.end(), None), byPlace.end());
  return byPlace;
}
