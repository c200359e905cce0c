// The drawing of one block or link, shared by the picture renderer, the document window and the
// full-screen preview; each passes its own mapping from document units to pixels.
#pragma once
#include "Canvas.h"
#include "Geometry.h"

struct Block;
struct Link;
class TVorm;

// p maps to (p - Origin) * Scale + Offset.
struct TDrawMapping {
  TPoint Origin{};
  int Scale = 1;
  TPoint Offset{};

  TPoint Map(TPoint p) const { return {(p.X - Origin.X) * Scale + Offset.X, (p.Y - Origin.Y) * Scale + Offset.Y}; }
};

// Pictures draw no Point and no Text frame and a dotted Comment's bracket dotted. On screen a
// Point is a black dot, a Comment's bracket is always solid, a selected Text block shows a
// dotted frame and selected entries show handles; pen mode is black and the pen is left dotted
// with the brush clear, the state the drag feedback expects.
enum class TDrawStyle { Picture, Screen };

void DrawBlock(TCanvas& canvas, const TVorm& vorm, const Block& block, const TDrawMapping& mapping,
               TDrawStyle style, bool selected);
void DrawLink(TCanvas& canvas, const TVorm& vorm, const Link& link, const TDrawMapping& mapping, TDrawStyle style,
              bool selected);
// The same for a caller that already has the link's end points in document units.
void DrawLink(TCanvas& canvas, const Link& link, TPoint end1, TPoint end2, const TDrawMapping& mapping,
              TDrawStyle style, bool selected);
// An open triangle with its tip at b, pointing from a, 5 * scale pixels long.
void DrawArrow(TCanvas& canvas, TPoint a, TPoint b, int scale);
// The 4 by 4 black square around a handle point.
void DrawHandle(TCanvas& canvas, TPoint p);
// Where DrawBlock puts the block's text: the rectangle in pixels and the DrawText flags; false
// when it draws none.
bool BlockTextPlace(const TVorm& vorm, const Block& block, const TDrawMapping& mapping, TRect& rect, unsigned& flags);
