// How a selection is made ready for copying: what cannot be copied on its own leaves it, and
// it is put in the order a diagram file is read in.
#pragma once
#include "Vorm.h"

#include <vector>

// Drops links whose ends are not both selected, and bend points or junctions whose first two
// links are not both selected, pass after pass until a pass drops no link.
void PruneSelection(const TVorm& vorm, std::vector<TVormObj*>& selection);
// Blocks first, then every link after the selected links it hangs on.
void OrderAsRead(std::vector<TVormObj*>& selection);
