// Importing a routine and exporting its diagram again gives back its statements.
#include "ExpUnit.h"
#include "PluginFixture.h"
#include "Types.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class CollectErrors : public ExportErrorSink {
public:
  void ShowExportError(const std::string& message) override { Messages.push_back(message); }
  std::vector<std::string> Messages;
};

// The statement part the export makes of the routine "procedure P; begin BODY end;".
std::vector<std::string> ImportThenExport(const std::string& body, std::vector<std::string>& errors) {
  TVorm diagram;
  EXPECT_TRUE(BuildDiagram(RoutineWith(body), diagram));

  TUserBlockList userBlocks;
  EditLines lines;
  CollectErrors sink;
  TExpForm form(userBlocks, lines, sink);
  diagram.SaveToStream(form.FDiagramStream);
  form.FDiagramStream.SetPosition(0);
  form.FormShow();
  errors = sink.Messages;
  return lines.Strings();
}

struct RoundTrip {
  const char* name;
  std::string body;
  std::vector<std::string> statements;
};

class ImportExportRoundTrip : public testing::TestWithParam<RoundTrip> {};

TEST_P(ImportExportRoundTrip, GivesTheStatementsBack) {
  std::vector<std::string> errors;
  EXPECT_EQ(ImportThenExport(GetParam().body, errors), GetParam().statements);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

// The reader drops the blank before a statement's last word and its ";" (x := 1; reads x :=1);
// the export puts ";" between statements and writes every branch as a begin-end block. A
// repeat loop does not come back: its condition has no "yes" label to tell the loop from the exit.
INSTANTIATE_TEST_SUITE_P(
    SimpleRoutines, ImportExportRoundTrip,
    testing::Values(
        RoundTrip{"Sequence", "a := 1;\r\nb := a + 2;\r\nWriteLn(b);",
                  {"begin", "  a :=1;", "  b := a +2;", "  WriteLn(b)", "end;"}},
        RoundTrip{"IfThen", "if a > 0 then\r\nb := 1;\r\nc := b;",
                  {"begin", "  if a > 0", "  then", "  begin", "    b :=1", "  end;", "  c :=b", "end;"}},
        RoundTrip{"IfThenElse", "if a > 0 then\r\nb := 1\r\nelse\r\nb := 2;",
                  {"begin", "  if a > 0", "  then", "  begin", "    b := 1", "  end", "  else", "  begin", "    b :=2",
                   "  end;", "end;"}},
        RoundTrip{"While", "while a < 10 do\r\na := a + 1;",
                  {"begin", "  while a < 10 do", "  begin", "    a := a +1", "  end;", "end;"}},
        RoundTrip{"ForBecomesWhile", "for i := 1 to n do\r\ns := s + i;",
                  {"begin", "  i:=1;", "  while i<=n do", "  begin", "    s := s +i;", "    i:=i+1", "  end;", "end;"}},
        RoundTrip{"NestedBlocks",
                  "while a < 10 do\r\nbegin\r\nif odd(a) then\r\nb := b + a\r\nelse\r\nc := c + a;\r\na := a + 1;\r\nend;",
                  {"begin", "  while a < 10 do", "  begin", "    if odd (a)", "    then", "    begin", "      b := b + a",
                   "    end", "    else", "    begin", "      c := c +a", "    end;", "    a := a +1", "  end;", "end;"}}),
    [](const testing::TestParamInfo<RoundTrip>& info) { return std::string(info.param.name); });

}  // namespace
