// Exported statement parts, wrapped in procedures, must compile with Free Pascal.
#include "DeepDiagram.h"
#include "ExportSupport.h"
#include "StructuredDiagram.h"
#include "Types.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

namespace {

// Begin and end come first in each sample, so they are entries 0 and 1 of its list. The pointer
// returned stays valid while keep grows, because keep holds the builders through unique_ptr and
// only those pointers move.
TVorm* Sample(std::vector<std::unique_ptr<FlowDiagram>>& keep, int which) {
  auto d = std::make_unique<FlowDiagram>();
  auto* b = d->Begin();
  auto* e = d->End();
  switch (which) {
    case 0: {  // if-else inside a while, then a repeat
      auto* w = d->Rhomb("i < n", 100, 100);
      d->YesLabel(100, 100);
      auto* body = d->Square("x := x + i");
      auto* r = d->Rhomb("x > 0", 300, 100);
      d->YesLabel(300, 100);
      auto* y1 = d->Square("y := 1");
      // A blank line between two statements and no semicolon after the last, so the else branch
      // has to hold a compound statement.
      auto* y2 = d->Square("y := 2;\r\n\r\nz := y");
      auto* inc = d->Square("i := i + 1");
      auto* rep = d->Square("x := x - 1");
      auto* until = d->Rhomb("x > 0", 500, 100);
      d->YesLabel(500, 100);
      d->Flow(b, w);
      d->YesFlow(w, body);
      d->Flow(body, r);
      d->YesFlow(r, y1);
      d->NoFlow(r, y2);
      d->Flow(y1, inc);
      d->Flow(y2, inc);
      d->Flow(inc, w);
      d->NoFlow(w, rep);
      d->Flow(rep, until);
      // Two links enter rep, one from the while's no side and this one, while only rep enters the
      // Rhomb. That is the shape of a loop tested at its end.
      d->YesFlow(until, rep);
      d->NoFlow(until, e);
      break;
    }
    case 1: {  // an empty statement and an if-then
      auto* empty = d->Square("");
      auto* r = d->Rhomb("a > b");
      d->YesLabel();
      auto* m = d->Square("m := a");
      auto* k = d->Square("k := 0");
      d->Flow(b, empty);
      d->Flow(empty, r);
      d->YesFlow(r, m);
      // The no link goes straight to the block that the yes branch runs into, so there is no else
      // part.
      d->NoFlow(r, k);
      d->Flow(m, k);
      d->Flow(k, e);
      break;
    }
    default: {  // a sequence
      // This text ends with its own semicolon and the next with a line break, two endings that the
      // joined code has to cope with.
      auto* s1 = d->Square("a := 1;");
      auto* s2 = d->Square("b := a\r\n");
      d->Flow(b, s1);
      d->Flow(s1, s2);
      d->Flow(s2, e);
    }
  }
  keep.push_back(std::move(d));
  return &keep.back()->Vorm;
}

}  // namespace

TEST(FreePascal, ExportedProceduresCompile) {
  if (std::system("command -v fpc >/dev/null 2>&1") != 0) GTEST_SKIP() << "fpc is not installed";
  // The list of diagrams holds bare pointers, so samples and owned must live until the last one
  // has been shown.
  std::vector<std::unique_ptr<FlowDiagram>> samples;
  std::vector<std::unique_ptr<TVorm>> owned;
  std::vector<const TVorm*> diagrams;
  for (int i = 0; i < 3; ++i) diagrams.push_back(Sample(samples, i));
  // The sample diagram files, as the editor would hand them over.
  TUserBlockList userBlocks;
  for (const char* file : {"sum.qvd", "max.qvd", "countdown.qvd"}) {
    owned.push_back(std::make_unique<TVorm>());
    owned.back()->UserBlockList = &userBlocks;
    ASSERT_TRUE(owned.back()->LoadFromFile(std::string(EXPORT_TEST_DATA) + "/" + file)) << file;
    diagrams.push_back(owned.back().get());
  }
  for (unsigned seed = 1; seed <= 8; ++seed) {
    owned.push_back(std::make_unique<TVorm>());
    StructuredDiagram(seed, 20 + 15 * seed).Build(*owned.back());
    diagrams.push_back(owned.back().get());
  }
  // If statements nested a thousand deep.
  for (bool statementAfterEach : {false, true}) {
    owned.push_back(std::make_unique<TVorm>());
    NestedIfThen(*owned.back(), 1000, statementAfterEach);
    diagrams.push_back(owned.back().get());
  }

  // The fixtures' texts may only use names declared here, as integers. A new name in a sample has
  // to be added or the program won't compile.
  std::string program = "program exported;\n{$mode objfpc}\nvar a, b, c, d, e, f, i, n, s, x, y, z, m, k: integer;\n";
  ExportRun run;
  for (size_t p = 0; p < diagrams.size(); ++p) {
    const std::vector<std::string> lines = run.Show(*diagrams[p]);
    // The sink is shared by all runs and not emptied between them, so stopping at the first
    // message ties it to diagram p.
    ASSERT_TRUE(run.Errors.Messages.empty()) << p;
    // The number leads from a compiler message back to its diagram: 0 to 2 are the samples, 3 to 5
    // the files, 6 to 13 the seeds, 14 and 15 the nested ifs.
    program += "procedure P" + std::to_string(p) + ";\n";
    for (const std::string& line : lines) program += line + "\n";
  }
  program += "begin\nend.\n";

  std::mt19937 random(std::random_device{}());
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("florivant-fpc-" + std::to_string(random()));
  std::filesystem::create_directories(dir);
  // The temporary stream closes at the end of this statement, so the source is fully written
  // before the compiler starts.
  std::ofstream(dir / "exported.pas") << program;
  // Working inside the directory keeps the compiler's results there, where remove_all takes them
  // along.
  const std::string command = "cd '" + dir.string() + "' && fpc -vew exported.pas > fpc.log 2>&1";
  const int status = std::system(command.c_str());
  std::ifstream logFile(dir / "fpc.log");
  const std::string log((std::istreambuf_iterator<char>(logFile)), std::istreambuf_iterator<char>());
  // A failed EXPECT lets the test go on, so the directory is still removed.
  EXPECT_EQ(status, 0) << log << "\n" << program;
  std::filesystem::remove_all(dir);
}
