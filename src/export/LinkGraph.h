// A working copy of a diagram for the export's rewriting steps. Each entry keeps its place in
// list order and the links attached to it, so "the first link attached to X" and the removal
// cascade cost no scan of the whole diagram. The steps run one after another on the same copy.
#pragma once
#include "AttachedLinks.h"
#include "LargeBlocks.h"
#include "Vorm.h"

#include <cstdint>
#include <vector>

class LinkGraph {
public:
  using Node = int;
  static constexpr Node None = -1;

  explicit LinkGraph(const TVorm& vorm);

  bool Alive(Node n) const { return Nodes[n].Alive; }
  bool IsLink(Node n) const { return n != None && Nodes[n].Is == Sort::Link; }
  // Blocks keep the kind they came with.
  bool IsPoint(Node n) const { return n != None && Nodes[n].Is == Sort::Point; }
  Block& BlockOf(Node n) const { return Nodes[n].Obj->AsBlock()->Data; }
  // Set the ends only through SetEnd.
  Link& LinkOf(Node n) const { return Nodes[n].Obj->AsLink()->Data; }
  const TVormObj* Entry(Node n) const { return n == None ? nullptr : Nodes[n].Obj; }
  int32_t Place(Node n) const { return Nodes[n].Place; }
  int Count() const { return static_cast<int>(Nodes.size()); }

  Node End(Node link, int which) const { return Nodes[link].Ends[which - 1]; }
  // Which end of link is x: 1 when End1 is x, otherwise 2.
  int EndAt(Node link, Node x) const { return End(link, 1) == x ? 1 : 2; }
  void SetEnd(Node link, int which, Node target);

  // The links attached to x in list order: the first, and the first after link `after`.
  Node FirstAttached(Node x) const;
  Node NextAttached(Node x, Node after) const;
  bool HasAttached(Node x) const { return !Nodes[x].Attached.Empty(); }
  template <typename Visit>
  void ForEachAttached(Node x, Visit visit) const {
    Nodes[x].Attached.ForEach(visit);
  }

  // New links go last, new blocks first.
  Node Append(const Link& link);
  Node InsertFirst(Block block);
  // Takes out x with the cascade of TVorm::Remove.
  void Remove(Node x);
  // Takes out exactly the live ones of nodes, a closed cascade that the caller worked out.
  void Drop(const std::vector<Node>& nodes);

  // The point EndPoint gives for pos on the entry n.
  TPoint EndPoint(TPoint pos, Node n) const { return FVorm.EndPoint(pos, Entry(n)); }
  // Whether link may hang on target without a cycle of links hung on links.
  bool CanAttach(Node link, Node target) const { return FVorm.CanAttach(Entry(link), Entry(target)); }

  // The live nodes in list order.
  std::vector<Node> InOrder() const { return InOrder(false); }
  // The live Points in list order.
  std::vector<Node> PointsInOrder() const { return InOrder(true); }

private:
  // Kept beside the entry, so that walks over many nodes need not visit the entries.
  enum class Sort : uint8_t { Block, Point, Link };
  struct NodeData {
    TVormObj* Obj = nullptr;
    int32_t Place = 0;
    bool Alive = true;
    Sort Is = Sort::Block;
    Node Ends[2] = {None, None};
    AttachedLinks Attached;
  };

  Node AddNode(TVormObj* obj, int32_t place);
  template <typename Data>
  TVormObj* Make(Data&& data);
  std::vector<Node> InOrder(bool pointsOnly) const;
  void Attach(Node x, Node link);
  void Detach(Node x, Node link);
  // Detaches the links in Doomed, all taken out, from the live entries at their ends.
  void DetachDoomed();

  const TVorm& FVorm;
  LargeArray<NodeData> Nodes;
  // The entries the steps added, in chunks that never grow beyond what they reserved, so that
  // entries stay where they are without one allocation each; the first has room for what the
  // steps add to most diagrams.
  std::vector<LargeArray<TVormObj>> Made;
  size_t FirstChunk = 0;
  std::vector<Node> Doomed, Work;  // of Remove; Doomed of Drop too
  int32_t FirstPlace = 0, LastPlace = -1;
};
