// Wave-drift and wave-drag excitation from given force densities.
#include <gtest/gtest.h>

#include <cmath>

#include "lowfreq/damping/wave_variance.h"
#include "session/case_record.h"
#include "vessel/motion_stats.h"
#include "support/numbers.h"

namespace {

using qtest::kPi15;

class WaveVariance : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_case_record();
    reset_motion_stats();
    tpcm().SIMTYP = 14;
  }
  ModeFive VAR, DENS, SPT;
};

TEST_F(WaveVariance, DriftInVesselAxesKeepsTheComponents) {
  wave_drift_variance(false, 3.0f, 4.0f, 5.0f, 6.0f, 1, 1, 0.7f, 0.1f, 2, 5, 3, 1, 1, VAR, DENS, SPT);
  EXPECT_EQ(DENS[1], 4.0f);
  EXPECT_EQ(DENS[2], 5.0f);
  EXPECT_EQ(DENS[3], 6.0f);
  EXPECT_NEAR(VAR[1], kPi15 * 4 / 4, 1e-6);
  EXPECT_NEAR(VAR[2], 3 * kPi15 * 5 / 10, 1e-6);
  EXPECT_NEAR(VAR[3], kPi15 * 6 / 6, 1e-6);
  EXPECT_EQ(VAR[4], 0.0f);
  EXPECT_EQ(DENS[5], 0.0f);
  for (int m = 1; m <= 5; ++m) EXPECT_EQ(SPT[m], DENS[m]);
}

TEST_F(WaveVariance, DriftInTheOffsetFrameSplitsByTheAngleToTheOffset) {
  // Density vector direction: atan2(sqrt 9, sqrt 16) = atan2(3, 4).
  const float phi = std::atan2(3.0f, 4.0f);
  // Offset along that direction: all of DX + DY in surge.
  wave_drift_variance(true, 1, 16, 9, 0, 1, 1, phi + 0.2f, 0.2f, 1, 1, 1, 1, 1, VAR, DENS, SPT);
  EXPECT_NEAR(DENS[1], 25.0f, 1e-4);
  EXPECT_NEAR(DENS[2], 0.0f, 1e-4);
  // At 90 degrees: all in sway; mean forces' signs turn the direction.
  wave_drift_variance(true, 1, 16, 9, 0, -1, -1, float(-kPi15 + phi + kPi15 / 2), 0, 1, 1, 1, 1, 1, VAR, DENS, SPT);
  EXPECT_NEAR(DENS[1], 0.0f, 1e-4);
  EXPECT_NEAR(DENS[2], 25.0f, 1e-4);
}

TEST_F(WaveVariance, DragAddsMixedDensitiesIntoVariancesAndTotals) {
  const float DG[3] = {2, 3, 4}, MX[3] = {1, 1, 2};
  SPT[1] = 10;
  SPT[4] = 7;
  wave_drag_variance(false, 1, DG, MX, 0, 0, 1, 1, 0, 0, 1, 1, 1, 1, 1, VAR, DENS, SPT);
  EXPECT_EQ(DENS[1], 2.0f);  // the drag density alone
  EXPECT_NEAR(VAR[1], kPi15 * 3 / 2, 1e-6);
  EXPECT_NEAR(VAR[2], kPi15 * 4 / 2, 1e-6);  // SPMARM2 1: same form as surge
  EXPECT_NEAR(VAR[3], kPi15 * 6 / 2, 1e-6);
  EXPECT_EQ(SPT[1], 13.0f);
  EXPECT_EQ(SPT[2], 4.0f);
  EXPECT_EQ(SPT[3], 6.0f);
  EXPECT_EQ(SPT[4], 7.0f);  // not a spar: roll and pitch totals unchanged
  EXPECT_EQ(VAR[4], 0.0f);
}

TEST_F(WaveVariance, DragInTheOffsetFrameAndOnASpar) {
  tpcm().SIMTYP = 17;
  tpcm().DRAFT() = 10;
  pascom().VTCRRS = 8;  // roll arm 2
  pascom().VTCRPS = 7;  // pitch arm 3
  const float DG[3] = {4, 0, 0}, MX[3] = {0, 9, 0};
  // Drag along x (direction 0), mixed along y (direction 90 deg); offset at 0.
  wave_drag_variance(true, 1, DG, MX, 0, 1, 1, 0, 0, 0, 1, 1, 1, 1, 1, VAR, DENS, SPT);
  EXPECT_NEAR(DENS[1], 4.0f, 1e-5);
  EXPECT_NEAR(DENS[2], 0.0f, 1e-5);
  EXPECT_NEAR(VAR[2], kPi15 * 9 / 2, 1e-4);  // the mixed part in sway
  EXPECT_NEAR(DENS[5], 4.0f * 9, 1e-4);
  EXPECT_NEAR(VAR[4], kPi15 * 9 * 4 / 2, 1e-3);
  EXPECT_NEAR(SPT[4], 36.0f, 1e-3);
  EXPECT_NEAR(SPT[5], 36.0f, 1e-3);
}

}  // namespace
