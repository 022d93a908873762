/*
 * Runs LOWLOD_QUIET on small hand-set mooring states and checks the level extremes, the rotation
 * matrix, the envelope records and the box limits it leaves. Inputs travel through shared global
 * records such as tpcm(), equilb() and ergcom(), and results come back partly in LowlodResult and
 * partly in equilb() and outcom(). Those records outlive a test, so SetUp resets them before
 * filling a base case, which the second test then overrides field by field.
 */
#include "lfreport/lowlod.h"

#include <gtest/gtest.h>

#include <cmath>

#include "analysis/equilibrium.h"
#include "linedyn/line_dynamics.h"
#include "linestatics/line_tables.h"
#include "lowfreq/energy.h"
#include "session/case_record.h"
#include "lfreport/report_context.h"
#include "lfreport/turnaround_loads.h"
#include "sysutl/stop.h"
#include "report_fixture.h"

namespace {

using lfr::stay;

class LowlodQuiet : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_equilibrium();
    reset_energy();
    reset_case_record();
    reset_line_loads();
    reset_line_tables();
    reset_low_report();
    tpcm().SIMTYP = 14;
    tpcm().NUMTAB() = 21;
    tpcm().TRIMDG() = 90.0f;
    EquilbRecord& e = equilb();
    e.XCGVAR = 20.0f;
    e.GOFANG = -3.1415927f;
    e.SGSTUF[13] = 3.0f;
    e.SGSTUF[14] = 3.0f;
    e.SXWND = 1.0f;
    e.SGSTUF[20] = 3.6f;
    e.SGSTUF[33] = 3.2f;
    e.SGSTUF[37] = 1.0f;
    e.RLSTUF[14] = 0.02f;  // roll of the wind source
    ergcom().SRGOFF = 2.0f;
    // The bind call hands back the earlier search, kept so that TearDown can restore it and later
    // tests in the process do not inherit this one.
    old_ = lfreport::bind_six_dof_search(&stay);
  }
  void TearDown() override { lfreport::bind_six_dof_search(old_); }
  lfreport::SixDofSearch old_ = nullptr;
};

TEST_F(LowlodQuiet, TensionLegLevelsRotationRollAndEnvelopeFile) {
  LowlodResult r;
  EnvelopeFile f;
  LOWLOD_QUIET(r, &f);
  const LevelExtremes& two = r.level[1];
  EXPECT_EQ(two.SRG, 6.0f);
  EXPECT_EQ(two.SRGMIN, -6.0f);
  EXPECT_EQ(two.SRG_RMS_NLFAC, 2.0f);
  EXPECT_EQ(two.SRGMIN_RMS_NLFAC, -2.0f);
  // The third level scales the 3.0 in SGSTUF[13] by the 3.6 in SGSTUF[20], giving 10.8; the second
  // level above is 2 * 3 = 6.
  EXPECT_FLOAT_EQ(r.level[2].SRG, 3.0f * 3.6f);
  const float want[3][3] = {{0, 0, 1}, {0, 1, 0}, {-1, 0, 0}};
  // ROTVES is stored by columns, so row i, column j sits at j * 3 + i; swapping the indices would
  // compare against the transpose.
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(r.ROTVES[j * 3 + i], want[i][j], 1e-6f);
  EXPECT_NEAR(equilb().SIG_LF_RL, 0.02f, 1e-6f);
  EXPECT_EQ(f.records().size(), 28u);
  const OutcomRecord& o = outcom();
  EXPECT_NEAR(o.BXMAX[0], 23.0f, 1e-4f);
  EXPECT_NEAR(o.BXMAX[1], 26.0f, 1e-4f);
  // The limits lie about XCGVAR = 20 and need not be symmetric: 20 + 10.8 = 30.8 upward, but 20 -
  // 9.6 = 10.4 downward, from the separate factor 3.2.
  EXPECT_NEAR(o.BXMAX[2], 20.0f + 3.0f * 3.6f, 1e-3f);
  EXPECT_NEAR(o.BXMIN[2], 20.0f - 3.0f * 3.2f, 1e-3f);
  // A second run (a pass started again) leaves one set of groups.
  LOWLOD_QUIET(r, &f);
  EXPECT_EQ(f.records().size(), 28u);
}

// Legacy single point with no yaw arm: the surge extreme is the plain one
// (small enough to need no correction), no sway or yaw, unit factors, and
// the file repeats the surge and sway RMS in every level group.
TEST_F(LowlodQuiet, LegacySinglePointWithoutYawArm) {
  TPCM& t = tpcm();
  t.LSPM() = 1;
  t.LEGACY_ID = 1;
  t.SIMTYP = 15;
  t.NUMTAB() = 21;
  t.NLIN = 1;
  LincomRecord& lc = LINCOM;
  lc.LINEID[0] = 1;
  lc.MIDLYR = 1;
  for (int i = 0; i < 21; ++i) {
    lc.HLOD[i] = 10.0f * static_cast<float>(i);
    lc.SEPVES[0][0][i] = 50.0f + 5.0f * static_cast<float>(i);
    lc.TOPTEN[0][0][i] = lc.HLOD[i];
  }
  lc.RANC[0] = lc.RANCP[0] = 105.0f;
  t.TLOAD() = 1000.0f;
  t.ANGDEP[0] = 0.0f;
  EquilbRecord& e = equilb();
  ErgcomRecord& g = ergcom();
  for (int i = 1; i <= 21; ++i) {
    // A parabola with its minimum at entry 11, where the offset is 0; both end entries hold 100.
    g.PENFUN[i - 1] = static_cast<float>((i - 11) * (i - 11));
    e.OFFSET[i - 1] = static_cast<float>(i - 11);
  }
  g.SPRNGX = 2.0f;
  g.REQLIB = 1.0f;
  e.SGSTUF[13] = 0.3f;
  e.SGSTUF[14] = 0.3f;
  e.YWSTUF[13] = 0.01f;
  e.NETARM = 0.0f;  // no quotient: a warning and 0
  low_report_setup(low_report());
  LowlodResult r;
  EnvelopeFile f;
  LOWLOD_QUIET(r, &f);
  for (int L = 0; L < 2; ++L) {
    EXPECT_NEAR(r.level[L].SRG, 0.3f * (L + 1), 1e-6f);
    EXPECT_EQ(r.level[L].SWY, 0.0f);
    EXPECT_EQ(r.level[L].YAW, 0.0f);
    EXPECT_EQ(r.level[L].SRG_RMS_NLFAC, 1.0f);
  }
  const std::vector<std::string> rec = f.records();
  ASSERT_EQ(rec.size(), 18u);
  EXPECT_EQ(rec[14], rec[2]);
  EXPECT_EQ(rec[15], rec[3]);
  EXPECT_TRUE(std::isfinite(outcom().BXMAX[0]));
  EXPECT_NEAR(outcom().BXMAX[0], 20.0f + 0.3f, 1e-4f);
}

}  // namespace
