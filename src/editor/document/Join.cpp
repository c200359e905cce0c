#include "Join.h"

#include "ChildDLogic.h"
#include "Flow.h"

#include <algorithm>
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
// list order, which gives the scans' outcome without scanning everything after every join.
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
  // The links on each entry, in list order.
  std::vector<std::vector<int>> linksOn(n);
  std::set<int> pending;
  for (int k = 0; k < n; ++k) {
    if (IsSquare(entry[k])) pending.insert(k);
    if (!entry[k]->IsLink()) continue;
    const Link& l = entry[k]->AsLink()->Data;
    const int end1 = keyOf(l.End1), end2 = keyOf(l.End2);
    if (end1 >= 0) linksOn[end1].push_back(k);
    if (end2 >= 0 && end2 != end1) linksOn[end2].push_back(k);
  }

  std::vector<TVormObj*> joined;
  std::vector<char> cleaned(n, 0);
  while (!pending.empty()) {
    const int b = *pending.begin();
    pending.erase(pending.begin());
    TVormObj* B = entry[b];
    int q = -1;
    for (int l : linksOn[b])
      if (LinkLeaves(entry[l]->AsLink()->Data, B)) {
        q = l;
        break;
      }
    if (q < 0) break;
    TVormObj* S = FarEnd(entry[q]->AsLink()->Data, B);
    // A link from a Square to itself joins nothing.
    if (!IsSquare(S) || S == B) continue;
    const int s = keyOf(S);
    const auto entering = std::count_if(linksOn[s].begin(), linksOn[s].end(),
                                        [&](int l) { return LinkEnters(entry[l]->AsLink()->Data, S); });
    if (entering != 1 || !linksOn[q].empty()) continue;

    AppendJoined(B->AsBlock()->Data.Text, S->AsBlock()->Data.Text, cleaned[b]);
    std::vector<int> merged;
    for (int l : linksOn[b])
      if (l != q) merged.push_back(l);
    for (int l : linksOn[s]) {
      if (l == q) continue;
      Link& link = entry[l]->AsLink()->Data;
      if (link.End1 == S) link.End1 = B;
      if (link.End2 == S) link.End2 = B;
      merged.push_back(l);
      const TVormObj* far = FarEnd(link, B);
      if (IsSquare(far) && far != B) pending.insert(keyOf(far));
    }
    std::sort(merged.begin(), merged.end());
    merged.erase(std::unique(merged.begin(), merged.end()), merged.end());
    linksOn[b] = std::move(merged);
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
