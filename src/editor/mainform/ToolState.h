// The long press on the link and bend-point tool buttons that opens the tool-variant palette,
// the palette's choices, and the reset of status bar and cursor over the object list.
#pragma once
#include "Geometry.h"
#include "ToolChoice.h"

// What the tool state asks of the main window's tool bars, its timer and the palette.
class ToolStateHost {
public:
  virtual ~ToolStateHost() = default;
  // Timer1: one tick LongPressMs after it is enabled.
  virtual void SetTimerEnabled(bool enabled) = 0;
  // The tool button of that tag down, every other button of both tool bars up.
  virtual void ShowToolButtonDown(int tag) = 0;
  // Where a point of the Special tool button with that tag is on the screen.
  virtual TPoint ToolButtonToScreen(int tag, TPoint local) const = 0;
  // The Tag of the dock that holds the Special tool bar: 1 top, 2 bottom, 3 left, 4 right,
  // 0 floating.
  virtual int SpecialDockTag() const = 0;
  // Shows the palette with its link-style bar or its bend-point bar, at bounds on the screen.
  virtual void ShowPalette(bool linkStyles, const TRect& bounds) = 0;
  virtual void ClosePalette() = 0;
  // Ends the press held on the tool button without a click; the button stays down.
  virtual void EndToolButtonPress(int tag) = 0;
  virtual void SetToolButtonPicture(int tag, int picture) = 0;
  // The status bar back to its hint line, the application's cursor back to the default.
  virtual void ShowHintLine() = 0;
};

class ToolState {
public:
  static constexpr int LongPressMs = 500;
  static constexpr int LinkTag = 3;       // ToolButton15
  static constexpr int LinkPointTag = 2;  // ToolButton16
  static constexpr int FirstLinkStylePicture = 7;
  static constexpr int FirstLinkPointPicture = 11;
  static constexpr int PaletteWidth = 28;
  static constexpr int LinkStylesHeight = 92;
  static constexpr int LinkPointsHeight = 48;

  ToolState(ToolChoice& tools, ToolStateHost& host) : FTools(tools), FHost(host) {}

  // Main window: the press and release on ToolButton15 or ToolButton16, and Timer1.
  void ToolButton15MouseDown(int tag);
  void ToolButton15MouseUp();
  void Timer1Timer();
  // The pointer moves over the object list.
  void ToolBar1MouseMove() { FHost.ShowHintLine(); }

  // The palette: a link style 0..3, a bend-point mode 0 add or 1 delete, or no choice.
  void ToolButton2Click(int tag);
  void ToolButton5Click(int tag);
  void FormDeactivate() { FHost.ClosePalette(); }

  // Timer1's Tag: the tag of the button whose long press is pending.
  int TimerTag() const { return FTimerTag; }

private:
  ToolChoice& FTools;
  ToolStateHost& FHost;
  int FTimerTag = 0;
};
