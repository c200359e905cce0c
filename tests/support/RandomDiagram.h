// Diagram files as the editor makes them, in any record order, for benchmarks and
// comparison tests: blocks, links between them, and chains of links hung on links.
#pragma once
#include <algorithm>
#include <cstdint>
#include <numeric>
#include <random>
#include <string>
#include <vector>

struct RandomDiagram {
  struct Entry {
    bool IsLink = false;
    uint16_t Left = 0, Top = 0, Right = 0, Bottom = 0;  // blocks
    int End1 = 0, End2 = 0;                             // links: entry numbers in creation order
    uint16_t Pos1 = 0, Pos2 = 0;
  };
  std::vector<Entry> Entries;  // creation order: every link after its ends

  // Half blocks and half links; a link hangs on the link made just before it with probability
  // chainChance, so chains run up to maxChain long.
  static RandomDiagram EditorLike(int count, uint32_t seed, int maxChain = 100, double chainChance = 0.5) {
    std::mt19937 rng(seed);
    RandomDiagram d;
    std::vector<int> blocks;
    int chain = 0;
    for (int i = 0; i < count; ++i) {
      Entry e;
      if (blocks.size() < 2 || (i % 2 == 0)) {
        uint16_t x = static_cast<uint16_t>(rng() % 65000), y = static_cast<uint16_t>(rng() % 65000);
        e.Left = x;
        e.Top = y;
        e.Right = static_cast<uint16_t>(x + 20 + rng() % 100);
        e.Bottom = static_cast<uint16_t>(y + 10 + rng() % 50);
        blocks.push_back(i);
      } else {
        e.IsLink = true;
        bool hang = chain > 0 && chain < maxChain && (rng() % 1000) < chainChance * 1000;
        e.End1 = hang ? i - 1 - (d.Entries[i - 1].IsLink ? 0 : 1) : blocks[rng() % blocks.size()];
        if (!d.Entries[e.End1].IsLink) hang = false;
        e.End2 = blocks[rng() % blocks.size()];
        e.Pos1 = static_cast<uint16_t>(rng());
        e.Pos2 = static_cast<uint16_t>(rng());
        chain = hang ? chain + 1 : 1;
      }
      d.Entries.push_back(e);
    }
    return d;
  }

  // The diagram file with the records in the given order (order[k] = entry stored k-th).
  std::vector<uint8_t> File(const std::vector<int>& order) const {
    std::vector<int> place(Entries.size());
    for (size_t k = 0; k < order.size(); ++k) place[order[k]] = static_cast<int>(k);
    std::string head = "FileFlorivantEditorV2";
    std::vector<uint8_t> out(head.begin(), head.end());
    auto word = [&](int v) {
      out.push_back(static_cast<uint8_t>(v));
      out.push_back(static_cast<uint8_t>(v >> 8));
    };
    for (int k : order) {
      const Entry& e = Entries[k];
      if (!e.IsLink) {
        out.insert(out.end(), {0, 0, 'b', 0});
        word(e.Left), word(e.Top), word(e.Right), word(e.Bottom);
      } else {
        out.insert(out.end(), {1, 1});
        word(place[e.End1]), word(place[e.End2]), word(e.Pos1), word(32767), word(e.Pos2), word(32767);
      }
    }
    return out;
  }

  std::vector<uint8_t> ShuffledFile(uint32_t seed) const {
    std::vector<int> order(Entries.size());
    std::iota(order.begin(), order.end(), 0);
    std::mt19937 rng(seed);
    std::shuffle(order.begin(), order.end(), rng);
    return File(order);
  }
};
