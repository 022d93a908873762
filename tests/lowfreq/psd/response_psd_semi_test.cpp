// The low-frequency response spectra of a four-column platform (a
// semisubmersible-like hull) on a decoupled system: the r response is the
// member-drag force spectrum S_11 over |A11(W)|^2, the force spectrum taken
// at the surge natural frequency for the whole grid (old integration) or at
// every grid frequency (new integration); no yaw response; the general
// hull's cumulative arrays are left alone.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <sstream>
#include <string>

#include "../../envloads/drift_fixture.h"
#include "analysis/equilibrium.h"
#include "decoupled_system.h"
#include "envloads/current_profile.h"
#include "envloads/load_hooks.h"
#include "envloads/wave_drag.h"
#include "hulls/semi/simcom.h"
#include "lfreport/envelope_axes.h"
#include "lfreport/source_arrays.h"
#include "vessel/psdpek.h"
#include "lowfreq/modes/det_poly.h"
#include "lowfreq/slow_drift_model.h"
#include "lowfreq/psd/response_psd.h"
#include "sysutl/files.h"
#include "sysutl/units.h"
#include "support/motion_refresh.h"

namespace {

using qtest::no_refresh;

class GetspecSemi : public drifttest::DriftCase {
 protected:
  float psd[100] = {};
  envl::SpectrumPeak old_peak = nullptr;
  envl::MotionRefresh old_refresh = nullptr;
  GetspecInputs in;

  void SetUp() override {
    DriftCase::SetUp();
    old_peak = envl::bind_spectrum_peak(&PSDPEK);
    old_refresh = envl::bind_motion_refresh(&no_refresh);
    four_column_hull();
    TPCM& t = tpcm();
    CURPROF = CurprofRecord{};
    CURPROF.NCURNTPF = 2;
    CURPROF.DPTHIPF[0] = 500.0f;
    CURPROF.DPTHIPF[1] = 1000.0f;
    // Pierson-Moskowitz sea, Hs 4 m, Tp 10 s, 30 degrees off the bow.
    const double wp = 2 * drifttest::kPi / 10.0, hs = 4.0;
    for (int i = 0; i < 99; ++i) {
      const double w = wavcom().W[i];
      psd[i] = static_cast<float>(5.0 / 16.0 * hs * hs * std::pow(wp, 4) / std::pow(w, 5) *
                                  std::exp(-1.25 * std::pow(wp / w, 4)));
    }
    t.LRANDM = 1;
    t.SWHT[0] = 4.0f;
    t.SEAHDG[0] = 150.0f;

    // Decoupled r, p, yaw: r with unit natural frequency and gamma 0.2.
    spectest::load_decoupled_system(in);
    in.WSURG = 0.05f;  // the r mode's natural frequency in rad/s
    in.WPSD = std::span<const float>(psd, 100);
    in.SWLPSD = in.SWLPSD2 = std::span<const float>(psd, 100);
    in.r0_m2 = 1.0f;
  }
  void TearDown() override {
    envl::bind_spectrum_peak(old_peak);
    envl::bind_motion_refresh(old_refresh);
    reset_semi_members();
    DriftCase::TearDown();
  }
  static double inv_a11(double W) {
    const double re = 1.0 - W * W, im = 0.2 * W;
    return 1.0 / (re * re + im * im);
  }
  static double inv_a22(double W) {
    const double re = 1.0 - W * W, im = 0.3 * W;
    return 1.0 / (re * re + im * im);
  }
  // S_22 of the total array of the member model at WC.
  double s22(float WC) {
    const float attack = tpcm().SEAHDG[0] / 57.29578f - 0.0f + 3.1415927f;
    envl::CrossSpectra a, ac, d, dc;
    float fd = 0, fr = 0;
    DRAGF_SEMI(2, 1, attack, std::span<const float>(psd, 100), WC, fd, fr, 1, a, ac, d, dc, true);
    return double(a[0][1][1]) + a[1][1][1] + a[2][1][1] + 2.0 * (double(a[3][1][1]) + a[4][1][1] + a[5][1][1]);
  }
  // S_11 of the total and of the drift arrays of the member model at WC.
  std::pair<double, double> s11(float WC) {
    const float attack = tpcm().SEAHDG[0] / 57.29578f - 0.0f + 3.1415927f;
    envl::CrossSpectra a, ac, d, dc;
    float fd = 0, fr = 0;
    DRAGF_SEMI(2, 1, attack, std::span<const float>(psd, 100), WC, fd, fr, 1, a, ac, d, dc, true);
    auto sum = [](const envl::CrossSpectra& x) {
      return double(x[0][0][0]) + x[1][0][0] + x[2][0][0] + 2.0 * (double(x[3][0][0]) + x[4][0][0] + x[5][0][0]);
    };
    return {sum(a), sum(d)};
  }
  static double weight(int k) { return k == 0 || k == 90 ? 1.0 : (k % 2 ? 4.0 : 2.0); }
};

TEST_F(GetspecSemi, OldIntegrationTakesTheForceSpectrumAtTheSurgeFrequency) {
  SourceVariances v{};
  CrossSpec3 wc, sc;
  for (auto* a : {&wc, &sc})
    for (auto& p : *a)
      for (auto& r : p)
        for (float& x : r) x = 7.0f;
  GETSPEC(in, v, wc, sc);

  const auto [S, D] = s11(in.WSURG);
  ASSERT_GT(S, 0.0);
  ASSERT_GT(D, 0.0);
  const double h = 3.0 / 90.0;
  double simpson = 0;
  for (int k = 0; k <= 90; ++k) simpson += weight(k) * inv_a11(k * h);
  simpson *= h / 3.0;
  EXPECT_NEAR(v.F_WAV_VAR_R, S * simpson, 1e-3 * S * simpson);
  EXPECT_NEAR(v.F_WVDRFT_VAR_R, D * simpson, 1e-3 * D * simpson);
  EXPECT_EQ(v.F_WAV_VAR_Z, 0.0f);
  EXPECT_EQ(v.F_WVDRFT_VAR_Z, 0.0f);
  // p is decoupled too: S_22 over |A22|^2, the p equation normalised to a unit natural frequency.
  const double S22 = s22(in.WSURG);
  ASSERT_GT(S22, 0.0);
  double simpson_p = 0;
  for (int k = 0; k <= 90; ++k) simpson_p += weight(k) * inv_a22(k * h);
  simpson_p *= h / 3.0;
  EXPECT_NEAR(v.F_WAV_VAR_P, S22 * simpson_p, 1e-3 * S22 * simpson_p);
  EXPECT_EQ(v.F_SWL_VAR_R, 0.0f);
  for (auto* x : {&wc, &sc})
    for (auto& p : *x)
      for (auto& r : p)
        for (float e : r) EXPECT_EQ(e, 7.0f);
}

TEST_F(GetspecSemi, NewIntegrationTakesTheForceSpectrumAtEveryFrequency) {
  tpcm().NEW_STYLE_SEMI_INTEG = 1;
  SourceVariances v{};
  CrossSpec3 wc = {}, sc = {};
  GETSPEC(in, v, wc, sc);

  const float DW = in.DELTA_W / 90.0f;
  float W_I = -DW;
  double tot = 0, dft = 0;
  for (int k = 0; k <= 90; ++k) {
    W_I = W_I + DW;
    const auto [S, D] = s11(in.wp0_m * W_I);
    tot += weight(k) * S * inv_a11(W_I);
    dft += weight(k) * D * inv_a11(W_I);
  }
  tot *= DW / 3.0;
  dft *= DW / 3.0;
  ASSERT_GT(tot, 0.0);
  EXPECT_NEAR(v.F_WAV_VAR_R, tot, 1e-3 * tot);
  EXPECT_NEAR(v.F_WVDRFT_VAR_R, dft, 1e-3 * dft);
  EXPECT_EQ(v.F_WAV_VAR_Z, 0.0f);
}

}  // namespace

namespace {

// A narrow swell-like sea: the slowly varying force vanishes at difference
// frequencies wider than its band, and there the response is 0 too.
TEST_F(GetspecSemi, NewIntegrationBeyondTheSeasBandGivesNoResponse) {
  tpcm().NEW_STYLE_SEMI_INTEG = 1;
  for (int i = 0; i < 99; ++i)
    if (i < 22 || i > 26) psd[i] = 0.0f;  // periods 9.5 .. 10.5 s only
  answers("\n\n\n\n");
  SourceVariances v{};
  CrossSpec3 wc = {}, sc = {};
  in.L_GET_SPECS = true;
  lowfreq::bind_spectra_projection(&GET_ENV_F_ARRAYS, &XY_SIG_ROT2);
  ASSERT_EQ(qio::open_unit(4321, "LF_SpecDat.qrpt", qio::Form::Text, qio::Mode::Write), 0);
  GETSPEC(in, v, wc, sc);
  qio::close_unit(4321);
  lowfreq::bind_spectra_projection(nullptr, nullptr);

  const float DW = in.DELTA_W / 90.0f;
  float W_I = -DW;
  double tot = 0;
  int zero_rows = 0;
  const std::string table = qtest::slurp("LF_SpecDat.qrpt");
  std::istringstream rows(table);
  std::string line;
  std::getline(rows, line);
  std::getline(rows, line);
  for (int k = 0; k <= 90; ++k) {
    W_I = W_I + DW;
    const double S = s11(in.wp0_m * W_I).first;
    tot += weight(k) * S * inv_a11(W_I);
    ASSERT_TRUE(std::getline(rows, line));
    const double R_Spec = std::stod(line.substr(34, 10));
    if (S == 0.0) {
      ++zero_rows;
      EXPECT_EQ(R_Spec, 0.0) << k;
    } else {
      EXPECT_NEAR(R_Spec, S * inv_a11(W_I), 2e-3 * S * inv_a11(W_I)) << k;
    }
  }
  tot *= DW / 3.0;
  ASSERT_GT(zero_rows, 10);
  ASSERT_GT(tot, 0.0);
  EXPECT_NEAR(v.F_WAV_VAR_R, tot, 1e-3 * tot);
}

}  // namespace
