// The vessel-shape scalars and the pressure constants.
#include "envloads/shape_scalars.h"

#include <gtest/gtest.h>

#include <cmath>

#include "analysis/equilibrium.h"
#include "envloads/current_profile.h"
#include "envloads/sines.h"
#include "session/case_record.h"
#include "support/console_fixture.h"
#include "vessel/wave_grid.h"

namespace {

// Fixture for CFPREP and COFLD, which take their inputs from the shared records and leave their
// results there. SetUp supplies a vessel 200 long, 40 wide and 10 deep in water 300 deep; a test
// changes the fields it needs, calls the routine and reads the records back.
class ShapeScalarsTest : public qtest::ConsoleTest {
 protected:
  void SetUp() override {
    // The base set-up and the resets come before the assignments, so that nothing left by an
    // earlier test survives and no reset wipes a value set below.
    ConsoleTest::SetUp();
    reset_case_record();
    reset_equilibrium();
    reset_wave_grid();
    reset_sines();
    reset_current_profile();
    TPCM& t = tpcm();
    t.NUNTS = 1;
    t.EDUNIT = 6;
    t.LWL() = 200.0f;
    t.BWL() = 40.0f;
    t.DRAFT() = 10.0f;
    t.DEPTH = 300.0f;
    t.BOWFAC() = 1.0f;
    t.STRNFC() = 1.25f;
    t.DWATR = 1025.0f;
    wavcom().G = 9.8f;
    wavcom().RHOAIR = 0.128f;
    // With this value the beam factor is 1.025 * 200 = 205 and the bow factor 1.025 * 40 = 41.
    wavcom().RANCOF = 1.025f;
  }
};

// The added-mass coefficient of a prolate spheroid moving along its axis
// (axis ratio L/B), from the closed form of potential theory.
double prolate_k1(double ratio) {
  // A sphere has e = 0, which the closed form would divide by, so its known limit is returned
  // directly.
  if (ratio == 1.0) return 0.5;
  const double e = std::sqrt(1.0 - 1.0 / (ratio * ratio));
  const double a0 = 2.0 * (1.0 - e * e) / (e * e * e) * (0.5 * std::log((1.0 + e) / (1.0 - e)) - e);
  return a0 / (2.0 - a0);
}

TEST_F(ShapeScalarsTest, TankerSizeFromTheDeadweight) {
  const struct {
    int units;
    float kilotons;
    float size;
  } cases[] = {{1, 80, 0}, {1, 110, 0.5f}, {1, 140, 1}, {0, 80, 0}, {0, 110, 0.5f}, {0, 140, 1}, {1, 50, 0}, {0, 300, 1}};
  // The size rises linearly from 0 at 80 to 1 at 140, so 110 gives 30 / 60 = 0.5; 50 and 300 show
  // it held at the ends. Both unit systems must agree.
  for (const auto& c : cases) {
    tpcm().NUNTS = c.units;
    tpcm().DWTONS() = c.units == 1 ? c.kilotons * 1016.0469f : c.kilotons * 2240.0f;
    CFPREP();
    EXPECT_NEAR(tpcm().SIZE(), c.size, 1e-4) << c.units << " " << c.kilotons;
  }
}

TEST_F(ShapeScalarsTest, BowScalarsAndLengthRatios) {
  tpcm().BWL() = 40.0f;  // BWL/LWL = 0.2
  CFPREP();
  const EquilbRecord& q = equilb();
  EXPECT_NEAR(q.SINBOW, 0.6, 1e-6);
  EXPECT_NEAR(q.COTBOW, 4.0 / 3.0, 1e-5);
  // 1 - 0.2 * 4/3, the beam ratio times the bow cotangent.
  EXPECT_NEAR(q.LEFRAT, 0.73333, 1e-5);
  EXPECT_NEAR(q.BOWARM, 0.43333, 1e-5);
  EXPECT_NEAR(q.MOMCOF, 0.105556, 1e-5);
  EXPECT_NEAR(q.BLRAT0, 0.2, 1e-7);
  // The squared sine 0.45 is the bow's 0.36 times the STRNFC of 1.25.
  const double cotstn = std::sqrt(1.0 - 0.45) / std::sqrt(0.45);
  EXPECT_NEAR(q.COTSTN, cotstn, 1e-5);
  EXPECT_NEAR(q.LEFRT2, 1.0 - 0.1 * (4.0 / 3.0 + cotstn), 1e-5);
  EXPECT_NEAR(q.STRNRM, 0.5 * (1.0 - 0.1 * cotstn), 1e-5);
  EXPECT_NEAR(SINES.HOVERD, 30.0f, 1e-5);
  EXPECT_NEAR(q.WSCALE, std::sqrt(9.8 / 200.0), 1e-6);
  EXPECT_NEAR(wavcom().BEAMCF, 205.0, 1e-3);
  EXPECT_NEAR(wavcom().BOWCF, 41.0, 1e-4);
}

TEST_F(ShapeScalarsTest, FullBowIsSquare) {
  // 2.8 * 0.36 = 1.008 is beyond any squared sine. The checks are exact: a cotangent worked out
  // from the float angle would miss zero slightly.
  tpcm().BOWFAC() = 2.8f;
  CFPREP();
  EXPECT_EQ(equilb().BOWANG, 1.5707964f);
  EXPECT_EQ(equilb().COTBOW, 0.0f);
  EXPECT_EQ(equilb().LEFRAT, 1.0f);
  EXPECT_EQ(equilb().BOWARM, 0.5f);
}

TEST_F(ShapeScalarsTest, MunkFactorOfSphereAndSlenderSpheroid) {
  tpcm().BWL() = 200.0f;
  CFPREP();
  EXPECT_NEAR(tpcm().MUNKFAC1(), 1.5, 1e-4);
  tpcm().BWL() = 40.0f;
  CFPREP();
  EXPECT_NEAR(tpcm().MUNKFAC1(), 1.0 + prolate_k1(5.0), 1e-4);
  // A literal for axis ratio 5, independent of the helper above.
  EXPECT_NEAR(tpcm().MUNKFAC1(), 1.0591, 1e-4);
}

TEST_F(ShapeScalarsTest, AuxiliaryAndPositioningForcesAsMagnitudeAndDirection) {
  TPCM& t = tpcm();
  t.AUXFRC() = 1;
  t.XVFRC() = 3.0f;
  t.YVFRC() = -4.0f;
  t.AXFC2() = 1;  // switched on with zero components: keeps its direction
  equilb().PHIFX2 = 0.7f;
  t.AXFC3() = 0;
  // Stale values under a cleared switch: both magnitude and direction must return to zero.
  equilb().FXTRN3 = 9.0f;
  equilb().PHIFX3 = 0.3f;
  t.DPRFLG() = 1;
  t.DPXFRC() = 0.0f;
  t.DPYFRC() = 2.0f;
  CFPREP();
  const EquilbRecord& q = equilb();
  EXPECT_FLOAT_EQ(q.FEXTRN, 5.0f);
  EXPECT_NEAR(q.PHIFEX, std::atan2(-4.0, 3.0), 1e-6);
  EXPECT_EQ(q.FXTRN2, 0.0f);
  EXPECT_EQ(q.PHIFX2, 0.7f);
  EXPECT_EQ(q.FXTRN3, 0.0f);
  EXPECT_EQ(q.PHIFX3, 0.0f);
  EXPECT_FLOAT_EQ(q.FDPTOT, 2.0f);
  EXPECT_NEAR(q.PHIFDP, 1.5707963, 1e-6);
  t.DPRFLG() = 2;  // bit 1 clear
  CFPREP();
  EXPECT_EQ(equilb().FDPTOT, 0.0f);
  EXPECT_EQ(equilb().PHIFDP, 0.0f);
  EXPECT_NEAR(equilb().YAWARM, t.XSALM(), 0.0);
}

TEST_F(ShapeScalarsTest, PressureConstantsFollowTheSwitches) {
  TPCM& t = tpcm();
  t.WNDSPD = 40.0f;
  t.WNDFAC() = 1.1f;
  t.CURSPD = 2.0f;
  t.CURFAC() = 0.9f;
  t.LCSTCR = 1;
  // The speeds are already set, so the zeros come from the switches alone.
  COFLD();
  EXPECT_EQ(SINES.WNDCOF, 0.0f);
  EXPECT_EQ(SINES.CURCOF, 0.0f);
  t.LWIND = 1;
  t.LCURNT = 1;
  COFLD();
  EXPECT_NEAR(SINES.WNDCOF, 1.1 * 0.128 * 0.00013213 * 1600.0, 1e-8);
  EXPECT_NEAR(SINES.CURCOF, 1025.0 / 9.8 * 0.9 * 0.00013213 * 4.0, 1e-7);
  t.NUNTS = 0;
  COFLD();
  EXPECT_NEAR(SINES.WNDCOF, 1.1 * 0.128 * 0.0014224 * 1600.0, 1e-7);
}

TEST_F(ShapeScalarsTest, CurrentConstantUsesTheSpeedAveragedOverTheDraft) {
  TPCM& t = tpcm();
  t.LCURNT = 1;
  t.CURSPD = 1.0f;
  t.CURFAC() = 1.0f;
  t.LCSTCR = 0;
  t.DEPTH = 100.0f;
  t.DRAFT() = 10.0f;
  COFLD();
  // 0.99265 is the mean of a one-seventh power profile over the top tenth of the depth, 7/8 * (1 -
  // 0.9^(8/7)) / 0.1; it is squared as the speed is.
  EXPECT_NEAR(SINES.CURCOF, 1025.0 / 9.8 * 0.00013213 * 0.99265 * 0.99265, 1e-6);
}

}  // namespace
