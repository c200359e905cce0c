#include "Reductions.h"

#include "Func.h"

#include <algorithm>

namespace {

constexpr TPoint BottomMiddle{32767, 65535};
constexpr TPoint TopMiddle{32767, 0};

}  // namespace

Reductions::Reductions(FlowGraph& graph, ExportErrorSink& errors) : Graph(graph), Errors(errors) {
  CollectLabels();
  for (Reader* reader : {&Merges, &Conditions}) {
    reader->Logged = Graph.ChangeLog().size();
    reader->Last.resize(Graph.Size());
  }
  for (int id = 0; id < Graph.Size(); ++id) {
    Merges.Last[id] = Conditions.Last[id] = SeenOf(id);
    if (IsMergeCandidate(id)) Merges.Candidates.insert(id);
    if (IsConditionCandidate(id)) Conditions.Candidates.insert(id);
  }
}

bool Reductions::IsMergeCandidate(int id) const {
  return Graph[id].Alive && Graph.IsBlockOfKind(id, bkSquare) && MergeStatus(id) != Merge::Skip;
}

bool Reductions::IsConditionCandidate(int id) const {
  return Graph[id].Alive && Graph.IsBlockOfKind(id, bkRhomb) && Examine(id).Kind != Pattern::None;
}

Reductions::Seen Reductions::SeenOf(int id) const {
  const FlowGraph::Entry& e = Graph[id];
  const int out = Graph.OutgoingLinkOf(id);
  return {e.Alive, e.Kind, out, out == FlowGraph::None ? FlowGraph::None : Graph.FarEnd(out, id), e.Entering};
}

Reductions::Merge Reductions::MergeStatus(int b) const {
  const int p = Graph.OutgoingLinkOf(b);
  if (p == FlowGraph::None) return Merge::NoOutgoing;
  const int r = Graph.FarEnd(p, b);
  // A Square that flows into itself would be joined to itself and vanish with its statement.
  if (r == b || !Graph.IsBlockOfKind(r, bkSquare)) return Merge::Skip;
  if (Graph.EnteringCount(r) != 1 || !Graph[p].Attached.empty()) return Merge::Skip;
  return Merge::Join;
}

void Reductions::Join(int b) {
  const int p = Graph.OutgoingLinkOf(b);
  const int r = Graph.FarEnd(p, b);
  ComposedText& text = Graph.TextOf(b);
  text.Normalize();
  if (text.Empty() || text.Back() != ';') text.Append(";");
  text.Append("\r\n");
  text.Append(std::move(Graph.TextOf(r)));
  Graph.TextChanged(b);
  const std::vector<int> onR = Graph[r].Attached;
  for (int link : onR) {
    if (link == p) continue;
    Graph.SetEnd(link, Graph[link].End1 == r ? 1 : 2, b);
  }
  Graph.Remove(r);
}

void Reductions::CatchUp(Reader& reader, bool (*countMatters)(int), std::vector<int>& affected) {
  const std::vector<int>& log = Graph.ChangeLog();
  const size_t size = static_cast<size_t>(Graph.Size());
  if (Stamp.size() < size) Stamp.resize(size, 0);
  if (reader.Last.size() < size) reader.Last.resize(size);
  ++StampValue;
  affected.clear();
  auto add = [&](int id) {
    if (id != FlowGraph::None && Stamp[id] != StampValue) {
      Stamp[id] = StampValue;
      affected.push_back(id);
    }
  };
  for (; reader.Logged < log.size(); ++reader.Logged) {
    const int id = log[reader.Logged];
    add(id);
    const FlowGraph::Entry& e = Graph[id];
    if (e.IsLink && e.Alive) {
      add(e.End1);
      add(e.End2);
    }
  }
  // A test reads an entry its flow leads into for its kind, its successor and how many links
  // enter it; only a change there reaches the entries whose links enter it, so that an entry many
  // links run into is not the cause of testing all their sources again at every change.
  const size_t changed = affected.size();
  for (size_t i = 0; i < changed; ++i) {
    const int x = affected[i];
    const Seen now = SeenOf(x);
    Seen& before = reader.Last[x];
    const bool reached = now.Alive != before.Alive || now.Kind != before.Kind || now.Outgoing != before.Outgoing ||
                         now.Successor != before.Successor ||
                         (now.Entering != before.Entering && countMatters(now.Entering));
    before = now;
    if (!reached) continue;
    for (int link : Graph[x].Attached)
      if (Graph.Enters(link, x)) add(Graph.FarEnd(link, x));
  }
}

template <typename Qualifies>
int Reductions::FirstCandidate(Reader& reader, Qualifies qualifies) {
  while (!reader.Candidates.empty()) {
    const int id = *reader.Candidates.begin();
    if (qualifies(id)) return id;
    reader.Candidates.erase(reader.Candidates.begin());
  }
  return FlowGraph::None;
}

void Reductions::RefreshMerges() {
  std::vector<int> affected;
  // Only a single entering link lets a Square join its predecessor.
  CatchUp(Merges, [](int entering) { return entering == 1; }, affected);
  for (int id : affected) {
    if (IsMergeCandidate(id))
      Merges.Candidates.insert(id);
    else
      Merges.Candidates.erase(id);
  }
}

void Reductions::MergeSequences() {
  for (;;) {
    RefreshMerges();
    const int b = FirstCandidate(Merges, [this](int id) { return IsMergeCandidate(id); });
    if (b == FlowGraph::None) return;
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
    // A text that comes out as "yes" holds no line break, so nothing in it collapsed.
    if (e.Alive && Graph.IsBlockOfKind(id, bkText) && Graph.TextOf(id).Size() == 3 && Graph.TextOf(id).Str() == "yes") {
      const TRect& r = Graph.RectOf(id);
      centres.push_back(MidPoint({r.Left, r.Top}, {r.Right, r.Bottom}));
    }
  }
  Labels.Build(std::move(centres));
  LabelsSeen = Graph.LabelVersion();
}

Reductions::Condition Reductions::Examine(int d) const {
  Condition c;
  const FlowGraph::Entry& rhomb = Graph[d];
  if (rhomb.Leaving.size() > 2) {
    c.Kind = Pattern::TooManyLeaving;
    return c;
  }
  if (rhomb.Leaving.size() < 2) {
    c.Kind = Pattern::TooFewLeaving;
    return c;
  }
  const int a = rhomb.Leaving[0];
  const int b = rhomb.Leaving[1];
  const size_t notLeaving = rhomb.Attached.size() - rhomb.Leaving.size();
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
  const int enteringM = m == FlowGraph::None ? 0 : Graph.EnteringCount(m);
  if (sm == d && notLeaving >= 2 && enteringM == 1) {
    c.Kind = Pattern::While;
    return c;
  }
  if (sm == d && enteringM == 2 && notLeaving <= 1) c.Kind = Pattern::Repeat;
  return c;
}

void Reductions::ApplyCondition(int d, const Condition& c) {
  ComposedText& cond = Graph.TextOf(d);
  switch (c.Kind) {
    case Pattern::IfThen:
      cond.Prepend("if ");
      cond.Append("\r\nthen\r\nbegin\r\n");
      cond.Append(std::move(Graph.TextOf(c.M)));
      cond.Append("\r\nend;");
      Graph.Remove(c.M);
      Graph.SetKind(d, bkSquare);
      break;
    case Pattern::IfThenElse: {
      // The same block on both branches gives its text twice.
      ComposedText no = c.H == c.M ? Graph.TextOf(c.H) : std::move(Graph.TextOf(c.H));
      cond.Prepend("if ");
      cond.Append("\r\nthen\r\nbegin\r\n");
      cond.Append(std::move(Graph.TextOf(c.M)));
      cond.Append("\r\nend\r\nelse\r\nbegin\r\n");
      cond.Append(std::move(no));
      cond.Append("\r\nend;");
      Graph.Remove(c.M);
      // M's removal may have taken H along: the same block on both branches, or a Point left
      // over from a failed link pass.
      if (Graph[c.H].Alive) Graph.Remove(c.H);
      Graph.SetKind(d, bkSquare);
      Graph.AddLink(1, d, BottomMiddle, c.SH, TopMiddle);
      break;
    }
    case Pattern::While:
      cond.Prepend("while ");
      cond.Append(" do\r\nbegin\r\n");
      cond.Append(std::move(Graph.TextOf(c.M)));
      cond.Append("\r\nend;");
      Graph.Remove(c.M);
      Graph.SetKind(d, bkSquare);
      break;
    case Pattern::Repeat: {
      ComposedText& body = Graph.TextOf(c.M);
      body.Prepend("repeat\r\n");
      body.Append("\r\nuntil not(");
      body.Append(std::move(cond));
      body.Append(");");
      Graph.TextChanged(c.M);
      Graph.SetEnd(c.No, Graph[c.No].End1 == d ? 1 : 2, c.M);
      Graph.Remove(d);
      break;
    }
    default:
      return;
  }
  Graph.TextChanged(d);
}

void Reductions::RefreshConditions() {
  std::vector<int> affected;
  // A while loop wants one link into its body, a repeat loop two.
  CatchUp(Conditions, [](int entering) { return entering == 1 || entering == 2; }, affected);
  if (LabelsSeen != Graph.LabelVersion()) {
    CollectLabels();
    affected.clear();
    for (int id = 0; id < Graph.Size(); ++id) affected.push_back(id);
  }
  for (int id : affected) {
    if (IsConditionCandidate(id))
      Conditions.Candidates.insert(id);
    else
      Conditions.Candidates.erase(id);
  }
}

void Reductions::ReduceConditions() {
  for (;;) {
    RefreshConditions();
    const int d = FirstCandidate(Conditions, [this](int id) { return IsConditionCandidate(id); });
    if (d == FlowGraph::None) return;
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
