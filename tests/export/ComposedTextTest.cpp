// Composed statement texts must read exactly like the plain strings built by the same steps.
#include "ComposedText.h"
#include "LiteralExport.h"

#include <gtest/gtest.h>

#include <random>

// Both the composed text and the plain string function are held to the same table, so neither can
// drift. Runs of CR LF shrink to one before a single final one is dropped, which is why four
// breaks alone give an empty text. A lone CR or LF is never a break.
TEST(ComposedText, NormalizeCollapsesEmptyLinesAndDropsOneFinalBreak) {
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
      {"a\r\r\n", "a\r"},
  };
  for (const Case& c : cases) {
    ComposedText t(c.in);
    t.Normalize();
    EXPECT_EQ(t.Str(), c.out) << c.in;
    EXPECT_EQ(LiteralNormalizeStatementText(c.in), c.out) << c.in;
  }
}

TEST(ComposedText, CollapsingStaysInsideTheNormalizedPart) {
  // Line breaks around a normalized text, and the breaks it meets at its edges, stay.
  ComposedText inner("\r\n\r\nx\r\n\r\n");
  // Alone, this would read "\r\nx": the leading pair collapses to one and the final break goes.
  inner.Normalize();
  ComposedText outer("\r\n");
  outer.Append(std::move(inner));
  outer.Append("\r\n\r\n");
  EXPECT_EQ(outer.Str(), "\r\n\r\nx\r\n\r\n");
  // Appending by move must leave the source empty, since the random test below reuses moved texts.
  EXPECT_TRUE(inner.Empty());
  // A CR LF split between a normalized part and what follows it still ends the whole.
  ComposedText split("a\r");
  // The lone CR survives this first pass because no LF follows it yet. The appended LF completes
  // the pair, giving "a\r\n\r\n", which the second pass must treat as two real breaks.
  split.Normalize();
  split.Append("\n\r\n");
  split.Normalize();
  EXPECT_EQ(split.Str(), "a");
}

// Runs the same random steps on composed texts and on plain strings and compares after each step.
// The fixed seed makes a failure repeatable, and the round and step in the message locate it.
TEST(ComposedText, ReadsLikeThePlainStringBuiltTheSameWay) {
  std::mt19937 random(19);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  // Half of the characters are CR or LF, so pairs split across the edges of joined parts come up
  // often.
  const char alphabet[] = {'\r', '\n', 'x', ';'};
  auto word = [&]() {
    std::string w;
    for (int i = pick(5); i > 0; --i) w += alphabet[pick(4)];
    return w;
  };
  for (int round = 0; round < 300; ++round) {
    std::vector<ComposedText> texts;
    std::vector<std::string> plain;
    for (int i = 0; i < 6; ++i) {
      plain.push_back(word());
      texts.emplace_back(plain.back());
    }
    for (int step = 0; step < 60; ++step) {
      const size_t a = pick(static_cast<int>(texts.size()));
      switch (pick(5)) {
        case 0: {
          const std::string w = word();
          texts[a].Prepend(w);
          plain[a] = w + plain[a];
          break;
        }
        case 1: {
          const std::string w = word();
          texts[a].Append(w);
          plain[a] += w;
          break;
        }
        case 2:
          texts[a].Normalize();
          plain[a] = LiteralNormalizeStatementText(plain[a]);
          break;
        // Two of the five picks land here, so texts grow from already normalized parts.
        default: {
          // Joins another text into this one, moved, or copied now and then.
          const size_t b = pick(static_cast<int>(texts.size()));
          // A text cannot be moved into itself, so this step changes nothing and only the checks
          // run.
          if (b == a) break;
          if (pick(4) == 0) {
            // The copy is consumed while texts[b] and plain[b] stay as they were, so a later step
            // on b shows whether the copy shared state with it.
            ComposedText copy = texts[b];
            texts[a].Append(std::move(copy));
          } else {
            texts[a].Append(std::move(texts[b]));
            EXPECT_TRUE(texts[b].Empty());
            plain[a] += plain[b];
            plain[b].clear();
            // The emptied slot gets a new word on both sides to keep all six pairs in use.
            texts[b] = ComposedText(plain[b] = word());
            break;
          }
          plain[a] += plain[b];
        }
      }
      const std::string s = texts[a].Str();
      ASSERT_EQ(s, plain[a]) << round << " " << step;
      ASSERT_EQ(texts[a].Empty(), s.empty());
      if (!s.empty()) {
        ASSERT_EQ(texts[a].Back(), s.back());
      }
      // Size may count breaks that Str leaves out, so it is an upper bound; without any CR LF in
      // the result it must be exact.
      ASSERT_GE(texts[a].Size(), s.size());
      if (s.find("\r\n") == std::string::npos) {
        ASSERT_EQ(texts[a].Size(), s.size());
      }
    }
  }
}
