// The face the document window draws with, "Courier", at a size in points: 5 at zoom 1, 8 at
// zoom 2, 40 at zoom 8.
#pragma once
#include "Canvas.h"

inline TFont Courier(int points) {
  TFont font;
  font.Name = "Courier";
  font.SetSize(points);
  return font;
}
