// The indexed export must give exactly what the word-for-word procedure gives.
#include "DeepDiagram.h"
#include "ExportSupport.h"
#include "LiteralExport.h"
#include "RandomFlowchart.h"
#include "StructuredDiagram.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// What one export leaves behind. Lines stays empty when the literal export fails, so a refusal and
// its messages can be compared like a success.
struct Outcome {
  std::vector<std::string> Errors;
  std::vector<std::string> Lines;
};

// Works on a copy made through a stream, so the diagram passed in is not changed and can be
// exported again by the other way. The block list is attached before loading.
Outcome Literal(const TVorm& diagram) {
  TMemoryStream s;
  diagram.SaveToStream(s);
  TUserBlockList list;
  TVorm copy;
  copy.UserBlockList = &list;
  copy.LoadFromStream(s);
  Outcome o;
  std::vector<std::string> lines;
  if (LiteralExport(copy, o.Errors, lines)) o.Lines = lines;
  return o;
}

// A new ExportRun each time matters: a failed export keeps the earlier code, which here is empty
// and so equals the literal side's empty Lines.
Outcome Fast(const TVorm& diagram) {
  ExportRun run;
  Outcome o;
  o.Lines = run.Show(diagram);
  o.Errors = run.Errors.Messages;
  return o;
}

void ExpectSameAsLiteral(const TVorm& v, const std::string& what) {
  const Outcome fast = Fast(v);
  const Outcome literal = Literal(v);
  EXPECT_EQ(fast.Errors, literal.Errors) << what;
  EXPECT_EQ(fast.Lines, literal.Lines) << what;
}

// Statement and condition texts with line breaks of every kind, empty lines and semicolons at
// their ends, where joining and wrapping must tidy exactly as the plain strings would.
void ScrambleTexts(TVorm& v, unsigned seed) {
  // Seeded by the caller, so a failing diagram can be built again from the number in its message.
  std::mt19937 random(seed);
  const char* parts[] = {"x", "y := 1", ";", " ", "\r", "\n", "\r\n", "\r\n\r\n"};
  for (int i = 0; i < v.GetCount(); ++i) {
    TVormObj* e = v.GetItem(i);
    if (!e->IsBlock()) continue;
    Block& b = e->AsBlock()->Data;
    // Other kinds keep their text: scrambling the ellipse that reads "begin" would end each export
    // at once, and scrambling a "yes" label would change the branches.
    if (b.Kind != bkSquare && b.Kind != bkRhomb) continue;
    b.Text.clear();
    // Zero to four parts are joined, so empty texts occur, and a "\r" followed by a "\n" forms a
    // break across two parts.
    for (int n = static_cast<int>(random() % 5); n > 0; --n) b.Text += parts[random() % 8];
  }
}

}  // namespace

TEST(ExportExactness, StructuredDiagramsWithBendsAndJoinedLinks) {
  for (unsigned seed = 1; seed <= 60; ++seed) {
    TVorm v;
    StructuredDiagram(seed, 10 + seed * 3).Build(v);
    const Outcome fast = Fast(v);
    const Outcome literal = Literal(v);
    ASSERT_EQ(fast.Errors, literal.Errors) << seed;
    ASSERT_EQ(fast.Lines, literal.Lines) << seed;
    // Equal results are not enough here: these diagrams must also export without messages, so two
    // matching failures cannot pass.
    EXPECT_EQ(fast.Errors, std::vector<std::string>{}) << seed;
    EXPECT_EQ(fast.Lines.front(), "begin");
    EXPECT_EQ(fast.Lines.back(), "end;");
  }
}

TEST(ExportExactness, ArbitraryDiagrams) {
  int emitted = 0;
  for (unsigned seed = 1; seed <= 3000; ++seed) {
    TVorm v;
    RandomFlowchart(v, seed);
    const Outcome fast = Fast(v);
    const Outcome literal = Literal(v);
    ASSERT_EQ(fast.Errors, literal.Errors) << seed;
    ASSERT_EQ(fast.Lines, literal.Lines) << seed;
    // A diagram refused before emission leaves no lines and does not count.
    if (fast.Lines.size() > 1) ++emitted;
  }
  // The comparison must also cover diagrams that get as far as the emission.
  EXPECT_GT(emitted, 100);
}

TEST(ExportExactness, DeepNesting) {
  // Small depths cover the edges, from no condition at all; the larger ones test how texts wrapped
  // many times are indented and joined.
  for (int depth : {0, 1, 2, 3, 10, 40, 100})
    for (bool statementAfterEach : {false, true}) {
      TVorm v;
      NestedIfThen(v, depth, statementAfterEach);
      ExpectSameAsLiteral(v, "depth " + std::to_string(depth) + (statementAfterEach ? " after each" : ""));
    }
}

TEST(ExportExactness, ChainsOfHungLinks) {
  for (bool intoTheChain : {false, true})
    for (int entries : {3, 4, 5, 8, 33, 300}) {
      TVorm v;
      ChainOfHungLinks(v, entries, intoTheChain);
      ExpectSameAsLiteral(v, "chain of " + std::to_string(entries) + (intoTheChain ? " into the chain" : ""));
    }
}

TEST(ExportExactness, TextsWithLineBreaks) {
  for (unsigned seed = 1; seed <= 200; ++seed) {
    TVorm structured;
    StructuredDiagram(seed, 10 + seed % 40).Build(structured);
    ScrambleTexts(structured, seed);
    ExpectSameAsLiteral(structured, "structured " + std::to_string(seed));
    TVorm nested;
    // Depths run from 0 to 29 and even seeds add a statement after each level, so seed 32 gives
    // depth 2 with those statements.
    NestedIfThen(nested, static_cast<int>(seed % 30), seed % 2 == 0);
    ScrambleTexts(nested, seed);
    ExpectSameAsLiteral(nested, "nested " + std::to_string(seed));
  }
}
