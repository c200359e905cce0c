#include "Vorm.h"

#include "Errors.h"
#include "LinkOrder.h"
#include "Types.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>

namespace {

constexpr char kSignature[20] = {'F', 'i', 'l', 'e', 'F', 'l', 'o', 'r', 'i', 'v',
                                 'a', 'n', 't', 'E', 'd', 'i', 't', 'o', 'r', 'V'};
constexpr size_t kMaxRecords = MaxEntries;
constexpr int kMaxUserBlockIndex = 240;

void PutByte(std::vector<uint8_t>& out, uint8_t v) { out.push_back(v); }

void PutWord(std::vector<uint8_t>& out, int64_t v) {
  uint16_t w = static_cast<uint16_t>(std::clamp<int64_t>(v, 0, 65535));
  out.push_back(static_cast<uint8_t>(w));
  out.push_back(static_cast<uint8_t>(w >> 8));
}

void PutLong(std::vector<uint8_t>& out, int32_t v) {
  uint32_t u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(u >> (8 * i)));
}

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
  std::unordered_map<const TVormObj*, int> indexOf;
  indexOf.reserve(Items.size());
  for (int i = 0; i < GetCount(); ++i) indexOf.emplace(Items[i].get(), i);
  auto number = [&](const TVormObj* e) {
    auto it = indexOf.find(e);
    return it == indexOf.end() ? 65535 : it->second;
  };

  std::vector<uint8_t> records;
  TMemoryStream section;
  for (const auto& e : Items) {
    if (e->IsBlock()) {
      const Block& b = e->AsBlock()->Data;
      const TUserBlock* user = nullptr;
      if (b.Kind >= bkFirstUserBlock && UserBlockList) user = UserBlockList->GetBlock(b.Kind - bkFirstUserBlock);
      // A user block whose definition is gone is kept as a missing one.
      uint8_t kind = b.Kind >= bkFirstUserBlock ? (user ? 15 : bkMissingUserBlock) : b.Kind;
      PutByte(records, 0);
      PutByte(records, static_cast<uint8_t>((kind & 15) | (b.Dotted ? 0x10 : 0) | (b.Filled ? 0x20 : 0) |
                                            ((b.TextAlign & 3) << 6)));
      if (user) {
        PutLong(records, user->Id1);
        PutLong(records, user->Id2);
        user->SaveToStream(section);
      }
      const std::string text = CleanBlockText(b.Text);
      records.insert(records.end(), text.begin(), text.end());
      PutByte(records, 0);
      PutWord(records, b.Rect.Left);
      PutWord(records, b.Rect.Top);
      PutWord(records, b.Rect.Right);
      PutWord(records, b.Rect.Bottom);
    } else {
      const Link& l = e->AsLink()->Data;
      PutByte(records, 1);
      PutByte(records, l.Style);
      PutWord(records, number(l.End1));
      PutWord(records, number(l.End2));
      PutWord(records, l.Pos1.X);
      PutWord(records, l.Pos1.Y);
      PutWord(records, l.Pos2.X);
      PutWord(records, l.Pos2.Y);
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
  stream.WriteBuffer(records.data(), static_cast<int64_t>(records.size()));
}

bool TVorm::LoadFromStream(TStream& stream) {
  TMemoryStream whole;
  whole.LoadFromStream(stream);
  const std::vector<uint8_t>& data = whole.Bytes();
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
      read.push_back(std::make_unique<TVormObj>(TVormItem::OfBlock(b)));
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
      links.push_back(pending);
      read.push_back(std::make_unique<TVormObj>(TVormItem::OfLink(l)));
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
  if (LinksHangInACircle(LinkEndsOf(links, read.size()))) return false;

  Clear();
  Items.reserve(read.size());
  for (auto& e : read) {
    Items.push_back(std::move(e));
    AddListItem(Items.back().get());
  }
  SortItems();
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
