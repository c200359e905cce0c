/*
 * Turns a flat list of statement entries into flow-chart blocks and links. FragmentBuilder walks
 * one list downwards around the centre column cx, with y as the next free height; a nested
 * statement is cut out of the list, built recursively in a vorm of its own, shifted to 0, 0 and
 * then copied into its parent. Each construct leaves its exit in Prev, which the next one connects
 * to, and has to leave i on its last entry, because Run advances it. The list is expected to have
 * passed CheckBlocks, so that opening words have their closing ones.
 */
#include "RoutineLayout.h"

#include "Entries.h"
#include "Func.h"
#include "Numeric.h"
#include "VormForConverter.h"
#include "Vorm.h"

#include <memory>

namespace {

using pascal_entries::EntryAt;
using pascal_entries::KeywordAt;
using pascal_entries::Trimmed;

// The centre column of every fragment.
constexpr int64_t cx = 32767;

constexpr TPoint TOP{32767, 0};
constexpr TPoint BOTTOM{32767, 65535};
constexpr TPoint CENTRE{32767, 32767};
constexpr TPoint LEFT{0, 32767};
constexpr TPoint RIGHT{65535, 32767};

// Real code nests a few dozen levels; deeper input would only exhaust the stack.
constexpr int MaxNesting = 200;

const char* const TooLarge = "its diagram does not fit the plane";

// Coordinates far outside the plane mean the diagram cannot fit; stopping early also keeps
// every sum well inside 32 bits.
int32_t Coord(int64_t v) {
  if (v < -(int64_t{1} << 30) || v > (int64_t{1} << 30)) throw EConvertError(TooLarge);
  return static_cast<int32_t>(v);
}

// Height of the rhomb's left and right corners, where its side links leave: 30 to 50 gives 40.
int32_t Mid(const TVormObj* rhomb) {
  const TRect& r = rhomb->AsBlock()->Data.Rect;
  return static_cast<int32_t>(Trunc((static_cast<long double>(r.Top) + r.Bottom) * 0.5L));
}

const TRect& RectOf(const TVormObj* block) { return block->AsBlock()->Data.Rect; }

// A converted fragment waiting to be placed into its parent.
struct SubFragment {
  // Ends point into Vorm, so Vorm has to live until Place has copied it.
  std::unique_ptr<TVorm> Vorm = std::make_unique<TVorm>();
  TFragmentEnds Ends;
  int64_t W = 0;
  int64_t H = 0;
};

TFragmentEnds Build(const StringList& list, TVorm& vorm, int depth);

// Walks one entry list; the fields are those the layout keeps per fragment.
class FragmentBuilder {
public:
  FragmentBuilder(const StringList& list, TVorm& vorm, int depth) : L(list), V(vorm), Depth(depth) {}

  TFragmentEnds Run() {
    for (i = 0; i < L.size(); ++i) {
      switch (KeywordNumber(L[i])) {
        case kwNone: Statement(L[i]); break;
        case kwBegin: BeginBlock(); break;
        case kwIf: If(); break;
        case kwWhile: While(); break;
        case kwFor: For(); break;
        case kwRepeat: Repeat(); break;
        case kwCase: Case(); break;
        default: break;
      }
      // Every construct reaches down to within 20 of the next y, so the fragment is taller than
      // the plane already; stopping here keeps huge routines cheap.
      if (y > MaxCoord + 20) throw EConvertError(TooLarge);
    }
    // An empty list still gets one empty box, so First and Prev are never null for the caller.
    if (!First) Statement("");
    Normalise();
    return {First, Prev};
  }

private:
  const StringList& L;
  TVorm& V;
  int Depth;
  size_t i = 0;
  // First is the entry block that a parent's arrow points to; Prev is the exit, a block or, after
  // an if or case, a link.
  TVormObj* First = nullptr;
  TVormObj* Prev = nullptr;
  // Top of the next construct; it grows in 64 bits and is range-checked when Box converts it with
  // Coord.
  int64_t y = 0;

  TVormObj* Box(uint8_t kind, int64_t l, int64_t t, int64_t r, int64_t b, std::string text,
                bool front = false) {
    Block data;
    data.Kind = kind;
    data.Text = std::move(text);
    data.Rect = {Coord(l), Coord(t), Coord(r), Coord(b)};
    if (!front) return V.GetItem(V.Add(TVormItem::OfBlock(data)));
    V.Insert(0, TVormItem::OfBlock(data));
    return V.GetItem(0);
  }

  TVormObj* Point(int64_t x, int64_t py, bool front) {
    return Box(bkPoint, x - 1, py - 1, x + 1, py + 1, "", front);
  }

  TVormObj* Line(uint8_t style, TVormObj* a, TPoint pa, TVormObj* b, TPoint pb) {
    return V.GetItem(V.Add(TVormItem::OfLink({style, a, b, pa, pb})));
  }

  // Draws the arrow from the previous exit, or makes e the entry if there is none yet. The caller
  // sets Prev afterwards, since the arrow still needs the old one.
  void Connect(TVormObj* e) {
    if (!First)
      First = e;
    else
      Line(1, Prev, BOTTOM, e, TOP);
  }

  void YesNo(const TVormObj* rhomb) {
    const TRect& d = RectOf(rhomb);
    Box(bkText, int64_t{d.Left} - 30, d.Top, int64_t{d.Left} - 10, int64_t{d.Top} + 10, "yes");
    Box(bkText, int64_t{d.Right} + 10, d.Top, int64_t{d.Right} + 30, int64_t{d.Top} + 10, "no");
  }

  TVormObj* Rhomb(int64_t top, std::string text) {
    return Box(bkRhomb, cx - 40, top, cx + 40, top + 20, std::move(text));
  }

  SubFragment Convert(const StringList& entries) {
    SubFragment f;
    f.Ends = Build(entries, *f.Vorm, Depth + 1);
    // Build has moved the fragment to 0, 0, so its right and bottom edges are its width and
    // height.
    TRect b = f.Vorm->GetBounds();
    f.W = b.Right;
    f.H = b.Bottom;
    return f;
  }

  // The ends returned have to be the copies in V, since the source is freed here; AddCopy is given
  // both for that. A fragment can be placed only once.
  TFragmentEnds Place(SubFragment& f, int64_t ox, int64_t oy) {
    TFragmentEnds ends = f.Ends;
    AddCopy(V, *f.Vorm, TPoint{Coord(ox), Coord(oy)}, ends.First, ends.Last);
    f.Vorm.reset();
    return ends;
  }

  // Cuts out the statement at i as a list of its own. An outer begin and end are removed, which
  // saves a nesting level: begin, x, end gives x, while begin, end gives an empty list, which
  // Build draws as one empty box.
  StringList CutBranch() {
    StringList out;
    CollectStatement(L, i, out);
    if (!out.empty() && KeywordNumber(out.front()) == kwBegin) {
      out.erase(out.begin());
      if (!out.empty()) out.pop_back();
    }
    return out;
  }

  void Statement(const std::string& text) {
    TVormObj* box = Box(bkSquare, cx - 40, y, cx + 40, y + 20, text);
    Connect(box);
    Prev = box;
    y += 30;
  }

  void BeginBlock() {
    StringList inner;
    int depth = 1;
    for (++i; i < L.size(); ++i) {
      int k = KeywordNumber(L[i]);
      // Both begin and case are closed by an end, so both have to be counted to find the matching
      // one.
      if (k == kwBegin || k == kwCase) ++depth;
      if (k == kwEnd && --depth == 0) break;
      inner.push_back(L[i]);
    }
    SubFragment f = Convert(inner);
    TFragmentEnds e = Place(f, cx - f.W / 2, y);
    Connect(e.First);
    Prev = e.Last;
    y += f.H + 10;
  }

  // The rhomb of a condition with its "yes" and "no" labels at y; i moves on to the branch.
  TVormObj* Condition() {
    TVormObj* d = Rhomb(y, EntryAt(L, i));
    Connect(d);
    Prev = d;
    YesNo(d);
    y += 30;
    i += 2;
    return d;
  }

  void If() {
    ++i;
    TVormObj* d = Condition();

    SubFragment thenPart = Convert(CutBranch());
    // The then part ends 40 left of the centre: with a width of 80 it is placed at cx - 120 and
    // reaches cx - 40. An else part starts at cx + 40.
    TFragmentEnds t = Place(thenPart, cx - (thenPart.W + 40), y);
    TPoint a = V.EndPoint(TOP, t.First);
    TVormObj* p1 = Point(a.X, Mid(d), true);
    Line(0, d, LEFT, p1, CENTRE);
    Line(1, p1, CENTRE, t.First, TOP);

    TVormObj* elseEnd;
    if (KeywordAt(L, i) == kwElse) {
      ++i;
      SubFragment elsePart = Convert(CutBranch());
      TFragmentEnds e = Place(elsePart, cx + 40, y);
      TPoint b = V.EndPoint(TOP, e.First);
      TVormObj* p2 = Point(b.X, Mid(d), true);
      Line(0, d, RIGHT, p2, CENTRE);
      Line(1, p2, CENTRE, e.First, TOP);
      elseEnd = e.Last;
    } else {
      TVormObj* p2 = Point(cx + 80, Mid(d), true);
      Line(0, d, RIGHT, p2, CENTRE);
      elseEnd = p2;
    }

    TPoint a2 = V.EndPoint(BOTTOM, t.Last);
    TPoint b2 = V.EndPoint(BOTTOM, elseEnd);
    // The join lies 10 below the longer side, so the shorter one just gets a longer line.
    int64_t yj = Max(a2.Y, b2.Y);
    TVormObj* j1 = Point(a2.X, yj + 10, true);
    Line(0, t.Last, BOTTOM, j1, CENTRE);
    TVormObj* j2 = Point(b2.X, yj + 10, true);
    Line(0, elseEnd, BOTTOM, j2, CENTRE);
    Prev = Line(0, j1, CENTRE, j2, CENTRE);
    y = yj + 20;
    // i is already past the statement, and Run adds 1 again.
    --i;
  }

  // Entry, loop back and exit of a loop whose body hangs left of its rhomb.
  void LoopAround(TVormObj* d, TVormObj* bodyFirst, TVormObj* bodyLast, int64_t w, uint8_t downStyle) {
    TPoint a = V.EndPoint(TOP, bodyFirst);
    TVormObj* p1 = Point(a.X, Mid(d), true);
    Line(0, d, LEFT, p1, CENTRE);
    Line(1, p1, CENTRE, bodyFirst, TOP);

    TPoint c = V.EndPoint(BOTTOM, bodyLast);
    int64_t yb = int64_t{c.Y} + 10;
    // The return line runs 40 left of the body: for w = 80 the body starts at cx - 120 and the
    // line is at cx - 160.
    int64_t xl = cx - (w + 40) - 40;
    TVormObj* p2 = Point(c.X, yb, true);
    Line(downStyle, bodyLast, BOTTOM, p2, CENTRE);
    TVormObj* p3 = Point(xl, yb, true);
    Line(0, p3, CENTRE, p2, CENTRE);
    TVormObj* p4 = Point(xl, RectOf(d).Top, true);
    Line(0, p3, CENTRE, p4, CENTRE);
    Line(1, p4, CENTRE, d, TOP);

    int64_t xr = int64_t{RectOf(d).Right} + 40;
    TVormObj* p5 = Point(xr, Mid(d), true);
    Line(0, d, RIGHT, p5, CENTRE);
    TVormObj* p6 = Point(xr, yb, true);
    Line(0, p6, CENTRE, p5, CENTRE);
    TVormObj* p7 = Point(cx, yb, true);
    Line(0, p6, CENTRE, p7, CENTRE);
    Prev = p7;
    y = yb + 10;
  }

  void While() {
    ++i;
    y += 10;
    TVormObj* d = Condition();
    SubFragment body = Convert(CutBranch());
    TFragmentEnds b = Place(body, cx - (body.W + 40), y);
    LoopAround(d, b.First, b.Last, body.W, 0);
    --i;
  }

  // The head takes five entries, with the assignment in one of them. "for k := 1 to 9 do" draws
  // k:=1, the rhomb k<=9 and, below the body, k:=k+1; a direction other than "to" gives >= and -1.
  void For() {
    ++i;
    const std::string& s = EntryAt(L, i);
    size_t assign = s.find(":=");
    std::string v = Trimmed(s.substr(0, assign));
    std::string a = assign == std::string::npos ? std::string() : Trimmed(s.substr(assign + 2));
    ++i;
    bool up = SameTextAscii(EntryAt(L, i), "to");
    ++i;
    std::string limit = Trimmed(EntryAt(L, i));
    ++i;

    TVormObj* start = Box(bkSquare, cx - 40, y, cx + 40, y + 20, v + ":=" + a);
    Connect(start);
    y += 30 + 10;
    TVormObj* d = Rhomb(y, v + (up ? "<=" : ">=") + limit);
    Line(1, start, BOTTOM, d, TOP);
    Prev = d;
    YesNo(d);
    y += 30;
    ++i;

    SubFragment body = Convert(CutBranch());
    TFragmentEnds b = Place(body, cx - (body.W + 40), y);
    TPoint c = V.EndPoint(BOTTOM, b.Last);
    TVormObj* step = Box(bkSquare, int64_t{c.X} - 40, int64_t{c.Y} + 10, int64_t{c.X} + 40,
                         int64_t{c.Y} + 30, v + ":=" + v + (up ? "+1" : "-1"));
    Line(1, b.Last, BOTTOM, step, TOP);
    // The step box counts as the body's last block, so the way back to the rhomb passes through
    // it.
    LoopAround(d, b.First, step, body.W, 1);
    --i;
  }

  void Repeat() {
    ++i;
    StringList body;
    if (KeywordAt(L, i) == kwUntil) {
      body.push_back("");
    } else {
      int depth = 1;
      for (; i < L.size(); ++i) {
        int k = KeywordNumber(L[i]);
        if (k == kwRepeat) ++depth;
        if (k == kwUntil && --depth == 0) break;
        body.push_back(L[i]);
      }
    }
    ++i;
    const std::string& condition = EntryAt(L, i);

    // Here the body is centred and the rhomb lies below it. The right corner leads up outside the
    // body and back to its top, the left corner to the exit.
    SubFragment f = Convert(body);
    int64_t hw = f.W / 2;
    int64_t top = y;
    TFragmentEnds b = Place(f, cx - hw, top);
    Connect(b.First);
    TVormObj* d = Rhomb(top + f.H + 10, condition);
    Line(1, b.Last, BOTTOM, d, TOP);

    TPoint r = V.EndPoint(RIGHT, d);
    int64_t xr = cx + hw + 40;
    TVormObj* p1 = Point(xr, r.Y, false);
    Line(0, d, RIGHT, p1, CENTRE);
    TVormObj* p2 = Box(bkPoint, xr - 1, top - 5, xr + 1, top - 4, "");
    Line(0, p2, CENTRE, p1, CENTRE);
    Line(1, p2, CENTRE, b.First, TOP);

    TPoint l = V.EndPoint(LEFT, d);
    int64_t xl = cx - hw;
    TVormObj* p3 = Point(xl, l.Y, false);
    Line(0, d, LEFT, p3, CENTRE);
    TVormObj* p4 = Point(xl, int64_t{l.Y} + 20, false);
    Line(0, p4, CENTRE, p3, CENTRE);
    TVormObj* p5 = Point(cx, int64_t{l.Y} + 20, false);
    Line(0, p4, CENTRE, p5, CENTRE);
    Prev = p5;
    y = int64_t{l.Y} + 30;
  }

  void Case() {
    ++i;
    TVormObj* d = Rhomb(y, Trimmed(EntryAt(L, i)));
    Connect(d);
    Prev = d;
    y += 30;
    i += 2;

    StringList labels;
    std::vector<StringList> branches;
    std::string label = Trimmed(EntryAt(L, i));
    // A label ends with a colon and is followed by one statement, so the entries a:, x, b:, y give
    // two branches.
    while (!label.empty() && label.back() == ':') {
      label.pop_back();
      labels.push_back(label);
      ++i;
      branches.push_back(CutBranch());
      label = Trimmed(EntryAt(L, i));
    }
    if (label == "else") {
      ++i;
      StringList branch = CutBranch();
      if (!branch.empty()) {
        labels.push_back("else");
        branches.push_back(std::move(branch));
      }
    }
    if (branches.empty()) throw EConvertError("a case statement has no branches");

    std::vector<SubFragment> parts;
    int64_t sum = 0, tallest = 0;
    for (const StringList& branch : branches) {
      parts.push_back(Convert(branch));
      sum += parts.back().W;
      tallest = std::max(tallest, parts.back().H);
    }
    const int64_t n = static_cast<int64_t>(parts.size());
    // Branches stand side by side, 40 apart, and the row is centred: three of width 80 take 320,
    // so the first starts at cx - 160.
    int64_t ox = cx - ((n - 1) * 40 + sum) / 2;
    // The exits are spread along the lower edges of the rhomb from its left to its right corner.
    // py runs past 65535 and is mirrored back: for n = 3 the exits are (0, 32767), (32767, 65534)
    // and (65534, 32769). A single branch leaves at the bottom.
    int64_t st = n > 1 ? 65535 / (n - 1) : 0;
    int64_t px = n > 1 ? 0 : 32767;
    int64_t py = n > 1 ? 32767 : 65535;

    std::vector<TFragmentEnds> placed;
    for (size_t k = 0; k < parts.size(); ++k) {
      int64_t w = parts[k].W;
      TFragmentEnds e = Place(parts[k], ox, y);
      ox += w + 40;
      TPoint exit{static_cast<int32_t>(px), static_cast<int32_t>(py < 65535 ? py : 131070 - py)};
      Line(1, d, exit, e.First, TOP);
      px += st;
      py += st;
      const TRect& f = RectOf(e.First);
      Box(bkText, int64_t{f.Left} - 30, f.Top, int64_t{f.Left} - 10, int64_t{f.Top} + 10, labels[k]);
      placed.push_back(e);
    }

    int64_t yj = y + tallest + 10;
    TVormObj* last0 = placed.front().Last;
    TVormObj* lastN = placed.back().Last;
    TPoint a = V.EndPoint(BOTTOM, last0);
    TVormObj* q0 = Point(a.X, yj, false);
    Line(0, last0, BOTTOM, q0, CENTRE);
    TPoint b = V.EndPoint(BOTTOM, lastN);
    TVormObj* qn = Point(b.X, yj, false);
    Line(0, lastN, BOTTOM, qn, CENTRE);
    TVormObj* join = Line(0, qn, CENTRE, q0, CENTRE);
    Prev = join;

    const TPoint s0 = V.EndPoint(TPoint{0, 0}, join);
    const TPoint s1 = V.EndPoint(TPoint{65535, 65535}, join);
    // The span has a sign, so the fraction is right whichever end of the line comes first. With
    // ends at 100 and 500, a branch at 200 gives 100 * 65535 / 400, rounded to 16384.
    const int64_t span = int64_t{s1.X} - s0.X;
    for (size_t k = 1; k + 1 < placed.size(); ++k) {
      TPoint c = V.EndPoint(BOTTOM, placed[k].Last);
      int64_t fraction =
          span == 0 ? 0 : Round(static_cast<long double>((int64_t{c.X} - s0.X) * 65535) / span);
      TPoint at{ClampCoord(fraction), ClampCoord(yj - s0.Y)};
      Line(0, placed[k].Last, BOTTOM, join, at);
    }
    y += tallest + 20;
  }

  // Convert relies on the fragment starting at 0, 0. The size is tested per fragment, so an
  // oversized branch stops the conversion before its parent is finished.
  void Normalise() {
    TRect bounds = V.GetBounds();
    MoveBlocks(V, {-bounds.Left, -bounds.Top});
    if (int64_t{bounds.Right} - bounds.Left > MaxCoord || int64_t{bounds.Bottom} - bounds.Top > MaxCoord)
      throw EConvertError(TooLarge);
  }
};

TFragmentEnds Build(const StringList& list, TVorm& vorm, int depth) {
  if (depth > MaxNesting) throw EConvertError("its statements are nested too deeply");
  return FragmentBuilder(list, vorm, depth).Run();
}

}  // namespace

// Returns 0 when the words balance and 1 otherwise. The test inside the loop also rejects an end
// before its begin, where the totals would come out even.
int CheckBlocks(const StringList& body) {
  int blocks = 0, loops = 0;
  for (const std::string& e : body) {
    switch (KeywordNumber(e)) {
      case kwBegin:
      case kwCase: ++blocks; break;
      case kwEnd: --blocks; break;
      case kwRepeat: ++loops; break;
      case kwUntil: --loops; break;
      default: break;
    }
    if (blocks < 0 || loops < 0) return 1;
  }
  // A word left open would make the layout read past its statements.
  return blocks == 0 && loops == 0 ? 0 : 1;
}

// Appends the one statement that starts at i, with its nested parts, to out and leaves i on the
// entry after it. For if, a, then, if, b, then, x, else, y it takes all nine: the else goes to the
// inner if, and after y the outer one finds none.
void CollectStatement(const StringList& list, size_t& i, StringList& out) {
  // "if" chains nest as deeply as the input does; counting the ifs that still look for their
  // "else" keeps this flat.
  const size_t n = list.size();
  size_t openIfs = 0;
  auto take = [&](size_t count) {
    for (; count > 0 && i < n; --count) out.push_back(list[i++]);
  };
  auto takeUpToClosing = [&](int opener1, int opener2, int closer) {
    int depth = 1;
    while (i < n && depth > 0) {
      int k = KeywordNumber(list[i]);
      if (k == opener1 || k == opener2) ++depth;
      if (k == closer) --depth;
      out.push_back(list[i++]);
    }
  };
  for (;;) {
    bool complete = true;
    if (i < n) {
      switch (KeywordNumber(list[i])) {
        case kwNone: take(1); break;
        case kwBegin:
          take(1);
          takeUpToClosing(kwBegin, kwCase, kwEnd);
          break;
        case kwIf:
          take(3);
          ++openIfs;
          complete = false;
          break;
        case kwWhile:
          take(3);
          complete = false;
          break;
        case kwFor:
          take(5);
          complete = false;
          break;
        case kwRepeat:
          take(1);
          takeUpToClosing(kwRepeat, kwRepeat, kwUntil);
          take(1);
          break;
        case kwCase:
          take(3);
          takeUpToClosing(kwBegin, kwCase, kwEnd);
          break;
        default:
          out.push_back(" ");
          ++i;
          break;
      }
    }
    if (!complete) continue;
    bool elseFollows = false;
    while (openIfs > 0 && !elseFollows) {
      // A finished statement may end several ifs: those without an else are closed one after
      // another until an else is found, whose branch the next round takes.
      --openIfs;
      if (i < n && KeywordNumber(list[i]) == kwElse) {
        take(1);
        elseFollows = true;
      }
    }
    if (!elseFollows) return;
  }
}

TFragmentEnds ConvertStatements(const StringList& list, TVorm& vorm) { return Build(list, vorm, 0); }
