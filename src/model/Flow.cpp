/*
 * Tells from a link's arrowhead which way it flows: with lsArrowEnd2 it leaves End1 and enters
 * End2, with lsArrowEnd1 the reverse.
 */
#include "Flow.h"

#include "Vorm.h"

bool LinkLeaves(const Link& link, const TVormObj* x) {
  return (link.End1 == x && link.Style == lsArrowEnd2) || (link.End2 == x && link.Style == lsArrowEnd1);
}

bool LinkEnters(const Link& link, const TVormObj* x) {
  return (link.End2 == x && link.Style == lsArrowEnd2) || (link.End1 == x && link.Style == lsArrowEnd1);
}

TVormObj* FarEnd(const Link& link, const TVormObj* x) { return link.End1 == x ? link.End2 : link.End1; }
