// The Pascal keywords that the export and the import recognise; the index is the keyword number.
#pragma once
#include <array>

inline constexpr std::array<const char*, 19> ExportKeywords = {
    "begin", "end",    "if",   "then", "else",      "while",    "do",             "for", "to",  "downto",
    "repeat", "until", "case", "of",   "procedure", "function", "implementation", "var", "with"};
