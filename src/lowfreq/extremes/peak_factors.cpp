// Peak factors of the slow-drift modes.
#include "lowfreq/extremes/peak_factors.h"

#include <cmath>
#include <utility>

#include "analysis/equilibrium.h"
#include "envloads/drift_force.h"
#include "session/case_record.h"
#include "session/platform_scale.h"
#include "vessel/wave_grid.h"
#include "vexnal/angles.h"
#include "vexnal/constants.h"

namespace {


// Offsets of the extreme-value statistics on the squared scale.
constexpr float kMedian = 0.733f;   // -2 ln(ln 2)
constexpr float kMean = 1.1544f;    // 2 x Euler's constant
constexpr float kSigma = 3.9032f;   // mean plus one standard deviation
constexpr float kFloor = 4.4f;      // smallest squared factor

// Element of the auxiliary-force variance VRnUFk (n mode 1..6, k set 1..3).
float aux_variance(int n, int k) {
  const EquilbRecord& e = equilb();
  const float* groups[6] = {e.SGSTUF, e.SWSTUF, e.YWSTUF, e.RLSTUF, e.PTSTUF, e.HVSTUF};
  if (n < 1 || n > 6) return 0.0f;
  return groups[n - 1][30 + k - 1];  // slots 31..33
}

// Whether a wave system's drift force (reflection or drag) takes part: its
// force density (force^2 s/rad) and its mean force of at least 0.1 on a
// platform of full size.  A model at scale SCALE (session/platform_scale.h)
// has forces SCALE^3 and densities SCALE^6.5 times its platform's, so the
// bounds follow it: the bundled platform's sea at 1:5 (a drift density of
// 0.058 against 2,024 at full size) takes part as it does at full size.
bool present(float density, float force, double SCALE) {
  if (SCALE >= 1.0) return density >= 0.1f && std::fabs(force) >= 0.1f;
  return density >= 0.1 * std::pow(SCALE, 6.5) && std::fabs(force) >= 0.1 * SCALE * SCALE * SCALE;
}

}  // namespace

float ATANH(float X) { return static_cast<float>(0.5 * std::log((1.0 + X) / (1.0 - X))); }

StepResponse step_response(float GAMTOT, float OSCYLS) {
  StepResponse s;
  s.ZETAQ = 0.5f * GAMTOT;
  if (s.ZETAQ < 1.0f) {
    s.SUBCRT = true;
    s.ZETSQT = std::sqrt(std::fabs(1.0f - s.ZETAQ * s.ZETAQ));
  }
  if (s.SUBCRT) {
    s.TPKSF = kPi / s.ZETSQT;
    s.TTRSF = s.TPKSF + kPi;
    s.VPKSF = static_cast<float>(1.0 + std::exp(-static_cast<double>(s.ZETAQ) * s.TPKSF));
    s.VTRSF = static_cast<float>(1.0 - std::exp(-static_cast<double>(s.ZETAQ) * s.TTRSF));
  } else {
    s.TPKSF = s.TTRSF = kTwoPi * OSCYLS;
    s.VPKSF = s.VTRSF = 1.0f;
  }
  return s;
}

void GETUSR(int IMOTN, float& UPKSQR, float PKFACG, float& VRGAUS) {
  TPCM& t = tpcm();
  float PKCOR[3] = {0.0f, 0.0f, 0.0f};
  if (t.AUXFRC() == 1) {
    const float mult[3] = {t.PKFCM1(), t.PKFCM2(), t.PKFCM3()};
    const bool on[3] = {true, t.AXFC2() == 1, t.AXFC3() == 1};
    for (int k = 0; k < 3; ++k) {
      if (!on[k] || !(mult[k] > 0.0f)) continue;
      const float v = aux_variance(IMOTN, k + 1);
      VRGAUS = VRGAUS - v;
      PKCOR[k] = mult[k] * mult[k] * v / PKFACG;
    }
  }
  UPKSQR = PKCOR[0] + PKCOR[1] + PKCOR[2];
}

void PKFAC_PREP(int L_WAVES, int IWAVID, std::span<const float> PSD, int IFORC, float WVAL, float T_PEAK,
                float /*FENV*/, float SPTWAV, float WVGLREL, float FWVRF, float VRWAVR, float WVSPCR, float FWVDG,
                float VRWAVD, float WVSPCD, float OSCYLS, const StepResponse& S, float SWAVE_ATTACK,
                float& VRGAUS, float& PKFWVP, float& PKFWVM, bool GOTWAVREF, bool GOTWAVDRG, bool /*NOT_LEGACY*/) {
  TPCM& t = tpcm();
  if (L_WAVES != 1 || !(GOTWAVREF || GOTWAVDRG) || t.LEGPKF != 0) return;

  // 1. The grid point where the drift force peaks.
  const int LCOMP = (IFORC == 1 || IFORC == 5) ? 1 : 2;
  int IDFTPK = 1;
  (void)GRPSPD(PSD, LCOMP, SWAVE_ATTACK, IDFTPK, IWAVID);
  if (IDFTPK < 1 || IDFTPK > 100) IDFTPK = 1;

  // 2. Cycle counts.
  const float RCYCLS = 3600.0f * t.DURATN / t.T[IDFTPK - 1];
  const float DCYCLS = 3600.0f * t.DURATN / T_PEAK;

  // 3, 4. Reflection and drag impulses with their pulse widths.
  float REFIMP = 0, TWDTHR = 0, DRGIMP = 0, TWDTHD = 0;
  if (GOTWAVREF) {
    float FBNDWR = 2.0f * FWVRF * FWVRF / WVSPCR;
    if (FBNDWR < 4.0f * WVAL) FBNDWR = 4.0f * WVAL;
    TWDTHR = 4.0f * kPi * WVAL / FBNDWR;
    REFIMP = static_cast<float>((11.36 * std::log(static_cast<double>(RCYCLS)) - 4.0 * kPi) * FWVRF / FBNDWR);
  }
  // A storm of less than one peak period has no drag impulse (the power 1.5
  // of a negative logarithm has no value).
  if (t.LEGDRG == 0 && GOTWAVDRG && DCYCLS >= 1.0f) {
    float FBNDWD = 4.5f * FWVDG * FWVDG / WVSPCD;
    if (FBNDWD < 4.0f * WVAL) FBNDWD = 4.0f * WVAL;
    TWDTHD = 4.0f * kPi * WVAL / FBNDWD;
    DRGIMP = static_cast<float>((3.58 * std::pow(std::log(static_cast<double>(DCYCLS)), 1.5) - 4.0 * kPi) * FWVDG /
                                FBNDWD);
  }
  // No impulse at all: the system stays in the Gaussian share.
  if (REFIMP == 0.0f && DRGIMP == 0.0f) return;

  // 5. Pulse width weighted by the squared impulses.
  const float TPULSE = (TWDTHR * REFIMP * REFIMP + TWDTHD * DRGIMP * DRGIMP) / (REFIMP * REFIMP + DRGIMP * DRGIMP);

  // 6. Impulse energies against the Gaussian reference.
  const float ERGIMP = 0.5f * ((REFIMP + DRGIMP) * WVAL) * ((REFIMP + DRGIMP) * WVAL);
  const float FTOTL = FWVRF + FWVDG;
  const float ERGIMM = 0.5f * (FTOTL * TPULSE) * (FTOTL * TPULSE);
  const float ERGAUS = static_cast<float>(kQuarterPiCoarseDouble * std::log(static_cast<double>(OSCYLS)) * SPTWAV *
                                          WVAL / S.ZETAQ);
  const float ERGRATP = ERGIMP / ERGAUS;
  const float ERGRATM = ERGIMM / ERGAUS;

  // 7. Response to a rectangular pulse of width TPULSE.
  const double ZETAQ = S.ZETAQ, ZETSQT = S.ZETSQT;
  const double AFAC = std::exp(ZETAQ * TPULSE);
  const double PHIBFC = ZETSQT * TPULSE;
  float DELTFC = 0, TPKSQP = 0, TTRSQP = 0, VTRSQP = 0;
  if (S.SUBCRT) {
    DELTFC = static_cast<float>(std::sqrt((AFAC - 2.0 * std::cos(PHIBFC)) * AFAC + 1.0));
    const float QPHASE = static_cast<float>(std::atan2(AFAC * std::sin(PHIBFC), AFAC * std::cos(PHIBFC) - 1.0));
    TPKSQP = static_cast<float>(REDRAD(QPHASE) / ZETSQT);
    TTRSQP = static_cast<float>(kPi / ZETSQT + TPKSQP);
    VTRSQP = static_cast<float>(DELTFC * std::exp(-ZETAQ * TTRSQP) / TPULSE);
  } else {
    DELTFC = static_cast<float>(std::sqrt((AFAC - 2.0 * std::cosh(PHIBFC)) * AFAC + 1.0));
    float QPHASE = static_cast<float>(AFAC * std::sinh(PHIBFC) / (AFAC * std::cosh(PHIBFC) - 1.0));
    QPHASE = std::fabs(QPHASE) < 1.0f ? ATANH(QPHASE) : static_cast<float>(PHIBFC);
    TPKSQP = ZETSQT > 0.0 ? static_cast<float>(QPHASE / ZETSQT) : 1.0e25f;
    TTRSQP = 1.0e25f;
    VTRSQP = 0.0f;
  }
  const float VPKSQP = static_cast<float>(DELTFC * std::exp(-ZETAQ * TPKSQP) / TPULSE);

  // 8. Overshoot of the crest and trough sides.
  float OVSHTP = 0, OVSHTM = 0;
  if (TPULSE > 2.0f * S.TTRSF) {
    OVSHTP = OVSHTM = 0.0f;
  } else if (TPULSE > S.TPKSF) {
    OVSHTP = S.VPKSF / TPULSE;
    OVSHTM = TPULSE > S.TTRSF ? S.VTRSF / TPULSE : VTRSQP;
  } else {
    OVSHTP = VPKSQP;
    OVSHTM = VTRSQP;
  }

  // 9. Squared-factor ratios.
  float PKFWVP_HILL = ERGRATP * OVSHTP * OVSHTP;
  float PKFWVM_HILL = ERGRATP * OVSHTM * OVSHTM;
  if (PKFWVP_HILL < 1.0f && S.ZETAQ < 0.1f) PKFWVP_HILL = PKFWVM_HILL = 1.0f;
  const float PKFWVM_HOLE = ERGRATM * OVSHTP * OVSHTP;
  if (PKFWVM_HOLE > PKFWVM_HILL) PKFWVM_HILL = PKFWVM_HOLE;
  PKFWVP = PKFWVM_HILL;
  PKFWVM = PKFWVP_HILL;

  // 10. A single-point mooring's drift force near the beam pulls towards 1.
  if (t.LSPM() != 0) {
    const float TMPVAR = std::fabs(WVGLREL) - 0.5f * kPi;
    float WAVFIX = 1.0f;
    if (std::fabs(TMPVAR) < 0.25f * kPi) {
      const float sn = std::sin(2.0f * TMPVAR);
      WAVFIX = sn * sn * sn * sn;
    }
    PKFWVP = (PKFWVP - 1.0f) * WAVFIX + 1.0f;
    PKFWVM = (PKFWVM - 1.0f) * WAVFIX + 1.0f;
  }

  // 11. The system leaves the Gaussian share.
  VRGAUS = VRGAUS - VRWAVR - VRWAVD;
}

void PKCALC(int IMOTN, int IFORC, float TVAL, float GAMTOT, float VARTOT, float FENV, const PeakWaveInputs& WAV,
            PeakFactors& OUT) {
  TPCM& t = tpcm();
  const WavcomRecord& wc = wavcom();
  const bool LEGACY = t.LEGACY_ID != 0;

  float OSCYLS = 3600.0f * t.DURATN / TVAL;
  if (!(OSCYLS >= 7.4f)) OSCYLS = 7.4f;

  bool GOTREF[3], GOTDRG[3];
  const double SCALE = platform_scale(t);
  for (int k = 0; k < 3; ++k) {
    GOTREF[k] = present(WAV.SPCR[k], WAV.FRF[k], SCALE);
    GOTDRG[k] = present(WAV.SPCD[k], WAV.FDG[k], SCALE);
  }

  const float PKFACG = static_cast<float>(2.0 * std::log(static_cast<double>(OSCYLS)));
  float VRGAUS = VARTOT;
  const float WVAL = kTwoPi / TVAL;
  float P[3] = {0, 0, 0}, M[3] = {0, 0, 0};

  if (!(t.LSPM() != 0 && LEGACY && IFORC > 1)) {
    const StepResponse S = step_response(GAMTOT, OSCYLS);
    const int sw[3] = {t.LRANDM, t.LSWELL, t.LSWEL2};
    const float* psd[3] = {wc.WPSD, wc.SWLPSD, wc.SWLPSD2};
    const float tpk[3] = {wc.TPK, t.SWELPD, t.SWELPD2};
    for (int k = 0; k < 3; ++k) {
      if (sw[k] != 1) continue;
      PKFAC_PREP(sw[k], k + 1, std::span<const float>(psd[k], 100), IFORC, WVAL, tpk[k], FENV, WAV.SPT[k],
                 WAV.GLREL[k], WAV.FRF[k], WAV.VRR[k], WAV.SPCR[k], WAV.FDG[k], WAV.VRD[k], WAV.SPCD[k], OSCYLS, S,
                 WAV.ATTACK[k], VRGAUS, P[k], M[k], GOTREF[k], GOTDRG[k], !LEGACY);
    }
  }

  float UPKSQR = 0.0f;
  if (t.AUXFRC() != 0) GETUSR(IMOTN, UPKSQR, PKFACG, VRGAUS);

  float PKFAC2 = PKFACG, PQFAC2 = PKFACG;
  if (VARTOT > 0.0f && t.FORCE_GAUSS == 0) {
    float sp = UPKSQR + VRGAUS, sm = UPKSQR + VRGAUS;
    for (int k = 0; k < 3; ++k) {
      sp += P[k] * (WAV.VRR[k] + WAV.VRD[k]);
      sm += M[k] * (WAV.VRR[k] + WAV.VRD[k]);
    }
    PKFAC2 = PKFACG * sp / VARTOT;
    PQFAC2 = PKFACG * sm / VARTOT;
  }
  if (!(PKFAC2 >= kFloor)) PKFAC2 = kFloor;
  if (!(PQFAC2 >= kFloor)) PQFAC2 = kFloor;
  if (PKFAC2 < PQFAC2) std::swap(PKFAC2, PQFAC2);

  OUT.PKFMED = std::sqrt(PKFAC2 + kMedian);
  OUT.PKFMEN = std::sqrt(PKFAC2 + kMean);
  OUT.PKFSIG = std::sqrt(PKFAC2 + kSigma);
  OUT.PKFAC = std::sqrt(PKFAC2);
  OUT.PQFMED = std::sqrt(PQFAC2 + kMedian);
  OUT.PQFMEN = std::sqrt(PQFAC2 + kMean);
  OUT.PQFSIG = std::sqrt(PQFAC2 + kSigma);
  OUT.PQFAC = std::sqrt(PQFAC2);
}
