// The diagram: an ordered list of block and link entries with its editing operations.
#pragma once
#include "Canvas.h"
#include "Geometry.h"
#include "Stream.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

class ObjectListView;
class THitIndex;
class TLinkPoints;
class TUserBlockList;
class TVormObj;

enum BlockKind : uint8_t {
  bkSquare = 0,
  bkEllipse = 1,
  bkRhomb = 2,
  bkParallelogram = 3,
  bkPoint = 4,
  bkText = 5,
  bkComment = 6,
  bkDocument = 7,
  bkProcess = 8,
  bkPage = 9,
  bkMissingUserBlock = 14,
  bkFirstUserBlock = 15,
};

inline constexpr std::array<const char*, 10> BlockKindNames = {
    "Square", "Ellipse", "Rhomb", "Parallelogram", "Point", "Text", "Comment", "Document", "Process", "Page"};

// Texts hold at most this many bytes (the file counts them in 16 bits) and no NUL.
inline constexpr size_t MaxBlockText = 65535;
// The plane and relative positions run from 0 to this.
inline constexpr int32_t MaxCoord = 65535;
// The most entries a diagram holds: a file addresses link ends in 16 bits.
inline constexpr int MaxEntries = 65536;

// NULs become blanks and the length is capped, wherever text enters a diagram.
std::string CleanBlockText(std::string text);
int32_t ClampCoord(int64_t v);
// Where a relative position (0..65535 each way) lies on a block's rectangle.
TPoint OnBlock(const TRect& r, TPoint pos);
// Where a relative position lies on a link from a to b: pos.X / 65535 of the way.
TPoint OnLink(TPoint a, TPoint b, TPoint pos);
// The smallest rectangle holding the blocks among entries; {65535, 65535, 0, 0} without one.
TRect BlocksBounds(const std::vector<TVormObj*>& entries);
// Whether replacing s by replacement would meet s again in the replacement, under the case
// rule of FindText, so that replacing until none is left would never end.
bool ReplacementCycles(const std::string& s, const std::string& replacement, bool matchCase);

struct Block {
  uint8_t Kind = bkSquare;
  std::string Text;
  uint8_t TextAlign = 0;  // 0 centre, 1 left, 2 right
  bool Filled = false;
  bool Dotted = false;
  TRect Rect{};
  uint8_t Mark = 0;  // work flag of the Pascal export; never saved
};

enum LinkStyleBits : uint8_t { lsArrowEnd2 = 1, lsArrowEnd1 = 2, lsDotted = 4 };

struct Link {
  uint8_t Style = 0;
  TVormObj* End1 = nullptr;  // not owned
  TVormObj* End2 = nullptr;  // not owned
  TPoint Pos1{};
  TPoint Pos2{};
};

class TBlock {
public:
  Block Data;
};

class TLink {
public:
  Link Data;
};

// A link's end put on target at pos.
struct LinkEndChange {
  TVormObj* Link;
  bool End1;
  TVormObj* Target;
  TPoint Pos;
};

// A new object handed to Add or Insert: a block's or a link's record, by Kind.
struct TVormItem {
  uint8_t Kind = 0;  // 0 block, 1 link
  Block BlockData;
  Link LinkData;

  static TVormItem OfBlock(Block data);
  static TVormItem OfLink(const Link& data);
};

// One entry of a diagram; it holds its block or link.
class TVormObj {
public:
  explicit TVormObj(TVormItem item);
  explicit TVormObj(Block data) : Kind(0), FObj(TBlock{std::move(data)}) {}
  explicit TVormObj(const Link& data) : Kind(1), FObj(TLink{data}) {}

  const uint8_t Kind;  // 0 block, 1 link
  bool IsBlock() const { return Kind == 0; }
  bool IsLink() const { return Kind == 1; }
  // Entries are changed in place through whatever pointer to them a caller holds.
  TBlock* AsBlock() const { return std::get_if<TBlock>(&FObj); }
  TLink* AsLink() const { return std::get_if<TLink>(&FObj); }

private:
  mutable std::variant<TBlock, TLink> FObj;
};

// The entries a removal took out, cascade included. They are already freed: use them only to
// drop references that callers keep.
using RemovedEntries = std::vector<const TVormObj*>;

class TVorm {
public:
  explicit TVorm(ObjectListView* listView = nullptr);
  virtual ~TVorm();
  TVorm(const TVorm&) = delete;
  TVorm& operator=(const TVorm&) = delete;

  TUserBlockList* UserBlockList = nullptr;  // the program-wide list; not owned
  ObjectListView* ListView = nullptr;       // not owned

  void Clear();
  int Add(TVormItem item);
  void Insert(int index, TVormItem item);
  TVormObj* GetItem(int index) const;
  int GetCount() const { return static_cast<int>(Items.size()); }
  RemovedEntries Delete(int index);
  RemovedEntries Remove(const TVormObj* entry);
  // Removes, in one pass, those of the entries the diagram still holds, each with its cascade,
  // as removing them one after another would.
  RemovedEntries RemoveAll(const std::vector<TVormObj*>& entries);
  int IndexOf(const TVormObj* entry) const;
  int FindLinkTo(const TVormObj* after, const TVormObj* target) const;
  TPoint EndPoint(TPoint pos, const TVormObj* target) const;
  TVormObj* FindText(const TVormObj* after, const std::string& s, bool matchCase) const;
  // Replaces every occurrence in the first matching block after `after`, searching again from
  // the beginning after each replacement. When a replacement would make the text longer than
  // MaxBlockText, or the replacement holds s again so that replacing would never end, the block
  // keeps its old text and tooLong (when given) is set; the block is still the result.
  TVormObj* ReplaceText(const TVormObj* after, const std::string& s, const std::string& replacement,
                        bool matchCase, bool* tooLong = nullptr);
  TRect GetBounds() const;
  void FillListView();
  void AddListItem(TVormObj* entry);
  void AddCopy(const TVorm& source, TPoint offset, std::vector<TVormObj*>* selected);
  // Appends copies of source's entries, blocks moved by offset; a link is copied only when both
  // its ends were copied before it. Gives, entry by entry of source, its copy or null.
  std::vector<TVormObj*> CopyEntries(const TVorm& source, TPoint offset);
  // A block of another kind than Point takes a kind other than Point; the ends of its links move
  // onto its new outline, and Text, which takes no links, takes them away.
  RemovedEntries SetBlockKind(TVormObj* entry, uint8_t newKind);
  // What setting the kind of each of blocks in turn gives; entries that are not such blocks are
  // passed over.
  RemovedEntries SetBlockKinds(const std::vector<TVormObj*>& blocks, uint8_t newKind);
  // In-place changes of blocks' rectangles and links' ends. The hit index learns of the entries
  // changed and the links that follow them, without being made anew.
  void SetBlockRect(TVormObj* block, const TRect& rect);
  void SetBlockRects(const std::vector<std::pair<TVormObj*, TRect>>& changes);
  // Moves both corners of each block by offset; other entries are left alone.
  void MoveBlocks(const std::vector<TVormObj*>& entries, TPoint offset);
  void SetLinkEnd(TVormObj* link, bool end1, TVormObj* target, TPoint pos);
  // The changes made in their order, the hit index told once.
  void SetLinkEnds(const std::vector<LinkEndChange>& changes);
  // Whether end could be attached to target without a cycle of links hung on links:
  // false when target is link itself or hangs, through links, on it.
  bool CanAttach(const TVormObj* link, const TVormObj* target) const;

  // Diagram files.
  void SaveToStream(TStream& stream) const;
  bool LoadFromStream(TStream& stream);
  // Clear, then LoadFromStream; the entries cleared lend their storage to the entries read.
  bool ReplaceFromStream(TStream& stream);
  void SaveToFile(const std::string& fileName) const;
  bool LoadFromFile(const std::string& fileName);
  void SortItems();

  // Pictures. Draw paints the blocks' bounds (a margin of up to 2 units left and top) at scale
  // onto a canvas of that size. The savers and ExportPicture make the whole picture before
  // anything is written and raise EPlatformError with the reason when there is none to make
  // (no blocks, too large, a name not ending in .bmp or .emf); the file is then left alone.
  void Draw(int scale, const TFont& font, TCanvas& canvas) const;
  // The width and height in pixels of what Draw paints; not positive without blocks.
  TPoint PictureSize(int scale) const;
  void ExportPicture(const std::string& fileName, int scale, const TFont& font) const;
  void SaveBitmap(TStream& stream, int scale, const TFont& font) const;
  void SaveMetafile(TStream& stream, int scale, const TFont& font) const;

  // Hit testing and attachment (VormHit.cpp). Each answers the first entry in list order.
  TVormObj* ObjectAt(TPoint p) const;
  // area is normalised; after null starts at the first entry.
  TVormObj* NextInRect(const TVormObj* after, const TRect& area) const;
  // snap: the attachment point on the outline found; untouched when nothing is found.
  TVormObj* BorderOfPoint(TPoint p, TPoint& snap) const;
  // handleNo: 1 top, then clockwise to 8 top-left; 0 when nothing is found.
  TVormObj* HandleAt(TPoint p, uint8_t& handleNo) const;
  TVormObj* LinkEndAt(TPoint p, bool& atEnd1) const;
  // Every block whose rectangle meets area and every link whose end points' box meets it, in
  // list order, with a link's end points: what a view of area paints. area is normalised.
  void ForEachInArea(const TRect& area, const std::function<void(const TVormObj*, TPoint, TPoint)>& f) const;
  // The point hit tests and ForEachInArea keep a spatial index of the entries, which the
  // diagram's own operations keep up to date. Code that changes a block's Rect or Kind, or a
  // link's ends or positions, in place calls this before the next hit test.
  void GeometryChanged();

private:
  // Null on diagrams small enough for a plain scan.
  THitIndex* HitIndex() const;
  mutable std::unique_ptr<THitIndex> FHitIndex;
  // The same for the links' end points, which a walk over an area takes link by link.
  TLinkPoints* LinkPoints() const;
  mutable std::shared_ptr<TLinkPoints> FLinkPoints;
  mutable bool FLinkPointsMeasured = false;
  mutable int FAreaHint = 0;  // where NextInRect found its last entry
  // Where the last search or IndexOf found its entry: walks that go on after what they found
  // ask IndexOf for it next.
  mutable int FFoundAt = 0;

  // The entries changed in place and the links whose end points follow from them.
  void GeometryChangedAt(const std::vector<const TVormObj*>& changed);
  void EntryCame(int index);
  int StartIndexAfter(const TVormObj* after) const;
  // Puts the entry at index order[k] in place k.
  void Reorder(const std::vector<int>& order);
  RemovedEntries RemoveCascade(std::vector<const TVormObj*> entries);
  // Entries no longer in the diagram whose storage a read may take over.
  struct SpareEntries;
  bool Read(TStream& stream, SpareEntries* spare);

  std::vector<std::unique_ptr<TVormObj>> Items;
};

// The order SortItems gives these entries, a link's ends found among them, as their indexes.
std::vector<int> SortedOrderOf(const std::vector<const TVormObj*>& entries);

// Whether any entry of the diagram is a block.
bool HasBlocks(const TVorm& vorm);
