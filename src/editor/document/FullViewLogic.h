// The full-screen preview without a widget: it shows the active document window's diagram over
// the whole screen, without grid or selection marks, and its zoom menu and dragging act on
// that window, which keeps its new zoom and scroll position afterwards.
#pragma once
#include "Geometry.h"
#include "VisibleEntries.h"

#include <cstdint>
#include <memory>

class ChildDLogic;
class TRasterCanvas;

class FullViewHost {
public:
  virtual ~FullViewHost() = default;
  // The persistent image changed; copy it to the screen.
  virtual void ShowImage() = 0;
  // The application-wide cursor, by screen cursor id.
  virtual void SetCursor(int id) = 0;
  // Closes the preview with the modal result OK.
  virtual void Close() = 0;
};

class FullViewLogic {
public:
  // color: the preview's own background, 0xRRGGBB.
  FullViewLogic(FullViewHost& host, uint32_t color);
  ~FullViewLogic();
  FullViewLogic(const FullViewLogic&) = delete;
  FullViewLogic& operator=(const FullViewLogic&) = delete;

  static constexpr int KeyEscape = 0x1B;

  // The document window shown; set before each showing, not owned.
  ChildDLogic* FChild = nullptr;
  // The document point at the top-left corner; always the window's origin.
  TPoint FOrigin{};
  // The bottom-right corner of the document rectangle that the screen shows.
  TPoint FExtentBR{};
  // Pixels: where the last pan step was.
  TPoint FDragPoint{};
  bool FDragging = false;

  void PaintDocument();

  // width and height: the screen's size in pixels, which the preview covers.
  void FormShow(int width, int height);
  void FormKeyDown(int key);
  // Any button pans.
  void FormMouseDown(int x, int y);
  void FormMouseMove(int x, int y);
  void FormMouseUp();
  // The zoom whose menu item is checked when the menu opens; 0 for none.
  int PopupMenu1Popup() const;
  // scale: the tag of the zoom item chosen, 1, 2, 4 or 8.
  void x11Click(int scale);
  void Exit1Click();

  const TRasterCanvas& Image() const { return *FCanvas; }

private:
  // Takes the window's origin and font and the rectangle they show.
  void TakeView();
  void SetCursor(int id);

  FullViewHost& FHost;
  uint32_t FColor;
  std::unique_ptr<TRasterCanvas> FCanvas;
  TVisibleEntries FVisible;
  int FCursor = -1;
};
