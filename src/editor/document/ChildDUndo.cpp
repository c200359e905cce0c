// The one-step undo of a document window: one snapshot of the whole diagram in the file format,
// which Undo and Redo alike trade with the diagram.
#include "ChildDLogic.h"

void ChildDLogic::SaveUndo() {
  HideMemo();
  FCanUndo = true;
  FCanRedo = false;
  if (FUndoStream) FUndoStream->Clear();
  else FUndoStream = std::make_unique<TMemoryStream>();
  FVorm->SaveToStream(*FUndoStream);
}

void ChildDLogic::SwapUndo() {
  if (!FUndoStream) return;
  HideMemo();
  FCanUndo = !FCanUndo;
  FCanRedo = !FCanRedo;
  if (FSwapStream) FSwapStream->Clear();
  else FSwapStream = std::make_unique<TMemoryStream>();
  FVorm->SaveToStream(*FSwapStream);
  FUndoStream->SetPosition(0);
  FVorm->ReplaceFromStream(*FUndoStream);
  std::swap(FUndoStream, FSwapStream);
  // The diagram shown is no longer the one saved, whichever way the swap went.
  FModified = true;
  // Every entry was replaced; nothing may point at the old ones.
  FSelection.clear();
  FEditObj = FLinkAnchor = FResizeObj = FEditLink = nullptr;
  PaintDocument();
}
