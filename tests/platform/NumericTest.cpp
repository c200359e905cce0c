#include "Numeric.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

TEST(Numeric, RoundTakesHalvesToEven) {
  struct Case {
    long double x;
    int64_t expected;
  } cases[] = {{0.5L, 0}, {1.5L, 2}, {2.5L, 2}, {-0.5L, 0}, {-1.5L, -2}, {-2.5L, -2},
               {2.4999L, 2}, {2.5001L, 3}, {-2.5001L, -3}, {35.3553L, 35}, {17.677L, 18}};
  for (const Case& c : cases) EXPECT_EQ(Round(c.x), c.expected) << static_cast<double>(c.x);
}

TEST(Numeric, RoundAndTruncAgreeWithTheLibraryAcrossTheRange) {
  // Halves, values near the powers of two where the arithmetic changes, and random magnitudes
  // up to far past the 64-bit range, both signs.
  std::mt19937_64 rng(12);
  std::vector<long double> values{0.0L, -0.0L, 0x1p-70L, -0.49999L};
  for (int e = 0; e <= 64; ++e)
    for (long double d : {-1.5L, -1.0L, -0.5L, 0.0L, 0.5L, 1.0L, 1.5L}) {
      values.push_back(std::ldexp(1.0L, e) + d);
      values.push_back(-std::ldexp(1.0L, e) + d);
    }
  for (int i = 0; i < 200000; ++i) {
    const long double x = std::ldexp(static_cast<long double>(rng()) / 0x1p64L, static_cast<int>(rng() % 70));
    values.push_back(rng() % 2 ? x : -x);
    values.push_back(std::floor(x) + 0.5L);
  }
  auto reference = [](long double x) {
    if (x <= -0x1p63L) return INT64_MIN;
    if (x >= 0x1p63L) return INT64_MAX;
    return static_cast<int64_t>(x);
  };
  for (long double x : values) {
    ASSERT_EQ(Round(x), reference(std::rint(x))) << static_cast<double>(x);
    ASSERT_EQ(Trunc(x), reference(std::trunc(x))) << static_cast<double>(x);
  }
}

TEST(Numeric, TruncCutsTowardZero) {
  EXPECT_EQ(Trunc(2.9L), 2);
  EXPECT_EQ(Trunc(-2.9L), -2);
  EXPECT_EQ(Trunc(-0.1L), 0);
}

TEST(Numeric, OutOfRangeValuesSaturate) {
  EXPECT_EQ(Round(1e30L), INT64_MAX);
  EXPECT_EQ(Trunc(-1e30L), INT64_MIN);
  EXPECT_EQ(Round(0.0L / 0.0L), 0);
}

TEST(Numeric, Real48KeepsFortySignificantBits) {
  // 1/3 needs every bit; 40 bits keep it to within 2^-41 relative.
  long double third = 1.0L / 3.0L;
  long double stored = ToReal48(third);
  EXPECT_NE(stored, third);
  EXPECT_NEAR(static_cast<double>(stored), 1.0 / 3.0, 1e-12);
  // Values that fit stay exact, signs included.
  EXPECT_EQ(ToReal48(-12.25L), -12.25L);
  EXPECT_EQ(ToReal48(0.0L), 0.0L);
  // The first dropped bit rounds the magnitude up: 1 + 2^-40 (exactly half of the last kept
  // bit's step, which is 2^-39) rounds away from zero.
  long double halfStep = 1.0L + 0x1p-40L;
  EXPECT_EQ(ToReal48(halfStep), 1.0L + 0x1p-39L);
  EXPECT_EQ(ToReal48(-halfStep), -(1.0L + 0x1p-39L));
  EXPECT_EQ(ToReal48(1.0L + 0x1p-41L), 1.0L);
  // Rounding up may carry into the next power of two, past the largest value to infinity.
  EXPECT_EQ(ToReal48(1.0L - 0x1p-41L), 1.0L);
  EXPECT_EQ(ToReal48(-std::numeric_limits<long double>::max()), -std::numeric_limits<long double>::infinity());
}

TEST(Numeric, RoundingMatchesItsDefinitionOnRandomValues) {
  // Random bit patterns over the whole range (tiny, huge, subnormal, infinite) and values near
  // the integers and near a change of the 40th bit.
  auto real48 = [](long double x) {
    if (x == 0 || !std::isfinite(x)) return x;
    int exponent = 0;
    const long double kept = std::floor(std::ldexp(std::frexp(std::fabs(x), &exponent), 40) + 0.5L);
    return std::copysign(std::ldexp(kept, exponent - 40), x);
  };
  auto same = [](long double a, long double b) { return std::memcmp(&a, &b, 10) == 0 || (a != a && b != b); };
  std::mt19937_64 rng(3);
  std::uniform_real_distribution<double> near(-1e6, 1e6);
  for (int i = 0; i < 200000; ++i) {
    long double x;
    if (i % 3 == 0) {
      const uint64_t mantissa = rng() | (i % 7 ? uint64_t{1} << 63 : 0);
      const uint16_t signAndExponent = static_cast<uint16_t>(rng());
      std::memcpy(&x, &mantissa, 8);
      std::memcpy(reinterpret_cast<char*>(&x) + 8, &signAndExponent, 2);
      if (!std::isnormal(x) && x != 0 && std::isfinite(x) && !(mantissa >> 63)) continue;
    } else if (i % 3 == 1) {
      x = std::round(near(rng)) + (static_cast<int>(rng() % 5) - 2) * 0.25L;
    } else {
      x = std::ldexp(1.0L + std::ldexp(static_cast<long double>(rng() >> 24), -40) + (rng() % 3) * 0x1p-41L,
                     static_cast<int>(rng() % 200) - 100);
    }
    ASSERT_TRUE(same(ToReal48(x), real48(x))) << static_cast<double>(x);
    if (std::isfinite(x) && std::fabs(x) < 0x1p62L) {
      ASSERT_EQ(Round(x), static_cast<int64_t>(std::nearbyint(x))) << static_cast<double>(x);
      ASSERT_EQ(Trunc(x), static_cast<int64_t>(std::trunc(x))) << static_cast<double>(x);
    }
  }
}
