// Small builders for model test fixtures.
#pragma once
#include "Vorm.h"

// Adds an entry to a TVorm and hands back its object, ready to be an end of a later link; Saved
// gives the stream bytes for comparing whole diagrams.
inline TVormObj* AddBlock(TVorm& v, uint8_t kind, TRect r, const std::string& text = "") {
  Block b;
  b.Kind = kind;
  b.Rect = r;
  b.Text = text;
  return v.GetItem(v.Add(TVormItem::OfBlock(b)));
}

inline TVormObj* AddLink(TVorm& v, TVormObj* end1, TVormObj* end2, TPoint pos1 = {65535, 32767},
                         TPoint pos2 = {0, 32767}, uint8_t style = 0) {
  return v.GetItem(v.Add(TVormItem::OfLink({style, end1, end2, pos1, pos2})));
}

inline std::vector<uint8_t> Saved(const TVorm& v) {
  TMemoryStream s;
  v.SaveToStream(s);
  return s.Bytes();
}
