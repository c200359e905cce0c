// Small helpers on statement texts and entry lists shared by the reader and the layout.
#pragma once
#include "Convert.h"
#include "PascalKeywords.h"

#include <string_view>

// Named apart from the other layers' helpers, which share the test programs.
namespace pascal_entries {

// Without the leading and trailing characters of code 0 to 32.
inline std::string Trimmed(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= 32) ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= 32) --e;
  return std::string(s.substr(b, e - b));
}

// Entries past the end read as empty, which is no keyword.
inline const std::string& EntryAt(const StringList& list, size_t index) {
  static const std::string empty;
  return index < list.size() ? list[index] : empty;
}

inline int KeywordAt(const StringList& list, size_t index) { return KeywordNumber(EntryAt(list, index)); }

}  // namespace pascal_entries
