// The user-block text file: the name, the outline points "x,y;x,y;...", the text area
// "left,top,right,bottom" in percent, and the path of the tool picture, one a line.
#pragma once
#include "Types.h"

#include <memory>
#include <string>
#include <vector>

// Lines split at CR LF, CR or LF; a last line end makes no empty line.
std::vector<std::string> SplitLines(const std::string& text);

// A decimal integer that may have leading blanks but nothing after it; otherwise the error
// "'%s' is not a valid integer value".
int32_t StrToInt(const std::string& text);

struct UserBlockText {
  std::unique_ptr<TUserBlock> Block;  // name, outline and text area; no identifiers or picture
  std::string PictureFile;           // line 4 as written
  // Why the block cannot be kept, or empty: a name, an outline or a value its record cannot hold.
  std::string Refusal;
};

// Raises the list-index error for a missing line and the conversion error for a bad number.
UserBlockText ParseUserBlockText(const std::string& text);
