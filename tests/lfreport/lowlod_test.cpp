#include "lfreport/lowlod.h"

#include <gtest/gtest.h>

#include <cmath>

#include "analysis/equilibrium.h"
#include "linedyn/line_dynamics.h"
#include "linestatics/line_tables.h"
#include "lowfreq/energy.h"
#include "session/case_record.h"
#include "sysutl/stop.h"

namespace {

class LowlodQuiet : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_equilibrium();
    reset_energy();
    reset_case_record();
    reset_line_loads();
    reset_line_tables();
    tpcm().SIMTYP = 14;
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
  }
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
  EXPECT_FLOAT_EQ(r.level[2].SRG, 3.0f * 3.6f);
  const float want[3][3] = {{0, 0, 1}, {0, 1, 0}, {-1, 0, 0}};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(r.ROTVES[j * 3 + i], want[i][j], 1e-6f);
  EXPECT_NEAR(equilb().SIG_LF_RL, 0.02f, 1e-6f);
  EXPECT_EQ(f.records().size(), 28u);
  const OutcomRecord& o = outcom();
  EXPECT_NEAR(o.BXMAX[0], 23.0f, 1e-4f);
  EXPECT_NEAR(o.BXMAX[1], 26.0f, 1e-4f);
  EXPECT_NEAR(o.BXMAX[2], 20.0f + 3.0f * 3.6f, 1e-3f);
  EXPECT_NEAR(o.BXMIN[2], 20.0f - 3.0f * 3.2f, 1e-3f);
  // A second run (a pass started again) leaves one set of groups.
  LOWLOD_QUIET(r, &f);
  EXPECT_EQ(f.records().size(), 28u);
}

TEST_F(LowlodQuiet, LegacySinglePointIsNotTakenSilently) {
  tpcm().LSPM() = 1;
  tpcm().LEGACY_ID = 1;
  LowlodResult r;
  EXPECT_THROW(LOWLOD_QUIET(r, nullptr), qio::ProgramStop);
}

}  // namespace
