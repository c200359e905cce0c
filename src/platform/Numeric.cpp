#include "Numeric.h"

#include <cmath>
#include <limits>

namespace {

// x is integral: converting it in the current rounding mode is exact.
int64_t Saturate(long double x) {
  if (std::isnan(x)) return 0;
  constexpr long double lo = static_cast<long double>(std::numeric_limits<int64_t>::min());
  constexpr long double hi = static_cast<long double>(std::numeric_limits<int64_t>::max());
  if (x <= lo) return std::numeric_limits<int64_t>::min();
  if (x >= hi) return std::numeric_limits<int64_t>::max();
  return std::llrint(x);
}

}  // namespace

int64_t numeric_detail::RoundFar(long double x) { return Saturate(std::rint(x)); }

// A whole number rounds to itself, so Round's own conversion serves.
int64_t Trunc(long double x) { return Round(std::trunc(x)); }

long double numeric_detail::ToReal48Far(long double x) {
  if (x == 0 || !std::isfinite(x)) return x;
  int exponent = 0;
  long double mantissa = std::frexp(std::fabs(x), &exponent);  // in [0.5, 1)
  long double scaled = std::ldexp(mantissa, 40);
  long double kept = std::floor(scaled + 0.5L);
  long double result = std::ldexp(kept, exponent - 40);
  return x < 0 ? -result : result;
}
