#include "VormForConverter.h"

#include "Func.h"
#include "Vorm.h"

#include <unordered_map>

void AddCopy(TVorm& target, const TVorm& source, TPoint offset, TVormObj*& refA, TVormObj*& refB) {
  if (source.GetCount() == 0) return;
  // Entries of source mapped to their copies; a link that was not copied maps to null.
  std::unordered_map<const TVormObj*, TVormObj*> copies;
  copies.reserve(static_cast<size_t>(source.GetCount()));
  auto copyOf = [&](const TVormObj* e) -> TVormObj* {
    auto it = copies.find(e);
    return it == copies.end() ? nullptr : it->second;
  };
  for (int k = 0; k < source.GetCount(); ++k) {
    const TVormObj* e = source.GetItem(k);
    TVormObj* copy = nullptr;
    if (e->IsBlock()) {
      Block data = e->AsBlock()->Data;
      TPoint tl = AddPoints({data.Rect.Left, data.Rect.Top}, offset);
      TPoint br = AddPoints({data.Rect.Right, data.Rect.Bottom}, offset);
      data.Rect = {tl.X, tl.Y, br.X, br.Y};
      copy = target.GetItem(target.Add(TVormItem::OfBlock(data)));
    } else {
      Link data = e->AsLink()->Data;
      TVormObj* end1 = copyOf(data.End1);
      TVormObj* end2 = copyOf(data.End2);
      if (end1 && end2) {
        data.End1 = end1;
        data.End2 = end2;
        copy = target.GetItem(target.Add(TVormItem::OfLink(data)));
      }
    }
    copies[e] = copy;
    if (e == refA) refA = copy;
    if (e == refB) refB = copy;
  }
}

std::string FormatProblem(const TVorm& vorm) {
  // Link ends are numbered in 16 bits.
  if (vorm.GetCount() > 65536) return "its diagram holds too many entries";
  for (int k = 0; k < vorm.GetCount(); ++k) {
    const TVormObj* e = vorm.GetItem(k);
    if (!e->IsBlock()) continue;
    const Block& b = e->AsBlock()->Data;
    const TRect& r = b.Rect;
    for (int32_t v : {r.Left, r.Top, r.Right, r.Bottom})
      if (v < 0 || v > MaxCoord) return "its diagram does not fit the plane";
    if (b.Text.size() > MaxBlockText) return "a text is longer than 65535 bytes";
    if (b.Text.find('\0') != std::string::npos) return "a text holds a NUL byte";
  }
  return {};
}
