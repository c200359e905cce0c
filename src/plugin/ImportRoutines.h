// Converts chosen routines of a unit into diagram files, as one OK of the routine dialog does.
#pragma once
#include "Convert.h"

#include <string>
#include <vector>

struct TImportResult {
  StringList Files;   // full names of the files written, in the order of the routines
  StringList Errors;  // one UTF-8 message per routine that could not be written
};

// Routines are taken by their index in routines, in the order given; targetFolder ends with "/".
TImportResult ImportRoutines(const RoutineList& routines, const std::vector<size_t>& chosen,
                             const std::string& targetFolder);
