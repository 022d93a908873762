// Simpson moments over the period grid (SMPINT into arguments, SMPIN2 into
// the work array) against closed forms of the period integrals.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "grid_fixture.h"
#include "vessel/response_variance.h"
#include "vessel/wave_psd.h"

namespace {

struct GridCase {
  int n;
  float t0;
  float dt;
};

class SimpsonMoments : public ::testing::TestWithParam<GridCase> {
 protected:
  void SetUp() override {
    vtest::clear_records();
    const GridCase c = GetParam();
    vtest::set_grid(c.n, c.t0, c.dt);
  }
  // Ordinates S(i) = T(i)^p / w(i)^q.
  std::vector<float> spectrum(int p, int q) const {
    std::vector<float> s(100, 0.0f);
    for (int i = 0; i < tpcm().NWP; ++i)
      s[i] = static_cast<float>(std::pow(tpcm().T[i], p) / std::pow(wavcom().W[i], q));
    return s;
  }
  double span() const { return std::fabs(tpcm().T[tpcm().NWP - 1] - tpcm().T[0]); }
};

// Periods 5..25 s, ascending and descending, odd and even counts.
INSTANTIATE_TEST_SUITE_P(Grids, SimpsonMoments,
                         ::testing::Values(GridCase{41, 5.0f, 0.5f}, GridCase{21, 5.0f, 1.0f}, GridCase{6, 5.0f, 4.0f},
                                           GridCase{20, 5.0f, 20.0f / 19.0f}, GridCase{41, 25.0f, -0.5f},
                                           GridCase{6, 25.0f, -4.0f}, GridCase{2, 5.0f, 20.0f}, GridCase{3, 5.0f, 10.0f}),
                         [](const ::testing::TestParamInfo<GridCase>& i) {
                           return "Periods" + std::to_string(i.param.n) + (i.param.dt < 0.0f ? "Descending" : "Ascending");
                         });

TEST_P(SimpsonMoments, InverseSquareSpectrumGivesThePeriodSpan) {
  // S = 1/w^2: m0 = (1/2pi) integral of dT = |T(NWP) - T(1)| / 2pi; S = 1/w^4 gives the same m2.
  float var = -1.0f, vardot = -1.0f;
  SMPINT(spectrum(0, 2), var, vardot);
  EXPECT_NEAR(var, span() / (2.0 * M_PI), 2e-6 * span());
  if (std::fabs(span() - 20.0) < 1e-3) {
    EXPECT_NEAR(var, 3.183099f, 2e-5f);
  }
  float var4 = -1.0f;
  SMPINT(spectrum(0, 4), var4, vardot);
  EXPECT_NEAR(vardot, span() / (2.0 * M_PI), 2e-6 * span());
}

TEST_P(SimpsonMoments, LinearAndCubicIntegrandsAreExact) {
  // f = S w^2 = T: integral (T1^2 - T0^2)/2 / 2pi, exact for Simpson and for the trapezoid.
  const float a = tpcm().T[0], b = tpcm().T[tpcm().NWP - 1];
  float var = 0.0f, vardot = 0.0f;
  SMPINT(spectrum(1, 2), var, vardot);
  const double lin = std::fabs(double(b) * b - double(a) * a) / 2.0 / (2.0 * M_PI);
  EXPECT_NEAR(var, lin, 3e-6 * lin);
  if (tpcm().NWP % 2 == 1) {
    // Simpson alone is exact for cubics.
    SMPINT(spectrum(3, 2), var, vardot);
    const double cub = std::fabs(std::pow(double(b), 4) - std::pow(double(a), 4)) / 4.0 / (2.0 * M_PI);
    EXPECT_NEAR(var, cub, 5e-6 * cub);
  }
}

TEST_P(SimpsonMoments, WorkArrayPairMatchesTheArgumentForm) {
  const std::vector<float> s = spectrum(2, 3);
  float var = 0.0f, vardot = 0.0f;
  SMPINT(s, var, vardot);
  HimemRecord& h = himem();
  h.rl(h.LCNSIG + 2) = 77.0f;
  SMPIN2(s, h.LCNSIG);
  EXPECT_EQ(h.rl(h.LCNSIG), var);
  EXPECT_EQ(h.rl(h.LCNSIG + 1), vardot);
  EXPECT_EQ(h.rl(h.LCNSIG + 2), 77.0f);  // nothing else written
}

TEST(SimpsonWeights, ThreePointsTakeOneFourOne) {
  vtest::clear_records();
  vtest::set_grid(3, 4.0f, 2.0f);
  std::vector<float> s(100, 0.0f);
  const float f[3] = {1.0f, 3.0f, 2.0f};
  for (int i = 0; i < 3; ++i) s[i] = f[i] / wavcom().W2[i];
  float var = 0.0f, vardot = 0.0f;
  SMPINT(s, var, vardot);
  EXPECT_NEAR(var, 2.0 * (1.0 + 12.0 + 2.0) / (6.0 * M_PI), 1e-6);
  // A zero spectrum has zero moments.
  std::vector<float> z(100, 0.0f);
  SMPINT(z, var, vardot);
  EXPECT_EQ(var, 0.0f);
  EXPECT_EQ(vardot, 0.0f);
}

TEST(SimpsonWeights, EvenCountTakesTheTrapezoidOnTheLastInterval) {
  // Four points: Simpson 1,4,1 on points 1..3 (step h/3) plus the trapezoid (h/2) on 3..4.
  vtest::clear_records();
  vtest::set_grid(4, 4.0f, 2.0f);
  std::vector<float> s(100, 0.0f);
  const float f[4] = {1.0f, 3.0f, 2.0f, 5.0f};
  for (int i = 0; i < 4; ++i) s[i] = f[i] / wavcom().W2[i];
  float var = 0.0f, vardot = 0.0f;
  SMPINT(s, var, vardot);
  const double expect = (2.0 / 3.0 * (1.0 + 12.0 + 2.0) + 2.0 / 2.0 * (2.0 + 5.0)) / (2.0 * M_PI);
  EXPECT_NEAR(var, expect, 1e-6 * expect);
}

}  // namespace

// The sums run in grid order: ordinates with full mantissas over a few
// binades (none small enough to vanish in a sum), which round differently in
// any other order, give the bits of the point-by-point sums
// f(1) + 4 f(2) + 2 f(3) + ... taken one point after the other.
TEST(SimpsonOrder, SumsRunInGridOrder) {
  for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 31, 32, 99, 100}) {
    vtest::clear_records();
    vtest::set_grid(n, 4.0f, 0.25f);
    const float* w2 = wavcom().W2;
    std::vector<float> s(100, 0.0f);
    std::uint32_t x = 12345u;
    for (int i = 0; i < n; ++i) {
      x = x * 1664525u + 1013904223u;
      s[i] = std::ldexp(1.0f + static_cast<float>(x >> 9) * 0x1p-23f, static_cast<int>(x % 7u) - 3);
    }
    const int last = n % 2 == 1 ? n : n - 1;
    float so = 0.0f, se = 0.0f, sop = 0.0f, sep = 0.0f;
    for (int i = 0; i + 1 < last; ++i) {
      const float f = s[i] * w2[i], fp = s[i] * (w2[i] * w2[i]);
      if (i % 2 == 0) {
        so += f;
        sop += fp;
      } else {
        se += f;
        sep += fp;
      }
    }
    float var = 0.0f, vardot = 0.0f;
    SMPINT(s, var, vardot);
    float s0 = 4.0f * se + 2.0f * so - s[0] * w2[0] + s[last - 1] * w2[last - 1];
    float s2 = 4.0f * sep + 2.0f * sop - s[0] * (w2[0] * w2[0]) + s[last - 1] * (w2[last - 1] * w2[last - 1]);
    if (last != n) {
      s0 += 1.5f * (s[last - 1] * w2[last - 1] + s[n - 1] * w2[n - 1]);
      s2 += 1.5f * (s[last - 1] * (w2[last - 1] * w2[last - 1]) + s[n - 1] * (w2[n - 1] * w2[n - 1]));
    }
    const float adt = std::fabs(wavcom().DT);
    EXPECT_EQ(var, s0 * adt / 18.849556f) << n;
    EXPECT_EQ(vardot, s2 * adt / 18.849556f) << n;
  }
}
