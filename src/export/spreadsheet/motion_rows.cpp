// The vessel motion rows "Gx", "Gy", "Gxy", "Gz", "Roll", "Pitch", "Yaw" of a
// summary pass, with the tendon set-down under current of a tension-leg
// platform (first pass only).
#include <algorithm>
#include <cmath>
#include <span>

#include "analysis/equilibrium.h"
#include "export/spreadsheet/motion_extremes.h"
#include "export/spreadsheet/summary_rows.h"
#include "linedyn/line_dynamics.h"
#include "linedyn/stiffness.h"
#include "linestatics/line_drag.h"
#include "linestatics/line_tables.h"
#include "lowfreq/energy.h"
#include "session/case_record.h"
#include "sysutl/fmt.h"
#include "sysutl/stop.h"
#include "sysutl/units.h"
#include "vessel/motion_stats.h"
#include "vessel/wave_grid.h"
#include "vexnal/constants.h"
#include "vexnal/dialog.h"

namespace xcl {

namespace {

// Elements of a per-mode result group: the most probable peak factors of the
// two sides of the mean.
constexpr int kPeakFactorK = 21;
constexpr int kPeakFactorQ = 34;

struct Stats {
  float lfsig = 0, wfsig = 0, lfmax = 0, lfmin = 0, netmax = 0, netmin = 0;
};

Stats motion_stats(int II, const Pass& p, float s) {
  const OutcomRecord& o = outcom();
  const float GAUSFK = wavcom().GAUSFK;
  Stats r;
  GETMOTNDAT(II, p.LFPKID, p.LBNDQ, GAUSFK, p.WFPKFC, o.GXMAXQ, o.GXMINQ, o.GYMAXQ, o.GYMINQ, o.GRMAX, o.GRMIN,
             o.GPMAX, o.GPMIN, s, o.YAWMAX, o.YAWMIN, o.BXMAX, o.BYMAX, o.BXMIN, o.BYMIN, r.lfsig, r.wfsig, r.lfmax,
             r.lfmin, r.netmax, r.netmin, tpcm().LSPM() != 0);
  return r;
}

Columns columns(float mean, const Stats& s, float bw, float tp, float zero) {
  const float GAUSFK = wavcom().GAUSFK;
  return {mean,     s.lfsig,  s.wfsig,  bw,       tp,       zero, rss(s.lfsig, s.wfsig), s.lfmax, s.lfmin,
          s.wfsig * GAUSFK, s.netmax, s.netmin};
}

// Tendon set-down under the current drag on the lines (tension-leg platform
// in current, first pass); rewrites the flex coefficients of line types 2 and
// up into the tension change that the flex causes.
float tendon_set_down() {
  TPCM& t = tpcm();
  LincomRecord& L = LINCOM;
  const int nlin = line_count(t);
  bool SPRDCRNT = false;
  if (nlin > 0) {
    LINDRG(1, nlin, L.RANCP, L.ZANCP, L.ANGDPP, L.FCURNT_LNS, L.CURF_ANG_LINS, L.TCURNT_LNS, L.XYCRMG, L.XYCRMB,
           L.FCLTOT, L.FCLPAR, L.FCLPRP, true, L.DZ_CRNT_FLEX, L.DTZ_CRNT_FLEX, SPRDCRNT);
  }
  if (t.LCSTCR == 3 && SPRDCRNT) {
    LINES(t.EDUNIT, 1);
    qio::fwrite(t.EDUNIT, "(A)", {" ++> Warning: Quelda does not rigorously support variable current direction in"});
    qio::fwrite(t.EDUNIT, "(A)", {"     a user-supplied CRNTPROF file when assessing tendon flex due to current."});
    LINES(t.EDUNIT, 1);
    ABORT0(t.EDUNIT, qio::kKeyboardUnit, t.LBACK);
    if (t.LBACK == -1) qio::stop_program(qio::kExitAbort);
  }
  // The first tendon: the first line of line type 1.  Without one there is
  // no tendon stiffness and no set-down.
  int tendon = 0;
  for (int l = 1; l <= nlin && tendon == 0; ++l)
    if ((L.LINEID[l - 1] & 1023) == 1) tendon = l;
  float DZ_TENDN_FLEXQ = 0.0f;
  if (tendon != 0) {
    float T = 0.0f;
    KELAST(T, 1, L.WAVEK, 0.0f, outcom().TMEAN[tendon - 1]);
    const float W = 0.001f * t.DWATR * t.AWPEST() / static_cast<float>(t.NLINE[0]);
    DZ_TENDN_FLEXQ = L.DZ_CRNT_FLEX[0] * T / (T + W);
  }
  const int ntyp = type_count(t);
  for (int k = 2; k <= ntyp; ++k) {
    float& d = L.DTZ_CRNT_FLEX[k - 1];
    d = d == 0.0f ? 0.0f : -L.DZ_CRNT_FLEX[k - 1] / d;
  }
  return DZ_TENDN_FLEXQ;
}

// Roll or pitch: mean offset in degrees plus the static angle.
void angle_row(const Pass& p, const char* label, float offset, float static_deg, int mode, float sig_lf,
               const float (&group)[51], float bw, float tp) {
  const TPCM& t = tpcm();
  const PascomRecord& ps = pascom();
  const float GAUSFK = wavcom().GAUSFK;
  const float mean = offset * kDegPerRad + static_deg;
  const float wf = ps.VES_MOT_RMS[mode - 1] * kDegPerRad;
  const float zero = zero_up(kTwoPi * ps.VES_MOT_RMS[mode - 1], ps.VES_RAT_RMS[mode - 1]);
  Stats s;
  s.wfsig = wf;
  if (spar_like(t)) {
    s.lfsig = sig_lf * kDegPerRad;
    const float P = group[kPeakFactorK - 1] * s.lfsig;
    const float Q = group[kPeakFactorQ - 1] * s.lfsig;
    if (mean > 0.0f) {
      s.lfmax = mean + P;
      s.lfmin = mean - Q;
    } else {
      s.lfmax = mean + Q;
      s.lfmin = mean - P;
    }
    s.netmax = s.lfmax + p.WFPKFC * wf;
    s.netmin = s.lfmin - p.WFPKFC * wf;
  } else {
    s.netmax = mean + GAUSFK * wf;
    s.netmin = mean - GAUSFK * wf;
  }
  write_row(p.IOUNT2, label, columns(mean, s, bw, tp, zero));
}

}  // namespace

void motion_rows(const Pass& p, MotionCarry& m) {
  TPCM& t = tpcm();
  const EquilbRecord& e = equilb();
  const PascomRecord& ps = pascom();
  const OutcomRecord& o = outcom();
  const int u = p.IOUNT2;

  // Gx and Gy.
  const Stats x = motion_stats(1, p, ps.WXGRMS);
  const float zx = zero_up(kTwoPi * ps.WXGRMS, ps.WXGRMSDOT);
  write_row(u, "Gx", columns(e.XCGVAR, x, ps.GXBANDW, ps.GXTPEAK, zx));
  m.HACX_LO_SIG = x.lfsig;
  m.HACX_LO_MAX = x.lfmax - e.XCGVAR;
  m.HACX_LO_MIN = x.lfmin - e.XCGVAR;

  const Stats y = motion_stats(2, p, ps.WYGRMS);
  const float zy = zero_up(kTwoPi * ps.WYGRMS, ps.WYGRMSDOT);
  write_row(u, "Gy", columns(e.YCGVAR, y, ps.GYBANDW, ps.GYTPEAK, zy));
  m.HACY_LO_SIG = y.lfsig;
  m.HACY_LO_MAX = y.lfmax - e.YCGVAR;
  m.HACY_LO_MIN = y.lfmin - e.YCGVAR;

  // The origin test.
  m.BOUNDSORG = (x.netmax * x.netmin <= 0.0f && y.netmax * y.netmin <= 0.0f) ? 1 : 0;

  // Gxy: horizontal distance from the global origin.
  {
    const EnvelopeTable* pts[4] = {&o.GXMAXQ, &o.GXMINQ, &o.GYMAXQ, &o.GYMINQ};
    auto d = [&](int i, int k) { return rss((*pts[i])[k - 1][0], (*pts[i])[k - 1][1]); };
    Stats r;
    const float mean = rss(e.XCGVAR, e.YCGVAR);
    r.lfsig = rss(x.lfsig, y.lfsig);
    r.wfsig = rss(ps.WXGRMS, ps.WYGRMS);
    const float bw = std::min(ps.GXBANDW, ps.GYBANDW);
    const float tp = (ps.GXTPEAK + ps.GYTPEAK) / 2.0f;
    const float zero = (zx + zy) / 2.0f;
    r.lfmax = d(0, 3);
    for (int i = 1; i < 4; ++i) r.lfmax = std::max(r.lfmax, d(i, 3));
    if (m.BOUNDSORG == 1) {
      r.lfmin = 0.0f;
    } else {
      r.lfmin = mean;
      for (int k = 1; k <= 3; ++k)
        for (int i = 0; i < 4; ++i) r.lfmin = std::min(r.lfmin, d(i, k));
    }
    r.netmax = r.lfmax + p.WFPKFC * r.wfsig;
    r.netmin = m.BOUNDSORG == 1 ? 0.0f : std::max(r.lfmin - p.WFPKFC * r.wfsig, 0.0f);
    write_row(u, "Gxy", columns(mean, r, bw, tp, zero));

    // Wave-frequency heave, with the set-down of the horizontal motion on a
    // tension-leg platform.
    float s = ps.WHVRMS;
    if (t.SIMTYP == 14) s = rss(ps.WHVRMS, r.wfsig * e.DZDRPUL);

    // Tendon set-down under current.
    float DELTZ = 0.0f;
    m.DZ_TENDN_FLEXQ = 0.0f;
    if (t.SIMTYP == 14 && t.LCURML != 0 && t.LCURNT != 0 && t.CURTYP != 0 && p.IALG == 1) {
      m.DZ_TENDN_FLEXQ = tendon_set_down();
      DELTZ = m.DZ_TENDN_FLEXQ;
    }

    // Gz.
    const Stats z = motion_stats(4, p, s);
    Stats zs = z;
    zs.lfmax += DELTZ;
    zs.lfmin += DELTZ;
    zs.netmax += DELTZ;
    zs.netmin += DELTZ;
    write_row(u, "Gz", columns(e.ZCGVAR + DELTZ, zs, ps.VZBANDW, ps.VZTPEAK, zero_up(kTwoPi * ps.WHVRMS, ps.WHVRMSDOT)));

    // Values for the relative-motion rows.
    float H = 0.0f;
    if (spar_like(t)) {
      const float rhoa = t.DWATR * t.AWPEST();
      H = 1000.0f * e.CRNTSUCK / rhoa + 1000.0f * e.WINDSUCK / rhoa;
    }
    m.MEANMOON = e.ZCGVAR + DELTZ + H;
    m.GSIGLFMOON = z.lfsig;
    m.MAXMOON = z.lfmax + DELTZ + H;
    m.MINMOON = z.lfmin + DELTZ + H;
  }
  LINES(u, 2);

  // Roll and pitch.
  const ErgcomRecord& g = ergcom();
  angle_row(p, "Roll", g.ROLOFF, t.HEELDG(), 4, e.SIG_LF_RL, e.RLSTUF, ps.ROLBANDW, ps.ROLTPEAK);
  angle_row(p, "Pitch", g.PITOFF, t.TRIMDG(), 5, e.SIG_LF_PT, e.PTSTUF, ps.PTCHBANDW, ps.PTCHTPEAK);

  // Yaw, kept in radians for the hinge rows and written in degrees.
  const Stats w = motion_stats(3, p, ps.VES_MOT_RMS[5]);
  m.GSIG_YAW_LF = w.lfsig;
  m.GMAX_YAW_LF = w.lfmax - e.VESANG;
  m.GMIN_YAW_LF = w.lfmin - e.VESANG;
  Stats wd;
  wd.lfsig = w.lfsig * kDegPerRad;
  wd.wfsig = w.wfsig * kDegPerRad;
  wd.lfmax = w.lfmax * kDegPerRad;
  wd.lfmin = w.lfmin * kDegPerRad;
  wd.netmax = w.netmax * kDegPerRad;
  wd.netmin = w.netmin * kDegPerRad;
  write_row(u, "Yaw",
            columns(e.VESANG * kDegPerRad, wd, ps.YAWBANDW, ps.YAWTPEAK,
                    zero_up(kTwoPi * ps.VES_MOT_RMS[5], ps.VES_RAT_RMS[5])));
}

}  // namespace xcl
