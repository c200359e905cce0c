// Rounding rules the drawing and geometry formulas depend on.
#pragma once
#include <cstdint>

// Nearest integer, halves to the even neighbour; out-of-range values saturate.
int64_t Round(long double x);

// Toward zero; out-of-range values saturate.
int64_t Trunc(long double x);

// The value as a 6-byte real holds it: 40 significant bits, rounded by adding the first
// dropped bit to the magnitude.
long double ToReal48(long double x);
