// The entries a window draws: the same pixels as drawing every entry that meets the view in
// list order, with piled-up copies drawn once.
#include "BlockDraw.h"
#include "ModelFixture.h"
#include "RasterCanvas.h"
#include "Types.h"
#include "VisibleEntries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

// Checks that leaving out covered copies never changes the picture. Paint draws a TVorm on a
// raster canvas, either entry by entry or through TVisibleEntries::Find, and ExpectAlike compares
// the two results pixel by pixel and hands back how many entries each way drew. One test gives
// small piles with known counts, the other random piles at several zooms and origins. Equal pixels
// are the rule to keep; the counts show that something is in fact left out.
constexpr int Width = 160, Height = 120;

struct Painted {
  std::vector<uint32_t> Pixels;
  size_t Entries = 0;  // entries drawn
};

// The window's drawing of vorm through mapping: every entry in order, or only those Find keeps.
Painted Paint(const TVorm& vorm, const TDrawMapping& mapping, std::vector<const TVormObj*> selected, bool skipping) {
  // Sorted by address, as the binary search in the plain way needs it; Find is handed the same
  // sorted list. The parameter is a copy, so the caller's order stays.
  std::sort(selected.begin(), selected.end());
  TRasterCanvas canvas(Width, Height, 0xC0C0C0);
  canvas.Font.Name = "Courier New";
  canvas.Font.SetSize(8);
  // The part of the drawing that the canvas shows, in the drawing's own units, with 6 more on each
  // side. Origin 90,90 at scale 2 gives 84 to 90 + 80 + 6 = 176 across and 84 to 156 down.
  const TRect view{mapping.Origin.X - 6, mapping.Origin.Y - 6, mapping.Origin.X + Width / mapping.Scale + 6,
                   mapping.Origin.Y + Height / mapping.Scale + 6};
  Painted painted;
  // Shared by both ways, so that they can differ only in which entries they draw and in the ends
  // and selection passed along.
  auto draw = [&](const TVormObj* e, TPoint p1, TPoint p2, bool isSelected) {
    if (e->IsBlock())
      DrawBlock(canvas, vorm, e->AsBlock()->Data, mapping, TDrawStyle::Screen, isSelected);
    else
      DrawLink(canvas, e->AsLink()->Data, p1, p2, mapping, TDrawStyle::Screen, isSelected);
    ++painted.Entries;
  };
  if (skipping) {
    TVisibleEntries visible;
    for (const TVisibleEntries::Entry& e : visible.Find(vorm, view, mapping, canvas, selected))
      draw(e.Object, e.End1, e.End2, e.Selected);
  } else {
    vorm.ForEachInArea(view, [&](const TVormObj* e, TPoint p1, TPoint p2) {
      draw(e, p1, p2, std::binary_search(selected.begin(), selected.end(), e));
    });
  }
  painted.Pixels.assign(canvas.Bits(), canvas.Bits() + Width * Height);
  return painted;
}

// Draws vorm both ways and expects every pixel alike; answers the entries each way drew.
std::pair<size_t, size_t> ExpectAlike(const TVorm& vorm, const TDrawMapping& mapping,
                                      const std::vector<const TVormObj*>& selected) {
  const Painted plain = Paint(vorm, mapping, selected, false);
  const Painted fast = Paint(vorm, mapping, selected, true);
  // Both pictures hold Width * Height pixels, so the second needs no end of its own. The first
  // difference alone is reported: index 325 is pixel 5,2, as 325 = 2 * 160 + 5.
  const auto differ = std::mismatch(plain.Pixels.begin(), plain.Pixels.end(), fast.Pixels.begin());
  if (differ.first != plain.Pixels.end()) {
    const auto at = differ.first - plain.Pixels.begin();
    ADD_FAILURE() << "zoom " << mapping.Scale << ", origin " << mapping.Origin.X << "," << mapping.Origin.Y
                  << ": pixel " << at % Width << "," << at / Width << " is " << std::hex << *differ.second
                  << " instead of " << *differ.first;
  }
  return {plain.Entries, fast.Entries};
}

TVormObj* Add(TVorm& v, uint8_t kind, TRect r, const std::string& text, bool filled = false) {
  TVormObj* e = AddBlock(v, kind, r, text);
  e->AsBlock()->Data.Filled = filled;
  return e;
}

class Piles : public ::testing::Test {
protected:
  // Declared before V, which keeps a pointer to it, so that the list is destroyed after the
  // drawing that uses it.
  TUserBlockList Users;
  TVorm V;

  void SetUp() override {
    auto zigzag = std::make_unique<TUserBlock>();
    for (TPoint p : {TPoint{0, 0}, TPoint{255, 10}, TPoint{20, 30}, TPoint{21, 255}, TPoint{0, 90}}) zigzag->AddPoint(p);
    zigzag->SetEditRect({10, 10, 240, 240});
    Users.Add(std::move(zigzag));
    V.UserBlockList = &Users;
  }
};

}  // namespace

TEST_F(Piles, CopiesAreDrawnOnceUnlessSelectionOrAFloodFillTellsThemApart) {
  // At scale 2 this is 40 by 20 pixels, too little for the whole of "Step 1": the number falls
  // outside the lines shown, so "Step 1" and "Step 2" look alike while "Stop 1" does not.
  const TRect r{100, 100, 120, 110};
  // Make fills the drawing and answers the selected entries; Drawn is the number of entries that
  // Find should keep.
  struct Case {
    const char* Name;
    std::function<std::vector<const TVormObj*>(TVorm&)> Make;
    size_t Drawn;
  };
  const Case cases[] = {
      {"copies with texts whose shown lines agree",
       [&](TVorm& v) {
         for (int i = 0; i < 30; ++i) Add(v, bkSquare, r, "Step " + std::to_string(i));
         return std::vector<const TVormObj*>{};
       },
       1},
      {"texts whose shown lines differ",
       [&](TVorm& v) {
         Add(v, bkSquare, r, "Step 1");
         Add(v, bkSquare, r, "Stop 1");
         Add(v, bkSquare, r, "Step 2");
         return std::vector<const TVormObj*>{};
       },
       2},
      {"a selected copy between plain ones",
       [&](TVorm& v) {
         Add(v, bkSquare, r, "A");
         const TVormObj* selected = Add(v, bkSquare, r, "A");
         Add(v, bkSquare, r, "A");
         return std::vector<const TVormObj*>{selected};
       },
       2},
      {"a solid outline and a filled block under dotted and hollow copies",
       [&](TVorm& v) {
         Add(v, bkSquare, r, "A");
         Add(v, bkSquare, r, "A")->AsBlock()->Data.Dotted = true;
         Add(v, bkEllipse, r, "A", true);
         Add(v, bkEllipse, r, "A");
         return std::vector<const TVormObj*>{};
       },
       4},
      {"a filled Page over a copy, which its flood fill goes around",
       [&](TVorm& v) {
         // The flood fill of the Page stops at lines already drawn, so the square beneath shapes
         // the result and cannot be dropped although an equal one lies on top. All three are
         // drawn.
         Add(v, bkSquare, {105, 105, 110, 110}, "");
         Add(v, bkPage, {95, 95, 130, 125}, "", true);
         Add(v, bkSquare, {105, 105, 110, 110}, "");
         return std::vector<const TVormObj*>{};
       },
       3},
      {"kinds, styles and alignments on one rectangle, twice over",
       [&](TVorm& v) {
         // Five kinds in four looks make 20 different blocks. The second round repeats them all,
         // so 40 entries come down to 20.
         for (int round = 0; round < 2; ++round)
           for (const uint8_t kind : std::initializer_list<uint8_t>{bkSquare, bkEllipse, bkRhomb, bkComment, bkFirstUserBlock}) {
             Add(v, kind, r, "A");
             Add(v, kind, r, "A", true);
             Add(v, kind, r, "A")->AsBlock()->Data.Dotted = true;
             Add(v, kind, r, "A")->AsBlock()->Data.TextAlign = 1;
           }
         return std::vector<const TVormObj*>{};
       },
       20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TVorm v;
    v.UserBlockList = &Users;
    const std::vector<const TVormObj*> selected = c.Make(v);
    const auto [plain, fast] = ExpectAlike(v, {{90, 90}, 2, {0, 0}}, selected);
    // The plain way has to draw the whole pile; if part of it lay outside the view, a low count
    // from Find would not prove that copies were skipped.
    EXPECT_EQ(plain, static_cast<size_t>(v.GetCount()));
    EXPECT_EQ(fast, c.Drawn);
  }
}

// Blocks of every kind piled on a few spots with texts that often show the same lines, some
// selected, dotted or filled (filled Pages flood over what lies under them), and links over
// the pile, some of them twice; drawn at several zooms with the pile in the middle of the view
// and across its edges.
TEST_F(Piles, RandomPilesLookTheSameAtEveryZoomAndAtTheViewsEdges) {
  // The fixture's list holds one user block, so the last kind here refers to a user block that is
  // not in it.
  const uint8_t kinds[] = {bkSquare, bkEllipse, bkRhomb,    bkParallelogram, bkPoint, bkText,
                           bkComment, bkDocument, bkProcess, bkPage,          bkFirstUserBlock, bkFirstUserBlock + 1};
  const char* texts[] = {"", "Step 1", "Step 2", "Step 12", "Stop 1", "Go", "A\r\nB", "A\r\nC", "Step\r\nStep",
                         "A long text that wraps over many lines"};
  // Rectangles that overlap.
  const TRect rects[] = {{100, 100, 120, 110}, {101, 100, 121, 110}, {95, 98, 140, 130}, {104, 103, 112, 109}};
  size_t plainEntries = 0, fastEntries = 0;
  for (unsigned seed = 1; seed <= 60; ++seed) {
    // The generator's numbers are fixed by the C++ standard, and remainders are used instead of
    // distributions, whose results differ between libraries. A seed that fails can thus be run
    // again.
    std::mt19937 rng(seed);
    TVorm v;
    v.UserBlockList = &Users;
    // These pointers are kept while more entries are added, so entries must not move in memory.
    std::vector<TVormObj*> blocks;
    std::vector<const TVormObj*> selected;
    // Few looks, so that most blocks have copies, each beside looks that differ from it in one
    // thing only.
    std::vector<Block> looks;
    // An even seed gives one base look and an odd seed two, each with five variations: 6 or 12
    // looks for 40 entries, so repeats are certain.
    for (unsigned k = 0; k < 1 + seed % 2; ++k) {
      Block b;
      b.Kind = kinds[rng() % 12];
      b.Rect = rects[rng() % 4];
      b.Filled = b.Kind == bkPage && rng() % 2 == 0;
      looks.push_back(b);
      Block other = b;
      other.Kind = kinds[rng() % 12];
      looks.push_back(other);
      other = b;
      ++other.Rect.Right;
      looks.push_back(other);
      other = b;
      other.Filled = !other.Filled;
      looks.push_back(other);
      other = b;
      other.Dotted = true;
      looks.push_back(other);
      other = b;
      other.TextAlign = static_cast<uint8_t>(1 + rng() % 2);
      looks.push_back(other);
    }
    for (int i = 0; i < 40; ++i) {
      if (!blocks.empty() && rng() % 8 == 0) {
        // Both ends may fall on the same block, which gives a link from a block to itself.
        TVormObj* a = blocks[rng() % blocks.size()];
        TVormObj* b = blocks[rng() % blocks.size()];
        const TPoint pos1{static_cast<int32_t>(rng() % 65536), 0}, pos2{0, static_cast<int32_t>(rng() % 65536)};
        const uint8_t style = static_cast<uint8_t>(rng() % 8);
        const int copies = rng() % 2 ? 2 : 1;
        for (int k = 0; k < copies; ++k) {
          TVormObj* link = AddLink(v, a, b, pos1, pos2, style);
          // Decided for each copy by itself, so one of two equal links can be selected and the
          // other not.
          if (rng() % 6 == 0) selected.push_back(link);
        }
        continue;
      }
      Block b = looks[rng() % looks.size()];
      // Chosen apart from the look, so that blocks with equal looks can carry texts that differ or
      // merely show the same lines.
      b.Text = texts[rng() % 10];
      TVormObj* e = v.GetItem(v.Add(TVormItem::OfBlock(b)));
      if (rng() % 6 == 0) selected.push_back(e);
      blocks.push_back(e);
    }
    for (int scale : {1, 2, 3, 8}) {
      const int w = Width / scale, h = Height / scale;
      // The first origin centres the view on 110,110. The second puts its top left corner inside
      // the pile, and the third its bottom right corner at 118,112, so that blocks are cut by each
      // edge.
      for (TPoint origin : {TPoint{110 - w / 2, 110 - h / 2}, TPoint{104, 103}, TPoint{118 - w, 112 - h}}) {
        const auto [plain, fast] = ExpectAlike(v, {origin, scale, {0, 0}}, selected);
        plainEntries += plain, fastEntries += fast;
      }
    }
  }
  // Compared over all drawings together, since a single view may happen to hold no copy that can
  // be left out.
  EXPECT_LT(fastEntries, plainEntries) << "copies were left out";
}
