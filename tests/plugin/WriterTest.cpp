/*
 * Checks how diagrams are saved, copied, named and loaded again. The layout tests build a small
 * TVorm by hand and compare the bytes from Saved with literal ones. The naming tests give
 * RoutineFileName a TFileNames of names already in use and look at the name it picks beside them.
 * The last test goes from Pascal source through the diagram maker and the file batch to the disk,
 * then compares the file with a diagram built directly from the same routine.
 */
#include "FileBatch.h"
#include "ModelFixture.h"
#include "PluginFixture.h"
#include "RoutineDiagram.h"
#include "TempFolder.h"
#include "VormForConverter.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// The 21 characters a saved diagram starts with, without a length or a closing zero, so the first
// record begins at index 21.
std::vector<uint8_t> Header() {
  std::string h = "FileFlorivantEditorV2";
  return {h.begin(), h.end()};
}

TEST(WriterTest, EllipseRecord) {
  TVorm v;
  AddBlock(v, bkEllipse, {10, 10, 90, 30}, "begin");
  std::vector<uint8_t> expected = Header();
  // Record tag 0, the kind, the text with its closing zero, then the four sides as 16-bit numbers,
  // low byte first: 90 is 5A 00 and 30 is 1E 00.
  for (uint8_t b : {0x00, 0x01, 0x62, 0x65, 0x67, 0x69, 0x6E, 0x00, 0x0A, 0x00, 0x0A, 0x00, 0x5A, 0x00, 0x1E, 0x00})
    expected.push_back(b);
  EXPECT_EQ(Saved(v), expected);
}

TEST(WriterTest, LinkRecord) {
  TVorm v;
  TVormObj* a = AddBlock(v, bkSquare, {0, 0, 10, 10});
  AddBlock(v, bkSquare, {0, 20, 10, 30});
  TVormObj* c = AddBlock(v, bkPoint, {4, 40, 6, 42});
  AddLink(v, c, a, {32767, 65535}, {32767, 0}, 1);
  std::vector<uint8_t> bytes = Saved(v);
  // The link was added last, so its record is the last 14 bytes: tag 1, flags 1, the ends as
  // object indexes 2 and 0, then both points. 65535 becomes FF FF, so a coordinate needs all 16
  // bits.
  std::vector<uint8_t> tail(bytes.end() - 14, bytes.end());
  EXPECT_EQ(tail, (std::vector<uint8_t>{0x01, 0x01, 0x02, 0x00, 0x00, 0x00, 0xFF, 0x7F, 0xFF, 0xFF, 0xFF, 0x7F, 0x00, 0x00}));
}

TEST(WriterTest, EveryKindThePlugInMakesIsItsOwnFlagsByte) {
  for (uint8_t kind : {bkSquare, bkEllipse, bkRhomb, bkPoint, bkText}) {
    TVorm v;
    AddBlock(v, kind, {1, 2, 3, 4});
    std::vector<uint8_t> bytes = Saved(v);
    // With an empty text a record takes 1 tag + 1 kind + 1 closing zero + 4 * 2 coordinate bytes =
    // 11, after the header's 21.
    ASSERT_EQ(bytes.size(), 21u + 11u);
    EXPECT_EQ(bytes[20], '2');
    EXPECT_EQ(bytes[22], kind);
  }
}

TEST(WriterTest, AddCopyFollowsItsTwoReferences) {
  TVorm source;
  TVormObj* a = AddBlock(source, bkSquare, {0, 0, 80, 20}, "a");
  TVormObj* b = AddBlock(source, bkSquare, {0, 30, 80, 50}, "b");
  TVormObj* ab = AddLink(source, a, b, {32767, 65535}, {32767, 0}, 1);

  TVorm target;
  AddBlock(target, bkRhomb, {0, 0, 1, 1});
  TVormObj* first = a;
  TVormObj* last = ab;
  // Both pointers go in naming source objects and come out naming their copies. The target's own
  // block keeps index 0, and the copies follow in source order at 1 to 3.
  AddCopy(target, source, {100, 5}, first, last);
  ASSERT_EQ(target.GetCount(), 4);
  EXPECT_EQ(first, target.GetItem(1));
  EXPECT_EQ(last, target.GetItem(3));
  EXPECT_EQ(RectOf(target.GetItem(2)), (TRect{100, 35, 180, 55}));
  EXPECT_EQ(last->AsLink()->Data.End1, target.GetItem(1));
  EXPECT_EQ(last->AsLink()->Data.End2, target.GetItem(2));
  EXPECT_EQ(source.GetCount(), 3);
  EXPECT_EQ(RectOf(b), (TRect{0, 30, 80, 50}));

  // A link with an end outside the source is not copied, and a reference to it becomes null.
  TVorm outside;
  TVorm partial;
  TVormObj* stranger = AddBlock(outside, bkSquare, {0, 0, 1, 1});
  TVormObj* x = AddBlock(partial, bkSquare, {0, 0, 1, 1});
  TVormObj* loose = AddLink(partial, x, stranger, {0, 0}, {0, 0});
  TVorm into;
  TVormObj* refA = loose;
  TVormObj* refB = x;
  AddCopy(into, partial, {0, 0}, refA, refB);
  EXPECT_EQ(into.GetCount(), 1);
  EXPECT_EQ(refA, nullptr);
  EXPECT_EQ(refB, into.GetItem(0));

  // An empty source leaves everything as it was.
  TVorm empty;
  TVormObj* kept = x;
  // x is not in the empty source either, yet here the reference keeps its value instead of
  // becoming null.
  AddCopy(into, empty, {0, 0}, kept, kept);
  EXPECT_EQ(kept, x);
  EXPECT_EQ(into.GetCount(), 1);
}

TEST(WriterTest, FileNamesFromHeaders) {
  struct Case {
    const char* header;
    const char* name;
  };
  const Case cases[] = {
      {"procedure TForm1.Button1Click(Sender: TObject)", "/t/TForm1.Button1Click.qvd"},
      {"function Sum(a, b: Integer):", "/t/Sum.qvd"},
      {"function Count:", "/t/Count.qvd"},
      {"procedure Foo", "/t/Foo.qvd"},
      // Names that would leave the folder or name no file.
      {"procedure ../../etc/passwd", "/t/______etc_passwd.qvd"},
      {"procedure a\\b", "/t/a_b.qvd"},
      {"procedure ..", "/t/__.qvd"},
      {"procedure (x: Integer)", "/t/routine.qvd"},
      {"procedure ", "/t/routine.qvd"},
      {"procedure", "/t/routine.qvd"},
      {"procedure a\tb", "/t/a_b.qvd"},
  };
  auto name = [](const std::string& header) {
    TFileNames none;
    return RoutineFileName(header, "/t/", none);
  };
  for (const Case& c : cases) EXPECT_EQ(name(c.header), c.name) << c.header;
  EXPECT_EQ(name("procedure " + std::string(300, 'n')).size(), 3u + 200u + 4u);
  // Code-page letters become UTF-8, and a long name is never cut inside a character.
  EXPECT_EQ(name("procedure \xCF\xF0\xE8(x)"), "/t/\xD0\x9F\xD1\x80\xD0\xB8.qvd");
  std::string hundredA;  // "а" is two bytes in UTF-8, so 200 bytes hold 100 of them
  for (int k = 0; k < 100; ++k) hundredA += "\xD0\xB0";
  // Each \xE0 grows to two bytes, so 150 letters make 300 bytes and the limit of 200 keeps 100
  // letters.
  EXPECT_EQ(name("procedure " + std::string(150, '\xE0')), "/t/" + hundredA + ".qvd");
  // The x takes one byte and 99 letters take 198; the 200th byte would be half a letter, so the
  // name ends at 199.
  EXPECT_EQ(name("procedure x" + std::string(150, '\xE0')).size(), 3u + 199u + 4u);
}

TEST(WriterTest, FileNamesStayUnique) {
  struct Case {
    StringList written;
    const char* header;
    const char* name;
  };
  // The plain name is tried first, then counters from 1 are added to the whole name, so a taken
  // Foo1 gives Foo11 and not Foo2.
  const Case cases[] = {
      {{"/t/Foo.qvd"}, "procedure FOO", "/t/FOO1.qvd"},
      {{"/t/Foo.qvd", "/t/foo1.qvd", "/t/Foo2.qvd"}, "procedure Foo(x: Integer)", "/t/Foo3.qvd"},
      // A gap is filled before the counter goes on.
      {{"/t/Foo.qvd", "/t/Foo2.qvd"}, "procedure Foo", "/t/Foo1.qvd"},
      {{"/t/Foo1.qvd"}, "procedure Foo", "/t/Foo.qvd"},
      // A counter can meet the name of another routine.
      {{"/t/Foo1.qvd"}, "procedure Foo1", "/t/Foo11.qvd"},
      // A name made safe can meet one that was safe already.
      {{"/t/a_b.qvd"}, "procedure a/b", "/t/a_b1.qvd"},
      // Only ASCII letters fold: Cyrillic letters of other case make another name.
      {{"/t/\xD0\x9F.qvd"}, "procedure \xEF", "/t/\xD0\xBF.qvd"},
      {{"/t/Foo.qvd"}, "procedure Foo", "/t/Foo1.qvd"},
  };
  for (const Case& c : cases) {
    TFileNames written(c.written);
    EXPECT_EQ(RoutineFileName(c.header, "/t/", written), c.name) << c.header;
  }
}

TEST(WriterTest, OverloadsTakeCountersInTurn) {
  // Each name found is taken before the next is sought, as the import does; other names
  // taken on the way are skipped.
  TFileNames written;
  std::vector<std::string> names;
  for (int k = 0; k < 5; ++k) {
    // Taken in capitals before the third round: that round still gets Run2, the fourth finds Run3
    // in use whatever its case and gets Run4.
    if (k == 2) written.Take("/t/RUN3.qvd");
    names.push_back(RoutineFileName("procedure Run(x)", "/t/", written));
    written.Take(names.back());
  }
  EXPECT_EQ(names, (std::vector<std::string>{"/t/Run.qvd", "/t/Run1.qvd", "/t/Run2.qvd", "/t/Run4.qvd",
                                             "/t/Run5.qvd"}));
  EXPECT_EQ(RoutineFileName("procedure Run1", "/t/", written), "/t/Run11.qvd");
  EXPECT_TRUE(written.Taken("/t/run4.QVD"));
  EXPECT_FALSE(written.Taken("/t/Run6.qvd"));
}

TEST(WriterTest, WrittenFileLoadsInTheModel) {
  TempFolder temp;
  const std::filesystem::path& folder = temp.Root();
  TPascalUnit unit = ReadUnit(
      "implementation\r\nfunction Max(a, b: Integer): Integer;\r\nbegin\r\n"
      "  if a > b then Result := a else Result := b;\r\nend;\r\n");
  ASSERT_EQ(unit.Routines.size(), 1u);
  TFileNames written;
  TFileBatch files;
  std::string name =
      MakeRoutineDiagram(unit.Routines[0].Header, unit.Routines[0].Body, folder.string() + "/", written, files);
  EXPECT_EQ(name, folder.string() + "/Max.qvd");
  EXPECT_TRUE(written.Taken(name));
  // The batch has to be committed before the file is loaded by name below; an empty result counts
  // as success.
  EXPECT_TRUE(files.Commit().empty());

  TVorm built;
  ASSERT_TRUE(BuildRoutineDiagram(unit.Routines[0].Header, unit.Routines[0].Body, built));
  TVorm loaded;
  ASSERT_TRUE(loaded.LoadFromFile(name));
  EXPECT_EQ(loaded.GetCount(), built.GetCount());
  TMemoryStream file;
  file.LoadFromFile(name);
  EXPECT_EQ(file.Bytes(), Saved(built));
}

}  // namespace
