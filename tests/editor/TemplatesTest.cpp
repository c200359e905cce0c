// Templates: the menu tree their folders give, and inserting and replacing on a document window
// without widgets.
#include "EditorFixture.h"
#include "Errors.h"
#include "MainFormLogic.h"
#include "NamedPipe.h"
#include "Templates.h"
#include "Types.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace fs = std::filesystem;

namespace {

// The tree as text: each level's templates sorted (the file system decides their order), then
// its sub-menus in order, "[...]" around a sub-menu's items.
std::string Render(const std::vector<TTemplateMenuItem>& items) {
  std::vector<std::string> templates;
  std::string subMenus;
  bool subMenuSeen = false;
  for (const TTemplateMenuItem& item : items) {
    if (item.IsSubMenu) {
      subMenuSeen = true;
      subMenus += " " + item.Caption + "[" + Render(item.Items) + "]";
    } else {
      // Sorting the templates below would hide their place among the sub-menus, so the rule that
      // templates come first is checked here, while the original order is still known.
      EXPECT_FALSE(subMenuSeen) << "template " << item.Caption << " after a sub-menu";
      templates.push_back("'" + item.Caption + "'");
    }
  }
  std::sort(templates.begin(), templates.end());
  std::string text;
  // Captions are quoted before they get here, so an empty one still shows up as ''.
  for (const std::string& t : templates) text += (text.empty() ? "" : " ") + t;
  return text + subMenus;
}

// Saves a real diagram whatever the file is called. "none.txt" in the menu test is thus a readable
// template that can be left out only because of its name.
void WriteTemplate(const fs::path& path, const std::vector<TRect>& blocks = {{0, 0, 80, 20}}) {
  fs::create_directories(path.parent_path());
  TVorm v;
  for (const TRect& r : blocks) AddBlock(v, bkSquare, r);
  v.SaveToFile(path.string());
}

}  // namespace

TEST(TemplateMenu, FoldersBecomeSubMenusAndCaptionsEndBeforeQvd) {
  TempFolder folder;
  for (const char* name : {"top.qvd", "Start.QVD", "Start.qvd.old", "Flow/if.qvd", "Flow/Loops.qvd",
                           "Flow/Loops/while.qvd", "Flow/Loops/repeat.qvd", "Empty/none.txt", ".hidden/x.qvd"})
    WriteTemplate(folder.Root() / name);
  // The expected text shows several rules at once. One of the two Start files gets an empty
  // caption, the folders Empty and .hidden give no sub-menu, and the template Loops stands beside
  // the sub-menu Loops without taking its items.
  const TTemplates t = LoadTemplates(folder.Root().string());
  // A template captioned like a folder does not take the folder's templates.
  EXPECT_EQ(Render(t.Menu), "'' 'Start' 'top' Flow['Loops' 'if' Loops['repeat' 'while']]");
  // Nine files were written; "none.txt" and the one in the hidden folder are not listed.
  ASSERT_EQ(t.List.size(), 7u);
  std::vector<const TTemplateMenuItem*> leaves;
  // Levels still to be visited. The pointers stay good during the walk because the menu itself is
  // not changed; taking one off the end removes just the pointer.
  std::vector<const std::vector<TTemplateMenuItem>*> work{&t.Menu};
  while (!work.empty()) {
    const auto* level = work.back();
    work.pop_back();
    for (const TTemplateMenuItem& item : *level) {
      if (item.IsSubMenu) work.push_back(&item.Items);
      else leaves.push_back(&item);
    }
  }
  ASSERT_EQ(leaves.size(), t.List.size());
  for (const TTemplateMenuItem* leaf : leaves) {
    // A leaf's Tag is its index in List, which is how a menu click finds its file. The call to
    // at() throws if a tag lies outside the list.
    const TTemplate& entry = t.List.at(leaf->Tag);
    EXPECT_EQ(leaf->Caption, entry.Name);
    EXPECT_TRUE(fs::exists(entry.FileName)) << entry.FileName;
  }
  // A template folder that does not exist gives an empty list and no error.
  EXPECT_TRUE(LoadTemplates(folder.Path("missing")).List.empty());
}

namespace {

// The main window's side of one lone document window.
class OneWindowHost : public MainFormHost {
public:
  // Null stands for a main window without documents: ActiveDocument then returns null and
  // DocumentWindows an empty list. CreateDocumentWindow returns a reference to it and needs it
  // set.
  ChildDLogic* Active = nullptr;
  // Counts the requests to rebuild the buttons, so that the user block test can tell one from two.
  int Rebuilds = 0;
  ChildDLogic& CreateDocumentWindow() override { return *Active; }
  std::vector<ChildDLogic*> DocumentWindows() const override {
    return Active ? std::vector<ChildDLogic*>{Active} : std::vector<ChildDLogic*>{};
  }
  ChildDLogic* ActiveDocument() const override { return Active; }
  void BringToFront(ChildDLogic&) override {}
  void CloseDocument(ChildDLogic&) override {}
  void DiscardDocument(ChildDLogic&) override {}
  void CloseMainWindow() override {}
  void RebuildUserBlockButtons() override { ++Rebuilds; }
  void ShowToolButtonDown(int) override {}
};

class TemplateCommands : public ::testing::Test {
protected:
  OneWindowHost Host;
  FakeDialogs Dialogs;
  MainFormLogic Main{Host, Dialogs};
  // Outlives the window, which may be given it as its object list.
  FakeObjectList Rows;
  LoneDocument Window{400, 300};
  // Short names for parts of Window. As references they have to be declared after it.
  ChildDLogic& W = Window.Doc;
  TVorm& V = *Window.Doc.FVorm;
  TempFolder Folder;

  // Host is constructed before Window exists, so it can be given the document only here.
  void SetUp() override { Host.Active = &W; }
  // Using the same name again overwrites the file. The result's name keeps its ".qvd", unlike a
  // caption in the menu.
  TTemplate Template(const std::string& name, const std::vector<TRect>& blocks) {
    WriteTemplate(Folder.Root() / name, blocks);
    return {name, Folder.Path(name)};
  }
  static TRect RectOf(const TVormObj* e) { return e->AsBlock()->Data.Rect; }
};

}  // namespace

TEST_F(TemplateCommands, InsertPutsTheTopLeftCornerAtTheMenuPointAndSelectsOnlyTheCopies) {
  AddBlock(V, bkSquare, {0, 0, 50, 20});
  WriteTemplate(Folder.Root() / "t.qvd", {{100, 40, 180, 60}, {180, 140, 260, 180}});
  // WriteTemplate makes blocks only, so the file is loaded again, given a link between its two
  // blocks and saved in place.
  TVorm withLink;
  withLink.LoadFromFile(Folder.Path("t.qvd"));
  AddLink(withLink, withLink.GetItem(0), withLink.GetItem(1));
  withLink.SaveToFile(Folder.Path("t.qvd"));

  W.FDownPoint = {1000, 600};  // document point (500, 300) at zoom 2
  // The template's top-left corner is (100, 40). Moving it to (500, 300) shifts everything by
  // (400, 260), so the second block goes from (180, 140) to (580, 400).
  InsertTemplateClick(Host, Main, {"t", Folder.Path("t.qvd")});
  ASSERT_EQ(V.GetCount(), 4);
  EXPECT_EQ(RectOf(V.GetItem(1)), (TRect{500, 300, 580, 320}));
  EXPECT_EQ(RectOf(V.GetItem(2)), (TRect{580, 400, 660, 440}));
  // The copied link must end at the copied block in this diagram and not at the block of the
  // template it was loaded from.
  EXPECT_EQ(V.GetItem(3)->AsLink()->Data.End1, V.GetItem(1));
  EXPECT_EQ(W.FSelection, (std::vector<TVormObj*>{V.GetItem(1), V.GetItem(2), V.GetItem(3)}));
  EXPECT_TRUE(W.FCanUndo);
  EXPECT_TRUE(W.FModified);
  // A single undo takes back both blocks and the link, leaving the one block from before.
  W.SwapUndo();
  EXPECT_EQ(V.GetCount(), 1);
}

TEST_F(TemplateCommands, InsertNearTheEdgeOfThePlaneIsShiftedBackInside) {
  W.SetOrigin({70000, 70000});
  W.FDownPoint = {380, 280};
  // Makes sure the template would really stick out at this point. Without it the test could pass
  // with no shifting done.
  ASSERT_GT(W.ScreenToDoc(W.FDownPoint).X + 160, MaxCoord);
  InsertTemplateClick(Host, Main, Template("wide.qvd", {{0, 0, 160, 120}}));
  ASSERT_EQ(V.GetCount(), 1);
  const TRect r = RectOf(V.GetItem(0));
  // The template is moved as a whole until its right edge lies on the limit. The size checks below
  // would catch one that was cut off instead.
  EXPECT_EQ(r.Right, MaxCoord);
  EXPECT_EQ(r.Bottom - r.Top, 120);
  EXPECT_EQ(r.Right - r.Left, 160);
}

TEST_F(TemplateCommands, NothingChangesWhenTheDiagramWouldPassItsEntryLimit) {
  for (int i = 0; i < MaxEntries - 1; ++i) AddBlock(V, bkSquare, {0, 0, 10, 10});
  const TTemplate two = Template("two.qvd", {{0, 0, 10, 10}, {20, 0, 30, 10}});
  // Now the diagram is exactly full. Inserting needs two more entries; replacing frees one and
  // needs two, which is still one too many, so both commands must refuse.
  AddBlock(V, bkSquare, {0, 0, 10, 10});
  W.FSelection = {V.GetItem(0)};
  InsertTemplateClick(Host, Main, two);
  ReplaceTemplateClick(Host, Main, two);
  EXPECT_EQ(V.GetCount(), MaxEntries);
  EXPECT_EQ(W.FSelection.size(), 1u);
  EXPECT_FALSE(W.FCanUndo);
  EXPECT_FALSE(W.FModified);
  const auto& messages = Window.Services.Dialogs_.Messages;
  // One message for each of the two commands.
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].Caption, "Quendrel.");
  EXPECT_NE(messages[0].Text.find("65536"), std::string::npos);
}

TEST_F(TemplateCommands, AMissingTemplateFileFailsWithTheFileLayersErrorAndChangesNothing) {
  AddBlock(V, bkSquare, {0, 0, 50, 20});
  W.FSelection = {V.GetItem(0)};
  // A named pipe where the template was fails the same way, without waiting for a writer.
  NamedPipe pipe(Folder.Path("pipe.qvd"));
  ASSERT_TRUE(pipe.Made());
  for (const TTemplate& missing : {TTemplate{"gone", Folder.Path("gone.qvd")}, TTemplate{"pipe", pipe.Path()}}) {
    for (auto command : {InsertTemplateClick, ReplaceTemplateClick}) {
      try {
        command(Host, Main, missing);
        ADD_FAILURE() << "no error";
      } catch (const EPlatformError& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot open file " + missing.FileName);
      }
      // Checked after each command: replacing must find out that the template cannot be read
      // before it removes the selected block.
      EXPECT_EQ(V.GetCount(), 1);
      EXPECT_EQ(W.FSelection.size(), 1u);
    }
  }
  EXPECT_FALSE(pipe.SomeoneWaited());
}

TEST_F(TemplateCommands, ReplaceMakesRoomAndHangsTheLinksOnTheTopOrBottomBlock) {
  TVormObj* s = AddBlock(V, bkSquare, {100, 100, 180, 120}, "S");
  TVormObj* below = AddBlock(V, bkSquare, {100, 200, 180, 220});
  TVormObj* right = AddBlock(V, bkSquare, {300, 100, 380, 120});
  TVormObj* belowRight = AddBlock(V, bkSquare, {300, 300, 380, 320});
  TVormObj* above = AddBlock(V, bkSquare, {10, 10, 90, 30});
  // The last two arguments are the places of the ends on their blocks, from 0 to 65535 across the
  // width and the height. {32767, 65535} is the middle of the bottom edge and {32767, 0} the
  // middle of the top edge.
  TVormObj* toTop = AddLink(V, above, s, {32767, 65535}, {32767, 0});
  TVormObj* fromBottom = AddLink(V, s, below, {32767, 65535}, {32767, 0});
  TVormObj* atMiddle = AddLink(V, above, s, {0, 0}, {0, 32767});  // exactly the middle height
  TVormObj* fromMiddle = AddLink(V, s, right, {65535, 32767}, {0, 32767});
  // The link in the selection must stay selected, while the replaced block has to leave both the
  // selection and FEditObj.
  W.FSelection = {toTop, s};
  W.FEditObj = s;
  // 160 wide and 120 high once moved to (0, 0); its top block is the first with the smallest Top.
  const TTemplate t = Template("t.qvd", {{540, 500, 700, 520}, {580, 600, 660, 620}, {540, 500, 560, 510}});

  ReplaceTemplateClick(Host, Main, t);
  EXPECT_EQ(V.IndexOf(s), -1);
  EXPECT_EQ(W.FSelection, (std::vector<TVormObj*>{toTop}));
  EXPECT_EQ(W.FEditObj, nullptr);
  // The template is 160 by 120 and the replaced block 80 by 20, so blocks further right move by 80
  // and blocks further down by 100. This one starts at the same left edge and moves down only;
  // belowRight moves both ways, above not at all.
  EXPECT_EQ(RectOf(below), (TRect{100, 300, 180, 320}));
  EXPECT_EQ(RectOf(right), (TRect{380, 100, 460, 120}));
  EXPECT_EQ(RectOf(belowRight), (TRect{380, 400, 460, 420}));
  EXPECT_EQ(RectOf(above), (TRect{10, 10, 90, 30}));
  // Five blocks and four links, less the replaced block, plus three copies make 11. The copies are
  // at the end, from index 8 on.
  ASSERT_EQ(V.GetCount(), 11);
  TVormObj* top = V.GetItem(8);
  TVormObj* bottom = V.GetItem(9);
  EXPECT_EQ(RectOf(top), (TRect{100, 100, 260, 120}));
  EXPECT_EQ(RectOf(bottom), (TRect{140, 200, 220, 220}));
  EXPECT_EQ(RectOf(V.GetItem(10)), (TRect{100, 100, 120, 110}));
  EXPECT_EQ(toTop->AsLink()->Data.End2, top);
  EXPECT_EQ(toTop->AsLink()->Data.Pos2, (TPoint{32767, 0}));
  EXPECT_EQ(fromBottom->AsLink()->Data.End1, bottom);
  // A link end at height 32767, the exact middle, still goes to the top block. Of the four links
  // only the one at 65535 goes to the bottom block.
  EXPECT_EQ(atMiddle->AsLink()->Data.End2, top);
  EXPECT_EQ(fromMiddle->AsLink()->Data.End1, top);
  EXPECT_TRUE(W.FModified);
  // The point lies inside the copied block's rectangle {140, 200, 220, 220}, so a search by
  // position must find the new block.
  EXPECT_EQ(V.ObjectAt({200, 210}), bottom);
}

TEST_F(TemplateCommands, ReplaceRefillsTheObjectListWithoutTheReplacedBlock) {
  V.ListView = &Rows;
  TVormObj* s = AddBlock(V, bkSquare, {100, 100, 180, 120}, "S");
  TVormObj* below = AddBlock(V, bkSquare, {100, 200, 180, 220});
  V.FillListView();
  // Confirms that the replaced block had a row beforehand; otherwise its absence at the end would
  // prove nothing.
  ASSERT_EQ(Rows.Rows, (std::vector<TVormObj*>{s, below}));
  W.FSelection = {s};
  ReplaceTemplateClick(Host, Main, Template("t.qvd", {{0, 0, 160, 120}}));
  // A row left on the replaced block would hand a double click a block no longer there.
  ASSERT_EQ(V.GetCount(), 2);
  EXPECT_EQ(Rows.Rows, (std::vector<TVormObj*>{below, V.GetItem(1)}));
}

TEST_F(TemplateCommands, ReplaceKeepsEveryBlockInsideThePlane) {
  // In the first case the other block would move by (80, 100) to a bottom of 65620 and is set back
  // to 65535. In the second it would move by (-150, -110) to negative coordinates and stops at (0,
  // 0). Its size stays the same in both.
  const struct {
    TRect Replaced, Other, TemplateBlock, OtherAfter;
  } cases[] = {
      // Pushed down past the bottom edge: kept at it.
      {{100, 100, 180, 120}, {120, 65500, 200, 65520}, {0, 0, 160, 120}, {200, 65515, 280, 65535}},
      // Pulled up and left past the top-left corner by a smaller template: kept at it.
      {{0, 0, 160, 120}, {5, 5, 25, 25}, {0, 0, 10, 10}, {0, 0, 20, 20}},
  };
  for (const auto& c : cases) {
    V.Clear();
    TVormObj* s = AddBlock(V, bkSquare, c.Replaced);
    TVormObj* other = AddBlock(V, bkSquare, c.Other);
    W.FSelection = {s};
    ReplaceTemplateClick(Host, Main, Template("t.qvd", {c.TemplateBlock}));
    EXPECT_EQ(RectOf(other), c.OtherAfter);
  }
}

TEST_F(TemplateCommands, ReplaceByATemplateWithoutBlocksChangesNothing) {
  TVormObj* s = AddBlock(V, bkSquare, {100, 100, 180, 120});
  W.FSelection = {s};
  // A file that loads without error but holds no blocks. Going on with it would remove the
  // selected block and leave nothing for its links to hang on.
  const TTemplate empty = Template("empty.qvd", {});
  ReplaceTemplateClick(Host, Main, empty);
  EXPECT_EQ(V.GetCount(), 1);
  EXPECT_EQ(W.FSelection, (std::vector<TVormObj*>{s}));
  EXPECT_FALSE(W.FModified);
  EXPECT_FALSE(W.FCanUndo);

  // Only links selected: nothing to replace.
  W.FSelection.clear();
  ReplaceTemplateClick(Host, Main, Template("t.qvd", {{0, 0, 10, 10}}));
  EXPECT_EQ(V.GetCount(), 1);
  // With no document window there is nothing to insert into, and the command must return without
  // touching the diagram.
  Host.Active = nullptr;
  InsertTemplateClick(Host, Main, Template("t.qvd", {{0, 0, 10, 10}}));
  EXPECT_EQ(V.GetCount(), 1);
}

TEST_F(TemplateCommands, UserBlocksATemplateBringsJoinTheProgramsListAndItsButtons) {
  TUserBlockList own;
  auto shape = std::make_unique<TUserBlock>();
  shape->Name = "Valve";
  shape->Id1 = 7;
  shape->Id2 = 9;
  shape->Count = 3;
  // The points are counted from 1, so Count 3 means the entries 1 to 3.
  shape->Points[1] = {0, 0};
  shape->Points[2] = {100, 50};
  shape->Points[3] = {0, 100};
  shape->EditRect = {10, 10, 90, 90};
  own.Add(std::move(shape));
  TVorm t;
  // The template gets a list of its own, apart from the program's. The shape can reach the program
  // only by way of the saved file.
  t.UserBlockList = &own;
  AddBlock(t, bkFirstUserBlock, {0, 0, 40, 40});
  t.SaveToFile(Folder.Path("valve.qvd"));

  InsertTemplateClick(Host, Main, {"valve", Folder.Path("valve.qvd")});
  ASSERT_EQ(Main.FUserBlockList->GetCount(), 1);
  EXPECT_EQ(Main.FUserBlockList->GetBlock(0)->Name, "Valve");
  EXPECT_EQ(Host.Rebuilds, 1);
  ASSERT_EQ(V.GetCount(), 1);
  // The shape is the first in the program's list just as it was in the template's, so the block
  // keeps the same kind.
  EXPECT_EQ(V.GetItem(0)->AsBlock()->Data.Kind, bkFirstUserBlock);
  // The second time the list holds it already.
  InsertTemplateClick(Host, Main, {"valve", Folder.Path("valve.qvd")});
  // The shape is recognised as already known, so the buttons are not built a second time.
  EXPECT_EQ(Host.Rebuilds, 1);
}
