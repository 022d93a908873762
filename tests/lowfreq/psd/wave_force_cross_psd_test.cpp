// Cross-spectra of the slowly varying wave forces: plane structure, the
// legacy drag switch, the series protocol and the magnitude of the
// relative-motion entries.
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <complex>
#include <cstring>

#include "analysis/equilibrium.h"
#include "envloads/load_hooks.h"
#include "envloads/run_context.h"
#include "envloads/sines.h"
#include "lowfreq/modes/det_poly.h"
#include "lowfreq/slow_drift_model.h"
#include "lowfreq/psd/response_psd.h"
#include "lowfreq/psd/wave_force_cross_psd.h"
#include "session/case_record.h"
#include "vessel/motion_stats.h"
#include "vessel/wave_grid.h"
#include "vexnal/waves.h"
#include "support/motion_refresh.h"

namespace {

// Feeds WAVE_XSPEC a hull, a sea and motion data through the global records. SetUp resets those
// records and fills them in dependency order: depth and gravity first, then wave numbers and
// densities, then the bow geometry and the motion arrays. Tests change single fields afterwards
// and compare the planes that run() leaves in X, D and XC.
class WaveXspecTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_case_record();
    reset_wave_grid();
    reset_equilibrium();
    reset_motion_stats();
    envl::reset_envloads_run();
    TPCM& t = tpcm();
    t.NWP = 60;
    t.DEPTH = 300.0f;
    t.NUNTS = 1;
    t.EDUNIT = 6;
    t.SIMTYP = 15;
    t.ISPM = 5;
    t.LWL() = 300.0f;
    t.BWL() = 50.0f;
    t.DRAFT() = 18.0f;
    t.DWATR = 1025.0f;
    t.WPITCH() = 0.5f;
    t.WVFCX() = t.WVFCY() = t.WVFCM() = 1.0f;
    t.XCURNTDN() = t.XCURNTUP() = t.YCURNTDN() = 1.0f;
    t.MUNKFAC1() = 1.0f;
    t.VESTYP() = 1;
    // The same code goes into three 4-bit fields, giving 0x666 here and 0x333 below.
    t.LWVCOF() = 6 | (6 << 4) | (6 << 8);
    t.LCBARG() = 3 | (3 << 4) | (3 << 8);
    t.XCURAR() = 900.0f;
    t.YCURAR() = 5400.0f;
    t.CURFAC() = 1.0f;
    t.VWDFAC() = 1.0f;
    t.VWDRGFC() = 1.0f;
    WavcomRecord& wc = wavcom();
    wc.G = 9.8f;
    wc.DT = 0.25f;
    const float s = std::sqrt(t.DEPTH / wc.G);
    for (int i = 0; i < t.NWP; ++i) {
      // Periods run from 4 to 18.75 in steps of 0.25, so the frequencies fall as the index rises.
      t.T[i] = 4.0f + 0.25f * static_cast<float>(i);
      wc.W[i] = 6.2831855f / t.T[i];
      wc.W2[i] = wc.W[i] * wc.W[i];
      float kh = 0.0f;
      // WAVVEC works on the dimensionless frequency w sqrt(depth / g) and returns wave number
      // times depth, hence the division by the depth afterwards.
      WAVVEC(wc.W[i] * s, kh);
      wc.WVK[i] = kh / t.DEPTH;
      const float w = wc.W[i];
      psd[i] = 0.3125f * 36.0f * 0.2f / std::pow(w, 5.0f) * std::exp(-1.25f * 0.2f / std::pow(w, 4.0f));
    }
    EquilbRecord& e = equilb();
    e.BOWANG = e.STRNAN = std::asin(0.6f);
    // A sine of 0.6 gives a cotangent of 4/3, so with a beam-length ratio of 1/6 LEFRT2 is 1 -
    // 0.2222 = 0.7778 and BOWARM is (1 - 0.1111) / 2 = 0.4444. These must stay consistent with LWL
    // and BWL above.
    e.COTBOW = e.COTSTN = 1.0f / std::tan(e.BOWANG);
    e.BLRAT0 = 50.0f / 300.0f;
    e.LEFRT2 = 1.0f - e.COTBOW * e.BLRAT0;
    e.BOWARM = e.STRNRM = (1.0f - e.BLRAT0 * e.COTBOW / 2.0f) / 2.0f;
    PascomRecord& p = pascom();
    p.MENWLX = p.MENWLY = 20.0f;
    for (auto& col : p.RLRAOH2)
      for (float& v : col) v = 0.8f;
    for (int i = 0; i < 100; ++i) {
      p.RLRAO2[0][i] = 0.5f;
      p.FDRGLAT[0][i] = 0.7f;
      p.MDRGLAT[0][i] = 40.0f;
    }
    // Depth over draft, to be changed together with DEPTH and DRAFT.
    SINES.HOVERD = 300.0f / 18.0f;
  }
  // X and D are replaced by the spectra at frequency wc, while XC keeps a running sum. The caller
  // sets first to true to begin a series, and the call turns it false for the frequencies that
  // follow.
  void run(float wc, bool& first) {
    WAVE_XSPEC(0.6f, std::span<const float>(psd, 100), wc, 1, X, D, XC, DC, first);
  }
  float psd[100] = {};
  CrossSpec3 X = {}, D = {}, XC = {}, DC = {};
};

TEST_F(WaveXspecTest, PlanesAreSymmetricAndTheSeriesAddsUp) {
  bool first = true;
  run(0.02f, first);
  EXPECT_FALSE(first);
  // Guards against a result of nothing but zeros, which would satisfy the symmetry checks.
  bool any = false;
  for (int k = 0; k < 2; ++k)
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) {
        EXPECT_NEAR(X[k][j][i], X[k][i][j], 1e-5f * (std::fabs(X[k][i][j]) + 1e-20f));
        any = any || X[k][j][i] != 0.0f;
      }
  EXPECT_TRUE(any);
  for (int i = 0; i < 3; ++i) {
    EXPECT_GE(X[0][i][i], 0.0f);  // auto-spectra
    EXPECT_GE(X[1][i][i], 0.0f);
    for (int j = 0; j < 3; ++j) {
      // D carries the drift part alone: equal to plane 1 of X, with the drag and drift-drag planes
      // at 0.
      EXPECT_EQ(D[0][j][i], X[0][j][i]);
      EXPECT_EQ(D[1][j][i], 0.0f);
      EXPECT_EQ(D[2][j][i], 0.0f);
    }
  }
  CrossSpec3 first_x;
  // The next run overwrites X, so the first spectrum is saved to check the running sum.
  std::memcpy(first_x, X, sizeof X);
  run(0.04f, first);
  for (int k = 0; k < 3; ++k)
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(XC[k][j][i], first_x[k][j][i] + X[k][j][i]);
}

TEST_F(WaveXspecTest, LegacyDragSwitchLeavesTheDriftOnly) {
  // Drag contributes to planes 2 and 3, so both must vanish, while plane 1 still equals the drift
  // spectrum in D.
  tpcm().LEGDRG = 1;
  bool first = true;
  run(0.02f, first);
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(X[1][j][i], 0.0f);
      EXPECT_EQ(X[2][j][i], 0.0f);
      EXPECT_EQ(X[0][j][i], D[0][j][i]);
    }
}

TEST_F(WaveXspecTest, RelativeMotionEntriesCountByMagnitude) {
  bool first = true;
  run(0.03f, first);
  CrossSpec3 pos;
  std::memcpy(pos, X, sizeof X);
  for (float& v : pascom().RLRAO2[0]) v = -v;
  for (float& v : pascom().MDRGLAT[0]) v = -v;
  // Begins a new series, so the reversed data go through the same path as the first run.
  first = true;
  run(0.03f, first);
  for (int k = 0; k < 3; ++k)
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(X[k][j][i], pos[k][j][i]);
        // Two infinities would compare equal, so finiteness is checked separately.
        EXPECT_TRUE(std::isfinite(X[k][j][i]));
      }
}

// The page-13 factors weigh the three planes of a general hull's cross
// spectra: the reflection (drift) factor VWDFAC the drift plane, the
// absorption (drag) factor VWDRGFC the drag plane, and the drift-drag plane
// by sqrt(VWDFAC VWDRGFC), the forces scaling by the roots of their
// densities' factors.  Against the same call with both factors 1.
TEST_F(WaveXspecTest, ReflectionAndDragFactorsWeighTheirPlanesAndTheCrossPlane) {
  bool first = true;
  run(0.02f, first);
  CrossSpec3 one, one_d;
  std::memcpy(one, X, sizeof X);
  std::memcpy(one_d, D, sizeof D);
  const double fr = 1.96, fa = 0.81;
  tpcm().VWDFAC() = static_cast<float>(fr);
  tpcm().VWDRGFC() = static_cast<float>(fa);
  first = true;
  run(0.02f, first);
  // The cross-plane factor is the product of the roots, 1.4 * 0.9 = 1.26.
  const double factor[3] = {fr, fa, std::sqrt(fr * fa)};  // drift, drag, drift-drag
  for (int k = 0; k < 3; ++k) {
    ASSERT_NE(one[k][0][0], 0.0f) << k;
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i) {
        // Off-diagonal entries can be small through cancellation, so the tolerance follows the
        // diagonal entries of the same row and column instead of the entry itself.
        const double scale = std::fabs(factor[k] * one[k][i][i]) + std::fabs(factor[k] * one[k][j][j]);
        EXPECT_NEAR(X[k][j][i], factor[k] * one[k][j][i], 1e-5 * scale + 1e-30) << k << " " << j << i;
      }
  }
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i)
      EXPECT_NEAR(D[0][j][i], fr * one_d[0][j][i], 1e-5 * fr * (std::fabs(one_d[0][i][i]) + std::fabs(one_d[0][j][j])))
          << j << i;
}

}  // namespace

namespace {

using qtest::no_refresh;

// The spectra run on a general hull prepares the sea's series once and
// evaluates it at every grid frequency: its cumulative sea cross-spectrum is
// the sum of the cross-spectra computed afresh at the 91 frequencies, and the
// swell's is left alone when the swell is off.
TEST_F(WaveXspecTest, SpectraRunAddsUpTheSeaCrossSpectraOfEveryFrequency) {
  const envl::MotionRefresh old = envl::bind_motion_refresh(&no_refresh);
  TPCM& t = tpcm();
  t.LRANDM = 1;
  t.SWHT[0] = 6.0f;
  t.SEAHDG[0] = 200.0f;
  for (int i = 0; i < 100; ++i) wavcom().WPSD[i] = psd[i];
  SlowDriftTerms T;
  T.cosQ_m = 1.0f;
  T.My_m = T.Mr_m = T.Mp_m = 1.0f;
  T.wr2_m = 1.0f;
  T.wphi2_m = 4.0f;
  T.gamR_m = T.gamP_m = T.gamPHI_m = 0.3f;
  T.alpha_fac_m = 1.0f;
  GetspecInputs in;
  // The determinant coefficients are derived from in.AA, so the matrix has to be loaded first.
  LOAD_AA_3D(T, in.AA);
  DET_COF_3D(std::span<std::complex<float>, 7>(in.DETCOFS), in.AA);
  in.DELTA_W = 3.0f;
  in.wp0_m = 0.05f;
  in.WPSD = in.SWLPSD = in.SWLPSD2 = std::span<const float>(psd, 100);
  in.r0_m2 = 1.0f;
  SourceVariances v{};
  CrossSpec3 cum = {}, swl = {};
  // A marker: with the swell off, GETSPEC must neither clear it nor add to it, although the swell
  // densities passed in are not zero.
  swl[1][2][0] = 5.0f;
  GETSPEC(in, v, cum, swl);
  // Restored before the first ASSERT, which could leave the test early; this fixture has no
  // TearDown to do it.
  envl::bind_motion_refresh(old);

  const float attack = t.SEAHDG[0] / 57.29578f - 0.0f + 3.1415927f;
  const float DW = in.DELTA_W / 90.0f;
  // Starting one step below zero makes the first pass W = 0 and the 91st W = 3. The frequency
  // handed over is 0.05 W, so it runs from 0 to 0.15.
  float W_I = -DW;
  bool first = true;
  for (int k = 0; k <= 90; ++k) {
    W_I = W_I + DW;
    WAVE_XSPEC(attack, std::span<const float>(psd, 100), in.wp0_m * W_I, 1, X, D, XC, DC, first);
  }
  double largest = 0;
  for (int p = 0; p < 3; ++p)
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i) largest = std::max(largest, double(std::fabs(XC[p][j][i])));
  ASSERT_GT(largest, 0.0);
  for (int p = 0; p < 3; ++p)
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i) {
        // The tolerance is relative to the largest sum, because entries that nearly cancel have no
        // useful relative accuracy of their own.
        EXPECT_NEAR(cum[p][j][i], XC[p][j][i], 1e-5 * largest) << p << j << i;
        EXPECT_EQ(swl[p][j][i], p == 1 && j == 2 && i == 0 ? 5.0f : 0.0f);
      }
  EXPECT_GT(v.F_WAV_VAR_R, 0.0f);
  EXPECT_GT(v.F_WVDRFT_VAR_R, 0.0f);
}

}  // namespace
