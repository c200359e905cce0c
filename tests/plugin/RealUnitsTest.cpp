/*
 * Runs the import on whole Pascal units from the test data folder and on small units made to fail.
 * For each data unit the routines are read, put in list order, imported into a new folder and
 * loaded back as diagrams, which are then checked for title, links and position. The other tests
 * look at the errors and at what is left on disk when some routines cannot be written.
 */
#include "Folders.h"
#include "ImportRoutines.h"
#include "ListProc.h"
#include "PluginFixture.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

// One data unit and what its list must show. A header in skipped has to appear in headers too,
// spelled the same, because it is removed from there before the files are counted.
struct UnitCase {
  const char* file;
  std::vector<std::string> headers;  // in list order
  std::vector<std::string> skipped = {};  // listed, but their bodies do not balance
};

class RealUnitsTest : public ::testing::TestWithParam<UnitCase> {
protected:
  // Declared before folder, whose initial value is built from it. Each unit gets its own fixture
  // and so an empty folder.
  TempFolder temp;
  // Not there yet: the import makes it.
  std::filesystem::path folder = temp.Root() / "diagrams";
};

TEST_P(RealUnitsTest, EveryRoutineConvertsAndLoads) {
  TPascalUnit unit = LoadUnit(std::string(PLUGIN_TEST_DATA) + "/" + GetParam().file);
  // Holds positions in unit.Routines. The headers and the import both follow it, which is what
  // lets file k be checked against header k below.
  std::vector<size_t> order = ListOrder(unit.Routines);
  std::vector<std::string> headers;
  for (size_t k : order) headers.push_back(unit.Routines[k].Header);
  EXPECT_EQ(headers, GetParam().headers);

  // The import puts the file name straight after this text, so it needs the closing separator.
  std::string target = AddBackslash(folder.string());
  ForceFolder(target);
  TImportResult result = ImportRoutines(unit.Routines, order, target);
  // front() is evaluated only when the check fails, that is, when there is at least one error.
  EXPECT_TRUE(result.Errors.empty()) << result.Errors.front();
  // A skipped routine leaves neither a file nor an error. Reports.pas lists five headers and skips
  // one, so four files must remain, in the same order as the headers left.
  for (const std::string& skipped : GetParam().skipped) std::erase(headers, skipped);
  ASSERT_EQ(result.Files.size(), headers.size());
  for (size_t k = 0; k < result.Files.size(); ++k) {
    TVorm loaded;
    ASSERT_TRUE(loaded.LoadFromFile(result.Files[k])) << result.Files[k];
    EXPECT_EQ(BlocksOf(loaded, bkEllipse).size(), 2u);
    ASSERT_FALSE(BlocksOf(loaded, bkText).empty());
    // The title block holds the header.
    bool titled = false;
    // A diagram may hold several text blocks; one that equals the header is enough.
    for (const TVormObj* t : BlocksOf(loaded, bkText)) titled |= t->AsBlock()->Data.Text == headers[k];
    EXPECT_TRUE(titled) << headers[k];
    // Every link's ends are entries of the diagram, and everything lies on the plane.
    for (int i = 0; i < loaded.GetCount(); ++i) {
      const TVormObj* e = loaded.GetItem(i);
      if (e->IsLink()) {
        // The ends are pointers, so this shows that loading tied them to objects of this very
        // diagram.
        EXPECT_GE(loaded.IndexOf(e->AsLink()->Data.End1), 0);
        EXPECT_GE(loaded.IndexOf(e->AsLink()->Data.End2), 0);
      }
    }
    TRect bounds = loaded.GetBounds();
    EXPECT_GE(bounds.Left, 0);
    EXPECT_GE(bounds.Top, 0);
  }
}

// Headers stand in sorted order, functions first, and a function's ends at the colon before its
// result type. The second list, where given, holds the skipped ones.
INSTANTIATE_TEST_SUITE_P(
    Units, RealUnitsTest,
    ::testing::Values(
        UnitCase{"MainForm.pas",
                 {"procedure TForm1.Button1Click(Sender: TObject)", "procedure TForm1.FormCreate(Sender: TObject)",
                  "procedure TForm1.Log(const S: string)", "procedure TForm1.Timer1Timer(Sender: TObject)"}},
        UnitCase{"StrUtilsEx.pas",
                 {"function CountChar(const S: string; C: Char):", "function IsBlank(C: Char):",
                  "function Reverse(const S: string):", "function TrimAll(const S: string):",
                  "procedure AddPart(const Part: string)",
                  "procedure SplitList(const S: string; Delim: Char; List: TStrings)"}},
        UnitCase{"Inventory.pas",
                 {"function KindName(Kind: TItemKind):", "function StockValue(const Items: array of TItem):",
                  "procedure Restock(var Item: TItem; Minimum, Batch: Integer)",
                  "procedure SortByName(var Items: array of TItem)"}},
        // The "end" of a try block closes SaveTo's body before its "until".
        UnitCase{"Reports.pas",
                 {"function Clean(const T: string):", "function ParseValue(const S: string):",
                  "function TReport.Title(Month: Integer):", "procedure TReport.Build(Data: TStrings)",
                  "procedure TReport.SaveTo(const FileName: string)"},
                 {"procedure TReport.SaveTo(const FileName: string)"}}),
    [](const ::testing::TestParamInfo<UnitCase>& info) {
      // The part before the dot names the test, "Reports" for "Reports.pas", since GoogleTest does
      // not accept a dot in a test name.
      std::string name = info.param.file;
      return name.substr(0, name.find('.'));
    });

TEST(RealUnitsTest, ImportReportsWhatItCannotWrite) {
  TPascalUnit unit = ReadUnit(
      "implementation\r\nprocedure Good;\r\nbegin x; end;\r\n"
      "procedure Broken;\r\nbegin case k of end; end;\r\n"
      "procedure \xD1\xE1\xEE\xE9;\r\nbegin case k of end; end;\r\n");
  ASSERT_EQ(unit.Routines.size(), 3u);
  // The folder does not exist, so even the good routine fails. Each routine gives its own error,
  // in the order asked for, and a routine that cannot be converted reports that instead of the
  // file.
  TImportResult result = ImportRoutines(unit.Routines, {0, 1, 2}, "/nonexistent-folder/");
  EXPECT_TRUE(result.Files.empty());
  ASSERT_EQ(result.Errors.size(), 3u);
  EXPECT_EQ(result.Errors[0], "Cannot create file /nonexistent-folder/Good.qvd");
  EXPECT_EQ(result.Errors[1], "Cannot convert \"procedure Broken\": a case statement has no branches");
  // Messages are UTF-8 whatever the unit's code page.
  EXPECT_EQ(result.Errors[2], "Cannot convert \"procedure \xD0\xA1\xD0\xB1\xD0\xBE\xD0\xB9\": a case statement has no branches");
}

TEST(RealUnitsTest, ImportSkipsANameItCannotTakeAndWritesTheRest) {
  TempFolder temp;
  std::string target = AddBackslash(temp.Root().string());
  // A folder in a file's place cannot be replaced by the file.
  std::filesystem::create_directories(target + "Run.qvd");
  // Both Run routines lead to the name Run.qvd, so the second is numbered. It stays Run1.qvd even
  // though the first could not be written.
  TPascalUnit unit = ReadUnit(
      "implementation\r\nprocedure Run(a);\r\nbegin x; end;\r\n"
      "procedure Run(b);\r\nbegin y; end;\r\nprocedure Stop;\r\nbegin z; end;\r\n");
  ASSERT_EQ(unit.Routines.size(), 3u);
  TImportResult result = ImportRoutines(unit.Routines, {0, 1, 2}, target);
  EXPECT_EQ(result.Files, (StringList{target + "Run1.qvd", target + "Stop.qvd"}));
  EXPECT_EQ(result.Errors, StringList{"Cannot create file " + target + "Run.qvd"});
  std::vector<std::string> present;
  for (const auto& entry : std::filesystem::directory_iterator(temp.Root()))
    present.push_back(entry.path().filename().string());
  // A directory iterator gives entries in no fixed order. The full list also proves that the
  // failed write left no stray file behind.
  std::sort(present.begin(), present.end());
  EXPECT_EQ(present, (std::vector<std::string>{"Run.qvd", "Run1.qvd", "Stop.qvd"}));
  EXPECT_TRUE(std::filesystem::is_directory(target + "Run.qvd"));
}

}  // namespace
