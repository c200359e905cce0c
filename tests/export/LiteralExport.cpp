/*
 * Turns a flowchart into Pascal lines by rewriting the diagram itself until the block after
 * "begin" holds the whole statement part as text. Links are normalized first, then Squares in
 * sequence are merged, then Rhombs are folded into if, while or repeat text, with another merge
 * after each fold. The diagram is the only state the steps share, and list order decides which
 * link or block is taken first. Messages pile up in errors, but only the last step, which reads
 * the text out, decides whether the export succeeds.
 */
#include "LiteralExport.h"

#include "CodePage.h"
#include "Flow.h"
#include "Func.h"
#include "LiteralNormalize.h"
#include "StatementText.h"

namespace {

const std::string CrLf = "\r\n";

bool IsKind(const TVormObj* e, uint8_t kind) { return e && e->IsBlock() && e->AsBlock()->Data.Kind == kind; }
const Link& L(const TVormObj* e) { return e->AsLink()->Data; }

// FindLinkTo resumes after the link it is given, so this collects the links in list order. The
// result is a copy, and a null x gives an empty one.
std::vector<TVormObj*> Attached(const TVorm& v, const TVormObj* x) {
  std::vector<TVormObj*> result;
  if (!x) return result;
  for (int i = v.FindLinkTo(nullptr, x); i >= 0; i = v.FindLinkTo(v.GetItem(i), x)) result.push_back(v.GetItem(i));
  return result;
}

TVormObj* OutgoingLinkOf(const TVorm& v, const TVormObj* x) {
  for (TVormObj* link : Attached(v, x))
    if (LinkLeaves(L(link), x)) return link;
  return nullptr;
}

// Null when x is null or nothing leaves it, so callers can pass on a missing far end unchecked.
TVormObj* Successor(const TVorm& v, const TVormObj* x) {
  TVormObj* link = OutgoingLinkOf(v, x);
  return link ? FarEnd(L(link), x) : nullptr;
}

std::string& Text(TVormObj* e) { return e->AsBlock()->Data.Text; }

// The link must be attached to from: when End1 is another entry, End2 is changed without a look. A
// loop on from moves only its first end.
void SetEndFrom(TVormObj* link, const TVormObj* from, TVormObj* to) {
  Link& l = link->AsLink()->Data;
  if (l.End1 == from)
    l.End1 = to;
  else
    l.End2 = to;
}

int CountEntering(const TVorm& v, const TVormObj* x) {
  int n = 0;
  for (TVormObj* link : Attached(v, x))
    if (LinkEnters(L(link), x)) ++n;
  return n;
}

bool PlainBlock(const TVormObj* x) { return x && x->IsBlock() && !IsKind(x, bkRhomb); }

}  // namespace

std::string LiteralNormalizeStatementText(std::string s) {
  // Searching from the start again shrinks longer runs too: three breaks in a row become two, then
  // one. So at most one break is left at the end for the next line to cut.
  for (size_t at; (at = s.find("\r\n\r\n")) != std::string::npos;) s.replace(at, 4, "\r\n");
  if (s.size() >= 2 && s.compare(s.size() - 2, 2, "\r\n") == 0) s.resize(s.size() - 2);
  return s;
}

void LiteralMergeSequences(TVorm& v, std::vector<std::string>& errors) {
  for (bool changed = true; changed;) {
    changed = false;
    // A merge removes an entry and shifts the indexes, so the scan ends there and starts over from
    // the first entry.
    for (int i = 0; i < v.GetCount() && !changed; ++i) {
      TVormObj* b = v.GetItem(i);
      if (!IsKind(b, bkSquare)) continue;
      TVormObj* p = OutgoingLinkOf(v, b);
      if (!p) {
        errors.push_back("No outgoing link");
        return;
      }
      TVormObj* r = FarEnd(L(p), b);
      if (r == b || !IsKind(r, bkSquare)) continue;
      // The link p must be the only way into r, or another path would also run b's text. Nothing
      // may hang on p either, since p disappears with r.
      if (CountEntering(v, r) != 1 || v.FindLinkTo(nullptr, p) >= 0) continue;
      Text(b) = LiteralNormalizeStatementText(Text(b));
      // "a := 1" followed by "b := a" becomes "a := 1;", a line break and "b := a". An empty text
      // becomes a lone semicolon.
      if (Text(b).empty() || Text(b).back() != ';') Text(b) += ';';
      Text(b) += CrLf + Text(r);
      // Links leaving r now leave b. Only p stays on r, so that it goes when r is removed.
      for (int k = v.FindLinkTo(nullptr, r); k >= 0; k = v.FindLinkTo(v.GetItem(k), r))
        if (v.GetItem(k) != p) SetEndFrom(v.GetItem(k), r, b);
      v.Remove(r);
      changed = true;
    }
  }
}

void LiteralReduceConditions(TVorm& v, std::vector<std::string>& errors) {
  // Each fold turns a Rhomb into a Square or removes it, so the loop comes to an end.
  for (bool changed = true; changed;) {
    changed = false;
    for (int i = 0; i < v.GetCount() && !changed; ++i) {
      TVormObj* d = v.GetItem(i);
      if (!IsKind(d, bkRhomb)) continue;
      TVormObj* a = nullptr;
      TVormObj* b = nullptr;
      int notLeaving = 0;
      bool tooMany = false;
      for (TVormObj* link : Attached(v, d)) {
        if (!LinkLeaves(L(link), d)) {
          ++notLeaving;
        } else if (!a) {
          a = link;
        } else if (!b) {
          b = link;
        } else {
          tooMany = true;
          break;
        }
      }
      if (tooMany) {
        errors.push_back("More then 2 outgoing links");
        return;
      }
      if (!b) {
        errors.push_back("Less than 2 outgoing links");
        return;
      }
      const TPoint pa = v.EndPoint(L(a).End1 == d ? L(a).Pos1 : L(a).Pos2, d);
      const TPoint pb = v.EndPoint(L(b).End1 == d ? L(b).Pos1 : L(b).Pos2, d);
      // The end nearest to any "yes" label marks the yes branch. The comparison is strict and pa
      // is tried first, so pa wins a tie within one label. Without a label closer than 65535, b
      // counts as yes.
      int minimum = 65535;
      bool set = false;
      TPoint best{};
      for (int k = 0; k < v.GetCount(); ++k) {
        TVormObj* t = v.GetItem(k);
        if (!IsKind(t, bkText) || Text(t) != "yes") continue;
        const TRect& r = t->AsBlock()->Data.Rect;
        const TPoint c = MidPoint({r.Left, r.Top}, {r.Right, r.Bottom});
        if (Distance(c, pa) < minimum) {
          best = pa;
          minimum = Distance(c, pa);
          set = true;
        }
        if (Distance(c, pb) < minimum) {
          best = pb;
          minimum = Distance(c, pb);
          set = true;
        }
      }
      TVormObj* y = set && PointsEqual(best, pa) ? a : b;
      TVormObj* n = y == a ? b : a;
      TVormObj* m = FarEnd(L(y), d);
      TVormObj* h = FarEnd(L(n), d);
      TVormObj* sm = Successor(v, m);
      TVormObj* sh = Successor(v, h);
      if (m == d) continue;
      // If without else: the yes block leads to where the no link already goes. Removing m takes
      // its links along, and the no link remains as the new Square's way out.
      if (h == sm && h != d && h && h->IsBlock() && PlainBlock(m)) {
        Text(d) = "if " + Text(d) + CrLf + "then" + CrLf + "begin" + CrLf + Text(m) + CrLf + "end;";
        v.Remove(m);
        d->AsBlock()->Data.Kind = bkSquare;
      } else if (sh && sh == sm && sh != d && sh != m && sh != h && !IsKind(sh, bkPoint) && PlainBlock(h) && PlainBlock(m)) {
        Text(d) = "if " + Text(d) + CrLf + "then" + CrLf + "begin" + CrLf + Text(m) + CrLf + "end" + CrLf + "else" +
                  CrLf + "begin" + CrLf + Text(h) + CrLf + "end;";
        v.Remove(m);
        // Both branches may lead to the same block, which is then already gone.
        if (v.IndexOf(h) >= 0) v.Remove(h);
        d->AsBlock()->Data.Kind = bkSquare;
        // Both of d's outgoing links went with the branches, so a new one from its bottom middle
        // to the top middle of sh carries the flow on.
        Link l;
        l.Style = 1;
        l.End1 = d;
        l.End2 = sh;
        l.Pos1 = {32767, 65535};
        l.Pos2 = {32767, 0};
        v.Add(TVormItem::OfLink(l));
      } else {
        const int k = CountEntering(v, m);
        // A while: the body returns to d and is entered only from there, and d has at least one
        // more link besides the body's return.
        if (sm == d && notLeaving >= 2 && k == 1) {
          Text(d) = "while " + Text(d) + " do" + CrLf + "begin" + CrLf + Text(m) + CrLf + "end;";
          v.Remove(m);
          d->AsBlock()->Data.Kind = bkSquare;
        } else if (sm == d && k == 2 && notLeaving <= 1) {
          // The yes branch repeats the body, so the condition is negated: "x > 0" gives "until
          // not(x > 0);". The no link is moved to m before d goes, or the loop would lose its
          // exit.
          Text(m) = "repeat" + CrLf + Text(m) + CrLf + "until not(" + Text(d) + ");";
          SetEndFrom(n, d, m);
          v.Remove(d);
        } else {
          continue;
        }
      }
      // The new Square may now join its neighbours, which can open the way for the next fold. The
      // merge may also remove entries, so the scan restarts.
      LiteralMergeSequences(v, errors);
      changed = true;
    }
  }
}

bool LiteralEmit(const TVorm& v, std::vector<std::string>& errors, std::vector<std::string>& lines) {
  TVormObj* start = nullptr;
  for (int i = 0; i < v.GetCount() && !start; ++i)
    if (IsKind(v.GetItem(i), bkEllipse) && AsciiLowerCase(Text(v.GetItem(i))) == "begin") start = v.GetItem(i);
  auto fail = [&](const char* message) {
    errors.push_back(message);
    return false;
  };
  if (!start) return fail("Can not find \"begin\"");
  const std::vector<TVormObj*> links = Attached(v, start);
  if (links.empty()) return fail("\"begin\" have not outgoing links");
  if (links.size() > 1) return fail("\"begin\" have more than 1 outgoing link");
  if (LinkEnters(L(links[0]), start)) return fail("\"begin\" have incoming link");
  TVormObj* body = FarEnd(L(links[0]), start);
  if (!body || !body->IsBlock()) return fail("Link instead of block");
  // lines is written only here, so a failed check leaves the caller's lines as they were.
  lines = SplitTextLines("begin\r\n" + Text(body) + "\r\nend;");
  return true;
}

bool LiteralExport(TVorm& v, std::vector<std::string>& errors, std::vector<std::string>& lines) {
  literal::NormalizeLinks(v, errors);
  LiteralMergeSequences(v, errors);
  LiteralReduceConditions(v, errors);
  if (!LiteralEmit(v, errors, lines)) return false;
  IndentCode(lines);
  return true;
}
