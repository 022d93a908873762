// Wind and current excitation variances and the rotational current integral.
#include "lowfreq/damping/wind_current.h"

#include "envloads/current_coefficients.h"
#include "envloads/current_profile.h"
#include "envloads/harmonics.h"
#include "envloads/wind_coefficients.h"
#include "session/case_record.h"
#include "sysutl/screen.h"
#include "sysutl/stop.h"
#include "sysutl/units.h"
#include "vessel/motion_stats.h"
#include "vessel/wave_grid.h"
#include "vexnal/angles.h"
#include "vexnal/constants.h"
#include "vexnal/dialog.h"
#include "vexnal/quadrature.h"
#include "vexnal/tables.h"

#include <cmath>
#include <span>

// A force that grows with speed squared changes by 2 F / U per unit of speed, so its density is 4
// F^2 S / U^2. Put into pi S / (2 constant) this gives the 2 pi F^2 S / (constant U^2) used here,
// with TMPSPD2 as U^2. TMPSPD2 and the damping constants are divisors and must not be 0.
void WD_CR_VAR(float FACX, float FACY, float FACZ, float PITCST, float ROLCST, float TMPSPD2, float SPMARM2,
               float SRGCST, float SWYCST, float YAWCST, float ZX_ARM, float ZY_ARM, float& VAR_SRG, float& VAR_SWY,
               float& VAR_YAW, float& VAR_ROL, float& VAR_PIT, float SPEC_DENX, float SPEC_DENY, float SPEC_DENZ) {
  VAR_SRG = SPEC_DENX * kTwoPi * FACX * FACX / (SRGCST * TMPSPD2);
  VAR_SWY = SPEC_DENY * kTwoPi * FACY * FACY * SPMARM2 / (SWYCST * TMPSPD2);
  VAR_YAW = SPEC_DENZ * kTwoPi * FACZ * FACZ / (YAWCST * TMPSPD2);
  if (tpcm().SIMTYP == 17) {
    const PascomRecord& p = pascom();
    // Pitch takes the x force and its arm ZX_ARM, roll the y force and ZY_ARM, each measured from
    // its own rotation centre.
    const float MP = (ZX_ARM - p.VTCRPS) * FACX;
    const float MR = (ZY_ARM - p.VTCRRS) * FACY;
    VAR_PIT = SPEC_DENX * kTwoPi * MP * MP / (PITCST * TMPSPD2);
    VAR_ROL = SPEC_DENY * kTwoPi * MR * MR / (ROLCST * TMPSPD2);
  } else {
    VAR_ROL = 0.0f;
    VAR_PIT = 0.0f;
  }
}

float VCRNT(float Z) {
  const CurprofRecord& cp = CURPROF;
  const float surface = tpcm().CURSPD;
  if (Z < cp.DPTHIPF[0]) {
    // Above the first table point the speed runs linearly from the surface speed to that point.
    // With 1.0 at the surface and 0.8 at depth 10, Z = 5 gives 0.9. The test against 0 avoids a
    // division by zero when the table starts at the surface.
    if (cp.DPTHIPF[0] != 0.0f) return surface + (cp.VELIPF[0] - surface) * Z / cp.DPTHIPF[0];
    return surface;
  }
  const int n = cp.NCURNTPF;
  if (n < 2) return cp.VELIPF[0];  // one point: the speed below it is that point's
  int IER = 0;
  int MIN = 0;
  BSRCH(std::span<const float>(cp.DPTHIPF, n), Z, IER, MIN, n);
  float speed = 0.0f;
  INTERP(std::span<const float>(cp.DPTHIPF, n), std::span<const float>(cp.VELIPF, n), Z, speed, MIN);
  // Only with search code 2 is a negative speed cut to 0; with other codes a negative value passes
  // through unchanged.
  if (IER == 2 && speed < 0.0f) speed = 0.0f;
  return speed;
}

// Integrand of GAMROT. Z is a fraction of the draft, turned into a depth by DELTA for the profile
// lookup; dividing by VZED makes the speed relative to CURSPD.
float GINTEG(const LOCALC& C, float Z) {
  const float d = C.RNOVR2 - Z;
  return d * d * VCRNT(Z * C.DELTA) / C.VZED;
}

// Fills C, which the integrand reads, then integrates over one draft, retrying with a looser
// tolerance or a larger table. DRAFT and CURSPD are divisors and must not be 0.
float GAMROT(float VRTCTR, LOCALC& C) {
  TPCM& t = tpcm();
  C.RNOVR2 = VRTCTR / t.DRAFT();
  C.DELTA = t.DRAFT();
  C.VZED = t.CURSPD;
  float EPS = 0.005f;
  int NDIM = 10;
  // The table size NDIM can go 10, 20, 40, 80, so 80 elements match the largest; the limit of 40
  // in the doubling test and this size must change together.
  float aux[80];
  float Y = 0.0f;
  auto f = [&C](float& z) { return GINTEG(C, z); };
  for (;;) {
    int IER = 0;
    QATR(0.0f, 1.0f, EPS, NDIM, f, Y, IER, std::span<float>(aux, 80));
    if (IER == 0) return Y;
    if (IER == 1) {
      // The tolerance is loosened tenfold only while the result still exceeds it. With Y = 0.083
      // it goes 0.005, 0.05, 0.5 and then gives up, since 0.083 is no longer above it.
      if (std::fabs(Y) > EPS) {
        EPS *= 10.0f;
        continue;
      }
      qio::write_line(t.EDUNIT, " ++> Non-Fatal Exception: unfixable roundoff error in GAMROT");
      ABORT0(t.EDUNIT, qio::kKeyboardUnit, t.LBACK);
      // A negative LBACK after ABORT0 ends the program; otherwise the last estimate of the
      // integral is returned and the analysis goes on.
      if (t.LBACK < 0) qio::stop_program(qio::kExitAbort);
      return Y;
    }
    if (NDIM <= 40) {
      NDIM *= 2;
      continue;
    }
    qio::write_line(t.EDUNIT, "++> FATAL error: NDIM > NDMSUP in GAMROT");
    qio::stop_after_pause(qio::kExitError, [&] { PRSRET(t.EDUNIT, qio::kKeyboardUnit, t.LBACK); });
  }
}

void WD_CR_DP(bool L_WIND, float FRNTCOF, bool LROT_TO_OFFSET, float /*TMPSPD2*/, float TMPSPD, float SXHULL,
              float SYHULL, float GOFANG, float VESANG, float FX_LNS_VES, float FY_LNS_VES, float V_COS_OFSET,
              float V_SIN_OFSET, float ATTACK_ANG, float ZX_ARM, float ZY_ARM, float X_AREA, float Y_AREA,
              float X_ARM, float Y_ARM, float BETA_TMP, float XSI_TMP, float HOVERD, float& CXEnvr, float& CYEnvr,
              float& CZEnvr, float& CREnvr, float& CPEnvr, float& /*CHEnvr*/, float& FACX, float& FACY,
              float& FACZ) {
  TPCM& t = tpcm();
  const float U = TMPSPD;
  // Line loads count only for current; for wind they are zeroed, so the line terms below vanish.
  const float lx = L_WIND ? 0.0f : FX_LNS_VES;
  const float ly = L_WIND ? 0.0f : FY_LNS_VES;
  float FACX_HULL, FACY_HULL, FACX_LINES, FACY_LINES, alpha;
  if (LROT_TO_OFFSET) {
    const float c = V_COS_OFSET, s = V_SIN_OFSET;
    FACX_HULL = -(SXHULL * c + SYHULL * s);
    FACY_HULL = SXHULL * s - SYHULL * c;
    FACX_LINES = -(lx * c + ly * s);
    FACY_LINES = lx * s - ly * c;
    // The damping terms need the attack angle relative to the axes in use, while the coefficient
    // lookups and the yaw term keep ATTACK_ANG, which is relative to the vessel.
    alpha = ATTACK_ANG - GOFANG + VESANG;
  } else {
    FACX_HULL = SXHULL;
    FACY_HULL = SYHULL;
    FACX_LINES = lx;
    FACY_LINES = ly;
    alpha = ATTACK_ANG;
  }
  FACX = FACX_HULL + FACX_LINES;
  FACY = FACY_HULL + FACY_LINES;
  const float s = std::sin(alpha);
  const float c = std::cos(alpha);

  // In-line drag gives 2 F / U and cross-flow drag half of that, hence the weight 0.5 before the
  // common factor 2 / U. With line loads 10 and 4 and U = 2 the sum is 12 and the surge term 12.
  const float FACSGD_LINES = std::fabs(FACX_LINES) + 0.5f * std::fabs(FACY_LINES);
  const float FACSWD_LINES = std::fabs(FACY_LINES) + 0.5f * std::fabs(FACX_LINES);

  TRIGLD(ATTACK_ANG);
  if (L_WIND) {
    FACZ = FRNTCOF * Y_AREA * t.LWL() *
           WINDCF(3, t.LWBARG(), t.LOADED(), t.BOWWND(), t.SIZE(), ATTACK_ANG, X_AREA, Y_AREA, X_ARM, Y_ARM, t.LWL(),
                  t.BWL(), t.EDUNIT, t.ISPM, t.SIMTYP);
  } else {
    FACZ = FRNTCOF * Y_AREA * t.LWL() *
           CRNTCF(3, t.LCBARG(), t.DFTPCT(), t.BOWCUR(), HOVERD, ATTACK_ANG, X_AREA, Y_AREA, X_ARM, Y_ARM, t.LWL(),
                  t.BWL(), t.EDUNIT, t.ISPM, t.SIMTYP);
  }

  {
    // The magnitudes are added so that the two hull terms cannot cancel. With alpha = 0 the first
    // is 0 and the second 2 F, so a hull force of 10 at U = 2 gives 10.
    const float TMP1 = XSI_TMP * FACY_HULL * s;
    const float TMP2 = (2.0f * c - BETA_TMP * s) * FACX_HULL;
    CXEnvr = (std::fabs(TMP1) + std::fabs(TMP2)) / U + 2.0f * FACSGD_LINES / U;
  }
  {
    const float TMP1 = XSI_TMP * FACX_HULL * c;
    const float TMP2 = (2.0f * s + BETA_TMP * c) * FACY_HULL;
    CYEnvr = (std::fabs(TMP1) + std::fabs(TMP2)) / U + 2.0f * FACSWD_LINES / U;
  }
  {
    const float TMPSIN = std::sin(ATTACK_ANG);
    float FTMP = 0.0f;
    // The limit of 0.05 keeps the division by the sine from blowing up near head and following
    // directions. At a sine of 1 the factor is 2, at 0.5 it is 2.5.
    if (t.VESTYP() == 1 && std::fabs(TMPSIN) >= 0.05f) {
      FTMP = SYHULL * std::fabs((TMPSIN * TMPSIN + 1.0f) / TMPSIN);
    } else if (t.SEMI_LIKE() != 0) {
      FTMP = (L_WIND || t.SIMTYP != 17) ? 2.0f * std::sqrt(FACX * FACX + FACY * FACY) : 0.0f;
    }
    const float lwl = t.LWL();
    // LWL^2 / 12 is the mean square distance from the middle of a uniform length; it turns a
    // sideways damping into a yaw damping.
    CZEnvr = (lwl * lwl / 12.0f) * std::fabs(FTMP) / U + 2.0f * std::fabs(FACZ) / U;
  }

  if (t.SIMTYP != 17) {
    CREnvr = 0.0f;
    CPEnvr = 0.0f;
    return;
  }
  const PascomRecord& p = pascom();
  const float FACXQ = (ZX_ARM - p.VTCRPS) * FACX;
  const float FACYQ = (ZY_ARM - p.VTCRRS) * FACY;
  // In vessel axes the moments are weighted by the cosine and sine of the attack angle; in the
  // offset frame the forces are already turned and are used as they are.
  const float pq = LROT_TO_OFFSET ? FACXQ : FACXQ * c;
  const float rq = LROT_TO_OFFSET ? FACYQ : FACYQ * s;
  const float FACPTD = std::fabs(pq) + 0.5f * std::fabs(rq);
  const float FACRLD = std::fabs(rq) + 0.5f * std::fabs(pq);
  const WavcomRecord& w = wavcom();
  float FRNTCF = 0.0f;
  float pitch_integral = 0.0f;
  float roll_integral = 0.0f;
  if (L_WIND) {
    // Twice the height of the mean force centre above the waterline, which is the full height if
    // that centre lies halfway up. Arms of 45 and a draft of 20 give h = 50.
    const float h = 2.0f * ((ZX_ARM + ZY_ARM) / 2.0f - t.DRAFT());
    FRNTCF = 0.00025f * w.RHOAIR * t.BWL() * (h * h * h) * U * t.WNDFAC();
  } else {
    const float d = t.DRAFT();
    FRNTCF = 0.25f * w.RHOWTR * t.BWL() * (d * d * d) * U * t.CURFAC();
    LOCALC C;
    // Pitch and roll have their own rotation centres, so each needs its own integral; GAMROT
    // refills C on each call.
    pitch_integral = GAMROT(p.VTCRPS, C);
    roll_integral = GAMROT(p.VTCRRS, C);
  }
  // The 1/12 is the integral of (1/2 - z)^2 from 0 to 1, a uniform wind turning about mid-height;
  // current uses the integral over its profile instead.
  const float CPEnvr1 = L_WIND ? (1.0f + c * c) * FRNTCF / 12.0f : (1.0f + c * c) * FRNTCF * pitch_integral;
  const float CPEnvr2 = std::fabs(ZX_ARM - p.VTCRPS) * FACPTD / U;
  CPEnvr = 2.0f * (CPEnvr1 + CPEnvr2);
  const float CREnvr1 = L_WIND ? (1.0f + s * s) * FRNTCF / 12.0f : (1.0f + s * s) * FRNTCF * roll_integral;
  const float CREnvr2 = std::fabs(ZY_ARM - p.VTCRRS) * FACRLD / U;
  CREnvr = 2.0f * (CREnvr1 + CREnvr2);
}

void WND_CR_PRM(bool L_WIND, float ATTACK_ANG, float HOVERD, int L_BARG, float X_AREA, float Y_AREA, float X_ARM,
                float Y_ARM, float& BETA_TMP, float& XSI_TMP) {
  const TPCM& t = tpcm();
  // Loads without the dynamic pressure: a factor common to both components drops out of the force
  // ratio and of the direction.
  auto load = [&](float A, float& FX, float& FY) {
    TRIGLD(A);
    float COFX, COFY;
    if (L_WIND) {
      COFX = WINDCF(1, L_BARG, t.LOADED(), t.BOWWND(), t.SIZE(), A, X_AREA, Y_AREA, X_ARM, Y_ARM, t.LWL(), t.BWL(),
                    t.EDUNIT, t.ISPM, t.SIMTYP);
      COFY = WINDCF(2, L_BARG, t.LOADED(), t.BOWWND(), t.SIZE(), A, X_AREA, Y_AREA, X_ARM, Y_ARM, t.LWL(), t.BWL(),
                    t.EDUNIT, t.ISPM, t.SIMTYP);
    } else {
      COFX = CRNTCF(1, L_BARG, t.DFTPCT(), t.BOWCUR(), HOVERD, A, t.XCURAR(), t.YCURAR(), t.XCARM(), t.YCARM(),
                    t.LWL(), t.BWL(), t.EDUNIT, t.ISPM, t.SIMTYP);
      COFY = CRNTCF(2, L_BARG, t.DFTPCT(), t.BOWCUR(), HOVERD, A, t.XCURAR(), t.YCURAR(), t.XCARM(), t.YCARM(),
                    t.LWL(), t.BWL(), t.EDUNIT, t.ISPM, t.SIMTYP);
    }
    FX = X_AREA * COFX;
    FY = Y_AREA * COFY;
  };
  float FX1, FY1, FX2, FY2;
  load(ATTACK_ANG - 0.025f, FX1, FY1);
  const float F1 = std::sqrt(FX1 * FX1 + FY1 * FY1);
  load(ATTACK_ANG + 0.025f, FX2, FY2);
  const float F2 = std::sqrt(FX2 * FX2 + FY2 * FY2);
  // No force on either side (areas of 0, or coefficients of 0 there): the
  // magnitude has no relative change, and the hull terms it scales are 0.
  BETA_TMP = F1 + F2 > 0.0f ? 2.0f * (F2 - F1) / (F1 + F2) : 0.0f;
  // The two angles lie 0.05 rad apart, so the factor 20 makes this a rate per radian. The
  // difference is reduced first because atan2 jumps at pi: from 3.13 to -3.13 is a turn of 0.023,
  // not -6.26.
  XSI_TMP = 20.0f * REDRAD_SYM(std::atan2(FY2, FX2) - std::atan2(FY1, FX1));
  // The last load call left TRIGLD at the upper side angle; this sets it back to the central one.
  TRIGLD(ATTACK_ANG);
}
