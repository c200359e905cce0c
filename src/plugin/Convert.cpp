#include "Convert.h"

#include "CodePage.h"
#include "Entries.h"
#include "Stream.h"

#include <algorithm>
#include <string_view>

namespace {

using pascal_entries::EntryAt;
using pascal_entries::KeywordAt;
using pascal_entries::Trimmed;

// Copies a string literal starting at the quote text[i] onto out; a line end inside becomes a
// blank. Leaves i after the closing quote, or at the end of the text.
void CopyQuoted(const std::string& text, size_t& i, std::string& out) {
  out += text[i++];
  while (i < text.size()) {
    char c = text[i++];
    out += c == '\r' ? ' ' : c;
    if (c == '\'') return;
  }
}

StringList Tokens(const std::string& text) {
  StringList tokens;
  std::string t;
  auto addTrimmed = [&] {
    std::string s = Trimmed(t);
    if (!s.empty()) tokens.push_back(std::move(s));
    t.clear();
  };
  size_t i = 0;
  const size_t n = text.size();
  while (i < n) {
    char c = text[i];
    if (c == '\r' || c == ' ') {
      addTrimmed();
      ++i;
    } else if (c == ';') {
      tokens.push_back(Trimmed(t) + ";");
      t.clear();
      ++i;
    } else if (c == '\'') {
      CopyQuoted(text, i, t);
    } else if (c == '(') {
      addTrimmed();
      t = "(";
      ++i;
      int depth = 1;
      while (i < n && depth > 0) {
        char d = text[i];
        if (d == '\'') {
          CopyQuoted(text, i, t);
          continue;
        }
        if (d == '(') ++depth;
        if (d == ')') --depth;
        t += d == '\r' ? ' ' : d;
        ++i;
      }
    } else if (c == ':') {
      size_t j = i + 1;
      while (j < n && text[j] == ' ') ++j;
      if (j < n && text[j] == '=') {
        t += ":=";
        i = j + 1;
      } else {
        tokens.push_back(Trimmed(t) + ":");
        t.clear();
        if (j < n) t += text[j];
        i = j + 1;
      }
    } else {
      t += c;
      ++i;
    }
  }
  addTrimmed();
  return tokens;
}

// An empty "begin end" becomes one blank entry, and "with", its object and "do" go. The first
// entry is kept as it is. One pass: kept entries move to the front as they are decided.
void CleanUp(StringList& s) {
  if (!s.empty() && !s.back().empty() && s.back().back() == '.') s.back().pop_back();
  if (s.empty()) return;
  size_t kept = 1;  // s[0, kept) is decided; its last entry is compared with the next one
  size_t next = 1;
  while (next < s.size()) {
    if (KeywordNumber(s[kept - 1]) == kwBegin && KeywordNumber(s[next]) == kwEnd) {
      s[kept - 1] = " ";
      ++next;
    } else if (KeywordNumber(s[next]) == kwWith) {
      // Broken input may end within the three entries; only what is there goes.
      next = std::min(next + 3, s.size());
    } else {
      if (kept != next) s[kept] = std::move(s[next]);
      ++kept;
      ++next;
    }
  }
  s.resize(kept);
}

// Copies the body that starts at the "begin" in statements[position]; position is left on its
// last entry.
void CopyBody(const StringList& s, size_t& position, StringList& body) {
  body.push_back(s[position]);
  int depth = 1;
  while (depth > 0 && position + 1 < s.size()) {
    ++position;
    const std::string& e = s[position];
    body.push_back(e);
    int k = KeywordNumber(e);
    if (k == kwBegin || k == kwCase) ++depth;
    if (k == kwEnd) --depth;
  }
}

std::string HeaderAt(const StringList& s, size_t position) {
  return EntryAt(s, position) + " " + EntryAt(s, position + 1);
}

}  // namespace

void StripComments(std::string& text) {
  std::string out;
  out.reserve(text.size());
  const size_t n = text.size();
  size_t i = 0;
  while (i < n) {
    char c = text[i];
    // A NUL stands in past the end; it matches none of the second characters looked for.
    char next = i + 1 < n ? text[i + 1] : '\0';
    if (c == '(' && next == '*') {
      size_t close = text.find("*)", i + 2);
      i = close == std::string::npos ? n : close + 2;
    } else if (c == '{') {
      size_t close = text.find('}', i + 1);
      i = close == std::string::npos ? n : close + 1;
    } else if (c == '/' && next == '/') {
      size_t eol = text.find("\r\n", i + 2);
      if (eol == std::string::npos) {
        i = n;
      } else {
        out += '\r';
        i = eol + 2;
      }
    } else if (c == '\'') {
      size_t close = text.find('\'', i + 1);
      size_t end = close == std::string::npos ? n : close + 1;
      out.append(text, i, end - i);
      i = end;
    } else if (c == '\r') {
      out += '\r';
      i += next == '\n' ? 2 : 1;
    } else if (c == ' ') {
      out += ' ';
      while (i < n && text[i] == ' ') ++i;
    } else {
      out += c;
      ++i;
    }
  }
  text = std::move(out);
}

void SplitStatements(const std::string& text, StringList& statements) {
  statements.clear();
  StringList tokens = Tokens(text);
  size_t start = 0;
  while (start < tokens.size() && !SameTextAscii(tokens[start], "implementation")) ++start;
  if (start == tokens.size()) return;

  std::string p;
  auto flush = [&] {
    std::string s = Trimmed(p);
    if (!s.empty()) statements.push_back(std::move(s));
    p.clear();
  };
  for (size_t k = start; k < tokens.size(); ++k) {
    const std::string& s = tokens[k];
    char last = s.empty() ? '\0' : s.back();
    if (last == ';' || last == ':') {
      // Tokens come trimmed; only the ";" goes.
      std::string t = last == ';' ? s.substr(0, s.size() - 1) : s;
      if (KeywordNumber(t) != kwNone) {
        flush();
        statements.push_back(AsciiLowerCase(t));
      } else {
        statements.push_back(Trimmed(p) + t);
        p.clear();
      }
    } else if (KeywordNumber(s) != kwNone) {
      flush();
      statements.push_back(AsciiLowerCase(s));
    } else {
      p += ' ';
      p += s;
    }
  }
  flush();
  CleanUp(statements);
}

void CollectRoutine(const StringList& s, size_t& position, StringList& body, RoutineList& routines) {
  // Routines declared inside one another would nest the search as deeply as the input does; an
  // explicit stack of the routines whose "begin" is still sought keeps the stack flat.
  StringList pending;  // headers of the nested routines being collected, innermost last
  for (;;) {
    int a = KeywordAt(s, position);
    bool nested = false;
    while (a != kwBegin && position + 1 < s.size()) {
      if (a == kwProcedure || a == kwFunction) {
        pending.push_back(HeaderAt(s, position));
        position += 2;
        nested = true;
        break;
      }
      ++position;
      a = KeywordAt(s, position);
    }
    if (nested) continue;

    StringList found;
    if (a == kwBegin) CopyBody(s, position, found);
    if (pending.empty()) {
      body = std::move(found);
      return;
    }
    if (!found.empty()) routines.push_back({std::move(pending.back()), std::move(found)});
    pending.pop_back();
    ++position;
  }
}

RoutineList FindRoutines(const StringList& statements) {
  RoutineList routines;
  size_t i = 0;
  while (i < statements.size() && !SameTextAscii(statements[i], "implementation")) ++i;
  for (; i < statements.size(); ++i) {
    int k = KeywordNumber(statements[i]);
    if (k != kwProcedure && k != kwFunction) continue;
    std::string header = HeaderAt(statements, i);
    i += 2;
    StringList body;
    CollectRoutine(statements, i, body, routines);
    if (!body.empty()) routines.push_back({std::move(header), std::move(body)});
  }
  return routines;
}

TPascalUnit ReadUnit(std::string text) {
  std::string lines;
  lines.reserve(text.size() + text.size() / 16);
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r') {
      lines += "\r\n";
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else if (c == '\n') {
      lines += "\r\n";
    } else {
      lines += c == '\0' ? ' ' : c;
    }
  }
  StripComments(lines);
  TPascalUnit unit;
  SplitStatements(lines, unit.Statements);
  unit.Routines = FindRoutines(unit.Statements);
  return unit;
}

TPascalUnit LoadUnit(const std::string& fileName) {
  TMemoryStream stream;
  stream.LoadFromFile(fileName);
  const auto& bytes = stream.Bytes();
  return ReadUnit(std::string(bytes.begin(), bytes.end()));
}
