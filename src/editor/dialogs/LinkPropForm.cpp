/*
 * Turns the list's selection into a link style and draws the sample line for each style.
 */
#include "LinkPropForm.h"

#include "Numeric.h"

uint8_t TLinkPropForm::Style() const {
  const int index = FView.ItemIndex();
  return static_cast<uint8_t>(index >= 0 && index < EntryCount ? index : 0);
}

void TLinkPropForm::ComboBox1DrawItem(TCanvas& canvas, int index, const TRect& rect, bool selected) {
  canvas.FillRect(rect);
  canvas.PenMode = pmCopy;
  canvas.PenStyle = psSolid;
  canvas.PenColor = selected ? clWhite : clBlack;
  const int l = rect.Left, r = rect.Right;
  const int m = static_cast<int>(Trunc((static_cast<double>(rect.Top) + rect.Bottom) * 0.5));
  // The low two bits choose the arrowheads (1 right, 2 left, 3 both) and 4 adds dots: index 6 is a
  // dotted line with a left arrowhead.
  const int arrows = index % 4;
  if (arrows == 1 || arrows == 3) canvas.Polygon({{r - 3, m}, {r - 10, m - 3}, {r - 10, m + 3}, {r - 3, m}});
  if (arrows == 2 || arrows == 3) canvas.Polygon({{l + 3, m}, {l + 10, m - 3}, {l + 10, m + 3}, {l + 3, m}});
  // Set only after the heads are drawn, so their outlines stay solid.
  canvas.PenStyle = index >= 4 ? psDot : psSolid;
  canvas.MoveTo(l + 3, m);
  canvas.LineTo(r - 3, m);
}
