// The export's working copy of a diagram: its entries in list order, each knowing the links
// attached to it, so that the reductions look at neighbours instead of scanning the whole list.
#pragma once
#include "ComposedText.h"
#include "LargeBlocks.h"
#include "LinkGraph.h"
#include "Vorm.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

class FlowGraph {
public:
  static constexpr int None = -1;

  // Entries keep their id. New links are appended after all others, so ids give the list order.
  struct Entry {
    bool IsLink = false;
    bool Alive = true;
    uint8_t Kind = bkSquare;  // blocks only
    uint8_t Style = 0;
    int End1 = None;
    int End2 = None;
    TPoint Pos1{};
    TPoint Pos2{};
    std::vector<int> Attached;  // links whose End1 or End2 is this entry, in list order
    std::vector<int> Leaving;   // those of them that leave it, in list order
    int Entering = 0;           // how many of them enter it
    int Shape = None;           // where its rectangle and text are kept; None for none
  };

  // The live entries of the normalized graph, in list order.
  explicit FlowGraph(const LinkGraph& links);

  int Size() const { return static_cast<int>(Entries.size()); }
  const Entry& operator[](int id) const { return Entries[id]; }

  bool IsBlockOfKind(int id, uint8_t kind) const;
  bool IsBlockEntry(int id) const { return id != None && !Entries[id].IsLink; }
  // Flow by the whole style byte: only 1 and 2 carry a direction.
  bool Leaves(int link, int x) const;
  bool Enters(int link, int x) const;
  int FarEnd(int link, int x) const;
  // The first link, in list order, that leaves x; None when there is none.
  int OutgoingLinkOf(int x) const;
  int Successor(int x) const;
  int EnteringCount(int x) const { return Entries[x].Entering; }
  // Where a relative position lies on block x, in document units.
  TPoint PointOnBlock(TPoint pos, int x) const;

  void SetEnd(int link, int whichEnd, int target);
  int AddLink(uint8_t style, int end1, TPoint pos1, int end2, TPoint pos2);
  void SetKind(int id, uint8_t kind);
  // A link's are empty.
  const TRect& RectOf(int id) const;
  ComposedText& TextOf(int id);
  const ComposedText& TextOf(int id) const;
  // Call after changing the text of a block in place.
  void TextChanged(int id);
  // Takes the entry out with every link attached to it, the links hung on those, and a Point at
  // either end of every link taken, as the diagram's Delete does.
  void Remove(int id);

  // Every entry whose links, kind or ends changed, in the order of the changes; readers keep
  // their own position in it.
  const std::vector<int>& ChangeLog() const { return Changes; }
  // Counts changes to Text blocks, whose texts serve as branch labels.
  int LabelVersion() const { return Labels; }

private:
  void Attach(int link, int target);
  void Detach(int link, int target);
  // Adds (sign 1) or takes back (sign -1) the link's flow at its ends: Leaving and Entering.
  void CountFlow(int link, int sign);
  void Touch(int id) { Changes.push_back(id); }

  // Kept apart from the entries, which are mostly links; a deque, so that a text made for a
  // link moves none that a caller holds.
  struct Shape {
    TRect Rect{};
    ComposedText Text;
  };

  LargeArray<Entry> Entries;
  std::deque<Shape> Shapes;
  std::vector<int> Changes;
  int Labels = 0;
  std::vector<int> Taken;  // work list of Remove
  std::vector<int> TakenStamp;
  int TakenValue = 0;
};
