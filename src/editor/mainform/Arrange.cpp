#include "Arrange.h"

#include "Func.h"
#include "Numeric.h"

#include <algorithm>
#include <optional>

namespace {

// One axis of a rectangle: Left and Right, or Top and Bottom.
struct Axis {
  int32_t TRect::*Low;
  int32_t TRect::*High;
};
constexpr Axis Horizontal{&TRect::Left, &TRect::Right};
constexpr Axis Vertical{&TRect::Top, &TRect::Bottom};

std::vector<TRect*> SelectedRects(const std::vector<TVormObj*>& selection, bool withPoints) {
  std::vector<TRect*> rects;
  for (TVormObj* e : selection)
    if (e->IsBlock() && (withPoints || e->AsBlock()->Data.Kind != bkPoint)) rects.push_back(&e->AsBlock()->Data.Rect);
  return rects;
}

// Moves one side to low, keeping the size, and keeps both sides in the plane.
bool Place(TRect& r, Axis a, int64_t low, int64_t size) {
  const int32_t newLow = ClampCoord(low), newHigh = ClampCoord(low + size);
  if (r.*a.Low == newLow && r.*a.High == newHigh) return false;
  r.*a.Low = newLow;
  r.*a.High = newHigh;
  return true;
}

bool SpaceEqually(const std::vector<TRect*>& blocks, Axis a) {
  std::vector<TRect*> q = blocks;
  // The neighbours' exchanges leave blocks with equal sides in their selection order.
  std::stable_sort(q.begin(), q.end(), [a](const TRect* x, const TRect* y) { return x->*a.Low < y->*a.Low; });
  int64_t maxHigh = 0, total = 0;
  for (const TRect* r : q) {
    maxHigh = std::max<int64_t>(maxHigh, r->*a.High);
    total += static_cast<int64_t>(r->*a.High) - r->*a.Low;
  }
  const int64_t span = maxHigh - q.front()->*a.Low;
  if (total >= span) return false;
  const int64_t gap = (span - total) / static_cast<int64_t>(q.size() - 1);
  bool changed = false;
  for (size_t k = 1; k + 1 < q.size(); ++k) {
    const int64_t size = static_cast<int64_t>(q[k]->*a.High) - q[k]->*a.Low;
    changed |= Place(*q[k], a, q[k - 1]->*a.High + gap, size);
  }
  return changed;
}

bool AlignAxis(const std::vector<TRect*>& blocks, Axis a, uint8_t how, const TRect& ref) {
  const TPoint mid = MidPoint({ref.Left, ref.Top}, {ref.Right, ref.Bottom});
  const int32_t refLow = ref.*a.Low, refHigh = ref.*a.High, centre = a.Low == &TRect::Left ? mid.X : mid.Y;
  if (how == 4) return SpaceEqually(blocks, a);
  if (how < 1 || how > 3) return false;
  bool changed = false;
  for (TRect* r : blocks) {
    const int64_t low = r->*a.Low, size = static_cast<int64_t>(r->*a.High) - low;
    switch (how) {
      case 1: changed |= Place(*r, a, refLow, size); break;
      case 2: changed |= Place(*r, a, centre - Round(size * 0.5L), size); break;
      default: changed |= Place(*r, a, low + (refHigh - r->*a.High), size); break;
    }
  }
  return changed;
}

// The value of a size field: digits only; none when the field is empty or holds anything else.
std::optional<int64_t> SizeValue(const std::string& text) {
  if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  int64_t v = 0;
  for (char c : text) v = std::min<int64_t>(v * 10 + (c - '0'), MaxCoord + 1);
  return v;
}

bool SizeAxis(const std::vector<TRect*>& blocks, Axis a, int how, const std::string& text) {
  std::optional<int64_t> size;
  if (how == 1 || how == 2) {
    int64_t m = how == 1 ? 0 : MaxCoord;
    for (const TRect* r : blocks) {
      const int64_t s = static_cast<int64_t>(r->*a.High) - r->*a.Low;
      m = how == 1 ? std::max(m, s) : std::min(m, s);
    }
    size = m;
  } else if (how == 3) {
    size = SizeValue(text);
  }
  if (!size) return false;
  bool changed = false;
  for (TRect* r : blocks) changed |= Place(*r, a, r->*a.Low, *size);
  return changed;
}

bool SnapAxis(TRect& r, Axis a) {
  const int32_t low = r.*a.Low;
  if (low % 5 == 0) return false;
  const int64_t d = Round(low / 5.0L) * 5;
  return Place(r, a, d, static_cast<int64_t>(r.*a.High) - low);
}

}  // namespace

bool AlignBlocks(const std::vector<TVormObj*>& selection, uint8_t h, uint8_t v) {
  const std::vector<TRect*> blocks = SelectedRects(selection, true);
  if (blocks.empty()) return false;
  const TRect ref = *blocks.front();
  const bool horizontal = AlignAxis(blocks, Horizontal, h, ref);
  const bool vertical = AlignAxis(blocks, Vertical, v, ref);
  return horizontal || vertical;
}

bool SizeBlocks(const std::vector<TVormObj*>& selection, const SizeChoice& choice) {
  const std::vector<TRect*> blocks = SelectedRects(selection, false);
  const bool width = SizeAxis(blocks, Horizontal, choice.Width, choice.WidthText);
  const bool height = SizeAxis(blocks, Vertical, choice.Height, choice.HeightText);
  return width || height;
}

bool SnapToGrid(const std::vector<TVormObj*>& selection) {
  bool changed = false;
  for (TRect* r : SelectedRects(selection, true)) {
    changed |= SnapAxis(*r, Horizontal);
    changed |= SnapAxis(*r, Vertical);
  }
  return changed;
}
