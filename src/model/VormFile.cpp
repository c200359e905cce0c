#include "Vorm.h"

#include "EntryNumbers.h"
#include "Errors.h"
#include "LinkOrder.h"
#include "LinkPoints.h"
#include "ObjectListView.h"
#include "Types.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

constexpr char kSignature[20] = {'F', 'i', 'l', 'e', 'F', 'l', 'o', 'r', 'i', 'v',
                                 'a', 'n', 't', 'E', 'd', 'i', 't', 'o', 'r', 'V'};
constexpr size_t kMaxRecords = MaxEntries;
constexpr int kMaxUserBlockIndex = 240;

void PutByte(std::vector<uint8_t>& out, uint8_t v) { out.push_back(v); }

void PutLong(std::vector<uint8_t>& out, int32_t v) {
  uint32_t u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(u >> (8 * i)));
}

// A block record without its text, a user block's identifiers counted in; a link record.
constexpr size_t kBlockRecordSize = 2 + 8 + 1 + 8;
constexpr size_t kLinkRecordSize = 14;

// Writes the object part into a buffer made once to the size it can reach.
class RecordWriter {
public:
  explicit RecordWriter(size_t bound) : FData(bound) {}
  void Byte(uint8_t v) { FData[FSize++] = v; }
  void Word(int64_t v) {
    const uint16_t w = static_cast<uint16_t>(std::clamp<int64_t>(v, 0, 65535));
    Byte(static_cast<uint8_t>(w));
    Byte(static_cast<uint8_t>(w >> 8));
  }
  void Long(int32_t v) {
    const uint32_t u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) Byte(static_cast<uint8_t>(u >> (8 * i)));
  }
  // The text as CleanBlockText leaves it, and its terminator.
  void Text(const std::string& text) {
    const size_t n = std::min(text.size(), MaxBlockText);
    uint8_t* at = FData.data() + FSize;
    std::replace_copy(text.begin(), text.begin() + static_cast<ptrdiff_t>(n), at, '\0', ' ');
    FSize += n;
    Byte(0);
  }
  const uint8_t* Data() const { return FData.data(); }
  size_t Size() const { return FSize; }

private:
  std::vector<uint8_t> FData;
  size_t FSize = 0;
};

// Reads the object part; every read is checked against its end.
class RecordReader {
public:
  RecordReader(const uint8_t* data, size_t size) : FData(data), FSize(size) {}
  bool AtEnd() const { return FPos >= FSize; }
  bool Byte(uint8_t& v) {
    if (FPos + 1 > FSize) return false;
    v = FData[FPos++];
    return true;
  }
  bool Word(uint16_t& v) {
    if (FPos + 2 > FSize) return false;
    v = static_cast<uint16_t>(FData[FPos] | (FData[FPos + 1] << 8));
    FPos += 2;
    return true;
  }
  bool Long(int32_t& v) {
    if (FPos + 4 > FSize) return false;
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(FData[FPos + i]) << (8 * i);
    v = static_cast<int32_t>(u);
    FPos += 4;
    return true;
  }
  bool Text(std::string& text) {
    const void* nul = std::memchr(FData + FPos, 0, FSize - FPos);
    if (!nul) return false;
    size_t end = static_cast<const uint8_t*>(nul) - FData;
    text.assign(reinterpret_cast<const char*>(FData + FPos), std::min(end - FPos, MaxBlockText));
    FPos = end + 1;
    return true;
  }

private:
  const uint8_t* FData;
  size_t FSize;
  size_t FPos = 0;
};

struct PendingLink {
  size_t Index;
  uint16_t End1, End2;
  bool Forward1, Forward2;
};

// The links' ends as places among the links, for the check that they hang in no circle.
LinkEnds LinkEndsOf(const std::vector<PendingLink>& links, size_t entries) {
  std::vector<int> linkAt(entries, -1);
  for (size_t k = 0; k < links.size(); ++k) linkAt[links[k].Index] = static_cast<int>(k);
  LinkEnds ends(links.size());
  for (size_t k = 0; k < links.size(); ++k) ends[k] = {linkAt[links[k].End1], linkAt[links[k].End2]};
  return ends;
}

}  // namespace

void TVorm::SaveToStream(TStream& stream) const {
  // Link ends are numbered in 16 bits; a larger diagram would be written as one the reader
  // refuses.
  if (GetCount() > MaxEntries)
    throw EPlatformError("Cannot save a diagram of " + std::to_string(GetCount()) +
                         " entries: a diagram file holds at most " + std::to_string(MaxEntries));
  stream.WriteBuffer(kSignature, sizeof kSignature);
  EntryNumbers numbers(Items.size());
  size_t bound = 0;
  for (int i = 0; i < GetCount(); ++i) {
    const TVormObj* e = Items[i].get();
    numbers.Insert(e, i);
    bound += e->IsBlock() ? kBlockRecordSize + std::min(e->AsBlock()->Data.Text.size(), MaxBlockText) : kLinkRecordSize;
  }
  auto number = [&](const TVormObj* e) {
    const int n = numbers.Find(e);
    return n < 0 ? 65535 : n;
  };

  RecordWriter out(bound);
  TMemoryStream section;
  for (const auto& e : Items) {
    if (e->IsBlock()) {
      const Block& b = e->AsBlock()->Data;
      const TUserBlock* user = nullptr;
      if (b.Kind >= bkFirstUserBlock && UserBlockList) user = UserBlockList->GetBlock(b.Kind - bkFirstUserBlock);
      // A user block whose definition is gone is kept as a missing one.
      uint8_t kind = b.Kind >= bkFirstUserBlock ? (user ? 15 : bkMissingUserBlock) : b.Kind;
      out.Byte(0);
      out.Byte(static_cast<uint8_t>((kind & 15) | (b.Dotted ? 0x10 : 0) | (b.Filled ? 0x20 : 0) | ((b.TextAlign & 3) << 6)));
      if (user) {
        out.Long(user->Id1);
        out.Long(user->Id2);
        user->SaveToStream(section);
      }
      out.Text(b.Text);
      out.Word(b.Rect.Left);
      out.Word(b.Rect.Top);
      out.Word(b.Rect.Right);
      out.Word(b.Rect.Bottom);
    } else {
      const Link& l = e->AsLink()->Data;
      out.Byte(1);
      out.Byte(l.Style);
      out.Word(number(l.End1));
      out.Word(number(l.End2));
      out.Word(l.Pos1.X);
      out.Word(l.Pos1.Y);
      out.Word(l.Pos2.X);
      out.Word(l.Pos2.Y);
    }
  }
  std::vector<uint8_t> head;
  if (section.GetSize() > 0) {
    PutByte(head, '3');
    PutLong(head, static_cast<int32_t>(section.GetSize()));
  } else {
    PutByte(head, '2');
  }
  stream.WriteBuffer(head.data(), static_cast<int64_t>(head.size()));
  section.SaveToStream(stream);
  stream.WriteBuffer(out.Data(), static_cast<int64_t>(out.Size()));
}

// Taken in the order they stood, so the entries read lie in memory as the old ones did.
struct TVorm::SpareEntries {
  std::vector<std::unique_ptr<TVormObj>> Blocks, Links;
  size_t BlocksTaken = 0, LinksTaken = 0;

  std::unique_ptr<TVormObj> Take(Block&& b) {
    if (BlocksTaken == Blocks.size()) return std::make_unique<TVormObj>(std::move(b));
    std::unique_ptr<TVormObj> e = std::move(Blocks[BlocksTaken++]);
    e->AsBlock()->Data = std::move(b);
    return e;
  }
  std::unique_ptr<TVormObj> Take(const Link& l) {
    if (LinksTaken == Links.size()) return std::make_unique<TVormObj>(l);
    std::unique_ptr<TVormObj> e = std::move(Links[LinksTaken++]);
    e->AsLink()->Data = l;
    return e;
  }
};

bool TVorm::LoadFromStream(TStream& stream) { return Read(stream, nullptr); }

bool TVorm::ReplaceFromStream(TStream& stream) {
  // The list learns of the rows gone and the rows read as one change.
  ObjectListUpdate update(ListView);
  SpareEntries spare;
  for (auto& e : Items) (e->IsBlock() ? spare.Blocks : spare.Links).push_back(std::move(e));
  Clear();
  return Read(stream, &spare);
}

bool TVorm::Read(TStream& stream, SpareEntries* spare) {
  // A memory stream is read where it stands; it is left at its end, as a copy would leave it.
  TMemoryStream copy;
  auto* memory = dynamic_cast<TMemoryStream*>(&stream);
  if (memory) {
    memory->SetPosition(memory->GetSize());
  } else {
    copy.LoadFromStream(stream);
    memory = &copy;
  }
  const std::vector<uint8_t>& data = memory->Bytes();
  // A version other than 2 and 3 is a file this reader does not know; taking it for an empty
  // diagram would let a later save write over it.
  if (data.size() <= sizeof kSignature || std::memcmp(data.data(), kSignature, sizeof kSignature) != 0 ||
      (data[20] != '2' && data[20] != '3'))
    return false;
  size_t objects = 21;
  if (data[20] == '3') {
    RecordReader head(data.data() + 21, data.size() - 21);
    int32_t length = 0;
    if (!head.Long(length) || length < 0 || static_cast<size_t>(length) > data.size() - 25) {
      Clear();
      return false;
    }
    if (UserBlockList && length > 0) {
      TMemoryStream section(std::vector<uint8_t>(data.begin() + 25, data.begin() + 25 + length));
      UserBlockList->LoadFromStream(section);
    }
    objects = 25 + static_cast<size_t>(length);
  }

  // Records are read into entries of our own first, so a faulty file never leaves a link
  // without its ends in the diagram.
  std::vector<std::unique_ptr<TVormObj>> read;
  std::vector<PendingLink> links;
  // Blocks before every link and links after their ends: the order sorting gives already.
  bool sorted = true;
  RecordReader in(data.data() + objects, data.size() - objects);
  bool ok = true;
  while (ok && !in.AtEnd()) {
    uint8_t tag = 0;
    in.Byte(tag);
    if (tag == 0) {
      Block b;
      uint8_t flags = 0;
      ok = in.Byte(flags);
      b.Kind = flags & 15;
      b.TextAlign = flags >> 6;
      b.Dotted = flags & 0x10;
      b.Filled = flags & 0x20;
      if (ok && b.Kind == 15) {
        int32_t id1 = 0, id2 = 0;
        ok = in.Long(id1) && in.Long(id2);
        int index = UserBlockList ? UserBlockList->IndexOfKey(id1, id2) : -1;
        b.Kind = index >= 0 && index <= kMaxUserBlockIndex ? static_cast<uint8_t>(bkFirstUserBlock + index)
                                                           : static_cast<uint8_t>(bkMissingUserBlock);
      }
      uint16_t l = 0, t = 0, r = 0, bottom = 0;
      ok = ok && in.Text(b.Text) && in.Word(l) && in.Word(t) && in.Word(r) && in.Word(bottom);
      b.Rect = {l, t, r, bottom};
      sorted = sorted && links.empty();
      read.push_back(spare ? spare->Take(std::move(b)) : std::make_unique<TVormObj>(std::move(b)));
    } else if (tag == 1) {
      Link l;
      PendingLink pending{read.size(), 0, 0, false, false};
      uint16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
      ok = in.Byte(l.Style) && in.Word(pending.End1) && in.Word(pending.End2) && in.Word(x1) && in.Word(y1) &&
           in.Word(x2) && in.Word(y2);
      l.Pos1 = {x1, y1};
      l.Pos2 = {x2, y2};
      pending.Forward1 = pending.End1 >= read.size();
      pending.Forward2 = pending.End2 >= read.size();
      if (!pending.Forward1) l.End1 = read[pending.End1].get();
      if (!pending.Forward2) l.End2 = read[pending.End2].get();
      sorted = sorted && !pending.Forward1 && !pending.Forward2;
      links.push_back(pending);
      read.push_back(spare ? spare->Take(l) : std::make_unique<TVormObj>(l));
    }
    if (read.size() > kMaxRecords) ok = false;
  }
  for (const PendingLink& p : links) {
    Link& l = read[p.Index]->AsLink()->Data;
    if (p.Forward1 && p.End1 < read.size()) l.End1 = read[p.End1].get();
    if (p.Forward2 && p.End2 < read.size()) l.End2 = read[p.End2].get();
    ok = ok && l.End1 && l.End2;
  }
  if (!ok) {
    Clear();
    return false;
  }
  // Links that hang on links before them alone hang in no circle.
  if (!sorted && LinksHangInACircle(LinkEndsOf(links, read.size()))) return false;

  ObjectListUpdate update(ListView);
  Clear();
  // Into the table the diagram has, or one made to size: the one read into grew by doubling.
  Items.reserve(read.size());
  for (auto& e : read) Items.push_back(std::move(e));
  for (const auto& e : Items) AddListItem(e.get());
  // The ends are known by number already, and known to hang in no circle.
  std::vector<std::array<int, 2>> ends(Items.size(), {-1, -1});
  for (const PendingLink& p : links) ends[p.Index] = {p.End1, p.End2};
  if (!sorted) {
    std::vector<bool> isLink(Items.size(), false);
    for (const PendingLink& p : links) isLink[p.Index] = true;
    const std::vector<int> order = SortedOrder(isLink, ends, false);
    Reorder(order);
    std::vector<int> place(order.size());
    for (size_t k = 0; k < order.size(); ++k) place[order[k]] = static_cast<int>(k);
    std::vector<std::array<int, 2>> moved(ends.size(), {-1, -1});
    for (const PendingLink& p : links) moved[place[p.Index]] = {place[p.End1], place[p.End2]};
    ends = std::move(moved);
  }
  // A diagram walked before, as a window's is when a swap reads it, is walked again by the paint
  // that follows: the end points follow from the numbers without a look-up, into the storage
  // the last walk left.
  if (FLinkPoints) {
    FLinkPoints->Measure(*this, ends);
    FLinkPointsMeasured = true;
  }
  return true;
}

void TVorm::SaveToFile(const std::string& fileName) const {
  TMemoryStream bytes;
  SaveToStream(bytes);
  bytes.SaveToFile(fileName);
}

bool TVorm::LoadFromFile(const std::string& fileName) {
  TFileStream file(fileName, TFileStream::Mode::OpenRead);
  return LoadFromStream(file);
}
