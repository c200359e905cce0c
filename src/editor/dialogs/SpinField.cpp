/*
 * Reads blanks, an optional sign and then digits up to the end of the text; a number below
 * minValue is returned unchanged.
 */
#include "SpinField.h"

#include <cctype>
#include <climits>

int SpinFieldValue(const std::string& text, int minValue) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  if (i == text.size()) return minValue;
  long long value = 0;
  for (; i < text.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return minValue;
    value = value * 10 + (text[i] - '0');
    // Tested after each digit, so a text of any length cannot overflow the long long.
    if (value > INT_MAX) return minValue;
  }
  return static_cast<int>(negative ? -value : value);
}
