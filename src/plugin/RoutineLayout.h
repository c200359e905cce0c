// Lays out the statements of a routine body as a block diagram.
#pragma once
#include "Convert.h"
#include "Errors.h"

class TVorm;
class TVormObj;

// A routine that cannot become a diagram; the text says why.
class EConvertError : public EPlatformError {
public:
  using EPlatformError::EPlatformError;
};

// Where the flow enters a laid-out fragment and where it leaves it.
struct TFragmentEnds {
  TVormObj* First = nullptr;  // always a block
  TVormObj* Last = nullptr;   // a block, a Point or a link
};

// 0 when every "begin", "case" and "repeat" is closed in order, 1 otherwise.
int CheckBlocks(const StringList& body);
// Appends one statement, with all that belongs to it, starting at list[i]; i is left after it.
void CollectStatement(const StringList& list, size_t& i, StringList& out);
// Lays the entries out into vorm, normalised to start at (0, 0). A list that yields no block
// gets one empty statement box, so both ends are always set. Raises EConvertError when the
// layout cannot be represented.
TFragmentEnds ConvertStatements(const StringList& list, TVorm& vorm);
