// Arranging the selected blocks: aligning and spacing them, sizing them, snapping them to the
// grid. Each gives whether a block changed; blocks stay in the plane.
#pragma once
#include "Dialogs.h"
#include "Vorm.h"

#include <cstdint>
#include <vector>

// h and v: 0 no change, 1 left sides / tops, 2 centres, 3 right sides / bottoms, 4 space
// equally; by the first selected block.
bool AlignBlocks(const std::vector<TVormObj*>& selection, uint8_t h, uint8_t v);
// Point blocks keep their size.
bool SizeBlocks(const std::vector<TVormObj*>& selection, const SizeChoice& choice);
// Left and top to the nearest multiple of 5, each block keeping its size.
bool SnapToGrid(const std::vector<TVormObj*>& selection);
