// A deep-water case on a 99-point period grid for the drift-force tests.
#pragma once
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>

#include "analysis/equilibrium.h"
#include "envloads/run_context.h"
#include "hulls/semi/simcom.h"
#include "session/case_record.h"
#include "support/console_fixture.h"
#include "vessel/motion_stats.h"
#include "vessel/wave_grid.h"

namespace drifttest {

constexpr double kPi = 3.14159265358979;

// Wave number of w in depth h from w^2 = g k tanh(kh), by Newton in double.
inline double wave_number(double w, double h, double g) {
  double k = w * w / g;
  for (int i = 0; i < 100; ++i) {
    const double th = std::tanh(k * h);
    const double f = g * k * th - w * w;
    const double df = g * th + g * k * h * (1.0 - th * th);
    k -= f / df;
  }
  return k;
}

// The diffraction series of a bottom-mounted vertical cylinder (MacCamy and
// Fuchs; Havelock's drift force): C = 4/(pi^2 x^3) sum (1 - n(n+1)/x^2)^2 /
// (|H'_n|^2 |H'_{n+1}|^2), in double precision to convergence.
inline double cylinder_series(double x) {
  auto h2 = [x](int n) {
    const double jp =
        n == 0 ? -std::cyl_bessel_j(1.0, x) : std::cyl_bessel_j(n - 1.0, x) - n * std::cyl_bessel_j(double(n), x) / x;
    const double yp =
        n == 0 ? -std::cyl_neumann(1.0, x) : std::cyl_neumann(n - 1.0, x) - n * std::cyl_neumann(double(n), x) / x;
    return jp * jp + yp * yp;
  };
  double sum = 0.0;
  const int nmax = static_cast<int>(1.5 * x) + 3;
  for (int n = 0; n <= nmax; ++n) {
    const double m = n * (n + 1.0) / (x * x);
    sum += (1.0 - m) * (1.0 - m) / (h2(n) * h2(n + 1));
  }
  return 4.0 / (kPi * kPi * x * x * x) * sum;
}

class DriftCase : public qtest::ConsoleTest {
 protected:
  void SetUp() override {
    ConsoleTest::SetUp();
    reset_case_record();
    reset_wave_grid();
    reset_equilibrium();
    reset_motion_stats();
    envl::reset_envloads_run();
    TPCM& t = tpcm();
    t.NWP = 99;
    t.DEPTH = 1000.0f;
    t.NUNTS = 1;
    t.EDUNIT = 6;
    t.SIMTYP = 14;
    t.DWATR = 1025.0f;  // kgw/m3: rho g = 1.025 metric tons force per m3
    t.LWL() = 300.0f;
    t.BWL() = 50.0f;
    t.DRAFT() = 18.0f;
    t.WPITCH() = 0.5f;
    t.WVFCX() = t.WVFCY() = t.WVFCM() = 1.0f;
    t.XSHDOW() = t.YSHDOW() = 1.0f;
    t.XCURNTDN() = t.XCURNTUP() = t.YCURNTDN() = 1.0f;
    t.MUNKFAC1() = 1.0f;
    t.VESTYP() = 1;
    WavcomRecord& wc = wavcom();
    wc.G = 9.8f;
    wc.DT = 0.25f;
    for (int i = 0; i < 99; ++i) {
      const double T = 4.0 + 0.25 * i;
      wc.W[i] = static_cast<float>(2.0 * kPi / T);
      wc.W2[i] = wc.W[i] * wc.W[i];
      wc.WVK[i] = static_cast<float>(wave_number(wc.W[i], 1000.0, 9.8));
    }
    wc.RANCOF = 0.001f * t.DWATR;
    wc.BOWCF = wc.RANCOF * t.BWL();
    EquilbRecord& e = equilb();
    e.BOWANG = std::asin(0.6f);
    e.STRNAN = std::asin(0.6f);
    e.COTBOW = e.COTSTN = 1.0f / std::tan(e.BOWANG);
    e.BLRAT0 = 50.0f / 300.0f;
    e.LEFRAT = std::max(0.0f, 1.0f - e.BLRAT0 * e.COTBOW);
    e.LEFRT2 = std::max(0.0f, 1.0f - e.COTBOW * e.BLRAT0);
    e.BOWARM = e.STRNRM = (1.0f - e.BLRAT0 * e.COTBOW / 2.0f) / 2.0f;
    e.MOMCOF = ((1.0f - e.BLRAT0 * e.COTBOW / 2.0f) * e.COTBOW - e.BLRAT0 / 2.0f) * e.BLRAT0 / 2.0f;
    for (auto& col : pascom().RLRAOH2)
      for (float& v : col) v = 1.0f;
  }
  // Model code c for all three components.
  static void model(int c) { tpcm().LWVCOF() = c | (c << 4) | (c << 8); }

  // A member hull of four surface-piercing columns, radius 8 m and 25 m long,
  // at (+-30, +-30) m with drag coefficients 1, every drift model 7 and
  // every drift factor 1; mean waterline widths 16 m.
  static void four_column_hull() {
    reset_semi_members();
    TPCM& t = tpcm();
    t.SEMI_LIKE() = 1;
    t.VESTYP() = 5;
    model(7);
    t.WVDGCX() = t.WVDGCY() = t.WVDGCM() = 1.0f;
    t.VWDFAC() = t.VWDRGFC() = 1.0f;
    t.NCYL = 4;
    SimcomRecord& sc = simcom();
    const float x[4] = {30, -30, -30, 30}, y[4] = {30, 30, -30, -30};
    for (int m = 0; m < 4; ++m) {
      t.RCYLB[m][0] = x[m];
      t.RCYLB[m][1] = y[m];
      t.RCYLB[m][2] = 0.0f;
      t.XAREA[m] = static_cast<float>(kPi * 64.0);
      t.CYLCD[m][0] = t.CYLCD[m][1] = 1.0f;
      sc.LPIERCE[m] = 1;
      sc.CYLLEN[m] = 25.0f;
      sc.DIRVEC[m][2] = 1.0f;
    }
    pascom().MENWLX = pascom().MENWLY = 16.0f;
  }
  // Current of speed knots towards heading deg (global).
  static void current(float knots, float deg) {
    tpcm().LCURNT = 1;
    tpcm().CURSPD = knots;
    tpcm().CURHDG = deg;
  }
  static void write(const std::string& name, const std::string& text) {
    std::ofstream f(name, std::ios::binary);
    f << text;
  }
};

}  // namespace drifttest
