// The document window's view: mapping, layout, scrolling, centring and the close question.
#include "EditorFixture.h"

#include <gtest/gtest.h>

// Drives the logic of a document window without a real widget and checks what reaches its
// surroundings. LoneDocument supplies the window, a Host that records scroll bars, hint and
// repaints, and Services that record saves, errors and message boxes. The tests write fields such
// as FScale and FOrigin directly, so a new zoom shows in the ranges and the font size after
// UpdateLayout has run. Dialog answers have to be queued before FormCloseQuery is called, because
// the question is answered inside that call.
TEST(ChildDView, NewWindowStartsAtZoomTwoAtTheOrigin) {
  LoneDocument w;
  EXPECT_EQ(w.Doc.FScale, 2);
  EXPECT_EQ(w.Doc.FOrigin, (TPoint{0, 0}));
  EXPECT_FALSE(w.Doc.FModified);
  EXPECT_FALSE(w.Doc.FShowGrid);
  EXPECT_EQ(w.Doc.FontSize(), 8);
}

TEST(ChildDView, ScreenToDocRoundsHalvesToEvenAndDocToScreenIsExact) {
  LoneDocument w;
  w.Doc.FOrigin = {100, 200};
  // The offset is divided by the zoom and a half goes to the even neighbour: at zoom 2, offset 1
  // is 0.5 and gives 0, offset 3 is 1.5 and gives 2, offset 5 is 2.5 and gives 2 again. Rounding
  // halves up would fail on offsets 1 and 5.
  const struct {
    int Scale, Offset, Doc;
  } cases[] = {{2, 1, 0}, {2, 3, 2}, {2, 5, 2}, {2, 7, 4}, {1, 7, 7}, {4, 6, 2}, {4, 10, 2}, {8, 12, 2}};
  for (const auto& c : cases) {
    w.Doc.FScale = static_cast<uint8_t>(c.Scale);
    EXPECT_EQ(w.Doc.ScreenToDoc({c.Offset, c.Offset}), (TPoint{100 + c.Doc, 200 + c.Doc}))
        << "zoom " << c.Scale << " offset " << c.Offset;
  }
  w.Doc.FScale = 4;
  // Multiplying needs no rounding: (103 - 100) * 4 = 12 and (199 - 200) * 4 = -4. A point above or
  // left of the origin comes out negative and is not clamped.
  EXPECT_EQ(w.Doc.DocToScreen({103, 199}), (TPoint{12, -4}));
}

TEST(ChildDView, LayoutPlacesScrollBarsAndSetsRanges) {
  // A drawing area 501 pixels wide at zoom 2 shows 250 units.
  LoneDocument w(517, 316);
  EXPECT_EQ(w.Doc.FAreaBottomRight, (TPoint{501, 300}));
  // The bars take 16 pixels from the width and the height. The horizontal one is as wide as the
  // area, 501, but starts one pixel further right.
  EXPECT_EQ(w.Host.Horizontal, (TRect{1, 300, 502, 316}));
  EXPECT_EQ(w.Host.Vertical, (TRect{501, 0, 517, 300}));
  EXPECT_EQ(w.Host.HBar.Max, 65535 - 250);
  EXPECT_EQ(w.Host.VBar.Max, 65535 - 150);
}

TEST(ChildDView, FontSizeFollowsZoom) {
  LoneDocument w;
  const int sizes[][2] = {{1, 5}, {2, 8}, {4, 20}, {8, 40}};
  for (const auto& s : sizes) {
    w.Doc.FScale = static_cast<uint8_t>(s[0]);
    w.Doc.UpdateLayout();
    EXPECT_EQ(w.Doc.FontSize(), s[1]) << "zoom " << s[0];
  }
  // Zoom 3 is not in the table and gets the same size as zoom 8.
  w.Doc.FScale = 3;
  w.Doc.UpdateLayout();
  EXPECT_EQ(w.Doc.FontSize(), 40);
}

TEST(ChildDView, OriginFollowsScrollBarsAndStaysInTheirRange) {
  LoneDocument w(416, 316);
  w.Doc.ScrollBar1Scroll(300);
  // At zoom 2 the area of 300 pixels shows 150 units, so 70000 is cut to 65535 - 150 = 65385.
  w.Doc.ScrollBar2Scroll(70000);
  EXPECT_EQ(w.Doc.FOrigin, (TPoint{300, 65535 - 150}));
  EXPECT_EQ(w.Host.HBar.Position, 300);
  EXPECT_EQ(w.Host.VBar.Position, 65535 - 150);
  // Zooming out shrinks the range; the origin goes where the scroll bar has to go.
  w.Doc.FScale = 1;
  // At zoom 1 the same area shows 300 units, so the old Y of 65385 lies past the new end of 65235
  // and is pulled back, while X = 300 still fits.
  w.Doc.UpdateLayout();
  EXPECT_EQ(w.Doc.FOrigin, (TPoint{300, 65535 - 300}));
  EXPECT_EQ(w.Host.VBar.Position, w.Doc.FOrigin.Y);
  // So does growing the window.
  w.Doc.FormResize(1016, 716);
  EXPECT_EQ(w.Doc.FOrigin.Y, 65535 - 700);
  EXPECT_EQ(w.Host.VBar.Position, 65535 - 700);
}

TEST(ChildDView, ScrollToBlockCentresAndClampsToThePlane) {
  LoneDocument w(416, 316);  // area 400 by 300 pixels: 200 by 150 units at zoom 2
  Block b;
  b.Rect = {1000, 2000, 1100, 2040};
  w.Doc.ScrollToBlock(b);
  EXPECT_EQ(w.Doc.FOrigin, (TPoint{1050 - 100, 2020 - 75}));
  // The block's centre is (20, 20), and half a view before it would be (-80, -55), so both
  // coordinates stop at 0.
  b.Rect = {10, 10, 30, 30};
  w.Doc.ScrollToBlock(b);
  EXPECT_EQ(w.Doc.FOrigin, (TPoint{0, 0}));
  b.Rect = {65500, 65500, 65535, 65535};
  w.Doc.ScrollToBlock(b);
  EXPECT_EQ(w.Doc.FOrigin, (TPoint{65535 - 200, 65535 - 150}));
  EXPECT_EQ(w.Host.HBar.Position, w.Doc.FOrigin.X);
}

TEST(ChildDView, HintShowsTheTextOfTheBlockUnderThePointer) {
  LoneDocument w;
  TVormObj* a = AddBlock(*w.Doc.FVorm, bkSquare, {10, 10, 50, 30}, "first\r\nblock");
  TVormObj* b = AddBlock(*w.Doc.FVorm, bkSquare, {100, 10, 140, 30}, "");
  AddLink(*w.Doc.FVorm, a, b, {65535, 32767}, {0, 32767});
  w.Doc.UpdateHint({20, 20});
  EXPECT_EQ(w.Host.Hint, "first\r\nblock");
  EXPECT_TRUE(w.Host.HintOn);
  // The link runs from the middle of a's right edge, (50, 20), to the middle of b's left edge,
  // (100, 20), so this point lies on it.
  w.Doc.UpdateHint({75, 20});
  EXPECT_FALSE(w.Host.HintOn) << "over a link";
  w.Doc.UpdateHint({120, 20});
  // A block with empty text still turns the hint on; what decides is the block under the pointer,
  // not its text.
  EXPECT_TRUE(w.Host.HintOn);
  EXPECT_EQ(w.Host.Hint, "");
  w.Doc.UpdateHint({300, 300});
  EXPECT_FALSE(w.Host.HintOn);
}

TEST(ChildDView, CloseQuestionAsksOnlyWhenModified) {
  LoneDocument w;
  w.Doc.SetCaption("/tmp/a.qvd");
  EXPECT_TRUE(w.Doc.FormCloseQuery());
  EXPECT_TRUE(w.Services.Dialogs_.Messages.empty());

  w.Doc.FModified = true;
  w.Services.Dialogs_.Answers = {MsgResult::Cancel};
  const int shown = w.Host.Shown;
  EXPECT_FALSE(w.Doc.FormCloseQuery());
  ASSERT_EQ(w.Services.Dialogs_.Messages.size(), 1u);
  const auto& m = w.Services.Dialogs_.Messages[0];
  EXPECT_EQ(m.Text, "Save changes into /tmp/a.qvd?");
  EXPECT_EQ(m.Caption, "Quendrel.");
  EXPECT_EQ(m.Icon, MsgIcon::Exclamation);
  EXPECT_EQ(m.Buttons, MsgButtons::YesNoCancel);
  EXPECT_GT(w.Host.Shown, shown) << "a refused close repaints";

  // No lets the window close although FModified is set, and no save is tried.
  w.Services.Dialogs_.Answers = {MsgResult::No};
  EXPECT_TRUE(w.Doc.FormCloseQuery());
  EXPECT_EQ(w.Services.Saves, 0);
}

TEST(ChildDView, YesSavesAndClosesOnlyWhenTheSaveWorked) {
  TempFolder folder;
  LoneDocument w;
  w.Doc.FModified = true;
  w.Doc.FFileName = folder.Path("a.qvd");
  w.Services.Dialogs_.Answers = {MsgResult::Yes};
  EXPECT_TRUE(w.Doc.FormCloseQuery());
  EXPECT_TRUE(std::filesystem::exists(folder.Path("a.qvd")));

  // Without a file name the save goes through Save As, which the user may cancel.
  LoneDocument unnamed;
  unnamed.Doc.FModified = true;
  unnamed.Services.Dialogs_.Answers = {MsgResult::Yes};
  EXPECT_FALSE(unnamed.Doc.FormCloseQuery());
  EXPECT_EQ(unnamed.Services.Saves, 1);

  // A failed write is reported and keeps the window.
  LoneDocument failing;
  failing.Doc.FModified = true;
  failing.Services.SaveFails = true;
  failing.Services.Dialogs_.Answers = {MsgResult::Yes};
  EXPECT_FALSE(failing.Doc.FormCloseQuery());
  ASSERT_EQ(failing.Services.Errors.size(), 1u);
  EXPECT_NE(failing.Services.Errors[0].find("Cannot create file"), std::string::npos);
}
