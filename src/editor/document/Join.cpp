#include "Join.h"

#include "ChildDLogic.h"
#include "Flow.h"

#include <algorithm>
#include <functional>
#include <set>
#include <unordered_map>

namespace {

bool IsSquare(const TVormObj* e) { return e && e->IsBlock() && e->AsBlock()->Data.Kind == bkSquare; }

// text := text, ";" unless it ends with one, CR LF and more, within the text rules. A long chain
// appends many times, so the text is cleaned once and then only what is added.
void AppendJoined(std::string& text, const std::string& more, char& cleaned) {
  if (!cleaned) {
    text = CleanBlockText(std::move(text));
    cleaned = 1;
  }
  if (text.size() >= MaxBlockText) return;
  if (text.empty() || text.back() != ';') text += ';';
  const size_t from = text.size();
  text.append("\r\n").append(more, 0, MaxBlockText);
  if (text.size() > MaxBlockText) text.resize(MaxBlockText);
  std::replace(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(), '\0', ' ');
}

}  // namespace

// A Square that was passed over is passed over again until a join touches it: the joined Square
// and the Squares at the far ends of the links it took over. Only those are looked at again, in
// list order, which gives the scans' outcome without scanning everything after every join. Each
// entry keeps the links that leave it in list order and a count of those that enter it, so a
// join costs what moves: the joined Square's links, not those of the Square that takes them.
RemovedEntries JoinSquareChains(TVorm& vorm) {
  const int n = vorm.GetCount();
  std::vector<TVormObj*> entry(n);
  std::unordered_map<const TVormObj*, int> at;
  at.reserve(n);
  for (int k = 0; k < n; ++k) {
    entry[k] = vorm.GetItem(k);
    at.emplace(entry[k], k);
  }
  auto keyOf = [&](const TVormObj* e) {
    auto found = at.find(e);
    return found == at.end() ? -1 : found->second;
  };
  // The links on each entry, each once; links joined away stay behind, marked gone.
  std::vector<std::vector<int>> linksOn(n);
  std::vector<int> entering(n, 0);
  std::vector<char> gone(n, 0);
  // Heaps, first in list order on top, of links that left each entry when they were pushed; those
  // that no longer leave it are dropped when they come to the top.
  std::vector<std::vector<int>> leaving(n);
  auto firstLeaving = [&](int x) {
    std::vector<int>& heap = leaving[x];
    while (!heap.empty() && (gone[heap.front()] || !LinkLeaves(entry[heap.front()]->AsLink()->Data, entry[x]))) {
      std::pop_heap(heap.begin(), heap.end(), std::greater<>());
      heap.pop_back();
    }
    return heap.empty() ? -1 : heap.front();
  };
  // What link l gives entry x, added (sign 1) or taken away (sign -1).
  auto count = [&](int l, int x, int sign) {
    const Link& d = entry[l]->AsLink()->Data;
    if (sign > 0 && LinkLeaves(d, entry[x])) {
      leaving[x].push_back(l);
      std::push_heap(leaving[x].begin(), leaving[x].end(), std::greater<>());
    }
    if (LinkEnters(d, entry[x])) entering[x] += sign;
  };
  std::set<int> pending;
  for (int k = 0; k < n; ++k) {
    if (IsSquare(entry[k])) pending.insert(pending.end(), k);
    if (!entry[k]->IsLink()) continue;
    const Link& l = entry[k]->AsLink()->Data;
    const int end1 = keyOf(l.End1), end2 = keyOf(l.End2);
    for (const int end : {end1, end1 == end2 ? -1 : end2}) {
      if (end < 0) continue;
      linksOn[end].push_back(k);
      count(k, end, 1);
    }
  }

  std::vector<TVormObj*> joined;
  std::vector<char> cleaned(n, 0);
  while (!pending.empty()) {
    const int b = *pending.begin();
    pending.erase(pending.begin());
    TVormObj* B = entry[b];
    const int q = firstLeaving(b);
    if (q < 0) break;
    TVormObj* S = FarEnd(entry[q]->AsLink()->Data, B);
    // A link from a Square to itself joins nothing.
    if (!IsSquare(S) || S == B) continue;
    const int s = keyOf(S);
    if (entering[s] != 1 || !linksOn[q].empty()) continue;

    AppendJoined(B->AsBlock()->Data.Text, S->AsBlock()->Data.Text, cleaned[b]);
    count(q, b, -1);
    gone[q] = 1;
    for (int l : linksOn[s]) {
      if (gone[l]) continue;
      Link& link = entry[l]->AsLink()->Data;
      const bool onB = link.End1 == B || link.End2 == B;
      if (onB) count(l, b, -1);
      if (link.End1 == S) link.End1 = B;
      if (link.End2 == S) link.End2 = B;
      count(l, b, 1);
      if (!onB) linksOn[b].push_back(l);
      const TVormObj* far = FarEnd(link, B);
      if (IsSquare(far) && far != B) pending.insert(keyOf(far));
    }
    linksOn[s].clear();
    pending.erase(s);
    pending.insert(b);
    joined.push_back(S);
    joined.push_back(entry[q]);
  }
  // Each joined Square holds only the link that joined it, so taking them all out at the end
  // takes out what each removal would have.
  return vorm.RemoveAll(joined);
}

void ChildDLogic::JoinSquares() {
  FModified = true;
  SaveUndo();
  ForgetRemoved(JoinSquareChains(*FVorm));
  FVorm->FillListView();
  PaintDocument();
}
