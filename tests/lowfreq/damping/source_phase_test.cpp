// The damping-and-excitation phase of the slow-drift analysis: sources in
// order, their switches, the totals and the damping table by source.
#include "lowfreq/damping/source_phase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <span>

#include "analysis/equilibrium.h"
#include "envloads/sines.h"
#include "hulls/semi/simcom.h"
#include "vessel/vessel_work.h"
#include "linestatics/line_tables.h"
#include "lowfreq/qdynam_context.h"
#include "session/case_record.h"
#include "support/console_fixture.h"
#include "vessel/motion_stats.h"
#include "vessel/wave_grid.h"

namespace {

float& slot(int mode, int k) {
  EquilbRecord& e = equilb();
  float* g[5] = {e.SGSTUF, e.SWSTUF, e.YWSTUF, e.RLSTUF, e.PTSTUF};
  return g[mode - 1][k - 1];
}

int g_ldamp_calls = 0;
void counting_line_damping(std::span<const float>, std::span<const float>, int IMOTN, float& GAMCOF, float& HAMCOF,
                           bool, int, int) {
  ++g_ldamp_calls;
  GAMCOF = 1000.0f * IMOTN;
  HAMCOF = 0.0f;
}

class SourcePhase : public qtest::ConsoleTest {
 protected:
  void SetUp() override {
    ConsoleTest::SetUp();
    reset_case_record();
    reset_equilibrium();
    reset_motion_stats();
    reset_wave_grid();
    reset_sines();
    reset_vessel_work();
    reset_semi_members();
    reset_qdynam_context();
    set_line_damping(&counting_line_damping);
    g_ldamp_calls = 0;
    TPCM& t = tpcm();
    t.EDUNIT = 6;
    t.SIMTYP = 14;
    t.LEGTLP = 1;
    t.NUNTS = 1;
    t.VESTYP() = 1;
    t.LWL() = 200.0f;
    t.BWL() = 40.0f;
    EquilbRecord& e = equilb();
    e.WSCALE = 1.0f;
    e.VESANG = 0.2f;
    e.GOFANG = 0.5f;
    const float w[3] = {0.05f, 0.04f, 0.06f}, m[3] = {1.0e5f, 1.2e5f, 3.0e8f};
    for (int k = 1; k <= 3; ++k) {
      slot(k, 2) = w[k - 1];
      slot(k, 23) = m[k - 1];
    }
    modal_masses();
    qdynam_context().KTSCNV = 0.5142f;
  }
  // The mass coefficients and turned masses of the modal frame.
  static void modal_masses() {
    QdynamContext& q = qdynam_context();
    q.CMSRG_m = 0.1f;
    q.CMSWY_m = 0.8f;
    q.EMSURG_R = 1.0e5f;
    q.EMASSW_R = 1.2e5f;
  }
  void TearDown() override {
    set_line_damping(nullptr);
    ConsoleTest::TearDown();
  }
};

TEST_F(SourcePhase, StillWaterAloneGivesTotalsEqualToItsFactorsAndNoVariance) {
  source_damping_phase();
  EXPECT_NE(screen().find(" >>> Computing low-frequency damping and excitation..."), std::string::npos);
  for (int m = 1; m <= 3; ++m) {
    EXPECT_GT(slot(m, 3), 0.0f) << m;
    EXPECT_EQ(slot(m, 10), slot(m, 3)) << m;  // GAMTOT .. GMTOT3
    for (int k : {4, 5, 6, 7, 8, 9, 22, 28, 29, 30, 42, 43}) EXPECT_EQ(slot(m, k), 0.0f) << m << " " << k;
    for (int k : {15, 16, 17, 18, 19, 20, 31, 32, 33, 44, 45}) EXPECT_EQ(slot(m, k), 0.0f) << m << " " << k;
  }
  EXPECT_EQ(slot(4, 10), 0.0f);
  EXPECT_EQ(slot(5, 10), 0.0f);
  EXPECT_EQ(g_ldamp_calls, 0);  // no seas: no line damping
  // Coefficients from the factors with the unturned masses; multipliers
  // 2 / (M w).
  const QdynamContext& q = qdynam_context();
  EXPECT_FLOAT_EQ(q.CXStw(), slot(1, 3) * 1.0e5f * 0.05f);
  EXPECT_FLOAT_EQ(q.CZStw(), slot(3, 3) * 3.0e8f * 0.06f);
  EXPECT_FLOAT_EQ(slot(1, 24), 2.0f / (1.0e5f * 0.05f));
  EXPECT_FLOAT_EQ(slot(3, 24), 2.0f / (3.0e8f * 0.06f));
  for (int s = 2; s <= 16; ++s)
    for (int c = 1; c <= 3; ++c) EXPECT_EQ(q.CDAMP(c, s), 0.0f);
  // Attack angles: heading / 57.295776 - VESANG + pi.
  EXPECT_FLOAT_EQ(equilb().SWIND_ATTACK, 0.0f - 0.2f + 3.1415927f);
}

TEST_F(SourcePhase, ExcludedWaveDragZeroesTheDragSourcesOnly) {
  // A random sea with a mean drag force: the drag sources damp unless the
  // case excludes them.  No wave grid: the drift sources give zeros.
  TPCM& t = tpcm();
  t.LRANDM = 1;
  t.DEPTH = 1000.0f;
  t.NWP = 3;  // a grid with a zero spectrum: no drift
  for (int i = 0; i < 3; ++i) wavcom().W[i] = 0.3f * (i + 1);
  wavcom().SWH = 3.0f;
  wavcom().G = 9.8f;
  wavcom().WPK = 0.6283185f;
  wavcom().WKPK = 0.6283185f * 0.6283185f / 9.8f;
  equilb().SXWVDG = 100.0f;
  equilb().SYWVDG = 20.0f;
  t.VESTYP() = 5;
  t.LWVCOF() = 0x333;  // a built-in drift model
  for (int legdrg : {0, 1}) {
    t.LEGDRG = legdrg;
    reset_qdynam_context();
    modal_masses();
    try { source_damping_phase(); } catch (const qio::ProgramStop& s) { FAIL() << s.status << screen() << errors(); }
    const QdynamContext& q = qdynam_context();
    if (legdrg == 0) {
      EXPECT_GT(slot(1, 8), 0.0f);  // GMWDG
      EXPECT_GT(q.CXWavA(), 0.0f);
      EXPECT_NE(q.FT1WVD, 0.0f);
    } else {
      for (int m = 1; m <= 5; ++m) {
        EXPECT_EQ(slot(m, 8), 0.0f);
        EXPECT_EQ(slot(m, 19), 0.0f);
      }
      EXPECT_EQ(q.CXWavA(), 0.0f);
      EXPECT_EQ(q.FT1WVD, 0.0f);
      EXPECT_EQ(q.FT2WVD, 0.0f);
    }
    // Random seas on: the lines damp, three modes in each of two passes.
    EXPECT_EQ(g_ldamp_calls, 6);
    g_ldamp_calls = 0;
    // The totals hold still water, drag and lines.
    const float lines1 = 0.0005f * slot(1, 24) * 1000.0f;
    EXPECT_FLOAT_EQ(slot(1, 22), lines1);
    EXPECT_NEAR(slot(1, 10), slot(1, 3) + slot(1, 6) + slot(1, 8) + lines1, 1e-6f * slot(1, 10));
    EXPECT_FLOAT_EQ(q.CXMrln(), 1.0f);
    EXPECT_FLOAT_EQ(q.CZMrln(), 3.0f);
  }
}

TEST_F(SourcePhase, LegacyModelKeepsNoCoefficientsBySource) {
  QdynamContext& q = qdynam_context();
  q.NOT_LEGACY = false;
  q.LEGACY = true;
  tpcm().LSWELL = 1;
  source_damping_phase();
  EXPECT_GT(slot(1, 3), 0.0f);
  for (int s = 1; s <= 16; ++s)
    for (int c = 1; c <= 3; ++c) EXPECT_EQ(q.CDAMP(c, s), 0.0f) << s;
  EXPECT_EQ(g_ldamp_calls, 3);  // one pass
}

TEST_F(SourcePhase, SparStartsRollAndPitchTotalsAtItsHullFactors) {
  TPCM& t = tpcm();
  t.SIMTYP = 17;
  slot(4, 2) = 0.2f;  // WROLL
  slot(5, 2) = 0.25f;  // WPTCH
  wavcom().RHOWTR = 2.0f;
  himem().ROLI = 1.0e6f;
  himem().PTCHI = 2.0e6f;
  simcom().GAMRL = 0.02f;
  simcom().GAMPT = 0.03f;
  for (bool legacy : {false, true}) {
    reset_qdynam_context();
    QdynamContext& q = qdynam_context();
    q.NOT_LEGACY = !legacy;
    q.LEGACY = legacy;
    modal_masses();
    source_damping_phase();
    EXPECT_EQ(slot(4, 10), 0.02f);
    EXPECT_EQ(slot(5, 10), 0.03f);
    EXPECT_FLOAT_EQ(slot(4, 1), 6.2831855f / 0.2f);  // TROLL
    EXPECT_FLOAT_EQ(slot(4, 23), 2.0e6f);             // EMI4
    EXPECT_FLOAT_EQ(slot(5, 24), 2.0f / (4.0e6f * 0.25f));
    EXPECT_FLOAT_EQ(q.CRStw(), 0.02f * 2.0e6f * 0.2f);
    EXPECT_FLOAT_EQ(q.CPStw(), 0.03f * 4.0e6f * 0.25f);
    EXPECT_FLOAT_EQ(q.ROLCST, 2.0e6f * 2.0e6f * 0.2f * 0.2f * 0.2f);
  }
}

TEST_F(SourcePhase, AnAuxiliaryForceThatIsOffBetweenTwoActiveOnesStaysZero) {
  TPCM& t = tpcm();
  t.AUXFRC() = 1;
  t.AXFC3() = 1;
  t.CRDSYS() = 1;
  t.CRDS3() = 1;
  t.XVFRC() = 1.0f;
  t.XVFRC3() = 1.0f;
  t.FEXDP1() = 3.0f;
  t.FEXDP3() = 5.0f;
  t.FEXDP2() = 7.0f;  // not read: force 2 is off
  source_damping_phase();
  const QdynamContext& q = qdynam_context();
  EXPECT_EQ(q.CXUs_1(), 3.0f);
  EXPECT_EQ(q.CXUs_2(), 0.0f);
  EXPECT_EQ(q.CXUs_3(), 5.0f);
  EXPECT_FLOAT_EQ(slot(1, 28), 0.5f * slot(1, 24) * 3.0f);  // GM1UF1
  EXPECT_EQ(slot(1, 29), 0.0f);                              // GM1UF2
  EXPECT_FLOAT_EQ(slot(1, 30), 0.5f * slot(1, 24) * 5.0f);  // GM1UF3
  EXPECT_FLOAT_EQ(slot(1, 10), slot(1, 3) + slot(1, 28) + slot(1, 30));
}

TEST_F(SourcePhase, DensitiesComeFromTheEnteredCurrentLevel) {
  // Band-limited current spectrum with the surge frequency above its cut-off:
  // the surge density is 0, the sway and yaw ones keep the entered level.
  TPCM& t = tpcm();
  t.LCURNT = 1;
  t.CURSPD = 2.0f;
  t.CURTYP = 3;
  t.CURDEN = 0.7f;
  t.LCBARG() = 0x333;
  t.XCURAR() = 100.0f;
  t.YCURAR() = 400.0f;
  slot(1, 2) = 0.2f;
  SINES.CURCOF = 0.5f;
  equilb().SXCUR = 50.0f;
  equilb().SYCUR = 10.0f;
  source_damping_phase();
  EXPECT_EQ(t.CURDEN, 0.0f);
  EXPECT_EQ(t.CURDNY, 0.7f);
  EXPECT_EQ(t.CURDNZ, 0.7f);
  EXPECT_EQ(qdynam_context().CURDEN_LEVEL, 0.7f);
}

}  // namespace
