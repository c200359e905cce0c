// The structuring steps of the export: chains of Squares become one statement, and Rhombs with
// their branches become if, if-else, while and repeat statements.
#pragma once
#include "ExportErrors.h"
#include "FlowGraph.h"
#include "LabelIndex.h"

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

  // Re-examines what the changes since a reader's last visit can have affected: each changed
  // entry and its neighbours.
  void CatchUp(size_t& seen, std::vector<int>& affected);
  void RefreshMerges();
  void RefreshConditions();
  void CollectLabels();

  FlowGraph& Graph;
  ExportErrorSink& Errors;
  // Squares that would join or report, and Rhombs that fit a pattern or report, by list order:
  // the first of each is what a scan from the start of the list would act on.
  std::set<int> MergeCandidates;
  std::set<int> ConditionCandidates;
  size_t MergeSeen = 0;
  size_t ConditionSeen = 0;
  int LabelsSeen = -1;
  LabelIndex Labels;  // centres of the Text blocks reading "yes", in list order
  std::vector<size_t> CleanLength;  // per block: how much of its text holds no empty line
  std::vector<int> Stamp;
  int StampValue = 0;
};
