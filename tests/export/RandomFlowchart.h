// Diagrams of random blocks and links, most of them no structured program at all.
#pragma once
#include "Vorm.h"

#include <random>

// Blocks of the kinds the export reads and links of every style, some hung on earlier links.
inline void RandomFlowchart(TVorm& v, unsigned seed) {
  std::mt19937 random(seed);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const int blocks = 2 + pick(14);
  const uint8_t kinds[] = {bkSquare, bkSquare, bkSquare, bkRhomb, bkRhomb, bkPoint, bkPoint, bkText, bkEllipse, bkComment};
  for (int i = 0; i < blocks; ++i) {
    Block b;
    b.Kind = kinds[pick(10)];
    b.Text = b.Kind == bkText ? (pick(2) ? "yes" : "no") : b.Kind == bkEllipse ? (pick(3) ? "begin" : "end")
                                                                                   : std::string(1, 'a' + i);
    if (pick(8) == 0) b.Text += "\r\n\r\n";
    const int x = pick(200);
    const int y = pick(200);
    b.Rect = {x, y, x + 2 + pick(40), y + 2 + pick(30)};
    v.Add(TVormItem::OfBlock(b));
  }
  const uint8_t styles[] = {1, 1, 1, 1, 2, 2, 0, 3, 5};
  const int links = pick(3 * blocks);
  for (int i = 0; i < links; ++i) {
    Link l;
    l.Style = styles[pick(9)];
    // Ends on blocks, or on a link added before (so hung links form no cycle).
    auto end = [&]() { return v.GetItem(pick(4) == 0 ? pick(v.GetCount()) : pick(blocks)); };
    l.End1 = end();
    l.End2 = end();
    l.Pos1 = {pick(65536), pick(65536)};
    l.Pos2 = {pick(65536), pick(65536)};
    v.Add(TVormItem::OfLink(l));
  }
}

