// The link passes on a whole diagram, for comparing diagrams: each run on a graph of it that is
// written back.
#pragma once
#include "ExportErrors.h"
#include "LinkGraph.h"
#include "LinkNormalize.h"

#include <vector>

// Replaces the diagram's entries by the graph's live ones in list order; the entries are new.
inline void WriteBack(const LinkGraph& g, TVorm& v) {
  const std::vector<LinkGraph::Node> live = g.InOrder();
  std::vector<int> indexOf(static_cast<size_t>(g.Count()), -1);
  for (size_t i = 0; i < live.size(); ++i) indexOf[live[i]] = static_cast<int>(i);
  // Everything is copied out first: clearing the diagram frees the entries read here.
  struct Copy {
    TVormItem Item;
    int End1 = -1, End2 = -1;
  };
  std::vector<Copy> copies;
  for (LinkGraph::Node n : live) {
    const TVormObj* e = g.Entry(n);
    if (e->IsBlock()) {
      copies.push_back({TVormItem::OfBlock(e->AsBlock()->Data)});
      continue;
    }
    Link l = e->AsLink()->Data;
    l.End1 = l.End2 = nullptr;
    auto at = [&](LinkGraph::Node end) { return end == LinkGraph::None ? -1 : indexOf[end]; };
    copies.push_back({TVormItem::OfLink(l), at(g.End(n, 1)), at(g.End(n, 2))});
  }
  v.Clear();
  for (Copy& c : copies) v.Add(std::move(c.Item));
  for (size_t i = 0; i < copies.size(); ++i) {
    TVormObj* e = v.GetItem(static_cast<int>(i));
    if (!e->IsLink()) continue;
    Link& l = e->AsLink()->Data;
    l.End1 = copies[i].End1 < 0 ? nullptr : v.GetItem(copies[i].End1);
    l.End2 = copies[i].End2 < 0 ? nullptr : v.GetItem(copies[i].End2);
  }
  v.GeometryChanged();
}

template <typename Pass>
void OnDiagram(TVorm& v, Pass pass) {
  LinkGraph g(v);
  pass(g);
  WriteBack(g, v);
}

inline void MergeLinkedPoints(TVorm& v) { OnDiagram(v, [](LinkGraph& g) { MergeLinkedPoints(g); }); }
inline void MergeBendPoints(TVorm& v) { OnDiagram(v, [](LinkGraph& g) { MergeBendPoints(g); }); }
inline void SplitJoinedLinks(TVorm& v) { OnDiagram(v, [](LinkGraph& g) { SplitJoinedLinks(g); }); }
inline void RemoveJunctionPoints(TVorm& v, ExportErrorSink& errors) {
  OnDiagram(v, [&](LinkGraph& g) { RemoveJunctionPoints(g, errors); });
}
// The four in order on one graph, as the export runs them.
inline void NormalizeLinks(TVorm& v, ExportErrorSink& errors) {
  OnDiagram(v, [&](LinkGraph& g) {
    MergeLinkedPoints(g);
    MergeBendPoints(g);
    SplitJoinedLinks(g);
    RemoveJunctionPoints(g, errors);
  });
}
