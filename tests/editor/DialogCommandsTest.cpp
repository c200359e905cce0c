// The Properties and Options commands over a document window without a widget.
#include "DialogCommands.h"
#include "EditorFixture.h"
#include "MainFormLogic.h"
#include "RasterCanvas.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Answers the editing dialogs as told and remembers what they were shown.
class PropertyDialogs : public FakeDialogs {
public:
  // An empty optional stands for Cancel, here and in BlockAnswer.
  std::optional<uint8_t> LinkAnswer;
  std::optional<Block> BlockAnswer;
  bool OptionsAnswer = false;
  std::vector<uint8_t> LinkShown;
  std::vector<Block> BlockShown;
  int OptionsShown = 0;

  std::optional<uint8_t> ShowLinkProperties(uint8_t style) override {
    // The argument is kept before the answer is given, so a cancelled dialog counts as shown too.
    LinkShown.push_back(style);
    return LinkAnswer;
  }
  std::optional<Block> ShowBlockProperties(const Block& block) override {
    BlockShown.push_back(block);
    return BlockAnswer;
  }
  bool ShowOptions() override {
    ++OptionsShown;
    // The dialog itself sets the global BackgroundColor before it reports OK, and OptionsClick has
    // to pass the new colour on to the documents.
    if (OptionsAnswer) BackgroundColor = 0x336699;
    return OptionsAnswer;
  }
};

struct Properties : LoneDocument {
  PropertyDialogs Dialogs;
  TVorm& Vorm() { return *Doc.FVorm; }
  // Members are initialised in the order they are declared, so Square and Other must stay above
  // Line, which is built from them. The base LoneDocument exists by then, which makes Vorm()
  // usable here.
  TVormObj* Square = AddBlock(Vorm(), bkSquare, {10, 10, 90, 40}, "a");
  TVormObj* Other = AddBlock(Vorm(), bkSquare, {200, 10, 280, 40}, "b");
  TVormObj* Line = AddLink(Vorm(), Square, Other, {65535, 0}, {0, 32767});

  void Run(TVormObj* selected) {
    // Replaces the whole selection, so the command sees exactly this one entry. The answer has to
    // be set in Dialogs before the call.
    Doc.FSelection = {selected};
    Properties1Click(&Doc, Dialogs);
  }
};

TEST(Properties, ALinkTakesTheStyleChosen) {
  Properties p;
  p.Line->AsLink()->Data.Style = lsArrowEnd2;
  const int shown = p.Host.Shown;
  p.Dialogs.LinkAnswer = lsDotted | lsArrowEnd1;
  p.Run(p.Line);
  ASSERT_EQ(p.Dialogs.LinkShown, std::vector<uint8_t>{lsArrowEnd2});
  EXPECT_EQ(p.Line->AsLink()->Data.Style, lsDotted | lsArrowEnd1);
  EXPECT_TRUE(p.Doc.FModified);
  EXPECT_GT(p.Host.Shown, shown);
}

TEST(Properties, CancelOrAnUnchangedAnswerLeavesTheDocumentUnmodified) {
  Properties p;
  p.Dialogs.LinkAnswer = std::nullopt;
  p.Run(p.Line);
  // 0 is the style the line already has: an answer that changes nothing must leave FModified
  // alone, just as Cancel does.
  p.Dialogs.LinkAnswer = 0;
  p.Run(p.Line);
  p.Dialogs.BlockAnswer = std::nullopt;
  p.Run(p.Square);
  p.Dialogs.BlockAnswer = p.Square->AsBlock()->Data;
  p.Run(p.Square);
  EXPECT_EQ(p.Dialogs.LinkShown.size(), 2u);
  EXPECT_EQ(p.Dialogs.BlockShown.size(), 2u);
  EXPECT_FALSE(p.Doc.FModified);
  EXPECT_EQ(p.Square->AsBlock()->Data.Text, "a");
}

TEST(Properties, ABlockTakesEveryFieldAndItsLinksFollowTheNewOutline) {
  Properties p;
  Block changed = p.Square->AsBlock()->Data;
  changed.Kind = bkRhomb;
  changed.Text = "new\r\ntext";
  changed.TextAlign = 2;
  changed.Dotted = true;
  changed.Rect = {20, 30, 120, 90};
  p.Dialogs.BlockAnswer = changed;
  p.Run(p.Square);
  ASSERT_EQ(p.Dialogs.BlockShown.size(), 1u);
  // The dialog was given the block as it stood before the change.
  EXPECT_EQ(p.Dialogs.BlockShown[0].Rect, (TRect{10, 10, 90, 40}));
  const Block& b = p.Square->AsBlock()->Data;
  EXPECT_EQ(b.Kind, bkRhomb);
  EXPECT_EQ(b.Text, "new\r\ntext");
  EXPECT_EQ(b.TextAlign, 2);
  EXPECT_TRUE(b.Dotted);
  EXPECT_EQ(b.Rect, (TRect{20, 30, 120, 90}));
  // The square's top-right corner moves to the rhomb's right edge.
  EXPECT_EQ(p.Line->AsLink()->Data.Pos1, (TPoint{65535, 32768}));
  EXPECT_TRUE(p.Doc.FModified);
  // The hit index knows the new rectangle.
  EXPECT_EQ(p.Vorm().ObjectAt({70, 60}), p.Square);
  EXPECT_EQ(p.Vorm().ObjectAt({15, 15}), nullptr);
}

TEST(Properties, TurningABlockIntoTextDropsItsLinksFromTheWindowsReferences) {
  Properties p;
  // Both references are pointed at the link that is about to go; if they were kept, the window
  // would hold pointers to an entry no longer in the diagram.
  p.Doc.FEditLink = p.Line;
  p.Doc.FLinkAnchor = p.Line;
  Block changed = p.Square->AsBlock()->Data;
  changed.Kind = bkText;
  p.Dialogs.BlockAnswer = changed;
  p.Run(p.Square);
  // Three entries become two: a bkText block keeps no links, so Line goes while both blocks stay.
  EXPECT_EQ(p.Vorm().GetCount(), 2);
  EXPECT_EQ(p.Doc.FEditLink, nullptr);
  EXPECT_EQ(p.Doc.FLinkAnchor, nullptr);
  EXPECT_EQ(p.Doc.FSelection, std::vector<TVormObj*>{p.Square});
  EXPECT_EQ(p.Square->AsBlock()->Data.Kind, bkText);
}

TEST(Properties, OnlyOneSelectedEntryOtherThanAPointOpensADialog) {
  Properties p;
  TVormObj* point = AddBlock(p.Vorm(), bkPoint, {300, 300, 300, 300});
  // Both answers would change an entry, so a dialog opened by mistake would leave a trace. The
  // calls below try a Point, two entries, an empty selection and no window.
  p.Dialogs.LinkAnswer = 7;
  p.Dialogs.BlockAnswer = Block{};
  p.Run(point);
  p.Doc.FSelection = {p.Square, p.Other};
  Properties1Click(&p.Doc, p.Dialogs);
  p.Doc.FSelection.clear();
  Properties1Click(&p.Doc, p.Dialogs);
  Properties1Click(nullptr, p.Dialogs);
  EXPECT_TRUE(p.Dialogs.LinkShown.empty());
  EXPECT_TRUE(p.Dialogs.BlockShown.empty());
  EXPECT_EQ(point->AsBlock()->Data.Kind, bkPoint);
  EXPECT_FALSE(p.Doc.FModified);
}

TEST(Properties, AUserBlockKeepsItsKind) {
  Properties p;
  TVormObj* user = AddBlock(p.Vorm(), bkFirstUserBlock + 2, {300, 300, 360, 340}, "u");
  // The kind travels to the dialog and back inside the Block, so a number above the built-in kinds
  // has to survive the round trip.
  Block changed = user->AsBlock()->Data;
  changed.Text = "v";
  p.Dialogs.BlockAnswer = changed;
  p.Run(user);
  EXPECT_EQ(user->AsBlock()->Data.Kind, bkFirstUserBlock + 2);
  EXPECT_EQ(user->AsBlock()->Data.Text, "v");
}

TEST(Options, OkRecoloursEveryDocumentAndCancelNone) {
  // BackgroundColor is global and outlives this test, so its value is kept here and put back at
  // the end. The checks between are EXPECTs, which carry on after a failure; a failed ASSERT would
  // return before the colour is restored.
  const uint32_t before = BackgroundColor;
  LoneDocument first, second;
  PropertyDialogs dialogs;
  const std::vector<ChildDLogic*> documents{&first.Doc, &second.Doc};
  EXPECT_FALSE(OptionsClick(documents, dialogs));
  EXPECT_EQ(first.Doc.Color, 0xC0C0C0u);
  dialogs.OptionsAnswer = true;
  EXPECT_TRUE(OptionsClick(documents, dialogs));
  EXPECT_EQ(dialogs.OptionsShown, 2);
  for (const ChildDLogic* d : documents) {
    EXPECT_EQ(d->Color, 0x336699u);
    // A pixel is read as well, because setting Color alone would leave the old background in the
    // picture.
    EXPECT_EQ(d->Image().Pixel(5, 5), 0x336699u);
  }
  BackgroundColor = before;
}

}  // namespace
