// The closing phases of the slow-drift analysis on the analysis context:
// a legacy spread mooring and the end after the time-domain deck.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "analysis/equilibrium.h"
#include "analysis/phase_table.h"
#include "envloads/load_hooks.h"
#include "lfreport/envelope_axes.h"
#include "lfreport/source_arrays.h"
#include "lowfreq/psd/response_psd.h"
#include "lowfreq/driver/closing_phases.h"
#include "lowfreq/qdynam_context.h"
#include "lowfreq/energy.h"
#include "session/case_record.h"
#include "support/console_fixture.h"
#include "sysutl/units.h"
#include "vessel/motion_stats.h"
#include "vessel/wave_grid.h"
#include "support/motion_refresh.h"

namespace {

class FinalPhasesTest : public qtest::ConsoleTest {
 protected:
  void SetUp() override {
    ConsoleTest::SetUp();
    reset_case_record();
    reset_equilibrium();
    reset_energy();
    reset_motion_stats();
    reset_wave_grid();
    reset_qdynam_context();
    TPCM& t = tpcm();
    t.EDUNIT = 6;
    t.DURATN = 3.0f;
    EquilbRecord& e = equilb();
    const float w = 6.2831855f / 100.0f;
    e.SGSTUF[1] = e.SWSTUF[1] = e.YWSTUF[1] = w;
    e.SGSTUF[13] = e.SWSTUF[13] = e.YWSTUF[13] = 1.0f;
    e.FXENV = 2.0f;
    e.FYENV = 1.0f;
    e.MODE_ROT_ANG = 0.5f;
  }
  void TearDown() override {
    install_analysis_phases(AnalysisPhases{});
    ConsoleTest::TearDown();
  }
};

TEST_F(FinalPhasesTest, LegacyCaseHasNoModeRecordsFreshPeriodsAndIdentityFrame) {
  TPCM& t = tpcm();
  t.LEGACY_ID = 1;
  t.SIMTYP = 14;
  t.WriteAuxDatFiles() = 1;
  t.CMPUTR = 5;
  std::filesystem::create_directory("td_aux");
  ASSERT_EQ(qio::open_unit(123, "td_aux/Mode_Vis_Dat.kvsm", qio::Form::Text, qio::Mode::Write), 0);
  int decks = 0;
  AnalysisPhases ph;
  ph.WRITE_KIVRA_DATA = [&](const KivraDeckArgs&) { ++decks; };
  install_analysis_phases(ph);
  answers("\n");
  ergcom().PENFUN[10] = 5.0f;

  QdynamContext& c = qdynam_context();
  c.NOT_LEGACY = false;
  c.SPREAD = true;
  EXPECT_FALSE(slowdrift_closing::periods_and_handoff());
  EXPECT_FALSE(slowdrift_closing::peak_factors());
  EXPECT_FALSE(slowdrift_closing::extreme_excursions());
  qio::close_unit(123);

  EXPECT_EQ(qtest::slurp("td_aux/Mode_Vis_Dat.kvsm"), "");
  EXPECT_FALSE(std::filesystem::exists("LF_SpecDat.qrpt"));
  const EquilbRecord& e = equilb();
  EXPECT_NEAR(e.SGSTUF[0], 100.0f, 1e-3);
  EXPECT_NEAR(e.YWSTUF[0], 100.0f, 1e-3);
  EXPECT_EQ(e.ROTSPR[0][0], 1.0f);
  EXPECT_EQ(e.ROTSPR[1][0], 0.0f);
  EXPECT_EQ(e.ROTSPR[0][1], 0.0f);
  EXPECT_EQ(e.ROTSPR[1][1], 1.0f);
  EXPECT_EQ(decks, 1);
  EXPECT_NE(screen().find(" ++> Warning: FENRath and Quelda mooring & line tension maps only approximately"),
            std::string::npos);
  // Peak factors of the three modes with their sides.
  for (const float* g : {e.SGSTUF, e.SWSTUF, e.YWSTUF}) {
    EXPECT_NEAR(g[20], 3.0601f, 5e-5);
    EXPECT_NEAR(g[26], 3.6425f, 5e-5);
    EXPECT_NEAR(g[36], 3.6425f, 5e-5);
    EXPECT_EQ(g[37], 1.0f);
  }
  // A spread tension-leg platform keeps its energy functions.
  EXPECT_EQ(ergcom().PENFUN[10], 5.0f);
}

TEST_F(FinalPhasesTest, NoEquilibriumEndsAfterTheDeck) {
  TPCM& t = tpcm();
  t.LEGACY_ID = 1;
  t.SIMTYP = 12;
  t.WriteAuxDatFiles() = 1;
  t.CMPUTR = 5;
  t.noEquil = 1;
  AnalysisPhases ph;
  ph.WRITE_KIVRA_DATA = [](const KivraDeckArgs&) {};
  install_analysis_phases(ph);
  qdynam_context().NOT_LEGACY = false;
  EXPECT_TRUE(slowdrift_closing::periods_and_handoff());
}

using qtest::no_refresh;

// A spread mooring of a decoupled system (current model): r, p and yaw with
// natural frequencies sqrt(0.5), 1 and 2 rad/s, damping ratios 0.2, 0.3, 0.3.
void set_decoupled_spread(QdynamContext& c) {
  c.NOT_LEGACY = true;
  c.SPREAD = true;
  c.cosQ_m = 1.0f;
  c.sinQ_m = 0.0f;
  c.My_m = c.Mr_m = c.Mp_m = 1.0f;
  c.wr2_m = 0.5f;
  c.wp2_m = 1.0f;
  c.wphi2_m = 4.0f;
  c.gamR_m = 0.2f;
  c.gamP_m = 0.3f;
  c.gamPHI_m = 0.3f;
  c.alpha_fac_m = 1.0f;
  const float R0[3] = {std::sqrt(0.5f), 1.0f, 2.0f};
  for (int i = 0; i < 3; ++i) c.CFREQS0[i] = c.RFREQS0[i] = R0[i];
  c.wp0_m = 0.05f;
  c.r0_m2 = 100.0f;
  c.Frs_m = c.Fps_m = c.Fzs_m = 1.0f;
}

// Current model, spread mooring of a decoupled system driven by auxiliary
// force 1 along r: the damped surge mode's net damping is the closed form
// gamma / omega, its variance the integrated single-mode spectrum, and the
// spectra table is written.
TEST_F(FinalPhasesTest, CurrentModelDampedModesSpectraAndVariances) {
  const envl::MotionRefresh old = envl::bind_motion_refresh(&no_refresh);
  lowfreq::bind_spectra_projection(&GET_ENV_F_ARRAYS, &XY_SIG_ROT2);
  TPCM& t = tpcm();
  t.SIMTYP = 12;
  t.CMPUTR = 5;
  t.NWP = 30;
  t.AUXFRC() = 1;
  ergcom().REQLIB = 10.0f;
  QdynamContext& c = qdynam_context();
  set_decoupled_spread(c);
  c.CU[0][0] = 1.0f;
  slowdrift_closing::damped_modes_and_spectra();
  slowdrift_closing::mode_results();
  envl::bind_motion_refresh(old);
  lowfreq::bind_spectra_projection(nullptr, nullptr);

  EXPECT_NEAR(c.FINAL.MODE_DAMP[0], 0.2 / std::sqrt(0.5), 1e-4);
  EXPECT_NEAR(c.FINAL.DELTA_W, 6.0f, 1e-5);
  const double h = 6.0 / 90.0;
  double simpson = 0;
  for (int k = 0; k <= 90; ++k) {
    const double W = k * h, re = 0.5 - W * W, im = 0.2 * W;
    simpson += (k == 0 || k == 90 ? 1 : (k % 2 ? 4 : 2)) / (re * re + im * im);
  }
  simpson *= h / 3.0;
  const EquilbRecord& e = equilb();
  EXPECT_NEAR(e.SGSTUF[13], simpson * 0.05 * 100.0, 1e-3 * simpson * 5.0);  // VARTOT
  EXPECT_EQ(e.SGSTUF[30], e.SGSTUF[13]);                                    // VR1UF1 is the whole of it
  EXPECT_NEAR(e.SWSTUF[13], 0.0, 1e-6);
  const std::string table = qtest::slurp("LF_SpecDat.qrpt");
  EXPECT_EQ(std::count(table.begin(), table.end(), '\n'), 93);
}

// A ship's damping split on a decoupled system: each mode's total damping is
// shared over the sixteen sources in proportion to the source's coefficient
// along the mode over the mode's mass and natural frequency, scaled so that
// the shares add up to the total; the positioning share goes into the case
// record in percent, the square-law shares into their own members.
TEST_F(FinalPhasesTest, ShipSharesEachModesDampingOverItsSources) {
  const envl::MotionRefresh old = envl::bind_motion_refresh(&no_refresh);
  lowfreq::bind_spectra_projection(&GET_ENV_F_ARRAYS, &XY_SIG_ROT2);
  TPCM& t = tpcm();
  t.SIMTYP = 12;
  t.CMPUTR = 3;
  t.NWP = 30;
  t.VESTYP() = 1;
  t.DPXDMP() = t.DPYDMP() = t.DPADMP() = 99.0f;
  ergcom().REQLIB = 10.0f;
  EquilbRecord& e = equilb();
  const float M[3] = {2.0f, 3.0f, 500.0f};  // surge and sway masses, yaw inertia
  e.SGSTUF[22] = M[0];
  e.SWSTUF[22] = M[1];
  e.YWSTUF[22] = M[2];
  QdynamContext& c = qdynam_context();
  set_decoupled_spread(c);
  const float* R0 = c.RFREQS0;
  // Coefficients of sources 1..14 with a different pattern along each mode,
  // sized so that their energy-weighted sums lie near the totals.
  const double W[3] = {0.05 * R0[0], 0.05 * R0[1], 0.05 * R0[2]};
  const double total_guess[3] = {0.2 / std::sqrt(0.5), 0.3, 0.15};
  double C[3][14], Ctot[3] = {};
  for (int k = 1; k <= 14; ++k) {
    C[0][k - 1] = k;
    C[1][k - 1] = 15 - k;
    C[2][k - 1] = k * k;
    for (int m = 0; m < 3; ++m) Ctot[m] += C[m][k - 1];
  }
  const double sq_line[3] = {0.3, 0.2, 0.1}, sq_hull[3] = {0.1, 0.2, 0.3};  // parts of each mode's total
  const double E[3] = {2.5, 3.5, M[2]};                                      // equivalent masses
  for (int m = 0; m < 3; ++m) {
    const double scale = 0.4 * total_guess[m] * M[m] * W[m] / Ctot[m];
    for (int k = 0; k < 14; ++k) {
      C[m][k] *= scale;
      c.ENV_CDAMP[k][m] = static_cast<float>(C[m][k]);
    }
    Ctot[m] *= scale;
    c.ENV_CDAMP[14][m] = static_cast<float>(sq_line[m] * total_guess[m] * E[m] * W[m]);
    c.ENV_CDAMP[15][m] = static_cast<float>(sq_hull[m] * total_guess[m] * E[m] * W[m]);
  }
  c.Cx_m = static_cast<float>(Ctot[0]);
  c.Cy_m = static_cast<float>(Ctot[1]);
  c.Cz_m = static_cast<float>(Ctot[2]);
  c.EQ_MASS_MODE1 = static_cast<float>(E[0]);
  c.EQ_MASS_MODE2 = static_cast<float>(E[1]);
  answers("\n\n\n");
  slowdrift_closing::damped_modes_and_spectra();
  slowdrift_closing::mode_results();
  envl::bind_motion_refresh(old);
  lowfreq::bind_spectra_projection(nullptr, nullptr);

  EXPECT_NEAR(c.FINAL.MODE_DAMP[0], 0.2 / std::sqrt(0.5), 1e-4);
  // Group element of source k (1..13) in a mode's group (1-based).
  const int slot[13] = {3, 4, 5, 6, 8, 7, 9, 42, 43, 22, 28, 29, 30};
  const float* G[3] = {e.SGSTUF, e.SWSTUF, e.YWSTUF};
  const float dp[3] = {t.DPXDMP(), t.DPYDMP(), t.DPADMP()};
  for (int m = 0; m < 3; ++m) {
    const double T = c.FINAL.MODE_DAMP[m];
    const double line = c.ENV_CDAMP[14][m] / (E[m] * W[m]), hull = c.ENV_CDAMP[15][m] / (E[m] * W[m]);
    const double S = line + hull + Ctot[m] / (M[m] * W[m]);
    const double R = T / S;
    double sum = 0;
    for (int k = 1; k <= 13; ++k) {
      const double share = R * C[m][k - 1] / (M[m] * W[m]);
      EXPECT_NEAR(G[m][slot[k - 1] - 1], share, 1e-4 * T) << "mode " << m + 1 << " source " << k;
      sum += G[m][slot[k - 1] - 1];
    }
    EXPECT_NEAR(dp[m], 50.0 * R * C[m][13] / (M[m] * W[m]), 5e-3 * T) << m;
    sum += dp[m] / 50.0;
    EXPECT_NEAR(G[m][11], R * line, 1e-4 * T) << m;           // square-law share of the lines
    EXPECT_NEAR(G[m][10], R * (line + hull), 1e-4 * T) << m;  // square-law share
    EXPECT_NEAR(G[m][12], T, 1e-6) << m;                      // effective total
    EXPECT_NEAR(G[m][9], T - R * (line + hull), 1e-4 * T) << m;  // linear total
    sum += G[m][10];
    EXPECT_NEAR(sum, T, 1e-4 * T) << m;  // the shares add up to the total
  }
}

}  // namespace
