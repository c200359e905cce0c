// The user-block list window: imports with good and bad input, deletion, saving, export and the
// close question, on its logic with fakes and on the real window offscreen.
#include "EditorFixture.h"
#include "Errors.h"
#include "FakeMainHost.h"
#include "Main.h"
#include "UBLView.h"
#include "UBLViewWindow.h"
#include "UserBlockText.h"

#include <QAction>
#include <QImage>
#include <QPointer>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

namespace {

// Runs the list window's logic against a fake view, fake dialogs and a fake main host, and then
// the real window inside a TMainForm. An import takes the file named by an answer queued in the
// dialogs, adds blocks to the list that the main form's logic owns, shows the new rows and has the
// main host rebuild its buttons. Answers must therefore be queued before the handler is called.
// FModified carries the unsaved change from one handler to the next and decides whether closing
// asks a question.
class FakeListView : public UBLViewHost {
public:
  std::vector<UBLRow> Rows;
  std::vector<int> Selected;
  std::map<std::string, TPixelImage> PictureFiles;

  void ShowRows(const std::vector<UBLRow>& rows, const std::vector<TPixelImage>&) override { Rows = rows; }
  std::vector<int> SelectedRows() const override { return Selected; }
  TPixelImage LoadPicture(const std::string& fileName) override {
    const auto it = PictureFiles.find(fileName);
    if (it == PictureFiles.end()) throw EFOpenError(fileName);
    return it->second;
  }
};

// The two ids make up the key that the list tells blocks apart by: ids 1 and 1 give
// 00000001-00000001. The outline is a triangle, so a block that survives a trip through a file can
// be known by its Count of 3.
std::unique_ptr<TUserBlock> MakeBlock(const std::string& name, int32_t id1, int32_t id2) {
  auto b = std::make_unique<TUserBlock>();
  b->Name = name;
  b->Id1 = id1;
  b->Id2 = id2;
  for (TPoint p : {TPoint{0, 0}, TPoint{100, 0}, TPoint{50, 100}}) b->AddPoint(p);
  b->SetEditRect({10, 10, 90, 90});
  return b;
}

std::vector<std::string> Names(const TUserBlockList& list) {
  std::vector<std::string> names;
  for (int i = 0; i < list.GetCount(); ++i) names.push_back(list.GetBlock(i)->Name);
  return names;
}

class UserBlockList : public ::testing::Test {
protected:
  FakeDialogs Dialogs;
  FakeMainHost Host;
  MainFormLogic Main{Host, Dialogs};
  FakeListView View;
  TempFolder Folder;
  // Declared last because it is built from View, Main, Host and the path of Folder, which have to
  // exist by then. The list file itself is not there until a test saves or creates it.
  UBLViewLogic Logic{View, Main, Host, Folder.Path("UserBlock.qvu")};

  void SetUp() override {
    // Main was built with Host, so the way back from Host to Main can be tied only now that both
    // exist.
    Host.Services = &Main;
    // A borrowed pointer: the list stays with Main, and Logic works on the same blocks that the
    // main form sees.
    Logic.FList = Main.FUserBlockList.get();
    // One black pixel in the top left corner makes the tool image easy to check: it becomes the
    // highest bit of the first row, 0x8000.
    TPixelImage corner(16, 16);
    corner.SetPixel(0, 0, 0x000000);
    View.PictureFiles[Folder.Path("pic.bmp")] = corner;
  }
  // Imports a text file of these bytes.
  void ImportText(const std::string& bytes) {
    WriteBytes(Folder.Path("block.txt"), bytes);
    // The answer is queued whether or not the handler asks for it. An import refused before the
    // dialog leaves it in the queue, and OpenRequests stays empty.
    Dialogs.OpenAnswers.push_back({Folder.Path("block.txt")});
    Logic.fromtextfile1Click();
  }
  std::string Picture() const { return Folder.Path("pic.bmp"); }
  // Hands over the messages gathered since the last call and empties the store, so a second call
  // in a row answers nothing. Tests also call it to clear the way for the next step.
  std::vector<std::string> MessageTexts() {
    std::vector<std::string> texts;
    for (const auto& m : Dialogs.Messages) {
      EXPECT_EQ(m.Caption, "Квендрел");
      texts.push_back(m.Text);
    }
    Dialogs.Messages.clear();
    return texts;
  }
  // Puts blocks straight into the list, past Logic: FModified, the rows and the rebuild count stay
  // as they were. The keys differ within one call, but a second call would repeat them.
  void Fill(int count) {
    for (int i = 0; i < count; ++i) Logic.FList->Add(MakeBlock("b" + std::to_string(i), 100, i));
  }
};

}  // namespace

TEST_F(UserBlockList, ATextFileGivesAUserBlockWithItsOutlineAreaPictureAndATimeKey) {
  Main.FLastDir = "/last/dir";
  // A fixed clock makes the key predictable, since an imported block takes its key from the time
  // of the import.
  Logic.Now = [] { return ImportTime{2003, 4, 5, 6, 7, 8, 0}; };
  // Spaces on either side of a number pass in the outline, and spaces before a number pass in the
  // area. Lines after the picture's name are not read as part of the block.
  ImportText("Decision\r\n 50 , 0;100,50;50,100; 0,50\r\n25, 25,  75,75\r\n" + Picture() + "\r\nignored\r\n");
  EXPECT_TRUE(MessageTexts().empty());
  ASSERT_EQ(Logic.FList->GetCount(), 1);
  const TUserBlock& b = *Logic.FList->GetBlock(0);
  EXPECT_EQ(b.Name, "Decision");
  ASSERT_EQ(b.Count, 4);
  // Points counts from one: Points[1] is the first corner and Points[4] the last of the four.
  EXPECT_EQ(b.Points[1], (TPoint{50, 0}));
  EXPECT_EQ(b.Points[4], (TPoint{0, 50}));
  EXPECT_EQ(b.EditRect, (TRect{25, 25, 75, 75}));
  EXPECT_EQ(b.ToolImage[1], 0x8000);
  // Each unit is multiplied by the size of the next smaller one, with the year counted from 2000.
  // Here 3 * 12 + 4 = 40 months, then 40 * 31 + 5 = 1245 days, and in the end 107590028 seconds. A
  // second later gives the next number.
  EXPECT_EQ(b.Id1, ((((3 * 12 + 4) * 31 + 5) * 24 + 6) * 60 + 7) * 60 + 8);
  EXPECT_EQ(b.Id2, 0);
  EXPECT_EQ(Dialogs.OpenRequests.back().Filter, "Text files (*.txt)|*.txt|All files|*.*");
  EXPECT_EQ(Dialogs.OpenRequests.back().InitialDir, "/last/dir");
  ASSERT_EQ(View.Rows.size(), 1u);
  EXPECT_EQ(View.Rows[0].Caption, "Decision");
  EXPECT_EQ(View.Rows[0].Key, b.GetKey());
  EXPECT_EQ(Host.Rebuilds, 1);
  EXPECT_TRUE(Logic.FModified);
  // Line ends of any kind.
  Logic.Now = [] { return ImportTime{2003, 4, 5, 6, 7, 9, 0}; };
  // The length has to be given, as a string made from a bare literal would stop at the NUL after
  // "Oth". The 37 bytes mix CR and LF as line ends. The clock was moved on by one second, or the
  // key would collide with that of the first block.
  ImportText(std::string("Oth\0er\r0,0;100,0;100,100\n10,10,90,90\r", 37) + Picture());
  // A NUL would end the name in the list file.
  EXPECT_EQ(Names(*Logic.FList), (std::vector<std::string>{"Decision", "Oth er"}));
}

TEST_F(UserBlockList, TwoImportsOfOneFileGiveTwoKeysAndACollidingKeyIsRefused) {
  const std::string file = "Box\n0,0;100,0;100,100;0,100\n10,10,90,90\n" + Picture() + "\n";
  ImportText(file);
  ImportText(file);
  ASSERT_EQ(Logic.FList->GetCount(), 2);
  EXPECT_NE(Logic.FList->GetBlock(0)->GetKey(), Logic.FList->GetBlock(1)->GetKey());
  // With the clock standing still the next import takes a key that the list does not hold yet, and
  // the one after it arrives at the same key and is refused.
  Logic.Now = [] { return ImportTime{2020, 1, 1, 0, 0, 0, 0}; };
  ImportText(file);
  EXPECT_TRUE(MessageTexts().empty());
  // Taken after the third import, so that the refused fourth one can be shown to cause no rebuild.
  const int rebuilds = Host.Rebuilds;
  ImportText(file);
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{"A user block with the key " +
                                                     Logic.FList->GetBlock(2)->GetKey() + " is already in the list"});
  EXPECT_EQ(Logic.FList->GetCount(), 3);
  EXPECT_EQ(Host.Rebuilds, rebuilds);
}

TEST_F(UserBlockList, BadTextFilesAddNothing) {
  const std::string p = Picture();
  const std::string name256(256, 'n'), name255(255, 'n');
  std::string points256, points255;
  // The remainder keeps each coordinate below 100, so that the number of points is the one thing
  // that can be refused.
  for (int i = 0; i < 256; ++i) points256 += (i ? ";" : "") + std::to_string(i % 100) + ",0";
  for (int i = 0; i < 255; ++i) points255 += (i ? ";" : "") + std::to_string(i % 100) + ",0";
  const struct {
    std::string Bytes;
    std::string Error;    // raised
    std::string Refusal;  // said in a message
  } cases[] = {
      {"Box\n0,0;100,0;100,100;0,100;\n10,10,90,90\n" + p, "'' is not a valid integer value", ""},
      {"Box\n0,0;100,0;100,100\n10 ,20,90,80\n" + p, "'10 ' is not a valid integer value", ""},
      {"Box\n0,0;100;100,100\n10,20,90,80\n" + p, "'' is not a valid integer value", ""},
      {"Box\n0,0;1x,0\n10,20,90,80\n" + p, "'1x' is not a valid integer value", ""},
      {"Box\n0,0;1,0\n10,20,90\n" + p, "'' is not a valid integer value", ""},
      {"Box\n0,0;1,0\n10,20,90,99999999999\n" + p, "'99999999999' is not a valid integer value", ""},
      {"", "List index out of bounds (0)", ""},
      {"Box\n0,0;1,0\n", "List index out of bounds (2)", ""},
      {"Box\n0,0;1,0\n1,2,3,4", "List index out of bounds (3)", ""},
      {"Box\n0,0;1,0\n1,2,3,4\n/no/such.bmp", "Cannot open file /no/such.bmp", ""},
      {"Box\n0,0;256,0\n1,2,3,4\n" + p, "", "The outline and the text area of a user block take values from 0 to 255 only"},
      {"Box\n0,-1;5,0\n1,2,3,4\n" + p, "", "The outline and the text area of a user block take values from 0 to 255 only"},
      {"Box\n0,0;5,0\n1,2,3,300\n" + p, "", "The outline and the text area of a user block take values from 0 to 255 only"},
      {name256 + "\n0,0;5,0\n1,2,3,4\n" + p, "", "The name of a user block may have at most 255 characters"},
      {"Box\n" + points256 + "\n1,2,3,4\n" + p, "", "The outline of a user block may have at most 255 points"},
  };
  for (const auto& c : cases) {
    if (!c.Error.empty()) {
      try {
        ImportText(c.Bytes);
        ADD_FAILURE() << "no error for " << c.Bytes.substr(0, 40);
      } catch (const std::exception& e) {
        EXPECT_EQ(e.what(), c.Error);
      }
      EXPECT_TRUE(MessageTexts().empty());
    } else {
      ImportText(c.Bytes);
      EXPECT_EQ(MessageTexts(), std::vector<std::string>{c.Refusal}) << c.Bytes.substr(0, 40);
    }
    // The cases share one fixture, so the list, the flag and the rebuild count have to be
    // untouched after each of them, or the next case would start from a changed state.
    EXPECT_EQ(Logic.FList->GetCount(), 0) << c.Bytes.substr(0, 40);
    EXPECT_FALSE(Logic.FModified);
    EXPECT_EQ(Host.Rebuilds, 0);
  }
  // The largest name and outline the record holds are taken.
  ImportText(name255 + "\n" + points255 + "\n0,0,255,255\n" + p);
  ASSERT_EQ(Logic.FList->GetCount(), 1);
  EXPECT_EQ(Logic.FList->GetBlock(0)->Count, 255);
}

// Both ways of importing have to refuse, hence two equal messages. The empty OpenRequests shows
// that the user is not sent to pick a file that could not be taken anyway.
TEST_F(UserBlockList, AFullListRefusesImportsBeforeAskingForAFile) {
  Fill(UBLViewLogic::MaxUserBlocks);
  ImportText("Box\n0,0;1,0\n1,2,3,4\n" + Picture());
  Logic.frombinaryfile1Click();
  EXPECT_EQ(MessageTexts(), (std::vector<std::string>(2, "The list holds 241 user blocks, the most it can hold")));
  EXPECT_TRUE(Dialogs.OpenRequests.empty());
  EXPECT_EQ(Logic.FList->GetCount(), UBLViewLogic::MaxUserBlocks);
}

TEST_F(UserBlockList, AListFileAddsItsNewRecordsWholeAndRefusesTheRest) {
  Logic.FList->Add(MakeBlock("mine", 1, 1));
  TMemoryStream bytes;
  // The file mixes four fates: this key is in the list already, the next record is new, the third
  // repeats the key of the second, and the last one is cut short.
  MakeBlock("theirs of mine", 1, 1)->SaveToStream(bytes);
  MakeBlock("new", 2, 2)->SaveToStream(bytes);
  MakeBlock("new twice", 2, 2)->SaveToStream(bytes);
  // A record cut off inside its fixed fields.
  TMemoryStream cut;
  MakeBlock("cut", 4, 4)->SaveToStream(cut);
  bytes.Write(cut.Memory(), cut.GetSize() - 10);
  bytes.SaveToFile(Folder.Path("in.qvu"));
  Dialogs.OpenAnswers.push_back({Folder.Path("in.qvu")});
  Logic.frombinaryfile1Click();
  EXPECT_EQ(Dialogs.OpenRequests.back().Filter, "Binary files (*.qvu)|*.qvu|All files|*.*");
  EXPECT_EQ(Names(*Logic.FList), (std::vector<std::string>{"mine", "new"}));
  EXPECT_EQ(Logic.FList->GetBlock(1)->Count, 3);
  // The message names the key that the list held before the import. The record that repeats a key
  // from the same file and the one cut short are left out without being named.
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{
                                "These user blocks are already in the list and were not imported: 00000001-00000001"});
  EXPECT_EQ(Host.Rebuilds, 1);
  EXPECT_TRUE(Logic.FModified);

  // An import that would pass the limit adds nothing at all.
  Fill(UBLViewLogic::MaxUserBlocks - 3);
  TMemoryStream three;
  // The list now holds 2 + 238 = 240 blocks. One of these two records would still fit, but
  // together they would make 242, so neither is taken.
  for (int i = 0; i < 2; ++i) MakeBlock("x", 9, i)->SaveToStream(three);
  three.SaveToFile(Folder.Path("two.qvu"));
  Dialogs.OpenAnswers.push_back({Folder.Path("two.qvu")});
  Logic.frombinaryfile1Click();
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{"The list can hold only 241 user blocks: nothing was imported"});
  EXPECT_EQ(Logic.FList->GetCount(), UBLViewLogic::MaxUserBlocks - 1);
  // An unreadable file raises the platform's error.
  Dialogs.OpenAnswers.push_back({Folder.Path("none.qvu")});
  EXPECT_THROW(Logic.frombinaryfile1Click(), EFOpenError);
}

TEST_F(UserBlockList, DeletingNeedsNoOpenDocumentAndForgetsTheOldKindNumbers) {
  Fill(3);
  // The selection is given out of order on purpose: what is deleted must not hang on the order in
  // which the view reports its rows.
  View.Selected = {2, 1};
  Host.CreateDocumentWindow();
  Logic.Deleteblock1Click();
  ASSERT_EQ(Dialogs.Messages.size(), 1u);
  EXPECT_EQ(Dialogs.Messages[0].Text, "Can not delete user blocks while blockdiagram open to edit");
  EXPECT_EQ(Dialogs.Messages[0].Icon, MsgIcon::Information);
  Dialogs.Messages.clear();
  EXPECT_EQ(Logic.FList->GetCount(), 3);

  Host.DiscardDocument(*Host.Active);
  // Leaves two traces of user blocks outside the list, a copied block of a user kind and a pressed
  // user block button. Kind numbers follow the position in the list, so after a deletion they
  // could mean another block; hence the clipboard is emptied and the tool goes back to select.
  AddBlock(*Main.FClipboard, 16, {0, 0, 50, 50});
  Main.ToolButton9Click(21);
  Logic.Deleteblock1Click();
  EXPECT_EQ(Names(*Logic.FList), (std::vector<std::string>{"b0", "b2"}));
  EXPECT_EQ(Main.FClipboard->GetCount(), 0);
  EXPECT_EQ(Main.FTools.FTool, etSelect);
  EXPECT_EQ(Host.ToolsDown, (std::vector<int>{21, 0})) << "the user block's button, then select";
  EXPECT_EQ(View.Rows.size(), 2u);
  EXPECT_EQ(Host.Rebuilds, 1);
  EXPECT_TRUE(Logic.FModified);
  // Nothing selected: nothing happens.
  View.Selected.clear();
  Logic.Deleteblock1Click();
  EXPECT_EQ(Logic.FList->GetCount(), 2);
}

TEST_F(UserBlockList, SaveWritesTheWholeListAndExportTheSelectedRowsInListOrder) {
  Fill(5);
  // Set by hand because Fill does not mark the list as changed; otherwise the check after saving
  // would prove nothing.
  Logic.FModified = true;
  Logic.Saveblocklist1Click();
  EXPECT_FALSE(Logic.FModified);
  TUserBlockList saved;
  saved.LoadFromFile(Folder.Path("UserBlock.qvu"));
  EXPECT_EQ(Names(saved), Names(*Logic.FList));

  // The rows come as 4, 0, 2 and the file has to hold b0, b2, b4.
  View.Selected = {4, 0, 2};
  Dialogs.SaveAnswers.push_back(SaveFileAnswer{Folder.Path("out.qvu"), 1});
  Logic.Exportblockstobinaryfile1Click();
  EXPECT_EQ(Dialogs.SaveRequests.back().Filter, "Binary files (*.qvu)|*.qvu|All files|*.*");
  EXPECT_EQ(Dialogs.SaveRequests.back().DefaultExt, ".qvu");
  TUserBlockList exported;
  exported.LoadFromFile(Folder.Path("out.qvu"));
  EXPECT_EQ(Names(exported), (std::vector<std::string>{"b0", "b2", "b4"}));
  EXPECT_FALSE(Logic.FModified);
  // A list file that cannot be written leaves the old one and raises.
  std::filesystem::create_directories(Folder.Path("dir.qvu"));
  Dialogs.SaveAnswers.push_back(SaveFileAnswer{Folder.Path("dir.qvu"), 1});
  EXPECT_THROW(Logic.Exportblockstobinaryfile1Click(), EPlatformError);
}

TEST_F(UserBlockList, SavingThroughALinkWritesTheListItLeadsTo) {
  std::filesystem::create_directories(Folder.Path("shared"));
  // The target is relative to the folder of the link and does not exist yet, so saving has to
  // create it. Writing a new file and renaming it over the link would replace the link, which the
  // first check below would show.
  std::filesystem::create_symlink("shared/list.qvu", Folder.Path("UserBlock.qvu"));
  Fill(2);
  Logic.Saveblocklist1Click();
  EXPECT_TRUE(std::filesystem::is_symlink(Folder.Path("UserBlock.qvu")));
  TUserBlockList saved;
  saved.LoadFromFile(Folder.Path("shared/list.qvu"));
  EXPECT_EQ(Names(saved), Names(*Logic.FList));
}

TEST_F(UserBlockList, ClosingAChangedListAsksWhetherToSaveIt) {
  EXPECT_TRUE(Logic.FormCloseQuery());
  EXPECT_TRUE(Dialogs.Messages.empty());
  Fill(1);
  const struct {
    MsgResult Answer;
    bool Closes, Saved;
  } cases[] = {{MsgResult::Cancel, false, false}, {MsgResult::No, true, false}, {MsgResult::Yes, true, true}};
  for (const auto& c : cases) {
    Logic.FModified = true;
    Dialogs.Answers.push_back(c.Answer);
    EXPECT_EQ(Logic.FormCloseQuery(), c.Closes);
    EXPECT_EQ(Dialogs.Messages.back().Text, "List of users blocks was modified. Do you want to save change?");
    EXPECT_EQ(Dialogs.Messages.back().Buttons, MsgButtons::YesNoCancel);
    EXPECT_EQ(std::filesystem::exists(Folder.Path("UserBlock.qvu")), c.Saved);
  }
  EXPECT_EQ(Logic.FList->GetCount(), 1);
}

TEST_F(UserBlockList, AListThatCannotBeSavedKeepsTheWindowOpenAndTheChange) {
  Fill(1);
  // A folder that is not there, and a folder where the file should be.
  std::filesystem::create_directories(Folder.Path("UserBlock.qvu"));
  for (const std::string& listFile : {Folder.Path("gone/UserBlock.qvu"), Folder.Path("UserBlock.qvu")}) {
    SCOPED_TRACE(listFile);
    // A second logic with its own list file, working on the same list as the one in the fixture.
    UBLViewLogic logic{View, Main, Host, listFile};
    logic.FList = Main.FUserBlockList.get();
    logic.FModified = true;
    Dialogs.Answers.push_back(MsgResult::Yes);
    EXPECT_FALSE(logic.FormCloseQuery());
    EXPECT_TRUE(logic.FModified);
    // First the question, then the error. The failure is told in a message here, whereas a failed
    // export lets its exception out to the caller.
    ASSERT_EQ(Dialogs.Messages.size(), 2u);
    EXPECT_EQ(Dialogs.Messages[0].Text, SListModified);
    EXPECT_EQ(Dialogs.Messages[1].Text, "Cannot create file " + listFile);
    EXPECT_EQ(Dialogs.Messages[1].Icon, MsgIcon::Error);
    Dialogs.Messages.clear();
    // The question comes again, and No still lets the window go.
    Dialogs.Answers.push_back(MsgResult::No);
    EXPECT_TRUE(logic.FormCloseQuery());
    Dialogs.Messages.clear();
  }
  EXPECT_EQ(Logic.FList->GetCount(), 1);
}

TEST(UserBlockListWindow, ImportsAndDeletionsReachTheMainWindowsToolBar) {
  FakeDialogs dialogs;
  TMainForm form(dialogs);
  TempFolder folder;
  const std::string picture = folder.Path("p.png");
  // The real window loads pictures from disk, so a real file is needed in place of the map that
  // the fake view looks them up in.
  QImage image(16, 16, QImage::Format_RGB32);
  image.fill(Qt::white);
  image.setPixel(0, 0, qRgb(0, 0, 0));
  image.save(QString::fromStdString(picture));
  TUBLView& view = *form.UBLView;
  // The menu item would set the list before showing the window; this test shows the window itself
  // and has to do it by hand.
  view.Logic().FList = form.Logic().FUserBlockList.get();
  view.show();
  // The ampersand matters: Qt reads it as a shortcut mark in the text of an action and drops it
  // from the tool tip it derives from that text.
  for (const char* name : {"one", "R&D", "three"}) {
    WriteBytes(folder.Path("b.txt"), std::string(name) + "\n0,0;100,0;100,100\n10,10,90,90\n" + picture + "\n");
    dialogs.OpenAnswers.push_back({folder.Path("b.txt")});
    view.Action("fromtextfile1")->trigger();
  }
  ASSERT_EQ(view.EnhListView1->topLevelItemCount(), 3);
  EXPECT_EQ(view.EnhListView1->topLevelItem(1)->text(0), "R&D");
  EXPECT_EQ(view.EnhListView1->topLevelItem(1)->text(1),
            QString::fromStdString(form.Logic().FUserBlockList->GetBlock(1)->GetKey()));
  EXPECT_EQ(view.EnhListView1->topLevelItem(1)->icon(0).pixmap(16, 16).toImage().pixel(0, 0), qRgb(0, 0, 0));
  auto tags = [&] {
    std::vector<int> t;
    for (QAction* button : form.UserBlocks->actions()) t.push_back(button->data().toInt());
    return t;
  };
  EXPECT_EQ(tags(), (std::vector<int>{20, 21, 22}));
  EXPECT_EQ(form.UserBlocks->actions()[2]->toolTip(), "three");

  view.EnhListView1->topLevelItem(0)->setSelected(true);
  view.Action("Deleteblock1")->trigger();
  // The tags are 20 plus the position in the list, so with the first block gone "R&D" moves from
  // 21 to 20.
  EXPECT_EQ(tags(), (std::vector<int>{20, 21}));
  // The hint is the name as it stands.
  EXPECT_EQ(form.UserBlocks->actions()[0]->toolTip(), "R&D");
  EXPECT_EQ(form.UserBlocks->actions()[0]->statusTip(), "R&D");
  ASSERT_EQ(view.EnhListView1->topLevelItemCount(), 2);

  // Closing asks, and No keeps the list without writing it.
  dialogs.Answers.push_back(MsgResult::No);
  view.reject();
  EXPECT_FALSE(view.isVisible());
  EXPECT_EQ(dialogs.Messages.back().Text, SListModified);
  EXPECT_EQ(form.Logic().FUserBlockList->GetCount(), 2);
}

TEST(UserBlockListWindow, StaysOpenWhenItsListCannotBeSaved) {
  FakeDialogs dialogs;
  TMainForm form(dialogs);
  TempFolder folder;
  // Has the form as its parent but lives on the stack. It is declared after the form and so
  // destroyed first, which takes it off the form's children before the form deletes them.
  TUBLView view(form.Logic(), form, folder.Path("gone/UserBlock.qvu"), &form);
  form.Logic().FUserBlockList->Add(MakeBlock("kept", 5, 5));
  view.Logic().FList = form.Logic().FUserBlockList.get();
  view.show();
  view.Logic().FModified = true;
  dialogs.Answers.push_back(MsgResult::Yes);
  view.close();
  EXPECT_TRUE(view.isVisible());
  EXPECT_EQ(dialogs.Messages.back().Text, "Cannot create file " + folder.Path("gone/UserBlock.qvu"));
  dialogs.Answers.push_back(MsgResult::No);
  view.close();
  EXPECT_FALSE(view.isVisible());
}

TEST(UserBlockListWindow, RebuildingTheToolBarFreesItsOldButtons) {
  FakeDialogs dialogs;
  TMainForm form(dialogs);
  for (int i = 0; i < 3; ++i) form.Logic().FUserBlockList->Add(MakeBlock("b" + std::to_string(i), 7, i));
  form.RebuildUserBlockButtons();
  // Compared with itself later instead of with 3, because a QToolBar also owns an action of its
  // own for showing and hiding it.
  const auto owned = form.UserBlocks->findChildren<QAction*>(Qt::FindDirectChildrenOnly).size();
  std::vector<QPointer<QAction>> first;
  for (QAction* button : form.UserBlocks->actions()) first.emplace_back(button);
  ASSERT_EQ(first.size(), 3u);
  for (int i = 0; i < 4; ++i) form.RebuildUserBlockButtons();
  EXPECT_EQ(form.UserBlocks->findChildren<QAction*>(Qt::FindDirectChildrenOnly).size(), owned);
  // A QPointer turns null when its object is destroyed, so this tells deleted buttons from ones
  // merely taken off the bar.
  for (const QPointer<QAction>& button : first) EXPECT_TRUE(button.isNull());
  EXPECT_EQ(form.UserBlocks->actions().size(), 3);
}

TEST(UserBlockListWindow, TheMenuItemShowsTheProgramWideListModallyAndFresh) {
  FakeDialogs dialogs;
  TMainForm form(dialogs);
  form.Logic().FUserBlockList->Add(MakeBlock("kept", 5, 5));
  // A leftover flag that opening the window has to reset; if it stayed, the reject below would
  // bring up the question.
  form.UBLView->Logic().FModified = true;
  bool shown = false;
  // Queued before the menu item is triggered, because a modal window holds up the trigger until it
  // closes. The timer fires in the window's own event loop, and its reject is what lets the test
  // go on.
  QTimer::singleShot(0, &form, [&] {
    shown = form.UBLView->isVisible() && form.UBLView->isModal();
    EXPECT_EQ(form.UBLView->Logic().FList, form.Logic().FUserBlockList.get());
    EXPECT_FALSE(form.UBLView->Logic().FModified);
    EXPECT_EQ(form.UBLView->EnhListView1->topLevelItemCount(), 1);
    form.UBLView->reject();
  });
  form.Action("Userblockslist1")->trigger();
  EXPECT_TRUE(shown);
  EXPECT_TRUE(dialogs.Messages.empty());
}
