#include "ComposedText.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

// Whether s ends with CR LF CR LF after position from.
bool EndsWithEmptyLine(const std::string& s, size_t from) {
  const size_t n = s.size();
  return n >= from + 4 && s[n - 1] == '\n' && s[n - 2] == '\r' && s[n - 3] == '\n' && s[n - 4] == '\r';
}

}  // namespace

ComposedText::ComposedText(std::string text) { Append(std::move(text)); }

ComposedText::ComposedText(ComposedText&& other) noexcept { Append(std::move(other)); }

ComposedText& ComposedText::operator=(ComposedText&& other) noexcept {
  if (this != &other) {
    Pieces.clear();
    Length = 0;
    Scopes = 0;
    Append(std::move(other));
  }
  return *this;
}

void ComposedText::Prepend(std::string text) {
  if (text.empty()) return;
  Length += text.size();
  Pieces.push_front({Kind::Chars, std::move(text)});
}

void ComposedText::Append(std::string text) {
  if (text.empty()) return;
  Length += text.size();
  Pieces.push_back({Kind::Chars, std::move(text)});
}

void ComposedText::Append(ComposedText&& other) {
  if (&other == this) return;
  Pieces.splice(Pieces.end(), other.Pieces);
  Length += std::exchange(other.Length, 0);
  Scopes = std::max(Scopes, std::exchange(other.Scopes, 0));
}

void ComposedText::DropFinalLineBreaks() {
  for (;;) {
    // Scope edges at the end go with the line breaks: the scope about to enclose the whole text
    // makes every scope inside it void.
    while (!Pieces.empty() && (Pieces.back().What != Kind::Chars || Pieces.back().Text.empty())) Pieces.pop_back();
    if (Pieces.empty()) return;
    std::string& last = Pieces.back().Text;
    if (last.back() != '\n') return;
    if (last.size() >= 2) {
      if (last[last.size() - 2] != '\r') return;
      last.resize(last.size() - 2);
      Length -= 2;
      continue;
    }
    // A lone LF: its CR would end an earlier piece.
    auto before = std::prev(Pieces.end());
    do {
      if (before == Pieces.begin()) return;
      --before;
    } while (before->What != Kind::Chars || before->Text.empty());
    if (before->Text.back() != '\r') return;
    before->Text.pop_back();
    Pieces.pop_back();
    Length -= 2;
  }
}

void ComposedText::Normalize() {
  // Dropping every CR LF at the end and then collapsing gives what collapsing and then dropping
  // the one CR LF left of that run gives.
  DropFinalLineBreaks();
  if (Length == 0) {
    Pieces.clear();
    Scopes = 0;
    return;
  }
  ++Scopes;
  Pieces.push_front({Kind::Open, {}, Scopes});
  Pieces.push_back({Kind::Close, {}, Scopes});
}

char ComposedText::Back() const {
  for (auto it = Pieces.rbegin(); it != Pieces.rend(); ++it)
    if (it->What == Kind::Chars && !it->Text.empty()) return it->Text.back();
  return '\0';
}

std::string ComposedText::Str() const {
  std::string out;
  out.reserve(Length);
  int outer = 0;  // the scope being collapsed; 0 outside every scope
  size_t start = 0;
  for (const Piece& p : Pieces) {
    switch (p.What) {
      case Kind::Open:
        if (outer == 0) {
          outer = p.Scope;
          start = out.size();
        }
        break;
      case Kind::Close:
        if (p.Scope == outer) outer = 0;
        break;
      case Kind::Chars:
        if (outer == 0) {
          out += p.Text;
          break;
        }
        // Collapsing at the written end as each character comes is the same as replacing the
        // first CR LF CR LF again and again: a collapse never forms an earlier one.
        for (char c : p.Text) {
          out += c;
          if (c == '\n' && EndsWithEmptyLine(out, start)) out.resize(out.size() - 2);
        }
        break;
    }
  }
  return out;
}
