// Text rules of the export: indentation and line splitting.
#pragma once
#include <string>
#include <vector>

std::string IndentString(int n);
// Splits at CR LF, at a lone CR and at a lone LF, as the code view's string list does.
std::vector<std::string> SplitTextLines(const std::string& text);
// Drops blank lines and indents by two spaces inside begin/end and repeat/until.
void IndentCode(std::vector<std::string>& lines);
