// A statement text as the reductions build it, by wrapping texts in keywords and joining them:
// joining moves pieces instead of copying characters, and tidying a statement's empty lines works
// only at its end, so nesting thousands deep costs no more than the characters written.
#pragma once
#include <cstddef>
#include <list>
#include <string>

class ComposedText {
public:
  ComposedText() = default;
  explicit ComposedText(std::string text);
  ComposedText(const ComposedText&) = default;
  ComposedText& operator=(const ComposedText&) = default;
  ComposedText(ComposedText&& other) noexcept;
  ComposedText& operator=(ComposedText&& other) noexcept;

  void Prepend(std::string text);
  void Append(std::string text);
  // Leaves other empty.
  void Append(ComposedText&& other);
  // A statement that another follows: every run of empty lines collapses (CR LF CR LF becomes
  // CR LF until none is left), then one final CR LF goes.
  void Normalize();

  // Characters before collapsing: never fewer than Str() gives, and as many when Str() holds no
  // CR LF, since a collapsed run leaves one. Collapsing never empties a text nor changes its last
  // character.
  size_t Size() const { return Length; }
  bool Empty() const { return Length == 0; }
  // The last character; the text must not be empty.
  char Back() const;
  // The text as one string.
  std::string Str() const;

private:
  // A scope holds a text that was normalized: runs of empty lines collapse within it, not across
  // its edges. Scopes nest; only the outermost one counts, as collapsing the whole collapses every
  // part again.
  enum class Kind { Chars, Open, Close };
  struct Piece {
    Kind What = Kind::Chars;
    std::string Text;  // Chars only
    int Scope = 0;     // Open and Close: above every scope inside it
  };

  void DropFinalLineBreaks();

  std::list<Piece> Pieces;
  size_t Length = 0;
  int Scopes = 0;     // the highest scope number inside
};
