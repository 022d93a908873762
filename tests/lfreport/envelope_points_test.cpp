#include "lfreport/envelope_points.h"

#include <gtest/gtest.h>

#include <cmath>

#include "analysis/equilibrium.h"
#include "linedyn/line_dynamics.h"
#include "linestatics/line_tables.h"
#include "lowfreq/energy.h"
#include "session/case_record.h"
#include "vessel/wave_grid.h"

namespace {

// A tension-leg platform at (50, 0) whose only slow-drift source is a surge
// motion of RMS 3 along the global x axis.
class EnvelopePoints : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_equilibrium();
    reset_energy();
    reset_case_record();
    reset_line_loads();
    reset_line_tables();
    EquilbRecord& e = equilb();
    tpcm().SIMTYP = 14;
    e.XCGVAR = 50.0f;
    e.GOFANG = -3.1415927f;  // normal-mode x along global x
    e.SGSTUF[13] = 3.0f;
    e.SGSTUF[14] = 3.0f;  // wind
    e.SXWND = 1.0f;
    e.DZDRPUL2 = 0.001f;
    e.DX6DXPUL = 0.01f;
    ergcom().SRGOFF = 1.0f;
  }
};

TEST_F(EnvelopePoints, OneSigmaSurgeLineGivesTheExpectedBoxSetDownAndYawPull) {
  EnvelopeSetup s;
  envelope_setup(false, s);
  EXPECT_NEAR(s.XNM_TO_XGLOB_ANG, 0.0f, 1e-6f);
  EXPECT_EQ(s.SIGMTN[1], 3.0f);
  LevelExtremes x;
  level_extremes(1, EnvelopePath::kTensionLeg, false, 1.0f, x);
  level_turnaround_points(1, false, s, x);
  const OutcomRecord& o = outcom();
  EXPECT_NEAR(o.BXMAX[0], 53.0f, 1e-4f);
  EXPECT_NEAR(o.BXMIN[0], 47.0f, 1e-4f);
  EXPECT_NEAR(o.BYMAX[0], 0.0f, 1e-4f);
  EXPECT_NEAR(o.GRMAX[0][0], 3.0f, 1e-5f);
  EXPECT_NEAR(o.GRMAX[0][1], 0.0f, 1e-5f);
  EXPECT_NEAR(o.GRMIN[0][0], -3.0f, 1e-5f);
  EXPECT_NEAR(o.GRMAX[0][3], 0.001f * 9.0f, 1e-6f);
  EXPECT_NEAR(o.YAWMAX[0], 0.03f, 1e-6f);
  EXPECT_NEAR(o.YAWMIN[0], -0.03f, 1e-6f);
  EXPECT_NEAR(x.YAW, 0.03f, 1e-6f);
  for (const float* p : {o.GXMAXQ[0], o.GXMINQ[0], o.GYMAXQ[0], o.GYMINQ[0]}) {
    EXPECT_TRUE(std::fabs(p[0] - 53.0f) < 1e-3f || std::fabs(p[0] - 47.0f) < 1e-3f);
    EXPECT_NEAR(p[3], 0.001f * (p[0] * p[0] + p[1] * p[1]), 1e-3f);
  }
  // Legacy: the x pair takes the corner with the smaller global x first.
  level_turnaround_points(1, true, s, x);
  EXPECT_NEAR(o.GXMAXQ[0][0], 47.0f, 1e-4f);
  EXPECT_NEAR(o.GXMINQ[0][0], 53.0f, 1e-4f);
  // Heading the other way, the vessel's x axis points at the origin: the
  // largest x component of the vector to the origin is at the farther
  // corner, yet the legacy rule still puts the smaller global x first.
  equilb().VESANG = 3.1415927f;
  x = LevelExtremes{};
  level_extremes(1, EnvelopePath::kTensionLeg, false, 1.0f, x);
  level_turnaround_points(1, false, s, x);
  EXPECT_NEAR(o.GXMAXQ[0][0], 53.0f, 1e-4f);
  EnvelopeSetup legacy;
  envelope_setup(true, legacy);
  x = LevelExtremes{};
  level_extremes(1, EnvelopePath::kTensionLeg, true, 1.0f, x);
  level_turnaround_points(1, true, legacy, x);
  EXPECT_NEAR(o.GXMAXQ[0][0], 47.0f, 1e-4f);
  EXPECT_NEAR(o.GXMINQ[0][0], 53.0f, 1e-4f);
  EXPECT_NEAR(o.GXMAXQ[0][2], o.YAWMIN[0], 1e-6f);  // the minus-side corner's heading goes with it
}

// Legacy tension-leg set-down: the vertical mooring force change over the
// waterplane stiffness; with no lines the force is 0, so the set-down is
// -FZMREQ / (AWP * DWATRP); no waterplane stiffness gives 0.
TEST_F(EnvelopePoints, LegacyTensionLegSetDownFromTheVerticalForce) {
  tpcm().LEGTLP = 1;
  tpcm().NLINE[0] = 0;
  tpcm().NUMTAB() = 10;
  tpcm().AWP() = 100.0f;
  wavcom().DWATRP() = 1.025f;
  equilb().FZMREQ = -1000.0f;
  const float angle0 = tpcm().ANGDEP[0] = 45.0f;
  const float p[3] = {51.0f, 2.0f, 0.1f};
  EXPECT_FLOAT_EQ(legacy_tlp_set_down(p), 1000.0f / (100.0f * 1.025f));
  EXPECT_EQ(tpcm().ANGDEP[0], angle0);
  tpcm().AWP() = 0.0f;
  EXPECT_EQ(legacy_tlp_set_down(p), 0.0f);
  reset_wave_grid();
}

}  // namespace
