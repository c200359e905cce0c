#include "LinkGraph.h"

#include <algorithm>
#include <unordered_map>

LinkGraph::LinkGraph(const TVorm& vorm) : FVorm(vorm) {
  const int count = vorm.GetCount();
  Nodes.reserve(count);
  std::unordered_map<const TVormObj*, Node> nodeOf;
  nodeOf.reserve(count);
  for (int i = 0; i < count; ++i) nodeOf.emplace(vorm.GetItem(i), AddNode(vorm.GetItem(i), ++LastPlace));
  for (Node n = 0; n < count; ++n) {
    if (!IsLink(n)) continue;
    const Link& l = LinkOf(n);
    for (int which : {1, 2}) {
      const TVormObj* end = which == 1 ? l.End1 : l.End2;
      auto it = nodeOf.find(end);
      if (it == nodeOf.end()) continue;
      Nodes[n].Ends[which - 1] = it->second;
      Attach(it->second, n);
    }
  }
}

LinkGraph::Node LinkGraph::AddNode(TVormObj* obj, int64_t place) {
  NodeData d;
  d.Obj = obj;
  d.Place = place;
  Nodes.push_back(std::move(d));
  return static_cast<Node>(Nodes.size() - 1);
}

void LinkGraph::Attach(Node x, Node link) {
  std::vector<Node>& a = Nodes[x].Attached;
  auto at = std::lower_bound(a.begin(), a.end(), link, [&](Node p, Node q) { return Place(p) < Place(q); });
  if (at == a.end() || *at != link) a.insert(at, link);
}

void LinkGraph::Detach(Node x, Node link) {
  std::vector<Node>& a = Nodes[x].Attached;
  auto at = std::lower_bound(a.begin(), a.end(), link, [&](Node p, Node q) { return Place(p) < Place(q); });
  if (at != a.end() && *at == link) a.erase(at);
}

void LinkGraph::SetEnd(Node link, int which, Node target) {
  NodeData& d = Nodes[link];
  const Node old = d.Ends[which - 1];
  const Node other = d.Ends[2 - which];
  d.Ends[which - 1] = target;
  (which == 1 ? LinkOf(link).End1 : LinkOf(link).End2) = target == None ? nullptr : Nodes[target].Obj;
  if (old != None && old != other) Detach(old, link);
  if (target != None) Attach(target, link);
}

LinkGraph::Node LinkGraph::FirstAttached(Node x) const {
  const std::vector<Node>& a = Nodes[x].Attached;
  return a.empty() ? None : a.front();
}

LinkGraph::Node LinkGraph::NextAttached(Node x, Node after) const {
  const std::vector<Node>& a = Nodes[x].Attached;
  auto at = std::upper_bound(a.begin(), a.end(), Place(after), [&](int64_t place, Node q) { return place < Place(q); });
  return at == a.end() ? None : *at;
}

LinkGraph::Node LinkGraph::Append(TVormItem item) {
  Made.push_back(std::make_unique<TVormObj>(std::move(item)));
  return AddNode(Made.back().get(), ++LastPlace);
}

LinkGraph::Node LinkGraph::InsertFirst(TVormItem item) {
  Made.push_back(std::make_unique<TVormObj>(std::move(item)));
  return AddNode(Made.back().get(), --FirstPlace);
}

void LinkGraph::Remove(Node x) {
  // The closure of TVorm's cascade: every link attached to anything taken out, and the Points at
  // the ends of every link taken out.
  std::vector<Node> doomed{x}, work{x};
  Nodes[x].Alive = false;
  auto take = [&](Node n) {
    if (n == None || !Nodes[n].Alive) return;
    Nodes[n].Alive = false;
    doomed.push_back(n);
    work.push_back(n);
  };
  while (!work.empty()) {
    const Node n = work.back();
    work.pop_back();
    for (Node l : Nodes[n].Attached) take(l);
    if (IsLink(n))
      for (Node end : Nodes[n].Ends)
        if (IsPoint(end)) take(end);
  }
  for (Node n : doomed)
    if (IsLink(n))
      for (Node end : Nodes[n].Ends)
        if (end != None && Nodes[end].Alive) Detach(end, n);
}

void LinkGraph::WriteBack(TVorm& vorm) const {
  std::vector<Node> live;
  for (Node n = 0; n < Count(); ++n)
    if (Nodes[n].Alive) live.push_back(n);
  std::sort(live.begin(), live.end(), [&](Node p, Node q) { return Place(p) < Place(q); });
  std::vector<int> indexOf(Nodes.size(), -1);
  for (size_t i = 0; i < live.size(); ++i) indexOf[live[i]] = static_cast<int>(i);
  // Everything is copied out first: clearing the diagram frees the entries read here.
  struct Copy {
    TVormItem Item;
    int End1 = -1, End2 = -1;
  };
  std::vector<Copy> copies;
  copies.reserve(live.size());
  for (Node n : live) {
    const TVormObj* e = Nodes[n].Obj;
    if (e->IsBlock()) {
      copies.push_back({TVormItem::OfBlock(e->AsBlock()->Data)});
      continue;
    }
    Link l = e->AsLink()->Data;
    l.End1 = l.End2 = nullptr;
    auto at = [&](Node end) { return end == None ? -1 : indexOf[end]; };
    copies.push_back({TVormItem::OfLink(l), at(End(n, 1)), at(End(n, 2))});
  }
  vorm.Clear();
  for (Copy& c : copies) vorm.Add(std::move(c.Item));
  for (size_t i = 0; i < copies.size(); ++i) {
    TVormObj* e = vorm.GetItem(static_cast<int>(i));
    if (!e->IsLink()) continue;
    Link& l = e->AsLink()->Data;
    l.End1 = copies[i].End1 < 0 ? nullptr : vorm.GetItem(copies[i].End1);
    l.End2 = copies[i].End2 < 0 ? nullptr : vorm.GetItem(copies[i].End2);
  }
  vorm.GeometryChanged();
}
