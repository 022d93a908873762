#include "lfreport/envelope_extremes.h"

#include <gtest/gtest.h>

#include <cmath>

#include "analysis/equilibrium.h"
#include "lowfreq/energy.h"
#include "session/case_record.h"

namespace {

class Extremes : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_equilibrium();
    reset_energy();
    reset_case_record();
    EquilbRecord& e = equilb();
    e.SGSTUF[13] = 3.0f;  // mode RMS values
    e.SWSTUF[13] = 2.0f;
    e.YWSTUF[13] = 0.05f;
    for (float* g : {e.SGSTUF, e.SWSTUF, e.YWSTUF}) {
      g[20] = 3.5f;  // most probable, maximum side
      g[33] = 3.1f;  // minimum side
      g[24] = 3.7f;
      g[34] = 3.3f;
      g[26] = 4.2f;
      g[36] = 3.9f;
      g[37] = 1.0f;
    }
  }
};

TEST_F(Extremes, TensionLegTwoSigmaIsTwiceTheRmsWithPlainFactors) {
  ergcom().SRGOFF = 5.0f;
  ergcom().SWYOFF = -1.0f;
  LevelExtremes x;
  level_extremes(2, EnvelopePath::kTensionLeg, false, -1.0f, x);
  EXPECT_EQ(x.SRG, 6.0f);
  EXPECT_EQ(x.SRGMIN, -6.0f);
  EXPECT_EQ(x.SRG_RMS_NLFAC, 2.0f);
  EXPECT_EQ(x.SRGMIN_RMS_NLFAC, -2.0f);
  // Mode 2 follows mode 1 through the parity, not the sway offset.
  EXPECT_EQ(x.SWY, -4.0f);
  EXPECT_EQ(x.SWY_RMS_NLFAC, -2.0f);
  level_extremes(2, EnvelopePath::kTensionLeg, true, -1.0f, x);
  EXPECT_EQ(x.SWY, -4.0f);  // legacy: the sign of the sway offset
  ergcom().SWYOFF = 1.0f;
  level_extremes(1, EnvelopePath::kTensionLeg, true, -1.0f, x);
  EXPECT_EQ(x.SWY, 2.0f);
  EXPECT_EQ(x.SWYMIN_RMS_NLFAC, -1.0f);
}

// The storm extreme takes the maximum-side factor on the side of the mean
// offset; a positive zero offset is not on the maximum side.
TEST_F(Extremes, StormSidesFollowTheOffsetSign) {
  LevelExtremes x;
  ergcom().SRGOFF = 2.0f;
  level_extremes(3, EnvelopePath::kTensionLeg, false, 1.0f, x);
  EXPECT_FLOAT_EQ(x.SRG, 3.0f * 3.5f);
  EXPECT_FLOAT_EQ(x.SRGMIN, -3.0f * 3.1f);
  EXPECT_FLOAT_EQ(x.SGSVP, 3.0f * 4.2f);
  EXPECT_FLOAT_EQ(x.SRG_RMS_NLFAC, 3.5f);
  EXPECT_FLOAT_EQ(x.SGMVM_RMS_NLFAC, -3.3f);
  EXPECT_FLOAT_EQ(x.SWY, 2.0f * 3.5f);
  ergcom().SRGOFF = 0.0f;
  level_extremes(3, EnvelopePath::kTensionLeg, false, 1.0f, x);
  EXPECT_FLOAT_EQ(x.SRG, 3.0f * 3.1f);
  EXPECT_FLOAT_EQ(x.SRGMIN, -3.0f * 3.5f);
  ergcom().SRGOFF = -0.0f;
  level_extremes(3, EnvelopePath::kTensionLeg, false, 1.0f, x);
  EXPECT_LT(x.SRG, 0.0f);
  EXPECT_FLOAT_EQ(x.SRG, -3.0f * 3.1f);  // not on the maximum side either
  // Mode 2 goes with the negative mode-1 extreme through the parity.
  EXPECT_LT(x.SWY, 0.0f);
}

TEST_F(Extremes, ZeroRmsKeepsUnitFactors) {
  equilb().SGSTUF[13] = 0.0f;
  LevelExtremes x;
  level_extremes(1, EnvelopePath::kTensionLeg, false, 1.0f, x);
  EXPECT_EQ(x.SRG, 0.0f);
  EXPECT_EQ(x.SRG_RMS_NLFAC, 1.0f);
}

// Spread path: a quadratic energy well of the same stiffness as the linear
// spring gives back the excursion, up to the linear interpolation of the
// tabulated energy between whole steps.
TEST_F(Extremes, SpreadCorrectionUsesTheModeEnergyTables) {
  ErgcomRecord& g = ergcom();
  tpcm().NUMTAB() = 21;
  for (int i = 1; i <= 21; ++i) {
    g.PENFUN[i - 1] = static_cast<float>((i - 11) * (i - 11));
    g.SWYERG[i - 1] = 4.0f * static_cast<float>((i - 11) * (i - 11));  // stiffer in sway
  }
  g.DXSRG = 1.0f;
  g.DYSWY = 1.0f;
  g.SPRNGX = 2.0f;
  g.SPRNGY = 2.0f;
  g.SRGOFF = 1.0f;
  g.SWYOFF = 1.0f;
  equilb().SGSTUF[13] = 4.5f;
  equilb().SWSTUF[13] = 4.5f;
  LevelExtremes x;
  level_extremes(1, EnvelopePath::kSpread, true, 1.0f, x);
  const double e = 4.5 * 4.5;
  const double surge = 4.0 + (e - 16.0) / 9.0;
  EXPECT_NEAR(x.SRG, surge, 1e-5);
  EXPECT_NEAR(x.SRGMIN, -surge, 1e-5);
  EXPECT_NEAR(x.SRG_RMS_NLFAC, surge / 4.5, 1e-6);
  // Sway energy 4 x^2 against the spring's x^2: the offset is halved (2 + 4.25/20).
  const double sway = 2.0 + (e - 16.0) / 20.0;
  EXPECT_NEAR(x.SWY, sway, 1e-5);
  EXPECT_NEAR(x.SWY_RMS_NLFAC, sway / 4.5, 1e-6);
}

}  // namespace
