// Relative-motion and drift-alignment functions of the member drag.
#include "envloads/member_motion.h"

#include <cmath>

#include "envloads/drag_integrals.h"
#include "envloads/drift_curves.h"
#include "envloads/drift_user.h"
#include "envloads/wave_current.h"
#include "session/case_record.h"
#include "vessel/motion_stats.h"
#include "vessel/wave_grid.h"
#include "vexnal/constants.h"
#include "vexnal/tables.h"

// Signed in-phase part only, the motion's sine component plus the wave decay; the cosine component
// enters in RAOFUN and RAOFUN_Z.
float REL_RAO(float K, float Z, float XCOL, float RAOIN, float PHASEIN) {
  return RAOIN * std::sin(K * XCOL + PHASEIN) + std::exp(K * Z);
}

// With H = exp(K Z) + R sin P - i R cos P at each depth, A and B are the real and imaginary parts
// of H1 times conjugate H2, so the result is |H1|^2 |H2|^2.
float RAOFUN_Z(float K, float XCOL, float Z1, float Z2, float R1, float PQ1, float R2, float PQ2) {
  const float E1 = std::exp(K * Z1), E2 = std::exp(K * Z2);
  const float P1 = PQ1 + K * XCOL, P2 = PQ2 + K * XCOL;
  const float A = R1 * R2 * std::cos(P1 - P2) + E2 * R1 * std::sin(P1) + E1 * R2 * std::sin(P2) + E1 * E2;
  const float B = E1 * R2 * std::cos(P2) + R1 * R2 * std::sin(P1 - P2) - E2 * R1 * std::cos(P1);
  return A * A + B * B;
}

// RAOFUN_Z for one amplitude and phase shared by both depths. At Z1 = Z2, B vanishes and the
// result is the fourth power of the modulus.
float RAOFUN(float K, float XCOL, float Z1, float Z2, float RAOIN, float PHASEIN) {
  const float E1 = std::exp(K * Z1), E2 = std::exp(K * Z2);
  const float P = K * XCOL + PHASEIN;
  const float A = E1 * E2 + (E1 + E2) * RAOIN * std::sin(P) + RAOIN * RAOIN;
  const float B = (E1 - E2) * RAOIN * std::cos(P);
  return A * A + B * B;
}

void ISUB_N_GET(float& I0, float& I1, float& I2, float& IP0, float M, int NXP) {
  // Beyond 8 the exponential is below float resolution and the error function is at its limit, so
  // the limits replace a difference of nearly equal terms. I1 stays positive for either sign of M.
  if (std::fabs(M) > 8.0f) {
    IP0 = 0.0f;
    I0 = std::copysign(kSqrt2Pi, M);
    I2 = 3.0f * I0;
    I1 = 2.0f * M * I0;
    return;
  }
  const float XM = M / kSqrt2;
  const float T = kSqrt2Pi * ZQ_ERF(XM, NXP);
  const float E2 = 2.0f * std::exp(-XM * XM);
  IP0 = (M * T + E2 - std::fabs(M) * kSqrt2Pi) * M;
  I0 = IP0 + T;
  I2 = 3.0f * T + IP0;
  I1 = 2.0f * M * T + 2.0f * E2;
}

void DFC_ALIGN(float& DRFTC_TOT, float& FLUXANG_TO_WVK, int IW, int DOUSER, std::string_view USERDAT,
               float COSTHETACW, float SINTHETACW, float RELANG, std::string_view /*CLDBY*/, int IWAVID) {
  const TPCM& t = tpcm();
  const WavcomRecord& wc = wavcom();
  const PascomRecord& pc = pascom();
  const float DEPTH = t.DEPTH;
  const float G = wc.G;
  const float w = wc.W[IW - 1];
  const float k = wc.WVK[IW - 1];
  const float WDCNST = std::sqrt(DEPTH / G);
  float TMPCSP = 0.0f, UX = 0.0f, UY = 0.0f;
  if (t.LCURNT != 0) {
    TMPCSP = t.NUNTS == 1 ? t.CURSPD * 0.5142f : t.CURSPD * 1.687f;
    UX = COSTHETACW * TMPCSP;
    UY = SINTHETACW * TMPCSP;
  }
  float WCOMOV, KCOMOV, CRNHNC, GRPSPQ, FLXANG1;
  if (t.LCURNT == 0) {
    WCOMOV = w;
    KCOMOV = k;
    CRNHNC = 1.0f;
    GRPSPQ = GRPVEL(KCOMOV, WCOMOV, DEPTH, G);
    FLXANG1 = RELANG;
    FLUXANG_TO_WVK = 0.0f;
  } else {
    // A current almost square to the waves leaves the grid wave number as it is.
    if (std::fabs(UX) >= 0.0001f) {
      float kd = 0.0f;
      WAVCURVEC(w * WDCNST, UX / std::sqrt(G * DEPTH), kd, t.EDUNIT);
      // Without a positive wave number both outputs must be set here, before the divisions by
      // group speed.
      if (kd <= 0.0f) {
        DRFTC_TOT = 0.0f;
        FLUXANG_TO_WVK = 0.0f;
        return;
      }
      KCOMOV = kd / DEPTH;
    } else {
      KCOMOV = k;
    }
    WCOMOV = w - UX * KCOMOV;
    GRPSPQ = GRPVEL(KCOMOV, WCOMOV, DEPTH, G);
    // Squared ratio of the group velocity plus current to the group velocity: group speed 8 with
    // UX 1 and UY 0 gives 1 + 0.25 + 0.015625 = 1.265625, and F below is 9.
    CRNHNC = 1.0f + 2.0f * UX / GRPSPQ + TMPCSP * TMPCSP / (GRPSPQ * GRPSPQ);
    const float F = GRPSPQ * std::sqrt(CRNHNC);
    const float SINFLX1 = -UY / F;
    const float COSFLX1 = -(UX + GRPSPQ) / F;
    FLXANG1 = std::atan2(SINFLX1, COSFLX1);
    // FLXANG1 points against the energy flux, so half a turn gives the angle from the wave
    // direction; it is 0 when UY is +0 and UX + GRPSPQ is positive.
    FLUXANG_TO_WVK = FLXANG1 + kPi;
  }
  const float WTMP = (DOUSER != 0 && t.CURCOR() == 0) ? w : WCOMOV;
  float DRFTC, SWATFC;
  if (DOUSER == 0) {
    // Equals 1 in deep water, where the group speed is half of sqrt(G / KCOMOV).
    SWATFC = 2.0f * std::sqrt(KCOMOV / G) * GRPSPQ;
    const float XLFAC = (pc.MENWLX + pc.MENWLY) / 2.0f;
    float WAVK = 0.0f;
    // Must precede the table lookup, which reads the WAVK set here.
    const float TMPFAC = CYLDFT(WTMP * WDCNST, 0.5f * XLFAC, t.DRAFT(), DEPTH, WAVK, t.EDUNIT, 5);
    // The horizontal relative-motion factor at WAVK, the nearer end value
    // outside the grid.
    const int nwp = t.NWP;
    const float* wvk = wc.WVK;
    const float* tab = pc.RLRAOH2[IWAVID - 1];
    // Finding both ends by value lets the clamping work whether the wave numbers rise or fall
    // along the grid.
    int ilo = 0, ihi = 0;
    for (int i = 1; i < nwp; ++i) {
      if (wvk[i] < wvk[ilo]) ilo = i;
      if (wvk[i] > wvk[ihi]) ihi = i;
    }
    float RAOFAC2;
    if (nwp < 2 || WAVK <= wvk[ilo]) {
      RAOFAC2 = tab[ilo];
    } else if (WAVK >= wvk[ihi]) {
      RAOFAC2 = tab[ihi];
    } else {
      int ier = 0, mn = 1;
      BSRCH(std::span<const float>(wvk, nwp), WAVK, ier, mn, nwp);
      INTERP(std::span<const float>(wvk, nwp), std::span<const float>(tab, nwp), WAVK, RAOFAC2, mn);
    }
    const float RAOFAC = t.LEG_CYL_DFC == 0 ? std::sqrt(RAOFAC2) : RAOFAC2;
    DRFTC = TMPFAC * RAOFAC;
  } else {
    SWATFC = 1.0f;
    DRFTC = DRFTCB(WTMP, 1, FLXANG1, t.EDUNIT, 5, USERDAT);
  }
  DRFTC_TOT = DRFTC * CRNHNC * SWATFC;
}

float GET_VCX_LOC(float Z, float CURSPD, float CURHDG, float WAVHDG, std::span<const float> DPTHIPF,
                  std::span<const float> VELIPF, std::span<const float> CURHDGPF, int NCURNTPF) {
  float VELT, CDIRQ;
  if (Z >= DPTHIPF[0]) {
    if (NCURNTPF < 2) {
      VELT = VELIPF[0];
      CDIRQ = CURHDGPF[0];
    } else {
      int ier = 0, mn = 1;
      BSRCH(DPTHIPF, Z, ier, mn, NCURNTPF);
      INTERP(DPTHIPF, VELIPF, Z, VELT, mn);
      INTERP(DPTHIPF, CURHDGPF, Z, CDIRQ, mn);
      // Past the deepest point the interpolation extrapolates, and a falling speed must not turn
      // into a reversed current.
      if (Z > DPTHIPF[NCURNTPF - 1] && VELT < 0.0f) VELT = 0.0f;
    }
  } else if (DPTHIPF[0] == 0.0f) {
    VELT = CURSPD;
    CDIRQ = CURHDG;
  } else {
    // Linear from the surface value to the first profile point: speeds 1 at the surface and 0.5 at
    // depth 10 give 0.75 at Z = 5. The branch above keeps the divisor from being zero.
    VELT = (VELIPF[0] - CURSPD) * Z / DPTHIPF[0] + CURSPD;
    CDIRQ = (CURHDGPF[0] - CURHDG) * Z / DPTHIPF[0] + CURHDG;
  }
  // Component along the wave heading, negative for an opposing current.
  return VELT * std::cos((CDIRQ - WAVHDG) / kDegPerRad);
}
