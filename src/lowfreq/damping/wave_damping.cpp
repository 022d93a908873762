// Wave-drift and wave-drag damping of one wave system.
#include "lowfreq/damping/wave_damping.h"

#include <algorithm>
#include <cmath>

#include "envloads/drift_force.h"
#include "session/case_record.h"
#include "vessel/motion_stats.h"
#include "vessel/wave_grid.h"
#include "vexnal/constants.h"

namespace {

// The share of the drift speed at or below which a speed component counts
// as none (WV_RF_DP).
constexpr float kAcrossDrift = 1.0e-3f;

// Yaw coefficient from the sway force SY (vessel axes), the sine T of the
// relevant direction, the yaw group speed and the surge and sway
// coefficients: a ship away from head and following seas, else the
// magnitude of the two coefficients for a semisubmersible-like hull that is
// not a spar, else 0; times LWL^2/12.
float yaw_coefficient(const TPCM& t, float SY, float T, float speed, float CX, float CY) {
  float F = 0.0f;
  if (t.VESTYP() == 1 && std::fabs(T) >= 0.05f) {
    F = 2.0f * SY * (T * T + 1.0f) / T / speed;
  } else if (t.SEMI_LIKE() != 0 && t.SIMTYP != 17) {
    F = std::sqrt(CX * CX + CY * CY);
  }
  const float lwl = t.LWL();
  return lwl * lwl / 12.0f * std::fabs(F);
}

// Spar roll and pitch about the rotation centres (arms from the keel).
void spar_terms(const TPCM& t, float FACX, float FACY, float SX, float SY, bool x_ok, bool y_ok, float& CR,
                float& CP) {
  if (t.SIMTYP != 17) {
    CR = 0.0f;
    CP = 0.0f;
    return;
  }
  const PascomRecord& p = pascom();
  const float AP = t.DRAFT() - p.VTCRPS;
  const float AR = t.DRAFT() - p.VTCRRS;
  CR = y_ok ? 2.0f * std::fabs(AR * (AR * FACY) / SY) : 0.0f;
  CP = x_ok ? 2.0f * std::fabs(AP * (AP * FACX) / SX) : 0.0f;
}

void turn(bool LROT_TO_OFFSET, float c, float s, float x, float y, float& xo, float& yo) {
  if (LROT_TO_OFFSET) {
    xo = -(c * x + s * y);
    yo = s * x - c * y;
  } else {
    xo = x;
    yo = y;
  }
}

}  // namespace

void WV_RF_DP(bool LROT_TO_OFFSET, std::span<const float> PSD, float SWAVE_ATTACK, bool /*LEGACY*/, bool /*LSPRD*/,
              int IWAVID, float SXWAV, float SYWAV, float& C_WAV_MOM_FLX, float& S_WAV_MOM_FLX, float V_COS_OFSET,
              float V_SIN_OFSET, float /*GOFANG*/, float /*VESANG*/, float /*WLF_EFF*/, float /*WYAW*/, float& CXWavR,
              float& CYWavR, float& CZWavR, float& CRWavR, float& CPWavR, float& /*CHWavR*/, float& FT1WVR,
              float& FT2WVR) {
  const TPCM& t = tpcm();
  const float MOM = std::atan2(SYWAV, SXWAV) + kPi;
  C_WAV_MOM_FLX = std::cos(MOM);
  S_WAV_MOM_FLX = std::sin(MOM);
  int IPEAK = 1;
  const float TV1 = GRPSPD(PSD, 1, SWAVE_ATTACK, IPEAK, IWAVID);
  const float TV2 = GRPSPD(PSD, 2, SWAVE_ATTACK, IPEAK, IWAVID);
  const float TVX = -C_WAV_MOM_FLX * TV1;
  const float TVY = -S_WAV_MOM_FLX * TV2;
  float FACX, FACY, SX, SY;
  turn(LROT_TO_OFFSET, V_COS_OFSET, V_SIN_OFSET, SXWAV, SYWAV, FACX, FACY);
  if (LROT_TO_OFFSET) {
    SX = std::fabs(V_COS_OFSET * TVX + V_SIN_OFSET * TVY);
    SY = std::fabs(V_SIN_OFSET * TVX - V_COS_OFSET * TVY);
  } else {
    SX = std::fabs(TVX);
    SY = std::fabs(TVY);
  }
  FT1WVR = FACX;
  FT2WVR = FACY;
  // Along an axis across the drift both the force and the speed vanish,
  // and their ratio is one of rounding errors.  In the turned frame the axis
  // is the mean offset's, which lies along the drift force, when the two are
  // one, only to some 1e-5 rad (the equilibrium search's resolution, or a
  // mean yaw of that size), and the ratio gives the full in-line damping
  // across the drift, or none, on that.  So a speed component counts as none
  // at 1e-5 m/s or below, or at a thousandth of the drift speed or below: an
  // axis within 0.06 degree of across the drift.
  const float none_below = std::max(1.0e-5f, kAcrossDrift * std::sqrt(TVX * TVX + TVY * TVY));
  const bool x_ok = SX > none_below;
  const bool y_ok = SY > none_below;
  CXWavR = x_ok ? 2.0f * std::fabs(FACX / SX) : 0.0f;
  CYWavR = y_ok ? 2.0f * std::fabs(FACY / SY) : 0.0f;
  const float T = std::sin(MOM);
  float yaw_speed = 1.0f;
  if (t.VESTYP() == 1 && std::fabs(T) >= 0.05f) yaw_speed = GRPSPD(PSD, 2, SWAVE_ATTACK, IPEAK, IWAVID);
  CZWavR = yaw_coefficient(t, SYWAV, T, yaw_speed, CXWavR, CYWavR);
  spar_terms(t, FACX, FACY, SX, SY, x_ok, y_ok, CRWavR, CPWavR);
}

void WV_DRG_DP(bool LROT_TO_OFFSET, std::span<const float> /*PSD*/, float SWAVE_ATTACK, bool /*LEGACY*/,
               float /*SXWAV*/, float /*SYWAV*/, float WPKQ, float WKPKQ, int /*IWAVID*/, float SXWVDG, float SYWVDG,
               float& /*C_WAV_MOM_FLX*/, float& /*S_WAV_MOM_FLX*/, float V_COS_OFSET, float V_SIN_OFSET,
               float /*GOFANG*/, float /*VESANG*/, float /*WLF_EFF*/, float& CXWavA, float& CYWavA, float& CZWavA,
               float& CRWavA, float& CPWavA, float& /*CHWavA*/, float& FT1WVD, float& FT2WVD) {
  const TPCM& t = tpcm();
  const float speed = GROUPSPD(WPKQ, WKPKQ, t.DEPTH, wavcom().G);
  float FACX, FACY;
  turn(LROT_TO_OFFSET, V_COS_OFSET, V_SIN_OFSET, SXWVDG, SYWVDG, FACX, FACY);
  FT1WVD = FACX;
  FT2WVD = FACY;
  CXWavA = 2.0f * std::fabs(FACX / speed);
  CYWavA = 2.0f * std::fabs(FACY / speed);
  CZWavA = yaw_coefficient(t, SYWVDG, std::sin(SWAVE_ATTACK), speed, CXWavA, CYWavA);
  const bool ok = speed != 0.0f;
  spar_terms(t, FACX, FACY, speed, speed, ok, ok, CRWavA, CPWavA);
}
