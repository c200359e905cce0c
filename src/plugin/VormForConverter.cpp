/*
 * Works through a diagram's indexed entry list. Copied fragments have their tracked pointers
 * translated by index, blocks are shifted in place, and sizes, coordinates and texts are checked
 * against the file format's limits.
 */
#include "VormForConverter.h"

#include "Vorm.h"

#include <vector>

void AddCopy(TVorm& target, const TVorm& source, TPoint offset, TVormObj*& refA, TVormObj*& refB) {
  const std::vector<TVormObj*> copies = target.CopyEntries(source, offset);
  // copies runs parallel to source's entries, so an index in source finds the copy. A pointer that
  // is not in source keeps its value.
  if (int a = source.IndexOf(refA); a >= 0) refA = copies[a];
  if (int b = source.IndexOf(refB); b >= 0) refB = copies[b];
}

void MoveBlocks(TVorm& vorm, TPoint offset) {
  for (int k = 0; k < vorm.GetCount(); ++k) {
    TVormObj* e = vorm.GetItem(k);
    if (!e->IsBlock()) continue;
    TRect& r = e->AsBlock()->Data.Rect;
    r = {r.Left + offset.X, r.Top + offset.Y, r.Right + offset.X, r.Bottom + offset.Y};
  }
  // The rectangles were changed directly, so the diagram must be told.
  vorm.GeometryChanged();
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
