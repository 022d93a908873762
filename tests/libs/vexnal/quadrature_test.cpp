// QATR against closed-form integrals, its stopping rules, and the Simpson weights.
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>
#include <vector>

#include "support/console_fixture.h"
#include "vexnal/quadrature.h"

namespace {

struct Counted {
  int n = 0;
  float (*g)(float);
  float operator()(float& x) {
    ++n;
    return g(x);
  }
};

float cubic(float x) { return x * x * x - 2.0f * x + 1.0f; }  // integral over [0, 2] is 2
float expo(float x) { return std::exp(x); }

TEST(Qatr, CubicIsExactAtTheFirstTestingRow) {
  Counted f{0, cubic};
  std::vector<float> aux(12);
  float y = -1;
  int ier = -1;
  QATR(0.0f, 2.0f, 1.0e-4f, 12, f, y, ier, aux);
  EXPECT_EQ(ier, 0);
  EXPECT_FLOAT_EQ(y, 2.0f);
  EXPECT_EQ(f.n, 17);  // 16 intervals
}

TEST(Qatr, ExponentialConvergesInBothDirections) {
  const float exact = static_cast<float>(std::exp(1.0) - 1.0);
  std::vector<float> aux(15);
  for (auto [xl, xu, sign] : {std::tuple{0.0f, 1.0f, 1.0f}, std::tuple{1.0f, 0.0f, -1.0f}}) {
    Counted f{0, expo};
    float y;
    int ier;
    QATR(xl, xu, 1.0e-6f, 15, f, y, ier, aux);
    EXPECT_EQ(ier, 0);
    EXPECT_NEAR(y, sign * exact, 1.0e-6f);
    EXPECT_GE(f.n, 17);
  }
  // A wider interval, relative accuracy.
  Counted f{0, expo};
  float y;
  int ier;
  QATR(-2.0f, 3.0f, 1.0e-4f, 15, f, y, ier, aux);
  EXPECT_EQ(ier, 0);
  EXPECT_NEAR(y, std::exp(3.0) - std::exp(-2.0), 1.0e-4);
}

TEST(Qatr, SmallTablesAndEmptyInterval) {
  std::vector<float> aux(4);
  float y;
  int ier;
  // XL = XU: zero after the two end evaluations.
  Counted f{0, expo};
  QATR(0.5f, 0.5f, 1.0e-6f, 4, f, y, ier, aux);
  EXPECT_EQ(ier, 0);
  EXPECT_EQ(y, 0.0f);
  EXPECT_EQ(f.n, 2);
  // NDIM <= 1: the plain trapezoid rule with IER 2 (tested before XL = XU).
  Counted g{0, cubic};
  QATR(0.0f, 2.0f, 1.0e-6f, 1, g, y, ier, aux);
  EXPECT_EQ(ier, 2);
  EXPECT_EQ(y, 2.0f * 0.5f * (1.0f + 5.0f));
  EXPECT_EQ(g.n, 2);
  QATR(0.5f, 0.5f, 1.0e-6f, 0, g, y, ier, aux);
  EXPECT_EQ(ier, 2);
  // NDIM 3: two halvings, Romberg over 4 intervals is exact for a cubic, but
  // no row before the fifth may stop.
  Counted h{0, cubic};
  QATR(0.0f, 2.0f, 1.0f, 3, h, y, ier, aux);
  EXPECT_EQ(ier, 2);
  EXPECT_FLOAT_EQ(y, 2.0f);
  EXPECT_EQ(h.n, 5);
}

// Callers grow the table to 40 and 80 rows when a smaller one ran out; a
// well-behaved integral still stops at its first passing row.
TEST(Qatr, LargeTablesStopAtTheFirstPassingRow) {
  for (int ndim : {31, 40, 80}) {
    SCOPED_TRACE(ndim);
    std::vector<float> aux(80);
    Counted f{0, cubic};
    float y = -1;
    int ier = -1;
    QATR(0.0f, 2.0f, 1.0e-4f, ndim, f, y, ier, aux);
    EXPECT_EQ(ier, 0);
    EXPECT_FLOAT_EQ(y, 2.0f);
    EXPECT_EQ(f.n, 17);
  }
}

// An integrand that is not a number would keep every later row a non-number
// and end with IER 2 after the last row: the result comes at once.
TEST(Qatr, NotANumberEndsWithCode2AtOnce) {
  std::vector<float> aux(80);
  Counted f{0, [](float x) { return x == 0.0f ? std::nanf("") : 1.0f; }};
  float y = -1;
  int ier = -1;
  QATR(0.0f, 1.0f, 1.0e-4f, 80, f, y, ier, aux);
  EXPECT_EQ(ier, 2);
  EXPECT_TRUE(std::isnan(y));
  EXPECT_LE(f.n, 3);
}

// A rough integrand whose extrapolated values stop improving.
float rough(float x) { return std::sin(997.0f * x) + 0.5f * std::cos(1409.0f * x * x); }

TEST(Qatr, RoundOffStopReturnsThePreviousRow) {
  std::vector<float> aux(20);
  Counted f{0, rough};
  float y;
  int ier;
  QATR(0.0f, 1.0f, 1.0e-9f, 20, f, y, ier, aux);
  ASSERT_EQ(ier, 1);
  // f.n = 2**(i-1) + 1 for the stopping row i.
  int row = 1;
  while ((1 << (row - 1)) + 1 < f.n) ++row;
  ASSERT_EQ((1 << (row - 1)) + 1, f.n);
  ASSERT_GE(row, 5);
  // The value returned is the one the previous row ended with.
  float y_prev;
  int ier_prev;
  QATR(0.0f, 1.0f, 1.0e-9f, row - 1, f, y_prev, ier_prev, aux);
  EXPECT_EQ(y, y_prev);
}

TEST(Qatr, ExhaustedTableAndEvaluationBound) {
  std::vector<float> aux(6);
  Counted f{0, expo};
  float y;
  int ier;
  QATR(0.0f, 1.0f, 0.0f, 6, f, y, ier, aux);  // EPS 0: only an exact repeat stops
  EXPECT_LE(f.n, 33);
  EXPECT_NE(ier, 0);
  EXPECT_NEAR(y, std::exp(1.0) - 1.0, 1.0e-5);
}

TEST(Qatr, IntegrandGetsPrivateAbscissae) {
  std::vector<float> aux(10);
  float y;
  int ier;
  QATR(
      0.0f, 2.0f, 1.0e-4f, 10,
      [](float& x) {
        const float v = cubic(x);
        x = 99.0f;
        return v;
      },
      y, ier, aux);
  EXPECT_EQ(ier, 0);
  EXPECT_FLOAT_EQ(y, 2.0f);
}

using QatrFaults = qtest::ConsoleTest;

float expo_fn(float& x) { return std::exp(x); }

TEST_F(QatrFaults, ShortWorkStorageStops) {
  std::vector<float> aux(5);
  float y;
  int ier;
  EXPECT_EQ(stop_status([&] { QATR(0.0f, 1.0f, 1.0e-6f, 6, expo_fn, y, ier, aux); }), 1);
  EXPECT_EQ(stop_status([&] { QATR(0.0f, 1.0f, 1.0e-6f, 0, expo_fn, y, ier, std::span<float>()); }), 1);
}

TEST(Simpson, SeiveWeights) {
  const float expected[] = {1, 4, 2, 4, 1};
  for (int base : {0, 3, -7}) {
    for (int k = 0; k < 5; ++k) {
      float fac = -1;
      SEIVE(base + k, base, base + 4, fac);
      EXPECT_EQ(fac, expected[k]) << base << " " << k;
    }
  }
  float fac;
  SEIVE(5, 0, 5, fac);  // an end is 1 whatever the parity
  EXPECT_EQ(fac, 1.0f);
  SEIVE(4, 0, 5, fac);
  EXPECT_EQ(fac, 2.0f);
}

TEST(Simpson, SmpfacWeights) {
  const float expected[] = {1, 4, 2, 4, 1};
  for (int k = 1; k <= 5; ++k) {
    float fac = -1;
    SMPFAC(k, 5, fac);
    EXPECT_EQ(fac, expected[k - 1]);
  }
  float fac;
  SMPFAC(6, 6, fac);  // the even last point gets 4
  EXPECT_EQ(fac, 4.0f);
  SMPFAC(-2, 5, fac);
  EXPECT_EQ(fac, 4.0f);
  SMPFAC(-3, 5, fac);
  EXPECT_EQ(fac, 2.0f);
}

TEST(Simpson, WeightsIntegrateToTheIntervalAndAreExactForCubics) {
  for (int n : {3, 5, 9, 21}) {
    const float a = -1.0f, b = 3.0f;
    const float h = (b - a) / static_cast<float>(n - 1);
    double length = 0, cubic_sum = 0, seive_length = 0;
    for (int k = 1; k <= n; ++k) {
      float fac, fac2;
      SMPFAC(k, n, fac);
      SEIVE(k + 10, 11, 10 + n, fac2);
      const double x = a + (k - 1) * h;
      length += fac * h / 3.0;
      seive_length += fac2 * h / 3.0;
      cubic_sum += fac * h / 3.0 * (x * x * x - x);
    }
    EXPECT_NEAR(length, b - a, 1.0e-6) << n;
    EXPECT_NEAR(seive_length, b - a, 1.0e-6) << n;
    EXPECT_NEAR(cubic_sum, (81.0 / 4 - 9.0 / 2) - (1.0 / 4 - 1.0 / 2), 1.0e-5) << n;
  }
}

}  // namespace
