/*
 * A press selects the tool at once and starts the timer; a release before the tick stops it,
 * otherwise the tick opens the palette beside the button. A choice there is kept in the shared
 * tool state and shown as the button's picture.
 */
#include "ToolState.h"

void ToolState::ToolButton15MouseDown(int tag) {
  FHost.SetTimerEnabled(true);
  FTimerTag = tag;
  FTools.FTool = static_cast<uint8_t>(tag);
  // The user-block bar's buttons go up with the others, so only the pressed one shows down.
  FHost.ShowToolButtonDown(tag);
}

void ToolState::ToolButton15MouseUp() { FHost.SetTimerEnabled(false); }

void ToolState::Timer1Timer() {
  // Stopping the timer first makes the tick fire once per press.
  FHost.SetTimerEnabled(false);
  const bool linkStyles = FTimerTag == LinkTag;
  const TPoint p = FHost.ToolButtonToScreen(linkStyles ? LinkTag : LinkPointTag, {8, 8});
  const int w = PaletteWidth;
  const int h = linkStyles ? LinkStylesHeight : LinkPointsHeight;
  TPoint topLeft = p;
  // By default the palette extends right and down from p. With p = (1000, 300), tag 4 and link
  // styles it covers x 972 to 1000 and y 300 to 392.
  switch (FHost.SpecialDockTag()) {
    case 3: topLeft.Y = p.Y - h; break;
    case 4: topLeft.X = p.X - w; break;
    default: break;
  }
  FHost.ShowPalette(linkStyles, {topLeft.X, topLeft.Y, topLeft.X + w, topLeft.Y + h});
  FHost.EndToolButtonPress(linkStyles ? LinkTag : LinkPointTag);
}

void ToolState::ToolButton2Click(int tag) {
  // Tag 2 gives picture 7 + 2 = 9.
  FTools.LinkStyleImage = FirstLinkStylePicture + tag;
  FHost.SetToolButtonPicture(LinkTag, FTools.LinkStyleImage);
  FHost.ClosePalette();
}

void ToolState::ToolButton5Click(int tag) {
  FTools.LinkPointImage = FirstLinkPointPicture + tag;
  FHost.SetToolButtonPicture(LinkPointTag, FTools.LinkPointImage);
  FHost.ClosePalette();
}
