// The indexed export must give exactly what the word-for-word procedure gives.
#include "ExportSupport.h"
#include "LiteralExport.h"
#include "RandomFlowchart.h"
#include "StructuredDiagram.h"

#include <gtest/gtest.h>

#include <random>

namespace {

struct Outcome {
  std::vector<std::string> Errors;
  std::vector<std::string> Lines;
};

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

Outcome Fast(const TVorm& diagram) {
  ExportRun run;
  Outcome o;
  o.Lines = run.Show(diagram);
  o.Errors = run.Errors.Messages;
  return o;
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
    if (fast.Lines.size() > 1) ++emitted;
  }
  // The comparison must also cover diagrams that get as far as the emission.
  EXPECT_GT(emitted, 100);
}
