// Flow direction of links, as the Pascal export and the Join command read a diagram.
#pragma once

struct Link;
class TVormObj;

// The whole Style byte counts: links without an arrowhead, with two, or dotted neither leave
// nor enter anything.
bool LinkLeaves(const Link& link, const TVormObj* x);
bool LinkEnters(const Link& link, const TVormObj* x);
// End2 when End1 is x, otherwise End1.
TVormObj* FarEnd(const Link& link, const TVormObj* x);
