// Peak factors of the slow-drift modes against the extreme-value closed forms.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "analysis/equilibrium.h"
#include "lowfreq/extremes/peak_factors.h"
#include "session/case_record.h"
#include "envloads/run_context.h"
#include "vessel/motion_stats.h"
#include "vessel/wave_grid.h"
#include "vexnal/waves.h"

namespace {

class PeakFactorsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_case_record();
    reset_equilibrium();
    reset_wave_grid();
    tpcm().DURATN = 3.0f;
  }
  PeakFactors run(float TVAL, float GAMTOT = 0.1f, float VARTOT = 1.0f, int IMOTN = 1) {
    PeakFactors out;
    PKCALC(IMOTN, 1, TVAL, GAMTOT, VARTOT, 0.0f, PeakWaveInputs{}, out);
    return out;
  }
};

// Three hours of 100 s oscillations: N = 108, the Gaussian factor sqrt(2 ln N)
// and the Gumbel statistics on the squared scale.
TEST_F(PeakFactorsTest, GaussianFactorsOfAThreeHourStorm) {
  const PeakFactors f = run(100.0f);
  const double X = 2.0 * std::log(108.0);
  EXPECT_NEAR(f.PKFAC, std::sqrt(X), 5e-5);
  EXPECT_NEAR(f.PKFAC, 3.0601, 5e-5);
  EXPECT_NEAR(f.PKFMED, 3.1776, 5e-5);
  EXPECT_NEAR(f.PKFMEN, 3.2432, 5e-5);
  EXPECT_NEAR(f.PKFSIG, 3.6425, 5e-5);
  // Without a non-Gaussian source both sides are the same.
  EXPECT_EQ(f.PQFAC, f.PKFAC);
  EXPECT_EQ(f.PQFSIG, f.PKFSIG);
  // The offsets are -2 ln ln 2 and twice Euler's constant to four digits.
  EXPECT_NEAR(f.PKFMED * f.PKFMED - f.PKFAC * f.PKFAC, -2.0 * std::log(std::log(2.0)), 5e-4);
  EXPECT_NEAR(f.PKFMEN * f.PKFMEN - f.PKFAC * f.PKFAC, 2.0 * 0.5772156649, 5e-4);
  EXPECT_LT(f.PKFAC, f.PKFMED);
  EXPECT_LT(f.PKFMED, f.PKFMEN);
  EXPECT_LT(f.PKFMEN, f.PKFSIG);
}

// Fewer than 7.4 oscillations count as 7.4, and the squared factor floors at 4.4.
TEST_F(PeakFactorsTest, ShortStormFloorsAtFourPointFour) {
  for (float TVAL : {3600.0f, 1.0e6f}) {
    const PeakFactors f = run(TVAL);
    EXPECT_NEAR(f.PKFAC, 2.0976, 5e-5);
    EXPECT_NEAR(f.PKFMED, std::sqrt(5.133), 5e-5);
    EXPECT_NEAR(f.PKFMEN, std::sqrt(5.5544), 5e-5);
    EXPECT_NEAR(f.PKFSIG, std::sqrt(8.3032), 5e-5);
  }
  // A NaN squared factor (zero variance with forcing off) also floors.
  const PeakFactors g = run(100.0f, 0.1f, 0.0f);
  EXPECT_NEAR(g.PKFAC, 3.0601, 5e-5);
}

// An auxiliary force with multiplier M carries M^2 instead of 2 ln N for its
// share of the variance: half the variance with M = sqrt 2 gives
// 0.5 (2 ln N) + 1.
TEST_F(PeakFactorsTest, AuxiliaryForceMultiplierReplacesTheGaussianShare) {
  TPCM& t = tpcm();
  t.AUXFRC() = 1;
  t.PKFCM1() = std::sqrt(2.0f);
  equilb().SGSTUF[30] = 0.5f;  // VR1UF1
  const PeakFactors f = run(100.0f, 0.1f, 1.0f, 1);
  const double X = 2.0 * std::log(108.0);
  EXPECT_NEAR(f.PKFAC * f.PKFAC, 0.5 * X + 1.0, 1e-4);
  // Multiplier 0: the set stays Gaussian.
  t.PKFCM1() = 0.0f;
  EXPECT_NEAR(run(100.0f).PKFAC, std::sqrt(X), 5e-5);
  // FORCE_GAUSS overrides every correction.
  t.PKFCM1() = 3.0f;
  t.FORCE_GAUSS = 1;
  EXPECT_NEAR(run(100.0f).PKFAC, std::sqrt(X), 5e-5);
}

TEST_F(PeakFactorsTest, StepResponseOvershootAndHelpers) {
  // Overshoot 1 + exp(-zeta pi / sqrt(1 - zeta^2)) at zeta 0.05 (gamma 0.1).
  const StepResponse s = step_response(0.1f, 108.0f);
  EXPECT_TRUE(s.SUBCRT);
  EXPECT_NEAR(s.VPKSF, 1.8545, 5e-5);
  EXPECT_NEAR(s.TTRSF - s.TPKSF, 3.1415927, 1e-6);
  EXPECT_NEAR(s.VTRSF, 1.0 - std::exp(-0.05 * (s.TTRSF)), 1e-6);
  // Over-damped: no overshoot, the times span the storm.
  const StepResponse o = step_response(2.5f, 10.0f);
  EXPECT_FALSE(o.SUBCRT);
  EXPECT_EQ(o.VPKSF, 1.0f);
  EXPECT_NEAR(o.TPKSF, 2 * 3.1415927 * 10.0, 1e-4);
  EXPECT_NEAR(ATANH(0.5f), 0.5493061, 1e-6);
  EXPECT_NEAR(ATANH(-0.9f), -1.4722194, 1e-5);
}

// GETUSR: set 1 qualifies on its multiplier alone, sets 2 and 3 need their switch.
TEST_F(PeakFactorsTest, GetusrTakesQualifyingSetsOnly) {
  TPCM& t = tpcm();
  t.AUXFRC() = 1;
  t.PKFCM1() = 2.0f;
  t.PKFCM2() = 3.0f;
  t.PKFCM3() = 4.0f;
  t.AXFC2() = 0;
  t.AXFC3() = 1;
  EquilbRecord& e = equilb();
  e.SWSTUF[30] = 1.0f;  // VR2UF1
  e.SWSTUF[31] = 2.0f;  // VR2UF2 (set 2 off)
  e.SWSTUF[32] = 3.0f;  // VR2UF3
  float U = 0, V = 10.0f;
  GETUSR(2, U, 8.0f, V);
  EXPECT_FLOAT_EQ(U, (4.0f * 1.0f + 16.0f * 3.0f) / 8.0f);
  EXPECT_FLOAT_EQ(V, 6.0f);
  U = 1;
  GETUSR(7, U, 8.0f, V);  // a mode outside 1..6 has no variances
  EXPECT_EQ(U, 0.0f);
}

// A wave system whose impulses are both 0 (a drag part only, with the
// legacy drag switch, or a storm shorter than one peak period) stays in the
// Gaussian share.
TEST_F(PeakFactorsTest, NoImpulseLeavesTheSystemGaussian) {
  TPCM& t = tpcm();
  t.NWP = 0;  // no grid: the drift-force peak search returns at once
  t.T[0] = 8.0f;
  const float psd[100] = {};
  const StepResponse S = step_response(0.1f, 108.0f);
  for (int legdrg : {1, 0}) {
    t.LEGDRG = legdrg;
    const float T_PEAK = legdrg ? 10.0f : 2.0f * 3600.0f * t.DURATN;  // DCYCLS 0.5 in the second case
    float VRGAUS = 1.0f, P = -1.0f, M = -2.0f;
    PKFAC_PREP(1, 1, psd, 1, 0.0628f, T_PEAK, 0.0f, 5.0f, 0.0f, 0.0f, 0.2f, 0.0f, 50.0f, 0.3f, 20.0f, 108.0f, S,
               0.0f, VRGAUS, P, M, false, true, true);
    EXPECT_EQ(VRGAUS, 1.0f) << legdrg;
    EXPECT_EQ(P, -1.0f);
    EXPECT_EQ(M, -2.0f);
  }
  // The legacy peak model skips every wave system.
  t.LEGPKF = 1;
  float VRGAUS = 1.0f, P = 0, M = 0;
  PKFAC_PREP(1, 1, psd, 1, 0.0628f, 10.0f, 0.0f, 5.0f, 0.0f, 50.0f, 0.2f, 20.0f, 0.0f, 0.0f, 0.0f, 108.0f, S, 0.0f,
             VRGAUS, P, M, true, false, true);
  EXPECT_EQ(VRGAUS, 1.0f);
}

// A sea with a wave-drift reflection part on a hull of 300 m in 300 m of
// water (model = 1) or on its model at scale s (Froude: lengths s, periods and
// the storm's duration sqrt(s), spectral densities s^2.5, forces s^3, force
// densities s^6.5, motion variances s^2; the displacement 20,000 t s^3).
class WaveGroupSea : public PeakFactorsTest {
 protected:
  PeakWaveInputs sea(double s) {
    envl::reset_envloads_run();
    reset_motion_stats();
    const float q = static_cast<float>(std::sqrt(s)), l = static_cast<float>(s);
    TPCM& t = tpcm();
    t.DURATN = 3.0f * q;
    t.NWP = 60;
    t.DEPTH = 300.0f * l;
    t.NUNTS = 1;
    t.SIMTYP = 15;
    t.LWL() = 300.0f * l;
    t.BWL() = 50.0f * l;
    t.DRAFT() = 18.0f * l;
    t.DISPL() = 20000.0f * l * l * l;
    t.WPITCH() = 0.5f;
    t.WVFCX() = t.WVFCY() = t.WVFCM() = 1.0f;
    t.XCURNTDN() = t.XCURNTUP() = t.YCURNTDN() = 1.0f;
    t.MUNKFAC1() = 1.0f;
    t.VESTYP() = 1;
    t.LWVCOF() = 6 | (6 << 4) | (6 << 8);
    t.LRANDM = 1;
    WavcomRecord& wc = wavcom();
    wc.G = 9.8f;
    wc.DT = 0.25f * q;
    wc.TPK = 10.0f * q;
    const float depth = std::sqrt(t.DEPTH / wc.G);
    for (int i = 0; i < t.NWP; ++i) {
      t.T[i] = (4.0f + 0.25f * static_cast<float>(i)) * q;
      wc.W[i] = 6.2831855f / t.T[i];
      float kh = 0.0f;
      WAVVEC(wc.W[i] * depth, kh);
      wc.WVK[i] = kh / t.DEPTH;
      const float w = wc.W[i] * q;  // the frequency at full scale
      wc.WPSD[i] = 0.3125f * 36.0f * 0.2f / std::pow(w, 5.0f) * std::exp(-1.25f * 0.2f / std::pow(w, 4.0f)) *
                   static_cast<float>(std::pow(s, 2.5));
    }
    EquilbRecord& e = equilb();
    e.BOWANG = e.STRNAN = std::asin(0.6f);
    e.COTBOW = e.COTSTN = 1.0f / std::tan(e.BOWANG);
    e.BLRAT0 = 50.0f / 300.0f;
    e.LEFRT2 = 1.0f - e.COTBOW * e.BLRAT0;
    e.BOWARM = e.STRNRM = (1.0f - e.BLRAT0 * e.COTBOW / 2.0f) / 2.0f;
    pascom().MENWLX = pascom().MENWLY = 20.0f * l;

    PeakWaveInputs w;
    w.SPT[0] = static_cast<float>(std::pow(s, 6.5));
    w.FRF[0] = 300.0f * l * l * l;
    w.SPCR[0] = 400.0f * static_cast<float>(std::pow(s, 6.5));
    w.VRR[0] = 0.6f * l * l;
    w.ATTACK[0] = 0.6f;
    return w;
  }
};

// The wave-group model gives the two sides different factors; PKCALC puts
// the larger first, each side the variance-weighted mean of 2 ln N and the
// side ratio.
TEST_F(WaveGroupSea, WaveGroupsSplitTheSidesLargerFirst) {
  const PeakWaveInputs w = sea(1.0);
  PeakFactors f;
  PKCALC(1, 1, 100.0f, 0.4f, 1.0f, 0.0f, w, f);

  // The side ratios as the wave-group model gives them.
  const WavcomRecord& wc = wavcom();
  const float OSCYLS = 108.0f, X = 2.0f * std::log(OSCYLS);
  float VRGAUS = 1.0f, P = 0.0f, M = 0.0f;
  PKFAC_PREP(1, 1, wc.WPSD, 1, 6.2831855f / 100.0f, 10.0f, 0.0f, 1.0f, 0.0f, 300.0f, 0.6f, 400.0f, 0.0f, 0.0f,
             0.0f, OSCYLS, step_response(0.4f, OSCYLS), 0.6f, VRGAUS, P, M, true, false, true);
  EXPECT_NEAR(VRGAUS, 0.4f, 1e-6);
  ASSERT_LT(P, M);  // the trough side is the larger here: the pair is exchanged
  ASSERT_GT(std::max(X * (0.4f + 0.6f * P), X * (0.4f + 0.6f * M)), 4.4f) << P << " " << M;
  const float hi = std::max(X * (0.4f + 0.6f * P), 4.4f), lo = std::max(X * (0.4f + 0.6f * M), 4.4f);
  EXPECT_NEAR(f.PKFAC * f.PKFAC, std::max(hi, lo), 1e-4 * std::max(hi, lo));
  EXPECT_NEAR(f.PQFAC * f.PQFAC, std::min(hi, lo), 1e-4 * std::max(hi, lo));
  EXPECT_GT(f.PKFAC, f.PQFAC);
  EXPECT_GT(f.PKFSIG, f.PQFSIG);
}

// Peak factors are ratios: the model at 1:50, whose drift force (0.0024 t)
// and force density (4e-9) lie far below the 0.1 a wave system of a
// full-size platform needs to take part, gets the factors of the platform
// (the Gaussian 3.06 on both sides otherwise), to the rounding of its period
// grid, which can move the grid point where the drift force peaks by one
// (0.3 %).
TEST_F(WaveGroupSea, AModelHasTheFactorsOfItsPlatform) {
  PeakFactors full, model;
  PKCALC(1, 1, 100.0f, 0.4f, 1.0f, 0.0f, sea(1.0), full);
  ASSERT_GT(full.PKFAC, full.PQFAC);
  const double s = 0.02;
  PKCALC(1, 1, 100.0f * static_cast<float>(std::sqrt(s)), 0.4f, static_cast<float>(s * s), 0.0f, sea(s), model);
  const float got[8] = {model.PKFAC, model.PKFMEN, model.PKFMED, model.PKFSIG,
                        model.PQFAC, model.PQFMEN, model.PQFMED, model.PQFSIG};
  const float want[8] = {full.PKFAC, full.PKFMEN, full.PKFMED, full.PKFSIG,
                         full.PQFAC, full.PQFMEN, full.PQFMED, full.PQFSIG};
  for (int k = 0; k < 8; ++k) EXPECT_NEAR(got[k], want[k], 0.01 * want[k]) << k;
}

}  // namespace

namespace {

// The wave-group impulse model written out in double precision: the side
// ratios (crest first) of one sea with both a reflection and a drag part,
// under-damped, wave cycles RC at the drift peak and DC at the spectral peak.
std::pair<double, double> impulse_model(double WVAL, double OSC, double GAMTOT, double RC, double DC, double SPT,
                                        double FRF, double SPCR, double FDG, double SPCD, bool lspm, double GLREL) {
  const double pi = 3.14159265358979;
  const double Z = 0.5 * GAMTOT, ZS = std::sqrt(std::fabs(1 - Z * Z));
  const double TPKSF = pi / ZS, TTRSF = TPKSF + pi;
  const double VPKSF = 1 + std::exp(-Z * TPKSF), VTRSF = 1 - std::exp(-Z * TTRSF);
  const double FB = std::max(2 * FRF * FRF / SPCR, 4 * WVAL), TWR = 4 * pi * WVAL / FB;
  const double REF = (11.36 * std::log(RC) - 4 * pi) * FRF / FB;
  const double FD = std::max(4.5 * FDG * FDG / SPCD, 4 * WVAL), TWD = 4 * pi * WVAL / FD;
  const double DRG = (3.58 * std::pow(std::log(DC), 1.5) - 4 * pi) * FDG / FD;
  const double TP = (TWR * REF * REF + TWD * DRG * DRG) / (REF * REF + DRG * DRG);
  const double EP = 0.5 * std::pow((REF + DRG) * WVAL, 2), EM = 0.5 * std::pow((FRF + FDG) * TP, 2);
  const double EG = 0.7854 * std::log(OSC) * SPT * WVAL / Z;
  const double A = std::exp(Z * TP), PH = ZS * TP;
  const double D = std::sqrt((A - 2 * std::cos(PH)) * A + 1);
  double Q = std::fmod(std::atan2(A * std::sin(PH), A * std::cos(PH) - 1) + 2 * pi, 2 * pi);
  const double TPK = Q / ZS, TTR = pi / ZS + TPK;
  const double VTR = D * std::exp(-Z * TTR) / TP, VPK = D * std::exp(-Z * TPK) / TP;
  double OP, OM;
  if (TP > 2 * TTRSF) {
    OP = OM = 0;
  } else if (TP > TPKSF) {
    OP = VPKSF / TP;
    OM = TP > TTRSF ? VTRSF / TP : VTR;
  } else {
    OP = VPK;
    OM = VTR;
  }
  double hillP = EP / EG * OP * OP, hillM = EP / EG * OM * OM;
  if (hillP < 1 && Z < 0.1) hillP = hillM = 1;
  hillM = std::max(hillM, EM / EG * OP * OP);
  double P = hillM, M = hillP;
  if (lspm) {
    const double t = std::fabs(GLREL) - pi / 2;
    const double f = std::fabs(t) < pi / 4 ? std::pow(std::sin(2 * t), 4) : 1.0;
    P = (P - 1) * f + 1;
    M = (M - 1) * f + 1;
  }
  return {P, M};
}

TEST_F(PeakFactorsTest, WaveGroupRatiosOfAReflectingAndDraggingSea) {
  TPCM& t = tpcm();
  t.NWP = 0;  // the drift-force peak search returns at once
  for (float& T : t.T) T = 8.0f;  // 1350 wave cycles at the drift peak
  const float psd[100] = {};
  const float WVAL = 6.2831855f / 100.0f;
  const StepResponse S = step_response(0.1f, 108.0f);
  for (int lspm : {0, 1}) {
    t.LSPM() = lspm;
    const float GLREL = 1.5707964f + 0.3f;
    float VRGAUS = 1.0f, P = 0, M = 0;
    PKFAC_PREP(1, 1, psd, 1, WVAL, 10.0f, 0.0f, 0.001f, GLREL, 3.0f, 0.3f, 0.4f, 1.0f, 0.2f, 0.5f, 108.0f, S, 0.0f,
               VRGAUS, P, M, true, true, true);
    const auto [wantP, wantM] =
        impulse_model(2 * 3.14159265358979 / 100, 108, 0.1, 1350, 1080, 0.001, 3, 0.4, 1, 0.5, lspm != 0, GLREL);
    ASSERT_GT(std::fabs(wantP - 1.0), 1.0);  // far from the Gaussian value
    EXPECT_NEAR(P, wantP, 2e-3 * wantP) << lspm;
    EXPECT_NEAR(M, wantM, 2e-3 * wantM) << lspm;
    EXPECT_NEAR(VRGAUS, 0.5f, 1e-6f);
  }
}

}  // namespace
