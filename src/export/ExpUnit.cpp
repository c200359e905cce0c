#include "ExpUnit.h"

#include "Emission.h"
#include "FlowGraph.h"
#include "LinkGraph.h"
#include "LinkNormalize.h"
#include "Reductions.h"
#include "StatementText.h"

#include <exception>

TExpForm::TExpForm(TUserBlockList& userBlocks, EditLines& memoLines, ExportErrorSink& errors)
    : UserBlocks(userBlocks), Memo1Lines(memoLines), Errors(errors) {}

void TExpForm::FormShow() {
  struct FreeCopy {
    std::unique_ptr<TVorm>& Copy;
    ~FreeCopy() { Copy.reset(); }
  } freeCopy{FVorm};
  // An error ends only the step that raised it; the message is shown like the steps' own.
  auto step = [this](auto&& run) {
    try {
      run();
      return true;
    } catch (const std::exception& e) {
      Errors.ShowExportError(e.what());
      return false;
    }
  };

  FVorm = std::make_unique<TVorm>();
  FVorm->UserBlockList = &UserBlocks;
  if (!step([&] { FVorm->LoadFromStream(FDiagramStream); })) FVorm->Clear();

  // The steps work on indexed copies, so each looks only at the neighbourhood of what changed.
  LinkGraph links(*FVorm);
  step([&] { MergeLinkedPoints(links); });
  step([&] { MergeBendPoints(links); });
  step([&] { SplitJoinedLinks(links); });
  step([&] { RemoveJunctionPoints(links, Errors); });
  FlowGraph graph(links);
  Reductions reductions(graph, Errors);
  step([&] { reductions.MergeSequences(); });
  step([&] { reductions.ReduceConditions(); });
  std::vector<std::string> lines;
  bool emitted = false;
  step([&] { emitted = EmitProcedureText(graph, Errors, lines); });
  if (!emitted) return;
  Memo1Lines.Assign(std::move(lines));
  step([&] {
    std::vector<std::string> code = Memo1Lines.Strings();
    IndentCode(code);
    Memo1Lines.Assign(std::move(code));
  });
}
