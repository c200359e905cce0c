// Rounding rules the drawing and geometry formulas depend on. The usual cases are worked out
// inline in the floating-point registers; the rest out of line.
#pragma once
#include <cmath>
#include <cstdint>

namespace numeric_detail {
int64_t RoundFar(long double x);
long double ToReal48Far(long double x);
}  // namespace numeric_detail

// Nearest integer, halves to the even neighbour; out-of-range values saturate.
inline int64_t Round(long double x) {
  if (std::fabs(x) < 0x1p62L) {
    // The program never leaves the default rounding mode, which rounds halves to even.
#if defined(__x86_64__) || defined(__i386__)
    int64_t rounded;
    asm("fistpll %0" : "=m"(rounded) : "t"(x) : "st");
    return rounded;
#else
    return std::llrint(x);
#endif
  }
  return numeric_detail::RoundFar(x);
}

// Toward zero; out-of-range values saturate.
int64_t Trunc(long double x);

// The value as a 6-byte real holds it: 40 significant bits, rounded by adding the first
// dropped bit to the magnitude.
inline long double ToReal48(long double x) {
  const long double size = std::fabs(x);
  // Here the splits below neither overflow nor lose bits below the smallest normal number.
  if (!(size > 0x1p-16000L && size < 0x1p16000L)) return numeric_detail::ToReal48Far(x);
  // Veltkamp's split: the leading 40 (41) bits of x, rounded to the nearest.
  const long double wide40 = x * 0x1.000001p24L, near40 = wide40 + (x - wide40);
  const long double wide41 = x * 0x1.000002p23L, near41 = wide41 + (x - wide41);
  // A tie (x has 41 bits, the last one set) goes away from zero.
  if (near41 == x && near40 != x && std::fabs(near40) < size) return x + (x - near40);
  return near40;
}
