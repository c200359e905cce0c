#include "Numeric.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace {

int64_t Saturate(long double x) {
  if (std::isnan(x)) return 0;
  constexpr long double lo = static_cast<long double>(std::numeric_limits<int64_t>::min());
  constexpr long double hi = static_cast<long double>(std::numeric_limits<int64_t>::max());
  if (x <= lo) return std::numeric_limits<int64_t>::min();
  if (x >= hi) return std::numeric_limits<int64_t>::max();
  // x is a whole number: converting in the current rounding mode is exact, and spares the switch
  // of the rounding mode that a cast makes.
  return std::llrint(x);
}

}  // namespace

// The program never leaves the default rounding mode, so rint rounds halves to even.
int64_t Round(long double x) { return Saturate(std::rint(x)); }

int64_t Trunc(long double x) { return Saturate(std::trunc(x)); }

long double ToReal48(long double x) {
  if constexpr (std::numeric_limits<long double>::digits == 64) {
    // The 80-bit format holds the 64-bit significand with its leading one: normal numbers are
    // rounded there, the first dropped bit added to the 40 kept.
    uint64_t significand = 0;
    uint16_t signAndExponent = 0;
    std::memcpy(&significand, &x, 8);
    std::memcpy(&signAndExponent, reinterpret_cast<const char*>(&x) + 8, 2);
    const int exponent = signAndExponent & 0x7FFF;
    if (exponent != 0 && exponent != 0x7FFF && (significand >> 63)) {
      const uint64_t kept = (significand >> 24) + ((significand >> 23) & 1);
      if (kept >> 40) {
        significand = uint64_t{1} << 63;  // carried into the next power of two
        ++signAndExponent;               // which may be infinity, as it should
      } else {
        significand = kept << 24;
      }
      long double result = 0;
      std::memcpy(&result, &significand, 8);
      std::memcpy(reinterpret_cast<char*>(&result) + 8, &signAndExponent, 2);
      return result;
    }
  }
  if (x == 0 || !std::isfinite(x)) return x;
  int exponent = 0;
  long double mantissa = std::frexp(std::fabs(x), &exponent);  // in [0.5, 1)
  long double scaled = std::ldexp(mantissa, 40);
  long double kept = std::floor(scaled + 0.5L);
  long double result = std::ldexp(kept, exponent - 40);
  return x < 0 ? -result : result;
}
