// A small builder of flowchart fixtures: begin and end Ellipses, Squares, Rhombs with "yes"
// labels, and links that carry the flow from their first end to their second.
#pragma once
#include "ModelFixture.h"

#include <string>

class FlowDiagram {
public:
  TVorm Vorm;

  TVormObj* Add(uint8_t kind, const std::string& text, TRect r = {0, 0, 40, 20}) {
    return AddBlock(Vorm, kind, r, text);
  }
  TVormObj* Begin() { return Add(bkEllipse, "begin"); }
  TVormObj* End() { return Add(bkEllipse, "end"); }
  TVormObj* Square(const std::string& text) { return Add(bkSquare, text); }
  // A Rhomb at (x, y) whose left corner is where its yes branch should leave.
  TVormObj* Rhomb(const std::string& text, int x = 100, int y = 100) {
    return Add(bkRhomb, text, {x, y, x + 60, y + 40});
  }
  // A "yes" label just left of a Rhomb made by Rhomb(x, y).
  TVormObj* YesLabel(int x = 100, int y = 100) { return Add(bkText, "yes", {x - 30, y + 10, x - 10, y + 30}); }

  TVormObj* Flow(TVormObj* from, TVormObj* to, TPoint fromPos = {32767, 65535}, TPoint toPos = {32767, 0},
                 uint8_t style = 1) {
    return AddLink(Vorm, from, to, fromPos, toPos, style);
  }
  // Leaves a Rhomb at its left corner, next to its label.
  TVormObj* YesFlow(TVormObj* rhomb, TVormObj* to) { return Flow(rhomb, to, {0, 32767}); }
  // Leaves a Rhomb at its right corner, away from its label.
  TVormObj* NoFlow(TVormObj* rhomb, TVormObj* to) { return Flow(rhomb, to, {65535, 32767}); }
};
