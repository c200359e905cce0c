// Reading a unit of 20,000 lines with 500 routines and converting every routine into its
// diagram should take under a second. Writing the files of 3,000 routines of one name, or of a
// unit with 9,000 routines, should take under a second of processor time; reading 50,000
// "with" or empty "begin end" lines under 0.2 s.
#include "Convert.h"
#include "ImportRoutines.h"
#include "RoutineDiagram.h"
#include "TempFolder.h"
#include "Vorm.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <numeric>
#include <string>
#include <vector>

namespace {

// Together with kLinesPerRoutine this gives 500 * 40 = 20,000 lines of routines.
// BM_ReadAndConvertUnit also checks its result against this number.
constexpr int kRoutines = 500;
constexpr int kLinesPerRoutine = 40;

// A Delphi-style routine of exactly kLinesPerRoutine lines with every construct the layout knows.
std::string Routine(int n) {
  const std::string k = std::to_string(n);
  const char* lines[] = {
      "procedure TWorker.Step{}(Sender: TObject; Count: Integer);",
      "var",
      "  I, J: Integer;",
      "  S: string;",
      "begin",
      "  // step {}",
      "  S := 'step ({}); done';",
      "  J := 0;",
      "  for I := 1 to Count do",
      "  begin",
      "    if I mod 3 = 0 then",
      "      J := J + I",
      "    else",
      "      J := J - 1;",
      "  end;",
      "  while J > 100 do",
      "    J := J div 2;",
      "  repeat",
      "    Dec(J); { shrink }",
      "  until J <= 0;",
      "  case Count of",
      "    0: S := 'none';",
      "    1, 2: S := 'few';",
      "    3: S := 'three';",
      "  else",
      "    S := 'many';",
      "  end;",
      "  with Memo1 do",
      "    Lines.Add(S);",
      "  if J < 0 then",
      "  begin",
      "    Log('negative');",
      "    J := 0;",
      "  end;",
      "  Process(I, J,",
      "    S);",
      "  Result := J; (* done *)",
      "  Notify{};",
      "end;",
      "",
  };
  // The array takes its length from its initialisers, so adding or dropping a line without
  // changing kLinesPerRoutine stops the build instead of quietly changing the size of the unit.
  // The empty last line counts as one of the 40.
  static_assert(sizeof lines / sizeof lines[0] == kLinesPerRoutine);
  std::string text;
  for (const char* line : lines) {
    std::string s = line;
    // One replacement per line is enough, as no line holds "{}" twice. For n = 7 the header
    // becomes "TWorker.Step7" and the call near the end "Notify7;". The Pascal comment "{ shrink
    // }" stays as it is, since its braces are not adjacent.
    if (size_t at = s.find("{}"); at != std::string::npos) s.replace(at, 2, k);
    text += s + "\r\n";
  }
  return text;
}

// Built on the first call and kept, so later iterations read the same string without paying for
// its making.
const std::string& Unit() {
  static const std::string unit = [] {
    std::string text = "unit Worker;\r\ninterface\r\nuses Classes;\r\nimplementation\r\n";
    for (int n = 0; n < kRoutines; ++n) text += Routine(n);
    return text + "end.\r\n";
  }();
  return unit;
}

void BM_ReadAndConvertUnit(benchmark::State& state) {
  for (auto _ : state) {
    TPascalUnit unit = ReadUnit(Unit());
    size_t bytes = 0;
    // Each routine gets a diagram and a memory stream of its own, so saving is part of the
    // measured time but no disk access is. The sizes are summed to give the work a result that is
    // used.
    for (const TRoutine& routine : unit.Routines) {
      TVorm vorm;
      BuildRoutineDiagram(routine.Header, routine.Body, vorm);
      TMemoryStream file;
      vorm.SaveToStream(file);
      bytes += static_cast<size_t>(file.GetSize());
    }
    if (unit.Routines.size() != kRoutines) state.SkipWithError("routines missing");
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(BM_ReadAndConvertUnit)->Unit(benchmark::kMillisecond);

// A small routine of 13 lines named by name.
std::string SmallRoutine(const std::string& name) {
  return "procedure " + name + "(Value: Integer);\r\nvar\r\n  I: Integer;\r\nbegin\r\n"
         "  I := Value;\r\n  if I > 0 then\r\n  begin\r\n    Dec(I);\r\n    Log(I);\r\n"
         "  end;\r\n  Result := I;\r\nend;\r\n\r\n";
}

// With sameName every routine is "TWorker.Run"; otherwise the number keeps the names apart, as in
// "TWorker.Run0Step" and "TWorker.Run1Step".
std::string UnitOf(int routines, bool sameName) {
  std::string text = "unit Big;\r\ninterface\r\nimplementation\r\n";
  for (int n = 0; n < routines; ++n)
    text += SmallRoutine(sameName ? "TWorker.Run" : "TWorker.Run" + std::to_string(n) + "Step");
  return text + "end.\r\n";
}

// Reads the unit once and writes every routine's file into a fresh folder per run.
void WriteAllFiles(benchmark::State& state, const std::string& text) {
  TPascalUnit unit = ReadUnit(text);
  std::vector<size_t> chosen(unit.Routines.size());
  // Chooses every routine by its index, 0 to size - 1, in the order of the unit.
  std::iota(chosen.begin(), chosen.end(), size_t{0});
  for (auto _ : state) {
    state.PauseTiming();
    auto folder = std::make_unique<TempFolder>();
    state.ResumeTiming();
    TImportResult result = ImportRoutines(unit.Routines, chosen, folder->Root().string() + "/");
    state.PauseTiming();
    // One entry per chosen routine is expected even when all the names are equal, so 3,000
    // overloads must give 3,000 files.
    if (result.Files.size() != chosen.size()) state.SkipWithError("files missing");
    // Must come before ResumeTiming: left to the end of the scope, the folder would be destroyed
    // with the clock running.
    folder.reset();  // removing the files is no part of writing them
    state.ResumeTiming();
  }
}

void BM_WriteOverloads(benchmark::State& state) { WriteAllFiles(state, UnitOf(3000, true)); }
// Reading the unit lies outside the loop, so the single iteration times only ImportRoutines.
BENCHMARK(BM_WriteOverloads)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_WriteLargeUnit(benchmark::State& state) { WriteAllFiles(state, UnitOf(9076, false)); }
BENCHMARK(BM_WriteLargeUnit)->Unit(benchmark::kMillisecond)->Iterations(1);

// Puts count copies of line into the body of one procedure; line has to bring its own line break.
std::string RoutineOfLines(const char* line, int count) {
  std::string text = "unit Lines;\r\ninterface\r\nimplementation\r\nprocedure Many;\r\nbegin\r\n";
  for (int n = 0; n < count; ++n) text += line;
  return text + "end;\r\nend.\r\n";
}

void ReadLines(benchmark::State& state, const char* line) {
  const std::string text = RoutineOfLines(line, 50000);
  for (auto _ : state) {
    TPascalUnit unit = ReadUnit(text);
    // However long the body, the unit holds just the procedure Many.
    if (unit.Routines.size() != 1) state.SkipWithError("routine missing");
    benchmark::DoNotOptimize(unit);
  }
}

void BM_ReadWithLines(benchmark::State& state) { ReadLines(state, "  with Memo1 do Clear;\r\n"); }
BENCHMARK(BM_ReadWithLines)->Unit(benchmark::kMillisecond)->Iterations(1);

// Every line opens a block and closes it again, so the 50,000 blocks follow one another and never
// nest deeper than one inside the body.
void BM_ReadEmptyBlocks(benchmark::State& state) { ReadLines(state, "  begin end;\r\n"); }
BENCHMARK(BM_ReadEmptyBlocks)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
