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
  auto current = std::make_unique<TMemoryStream>();
  FVorm->SaveToStream(*current);
  FUndoStream->SetPosition(0);
  FVorm->ReplaceFromStream(*FUndoStream);
  FUndoStream = std::move(current);
  // The diagram shown is no longer the one saved, whichever way the swap went.
  FModified = true;
  // Every entry was replaced; nothing may point at the old ones.
  FSelection.clear();
  FEditObj = FLinkAnchor = FResizeObj = FEditLink = nullptr;
  PaintDocument();
}
