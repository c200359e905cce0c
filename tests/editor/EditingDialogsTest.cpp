// The editing dialogs' rules, driven through their logic with views that only record.
#include "AlignF.h"
#include "BlockProp.h"
#include "LinkPropForm.h"
#include "OptionsForm.h"
#include "RasterCanvas.h"
#include "SizeF.h"
#include "SpinField.h"

#include <gtest/gtest.h>

#include <map>

namespace {

class FakeAlignView : public AlignFView {
public:
  // The same field holds what the dialog shows and what the user picks. It starts at 3, an entry
  // other than "no change", so an opening that failed to reset the groups would be noticed.
  AlignChoice Shown{3, 3};
  void SetGroups(const AlignChoice& choice) override { Shown = choice; }
  AlignChoice Groups() const override { return Shown; }
};

TEST(AlignF, EveryOpeningStartsFromNoChange) {
  FakeAlignView view;
  TAlignF dialog(view);
  dialog.FormShow();
  view.Shown = {1, 1};  // "Left sides", "Tops"
  EXPECT_EQ(dialog.Choice().Horizontal, 1);
  dialog.FormShow();
  EXPECT_EQ(dialog.Choice().Horizontal, 0);
  EXPECT_EQ(dialog.Choice().Vertical, 0);
}

class FakeSizeView : public SizeFView {
public:
  // Groups and edits are numbered 1 and 2, so the tests look at those slots and not at slot 0. The
  // starting values are neither 0 nor empty, which makes the reset by FormShow visible.
  int Groups[3] = {0, 2, 2};
  std::string Texts[3] = {"", "12", "34"};
  void SetGroup(int group, int index) override { Groups[group] = index; }
  int Group(int group) const override { return Groups[group]; }
  void SetEditText(int edit, const std::string& text) override { Texts[edit] = text; }
  std::string EditText(int edit) const override { return Texts[edit]; }
};

TEST(SizeF, OpeningResetsGroupsAndEmptiesEdits) {
  FakeSizeView view;
  TSizeF dialog(view);
  dialog.FormShow();
  const SizeChoice c = dialog.Choice();
  EXPECT_EQ(c.Width, 0);
  EXPECT_EQ(c.Height, 0);
  EXPECT_EQ(c.WidthText, "");
  EXPECT_EQ(c.HeightText, "");
}

TEST(SizeF, EnteringAnEditChoosesItsTypedEntry) {
  FakeSizeView view;
  TSizeF dialog(view);
  dialog.FormShow();
  dialog.Edit2Enter();
  // Entering one edit must leave the other group alone: group 1 is still at 0 until Edit1Enter
  // moves it to 3.
  EXPECT_EQ(view.Groups[1], 0);
  EXPECT_EQ(view.Groups[2], 3);
  dialog.Edit1Enter();
  EXPECT_EQ(view.Groups[1], 3);
}

TEST(SizeF, KeysAndCharactersOutsideDigitsAreDropped) {
  FakeSizeView view;
  TSizeF dialog(view);
  // Digits pass while the edit holds fewer than six characters, while Return, the arrows, Home and
  // Delete pass by key code, the arrows and Delete even in a full edit. Backspace is refused here
  // but passes in the character table below, because EditKeyPress is the filter that lets it
  // through.
  const struct {
    std::string Text;
    int Key;
    bool Passes;
  } keys[] = {
      {"", '5', true},         {"12345", '0', true},     {"123456", '7', false},  {"", 'A', false},
      {"", vkReturn, true},    {"", vkHome, true},       {"123456", vkLeft, true}, {"", vkRight, true},
      {"123456", vkDelete, true}, {"", 35 /* End */, false}, {"", 38 /* Up */, false}, {"", vkBack, false},
  };
  for (const auto& k : keys) {
    // The length limit depends on the text already in the edit, so the text has to be in place
    // before the key is tried.
    view.Texts[1] = k.Text;
    EXPECT_EQ(dialog.EditKeyDown(1, k.Key), k.Passes) << k.Text << " key " << k.Key;
  }
  // The limit falls between five and six characters: a 9 after 99999 passes, after 999999 it does
  // not. Backspace passes in a full edit since it shortens the text. Ctrl+V arrives as a control
  // character and is dropped like a letter.
  const struct {
    std::string Text;
    char Key;
    bool Passes;
  } chars[] = {
      {"", '0', true},  {"99999", '9', true}, {"999999", '9', false}, {"", 'a', false},
      {"", '-', false}, {"", ' ', false},     {"999999", '\b', true}, {"", '\x16' /* Ctrl+V */, false},
  };
  for (const auto& k : chars) {
    view.Texts[2] = k.Text;
    EXPECT_EQ(dialog.EditKeyPress(2, k.Key), k.Passes) << k.Text << " char " << int(k.Key);
  }
}

// Pixels of one row as '#' for black, '.' for white, '?' otherwise.
std::string Row(const TRasterCanvas& canvas, int y, int from, int to) {
  std::string row;
  // The end column is left out, so the string has to - from characters.
  for (int x = from; x < to; ++x) {
    const uint32_t p = canvas.Pixel(x, y);
    row += p == clBlack ? '#' : p == clWhite ? '.' : '?';
  }
  return row;
}

// In a row 16 pixels high the middle is y = 8. There the sample covers x = 3 to 57, which is 55
// black pixels with 3 white ones before and 2 after.
TEST(LinkPropForm, EntryThreeIsASolidLineWithBothArrowheads) {
  TRasterCanvas canvas(60, 16);
  canvas.BrushColor = clWhite;
  TLinkPropForm::ComboBox1DrawItem(canvas, 3, {0, 0, 60, 16}, false);
  // The line leaves out its end point, which the right tip covers.
  EXPECT_EQ(Row(canvas, 8, 0, 60), "..." + std::string(55, '#') + "..");
  // The tips' back edges run from m - 3 to m + 3 at 10 pixels from each end.
  for (int y = 5; y <= 11; ++y) {
    EXPECT_EQ(canvas.Pixel(10, y), clBlack) << y;
    EXPECT_EQ(canvas.Pixel(50, y), clBlack) << y;
  }
  // One pixel beyond the back edge, above on the left and below on the right, the background must
  // show again.
  EXPECT_EQ(canvas.Pixel(10, 4), clWhite);
  EXPECT_EQ(canvas.Pixel(50, 12), clWhite);
}

TEST(LinkPropForm, EntrySixIsADottedLineWithTheLeftArrowheadOnly) {
  // The canvas starts grey, not white, so the white top row checked at the end proves that the
  // entry paints its own background with the brush colour. An unpainted pixel would read as '?'.
  TRasterCanvas canvas(60, 16, 0x808080);
  canvas.BrushColor = clWhite;
  TLinkPropForm::ComboBox1DrawItem(canvas, 6, {0, 0, 60, 16}, false);
  // Three on, three off from the line's start; the arrowhead's back edge is solid.
  EXPECT_EQ(Row(canvas, 8, 11, 30), "#...###...###...###");
  for (int y = 5; y <= 11; ++y) EXPECT_EQ(canvas.Pixel(10, y), clBlack) << y;
  // With the line starting at x = 3 and a pattern of 6 pixels, x = 50 is 47 pixels in and 47 mod 6
  // = 5 falls in a gap. So the whole column is white, middle row included, unless a right
  // arrowhead is drawn.
  for (int y = 4; y <= 12; ++y) EXPECT_EQ(canvas.Pixel(50, y), clWhite) << y;
  // A new dash would begin here, 54 = 9 * 6 pixels in, but the line leaves out its end point and
  // there is no right tip to cover it.
  EXPECT_EQ(canvas.Pixel(57, 8), clWhite);
  EXPECT_EQ(Row(canvas, 0, 0, 60), std::string(60, '.'));
}

// The entry fills the lower half of the canvas, so its middle is y = 24 and an arrowhead's back
// edge starts at y = 21. Entry 1 has that edge at x = 50 and none at x = 10. The pixel at y = 15
// lies above the entry and must keep the canvas's white.
TEST(LinkPropForm, TheSelectedEntryIsDrawnWhiteOnTheHighlight) {
  const uint32_t highlight = 0x000080;
  TRasterCanvas canvas(60, 32, clWhite);
  canvas.BrushColor = highlight;
  TLinkPropForm::ComboBox1DrawItem(canvas, 1, {0, 16, 60, 32}, true);
  EXPECT_EQ(canvas.Pixel(30, 24), clWhite);
  EXPECT_EQ(canvas.Pixel(50, 21), clWhite);
  EXPECT_EQ(canvas.Pixel(10, 21), highlight);
  EXPECT_EQ(canvas.Pixel(1, 17), highlight);
  EXPECT_EQ(canvas.Pixel(1, 15), clWhite);
}

class FakeLinkView : public LinkPropFormView {
public:
  int Index = -1;
  void SetItemIndex(int index) override { Index = index; }
  int ItemIndex() const override { return Index; }
};

TEST(LinkPropForm, TheListStandsOnTheStyleGivenAndAnswersTheEntryChosen) {
  FakeLinkView view;
  TLinkPropForm dialog(view);
  dialog.SetStyle(5);
  EXPECT_EQ(view.Index, 5);
  view.Index = 2;
  EXPECT_EQ(dialog.Style(), 2);
}

class FakeBlockView : public BlockPropView {
public:
  std::string Memo;
  struct Box {
    bool Enabled = true, Checked = false;
  } Boxes[3];
  // No case expects -2, so an opening that never reports a kind button fails the comparison.
  int KindDown = -2;
  // Fields are kept as text, as a user leaves them, so a test can also put in an empty one.
  // Reading a field that was never set throws from at().
  std::map<int, std::string> Spins;

  void SetMemoText(const std::string& text) override { Memo = text; }
  std::string MemoText() const override { return Memo; }
  void ShowCheckBox(int box, bool enabled, bool checked) override { Boxes[box] = {enabled, checked}; }
  void ShowKindButton(int tag) override { KindDown = tag; }
  void SetSpinValue(int spin, int value) override { Spins[spin] = std::to_string(value); }
  std::string SpinText(int spin) const override { return Spins.at(spin); }
};

Block MakeBlock(uint8_t kind, bool filled, bool dotted, TRect r = {10, 10, 90, 30}) {
  Block b;
  b.Kind = kind;
  b.Filled = filled;
  b.Dotted = dotted;
  b.Rect = r;
  b.Text = "text";
  return b;
}

// View is declared before Dialog because members are built in that order and Dialog is constructed
// from View. Box 1 is the filling, box 2 the dotted outline.
struct BlockDialog {
  FakeBlockView View;
  TBlockProp Dialog{View};
  void Show(const Block& b) {
    // FormShow shows what FBlock holds, so the block has to be assigned first.
    Dialog.FBlock = b;
    Dialog.FormShow();
  }
  bool FillEnabled() const { return View.Boxes[1].Enabled; }
  bool FillChecked() const { return View.Boxes[1].Checked; }
  bool DotEnabled() const { return View.Boxes[2].Enabled; }
  bool DotChecked() const { return View.Boxes[2].Checked; }
};

TEST(BlockProp, OpeningShowsTheFillAndDottedRulesAndTheKindButton) {
  // Square and Page can be filled, Document can only be dotted, and Comment and Text can have
  // neither, even if the block's flag is set. A dotted Ellipse loses the filling because of its
  // outline. A user block passes its own kind on as the button: bkFirstUserBlock + 3 gives 18.
  const struct {
    uint8_t Kind;
    bool Filled, Dotted;
    bool FillEnabled, FillChecked, DotEnabled, DotChecked;
    int KindDown;
  } cases[] = {
      {bkSquare, true, false, true, true, true, false, 0},
      {bkPage, true, false, true, true, true, false, 9},
      {bkDocument, true, false, false, false, true, false, 7},
      {bkComment, false, true, false, false, false, false, 6},
      {bkText, false, false, false, false, false, false, 5},
      {bkEllipse, false, true, false, false, true, true, 1},
      {bkFirstUserBlock + 3, false, true, false, false, true, true, 18},
  };
  for (const auto& c : cases) {
    BlockDialog d;
    d.Show(MakeBlock(c.Kind, c.Filled, c.Dotted));
    const std::string what = "kind " + std::to_string(c.Kind);
    EXPECT_EQ(d.FillEnabled(), c.FillEnabled) << what;
    EXPECT_EQ(d.FillChecked(), c.FillChecked) << what;
    EXPECT_EQ(d.DotEnabled(), c.DotEnabled) << what;
    EXPECT_EQ(d.DotChecked(), c.DotChecked) << what;
    EXPECT_EQ(d.View.KindDown, c.KindDown) << what;
    EXPECT_EQ(d.Dialog.FBlock.Kind, c.Kind) << what;
  }
}

TEST(BlockProp, KindButtonsClearTheFlagsTheNewKindCannotHave) {
  BlockDialog d;
  d.Show(MakeBlock(bkSquare, true, false));
  d.Dialog.BButton1Click(bkText);
  EXPECT_FALSE(d.FillEnabled());
  EXPECT_FALSE(d.DotEnabled());
  // Greying the boxes is not enough: the flags in the block itself must go too, or the answered
  // block would keep a filling that its new kind cannot have.
  EXPECT_FALSE(d.Dialog.FBlock.Filled);
  EXPECT_FALSE(d.Dialog.FBlock.Dotted);
  EXPECT_EQ(d.Dialog.FBlock.Kind, bkText);

  d.Show(MakeBlock(bkComment, false, false));
  EXPECT_FALSE(d.DotEnabled());
  d.Dialog.BButton1Click(bkRhomb);
  EXPECT_TRUE(d.DotEnabled());
  EXPECT_TRUE(d.FillEnabled());

  // A dotted Ellipse keeps its outline on the way to a Page.
  d.Show(MakeBlock(bkEllipse, false, true));
  d.Dialog.BButton1Click(bkPage);
  EXPECT_TRUE(d.Dialog.FBlock.Dotted);
  EXPECT_FALSE(d.FillEnabled());
}

TEST(BlockProp, DottedOutlineTakesTheFillingAway) {
  BlockDialog d;
  d.Show(MakeBlock(bkSquare, true, false));
  // A real check box has already changed when its handler runs, so the view is set before the
  // call.
  d.View.Boxes[2].Checked = true;
  d.Dialog.CheckBox2Click(true);
  EXPECT_FALSE(d.FillEnabled());
  EXPECT_FALSE(d.FillChecked());
  EXPECT_TRUE(d.Dialog.FBlock.Dotted);
  EXPECT_FALSE(d.Dialog.FBlock.Filled);
  // Turning it off again offers the filling, unchecked.
  d.Dialog.CheckBox2Click(false);
  EXPECT_TRUE(d.FillEnabled());
  EXPECT_FALSE(d.FillChecked());
  d.Dialog.CheckBox1Click(true);
  EXPECT_TRUE(d.Dialog.FBlock.Filled);
}

TEST(BlockProp, AUserBlockKeepsItsKindWithoutAKindButton) {
  BlockDialog d;
  d.Show(MakeBlock(bkFirstUserBlock, false, false));
  // The kind is handed to the view even though no button stands for it, and editing the text
  // afterwards must not replace it with a button's kind.
  EXPECT_EQ(d.View.KindDown, bkFirstUserBlock);
  d.View.Memo = "new";
  d.Dialog.Memo1Change();
  EXPECT_EQ(d.Dialog.FBlock.Kind, bkFirstUserBlock);
  EXPECT_EQ(d.Dialog.FBlock.Text, "new");
}

TEST(BlockProp, SizesAreShownWithinRangeAndMovingKeepsTheShownSize) {
  BlockDialog d;
  d.Show(MakeBlock(bkSquare, false, false, {10, 10, 1010, 40}));
  EXPECT_EQ(d.View.Spins[1], "10");
  EXPECT_EQ(d.View.Spins[3], "600");
  EXPECT_EQ(d.View.Spins[4], "30");
  EXPECT_EQ(d.Dialog.FBlock.Rect, (TRect{10, 10, 1010, 40})) << "showing changes nothing";
  d.View.Spins[1] = "20";
  d.Dialog.SpinEdit1Change();
  // The shown width counts, not the original one: 20 + 600 = 620. In the next steps the height of
  // 50 also survives the move to the top, so the bottom becomes 0 + 50.
  EXPECT_EQ(d.Dialog.FBlock.Rect, (TRect{20, 10, 620, 40}));
  d.View.Spins[4] = "50";
  d.Dialog.SpinEdit4Change();
  d.View.Spins[2] = "0";
  d.Dialog.SpinEdit2Change();
  EXPECT_EQ(d.Dialog.FBlock.Rect, (TRect{20, 0, 620, 50}));
  // A field that holds no number counts as its minimum.
  d.View.Spins[3] = "";
  d.Dialog.SpinEdit3Change();
  // The width field's minimum is 3, so the right side is 20 + 3 = 23.
  EXPECT_EQ(d.Dialog.FBlock.Rect.Right, 23);
}

TEST(BlockProp, RightAndBottomStayOnThePlane) {
  BlockDialog d;
  d.Show(MakeBlock(bkSquare, false, false, {100, 100, 300, 200}));
  d.View.Spins[1] = "65535";
  d.Dialog.SpinEdit1Change();
  d.View.Spins[2] = "65500";
  d.Dialog.SpinEdit2Change();
  // The block is 200 by 100, so 65535 + 200 and 65500 + 100 both pass the plane's last coordinate
  // and are cut to 65535. The left and top sides keep what was typed.
  EXPECT_EQ(d.Dialog.FBlock.Rect, (TRect{65535, 65500, 65535, 65535}));
  // The width and height fields reach past the plane's edge from near it.
  d.View.Spins[1] = "65000";
  d.Dialog.SpinEdit1Change();
  d.View.Spins[2] = "65200";
  d.Dialog.SpinEdit2Change();
  d.View.Spins[3] = "600";
  d.Dialog.SpinEdit3Change();
  d.View.Spins[4] = "400";
  d.Dialog.SpinEdit4Change();
  EXPECT_EQ(d.Dialog.FBlock.Rect, (TRect{65000, 65200, 65535, 65535}));
}

TEST(BlockProp, TheMemoTextIsCleanedOnTheWayIn) {
  BlockDialog d;
  Block b = MakeBlock(bkSquare, false, false);
  b.Text = "two\r\nlines";
  d.Show(b);
  EXPECT_EQ(d.View.Memo, "two\r\nlines");
  // The explicit length 3 keeps the zero byte, at which a plain literal would end. The text is
  // then 3 characters over MaxBlockText, so the change must both turn the zero into a space and
  // cut the end.
  d.View.Memo = std::string("a\0b", 3) + std::string(MaxBlockText, 'x');
  d.Dialog.Memo1Change();
  EXPECT_EQ(d.Dialog.FBlock.Text.size(), MaxBlockText);
  EXPECT_EQ(d.Dialog.FBlock.Text.substr(0, 3), "a b");
}

TEST(SpinField, NumbersAndWhatIsNotOne) {
  // The fallback 3 is used when the text is not wholly a number or does not fit an int. It is not
  // a lower limit: -7 comes back unchanged. A leading space is accepted, a trailing letter is not.
  const struct {
    std::string Text;
    int Value;
  } cases[] = {{"42", 42}, {"", 3}, {"4a", 3}, {"-7", -7}, {"99999999999", 3}, {" 8", 8}, {"+", 3}};
  for (const auto& c : cases) EXPECT_EQ(SpinFieldValue(c.Text, 3), c.Value) << c.Text;
}

class FakeOptionsView : public OptionsFormView {
public:
  int Index = -1;
  std::string Spins[3];
  uint32_t Panel = 0;
  // Empty stands for a colour dialog that was cancelled.
  std::optional<uint32_t> ChosenColor;
  int Result = 0;

  void SetItemIndex(int index) override { Index = index; }
  int ItemIndex() const override { return Index; }
  void SetSpinValue(int spin, int value) override { Spins[spin] = std::to_string(value); }
  std::string SpinText(int spin) const override { return Spins[spin]; }
  void SetPanelColor(uint32_t color) override { Panel = color; }
  std::optional<uint32_t> ChooseColor(uint32_t) override { return ChosenColor; }
  void EndDialog(int result) override { Result = result; }
};

// Dialog works on this Sizes and Color, and the tests read them to see what OK stored. Both, like
// View, are declared before Dialog because it is constructed from them.
struct OptionsDialog {
  StandardSizeTable Sizes;
  uint32_t Color = 0xC0C0C0;
  FakeOptionsView View;
  TOptionsForm Dialog{View, Sizes, Color};
  OptionsDialog() {
    // Each kind gets a size of its own, so a mix-up of entry and kind shows: Text, kind 5, is 85
    // by 25.
    for (int k = 0; k < 10; ++k) Sizes[k] = {80 + k, 20 + k};
    Dialog.FormShow();
  }
  void Choose(int entry) {
    View.Index = entry;
    Dialog.ComboBox1Change();
  }
  void Type(int spin, const std::string& text) {
    View.Spins[spin] = text;
    // A typed size is taken when the field is left, not at each key, so the exit handler has to
    // follow the text.
    Dialog.SpinEdit1Exit(spin);
  }
};

TEST(OptionsForm, EntriesStandForKindsWithoutPoint) {
  // Kind 4 has no entry, so from entry 4 on the kind is one higher: entry 4 is kind 5, entry 8 is
  // kind 9.
  const int kinds[] = {0, 1, 2, 3, 5, 6, 7, 8, 9};
  for (int e = 0; e < TOptionsForm::EntryCount; ++e) EXPECT_EQ(TOptionsForm::KindOfEntry(e), kinds[e]) << e;
}

TEST(OptionsForm, ASizeLeftInItsFieldReachesTheTableThroughOk) {
  OptionsDialog d;
  EXPECT_EQ(d.View.Index, 0);
  EXPECT_EQ(d.View.Spins[1], "80");
  EXPECT_EQ(d.View.Spins[2], "20");
  d.Choose(4);  // "Text"
  EXPECT_EQ(d.View.Spins[1], "85");
  d.Type(1, "100");
  EXPECT_EQ(d.Sizes[bkText], (TPoint{85, 25})) << "not before OK";
  d.Dialog.Button1Click();
  EXPECT_EQ(d.View.Result, 1);
  EXPECT_EQ(d.Sizes[bkText], (TPoint{100, 25}));
  EXPECT_EQ(d.Sizes[bkSquare], (TPoint{80, 20}));
}

TEST(OptionsForm, FieldsLeftEmptyOrOutOfRangeStoreWhatTheyShow) {
  // Ellipse starts at 81 by 21. Numbers are limited to 20 to 255 for the width and 10 to 255 for
  // the height. An empty field becomes 20 in both, so for the height it differs from the minimum.
  const struct {
    int Spin;
    std::string Typed;
    TPoint Stored;
  } cases[] = {
      {2, "", {81, 20}},  {1, "", {20, 21}},    {2, "5", {81, 10}},
      {1, "7", {20, 21}}, {1, "999", {255, 21}}, {2, "256", {81, 255}},
  };
  for (const auto& c : cases) {
    OptionsDialog d;
    d.Choose(1);
    d.Type(c.Spin, c.Typed);
    // The corrected value is written back to the field, so the user sees what OK will store.
    EXPECT_EQ(d.View.Spins[1], std::to_string(c.Stored.X)) << c.Typed;
    EXPECT_EQ(d.View.Spins[2], std::to_string(c.Stored.Y)) << c.Typed;
    d.Dialog.Button1Click();
    EXPECT_EQ(d.Sizes[bkEllipse], c.Stored) << c.Typed;
  }
}

TEST(OptionsForm, CancelLeavesSizesAndColourAndTheNextOpeningStartsAfresh) {
  OptionsDialog d;
  d.Choose(8);
  d.Type(2, "99");
  d.View.ChosenColor = 0x123456;
  d.Dialog.Panel1Click();
  EXPECT_EQ(d.View.Panel, 0x123456u);
  // Cancel: the dialog ends without Button1Click.
  EXPECT_EQ(d.Sizes[bkPage], (TPoint{89, 29}));
  EXPECT_EQ(d.Color, 0xC0C0C0u);
  d.Dialog.FormShow();
  EXPECT_EQ(d.View.Panel, 0xC0C0C0u);
  // EditSizes is the dialog's working copy. Opening fills it again from the table, so the
  // abandoned 99 is gone and Page is back at 80 + 9 by 20 + 9.
  EXPECT_EQ(d.Dialog.EditSizes[bkPage], (TPoint{89, 29}));
}

TEST(OptionsForm, TheColourChosenIsStoredByOkOnly) {
  OptionsDialog d;
  d.View.ChosenColor = std::nullopt;
  // Cancelling the colour choice keeps the panel's colour. A chosen one goes to the panel at once
  // but reaches Color through Button1Click.
  d.Dialog.Panel1Click();
  EXPECT_EQ(d.View.Panel, 0xC0C0C0u);
  d.View.ChosenColor = 0xFFFF00;
  d.Dialog.Panel1Click();
  d.Dialog.Button1Click();
  EXPECT_EQ(d.Color, 0xFFFF00u);
}

}  // namespace
