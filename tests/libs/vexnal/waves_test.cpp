// Wave number against the dispersion relation and its limits, the
// height-to-slope conversion, the JONSWAP area against direct integration of
// the spectrum shape, the failure paths, and the kernels' freedom from
// allocation.
#include <gtest/gtest.h>

#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <new>
#include <string>

#include "support/console_fixture.h"
#include "vexnal/bessel_gamma.h"
#include "vexnal/waves.h"

// ---- allocation counter ----
// Weak replacements of the global allocation functions that count calls; a
// stronger replacement elsewhere in the test program takes precedence, and the
// allocation test then skips itself.
namespace {
std::atomic<long> g_allocations{0};
}
__attribute__((weak)) void* operator new(std::size_t n) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
__attribute__((weak)) void operator delete(void* p) noexcept { std::free(p); }
__attribute__((weak)) void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

// ---- dispersion relation ----

TEST(Wavvec, SolvesTheDispersionRelation) {
  for (float omega : {0.05f, 0.1f, 0.3f, 0.7f, 1.0f, 1.5f, 2.0f, 2.5f, 2.9f}) {
    float k = -1.0f;
    WAVVEC(omega, k);
    const double lhs = double(k) * std::tanh(double(k));
    EXPECT_NEAR(lhs, double(omega) * omega, 2e-5 * (1.0 + double(omega) * omega)) << omega;
  }
}

TEST(Wavvec, KnownValuesAndLimits) {
  float k = -1.0f;
  WAVVEC(0.0f, k);
  EXPECT_EQ(k, 0.0f);
  WAVVEC(1.0f, k);
  EXPECT_NEAR(k, 1.19968, 2e-5);
  WAVVEC(0.1f, k);  // shallow water: K close to OMEGA
  EXPECT_NEAR(k, 0.100167, 2e-6);
  WAVVEC(2.0f, k);
  EXPECT_NEAR(k, 4.00267, 5e-5);
  float kneg = -1.0f;
  WAVVEC(-2.0f, kneg);
  EXPECT_EQ(kneg, k);
}

TEST(Wavvec, DeepWaterLimit) {
  // Where tanh K rounds to 1 the root is K = OMEGA^2 exactly, so that
  // k = K / h = w^2 / g whatever the depth.
  for (float omega : {3.5f, 5.0f, 12.0f}) {
    float k = -1.0f;
    WAVVEC(omega, k);
    EXPECT_EQ(k, omega * omega) << omega;
  }
  const double g = 9.8, h = 1000.0, w = 1.0;
  float k = -1.0f;
  WAVVEC(static_cast<float>(w * std::sqrt(h / g)), k);
  EXPECT_NEAR(k / h, w * w / g, 1e-6);
}

// tanh X is stored as the 4-byte real nearest to its exact value (at these
// arguments the single-precision library function gives a neighbour).
TEST(Wavvec, ResidualStoresTheNearestHyperbolicTangent) {
  LOCALCS.OMEGA2 = 1.0f;
  for (float x : {0.213708311f, 1.22562873f, 2.26139021f}) {
    const float th = static_cast<float>(std::tanh(static_cast<long double>(x)));
    float arg = x;
    EXPECT_EQ(DISPRS(arg), 1.0f - x * th) << x;
  }
  LOCALCS.reset();
}

TEST(Wavvec, ResidualReadsTheContextRecord) {
  LOCALCS.OMEGA2 = 2.0f;
  float x = 1.0f;
  EXPECT_FLOAT_EQ(DISPRS(x), 2.0f - std::tanh(1.0f));
  LOCALCS.reset();
}

class WavvecFailure : public qtest::ConsoleTest {};

TEST_F(WavvecFailure, ReportsAsksAndStops) {
  answers("x\n");
  float k = -1.0f;
  EXPECT_EQ(stop_status([&] { WAVVEC(std::numeric_limits<float>::quiet_NaN(), k); }), 1);
  EXPECT_EQ(screen(),
            "  >>> IER = 2 in WAVVEC; Please contact Marvane.\n"
            "      press any letter key + <RETURN> to continue...\n");
  std::string rest;
  EXPECT_FALSE(std::getline(in_, rest));  // the answer was read
}

TEST_F(WavvecFailure, ServerModeWritesTheDiagnosticsAndDoesNotWait) {
  ASSERT_EQ(qio::open_unit(qio::kServerUnit, qio::kDiagnosticsFile, qio::Form::Text, qio::Mode::Write), 0);
  answers("keep\n");
  float k = -1.0f;
  EXPECT_EQ(stop_status([&] { WAVVEC(std::numeric_limits<float>::infinity(), k, qio::kServerUnit); }), 1);
  EXPECT_EQ(qtest::slurp(qio::kDiagnosticsFile),
            "  >>> IER = 2 in WAVVEC; Please contact Marvane.\r\n"
            "      press any letter key + <RETURN> to continue...\r\n"
            " >>> Unattended run: no one can answer; the run stops.\r\n");
  EXPECT_EQ(screen(), "");
  std::string rest;
  EXPECT_TRUE(std::getline(in_, rest));  // nothing read
  EXPECT_EQ(rest, "keep");
}

TEST(Cnhtsp, HeightToSlope) {
  // Deep water: K = OMEGA^2, k = (6.283 / T)^2 / g.
  float v = 10.0f;
  CNHTSP(v, 10.0f, 1000.0f, 32.152f);
  const double k = std::pow(6.283 / 10.0, 2) / 32.152;
  EXPECT_NEAR(v, 10.0 * k * 28.65, 1e-4);
  EXPECT_NEAR(v, 3.518, 1e-3);
  // Finite depth: k h tanh(k h) = w^2 h / g.
  float s = 2.0f;
  CNHTSP(s, 12.0f, 30.0f, 9.8f);
  const double kh = double(s) / 2.0 * 30.0 / 28.65;
  const double w = 6.283 / 12.0;
  EXPECT_NEAR(kh * std::tanh(kh), w * w * 30.0 / 9.8, 1e-4);
  // A zero period has no wave number: the slope is infinite.
  float z = 1.0f;
  CNHTSP(z, 0.0f, 100.0f, 9.8f);
  EXPECT_TRUE(std::isinf(z));
}

// ---- JONSWAP area ----

// The area by direct integration of the shape in double precision.
double jonswap_area(double pl, double pg, double gamma) {
  auto f = [&](double x) {
    const double s = x < 1.0 ? pl : pg;
    const double r = std::exp(-(x - 1) * (x - 1) / (2 * s * s));
    return std::pow(x, -5) * std::exp(-1.25 * std::pow(x, -4)) * std::pow(gamma, r);
  };
  // Simpson on [0.2, 1] and [1, 6] (the peak at the join) plus the tail
  // beyond 6, where the shape is x^-5 exp(-1.25 x^-4): [exp(-1.25 x^-4) / 5].
  auto simpson = [&](double a, double b, int n) {
    const double h = (b - a) / n;
    double s = f(a) + f(b);
    for (int i = 1; i < n; ++i) s += (i % 2 ? 4 : 2) * f(a + i * h);
    return s * h / 3;
  };
  const double tail = (1.0 - std::exp(-1.25 * std::pow(6.0, -4))) / 5.0;
  return simpson(0.2, 1.0, 20000) + simpson(1.0, 6.0, 100000) + tail;
}

class Jonsval : public qtest::ConsoleTest {};

TEST_F(Jonsval, UnitPeakEnhancementGivesTheBareArea) {
  for (auto [pl, pg] : {std::pair{0.07f, 0.09f}, std::pair{0.2f, 0.05f}}) {
    float a = -1.0f;
    JONSVAL(pl, pg, 1.0f, a, 6);
    EXPECT_EQ(a, 0.2f);
  }
  EXPECT_EQ(screen(), "");
}

TEST_F(Jonsval, AreaAgainstDirectIntegration) {
  struct Case {
    float pl, pg, gamma;
  };
  for (const Case& c : {Case{0.07f, 0.09f, 3.3f}, Case{0.07f, 0.09f, 7.0f}, Case{0.1f, 0.1f, 2.0f}}) {
    float a = -1.0f;
    JONSVAL(c.pl, c.pg, c.gamma, a, 6);
    EXPECT_NEAR(a, jonswap_area(c.pl, c.pg, c.gamma), 0.003) << c.gamma;
  }
  float a = -1.0f;
  JONSVAL(0.07f, 0.09f, 3.3f, a, 6);
  EXPECT_NEAR(a, 0.305, 0.001);
  // The second integral's inputs stay in the record.
  EXPECT_EQ(LOCALJ.BRANCH, 2);
  EXPECT_EQ(LOCALJ.PVAL, 0.09f);
  EXPECT_EQ(LOCALJ.GAM, 3.3f);
  EXPECT_EQ(screen(), "");
}

// An area formed before is given again bit for bit, with the record as the
// evaluation leaves it; a change of any of the three inputs is evaluated anew.
TEST_F(Jonsval, RepeatedInputsGiveTheSameBits) {
  struct Case {
    float pl, pg, gamma;
  };
  const Case cases[] = {{0.071f, 0.091f, 3.31f}, {0.071f, 0.091f, 3.32f}, {0.072f, 0.091f, 3.31f},
                        {0.071f, 0.092f, 3.31f}, {0.11f, 0.13f, 2.5f},    {0.06f, 0.08f, 5.0f}};
  float first[6];
  for (int i = 0; i < 6; ++i) {
    JONSVAL(cases[i].pl, cases[i].pg, cases[i].gamma, first[i], 6);
    EXPECT_NEAR(first[i], jonswap_area(cases[i].pl, cases[i].pg, cases[i].gamma), 0.003) << i;
  }
  // Each changed input gives its own area.
  for (int i = 1; i < 4; ++i) EXPECT_NE(first[i], first[0]) << i;
  for (int round = 0; round < 2; ++round) {
    for (int i = 5; i >= 0; --i) {
      LOCALJ.reset();
      float a = -1.0f;
      JONSVAL(cases[i].pl, cases[i].pg, cases[i].gamma, a, 6);
      EXPECT_EQ(std::bit_cast<std::uint32_t>(a), std::bit_cast<std::uint32_t>(first[i])) << i;
      EXPECT_EQ(LOCALJ.BRANCH, 2);
      EXPECT_EQ(LOCALJ.PVAL, cases[i].pg);
      EXPECT_EQ(LOCALJ.GAM, cases[i].gamma);
    }
  }
  EXPECT_EQ(screen(), "");
}

// A width of 10000 above the peak keeps the enhancement over the whole tail;
// the integral above the peak needs a table of 40 rows (its tables of 10 and
// 20 rows run out) and is then accepted after the round-off retries.
TEST_F(Jonsval, WideTailNeedsTheLargerTables) {
  const double pl = 0.01, pg = 10000.0, gamma = 1000.0;
  auto f = [&](double x) {
    const double s = x < 1.0 ? pl : pg;
    const double r = std::exp(-(x - 1) * (x - 1) / (2 * s * s));
    return std::pow(x, -5) * std::exp(-1.25 * std::pow(x, -4)) * std::pow(gamma, r);
  };
  auto simpson = [&](double a, double b, int n) {
    const double h = (b - a) / n;
    double s = f(a) + f(b);
    for (int i = 1; i < n; ++i) s += (i % 2 ? 4 : 2) * f(a + i * h);
    return s * h / 3;
  };
  // Beyond x = 200 the shape adds less than gamma / (4 * 200^4).
  const double exact = simpson(0.2, 1.0, 20000) + simpson(1.0, 6.0, 100000) + simpson(6.0, 200.0, 200000);
  float a = -1.0f;
  JONSVAL(static_cast<float>(pl), static_cast<float>(pg), static_cast<float>(gamma), a, 6);
  EXPECT_NEAR(a, exact, 0.01 * exact);
  EXPECT_EQ(screen(), "");
}

// The logarithms (ln 2 times the base-2 logarithm) and the exponential are
// formed from the 4-byte reals nearest to the exact base-2 logarithm and
// exponential.
TEST(Jonint, StoresNearestLogarithmsAndExponential) {
  LOCALJ.PVAL = 0.09f;
  LOCALJ.GAM = 3.3f;
  LOCALJ.BRANCH = 2;
  const float z = 0.79363513f;
  auto log2_4 = [](float v) { return static_cast<float>(std::log2(static_cast<long double>(v))); };
  const float ln2 = 0.6931472f;
  const float lnz = ln2 * log2_4(z);
  const float t = std::sqrt(-((0.09f + 0.09f) * 0.09f * lnz));
  const float x = 1.0f + t;
  const float x2 = x * x;
  const float x4 = x2 * x2;
  const float e = z * (ln2 * log2_4(3.3f)) - 1.25f / x4;
  float arg = z;
  EXPECT_EQ(JONINT(arg), static_cast<float>(std::exp(static_cast<long double>(e))));
  LOCALJ.reset();
}

TEST(Jonint, EndValues) {
  LOCALJ.PVAL = 0.09f;
  LOCALJ.GAM = 3.3f;
  LOCALJ.BRANCH = 2;
  float z = 0.0f;
  EXPECT_NEAR(JONINT(z), std::exp(-1.25), 1e-7);  // x = 1 at Z = 0, not the limit
  z = 1.0f;
  EXPECT_NEAR(JONINT(z), 3.3 * std::exp(-1.25), 1e-6);
  LOCALJ.BRANCH = 1;
  LOCALJ.PVAL = 0.07f;
  z = std::exp(-0.5f / (0.07f * 0.07f));  // x = 0: the integrand vanishes
  EXPECT_EQ(JONINT(z), 0.0f);
  LOCALJ.reset();
}

// Inputs far outside the sea states (a peak enhancement near 0 or huge, widths
// of 10 and more) drive each failure path of the accuracy loop.
TEST_F(Jonsval, FailurePathsInServerMode) {
  struct Case {
    float pl, pg, gamma;
    const char* message;
  };
  const Case cases[] = {
      {0.01f, 0.05f, 1.0e-6f, "  ++> Possible iteration failure in JONSVAL\r\n"},
      {0.01f, 10.0f, 1.0e-6f, "  ++> FATAL error: unfixable roundoff error in JONSVAL\r\n"},
      {0.07f, 0.09f, -1.0f, " ++> FATAL error: NDIM > NDMSUP in JONSVAL\r\n"},  // not a number
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    ASSERT_EQ(qio::open_unit(qio::kServerUnit, qio::kDiagnosticsFile, qio::Form::Text, qio::Mode::Write), 0);
    float a = -1.0f;
    EXPECT_EQ(stop_status([&] { JONSVAL(c.pl, c.pg, c.gamma, a, qio::kServerUnit); }), 1);
    EXPECT_EQ(qtest::slurp(qio::kDiagnosticsFile), std::string(c.message) + " >>> Unattended run: no one can answer; the run stops.\r\n");
    EXPECT_EQ(a, -1.0f);
  }
  EXPECT_EQ(screen(), "");
}

TEST_F(Jonsval, AbortAnswerAtTheLimitStops) {
  answers("a\n");
  float a = -1.0f;
  EXPECT_EQ(stop_status([&] { JONSVAL(0.01f, 0.05f, 1.0e-6f, a, 6); }), qio::kExitAbort);
  EXPECT_EQ(screen().rfind("  ++> Possible iteration failure in JONSVAL\n", 0), 0u) << screen();
}

TEST_F(Jonsval, FatalErrorPausesOnTheConsole) {
  answers("\n");
  float a = -1.0f;
  EXPECT_EQ(stop_status([&] { JONSVAL(0.01f, 10.0f, 1.0e-6f, a, 6); }), 1);
  EXPECT_EQ(screen(), "  ++> FATAL error: unfixable roundoff error in JONSVAL\n\n Press <RETURN> to continue: ");
}

// ---- allocation ----

TEST(WaveKernels, DoNotAllocate) {
  const long probe = g_allocations.load();
  ::operator delete(::operator new(16));
  if (g_allocations.load() == probe) GTEST_SKIP() << "allocation counter not in effect";

  float k = 0.0f;
  float v = 0.0f;
  int ier = 0;
  float area = 0.0f;
  const long before = g_allocations.load();
  for (int i = 1; i <= 100; ++i) WAVVEC(0.03f * static_cast<float>(i), k);
  BESJ(3.0f, 2, v, 1.0e-6f, ier);
  BESY(3.0f, 5, v, ier);
  BESI(3.0f, 5, v, ier);
  BESI(20.0f, 2, v, ier);
  BESK(3.0f, 5, v, ier);
  JONSVAL(0.07f, 0.09f, 3.3f, area, qio::kScreenUnit);
  EXPECT_EQ(g_allocations.load(), before);
}

}  // namespace
