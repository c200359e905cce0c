#include "Vorm.h"

#include "CodePage.h"
#include "EntryNumbers.h"
#include "Errors.h"
#include "Func.h"
#include "HitIndex.h"
#include "Numeric.h"
#include "ObjectListView.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

std::string CleanBlockText(std::string text) {
  if (text.size() > MaxBlockText) text.resize(MaxBlockText);
  std::replace(text.begin(), text.end(), '\0', ' ');
  return text;
}

int32_t ClampCoord(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, 0, MaxCoord)); }

TVormItem TVormItem::OfBlock(Block data) {
  TVormItem item;
  item.Kind = 0;
  item.BlockData = std::move(data);
  return item;
}

TVormItem TVormItem::OfLink(const Link& data) {
  TVormItem item;
  item.Kind = 1;
  item.LinkData = data;
  return item;
}

TVormObj::TVormObj(TVormItem item)
    : Kind(item.Kind),
      FObj(item.Kind == 0 ? std::variant<TBlock, TLink>(TBlock{std::move(item.BlockData)})
                          : std::variant<TBlock, TLink>(TLink{item.LinkData})) {}

TVorm::TVorm(ObjectListView* listView) : ListView(listView) {}

TVorm::~TVorm() { Clear(); }

void TVorm::Clear() {
  Items.clear();
  GeometryChanged();
  if (ListView) ListView->ClearRows();
}

int TVorm::Add(TVormItem item) {
  Items.push_back(std::make_unique<TVormObj>(std::move(item)));
  EntryCame(GetCount() - 1);
  AddListItem(Items.back().get());
  return GetCount() - 1;
}

void TVorm::Insert(int index, TVormItem item) {
  if (index < 0 || index > GetCount()) throw EListError(index);
  auto entry = std::make_unique<TVormObj>(std::move(item));
  TVormObj* raw = entry.get();
  Items.insert(Items.begin() + index, std::move(entry));
  EntryCame(index);
  AddListItem(raw);
}

// The hit index takes in a new entry where it is; the walk over an area measures its links again.
void TVorm::EntryCame(int index) {
  FLinkPointsMeasured = false;
  if (FHitIndex) FHitIndex->Inserted(*this, index);
}

TVormObj* TVorm::GetItem(int index) const {
  if (index < 0 || index >= GetCount()) throw EListError(index);
  return Items[index].get();
}

int TVorm::IndexOf(const TVormObj* entry) const {
  if (FFoundAt < GetCount() && Items[FFoundAt].get() == entry) return FFoundAt;
  for (int i = 0; i < GetCount(); ++i)
    if (Items[i].get() == entry) return FFoundAt = i;
  return -1;
}

RemovedEntries TVorm::Delete(int index) {
  if (index < 0 || index >= GetCount()) throw EListError(index);
  return RemoveCascade({Items[index].get()});
}

RemovedEntries TVorm::Remove(const TVormObj* entry) {
  int index = IndexOf(entry);
  if (index < 0) throw EListError(index);
  return RemoveCascade({Items[index].get()});
}

RemovedEntries TVorm::RemoveAll(const std::vector<TVormObj*>& entries) {
  std::unordered_set<const TVormObj*> held;
  held.reserve(Items.size());
  for (const auto& e : Items) held.insert(e.get());
  std::vector<const TVormObj*> present;
  for (const TVormObj* e : entries)
    if (held.count(e)) present.push_back(e);
  if (present.empty()) return {};
  return RemoveCascade(std::move(present));
}

// The cascade takes out the entries, every link hung on anything taken out, and the Point blocks at
// the ends of every link taken out; that closure is found without recursion and removed at once.
// Links mostly come after what they hang on, so a pass or two in list order finds it; when passes
// keep finding more, a table of the links on each entry finishes it.
RemovedEntries TVorm::RemoveCascade(std::vector<const TVormObj*> entries) {
  EntryNumbers doomed(entries.size());
  std::vector<const TVormObj*> work;
  auto take = [&](const TVormObj* e) {
    if (doomed.Insert(e, 0)) work.push_back(e);
  };
  for (const TVormObj* e : entries) take(e);
  auto takeEnds = [&](const Link& l) {
    for (const TVormObj* end : {l.End1, l.End2})
      if (end && end->IsBlock() && end->AsBlock()->Data.Kind == bkPoint) take(end);
  };
  for (int pass = 0; !work.empty() && pass < 3; ++pass) {
    work.clear();
    for (const auto& e : Items) {
      if (!e->IsLink()) continue;
      const Link& l = e->AsLink()->Data;
      if (doomed.Contains(l.End1) || doomed.Contains(l.End2)) take(e.get());
      if (doomed.Contains(e.get())) takeEnds(l);
    }
  }
  if (!work.empty()) {
    std::unordered_map<const TVormObj*, std::vector<TVormObj*>> linksOn;
    for (const auto& e : Items) {
      if (!e->IsLink()) continue;
      const Link& l = e->AsLink()->Data;
      if (l.End1) linksOn[l.End1].push_back(e.get());
      if (l.End2 && l.End2 != l.End1) linksOn[l.End2].push_back(e.get());
    }
    while (!work.empty()) {
      const TVormObj* e = work.back();
      work.pop_back();
      if (auto it = linksOn.find(e); it != linksOn.end())
        for (TVormObj* l : it->second) take(l);
      if (e->IsLink()) takeEnds(e->AsLink()->Data);
    }
  }
  RemovedEntries removed;
  std::vector<int> places;
  for (int i = 0; i < GetCount(); ++i)
    if (doomed.Contains(Items[i].get())) {
      removed.push_back(Items[i].get());
      places.push_back(i);
    }
  FLinkPointsMeasured = false;
  if (FHitIndex) {
    FHitIndex->Removed(*this, places);
    if (FHitIndex->Worn()) FHitIndex.reset();
  }
  std::erase_if(Items, [&](const std::unique_ptr<TVormObj>& e) { return doomed.Contains(e.get()); });
  return removed;
}

int TVorm::StartIndexAfter(const TVormObj* after) const {
  if (!after) return 0;
  int index = IndexOf(after);
  return index < 0 ? GetCount() : index + 1;
}

int TVorm::FindLinkTo(const TVormObj* after, const TVormObj* target) const {
  for (int i = StartIndexAfter(after); i < GetCount(); ++i) {
    const TVormObj* e = Items[i].get();
    if (e->IsLink() && (e->AsLink()->Data.End1 == target || e->AsLink()->Data.End2 == target)) return FFoundAt = i;
  }
  return -1;
}

namespace {

const long double kUnit = 1.0L / 65535;

// fraction / 65535 of the way from `from` to `to`, rounded, where the extended-precision product
// has always placed it. For fractions within 65535 either way that product is off by under
// 2^-28, while a quotient by 65535 lies at least 1/131070 from a half and is never a half itself
// (65535 is odd), so the whole number nearest the exact quotient is the same.
int32_t Part(int32_t fraction, int32_t from, int32_t to) {
  const int64_t length = int64_t{to} - from;
  if (fraction < -65535 || fraction > 65535)
    return from + static_cast<int32_t>(Round(fraction * kUnit * static_cast<long double>(length)));
  const int64_t twice = 2 * fraction * length + 65535;
  return from + static_cast<int32_t>(twice / 131070 - (twice % 131070 < 0));
}

TPoint Along(TPoint a, TPoint b, int32_t fraction) { return {Part(fraction, a.X, b.X), Part(fraction, a.Y, b.Y)}; }

}  // namespace

TPoint OnLink(TPoint a, TPoint b, TPoint pos) { return Along(a, b, pos.X); }

TPoint OnBlock(const TRect& r, TPoint pos) { return {Part(pos.X, r.Left, r.Right), Part(pos.Y, r.Top, r.Bottom)}; }

// Links hung on links are evaluated once each, depth first with an explicit stack, so a long
// chain costs linear time and no deep recursion.
TPoint TVorm::EndPoint(TPoint pos, const TVormObj* target) const {
  if (!target) return {};
  if (target->IsBlock()) return OnBlock(target->AsBlock()->Data.Rect, pos);
  const Link& direct = target->AsLink()->Data;
  auto plain = [](const TVormObj* end) { return !end || end->IsBlock(); };
  if (plain(direct.End1) && plain(direct.End2))
    return Along(EndPoint(direct.Pos1, direct.End1), EndPoint(direct.Pos2, direct.End2), pos.X);

  struct Ends {
    TPoint A, B;
  };
  std::unordered_map<const TVormObj*, Ends> done;
  std::unordered_set<const TVormObj*> onPath{target};
  std::vector<const TVormObj*> path{target};
  while (!path.empty()) {
    const Link& l = path.back()->AsLink()->Data;
    const TVormObj* pending = nullptr;
    auto endOf = [&](const TVormObj* end, TPoint p) -> TPoint {
      if (!end) return {};
      if (end->IsBlock()) return OnBlock(end->AsBlock()->Data.Rect, p);
      if (auto it = done.find(end); it != done.end()) return Along(it->second.A, it->second.B, p.X);
      // A link already on the path would close a cycle; it counts as the origin.
      if (!onPath.count(end) && !pending) pending = end;
      return {};
    };
    Ends ends{endOf(l.End1, l.Pos1), endOf(l.End2, l.Pos2)};
    if (pending) {
      onPath.insert(pending);
      path.push_back(pending);
      continue;
    }
    done[path.back()] = ends;
    onPath.erase(path.back());
    path.pop_back();
  }
  const Ends& e = done[target];
  return Along(e.A, e.B, pos.X);
}

namespace {

bool Contains(const std::string& text, const std::string& s, bool matchCase) {
  if (s.empty()) return false;
  return (matchCase ? text : AsciiLowerCase(text)).find(s) != std::string::npos;
}

}  // namespace

TVormObj* TVorm::FindText(const TVormObj* after, const std::string& s, bool matchCase) const {
  std::string needle = matchCase ? s : AsciiLowerCase(s);
  for (int i = StartIndexAfter(after); i < GetCount(); ++i) {
    TVormObj* e = Items[i].get();
    if (e->IsBlock() && Contains(e->AsBlock()->Data.Text, needle, matchCase)) {
      FFoundAt = i;
      return e;
    }
  }
  return nullptr;
}

bool ReplacementCycles(const std::string& s, const std::string& replacement, bool matchCase) {
  if (s.empty()) return false;
  return matchCase ? replacement.find(s) != std::string::npos
                   : AsciiLowerCase(replacement).find(AsciiLowerCase(s)) != std::string::npos;
}

namespace {

// Replacing the first occurrence and searching again from the beginning, until none is left, in
// one pass: the text before the first occurrence holds none, so only characters after it and the
// replacement itself can start the next one. The text read so far is kept with the matcher's
// state after each character; a match drops its characters, rewinds to the state before them, and
// reads the replacement next, ahead of the rest of the text. False, with text unchanged, once the
// text would pass MaxBlockText.
bool ReplaceAgainAndAgain(std::string& text, const std::string& needle, const std::string& replacement,
                          bool matchCase) {
  auto fold = [matchCase](char c) { return !matchCase && c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  const size_t m = needle.size();
  // fail[q]: the longest proper border of the needle's first q characters.
  std::vector<size_t> fail(m + 1, 0);
  for (size_t q = 1, k = 0; q < m; ++q) {
    while (k > 0 && needle[q] != needle[k]) k = fail[k];
    if (needle[q] == needle[k]) ++k;
    fail[q + 1] = k;
  }
  std::string done;
  std::vector<size_t> states;  // after each character of done
  done.reserve(text.size());
  states.reserve(text.size());
  std::string ahead;  // replacement characters still to read, the next one last
  size_t next = 0;    // in text, after ahead
  size_t length = text.size();
  size_t state = 0;
  while (!ahead.empty() || next < text.size()) {
    char c;
    if (!ahead.empty()) {
      c = ahead.back();
      ahead.pop_back();
    } else {
      c = text[next++];
    }
    const char f = fold(c);
    while (state > 0 && needle[state] != f) state = fail[state];
    if (needle[state] == f) ++state;
    done += c;
    states.push_back(state);
    if (state < m) continue;
    if (length - m + replacement.size() > MaxBlockText) return false;
    length = length - m + replacement.size();
    done.resize(done.size() - m);
    states.resize(states.size() - m);
    state = states.empty() ? 0 : states.back();
    ahead.append(replacement.rbegin(), replacement.rend());
  }
  text = std::move(done);
  return true;
}

}  // namespace

TVormObj* TVorm::ReplaceText(const TVormObj* after, const std::string& s, const std::string& replacement,
                             bool matchCase, bool* tooLong) {
  if (tooLong) *tooLong = false;
  TVormObj* e = FindText(after, s, matchCase);
  if (!e) return nullptr;
  const bool replaced = !ReplacementCycles(s, replacement, matchCase) &&
                        ReplaceAgainAndAgain(e->AsBlock()->Data.Text, matchCase ? s : AsciiLowerCase(s),
                                             replacement, matchCase);
  if (!replaced && tooLong) *tooLong = true;
  return e;
}

namespace {

// entries hold pointers, plain or owning.
template <typename Entries>
TRect BoundsOfBlocks(const Entries& entries) {
  TRect r{65535, 65535, 0, 0};
  for (const auto& e : entries) {
    if (!e->IsBlock()) continue;
    const TRect& b = e->AsBlock()->Data.Rect;
    r.Left = Min(r.Left, b.Left);
    r.Top = Min(r.Top, b.Top);
    r.Right = Max(r.Right, b.Right);
    r.Bottom = Max(r.Bottom, b.Bottom);
  }
  return r;
}

}  // namespace

TRect BlocksBounds(const std::vector<TVormObj*>& entries) { return BoundsOfBlocks(entries); }

TRect TVorm::GetBounds() const { return BoundsOfBlocks(Items); }

bool HasBlocks(const TVorm& vorm) {
  for (int i = 0; i < vorm.GetCount(); ++i)
    if (vorm.GetItem(i)->IsBlock()) return true;
  return false;
}

namespace {

void AddRowFor(ObjectListView& view, TVormObj* entry) {
  const Block& b = entry->AsBlock()->Data;
  view.AddRow({b.Text.substr(0, b.Text.find('\r')), b.Kind, b.Rect, entry});
}

bool HasRow(const TVormObj* entry) { return entry->IsBlock() && entry->AsBlock()->Data.Kind != bkPoint; }

}  // namespace

void TVorm::FillListView() {
  if (!ListView || !ListView->IsVisible()) return;
  ObjectListUpdate update(ListView);
  ListView->ClearRows();
  for (const auto& e : Items)
    if (HasRow(e.get())) AddRowFor(*ListView, e.get());
}

void TVorm::AddListItem(TVormObj* entry) {
  if (ListView && HasRow(entry)) AddRowFor(*ListView, entry);
}

void TVorm::AddCopy(const TVorm& source, TPoint offset, std::vector<TVormObj*>* selected) {
  if (source.GetCount() == 0) return;
  const std::vector<TVormObj*> mapped = CopyEntries(source, offset);
  if (selected) {
    selected->clear();
    for (TVormObj* m : mapped)
      if (m) selected->push_back(m);
  }
}

std::vector<TVormObj*> TVorm::CopyEntries(const TVorm& source, TPoint offset) {
  ObjectListUpdate update(ListView);
  EntryNumbers numbers(source.Items.size());
  for (int i = 0; i < source.GetCount(); ++i) numbers.Insert(source.Items[i].get(), i);
  std::vector<TVormObj*> mapped;
  mapped.reserve(source.GetCount());
  Items.reserve(Items.size() + source.Items.size());
  // The copy of an end copied before the link at index i, or null.
  auto copyOf = [&](const TVormObj* end, int i) -> TVormObj* {
    const int at = numbers.Find(end);
    return at >= 0 && at < i ? mapped[at] : nullptr;
  };
  for (int i = 0; i < source.GetCount(); ++i) {
    const TVormObj* e = source.Items[i].get();
    TVormObj* copy = nullptr;
    if (e->IsBlock()) {
      Block b = e->AsBlock()->Data;
      TPoint topLeft = AddPoints({b.Rect.Left, b.Rect.Top}, offset);
      TPoint bottomRight = AddPoints({b.Rect.Right, b.Rect.Bottom}, offset);
      b.Rect = {topLeft.X, topLeft.Y, bottomRight.X, bottomRight.Y};
      copy = GetItem(Add(TVormItem::OfBlock(std::move(b))));
    } else {
      Link l = e->AsLink()->Data;
      TVormObj* end1 = copyOf(l.End1, i);
      TVormObj* end2 = copyOf(l.End2, i);
      if (end1 && end2) {
        l.End1 = end1;
        l.End2 = end2;
        copy = GetItem(Add(TVormItem::OfLink(l)));
      }
    }
    mapped.push_back(copy);
  }
  return mapped;
}

namespace {

// Where a link end on a block of the new kind goes so that it stays on the new outline.
TPoint Refit(TPoint p, uint8_t kind) {
  const long double x = p.X, y = p.Y;
  switch (kind) {
    case bkSquare:
    case bkProcess:
      if (p.X == 0 || p.X == 65535 || p.Y == 0 || p.Y == 65535) return p;
      return {p.X <= 32767 ? 0 : 65535, p.Y};
    case bkEllipse: {
      long double dx = x - 32767, dy = y - 32767;
      long double d = std::sqrt(dx * dx + dy * dy);
      if (std::fabs(d - 32767) <= 2) return p;
      long double s = std::sqrt(x * (65535 - x));
      return {p.X, static_cast<int32_t>(Trunc(p.Y > 32767 ? 32767 + s : 32767 - s))};
    }
    case bkRhomb: {
      int32_t off = std::abs(p.X - 32767);
      return {p.X, p.Y < 32767 ? off : 65535 - off};
    }
    case bkParallelogram:
      if (p.X < 10923 && p.Y != 65535) return {p.X, 65535 - 6 * p.X};
      if (p.X > 54612 && p.Y != 0) return {p.X, 65535 - 6 * (p.X - 54612)};
      if (p.X >= 10923 && p.X <= 54612) return {p.X, p.Y > 32767 ? 65535 : 0};
      return p;
    case bkComment: {
      TPoint r{Min(6553, p.X), p.Y};
      if (r.X != 0) r.Y = p.Y < 32767 ? 0 : 65535;
      return r;
    }
    case bkDocument:
      if (p.X == 0 || p.Y == 0 || (p.X == 65535 && p.Y <= 49151)) return p;
      return {p.X, static_cast<int32_t>(Trunc(65535 - 0.25L * x + 4095 * std::sin(2 * x * 3.14159265358979323846264338327950288L / 65535)))};
    case bkPage:
      if (p.Y >= 43690) return {p.X, static_cast<int32_t>(Trunc(65535 - 2 * std::fabs(x - 32767) / 3))};
      if (p.Y != 0) return {p.X < 32767 ? 0 : 65535, p.Y};
      return p;
    default:
      return p;
  }
}

}  // namespace

RemovedEntries TVorm::SetBlockKind(TVormObj* entry, uint8_t newKind) { return SetBlockKinds({entry}, newKind); }

// One pass over the links serves every block: a link's end on a block is refitted once for each
// time the block is named, and only its first end when both ends are on the same block.
RemovedEntries TVorm::SetBlockKinds(const std::vector<TVormObj*>& blocks, uint8_t newKind) {
  if (newKind == bkPoint) return {};
  EntryNumbers numbers(blocks.size());
  std::vector<TVormObj*> changing;
  std::vector<int> times;
  for (TVormObj* e : blocks) {
    if (!e || !e->IsBlock() || e->AsBlock()->Data.Kind == bkPoint) continue;
    int k = numbers.Find(e);
    if (k < 0) {
      k = static_cast<int>(changing.size());
      numbers.Insert(e, k);
      changing.push_back(e);
      times.push_back(0);
    }
    ++times[k];
  }
  if (changing.empty()) return {};
  RemovedEntries removed;
  if (newKind == bkText) {
    // Links and Points are all a removal takes, so every block here stays.
    std::vector<const TVormObj*> links;
    for (const auto& e : Items)
      if (e->IsLink() && (numbers.Contains(e->AsLink()->Data.End1) || numbers.Contains(e->AsLink()->Data.End2)))
        links.push_back(e.get());
    if (!links.empty()) removed = RemoveCascade(std::move(links));
  } else {
    auto refit = [newKind](TPoint& pos, int count) {
      for (int t = 0; t < count; ++t) {
        const TPoint p = Refit(pos, newKind);
        pos = {ClampCoord(p.X), ClampCoord(p.Y)};
      }
    };
    for (const auto& e : Items) {
      if (!e->IsLink()) continue;
      Link& l = e->AsLink()->Data;
      if (const int k = numbers.Find(l.End1); k >= 0) refit(l.Pos1, times[k]);
      if (l.End2 == l.End1) continue;
      if (const int k = numbers.Find(l.End2); k >= 0) refit(l.Pos2, times[k]);
    }
  }
  for (TVormObj* e : changing) e->AsBlock()->Data.Kind = newKind;
  GeometryChanged();
  return removed;
}

bool TVorm::CanAttach(const TVormObj* link, const TVormObj* target) const {
  if (!target || !target->IsLink()) return true;
  // Walk down from target through the links it hangs on; meeting link closes a cycle.
  std::unordered_set<const TVormObj*> seen;
  std::vector<const TVormObj*> work{target};
  while (!work.empty()) {
    const TVormObj* e = work.back();
    work.pop_back();
    if (e == link) return false;
    if (!e || !e->IsLink() || !seen.insert(e).second) continue;
    work.push_back(e->AsLink()->Data.End1);
    work.push_back(e->AsLink()->Data.End2);
  }
  return true;
}
