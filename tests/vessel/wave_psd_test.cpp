// Wave spectra against closed forms: variances of the shapes, the
// Pierson-Moskowitz height-period relation, the Ochi-Hubble/Bretschneider
// identity, the deep-water limit of the TMA spectrum, the group spectrum of a
// Gaussian, and the user spectrum file.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <vector>

#include "grid_fixture.h"
#include "support/console_fixture.h"
#include "vessel/vessel_run.h"
#include "vessel/wave_psd.h"
#include "vexnal/waves.h"

namespace {

// Area of the unit JONSWAP shape, by a fine midpoint rule in double precision.
double jonswap_area(double gamma, double sl, double sg) {
  double sum = 0.0;
  const double dx = 1e-5;
  for (double x = 0.3 + dx / 2; x < 12.0; x += dx) {
    const double s = x <= 1.0 ? sl : sg;
    sum += std::pow(x, -5.0) * std::exp(-1.25 * std::pow(x, -4.0)) *
           std::pow(gamma, std::exp(-(x - 1.0) * (x - 1.0) / (2.0 * s * s))) * dx;
  }
  return sum;
}

class Spectra : public qtest::ConsoleTest {
 protected:
  void SetUp() override {
    qtest::ConsoleTest::SetUp();
    vtest::clear_records();
    vessel_run::reset();
    TPCM& t = tpcm();
    t.EDUNIT = 6;
    t.NUNTS = 1;
    t.DEPTH = 1000.0f;
    // 99 periods from 1.5 s to 40.7 s: the whole of a 10 s sea.
    vtest::set_grid(99, 1.5f, 0.4f);
    psd_.assign(100, 0.0f);
  }
  float m0() {
    float v = 0.0f, vd = 0.0f;
    SMPINT(psd_, v, vd);
    return v;
  }
  std::vector<float> psd_;
  float wpk_ = 0.0f, wkpk_ = 0.0f;
};

TEST_F(Spectra, ShapeAreasOfTheJonswapFamily) {
  EXPECT_NEAR(jonswap_area(1.0, 0.07, 0.09), 0.20000, 5e-5);
  EXPECT_NEAR(jonswap_area(3.3, 0.07, 0.09), 0.30499, 5e-5);
  EXPECT_NEAR(jonswap_area(4.2, 0.05, 0.07), 0.30769, 5e-5);
  EXPECT_NEAR(jonswap_area(7.0, 0.68, 0.123), 0.71154, 5e-5);
  // The library's adaptive value for the general shape.
  float a = 0.0f;
  JONSVAL(0.07f, 0.09f, 3.3f, a, 6);
  EXPECT_NEAR(a, 0.30499f, 0.01f * 0.30499f);
}

TEST_F(Spectra, VarianceIsTheSquaredHeightOverSixteen) {
  TPCM& t = tpcm();
  t.WAVWID = 0.1f;
  t.JONPL = 0.07f;
  t.JONPG = 0.09f;
  t.JONGAM = 2.0f;
  for (int code : {0, 2, 3, 4, 5, 10}) {
    float hs = 4.0f, tp = 10.0f;
    WVSPEC(code, psd_, hs, tp, wpk_, wkpk_, 0);
    EXPECT_NEAR(m0(), 1.0f, 0.005f) << "code " << code;
    EXPECT_EQ(hs, 4.0f);
    EXPECT_EQ(tp, 10.0f);
    EXPECT_NEAR(wpk_, 2.0 * M_PI / 10.0, 1e-6);
    // Deep water: k = w^2 / g.
    EXPECT_NEAR(wkpk_, wpk_ * wpk_ / 9.8f, 1e-4 * wkpk_);
  }
}

TEST_F(Spectra, JonswapOrdinatesOfTheFixedShapes) {
  // g^2 alpha w^-5 exp(-1.25 (wp/w)^4) gamma^exp(-(w - wp)^2 / (2 s^2 wp^2)) with
  // alpha = Hs^2 wp^4 / (16 g^2 A), s below the peak for w <= wp: each code's own
  // gamma, widths and area constant.
  struct Shape {
    int code;
    double gamma, sl, sg, area;
  };
  const double g = 9.8, hs = 4.0, wp = 2.0 * M_PI / 10.0;
  for (const Shape& sh : {Shape{2, 3.3, 0.07, 0.09, 0.3049}, Shape{3, 4.2, 0.05, 0.07, 0.3076},
                          Shape{4, 7.0, 0.68, 0.123, 0.7114}}) {
    float h = 4.0f, tp = 10.0f;
    WVSPEC(sh.code, psd_, h, tp, wpk_, wkpk_, 0);
    const double alpha = hs * hs * std::pow(wp, 4.0) / (16.0 * g * g * sh.area);
    for (int i = 0; i < 99; ++i) {
      const double w = wavcom().W[i];
      const double s = w <= wp ? sh.sl : sh.sg;
      const double v = alpha * g * g * std::pow(w, -5.0) * std::exp(-1.25 * std::pow(wp / w, 4.0)) *
                       std::pow(sh.gamma, std::exp(-(w - wp) * (w - wp) / (2.0 * s * s * wp * wp)));
      EXPECT_NEAR(psd_[i], v, 2e-5 * v + 1e-20) << "code " << sh.code << " point " << i;
    }
  }
}

TEST_F(Spectra, OchiHubbleSumsItsComponents) {
  TPCM& t = tpcm();
  t.N_OCHI_COMP = 2;
  t.SWHT[0] = 3.0f;
  t.SIGPD[0] = 12.0f;
  t.SWHT[1] = 2.0f;
  t.SIGPD[1] = 7.0f;
  t.OCHI_LAMBDA()[0] = 2.5f;
  t.OCHI_LAMBDA()[1] = 1.5f;
  float hs = 0.0f, tp = 12.0f;
  WVSPEC(9, psd_, hs, tp, wpk_, wkpk_, 0);
  EXPECT_NEAR(m0(), (9.0f + 4.0f) / 16.0f, 0.005f * 13.0f / 16.0f);
}

// Sharp or tall components: with lambda up to 34.5 (the gamma function's
// largest argument), u^lambda alone overflows at the long periods of the
// grid, and for a tall component of moderate lambda Hs^2/4 u^lambda does
// while u^lambda does not; at both u^lambda e^-u is 0.  The ordinates are
// those of the closed form S = Hs^2/4 u^lambda e^-u / (Gamma(lambda) w),
// u = (lambda + 1/4) (wm/w)^4, evaluated in double through logarithms, at
// every point.
TEST_F(Spectra, OchiHubbleOfSharpOrTallComponentsIsTheClosedFormEverywhere) {
  struct Case {
    double lambda, hs, tp;
    float t0, dt;
  };
  // The third: at 100 s, u = 6.25 * 25^4, u^6 = 2.1e38 and Hs^2/4 u^6 = 4.0e38.
  for (const Case c : {Case{20.0, 4.0, 10.0, 1.5f, 0.4f}, Case{34.5, 4.0, 10.0, 1.5f, 0.4f},
                       Case{6.0, 30.0, 4.0, 2.0f, 1.0f}}) {
    SCOPED_TRACE(c.lambda);
    vtest::set_grid(99, c.t0, c.dt);
    TPCM& t = tpcm();
    t.N_OCHI_COMP = 1;
    t.SWHT[0] = static_cast<float>(c.hs);
    t.SIGPD[0] = static_cast<float>(c.tp);
    t.OCHI_LAMBDA()[0] = static_cast<float>(c.lambda);
    float hs = t.SWHT[0], tp = t.SIGPD[0];
    WVSPEC(9, psd_, hs, tp, wpk_, wkpk_, 0);
    const double wm = 2.0 * M_PI / c.tp;
    double peak = 0.0;
    for (int i = 0; i < 99; ++i) {
      const double w = wavcom().W[i];
      const double u = (c.lambda + 0.25) * std::pow(wm / w, 4.0);
      const double v = 0.25 * c.hs * c.hs * std::exp(c.lambda * std::log(u) - u - std::lgamma(c.lambda)) / w;
      peak = std::max(peak, v);
      ASSERT_TRUE(std::isfinite(psd_[i])) << "point " << i;
      EXPECT_NEAR(psd_[i], v, 1e-3 * v + 1e-30) << "point " << i;
    }
    EXPECT_GT(peak, 1.0);
  }
}

TEST_F(Spectra, PiersonMoskowitzTakesItsPeakFromTheHeight) {
  float hs = 4.0f, tp = 0.0f;
  WVSPEC(1, psd_, hs, tp, wpk_, wkpk_, 0);
  EXPECT_NEAR(tp, 15.66 * std::sqrt(4.0 / 9.8), 1e-5);
  // alpha g^2 / (5 wp^4) = 1.00019 Hs^2 / 16.
  EXPECT_NEAR(m0(), 1.00019f, 0.005f);
  const std::vector<float> pm = psd_;
  // Bretschneider with the same height and period is the same spectrum.
  float hs6 = 4.0f, tp6 = tp;
  WVSPEC(6, psd_, hs6, tp6, wpk_, wkpk_, 0);
  for (int i = 0; i < 99; ++i) EXPECT_NEAR(psd_[i], pm[i], 1e-5f * pm[i] + 1e-20f);
  float hs7 = 3.0f, tp7 = 9.0f;
  WVSPEC(6, psd_, hs7, tp7, wpk_, wkpk_, 0);
  EXPECT_NEAR(m0(), 1.00019f * 9.0f / 16.0f, 0.005f);
}

TEST_F(Spectra, CalmPiersonMoskowitzSeaIsZeroWithoutDispersionSolve) {
  float hs = 0.0f, tp = 8.0f;
  psd_.assign(100, 1.0f);
  WVSPEC(1, psd_, hs, tp, wpk_, wkpk_, 0);
  for (int i = 0; i < 99; ++i) EXPECT_EQ(psd_[i], 0.0f);
  EXPECT_EQ(tp, 0.0f);
  EXPECT_EQ(wpk_, 0.0f);
  EXPECT_EQ(wkpk_, 0.0f);
}

TEST_F(Spectra, OchiHubbleOfShapeOneIsBretschneider) {
  TPCM& t = tpcm();
  t.N_OCHI_COMP = 1;
  t.SWHT[0] = 4.0f;
  t.SIGPD[0] = 10.0f;
  t.OCHI_LAMBDA()[0] = 1.0f;
  float hs = 4.0f, tp = 10.0f;
  WVSPEC(9, psd_, hs, tp, wpk_, wkpk_, 0);
  const std::vector<float> oh = psd_;
  WVSPEC(6, psd_, hs, tp, wpk_, wkpk_, 0);
  const float peak = *std::max_element(psd_.begin(), psd_.end());
  for (int i = 0; i < 99; ++i) EXPECT_NEAR(oh[i], psd_[i], 1e-3f * peak) << i;
}

TEST_F(Spectra, TmaInDeepWaterIsTheGeneralJonswap) {
  TPCM& t = tpcm();
  t.JONPL = 0.07f;
  t.JONPG = 0.09f;
  t.JONGAM = 3.3f;
  float hs = 4.0f, tp = 10.0f;
  WVSPEC(5, psd_, hs, tp, wpk_, wkpk_, 0);
  const std::vector<float> jon = psd_;
  WVSPEC(10, psd_, hs, tp, wpk_, wkpk_, 0);
  const float peak = *std::max_element(jon.begin(), jon.end());
  for (int i = 0; i < 99; ++i) EXPECT_NEAR(psd_[i], jon[i], 2e-3f * peak) << i;
}

TEST_F(Spectra, TmaInShallowWaterKeepsTheDeepWaterVariance) {
  TPCM& t = tpcm();
  t.DEPTH = 15.0f;
  t.JONPL = 0.07f;
  t.JONPG = 0.09f;
  t.JONGAM = 3.3f;
  float hs = 3.0f, tp = 10.0f;
  WVSPEC(5, psd_, hs, tp, wpk_, wkpk_, 0);
  const float mj = m0();
  const std::vector<float> jon = psd_;
  WVSPEC(10, psd_, hs, tp, wpk_, wkpk_, 0);
  EXPECT_NEAR(m0(), mj, 1e-5f * mj);
  // The depth factor tanh^2(kh)/(1 + 2kh/sinh 2kh) takes energy from the long waves:
  // relative to the deep-water shape the longest period loses against the shortest.
  EXPECT_LT(psd_[36] / jon[36], psd_[9] / jon[9]);
  // Point by point the ratio to the deep-water shape is the depth factor
  // tanh^2(kh) / (1 + 2kh / sinh 2kh) up to one common factor (the root search
  // stops at a tolerance of 1 %).
  auto phi = [](double w) {
    double kh = w * w * 15.0 / 9.8;
    for (int i = 0; i < 100; ++i) {
      const double f = kh * std::tanh(kh) - w * w * 15.0 / 9.8;
      kh -= f / (std::tanh(kh) + kh / std::pow(std::cosh(kh), 2.0));
    }
    return std::pow(std::tanh(kh), 2.0) / (1.0 + 2.0 * kh / std::sinh(2.0 * kh));
  };
  const double c = psd_[20] / jon[20] / phi(wavcom().W[20]);
  for (int i = 9; i <= 50; ++i) EXPECT_NEAR(psd_[i] / jon[i] / phi(wavcom().W[i]) / c, 1.0, 0.03) << i;
}

TEST_F(Spectra, SeasOfNoHeightAreCalmForEveryShape) {
  TPCM& t = tpcm();
  t.DEPTH = 15.0f;
  t.WAVWID = 0.1f;
  t.JONPL = 0.07f;
  t.JONPG = 0.09f;
  t.JONGAM = 3.3f;
  t.N_OCHI_COMP = 1;
  t.SIGPD[0] = 10.0f;
  t.OCHI_LAMBDA()[0] = 1.0f;
  for (int code : {0, 2, 3, 4, 5, 6, 9, 10}) {
    psd_.assign(100, 1.0f);
    float hs = 0.0f, tp = 10.0f;
    WVSPEC(code, psd_, hs, tp, wpk_, wkpk_, 0);
    for (int i = 0; i < 99; ++i) ASSERT_EQ(psd_[i], 0.0f) << "code " << code << " point " << i;
    EXPECT_EQ(m0(), 0.0f) << "code " << code;
  }
}

TEST_F(Spectra, DefaultSwellSitsOnTheNearestGridPeriod) {
  tpcm().SWLWID = 0.1f;
  // 10.1 s is halfway between 9.9 and 10.3 s: the longer period takes the peak.
  float hs = 2.0f, tp = 10.1f;
  WVSPEC(0, psd_, hs, tp, wpk_, wkpk_, 1);
  const int peak = static_cast<int>(std::max_element(psd_.begin(), psd_.begin() + 99) - psd_.begin());
  EXPECT_NEAR(tpcm().T[peak], 10.3f, 1e-4f);
  // Ordinates with an exponent above 50 are exactly zero: far from the peak.
  EXPECT_EQ(psd_[0], 0.0f);
  EXPECT_EQ(tp, 10.1f);
}

TEST_F(Spectra, DefaultSwellPeakOutsideThePeriodsStops) {
  float hs = 2.0f, tp = 60.0f;
  EXPECT_EQ(stop_status([&] { WVSPEC(0, psd_, hs, tp, wpk_, wkpk_, 0); }), qio::kExitError);
  EXPECT_NE(screen().find(" ++> Spectrum peak period outside wave period range\n"), std::string::npos);
}

TEST_F(Spectra, TabulatedSpectrumTakesItsPeakAndHeight) {
  TPCM& t = tpcm();
  for (int i = 0; i < 99; ++i) t.USRPSD[i] = 0.0f;
  t.USRPSD[20] = 2.0f;
  t.USRPSD[24] = 2.0f;
  t.USRPSD[22] = 1.0f;
  float hs = 0.0f, tp = 0.0f;
  WVSPEC(8, psd_, hs, tp, wpk_, wkpk_, 0);
  const float wmid = 0.5f * (wavcom().W[20] + wavcom().W[24]);
  EXPECT_NEAR(tp, 2.0 * M_PI / wmid, 1e-5);
  EXPECT_NEAR(hs, 4.0f * std::sqrt(m0()), 1e-6f);
  // A single maximum: that grid point's period.
  t.USRPSD[24] = 1.5f;
  WVSPEC(8, psd_, hs, tp, wpk_, wkpk_, 0);
  EXPECT_NEAR(tp, t.T[20], 1e-5f);
}

TEST_F(Spectra, TabulatedSpectrumWithoutPositiveOrdinateKeepsThePeriod) {
  float hs = 1.0f, tp = 9.0f;
  WVSPEC(8, psd_, hs, tp, wpk_, wkpk_, 0);
  EXPECT_EQ(tp, 9.0f);
  EXPECT_EQ(hs, 0.0f);
  EXPECT_NE(screen().find(" ++> Warning: The user wave spectrum has no positive ordinate"), std::string::npos);
}

TEST_F(Spectra, PeakPeriodGoesToTheWordsOfTheCurrentHeight) {
  HimemRecord& h = himem();
  h.IHT = 3;
  float hs = 4.0f, tp = 11.0f;
  tpcm().JONPL = 0.07f;
  WVSPEC(2, psd_, hs, tp, wpk_, wkpk_, 0);
  EXPECT_EQ(h.rl(h.LCNWV + 8), 11.0f);
  EXPECT_EQ(h.IW, 100);
  // Without a layout (the editor's report) nothing is stored.
  reset_vessel_work();
  h.IHT = 3;
  WVSPEC(2, psd_, hs, tp, wpk_, wkpk_, 0);
  EXPECT_EQ(h.rl(801509 + 8), 0.0f);
}

TEST_F(Spectra, GroupSpectrumOfAGaussianSwell) {
  // A fine grid around the swell so the Gaussian is resolved and lies inside it.
  vtest::set_grid(99, 6.0f, 0.1f);
  tpcm().SWLWID = 0.1f;
  float hs = 2.0f, tp = 10.0f;
  WVSPEC(0, psd_, hs, tp, wpk_, wkpk_, 1);
  const float wg = wavcom().W[40];
  const float s = 0.1f * wg;
  float g0 = 0.0f;
  GRPSPC(psd_, g0, 0.0f);
  // mu = 0: 8 integral of S^2.
  std::vector<float> sq(100, 0.0f);
  for (int i = 0; i < 99; ++i) sq[i] = psd_[i] * psd_[i];
  float v = 0.0f, vd = 0.0f;
  SMPINT(sq, v, vd);
  EXPECT_NEAR(g0, 8.0f * v, 1e-5f * g0);
  for (float mu : {0.02f, 0.06f, 0.12f}) {
    float gm = 0.0f;
    GRPSPC(psd_, gm, mu);
    EXPECT_NEAR(gm / g0, std::exp(-mu * mu / (4.0 * s * s)), 0.005) << mu;
  }
  const float spanw = wavcom().W[0] - wavcom().W[98];
  float gfar = 1.0f;
  GRPSPC(psd_, gfar, 2.0f * spanw + 0.01f);
  EXPECT_EQ(gfar, 0.0f);
}

// The user spectrum file.
class UserSpectrum : public Spectra {
 protected:
  void write_file(const std::string& name, const std::string& text) {
    std::ofstream f(name, std::ios::binary);
    f << text;
  }
};

TEST_F(UserSpectrum, InterpolatesAndReadsOncePerName) {
  write_file("WAVSPEC.txt", "3\r\n0.5, 1.0\r\n1.0\t3.0\r\n1.5 2.0\r\n\r\n");
  EXPECT_FLOAT_EQ(UWVSPC(0.75f, 6, 5, "WAVSPEC.txt  "), 2.0f);
  EXPECT_FLOAT_EQ(UWVSPC(1.5f, 6, 5, "WAVSPEC.txt  "), 2.0f);  // an end value is inside
  // Changed on disk: not seen again under the same name.
  write_file("WAVSPEC.txt", "2\n0.5 7.0\n1.5 7.0\n");
  EXPECT_FLOAT_EQ(UWVSPC(0.75f, 6, 5, "WAVSPEC.txt  "), 2.0f);
  write_file("OTHER.txt", "2\n0.5 5.0\n1.5 5.0\n");
  EXPECT_FLOAT_EQ(UWVSPC(0.75f, 6, 5, "OTHER.txt    "), 5.0f);
  // Back to the first name: read again (now the new content).
  EXPECT_FLOAT_EQ(UWVSPC(0.75f, 6, 5, "WAVSPEC.txt  "), 7.0f);
  EXPECT_EQ(screen(), "");
}

TEST_F(UserSpectrum, OutsideTheRangeWarnsOncePerRunAndExtrapolates) {
  write_file("WAVSPEC.txt", "2\n1.0 1.0\n2.0 3.0\n");
  answers("\n");
  EXPECT_FLOAT_EQ(UWVSPC(3.0f, 6, 5, "WAVSPEC.txt  "), 5.0f);
  // The system's two lines, then the frequency asked for and the table's span.
  EXPECT_NE(screen().find(" ++> Warning: Frequency outside user-supplied wave spectrum\n"
                          "     range; \"continue\" to extrapolate outside available range.\n"
                          "     The frequency 3.0000 rad/s is asked for;\n"
                          "     WAVSPEC.txt spans 1.0000 to 2.0000 rad/s.\n"),
            std::string::npos)
      << screen();
  clear_screen_text();
  EXPECT_FLOAT_EQ(UWVSPC(0.0f, 6, 5, "WAVSPEC.txt  "), -1.0f);
  EXPECT_EQ(screen(), "");
}

TEST_F(UserSpectrum, AbortAtTheRangeWarningStops) {
  write_file("WAVSPEC.txt", "2\n1.0 1.0\n2.0 3.0\n");
  answers("A\n");
  EXPECT_EQ(stop_status([] { UWVSPC(3.0f, 6, 5, "WAVSPEC.txt  "); }), qio::kExitAbort);
}

TEST_F(UserSpectrum, CountsOutOfRangeGetTheDimensionMessage) {
  // The error keeps its status whether the pause is answered or meets the end of the answers.
  for (const char* pause : {"\n", ""})
  for (const char* text : {"1001\n", "1\n1.0 2.0\n"}) {
    vessel_run::reset();
    write_file("WAVSPEC.txt", text);
    clear_screen_text();
    answers(pause);
    EXPECT_EQ(stop_status([] { UWVSPC(1.0f, 6, 5, "WAVSPEC.txt  "); }), qio::kExitError);
    EXPECT_NE(screen().find(" ++>  User-supplied wave spectral array in WAVSPEC.txt\n      dimension = ["),
              std::string::npos);
    EXPECT_NE(screen().find("] out of range; allowable\n      dimension = [1000]\n"), std::string::npos);
  }
}

TEST_F(UserSpectrum, MissingFileStopsWhateverTheAnswer) {
  answers("\n");
  EXPECT_EQ(stop_status([] { UWVSPC(1.0f, 6, 5, "WAVSPEC.txt  "); }), qio::kExitError);
  EXPECT_NE(screen().find(" ++>  User-supplied wave spectrum file \"WAVSPEC.txt\" not found\n"), std::string::npos);
}

TEST_F(UserSpectrum, AFailedReadIsNotKeptAsTheTable) {
  // The editor's wave report survives a stop of the reader: the next request
  // reads the file again.
  answers("\n");
  EXPECT_EQ(stop_status([] { UWVSPC(1.0f, 6, 5, "WAVSPEC.txt  "); }), qio::kExitError);
  write_file("WAVSPEC.txt", "3\n1.0 1.0\n2.0\n");
  answers("\n");
  EXPECT_EQ(stop_status([] { UWVSPC(1.0f, 6, 5, "WAVSPEC.txt  "); }), qio::kExitError);
  write_file("WAVSPEC.txt", "2\n1.0 1.0\n2.0 3.0\n");
  clear_screen_text();
  EXPECT_FLOAT_EQ(UWVSPC(1.5f, 6, 5, "WAVSPEC.txt  "), 2.0f);
  EXPECT_EQ(screen(), "");
}

// A row with a value that is not a number, or out of the order of the
// frequencies, stops the read naming the file and the row.
TEST_F(UserSpectrum, ARowThatIsNoNumberOrOutOfOrderIsNamed) {
  struct Case {
    const char* text;
    const char* message;
  };
  for (const Case& c :
       {Case{"3\n0.5 1.0\nnan nan\n1.5 2.0\n", " ++> A value that is not a number in WAVSPEC.txt, line 3\n"},
        Case{"3\n0.5 1.0\n0.8 inf\n1.5 2.0\n", " ++> A value that is not a number in WAVSPEC.txt, line 3\n"},
        Case{"3\n-inf 1.0\n0.8 2\n1.5 2.0\n", " ++> A value that is not a number in WAVSPEC.txt, line 2\n"},
        // Beyond the largest single-precision number (about 3.4e38).
        Case{"3\n0.5 1.0\n0.8 1e40\n1.5 2.0\n",
             " ++> A value beyond the single-precision range in WAVSPEC.txt, line 3\n"},
        Case{"3\n-3.5e38 1.0\n0.8 2\n1.5 2.0\n",
             " ++> A value beyond the single-precision range in WAVSPEC.txt, line 2\n"},
        Case{"3\n0.5 1.0\n1.5 2.0\n0.8 2.0\n",
             " ++> A frequency out of order in WAVSPEC.txt, line 4: frequencies must strictly\n"
             "     increase or decrease\n"},
        // A repeated frequency leaves a bracket of no width, at an end or inside.
        Case{"3\n0.5 1.0\n0.5 2.0\n1.5 2.0\n",
             " ++> A frequency out of order in WAVSPEC.txt, line 3: frequencies must strictly\n"
             "     increase or decrease\n"},
        Case{"4\n1.5 7.0\n1.0 5.0\n1.0 3.0\n0.5 1.0\n",
             " ++> A frequency out of order in WAVSPEC.txt, line 4: frequencies must strictly\n"
             "     increase or decrease\n"},
        Case{"3\n-0.5 1.0\n0.5 2.0\n1.5 3.0\n",
             " ++> A negative frequency in WAVSPEC.txt, line 2: frequencies run from zero up\n"},
        // A density of 1E6 over 0.01 rad/s is a sea of 400 m significant height.
        Case{"3\n0.5 1.0\n1.0 1.0E20\n1.5 3.0\n",
             " ++> A spectral density beyond 1E6 in WAVSPEC.txt, line 3: 1E6 over just\n"
             "     0.01 rad/s is a significant wave height of 400 m or ft, beyond any sea\n"}}) {
    SCOPED_TRACE(c.text);
    vessel_run::reset();
    write_file("WAVSPEC.txt", c.text);
    clear_screen_text();
    answers("\n");
    EXPECT_EQ(stop_status([] { UWVSPC(1.0f, 6, 5, "WAVSPEC.txt  "); }), qio::kExitError);
    EXPECT_NE(screen().find(c.message), std::string::npos) << screen();
  }
}

// Frequencies from zero up, ascending or descending, the density up to its
// bound, and a third column (frequency in hertz, say) not read: each reads.
TEST_F(UserSpectrum, FrequenciesEitherWayFromZeroAndAThirdColumnRead) {
  for (const char* text : {"4\n0.0 0.0 0.0\n0.5 1.0 0.08\n1.0 1.0E6 0.16\n1.5 5.0 0.24\n",
                           "4\n1.5 5.0\n1.0 1.0E6\n0.5 1.0\n0.0 0.0\n"}) {
    SCOPED_TRACE(text);
    vessel_run::reset();
    write_file("WAVSPEC.txt", text);
    clear_screen_text();
    EXPECT_FLOAT_EQ(UWVSPC(0.25f, 6, 5, "WAVSPEC.txt  "), 0.5f);  // halfway from 0 to 1
    EXPECT_FLOAT_EQ(UWVSPC(1.25f, 6, 5, "WAVSPEC.txt  "), 0.5f * (1.0E6f + 5.0f));
    EXPECT_EQ(screen(), "");
  }
}

TEST_F(UserSpectrum, AShortFileNamesTheLineOfTheMissingRow) {
  write_file("WAVSPEC.txt", "3\n1.0 1.0\n2.0 3.0\n");
  answers("\n");
  EXPECT_EQ(stop_status([] { UWVSPC(1.0f, 6, 5, "WAVSPEC.txt  "); }), qio::kExitError);
  EXPECT_NE(screen().find("\n ++> A row missing in WAVSPEC.txt, line 4: the file ends before the table does\n"),
            std::string::npos)
      << screen();
}

TEST_F(UserSpectrum, SpectrumCodeSevenReadsTheFileOnTheGrid) {
  // S(w) = 2 w on 0.1..5 rad/s: linear, so interpolation is exact.
  write_file("WAVSPEC.txt", "2\n0.1 0.2\n5.0 10.0\n");
  float hs = 0.0f, tp = 0.0f;
  WVSPEC(7, psd_, hs, tp, wpk_, wkpk_, 0);
  for (int i = 0; i < 99; ++i) EXPECT_NEAR(psd_[i], 2.0f * wavcom().W[i], 1e-5f);
  // The maximum is at the highest frequency, the first period.
  EXPECT_NEAR(tp, 1.5f, 1e-5f);
}

}  // namespace

namespace {

TEST_F(Spectra, OchiHubbleShapeTheGammaFunctionCannotTakeStops) {
  TPCM& t = tpcm();
  t.N_OCHI_COMP = 1;
  t.SWHT[0] = 2.0f;
  t.SIGPD[0] = 10.0f;
  t.OCHI_LAMBDA()[0] = 0.0f;
  answers("\n");
  float hs = 2.0f, tp = 10.0f;
  EXPECT_EQ(stop_status([&] { WVSPEC(9, psd_, hs, tp, wpk_, wkpk_, 0); }), qio::kExitError);
  EXPECT_NE(screen().find(" ++> Gamma function error in WVSPEC\n"), std::string::npos);
  EXPECT_NE(screen().find("Press <RETURN> to continue: "), std::string::npos);
}

// A spectrum asked for again is copied from the kept ordinates: it must equal
// a fresh evaluation bit for bit, and a request differing in any one input the
// ordinates read must not be served the kept ones.
TEST_F(Spectra, KeptOrdinatesMatchAFreshEvaluationAndFollowEveryInput) {
  struct Change {
    int code;  // 5 JONSWAP, 0 Gaussian
    const char* name;
    void (*apply)(float& hs, float& tp);
  };
  const Change changes[] = {
      {5, "height", [](float& hs, float&) { hs = 4.5f; }},
      {5, "period", [](float&, float& tp) { tp = 11.0f; }},
      {5, "lower width", [](float&, float&) { tpcm().JONPL = 0.08f; }},
      {5, "upper width", [](float&, float&) { tpcm().JONPG = 0.1f; }},
      {5, "gamma", [](float&, float&) { tpcm().JONGAM = 2.5f; }},
      {5, "gravity", [](float&, float&) { wavcom().G = 9.81f; }},
      {5, "one grid frequency", [](float&, float&) { wavcom().W[40] *= 1.001f; }},
      {5, "grid count", [](float&, float&) { tpcm().NWP = 97; }},
      {0, "Gaussian height", [](float& hs, float&) { hs = 4.5f; }},
      {0, "Gaussian period", [](float&, float& tp) { tp = 11.0f; }},
      {0, "Gaussian width", [](float&, float&) { tpcm().WAVWID = 0.12f; }},
      {0, "Gaussian grid frequency", [](float&, float&) { wavcom().W[40] *= 1.001f; }},
  };
  const auto base = [] {
    TPCM& t = tpcm();
    t.WAVWID = 0.1f;
    t.JONPL = 0.07f;
    t.JONPG = 0.09f;
    t.JONGAM = 2.0f;
    vtest::set_grid(99, 1.5f, 0.4f);
  };
  const auto spectrum = [&](bool changed, const Change& c) {
    base();
    float hs = 4.0f, tp = 10.0f;
    if (changed) c.apply(hs, tp);
    psd_.assign(100, -1.0f);
    WVSPEC(c.code, psd_, hs, tp, wpk_, wkpk_, 0);
    return std::vector<float>(psd_.begin(), psd_.begin() + tpcm().NWP);
  };
  for (const Change& c : changes) {
    forget_kept_spectra();
    const std::vector<float> a = spectrum(false, c);
    forget_kept_spectra();
    const std::vector<float> b = spectrum(true, c);
    ASSERT_NE(a, b) << c.name;
    // With one of the two spectra kept (and then both), each request gives its own.
    for (const bool changed_first : {false, true}) {
      forget_kept_spectra();
      for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(spectrum(changed_first, c), changed_first ? b : a) << c.name;
        EXPECT_EQ(spectrum(!changed_first, c), changed_first ? a : b) << c.name;
      }
    }
  }
}

}  // namespace
