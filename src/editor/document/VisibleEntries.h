// The walk over the entries a window shows: every block whose rectangle meets the view and
// every link whose end points' box meets it, in list order, which is drawing order.
//
// On screen every pixel an entry touches is painted black or in the font's colour whatever was
// there before, except by the flood fill of a filled Page, which reads the pixels it spreads
// over. So a block that a later block draws again the same way (same kind, rectangle, style,
// selection and shown lines of text), with no flood fill between them, paints nothing that shows:
// it is left out, and a pile of copies costs one drawing.
#pragma once
#include "BlockDraw.h"
#include "TextLayout.h"
#include "Vorm.h"

#include <cstdint>
#include <vector>

class TRasterCanvas;

class TVisibleEntries {
public:
  struct Entry {
    const TVormObj* Object;
    TPoint End1, End2;  // a link's end points in document units
    bool Selected;
  };

  // The entries to draw on canvas, its font set, through mapping; view is in document units and
  // selected sorted.
  const std::vector<Entry>& Find(const TVorm& vorm, const TRect& view, const TDrawMapping& mapping,
                                 const TRasterCanvas& canvas, const std::vector<const TVormObj*>& selected);

private:
  // A shown line of a block's text, by its characters and place.
  struct Line {
    const char* Text;
    size_t Length;
    int X, Y;
  };
  struct Slot {
    uint64_t Hash;
    uint32_t Index;       // into FFound
    uint32_t Generation;  // the slot is empty unless this is the current one
  };
  static constexpr uint32_t NoLines = UINT32_MAX;

  bool SameLook(uint32_t a, uint32_t b) const;
  bool SameLines(uint32_t a, uint32_t b) const;
  uint64_t LinesHash(uint32_t i) const;
  void MeasureLines(uint32_t i);
  // The slot of an entry like i (by look alone, or with its lines too) in table, or the empty
  // slot where it goes.
  Slot& Place(std::vector<Slot>& table, uint64_t hash, uint32_t i, bool withLines);
  void Prepare(size_t blocks);
  // Empties both tables.
  void NextGeneration();

  const TVorm* FVorm = nullptr;
  const TDrawMapping* FMapping = nullptr;
  const TRasterCanvas* FCanvas = nullptr;
  std::vector<Entry> FFound;
  // Per found entry:
  std::vector<const Block*> FBlocks;  // null for a link
  std::vector<uint32_t> FFirstLine;   // into FLines, or NoLines until measured
  std::vector<uint32_t> FLineCount;
  std::vector<bool> FDrawn;
  std::vector<bool> FByLinesHolds;
  std::vector<Line> FLines;
  std::vector<TTextLine> FLaidOut;
  std::vector<Slot> FByLook;   // the latest block of each look
  std::vector<Slot> FByLines;  // blocks of looks met with other lines, by look and lines
  uint32_t FGeneration = 0;
  std::vector<Entry> FDrawnEntries;
};
