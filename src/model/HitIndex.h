// Grids over the plane that list, cell by cell, a diagram's entries: one the entries a point hit
// test can find there, one those whose rectangle (a link's: the box of its end points) meets the
// cell, for walks over an area. The diagram tells the index of every entry that comes, goes or
// moves, so neither is made again after an edit.
#pragma once
#include "Geometry.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class EntryNumbers;
class TVorm;
class TVormObj;

class THitIndex {
public:
  // Takes the diagram as it stands; each grid is made when first asked.
  explicit THitIndex(const TVorm& vorm);
  ~THitIndex();

  // The diagram's changes, in list places. Inserted: the entry at index is new. Removed: the
  // ascending places the entries had before they were taken out. Moved: ascending places of
  // entries changed in place, with every link that follows them; hungOn holds at least the
  // moved links that moved links hang on.
  void Inserted(const TVorm& vorm, int index);
  void Removed(const TVorm& vorm, const std::vector<int>& places);
  void Moved(const TVorm& vorm, const std::vector<int>& places, const EntryNumbers& hungOn);
  // Whether entries taken out since it was made weigh more than those still held, so that making
  // the index anew pays.
  bool Worn() const { return FDead > 1024 && FDead > static_cast<int>(FSlotAt.size()); }

  // The first entry in list order that may be hit at p and passes test(entry, end1, end2), the
  // end points being a link's; null for none.
  template <typename Test>
  const TVormObj* FirstHit(const TVorm& vorm, TPoint p, Test&& test) {
    if (!FHit && FHitScans > 0) {
      for (int slot : FSlotAt) {
        --FHitScans;
        const Slot& s = FSlots[slot];
        if (test(s.Entry, s.End1, s.End2)) return s.Entry;
      }
      return nullptr;
    }
    const Grid& g = Layer(vorm, FHit, kHitLayer);
    // The lists not yet used up, each with the key of its first slot: each level near p, the
    // wide ones, the extra cell at p and the extra wide.
    struct Head {
      const int* At;
      const int* End;
      int64_t Key;
    };
    Head heads[6];
    int count = 0;
    auto take = [&](Range r) {
      if (r.Begin != r.End) heads[count++] = {r.Begin, r.End, FSlots[*r.Begin].Key};
    };
    for (const Level& level : g.Levels) take(level.Near(p));
    take(g.Everywhere());
    if (!g.ExtraSlots.empty()) take(g.ExtraNear(p)), take(g.ExtraEverywhere());
    while (count > 1) {
      int first = 0;
      for (int k = 1; k < count; ++k)
        if (heads[k].Key < heads[first].Key) first = k;
      const int slot = *heads[first].At;
      // A slot moved since the grid was made may stand in both parts, at its old place too.
      for (int k = 0; k < count;) {
        Head& h = heads[k];
        if (*h.At != slot) {
          ++k;
        } else if (++h.At == h.End) {
          h = heads[--count];
        } else {
          h.Key = FSlots[*h.At].Key;
          ++k;
        }
      }
      const Slot& s = FSlots[slot];
      if (s.Entry && test(s.Entry, s.End1, s.End2)) return s.Entry;
    }
    if (count == 1)
      for (const int* at = heads[0].At; at != heads[0].End; ++at) {
        const Slot& s = FSlots[*at];
        if (s.Entry && test(s.Entry, s.End1, s.End2)) return s.Entry;
      }
    return nullptr;
  }

  // Every block whose rectangle meets area and every link whose end points' box meets it, in
  // list order: f(entry, end1, end2).
  template <typename F>
  void ForEachMeeting(const TVorm& vorm, const TRect& area, F&& f) {
    if (!FView && FViewScans > 0) {
      FViewScans -= static_cast<int64_t>(FSlotAt.size());
      for (int slot : FSlotAt)
        if (Meets(FSlots[slot], area)) f(FSlots[slot].Entry, FSlots[slot].End1, FSlots[slot].End2);
      return;
    }
    const Grid& g = Layer(vorm, FView, kViewLayer);
    FFound.clear();
    auto take = [&](Range r) {
      for (const int* s = r.Begin; s != r.End; ++s)
        if (FSlots[*s].Entry && Meets(FSlots[*s], area)) FFound.push_back(*s);
    };
    g.ForEachCell(area, [&](Range r) { take(r); });
    take(g.Everywhere());
    take(g.ExtraEverywhere());
    // Many found: marked and taken in list order, which costs less than sorting them.
    if (FFound.size() * 16 > FSlotAt.size()) {
      FMarks.resize(FSlots.size());
      for (int slot : FFound) FMarks[slot] = 1;
      for (int slot : FSlotAt)
        if (FMarks[slot]) {
          FMarks[slot] = 0;
          f(FSlots[slot].Entry, FSlots[slot].End1, FSlots[slot].End2);
        }
      return;
    }
    std::sort(FFound.begin(), FFound.end(), [&](int a, int b) { return FSlots[a].Key < FSlots[b].Key; });
    FFound.erase(std::unique(FFound.begin(), FFound.end()), FFound.end());
    for (int slot : FFound) f(FSlots[slot].Entry, FSlots[slot].End1, FSlots[slot].End2);
  }

private:
  // An entry the index has known: its place in list order and, for a link, its end points.
  struct Slot {
    const TVormObj* Entry = nullptr;  // null once removed
    int64_t Key = 0;                  // ascending in list order
    TPoint End1{}, End2{};
  };
  struct Range {
    const int* Begin;
    const int* End;
  };
  // One column of cells that an entry covers, from row Y0 to row Y1.
  struct Column {
    int X, Y0, Y1;
  };
  enum LayerKind { kHitLayer, kViewLayer };

  // Slots cell by cell, ascending by key, in cells of 2^Shift units; the cells along each axis
  // cover 0..65535, the edge cells take the rest. An entry is listed in the first level where it
  // covers at most MaxCells cells.
  struct Level {
    int Shift, Side;
    int64_t MaxCells;
    std::vector<int> Start;  // Side² + 1 offsets into Slots
    std::vector<int> Slots;

    Level(int shift, int64_t maxCells) : Shift(shift), Side(1 << (16 - shift)), MaxCells(maxCells) {}
    int Coord(int64_t v) const { return static_cast<int>(std::clamp<int64_t>(v >> Shift, 0, Side - 1)); }
    Range At(int cell) const { return {Slots.data() + Start[cell], Slots.data() + Start[cell + 1]}; }
    Range Near(TPoint p) const { return At(Coord(p.Y) * Side + Coord(p.X)); }
  };

  // The slots of one layer: compact levels made at once, with the slots they leave to be tried
  // everywhere, and an extra part that takes slots one at a time, for those that came or moved
  // since.
  struct Grid {
    LayerKind Kind;
    std::vector<Level> Levels;
    std::vector<int> Wide;
    int ExtraShift, ExtraSide;
    int64_t ExtraMaxCells;
    size_t BaseSlots = 0;  // slots below this were listed when the compact levels were made
    std::vector<std::vector<int>> ExtraCells;  // ExtraSide² cells
    std::vector<int> ExtraWide;
    std::unordered_map<int, std::vector<int>> ExtraSlots;  // slot: its extra cells, -1 for wide
    bool Deferred = false;  // slots come and go from ExtraSlots only, and are listed later
    std::vector<char> Stale;  // compact slots that moved or went since
    int StaleCount = 0;
    // Hit layer: a block of the kind and rectangle of an earlier one is never the first hit and
    // is left out; each listed block leads the chain of those it stands for (1 left out, 2 leads).
    std::vector<char> Shadowed;
    std::vector<int> ShadowNext;
    // Per level, the slots in list order with their columns from First[k] on, while the levels
    // are made; kept with the cells' fill offsets, so that making the grid again allocates little.
    struct Listing {
      std::vector<Column> Columns;
      std::vector<int> Slots;
      std::vector<size_t> First;
    };
    std::vector<Listing> Listings;
    std::vector<int> Fill;

    Grid(LayerKind kind, std::vector<Level> levels, int extraShift, int64_t extraMaxCells);
    // Lists nothing, keeping the storage.
    void Empty();
    int ExtraCoord(int64_t v) const { return static_cast<int>(std::clamp<int64_t>(v >> ExtraShift, 0, ExtraSide - 1)); }
    Range Everywhere() const { return {Wide.data(), Wide.data() + Wide.size()}; }
    Range ExtraNear(TPoint p) const {
      const std::vector<int>& c = ExtraCells[ExtraCoord(p.Y) * ExtraSide + ExtraCoord(p.X)];
      return {c.data(), c.data() + c.size()};
    }
    Range ExtraEverywhere() const { return {ExtraWide.data(), ExtraWide.data() + ExtraWide.size()}; }
    // The compact and the extra cells that area's rectangle covers.
    template <typename F>
    void ForEachCell(const TRect& area, F&& f) const {
      const int64_t l = std::min(area.Left, area.Right), r = std::max(area.Left, area.Right);
      const int64_t t = std::min(area.Top, area.Bottom), b = std::max(area.Top, area.Bottom);
      for (const Level& level : Levels)
        for (int y = level.Coord(t); y <= level.Coord(b); ++y)
          for (int x = level.Coord(l); x <= level.Coord(r); ++x) f(level.At(y * level.Side + x));
      for (int y = ExtraCoord(t); y <= ExtraCoord(b); ++y)
        for (int x = ExtraCoord(l); x <= ExtraCoord(r); ++x) {
          const std::vector<int>& c = ExtraCells[y * ExtraSide + x];
          f(Range{c.data(), c.data() + c.size()});
        }
    }
    // Whether slots changed since the compact levels were made weigh so much that making them
    // anew pays.
    bool Worn() const;
  };

  static bool Meets(const Slot& s, const TRect& area);
  // The layer, made from the diagram as it stands when it is missing.
  const Grid& Layer(const TVorm& vorm, std::unique_ptr<Grid>& layer, LayerKind kind);
  void Make(const TVorm& vorm, Grid& g) const;
  // The columns of the cells of 2^shift units that slot covers in a layer of kind; false when
  // they are more than maxCells.
  bool Footprint(const TVorm& vorm, LayerKind kind, int slot, int shift, int64_t maxCells,
                 std::vector<Column>& columns) const;
  // Where slot stands, or would stand, in a list ascending by key.
  std::vector<int>::iterator PlaceIn(std::vector<int>& list, int slot) const;
  // Lists slot in the extra cells it covers, or in the extra wide list, noting them in spots;
  // last: slots come in key order, so each goes at the end of its lists.
  void PutExtra(const TVorm& vorm, Grid& g, int slot, std::vector<int>& spots, std::vector<Column>& columns, bool last);
  void ListExtra(const TVorm& vorm, Grid& g, int slot);
  void UnlistExtra(Grid& g, int slot);
  // Lists every slot of ExtraSlots in the extra cells again, from scratch.
  void RelistExtra(const TVorm& vorm, Grid& g);
  // slot no longer stands where it stood: it leaves the grid's extra cells, or stands stale in
  // its compact levels, and the next block of its kind and rectangle is listed in its stead.
  void Leave(const TVorm& vorm, Grid& g, int slot);
  // Drops the layer, keeping its storage for the next one of its kind.
  void Drop(std::unique_ptr<Grid>& layer);
  // Leave, then for a moved slot its listing where it stands now; a worn layer is dropped.
  void Forget(const TVorm& vorm, std::unique_ptr<Grid>& layer, int slot, bool moved);
  // A key between the slots at list places before and after, renumbering all when none is free.
  int64_t KeyBetween(int before, int after);
  void Renumber();

  std::vector<Slot> FSlots;
  std::vector<int> FSlotAt;  // list place: slot
  int FDead = 0;
  std::unique_ptr<Grid> FHit, FView;
  std::unique_ptr<Grid> FSpareHit, FSpareView;  // dropped layers, whose storage the next one takes
  // A layer dropped because most entries moved is made again once plain scans over the slots in
  // its stead have tried about as many entries as making it costs: the first tests and walks
  // after a drag's release need a few scans, not the whole layer.
  int64_t FHitScans = 0, FViewScans = 0;
  std::vector<int> FFound;    // kept between walks
  std::vector<char> FMarks;
};
