#include "lfreport/envelope_axes.h"

#include <gtest/gtest.h>

#include <cmath>

#include "analysis/equilibrium.h"
#include "session/case_record.h"
#include "sysutl/stop.h"

namespace {

class EnvelopeAxes : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_equilibrium();
    reset_temp_get_ang();
  }
  float rx[13] = {}, ry[13] = {}, phi[13] = {};
  float gx[3] = {}, gy[3] = {}, parity = 0.0f;
  void run(float ang, bool plus, float xf = 1.0f, float yf = 1.0f) {
    XY_SIG_ROT2(gx[0], gy[0], gx[1], gy[1], gx[2], gy[2], parity, ang, rx, ry, phi, false, xf, yf, plus);
  }
};

// Two sources with sigma components (3, 1) and (-1, 2): the covariance of the
// sum is [[10, 1], [1, 5]], so the target sigmas are sqrt(10), sqrt(5) and the
// major axis lies at half of atan2(2*1, 10 - 5).
TEST_F(EnvelopeAxes, TwoSourcesGiveCovarianceSigmasAndPrincipalAxis) {
  rx[1] = 3.0f; ry[1] = 1.0f; phi[1] = 0.5f;
  rx[2] = 1.0f; ry[2] = 2.0f; phi[2] = 2.0f;
  equilb().XCGVAR = 100.0f;
  equilb().YCGVAR = 50.0f;
  run(0.0f, true);
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(gx[k], std::sqrt(10.0f), 1e-5f);
    EXPECT_NEAR(gy[k], std::sqrt(5.0f), 1e-5f);
  }
  EXPECT_EQ(parity, 1.0f);
  float x0 = 0.0f;
  EXPECT_NEAR(R_ENVELOPE(x0), 10.0f, 1e-5f);
  const float theta = envelope_major_axis(10.0f, 5.0f);
  EXPECT_NEAR(theta, 0.5f * std::atan2(2.0f, 5.0f), 2e-5f);
  // The nearest corner to the origin is (-, -).
  run(0.0f, false);
  EXPECT_NEAR(gx[0], -std::sqrt(10.0f), 1e-5f);
  EXPECT_NEAR(gy[0], -std::sqrt(5.0f), 1e-5f);
}

// A major axis in the second quadrant of the mode frame gives parity -1; the
// scale factors multiply the sigmas; the parity-only flag changes nothing.
TEST_F(EnvelopeAxes, ParityFollowsTheMajorAxisQuadrantAndFactorsScale) {
  rx[1] = 3.0f; ry[1] = 1.0f; phi[1] = 2.6f;  // cos < 0, sin > 0
  run(0.0f, true, 2.0f, 3.0f);
  EXPECT_EQ(parity, -1.0f);
  EXPECT_NEAR(gx[0], 6.0f, 1e-5f);
  EXPECT_NEAR(gy[0], 3.0f, 1e-5f);
  float g2[6], p2;
  XY_SIG_ROT2(g2[0], g2[1], g2[2], g2[3], g2[4], g2[5], p2, 0.0f, rx, ry, phi, true, 2.0f, 3.0f, true);
  EXPECT_EQ(p2, parity);
  EXPECT_EQ(g2[0], gx[0]);
  // Turning the target frame by the axis angle turns the sigmas onto one axis.
  const float a = std::atan2(3.0f, -6.0f);  // the scaled source line (-6, 3)
  run(a, true, 2.0f, 3.0f);
  EXPECT_NEAR(std::hypot(gx[0], gy[0]), std::sqrt(45.0f), 1e-4f);
  EXPECT_NEAR(std::fabs(gy[0]), 0.0f, 2e-3f);
}

TEST_F(EnvelopeAxes, AllSigmasZeroGiveMinusQuarterPiAndZeroOffsets) {
  run(0.0f, true);
  EXPECT_EQ(envelope_major_axis(0.0f, 0.0f), -3.1415927f / 4.0f);
  EXPECT_EQ(parity, -1.0f);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(gx[k], 0.0f);
    EXPECT_EQ(gy[k], 0.0f);
  }
  run(0.0f, false);
  EXPECT_TRUE(std::signbit(gx[0]));
}

// Equal keys keep corner order: at the origin LPLUS gives (+,+), else (-,-);
// on the positive x axis corner 1 (+,+) is the farthest and 4 (-,-) the nearest.
TEST_F(EnvelopeAxes, TiesKeepCornerOrder) {
  rx[1] = 2.0f; ry[1] = 1.0f; phi[1] = 0.3f;
  for (float xc : {0.0f, 40.0f}) {
    equilb().XCGVAR = xc;
    run(0.0f, true);
    EXPECT_GT(gx[0], 0.0f);
    EXPECT_GT(gy[0], 0.0f);
    run(0.0f, false);
    EXPECT_LT(gx[0], 0.0f);
    EXPECT_LT(gy[0], 0.0f);
  }
}

TEST(EnvelopeSort, RanksLargestFirstAndMovesAllFiveValues) {
  float r[4] = {1.0f, 4.0f, 2.0f, 3.0f};
  float g[8], d[8];
  for (int k = 0; k < 4; ++k) {
    g[2 * k] = r[k] * 10.0f; g[2 * k + 1] = r[k] * 20.0f;
    d[2 * k] = -r[k]; d[2 * k + 1] = -2.0f * r[k];
  }
  float mx[5], mn[5];
  ENVELOPE_SORT1(r[0], r[1], r[2], r[3], g[0], g[1], g[2], g[3], g[4], g[5], g[6], g[7], d[0], d[1], d[2], d[3],
                 d[4], d[5], d[6], d[7], mx[0], mx[1], mx[2], mx[3], mx[4], mn[0], mn[1], mn[2], mn[3], mn[4]);
  EXPECT_EQ(r[0], 4.0f); EXPECT_EQ(r[1], 3.0f); EXPECT_EQ(r[2], 2.0f); EXPECT_EQ(r[3], 1.0f);
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(g[2 * k + 1], 20.0f * r[k]);
    EXPECT_EQ(d[2 * k], -r[k]);
  }
  EXPECT_EQ(mx[0], 40.0f); EXPECT_EQ(mx[3], -8.0f); EXPECT_EQ(mx[4], 4.0f);
  EXPECT_EQ(mn[0], 10.0f); EXPECT_EQ(mn[3], -2.0f); EXPECT_EQ(mn[4], 1.0f);
}

TEST_F(EnvelopeAxes, NonFiniteInputIsAnInternalError) {
  rx[1] = std::nanf("");
  try {
    run(0.0f, true);
    FAIL();
  } catch (const qio::ProgramStop& s) {
    EXPECT_EQ(s.status, qio::kExitError);
  }
  rx[1] = 1.0f;
  equilb().XCGVAR = INFINITY;
  EXPECT_THROW(run(0.0f, true), qio::ProgramStop);
}

}  // namespace
