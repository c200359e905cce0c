// Keys of the document window: page scrolling, nudging and sizing the selected blocks, F2.
#include "ChildDLogic.h"

#include <cstdlib>
#include <utility>
#include <vector>

namespace {

// Both plane limits are inclusive, so 0 and MaxCoord themselves still count as on the plane.
bool OnPlane(TPoint p) { return p.X >= 0 && p.Y >= 0 && p.X <= MaxCoord && p.Y <= MaxCoord; }

}  // namespace

// Arrow keys size the selected blocks with Shift and move them with Ctrl, one unit a press;
// without either they change nothing but are still consumed. Each block is tested on its own, so
// one held at the plane's edge stays while the others move.
void ChildDLogic::FormKeyDown(uint16_t& key, TShiftState shift) {
  switch (key) {
    case VK_PRIOR:
      if (FOrigin.Y >= 20) {
        SetOrigin({FOrigin.X, FOrigin.Y - 20});
        Memo1Exit();
        PaintDocument();
      }
      return;
    case VK_NEXT:
      // Tested against the whole plane, not the scroll range; SetOrigin then holds the new origin
      // to FVerticalMax.
      if (FOrigin.Y <= MaxCoord - 20) {
        SetOrigin({FOrigin.X, FOrigin.Y + 20});
        Memo1Exit();
        PaintDocument();
      }
      return;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: {
      if (FSelection.empty() || SelectedBlockCount() == 0 || MemoVisible()) return;
      FHost.TakeFocus();
      const TPoint d = key == VK_LEFT ? TPoint{-1, 0} : key == VK_UP ? TPoint{0, -1} : key == VK_RIGHT ? TPoint{1, 0} : TPoint{0, 1};
      std::vector<std::pair<TVormObj*, TRect>> changes;
      for (TVormObj* e : FSelection) {
        if (!e->IsBlock()) continue;
        const Block& b = e->AsBlock()->Data;
        const TRect& r = b.Rect;
        if (shift.Shift && b.Kind != bkPoint) {
          const TPoint corner{r.Right + d.X, r.Bottom + d.Y};
          // The limits are strict: with Left at 100, a Right of 122 may shrink to 121, but 120 is
          // refused because 20 is not above 20.
          if (std::abs(corner.X - r.Left) > 20 && std::abs(corner.Y - r.Top) > 10 && OnPlane(corner)) {
            changes.push_back({e, {r.Left, r.Top, corner.X, corner.Y}});
          }
        } else if (shift.Ctrl) {
          const TPoint topLeft{r.Left + d.X, r.Top + d.Y}, bottomRight{r.Right + d.X, r.Bottom + d.Y};
          if (OnPlane(topLeft) && OnPlane(bottomRight)) {
            changes.push_back({e, {topLeft.X, topLeft.Y, bottomRight.X, bottomRight.Y}});
          }
        }
      }
      if (!changes.empty()) {
        // The changes go over in one call after the loop, so no rectangle changes while the loop
        // still reads them.
        FVorm->SetBlockRects(changes);
        FModified = true;
      }
      key = 0;
      PaintDocument();
      return;
    }
    case VK_F2:
      if (SelectedBlockCount() != 1 || MemoVisible()) return;
      // Links may be selected along with the one block, so the loop looks for it.
      for (TVormObj* e : FSelection)
        if (e->IsBlock()) {
          FEditObj = e;
          BeginTextEdit(e->AsBlock()->Data);
          return;
        }
      return;
    default:
      return;
  }
}
