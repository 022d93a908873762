// The mean line state that the line-dynamics drivers share.
#include "linedyn/mean_line_state.h"

#include <gtest/gtest.h>

#include <cmath>

#include "lindrv_fixture.h"
#include "vessel/wave_grid.h"

namespace {

class MeanLineStateTest : public ldt::LindrvTest {
 protected:
  void tendon() {
    prepare({{1000.0, 0.05, 1.0e6}}, 1005.0, {0, 1, 2, 5, 10, 20}, 14);
    tpcm().LEGTLP = 1;
    LINCOM.VRTFLG[0][0] = 1;
    LINCOM.TOTWT[0] = 50.0f;
    LINCOM.DHFRAC = 0.0078125;
    LINCOM.ITYP = 1;
    wavcom().G = 32.152f;
    outcom_at(outcom().DZTOTL, 1, 4, 1) = 1005.0f;
  }
  float ranchr[150] = {};
  float zanchr[150] = {};
};

TEST_F(MeanLineStateTest, TendonAtZeroOffsetIsTakenAtTheNearVerticalLimit) {
  tendon();
  const ldyn::MeanLineState s = ldyn::mean_line_state(1, ranchr, zanchr);
  const LincomRecord& L = LINCOM;
  const double floor = ldyn::kNearVerticalFloor;
  EXPECT_TRUE(s.LVERT);
  EXPECT_FLOAT_EQ(L.HMEAN, static_cast<float>(floor));
  EXPECT_EQ(L.DPHLD, static_cast<double>(static_cast<float>(floor)));
  EXPECT_EQ(L.DPHLD2, 1.0078125 * L.DPHLD);
  EXPECT_EQ(s.BTEN, s.TTEN - 50.0f);
  EXPECT_DOUBLE_EQ(L.BTTEN0, s.BTEN);
  EXPECT_TRUE(std::isfinite(L.SCLWT[0]));
  EXPECT_NEAR(L.SCLWT[0], 0.05 / floor, 1e-3 * 0.05 / floor);
  EXPECT_EQ(L.DELTAZ, 1005.0f);
  EXPECT_NEAR(s.VANGLE, 3.1415927f, 1e-6f);
  EXPECT_GT(s.TFAC, 0.0f);
  EXPECT_EQ(L.BOTELM, 0);
}

// A table that does not start from a vertically hanging line (a transparent
// seabed: its first row is H = 0 with the bottom angle a hair short of the
// vertical, tangent about -1e6).  Without horizontal tension the bottom
// tension H sqrt(1 + tan^2) is 0, while the line dynamics still take the
// line at the near-vertical limit.
TEST_F(MeanLineStateTest, NoHorizontalTensionOffAVerticalTableGivesNoBottomTension) {
  tendon();
  LINCOM.VRTFLG[0][0] = 0;
  LINCOM.BOTANG[0][0][0] = -std::acos(1.0e-6f);
  const ldyn::MeanLineState s = ldyn::mean_line_state(1, ranchr, zanchr);
  EXPECT_FALSE(s.LVERT);
  EXPECT_EQ(s.BTEN, 0.0f);
  EXPECT_EQ(LINCOM.BTTEN0, 0.0);
  EXPECT_FLOAT_EQ(LINCOM.HMEAN, static_cast<float>(ldyn::kNearVerticalFloor));
  EXPECT_TRUE(std::isfinite(LINCOM.SCLWT[0]));
}

TEST_F(MeanLineStateTest, OffsetTendonTakesItsTabulatedHorizontalTension) {
  tendon();
  ranchr[0] = 0.5f * (LINCOM.SEPVES[0][0][2] + LINCOM.SEPVES[0][0][3]);  // between H = 2 and 5
  const ldyn::MeanLineState s = ldyn::mean_line_state(1, ranchr, zanchr);
  EXPECT_FALSE(s.LVERT);
  EXPECT_NEAR(LINCOM.HMEAN, 3.5f, 1e-4f);
  EXPECT_NEAR(LINCOM.DPHLD2, 1.0078125 * 3.5, 1e-4);
}

}  // namespace
