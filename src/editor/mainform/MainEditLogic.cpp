// The main window's Edit and arrangement commands, each on the active document window.
#include "Arrange.h"
#include "MainFormLogic.h"

void MainFormLogic::Undo1Click() {
  ChildDLogic* w = FHost.ActiveDocument();
  // Undo and Redo both call SwapUndo; the flag tested beforehand is all that tells the two
  // commands apart.
  if (w && w->FCanUndo) w->SwapUndo();
}

void MainFormLogic::Redo1Click() {
  ChildDLogic* w = FHost.ActiveDocument();
  if (w && w->FCanRedo) w->SwapUndo();
}

void MainFormLogic::DeleteItemClick() {
  if (ChildDLogic* w = FHost.ActiveDocument()) w->DeleteSelection();
}

void MainFormLogic::CutItemClick() {
  ChildDLogic* w = FHost.ActiveDocument();
  // What cannot be copied is not cut either.
  if (!w || w->SelectedBlockCount() == 0) return;
  // The copy has to come first, while the blocks are still in the diagram to be copied.
  w->CopySelection();
  w->DeleteSelection();
}

void MainFormLogic::CopyItemClick() {
  if (ChildDLogic* w = FHost.ActiveDocument()) w->CopySelection();
}

void MainFormLogic::PasteItemClick() {
  if (ChildDLogic* w = FHost.ActiveDocument()) w->PasteClipboard();
}

void MainFormLogic::SelectAllItemClick() {
  if (ChildDLogic* w = FHost.ActiveDocument()) w->SelectAll();
}

void MainFormLogic::JoinSquare1Click() {
  if (ChildDLogic* w = FHost.ActiveDocument()) w->JoinSquares();
}

void MainFormLogic::DuplicateItemClick() {
  if (ChildDLogic* w = FHost.ActiveDocument()) w->DuplicateSelection();
}

void MainFormLogic::TextAlignClick(uint8_t align) {
  ChildDLogic* w = FHost.ActiveDocument();
  if (!w) return;
  // With the in-place editor open, the alignment goes to the text being edited; otherwise it goes
  // to the document's SetTextAlignment.
  if (w->MemoVisible()) w->AlignEditedText(align);
  else w->SetTextAlignment(align);
}

namespace {

// The common end of the arranging commands: the document counts as modified, and its geometry as
// changed, only when the arranging function reports a change. The repaint happens either way.
void Arranged(ChildDLogic& w, bool changed) {
  if (changed) {
    w.FModified = true;
    w.FVorm->GeometryChanged();
  }
  w.PaintDocument();
}

}  // namespace

void MainFormLogic::AlignSelection(uint8_t h, uint8_t v) {
  ChildDLogic* w = FHost.ActiveDocument();
  if (!w) return;
  // Taken before AlignBlocks moves anything, so that the undo state holds the old positions.
  w->SaveUndo();
  if (w->SelectedBlockCount() == 0) return;
  Arranged(*w, AlignBlocks(w->FSelection, h, v));
}

void MainFormLogic::MenuItem1Click() {
  if (!FHost.ActiveDocument()) return;
  if (const std::optional<AlignChoice> choice = FDialogs.ShowAlign())
    AlignSelection(static_cast<uint8_t>(choice->Horizontal), static_cast<uint8_t>(choice->Vertical));
}

void MainFormLogic::MenuItem2Click() {
  ChildDLogic* w = FHost.ActiveDocument();
  if (!w) return;
  // A cancelled dialog gives an empty choice, and then the document is neither changed nor
  // repainted.
  if (const std::optional<SizeChoice> choice = FDialogs.ShowSize()) Arranged(*w, SizeBlocks(w->FSelection, *choice));
}

void MainFormLogic::AlignButtonClick(int picture) {
  if (picture < 0 || picture > 7) return;
  // Pictures 0 to 3 become horizontal codes 1 to 4, and 4 to 7 become vertical codes 1 to 4, with
  // 0 for the other axis. Picture 5 thus calls AlignSelection(0, 2).
  if (picture < 4) AlignSelection(static_cast<uint8_t>(picture + 1), 0);
  else AlignSelection(0, static_cast<uint8_t>(picture - 3));
}

void MainFormLogic::AligntoGrid1Click() {
  ChildDLogic* w = FHost.ActiveDocument();
  if (!w) return;
  w->SaveUndo();
  Arranged(*w, SnapToGrid(w->FSelection));
}
