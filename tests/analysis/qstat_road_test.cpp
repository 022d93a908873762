// The road of the mean equilibrium driver with recording doubles for the
// solvers, the characterization pass, the environment and the report pages;
// the mooring is the four-line spread of the fixture (linear springs).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "analysis/qstat.h"
#include "mooring_fixture.h"
#include "sysutl/stop.h"
#include "vessel/wave_grid.h"

namespace {

std::vector<std::string> g_calls;
float g_env_fx = 0, g_env_fy = 0;

void rec_characterize() { g_calls.push_back("VESL1"); }
void rec_shape() { g_calls.push_back("CFPREP"); }
void rec_solve(EquilibriumSolver s, bool ENVRON, float, bool DPON, bool GETSPRING) {
  const char* n = s == EquilibriumSolver::SixDof ? "EQFND3" : s == EquilibriumSolver::Planar ? "EQFIND" : "SPMEQB";
  g_calls.push_back(std::string(n) + (ENVRON ? "(env" : "(quiet") + (GETSPRING ? ",spring" : "") +
                    (DPON ? ",dp)" : ")"));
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
    g_calls.clear();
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

TEST_F(QstatRoad, AbortAtTheWarningStops) {
  LINCOM.RANC[0] = static_cast<float>(s0 + 0.06);
  answers("-1\n");
  EXPECT_EQ(stop_status([] { QSTAT(); }), qio::kExitAbort);
}

}  // namespace
