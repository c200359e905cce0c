/*
 * Maps, hit-tests and stores outlines given in percent, and keeps the list that owns them. Drawing
 * aids and hit tests scale the percent points into a target rectangle through one shared scale, so
 * they agree on where an edge lies. Saving writes tagged little-endian records back to back, and
 * loading reads the fields in the same order, so the two must change together. The list identifies
 * a block by a key text made from its two ids and refuses a second block with the same key.
 */
#include "Types.h"

#include "Errors.h"
#include "Func.h"
#include "Numeric.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <strings.h>

namespace {

constexpr char kTag[8] = {'U', 'B', 'H', 'e', 'a', 'd', '0', '1'};

// The scale of one percent of the rectangle's width and height, as the 6-byte real keeps it.
struct PercentScale {
  long double kx, ky;
  // The scale is narrowed before it multiplies, which can tip a near-whole product to the other
  // side of Trunc. Keep this order, or mapped points may shift by one.
  explicit PercentScale(const TRect& r)
      : kx(ToReal48((static_cast<long double>(r.Right) - r.Left) * 0.01L)),
        ky(ToReal48((static_cast<long double>(r.Bottom) - r.Top) * 0.01L)) {}
  int32_t X(const TRect& r, int32_t px) const { return static_cast<int32_t>(Trunc(kx * px + r.Left)); }
  int32_t Y(const TRect& r, int32_t py) const { return static_cast<int32_t>(Trunc(ky * py + r.Top)); }
};

template <typename T>
void WriteValue(TStream& s, T v) {
  uint8_t bytes[sizeof(T)];
  // Shifting puts the low byte first whatever the machine's byte order: the 16-bit value 0x1234 is
  // written as 34 12.
  for (size_t i = 0; i < sizeof(T); ++i) bytes[i] = static_cast<uint8_t>(static_cast<uint64_t>(v) >> (8 * i));
  s.WriteBuffer(bytes, sizeof bytes);
}

template <typename T>
T ReadValue(TStream& s) {
  uint8_t bytes[sizeof(T)];
  s.ReadBuffer(bytes, sizeof bytes);
  uint64_t v = 0;
  for (size_t i = 0; i < sizeof(T); ++i) v |= static_cast<uint64_t>(bytes[i]) << (8 * i);
  return static_cast<T>(v);
}

}  // namespace

std::string UserBlockKey(int32_t id1, int32_t id2) {
  // Two runs of eight hex digits, the dash and the terminator take 18 bytes. Negative ids print as
  // unsigned, so -1 and 16 give "FFFFFFFF-00000010".
  char key[24];
  std::snprintf(key, sizeof key, "%08X-%08X", static_cast<uint32_t>(id1), static_cast<uint32_t>(id2));
  return key;
}

TPixelImage TUserBlock::GetToolImage() const {
  TPixelImage image(16, 16, 0xFFFFFF);
  for (int i = 1; i <= 16; ++i)
    for (int row = 0; row < 16; ++row)
      if (ToolImage[i] & (1u << (15 - row))) image.SetPixel(i - 1, row, 0x000000);
  return image;
}

void TUserBlock::SetToolImage(const TPixelImage& bitmap) {
  for (int i = 1; i <= 16; ++i) {
    uint16_t word = 0;
    for (int row = 0; row < 16; ++row) {
      // A smaller bitmap leaves the missing pixels clear, and a larger one is cut to its top-left
      // 16 by 16.
      bool inside = i - 1 < bitmap.Width && row < bitmap.Height;
      bool set = inside && (bitmap.Pixel(i - 1, row) & 0xFFFFFF) != 0xFFFFFF;
      // Row 0 is shifted in first and so ends at bit 15: a column with just its top pixel set
      // gives 0x8000.
      word = static_cast<uint16_t>((word << 1) | (set ? 1 : 0));
    }
    ToolImage[i] = word;
  }
}

std::string TUserBlock::GetKey() const { return UserBlockKey(Id1, Id2); }

bool TUserBlock::AddPoint(TPoint p) {
  // Count is one byte, so a 256th point would wrap it to 0.
  if (Count >= MaxPoints) return false;
  ++Count;
  Points[Count] = p;
  return true;
}

void TUserBlock::SetEditRect(const TRect& r) { EditRect = r; }

TPoint TUserBlock::MapPoint(const TRect& rect, TPoint percent) {
  PercentScale k(rect);
  return {k.X(rect, percent.X), k.Y(rect, percent.Y)};
}

std::vector<TPoint> TUserBlock::MappedPoints(const TRect& rect) const {
  PercentScale k(rect);
  std::vector<TPoint> mapped(static_cast<size_t>(Count) + 1);
  for (int j = 1; j <= Count; ++j) mapped[j] = {k.X(rect, Points[j].X), k.Y(rect, Points[j].Y)};
  // Repeating the last point at element 0 makes the pairs j, j + 1 cover the closing edge too.
  if (Count > 0) mapped[0] = mapped[Count];
  return mapped;
}

bool TUserBlock::IsPointIn(const TRect& rect, TPoint p) const {
  std::vector<TPoint> m = MappedPoints(rect);
  bool result = false;
  for (int j = 0; j < Count; ++j) {
    const int64_t x1 = m[j].X, y1 = m[j].Y, x2 = m[j + 1].X, y2 = m[j + 1].Y;
    // Even-odd test: each edge crossed to the right of p flips the result. One end of the Y range
    // is left out, so a corner between two rising edges counts once, and a level edge never
    // passes, which keeps y2 - y1 from being zero below. For the edge (0,0)-(10,10) and p (3,5), q
    // is 5 and 3 < 5 flips.
    if ((y1 < p.Y && p.Y <= y2) || (y2 < p.Y && p.Y <= y1)) {
      long double q = static_cast<long double>(p.Y - y1) * (x2 - x1) / static_cast<long double>(y2 - y1);
      if (p.X - x1 < q) result = !result;
    }
  }
  return result;
}

void TUserBlock::BorderOfPoint(const TRect& rect, TPoint p, bool& found, TPoint& snap) const {
  std::vector<TPoint> m = MappedPoints(rect);
  // The caller sets found to false beforehand; the first edge near enough wins. snap counts only
  // when found is true, since a sloping edge that misses may still write its Y.
  for (int j = 0; j < Count && !found; ++j) {
    TPoint a = m[j], b = m[j + 1];
    if (a.X >= b.X) std::swap(a, b);  // equal X: A is point j + 1
    // The reach is 3 units past either end, widened to 64 bits so that it cannot overflow.
    if (!(static_cast<int64_t>(a.X) - 3 <= p.X && p.X <= static_cast<int64_t>(b.X) + 3)) continue;
    if (a.X == b.X) {
      int lo = Min(a.Y, b.Y), hi = Max(a.Y, b.Y);
      if (static_cast<int64_t>(lo) - 3 <= p.Y && p.Y <= static_cast<int64_t>(hi) + 3) {
        found = true;
        // An upright edge has no single Y for an X, so it is handled apart. With the edge X = 10,
        // Y 0 to 20, the point (12,22) snaps to (10,20).
        snap = {a.X, std::clamp(p.Y, lo, hi)};
      }
      continue;
    }
    TRect line = RectOf(a, b);
    int y = YOnLine(p.X, line);
    snap.Y = y;
    if (std::abs(static_cast<int64_t>(y) - p.Y) <= 3) {
      found = true;
      // Past an end, X is pulled back to the edge and Y is taken anew for that X.
      snap.X = std::clamp(p.X, a.X, b.X);
      snap.Y = YOnLine(snap.X, line);
    }
  }
}

TRect TUserBlock::GetEditRect(const TRect& rect) const {
  PercentScale k(rect);
  return {k.X(rect, EditRect.Left) + 2, k.Y(rect, EditRect.Top) + 2, k.X(rect, EditRect.Right) - 2,
          k.Y(rect, EditRect.Bottom) - 2};
}

void TUserBlock::SaveToStream(TStream& stream) const {
  // The name ends at its first zero byte because the loader stops there; anything after it would
  // be read as the ids.
  std::string name = Name.substr(0, std::min(Name.find('\0'), static_cast<size_t>(MaxNameLength)));
  // The 58 covers the fixed parts, this length included: 4 length, 8 tag, 1 terminator, 8 ids, 1
  // count, 4 edit rectangle and 32 picture bytes.
  WriteValue<int32_t>(stream, static_cast<int32_t>(name.size() + 2 * Count + 58));
  stream.WriteBuffer(kTag, sizeof kTag);
  stream.WriteBuffer(name.data(), static_cast<int64_t>(name.size()));
  WriteValue<uint8_t>(stream, 0);
  WriteValue<int32_t>(stream, Id1);
  WriteValue<int32_t>(stream, Id2);
  WriteValue<uint8_t>(stream, Count);
  for (int j = 1; j <= Count; ++j) {
    // Percent values take one byte each, so only 0 to 255 survive a save and load.
    WriteValue<uint8_t>(stream, static_cast<uint8_t>(Points[j].X));
    WriteValue<uint8_t>(stream, static_cast<uint8_t>(Points[j].Y));
  }
  for (int32_t side : {EditRect.Left, EditRect.Top, EditRect.Right, EditRect.Bottom})
    WriteValue<uint8_t>(stream, static_cast<uint8_t>(side));
  for (int i = 1; i <= 16; ++i) WriteValue<uint16_t>(stream, ToolImage[i]);
}

int TUserBlock::LoadFromStream(TStream& stream) {
  try {
    uint8_t size[4];
    // The length is read past; the tag and the fields themselves steer the reading.
    stream.ReadBuffer(size, sizeof size);
    char tag[8];
    if (stream.Read(tag, sizeof tag) != sizeof tag || std::memcmp(tag, kTag, sizeof tag) != 0) return 255;
    Name.clear();
    for (;;) {
      char c;
      if (stream.Read(&c, 1) != 1) return 1;
      if (c == '\0') break;
      // The name holds 255 bytes; the rest of a longer one is read past.
      if (Name.size() < MaxNameLength) Name += c;
    }
    Id1 = ReadValue<int32_t>(stream);
    Id2 = ReadValue<int32_t>(stream);
    Count = ReadValue<uint8_t>(stream);
    // A one-byte count reaches 255 at most, which the 256 elements of Points hold.
    for (int j = 1; j <= Count; ++j) {
      Points[j].X = ReadValue<uint8_t>(stream);
      Points[j].Y = ReadValue<uint8_t>(stream);
    }
    EditRect.Left = ReadValue<uint8_t>(stream);
    EditRect.Top = ReadValue<uint8_t>(stream);
    EditRect.Right = ReadValue<uint8_t>(stream);
    EditRect.Bottom = ReadValue<uint8_t>(stream);
    for (int i = 1; i <= 16; ++i) ToolImage[i] = ReadValue<uint16_t>(stream);
  } catch (const EReadError&) {
    // Fields read before the failure keep their new values, so a block is whole only after a
    // result of 0.
    return 255;
  }
  return 0;
}

TUserBlockList::~TUserBlockList() { Clear(); }

void TUserBlockList::Clear() { Items.clear(); }

int TUserBlockList::LoadFromFile(const std::string& fileName) {
  TFileStream file(fileName, TFileStream::Mode::OpenRead);
  return LoadFromStream(file);
}

int TUserBlockList::LoadFromStream(TStream& stream) {
  // A damaged file may be of any size; no list the program writes is longer than this.
  TMemoryStream records;
  // MaxListSize is 241 * (58 + 255 + 510) = 198343 bytes.
  const int64_t size = std::min(stream.Remaining(), MaxListSize);
  if (size > 0) records.CopyFrom(stream, size);
  records.SetPosition(0);
  // Blocks are added to those already held. A record that fails is dropped and the next attempt
  // starts where it stopped; one with a taken key is dropped by Add.
  while (records.Remaining() > 0 && GetCount() < MaxBlocks) {
    auto block = std::make_unique<TUserBlock>();
    if (block->LoadFromStream(records) == 0) Add(std::move(block));
  }
  return 0;
}

void TUserBlockList::SaveToStream(TStream& stream) const {
  for (const Entry& e : Items) e.Block->SaveToStream(stream);
}

int TUserBlockList::Add(std::unique_ptr<TUserBlock> block) {
  // The key is fixed here: changing a block's ids later does not change how the list finds it.
  std::string key = block->GetKey();
  for (const Entry& e : Items)
    if (strcasecmp(e.Key.c_str(), key.c_str()) == 0) return -1;
  // Blocks live on the heap, so pointers from GetBlock outlast growth of the list, until Delete or
  // Clear destroys the block.
  Items.push_back({std::move(key), std::move(block)});
  return GetCount() - 1;
}

TUserBlock* TUserBlockList::GetBlock(int index) const {
  if (index < 0 || index >= GetCount()) return nullptr;
  return Items[index].Block.get();
}

void TUserBlockList::Delete(int index) {
  if (index < 0 || index >= GetCount()) throw EListError(index);
  Items.erase(Items.begin() + index);
}

int TUserBlockList::IndexOfKey(int32_t id1, int32_t id2) const {
  std::string key = UserBlockKey(id1, id2);
  for (int i = 0; i < GetCount(); ++i)
    if (strcasecmp(Items[i].Key.c_str(), key.c_str()) == 0) return i;
  return -1;
}
