/*
 * Drives the routine list dialog without a window or an editor. A test writes a small Pascal unit
 * into a temporary folder and hands its path to Init, which fills the fake view. The test then
 * plays the user by setting the view's folder and selected rows and calling a click method. What
 * comes out is read back from the view's messages and result, the host's loaded files, FileList
 * and the disk.
 */
#include "ListProc.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

// Plays the window: keeps what the dialog sends and answers its questions from fields that a test
// sets beforehand.
class FakeView : public ListProcView {
public:
  StringList Items;
  std::string Folder;
  // Row numbers in the sorted Items, not positions in the unit. With routines B, A, C in the unit,
  // row 0 is A.
  std::vector<size_t> Selected;
  // Left empty, it stands for a folder browser that was cancelled.
  std::optional<std::string> BrowserAnswer;
  std::vector<std::pair<std::string, bool>> Messages;
  // Empty until EndDialog is called, so comparing it with 0 also proves that the dialog was ended.
  std::optional<int> Result;

  void SetItems(const StringList& headers) override { Items = headers; }
  void SetFolderText(const std::string& text) override { Folder = text; }
  std::string FolderText() const override { return Folder; }
  std::vector<size_t> SelectedRows() const override { return Selected; }
  std::optional<std::string> SelectFolder(const std::string& title) override {
    EXPECT_EQ(title, "Select folder for block-diagram files");
    return BrowserAnswer;
  }
  void ShowMessage(const std::string& text, bool warning) override { Messages.emplace_back(text, warning); }
  void EndDialog(int result) override { Result = result; }
};

class FakeHost : public ImportHost {
public:
  // When false, LoadFile refuses and records nothing, like an editor that lacks the call.
  bool HasLoadFile = true;
  StringList Loaded;
  bool LoadFile(const std::string& fileName) override {
    if (HasLoadFile) Loaded.push_back(fileName);
    return HasLoadFile;
  }
};

class ListProcTest : public ::testing::Test {
protected:

  // The path is the same on each call, so a second unit replaces the first. Binary mode keeps the
  // \r\n line ends as written.
  std::string WriteUnit(const std::string& routines) {
    std::string path = (root / "Unit1.pas").string();
    std::ofstream(path, std::ios::binary) << "unit Unit1;\r\ninterface\r\nimplementation\r\n" << routines << "end.\r\n";
    return path;
  }

  // Must stay above root, which is bound to this object while the members are initialised in order
  // of declaration.
  TempFolder temp;
  const std::filesystem::path& root = temp.Root();
  FakeView view;
  FakeHost host;
};

TEST_F(ListProcTest, OpensWithTheSortedListAndTheUnitsFolder) {
  std::string unit = WriteUnit(
      "procedure Zeta; begin z; end;\r\n"
      "function beta: Integer; begin Result := 1; end;\r\n"
      "procedure alpha; begin a; end;\r\n"
      "function Alpha2: Integer; begin Result := 2; end;\r\n");
  TListProcDialog dialog(view, host);
  ASSERT_TRUE(dialog.Init(unit));
  EXPECT_EQ(view.Folder, root.string() + "/");
  // Whole headers are compared, so functions come before procedures. Case is ignored: by plain
  // bytes "Zeta" would precede "alpha". The result type is cut off after the colon.
  EXPECT_EQ(view.Items, (StringList{"function Alpha2:", "function beta:", "procedure alpha", "procedure Zeta"}));
}

TEST(ListOrderTest, OnlyAsciiLettersFoldAndBytesCompareUnsigned) {
  RoutineList routines{{"procedure \xE0", {}}, {"procedure _x", {}}, {"procedure B", {}}, {"procedure a", {}},
                       {"procedure \xC0", {}}};
  // "_" (0x5F) comes before "a" and "B", so letters fold to lower case; folded to upper case they
  // would precede it. \xC0 and \xE0 follow the ASCII letters, which signed bytes would not do, and
  // they sort by value instead of counting as one letter in two cases.
  EXPECT_EQ(ListOrder(routines), (std::vector<size_t>{1, 3, 2, 4, 0}));
}

TEST_F(ListProcTest, OkWritesTheChosenRowsAndOpensThem) {
  std::string unit = WriteUnit(
      "procedure B; begin b; end;\r\n"
      "procedure A; begin a; end;\r\n"
      "procedure C; begin c; end;\r\n");
  TListProcDialog dialog(view, host);
  ASSERT_TRUE(dialog.Init(unit));
  // A folder three levels below an existing one is made, upper levels first.
  std::string target = (root / "x" / "y" / "z").string();
  // Has no closing slash, yet the files must land inside z and not beside it.
  view.Folder = target;
  view.Selected = {0, 2};
  dialog.OkClick();
  EXPECT_EQ(view.Result, 0);
  EXPECT_TRUE(view.Messages.empty());
  EXPECT_EQ(host.Loaded, (StringList{target + "/A.qvd", target + "/C.qvd"}));
  EXPECT_EQ(dialog.FileList(), host.Loaded);
  EXPECT_TRUE(std::filesystem::exists(target + "/A.qvd"));
  EXPECT_FALSE(std::filesystem::exists(target + "/B.qvd"));
}

// The two headers differ in case alone and so tie in the sort, leaving them in unit order. Row 1
// must therefore lead to the second body; a lookup by header text could find the first.
TEST_F(ListProcTest, EqualHeadersAreChosenByTheirRow) {
  std::string unit = WriteUnit(
      "procedure Same; begin first; end;\r\n"
      "procedure SAME; begin second; end;\r\n");
  TListProcDialog dialog(view, host);
  ASSERT_TRUE(dialog.Init(unit));
  view.Selected = {1};
  dialog.OkClick();
  ASSERT_EQ(host.Loaded.size(), 1u);
  std::ifstream file(host.Loaded[0], std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_NE(bytes.find("second"), std::string::npos);
  EXPECT_EQ(bytes.find("first"), std::string::npos);
}

// The limit applies to opening and not to writing: with 41 rows chosen, 41 files are listed but 40
// are loaded, and one warning appears. Exactly 40 gives no warning.
TEST_F(ListProcTest, AtMost40FilesAreOpened) {
  for (size_t count : {40u, 41u}) {
    std::string routines;
    for (size_t k = 0; k < count; ++k) routines += "procedure P" + std::to_string(k) + "; begin x; end;\r\n";
    // A new view and host for each pass keep the counts apart. The folder is shared, so the second
    // pass meets the files of the first and must still list all 41.
    FakeView v;
    FakeHost h;
    TListProcDialog dialog(v, h);
    ASSERT_TRUE(dialog.Init(WriteUnit(routines)));
    for (size_t k = 0; k < count; ++k) v.Selected.push_back(k);
    dialog.OkClick();
    EXPECT_EQ(dialog.FileList().size(), count);
    EXPECT_EQ(h.Loaded.size(), 40u);
    if (count == 40) {
      EXPECT_TRUE(v.Messages.empty());
    } else {
      ASSERT_EQ(v.Messages.size(), 1u);
      EXPECT_EQ(v.Messages[0].first, "Too many files to open. Load only first 40 files");
      EXPECT_TRUE(v.Messages[0].second);
    }
  }
}

TEST_F(ListProcTest, NothingChosenOrCancelWritesNothing) {
  std::string unit = WriteUnit("procedure A; begin a; end;\r\n");
  TListProcDialog dialog(view, host);
  ASSERT_TRUE(dialog.Init(unit));
  view.Folder = (root / "out").string();
  dialog.CancelClick();
  // Cancel ends with the same result as OK, so the result does not tell which button was pressed.
  EXPECT_EQ(view.Result, 0);
  EXPECT_FALSE(std::filesystem::exists(root / "out"));
  dialog.OkClick();
  EXPECT_TRUE(host.Loaded.empty());
  EXPECT_TRUE(dialog.FileList().empty());
}

TEST_F(ListProcTest, UnbalancedRoutinesAreSkippedAndErrorsShown) {
  std::string unit = WriteUnit(
      "procedure Open; begin repeat x; end;\r\n"
      "procedure Fine; begin x; end;\r\n"
      "procedure NoBranches; begin case k of end; end;\r\n");
  TListProcDialog dialog(view, host);
  ASSERT_TRUE(dialog.Init(unit));
  // The sorted rows are Fine, NoBranches, Open. Open has a "repeat" without "until" and is passed
  // over silently, while NoBranches balances but cannot be converted and gives the one message.
  view.Selected = {0, 1, 2};
  dialog.OkClick();
  EXPECT_EQ(host.Loaded, (StringList{root.string() + "/Fine.qvd"}));
  ASSERT_EQ(view.Messages.size(), 1u);
  EXPECT_EQ(view.Messages[0].first, "Cannot convert \"procedure NoBranches\": a case statement has no branches");
  EXPECT_EQ(view.Result, 0);
}

TEST_F(ListProcTest, ManyErrorsShareOneShortMessage) {
  std::string routines;
  for (int k = 0; k < 12; ++k) routines += "procedure P" + std::to_string(k) + "; begin x; end;\r\n";
  std::string unit = WriteUnit(routines);
  TListProcDialog dialog(view, host);
  ASSERT_TRUE(dialog.Init(unit));
  // A file where the folder should be: no routine can be written.
  std::fclose(std::fopen((root / "taken").c_str(), "w"));
  view.Folder = (root / "taken").string();
  for (size_t k = 0; k < 12; ++k) view.Selected.push_back(k);
  dialog.OkClick();
  EXPECT_TRUE(host.Loaded.empty());
  ASSERT_EQ(view.Messages.size(), 1u);
  const std::string& text = view.Messages[0].first;
  // Ten line breaks make eleven lines: the first ten errors and a closing line for the other 12 -
  // 10 = 2.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 10);
  EXPECT_EQ(text.substr(0, text.find('\n')), "Cannot create file " + (root / "taken").string() + "/P0.qvd");
  EXPECT_EQ(text.substr(text.rfind('\n') + 1), "(and 2 more)");
}

TEST_F(ListProcTest, BrowseKeepsTheTypedFolderWhenCancelled) {
  // A unit without routines still opens the dialog, with an empty list.
  std::string unit = WriteUnit("");
  TListProcDialog dialog(view, host);
  ASSERT_TRUE(dialog.Init(unit));
  EXPECT_TRUE(view.Items.empty());
  view.Folder = "/typed";
  dialog.BrowseClick();
  EXPECT_EQ(view.Folder, "/typed");
  view.BrowserAnswer = "/chosen";
  dialog.BrowseClick();
  EXPECT_EQ(view.Folder, "/chosen");
  // Tests that no result was stored, not that it is 0: browsing must leave the dialog open.
  EXPECT_FALSE(view.Result);
}

TEST_F(ListProcTest, AUnitThatCannotBeReadIsReported) {
  TListProcDialog dialog(view, host);
  EXPECT_FALSE(dialog.Init((root / "missing.pas").string()));
  ASSERT_EQ(view.Messages.size(), 1u);
  EXPECT_EQ(view.Messages[0].first, "Cannot open file " + (root / "missing.pas").string());
}

TEST_F(ListProcTest, AnEditorWithoutLoadFileIsReportedOnce) {
  std::string unit = WriteUnit("procedure A; begin a; end;\r\nprocedure B; begin b; end;\r\n");
  host.HasLoadFile = false;
  TListProcDialog dialog(view, host);
  ASSERT_TRUE(dialog.Init(unit));
  view.Selected = {0, 1};
  dialog.OkClick();
  // Both files are written although the editor takes neither. The refusal is reported once, not
  // once per file.
  EXPECT_EQ(dialog.FileList().size(), 2u);
  ASSERT_EQ(view.Messages.size(), 1u);
  EXPECT_EQ(view.Result, 0);
}

}  // namespace
