#include "StatementText.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Word for word as the rule reads: replace the first CR LF CR LF until none is left.
std::string LiteralNormalize(std::string s) {
  for (size_t at; (at = s.find("\r\n\r\n")) != std::string::npos;) s.replace(at, 4, "\r\n");
  if (s.size() >= 2 && s.compare(s.size() - 2, 2, "\r\n") == 0) s.resize(s.size() - 2);
  return s;
}

}  // namespace

TEST(NormalizeStatementText, CollapsesEmptyLinesAndDropsOneFinalBreak) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"a := 1", "a := 1"},
      {"a\r\n\r\n\r\nb", "a\r\nb"},
      {"a\r\n\r\n", "a"},
      {"a\r\n", "a"},
      {"\r\n", ""},
      {"\r", "\r"},
      {"", ""},
      {"\r\n\r\n\r\n\r\n", ""},
      {"a\n\r\n\r", "a\n\r\n\r"},
  };
  for (const Case& c : cases) {
    std::string s = c.in;
    NormalizeStatementText(s);
    EXPECT_EQ(s, c.out) << c.in;
  }
}

TEST(NormalizeStatementText, OnePassMatchesRepeatedReplacementAndCleanPrefix) {
  std::mt19937 random(7);
  const char alphabet[] = {'\r', '\n', 'x', ';'};
  for (int round = 0; round < 5000; ++round) {
    std::string prefix;
    for (int i = random() % 8; i > 0; --i) prefix += alphabet[random() % 4];
    prefix = LiteralNormalize(prefix);
    std::string s = prefix;
    for (int i = random() % 12; i > 0; --i) s += alphabet[random() % 4];
    std::string fast = s;
    NormalizeStatementText(fast, prefix.size());
    ASSERT_EQ(fast, LiteralNormalize(s)) << round;
  }
}

TEST(IndentCode, IndentsBlocksAndDropsBlankLines) {
  std::vector<std::string> lines = {"begin", "  ", "x;", "repeat", "y", "until not(z);", "\t", "if a",
                                    "begin", "END;", "end", "end;", "end;", "begin", "w"};
  IndentCode(lines);
  const std::vector<std::string> expected = {"begin", "  x;", "  repeat", "    y", "  until not(z);", "  if a",
                                             "  begin", "  END;", "end", "end;", "end;", "begin", "w"};
  EXPECT_EQ(lines, expected);
}

TEST(IndentCode, FirstWordEndsAtSpaceThenSemicolon) {
  std::vector<std::string> lines = {"begin;x", "a", "end;x y", "b", " begin", "c", "Repeat", "d", "until(x)", "e"};
  IndentCode(lines);
  const std::vector<std::string> expected = {"begin;x", "  a", "end;x y", "b", " begin", "c", "Repeat", "  d",
                                             "  until(x)", "  e"};
  EXPECT_EQ(lines, expected);
}

TEST(SplitTextLines, BreaksAtEveryKindOfLineEnd) {
  EXPECT_EQ(SplitTextLines("a\r\nb\rc\nd"), (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(SplitTextLines("a\r\n\r\nb\r\n"), (std::vector<std::string>{"a", "", "b"}));
  EXPECT_TRUE(SplitTextLines("").empty());
}
