#include "StatementText.h"

#include "PascalKeywords.h"

namespace {

bool EndsWithCrLf(const std::string& s, size_t end) {
  return end >= 2 && s[end - 2] == '\r' && s[end - 1] == '\n';
}

bool IsBlankLine(const std::string& line) {
  for (unsigned char c : line)
    if (c > ' ') return false;
  return true;
}

}  // namespace

void NormalizeStatementText(std::string& text, size_t cleanPrefix) {
  // Replacing the first CR LF CR LF by CR LF never makes an earlier one, so one pass that keeps
  // collapsing at its write end does the same as replacing the first occurrence again and again.
  size_t write = cleanPrefix > 3 ? cleanPrefix - 3 : 0;
  for (size_t read = write; read < text.size(); ++read) {
    text[write++] = text[read];
    if (write >= 4 && EndsWithCrLf(text, write) && EndsWithCrLf(text, write - 2)) write -= 2;
  }
  text.resize(write);
  if (EndsWithCrLf(text, text.size())) text.resize(text.size() - 2);
}

std::string IndentString(int n) { return n > 0 ? std::string(static_cast<size_t>(n), ' ') : std::string(); }

std::vector<std::string> SplitTextLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '\r' || text[i] == '\n') {
      lines.push_back(text.substr(start, i - start));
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
    const size_t semicolon = word.find(';');
    if (semicolon != std::string::npos) word.resize(semicolon);
    const int keyword = KeywordNumber(word);
    if (keyword == kwEnd || keyword == kwUntil) level -= 2;
    result.push_back(IndentString(level) + line);
    if (keyword == kwBegin || keyword == kwRepeat) level += 2;
  }
  lines = std::move(result);
}
