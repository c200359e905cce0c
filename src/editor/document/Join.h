// Joining chains of Squares into one statement block.
#pragma once
#include "Vorm.h"

// Scans the Squares in list order; a Square whose first leaving link runs to a Square that only
// this link enters takes that Square's text and links. Each join starts the scan again; the first
// Square without a leaving link ends it. Gives the entries taken out.
RemovedEntries JoinSquareChains(TVorm& vorm);
