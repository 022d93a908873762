#include "analysis/qstat.h"

#include <gtest/gtest.h>

#include <cmath>

#include "linestatics/line_tables.h"
#include "session/case_record.h"

namespace {

class QstatDecisions : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_line_tables();
    reset_case_record();
    TPCM& t = tpcm();
    t.NUMTAB() = 4;
    LINCOM.MIDLYR = 2;
    // Type 1 spans 100..160 (row 1..4), type 2 spans 50..250 at the middle
    // layer; the other layers hold values the bound must not read.
    const float s1[4] = {100, 120, 140, 160}, s2[4] = {50, 100, 200, 250};
    for (int r = 0; r < 4; ++r) {
      for (int ly = 0; ly < 3; ++ly) {
        LINCOM.SEPVES[0][ly][r] = ly == 1 ? s1[r] : 9999.0f;
        LINCOM.SEPVES[1][ly][r] = ly == 1 ? s2[r] : 9999.0f;
      }
    }
  }
};

TEST_F(QstatDecisions, SearchBoundIsTheWidestTableSpanOfTheIncludedLines) {
  LINCOM.LINEID[0] = 1;
  LINCOM.LINEID[1] = 1;
  LINCOM.LINEID[2] = 1;
  EXPECT_FLOAT_EQ(equilibrium_offmax(1, 3), 60.0f);
  LINCOM.LINEID[1] = 2;
  EXPECT_FLOAT_EQ(equilibrium_offmax(1, 3), 200.0f);
  // An excluded type-2 line no longer widens the bound.
  LINCOM.LINEID[1] = 2 + 1024;
  EXPECT_FLOAT_EQ(equilibrium_offmax(1, 3), 60.0f);
}

TEST_F(QstatDecisions, SingleLineTakesTheWholeSpanFromZeroAndAnExcludedOneItsOwnType) {
  LINCOM.LINEID[4] = 2;
  EXPECT_FLOAT_EQ(equilibrium_offmax(5, 5), 250.0f);
  LINCOM.LINEID[4] = 2 + 1024;
  EXPECT_FLOAT_EQ(equilibrium_offmax(5, 5), 250.0f);
}

TEST(QstatSolver, ChoiceByCaseType) {
  struct Case {
    int MS3DOF;
    bool LSPM;
    int SIMTYP, LEGTLP;
    EquilibriumSolver want;
  };
  const Case cases[] = {
      {0, true, 14, 0, EquilibriumSolver::SinglePoint}, {1, true, 14, 0, EquilibriumSolver::SixDof},
      {0, false, 14, 0, EquilibriumSolver::SixDof},     {0, false, 14, 1, EquilibriumSolver::Planar},
      {0, false, 17, 1, EquilibriumSolver::SixDof},     {0, false, 8, 0, EquilibriumSolver::Planar},
  };
  for (const Case& c : cases)
    EXPECT_EQ(equilibrium_solver(c.MS3DOF, c.LSPM, c.SIMTYP, c.LEGTLP), c.want) << c.SIMTYP << " " << c.LEGTLP;
}

TEST(QstatStillWater, ImbalanceOrNonRestoringYawIsUnstable) {
  const float f = force_tolerance(1.0), tq = moment_tolerance(100.0f, 20.0f, 1.0);
  EXPECT_EQ(f, 0.5f);
  EXPECT_FLOAT_EQ(tq, 50.0f);
  EXPECT_FLOAT_EQ(moment_tolerance(0.0f, 20.0f, 1.0), 10.0f);
  EXPECT_FALSE(still_water_unstable(0.4f, -0.4f, 49.0f, 1.0f, f, tq));
  EXPECT_TRUE(still_water_unstable(0.6f, 0.0f, 0.0f, 1.0f, f, tq));
  EXPECT_TRUE(still_water_unstable(0.0f, -0.6f, 0.0f, 1.0f, f, tq));
  EXPECT_TRUE(still_water_unstable(0.0f, 0.0f, -51.0f, 1.0f, f, tq));
  EXPECT_TRUE(still_water_unstable(0.0f, 0.0f, 0.0f, -1e-3f, f, tq));
}

// A model at scale 0.1 (waterline 10 m) has a thousandth of the forces of its
// platform at full size (100 m) and a ten-thousandth of its moments: 4e-4 t
// and 0.0049 t m are 0.4 t and 49 t m there (balanced), 6e-4 t and 0.0051 t m
// are 0.6 t and 51 t m (not).
TEST(QstatStillWater, TheTolerancesOfAModelAreThoseOfItsPlatformFroudeScaled) {
  const float f = force_tolerance(0.1), tq = moment_tolerance(10.0f, 2.0f, 0.1);
  EXPECT_FLOAT_EQ(f, 5e-4f);
  EXPECT_FLOAT_EQ(tq, 0.005f);
  EXPECT_FLOAT_EQ(moment_tolerance(0.0f, 2.0f, 0.1), 0.001f);
  EXPECT_FALSE(still_water_unstable(4e-4f, -4e-4f, 0.0049f, 1.0f, f, tq));
  EXPECT_TRUE(still_water_unstable(6e-4f, 0.0f, 0.0f, 1.0f, f, tq));
  EXPECT_TRUE(still_water_unstable(0.0f, -6e-4f, 0.0f, 1.0f, f, tq));
  EXPECT_TRUE(still_water_unstable(0.0f, 0.0f, -0.0051f, 1.0f, f, tq));
}

TEST(QstatEnvironment, FullStageNeedsAnalysisSearchAndALoad) {
  LoadSwitches none{};
  EXPECT_FALSE(full_environment_on(1, 1, none));
  LoadSwitches swell2 = none;
  swell2.LSWEL2 = 1;
  EXPECT_TRUE(full_environment_on(1, 1, swell2));
  EXPECT_FALSE(full_environment_on(0, 1, swell2));
  EXPECT_FALSE(full_environment_on(1, 0, swell2));
  LoadSwitches dp = none;
  dp.DPAFLG = 2;  // spring sizing alone, heading control off
  EXPECT_FALSE(full_environment_on(1, 1, dp));
  dp.DPAFLG = 3;
  EXPECT_TRUE(full_environment_on(1, 1, dp));
  LoadSwitches pos = none;
  pos.DPRFLG = 1;
  EXPECT_TRUE(full_environment_on(1, 1, pos));
}

TEST(QstatEnvironment, TotalsTurnIntoGlobalAxesByTheHeading) {
  float gx = 0, gy = 0;
  environment_totals_global(100.0f, 0.0f, 1.5707964f, gx, gy);
  EXPECT_NEAR(gx, 0.0f, 1e-4f);
  EXPECT_NEAR(gy, 100.0f, 1e-4f);
  environment_totals_global(30.0f, 40.0f, 0.7f, gx, gy);
  EXPECT_NEAR(std::hypot(gx, gy), 50.0f, 1e-4f);
  EXPECT_NEAR(std::atan2(gy, gx), std::atan2(40.0f, 30.0f) + 0.7f, 1e-5f);
}

TEST(QstatAuxiliary, MagnitudeAndDirectionFromComponents) {
  float F = 7, PHI = 0.3f;
  auxiliary_force(true, 3.0f, -4.0f, F, PHI);
  EXPECT_FLOAT_EQ(F, 5.0f);
  EXPECT_FLOAT_EQ(PHI, std::atan2(-4.0f, 3.0f));
  PHI = 0.3f;
  auxiliary_force(true, 0.0f, 0.0f, F, PHI);
  EXPECT_EQ(F, 0.0f);
  EXPECT_FLOAT_EQ(PHI, 0.3f);  // a zero force keeps the last direction
  auxiliary_force(false, 3.0f, 4.0f, F, PHI);
  EXPECT_EQ(F, 0.0f);
  EXPECT_EQ(PHI, 0.0f);
}

}  // namespace
