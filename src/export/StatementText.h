// Text rules of the export: statement texts, indentation and line splitting.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

// Collapses every run of empty lines and drops one final CR LF. The first cleanPrefix bytes are
// known to hold no CR LF CR LF, which saves rescanning a text that only grew at its end.
void NormalizeStatementText(std::string& text, size_t cleanPrefix = 0);
std::string IndentString(int n);
// Splits at CR LF, at a lone CR and at a lone LF, as the code view's string list does.
std::vector<std::string> SplitTextLines(const std::string& text);
// Drops blank lines and indents by two spaces inside begin/end and repeat/until.
void IndentCode(std::vector<std::string>& lines);
