#include "Reductions.h"

#include "Func.h"
#include "StatementText.h"

#include <algorithm>

namespace {

constexpr const char* CrLf = "\r\n";
constexpr TPoint BottomMiddle{32767, 65535};
constexpr TPoint TopMiddle{32767, 0};

}  // namespace

Reductions::Reductions(FlowGraph& graph, ExportErrorSink& errors) : Graph(graph), Errors(errors) {
  CollectLabels();
  for (int id = 0; id < Graph.Size(); ++id) {
    if (!Graph[id].Alive) continue;
    if (Graph.IsBlockOfKind(id, bkSquare) && MergeStatus(id) != Merge::Skip) MergeCandidates.insert(id);
    if (Graph.IsBlockOfKind(id, bkRhomb) && Examine(id).Kind != Pattern::None) ConditionCandidates.insert(id);
  }
  MergeSeen = ConditionSeen = Graph.ChangeLog().size();
  CleanLength.assign(Graph.Size(), 0);
}

Reductions::Merge Reductions::MergeStatus(int b) const {
  const int p = Graph.OutgoingLinkOf(b);
  if (p == FlowGraph::None) return Merge::NoOutgoing;
  const int r = Graph.FarEnd(p, b);
  // A Square that flows into itself would be joined to itself and vanish with its statement.
  if (r == b || !Graph.IsBlockOfKind(r, bkSquare)) return Merge::Skip;
  int entering = 0;
  for (int link : Graph[r].Attached)
    if (Graph.Enters(link, r)) ++entering;
  if (entering != 1 || !Graph[p].Attached.empty()) return Merge::Skip;
  return Merge::Join;
}

void Reductions::Join(int b) {
  const int p = Graph.OutgoingLinkOf(b);
  const int r = Graph.FarEnd(p, b);
  std::string& text = Graph.TextOf(b);
  NormalizeStatementText(text, CleanLength[b]);
  if (text.empty() || text.back() != ';') text += ';';
  CleanLength[b] = text.size();
  text += CrLf;
  text += Graph.TextOf(r);
  Graph.TextChanged(b);
  const std::vector<int> onR = Graph[r].Attached;
  for (int link : onR) {
    if (link == p) continue;
    Graph.SetEnd(link, Graph[link].End1 == r ? 1 : 2, b);
  }
  Graph.Remove(r);
}

void Reductions::CatchUp(size_t& seen, std::vector<int>& affected) {
  const std::vector<int>& log = Graph.ChangeLog();
  if (Stamp.size() < static_cast<size_t>(Graph.Size())) Stamp.resize(Graph.Size(), 0);
  ++StampValue;
  affected.clear();
  auto add = [&](int id) {
    if (id != FlowGraph::None && Stamp[id] != StampValue) {
      Stamp[id] = StampValue;
      affected.push_back(id);
    }
  };
  for (; seen < log.size(); ++seen) {
    const int id = log[seen];
    add(id);
    const FlowGraph::Entry& e = Graph[id];
    if (!e.Alive) continue;
    for (int link : e.Attached) {
      add(Graph[link].End1);
      add(Graph[link].End2);
    }
    if (e.IsLink) {
      add(e.End1);
      add(e.End2);
    }
  }
}

void Reductions::RefreshMerges() {
  std::vector<int> affected;
  CatchUp(MergeSeen, affected);
  if (CleanLength.size() < static_cast<size_t>(Graph.Size())) CleanLength.resize(Graph.Size(), 0);
  for (int id : affected) {
    if (Graph[id].Alive && Graph.IsBlockOfKind(id, bkSquare) && MergeStatus(id) != Merge::Skip)
      MergeCandidates.insert(id);
    else
      MergeCandidates.erase(id);
  }
}

void Reductions::MergeSequences() {
  for (;;) {
    RefreshMerges();
    if (MergeCandidates.empty()) return;
    const int b = *MergeCandidates.begin();
    if (MergeStatus(b) == Merge::NoOutgoing) {
      Errors.ShowExportError("No outgoing link");
      return;
    }
    Join(b);
  }
}

void Reductions::CollectLabels() {
  std::vector<TPoint> centres;
  for (int id = 0; id < Graph.Size(); ++id) {
    const FlowGraph::Entry& e = Graph[id];
    if (e.Alive && Graph.IsBlockOfKind(id, bkText) && e.Data.Text == "yes") {
      const TRect& r = e.Data.Rect;
      centres.push_back(MidPoint({r.Left, r.Top}, {r.Right, r.Bottom}));
    }
  }
  Labels.Build(std::move(centres));
  LabelsSeen = Graph.LabelVersion();
}

Reductions::Condition Reductions::Examine(int d) const {
  Condition c;
  int a = FlowGraph::None;
  int b = FlowGraph::None;
  int notLeaving = 0;
  for (int link : Graph[d].Attached) {
    if (!Graph.Leaves(link, d)) {
      ++notLeaving;
      continue;
    }
    if (a == FlowGraph::None) {
      a = link;
    } else if (b == FlowGraph::None) {
      b = link;
    } else {
      c.Kind = Pattern::TooManyLeaving;
      return c;
    }
  }
  if (b == FlowGraph::None) {
    c.Kind = Pattern::TooFewLeaving;
    return c;
  }
  const TPoint pa = Graph.PointOnBlock(Graph[a].End1 == d ? Graph[a].Pos1 : Graph[a].Pos2, d);
  const TPoint pb = Graph.PointOnBlock(Graph[b].End1 == d ? Graph[b].Pos1 : Graph[b].Pos2, d);
  // Labels are taken in list order, PA before PB, and only a distance below the running
  // minimum (65535 at first) counts; so the nearer point wins, and on a tie the earlier label.
  const LabelIndex::Nearest na = Labels.Find(pa);
  const LabelIndex::Nearest nb = Labels.Find(pb);
  const bool found = na.Index >= 0 && std::min(na.Distance, nb.Distance) < 65535;
  const bool yesIsA =
      found && (na.Distance < nb.Distance || (na.Distance == nb.Distance && na.Index <= nb.Index));
  c.Yes = yesIsA ? a : b;
  c.No = yesIsA ? b : a;
  const int m = Graph.FarEnd(c.Yes, d);
  const int h = Graph.FarEnd(c.No, d);
  const int sm = Graph.Successor(m);
  const int sh = Graph.Successor(h);
  c.M = m;
  c.H = h;
  c.SH = sh;
  // A branch that loops straight back into the condition would remove the condition itself.
  if (m == d) return c;
  auto isPlainBlock = [&](int x) { return Graph.IsBlockEntry(x) && !Graph.IsBlockOfKind(x, bkRhomb); };
  if (h == sm && h != d && Graph.IsBlockEntry(h) && isPlainBlock(m)) {
    c.Kind = Pattern::IfThen;
    return c;
  }
  // The branches' meeting point must outlive the removal of the branches, which also takes a
  // Point at the end of their links.
  if (sh != FlowGraph::None && sh == sm && sh != d && sh != m && sh != h && !Graph.IsBlockOfKind(sh, bkPoint) &&
      isPlainBlock(h) && isPlainBlock(m)) {
    c.Kind = Pattern::IfThenElse;
    return c;
  }
  int enteringM = 0;
  if (m != FlowGraph::None)
    for (int link : Graph[m].Attached)
      if (Graph.Enters(link, m)) ++enteringM;
  if (sm == d && notLeaving >= 2 && enteringM == 1) {
    c.Kind = Pattern::While;
    return c;
  }
  if (sm == d && enteringM == 2 && notLeaving <= 1) c.Kind = Pattern::Repeat;
  return c;
}

void Reductions::ApplyCondition(int d, const Condition& c) {
  std::string& cond = Graph.TextOf(d);
  const std::string& m = Graph.TextOf(c.M);
  switch (c.Kind) {
    case Pattern::IfThen:
      cond = "if " + cond + CrLf + "then" + CrLf + "begin" + CrLf + m + CrLf + "end;";
      Graph.Remove(c.M);
      Graph.SetKind(d, bkSquare);
      break;
    case Pattern::IfThenElse:
      cond = "if " + cond + CrLf + "then" + CrLf + "begin" + CrLf + m + CrLf + "end" + CrLf + "else" + CrLf +
             "begin" + CrLf + Graph.TextOf(c.H) + CrLf + "end;";
      Graph.Remove(c.M);
      // M's removal may have taken H along: the same block on both branches, or a Point left
      // over from a failed link pass.
      if (Graph[c.H].Alive) Graph.Remove(c.H);
      Graph.SetKind(d, bkSquare);
      Graph.AddLink(1, d, BottomMiddle, c.SH, TopMiddle);
      break;
    case Pattern::While:
      cond = "while " + cond + " do" + CrLf + "begin" + CrLf + m + CrLf + "end;";
      Graph.Remove(c.M);
      Graph.SetKind(d, bkSquare);
      break;
    case Pattern::Repeat:
      Graph.TextOf(c.M) = "repeat" + std::string(CrLf) + m + CrLf + "until not(" + cond + ");";
      Graph.TextChanged(c.M);
      Graph.SetEnd(c.No, Graph[c.No].End1 == d ? 1 : 2, c.M);
      Graph.Remove(d);
      break;
    default:
      return;
  }
  Graph.TextChanged(d);
  if (CleanLength.size() > static_cast<size_t>(d)) CleanLength[d] = 0;
  if (CleanLength.size() > static_cast<size_t>(c.M)) CleanLength[c.M] = 0;
}

void Reductions::RefreshConditions() {
  std::vector<int> affected;
  CatchUp(ConditionSeen, affected);
  if (LabelsSeen != Graph.LabelVersion()) {
    CollectLabels();
    affected.clear();
    for (int id = 0; id < Graph.Size(); ++id) affected.push_back(id);
  }
  for (int id : affected) {
    if (Graph[id].Alive && Graph.IsBlockOfKind(id, bkRhomb) && Examine(id).Kind != Pattern::None)
      ConditionCandidates.insert(id);
    else
      ConditionCandidates.erase(id);
  }
}

void Reductions::ReduceConditions() {
  for (;;) {
    RefreshConditions();
    if (ConditionCandidates.empty()) return;
    const int d = *ConditionCandidates.begin();
    const Condition c = Examine(d);
    if (c.Kind == Pattern::TooManyLeaving) {
      Errors.ShowExportError("More then 2 outgoing links");
      return;
    }
    if (c.Kind == Pattern::TooFewLeaving) {
      Errors.ShowExportError("Less than 2 outgoing links");
      return;
    }
    ApplyCondition(d, c);
    MergeSequences();
  }
}
