#include "DialogCommands.h"

#include "ChildDLogic.h"
#include "Dialogs.h"
#include "MainFormLogic.h"

namespace {

bool SameRecord(const Block& a, const Block& b) {
  return a.Kind == b.Kind && a.Text == b.Text && a.TextAlign == b.TextAlign && a.Filled == b.Filled &&
         a.Dotted == b.Dotted && a.Rect == b.Rect;
}

void LinkProperties(ChildDLogic& document, Link& link, Dialogs& dialogs) {
  const std::optional<uint8_t> style = dialogs.ShowLinkProperties(link.Style);
  if (!style) return;
  if (*style != link.Style) document.FModified = true;
  link.Style = *style;
  document.PaintDocument();
}

void BlockProperties(ChildDLogic& document, TVormObj* entry, Dialogs& dialogs) {
  Block& record = entry->AsBlock()->Data;
  const std::optional<Block> changed = dialogs.ShowBlockProperties(record);
  if (!changed) return;
  if (!SameRecord(*changed, record)) document.FModified = true;
  // The links are refitted to the new outline while the block still has its old rectangle.
  document.ForgetRemoved(document.FVorm->SetBlockKind(entry, changed->Kind));
  record = *changed;
  record.Rect = {ClampCoord(record.Rect.Left), ClampCoord(record.Rect.Top), ClampCoord(record.Rect.Right),
                 ClampCoord(record.Rect.Bottom)};
  document.FVorm->GeometryChanged();
  document.FVorm->FillListView();
  document.PaintDocument();
}

}  // namespace

void Properties1Click(ChildDLogic* document, Dialogs& dialogs) {
  if (!document || document->FSelection.size() != 1) return;
  TVormObj* entry = document->FSelection.front();
  if (entry->IsLink()) LinkProperties(*document, entry->AsLink()->Data, dialogs);
  // A Point is a junction of links, not a block with properties.
  else if (entry->AsBlock()->Data.Kind != bkPoint) BlockProperties(*document, entry, dialogs);
}

bool OptionsClick(const std::vector<ChildDLogic*>& documents, Dialogs& dialogs) {
  if (!dialogs.ShowOptions()) return false;
  for (auto it = documents.rbegin(); it != documents.rend(); ++it) {
    (*it)->Color = BackgroundColor;
    (*it)->PaintDocument();
  }
  return true;
}
