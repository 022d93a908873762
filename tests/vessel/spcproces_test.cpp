// Spectrum statistics on the wave-frequency grid.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "vessel/spcproces.h"
#include "session/case_record.h"
#include "support/console_fixture.h"
#include "vessel/wave_grid.h"
#include "support/numbers.h"

namespace {

using qtest::kPi15;

class SpectrumStats : public qtest::ConsoleTest {
 protected:
  void SetUp() override {
    ConsoleTest::SetUp();
    reset_case_record();
    reset_wave_grid();
    tpcm().EDUNIT = 6;
  }
  void TearDown() override {
    reset_case_record();
    reset_wave_grid();
    ConsoleTest::TearDown();
  }
  // Periods T0, T0 + dt, ... (n points), uniform in period.
  void grid(int n, float T0, float dt) {
    tpcm().NWP = n;
    WavcomRecord& w = wavcom();
    w.NW = n - 1;
    w.DT = dt;
    for (int i = 0; i < n; ++i) {
      const float T = T0 + dt * static_cast<float>(i);
      tpcm().T[i] = T;
      w.W[i] = 6.2831855f / T;
      w.W2[i] = w.W[i] * w.W[i];
    }
  }
  struct Stats {
    float rms = -1, rmsdot = -1, band = -1, tpeak = -1;
  };
  Stats stats(const std::vector<float>& psd) {
    std::vector<float> p(100, 0.0f);
    std::copy(psd.begin(), psd.end(), p.begin());
    Stats s;
    SPCPROCES(p, wavcom().W, s.rms, s.rmsdot, s.band, s.tpeak);
    return s;
  }
};

// Pierson-Moskowitz: S(w) = (5/16) Hs^2 wp^4 / w^5 exp(-1.25 (wp/w)^4).
double pm(double w, double Hs, double wp) {
  return 5.0 / 16.0 * Hs * Hs * std::pow(wp, 4) / std::pow(w, 5) * std::exp(-1.25 * std::pow(wp / w, 4));
}

// Moment k of the spectrum between w1 and w2 by a fine Simpson rule in w.
double moment(int k, double w1, double w2, double Hs, double wp) {
  const int n = 200000;
  const double h = (w2 - w1) / n;
  double s = 0;
  for (int i = 0; i <= n; ++i) {
    const double w = w1 + h * i;
    const double f = std::pow(w, k) * pm(w, Hs, wp);
    s += (i == 0 || i == n) ? f : (i % 2 ? 4 * f : 2 * f);
  }
  return s * h / 3;
}

TEST_F(SpectrumStats, PiersonMoskowitzSea) {
  grid(99, 0.5f, 0.4f);  // 0.5 s .. 39.7 s
  const double Hs = 4.0, Tp = 10.0, wp = 2 * kPi15 / Tp;
  std::vector<float> psd(99);
  for (int i = 0; i < 99; ++i) psd[static_cast<std::size_t>(i)] = static_cast<float>(pm(wavcom().W[i], Hs, wp));
  const Stats s = stats(psd);
  // m0 = Hs^2 / 16 (the band holds all but a negligible tail).
  EXPECT_NEAR(s.rms, Hs / 4, 0.005 * Hs / 4);
  const double w1 = wavcom().W[98], w2 = wavcom().W[0];
  const double m0 = moment(0, w1, w2, Hs, wp), m2 = moment(2, w1, w2, Hs, wp);
  EXPECT_NEAR(s.rms, std::sqrt(m0), 0.002 * std::sqrt(m0));
  EXPECT_NEAR(s.rmsdot, std::sqrt(m2), 0.005 * std::sqrt(m2));
  // The zero-crossing period is shorter than the peak period and replaces it.
  const double Tz = 2 * kPi15 * std::sqrt(m0 / m2);
  EXPECT_LT(Tz, Tp);
  EXPECT_NEAR(s.tpeak, Tz, 0.005 * Tz);
  // Bandwidth: the smaller of the half-power width and m0 over the peak, in hertz.
  float pk = 0;
  int ipk = 0;
  for (int i = 0; i < 99; ++i)
    if (psd[static_cast<std::size_t>(i)] > pk) pk = psd[static_cast<std::size_t>(i)], ipk = i;
  int lo = ipk, hi = ipk;
  while (psd[static_cast<std::size_t>(lo)] >= 0.5f * pk) --lo;
  while (psd[static_cast<std::size_t>(hi)] >= 0.5f * pk) ++hi;
  const double width = wavcom().W[lo] - wavcom().W[hi];
  const double want = std::min(width, static_cast<double>(s.rms * s.rms / pk)) / (2 * kPi15);
  EXPECT_NEAR(s.band, want, 1e-5 * want);
  EXPECT_EQ(screen(), "");
}

TEST_F(SpectrumStats, NarrowPeakKeepsThePeakPeriod) {
  grid(21, 5.0f, 0.5f);
  std::vector<float> psd(21, 0.0f);
  psd[9] = 0.3f, psd[10] = 1.0f, psd[11] = 0.3f;  // half-power points either side of the peak
  const Stats s = stats(psd);
  const float m0 = s.rms * s.rms;
  EXPECT_NEAR(s.band, m0 / 1.0f / 6.2831855f, 1e-6f);
  EXPECT_FLOAT_EQ(s.tpeak, 10.0f);  // T(11)
}

TEST_F(SpectrumStats, FlatAndEmptySpectra) {
  grid(11, 5.0f, 1.0f);
  Stats s = stats(std::vector<float>(11, 2.0f));  // never below half its peak
  EXPECT_EQ(s.band, 0.0f);
  EXPECT_FLOAT_EQ(s.tpeak, 6.2831855f / ((wavcom().W[0] + wavcom().W[10]) / 2));
  s = stats(std::vector<float>(11, 0.0f));
  EXPECT_EQ(s.rms, 0.0f);
  EXPECT_EQ(s.rmsdot, 0.0f);
  EXPECT_EQ(s.band, 0.0f);
  EXPECT_EQ(s.tpeak, 0.0f);
  EXPECT_EQ(screen(), "");
}

TEST_F(SpectrumStats, OneHalfPowerPointFarAwayUsesTheVarianceWidth) {
  // Peak at the first (shortest-period) point, falling below half far up the
  // grid: no lower half-power point exists.
  grid(21, 5.0f, 0.5f);
  std::vector<float> psd(21);
  for (int i = 0; i < 21; ++i) psd[static_cast<std::size_t>(i)] = 1.0f - 0.04f * static_cast<float>(i);
  const Stats s = stats(psd);
  EXPECT_NEAR(s.band, s.rms * s.rms / 1.0f / 6.2831855f, 1e-6f);
  EXPECT_FLOAT_EQ(s.tpeak, 5.0f);
  EXPECT_EQ(screen(), "");
}

// A spectrum whose variance over its peak ordinate overflows the bandwidth.
void overflow_grid() {
  tpcm().NWP = 3;
  WavcomRecord& w = wavcom();
  w.NW = 2;
  w.DT = 1e9f;
  for (int i = 0; i < 3; ++i) w.W2[i] = 3e38f, w.W[i] = 3.0f - static_cast<float>(i);
}
const std::vector<float> kOverflowing = {0.4e-10f, 1e-10f, 0.4e-10f};
const std::string kGuard =
    " ++> Variance overflow in SPCPROCES;\n"
    "     press \"q\" to quit or \"c\" to continue\n";

TEST_F(SpectrumStats, VarianceOverflowAsksAndContinues) {
  overflow_grid();
  answers("\n   \ncontinue\nnext\n");
  const Stats s = stats(kOverflowing);
  EXPECT_EQ(screen(), kGuard);
  EXPECT_TRUE(std::isinf(s.band));
  std::string rest;
  ASSERT_TRUE(qio::read_line(5, rest));
  EXPECT_EQ(rest, "next");  // blank lines skipped, one answer read
  answers(" q\n");
  EXPECT_EQ(stop_status([&] { stats(kOverflowing); }), qio::kExitAbort);
  answers("");
  EXPECT_EQ(stop_status([&] { stats(kOverflowing); }), qio::kExitEndOfInput);
}

TEST_F(SpectrumStats, VarianceOverflowInServerModeDoesNotRead) {
  overflow_grid();
  ASSERT_EQ(qio::open_unit(41, "Diagnostics.qrpt", qio::Form::Text, qio::Mode::Write), 0);
  tpcm().EDUNIT = 41;
  answers("");  // a read would end the run
  EXPECT_EQ(stop_status([&] { stats(kOverflowing); }), -1);
  EXPECT_EQ(screen(), "");
  qio::close_all();
  EXPECT_EQ(qtest::slurp("Diagnostics.qrpt"),
            " ++> Variance overflow in SPCPROCES;\r\n     press \"q\" to quit or \"c\" to continue\r\n");
}

}  // namespace
