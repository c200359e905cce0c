#include "Numeric.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace {

// x is integral. Converting it to an integer type makes the x87 unit switch its rounding mode
// there and back, which costs far more than the arithmetic around it. Within ±2^61, adding
// 1.5 · 2^63 is exact and leaves x plus that bias in the format's 64-bit significand, which is
// read off as it stands.
int64_t Saturate(long double x) {
  if constexpr (std::numeric_limits<long double>::digits == 64) {
    constexpr long double kBias = 0x1.8p63L;
    if (x > -0x1p61L && x < 0x1p61L) {
      const long double biased = x + kBias;
      uint64_t significand = 0;
      std::memcpy(&significand, &biased, sizeof significand);
      return static_cast<int64_t>(significand - 0xC000000000000000ull);
    }
  }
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

int64_t numeric_detail::RoundFar(long double x) { return Saturate(std::rint(x)); }

int64_t Trunc(long double x) { return Saturate(std::trunc(x)); }

long double numeric_detail::ToReal48Far(long double x) {
  if (x == 0 || !std::isfinite(x)) return x;
  int exponent = 0;
  long double mantissa = std::frexp(std::fabs(x), &exponent);  // in [0.5, 1)
  long double scaled = std::ldexp(mantissa, 40);
  long double kept = std::floor(scaled + 0.5L);
  long double result = std::ldexp(kept, exponent - 40);
  return x < 0 ? -result : result;
}
