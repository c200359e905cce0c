// Readable diagram fixtures: Diagram().square(10, 20, 90, 40, "a").square(...).link(0, 1).
// Entries are named by the order in which the builder made them.
#pragma once
#include "Vorm.h"

#include <memory>
#include <string>
#include <vector>

class Diagram {
public:
  static constexpr TPoint kMiddle{32767, 32767};

  Diagram() : FVorm(std::make_unique<TVorm>()) {}

  Diagram& block(uint8_t kind, int l, int t, int r, int b, const std::string& text = "") {
    Block data;
    data.Kind = kind;
    data.Rect = {l, t, r, b};
    data.Text = text;
    FEntries.push_back(FVorm->GetItem(FVorm->Add(TVormItem::OfBlock(data))));
    return *this;
  }
  Diagram& square(int l, int t, int r, int b, const std::string& text = "") {
    return block(bkSquare, l, t, r, b, text);
  }
  Diagram& ellipse(int l, int t, int r, int b) { return block(bkEllipse, l, t, r, b); }
  Diagram& rhomb(int l, int t, int r, int b) { return block(bkRhomb, l, t, r, b); }
  Diagram& parallelogram(int l, int t, int r, int b) { return block(bkParallelogram, l, t, r, b); }
  Diagram& text(int l, int t, int r, int b, const std::string& text = "") { return block(bkText, l, t, r, b, text); }
  Diagram& comment(int l, int t, int r, int b) { return block(bkComment, l, t, r, b); }
  Diagram& document(int l, int t, int r, int b) { return block(bkDocument, l, t, r, b); }
  Diagram& process(int l, int t, int r, int b) { return block(bkProcess, l, t, r, b); }
  Diagram& page(int l, int t, int r, int b) { return block(bkPage, l, t, r, b); }
  // A bend point or junction: a 2 by 2 Point block with its top-left corner at (x, y).
  Diagram& point(int x, int y) { return block(bkPoint, x, y, x + 2, y + 2); }

  // A link from entry end1 to entry end2; style 1 draws an arrowhead at end2.
  Diagram& link(int end1, int end2, uint8_t style = 0, TPoint pos1 = kMiddle, TPoint pos2 = kMiddle) {
    Link data;
    data.End1 = FEntries.at(end1);
    data.End2 = FEntries.at(end2);
    data.Style = style;
    data.Pos1 = pos1;
    data.Pos2 = pos2;
    FEntries.push_back(FVorm->GetItem(FVorm->Add(TVormItem::OfLink(data))));
    return *this;
  }
  // A link that carries the flow from end1 to end2.
  Diagram& arrow(int from, int to, TPoint pos1 = kMiddle, TPoint pos2 = kMiddle) {
    return link(from, to, lsArrowEnd2, pos1, pos2);
  }

  Diagram& users(TUserBlockList* list) {
    FVorm->UserBlockList = list;
    return *this;
  }

  TVorm& vorm() { return *FVorm; }
  const TVorm& vorm() const { return *FVorm; }
  TVormObj* operator[](int i) const { return FEntries.at(i); }
  Block& blockData(int i) const { return FEntries.at(i)->AsBlock()->Data; }
  Link& linkData(int i) const { return FEntries.at(i)->AsLink()->Data; }

private:
  std::unique_ptr<TVorm> FVorm;
  std::vector<TVormObj*> FEntries;
};
