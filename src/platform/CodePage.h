// Texts are kept as Windows-1251 bytes; these convert them where they meet Unicode.
#pragma once
#include <string>
#include <string_view>

std::string Cp1251ToUtf8(std::string_view text);
// Characters that code page 1251 cannot hold become "?".
std::string Utf8ToCp1251(std::string_view text);

// Folds only the ASCII letters A to Z; every other byte stays as it is.
std::string AsciiLowerCase(std::string_view text);
