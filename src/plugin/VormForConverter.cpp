#include "VormForConverter.h"

#include "Func.h"
#include "Vorm.h"

#include <vector>

void AddCopy(TVorm& target, const TVorm& source, TPoint offset, TVormObj*& refA, TVormObj*& refB) {
  if (source.GetCount() == 0) return;
  const std::vector<TVormObj*> copies = target.CopyEntries(source, offset);
  TVormObj* copyA = refA;
  TVormObj* copyB = refB;
  for (int k = 0; k < source.GetCount(); ++k) {
    if (source.GetItem(k) == refA) copyA = copies[k];
    if (source.GetItem(k) == refB) copyB = copies[k];
  }
  refA = copyA;
  refB = copyB;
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
