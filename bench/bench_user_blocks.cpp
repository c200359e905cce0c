// Damaged and oversized user-block input: a 100 MB "UserBlock.qvu", read at every start, should
// take a few milliseconds, as a full list of 241 blocks does, and a user-block text file whose
// outline line is 1.6 MB should be parsed in time linear in its length (well under 0.1 s).
#include "Stream.h"
#include "TempFolder.h"
#include "Types.h"
#include "UserBlockText.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr int64_t kDamagedSize = 100 << 20;

std::unique_ptr<TUserBlock> Block(int32_t id2) {
  auto b = std::make_unique<TUserBlock>();
  b->Name = "block";
  b->Id2 = id2;
  for (TPoint p : {TPoint{0, 0}, TPoint{100, 0}, TPoint{50, 100}}) b->AddPoint(p);
  return b;
}

// Damage of the three kinds a file can have: nothing but zeros, one record whose name never ends,
// and valid records with new keys far beyond what a list holds.
enum Damage { Zeros, EndlessName, EndlessList };

void WriteDamagedList(const std::string& fileName, Damage damage) {
  TMemoryStream bytes;
  if (damage == EndlessList) {
    for (int32_t i = 0; bytes.GetSize() < kDamagedSize; ++i) Block(i)->SaveToStream(bytes);
  } else {
    std::vector<uint8_t> data(kDamagedSize, damage == Zeros ? 0 : 'n');
    if (damage == EndlessName) {
      TMemoryStream head;
      Block(0)->SaveToStream(head);
      std::copy(head.Memory(), head.Memory() + 12, data.begin());
    }
    bytes.Write(data.data(), static_cast<int64_t>(data.size()));
  }
  bytes.SaveToFile(fileName);
}

void DamagedListFile(benchmark::State& state, Damage damage) {
  TempFolder folder;
  const std::string fileName = folder.Path("UserBlock.qvu");
  WriteDamagedList(fileName, damage);
  for (auto _ : state) {
    TUserBlockList list;
    list.LoadFromFile(fileName);
    benchmark::DoNotOptimize(list.GetCount());
  }
}
BENCHMARK_CAPTURE(DamagedListFile, Zeros, Zeros)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DamagedListFile, EndlessName, EndlessName)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DamagedListFile, EndlessList, EndlessList)->Unit(benchmark::kMillisecond);

void FullListFile(benchmark::State& state) {
  TempFolder folder;
  const std::string fileName = folder.Path("UserBlock.qvu");
  TUserBlockList full;
  for (int i = 0; i < TUserBlockList::MaxBlocks; ++i) full.Add(Block(i));
  TMemoryStream bytes;
  full.SaveToStream(bytes);
  bytes.SaveToFile(fileName);
  for (auto _ : state) {
    TUserBlockList list;
    list.LoadFromFile(fileName);
    benchmark::DoNotOptimize(list.GetCount());
  }
}
BENCHMARK(FullListFile)->Unit(benchmark::kMillisecond);

// Line 2 of state.range(0) points; each "100,100;" is 8 bytes, so 200,000 points make 1.6 MB.
void LongOutlineLine(benchmark::State& state) {
  std::string text = "name\n";
  for (int64_t i = 0; i < state.range(0); ++i) text += i == 0 ? "100,100" : ";100,100";
  text += "\n10,10,90,90\npicture.bmp\n";
  for (auto _ : state) {
    const UserBlockText read = ParseUserBlockText(text);
    benchmark::DoNotOptimize(read.Block->Count);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(LongOutlineLine)->Arg(12500)->Arg(50000)->Arg(200000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
