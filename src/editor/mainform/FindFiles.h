// The search below a folder for the files that plug-ins and templates are found in.
#pragma once
#include <string>
#include <vector>

// Appends the path of every file below folder, at any depth, whose name holds pattern (ASCII
// letters compared without case). A folder's own files come first, in the order the file
// system lists them, then those of each sub-folder in turn. Names that begin with "." are
// neither listed nor searched; a missing folder yields nothing.
void FindFilesByExt(const std::string& folder, const std::string& pattern, std::vector<std::string>& list);
