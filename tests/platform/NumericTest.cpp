#include "Numeric.h"

#include <gtest/gtest.h>

#include <cmath>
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
}

// The rule step by step: the magnitude's 64-bit fraction scaled to 40 bits, plus a half, floored.
long double Real48StepByStep(long double x) {
  if (x == 0 || !std::isfinite(x)) return x;
  int exponent = 0;
  const long double mantissa = std::frexp(std::fabs(x), &exponent);
  const long double result = std::ldexp(std::floor(std::ldexp(mantissa, 40) + 0.5L), exponent - 40);
  return x < 0 ? -result : result;
}

TEST(Numeric, Real48AnswersAsTheRuleStepByStep) {
  std::mt19937_64 rng(3);
  std::vector<long double> values = {std::numeric_limits<long double>::max(),
                                     -std::numeric_limits<long double>::max(),
                                     std::numeric_limits<long double>::min(),
                                     std::numeric_limits<long double>::denorm_min(),
                                     std::numeric_limits<long double>::infinity(),
                                     1.0L - 0x1p-41L,  // rounds up to the next power of two
                                     -(2.0L - 0x1p-40L),
                                     0x1p-16400L};
  for (int k = 0; k < 20000; ++k) {
    // 64 significant bits of every pattern over a spread of exponents; a third of them with
    // the dropped bits at exactly a half, a third just below it.
    uint64_t bits = rng() | uint64_t{1} << 63;
    if (k % 3 == 1) bits = (bits & ~uint64_t{0xFFFFFF}) | 0x800000;
    if (k % 3 == 2) bits = (bits & ~uint64_t{0xFFFFFF}) | 0x7FFFFF;
    long double x = std::ldexp(static_cast<long double>(bits), static_cast<int>(rng() % 400) - 264);
    if (k % 5 == 2) x = -x;
    values.push_back(x);
  }
  for (long double x : values) {
    const long double expected = Real48StepByStep(x);
    EXPECT_EQ(ToReal48(x), expected) << static_cast<double>(x);
  }
  EXPECT_TRUE(std::isnan(ToReal48(std::numeric_limits<long double>::quiet_NaN())));
}
