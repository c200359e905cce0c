/*
 * Checks the byte format, geometry and tool picture of a user-defined block, and the rules by
 * which a list of such blocks is read, saved and edited. Box builds a square block in percentages
 * of its drawing rectangle, and RecordOf turns a block into its record bytes. Several tests
 * damage, repeat or cut those bytes and feed them back through a memory stream. A stream has one
 * position for writing and reading, so a test that does both on one stream goes back to 0 in
 * between.
 */
#include "Types.h"

#include <gtest/gtest.h>

namespace {

std::unique_ptr<TUserBlock> Box(int32_t id1 = 255, int32_t id2 = 7, const std::string& name = "Box") {
  auto b = std::make_unique<TUserBlock>();
  b->Name = name;
  b->Id1 = id1;
  b->Id2 = id2;
  for (TPoint p : {TPoint{0, 0}, TPoint{100, 0}, TPoint{100, 100}, TPoint{0, 100}}) b->AddPoint(p);
  b->SetEditRect({10, 10, 90, 90});
  return b;
}

std::vector<uint8_t> RecordOf(const TUserBlock& b) {
  TMemoryStream s;
  b.SaveToStream(s);
  return s.Bytes();
}

}  // namespace

TEST(UserBlock, KeyIsTwoUpperCaseHexWords) {
  EXPECT_EQ(Box()->GetKey(), "000000FF-00000007");
  EXPECT_EQ(Box(-1, 0xABC)->GetKey(), "FFFFFFFF-00000ABC");
}

// A record is the size (4 bytes, low byte first), an 8-byte tag, the name with a closing 0, both
// ids, a count byte, two bytes per point, four for the edit rectangle and 16 two-byte tool image
// words, used from index 1: 4 + 8 + 4 + 8 + 1 + 8 + 4 + 32 = 69. The size counts itself.
TEST(UserBlock, RecordLayout) {
  auto box = Box();
  box->ToolImage[1] = 0x8001;
  box->ToolImage[16] = 0x1234;
  std::vector<uint8_t> r = RecordOf(*box);
  ASSERT_EQ(r.size(), 69u);
  const uint8_t head[] = {69, 0, 0, 0, 'U', 'B', 'H', 'e', 'a', 'd', '0', '1', 'B', 'o', 'x', 0,
                          0xFF, 0, 0, 0, 7, 0, 0, 0, 4, 0, 0, 100, 0, 100, 100, 0, 100, 10, 10, 90, 90,
                          0x01, 0x80};
  EXPECT_EQ(std::vector<uint8_t>(r.begin(), r.begin() + sizeof head), std::vector<uint8_t>(head, head + sizeof head));
  EXPECT_EQ(r[67], 0x34);
  EXPECT_EQ(r[68], 0x12);

  TMemoryStream s(r);
  TUserBlock back;
  ASSERT_EQ(back.LoadFromStream(s), 0);
  EXPECT_EQ(RecordOf(back), r);
}

TEST(UserBlock, OnlyLowBytesOfCoordinatesAreStored) {
  auto b = Box();
  // Each coordinate is one byte in the record: 300 = 256 + 44 comes back as 44, and -1 as 255.
  b->Points[2] = {300, -1};
  TMemoryStream s(RecordOf(*b));
  TUserBlock back;
  ASSERT_EQ(back.LoadFromStream(s), 0);
  EXPECT_EQ(back.Points[2], (TPoint{44, 255}));
}

TEST(UserBlock, ReaderResults) {
  // The results here are 1 when the data ends inside the name and 255 for the other failures. The
  // tag fills bytes 4 to 11, so v[11] is its last character; 14 bytes end after "Bo"; 40 bytes
  // stop inside the tool image, which starts at byte 37.
  std::vector<uint8_t> good = RecordOf(*Box());
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    int result;
  } cases[] = {
      {"bad tag", [&] { auto v = good; v[11] = '2'; return v; }(), 255},
      {"short tag", std::vector<uint8_t>(good.begin(), good.begin() + 9), 255},
      {"name without end", std::vector<uint8_t>(good.begin(), good.begin() + 14), 1},
      {"cut in the fixed fields", std::vector<uint8_t>(good.begin(), good.begin() + 40), 255},
      {"cut in the size", std::vector<uint8_t>(good.begin(), good.begin() + 2), 255},
  };
  for (const Case& c : cases) {
    TMemoryStream s(c.bytes);
    TUserBlock b;
    EXPECT_EQ(b.LoadFromStream(s), c.result) << c.what;
  }
}

TEST(UserBlockList, KeepsTheFirstRecordOfEachKey) {
  TMemoryStream file;
  // The key and not the name decides what is a duplicate. The second record is dropped without
  // failing the load and takes no place in the list, so key (3, 4) gets index 1.
  Box(1, 2, "First")->SaveToStream(file);
  Box(1, 2, "Second")->SaveToStream(file);
  Box(3, 4, "Other")->SaveToStream(file);
  file.SetPosition(0);
  TUserBlockList list;
  EXPECT_EQ(list.LoadFromStream(file), 0);
  ASSERT_EQ(list.GetCount(), 2);
  EXPECT_EQ(list.GetBlock(0)->Name, "First");
  EXPECT_EQ(list.IndexOfKey(3, 4), 1);
  EXPECT_EQ(list.IndexOfKey(3, 5), -1);
  EXPECT_EQ(list.GetBlock(-1), nullptr);
  EXPECT_EQ(list.GetBlock(list.GetCount()), nullptr);

  // Loading again keeps the list's own definitions.
  TMemoryStream again;
  Box(1, 2, "Newer")->SaveToStream(again);
  again.SetPosition(0);
  list.LoadFromStream(again);
  EXPECT_EQ(list.GetCount(), 2);
  EXPECT_EQ(list.GetBlock(0)->Name, "First");
  EXPECT_EQ(list.Add(Box(1, 2)), -1);
}

TEST(UserBlockList, ReadingGoesOnAfterABadRecord) {
  TMemoryStream file;
  std::vector<uint8_t> bad = RecordOf(*Box(9, 9));
  // The size field still says 69 while only 12 bytes are written, so a reader that skipped ahead
  // by that size would miss the start of the next record. Reading has to resume right behind the
  // tag.
  bad[5] = 'x';
  file.WriteBuffer(bad.data(), 12);  // size and the spoilt tag only
  Box(1, 2, "After")->SaveToStream(file);
  file.SetPosition(0);
  TUserBlockList list;
  list.LoadFromStream(file);
  ASSERT_EQ(list.GetCount(), 1);
  EXPECT_EQ(list.GetBlock(0)->Name, "After");
}

// A block whose record is as long as a record can be: a 255-byte name and 255 points.
std::unique_ptr<TUserBlock> Largest(int32_t id2) {
  auto b = Box(1, id2, std::string(TUserBlock::MaxNameLength, 'n'));
  while (b->AddPoint({50, 50})) {
  }
  return b;
}

TEST(UserBlockList, AFullListOfTheLargestRecordsIsReadWholeAndReadingStopsThere) {
  TMemoryStream file;
  // Five records more than the list takes. The largest record is 255 + 2 * 255 + 58 = 823 bytes,
  // so 241 of them end at byte 198343, and the position at the end shows that the surplus is not
  // even read.
  for (int i = 0; i < TUserBlockList::MaxBlocks + 5; ++i) Largest(i)->SaveToStream(file);
  EXPECT_EQ(RecordOf(*Largest(0)).size(), static_cast<size_t>(TUserBlockList::MaxRecordSize));
  file.SetPosition(0);
  TUserBlockList list;
  list.LoadFromStream(file);
  ASSERT_EQ(list.GetCount(), 241);
  EXPECT_EQ(list.GetBlock(240)->Id2, 240);
  EXPECT_EQ(list.GetBlock(240)->Count, 255);
  EXPECT_EQ(file.GetPosition(), TUserBlockList::MaxListSize);
}

TEST(UserBlockList, ADamagedFileIsReadNoFurtherThanAFullListReaches) {
  const int64_t big = 20 * TUserBlockList::MaxListSize;
  std::vector<uint8_t> endlessName = RecordOf(*Box(1, 1));
  // Cutting to 12 bytes keeps the size and a good tag, so the reader gets as far as the name and
  // then meets no 0 to end it.
  endlessName.resize(12);
  endlessName.resize(big, 'n');
  std::vector<uint8_t> goodThenJunk = RecordOf(*Box(2, 2, "good"));
  goodThenJunk.resize(big, 0xA5);
  const struct {
    const char* Name;
    std::vector<uint8_t> Bytes;
    int Blocks;
  } cases[] = {{"zeros", std::vector<uint8_t>(big, 0), 0},
               {"a name without its end", endlessName, 0},
               {"a record, then junk", goodThenJunk, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TMemoryStream file(c.Bytes);
    TUserBlockList list;
    list.LoadFromStream(file);
    EXPECT_EQ(list.GetCount(), c.Blocks);
    EXPECT_LE(file.GetPosition(), TUserBlockList::MaxListSize);
  }
  // Nothing left to read adds nothing.
  TMemoryStream read(RecordOf(*Box(3, 3)));
  read.SetPosition(read.GetSize());
  TUserBlockList list;
  list.LoadFromStream(read);
  EXPECT_EQ(list.GetCount(), 0);
}

TEST(UserBlockList, SavesInListOrderAndDeletes) {
  TUserBlockList list;
  list.Add(Box(1, 1, "a"));
  list.Add(Box(2, 2, "b"));
  TMemoryStream s;
  list.SaveToStream(s);
  s.SetPosition(0);
  TUserBlockList back;
  back.LoadFromStream(s);
  ASSERT_EQ(back.GetCount(), 2);
  EXPECT_EQ(back.GetBlock(1)->Name, "b");
  back.Delete(0);
  EXPECT_EQ(back.GetBlock(0)->Name, "b");
  // One block is left, so index 1 is past the end: Delete throws where GetBlock gives a null
  // pointer.
  EXPECT_THROW(back.Delete(1), std::exception);
}

TEST(UserBlock, InsideTestUsesTheEvenOddRule) {
  auto box = Box();
  TRect r{0, 0, 100, 100};
  EXPECT_TRUE(box->IsPointIn(r, {50, 50}));
  EXPECT_FALSE(box->IsPointIn(r, {150, 50}));
  EXPECT_FALSE(box->IsPointIn(r, {100, 50}));
  // Borders count on one side only. The left side is in and the right side out; a side's upper end
  // is left out and its lower end counts, so y = 0 is outside and y = 100 inside.
  EXPECT_TRUE(box->IsPointIn(r, {0, 50}));
  EXPECT_FALSE(box->IsPointIn(r, {50, 0}));  // horizontal edges never count
  EXPECT_TRUE(box->IsPointIn(r, {50, 100}));
  // A bow tie: its crossing halves are inside, its notches are not.
  TUserBlock bow;
  // At y = 50 the sides cross at x = 0, 50, 50 and 100, three of them right of x = 10: odd, so
  // inside. At y = 10 they cross at 0, 10, 90 and 100, two on either side of x = 50: even, so
  // outside.
  for (TPoint p : {TPoint{0, 0}, TPoint{100, 100}, TPoint{100, 0}, TPoint{0, 100}}) bow.AddPoint(p);
  EXPECT_TRUE(bow.IsPointIn(r, {10, 50}));
  EXPECT_FALSE(bow.IsPointIn(r, {50, 10}));
  TUserBlock empty;
  EXPECT_FALSE(empty.IsPointIn(r, {50, 50}));
}

TEST(UserBlock, BorderSnapsToTheFirstEdgeHit) {
  auto box = Box();
  TRect r{0, 0, 100, 100};
  struct Case {
    TPoint p;
    bool found;
    TPoint snap;
  } cases[] = {
      {{2, 50}, true, {0, 50}},       // closing edge first
      {{-3, 103}, true, {0, 100}},    // clamped to the edge's ends
      {{50, 98}, true, {50, 100}},
      {{103, 20}, true, {100, 20}},
      {{50, 50}, false, {}},
      {{50, 104}, false, {}},
  };
  for (const Case& c : cases) {
    bool found = false;
    TPoint snap{};
    box->BorderOfPoint(r, c.p, found, snap);
    EXPECT_EQ(found, c.found) << c.p.X << "," << c.p.Y;
    if (c.found) {
      EXPECT_EQ(snap, c.snap) << c.p.X << "," << c.p.Y;
    }
  }
  // A slanted edge snaps onto the line.
  TUserBlock tri;
  for (TPoint p : {TPoint{0, 100}, TPoint{50, 0}, TPoint{100, 100}}) tri.AddPoint(p);
  bool found = false;
  TPoint snap{};
  // x is kept and y is taken from the side: at x = 25 the line from (0, 100) to (50, 0) is at 50.
  // The nearest point on the line would be about (24, 52) instead.
  tri.BorderOfPoint(r, {25, 52}, found, snap);
  EXPECT_TRUE(found);
  EXPECT_EQ(snap, (TPoint{25, 50}));
}

TEST(UserBlock, MappingTruncatesAfterTheSixByteScale) {
  auto box = Box();
  // 10 percent of 200 is 20 and 90 percent is 180; each side then moves in by 2 pixels, to 22 and
  // 178.
  EXPECT_EQ(box->GetEditRect({0, 0, 200, 100}), (TRect{22, 12, 178, 88}));
  // 0.33 per percent: 33 * 0.33 + 5 = 15.89 -> 15.
  EXPECT_EQ(TUserBlock::MapPoint({5, 5, 38, 38}, {33, 0}), (TPoint{15, 5}));
}

TEST(UserBlock, ToolImageBits) {
  TPixelImage picture(16, 16, 0xFFFFFF);
  picture.SetPixel(0, 0, 0x000000);
  picture.SetPixel(3, 15, 0xFFFFFE);  // anything but pure white is set
  TUserBlock b;
  b.SetToolImage(picture);
  // Each word is one column: x goes to word x + 1, and y = 0 is the top bit. So (0, 0) sets 0x8000
  // in word 1, and (3, 15) sets the lowest bit of word 4.
  EXPECT_EQ(b.ToolImage[1], 0x8000);
  EXPECT_EQ(b.ToolImage[4], 0x0001);
  for (int i : {2, 3, 5, 16}) EXPECT_EQ(b.ToolImage[i], 0);
  TPixelImage back = b.GetToolImage();
  EXPECT_EQ(back.Pixel(0, 0), 0x000000u);
  EXPECT_EQ(back.Pixel(3, 15), 0x000000u);
  EXPECT_EQ(back.Pixel(1, 0), 0xFFFFFFu);
}

TEST(UserBlock, OutlineAndNameStayWithinTheRecord) {
  TUserBlock b;
  for (int i = 0; i < 300; ++i) b.AddPoint({i % 100, 0});
  EXPECT_EQ(b.Count, 255);
  // The name itself takes all 300 characters; it is cut to 255 when the record is written, whereas
  // the outline already stops growing in AddPoint.
  b.Name = std::string(300, 'n');
  std::vector<uint8_t> r = RecordOf(b);
  EXPECT_EQ(r.size(), 255u + 2 * 255 + 58);
  TMemoryStream s(r);
  TUserBlock back;
  ASSERT_EQ(back.LoadFromStream(s), 0);
  EXPECT_EQ(back.Name.size(), 255u);
}
