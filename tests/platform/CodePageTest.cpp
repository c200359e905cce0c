/*
 * Checks conversion between UTF-8 and the single-byte code page 1251 in both directions, including
 * input without a counterpart, and lower-casing that leaves bytes outside ASCII alone.
 */
#include "CodePage.h"

#include <gtest/gtest.h>

TEST(CodePage, RussianTextRoundTrips) {
  std::string utf8 = "Квендрел ёЁ №1 «a»";
  std::string ansi = Utf8ToCp1251(utf8);
  // The literal is split after \xB9 and \xAB because a hex escape swallows any hex digits that
  // follow it.
  EXPECT_EQ(ansi, "\xCA\xE2\xE5\xED\xE4\xF0\xE5\xEB \xB8\xA8 \xB9" "1 \xAB" "a\xBB");
  EXPECT_EQ(Cp1251ToUtf8(ansi), utf8);
}

TEST(CodePage, UnmappableAndMalformedBecomeQuestionMarks) {
  EXPECT_EQ(Utf8ToCp1251("a\xE4\xB8\xAD" "b"), "a?b");  // a CJK character
  EXPECT_EQ(Utf8ToCp1251("a\xC3"), "a?");                // cut-off sequence
  EXPECT_EQ(Utf8ToCp1251("\x80x"), "?x");
}

TEST(CodePage, EveryByteHasAUnicodeForm) {
  for (int b = 0; b < 256; ++b) {
    std::string one(1, static_cast<char>(b));
    std::string back = Utf8ToCp1251(Cp1251ToUtf8(one));
    if (b == 0x98) {
      EXPECT_EQ(back, "?");  // the one unassigned byte
    } else {
      EXPECT_EQ(back, one) << b;
    }
  }
}

TEST(CodePage, FoldingTouchesOnlyAsciiLetters) {
  EXPECT_EQ(AsciiLowerCase("AbZ[@\xC0\xDF"), "abz[@\xC0\xDF");
}
