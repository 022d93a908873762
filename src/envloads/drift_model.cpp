// The mean wave-drift coefficient of the vessel.
#include "envloads/drift_model.h"

#include <cmath>
#include <string>

#include "analysis/equilibrium.h"
#include "envloads/drift_curves.h"
#include "envloads/drift_user.h"
#include "envloads/wave_current.h"
#include "session/case_record.h"
#include "sysutl/fmt.h"
#include "sysutl/screen.h"
#include "sysutl/stop.h"
#include "sysutl/units.h"
#include "vessel/motion_stats.h"
#include "vessel/wave_grid.h"
#include "vexnal/constants.h"
#include "vexnal/dialog.h"
#include "vexnal/tables.h"
#include "vexnal/waves.h"

using envl::DriftSweep;

namespace {


// Sweep set-up (step 1).
void sweep_setup(DriftSweep& S, const TPCM& t, const EquilbRecord& e, float g, int LCOMP, int DOUSER, int DRFTYP,
                 float RELANG, std::string_view CLDBY) {
  // Decides whether sway and yaw take the flux direction from exposed_side_flux; DRFTC consults it
  // only with a current and LEGDFC = 0.
  S.MODFLX = (DOUSER == 1 && t.CURCOR() == 1 && t.VESTYP() == 1) || DRFTYP == 6;
  // Models 2, 3 and 6 divide the frequency by this scale. For model 3 with a length of 100 m and g
  // = 9.81 it is 6.283 / 3.193 = 1.97 rad/s.
  S.FRQSCL = DRFTYP == 3 ? kTwoPi / std::sqrt(t.LWL() / g) : t.WPITCH();
  // A reference wave number set by the draft: 0.0336 for a draft of 20. RELHALF is the opacity
  // there, and model 6 later divides by it, so its ratio R is 1 when the wave number equals WKVAL.
  S.WKVAL = 0.67139286f / t.DRAFT();
  OPACITY(S.RELHALF, S.WKVAL, RELANG, t.LWL(), t.BWL(), t.DRAFT(), e.BOWARM, e.STRNRM, e.BOWANG, e.STRNAN, LCOMP);
  S.WDCNST = std::sqrt(t.DEPTH / g);
  // RELANG is where the waves come from; adding half a turn gives the direction they travel in.
  S.RELHDG = RELANG + kPi;
  S.SRWVHD = std::sin(S.RELHDG);
  S.CRWVHD = std::cos(S.RELHDG);
  // The remaining current values are left as they are, because DRFTC reads them only when LCURNT
  // is not 0.
  if (t.LCURNT == 0) {
    S.CURCMP = S.CRXCMP1 = S.CRYCMP1 = S.CRXCMP2 = S.CRYCMP2 = S.TMPCSP = 0.0f;
  } else {
    // The factors match knots to metres per second for NUNTS = 1 and to feet per second otherwise:
    // a speed of 2 becomes 1.028 or 3.374.
    S.TMPCSP = t.CURSPD * (t.NUNTS == 1 ? 0.5142f : 1.687f);
    S.TMPHDG = t.CURHDG / kDegPerRad - e.VESANG;
    // Current along the direction of wave travel, positive when it follows the waves. It stays 0
    // for a user file without current correction, so such a sweep has no Doppler shift.
    S.CURCMP = (DOUSER == 0 || t.CURCOR() == 1) ? S.TMPCSP * std::cos(S.RELHDG - S.TMPHDG) : 0.0f;
    S.CRXCMP2 = S.TMPCSP * std::cos(S.TMPHDG);
    S.CRYCMP2 = S.TMPCSP * std::sin(S.TMPHDG);
    const float s = std::fabs(std::sin(S.TMPHDG));
    // Local currents beside the hull for its two sides; s is a magnitude, so a cross current from
    // either side changes the lengthwise part alike.
    S.CRXCMPDN = (2.288f * t.XCURNTDN() * s + t.MUNKFAC1()) * S.CRXCMP2;
    S.CRYCMPDN = -t.YCURNTDN() * S.CRYCMP2;
    S.CRXCMPUP = (0.12f * t.XCURNTUP() * s + t.MUNKFAC1()) * S.CRXCMP2;
    S.CRYCMPUP = 0.0f;
  }
  // Must come after the branch above, which sets CURCMP. TMPCSP and the vessel-axis components are
  // left unchanged.
  if (t.LEGDFC == 1 && CLDBY == "GRPSPD") S.CURCMP = 0.0f;
  // The flux directions start along the waves; the current correction turns
  // them frequency by frequency.
  S.FLXANG1 = S.FLXANG2 = RELANG;
  S.SINFLX1 = S.SINFLX2 = std::sin(RELANG);
  S.COSFLX1 = S.COSFLX2 = std::cos(RELANG);
}

// Energy direction on the exposed side of the hull in the local current.
void exposed_side_flux(DriftSweep& S, float g, int IOSCRN) {
  // With the flux almost along the hull there is no exposed side to pick, and the lengthwise
  // current is used unchanged.
  if (std::fabs(S.SINFLX2) > 0.0001f) {
    // SINFLX2 points to where the waves come from and CRYCMP2 to where the current goes. Equal
    // signs therefore put the side facing the waves downstream, and the DN values apply.
    if (S.CRYCMP2 * S.SINFLX2 > 0.0f) {
      S.CRXCMP1 = S.CRXCMPDN;
      S.CRYCMP1 = S.CRYCMPDN;
    } else {
      S.CRXCMP1 = S.CRXCMPUP;
      S.CRYCMP1 = S.CRYCMPUP;
    }
  } else {
    S.CRXCMP1 = S.CRXCMP2;
    S.CRYCMP1 = 0.0f;
  }
  // Scales the wave number for the change from ambient to local current: r = 1.05 raises it by
  // 1.05 squared, or 1.1025. The lengthwise part wvk1x is held at its ambient value.
  const float r = 1.0f + 0.5f * ((S.CRXCMP2 - S.CRXCMP1) * S.CRWVHD + S.CRYCMP2 * S.SRWVHD) / S.GRPSPQ;
  const float wvk1q = S.KCOMOV * (r * r);
  const float wvk1x = S.KCOMOV * S.CRWVHD;
  LOCALQ.ALPHAX = wvk1x / wvk1q;
  LOCALQ.BETAX = S.CRYCMP1 * std::sqrt(wvk1q / g);
  float yy = 0.0f;
  // At a magnitude of 1 or more no real crosswise part exists, and yy stays 0.
  if (std::fabs(LOCALQ.ALPHAX) < 1.0f) {
    // The root makes the squares of ALPHAX and yc add up to 1. Its sign is opposite to SINFLX2
    // because the wave travels away from the side it comes from.
    const float yc = (S.SINFLX2 >= 0.0f ? -1.0f : 1.0f) * std::sqrt(1.0f - LOCALQ.ALPHAX * LOCALQ.ALPHAX);
    if (LOCALQ.BETAX == 0.0f) {
      yy = yc;
    } else {
      GETVKY(yy, 2.0f * yc, IOSCRN, qio::kKeyboardUnit);
    }
  }
  const float wvk1y = wvk1q * yy;
  const float wvk1 = std::sqrt(wvk1x * wvk1x + wvk1y * wvk1y);
  const float grpsp1 = 0.5f * std::sqrt(g / wvk1);
  const float vg1x = grpsp1 * wvk1x / wvk1 + S.CRXCMP1;
  const float vg1y = grpsp1 * wvk1y / wvk1;
  // Both parts are negated to return to the convention of RELANG, the direction from which the
  // energy arrives.
  S.FLXANG1 = std::atan2(-vg1y, -vg1x);
  S.SINFLX1 = std::sin(S.FLXANG1);
  S.COSFLX1 = std::cos(S.FLXANG1);
}

// Component set-up (step 3).
void component_setup(DriftSweep& S, const TPCM& t, const EquilbRecord& e, int LCOMP, int DOUSER, int DRFTYP) {
  // Runs once per sweep, at the first frequency that is not blocked, so factors built from the
  // flux angle keep that frequency's direction for the whole sweep.
  switch (LCOMP) {
    case 1: S.SMNGFC = -S.COSFLX1; break;
    case 2:
      S.SINCUB = S.SINFLX1 * S.SINFLX1 * S.SINFLX1;
      S.SMNGFC = -S.SINFLX1;
      if (DRFTYP == 2) {
        S.FYENDK = ANGFC(2, S.FLXANG1, e.BOWANG, e.BLRAT0, e.COTBOW);
        S.FYBFAC = e.LEFRAT * S.SINCUB;
      } else if (DRFTYP == 6) {
        S.FYBFAC = e.LEFRT2;
      }
      break;
    case 3:
      S.SMNGFC = 0.0f;
      if (DRFTYP == 6) S.CUBFC2 = (e.BOWARM - e.STRNRM) * e.LEFRT2;
      break;
    default: {
      qio::lwrite(t.EDUNIT, {" >>> LCOMP error in DRIFTF; contact Marvane."});
      pause_and_stop(t.EDUNIT);
    }
  }
  // DRFTC multiplies every result by this factor, so 1 is neutral. Sway in model 2, and sway and
  // yaw in model 6, apply their angle factors inside step 4 instead.
  S.ANGFCQ = 1.0f;
  if (DOUSER == 0 && DRFTYP == 2) {
    if (LCOMP == 1) S.ANGFCQ = ANGFC(1, S.FLXANG1, e.BOWANG, e.BLRAT0, e.COTBOW);
    if (LCOMP == 3) S.ANGFCQ = e.MOMCOF * ANGFC(3, S.FLXANG1, e.BOWANG, e.BLRAT0, e.COTBOW);
  } else if (DOUSER == 0 && DRFTYP == 6 && LCOMP == 1) {
    S.ANGFCQ = ANGFC2(1, S.FLXANG2, e.BOWANG, e.STRNAN, e.BOWARM, e.STRNRM, e.BLRAT0, e.COTBOW, e.COTSTN);
  }
}

// Relative-motion factor of the cylinder models at wave number k.
float cylinder_motion_factor(const TPCM& t, const WavcomRecord& wc, float k, int IWAVID) {
  if (IWAVID < 1 || IWAVID > 3) qio::internal_error("DRFTC: wave system " + std::to_string(IWAVID));
  const float* rao = pascom().RLRAOH2[IWAVID - 1];
  const int nwp = t.NWP;
  int ier = 0, mn = 1;
  BSRCH(std::span<const float>(wc.WVK, nwp), k, ier, mn, nwp);
  float v = 0.0f;
  if (ier == 0) {
    INTERP(std::span<const float>(wc.WVK, nwp), std::span<const float>(rao, nwp), k, v, mn);
  } else {
    // Outside the grid the end value is held and not extrapolated: the last ordinate when ier is
    // 1, otherwise the first.
    v = ier == 1 ? rao[nwp - 1] : rao[0];
  }
  return t.LEG_CYL_DFC == 1 ? v : std::sqrt(v);
}

}  // namespace

float DRFTC(DriftSweep& S, int LCOMP, int IW, int DOUSER, int DRFTYP, std::string_view USERDAT, float RELANG,
            int& FRSTIM, std::string_view CLDBY, int IWAVID) {
  const TPCM& t = tpcm();
  const EquilbRecord& e = equilb();
  const WavcomRecord& wc = wavcom();
  const float g = wc.G;
  qio::check_index(IW, t.NWP, "DRFTC: grid frequency");
  // FRSTIM is not cleared here. If the first frequency is blocked, the call returns before step 3
  // and the next one repeats this set-up with the same arguments.
  if (FRSTIM != 0) sweep_setup(S, t, e, g, LCOMP, DOUSER, DRFTYP, RELANG, CLDBY);

  // Step 2: the wave at this frequency.
  const float w = wc.W[IW - 1];
  const bool corrected = DOUSER == 0 || t.CURCOR() == 1;
  if (t.LCURNT == 0) {
    S.WCOMOV = S.WTMP = w;
    S.KCOMOV = wc.WVK[IW - 1];
    S.CRNHNC = 1.0f;
    S.GRPSPQ = GRPVEL(S.KCOMOV, S.WCOMOV, t.DEPTH, g);
  } else {
    if (std::fabs(S.CURCMP) >= 0.0001f) {
      float kh = 0.0f;
      // Solved in dimensionless form: the frequency times the root of depth over g, and the
      // current over the root of g times depth. The result kh is divided by the depth to get the
      // wave number.
      WAVCURVEC(w * S.WDCNST, S.CURCMP / std::sqrt(g * t.DEPTH), kh, t.EDUNIT);
      if (kh <= 0.0f) return 0.0f;  // blocked: no wave at this frequency
      S.KCOMOV = kh / t.DEPTH;
    } else {
      S.KCOMOV = wc.WVK[IW - 1];
    }
    // Frequency seen when moving with the current: w = 0.6, CURCMP = 1 and KCOMOV = 0.04 give
    // 0.56.
    S.WCOMOV = w - S.CURCMP * S.KCOMOV;
    S.GRPSPQ = GRPVEL(S.KCOMOV, S.WCOMOV, t.DEPTH, g);
    if (corrected) {
      S.WTMP = S.WCOMOV;
      // For a following current of 1 and a group speed of 8 this is 1.25; the square term below
      // adds 1/64, giving 1.2656, which is (9/8) squared.
      S.CRNHNC = 1.0f + 2.0f * S.CURCMP / S.GRPSPQ;
      if (t.LEGDFC == 0) {
        S.CRNHNC += (S.TMPCSP * S.TMPCSP) / (S.GRPSPQ * S.GRPSPQ);
        // q is the length of the vector sum of group velocity and current, 9 in that example, so
        // dividing by it gives a unit direction. The minus signs turn it to the direction of
        // arrival.
        const float q = S.GRPSPQ * std::sqrt(S.CRNHNC);
        S.SINFLX2 = -(S.GRPSPQ * S.SRWVHD + S.CRYCMP2) / q;
        S.COSFLX2 = -(S.GRPSPQ * S.CRWVHD + S.CRXCMP2) / q;
        S.FLXANG2 = std::atan2(S.SINFLX2, S.COSFLX2);
        S.SINFLX1 = S.SINFLX2;
        S.COSFLX1 = S.COSFLX2;
        S.FLXANG1 = S.FLXANG2;
        // Must follow the copies above: it replaces the first set of flux values and reads the
        // second, which stays ambient.
        if ((LCOMP == 2 || LCOMP == 3) && S.MODFLX) exposed_side_flux(S, g, t.EDUNIT);
      }
    } else {
      S.WTMP = w;
      S.CRNHNC = 1.0f;
    }
  }

  // Step 3: the component set-up of the sweep.
  if (FRSTIM != 0) {
    component_setup(S, t, e, LCOMP, DOUSER, DRFTYP);
    FRSTIM = 0;
  }

  // Step 4: the model value.
  const float T = LCOMP == 1 ? t.WVFCX() : (LCOMP == 2 ? t.WVFCY() : t.WVFCM());
  float value = 0.0f;
  if (DOUSER != 0) {
    S.SWATFC = 1.0f;
    value = T * DRFTCB(S.WTMP, LCOMP, S.FLXANG1, t.EDUNIT, qio::kKeyboardUnit, USERDAT);
  } else {
    // The group speed over its deep-water value, half the root of g over k, so the factor is 1 in
    // deep water.
    S.SWATFC = 2.0f * std::sqrt(S.KCOMOV / g) * S.GRPSPQ;
    switch (DRFTYP) {
      case 2: {
        const float x = S.WTMP / S.FRQSCL;
        if (LCOMP == 1) {
          value = DRFTCA(1, x, t.WVFCX(), 2, 1.0f);
        } else if (LCOMP == 2) {
          value = -S.FYBFAC * DRFTCA(2, x, t.WVFCY(), 2, 1.0f) + S.FYENDK * DRFTCA(1, x, t.WVFCX(), 2, 1.0f);
        } else {
          value = DRFTCA(3, x, t.WVFCM(), 2, 1.0f);
        }
        break;
      }
      case 3: value = T * S.SMNGFC * SEMDFT(LCOMP, S.WTMP / S.FRQSCL, t.XSHDOW(), t.YSHDOW()); break;
      case 4: {
        if (LCOMP == 3) break;
        float kh = 0.0f;
        WAVVEC(S.WTMP * S.WDCNST, kh, t.EDUNIT);
        const float k = kh / t.DEPTH;
        // The bracket rises from near 0 for long waves towards 2 for short ones and is 1 where k
        // times the length is 7.
        value = (1.0f + std::tanh(0.5f * k * t.LWL() - 3.5f)) * T * 0.33333f * S.SMNGFC;
        break;
      }
      case 5:
      case 7: {
        if (LCOMP == 3) break;
        const bool semi = t.SEMI_LIKE() != 0;
        const float D = LCOMP == 1 ? (semi ? pascom().MENWLX : t.BWL()) : (semi ? pascom().MENWLY : t.LWL());
        float k = 0.0f;
        // CYLDFT also sets k, which the motion factor needs, so this call has to come first.
        const float c = CYLDFT(S.WTMP * S.WDCNST, D / 2.0f, t.DRAFT(), t.DEPTH, k, t.EDUNIT, qio::kKeyboardUnit);
        value = T * T * S.SMNGFC * c * cylinder_motion_factor(t, wc, k, IWAVID);
        break;
      }
      case 6: {
        const float x = S.WTMP / S.FRQSCL;
        float rel = 0.0f;
        OPACITY(rel, S.KCOMOV, RELANG, t.LWL(), t.BWL(), t.DRAFT(), e.BOWARM, e.STRNRM, e.BOWANG, e.STRNAN, LCOMP);
        const float R = rel / S.RELHALF;
        // A square that keeps its sign, so waves from the other side reverse the term: a sine of
        // -0.5 gives -0.25.
        const float sabs = S.SINFLX1 * std::fabs(S.SINFLX1);
        if (LCOMP == 1) {
          value = DRFTCA(1, x, t.WVFCX(), 6, R);
        } else if (LCOMP == 2) {
          const float a2 =
              ANGFC2(2, S.FLXANG1, e.BOWANG, e.STRNAN, e.BOWARM, e.STRNRM, e.BLRAT0, e.COTBOW, e.COTSTN);
          value = (a2 - S.FYBFAC * sabs) * DRFTCA(2, x, t.WVFCY(), 6, R);
        } else {
          const float a3 =
              ANGFC2(3, S.FLXANG1, e.BOWANG, e.STRNAN, e.BOWARM, e.STRNRM, e.BLRAT0, e.COTBOW, e.COTSTN);
          // Yaw takes a further part from the sway coefficient, with CUBFC2 supplying the
          // difference of the bow and stern arms as lever.
          value = a3 * DRFTCA(3, x, t.WVFCM(), 6, R) - S.CUBFC2 * sabs * DRFTCA(2, x, t.WVFCY(), 6, R);
        }
        break;
      }
      default: {
        qio::write_line(t.EDUNIT, "");
        qio::write_line(t.EDUNIT, " ++> Warning: Drift forces for this vessel type are not implemented.");
        qio::write_line(t.EDUNIT, "");
        TPCM& tw = tpcm();
        tw.LBACK = 0;
        int lback = 0;
        ABORT0(t.EDUNIT, qio::kKeyboardUnit, lback);
        tw.LBACK = lback;
        // An answer of -1 ends the program; with another answer the coefficient is 0 and the sweep
        // goes on.
        if (lback == -1) qio::stop_program(qio::kExitAbort);
        value = 0.0f;
      }
    }
  }
  return value * S.ANGFCQ * S.CRNHNC * S.SWATFC;
}
