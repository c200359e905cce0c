#include "HitIndex.h"

#include "HitShapes.h"
#include "LinkPoints.h"
#include "Vorm.h"

#include <limits>
#include <numeric>

namespace {

// Hit layer: cells of 256 units for the grid made at once, of 1,024 units for the entries that
// came or moved since; an entry that covers more cells is tried everywhere. View layer: cells of
// 1,024 units, an entry over more than 8 by 8 of them tried everywhere. The cells along each axis
// cover 0..65535, the edge cells take the rest.
constexpr int kHitShift = 8, kHitExtraShift = 10, kViewShift = 10;
constexpr int64_t kHitMaxCells = 1024, kViewMaxCells = 64;

// Moves of more slots than this at once list the extra parts anew.
constexpr size_t kBatch = 64;

// List places two apart in key; inserts between two places halve the gap.
constexpr int64_t kKeyGap = int64_t{1} << 32;

bool IsPointBlock(const TVormObj* e) { return e && e->IsBlock() && e->AsBlock()->Data.Kind == bkPoint; }

// What a point hit test looks at: a block's kind and rectangle, a link's end points and whether
// they lie on Point blocks.
struct Outline {
  int32_t Kind, A, B, C, D;
  friend bool operator==(const Outline&, const Outline&) = default;
};

struct OutlineHash {
  size_t operator()(const Outline& o) const {
    uint64_t h = static_cast<uint32_t>(o.Kind);
    for (int32_t v : {o.A, o.B, o.C, o.D}) h = (h ^ static_cast<uint32_t>(v)) * 0x9E3779B97F4A7C15ull;
    return static_cast<size_t>(h ^ (h >> 29));
  }
};

}  // namespace

THitIndex::Grid::Grid(LayerKind kind, int shift, int extraShift)
    : Kind(kind),
      Shift(shift),
      Side(1 << (16 - shift)),
      ExtraShift(extraShift),
      ExtraSide(1 << (16 - extraShift)),
      ExtraCells(static_cast<size_t>(ExtraSide) * ExtraSide) {}

bool THitIndex::Grid::Worn() const {
  return static_cast<size_t>(StaleCount) + ExtraSlots.size() > BaseSlots / 4 + 256;
}

THitIndex::THitIndex(const TVorm& vorm) {
  const int count = vorm.GetCount();
  FSlots.resize(count);
  FSlotAt.resize(count);
  std::iota(FSlotAt.begin(), FSlotAt.end(), 0);
  // A pass over every link measures each end point once.
  TLinkPoints points(vorm);
  for (int i = 0; i < count; ++i) {
    Slot& s = FSlots[i];
    s.Entry = vorm.GetItem(i);
    s.Key = i * kKeyGap;
    if (s.Entry->IsLink()) s.End1 = points.End1(i), s.End2 = points.End2(i);
  }
}

THitIndex::~THitIndex() = default;

bool THitIndex::Meets(const Slot& s, const TRect& area) {
  TRect r;
  if (s.Entry->IsBlock())
    r = s.Entry->AsBlock()->Data.Rect;
  else
    r = {s.End1.X, s.End1.Y, s.End2.X, s.End2.Y};
  return std::min(r.Left, r.Right) <= area.Right && std::max(r.Left, r.Right) >= area.Left &&
         std::min(r.Top, r.Bottom) <= area.Bottom && std::max(r.Top, r.Bottom) >= area.Top;
}

const THitIndex::Grid& THitIndex::Layer(const TVorm& vorm, std::unique_ptr<Grid>& layer, LayerKind kind) {
  if (!layer) {
    layer = kind == kHitLayer ? std::make_unique<Grid>(kind, kHitShift, kHitExtraShift)
                              : std::make_unique<Grid>(kind, kViewShift, kViewShift);
    Make(vorm, *layer);
  }
  return *layer;
}

bool THitIndex::Footprint(const TVorm& vorm, const Grid& g, int slot, int shift, std::vector<Column>& columns) const {
  const int side = 1 << (16 - shift);
  auto coord = [&](int64_t v) { return static_cast<int>(std::clamp<int64_t>(v >> shift, 0, side - 1)); };
  const size_t from = columns.size();
  const Slot& s = FSlots[slot];
  auto box = [&](int64_t left, int64_t top, int64_t right, int64_t bottom, int64_t most) {
    const int x0 = coord(left), x1 = coord(right), y0 = coord(top), y1 = coord(bottom);
    if (static_cast<int64_t>(x1 - x0 + 1) * (y1 - y0 + 1) > most) return false;
    for (int x = x0; x <= x1; ++x) columns.push_back({x, y0, y1});
    return true;
  };
  if (g.Kind == kViewLayer) {
    TRect r = s.Entry->IsBlock() ? s.Entry->AsBlock()->Data.Rect : TRect{s.End1.X, s.End1.Y, s.End2.X, s.End2.Y};
    return box(std::min(r.Left, r.Right), std::min(r.Top, r.Bottom), std::max(r.Left, r.Right),
               std::max(r.Top, r.Bottom), kViewMaxCells);
  }
  if (s.Entry->IsBlock()) {
    const Block& b = s.Entry->AsBlock()->Data;
    const Reach r = BlockReach(b, UserBlockOf(b, vorm.UserBlockList));
    return box(r.Left, r.Top, r.Right, r.Bottom, kHitMaxCells);
  }
  // A long slanted link passes through far fewer cells than its box holds.
  const Reach whole = LinkReach(s.End1, s.End2);
  int64_t cells = 0;
  for (int x = coord(whole.Left); x <= coord(whole.Right); ++x) {
    // The edge columns reach on beyond the plane.
    const int64_t left = x == 0 ? std::numeric_limits<int32_t>::min() : int64_t{x} << shift;
    const int64_t right = x == side - 1 ? std::numeric_limits<int32_t>::max() : ((int64_t{x} + 1) << shift) - 1;
    const Reach r = LinkReachOver(s.End1, s.End2, whole, left, right);
    if (r.Left > r.Right || r.Top > r.Bottom) continue;
    columns.push_back({x, coord(r.Top), coord(r.Bottom)});
    cells += columns.back().Y1 - columns.back().Y0 + 1;
    if (cells > kHitMaxCells) {
      columns.resize(from);
      return false;
    }
  }
  return true;
}

void THitIndex::Make(const TVorm& vorm, Grid& g) const {
  const int count = static_cast<int>(FSlotAt.size());
  g.BaseSlots = FSlots.size();
  g.Stale.assign(g.BaseSlots, 0);
  g.CellStart.assign(static_cast<size_t>(g.Side) * g.Side + 1, 0);
  std::unordered_map<Outline, int, OutlineHash> lastOfOutline;
  if (g.Kind == kHitLayer) {
    g.Shadowed.assign(g.BaseSlots, 0);
    g.ShadowNext.assign(g.BaseSlots, -1);
    lastOfOutline.reserve(count);
  }
  std::vector<Column> columns;
  std::vector<int> listed;  // slots in list order with their columns from first[k] on
  std::vector<size_t> first;
  for (int place = 0; place < count; ++place) {
    const int slot = FSlotAt[place];
    const Slot& s = FSlots[slot];
    if (g.Kind == kHitLayer) {
      Outline o;
      if (s.Entry->IsBlock()) {
        const Block& b = s.Entry->AsBlock()->Data;
        o = {b.Kind, b.Rect.Left, b.Rect.Top, b.Rect.Right, b.Rect.Bottom};
      } else {
        const Link& l = s.Entry->AsLink()->Data;
        o = {256 + IsPointBlock(l.End1) + 2 * IsPointBlock(l.End2), s.End1.X, s.End1.Y, s.End2.X, s.End2.Y};
      }
      auto [it, fresh] = lastOfOutline.try_emplace(o, slot);
      if (!fresh) {
        // The earlier slot of this outline answers every test first; this one follows it.
        g.ShadowNext[it->second] = slot;
        g.Shadowed[slot] = 1;
        if (g.Shadowed[it->second] == 0) g.Shadowed[it->second] = 2;
        it->second = slot;
        continue;
      }
    }
    first.push_back(columns.size());
    if (Footprint(vorm, g, slot, g.Shift, columns))
      listed.push_back(slot);
    else
      g.Wide.push_back(slot), listed.push_back(-1);
  }
  first.push_back(columns.size());
  for (const Column& c : columns)
    for (int y = c.Y0; y <= c.Y1; ++y) ++g.CellStart[y * g.Side + c.X + 1];
  for (size_t c = 1; c < g.CellStart.size(); ++c) g.CellStart[c] += g.CellStart[c - 1];
  g.Cells.resize(g.CellStart.back());
  std::vector<int> fill(g.CellStart.begin(), g.CellStart.end() - 1);
  for (size_t k = 0; k < listed.size(); ++k)
    for (size_t c = first[k]; c < first[k + 1]; ++c)
      for (int y = columns[c].Y0; y <= columns[c].Y1; ++y) g.Cells[fill[y * g.Side + columns[c].X]++] = listed[k];
}

std::vector<int>::iterator THitIndex::PlaceIn(std::vector<int>& list, int slot) const {
  return std::lower_bound(list.begin(), list.end(), slot, [&](int a, int b) {
    return FSlots[a].Key != FSlots[b].Key ? FSlots[a].Key < FSlots[b].Key : a < b;
  });
}

void THitIndex::ListExtra(const TVorm& vorm, Grid& g, int slot) {
  std::vector<int>& spots = g.ExtraSlots[slot];
  if (g.Deferred) return;
  std::vector<Column> columns;
  auto insert = [&](std::vector<int>& list) { list.insert(PlaceIn(list, slot), slot); };
  if (!Footprint(vorm, g, slot, g.ExtraShift, columns)) {
    insert(g.ExtraWide);
    spots.push_back(-1);
    return;
  }
  for (const Column& c : columns)
    for (int y = c.Y0; y <= c.Y1; ++y) {
      const int cell = y * g.ExtraSide + c.X;
      insert(g.ExtraCells[cell]);
      spots.push_back(cell);
    }
}

void THitIndex::UnlistExtra(Grid& g, int slot) {
  auto it = g.ExtraSlots.find(slot);
  if (it == g.ExtraSlots.end()) return;
  if (!g.Deferred)
    for (int cell : it->second) {
      std::vector<int>& list = cell < 0 ? g.ExtraWide : g.ExtraCells[cell];
      list.erase(PlaceIn(list, slot));
    }
  g.ExtraSlots.erase(it);
}

void THitIndex::RelistExtra(const TVorm& vorm, Grid& g) {
  g.Deferred = false;
  for (std::vector<int>& cell : g.ExtraCells) cell.clear();
  g.ExtraWide.clear();
  std::vector<int> slots;
  slots.reserve(g.ExtraSlots.size());
  for (auto& [slot, spots] : g.ExtraSlots) {
    slots.push_back(slot);
    spots.clear();
  }
  // In key order each slot goes at the end of its lists.
  std::sort(slots.begin(), slots.end(), [&](int a, int b) { return FSlots[a].Key < FSlots[b].Key; });
  std::vector<Column> columns;
  for (int slot : slots) {
    std::vector<int>& spots = g.ExtraSlots[slot];
    columns.clear();
    if (!Footprint(vorm, g, slot, g.ExtraShift, columns)) {
      g.ExtraWide.push_back(slot);
      spots.push_back(-1);
      continue;
    }
    for (const Column& c : columns)
      for (int y = c.Y0; y <= c.Y1; ++y) {
        const int cell = y * g.ExtraSide + c.X;
        g.ExtraCells[cell].push_back(slot);
        spots.push_back(cell);
      }
  }
}

void THitIndex::Leave(const TVorm& vorm, Grid& g, int slot) {
  UnlistExtra(g, slot);
  const size_t s = static_cast<size_t>(slot);
  if (s < g.BaseSlots && !g.Stale[s]) {
    g.Stale[s] = 1;
    ++g.StaleCount;
  }
  if (s >= g.Shadowed.size()) return;
  if (g.Shadowed[s] == 2) {
    // The next slot still of this outline leads the rest of the chain; those that left it since
    // are passed over.
    int next = g.ShadowNext[s];
    while (next >= 0 && (g.Shadowed[next] != 1 || !FSlots[next].Entry)) next = g.ShadowNext[next];
    if (next >= 0) {
      g.Shadowed[next] = g.ShadowNext[next] >= 0 ? 2 : 0;
      ListExtra(vorm, g, next);
    }
    g.ShadowNext[s] = -1;
  }
  g.Shadowed[s] = 0;
}

void THitIndex::Forget(const TVorm& vorm, std::unique_ptr<Grid>& layer, int slot, bool moved) {
  if (!layer) return;
  Leave(vorm, *layer, slot);
  if (moved) ListExtra(vorm, *layer, slot);
  if (layer->Worn()) layer.reset();
}

void THitIndex::Renumber() {
  // Every slot, removed ones too, keeps its order among all, so every list stays ascending.
  std::vector<int> order(FSlots.size());
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(), [&](int a, int b) {
    return FSlots[a].Key != FSlots[b].Key ? FSlots[a].Key < FSlots[b].Key : a < b;
  });
  for (size_t k = 0; k < order.size(); ++k) FSlots[order[k]].Key = static_cast<int64_t>(k) * kKeyGap;
}

int64_t THitIndex::KeyBetween(int before, int after) {
  const bool hasBefore = before >= 0, hasAfter = after < static_cast<int>(FSlotAt.size());
  const int64_t lo = hasBefore ? FSlots[FSlotAt[before]].Key : 0, hi = hasAfter ? FSlots[FSlotAt[after]].Key : 0;
  if (!hasBefore && !hasAfter) return 0;
  if (!hasAfter && lo < INT64_MAX - kKeyGap) return lo + kKeyGap;
  if (!hasBefore && hi > INT64_MIN + kKeyGap) return hi - kKeyGap;
  if (hasBefore && hasAfter && hi - lo >= 2) return lo + (hi - lo) / 2;
  // Renumbered, neighbours stand a whole gap apart.
  Renumber();
  return KeyBetween(before, after);
}

void THitIndex::Inserted(const TVorm& vorm, int index) {
  Slot s;
  s.Entry = vorm.GetItem(index);
  s.Key = KeyBetween(index - 1, index);
  if (s.Entry->IsLink()) {
    const Link& l = s.Entry->AsLink()->Data;
    s.End1 = vorm.EndPoint(l.Pos1, l.End1);
    s.End2 = vorm.EndPoint(l.Pos2, l.End2);
  }
  const int slot = static_cast<int>(FSlots.size());
  FSlots.push_back(s);
  FSlotAt.insert(FSlotAt.begin() + index, slot);
  for (std::unique_ptr<Grid>* layer : {&FHit, &FView})
    if (*layer) {
      ListExtra(vorm, **layer, slot);
      if ((*layer)->Worn()) layer->reset();
    }
}

void THitIndex::Removed(const TVorm& vorm, const std::vector<int>& places) {
  // All go first, so that none of them leads a chain of its outline afterwards.
  for (int place : places) {
    FSlots[FSlotAt[place]].Entry = nullptr;
    ++FDead;
  }
  for (int place : places) {
    Forget(vorm, FHit, FSlotAt[place], false);
    Forget(vorm, FView, FSlotAt[place], false);
  }
  size_t kept = 0, next = 0;
  for (size_t place = 0; place < FSlotAt.size(); ++place) {
    if (next < places.size() && static_cast<size_t>(places[next]) == place) {
      ++next;
      continue;
    }
    FSlotAt[kept++] = FSlotAt[place];
  }
  FSlotAt.resize(kept);
}

void THitIndex::Moved(const TVorm& vorm, const std::vector<int>& places) {
  // Many moves at once: the layers are made anew when next asked. Some hundreds: their extra
  // parts are made anew once all are measured, which costs less than placing each slot in its
  // cells one by one.
  if (places.size() * 4 > FSlotAt.size()) FHit.reset(), FView.reset();
  const bool batch = places.size() > kBatch;
  for (Grid* g : {FHit.get(), FView.get()})
    if (g) g->Deferred = batch;
  // Moved links are measured in list order, so a chain of them is followed once; a link on a
  // link not yet measured here is measured by itself.
  std::unordered_map<const TVormObj*, std::pair<TPoint, TPoint>> settled;
  for (int place : places) {
    const int slot = FSlotAt[place];
    Slot& s = FSlots[slot];
    if (s.Entry->IsLink()) {
      const Link& l = s.Entry->AsLink()->Data;
      bool known = true;
      auto endOf = [&](const TVormObj* end, TPoint pos) {
        if (end && end->IsLink()) {
          if (auto it = settled.find(end); it != settled.end()) return OnLink(it->second.first, it->second.second, pos);
          known = false;
        }
        return vorm.EndPoint(pos, end);
      };
      s.End1 = endOf(l.End1, l.Pos1);
      s.End2 = endOf(l.End2, l.Pos2);
      if (known) settled[s.Entry] = {s.End1, s.End2};
    }
    Forget(vorm, FHit, slot, true);
    Forget(vorm, FView, slot, true);
  }
  for (Grid* g : {FHit.get(), FView.get()})
    if (g && g->Deferred) RelistExtra(vorm, *g);
}
