// In-place text editing: the editor Memo1 laid over a block's text area, and the commit that
// writes its text back into the block.
#include "ChildDLogic.h"

#include "Func.h"
#include "Types.h"

void ChildDLogic::BeginTextEdit(const Block& b) {
  auto toScreen = [this](const TRect& r) {
    const TPoint topLeft = DocToScreen({r.Left, r.Top});
    const TPoint bottomRight = DocToScreen({r.Right, r.Bottom});
    return TRect{topLeft.X, topLeft.Y, bottomRight.X, bottomRight.Y};
  };
  TRect r;
  if (b.Kind < bkFirstUserBlock) {
    // Kinds without a text area edit over the whole block.
    TRect area;
    r = toScreen(GetEditRect(b, area) ? area : b.Rect);
  } else {
    r = toScreen(b.Rect);
    const TUserBlock* user = FVorm->UserBlockList ? FVorm->UserBlockList->GetBlock(b.Kind - bkFirstUserBlock) : nullptr;
    if (user) r = user->GetEditRect(r);
  }
  // Cut at the right and bottom edges of the drawing area, never to a negative size.
  const int width = Max(0, Min(r.Right, FAreaBottomRight.X) - r.Left);
  const int height = Max(0, Min(r.Bottom, FAreaBottomRight.Y) - r.Top);
  FMemoShown = true;
  FHost.ShowMemo({r.Left, r.Top, r.Left + width, r.Top + height}, b.Text, b.TextAlign, FFontName, FFontSize);
  FHost.FocusMemo();
}

void ChildDLogic::Memo1Exit() {
  if (FMemoShown && FEditObj && FEditObj->IsBlock()) {
    std::string& text = FEditObj->AsBlock()->Data.Text;
    std::string typed = CleanBlockText(FHost.MemoText());
    if (typed != text) {
      text = std::move(typed);
      FModified = true;
    }
  }
  const bool committed = FMemoShown && FEditObj;
  FEditObj = nullptr;
  FMemoShown = false;
  FHost.HideMemoControl();
  if (committed) PaintDocument();
}

void ChildDLogic::HideMemo() {
  if (FMemoShown) Memo1Exit();
}

void ChildDLogic::SetTextAlignment(uint8_t align) {
  if (FSelection.empty() || SelectedBlockCount() == 0) return;
  SaveUndo();
  Memo1Exit();
  for (TVormObj* e : FSelection) {
    if (!e->IsBlock() || e->AsBlock()->Data.TextAlign == align) continue;
    e->AsBlock()->Data.TextAlign = align;
    FModified = true;
  }
  PaintDocument();
}

void ChildDLogic::AlignEditedText(uint8_t align) {
  if (!FMemoShown) return;
  FHost.SetMemoAlignment(align);
  if (!FEditObj || !FEditObj->IsBlock() || FEditObj->AsBlock()->Data.TextAlign == align) return;
  FEditObj->AsBlock()->Data.TextAlign = align;
  FModified = true;
}
