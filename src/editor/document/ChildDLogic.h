// The document window's state and behaviour without a widget: its diagram, the view of the
// document plane (origin, zoom, scroll bars), painting onto its persistent image, the hint and
// the close question.
#pragma once
#include "ChildDHost.h"
#include "Geometry.h"
#include "InputEvents.h"
#include "Stream.h"
#include "VisibleEntries.h"
#include "Vorm.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ObjectListView;

// The mouse interaction under way.
enum TMouseState : uint8_t {
  msNone,
  msCreateBlock,
  msSelectRect,
  msMove,
  msCreateLink,
  msResize,
  msPan,
  msLinkEnd,
};
class TRasterCanvas;
class TUserBlockList;

struct DocumentSetup {
  TUserBlockList* UserBlockList = nullptr;
  ObjectListView* ObjectList = nullptr;
  std::string FontName;
  uint32_t Color = 0xC0C0C0;  // 0xRRGGBB
};

class ChildDLogic {
public:
  ChildDLogic(ChildDHost& host, DocumentServices& services, const DocumentSetup& setup);
  ~ChildDLogic();
  ChildDLogic(const ChildDLogic&) = delete;
  ChildDLogic& operator=(const ChildDLogic&) = delete;

  static constexpr int ScrollBarSize = 16;

  TPoint ScreenToDoc(TPoint p) const;
  TPoint DocToScreen(TPoint p) const;
  void UpdateLayout();
  void PaintDocument();
  void DrawBlock(const Block& data, bool selected);
  // end1 and end2: the link's end points in document units.
  void DrawLink(const Link& data, TPoint end1, TPoint end2, bool selected);
  void UpdateHint(TPoint p);
  void ScrollToBlock(const Block& b);
  // Moves the scroll bars, each kept within its range, and the origin with them; paints nothing.
  void SetOrigin(TPoint origin);

  // The widget's events.
  void FormShow(int clientWidth, int clientHeight);
  void FormResize(int clientWidth, int clientHeight);
  void ScrollBar1Scroll(int position);
  void ScrollBar2Scroll(int position);
  // Whether the window may close; asks when the diagram has unsaved changes.
  bool FormCloseQuery();

  // The one-step undo: SaveUndo takes the snapshot, SwapUndo trades it with the diagram.
  void SaveUndo();
  void SwapUndo();
  // Takes entries a removal took out of the selection and out of FEditObj, FLinkAnchor,
  // FResizeObj and FEditLink.
  void ForgetRemoved(const RemovedEntries& removed);
  // The in-place editor Memo1.
  void BeginTextEdit(const Block& b);
  void Memo1Exit();
  bool MemoVisible() const { return FMemoShown; }
  // Hides Memo1, which ends a running edit through Memo1Exit.
  void HideMemo();
  // Selection queries.
  TRect GetSelectionBounds() const;
  int SelectedBlockCount() const;
  // The Edit menu's commands on the diagram.
  void DeleteSelection();
  void DuplicateSelection();
  void SelectAll();
  void CopySelection();
  void PasteClipboard();
  void JoinSquares();
  // align: 0 centre, 1 left, 2 right.
  void SetTextAlignment(uint8_t align);
  // The same while the editor is open: the editor and the block it edits.
  void AlignEditedText(uint8_t align);
  // Whether the diagram has room for that many more entries; says why not in a message box.
  bool RoomFor(int added);

  // Mouse and keyboard editing; X and Y are client pixels.
  void FormMouseDown(TMouseButton button, TShiftState shift, int X, int Y);
  void FormMouseMove(TShiftState shift, int X, int Y);
  void FormMouseUp(TMouseButton button, TShiftState shift, int X, int Y);
  void FormDblClick();
  // A consumed key comes back as 0.
  void FormKeyDown(uint16_t& key, TShiftState shift);
  // The window lost the mouse before the release: the drag under way ends as another button's
  // press ends it.
  void MouseCaptureLost();

  // Links and bend points; p is in document units.
  TPoint RelativePosition(TPoint s, const TVormObj* target) const;
  void StartLink(TPoint p, bool ctrl);
  void StartLinkEndDrag(TVormObj* link, int X, int Y);
  void TrackLink(int X, int Y);
  void FinishLink(int X, int Y, bool ctrl);
  void ReattachLinkEnd(int X, int Y, bool ctrl);
  void AddBendPoint(TPoint p);
  void RemoveBendPoint(TPoint p);
  void CycleArrows(TVormObj* link);
  void SquareBendPoint(TVormObj* point);

  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& caption);
  void SetFontName(const std::string& name);
  const std::string& FontName() const { return FFontName; }
  int FontSize() const { return FFontSize; }
  // The scroll bars show the origin.
  ScrollBarState HorizontalBar() const { return {0, FHorizontalMax, FOrigin.X}; }
  ScrollBarState VerticalBar() const { return {0, FVerticalMax, FOrigin.Y}; }
  // The size of the client area, which the image always has.
  int ClientWidth() const;
  int ClientHeight() const;
  // The persistent image of the client area that painting draws on.
  const TRasterCanvas& Image() const { return *FCanvas; }

  uint8_t FMouseState = msNone;
  // Screen pixels: the last press, also moved by every idle mouse move.
  TPoint FDownPoint{};
  // Screen pixels: where a drag is now.
  TPoint FDragPoint{};
  TPoint FOrigin{};
  TPoint FAreaTopLeft{};
  TPoint FAreaBottomRight{};
  uint8_t FScale = 2;
  std::unique_ptr<TVorm> FVorm;
  // The one undo snapshot in the diagram file format; null until the first.
  std::unique_ptr<TMemoryStream> FUndoStream;
  // In the order the entries were selected.
  std::vector<TVormObj*> FSelection;
  // The entries an interaction holds on to; a removal clears them with the selection.
  TVormObj* FEditObj = nullptr;
  TVormObj* FLinkAnchor = nullptr;
  TVormObj* FResizeObj = nullptr;
  TVormObj* FEditLink = nullptr;
  bool FDragEnd1 = false;
  uint8_t FHandle = 0;
  bool FModified = false;
  bool FShowGrid = false;
  bool FPanning = false;
  bool FCanUndo = false;
  bool FCanRedo = false;
  std::string FFileName;
  uint32_t Color;

private:
  bool FMemoShown = false;
  // The snapshot a swap read last: its room takes the diagram at the next swap.
  std::unique_ptr<TMemoryStream> FSwapStream;

  // Mouse editing.
  void PressSelect(TShiftState shift, int X, int Y, TPoint p);
  void IdleMove(int X, int Y, TPoint p);
  void DragRubberBand(int X, int Y);
  void DragResize(int X, int Y, TPoint p);
  void DragPan(int X, int Y);
  void ReleaseCreateBlock(TShiftState shift, int X, int Y);
  void ReleaseSelectRect(TShiftState shift);
  void ReleaseMove(int X, int Y);
  void EndDrag();
  TPoint SquaredDragPoint(TShiftState shift, int X, int Y) const;
  bool IsSelected(const TVormObj* entry) const;
  // Inverted feedback: drawing the same shape twice restores the image.
  void XorRect(TPoint a, TPoint b);
  void XorLine(TPoint a, TPoint b);
  void XorBlockRect(const TVormObj* block);
  void XorMoveOutline();
  // The selection's bounds in pixels when a move began.
  TRect FMoveOutline{};

  ChildDHost& FHost;
  DocumentServices& FServices;
  std::string FCaption;
  std::unique_ptr<TRasterCanvas> FCanvas;
  TVisibleEntries FVisible;
  std::string FFontName;
  int FFontSize = 8;
  int FHorizontalMax = 0;
  int FVerticalMax = 0;
};
