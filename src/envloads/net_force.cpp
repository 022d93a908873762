// Net mean environmental force and environmental yaw moment.
#include "envloads/net_force.h"

#include <cmath>
#include <span>

#include "analysis/equilibrium.h"
#include "envloads/current_coefficients.h"
#include "envloads/drift_force.h"
#include "envloads/fatal.h"
#include "envloads/harmonics.h"
#include "envloads/load_hooks.h"
#include "envloads/shape_scalars.h"
#include "envloads/sines.h"
#include "envloads/wave_drag.h"
#include "envloads/wind_coefficients.h"
#include "session/case_record.h"
#include "sysutl/fmt.h"
#include "sysutl/units.h"
#include "vessel/wave_grid.h"
#include "vexnal/angles.h"
#include "vexnal/bessel_gamma.h"
#include "vexnal/constants.h"
#include "vexnal/flags.h"

namespace {


// The result is not brought into one turn: a wind heading 180 degrees with TNKANG 0 gives 2 pi,
// which is the bow, so whatever takes the angle must accept values outside 0 to 2 pi.
float relative_angle(float heading_deg, float TNKANG) { return heading_deg / kDegPerRad - TNKANG + kPi; }

// A view and not a copy: the array must hold at least 100 values and outlive the call.
std::span<const float> spectrum(const float* a) { return std::span<const float>(a, 100); }

// COMP is 1 for the x force, 2 for the y force and 3 for the yaw moment. The caller must have
// given WNDANG to TRIGLD first, because the built-in series use the harmonics held in SINES.
float wind_coefficient(int comp, float WNDANG) {
  const TPCM& t = tpcm();
  return WINDCF(comp, t.LWBARG(), t.LOADED(), t.BOWWND(), t.SIZE(), WNDANG, t.XWNDAR(), t.YWNDAR(), t.XWARM(),
                t.YWARM(), t.LWL(), t.BWL(), t.EDUNIT, t.ISPM, t.SIMTYP);
}

// Needs TRIGLD(CURANG) beforehand, as the wind does, and an earlier CFPREP for the depth-to-draft
// ratio in SINES.HOVERD.
float current_coefficient(int comp, float CURANG) {
  const TPCM& t = tpcm();
  return CRNTCF(comp, t.LCBARG(), t.DFTPCT(), t.BOWCUR(), SINES.HOVERD, CURANG, t.XCURAR(), t.YCURAR(), t.XCARM(),
                t.YCARM(), t.LWL(), t.BWL(), t.EDUNIT, t.ISPM, t.SIMTYP);
}

float mean_drift(int comp, float ang, const float* psd, int iwavid) {
  float wc = 0.0f;
  return DRIFTF(0, comp, ang, spectrum(psd), wc, false, iwavid);
}

// Only the d that DRAGF writes is used; wc and r are dropped. Unlike the drift value, the callers
// apply no BOWCF or BEAMCF to it.
float mean_drag(int comp, float ang, const float* psd, int iwavid) {
  float wc = 0.0f, d = 0.0f, r = 0.0f;
  DRAGF(0, comp, ang, spectrum(psd), wc, d, r, iwavid);
  return d;
}

// One auxiliary force set: switch, axes flag, mean components, application
// point, pure moment, and its magnitude and direction of EQUILB.
struct AuxForce {
  // A crd of 0 means the force is fixed in global axes and has to be turned into vessel axes; any
  // other value means it is already there. lvmr only chooses which subtotal of NETFOR takes the
  // force.
  std::int32_t on, crd, lvmr;
  float X, Y, xloc, yloc, mom, mag, dir;
};

// The magnitude and direction are those CFPREP stored in EQUILB. After a change of the components
// CFPREP must run again, or the moment keeps the old force while NETFOR, which reads X and Y,
// takes the new one.
AuxForce aux_force(int k) {
  TPCM& t = tpcm();
  const EquilbRecord& e = equilb();
  switch (k) {
    case 1:
      return {t.AUXFRC(), t.CRDSYS(), t.LVMR1(), t.XVFRC(), t.YVFRC(), t.XVLOC(), t.YVLOC(), t.VESMOM(), e.FEXTRN,
              e.PHIFEX};
    case 2:
      return {t.AXFC2(), t.CRDS2(), t.LVMR2(), t.XVFRC2(), t.YVFRC2(), t.XVLOC2(), t.YVLOC2(), t.VESMO2(), e.FXTRN2,
              e.PHIFX2};
    default:
      return {t.AXFC3(), t.CRDS3(), t.LVMR3(), t.XVFRC3(), t.YVFRC3(), t.XVLOC3(), t.YVLOC3(), t.VESMO3(), e.FXTRN3,
              e.PHIFX3};
  }
}

// The split of the yaw moment.
struct YawParts {
  // All parts start at 0, so a source that is off reports 0. Index 0 of rfl and drg is the random
  // sea, 1 the swell and 2 the second swell.
  float wind = 0, cur = 0, rfl[3] = {}, drg[3] = {}, aux[3] = {}, dp = 0;
};

void debug_values(int unit, std::initializer_list<float> v) {
  std::vector<qio::Item> items(v.begin(), v.end());
  for (const std::string& line : qio::format_records("(4E10.3)", items)) qio::write_line(unit, line);
}

// The moment at TNKANG; PARTS receives the split.  END_DEBUG: the closing
// debug lines of TORQUE.
float yaw_moment(float TNKANG, YawParts& P, bool END_DEBUG) {
  TPCM& t = tpcm();
  EquilbRecord& e = equilb();
  const WavcomRecord& wc = wavcom();
  const bool dbg = t.NBUG == 1;
  const int unit = t.EDUNIT;
  if (t.IARCO() == 3)
    envl::fatal(unit, "pendular attachment (code 3): no horizontal-load table for the yaw moment.");
  // The step is a divisor and the lookup reads two neighbouring rows, hence the lower limits.
  if (t.YAWTBL() != 0 && (t.YAWINC() == 0.0f || t.NUMTAB() < 2 || t.NUMTAB() > 90))
    envl::fatal(unit, "yaw moment table needs a non-zero angle step and 2 to 90 rows.");

  float M = 0.0f;
  // Position of the moment reference point along the vessel. A side force Fy acting at x turns the
  // vessel by (x - a) Fy, which is why the wind, current and wave terms below carry -a times their
  // side force.
  const float a = e.YAWARM - t.CG_to_Midship();
  float reldeg = 0.0f;
  // Has to come before the drift and drag calls, which depend on the motions at this heading. The
  // NETFOR call below repeats the refresh at the same heading without forcing new ones.
  envl::refresh_motions(reldeg, TNKANG, 1, false, true);

  if (t.YAWTBL() != 0) {
    float theta = kPi;
    // For code 4 theta stays at pi and cancels the pi in delta, so the table is entered with the
    // heading less EQLYAW. Otherwise theta is the global direction of the net force, and delta is
    // 0 when the bow points against that force, apart from EQLYAW.
    if (t.IARCO() != 4) {
      float p[16], FX = 0, FY = 0, FRCANG = 0;
      NETFOR(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8], p[9], p[10], p[11], p[12], p[13], p[14], p[15], FX,
             FY, FRCANG, TNKANG, false);
      theta = FRCANG + TNKANG;
      if (dbg) {
        qio::write_line(unit, " FXWIND,FYWIND,FXWAVE,FYWAVE,FXSWEL,FYSWEL,FXCURR,FYCURR,FXTOT,FYTOT,FRCANG,TNKANG,SLMANG");
        debug_values(unit, {p[0], p[1], p[2], p[3], p[4], p[5], p[14], p[15], FX, FY, FRCANG, TNKANG, theta});
      }
    }
    float delta = TNKANG - t.EQLYAW() / kDegPerRad - theta + kPi;
    if (dbg) qio::write_line(unit, qio::format("(A,E10.3)", {" DELANG = ", delta * kDegPerRad}));
    delta = ANGSYM(delta);
    if (dbg) qio::write_line(unit, qio::format("(A,E10.3)", {" DELANG = ", delta * kDegPerRad}));
    const float r = std::fabs(delta * kDegPerRad / t.YAWINC());
    // The row is limited before it becomes an integer: a tiny step (or a
    // heading that is not a number) must not overflow the conversion.
    const float rt = std::trunc(r);
    // n counts rows from 1. With a step of 10 degrees, 19 rows and delta = 34 degrees, r is 3.4, n
    // is 4 and f is 0.4, so the moment lies 0.4 of the way from tab[3] to tab[4].
    const int n = rt < static_cast<float>(t.NUMTAB() - 1) ? ITRUNC(rt, OnBadReal::Stop, "a coefficient table row") + 1 : t.NUMTAB() - 1;
    const float f = r - rt;
    if (dbg) qio::write_line(unit, qio::format("(A,I5,E12.3)", {" NRATIO,RATIO ", n, r}));
    const float* tab = t.AUXTRQ();
    const float sgn = delta >= 0.0f ? 1.0f : -1.0f;
    // The table covers one side only; the sign makes the moment odd in delta. A positive entry
    // therefore turns the vessel back towards delta = 0.
    M = M - (tab[n - 1] + f * (tab[n] - tab[n - 1])) * sgn;
    if (dbg) {
      qio::write_line(unit, "  NRATIO,AUXTRQ(NRATIO),TORQUE");
      qio::write_line(unit, qio::format("(I5,2E10.3)", {n, tab[n - 1], M}));
    }
  }

  for (int k = 1; k <= 3; ++k) {
    const AuxForce f = aux_force(k);
    if (f.on == 0) continue;
    // Subtracting TNKANG turns a global direction into vessel axes, matching the component
    // rotation in NETFOR.
    const float phi = f.crd == 0 ? f.dir - TNKANG : f.dir;
    // This is x Fy - y Fx about the reference point plus the pure moment: 100 units acting at 90
    // degrees, 50 ahead of the point and on the centreline, add 5000.
    const float term = f.mom + ((f.xloc - a) * std::sin(phi) - f.yloc * std::cos(phi)) * f.mag;
    P.aux[k - 1] = term;
    M += term;
  }
  if (BITVAL(t.DPAFLG(), 1) != 0) {
    const float err = ANGSYM(t.DPANG() / kDegPerRad - TNKANG);
    // The heading spring works on radians. The lever term uses the constant force that CFPREP
    // stored as FDPTOT and PHIFDP, already in vessel axes.
    const float term = t.DPMOM() + t.DPASPR() * err +
                       ((t.DPXLOC() - a) * std::sin(e.PHIFDP) - t.DPYLOC() * std::cos(e.PHIFDP)) * e.FDPTOT;
    P.dp = term;
    M += term;
  }
  if (t.LWIND != 0) {
    const float WNDANG = relative_angle(t.WNDHDG, TNKANG);
    TRIGLD(WNDANG);
    const float Cz = wind_coefficient(3, WNDANG);
    const float Cy = wind_coefficient(2, WNDANG);
    // The yaw coefficient is scaled by the length and the side area, not by the end-on area, so
    // both terms share one factor.
    P.wind = (t.LWL() * Cz - a * Cy) * SINES.WNDCOF * t.YWNDAR();
    M += P.wind;
  }
  if (t.LCURNT != 0) {
    const float CURANG = relative_angle(t.CURHDG, TNKANG);
    // This overwrites the wind harmonics in SINES, so the wind coefficients must be finished by
    // now.
    TRIGLD(CURANG);
    const float Cz = current_coefficient(3, CURANG);
    const float Cy = current_coefficient(2, CURANG);
    P.cur = (t.LWL() * Cz - a * Cy) * SINES.CURCOF * t.YCURAR();
    M += P.cur;
  }
  struct Sys {
    std::int32_t on;
    float hdg;
    const float* psd;
  };
  // The order fixes the wave-system numbers 1 to 3 passed on as s + 1; NETFOR passes the same
  // numbers.
  const Sys sys[3] = {{t.LRANDM, t.SEAHDG[0], wc.WPSD}, {t.LSWELL, t.SWLHDG, wc.SWLPSD}, {t.LSWEL2, t.SWLHDG2, wc.SWLPSD2}};
  for (int s = 0; s < 3; ++s) {
    if (sys[s].on == 0) continue;
    const float ang = relative_angle(sys[s].hdg, TNKANG);
    if (s == 1) e.SWLANG = ang;
    if (s == 2) e.SWLANG2 = ang;
    // BEAMCF already contains one LWL, so the yaw coefficient needs a second one to become a
    // moment.
    P.rfl[s] = -wc.BEAMCF * a * mean_drift(2, ang, sys[s].psd, s + 1) +
               wc.BEAMCF * t.LWL() * mean_drift(3, ang, sys[s].psd, s + 1);
    M += P.rfl[s];
    // The switch is inverted: 0 turns the wave drag on.
    if (t.LEGDRG == 0) {
      P.drg[s] = -a * mean_drag(2, ang, sys[s].psd, s + 1) + mean_drag(3, ang, sys[s].psd, s + 1);
      M += P.drg[s];
    }
  }
  if (dbg && END_DEBUG) {
    qio::write_line(unit, qio::format("(1X,'LWL=',F8.2,'  YAWARM_TO_CG=',F8.2,'  BWL=',F8.2)", {t.LWL(), a, t.BWL()}));
    qio::write_line(unit, " This is the torque:");
    qio::write_line(unit, qio::format("(E10.3)", {M}));
  }
  return M;
}

}  // namespace

void NETFOR(float& FXWIND, float& FYWIND, float& FXWAVE, float& FYWAVE, float& FXSWEL, float& FYSWEL,
            float& FXSWEL2, float& FYSWEL2, float& FXWVDG, float& FYWVDG, float& FXSWDG, float& FYSWDG,
            float& FXSWDG2, float& FYSWDG2, float& FXCURR, float& FYCURR, float& FXENVT, float& FYENVT,
            float& FRCANG, float TNKANG, bool FORCE_NEW_RAO) {
  TPCM& t = tpcm();
  EquilbRecord& e = equilb();
  const WavcomRecord& wc = wavcom();
  // Everything is cleared first because a source that is off skips its branch and writes nothing.
  FXWIND = FYWIND = FXWAVE = FYWAVE = FXSWEL = FYSWEL = FXSWEL2 = FYSWEL2 = 0.0f;
  FXWVDG = FYWVDG = FXSWDG = FYSWDG = FXSWDG2 = FYSWDG2 = FXCURR = FYCURR = 0.0f;
  float vesx = 0, vesy = 0, moorx = 0, moory = 0, dpx = 0, dpy = 0;

  float reldeg = 0.0f;
  envl::refresh_motions(reldeg, TNKANG, 1, false, FORCE_NEW_RAO);

  const float c = std::cos(TNKANG), s = std::sin(TNKANG);
  for (int k = 1; k <= 3; ++k) {
    const AuxForce f = aux_force(k);
    if (f.on == 0) continue;
    float fx = f.X, fy = f.Y;
    if (f.crd == 0) {
      // Rotation by -TNKANG: at a heading of 90 degrees a global force (10, 0) becomes (0, -10) in
      // vessel axes.
      fx = f.X * c + f.Y * s;
      fy = f.Y * c - f.X * s;
    }
    if (f.lvmr == 0) {
      vesx += fx;
      vesy += fy;
    } else {
      moorx += fx;
      moory += fy;
    }
  }
  if (t.DPRFLG() == 1) {
    // A spring towards the set point plus a constant force: set point 10, position 4, stiffness 2
    // and force 5 give 17.
    dpx = (t.DPXPNT() - e.XCGVAR) * t.DPXSPR() + t.DPXFRC();
    dpy = (t.DPYPNT() - e.YCGVAR) * t.DPYSPR() + t.DPYFRC();
  }
  if (t.LWIND != 0) {
    const float WNDANG = relative_angle(t.WNDHDG, TNKANG);
    TRIGLD(WNDANG);
    FXWIND = SINES.WNDCOF * t.XWNDAR() * wind_coefficient(1, WNDANG);
    FYWIND = SINES.WNDCOF * t.YWNDAR() * wind_coefficient(2, WNDANG);
  }
  if (t.LCURNT != 0) {
    const float CURANG = relative_angle(t.CURHDG, TNKANG);
    TRIGLD(CURANG);
    if (tendon_case(t.SIMTYP)) {
      const float draft = t.DRAFT();
      // COFLD averages the current over DRAFT, so the draft is changed just for this call and put
      // back at once. CURCOF keeps the new value after NETFOR returns, while HOVERD is untouched.
      t.DRAFT() = draft + e.ZCGVAR;
      COFLD();
      t.DRAFT() = draft;
    }
    FXCURR = SINES.CURCOF * t.XCURAR() * current_coefficient(1, CURANG);
    FYCURR = SINES.CURCOF * t.YCURAR() * current_coefficient(2, CURANG);
  }
  auto waves = [&](const float* psd, float ang, int id, float& fx, float& fy, float& dx, float& dy) {
    // The x drift scales with the beam through BOWCF and the y drift with the length through
    // BEAMCF. With LEGDRG non-zero dx and dy keep the zeros set at the start.
    fx = wc.BOWCF * mean_drift(1, ang, psd, id);
    fy = wc.BEAMCF * mean_drift(2, ang, psd, id);
    if (t.LEGDRG == 0) {
      dx = mean_drag(1, ang, psd, id);
      dy = mean_drag(2, ang, psd, id);
    }
  };
  if (t.LRANDM != 0) waves(wc.WPSD, relative_angle(t.SEAHDG[0], TNKANG), 1, FXWAVE, FYWAVE, FXWVDG, FYWVDG);
  if (t.LSWELL != 0) {
    e.SWLANG = relative_angle(t.SWLHDG, TNKANG);
    waves(wc.SWLPSD, e.SWLANG, 2, FXSWEL, FYSWEL, FXSWDG, FYSWDG);
  }
  if (t.LSWEL2 != 0) {
    e.SWLANG2 = relative_angle(t.SWLHDG2, TNKANG);
    waves(wc.SWLPSD2, e.SWLANG2, 3, FXSWEL2, FYSWEL2, FXSWDG2, FYSWDG2);
  }
  FXENVT = FXWAVE + FXWIND + FXCURR + FXSWEL + FXSWEL2 + FXWVDG + FXSWDG + FXSWDG2 + dpx + vesx + moorx;
  FYENVT = FYWAVE + FYWIND + FYCURR + FYSWEL + FYSWEL2 + FYWVDG + FYSWDG + FYSWDG2 + dpy + vesy + moory;
  // The test is needed because atan2 of two zeros depends on their signs and can return pi.
  FRCANG = (FXENVT == 0.0f && FYENVT == 0.0f) ? 0.0f : std::atan2(FYENVT, FXENVT);
}

float TORQUE(float TNKANG) {
  YawParts p;
  return yaw_moment(TNKANG, p, true);
}

void TORQUE2(float TNKANG, float& TORQUE_VAL, float& WIND_TQ, float& CUR_TQ, float& WAV_RFL_TQ, float& WAV_DRG_TQ,
             float& SWEL_RFL_TQ, float& SWEL_DRG_TQ, float& SWEL_RFL_TQ2, float& SWEL_DRG_TQ2, float& AUX1_TQ,
             float& AUX2_TQ, float& AUX3_TQ, float& DP_TQ) {
  YawParts p;
  // Passing false leaves out the closing debug lines that TORQUE prints.
  TORQUE_VAL = yaw_moment(TNKANG, p, false);
  WIND_TQ = p.wind;
  CUR_TQ = p.cur;
  WAV_RFL_TQ = p.rfl[0];
  WAV_DRG_TQ = p.drg[0];
  SWEL_RFL_TQ = p.rfl[1];
  SWEL_DRG_TQ = p.drg[1];
  SWEL_RFL_TQ2 = p.rfl[2];
  SWEL_DRG_TQ2 = p.drg[2];
  AUX1_TQ = p.aux[0];
  AUX2_TQ = p.aux[1];
  AUX3_TQ = p.aux[2];
  DP_TQ = p.dp;
}
