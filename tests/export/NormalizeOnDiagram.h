// The link passes on a whole diagram, for comparing diagrams: each run on a graph of it that is
// written back.
#pragma once
#include "ExportErrors.h"
#include "LinkGraph.h"
#include "LinkNormalize.h"

template <typename Pass>
void OnDiagram(TVorm& v, Pass pass) {
  LinkGraph g(v);
  pass(g);
  g.WriteBack(v);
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
