// ReplaceText must give what replacing the first occurrence, searching again from the beginning
// after every replacement, gives: the same texts, the same refusals at the length limit.
#include "CodePage.h"
#include "ModelFixture.h"
#include "Vorm.h"

#include <gtest/gtest.h>

#include <random>

namespace {

struct Outcome {
  std::string Text;
  bool TooLong = false;
  bool operator==(const Outcome&) const = default;
};

// The procedure word for word; it never ends for a replacement holding the search text.
Outcome ReplaceWordForWord(std::string text, const std::string& s, const std::string& t, bool matchCase) {
  const std::string needle = matchCase ? s : AsciiLowerCase(s);
  const std::string original = text;
  for (;;) {
    const size_t at = (matchCase ? text : AsciiLowerCase(text)).find(needle);
    if (at == std::string::npos) return {text, false};
    if (text.size() - s.size() + t.size() > MaxBlockText) return {original, true};
    text = text.substr(0, at) + t + text.substr(at + s.size());
  }
}

Outcome Replace(const std::string& text, const std::string& s, const std::string& t, bool matchCase) {
  TVorm v;
  TVormObj* b = AddBlock(v, bkSquare, {}, text);
  bool tooLong = false;
  EXPECT_EQ(v.ReplaceText(nullptr, s, t, matchCase, &tooLong), b) << text << " / " << s;
  return {b->AsBlock()->Data.Text, tooLong};
}

std::string Printable(const std::string& s) {
  std::string out;
  for (unsigned char c : s) out += c >= 0x80 ? "\\x" + std::to_string(c) : std::string(1, static_cast<char>(c));
  return out.size() > 80 ? "..." + out.substr(out.size() - 80) : out;
}

}  // namespace

TEST(ReplaceText, GivesWhatSearchingAgainFromTheBeginningGives) {
  std::mt19937 random(1234);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  // Few letters, so that replacements meet the text around them and form new occurrences;
  // Cyrillic letters in both cases, which never fold.
  const std::string alphabet = "aAbB-\xE0\xC0";
  auto word = [&](int length) {
    std::string w;
    for (int i = 0; i < length; ++i) w += alphabet[pick(static_cast<int>(alphabet.size()))];
    return w;
  };
  int compared = 0, refused = 0;
  for (int round = 0; round < 20000; ++round) {
    // Now and then a text close to its limit, where a growing replacement must be refused.
    const bool nearLimit = round % 250 == 0;
    const std::string letters = word(pick(nearLimit ? 12 : 40));
    const std::string s = pick(2) && !letters.empty()
                              ? letters.substr(pick(static_cast<int>(letters.size())), 1 + pick(3))
                              : word(1 + pick(3));
    const std::string text = nearLimit ? std::string(MaxBlockText - 12 + pick(12), '.') + letters : letters;
    const std::string t = word(pick(5));
    const bool matchCase = pick(2);
    if ((matchCase ? t : AsciiLowerCase(t)).find(matchCase ? s : AsciiLowerCase(s)) != std::string::npos) continue;
    if ((matchCase ? text : AsciiLowerCase(text)).find(matchCase ? s : AsciiLowerCase(s)) == std::string::npos) continue;
    const Outcome expected = ReplaceWordForWord(text, s, t, matchCase);
    ASSERT_EQ(Replace(text, s, t, matchCase), expected)
        << Printable(text) << " | " << Printable(s) << " -> " << Printable(t) << " case " << matchCase;
    ++compared;
    refused += expected.TooLong;
  }
  EXPECT_GT(compared, 5000);
  EXPECT_GT(refused, 8);
}

TEST(ReplaceText, AReplacementHoldingTheSearchTextLeavesTheTextAndReportsItTooLong) {
  struct Case {
    std::string Text, Search, Replacement;
    bool MatchCase;
  };
  // The first would grow until it passes the limit, the others would never end.
  for (const Case& c : {Case{"xaax", "a", "ab", true}, Case{"xaax", "a", "A", false}, Case{"xaax", "a", "a", true},
                        Case{"xAbx", "ab", "cAB", false}}) {
    EXPECT_EQ(Replace(c.Text, c.Search, c.Replacement, c.MatchCase), (Outcome{c.Text, true})) << c.Replacement;
  }
  const std::string nearLimit = std::string(MaxBlockText - 3, '.') + "ab";
  EXPECT_EQ(Replace(nearLimit, "a", "ab", true), ReplaceWordForWord(nearLimit, "a", "ab", true));
}

TEST(ReplaceText, OccurrencesFormedAgainAndAgainGrowTheTextUntilItsLimit) {
  // Each replacement of ab by bbaa forms a new ab with the a before it, so the text only grows.
  EXPECT_EQ(Replace("xaab", "ab", "bbaa", true), (Outcome{"xaab", true}));
  // Formed occurrences that run out: aab gives ab, then b.
  EXPECT_EQ(Replace("aab", "ab", "b", true), (Outcome{"b", false}));
}
