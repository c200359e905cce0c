// Sorting 65,536-entry diagrams into blocks first and links after the links they hang on; the
// aim is under a second to read any of them. The hardest shapes are also read from a file and
// saved, so the read can be held against a save of the same diagram.
#include "RandomDiagram.h"
#include "Stream.h"
#include "Vorm.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <random>

namespace {

constexpr int kEntries = 65536;

RandomDiagram::Entry LinkOn(int end1, int end2) {
  RandomDiagram::Entry e;
  e.IsLink = true;
  e.End1 = end1;
  e.End2 = end2;
  return e;
}

// One block, then links each on the link before it (the first on the block).
RandomDiagram Chain(int count) {
  RandomDiagram d;
  d.Entries.push_back({});
  for (int k = 1; k < count; ++k) d.Entries.push_back(LinkOn(k - 1, 0));
  return d;
}

// Blocks each starting a chain of links, chains 127 links long.
RandomDiagram ManyChains(int count) {
  RandomDiagram d;
  for (int k = 0; k < count; ++k) {
    bool block = k % 128 == 0;
    d.Entries.push_back(block ? RandomDiagram::Entry{} : LinkOn(k - 1, k - 1 - (k - 1) % 128));
  }
  return d;
}

// Links each on the link at half its number: a binary tree of links.
RandomDiagram LinkTree(int count) {
  RandomDiagram d;
  d.Entries.push_back({});
  d.Entries.push_back(LinkOn(0, 0));
  for (int k = 2; k < count; ++k) d.Entries.push_back(LinkOn(k / 2, 0));
  return d;
}

// Links each on the two links before it.
RandomDiagram Ladder(int count) {
  RandomDiagram d;
  d.Entries.push_back({});
  d.Entries.push_back(LinkOn(0, 0));
  for (int k = 2; k < count; ++k) d.Entries.push_back(LinkOn(k - 1, k - 2));
  return d;
}

// Links each on two of the three links before it, picked at random.
RandomDiagram Braid(int count) {
  std::mt19937 rng(5);
  RandomDiagram d;
  d.Entries.push_back({});
  d.Entries.push_back(LinkOn(0, 0));
  for (int k = 2; k < count; ++k) {
    auto back = [&] { return std::max(1, k - 1 - static_cast<int>(rng() % 3)); };
    d.Entries.push_back(LinkOn(back(), back()));
  }
  return d;
}

// Links each on the link before it, every 64th also on the link 65 before it: few links hang on
// two links, but each stays unplaced for long.
RandomDiagram SparseRungs(int count) {
  RandomDiagram d;
  d.Entries.push_back({});
  for (int k = 1; k < count; ++k) d.Entries.push_back(LinkOn(k - 1, k % 64 == 0 && k > 64 ? k - 65 : 0));
  return d;
}

std::vector<int> Reversed(int count) {
  std::vector<int> order(count);
  for (int k = 0; k < count; ++k) order[k] = count - 1 - k;
  return order;
}

std::vector<int> Shuffled(int count, uint32_t seed) {
  std::vector<int> order(count);
  std::iota(order.begin(), order.end(), 0);
  std::mt19937 rng(seed);
  std::shuffle(order.begin(), order.end(), rng);
  return order;
}

// The diagram with its entries stored in the given order (order[k] = entry stored k-th).
std::unique_ptr<TVorm> Stored(const RandomDiagram& d, const std::vector<int>& order) {
  auto v = std::make_unique<TVorm>();
  std::vector<TVormObj*> entry(d.Entries.size());
  for (int k : order) {
    const RandomDiagram::Entry& e = d.Entries[k];
    if (e.IsLink) {
      entry[k] = v->GetItem(v->Add(TVormItem::OfLink({})));
    } else {
      Block b;
      b.Rect = {e.Left, e.Top, e.Right, e.Bottom};
      entry[k] = v->GetItem(v->Add(TVormItem::OfBlock(b)));
    }
  }
  for (size_t k = 0; k < d.Entries.size(); ++k) {
    if (!d.Entries[k].IsLink) continue;
    Link& l = entry[k]->AsLink()->Data;
    l.End1 = entry[d.Entries[k].End1];
    l.End2 = entry[d.Entries[k].End2];
  }
  v->GeometryChanged();
  return v;
}

void Sort(benchmark::State& state, const RandomDiagram& d, const std::vector<int>& order) {
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<TVorm> v = Stored(d, order);
    state.ResumeTiming();
    v->SortItems();
    state.PauseTiming();
    v.reset();
    state.ResumeTiming();
  }
}

void BM_SortEditorLikeShuffled(benchmark::State& state) {
  Sort(state, RandomDiagram::EditorLike(kEntries, 1), Shuffled(kEntries, 2));
}
BENCHMARK(BM_SortEditorLikeShuffled)->Unit(benchmark::kMillisecond);

void BM_SortChainReversed(benchmark::State& state) { Sort(state, Chain(kEntries), Reversed(kEntries)); }
BENCHMARK(BM_SortChainReversed)->Unit(benchmark::kMillisecond);

void BM_SortChainShuffled(benchmark::State& state) { Sort(state, Chain(kEntries), Shuffled(kEntries, 3)); }
BENCHMARK(BM_SortChainShuffled)->Unit(benchmark::kMillisecond);

void BM_SortManyChainsReversed(benchmark::State& state) { Sort(state, ManyChains(kEntries), Reversed(kEntries)); }
BENCHMARK(BM_SortManyChainsReversed)->Unit(benchmark::kMillisecond);

void BM_SortLinkTreeReversed(benchmark::State& state) { Sort(state, LinkTree(kEntries), Reversed(kEntries)); }
BENCHMARK(BM_SortLinkTreeReversed)->Unit(benchmark::kMillisecond);

void BM_SortLinkTreeShuffled(benchmark::State& state) { Sort(state, LinkTree(kEntries), Shuffled(kEntries, 4)); }
BENCHMARK(BM_SortLinkTreeShuffled)->Unit(benchmark::kMillisecond);

// Links on two links that stay unplaced for long: every step of a walk is a choice between two
// links, which both ways of sorting make one at a time; past the budget of exchanges the order
// is finished by the rules, so these grow no faster than the size.
void BM_SortLadderReversed(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Sort(state, Ladder(count), Reversed(count));
}
BENCHMARK(BM_SortLadderReversed)->RangeMultiplier(2)->Range(kEntries / 8, kEntries)->Unit(benchmark::kMillisecond);

void BM_SortBraidReversed(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Sort(state, Braid(count), Reversed(count));
}
BENCHMARK(BM_SortBraidReversed)->RangeMultiplier(2)->Range(kEntries / 8, kEntries)->Unit(benchmark::kMillisecond);

// Stored in random order the same shapes walk less, but each exchange misses the cache.
void BM_SortLadderShuffled(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Sort(state, Ladder(count), Shuffled(count, 6));
}
BENCHMARK(BM_SortLadderShuffled)->RangeMultiplier(2)->Range(kEntries / 8, kEntries)->Unit(benchmark::kMillisecond);

void BM_SortBraidShuffled(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Sort(state, Braid(count), Shuffled(count, 7));
}
BENCHMARK(BM_SortBraidShuffled)->RangeMultiplier(2)->Range(kEntries / 8, kEntries)->Unit(benchmark::kMillisecond);

void BM_SortSparseRungsReversed(benchmark::State& state) {
  Sort(state, SparseRungs(kEntries), Reversed(kEntries));
}
BENCHMARK(BM_SortSparseRungsReversed)->Unit(benchmark::kMillisecond);

void BM_SortSparseRungsShuffled(benchmark::State& state) {
  Sort(state, SparseRungs(kEntries), Shuffled(kEntries, 8));
}
BENCHMARK(BM_SortSparseRungsShuffled)->Unit(benchmark::kMillisecond);

// The file of the diagram as stored, links in the stored order.
std::vector<uint8_t> FileOf(const RandomDiagram& d, const std::vector<int>& order) {
  TMemoryStream out;
  Stored(d, order)->SaveToStream(out);
  return out.Bytes();
}

void Read(benchmark::State& state, const RandomDiagram& d, const std::vector<int>& order) {
  const std::vector<uint8_t> bytes = FileOf(d, order);
  for (auto _ : state) {
    TMemoryStream in(bytes);
    TVorm v;
    benchmark::DoNotOptimize(v.LoadFromStream(in));
    state.PauseTiming();
    v.Clear();
    state.ResumeTiming();
  }
}

void Save(benchmark::State& state, const RandomDiagram& d, const std::vector<int>& order) {
  std::unique_ptr<TVorm> v = Stored(d, order);
  for (auto _ : state) {
    TMemoryStream out;
    v->SaveToStream(out);
    benchmark::DoNotOptimize(out.GetSize());
  }
}

BENCHMARK_CAPTURE(Read, LadderReversed, Ladder(kEntries), Reversed(kEntries))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Save, LadderReversed, Ladder(kEntries), Reversed(kEntries))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Read, LadderShuffled, Ladder(kEntries), Shuffled(kEntries, 6))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Save, LadderShuffled, Ladder(kEntries), Shuffled(kEntries, 6))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Read, BraidReversed, Braid(kEntries), Reversed(kEntries))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Save, BraidReversed, Braid(kEntries), Reversed(kEntries))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Read, BraidShuffled, Braid(kEntries), Shuffled(kEntries, 7))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Save, BraidShuffled, Braid(kEntries), Shuffled(kEntries, 7))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Read, SparseRungsReversed, SparseRungs(kEntries), Reversed(kEntries))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Save, SparseRungsReversed, SparseRungs(kEntries), Reversed(kEntries))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Read, SparseRungsShuffled, SparseRungs(kEntries), Shuffled(kEntries, 8))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Save, SparseRungsShuffled, SparseRungs(kEntries), Shuffled(kEntries, 8))->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
