/*
 * Cuts text into lines and indents lists of lines by two spaces for each open begin or repeat,
 * judging a line by its first word alone.
 */
#include "StatementText.h"

#include "PascalKeywords.h"

namespace {

bool IsBlankLine(const std::string& line) {
  for (unsigned char c : line)
    if (c > ' ') return false;
  return true;
}

}  // namespace

std::string IndentString(int n) { return n > 0 ? std::string(static_cast<size_t>(n), ' ') : std::string(); }

std::vector<std::string> SplitTextLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '\r' || text[i] == '\n') {
      lines.push_back(text.substr(start, i - start));
      // A CR LF pair counts as one break, so "a\r\n\r\nb" gives "a", an empty line and "b".
      i += (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
      start = i;
    } else {
      ++i;
    }
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

void IndentCode(std::vector<std::string>& lines) {
  int level = 0;
  std::vector<std::string> result;
  result.reserve(lines.size());
  for (std::string& line : lines) {
    if (IsBlankLine(line)) continue;
    std::string word = line.substr(0, line.find(' '));
    // Cuts "end;" down to "end" so that it is found as a keyword.
    const size_t semicolon = word.find(';');
    if (semicolon != std::string::npos) word.resize(semicolon);
    const int keyword = KeywordNumber(word);
    // Lowered before the line is placed and raised only after it, so end and until line up with
    // their begin and repeat.
    if (keyword == kwEnd || keyword == kwUntil) level -= 2;
    // Built in place: deep nesting makes the indentation most of the text.
    const size_t indent = level > 0 ? static_cast<size_t>(level) : 0;
    std::string& indented = result.emplace_back();
    indented.reserve(indent + line.size());
    indented.append(indent, ' ').append(line);
    if (keyword == kwBegin || keyword == kwRepeat) level += 2;
  }
  lines = std::move(result);
}
