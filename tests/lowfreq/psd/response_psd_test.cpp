// The low-frequency response spectra and the spectra table on a decoupled
// single-mode system, against the single-degree-of-freedom closed forms.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/equilibrium.h"
#include "decoupled_system.h"
#include "envloads/load_hooks.h"
#include "lfreport/envelope_axes.h"
#include "lfreport/source_arrays.h"
#include "lowfreq/modes/det_poly.h"
#include "lowfreq/qdynam_context.h"
#include "lowfreq/psd/response_psd.h"
#include "lowfreq/psd/wave_force_cross_psd.h"
#include "lowfreq/slow_drift_model.h"
#include "session/case_record.h"
#include "support/console_fixture.h"
#include "sysutl/files.h"
#include "sysutl/fmt.h"
#include "sysutl/units.h"
#include "vessel/motion_stats.h"
#include "vessel/wave_grid.h"
#include "support/motion_refresh.h"

namespace {

using qtest::no_refresh;

// Runs GETSPEC on a system where a unit user force acts on r alone, so the expected spectrum has a
// closed form. GETSPEC depends on the global case record as well as on the argument struct, so
// SetUp resets the global records before it fills in both; a test then changes a few fields and
// makes its calls. TearDown puts back the motion refresh hook that SetUp saved and clears the
// projection hooks, so these bindings do not reach the next test.
class GetspecTest : public qtest::ConsoleTest {
 protected:
  void SetUp() override {
    ConsoleTest::SetUp();
    reset_case_record();
    reset_equilibrium();
    reset_wave_grid();
    reset_motion_stats();
    old_refresh_ = envl::bind_motion_refresh(&no_refresh);
    lowfreq::bind_spectra_projection(&GET_ENV_F_ARRAYS, &XY_SIG_ROT2);
    TPCM& t = tpcm();
    t.EDUNIT = 6;
    t.NWP = 30;
    t.AUXFRC() = 1;
    // r only, decoupled: unit natural frequency, gamma 0.2; p and yaw elsewhere.
    spectest::load_decoupled_system(in);
    // The three sea densities share one array of 100 zeros, so the wave variance can be required
    // to be exactly 0. The spans borrow psd0_, which lives as long as the fixture.
    in.WPSD = in.SWLPSD = in.SWLPSD2 = std::span<const float>(psd0_, 100);
    in.CU[0][0] = 1.0f;
    in.r0_m2 = 1.0f;
    in.L_GET_SPECS = true;
  }
  void TearDown() override {
    envl::bind_motion_refresh(old_refresh_);
    lowfreq::bind_spectra_projection(nullptr, nullptr);
    ConsoleTest::TearDown();
  }
  // The closed-form spectrum 1/|A11(W)|^2 of the r coordinate.
  double sdof(double W) const {
    const double re = 1.0 - W * W, im = 0.2 * W;
    return 1.0 / (re * re + im * im);
  }
  GetspecInputs in;
  float psd0_[100] = {};
  envl::MotionRefresh old_refresh_ = nullptr;
};

// Splits at '\n' and drops a preceding '\r', so both line-ending styles compare equal. Blank lines
// are kept, but a final newline adds no empty entry: "a\n\nb\n" gives "a", "", "b". The line count
// of the table relies on this.
std::vector<std::string> text_lines(const std::string& text) {
  std::vector<std::string> out;
  std::size_t p = 0;
  while (p < text.size()) {
    const std::size_t e = text.find('\n', p);
    std::string l = text.substr(p, e == std::string::npos ? std::string::npos : e - p);
    if (!l.empty() && l.back() == '\r') l.pop_back();
    out.push_back(l);
    if (e == std::string::npos) break;
    p = e + 1;
  }
  return out;
}

TEST_F(GetspecTest, SingleModeSpectrumIsTheSdofTransferFunction) {
  SourceVariances v{};
  CrossSpec3 wc = {}, sc = {};
  ASSERT_EQ(qio::open_unit(4321, "LF_SpecDat.qrpt", qio::Form::Text, qio::Mode::Write), 0);
  GETSPEC(in, v, wc, sc);
  // Closed before the read-back below, which needs the complete file.
  qio::close_unit(4321);

  // Integral: Simpson on the same 91 points.
  const double h = 3.0 / 90.0;
  double simpson = 0;
  for (int k = 0; k <= 90; ++k) simpson += (k == 0 || k == 90 ? 1 : (k % 2 ? 4 : 2)) * sdof(k * h);
  simpson *= h / 3.0;
  EXPECT_NEAR(v.F_USR_VAR1_R, simpson, 2e-4 * simpson);
  // Truncated at three times the natural frequency: 0.998 of pi S / (2 k c).
  EXPECT_NEAR(v.F_USR_VAR1_R / (3.14159265358979 / (2.0 * 0.2)), 0.998, 1e-3);
  EXPECT_NEAR(v.F_USR_VAR1_P, 0.0, 1e-9);
  EXPECT_NEAR(v.F_USR_VAR1_Z, 0.0, 1e-9);
  EXPECT_EQ(v.F_WND_VAR_R, 0.0f);
  EXPECT_EQ(v.F_WAV_VAR_R, 0.0f);

  // The table: 93 lines, TAB after every header label, nine TABs per row,
  // ten 10-character fields, T F = 1.
  const std::vector<std::string> L = text_lines(qtest::slurp("LF_SpecDat.qrpt"));
  ASSERT_EQ(L.size(), 93u);
  EXPECT_EQ(L[0],
            "  T (sec)  \tW (rad/sec)\t F (Hz)    \t R_Spec   \t P_Spec    \t Yaw_Spec  \t Gx_Spec  \t Gy_Spec   \t"
            " Vx_Spec  \t Vy_Spec   \t");
  EXPECT_EQ(std::count(L[0].begin(), L[0].end(), '\t'), 10);
  EXPECT_EQ(L[1], "");
  for (int k = 0; k < 91; ++k) {
    const std::string& row = L[2 + k];
    // One leading blank, ten fields and nine TABs make 110 characters. Field c starts at 1 + 11c
    // and its TAB sits at 11 + 11c, so the last field covers 100 to 109 with no TAB after it.
    ASSERT_EQ(row.size(), 1u + 10u * 10u + 9u) << k;
    EXPECT_EQ(row[0], ' ');
    EXPECT_EQ(std::count(row.begin(), row.end(), '\t'), 9);
    double f[10];
    for (int c = 0; c < 10; ++c) {
      const std::string field = row.substr(1 + 11 * c, 10);
      if (c < 9) {
        EXPECT_EQ(row[11 + 11 * c], '\t');
      }
      // The period at W = 0 is infinite and is printed as text, so it is checked as a string and
      // left out of the T F product, which starts at row 1.
      f[c] = k == 0 && c == 0 ? 0.0 : std::stod(field);
      if (k == 0 && c == 0) {
        EXPECT_EQ(field, "  Infinity");
      }
    }
    const double W = k * h;
    // The frequency column carries the factor 0.05 while the spectrum column stays a function of
    // the unscaled W: row 30 has W = 1 and shows 0.05 beside a spectrum of 25. The 1e-7 leaves
    // some tolerance at W = 0.
    EXPECT_NEAR(f[1], 0.05 * W, 5e-4 * 0.05 * W + 1e-7) << k;
    if (k > 0) {
      EXPECT_NEAR(f[0] * f[2], 1.0, 1e-3) << k;
    }
    EXPECT_NEAR(f[3], sdof(W), 1e-3 * sdof(W)) << k;
    EXPECT_EQ(f[4], 0.0);
    EXPECT_EQ(f[5], 0.0);
  }
  // Compares the printed text itself, not its parsed value; offset 12 is the start of field 1, the
  // frequency.
  EXPECT_EQ(L[2 + 1].substr(12, 10), qio::fmt_g(0.05f * (3.0f / 90.0f), 10, 4));
}

TEST_F(GetspecTest, WithoutTheTableNoFileAndYawOnlyKeepsTranslations) {
  SourceVariances v{};
  CrossSpec3 wc = {}, sc = {};
  // L_GET_SPECS is still set here, but unit 4321 was not opened, and GETSPEC must not create the
  // file by itself.
  GETSPEC(in, v, wc, sc);
  EXPECT_FALSE(std::filesystem::exists("LF_SpecDat.qrpt"));
  const float yaw = v.F_USR_VAR1_Z;
  const float r = v.F_USR_VAR1_R;

  SourceVariances w{};
  // Negative values cannot be variances, so finding them unchanged shows that the yaw-only call
  // did not write these members.
  w.F_USR_VAR1_R = -7.0f;
  w.F_WND_VAR_P = -3.0f;
  in.ONLY_YAW = true;
  in.L_GET_SPECS = false;
  GETSPEC(in, w, wc, sc);
  EXPECT_EQ(w.F_USR_VAR1_R, -7.0f);
  EXPECT_EQ(w.F_WND_VAR_P, -3.0f);
  EXPECT_EQ(w.F_USR_VAR1_Z, yaw);
  EXPECT_GT(r, 0.0f);

  // With every source off, all integrals are 0.
  tpcm().AUXFRC() = 0;
  SourceVariances z{};
  // A stale value that must be overwritten with 0, unlike in the yaw-only call above.
  z.F_CUR_VAR_R = 5.0f;
  in.ONLY_YAW = false;
  GETSPEC(in, z, wc, sc);
  for (int s = 0; s < 11; ++s)
    for (int c = 0; c < 3; ++c) EXPECT_EQ(z.at(s, c), 0.0f);
}

TEST_F(GetspecTest, CurrentSpectrumTakesTheEnteredLevelNotTheStoredSurgeDensity) {
  // The damping phase keeps the entered level and then stores the surge
  // density in the case word (0 above the cut-off of a type-3 spectrum).
  TPCM& t = tpcm();
  t.AUXFRC() = 0;
  t.LCURNT = 1;
  t.CURSPD = 1.0f;
  t.CURTYP = 1;
  t.LCBARG() = 0x777;  // the plain projected-area model for x, y and yaw
  t.LWL() = 100.0f;
  in.LCURML = 1;
  in.FCURNT_LNS = 1.0f;
  in.CURSPD2 = 1.0f;
  in.L_GET_SPECS = false;
  CrossSpec3 wc = {}, sc = {};

  reset_qdynam_context();
  t.CURDEN = 2.0f;
  SourceVariances entered{};
  GETSPEC(in, entered, wc, sc);
  // Without a nonzero reference the equality below would also hold for two runs that ignore the
  // current.
  ASSERT_GT(entered.F_CUR_VAR_R, 0.0f);

  // The case word now says 0 and the context holds the level 2. Reading the case word would lose
  // the current force, so equal variances show that the kept level was used.
  t.CURDEN = 0.0f;
  qdynam_context().CURDEN_LEVEL = 2.0f;
  qdynam_context().LEVELS_KEPT = true;
  SourceVariances kept{};
  GETSPEC(in, kept, wc, sc);
  EXPECT_EQ(kept.F_CUR_VAR_R, entered.F_CUR_VAR_R);
  // The fixture does not reset this context, so the kept level is removed here before another test
  // can pick it up.
  reset_qdynam_context();
}

}  // namespace
