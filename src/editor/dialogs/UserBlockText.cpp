/*
 * Builds a user block from the lines of a text by their fixed positions; lines after the fourth
 * are ignored. Failures take two ways: a missing line or a bad number throws, while a readable
 * value that the record cannot hold sets Refusal and parsing goes on, so a later line may still
 * throw. A caller has to look at Refusal before it uses Block.
 */
#include "UserBlockText.h"

#include "Errors.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <limits>

namespace {

const char* NameTooLong = "The name of a user block may have at most 255 characters";
const char* TooManyPoints = "The outline of a user block may have at most 255 points";
const char* OutOfRange = "The outline and the text area of a user block take values from 0 to 255 only";

// Strips control characters as well as blanks. The unsigned casts keep bytes from 128 up, such as
// Cyrillic letters in code page 1251, from comparing as negative and being stripped too.
std::string Trim(const std::string& s) {
  size_t first = 0, last = s.size();
  while (first < last && static_cast<unsigned char>(s[first]) <= ' ') ++first;
  while (last > first && static_cast<unsigned char>(s[last - 1]) <= ' ') --last;
  return s.substr(first, last - first);
}

// The result refers into lines, which must outlive it.
const std::string& Line(const std::vector<std::string>& lines, size_t index) {
  if (index >= lines.size()) throw EListError(static_cast<long long>(index));
  return lines[index];
}

// The part before the first comma (all of it is the part after when there is none).
std::string Before(const std::string& s, char c) {
  const size_t at = s.find(c);
  return at == std::string::npos ? std::string() : s.substr(0, at);
}

std::string After(const std::string& s, char c) {
  const size_t at = s.find(c);
  // Since Before gives nothing when c is absent, a point such as "5" has no x and raises the
  // conversion error.
  return at == std::string::npos ? s : s.substr(at + 1);
}

bool InByte(int32_t v) { return v >= 0 && v <= 255; }

}  // namespace

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(line);
      line.clear();
      // Skips the LF of a CR LF pair, which would otherwise end a second, empty line.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      line += c;
    }
  }
  // Empty lines in between are kept, so later lines hold their positions: "a", an empty line and
  // "b" give three entries.
  if (!line.empty()) lines.push_back(line);
  return lines;
}

int32_t StrToInt(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  size_t digits = i;
  if (digits < text.size() && (text[digits] == '+' || text[digits] == '-')) ++digits;
  // Blanks or a sign with no digit after them are not a number.
  bool valid = digits < text.size();
  for (size_t k = digits; k < text.size(); ++k)
    if (text[k] < '0' || text[k] > '9') valid = false;
  if (valid) {
    // strtoll reports overflow through errno and does not reset it, so it is cleared first. The
    // digits were checked above because strtoll stops silently at the first other character.
    errno = 0;
    const long long v = std::strtoll(text.c_str() + i, nullptr, 10);
    if (errno == 0 && v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max())
      return static_cast<int32_t>(v);
  }
  throw EPlatformError("'" + text + "' is not a valid integer value");
}

UserBlockText ParseUserBlockText(const std::string& text) {
  const std::vector<std::string> lines = SplitLines(text);
  UserBlockText result;
  result.Block = std::make_unique<TUserBlock>();
  TUserBlock& block = *result.Block;
  block.Name = Line(lines, 0);
  // The record ends the name at its first NUL.
  std::replace(block.Name.begin(), block.Name.end(), '\0', ' ');
  if (block.Name.size() > TUserBlock::MaxNameLength) result.Refusal = NameTooLong;

  // Each point is taken from where the last one ended, so a long line costs its length once.
  const std::string& outline = Line(lines, 1);
  // The last point is the one for which no ';' is found. A ';' at the end of the line leaves one
  // more, empty point, which raises the conversion error.
  for (size_t start = 0, end = 0; end != std::string::npos; start = end + 1) {
    end = outline.find(';', start);
    const std::string point = outline.substr(start, end == std::string::npos ? std::string::npos : end - start);
    const TPoint p{StrToInt(Trim(Before(point, ','))), StrToInt(Trim(After(point, ',')))};
    // With several faults the range message replaces an earlier one, while the point count fills
    // only an empty Refusal.
    if (!InByte(p.X) || !InByte(p.Y)) result.Refusal = OutOfRange;
    if (!block.AddPoint(p) && result.Refusal.empty()) result.Refusal = TooManyPoints;
  }

  std::string area = Line(lines, 2);
  TRect r;
  // These values are not trimmed: "10, 20,30,40" passes because StrToInt skips leading blanks, but
  // "10 ,20,30,40" raises. A fifth value stays in the last piece and raises too.
  r.Left = StrToInt(Before(area, ','));
  area = After(area, ',');
  r.Top = StrToInt(Before(area, ','));
  area = After(area, ',');
  r.Right = StrToInt(Before(area, ','));
  area = After(area, ',');
  r.Bottom = StrToInt(area);
  if (!InByte(r.Left) || !InByte(r.Top) || !InByte(r.Right) || !InByte(r.Bottom)) result.Refusal = OutOfRange;
  block.SetEditRect(r);

  result.PictureFile = Line(lines, 3);
  return result;
}
