// Builds flowcharts of random structured programs (sequences, if, if-else, while, repeat) the
// way a user draws them: some links bent through Points, some drawn backwards, some branch exits
// ending on the link they join.
#pragma once
#include "Vorm.h"

#include <random>
#include <string>
#include <vector>

class StructuredDiagram {
public:
  enum Decoration { Bends = 1, Backwards = 2, Joins = 4, All = 7 };
  StructuredDiagram(unsigned seed, int blocks, int decorations = All)
      : Random(seed), Budget(blocks), Decorations(decorations) {}

  // Fills v with begin, the program and end.
  void Build(TVorm& v) {
    Diagram = &v;
    TVormObj* begin = AddBlock(bkEllipse, "begin");
    std::vector<Exit> exits{{begin, {32767, 65535}}};
    while (Budget > 0) exits = Statement(exits, 0);
    TVormObj* end = AddBlock(bkEllipse, "end");
    Connect(exits, end);
  }

private:
  struct Exit {
    TVormObj* From;
    TPoint Pos;
  };

  int Pick(int n) { return static_cast<int>(Random() % static_cast<unsigned>(n)); }

  TRect NextCell(int dx, int dy, int w, int h) {
    const int cx = Cells % 1000;
    const int cy = Cells / 1000;
    ++Cells;
    return {cx * 40 + dx, cy * 24 + dy, cx * 40 + dx + w, cy * 24 + dy + h};
  }

  TVormObj* AddBlock(uint8_t kind, const std::string& text) {
    Block b;
    b.Kind = kind;
    b.Text = text;
    b.Rect = NextCell(10, 4, 20, 10);
    return Diagram->GetItem(Diagram->Add(TVormItem::OfBlock(b)));
  }

  TVormObj* AddLink(TVormObj* from, TPoint fromPos, TVormObj* to, TPoint toPos) {
    Link l;
    const bool backwards = (Decorations & Backwards) && Pick(4) == 0;
    l.Style = backwards ? 2 : 1;
    l.End1 = backwards ? to : from;
    l.End2 = backwards ? from : to;
    l.Pos1 = backwards ? toPos : fromPos;
    l.Pos2 = backwards ? fromPos : toPos;
    return Diagram->GetItem(Diagram->Add(TVormItem::OfLink(l)));
  }

  TVormObj* AddPoint() {
    Block b;
    b.Kind = bkPoint;
    b.Rect = NextCell(18, 10, 2, 2);
    return Diagram->GetItem(Diagram->Add(TVormItem::OfBlock(b)));
  }

  // A link, bent through one or two Points now and then. Returns the segment that reaches `to`.
  TVormObj* Flow(TVormObj* from, TPoint fromPos, TVormObj* to, TPoint toPos) {
    const int bends = (Decorations & Bends) && Pick(5) == 0 ? 1 + Pick(2) : 0;
    for (int i = 0; i < bends; ++i) {
      TVormObj* p = AddPoint();
      AddLink(from, fromPos, p, {32767, 32767});
      from = p;
      fromPos = {32767, 32767};
    }
    return AddLink(from, fromPos, to, toPos);
  }

  void Connect(const std::vector<Exit>& exits, TVormObj* to) {
    TVormObj* first = nullptr;
    for (const Exit& e : exits) {
      if (first && (Decorations & Joins) && Pick(3) == 0) {
        // Joins the first exit's link somewhere along it instead of running to the block.
        Link l;
        l.Style = 1;
        l.End1 = e.From;
        l.Pos1 = e.Pos;
        l.End2 = first;
        l.Pos2 = {static_cast<int32_t>(Pick(65536)), 0};
        Diagram->Add(TVormItem::OfLink(l));
        continue;
      }
      TVormObj* link = Flow(e.From, e.Pos, to, {32767, 0});
      if (!first) first = link;
    }
  }

  std::string Var() { return std::string(1, static_cast<char>('a' + Pick(6))); }
  std::string Simple() { return Var() + " := " + Var() + " + " + std::to_string(Pick(10)); }
  std::string Condition() { return Var() + (Pick(2) ? " > " : " < ") + std::to_string(Pick(10)); }

  TVormObj* Rhomb() {
    Block b;
    b.Kind = bkRhomb;
    b.Text = Condition();
    const int cell = Cells;
    b.Rect = NextCell(10, 4, 20, 10);
    TVormObj* r = Diagram->GetItem(Diagram->Add(TVormItem::OfBlock(b)));
    Block label;
    label.Kind = bkText;
    label.Text = "yes";
    const int cx = cell % 1000;
    const int cy = cell / 1000;
    label.Rect = {cx * 40, cy * 24 + 6, cx * 40 + 6, cy * 24 + 12};
    Diagram->Add(TVormItem::OfBlock(label));
    return r;
  }

  // Adds one statement after the exits and returns its own exits.
  std::vector<Exit> Statement(const std::vector<Exit>& in, int depth) {
    const TPoint yes{0, 32767};
    const TPoint no{65535, 32767};
    const int kind = depth >= 6 || Budget < 4 ? 0 : Pick(6);
    switch (kind) {
      case 1: {  // if-then
        --Budget;
        TVormObj* d = Rhomb();
        Connect(in, d);
        std::vector<Exit> out = Body({{d, yes}}, depth);
        out.push_back({d, no});
        return out;
      }
      case 2: {  // if-then-else
        --Budget;
        TVormObj* d = Rhomb();
        Connect(in, d);
        std::vector<Exit> out = Body({{d, yes}}, depth);
        std::vector<Exit> other = Body({{d, no}}, depth);
        out.insert(out.end(), other.begin(), other.end());
        return out;
      }
      case 3: {  // while
        --Budget;
        TVormObj* d = Rhomb();
        Connect(in, d);
        // A loop body starts with a statement: a condition there would be taken for the body
        // before its own branches are reduced.
        TVormObj* first = AddBlock(bkSquare, Simple());
        Connect({{d, yes}}, first);
        Connect(Body({{first, {32767, 65535}}}, depth), d);
        return {{d, no}};
      }
      case 4: {  // repeat
        --Budget;
        TVormObj* first = AddBlock(bkSquare, Simple());
        Connect(in, first);
        std::vector<Exit> exits{{first, {32767, 65535}}};
        if (Pick(2)) exits = Statement(exits, depth + 1);
        TVormObj* d = Rhomb();
        Connect(exits, d);
        Flow(d, yes, first, {0, 32767});
        return {{d, no}};
      }
      default: {
        --Budget;
        TVormObj* s = AddBlock(bkSquare, Simple());
        Connect(in, s);
        return {{s, {32767, 65535}}};
      }
    }
  }

  std::vector<Exit> Body(std::vector<Exit> exits, int depth) {
    const int n = 1 + Pick(3);
    for (int i = 0; i < n; ++i) exits = Statement(exits, depth + 1);
    return exits;
  }

  std::mt19937 Random;
  int Budget;
  int Decorations;
  int Cells = 0;
  TVorm* Diagram = nullptr;
};
