/*
 * Pins down how IndentCode re-indents a list of lines in place and how SplitTextLines cuts text
 * into lines.
 */
#include "StatementText.h"

#include <gtest/gtest.h>

TEST(IndentCode, IndentsBlocksAndDropsBlankLines) {
  std::vector<std::string> lines = {"begin", "  ", "x;", "repeat", "y", "until not(z);", "\t", "if a",
                                    "begin", "END;", "end", "end;", "end;", "begin", "w"};
  // The depth may fall below zero: two surplus ends take it to -2, the last begin raises it to -1,
  // and w stays at the margin.
  IndentCode(lines);
  const std::vector<std::string> expected = {"begin", "  x;", "  repeat", "    y", "  until not(z);", "  if a",
                                             "  begin", "  END;", "end", "end;", "end;", "begin", "w"};
  EXPECT_EQ(lines, expected);
}

TEST(IndentCode, FirstWordEndsAtSpaceThenSemicolon) {
  std::vector<std::string> lines = {"begin;x", "a", "end;x y", "b", " begin", "c", "Repeat", "d", "until(x)", "e"};
  IndentCode(lines);
  // " begin" has an empty first word and "until(x)" is one word, so neither changes the depth.
  const std::vector<std::string> expected = {"begin;x", "  a", "end;x y", "b", " begin", "c", "Repeat", "  d",
                                             "  until(x)", "  e"};
  EXPECT_EQ(lines, expected);
}

TEST(SplitTextLines, BreaksAtEveryKindOfLineEnd) {
  EXPECT_EQ(SplitTextLines("a\r\nb\rc\nd"), (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(SplitTextLines("a\r\n\r\nb\r\n"), (std::vector<std::string>{"a", "", "b"}));
  EXPECT_TRUE(SplitTextLines("").empty());
}
