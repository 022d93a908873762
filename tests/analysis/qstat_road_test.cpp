// The road of the mean equilibrium driver with recording doubles for the
// solvers, the characterization pass, the environment and the report pages;
// the mooring is the four-line spread of the fixture (linear springs).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "analysis/qstat.h"
#include "envloads/current_profile.h"
#include "envloads/load_hooks.h"
#include "linestatics/line_tables.h"
#include "mooring_fixture.h"
#include "sysutl/stop.h"
#include "vessel/motion_stats.h"
#include "vessel/wave_grid.h"
#include "support/motion_refresh.h"

namespace {

std::vector<std::string> g_calls;
float g_env_fx = 0, g_env_fy = 0;
// What a full-environment solve leaves: the plan position by the first line
// of the evaluated range, and for the DP re-solves the headings in turn.
float g_x_by_minln[5] = {};
std::vector<float> g_dp_headings;
std::vector<std::string> g_ranges;

void rec_characterize() { g_calls.push_back("VESL1"); }
void rec_shape() { g_calls.push_back("CFPREP"); }
void rec_solve(EquilibriumSolver s, bool ENVRON, float, bool DPON, bool GETSPRING) {
  const char* n = s == EquilibriumSolver::SixDof ? "EQFND3" : s == EquilibriumSolver::Planar ? "EQFIND" : "SPMEQB";
  g_calls.push_back(std::string(n) + (ENVRON ? "(env" : "(quiet") + (GETSPRING ? ",spring" : "") +
                    (DPON ? ",dp)" : ")"));
  if (!ENVRON) return;
  const int MINLN = local2().MINLN, MAXLN = local2().MAXLN;
  g_ranges.push_back(std::to_string(MINLN) + ".." + std::to_string(MAXLN));
  equilb().XCGVAR = g_x_by_minln[MINLN];
  if (DPON && !g_dp_headings.empty()) {
    equilb().VESANG = g_dp_headings.front();
    g_dp_headings.erase(g_dp_headings.begin());
  }
}
void rec_report(int which, int IEQTYP, int EQFAIL) {
  g_calls.push_back(std::string(1, static_cast<char>(which)) + std::to_string(IEQTYP) + std::to_string(EQFAIL));
}
void rec_env(float, float& fx, float& fy, float& dir, float& tz) {
  fx = g_env_fx;
  fy = g_env_fy;
  dir = std::atan2(fy, fx);
  tz = 0.0f;
}

class QstatRoad : public mt::MooringTest {
 protected:
  QstatCalls old{};
  void SetUp() override {
    MooringTest::SetUp();
    spread();
    reset_current_profile();  // the profile is built once per run
    g_calls.clear();
    g_ranges.clear();
    g_dp_headings.clear();
    for (float& x : g_x_by_minln) x = 0.0f;
    g_env_fx = g_env_fy = 0;
    old = bind_qstat_calls({&rec_characterize, &rec_shape, &rec_env, &rec_solve, &rec_report});
    TPCM& t = tpcm();
    t.SIMTYP = 1;
    t.IUNIT = 6;
    t.LEQCND = 0;
    t.LRESET = 1;
    t.LQUAS() = 0;
    t.LWL() = 100.0f;
    // Heading 90 degrees: the spread turned with it, the anchors radial.
    t.VESAN0() = 90.0f;
    for (int l = 0; l < 4; ++l) t.ANGDEP[l] += 90.0f;
  }
  void TearDown() override {
    bind_qstat_calls(old);
    MooringTest::TearDown();
  }
  // A tension-leg platform of four legs (LEGTLP as given) with wind and the
  // slow-drift analysis, off its balance and the warning's pause answered.
  void tension_leg_case(int LEGTLP) {
    answers("\n");
    LINCOM.RANC[0] = static_cast<float>(s0 + 0.06);
    TPCM& t = tpcm();
    t.SIMTYP = 14;
    t.LEGTLP = LEGTLP;
    t.NLINE[0] = 4;
    t.LQUAS() = 1;
    t.LWIND = 1;
    t.NWP = 10;
    for (int i = 0; i < 10; ++i) t.T[i] = 5.0f + static_cast<float>(i);
    wavcom().G = 9.80665f;
  }
};

TEST_F(QstatRoad, BalancedStillWaterWithoutAnalysisWritesSectionIIaOnly) {
  QSTAT();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"C00"}));
  EXPECT_EQ(local2().MINLN, 1);
  EXPECT_EQ(local2().MAXLN, 4);
  EXPECT_NEAR(tpcm().VESAN0(), 1.5707964f, 1e-6f);  // radians from here on
  EXPECT_EQ(equilb().FXENV, 0.0f);
}

TEST_F(QstatRoad, ASecondSwellAloneRunsTheFullEnvironment) {
  TPCM& t = tpcm();
  t.LQUAS() = 1;
  t.LSWEL2 = 1;
  t.SIMTYP = 8;  // no characterization pass
  g_env_fx = 100.0f;
  QSTAT();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"C00", "EQFIND(env,spring)", "D20"}));
  // Totals turned by the heading (90 degrees).
  EXPECT_NEAR(equilb().FXENV, 100.0f, 1e-4f);
}

TEST_F(QstatRoad, CharacterizationAndShapeScalarsRunWithLowFrequencyAnalysis) {
  TPCM& t = tpcm();
  t.LQUAS() = 1;
  t.LWIND = 1;
  t.LEGTLP = 1;
  t.SIMTYP = 1;
  t.NWP = 10;
  for (int i = 0; i < 10; ++i) t.T[i] = 5.0f + static_cast<float>(i);
  wavcom().G = 9.80665f;
  QSTAT();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"VESL1", "CFPREP", "C00", "EQFIND(env,spring)", "D20"}));
  EXPECT_EQ(t.NEGSUM, 0);
}

TEST_F(QstatRoad, ImbalanceWarnsAndWithoutTheComputationContinuesUnbalanced) {
  TPCM& t = tpcm();
  t.LRESET = 0;
  LINCOM.RANC[0] = static_cast<float>(s0 + 0.06);  // 0.6 force units along x
  answers("\n");
  QSTAT();
  EXPECT_NE(screen().find(" ++> WARNING: specified initial conditions did not produce a"), std::string::npos);
  EXPECT_NE(screen().find("        X Force component  -> "), std::string::npos);
  EXPECT_EQ(screen().find("have been modified"), std::string::npos);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"C00"}));
}

// The still-water balance is judged against the platform's size: 0.01 force
// units left along x is balance on a platform of full size (0.5 there) but
// not on one of 10 t (whose scale, 0.1, makes it 5e-4: 10 t at full size).
TEST_F(QstatRoad, AnImbalanceIsJudgedAgainstThePlatformsSize) {
  const struct {
    float displ;
    bool warns;
  } cases[] = {{0.0f, false}, {1.0e5f, false}, {10.0f, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.displ);
    g_calls.clear();
    clear_screen_text();
    TPCM& t = tpcm();
    t.LRESET = 0;
    t.NUNTS = 1;
    t.DISPL() = c.displ;
    t.VESAN0() = 90.0f;
    LINCOM.RANC[0] = static_cast<float>(s0 + 0.001);  // 0.01 force units along x
    answers("\n");
    QSTAT();
    EXPECT_EQ(screen().find(" ++> WARNING: specified initial conditions did not produce a") != std::string::npos,
              c.warns)
        << screen();
  }
}

TEST_F(QstatRoad, ImbalanceWithTheComputationSolvesStillWaterAndReportsBothStates) {
  LINCOM.RANC[0] = static_cast<float>(s0 + 0.06);
  answers("\n");
  QSTAT();
  EXPECT_NE(screen().find("     Initial line tensions/departure angles have been modified"), std::string::npos);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"EQFIND(quiet)", "B01", "C11"}));
}

TEST_F(QstatRoad, LineOnlyRunWritesReportAOnly) {
  TPCM& t = tpcm();
  t.ISURGE() = 1;
  t.ONLYLD = 1;
  t.LQUAS() = 1;
  t.SIMTYP = 8;
  t.LWIND = 1;
  QSTAT();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"A00"}));
  EXPECT_EQ(equilb().XCGVAR, 0.0f);
}

TEST_F(QstatRoad, MomentsAreTakenAboutTheCentreTheLineStaticsLeft) {
  // The line statics turn the moment centre with the trim and heel into
  // XMCTR, YMCTR, ZMCTR; the case's own RMCTR(2) is not the centre then.
  TPCM& t = tpcm();
  t.XMCTR() = 0.0f;
  t.YMCTR = 0.0f;
  t.ZMCTR = vkg;
  t.RMCTR[1] = 200.0f;
  // 0.4 force units along the vessel x axis through the centre: no moment.
  LINCOM.RANC[0] = static_cast<float>(s0 + 0.04);
  answers("\n");
  QSTAT();
  EXPECT_EQ(screen().find("WARNING"), std::string::npos);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"C00"}));
}

TEST_F(QstatRoad, AbortAtTheWarningStops) {
  LINCOM.RANC[0] = static_cast<float>(s0 + 0.06);
  answers("-1\n");
  EXPECT_EQ(stop_status([] { QSTAT(); }), qio::kExitAbort);
}

using qtest::no_refresh;

TEST_F(QstatRoad, ATensionLegPlatformSolvesInSixDegrees) {
  tension_leg_case(0);
  TPCM& t = tpcm();
  t.DISPL() = 1000.0f;
  pascom().NET_TNDN_FRC = 200.0f;
  QSTAT();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"VESL1", "CFPREP", "EQFND3(quiet)", "B01", "C11",
                                               "EQFND3(env,spring)", "D20"}));
  EXPECT_EQ(pascom().TLPWGHT, 800.0f);
}

// Without the full-environment stage the platform stays in its still-water
// state, and the slow-drift analysis gets the springs measured there: the
// quiescent equilibrium not computed (with the environment on), or no load
// at all.  A balanced platform: no warning, no still-water computation.
TEST_F(QstatRoad, ATensionLegPlatformWithoutTheFullEnvironmentHasItsSpringsMeasuredAtRest) {
  struct Row {
    const char* name;
    int LRESET, LWIND;
  };
  for (const Row& r : {Row{"quiescent equilibrium not computed", 0, 1}, Row{"no load", 1, 0}}) {
    SCOPED_TRACE(r.name);
    g_calls.clear();
    reset_current_profile();  // each row is a run of its own
    tension_leg_case(0);
    LINCOM.RANC[0] = static_cast<float>(s0);
    TPCM& t = tpcm();
    t.VESAN0() = 90.0f;
    t.LRESET = r.LRESET;
    t.LWIND = r.LWIND;
    QSTAT();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"VESL1", "CFPREP", "C00", "EQFND3(quiet,spring)"}));
    EXPECT_EQ(equilb().FXENV, 0.0f);
    EXPECT_EQ(equilb().FYENV, 0.0f);
  }
}

// Without the slow-drift analysis nothing asks for the springs.
TEST_F(QstatRoad, ATensionLegPlatformWithoutSlowDriftMeasuresNoSprings) {
  tension_leg_case(0);
  LINCOM.RANC[0] = static_cast<float>(s0);
  TPCM& t = tpcm();
  t.LRESET = 0;
  t.LQUAS() = 0;
  QSTAT();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"C00"}));
}

TEST_F(QstatRoad, ATensionLegPlatformWithPlanarLegsSolvesInThePlane) {
  tension_leg_case(1);
  QSTAT();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"VESL1", "CFPREP", "EQFIND(quiet)", "B01", "C11",
                                               "EQFIND(env,spring)", "D20"}));
}

TEST_F(QstatRoad, DynamicPositioningReSolvesUntilTheHeadingHoldsAndKeepsItsMoment) {
  TPCM& t = tpcm();
  const envl::MotionRefresh old_refresh = envl::bind_motion_refresh(&no_refresh);
  t.LQUAS() = 1;
  t.SIMTYP = 8;    // no characterization pass
  t.DPAFLG() = 1;  // heading control alone is a load; the user's spring
  t.DPANG() = 100.0f;
  t.DPASPR() = 1000.0f;
  const float target = 100.0f / 57.2957764f;
  // The first re-solve misses by 0.02 rad, the second holds the target.
  g_dp_headings = {target + 0.02f, target + 0.005f};
  answers("\n");
  QSTAT();
  envl::bind_motion_refresh(old_refresh);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"C00", "EQFIND(env,spring)", "EQFIND(env,spring,dp)",
                                               "EQFIND(env,spring,dp)", "D20"}));
  EXPECT_NE(screen().find(" ++> Unable to achieve DP target angle with spring value   0.10E+04"), std::string::npos);
  EXPECT_EQ(t.DPASPR(), 2000.0f);  // doubled once, kept for the rest of the run
  // No other yaw moment: the constant moment cancels nothing.
  EXPECT_EQ(t.DPMOM(), 0.0f);
  EXPECT_NEAR(equilb().VESANG, target + 0.005f, 1e-6f);
}

TEST_F(QstatRoad, DynamicPositioningInServerModeStopsAtAMissedTarget) {
  TPCM& t = tpcm();
  const envl::MotionRefresh old_refresh = envl::bind_motion_refresh(&no_refresh);
  ASSERT_EQ(qio::open_unit(41, qio::kDiagnosticsFile, qio::Form::Text, qio::Mode::Write), 0);
  t.EDUNIT = 41;
  t.LQUAS() = 1;
  t.SIMTYP = 8;
  t.DPAFLG() = 1;
  t.DPANG() = 100.0f;
  t.DPASPR() = 1000.0f;
  g_dp_headings = {1.0f};
  EXPECT_EQ(stop_status([] { QSTAT(); }), qio::kExitError);
  envl::bind_motion_refresh(old_refresh);
}

// A tanker on its hawser (line 4) and the buoy on lines 1..3: two passes.
TEST_F(QstatRoad, HawserCaseSolvesTheTankerThenTheBuoyUnderItsPull) {
  TPCM& t = tpcm();
  t.SIMTYP = 13;
  t.IARCO() = 1;
  t.HAWSLN = 4;
  t.LQUAS() = 1;
  t.LWIND = 1;
  t.NWP = 10;
  for (int i = 0; i < 10; ++i) t.T[i] = 5.0f + static_cast<float>(i);
  wavcom().G = 9.80665f;
  t.XSALM() = 40.0f;
  t.ENDHT() = 30.0f;
  t.body2.RACC[3][0] = 0.0f;  // the buoy's end of the hawser
  t.body2.RACC[3][2] = 30.0f;
  g_env_fx = 100.0f;  // vessel axes, the heading 90 degrees: global +y
  g_x_by_minln[4] = 7.0f;  // the tanker's solution
  g_x_by_minln[1] = 3.0f;  // the buoy's
  answers("\n\n\n\n");
  QSTAT();
  EXPECT_EQ(g_ranges, (std::vector<std::string>{"4..4", "1..3"}));
  EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "D20"), 2);
  EquilbRecord& E = equilb();
  // The vessel of the rest of the run is the tanker; the buoy keeps its own.
  EXPECT_EQ(E.XCGVAR, 7.0f);
  EXPECT_EQ(E.RXBUY(), 3.0f);
  EXPECT_EQ(t.ISPM, 3);
  // The tanker's global pull became the buoy's auxiliary force 1, which the
  // restore leaves in the buoy's block; the tanker's own switch is back.
  EXPECT_NEAR(t.body2.XVFRC, 0.0f, 1e-4f);
  EXPECT_NEAR(t.body2.YVFRC, 100.0f, 1e-4f);
  EXPECT_EQ(t.AUXFRC(), 0);
  EXPECT_EQ(LINCOM.ENDSEP, LINCOM.RANCP[3]);
}

// A tow (line 1 the towline, the tug the anchor) runs one pass and gives the
// towline back as the case holds it.
TEST_F(QstatRoad, TowRunGivesTheTowlineBackAndSetsTheSpan) {
  TPCM& t = tpcm();
  t.SIMTYP = 10;
  t.IANC() = 0;
  t.HAWSLN = 4;
  t.LRESET = 0;
  t.RACC()[0][0] = 40.0f;
  t.RACC()[0][2] = 30.0f;
  t.BRACC()[3][0] = -15.0f;
  t.BRACC()[3][1] = 2.0f;
  answers("\n");
  QSTAT();
  EXPECT_EQ(t.ANGDEP[0], 90.0f);
  EXPECT_EQ(t.RFLD[0][0], -15.0f);
  EXPECT_EQ(t.RFLD[0][1], 2.0f);
  EXPECT_EQ(LINCOM.ENDSEP, LINCOM.RANCP[3]);
  EXPECT_EQ(t.CNTSEP(), LINCOM.RANCP[3] + 40.0f + 15.0f);
  EXPECT_EQ(t.BCNTSP(), t.CNTSEP());
}

}  // namespace
