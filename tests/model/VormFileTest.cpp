/*
 * Pins down the binary diagram format byte by byte, and how reading, writing and replacing behave
 * on good and bad input. A file is a 20-byte signature, one version character, for version '3' a
 * length-prefixed section of user-block definitions, and then records up to the end of the data.
 * Most tests build bytes with the small helpers, read them through Load and look at the diagram,
 * or compare what Saved returns with bytes written out by hand. Offsets in the tests are sums of
 * these sizes: records begin at 21 in version '2', a block without text takes 11 bytes, a link 14.
 * A change to the layout therefore moves many of the numbers below.
 */
#include "Errors.h"
#include "ModelFixture.h"
#include "KeptRows.h"
#include "RandomDiagram.h"
#include "TempFolder.h"
#include "Types.h"
#include "Vorm.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace {

// 20 characters, so the version character of a written file stands at index 20 and what follows it
// begins at 21.
const std::string kHead = "FileFlorivantEditorV";

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// Parts may be given as braced lists. {0, 0} becomes two bytes, while {x.begin(), x.end() - 1}
// becomes a range, since iterators do not convert to uint8_t.
std::vector<uint8_t> Cat(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

bool Load(TVorm& v, const std::vector<uint8_t>& bytes) {
  TMemoryStream s(bytes);
  s.SetPosition(static_cast<int64_t>(bytes.size()));  // reading starts at 0 wherever the stream stands
  return v.LoadFromStream(s);
}

// The pair Id1, Id2 is what a file uses to name a user block, so shapes put into one list need
// different pairs to be told apart. The outline and the edit rectangle only have to be plausible.
std::unique_ptr<TUserBlock> Shape(int32_t id1, int32_t id2, const std::string& name) {
  auto b = std::make_unique<TUserBlock>();
  b->Name = name;
  b->Id1 = id1;
  b->Id2 = id2;
  for (TPoint p : {TPoint{0, 0}, TPoint{100, 50}, TPoint{0, 100}}) b->AddPoint(p);
  b->SetEditRect({5, 5, 60, 95});
  return b;
}

// A block record with no text, as the reader sees it.
std::vector<uint8_t> BlockRecord(uint8_t flags, uint16_t l, uint16_t t, uint16_t r, uint16_t b) {
  // Tag 0, flags, the zero that ends an empty text, then four 16-bit numbers, low byte first: 300
  // becomes 0x2C, 0x01. The low four bits of flags must not be 15, because the reader would then
  // expect eight bytes of identifiers before the text.
  return {0, flags, 0, uint8_t(l), uint8_t(l >> 8), uint8_t(t), uint8_t(t >> 8), uint8_t(r), uint8_t(r >> 8),
          uint8_t(b), uint8_t(b >> 8)};
}

// The bytes of a file, and what is wrong with them.
struct BytesCase {
  const char* what;
  std::vector<uint8_t> bytes;
};

// Ends are zero-based places in file order, counting blocks and links alike. Style and both
// positions stay zero, so only the ends matter to the tests that use this.
std::vector<uint8_t> LinkRecord(uint16_t end1, uint16_t end2) {
  return {1, 0, uint8_t(end1), uint8_t(end1 >> 8), uint8_t(end2), uint8_t(end2 >> 8), 0, 0, 0, 0, 0, 0, 0, 0};
}

// Every entry with all its fields, ends by their places.
std::string Described(const TVorm& v) {
  // Ends are printed as indexes because pointers differ between two equal diagrams. Mark is
  // printed too although it is not part of a block's record, so a value left over from an earlier
  // entry shows up here and not in a comparison of saved bytes.
  std::ostringstream out;
  for (int i = 0; i < v.GetCount(); ++i) {
    const TVormObj* e = v.GetItem(i);
    if (e->IsBlock()) {
      const Block& b = e->AsBlock()->Data;
      out << "block " << int(b.Kind) << " '" << b.Text << "' " << int(b.TextAlign) << b.Filled << b.Dotted << " "
          << b.Rect.Left << "," << b.Rect.Top << "," << b.Rect.Right << "," << b.Rect.Bottom << " mark " << int(b.Mark);
    } else {
      const Link& l = e->AsLink()->Data;
      out << "link " << int(l.Style) << " " << v.IndexOf(l.End1) << " " << v.IndexOf(l.End2) << " " << l.Pos1.X << ","
          << l.Pos1.Y << " " << l.Pos2.X << "," << l.Pos2.Y;
    }
    out << "\n";
  }
  return out.str();
}

// The rows as the list was told them, entries by their places in the diagram.
std::string Described(const KeptRows& list, const TVorm& v) {
  std::ostringstream out;
  for (const ObjectListRow& r : list.Rows)
    out << r.Caption << " " << r.ImageIndex << " " << PositionText(r) << " " << SizeText(r) << " at "
        << v.IndexOf(r.Entry) << "\n";
  return out.str();
}

}  // namespace

TEST(VormFile, EmptyDiagramIsTwentyOneBytes) {
  TVorm v;
  EXPECT_EQ(Saved(v), Bytes(kHead + "2"));
  // A block is added first, so that a count of 0 after reading proves the old entries were
  // dropped.
  AddBlock(v, bkSquare, {});
  EXPECT_TRUE(Load(v, Bytes(kHead + "2")));
  EXPECT_EQ(v.GetCount(), 0);
}

TEST(VormFile, BlockAndLinkRecordBytes) {
  TVorm v;
  TVormObj* a = AddBlock(v, bkSquare, {10, 20, 90, 40}, "a");
  Block b;
  b.Kind = bkParallelogram;
  b.TextAlign = 2;
  b.Filled = true;
  b.Rect = {1, 2, 300, 4};
  TVormObj* p = v.GetItem(v.Add(TVormItem::OfBlock(b)));
  AddLink(v, a, p, {65535, 32767}, {1, 2}, 7);
  // In the second record 0xA3 is alignment 2 in the top two bits (0x80), filled (0x20) and kind 3.
  // The link names its ends as 0 and 1, the places of the two blocks.
  EXPECT_EQ(Saved(v), Cat({Bytes(kHead + "2"),
                           {0x00, 0x00, 0x61, 0x00, 0x0A, 0x00, 0x14, 0x00, 0x5A, 0x00, 0x28, 0x00},
                           {0x00, 0xA3, 0x00, 1, 0, 2, 0, 0x2C, 0x01, 4, 0},
                           {0x01, 7, 0, 0, 1, 0, 0xFF, 0xFF, 0xFF, 0x7F, 1, 0, 2, 0}}));
  p->AsBlock()->Data.Dotted = true;
  // Skips the header and the first block, which is 12 bytes long with its one-letter text, then
  // the tag. Dotted adds 0x10: 0xA3 becomes 0xB3.
  EXPECT_EQ(Saved(v)[21 + 12 + 1], 0xB3);
}

TEST(VormFile, WriterClampsIntoThePlane) {
  TVorm v;
  // 65535 is the largest value that fits and passes unchanged; 65536 would wrap to 0 if it were
  // merely cut to 16 bits.
  TVormObj* a = AddBlock(v, bkSquare, {-5, 70000, 65535, 65536});
  AddLink(v, a, a, {-1, 65536}, {0, 0});
  std::vector<uint8_t> bytes = Saved(v);
  // The rectangle follows tag, flags and the text's zero. The link starts at 32, after the 11-byte
  // block, and its first position follows tag, style and two ends, hence the 6 below.
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 21 + 3, bytes.begin() + 21 + 11),
            (std::vector<uint8_t>{0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 32 + 6, bytes.begin() + 32 + 10),
            (std::vector<uint8_t>{0, 0, 0xFF, 0xFF}));
}

TEST(VormFile, RoundTripWithUserBlocks) {
  TUserBlockList writerList;
  writerList.Add(Shape(1, 1, "unused"));
  // Stands at index 1 and has a negative identifier, so that neither a zero index nor unsigned
  // identifiers would pass by luck.
  writerList.Add(Shape(0x11, -2, "Valve"));
  TVorm v;
  v.UserBlockList = &writerList;
  TVormObj* u1 = AddBlock(v, bkFirstUserBlock + 1, {0, 0, 50, 50}, "one");
  TVormObj* u2 = AddBlock(v, bkFirstUserBlock + 1, {100, 0, 150, 50}, "two\r\nlines");
  AddBlock(v, bkMissingUserBlock, {0, 100, 40, 140});
  AddLink(v, u1, u2, {65535, 32767}, {0, 32767}, lsArrowEnd2 | lsDotted);
  std::vector<uint8_t> bytes = Saved(v);
  // Version '3' is written when a user block with a known definition is used; only then do the
  // four length bytes follow.
  ASSERT_EQ(bytes[20], '3');
  TMemoryStream record;
  writerList.GetBlock(1)->SaveToStream(record);
  // Low byte first. Shifts bind tighter than |, so no parentheses are needed.
  int32_t sectionLength = bytes[21] | bytes[22] << 8 | bytes[23] << 16 | bytes[24] << 24;
  EXPECT_EQ(sectionLength, 2 * record.GetSize());  // once per block that uses it

  TUserBlockList readerList;
  // A definition the reader already holds must keep its place, with the one from the file appended
  // after it.
  readerList.Add(Shape(7, 7, "own"));
  TVorm back;
  back.UserBlockList = &readerList;
  ASSERT_TRUE(Load(back, bytes));
  ASSERT_EQ(readerList.GetCount(), 2);  // added once
  EXPECT_EQ(readerList.GetBlock(1)->Name, "Valve");
  ASSERT_EQ(back.GetCount(), 4);
  EXPECT_EQ(back.GetItem(0)->AsBlock()->Data.Kind, bkFirstUserBlock + 1);
  EXPECT_EQ(back.GetItem(1)->AsBlock()->Data.Text, "two\r\nlines");
  EXPECT_EQ(back.GetItem(2)->AsBlock()->Data.Kind, bkMissingUserBlock);
  const Link& l = back.GetItem(3)->AsLink()->Data;
  // Ends must point at the entries of the diagram just read, not merely carry equal data.
  EXPECT_EQ(l.End1, back.GetItem(0));
  EXPECT_EQ(l.End2, back.GetItem(1));
  EXPECT_EQ(l.Style, lsArrowEnd2 | lsDotted);
  // Written again through the reader's list, the indexes differ but the file does not.
  EXPECT_EQ(Saved(back), bytes);
}

TEST(VormFile, UnknownUserBlocksReadAsMissing) {
  TUserBlockList list;
  list.Add(Shape(1, 2, "x"));
  TVorm v;
  v.UserBlockList = &list;
  AddBlock(v, bkFirstUserBlock, {0, 0, 10, 10});
  std::vector<uint8_t> bytes = Saved(v);
  // Without its section the identifiers are unknown to the reader's list.
  size_t sectionEnd = 25 + (bytes[21] | bytes[22] << 8);
  // The records are the same in both versions, so cutting the length and the section out and
  // writing '2' gives a valid file whose block still carries its identifiers.
  std::vector<uint8_t> version2 = Cat({Bytes(kHead + "2"), {bytes.begin() + sectionEnd, bytes.end()}});
  TUserBlockList empty;
  TVorm back;
  back.UserBlockList = &empty;
  ASSERT_TRUE(Load(back, version2));
  EXPECT_EQ(back.GetItem(0)->AsBlock()->Data.Kind, bkMissingUserBlock);
  // A user block without a definition is written as a missing one.
  TVorm orphan;
  // No list is set here, so the kind cannot be resolved. The file then has no section, and index
  // 22 is the flags byte of the first record.
  AddBlock(orphan, bkFirstUserBlock + 3, {});
  EXPECT_EQ(Saved(orphan)[22], bkMissingUserBlock);
}

TEST(VormFile, UserBlockIndexesBeyondTheKindByteReadAsMissing) {
  TUserBlockList list;
  // Indexes 0 to 241, each with its own identifiers (i, 0).
  for (int i = 0; i < 242; ++i) list.Add(Shape(i, 0, "s"));
  TVorm v;
  v.UserBlockList = &list;
  AddBlock(v, bkFirstUserBlock + 240, {});
  std::vector<uint8_t> bytes = Saved(v);
  TVorm back;
  back.UserBlockList = &list;
  ASSERT_TRUE(Load(back, bytes));
  // Index 240 gives 15 + 240 = 255, the last value a byte holds. Index 241 would give 256, which
  // would wrap to 0 and turn the entry into an ordinary block.
  EXPECT_EQ(back.GetItem(0)->AsBlock()->Data.Kind, 255);
  // Identifiers of the 242nd user block cannot be a kind.
  std::vector<uint8_t> last = Cat({Bytes(kHead + "2"), {0, 0x0F, 241, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0}});
  ASSERT_TRUE(Load(back, last));
  EXPECT_EQ(back.GetItem(0)->AsBlock()->Data.Kind, bkMissingUserBlock);
}

TEST(VormFile, ForwardReferencesAndBothSortingPhases) {
  // File order: link B (on link A), link A (block 3 to block 4), block, block.
  std::vector<uint8_t> bytes = Cat({Bytes(kHead + "2"), LinkRecord(1, 3), LinkRecord(2, 3),
                                    BlockRecord(0, 0, 0, 10, 10), BlockRecord(0, 20, 0, 30, 10)});
  // By zero-based place, entry 0 is link B with ends 1 and 3, and entry 1 is link A with ends 2
  // and 3. Reading must first move the blocks ahead of the links, then put A before B because B
  // hangs on A.
  TVorm v;
  ASSERT_TRUE(Load(v, bytes));
  ASSERT_EQ(v.GetCount(), 4);
  EXPECT_TRUE(v.GetItem(0)->IsBlock());
  EXPECT_TRUE(v.GetItem(1)->IsBlock());
  EXPECT_EQ(v.GetItem(0)->AsBlock()->Data.Rect.Left, 0);  // blocks keep their order
  const TVormObj* linkA = v.GetItem(2);
  const TVormObj* linkB = v.GetItem(3);
  EXPECT_EQ(linkA->AsLink()->Data.End1, v.GetItem(0));
  EXPECT_EQ(linkA->AsLink()->Data.End2, v.GetItem(1));
  EXPECT_EQ(linkB->AsLink()->Data.End1, linkA);
  EXPECT_EQ(linkB->AsLink()->Data.End2, v.GetItem(1));
}

TEST(VormFile, ReaderSkipsUnknownTags) {
  TVorm v;
  // Neither 7 nor 9 begins a record. The reader must step over just these two bytes, or the 0 that
  // begins the block would be misread.
  ASSERT_TRUE(Load(v, Cat({Bytes(kHead + "2"), {7, 9}, BlockRecord(0, 1, 2, 3, 4)})));
  ASSERT_EQ(v.GetCount(), 1);
  EXPECT_EQ(v.GetItem(0)->AsBlock()->Data.Rect, (TRect{1, 2, 3, 4}));
}

// A file the reader cannot read is never taken for an empty diagram.
TEST(VormFile, WrongSignatureOrVersionLeavesTheDiagramAsItWas) {
  const std::vector<uint8_t> block = BlockRecord(0, 1, 2, 3, 4);
  const BytesCase cases[] = {
      {"signature cut off", Bytes(kHead.substr(0, 19))},
      {"other signature", Bytes("FileFlorivantEditorX2")},
      {"no version", Bytes(kHead)},
      {"version 1", Cat({Bytes(kHead + "1"), block})},
      {"version 4", Cat({Bytes(kHead + "4"), block})},
      {"version 0 byte", Cat({Bytes(kHead), {0}, block})},
  };
  for (const auto& c : cases) {
    TVorm v;
    AddBlock(v, bkSquare, {});
    EXPECT_FALSE(Load(v, c.bytes)) << c.what;
    // Signature and version are judged before the old entries are dropped, so the block added
    // above survives.
    EXPECT_EQ(v.GetCount(), 1) << c.what;
  }
}

TEST(VormFile, FaultyFilesFailAndLeaveTheDiagramEmpty) {
  const std::vector<uint8_t> block = BlockRecord(0, 1, 2, 3, 4);
  // Each case has a good header, so the failure comes after the old entries have gone. The section
  // cases claim 50 bytes where 11 follow, or a length of -1; a kind of 15 needs eight identifier
  // bytes and gets two. In the link cases the file has two entries, so neither 5 nor 65535 names
  // one.
  const BytesCase cases[] = {
      {"record cut off", Cat({Bytes(kHead + "2"), {block.begin(), block.end() - 1}})},
      {"text without end", Cat({Bytes(kHead + "2"), {0, 0, 'a', 'b'}})},
      {"link cut off", Cat({Bytes(kHead + "2"), block, {1, 0, 0, 0}})},
      {"section past the data", Cat({Bytes(kHead + "3"), {50, 0, 0, 0}, block})},
      {"negative section", Cat({Bytes(kHead + "3"), {0xFF, 0xFF, 0xFF, 0xFF}, block})},
      {"section length cut off", Cat({Bytes(kHead + "3"), {1, 0}})},
      {"forward reference beyond the entries", Cat({Bytes(kHead + "2"), block, LinkRecord(0, 5)})},
      {"end not in the file", Cat({Bytes(kHead + "2"), block, LinkRecord(0, 65535)})},
      {"user-block ids cut off", Cat({Bytes(kHead + "2"), {0, 0x0F, 1, 2}})},
  };
  for (const BytesCase& c : cases) {
    TVorm v;
    AddBlock(v, bkSquare, {});
    EXPECT_FALSE(Load(v, c.bytes)) << c.what;
    EXPECT_EQ(v.GetCount(), 0) << c.what;
  }
}

TEST(VormFile, MoreThanTheFormatCanAddressFails) {
  std::vector<uint8_t> bytes = Bytes(kHead + "2");
  // Ends are 16-bit, so 65536 entries, numbered 0 to 65535, are the most that can be addressed;
  // this is one more.
  for (int i = 0; i < 65537; ++i) bytes.insert(bytes.end(), {0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  TVorm v;
  EXPECT_FALSE(Load(v, bytes));
  EXPECT_EQ(v.GetCount(), 0);
  // Drops exactly one 11-byte record, which brings the count to the limit.
  bytes.resize(bytes.size() - 11);
  EXPECT_TRUE(Load(v, bytes));
  EXPECT_EQ(v.GetCount(), 65536);
}

TEST(VormFile, LinkCyclesAreRefusedAndTheDiagramKept) {
  const std::vector<uint8_t> block = BlockRecord(0, 1, 2, 3, 4);
  // In the first file links 1 and 2 hang on each other; in the second, link 1 hangs on itself. No
  // order puts such links after what they hang on. Unlike a cut-off record, this must be found
  // before the old entries are given up.
  for (const auto& bytes : {Cat({Bytes(kHead + "2"), block, LinkRecord(2, 0), LinkRecord(1, 0)}),
                            Cat({Bytes(kHead + "2"), block, LinkRecord(1, 1)})}) {
    TVorm v;
    AddBlock(v, bkSquare, {}, "kept");
    EXPECT_FALSE(Load(v, bytes));
    ASSERT_EQ(v.GetCount(), 1);
    EXPECT_EQ(v.GetItem(0)->AsBlock()->Data.Text, "kept");
  }
}

TEST(VormFile, FilesAreWrittenWhole) {
  TempFolder temp;
  const std::filesystem::path& dir = temp.Root();
  std::string path = (dir / "d.qvd").string();
  TVorm v;
  AddBlock(v, bkSquare, {10, 20, 90, 40}, "a");
  v.SaveToFile(path);
  TVorm back;
  EXPECT_TRUE(back.LoadFromFile(path));
  EXPECT_EQ(Saved(back), Saved(v));
  EXPECT_THROW(back.LoadFromFile((dir / "missing.qvd").string()), EFOpenError);
  EXPECT_THROW(v.SaveToFile((dir / "no" / "such.qvd").string()), EFCreateError);
  // EXPECT_THROW checks only the type; the message matters here as well, so the exception is
  // caught by hand.
  try {
    back.LoadFromFile(dir.string());
    ADD_FAILURE() << "a folder was read as a diagram";
  } catch (const EFOpenError& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot open file " + dir.string());
  }
  // Three failed calls later, the diagram read at the start is still intact.
  EXPECT_EQ(Saved(back), Saved(v));
}

TEST(VormFile, WriterRefusesMoreEntriesThanAFileAddresses) {
  TempFolder temp;
  const std::string path = temp.Path("big.qvd");
  TVorm v;
  // Adds 65535 blocks, leaving one place for the link. The modulo keeps the right edge at 60004 or
  // less, so no coordinate is clamped on writing.
  for (int i = 0; i + 1 < MaxEntries; ++i) AddBlock(v, bkSquare, {i % 60000, 0, i % 60000 + 5, 5});
  AddLink(v, v.GetItem(0), v.GetItem(MaxEntries - 2));
  v.SaveToFile(path);  // the most a file holds
  TVorm back;
  ASSERT_TRUE(back.LoadFromFile(path));
  EXPECT_EQ(back.GetCount(), MaxEntries);
  // The link has the last number, 65535, and its second end the last block's, 65534.
  EXPECT_EQ(back.GetItem(MaxEntries - 1)->AsLink()->Data.End2, back.GetItem(MaxEntries - 2));

  AddBlock(v, bkSquare, {});
  TMemoryStream out;
  try {
    v.SaveToStream(out);
    ADD_FAILURE() << "a diagram of " << v.GetCount() << " entries was written";
  } catch (const EPlatformError& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot save a diagram of 65537 entries: a diagram file holds at most 65536");
  }
  // The count has to be checked before the header goes out, so a refusal leaves no partial output.
  EXPECT_EQ(out.GetSize(), 0);
  // The path names the good file saved above; the refusal must come before that file is replaced.
  EXPECT_THROW(v.SaveToFile(path), EPlatformError);
  ASSERT_TRUE(back.LoadFromFile(path));  // the file saved before is kept
  EXPECT_EQ(back.GetCount(), MaxEntries);
}

TEST(VormFile, ReaderFlagBits) {
  // Bits 0-3 are the kind, 0x10 dotted, 0x20 filled, bits 6-7 the alignment. 0x6E is 01 1 0 1110:
  // alignment 1, filled, not dotted, kind 14. Kind 15 is left out because identifiers would have
  // to follow it.
  const struct {
    uint8_t Flags;
    uint8_t Kind, TextAlign;
    bool Dotted, Filled;
  } cases[] = {
      {0x00, 0, 0, false, false}, {0x10, 0, 0, true, false},  {0x20, 0, 0, false, true},
      {0x40, 0, 1, false, false}, {0x80, 0, 2, false, false}, {0xC0, 0, 3, false, false},
      {0x07, 7, 0, false, false}, {0xB3, 3, 2, true, true},   {0x6E, 14, 1, false, true},
  };
  for (const auto& c : cases) {
    TVorm v;
    ASSERT_TRUE(Load(v, Cat({Bytes(kHead + "2"), BlockRecord(c.Flags, 1, 2, 3, 4)}))) << int(c.Flags);
    const Block& b = v.GetItem(0)->AsBlock()->Data;
    EXPECT_EQ(b.Kind, c.Kind) << int(c.Flags);
    EXPECT_EQ(b.TextAlign, c.TextAlign) << int(c.Flags);
    EXPECT_EQ(b.Dotted, c.Dotted) << int(c.Flags);
    EXPECT_EQ(b.Filled, c.Filled) << int(c.Flags);
  }
}

TEST(VormFile, WriterNumbersEndsOutsideTheDiagram65535) {
  // Outlives the diagrams made in the loop, so the foreign end stays a valid pointer while they
  // are saved.
  TVorm elsewhere;
  TVormObj* foreign = AddBlock(elsewhere, bkSquare, {});
  const struct {
    const char* What;
    bool ForeignEnd1, NullEnd2;
    std::vector<uint8_t> Ends;
  } cases[] = {
      {"both in the diagram", false, false, {0, 0, 1, 0}},
      {"first end in another diagram", true, false, {0xFF, 0xFF, 1, 0}},
      {"second end none", false, true, {0, 0, 0xFF, 0xFF}},
      {"neither", true, true, {0xFF, 0xFF, 0xFF, 0xFF}},
  };
  for (const auto& c : cases) {
    TVorm v;
    TVormObj* a = AddBlock(v, bkSquare, {});
    TVormObj* b = AddBlock(v, bkSquare, {});
    AddLink(v, c.ForeignEnd1 ? foreign : a, c.NullEnd2 ? nullptr : b);
    const std::vector<uint8_t> bytes = Saved(v);
    // Skips the header, two 11-byte blocks and the link's tag and style; the next four bytes are
    // the two ends.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 21 + 22 + 2, bytes.begin() + 21 + 22 + 6), c.Ends) << c.What;
  }
}

TEST(VormFile, WriterCleansTexts) {
  // A zero ends a text in the file, so zeros inside one are written as spaces; otherwise the rest
  // would be read as coordinates. The lengths given to std::string keep the zeros of the literals.
  // Texts are cut at 65535 bytes, and in the last case the zero lies just past the cut, so it must
  // leave no space behind.
  const struct {
    std::string Text, Written;
  } cases[] = {
      {"plain", "plain"},
      {std::string("a\0b\0", 4), "a b "},
      {std::string(70000, 'x'), std::string(65535, 'x')},
      {std::string(65535, 'y') + std::string("\0z", 2), std::string(65535, 'y')},
  };
  for (const auto& c : cases) {
    TVorm v;
    AddBlock(v, bkSquare, {1, 2, 3, 4}, c.Text);
    const std::vector<uint8_t> bytes = Saved(v);
    const std::vector<uint8_t> record = Cat({{0, 0}, Bytes(c.Written), {0, 1, 0, 2, 0, 3, 0, 4, 0}});
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 21, bytes.end()), record) << c.Text.size();
  }
}

// Clearing and then reading is the yardstick: ReplaceFromStream must give the same result,
// entries, list rows and stream position. This holds for failures too. As the yardstick is already
// empty when reading fails, a replaced diagram ends up empty even for a wrong version or a circle
// of links, where LoadFromStream alone keeps the old entries.
TEST(VormFile, ReplacingReadsAsClearingAndReadingDo) {
  TUserBlockList list;
  list.Add(Shape(3, 4, "Valve"));
  // Sets fields to values other than their defaults, including long texts and marks, so that
  // anything carried over from an old entry into a new one becomes visible.
  auto fill = [](TVorm& v) {
    TVormObj* a = AddBlock(v, bkComment, {5, 5, 300, 90}, std::string(200, 'x') + "\r\nsecond line");
    a->AsBlock()->Data.Filled = a->AsBlock()->Data.Dotted = true;
    a->AsBlock()->Data.TextAlign = 2;
    TVormObj* b = AddBlock(v, bkFirstUserBlock, {400, 5, 480, 60}, "valve");
    TVormObj* p = AddBlock(v, bkPoint, {600, 600, 600, 600});
    TVormObj* l = AddLink(v, a, b, {1, 2}, {3, 4}, lsArrowEnd1 | lsDotted);
    AddLink(v, l, p, {100, 0}, {0, 0}, lsArrowEnd2);
    for (int k = 0; k < v.GetCount(); ++k)
      if (v.GetItem(k)->IsBlock()) v.GetItem(k)->AsBlock()->Data.Mark = 7;
  };
  TVorm source;
  source.UserBlockList = &list;
  TVormObj* s1 = AddBlock(source, bkSquare, {10, 10, 20, 20}, "s");
  TVormObj* s2 = AddBlock(source, bkFirstUserBlock, {30, 30, 90, 90}, "u");
  TVormObj* s3 = AddBlock(source, bkEllipse, {100, 10, 120, 40});
  TVormObj* sl = AddLink(source, s1, s2);
  AddLink(source, sl, s3, {40000, 0}, {0, 65535}, lsArrowEnd2);
  const std::vector<uint8_t> moreBlocks = Saved(source);
  const std::vector<uint8_t> block = BlockRecord(0x21, 1, 2, 3, 4);
  // In the second file entry 0 hangs on entry 3, a link stored later whose own ends are blocks 4
  // and 2, so entries have to be reordered while old ones are replaced.
  const BytesCase cases[] = {
      {"more blocks, fewer links", moreBlocks},
      {"links only, stored before the links they hang on",
       Cat({Bytes(kHead + "2"), LinkRecord(3, 2), LinkRecord(4, 2), block, LinkRecord(4, 2), block})},
      {"nothing", Bytes(kHead + "2")},
      {"record cut off", Cat({Bytes(kHead + "2"), {block.begin(), block.end() - 1}})},
      {"other version", Cat({Bytes(kHead + "4"), block})},
      {"links in a circle", Cat({Bytes(kHead + "2"), block, LinkRecord(2, 0), LinkRecord(1, 0)})},
  };
  for (const BytesCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Declared before the diagrams that point to them, so the rows are destroyed last.
    KeptRows rows[2];
    TVorm cleared(&rows[0]), replaced(&rows[1]);
    for (TVorm* v : {&cleared, &replaced}) {
      v->UserBlockList = &list;
      fill(*v);
    }
    TMemoryStream first(c.bytes), second(c.bytes);
    cleared.Clear();
    const bool read = cleared.LoadFromStream(first);
    EXPECT_EQ(replaced.ReplaceFromStream(second), read);
    EXPECT_EQ(Described(replaced), Described(cleared));
    EXPECT_EQ(Described(rows[1], replaced), Described(rows[0], cleared));
    EXPECT_EQ(second.GetPosition(), first.GetPosition());
    if (read) {
      EXPECT_EQ(Saved(replaced), Saved(cleared));
    }
  }
  // The section in the first file defines a user block whose identifiers the list already has, so
  // reading it twice adds nothing.
  EXPECT_EQ(list.GetCount(), 1);
}

TEST(VormFile, AreasWalkedRightAfterReadingMeetWhatTheyMeetLater) {
  // Reading into a diagram walked before hands the end points it knows to the next walk;
  // measured anew from the entries they must be the same.
  for (uint32_t seed : {1u, 2u}) {
    SCOPED_TRACE(seed);
    TVorm v;
    auto walked = [&v](const TRect& area) {
      std::ostringstream out;
      v.ForEachInArea(area, [&](const TVormObj* e, TPoint p1, TPoint p2) {
        out << v.IndexOf(e) << " " << p1.X << "," << p1.Y << " " << p2.X << "," << p2.Y << "\n";
      });
      return out.str();
    };
    const TRect areas[] = {{0, 0, 65535, 65535}, {20000, 30000, 21600, 31170}, {60000, 0, 65535, 4000}};
    TMemoryStream shown(RandomDiagram::EditorLike(1000, seed + 10).ShuffledFile(seed));
    ASSERT_TRUE(v.LoadFromStream(shown));
    // The result is not needed. The walk makes the diagram work out its end points, which puts it
    // in the state the readings below start from.
    walked(areas[0]);
    // Both files are made before the loop reads anything, so Saved(v) is the diagram shown above.
    // The second pass thus reads that one back over the one from the first pass.
    for (const std::vector<uint8_t>& bytes :
         {RandomDiagram::EditorLike(3000, seed).ShuffledFile(seed), Saved(v)}) {
      TMemoryStream file(bytes);
      ASSERT_TRUE(v.LoadFromStream(file));
      std::vector<std::string> first;
      for (const TRect& area : areas) first.push_back(walked(area));
      // Makes the diagram drop the end points it knows, so the walks after it measure from the
      // entries. It must come after all areas have been walked once. The texts compared include
      // the order of the entries, not just their points.
      v.GeometryChanged();
      for (size_t k = 0; k < std::size(areas); ++k) EXPECT_EQ(walked(areas[k]), first[k]) << k;
    }
  }
}
