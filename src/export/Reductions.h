// The structuring steps of the export: chains of Squares become one statement, and Rhombs with
// their branches become if, if-else, while and repeat statements.
#pragma once
#include "ExportErrors.h"
#include "FlowGraph.h"
#include "LabelIndex.h"
#include "LargeBlocks.h"

#include <set>
#include <vector>

class Reductions {
public:
  Reductions(FlowGraph& graph, ExportErrorSink& errors);

  void MergeSequences();
  void ReduceConditions();

  enum class Pattern { None, TooManyLeaving, TooFewLeaving, IfThen, IfThenElse, While, Repeat };
  struct Condition {
    Pattern Kind = Pattern::None;
    int Yes = FlowGraph::None;  // the link of the branch taken when the condition holds
    int No = FlowGraph::None;
    int M = FlowGraph::None;  // far end of Yes
    int H = FlowGraph::None;  // far end of No
    int SH = FlowGraph::None;
  };
  Condition Examine(int rhomb) const;

private:
  enum class Merge { Skip, NoOutgoing, Join };
  Merge MergeStatus(int square) const;
  void Join(int square);
  void ApplyCondition(int rhomb, const Condition& c);
  bool IsMergeCandidate(int id) const;
  bool IsConditionCandidate(int id) const;

  // What the tests of a Square or Rhomb read of an entry its flow leads into.
  struct Seen {
    bool Alive = false;
    uint8_t Kind = 0;
    int Outgoing = FlowGraph::None - 1;  // no entry's: an entry not seen yet differs
    int Successor = FlowGraph::None;
    int Entering = 0;
  };
  Seen SeenOf(int id) const;

  // Squares that would join or report, or Rhombs that fit a pattern or report, by list order.
  // Every one that qualifies is held; one that stopped qualifying may still be, until it comes
  // first and is tested again.
  struct Reader {
    std::set<int> Candidates;
    size_t Logged = 0;        // how much of the graph's change log it has caught up with
    LargeArray<Seen> Last;    // per entry, as of that catch-up
  };
  // Gives the entries the changes since the reader's last visit can have affected: each changed
  // entry, the ends of each changed link, and the entries whose flow leads into a changed entry
  // when what they read of it changed. An entry's count of entering links matters to a reader
  // only when countMatters tells it can make a test pass.
  void CatchUp(Reader& reader, bool (*countMatters)(int), std::vector<int>& affected);
  template <typename Qualifies>
  static int FirstCandidate(Reader& reader, Qualifies qualifies);
  void RefreshMerges();
  void RefreshConditions();
  void CollectLabels();

  FlowGraph& Graph;
  ExportErrorSink& Errors;
  Reader Merges;
  Reader Conditions;
  int LabelsSeen = -1;
  LabelIndex Labels;  // centres of the Text blocks reading "yes", in list order
  LargeArray<int> Stamp;
  int StampValue = 0;
};
