// Mode constants, still-water damping, the accumulators, the modal damping
// split and the statistical damping integral.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "analysis/equilibrium.h"
#include "lowfreq/damping/damping_constants.h"
#include "lowfreq/damping/dmpint.h"
#include "lowfreq/damping/modal_damping.h"
#include "session/case_record.h"
#include "support/console_fixture.h"
#include "support/prompts.h"

namespace {

using cf = std::complex<float>;

using qtest::kAsk;

double P(double w, double M) { return w * w * w * M * M; }

// ---- mode constants ----

struct Constants {
  float SRGCST, SWYCST, YAWCST, GAMFAC, GMFAC2, GMFAC4, GMODE2, GMODE3;
};

Constants constants(bool spread, bool legacy, bool use_new) {
  Constants c{};
  LD_DYN_CST(spread, legacy, use_new, /*EMSURG*/ 100.0f, /*EMSURG_R*/ 120.0f, /*WSURG*/ 0.05f, /*EMASSW*/ 200.0f,
             /*EMASSW_R*/ 180.0f, /*WSWAY*/ 0.07f, /*SPMARM2*/ 3.0f, /*EMOI_COMP*/ 5000.0f, /*EMI*/ 9000.0f,
             /*WCOMP*/ 0.02f, /*WYAW*/ 0.09f, c.SRGCST, c.SWYCST, c.YAWCST, c.GAMFAC, c.GMFAC2, c.GMFAC4, c.GMODE2,
             c.GMODE3);
  return c;
}

TEST(ModeConstants, MassesAndFrequenciesByMooringAndFormulation) {
  reset_case_record();
  tpcm().LWL() = 12.0f;
  struct Case {
    bool spread, legacy, use_new;
    double m1, w1, m2, w2;  // constants' masses
    double g1, g2;          // multipliers' masses
  };
  const Case cases[] = {
      {true, false, false, 120, 0.05, 180, 0.07, 120, 180},  // current spread: turned masses
      {true, true, false, 100, 0.05, 200, 0.07, 100, 200},   // legacy spread
      {true, true, true, 120, 0.05, 180, 0.07, 100, 200},    // legacy, new masses for the constants only
      {false, false, false, 120, 0.05, 5000, 0.02, 120, 5000},  // single point: composite mode
      {false, true, false, 120, 0.05, 5000, 0.02, 120, 5000},
  };
  for (const Case& k : cases) {
    const Constants c = constants(k.spread, k.legacy, k.use_new);
    const double w2 = k.w2;
    EXPECT_FLOAT_EQ(c.SRGCST, static_cast<float>(P(k.w1, k.m1)));
    EXPECT_FLOAT_EQ(c.SWYCST, static_cast<float>(P(w2, k.m2)));
    EXPECT_FLOAT_EQ(c.YAWCST, static_cast<float>(P(0.09, 9000)));
    EXPECT_FLOAT_EQ(c.GAMFAC, static_cast<float>(2.0 / (k.g1 * 0.05)));
    EXPECT_FLOAT_EQ(c.GMODE2, static_cast<float>(2.0 / (k.g2 * (k.spread ? 0.07 : 0.02))));
    EXPECT_FLOAT_EQ(c.GMFAC2, 3.0f * c.GMODE2);
    EXPECT_FLOAT_EQ(c.GMODE3, static_cast<float>(2.0 / (9000 * 0.09)));
    EXPECT_FLOAT_EQ(c.GMFAC4, static_cast<float>(144.0 * 2.0 / (9000 * 0.09) / 24.0));
  }
}

double gamstl(double w, double scale, double cm) {
  const double x = w / scale;
  return 0.0198 * (x * x + 0.2026) / (x * cm);
}

TEST(StillWaterDamping, VesselAndTurnedFrames) {
  const float B = 40.0f, L = 160.0f, WS = 0.25f, CMS = 1.05f, CMW = 1.6f;
  const float ws = 0.04f, ww = 0.06f, wy = 0.08f;
  const double r = std::sqrt(B / L);
  float g1, g2, g3;
  STL_WTR_DP(false, 0.3f, 0.9f, B, L, WS, CMS, CMW, g1, g2, g3, ws, ww, wy);
  EXPECT_NEAR(g1, gamstl(ws, WS, CMS), 1e-6 * g1);
  EXPECT_NEAR(g2, gamstl(ww, WS * r, CMW), 1e-6 * g2);
  EXPECT_NEAR(g3, gamstl(wy, WS * r, CMW), 1e-6 * g3);
  // Turned by 0: the vessel frame.
  float t1, t2, t3;
  STL_WTR_DP(true, 1.0f, 0.0f, B, L, WS, CMS, CMW, t1, t2, t3, ws, ww, wy);
  EXPECT_FLOAT_EQ(t1, g1);
  EXPECT_FLOAT_EQ(t2, g2);
  EXPECT_FLOAT_EQ(t3, g3);
  // Turned by 90 degrees: surge sees the beam scale and the sway coefficient.
  STL_WTR_DP(true, 0.0f, 1.0f, B, L, WS, CMS, CMW, t1, t2, t3, ws, ww, wy);
  EXPECT_NEAR(t1, gamstl(ws, WS * r, CMW), 1e-6 * t1);
  EXPECT_NEAR(t2, gamstl(ww, WS, CMS), 1e-6 * t2);
  EXPECT_NEAR(t3, gamstl(wy, WS, CMS), 1e-6 * t3);
  // An oblique offset: scales and coefficients blend with the squared
  // cosine and sine of the relative angle.
  const double c2 = 0.36, s2 = 0.64;
  STL_WTR_DP(true, 0.6f, 0.8f, B, L, WS, CMS, CMW, t1, t2, t3, ws, ww, wy);
  EXPECT_NEAR(t1, gamstl(ws, WS * (c2 + r * s2), CMS * c2 + CMW * s2), 1e-6 * t1);
  EXPECT_NEAR(t2, gamstl(ww, WS * (r * c2 + s2), CMW * c2 + CMS * s2), 1e-6 * t2);
  EXPECT_NEAR(t3, gamstl(wy, WS * (r * c2 + s2), CMW * c2 + CMS * s2), 1e-6 * t3);
}

TEST(DampingAccumulators, CoefficientsToFactorsAndTotals) {
  reset_equilibrium();
  EquilbRecord& e = equilb();
  const float M[5] = {1e5f, 2e5f, 3e8f, 4e7f, 5e7f};
  const float w[5] = {0.05f, 0.06f, 0.07f, 0.3f, 0.4f};
  float* groups[5] = {e.SGSTUF, e.SWSTUF, e.YWSTUF, e.RLSTUF, e.PTSTUF};
  for (int k = 0; k < 5; ++k) groups[k][mode_group::kGamFactor - 1] = 2.0f / (M[k] * w[k]);
  float g[5];
  UP_LEG_GAM(1.0f, M[0] * w[0], M[1] * w[1], M[2] * w[2], M[3] * w[3], M[4] * w[4], g[0], g[1], g[2], g[3], g[4]);
  for (float x : g) EXPECT_NEAR(x, 1.0f, 1e-6f);
  UP_LEG_GAM(2.5f, 0, M[1] * w[1], 0, 0, 0, g[0], g[1], g[2], g[3], g[4]);
  EXPECT_EQ(g[0], 0.0f);
  EXPECT_NEAR(g[1], 2.5f, 1e-6f);

  float tot[5] = {1, 2, 3, 4, 5};
  UP_GAMTOT(tot[0], tot[1], tot[2], tot[3], tot[4], 0, 0, 0, 0, 0);
  for (int k = 0; k < 5; ++k) EXPECT_EQ(tot[k], static_cast<float>(k + 1));
  UP_GAMTOT(tot[0], tot[1], tot[2], tot[3], tot[4], 0.5f, 0.25f, 0.125f, 1, 2);
  EXPECT_EQ(tot[0], 1.5f);
  EXPECT_EQ(tot[1], 2.25f);
  EXPECT_EQ(tot[2], 3.125f);
  EXPECT_EQ(tot[3], 5.0f);
  EXPECT_EQ(tot[4], 7.0f);
}

// ---- modal damping ----

TEST(NetModalDamping, FromComplexFrequencies) {
  const float gamma = 0.3f;
  const float re = std::sqrt(1.0f - gamma * gamma / 4.0f);
  const cf f[3] = {cf(1.0f, -0.05f), cf(0.0f, -2.0f), cf(re, -gamma / 2.0f)};
  const float f0[3] = {1.0f, 1.0f, 1.0f};
  float d[3];
  NET_DMP(f, f0, d, 6, 5);
  EXPECT_FLOAT_EQ(d[0], 0.1f);
  EXPECT_FLOAT_EQ(d[1], 2.5f);
  EXPECT_FLOAT_EQ(d[2], gamma);
  // The undamped frequency scales the factor.
  const cf g[3] = {cf(0.5f, -0.01f), cf(2.0f, -0.1f), cf(-1.0f, -0.1f)};
  const float g0[3] = {0.5f, 2.0f, 1.0f};
  NET_DMP(g, g0, d, 6, 5);
  EXPECT_FLOAT_EQ(d[0], 0.04f);
  EXPECT_FLOAT_EQ(d[1], 0.1f);
  EXPECT_FLOAT_EQ(d[2], 0.2f);
}

struct Split {
  float amps[3][3] = {};
  float cdamp[14][3] = {};
  float rf0[3] = {1.0f, 1.0f, 1.0f};
  float mode_damp[3] = {};
  float gam[3][16] = {};
  float ratio[3] = {};
  float CX = 0, CY = 0, CZ = 0;
  float sq[6] = {};  // CRMrsq, CRHlsq, CPMrsq, CPHlsq, CZMrsq, CZHlsq
  float MS = 1, MW = 1, IY = 1, R0 = 1, wp0 = 1;
  float E[3] = {1, 1, 1};

  void run(int edunit = 6) {
    EIGEN_GAM(std::span<const float>(&amps[0][0], 9), std::span<const float>(&cdamp[0][0], 42), 1, CX, CY, CZ, wp0,
              rf0, 16, 3, 3, MS, MW, IY, R0, E[0], E[1], E[2], mode_damp, std::span<float>(&gam[0][0], 48), ratio,
              sq[0], sq[1], sq[2], sq[3], sq[4], sq[5], edunit, 5);
  }
};

class ModalDampingSplit : public qtest::ConsoleTest {};

TEST_F(ModalDampingSplit, PureSurgeModeTakesOnlySurgeCoefficients) {
  Split s;
  s.MS = 2000.0f, s.MW = 3000.0f, s.IY = 5e6f, s.R0 = 10.0f, s.wp0 = 0.05f;
  s.rf0[0] = 1.2f, s.rf0[1] = 1.0f, s.rf0[2] = 2.0f;
  s.amps[0][0] = 1.0f;                       // mode 1: pure surge
  s.amps[1][1] = 0.8f, s.amps[1][2] = 0.06f;  // mode 2, mode 3 mixed
  s.amps[2][0] = 0.3f, s.amps[2][2] = 0.09f;
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> u(0.0f, 50.0f);
  for (auto& col : s.cdamp) {
    for (float& c : col) c = u(rng);
    s.CX += col[0], s.CY += col[1], s.CZ += col[2];
  }
  s.E[0] = 2100, s.E[1] = 3100, s.E[2] = 5e6f;
  s.sq[0] = 7, s.sq[1] = 3, s.sq[2] = 11, s.sq[3] = 2, s.sq[4] = 1e4f, s.sq[5] = 5e3f;
  // Totals equal to the energy-weighted sums: ratio 1 and no message.
  const double W0 = s.wp0 * s.rf0[0];
  const double Qs = (7.0 + 3.0) / (2100.0 * W0);
  s.mode_damp[0] = static_cast<float>(Qs + s.CX / (s.MS * W0));
  s.mode_damp[1] = 0.2f;  // arbitrary: scaled shares must add to it
  s.mode_damp[2] = 0.3f;
  answers("\n");  // modes 2 and 3 are warned about
  s.run();
  EXPECT_NEAR(s.ratio[0], 1.0f, 1e-5f);
  for (int k = 0; k < 14; ++k) {
    EXPECT_NEAR(s.gam[0][k], s.cdamp[k][0] / (s.MS * W0) * s.ratio[0], 1e-5 * s.gam[0][k]) << k;
  }
  EXPECT_NEAR(s.gam[0][14], 7.0 / (2100.0 * W0), 1e-5);
  EXPECT_NEAR(s.gam[0][15], 3.0 / (2100.0 * W0), 1e-5);
  // The shares of every mode add up to its total.
  for (int i = 0; i < 3; ++i) {
    double sum = 0;
    for (float g : s.gam[i]) sum += g;
    EXPECT_NEAR(sum, s.mode_damp[i], 1e-5 * s.mode_damp[i]) << i;
  }
}

class ModalDampingWarning : public qtest::ConsoleTest {};

// Mode i with a pure coordinate i shape and unit scales: the energy-weighted
// sum is the mode's coefficient total, so MODE_DAMP sets the ratio directly.
Split unit_split(float r1, float r2, float r3) {
  Split s;
  for (int i = 0; i < 3; ++i) s.amps[i][i] = 1.0f;
  s.cdamp[0][0] = s.cdamp[0][1] = s.cdamp[0][2] = 1.0f;
  s.CX = s.CY = s.CZ = 1.0f;
  s.mode_damp[0] = r1, s.mode_damp[1] = r2, s.mode_damp[2] = r3;
  return s;
}

TEST_F(ModalDampingWarning, GivesTheLargestErrorAndTheLastModeOutsideTheBand) {
  const auto message = [](const char* pct, int mode) {
    return std::string("\n +=> Large EIGEN_GAM damping error: ") + pct + "% in mode " + std::to_string(mode) +
           "\n     If this error exceeds 20%, and you have eliminated all other error\n"
           "     messages,\n"
           "     please report this to Marvane...\n\n" +
           kAsk;
  };
  answers("\n\n\n");
  Split s = unit_split(1.05f, 0.95f, 1.0f);
  s.run();
  EXPECT_EQ(screen(), "");
  EXPECT_EQ(s.ratio[0], 1.05f);

  s = unit_split(1.0f, 1.06f, 0.90f);
  s.run();
  EXPECT_EQ(screen(), message("  10", 3));
  clear_screen_text();

  s = unit_split(0.80f, 1.0f, 1.06f);  // the largest error comes first
  s.run();
  EXPECT_EQ(screen(), message("  19", 3));  // 100 |1 - 0.8f| = 19.99999 truncates
  clear_screen_text();
  EXPECT_FLOAT_EQ(s.gam[0][0], 0.8f);  // shares scaled to the total

  answers("a\n");
  s = unit_split(2.0f, 1.0f, 1.0f);
  EXPECT_EQ(stop_status([&] { s.run(); }), qio::kExitAbort);
}

TEST(ModalDampingCopy, SharesGoToTheirMembers) {
  float G[16];
  for (int k = 0; k < 16; ++k) G[k] = static_cast<float>(k + 1);
  float v[18];
  COPY_GAMS(G, 16, 40.0f, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11], v[12], v[13],
            v[14], v[15], v[16], v[17]);
  // GAMSTW GAMWND GAMCUR GAMWV GAMSWL GMWDG GMSDG GAMLIN GAMSWL_2 GMSDG_2
  // GM1UF1 GM1UF2 GM1UF3 D_PDMP GAMQSG GMLNSG GAMTOT EGMSG
  const float want[18] = {1, 2, 3, 4, 6, 5, 7, 10, 8, 9, 11, 12, 13, 700, 31, 15, 9, 40};
  for (int k = 0; k < 18; ++k) EXPECT_EQ(v[k], want[k]) << k;
  float z[16] = {};
  COPY_GAMS(z, 16, 0.7f, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11], v[12], v[13],
            v[14], v[15], v[16], v[17]);
  EXPECT_EQ(v[16], 0.7f);
  EXPECT_EQ(v[17], 0.7f);
}

// ---- statistical damping integral ----

float integral(float n, float D) {
  LOCALC c;
  c.RNOVR2 = n;
  c.DELTA = D;
  float y = -1.0f;
  DMPINT(c, y, 6);
  return y;
}

// I(1, D) = (sqrt(pi D) / 2) exp(1/D) erfc(1/sqrt(D)).
double closed_form(double D) {
  const double x = 1.0 / std::sqrt(D);
  return std::sqrt(M_PI * D) / 2.0 * std::exp(x * x) * std::erfc(x);
}

TEST(StatisticalDampingIntegral, AgreesWithClosedFormsAndQuadrature) {
  struct Case {
    float n, D;
    double want;
  };
  const Case cases[] = {{1.0f, 0.01f, 0.0049754}, {1.0f, 0.1f, 0.047804}, {1.0f, 1.0f, 0.37894},
                        {1.0f, 10.0f, 2.0278},   {1.5f, 1.0f, 0.28979},  {1.5f, 10.0f, 3.3619}};
  for (const Case& k : cases) {
    EXPECT_NEAR(integral(k.n, k.D), k.want, 0.01 * k.want) << k.n << " " << k.D;
    if (k.n == 1.0f) {
      EXPECT_NEAR(closed_form(k.D), k.want, 1e-4 * k.want);
    }
  }
  for (float D : {0.003f, 0.3f, 3.0f, 30.0f}) EXPECT_NEAR(integral(1.0f, D), closed_form(D), 0.01 * closed_form(D));
}

TEST(StatisticalDampingIntegral, SeriesForSmallParameter) {
  const float D = 0.0009f;
  EXPECT_FLOAT_EQ(integral(1.0f, D), D / 2 * (1 - D / 2));
  EXPECT_NEAR(integral(1.5f, D), 1.32934039 * std::pow(D / 2.0, 1.5) * (1 - 0.9375 * D), 1e-6 * std::pow(D, 1.5));
  EXPECT_NEAR(integral(1.0f, 0.0f), 0.0f, 0.0f);
  // The two branches meet: 0.0009 by series, 0.001 by quadrature.
  // (exp(1/D) overflows there: the series, accurate to D^2 relative, is the truth.)
  EXPECT_NEAR(integral(1.0f, 0.001f), 0.0005 * (1 - 0.0005), 0.01 * 0.0005);
}

// I(n, D) by a fine fixed rule, independent of the routine's quadrature:
// with u = sqrt(1 + D x) - 1 = w^2 the integral is
//   (4 / D) integral over w >= 0 of w^(2n+1) (w^2 + 1) exp(-(w^4 + 2 w^2) / D) dw,
// a smooth integrand, summed by the five-point Gauss-Legendre rule on 4000
// panels up to the w where the exponent reaches 60, in double.
double fine_rule(double n, double D) {
  static const double gx[5] = {-0.9061798459386640, -0.5384693101056831, 0.0, 0.5384693101056831,
                               0.9061798459386640};
  static const double gw[5] = {0.2369268850561891, 0.4786286704993665, 0.5688888888888889, 0.4786286704993665,
                               0.2369268850561891};
  const double wmax = std::sqrt(std::sqrt(1.0 + 60.0 * D) - 1.0);
  const int panels = 4000;
  const double h = wmax / panels;
  double sum = 0.0;
  for (int k = 0; k < panels; ++k) {
    for (int j = 0; j < 5; ++j) {
      const double w = h * (k + 0.5 * (gx[j] + 1.0)), u = w * w;
      sum += gw[j] * std::pow(w, 2.0 * n + 1.0) * (u + 1.0) * std::exp(-(u * u + 2.0 * u) / D);
    }
  }
  return 4.0 / D * 0.5 * h * sum;
}

// A line hanging slack gives D up to 1e18.  Over that range the integrals
// and their ratio I(1.5, D) / I(1, D) (the line damping's amplitude factor)
// agree with the closed form of n = 1 and the fine rule: to the 1 % the
// quadrature aims at (its bound of 0.8 %, its tail below 1 %), and from D of
// 100 on, where the bound is 0.001 of the integral's scale, to 0.1 %.  The
// scale holds the integral from above, and not far above.
TEST(StatisticalDampingIntegral, AgreesWithIndependentRulesUpToHangingLines) {
  for (double e = -3.0; e <= 18.01; e += 0.25) {
    const double D = std::pow(10.0, e);
    const float Df = static_cast<float>(D);
    const double i1 = fine_rule(1.0, Df), i15 = fine_rule(1.5, Df);
    if (e >= -1.0) {
      EXPECT_NEAR(i1, closed_form(Df), 1e-9 * i1) << D;  // the rule itself
    }
    const double tol = e >= 2.0 ? 1e-3 : 1e-2;
    const float y1 = integral(1.0f, Df), y15 = integral(1.5f, Df);
    EXPECT_NEAR(y1, i1, tol * i1) << D;
    EXPECT_NEAR(y15, i15, tol * i15) << D;
    EXPECT_NEAR(y15 / y1, i15 / i1, tol * i15 / i1) << D;
    for (const auto& [n, i] : {std::pair{1.0f, i1}, std::pair{1.5f, i15}}) {
      const double scale = damping_integral_scale(n, Df);
      EXPECT_GE(scale, i * (1.0 - 1e-6)) << n << " " << D;
      EXPECT_LE(scale, 2.5 * i) << n << " " << D;
    }
  }
}

// The scale of the quadrature's bound holds the integral from above for
// every exponent and parameter, as sqrt(1 + y) - 1 lies below both y / 2 and
// sqrt(y): at the exponents the line damping uses (1 and 1.5) and at 2
// (where I(2, D) = D - 2 I(1, D) in closed form), from D far below the
// series' threshold to far beyond a hanging line's, and where the two
// bounds cross (D of pi for n = 1, 2.5 for 1.5, 2 for 2), where it stands
// furthest above the integral: 1.71, 2.21 and 2.90 times it.
TEST(StatisticalDampingIntegral, TheScaleOfTheBoundHoldsTheIntegralFromAbove) {
  std::vector<float> parameters = {static_cast<float>(M_PI), 2.5f, 2.0f};
  for (double e = -6.0; e <= 18.01; e += 0.25) parameters.push_back(static_cast<float>(std::pow(10.0, e)));
  struct Row {
    float n;
    double most_above;  // the largest scale / integral over D
  };
  for (const Row& r : {Row{1.0f, 1.72}, Row{1.5f, 2.22}, Row{2.0f, 2.91}}) {
    double furthest = 0.0;
    for (float D : parameters) {
      const double i = fine_rule(r.n, D);
      if (r.n == 2.0f && D >= 1.0f && D <= 1e6f) {
        EXPECT_NEAR(i, D - 2.0 * closed_form(D), 1e-8 * i) << D;  // the rule itself
      }
      const double scale = damping_integral_scale(r.n, D);
      EXPECT_GE(scale, i * (1.0 - 1e-6)) << r.n << " " << D;
      if (scale / i > furthest) furthest = scale / i;
    }
    EXPECT_LE(furthest, r.most_above) << r.n;
    EXPECT_GE(furthest, r.most_above - 0.02) << r.n;
  }
}

// The quadrature's bound follows the integral's scale: over the range of a
// hanging line each integral takes one pass of at most ten rows (513
// evaluations; one more pass of eleven rows is let through, 1,538 in all),
// where a bound of 0.001 whatever the scale took 2,562 to 1.3 million
// evaluations an integral.  Counted, not timed: a busy machine changes a
// time, never a count.
TEST(StatisticalDampingIntegral, HangingLinesCostLittle) {
  std::uint64_t total = 0;
  int integrals = 0;
  for (double e = 3.0; e <= 18.01; e += 0.25) {
    const float D = static_cast<float>(std::pow(10.0, e));
    for (float n : {1.0f, 1.5f}) {
      const std::uint64_t before = damping_integral_evaluations();
      EXPECT_GT(integral(n, D), 0.0f);
      const std::uint64_t used = damping_integral_evaluations() - before;
      EXPECT_GE(used, 17u) << n << " " << D;  // counted: at least the five rows before the first test
      EXPECT_LE(used, 1538u) << n << " " << D;
      total += used;
      ++integrals;
    }
  }
  EXPECT_LE(total, 600u * static_cast<std::uint64_t>(integrals));
}

TEST(StatisticalDampingIntegral, Integrand) {
  LOCALC c;
  c.RNOVR2 = 1.5f;
  c.DELTA = 3.0f;
  EXPECT_NEAR(SUBINT(c, 1.0f), std::exp(-1.0) * 1.0, 1e-6);  // sqrt(4) - 1 = 1
  EXPECT_NEAR(SUBINT(c, 5.0f), std::exp(-5.0) * std::pow(3.0, 1.5), 1e-6);
  EXPECT_EQ(SUBINT(c, 0.0f), 0.0f);
}

}  // namespace

namespace {

class StatisticalDampingStops : public qtest::ConsoleTest {};

TEST_F(StatisticalDampingStops, GammaFunctionFailurePausesAndStops) {
  answers("\n");
  LOCALC c;
  c.RNOVR2 = 40.0f;  // Gamma(41) is beyond the gamma routine's range
  c.DELTA = 0.0005f;
  float y = 0;
  EXPECT_EQ(stop_status([&] { DMPINT(c, y, 6); }), qio::kExitError);
  EXPECT_EQ(screen(), " ++> Gamma function error in DMPINT\n\n Press <RETURN> to continue: ");
}

}  // namespace
