// The structuring steps transcribed word for word on the diagram itself, scanning from the start
// of the list after every change: slow, and the reference the indexed steps must match.
#pragma once
#include "Vorm.h"

#include <string>
#include <vector>

// Replaces the first CR LF CR LF until none is left, then drops one final CR LF.
std::string LiteralNormalizeStatementText(std::string s);
void LiteralMergeSequences(TVorm& v, std::vector<std::string>& errors);
void LiteralReduceConditions(TVorm& v, std::vector<std::string>& errors);
bool LiteralEmit(const TVorm& v, std::vector<std::string>& errors, std::vector<std::string>& lines);

// Every step of the export in order, as the export window runs them.
bool LiteralExport(TVorm& v, std::vector<std::string>& errors, std::vector<std::string>& lines);
