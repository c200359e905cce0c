// The Pascal words that the export indents by and the import plug-in splits statements at.
#pragma once
#include <array>
#include <string_view>

// The index of a word is its keyword number.
inline constexpr std::array<std::string_view, 19> ExportKeywords = {
    "begin", "end",    "if",     "then",  "else", "while",     "do",        "for",
    "to",    "downto", "repeat", "until", "case", "of",        "procedure", "function",
    "implementation",  "var",    "with"};

enum PascalKeyword : int {
  kwNone = -1,
  kwBegin = 0,
  kwEnd = 1,
  kwIf = 2,
  kwThen = 3,
  kwElse = 4,
  kwWhile = 5,
  kwDo = 6,
  kwFor = 7,
  kwTo = 8,
  kwDownto = 9,
  kwRepeat = 10,
  kwUntil = 11,
  kwCase = 12,
  kwOf = 13,
  kwProcedure = 14,
  kwFunction = 15,
  kwImplementation = 16,
  kwVar = 17,
  kwWith = 18,
};

// Compares with ASCII case folding only: other bytes (Cyrillic included) must match exactly.
constexpr bool SameTextAscii(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// Index of the first keyword equal to text (case ignored), or kwNone.
constexpr int KeywordNumber(std::string_view text) {
  if (text.size() < 2 || text.size() > 14) return kwNone;
  for (size_t i = 0; i < ExportKeywords.size(); ++i)
    if (SameTextAscii(text, ExportKeywords[i])) return static_cast<int>(i);
  return kwNone;
}
