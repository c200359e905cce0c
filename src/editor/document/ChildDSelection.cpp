// What the document window's selection holds, and dropping entries a removal took out.
#include "ChildDLogic.h"

#include <algorithm>
#include <unordered_set>

TRect ChildDLogic::GetSelectionBounds() const { return BlocksBounds(FSelection); }

int ChildDLogic::SelectedBlockCount() const {
  return static_cast<int>(std::count_if(FSelection.begin(), FSelection.end(), [](const TVormObj* e) { return e->IsBlock(); }));
}

void ChildDLogic::ForgetRemoved(const RemovedEntries& removed) {
  if (removed.empty()) return;
  const std::unordered_set<const TVormObj*> gone(removed.begin(), removed.end());
  std::erase_if(FSelection, [&](const TVormObj* e) { return gone.count(e) > 0; });
  for (TVormObj** ref : {&FEditObj, &FLinkAnchor, &FResizeObj, &FEditLink})
    if (*ref && gone.count(*ref)) *ref = nullptr;
}

void ChildDLogic::SelectAll() {
  FSelection.clear();
  FSelection.reserve(FVorm->GetCount());
  for (int i = 0; i < FVorm->GetCount(); ++i) FSelection.push_back(FVorm->GetItem(i));
  PaintDocument();
}

void ChildDLogic::DeleteSelection() {
  if (FSelection.empty()) return;
  HideMemo();
  FModified = true;
  SaveUndo();
  // Removing them all at once takes out what removing them in turn would.
  ForgetRemoved(FVorm->RemoveAll(FSelection));
  FSelection.clear();
  FVorm->FillListView();
  PaintDocument();
}
