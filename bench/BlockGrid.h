// The benchmarks' grid of 10,000 blocks of every built-in kind, with texts, fills, dotted
// outlines and alignments, joined by 12,000 links of every style along the rows and down every
// fourth column.
#pragma once
#include "Vorm.h"

#include <string>

// Builds the diagram on the first call and gives later callers the same one, so the first caller
// bears the cost. Blocks go in before links because links look up their ends by index, row * 100 +
// col. The diagram is never deleted.
inline const TVorm& Grid() {
  static TVorm* vorm = [] {
    auto* v = new TVorm;
    constexpr uint8_t kinds[] = {bkSquare, bkEllipse, bkRhomb, bkParallelogram, bkText,
                                 bkComment, bkDocument, bkProcess, bkPage, bkSquare};
    for (int row = 0; row < 100; ++row)
      for (int col = 0; col < 100; ++col) {
        Block b;
        b.Kind = kinds[(row + col) % 10];
        // Neighbours stay 10 units apart: row 0, col 1 gives {80, 10, 140, 30}.
        b.Rect = {10 + 70 * col, 10 + 30 * row, 70 + 70 * col, 30 + 30 * row};
        b.Text = "Block " + std::to_string(row * 100 + col);
        b.Filled = (row * 7 + col) % 13 == 0;
        b.Dotted = (row + col * 3) % 11 == 0;
        b.TextAlign = static_cast<uint8_t>(col % 3);
        v->Add(TVormItem::OfBlock(b));
      }
    int links = 0;
    for (int row = 0; row < 100 && links < 12000; ++row)
      for (int col = 0; col + 1 < 100 && links < 12000; ++col, ++links) {
        Link l;
        l.End1 = v->GetItem(row * 100 + col);
        l.End2 = v->GetItem(row * 100 + col + 1);
        // Positions run from 0 to 65535 across the block, so 32767 is halfway down its right side.
        l.Pos1 = {65535, 32767};
        l.Pos2 = {0, 32767};
        l.Style = static_cast<uint8_t>(links % 8);
        v->Add(TVormItem::OfLink(l));
      }
    // The rows gave 100 * 99 = 9,900 links; at 25 a row, the remaining 2,100 run out after row 83.
    for (int row = 0; row + 1 < 100 && links < 12000; ++row)
      for (int col = 0; col < 100 && links < 12000; col += 4, ++links) {
        Link l;
        l.End1 = v->GetItem(row * 100 + col);
        l.End2 = v->GetItem((row + 1) * 100 + col);
        l.Pos1 = {32767, 65535};
        l.Pos2 = {32767, 0};
        l.Style = 1;
        v->Add(TVormItem::OfLink(l));
      }
    return v;
  }();
  return *vorm;
}
