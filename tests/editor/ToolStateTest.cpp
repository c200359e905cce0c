// The long press on the link buttons, the palette's placement and choices, driven through the
// tool state with a fake timer and tool bars.
#include "ToolState.h"
#include "Vorm.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

// Drives ToolState with a host that records what it is asked to do instead of touching a window. A
// test presses a button through ToolState, lets made-up milliseconds pass with Tools::Hold, and
// then reads the host's fields and the ToolChoice. Time counts only while the host's timer is on,
// so a press has to come before Hold.
class FakeToolHost : public ToolStateHost {
public:
  // The timer: enabled, and the milliseconds since it was enabled.
  bool TimerOn = false;
  int Elapsed = 0;
  int DownTag = -1;
  int Dock = 1;
  TPoint ButtonOnScreen{300, 200};
  std::vector<int> PointAskedFor;
  struct Palette {
    bool LinkStyles;
    TRect Bounds;
  };
  // Stays empty until a palette opens. ClosePalette counts in Closed and does not reset this, so a
  // value here means that a palette was opened at some time, not that one is open now.
  std::optional<Palette> Shown;
  int Closed = 0;
  std::vector<int> PressEnded;
  std::vector<std::pair<int, int>> Pictures;
  int HintLines = 0;

  void SetTimerEnabled(bool enabled) override {
    TimerOn = enabled;
    Elapsed = 0;
  }
  void ShowToolButtonDown(int tag) override { DownTag = tag; }
  TPoint ToolButtonToScreen(int tag, TPoint local) const override {
    // The interface makes this method const, yet the request has to be recorded; the hosts in
    // these tests are not const objects, so writing through the cast is defined.
    const_cast<FakeToolHost*>(this)->PointAskedFor.push_back(tag);
    return {ButtonOnScreen.X + local.X, ButtonOnScreen.Y + local.Y};
  }
  int SpecialDockTag() const override { return Dock; }
  void ShowPalette(bool linkStyles, const TRect& bounds) override { Shown = Palette{linkStyles, bounds}; }
  void ClosePalette() override { ++Closed; }
  void EndToolButtonPress(int tag) override { PressEnded.push_back(tag); }
  void SetToolButtonPicture(int tag, int picture) override { Pictures.push_back({tag, picture}); }
  void ShowHintLine() override { ++HintLines; }
};

struct Tools {
  ToolChoice Choice;
  FakeToolHost Host;
  // Comes after Choice and Host because members are built in the order they are declared, and
  // State is given both.
  ToolState State{Choice, Host};

  // Lets time pass with the button held; the timer ticks once its interval is over.
  void Hold(int ms) {
    if (!Host.TimerOn) return;
    Host.Elapsed += ms;
    // One call ticks at most once, however long it is.
    if (Host.Elapsed >= ToolState::LongPressMs) State.Timer1Timer();
  }
  void LongPress(int tag) {
    State.ToolButton15MouseDown(tag);
    Hold(ToolState::LongPressMs);
    State.ToolButton15MouseUp();
  }
};

TEST(ToolState, APressChoosesTheToolAndReleasesEveryOtherButton) {
  Tools t;
  t.Choice.FBlockKind = 18;  // a user block's button was down
  t.State.ToolButton15MouseDown(ToolState::LinkPointTag);
  EXPECT_TRUE(t.Host.TimerOn);
  EXPECT_EQ(t.State.TimerTag(), 2);
  EXPECT_EQ(t.Choice.FTool, etLinkPoint);
  EXPECT_EQ(t.Choice.FBlockKind, 18);
  EXPECT_EQ(t.Host.DownTag, 2);
}

TEST(ToolState, AShortPressOpensNoPalette) {
  Tools t;
  t.State.ToolButton15MouseDown(ToolState::LinkTag);
  t.Hold(300);
  t.State.ToolButton15MouseUp();
  // This second is dropped if the release switched the timer off; a timer left on would reach its
  // interval here and open the palette.
  t.Hold(1000);
  EXPECT_FALSE(t.Host.TimerOn);
  EXPECT_FALSE(t.Host.Shown);
  EXPECT_TRUE(t.Host.PressEnded.empty());
  EXPECT_EQ(t.Choice.FTool, etLink);
  EXPECT_EQ(t.Choice.LinkStyleImage, 7);
}

// In these cases docks 0, 1 and 2 open the palette down and right of the point, dock 3 above it
// and dock 4 to its left. Link styles take 28 by 92 and link points 28 by 48, so tag 3 on dock 3
// runs from 208 - 92 = 116 down to 208.
TEST(ToolState, AHeldButtonOpensItsPaletteByTheDock) {
  // The button's point (8, 8) is at (308, 208) on the screen.
  const struct {
    int Tag, Dock;
    bool LinkStyles;
    TRect Bounds;
  } cases[] = {
      {3, 1, true, {308, 208, 336, 300}}, {3, 2, true, {308, 208, 336, 300}},
      {3, 0, true, {308, 208, 336, 300}}, {3, 3, true, {308, 116, 336, 208}},
      {3, 4, true, {280, 208, 308, 300}}, {2, 1, false, {308, 208, 336, 256}},
      {2, 3, false, {308, 160, 336, 208}}, {2, 4, false, {280, 208, 308, 256}},
  };
  for (const auto& c : cases) {
    Tools t;
    t.Host.Dock = c.Dock;
    t.State.ToolButton15MouseDown(c.Tag);
    t.Hold(499);
    EXPECT_FALSE(t.Host.Shown) << "tag " << c.Tag << " dock " << c.Dock;
    t.Hold(1);
    ASSERT_TRUE(t.Host.Shown) << "tag " << c.Tag << " dock " << c.Dock;
    EXPECT_EQ(t.Host.Shown->LinkStyles, c.LinkStyles);
    EXPECT_EQ(t.Host.Shown->Bounds, c.Bounds) << "tag " << c.Tag << " dock " << c.Dock;
    EXPECT_EQ(t.Host.PointAskedFor, std::vector<int>{c.Tag});
    EXPECT_FALSE(t.Host.TimerOn);
    // The press ends without a click; the tool chosen by the press stays.
    EXPECT_EQ(t.Host.PressEnded, std::vector<int>{c.Tag});
    EXPECT_EQ(t.Choice.FTool, c.Tag);
  }
}

TEST(ToolState, PaletteChoicesChangeOnlyTheButtonsPictures) {
  Tools t;
  t.LongPress(ToolState::LinkTag);
  t.State.ToolButton2Click(2);
  // Link style pictures start at 7, so choice 2 gives 9; link point pictures start at 11, so
  // choice 1 gives 12 below.
  EXPECT_EQ(t.Choice.LinkStyleImage, 9);
  EXPECT_EQ(t.Choice.LinkStyleImage - 7, lsArrowEnd1) << "the next link's style";
  EXPECT_EQ(t.Host.Closed, 1);
  t.LongPress(ToolState::LinkPointTag);
  t.State.ToolButton5Click(1);
  EXPECT_EQ(t.Choice.LinkPointImage, 12);
  t.LongPress(ToolState::LinkTag);
  t.State.ToolButton2Click(0);
  EXPECT_EQ(t.Choice.LinkStyleImage, 7);
  const std::vector<std::pair<int, int>> pictures{{3, 9}, {2, 12}, {3, 7}};
  EXPECT_EQ(t.Host.Pictures, pictures);
  EXPECT_EQ(t.Host.Closed, 3);
  EXPECT_EQ(t.Choice.FTool, etLink);
}

TEST(ToolState, LosingActivationClosesThePaletteWithoutAChoice) {
  Tools t;
  t.LongPress(ToolState::LinkTag);
  t.State.FormDeactivate();
  EXPECT_EQ(t.Host.Closed, 1);
  EXPECT_TRUE(t.Host.Pictures.empty());
  EXPECT_EQ(t.Choice.LinkStyleImage, 7);
  EXPECT_EQ(t.Choice.LinkPointImage, 11);
}

}  // namespace
