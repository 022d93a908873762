// The disc-buoy curve fits against their formulas (recomputed in double),
// their values at zero, their maxima and the reference table.
#include <gtest/gtest.h>

#include <cmath>

#include "hulls/disc/disc_coefficients.h"

namespace {

// Checks the single-precision curve fits against double-precision forms of the same formulas,
// rounded table values and limits that can be worked out by hand. The forms here serve as the
// independent reference for the table and for the height of one maximum. Roll has no form of its
// own: it is held equal to pitch, which ties it to the pitch checks.
double sdmp(double y) { return 0.181 * y * y * std::exp(-0.8 * y); }
double pmas(double y) { return 0.11 + (0.089 + 0.641 * y * y) * std::exp(-1.825 * y); }
double pdmp(double y) { return 0.151 * y * y * std::exp(-0.952 * y); }
double hmas(double y) { return 1.0 + 1.7 * std::exp(-1.224 * y); }
double hdmp(double y) { return 4.92 * y / std::pow(y + 1, 2.429); }

TEST(DiscCurves, ReferenceTable) {
  struct Row { float y; double s, p, pd, h, hd; };
  const Row rows[] = {{0.5f, 0.0303, 0.2101, 0.0235, 1.9219, 0.9188},
                      {1.0f, 0.0813, 0.2277, 0.0583, 1.4999, 0.9136},
                      {2.0f, 0.1462, 0.1790, 0.0900, 1.1470, 0.6824},
                      {5.0f, 0.0829, 0.1118, 0.0323, 1.0037, 0.3168}};
  for (const Row& r : rows) {
    // The table has four decimals, so 5e-5 is half a unit of its last digit; the tighter checks
    // below compare with the unrounded formulas.
    EXPECT_NEAR(SDMPD(r.y), r.s, 5e-5) << r.y;
    EXPECT_NEAR(PMASD(r.y), r.p, 5e-5) << r.y;
    EXPECT_NEAR(PDMPD(r.y), r.pd, 5e-5) << r.y;
    EXPECT_NEAR(HMASD(r.y), r.h, 5e-5) << r.y;
    EXPECT_NEAR(HDMPD(r.y), r.hd, 5e-5) << r.y;
    EXPECT_NEAR(SDMPD(r.y), sdmp(r.y), 1e-6);
    EXPECT_NEAR(PMASD(r.y), pmas(r.y), 1e-6);
    EXPECT_NEAR(PDMPD(r.y), pdmp(r.y), 1e-6);
    EXPECT_NEAR(HMASD(r.y), hmas(r.y), 2e-6);
    EXPECT_NEAR(HDMPD(r.y), hdmp(r.y), 2e-6);
  }
}

TEST(DiscCurves, ValuesAtZeroAndLimits) {
  EXPECT_EQ(SDMPD(0.0f), 0.0f);
  EXPECT_EQ(PDMPD(0.0f), 0.0f);
  EXPECT_EQ(RDMPD(0.0f), 0.0f);
  EXPECT_EQ(HDMPD(0.0f), 0.0f);
  // With y = 0 the exponential is 1, leaving 0.11 + 0.089.
  EXPECT_FLOAT_EQ(PMASD(0.0f), 0.199f);
  EXPECT_FLOAT_EQ(RMASD(0.0f), 0.199f);
  EXPECT_FLOAT_EQ(HMASD(0.0f), 2.7f);
  EXPECT_EQ(SMASD(0.0f), 0.15f);
  EXPECT_EQ(SMASD(7.0f), 0.15f);
  // At y = 40 the exponential has died out and only the constant term is left.
  EXPECT_NEAR(PMASD(40.0f), 0.11, 1e-6);
  EXPECT_NEAR(HMASD(40.0f), 1.0, 1e-6);
  EXPECT_LT(SDMPD(60.0f), 1e-15);
}

TEST(DiscCurves, RollIsPitchBitForBit) {
  for (float y = 0.0f; y < 12.0f; y += 0.37f) {
    EXPECT_EQ(RMASD(y), PMASD(y));
    EXPECT_EQ(RDMPD(y), PDMPD(y));
  }
}

TEST(DiscCurves, Maxima) {
  // Scan finely; the maxima of the double forms by a derivative root.
  float best_p = 0, yp = 0, best_h = 0, yh = 0;
  for (int i = 0; i <= 4000; ++i) {
    const float y = 0.001f * static_cast<float>(i);
    // The strict comparison keeps the first y among equal values; near the flat top neighbouring
    // floats can tie, so the position gets a wider tolerance than the height.
    if (PMASD(y) > best_p) best_p = PMASD(y), yp = y;
    if (HDMPD(y) > best_h) best_h = HDMPD(y), yh = y;
  }
  EXPECT_NEAR(best_p, 0.2279, 5e-5);
  EXPECT_NEAR(yp, 0.95, 0.01);
  EXPECT_NEAR(best_h, 0.9491, 5e-5);
  // d/dy [y (y+1)^-2.429] = 0 at y = 1/1.429.
  EXPECT_NEAR(yh, 1.0 / 1.429, 0.002);
  // The scan's 0.001 step can miss the peak by half a step, which costs far less than 1e-5 in
  // height because the slope there is zero.
  EXPECT_NEAR(best_h, hdmp(1.0 / 1.429), 1e-5);
}

}  // namespace
