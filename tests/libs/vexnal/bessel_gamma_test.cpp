// Bessel and gamma values against textbook values and the
// standard library's Bessel and gamma functions, the error codes and the outputs on
// each, the incomplete gamma series, the spreading integral and rounding.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "support/console_fixture.h"
#include "vexnal/bessel_gamma.h"

namespace {

constexpr float kUnset = -777.0f;

void expect_rel(double got, double want, double rel, const char* what) {
  EXPECT_NEAR(got, want, rel * std::fabs(want) + 1e-30) << what;
}

// ---- textbook values ----

TEST(Bessel, TextbookValuesAtOne) {
  float v = kUnset;
  int ier = -1;
  BESJ(1.0f, 0, v, 1.0e-6f, ier);
  EXPECT_EQ(ier, 0);
  EXPECT_NEAR(v, 0.7651976866, 1e-6);
  BESJ(1.0f, 1, v, 1.0e-6f, ier);
  EXPECT_EQ(ier, 0);
  EXPECT_NEAR(v, 0.4400505857, 1e-6);
  BESY(1.0f, 0, v, ier);
  EXPECT_EQ(ier, 0);
  EXPECT_NEAR(v, 0.0882569642, 1e-7);
  BESI(1.0f, 0, v, ier);
  EXPECT_EQ(ier, 0);
  EXPECT_NEAR(v, 1.266065878, 2e-6);
  BESK(1.0f, 0, v, ier);
  EXPECT_EQ(ier, 0);
  EXPECT_NEAR(v, 0.4210244382, 1e-7);
}

// Orders and arguments across every branch, against the standard library.
TEST(Bessel, AgreesWithStandardFunctionsAcrossBranches) {
  struct Case {
    float x;
    int n;
  };
  const Case cases[] = {{0.3f, 0}, {0.3f, 3}, {1.0f, 5}, {2.5f, 2}, {4.0f, 1}, {4.5f, 7},
                        {7.0f, 0}, {10.0f, 4}, {14.0f, 12}, {20.0f, 3}, {35.0f, 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "x=" << c.x << " n=" << c.n);
    float v = kUnset;
    int ier = -1;
    BESJ(c.x, c.n, v, 1.0e-7f, ier);
    EXPECT_EQ(ier, 0);
    EXPECT_NEAR(v, std::cyl_bessel_j(double(c.n), double(c.x)), 2e-6 * (1 + std::fabs(v)));

    BESY(c.x, c.n, v, ier);
    EXPECT_EQ(ier, 0);
    expect_rel(v, std::cyl_neumann(double(c.n), double(c.x)), 2e-5, "Y");

    BESI(c.x, c.n, v, ier);
    EXPECT_EQ(ier, 0);
    // The asymptotic series summed in single precision near the edge of its
    // branch (X = 14, N = 12) is good to a few parts in 1e5.
    expect_rel(v, std::cyl_bessel_i(double(c.n), double(c.x)), 3e-5, "I");

    BESK(c.x, c.n, v, ier);
    EXPECT_EQ(ier, 0);
    expect_rel(v, std::cyl_bessel_k(double(c.n), double(c.x)), 2e-5, "K");
  }
}

TEST(Bessel, JOfATinyArgumentStaysFinite) {
  // The backward recurrence would overflow without rescaling.
  float v = kUnset;
  int ier = -1;
  BESJ(1.0e-30f, 0, v, 1.0e-6f, ier);
  EXPECT_EQ(ier, 0);
  EXPECT_FLOAT_EQ(v, 1.0f);
  BESJ(1.0e-30f, 1, v, 1.0e-6f, ier);
  EXPECT_EQ(ier, 0);
  EXPECT_NEAR(v, 5.0e-31, 1e-36);
}

// ---- error codes ----

TEST(Bessel, JErrorCodes) {
  float v = kUnset;
  int ier = -1;
  BESJ(1.0f, -1, v, 1.0e-6f, ier);
  EXPECT_EQ(ier, 1);
  EXPECT_EQ(v, kUnset);
  BESJ(0.0f, 0, v, 1.0e-6f, ier);
  EXPECT_EQ(ier, 2);
  BESJ(-1.0f, 0, v, 1.0e-6f, ier);
  EXPECT_EQ(ier, 2);
  EXPECT_EQ(v, kUnset);
  // Order limit: 29 at X = 1, 95 at X = 15, 100 at X = 20.
  struct Limit {
    float x;
    int ntest;
  };
  for (const Limit& l : {Limit{1.0f, 29}, Limit{15.0f, 95}, Limit{20.0f, 100}}) {
    v = kUnset;
    BESJ(l.x, l.ntest, v, 1.0e-6f, ier);
    EXPECT_EQ(ier, 4) << l.x;
    EXPECT_EQ(v, kUnset);
    BESJ(l.x, l.ntest - 1, v, 1.0e-6f, ier);
    EXPECT_NE(ier, 4) << l.x;
  }
}

TEST(Bessel, JWithoutATrialOrderGivesZeroAndCode3) {
  float v = kUnset;
  int ier = -1;
  // N + trunc(X)/4 + 2 = 30 exceeds the limit 29.
  BESJ(1.0f, 28, v, 1.0e-6f, ier);
  EXPECT_EQ(ier, 3);
  EXPECT_EQ(v, 0.0f);
  // Beyond about 99.6 the starting order exceeds the limit for every order.
  v = kUnset;
  BESJ(101.0f, 0, v, 1.0e-6f, ier);
  EXPECT_EQ(ier, 3);
  EXPECT_EQ(v, 0.0f);
}

TEST(Bessel, JAccuracyNotMetKeepsTheLastTrial) {
  // X = 1, N = 26: a single trial order (28) fits under the limit 29, so the
  // relative test never passes.  The last trial stands with code 3, unless it
  // moved by less than D itself (an absolute test), which a tiny J_26(1) does
  // for an ordinary D.
  const double want = std::cyl_bessel_j(26.0, 1.0);
  float v = kUnset;
  int ier = -1;
  BESJ(1.0f, 26, v, 1.0e-40f, ier);
  EXPECT_EQ(ier, 3);
  EXPECT_NEAR(v, want, 0.05 * want);
  float w = kUnset;
  BESJ(1.0f, 26, w, 1.0e-6f, ier);
  EXPECT_EQ(ier, 0);
  EXPECT_EQ(w, v);
}

TEST(Bessel, YErrorCodes) {
  float v = kUnset;
  int ier = -1;
  BESY(1.0f, -1, v, ier);
  EXPECT_EQ(ier, 1);
  BESY(0.0f, 1, v, ier);
  EXPECT_EQ(ier, 2);
  EXPECT_EQ(v, kUnset);
  // Y_40(0.1) is of the order of 1e90: the recurrence passes 1.0E36.
  BESY(0.1f, 40, v, ier);
  EXPECT_EQ(ier, 3);
  EXPECT_EQ(v, kUnset);
}

TEST(Bessel, IErrorCodesAndZeroArgument) {
  struct Case {
    float x;
    int n;
    int ier;
    float bi;
  };
  const Case cases[] = {
      {1.0f, -1, 1, 1.0f},   // negative order
      {-1.0f, 0, 2, 1.0f},   // negative argument
      {0.0f, 0, 0, 1.0f},    // I0(0)
      {0.0f, 1, 0, 0.0f},    // I1(0)
      {0.0f, 2, 3, 0.0f},    // leading term underflows
      {70.0f, 10, 4, 1.0f},  // asymptotic branch at and above 60
  };
  for (const Case& c : cases) {
    float v = kUnset;
    int ier = -1;
    BESI(c.x, c.n, v, ier);
    EXPECT_EQ(ier, c.ier) << c.x << " " << c.n;
    EXPECT_EQ(v, c.bi) << c.x << " " << c.n;
  }
  // X <= N takes the power series even at 70.
  float v = kUnset;
  int ier = -1;
  BESI(70.0f, 100, v, ier);
  EXPECT_EQ(ier, 0);
  expect_rel(v, std::cyl_bessel_i(100.0, 70.0), 2e-5, "I100(70)");
}

TEST(Bessel, KErrorCodes) {
  float v = kUnset;
  int ier = -1;
  BESK(1.0f, -1, v, ier);
  EXPECT_EQ(ier, 1);
  EXPECT_EQ(v, 0.0f);
  v = kUnset;
  BESK(0.0f, 0, v, ier);
  EXPECT_EQ(ier, 2);
  EXPECT_EQ(v, 0.0f);
  BESK(60.0f, 2, v, ier);
  EXPECT_EQ(ier, 0);
  expect_rel(v, std::cyl_bessel_k(2.0, 60.0), 1e-5, "K2(60)");
  v = kUnset;
  BESK(60.5f, 0, v, ier);
  EXPECT_EQ(ier, 3);
  EXPECT_EQ(v, 0.0f);
  // K_30(0.01) is far above 1.0E36: the recurrence stops on the first such value.
  BESK(0.01f, 30, v, ier);
  EXPECT_EQ(ier, 4);
  EXPECT_GT(v, 1.0e36f);
}

// ---- gamma ----

TEST(Gamma, Values) {
  struct Case {
    float x;
    double g;
  };
  const Case cases[] = {{0.5f, std::sqrt(std::numbers::pi)}, {1.5f, 0.5 * std::sqrt(std::numbers::pi)},
                        {5.0f, 24.0},
                        {-2.5f, -8.0 * std::sqrt(std::numbers::pi) / 15.0},
                        {2.0e-6f, 499999.4227843}};
  for (const Case& c : cases) {
    float g = kUnset;
    int ier = -1;
    GAMMA(c.x, g, ier);
    EXPECT_EQ(ier, 0) << c.x;
    expect_rel(g, c.g, 2e-6, "gamma");
  }
  float g = kUnset;
  int ier = -1;
  GAMMA(1.0f, g, ier);
  EXPECT_EQ(ier, 0);
  EXPECT_EQ(g, 1.0f);
}

TEST(Gamma, BoundsAndPoles) {
  float g = kUnset;
  int ier = -1;
  GAMMA(34.5f, g, ier);
  EXPECT_EQ(ier, 0);
  expect_rel(g, std::tgamma(34.5), 1e-6, "gamma(34.5)");
  GAMMA(std::nextafter(34.5f, 100.0f), g, ier);
  EXPECT_EQ(ier, 2);
  EXPECT_EQ(g, 1.0e38f);
  for (float x : {0.0f, -3.0f, 5.0e-7f, -2.9999995f, -1.0000005f}) {
    g = kUnset;
    GAMMA(x, g, ier);
    EXPECT_EQ(ier, 1) << x;
    EXPECT_EQ(g, 1.0f) << x;
  }
}

TEST(Gamma, AsymptoticIncompleteGamma) {
  // ALPHA = 1: the first term is 0, Gamma(1, x) = e^-x.
  EXPECT_NEAR(GMAPRX(1.0f, 3.0f), std::exp(-3.0), 1e-7);
  // ALPHA = 2: Gamma(2, x) = (x + 1) e^-x exactly after one term.
  EXPECT_NEAR(GMAPRX(2.0f, 4.0f), 5.0 * std::exp(-4.0), 1e-7);
  // A non-integer ALPHA at a large argument: the series is close to the true value.
  // Gamma(0.5, x) = sqrt(pi) erfc(sqrt(x)).
  const double x = 20.0;
  expect_rel(GMAPRX(0.5f, 20.0f), std::sqrt(std::numbers::pi) * std::erfc(std::sqrt(x)), 1e-4, "Gamma(0.5,20)");
}

// The exponential and the power are stored as the 4-byte reals nearest to
// their exact values (at these arguments the single-precision library
// functions give a neighbour).
TEST(Gamma, AsymptoticIncompleteGammaStoresNearestFactors) {
  const float alpha = 2.5f;
  for (float xu : {0.855041504f, 6.01354218f, 16.4976654f}) {
    float sum = 1.0f, t = 1.0f;
    for (int c = 1; c <= 10; ++c) {
      t = t * (alpha - static_cast<float>(c)) / xu;
      sum = sum + t;
      if (std::fabs(t) < 1.0e-3f) break;
    }
    const float e = static_cast<float>(std::exp(-static_cast<long double>(xu)));
    const float p = static_cast<float>(std::pow(static_cast<long double>(xu), static_cast<long double>(alpha - 1.0f)));
    EXPECT_EQ(GMAPRX(alpha, xu), sum * e * p) << xu;
  }
}

TEST(Bessel, IAsymptoticBranchStoresTheNearestExponential) {
  const float x = 27.3842335f;
  // The classic asymptotic series for order 1 with tolerance 1.0E-6.
  const float xx = 1.0f / (8.0f * x);
  const float fn = 4.0f;
  float term = 1.0f, sum = 1.0f;
  int k = 1;
  for (; k <= 30 && !(std::fabs(term) <= std::fabs(1.0e-6f * sum)); ++k) {
    const float fk = static_cast<float>((2 * k - 1) * (2 * k - 1));
    term = term * xx * (fk - fn) / static_cast<float>(k);
    sum = sum + term;
  }
  ASSERT_LE(k, 30);
  const float e = static_cast<float>(std::exp(static_cast<long double>(x)));
  const float expected = sum * e / std::sqrt(2.0f * 3.141592653f * x);
  float bi = 0.0f;
  int ier = -1;
  BESI(x, 1, bi, ier);
  EXPECT_EQ(ier, 0);
  EXPECT_EQ(bi, expected);
  expect_rel(bi, std::cyl_bessel_i(1.0, static_cast<double>(x)), 1e-5, "I1(27.38)");
}

class Factri : public qtest::ConsoleTest {};

TEST_F(Factri, SpreadingIntegral) {
  EXPECT_NEAR(FACTRI(0.0f, 6, 5), std::numbers::pi, 2e-6);
  EXPECT_NEAR(FACTRI(1.0f, 6, 5), 2.0, 2e-6);
  EXPECT_NEAR(FACTRI(2.0f, 6, 5), std::numbers::pi / 2, 2e-6);
  // n = 67: sqrt(pi) Gamma(34) / Gamma(34.5).
  const double want = std::sqrt(std::numbers::pi) * std::exp(std::lgamma(34.0) - std::lgamma(34.5));
  expect_rel(FACTRI(67.0f, 6, 5), want, 1e-5, "FACTRI(67)");
  EXPECT_EQ(screen(), "");
}

TEST_F(Factri, InvalidExponentStops) {
  for (float n : {67.5f, -1.0f}) {
    clear_screen_text();
    answers("\n");
    EXPECT_EQ(stop_status([&] { FACTRI(n, 6, 5); }), 1) << n;
    EXPECT_EQ(screen(),
              "\n ++> Invalid spreading index in FACTRI; reduce spreading index & retry\n\n\n"
              " Press <RETURN> to continue: ")
        << n;
  }
}

TEST_F(Factri, InvalidExponentInServerModeStopsWithoutPause) {
  ASSERT_EQ(qio::open_unit(qio::kServerUnit, qio::kDiagnosticsFile, qio::Form::Text, qio::Mode::Write), 0);
  EXPECT_EQ(stop_status([&] { FACTRI(-1.0f, qio::kServerUnit, 5); }), 1);
  EXPECT_EQ(qtest::slurp(qio::kDiagnosticsFile),
            "\r\n ++> Invalid spreading index in FACTRI; reduce spreading index & retry\r\n\r\n"
            " >>> Unattended run: no one can answer; the run stops.\r\n");
  EXPECT_EQ(screen(), "");
}

TEST(Iround, HalvesAwayFromZero) {
  struct Case {
    float x;
    int n;
  };
  const float below_half = std::nextafter(0.5f, 0.0f);
  const Case cases[] = {{2.5f, 3},  {-2.5f, -3}, {-0.4f, 0},  {below_half, 1}, {-0.0f, 0},
                        {7.49f, 7}, {-7.51f, -8}, {1.0e20f, std::numeric_limits<int>::max()},
                        {-1.0e20f, std::numeric_limits<int>::min()}};
  for (const Case& c : cases) EXPECT_EQ(IROUND(c.x), c.n) << c.x;
  EXPECT_EQ(IROUND(std::numeric_limits<float>::quiet_NaN()), 0);
}

// Checked truncation: in range exactly the plain conversion; beyond it the
// chosen defined value or a stop.
TEST(Itrunc, TruncatesLikeAPlainConversionWithinRange) {
  const double values[] = {0.0, -0.0, 0.999, -0.999, 2.5, -2.5, 7.0, -7.0, 1.0e9, -1.0e9,
                           2147483647.9, -2147483648.9};
  for (double x : values) EXPECT_EQ(ITRUNC(x, OnBadReal::Stop, "x"), static_cast<int>(x)) << x;
  const float fvalues[] = {0.3f, -5.75f, 16777216.0f, 3.0e8f};
  for (float x : fvalues) EXPECT_EQ(ITRUNC(x, OnBadReal::Stop, "x"), static_cast<int>(x)) << x;
}

TEST(Itrunc, SaturatesToTheBoundsAndTakesZeroForANan) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
  struct Case {
    double x;
    int lo, hi, n;
  };
  const Case cases[] = {{nan, kMin, kMax, 0},   {inf, kMin, kMax, kMax}, {-inf, kMin, kMax, kMin},
                        {1.0e20, kMin, kMax, kMax}, {-1.0e20, kMin, kMax, kMin}, {2147483648.0, kMin, kMax, kMax},
                        {11.5, 0, 10, 10},      {-3.5, 0, 10, 0},        {10.9, 0, 10, 10},
                        {nan, 5, 10, 5},        {nan, -10, -5, -5}};
  for (const Case& c : cases)
    EXPECT_EQ(ITRUNC(c.x, OnBadReal::Saturate, "x", c.lo, c.hi), c.n) << c.x << " in " << c.lo << ".." << c.hi;
}

class ItruncStop : public qtest::ConsoleTest {};

TEST_F(ItruncStop, AValueWithoutAnIntegerStopsNamingIt) {
  struct Case {
    double x;
    int hi;
    const char* why;
  };
  const Case cases[] = {{std::numeric_limits<double>::quiet_NaN(), 100, " is not a number"},
                        {std::numeric_limits<double>::infinity(), 100, " is outside its range"},
                        {3.0e9, std::numeric_limits<int>::max(), " is outside its range"},
                        {101.0, 100, " is outside its range"}};
  for (const Case& c : cases) {
    err_.str("");
    EXPECT_EQ(stop_status([&] { ITRUNC(c.x, OnBadReal::Stop, "the row", 0, c.hi); }), 1) << c.x;
    EXPECT_EQ(errors(), std::string(" +=> Internal error: the row") + c.why + "\n") << c.x;
  }
}

}  // namespace
