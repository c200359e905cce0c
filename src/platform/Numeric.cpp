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
  return static_cast<int64_t>(x);
}

}  // namespace

// The program never leaves the default rounding mode, so rint rounds halves to even.
int64_t Round(long double x) { return Saturate(std::rint(x)); }

int64_t Trunc(long double x) { return Saturate(std::trunc(x)); }

namespace {

// The x87 extended format: a 64-bit significand with its leading bit, then sign and exponent.
constexpr bool kExtended = std::numeric_limits<long double>::digits == 64 && sizeof(long double) >= 10;

// The significand's 24 lowest bits are dropped in place, without the library's scaling; false
// for zeros, subnormals, infinities and NaNs and a carry out of the largest exponent.
bool Real48InPlace(long double& x) {
  uint64_t significand;
  uint16_t signAndExponent;
  std::memcpy(&significand, &x, 8);
  std::memcpy(&signAndExponent, reinterpret_cast<const char*>(&x) + 8, 2);
  const int exponent = signAndExponent & 0x7FFF;
  if (exponent == 0 || exponent == 0x7FFF || !(significand >> 63)) return false;
  uint64_t kept = (significand >> 24) + ((significand >> 23) & 1);
  uint16_t head = signAndExponent;
  if (kept >> 40) {
    if (exponent + 1 == 0x7FFF) return false;
    kept >>= 1;
    ++head;
  }
  significand = kept << 24;
  std::memcpy(&x, &significand, 8);
  std::memcpy(reinterpret_cast<char*>(&x) + 8, &head, 2);
  return true;
}

}  // namespace

long double ToReal48(long double x) {
  if constexpr (kExtended) {
    if (Real48InPlace(x)) return x;
  }
  if (x == 0 || !std::isfinite(x)) return x;
  int exponent = 0;
  long double mantissa = std::frexp(std::fabs(x), &exponent);  // in [0.5, 1)
  long double scaled = std::ldexp(mantissa, 40);
  long double kept = std::floor(scaled + 0.5L);
  long double result = std::ldexp(kept, exponent - 40);
  return x < 0 ? -result : result;
}
