// Mouse editing of the document window: presses start an interaction, pointer moves draw its
// inverted feedback, the release applies it to the diagram.
#include "ChildDLogic.h"

#include "Dialogs.h"
#include "Func.h"
#include "RasterCanvas.h"
#include "ScreenCursors.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_set>

namespace {

// Handles run clockwise from 1 at the middle of the top edge to 8 at the top left corner;
// DragResize relies on the same numbering.
int SizeCursor(uint8_t handle) {
  constexpr int cursors[8] = {crSizeNS, crSizeNESW, crSizeWE, crSizeNWSE, crSizeNS, crSizeNESW, crSizeWE, crSizeNWSE};
  return handle >= 1 && handle <= 8 ? cursors[handle - 1] : crDefault;
}

TRect PlaneRect(TRect r) {
  return {ClampCoord(r.Left), ClampCoord(r.Top), ClampCoord(r.Right), ClampCoord(r.Bottom)};
}

}  // namespace

bool ChildDLogic::IsSelected(const TVormObj* entry) const {
  return std::find(FSelection.begin(), FSelection.end(), entry) != FSelection.end();
}

// A black pen in not-xor mode inverts the pixels under it. To erase a shape, the same two points
// must be passed again, so callers erase before they change FDownPoint or FDragPoint.
void ChildDLogic::XorRect(TPoint a, TPoint b) {
  TRasterCanvas& canvas = *FCanvas;
  canvas.PenMode = pmNotXor;
  canvas.PenStyle = psDot;
  canvas.PenColor = clBlack;
  canvas.BrushStyle = bsClear;
  canvas.Rectangle(a.X, a.Y, b.X, b.Y);
  FHost.ShowImage();
}

void ChildDLogic::XorLine(TPoint a, TPoint b) {
  TRasterCanvas& canvas = *FCanvas;
  canvas.PenMode = pmNotXor;
  canvas.PenStyle = psDot;
  canvas.PenColor = clBlack;
  canvas.BrushStyle = bsClear;
  canvas.MoveTo(a.X, a.Y);
  canvas.LineTo(b.X, b.Y);
  FHost.ShowImage();
}

void ChildDLogic::XorBlockRect(const TVormObj* block) {
  if (!block) return;
  const TRect& r = block->AsBlock()->Data.Rect;
  XorRect(DocToScreen({r.Left, r.Top}), DocToScreen({r.Right, r.Bottom}));
}

// The outline is the one taken at the press, shifted by the drag in pixels, so it needs no change
// to the blocks while the pointer moves.
void ChildDLogic::XorMoveOutline() {
  const TPoint d = SubPoints(FDragPoint, FDownPoint);
  XorRect({FMoveOutline.Left + d.X, FMoveOutline.Top + d.Y}, {FMoveOutline.Right + d.X, FMoveOutline.Bottom + d.Y});
}

// With Shift the smaller signed offset serves for both axes: from a press at (100,100), a pointer
// at (160,140) gives 40 and the corner (140,140).
TPoint ChildDLogic::SquaredDragPoint(TShiftState shift, int X, int Y) const {
  if (!shift.Shift) return {X, Y};
  const int side = Min(X - FDownPoint.X, Y - FDownPoint.Y);
  return {FDownPoint.X + side, FDownPoint.Y + side};
}

void ChildDLogic::FormMouseDown(TMouseButton button, TShiftState shift, int X, int Y) {
  // A second button pressed during a drag ends that drag before the new press is looked at.
  if (FMouseState != msNone) EndDrag();
  FMouseState = msNone;
  FDownPoint = {X, Y};
  if (button != mbLeft) return;
  if (MemoVisible()) Memo1Exit();
  const TPoint p = ScreenToDoc({X, Y});
  const ToolChoice& tools = FServices.Tools();
  switch (tools.FTool) {
    case etSelect:
      PressSelect(shift, X, Y, p);
      break;
    case etEditText: {
      TVormObj* hit = FVorm->ObjectAt(p);
      if (hit && hit->IsBlock()) {
        // FEditObj remembers which entry is edited, since BeginTextEdit is given only the block's
        // data.
        FEditObj = hit;
        BeginTextEdit(hit->AsBlock()->Data);
      } else {
        HideMemo();
        FServices.ClickToolButton(etSelect);
      }
      break;
    }
    case etLinkPoint:
      if (tools.LinkPointImage == 11) AddBendPoint(p);
      else RemoveBendPoint(p);
      break;
    case etLink:
      StartLink(p, shift.Ctrl);
      break;
    case etMoveDocument:
      FHost.SetCursor(crHandClosed);
      FDownPoint = {X, Y};
      FMouseState = msPan;
      FPanning = true;
      break;
    case etBlock:
      // A block can only be started on an empty spot; over an object the press leaves the state at
      // msNone.
      if (FVorm->ObjectAt(p)) break;
      FMouseState = msCreateBlock;
      // Both points start together, so the first move erases an empty rectangle.
      FDownPoint = FDragPoint = {X, Y};
      FHost.SetStatusPanel(0, PointToStr(ScreenToDoc(FDownPoint)));
      break;
    default:
      break;
  }
}

// Tries a sizing handle, then a link end, then the object under the pointer, and starts a
// selection rectangle when none of them applies. Handles and link ends count only on selected
// entries; on others the press falls through to the next test.
void ChildDLogic::PressSelect(TShiftState shift, int X, int Y, TPoint p) {
  uint8_t handle = 0;
  TVormObj* sized = FVorm->HandleAt(p, handle);
  if (sized && handle != 0 && IsSelected(sized)) {
    FMouseState = msResize;
    FResizeObj = sized;
    FHandle = handle;
    // The snapshot has to be taken at the press, because DragResize writes each new rectangle
    // straight into the diagram.
    SaveUndo();
    FHost.SetCursor(SizeCursor(handle));
    FDownPoint = FDragPoint = {X, Y};
    // Drawn now so that the first DragResize has an outline to erase.
    XorBlockRect(sized);
    return;
  }
  bool atEnd1 = true;
  TVormObj* link = FVorm->LinkEndAt(p, atEnd1);
  if (link && IsSelected(link)) {
    // Must be set before StartLinkEndDrag, which uses it to choose the end that stays fixed.
    FDragEnd1 = atEnd1;
    StartLinkEndDrag(link, X, Y);
    return;
  }
  if (TVormObj* hit = FVorm->ObjectAt(p)) {
    const auto at = std::find(FSelection.begin(), FSelection.end(), hit);
    // A press on an unselected object replaces the selection, or adds to it with Shift. On a
    // selected one, Shift takes it out, while a plain press keeps the selection so that the whole
    // group can be dragged.
    if (at == FSelection.end()) {
      if (!shift.Shift) FSelection.clear();
      FSelection.push_back(hit);
    } else if (shift.Shift) {
      FSelection.erase(at);
    }
    FMouseState = SelectedBlockCount() > 0 ? msMove : msNone;
    // The new selection is painted before the outline is drawn, so that the inverted lines lie on
    // the finished image and the next move can erase them.
    PaintDocument();
    if (FMouseState == msMove) {
      FDownPoint = FDragPoint = {X, Y};
      const TRect bounds = GetSelectionBounds();
      const TPoint topLeft = DocToScreen({bounds.Left, bounds.Top});
      const TPoint bottomRight = DocToScreen({bounds.Right, bounds.Bottom});
      FMoveOutline = {topLeft.X, topLeft.Y, bottomRight.X, bottomRight.Y};
      XorMoveOutline();
    }
    return;
  }
  FMouseState = msSelectRect;
  if (!shift.Shift) {
    FSelection.clear();
    PaintDocument();
  }
  FDownPoint = FDragPoint = {X, Y};
  FHost.SetStatusPanel(0, PointToStr(ScreenToDoc(FDownPoint)));
}

void ChildDLogic::FormMouseMove(TShiftState shift, int X, int Y) {
  FHost.ShowStatusPanels();
  const TPoint p = ScreenToDoc({X, Y});
  switch (FMouseState) {
    case msNone:
      IdleMove(X, Y, p);
      break;
    case msCreateBlock:
      XorRect(FDownPoint, FDragPoint);
      FDragPoint = SquaredDragPoint(shift, X, Y);
      XorRect(FDownPoint, FDragPoint);
      FHost.SetStatusPanel(1, PointToStr(SubPoints(FDragPoint, FDownPoint)));
      break;
    case msSelectRect:
      DragRubberBand(X, Y);
      break;
    case msMove:
      XorMoveOutline();
      FDragPoint = {X, Y};
      XorMoveOutline();
      break;
    case msCreateLink:
    case msLinkEnd:
      TrackLink(X, Y);
      break;
    case msResize:
      DragResize(X, Y, p);
      break;
    case msPan:
      DragPan(X, Y);
      break;
    default:
      break;
  }
  // Runs after the state's own handling, so it overrides any cursor chosen there.
  if (X < 0 || Y < 0 || X > ClientWidth() || Y > ClientHeight()) FHost.SetCursor(crDefault);
}

void ChildDLogic::IdleMove(int X, int Y, TPoint p) {
  FDownPoint = {X, Y};
  UpdateHint(p);
  FHost.SetStatusPanel(0, PointToStr(p));
  int cursor = crDefault;
  const ToolChoice& tools = FServices.Tools();
  switch (tools.FTool) {
    case etSelect: {
      uint8_t handle = 0;
      TVormObj* sized = FVorm->HandleAt(p, handle);
      const TVormObj* hit = nullptr;
      if (sized && handle != 0 && IsSelected(sized)) {
        cursor = SizeCursor(handle);
      } else if ((hit = FVorm->ObjectAt(p)) && hit->IsBlock() && IsSelected(hit)) {
        cursor = crMove;
      } else {
        // This writes FDragEnd1 while no drag runs; PressSelect sets it again from its own test
        // before a link end drag reads it.
        const TVormObj* link = FVorm->LinkEndAt(p, FDragEnd1);
        if (link && IsSelected(link)) cursor = crLink;
      }
      break;
    }
    case etEditText: {
      const TVormObj* hit = FVorm->ObjectAt(p);
      if (hit && hit->IsBlock()) cursor = crIBeam;
      break;
    }
    case etLinkPoint: {
      const TVormObj* hit = FVorm->ObjectAt(p);
      // The cursor follows the choice a press makes: plus over a link where AddBendPoint would be
      // called, minus over a bkPoint block where RemoveBendPoint would.
      if (tools.LinkPointImage == 11) {
        if (hit && hit->IsLink()) cursor = crCornerPlus;
      } else if (hit && hit->IsBlock() && hit->AsBlock()->Data.Kind == bkPoint) {
        cursor = crCornerMinus;
      }
      break;
    }
    case etLink: {
      TPoint snap;
      if (FVorm->BorderOfPoint(p, snap)) cursor = crLink;
      break;
    }
    case etMoveDocument:
      cursor = crHand;
      break;
    default:
      break;
  }
  FHost.SetCursor(cursor);
}

// The view scrolls one unit per move at an edge; the anchor follows the content it was pressed
// on, which moves by the zoom's pixels per unit.
void ChildDLogic::DragRubberBand(int X, int Y) {
  // Erased before any scrolling, while the image still holds the rectangle at the old points.
  XorRect(FDownPoint, FDragPoint);
  FDragPoint = {X, Y};
  if (Y <= 0 && FOrigin.Y > 0) {
    SetOrigin({FOrigin.X, FOrigin.Y - 1});
    PaintDocument();
    // At zoom 2 with the origin at 100, an anchor at pixel 50 marks unit 125; after the scroll to
    // 99 it has to be at pixel 52 to mark 125 still.
    FDownPoint.Y += FScale;
  }
  // Scrolling down and right starts 10 pixels before the client edge, up and left only at pixel 0
  // or beyond.
  if (Y >= ClientHeight() - 10 && FOrigin.Y < FVerticalMax) {
    SetOrigin({FOrigin.X, FOrigin.Y + 1});
    PaintDocument();
    FDownPoint.Y -= FScale;
  }
  if (X <= 0 && FOrigin.X > 0) {
    SetOrigin({FOrigin.X - 1, FOrigin.Y});
    PaintDocument();
    FDownPoint.X += FScale;
  }
  if (X >= ClientWidth() - 10 && FOrigin.X < FHorizontalMax) {
    SetOrigin({FOrigin.X + 1, FOrigin.Y});
    PaintDocument();
    FDownPoint.X -= FScale;
  }
  XorRect(FDownPoint, FDragPoint);
  FHost.SetStatusPanel(1, PointToStr(SubPoints(FDragPoint, FDownPoint)));
}

// Each edge under the pointer keeps the minimum size (20 wide, 10 high) against the plane's
// edge; the plane's limits then hold for the rectangle whatever it was before.
void ChildDLogic::DragResize(int X, int Y, TPoint p) {
  // ForgetRemoved can clear FResizeObj during the drag; further moves then do nothing.
  if (!FResizeObj) return;
  // The outline is computed from the block's own rectangle, so the old one must be erased before
  // SetBlockRect and the new one drawn after it.
  XorBlockRect(FResizeObj);
  TRect r = FResizeObj->AsBlock()->Data.Rect;
  // Corner handles fall into two of these groups and so move two edges at once.
  const bool top = FHandle == 1 || FHandle == 2 || FHandle == 8;
  const bool right = FHandle >= 2 && FHandle <= 4;
  const bool bottom = FHandle >= 4 && FHandle <= 6;
  const bool left = FHandle >= 6 && FHandle <= 8;
  // The minimum size is applied after the plane limit and wins over it: with Bottom at 100, a
  // pointer at 95 gives 90. With Bottom at 5 it gives -5, which PlaneRect brings back to 0.
  if (top) r.Top = Min(Max(p.Y, 0), r.Bottom - 10);
  if (right) r.Right = Max(Min(p.X, MaxCoord), r.Left + 20);
  if (bottom) r.Bottom = Max(Min(p.Y, MaxCoord), r.Top + 10);
  if (left) r.Left = Min(Max(p.X, 0), r.Right - 20);
  FVorm->SetBlockRect(FResizeObj, PlaneRect(r));
  XorBlockRect(FResizeObj);
  FDownPoint = {X, Y};
}

void ChildDLogic::DragPan(int X, int Y) {
  FHost.SetCursor(crHandClosed);
  // Each pixel the pointer moves shifts the origin by one unit, whatever the zoom: 10 pixels to
  // the left add 10 to FOrigin.X. SetOrigin then applies the scroll range.
  SetOrigin({Min(Max(0, FOrigin.X + FDownPoint.X - X), MaxCoord), Min(Max(0, FOrigin.Y + FDownPoint.Y - Y), MaxCoord)});
  // The anchor moves along, so the next move adds only its own step.
  FDownPoint = {X, Y};
  PaintDocument();
}

void ChildDLogic::FormMouseUp(TMouseButton button, TShiftState shift, int X, int Y) {
  FHost.SetStatusPanel(1, std::string());
  // Every release ends the interaction, whatever the release itself then opens.
  const uint8_t state = FMouseState;
  FMouseState = msNone;
  if (button != mbLeft) return;
  switch (state) {
    case msCreateBlock:
      ReleaseCreateBlock(shift, X, Y);
      break;
    case msSelectRect:
      ReleaseSelectRect(shift);
      break;
    case msMove:
      ReleaseMove(X, Y);
      break;
    case msCreateLink:
      FinishLink(X, Y, shift.Ctrl);
      break;
    case msResize:
      FModified = true;
      // The diagram already has the final rectangle from DragResize; what is left is to erase the
      // outline and refresh the list once, not at every move.
      XorBlockRect(FResizeObj);
      FResizeObj = nullptr;
      FVorm->FillListView();
      PaintDocument();
      break;
    case msPan:
      FHost.SetCursor(crHand);
      FPanning = false;
      PaintDocument();
      break;
    case msLinkEnd:
      ReattachLinkEnd(X, Y, shift.Ctrl);
      break;
    default:
      break;
  }
}

void ChildDLogic::ReleaseCreateBlock(TShiftState shift, int X, int Y) {
  FModified = true;
  XorRect(FDownPoint, FDragPoint);
  FDragPoint = SquaredDragPoint(shift, X, Y);
  // The drag must exceed 10 units in width and 5 in height, so at zoom 2 more than 20 by 10
  // pixels; anything smaller creates no block.
  if (std::abs(FDragPoint.X - FDownPoint.X) <= 10 * FScale || std::abs(FDragPoint.Y - FDownPoint.Y) <= 5 * FScale)
    return;
  // Asked before SaveUndo, so a refused block leaves the earlier snapshot in place.
  if (!RoomFor(1)) return;
  SaveUndo();
  Block b;
  b.Kind = FServices.Tools().FBlockKind;
  const TPoint a = ScreenToDoc(FDownPoint), z = ScreenToDoc(FDragPoint);
  b.Rect = {a.X, a.Y, z.X, z.Y};
  // A drag up or to the left gives swapped edges. They are put in order first, then clamped,
  // because the pointer may have left the plane.
  NormalizeRect(b.Rect);
  b.Rect = PlaneRect(b.Rect);
  TVormObj* block = FVorm->GetItem(FVorm->Add(TVormItem::OfBlock(b)));
  FSelection = {block};
  FEditObj = block;
  PaintDocument();
  BeginTextEdit(block->AsBlock()->Data);
  // The tool changes only after its block kind has been used; the next press then selects instead
  // of creating another block.
  FServices.ClickToolButton(etSelect);
}

void ChildDLogic::ReleaseSelectRect(TShiftState shift) {
  XorRect(FDownPoint, FDragPoint);
  const TPoint a = ScreenToDoc(FDownPoint), z = ScreenToDoc(FDragPoint);
  TRect area{a.X, a.Y, z.X, z.Y};
  NormalizeRect(area);
  // Shift is read at the release here, separately from the press that began the rectangle.
  if (!shift.Shift) FSelection.clear();
  // The set answers quickly whether an entry is already selected, while FSelection keeps the
  // order; an entry inserted before is not added twice.
  std::unordered_set<const TVormObj*> selected(FSelection.begin(), FSelection.end());
  for (TVormObj* e = FVorm->NextInRect(nullptr, area); e; e = FVorm->NextInRect(e, area))
    if (selected.insert(e).second) FSelection.push_back(e);
  PaintDocument();
}

// The selected blocks move by the pointer's offset in units, held back so that all of them stay
// on the plane.
void ChildDLogic::ReleaseMove(int X, int Y) {
  FModified = true;
  FDragPoint = {X, Y};
  // Both points are converted before subtracting, so the offset is in whole units and a click
  // without movement gives zero.
  TPoint d = SubPoints(ScreenToDoc(FDragPoint), ScreenToDoc(FDownPoint));
  bool any = false;
  // Starts inside out, so the first block replaces all four values. Both edges enter each minimum
  // and maximum, which also covers a rectangle whose Left lies beyond its Right.
  TRect reach{MaxCoord, MaxCoord, 0, 0};
  for (const TVormObj* e : FSelection) {
    if (!e->IsBlock()) continue;
    const TRect& r = e->AsBlock()->Data.Rect;
    any = true;
    reach = {std::min({reach.Left, r.Left, r.Right}), std::min({reach.Top, r.Top, r.Bottom}),
             std::max({reach.Right, r.Left, r.Right}), std::max({reach.Bottom, r.Top, r.Bottom})};
  }
  if (any) {
    // The group is held back as one, which keeps the spacing between blocks: with the leftmost
    // edge at 5, an offset of -8 becomes -5 for all of them.
    d.X = Min(Max(d.X, -reach.Left), MaxCoord - reach.Right);
    d.Y = Min(Max(d.Y, -reach.Top), MaxCoord - reach.Bottom);
  }
  // A move that ends at zero takes no snapshot, so the undo state from before survives a plain
  // click.
  if (any && (d.X != 0 || d.Y != 0)) {
    SaveUndo();
    FVorm->MoveBlocks(FSelection, d);
    FVorm->FillListView();
  }
  PaintDocument();
}

// Another button, or the loss of the mouse, ends a drag: what it already changed stays (a
// resize counts as a change), what it would apply at the release is dropped.
void ChildDLogic::EndDrag() {
  // The state is cleared first, and the final PaintDocument redraws the image, so no outline has
  // to be erased here.
  const uint8_t state = FMouseState;
  FMouseState = msNone;
  switch (state) {
    case msResize:
      FModified = true;
      FResizeObj = nullptr;
      FVorm->FillListView();
      break;
    case msPan:
      FPanning = false;
      break;
    case msCreateLink:
    // The held entries are dropped without touching the diagram; an existing link keeps the end it
    // had.
    case msLinkEnd:
      FLinkAnchor = nullptr;
      FEditLink = nullptr;
      break;
    default:
      break;
  }
  FHost.SetCursor(crDefault);
  FHost.SetStatusPanel(1, std::string());
  PaintDocument();
}

void ChildDLogic::MouseCaptureLost() {
  // After an ordinary release the state is already msNone, so losing the capture then has no
  // effect.
  if (FMouseState != msNone) EndDrag();
}

void ChildDLogic::FormDblClick() {
  // The event brings no position, so the point of the last press or idle move is used.
  TVormObj* hit = FVorm->ObjectAt(ScreenToDoc(FDownPoint));
  if (!hit) return;
  // A link cycles its arrowheads, a bkPoint block goes to SquareBendPoint, and any other block
  // switches to the text tool.
  if (hit->IsLink()) CycleArrows(hit);
  else if (hit->AsBlock()->Data.Kind == bkPoint) SquareBendPoint(hit);
  else FServices.ClickToolButton(etEditText);
  PaintDocument();
}
