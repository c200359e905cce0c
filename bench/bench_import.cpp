// Reading a unit of 20,000 lines with 500 routines and converting every routine into its
// diagram should take under a second.
#include "Convert.h"
#include "RoutineDiagram.h"
#include "Vorm.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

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
  static_assert(sizeof lines / sizeof lines[0] == kLinesPerRoutine);
  std::string text;
  for (const char* line : lines) {
    std::string s = line;
    if (size_t at = s.find("{}"); at != std::string::npos) s.replace(at, 2, k);
    text += s + "\r\n";
  }
  return text;
}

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

}  // namespace

BENCHMARK_MAIN();
