// Duplicating the selection, and copying it into and pasting it from the program's clipboard.
#include "ChildDLogic.h"

#include "Clipboard.h"
#include "EntryNumbers.h"
#include "Func.h"
#include "ObjectListView.h"

#include <unordered_map>
#include <unordered_set>

namespace {

// Puts the corners in order, since a block's rectangle may be stored with its sides swapped.
TRect Normalised(const TRect& r) {
  return {Min(r.Left, r.Right), Min(r.Top, r.Bottom), Max(r.Left, r.Right), Max(r.Top, r.Bottom)};
}

// offset moves a group with these bounds; it is cut back so that the group stays in the plane
// where it fits there.
TPoint KeepInPlane(const TRect& bounds, TPoint offset) {
  // A side at MaxCoord - 4 moved by 10 has its offset cut to 4. The low side is tested last and so
  // wins: a group wider than the plane starts at 0 and reaches past the far edge.
  auto axis = [](int low, int high, int d) {
    if (high + d > MaxCoord) d = MaxCoord - high;
    if (low + d < 0) d = -low;
    return d;
  };
  return {axis(bounds.Left, bounds.Right, offset.X), axis(bounds.Top, bounds.Bottom, offset.Y)};
}

// Keeps the size and the order of the corners, and may leave the plane.
Block Shifted(Block b, TPoint offset) {
  const TPoint topLeft = AddPoints({b.Rect.Left, b.Rect.Top}, offset);
  const TPoint bottomRight = AddPoints({b.Rect.Right, b.Rect.Bottom}, offset);
  b.Rect = {topLeft.X, topLeft.Y, bottomRight.X, bottomRight.Y};
  return b;
}

TRect InPlane(const TRect& r) { return {ClampCoord(r.Left), ClampCoord(r.Top), ClampCoord(r.Right), ClampCoord(r.Bottom)}; }

// Each side is clamped by itself, so a block that crosses the edge shrinks.
Block Moved(Block b, TPoint offset) {
  b = Shifted(b, offset);
  b.Rect = InPlane(b.Rect);
  return b;
}

TRect BlockBounds(const std::vector<TVormObj*>& entries) {
  // Starts inside out, so the first block sets all four sides; with no block it is returned that
  // way.
  TRect r{MaxCoord, MaxCoord, 0, 0};
  for (const TVormObj* e : entries) {
    if (!e->IsBlock()) continue;
    const TRect b = Normalised(e->AsBlock()->Data.Rect);
    r = {Min(r.Left, b.Left), Min(r.Top, b.Top), Max(r.Right, b.Right), Max(r.Bottom, b.Bottom)};
  }
  return r;
}

}  // namespace

bool ChildDLogic::RoomFor(int added) {
  // Shows the message itself; callers ask before their first insertion and simply return on false.
  if (FVorm->GetCount() + added <= MaxEntries) return true;
  FServices.GetDialogs().MessageBox("A diagram cannot hold more than " + std::to_string(MaxEntries) + " objects.",
                                    MessageCaption, MsgIcon::Exclamation, MsgButtons::Ok);
  return false;
}

void ChildDLogic::DuplicateSelection() {
  if (FSelection.empty() || SelectedBlockCount() == 0) return;
  if (FEditObj) Memo1Exit();
  FServices.ClickToolButton(0);
  PruneSelection(*FVorm, FSelection);

  // Blocks are copied first; a link only when both its ends were copied before it.
  std::unordered_set<const TVormObj*> selected(FSelection.begin(), FSelection.end());
  std::unordered_set<const TVormObj*> copied;
  for (const TVormObj* e : FSelection)
    if (e->IsBlock()) copied.insert(e);
  for (const TVormObj* e : FSelection) {
    if (!e->IsLink()) continue;
    const Link& l = e->AsLink()->Data;
    // One pass in selection order: a link hung on another link is taken only if that link was
    // taken earlier.
    if (selected.count(l.End1) && selected.count(l.End2) && copied.count(l.End1) && copied.count(l.End2))
      copied.insert(e);
  }
  // copied now holds exactly the entries the loops below add.
  if (!RoomFor(static_cast<int>(copied.size()))) return;

  const TPoint offset = KeepInPlane(BlockBounds(FSelection), {10, 10});
  ObjectListUpdate update(FVorm->ListView);
  std::unordered_map<const TVormObj*, TVormObj*> copies;
  copies.reserve(copied.size());
  // All blocks are added before any link, so a link's block ends already have their copies.
  for (const TVormObj* e : FSelection)
    if (e->IsBlock()) copies[e] = FVorm->GetItem(FVorm->Add(TVormItem::OfBlock(Moved(e->AsBlock()->Data, offset))));
  for (const TVormObj* e : FSelection) {
    if (!e->IsLink() || !copied.count(e)) continue;
    Link l = e->AsLink()->Data;
    // Both ends have an entry in copies, because a link entered copied only after its ends and
    // this loop keeps the same order.
    l.End1 = copies[l.End1];
    l.End2 = copies[l.End2];
    copies[e] = FVorm->GetItem(FVorm->Add(TVormItem::OfLink(l)));
  }
  std::vector<TVormObj*> fresh;
  fresh.reserve(copies.size());
  // The new selection follows the order of the old one, and entries without a copy drop out.
  for (const TVormObj* e : FSelection)
    if (auto found = copies.find(e); found != copies.end()) fresh.push_back(found->second);
  FSelection = std::move(fresh);
  FModified = true;
  PaintDocument();
}

void ChildDLogic::CopySelection() {
  if (FSelection.empty() || SelectedBlockCount() == 0) return;
  TVorm& clipboard = FServices.Clipboard();
  // Cleared only after the test above, so a copy command without a selected block leaves the
  // earlier contents in place.
  clipboard.Clear();
  if (FEditObj) Memo1Exit();
  FServices.ClickToolButton(0);
  PruneSelection(*FVorm, FSelection);
  OrderAsRead(FSelection);
  const int count = static_cast<int>(FSelection.size());
  // Maps each entry to its index in FSelection, the index copies uses too.
  EntryNumbers numbers(FSelection.size());
  for (int k = 0; k < count; ++k) numbers.Insert(FSelection[k], k);
  // A link left out keeps its null here, and through copyOf a link hung on it is left out as well.
  std::vector<TVormObj*> copies(FSelection.size(), nullptr);
  // The copy of an end copied before the entry at k, or null.
  auto copyOf = [&](const TVormObj* end, int k) -> TVormObj* {
    const int at = numbers.Find(end);
    return at >= 0 && at < k ? copies[at] : nullptr;
  };
  for (int k = 0; k < count; ++k) {
    const TVormObj* e = FSelection[k];
    if (e->IsBlock()) {
      // The clipboard is placed by its bounds when pasted; it may reach past the plane.
      copies[k] = clipboard.GetItem(clipboard.Add(TVormItem::OfBlock(Shifted(e->AsBlock()->Data, {10, 10}))));
      continue;
    }
    Link l = e->AsLink()->Data;
    TVormObj* end1 = copyOf(l.End1, k);
    TVormObj* end2 = copyOf(l.End2, k);
    // A link goes into the clipboard only when both ends precede it there, so it never points back
    // into the document.
    if (!end1 || !end2) continue;
    l.End1 = end1;
    l.End2 = end2;
    copies[k] = clipboard.GetItem(clipboard.Add(TVormItem::OfLink(l)));
  }
}

void ChildDLogic::PasteClipboard() {
  const TVorm& clipboard = FServices.Clipboard();
  if (clipboard.GetCount() == 0) return;
  if (!RoomFor(clipboard.GetCount())) return;
  FModified = true;
  // Taken once the paste is certain to go ahead and before AddCopy changes the diagram.
  SaveUndo();
  Memo1Exit();
  FServices.ClickToolButton(0);
  const TRect b = clipboard.GetBounds();
  // Bounds of the blocks alone with their corners in order, used to limit the offset, while b
  // decides where the group is placed.
  TRect group{MaxCoord, MaxCoord, 0, 0};
  for (int i = 0; i < clipboard.GetCount(); ++i) {
    const TVormObj* e = clipboard.GetItem(i);
    if (!e->IsBlock()) continue;
    const TRect r = Normalised(e->AsBlock()->Data.Rect);
    group = {Min(group.Left, r.Left), Min(group.Top, r.Top), Max(group.Right, r.Right), Max(group.Bottom, r.Bottom)};
  }
  // Aims the group's top left 50 right of and below FOrigin: with b.Left 200 and FOrigin.X 1000
  // the offset is 850, and 200 lands on 1050. KeepInPlane then cuts it back at the edges.
  const TPoint offset = KeepInPlane(group, SubPoints(FOrigin, {b.Left - 50, b.Top - 50}));
  FVorm->AddCopy(clipboard, offset, &FSelection);
  // A group wider than the plane keeps only what lies in it.
  bool clamped = false;
  for (TVormObj* e : FSelection) {
    if (!e->IsBlock()) continue;
    TRect& r = e->AsBlock()->Data.Rect;
    // Blocks already inside are passed over, so clamped tells whether a rectangle really changed.
    if (InPlane(r) == r) continue;
    r = InPlane(r);
    clamped = true;
  }
  if (clamped) {
    // The rectangles were written in place through a reference, so FVorm is told afterwards, once
    // for all of them.
    FVorm->GeometryChanged();
    FVorm->FillListView();
  }
  PaintDocument();
}
