// The equilibrium's preparation: the trim/heel matrix, the swell's grid
// index, the headings in radians, the initial turret angle and the working
// copies of the line geometry.
#include <gtest/gtest.h>

#include <cmath>

#include "analysis/environment_prep.h"
#include "analysis/equilibrium.h"
#include "envloads/current_profile.h"
#include "linestatics/line_tables.h"
#include "session/case_record.h"
#include "support/console_fixture.h"
#include "sysutl/stop.h"
#include "vessel/wave_grid.h"

namespace {

// Element (row i, column j), 1-based, of a matrix stored column by column.
float elem3(const float* m, int i, int j) { return m[(i - 1) + 3 * (j - 1)]; }

TEST(TrimHeel, HeelAloneTrimAloneAndNeither) {
  float m[9] = {};
  bool fl = true;
  trim_heel_matrix(0.0f, 0.0f, m, fl);
  EXPECT_FALSE(fl);
  const double h = 10.0 / 57.2957764;
  trim_heel_matrix(0.0f, 10.0f, m, fl);
  EXPECT_TRUE(fl);
  const double want_h[3][3] = {{1, 0, 0}, {0, std::cos(h), -std::sin(h)}, {0, std::sin(h), std::cos(h)}};
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) EXPECT_NEAR(elem3(m, i, j), want_h[i - 1][j - 1], 1e-6) << i << j;
  const double t = -4.0 / 57.2957764;
  trim_heel_matrix(-4.0f, 0.0f, m, fl);
  const double want_t[3][3] = {{std::cos(t), 0, std::sin(t)}, {0, 1, 0}, {-std::sin(t), 0, std::cos(t)}};
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) EXPECT_NEAR(elem3(m, i, j), want_t[i - 1][j - 1], 1e-6) << i << j;
}

class EnvironmentPrepTest : public qtest::ConsoleTest {
 protected:
  void SetUp() override {
    ConsoleTest::SetUp();
    reset_case_record();
    reset_line_tables();
    reset_equilibrium();
    reset_wave_grid();
    tpcm().EDUNIT = 6;
  }
};

TEST_F(EnvironmentPrepTest, SwellIndexOnTheGridAndTheStopOffIt) {
  // Thirty periods 5.0, 5.5, ..., 19.5.
  EXPECT_EQ(swell_index(19.5f + 0.2f, 5.0f, 0.5f, 30, 6), 30);  // 0.4 steps beyond
  EXPECT_EQ(swell_index(5.0f - 0.2f, 5.0f, 0.5f, 30, 6), 1);
  EXPECT_EQ(swell_index(12.1f, 5.0f, 0.5f, 30, 6), 15);
  EXPECT_EQ(screen(), "");
  answers("\n");
  EXPECT_EQ(stop_status([] { swell_index(19.5f + 0.3f, 5.0f, 0.5f, 30, 6); }), qio::kExitError);
  EXPECT_NE(screen().find("\n RAZOZO Swell outside wave period range\n\n"), std::string::npos);
  answers("\n");
  EXPECT_EQ(stop_status([] { swell_index(5.0f - 0.3f, 5.0f, 0.5f, 30, 6); }), qio::kExitError);
}

TEST_F(EnvironmentPrepTest, HeadingsToRadiansTurretAngleAndWorkingCopies) {
  TPCM& t = tpcm();
  t.NLIN = 1;
  t.VESAN0() = 90.0f;
  t.BVSAN0() = -45.0f;
  t.ANGDEP[0] = 30.0f;
  LINCOM.RANC[0] = 700.0f;
  t.DPMOM() = 5.0f;
  EquilibriumEnvironment env{};
  env.TOTTRY = 7;
  prepare_equilibrium_environment(env);
  EXPECT_FLOAT_EQ(t.VESAN0(), 90.0f / 57.2957764f);
  EXPECT_FLOAT_EQ(t.BVSAN0(), -45.0f / 57.2957764f);
  EXPECT_EQ(equilb().TRTNG0, t.VESAN0());  // one line: the turret starts at the heading
  EXPECT_EQ(LINCOM.RANCP[0], 700.0f);
  EXPECT_EQ(LINCOM.RANCK[0], 700.0f);
  EXPECT_EQ(LINCOM.ANGDPP[0], 30.0f);
  EXPECT_EQ(t.DPMOM(), 0.0f);
  EXPECT_EQ(env.TOTTRY, 0);
  EXPECT_FALSE(env.TRIMFL);
  EXPECT_FLOAT_EQ(env.KNOTS, 1.687f);
  EXPECT_FLOAT_EQ(wavcom().RHOAIR, 0.0024356f);

  // Two lines: the turret starts at 0; metric constants.
  reset_case_record();
  reset_equilibrium();
  tpcm().NLIN = 2;
  tpcm().NUNTS = 1;
  tpcm().VESAN0() = 90.0f;
  prepare_equilibrium_environment(env);
  EXPECT_EQ(equilb().TRTNG0, 0.0f);
  EXPECT_FLOAT_EQ(env.KNOTS, 0.5142f);
  EXPECT_FLOAT_EQ(wavcom().RHOAIR, 0.128f);
}

TEST_F(EnvironmentPrepTest, AFineCurrentLayerAsksOnlyBeyondAThousandLayersPerDepth) {
  // A tension-leg case in 100 of water with the case's own two-point current
  // table, its first point (the thinnest layer) at depth first.
  auto profile_case = [](float first) {
    reset_case_record();
    reset_current_profile();
    TPCM& t = tpcm();
    t.EDUNIT = 6;
    t.SIMTYP = 14;
    t.DEPTH = 100.0f;
    t.LCURNT = 1;
    t.LCSTCR = 2;  // the case's own short table
    t.NCURNT = 2;
    t.DPTHI[0] = first;
    t.DPTHI[1] = 50.0f;
  };
  struct Case {
    float first;
    bool note;
  } cases[] = {{0.05f, true}, {0.1f, false}, {0.2f, false}};
  for (const Case& c : cases) {
    profile_case(c.first);
    answers("\n");
    EquilibriumEnvironment env{};
    prepare_equilibrium_environment(env);
    const bool noted = screen().find(" ++>  Note: A current layer thickness of  0.050 may result in excessive") !=
                       std::string::npos;
    EXPECT_EQ(noted, c.note) << c.first;
    clear_screen_text();
  }
  // The abort answer stops the run.
  profile_case(0.05f);
  answers("A\n");
  EquilibriumEnvironment env{};
  EXPECT_EQ(stop_status([&] { prepare_equilibrium_environment(env); }), qio::kExitAbort);
}

TEST(SparCurrent, SurfaceBlendProfileAndClippedExtrapolation) {
  const float d[3] = {10.0f, 50.0f, 100.0f};
  const float v[3] = {2.0f, 1.0f, 0.2f};
  // Above the first point: linear from the surface speed 3.
  EXPECT_FLOAT_EQ(spar_draft_current(5.0f, 3.0f, 3, d, v), 2.5f);
  // Within the profile.
  EXPECT_FLOAT_EQ(spar_draft_current(30.0f, 3.0f, 3, d, v), 1.5f);
  EXPECT_FLOAT_EQ(spar_draft_current(75.0f, 3.0f, 3, d, v), 0.6f);
  // Beyond the deepest point: extrapolated (0.2 - 0.016 x 10), then clipped at 0.
  EXPECT_NEAR(spar_draft_current(110.0f, 3.0f, 3, d, v), 0.04f, 1e-6f);
  EXPECT_EQ(spar_draft_current(200.0f, 3.0f, 3, d, v), 0.0f);
  // A profile starting at the surface, and one of a single point.
  const float d0[2] = {0.0f, 20.0f};
  EXPECT_FLOAT_EQ(spar_draft_current(10.0f, 3.0f, 2, d0, v), 1.5f);
  EXPECT_FLOAT_EQ(spar_draft_current(40.0f, 3.0f, 1, d, v), 2.0f);
}

TEST(SparSuction, WindAndCurrentByTheirSwitches) {
  reset_case_record();
  reset_wave_grid();
  TPCM& t = tpcm();
  wavcom().G = 9.8f;
  wavcom().RHOAIR = 0.128f;
  t.AWPEST() = 400.0f;
  t.AWP() = 300.0f;
  t.DWATR = 1025.0f;
  t.WNDSPD = 40.0f;
  float ws = -1.0f, cs = -1.0f;
  spar_suction(2.0f, 0.5142f, ws, cs);
  EXPECT_EQ(ws, -1.0f);
  EXPECT_EQ(cs, -1.0f);
  t.LWIND = 1;
  t.LCURNT = 1;
  spar_suction(2.0f, 0.5142f, ws, cs);
  EXPECT_NEAR(ws, 0.0005 * 0.128 * 400 * std::pow(40 * 0.5142, 2), 1e-3);
  EXPECT_NEAR(cs, 0.002 * (1025 / 9.8) * 300 * std::pow(2 * 0.5142, 2), 1e-3);
}

}  // namespace
