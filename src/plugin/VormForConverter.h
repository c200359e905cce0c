// What the plug-in needs of the diagram model beyond the editor's: copying a fragment while
// following two of its entries, moving one, and knowing whether the file format can hold a diagram.
// TVorm::SaveToStream then writes the plug-in's diagrams byte for byte as they must be: version
// "2", no user-block section, and a flags byte equal to the kind (every block made here is
// centred, solid and unfilled).
#pragma once
#include "Geometry.h"

#include <string>

class TVorm;
class TVormObj;

// Appends copies of source's entries, blocks moved by offset. refA and refB, entries of source,
// become their copies, or null when they were not copied (a link with an end outside source or
// before its end).
void AddCopy(TVorm& target, const TVorm& source, TPoint offset, TVormObj*& refA, TVormObj*& refB);

// Moves every block by offset; links follow their ends.
void MoveBlocks(TVorm& vorm, TPoint offset);

// Why the diagram cannot be written in the file format (a coordinate off the plane, a text too
// long or holding a NUL, too many entries to number), or empty when it can.
std::string FormatProblem(const TVorm& vorm);
