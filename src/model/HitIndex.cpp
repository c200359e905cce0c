#include "HitIndex.h"

#include "EntryNumbers.h"
#include "HitShapes.h"
#include "LinkPoints.h"
#include "Vorm.h"

#include <limits>
#include <numeric>
#include <utility>

namespace {

// Hit layer: of the entries made at once, those that cover at most 64 cells of 256 units are
// listed there, those over at most 16 cells of 2,048 units there, and the rest in cells of 8,192
// units, so that a long link is listed in few cells and the layer is made quickly; the entries
// that came or moved since go in cells of 1,024 units. An entry over more than 1,024 cells is
// tried everywhere. View layer: cells of 1,024 units, an entry over more than 8 by 8 of them
// tried everywhere.
constexpr int kHitFineShift = 8, kHitMiddleShift = 11, kHitCoarseShift = 13, kHitExtraShift = 10;
constexpr int64_t kHitFineCells = 64, kHitMiddleCells = 16, kHitMaxCells = 1024;
constexpr int kViewShift = 10;
constexpr int64_t kViewMaxCells = 64;

// Moves of more slots than this at once list the extra parts anew.
constexpr size_t kBatch = 64;

// Scans of every slot that cost about as much as making a layer.
constexpr int64_t kScansForALayer = 16;

// List places two apart in key; inserts between two places halve the gap.
constexpr int64_t kKeyGap = int64_t{1} << 32;

// All a point hit test looks at in a block: its kind and rectangle.
bool SameOutline(const Block& a, const Block& b) {
  return a.Kind == b.Kind && a.Rect.Left == b.Rect.Left && a.Rect.Top == b.Rect.Top && a.Rect.Right == b.Rect.Right &&
         a.Rect.Bottom == b.Rect.Bottom;
}

// The last block seen of each outline, by its number: open addressing on a few bytes a block, no
// node to allocate per entry.
class OutlineTable {
public:
  explicit OutlineTable(size_t expected) {
    size_t size = 64;
    while (size < 2 * expected) size *= 2;
    FCells.assign(size, {-1, -1});
  }
  // The number of the last block of block's outline given to Note, -1 for none; block becomes the
  // last, as number.
  template <typename BlockOf>
  int Note(const Block& block, int number, BlockOf blockOf) {
    uint64_t h = block.Kind;
    for (int32_t v : {block.Rect.Left, block.Rect.Top, block.Rect.Right, block.Rect.Bottom})
      h = (h ^ static_cast<uint32_t>(v)) * 0x9E3779B97F4A7C15ull;
    for (size_t i = (h ^ (h >> 29)) & (FCells.size() - 1);; i = (i + 1) & (FCells.size() - 1)) {
      auto& [first, last] = FCells[i];
      if (first < 0) {
        first = last = number;
        return -1;
      }
      if (SameOutline(blockOf(first), block)) return std::exchange(last, number);
    }
  }

private:
  std::vector<std::pair<int, int>> FCells;  // the first and the last block of an outline
};

}  // namespace

THitIndex::Grid::Grid(LayerKind kind, std::vector<Level> levels, int extraShift, int64_t extraMaxCells)
    : Kind(kind),
      Levels(std::move(levels)),
      ExtraShift(extraShift),
      ExtraSide(1 << (16 - extraShift)),
      ExtraMaxCells(extraMaxCells),
      ExtraCells(static_cast<size_t>(ExtraSide) * ExtraSide) {}

void THitIndex::Grid::Empty() {
  for (Level& level : Levels) level.Slots.clear();
  Wide.clear();
  BaseSlots = 0;
  for (std::vector<int>& cell : ExtraCells) cell.clear();
  ExtraWide.clear();
  ExtraSlots.clear();
  Deferred = false;
  StaleCount = 0;
  Shadowed.clear();
  ShadowNext.clear();
}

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
  return BoxMeetsArea(s.Entry->IsBlock() ? s.Entry->AsBlock()->Data.Rect : TRect{s.End1.X, s.End1.Y, s.End2.X, s.End2.Y},
                      area);
}

const THitIndex::Grid& THitIndex::Layer(const TVorm& vorm, std::unique_ptr<Grid>& layer, LayerKind kind) {
  if (!layer) {
    std::unique_ptr<Grid>& spare = kind == kHitLayer ? FSpareHit : FSpareView;
    if (spare) {
      layer = std::move(spare);
      layer->Empty();
    } else if (kind == kHitLayer)
      layer = std::make_unique<Grid>(kind,
                                     std::vector<Level>{{kHitFineShift, kHitFineCells},
                                                        {kHitMiddleShift, kHitMiddleCells},
                                                        {kHitCoarseShift, kHitMaxCells}},
                                     kHitExtraShift, kHitMaxCells);
    else
      layer = std::make_unique<Grid>(kind, std::vector<Level>{{kViewShift, kViewMaxCells}}, kViewShift, kViewMaxCells);
    Make(vorm, *layer);
  }
  return *layer;
}

bool THitIndex::Footprint(const TVorm& vorm, LayerKind kind, int slot, int shift, int64_t maxCells,
                          std::vector<Column>& columns) const {
  const int side = 1 << (16 - shift);
  auto coord = [&](int64_t v) { return static_cast<int>(std::clamp<int64_t>(v >> shift, 0, side - 1)); };
  const size_t from = columns.size();
  const Slot& s = FSlots[slot];
  auto box = [&](int64_t left, int64_t top, int64_t right, int64_t bottom) {
    const int x0 = coord(left), x1 = coord(right), y0 = coord(top), y1 = coord(bottom);
    if (static_cast<int64_t>(x1 - x0 + 1) * (y1 - y0 + 1) > maxCells) return false;
    for (int x = x0; x <= x1; ++x) columns.push_back({x, y0, y1});
    return true;
  };
  if (kind == kViewLayer) {
    TRect r = s.Entry->IsBlock() ? s.Entry->AsBlock()->Data.Rect : TRect{s.End1.X, s.End1.Y, s.End2.X, s.End2.Y};
    return box(std::min(r.Left, r.Right), std::min(r.Top, r.Bottom), std::max(r.Left, r.Right),
               std::max(r.Top, r.Bottom));
  }
  if (s.Entry->IsBlock()) {
    const Block& b = s.Entry->AsBlock()->Data;
    const Reach r = BlockReach(b, UserBlockOf(b, vorm.UserBlockList));
    return box(r.Left, r.Top, r.Right, r.Bottom);
  }
  // A long slanted link passes through far fewer cells than its box holds, but through a
  // staircase of them from corner to corner; one that needs more than maxCells is not measured.
  const Reach whole = LinkReach(s.End1, s.End2);
  if (coord(whole.Right) - coord(whole.Left) + coord(whole.Bottom) - coord(whole.Top) + 1 > maxCells) return false;
  const LinkColumns band(s.End1, s.End2, whole);
  int64_t cells = 0;
  for (int x = coord(whole.Left); x <= coord(whole.Right); ++x) {
    // The edge columns reach on beyond the plane.
    const int64_t left = x == 0 ? std::numeric_limits<int32_t>::min() : int64_t{x} << shift;
    const int64_t right = x == side - 1 ? std::numeric_limits<int32_t>::max() : ((int64_t{x} + 1) << shift) - 1;
    const Reach r = band.Over(left, right);
    if (r.Left > r.Right || r.Top > r.Bottom) continue;
    columns.push_back({x, coord(r.Top), coord(r.Bottom)});
    cells += columns.back().Y1 - columns.back().Y0 + 1;
    if (cells > maxCells) {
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
  // Hit layer: blocks piled up on one rectangle are listed once.
  int blocks = 0;
  if (g.Kind == kHitLayer)
    for (int slot : FSlotAt) blocks += FSlots[slot].Entry->IsBlock();
  OutlineTable lastOfOutline(blocks);
  if (g.Kind == kHitLayer) {
    g.Shadowed.assign(g.BaseSlots, 0);
    g.ShadowNext.assign(g.BaseSlots, -1);
  }
  g.Listings.resize(g.Levels.size());
  for (Grid::Listing& l : g.Listings) l.Columns.clear(), l.Slots.clear(), l.First.clear();
  for (int place = 0; place < count; ++place) {
    const int slot = FSlotAt[place];
    const TVormObj* e = FSlots[slot].Entry;
    if (g.Kind == kHitLayer && e->IsBlock()) {
      const int before = lastOfOutline.Note(e->AsBlock()->Data, slot, [&](int other) -> const Block& {
        return FSlots[other].Entry->AsBlock()->Data;
      });
      if (before >= 0) {
        // The earlier block of this outline answers every test first; this one follows it.
        g.ShadowNext[before] = slot;
        g.Shadowed[slot] = 1;
        if (g.Shadowed[before] == 0) g.Shadowed[before] = 2;
        continue;
      }
    }
    size_t k = 0;
    for (; k < g.Levels.size(); ++k) {
      Grid::Listing& l = g.Listings[k];
      const size_t first = l.Columns.size();
      if (Footprint(vorm, g.Kind, slot, g.Levels[k].Shift, g.Levels[k].MaxCells, l.Columns)) {
        l.Slots.push_back(slot);
        l.First.push_back(first);
        break;
      }
    }
    if (k == g.Levels.size()) g.Wide.push_back(slot);
  }
  for (size_t k = 0; k < g.Levels.size(); ++k) {
    Level& level = g.Levels[k];
    const Grid::Listing& l = g.Listings[k];
    level.Start.assign(static_cast<size_t>(level.Side) * level.Side + 1, 0);
    for (const Column& c : l.Columns)
      for (int y = c.Y0; y <= c.Y1; ++y) ++level.Start[y * level.Side + c.X + 1];
    for (size_t c = 1; c < level.Start.size(); ++c) level.Start[c] += level.Start[c - 1];
    level.Slots.resize(level.Start.back());
    std::vector<int>& fill = g.Fill;
    fill.assign(level.Start.begin(), level.Start.end() - 1);
    for (size_t i = 0; i < l.Slots.size(); ++i) {
      const size_t end = i + 1 < l.Slots.size() ? l.First[i + 1] : l.Columns.size();
      for (size_t c = l.First[i]; c < end; ++c)
        for (int y = l.Columns[c].Y0; y <= l.Columns[c].Y1; ++y)
          level.Slots[fill[y * level.Side + l.Columns[c].X]++] = l.Slots[i];
    }
  }
}

std::vector<int>::iterator THitIndex::PlaceIn(std::vector<int>& list, int slot) const {
  return std::lower_bound(list.begin(), list.end(), slot, [&](int a, int b) {
    return FSlots[a].Key != FSlots[b].Key ? FSlots[a].Key < FSlots[b].Key : a < b;
  });
}

void THitIndex::PutExtra(const TVorm& vorm, Grid& g, int slot, std::vector<int>& spots, std::vector<Column>& columns,
                         bool last) {
  auto put = [&](std::vector<int>& list) {
    if (last)
      list.push_back(slot);
    else
      list.insert(PlaceIn(list, slot), slot);
  };
  columns.clear();
  if (!Footprint(vorm, g.Kind, slot, g.ExtraShift, g.ExtraMaxCells, columns)) {
    put(g.ExtraWide);
    spots.push_back(-1);
    return;
  }
  for (const Column& c : columns)
    for (int y = c.Y0; y <= c.Y1; ++y) {
      const int cell = y * g.ExtraSide + c.X;
      put(g.ExtraCells[cell]);
      spots.push_back(cell);
    }
}

void THitIndex::ListExtra(const TVorm& vorm, Grid& g, int slot) {
  std::vector<int>& spots = g.ExtraSlots[slot];
  if (g.Deferred) return;
  std::vector<Column> columns;
  PutExtra(vorm, g, slot, spots, columns, false);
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
  for (int slot : slots) PutExtra(vorm, g, slot, g.ExtraSlots[slot], columns, true);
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
    // The next block still on this rectangle leads the rest of the chain; those that left it
    // since are passed over.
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

void THitIndex::Drop(std::unique_ptr<Grid>& layer) {
  if (layer) (layer->Kind == kHitLayer ? FSpareHit : FSpareView) = std::move(layer);
}

void THitIndex::Forget(const TVorm& vorm, std::unique_ptr<Grid>& layer, int slot, bool moved) {
  if (!layer) return;
  Leave(vorm, *layer, slot);
  if (moved) ListExtra(vorm, *layer, slot);
  if (layer->Worn()) Drop(layer);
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
      if ((*layer)->Worn()) Drop(*layer);
    }
}

void THitIndex::Removed(const TVorm& vorm, const std::vector<int>& places) {
  // All go first, so that none of them is listed in the stead of another.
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

void THitIndex::Moved(const TVorm& vorm, const std::vector<int>& places, const EntryNumbers& hungOn) {
  // Many moves at once: the layers are dropped, to be made anew after some scans. Some hundreds:
  // their extra parts are made anew once all are measured, which costs less than placing each
  // slot in its cells one by one.
  if (places.size() * 4 > FSlotAt.size()) {
    Drop(FHit), Drop(FView);
    FHitScans = FViewScans = kScansForALayer * static_cast<int64_t>(FSlotAt.size());
  }
  const bool batch = places.size() > kBatch;
  for (Grid* g : {FHit.get(), FView.get()})
    if (g) g->Deferred = batch;
  // Moved links are measured in list order, so a chain of them is followed once; a link on a
  // link not yet measured here is measured by itself.
  EntryNumbers settled;  // the slots of links measured here that links hang on
  for (int place : places) {
    const int slot = FSlotAt[place];
    Slot& s = FSlots[slot];
    if (s.Entry->IsLink()) {
      const Link& l = s.Entry->AsLink()->Data;
      bool known = true;
      auto endOf = [&](const TVormObj* end, TPoint pos) {
        if (end && end->IsLink()) {
          if (const int on = settled.Find(end); on >= 0) return OnLink(FSlots[on].End1, FSlots[on].End2, pos);
          known = false;
        }
        return vorm.EndPoint(pos, end);
      };
      s.End1 = endOf(l.End1, l.Pos1);
      s.End2 = endOf(l.End2, l.Pos2);
      if (known && hungOn.Contains(s.Entry)) settled.Insert(s.Entry, slot);
    }
    Forget(vorm, FHit, slot, true);
    Forget(vorm, FView, slot, true);
  }
  for (Grid* g : {FHit.get(), FView.get()})
    if (g && g->Deferred) RelistExtra(vorm, *g);
}
