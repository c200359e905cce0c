// Small geometry helpers on points, rectangles and lines in document units.
#pragma once
#include "Geometry.h"

#include <string>

struct Block;

bool PointsEqual(TPoint a, TPoint b);
int Distance(TPoint a, TPoint b);
int Max(int a, int b);
int Min(int a, int b);
TRect RectOf(TPoint a, TPoint b);
// Whether a and b lie strictly on the same side of the line.
bool SameSide(TPoint a, TPoint b, TRect line);
void ShrinkRect(int d, TRect& r);
void NormalizeRect(TRect& r);
TPoint MidPoint(TPoint a, TPoint b);
// Text area of a built-in kind; for Point and kinds 10 and above r is left as it was and the
// result is false, since those kinds have no text area.
bool GetEditRect(const Block& block, TRect& r);
bool PointInRect(TPoint p, TRect r);
TPoint AddPoints(TPoint a, TPoint b);
TPoint SubPoints(TPoint a, TPoint b);
// factor is taken as a 6-byte real holds it.
TPoint ScalePoint(TPoint p, long double factor);
int YOnLine(int x, TRect line);
int XOnLine(int y, TRect line);
std::string PointToStr(TPoint p);
TPoint NearestConnector(const Block& block, TPoint p);
