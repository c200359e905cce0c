// Diagrams whose structure goes deep rather than wide: if statements nested inside each other,
// and links hung on links hung on links.
#pragma once
#include "ModelFixture.h"

#include <string>
#include <vector>

namespace deep {

inline TVormObj* Box(TVorm& v, uint8_t kind, const std::string& text, int x, int y, int w = 60, int h = 40) {
  return AddBlock(v, kind, {x, y, x + w, y + h}, text);
}

inline TVormObj* Flow(TVorm& v, TVormObj* from, TPoint fromPos, TVormObj* to, TPoint toPos = {32767, 0}) {
  return AddLink(v, from, to, fromPos, toPos, 1);
}

}  // namespace deep

// begin, then depth if statements each inside the yes branch of the one before, the innermost
// holding one statement, then end. With a statement after each if, the no branch of each
// condition leads to its own statement, which leads to the one of the enclosing if; without,
// every no branch leads to the last statement.
inline void NestedIfThen(TVorm& v, int depth, bool statementAfterEach) {
  using namespace deep;
  const TPoint yes{0, 32767}, no{65535, 32767}, bottom{32767, 65535};
  // Rhombs and their labels in rows of 100 across the plane, the statements in the rows below.
  auto cell = [](int i) { return TPoint{100 + (i % 100) * 200, 100 + (i / 100) * 120}; };
  TVormObj* begin = Box(v, bkEllipse, "begin", 0, 0, 40, 20);
  TVormObj* from = begin;
  TPoint fromPos = bottom;
  std::vector<TVormObj*> rhombs;
  for (int i = 0; i < depth; ++i) {
    const TPoint c = cell(i);
    TVormObj* r = Box(v, bkRhomb, "c > " + std::to_string(i), c.X, c.Y);
    Box(v, bkText, "yes", c.X - 30, c.Y + 10, 20, 20);
    Flow(v, from, fromPos, r);
    rhombs.push_back(r);
    from = r;
    fromPos = yes;
  }
  const int statements = cell(depth).Y + 200;
  TVormObj* inner = Box(v, bkSquare, "x := 0", 100, statements);
  Flow(v, from, fromPos, inner);
  TVormObj* last = Box(v, bkSquare, "z := 1", 300, statements);
  TVormObj* end = Box(v, bkEllipse, "end", 500, statements, 40, 20);
  Flow(v, last, bottom, end);
  if (!statementAfterEach) {
    Flow(v, inner, bottom, last);
    for (TVormObj* r : rhombs) Flow(v, r, no, last);
    return;
  }
  // after[i] follows the if of rhombs[i]; after[0] is the last statement.
  std::vector<TVormObj*> after(depth, last);
  for (int i = 1; i < depth; ++i) {
    const TPoint c = cell(i);
    after[i] = Box(v, bkSquare, "y := " + std::to_string(i), c.X, statements + c.Y);
  }
  Flow(v, inner, bottom, depth > 0 ? after[depth - 1] : last);
  for (int i = 0; i < depth; ++i) {
    Flow(v, rhombs[i], no, after[i]);
    if (i > 0) Flow(v, after[i], bottom, after[i - 1]);
  }
}

// A link between two Squares, and entries - 3 further links, each hung on the link before it.
// Each flows from where it hangs into the second Square, or, with intoTheChain, from the second
// Square to where it hangs.
inline void ChainOfHungLinks(TVorm& v, int entries, bool intoTheChain = false) {
  using namespace deep;
  TVormObj* a = Box(v, bkSquare, "a := 1", 100, 100);
  TVormObj* b = Box(v, bkSquare, "b := 2", 100, 300);
  TVormObj* on = Flow(v, a, {32767, 65535}, b);
  while (v.GetCount() < entries)
    on = intoTheChain ? Flow(v, b, {10000, 0}, on, {32767, 0}) : Flow(v, on, {32767, 0}, b, {10000, 0});
}
