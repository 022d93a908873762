// Wave-drift and wave-drag excitation variances of one wave system.
#include "lowfreq/damping/wave_variance.h"

#include <cmath>

#include "envloads/drift_force.h"
#include "envloads/wave_drag.h"
#include "session/case_record.h"
#include "vessel/motion_stats.h"
#include "vessel/wave_grid.h"
#include "vexnal/constants.h"

namespace {

// The absolute value keeps the variance non-negative even when a mixed density makes the sum S
// negative. The constant is a divisor and must not be 0. With S = 4 and constant = 2 the result is
// pi.
float excitation(float S, float constant) { return kPi * std::fabs(S) / (2.0f * constant); }

// Arms are held squared because a moment density is the force density times the arm squared, so
// the sign of an arm has no effect.
struct SparArms {
  bool spar;
  float roll2, pitch2;
};

// For any other vessel type it returns before the rotation centres are read. With a draft of 20
// and VTCRRS = 12 the roll arm is 8 and roll2 is 64.
SparArms spar_arms() {
  const TPCM& t = tpcm();
  if (t.SIMTYP != 17) return {false, 0, 0};
  const PascomRecord& p = pascom();
  const float ar = t.DRAFT() - p.VTCRRS;
  const float ap = t.DRAFT() - p.VTCRPS;
  return {true, ar * ar, ap * ap};
}

}  // namespace

void wave_drift_variance(bool LROT_TO_OFFSET, float SPMARM2, float DX, float DY, float DZ, float SXWAV, float SYWAV,
                         float GOFANG, float VESANG, float SRGCST, float SWYCST, float YAWCST, float ROLCST,
                         float PITCST, ModeFive& VAR, ModeFive& DENS, ModeFive& SPT) {
  if (LROT_TO_OFFSET) {
    // DX and DY scale with force squared, so their roots give the direction only within a
    // quadrant; the signs of the mean force select the right one. With DX = 9, DY = 16 and both
    // forces positive, PHI = atan2(4, 3) = 0.927 rad.
    const float PHI = std::atan2(std::copysign(std::sqrt(DY), SYWAV), std::copysign(std::sqrt(DX), SXWAV));
    const float A = GOFANG - VESANG - PHI;
    const float c = std::cos(A), s = std::sin(A);
    // The squared cosine and sine add to 1, so turning the frame keeps the total DX + DY. With a
    // total of 25 and A = 0, all 25 goes to mode 1 and none to mode 2.
    DENS[1] = (DX + DY) * c * c;
    DENS[2] = (DX + DY) * s * s;
  } else {
    DENS[1] = DX;
    DENS[2] = DY;
  }
  DENS[3] = DZ;
  VAR[1] = kPi * DENS[1] / (2.0f * SRGCST);
  // SPMARM2 scales the sway variance only; DENS[2], and the roll density derived from it, stay
  // without it.
  VAR[2] = SPMARM2 * kPi * DENS[2] / (2.0f * SWYCST);
  VAR[3] = kPi * DENS[3] / (2.0f * YAWCST);
  const SparArms a = spar_arms();
  if (a.spar) {
    // Roll is driven by the sway density and pitch by the surge density. Both are taken after the
    // frame split, so in the offset frame the moments follow the turned axes.
    DENS[4] = a.roll2 * DENS[2];
    DENS[5] = a.pitch2 * DENS[1];
    VAR[4] = kPi * DENS[4] / (2.0f * ROLCST);
    VAR[5] = kPi * DENS[5] / (2.0f * PITCST);
  } else {
    DENS[4] = DENS[5] = VAR[4] = VAR[5] = 0.0f;
  }
  // This assigns rather than adds, so drift must be evaluated before drag for the same system:
  // wave_drag_variance adds to SPT, and the reverse order would lose the drag share.
  SPT = DENS;
}

void WV_RF_VAR(bool LROT_TO_OFFSET, float SPMARM2, std::span<const float> PSD, float SWAVE_ATTACK, int IWAVID,
               float SXWAV, float SYWAV, float GOFANG, float VESANG, float WLF_EFF, float WYAW, float SRGCST,
               float SWYCST, float YAWCST, float ROLCST, float PITCST, ModeFive& VAR, ModeFive& DENS, ModeFive& SPT) {
  // DRIFTF is handed local copies, and wlf is loaded again before the second call so that both
  // horizontal components start from WLF_EFF.
  float wlf = WLF_EFF;
  float wyaw = WYAW;
  const float S1 = DRIFTF(1, 1, SWAVE_ATTACK, PSD, wlf, false, IWAVID);
  wlf = WLF_EFF;
  const float S2 = DRIFTF(1, 2, SWAVE_ATTACK, PSD, wlf, false, IWAVID);
  const float S3 = DRIFTF(1, 3, SWAVE_ATTACK, PSD, wyaw, false, IWAVID);
  const TPCM& t = tpcm();
  const WavcomRecord& w = wavcom();
  // The force scales BOWCF and BEAMCF are squared because a spectral density goes with the square
  // of the force, while VWDFAC enters to the first power.
  const float DX = 2.0f * t.VWDFAC() * w.BOWCF * w.BOWCF * S1;
  const float DY = 2.0f * t.VWDFAC() * w.BEAMCF * w.BEAMCF * S2;
  // The yaw scale carries the length as its lever, so for the same S3 twice the LWL gives four
  // times DZ.
  const float lb = t.LWL() * w.BEAMCF;
  const float DZ = 2.0f * t.VWDFAC() * lb * lb * S3;
  wave_drift_variance(LROT_TO_OFFSET, SPMARM2, DX, DY, DZ, SXWAV, SYWAV, GOFANG, VESANG, SRGCST, SWYCST, YAWCST,
                      ROLCST, PITCST, VAR, DENS, SPT);
}

void wave_drag_variance(bool LROT_TO_OFFSET, float SPMARM2, const float DG[3], const float MX[3], float SXWAV,
                        float SYWAV, float SXWVDG, float SYWVDG, float GOFANG, float VESANG, float SRGCST,
                        float SWYCST, float YAWCST, float ROLCST, float PITCST, ModeFive& VAR, ModeFive& DENS,
                        ModeFive& SPT) {
  ModeFive mix;
  if (LROT_TO_OFFSET) {
    const float DENABS = DG[0] + DG[1];
    const float DENMIX = MX[0] + MX[1];
    // The drag pair and the mixed pair are turned separately, since their directions can differ:
    // the first takes its signs from the mean drag force, the second from drift plus drag.
    const float drg = std::atan2(std::copysign(std::sqrt(DG[1]), SYWVDG), std::copysign(std::sqrt(DG[0]), SXWVDG));
    const float mxa =
        std::atan2(std::copysign(std::sqrt(MX[1]), SYWAV + SYWVDG), std::copysign(std::sqrt(MX[0]), SXWAV + SXWVDG));
    const float TMPDRG = GOFANG - VESANG - drg;
    const float TMPMIX = GOFANG - VESANG - mxa;
    const float cd = std::cos(TMPDRG), sd = std::sin(TMPDRG);
    const float cm = std::cos(TMPMIX), sm = std::sin(TMPMIX);
    DENS[1] = DENABS * cd * cd;
    DENS[2] = DENABS * sd * sd;
    mix[1] = DENMIX * cm * cm;
    mix[2] = DENMIX * sm * sm;
  } else {
    DENS[1] = DG[0];
    DENS[2] = DG[1];
    mix[1] = MX[0];
    mix[2] = MX[1];
  }
  DENS[3] = DG[2];
  mix[3] = MX[2];
  // Drag and mixed densities are summed before the absolute value is taken, so a mixed part of
  // opposite sign reduces the variance instead of adding to it.
  VAR[1] = excitation(DENS[1] + mix[1], SRGCST);
  VAR[2] = SPMARM2 * excitation(DENS[2] + mix[2], SWYCST);
  VAR[3] = excitation(DENS[3] + mix[3], YAWCST);
  const SparArms a = spar_arms();
  if (a.spar) {
    DENS[4] = DENS[2] * a.roll2;
    mix[4] = mix[2] * a.roll2;
    DENS[5] = DENS[1] * a.pitch2;
    mix[5] = mix[1] * a.pitch2;
    VAR[4] = excitation(DENS[4] + mix[4], ROLCST);
    VAR[5] = excitation(DENS[5] + mix[5], PITCST);
  } else {
    // The caller's DENS and VAR may hold values of an earlier system, so they are cleared here;
    // the zeros also let the loop below leave SPT[4] and SPT[5] unchanged.
    DENS[4] = DENS[5] = mix[4] = mix[5] = VAR[4] = VAR[5] = 0.0f;
  }
  // SPT must already hold the drift densities. With drift 5, drag 2 and mixed 1 in surge, SPT[1]
  // ends at 8 while DENS[1] returns 2.
  for (int m = 1; m <= 5; ++m) SPT[m] += DENS[m] + mix[m];
}

void WV_DRG_VAR(bool LROT_TO_OFFSET, float SPMARM2, std::span<const float> PSD, float SWAVE_ATTACK, int IWAVID,
                float SXWAV, float SYWAV, float SXWVDG, float SYWVDG, float GOFANG, float VESANG, float WLF_EFF,
                float SRGCST, float SWYCST, float YAWCST, float ROLCST, float PITCST, ModeFive& VAR, ModeFive& DENS,
                ModeFive& SPT) {
  float DG[3], MX[3];
  for (int k = 1; k <= 3; ++k) {
    // A fresh copy for each component, so every DRAGF call starts from WLF_EFF. Components count
    // from 1, the arrays from 0.
    float wc = WLF_EFF;
    DRAGF(1, k, SWAVE_ATTACK, PSD, wc, DG[k - 1], MX[k - 1], IWAVID);
  }
  wave_drag_variance(LROT_TO_OFFSET, SPMARM2, DG, MX, SXWAV, SYWAV, SXWVDG, SYWVDG, GOFANG, VESANG, SRGCST, SWYCST,
                     YAWCST, ROLCST, PITCST, VAR, DENS, SPT);
}
