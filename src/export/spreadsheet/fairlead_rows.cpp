// The fairlead load rows "Fairlead nnn" of a summary pass, one per line of
// the dynamic-evaluation list (or the node rows of NODEI when the case asks
// for loads at the element end points).
#include <algorithm>
#include <cmath>
#include <utility>

#include "export/spreadsheet/node_tables.h"
#include "export/spreadsheet/peak_rules.h"
#include "export/spreadsheet/summary_rows.h"
#include "linedyn/extreme_pose.h"
#include "linedyn/line_dynamics.h"
#include "linedyn/load_sigma.h"
#include "linestatics/line_strength.h"
#include "linestatics/line_tables.h"
#include "session/case_record.h"
#include "sysutl/fmt.h"
#include "sysutl/units.h"
#include "vessel/motion_stats.h"
#include "vexnal/constants.h"

namespace xcl {

namespace {

using ldyn::Extreme;

// The quasi-static extreme (side K: 1 the maximum, 2 the minimum) of line
// ILIN's fairlead tension at LF level J: TQSRAN, the line dynamics' pose,
// save that at a level where the line's two poses are turnaround snapshots
// it is the largest or least tension of the snapshots within the level's
// reach.
float lf_extreme(int ILIN, int J, int K) {
  if (!ldyn::turnaround_poses(ILIN, J)) return outcom().TQSRAN[K - 1][J - 1][ILIN - 1];
  return ldyn::fairlead_lf_extreme(ILIN, J, K == 1 ? Extreme::kMaximum : Extreme::kMinimum).net;
}

// The extremes of line ILIN's fairlead tension by the rule of pass P, as
// MAX_MIN_FILTER gives them from the line dynamics' pose (HFLNLD, TQSRAN),
// save that at a level where the line's two poses are turnaround snapshots
// each extreme takes the snapshot within the level's reach that gives it
// (a term of the LF extreme at one level and the WF part at the mean
// position the LF extreme of lf_extreme), and the WF maximum is then the WF
// part of the net maximum (not the larger of it and the minimum's).
void tension_extremes(const Pass& p, int ILIN, float& HFMAX, float& HFMIN, float& NETMAX, float& NETMIN) {
  const OutcomRecord& o = outcom();
  const int l = ILIN - 1;
  // The sign bit of LF(1, 1) is copied, as MAX_MIN_FILTER copies it.
  const float S = std::copysign(1.0f, o.TQSRAN[0][0][l]);
  const auto at_poses = [&](int j) { return ldyn::turnaround_poses(ILIN, j); };
  const auto HF = [&](int j, int w, int k) {
    const Extreme e = k == 1 ? Extreme::kMaximum : Extreme::kMinimum;
    return at_poses(j) ? ldyn::fairlead_extreme(ILIN, j, w, e, S).wf : o.HFLNLD[k - 1][w - 1][j - 1][l];
  };
  const auto up = [&](int jl, int jh, int w) {
    if (jl == jh && at_poses(jh)) return ldyn::fairlead_extreme(ILIN, jh, w, Extreme::kMaximum, S).net;
    return lf_extreme(ILIN, jl, 1) + S * o.HFLNLD[0][w - 1][jh - 1][l];
  };
  const auto down = [&](int jl, int jh, int w) {
    if (jl == jh && at_poses(jh)) return ldyn::fairlead_extreme(ILIN, jh, w, Extreme::kMinimum, S).net;
    return lf_extreme(ILIN, jl, 2) - S * o.HFLNLD[1][w - 1][jh - 1][l];
  };
  rule_extremes(p.IALG, p.LBOUND, p.SIGSEL, up, down, HF, first_larger, first_smaller, HFMAX, HFMIN, NETMAX, NETMIN);
  const bool poses = at_poses(1) || at_poses(2) || at_poses(3);
  if (HFMIN > HFMAX && !poses) std::swap(HFMIN, HFMAX);
  if (NETMIN > NETMAX) std::swap(NETMIN, NETMAX);
}

}  // namespace

void judge_row(int ILIN, lstrength::End end, float NETMAX, float NETMIN) {
  lstrength::note_summary_extreme(ILIN, end, NETMAX, "Net_Max");
  lstrength::note_summary_minimum(ILIN, end, NETMIN, "Net_Min");
}

float current_flex_factor(float eps) { return 4.0f * eps * (1.5f * eps + 1.0f); }

void fairlead_rows(const Pass& p, const MotionCarry& m) {
  const TPCM& t = tpcm();
  if (t.GETNODE != 0) {
    NODEI(p.SIGSEL, p.CFAC, p.IOUNT2, p.IOUNT3, p.IALG, m.DZ_TENDN_FLEXQ, p.WRITE_NODE_MOTN ? 1 : 0);
    return;
  }
  OutcomRecord& o = outcom();
  LincomRecord& L = LINCOM;
  const PascomRecord& ps = pascom();

  // Current-variability term.
  float EPS_CUR = 0.0f, RMS_TENDN_FLEX = 0.0f;
  if (t.SIMTYP == 14 && t.LCURML != 0 && t.LCURNT != 0 && t.CURTYP != 0) {
    const float WPSPRING = 0.001f * t.DWATR * t.AWPEST() / static_cast<float>(t.NLINE[0]);
    EPS_CUR = t.RMS_CRNT;
    RMS_TENDN_FLEX = std::fabs(WPSPRING * m.DZ_TENDN_FLEXQ * current_flex_factor(EPS_CUR));
  }

  int lines[150];
  const int n = evaluated_lines(lines);
  for (int k = 0; k < n; ++k) {
    const int ILIN = lines[k];
    const bool excluded = L.LINEID[ILIN - 1] >= 1024;
    L.ITYP = L.LINEID[ILIN - 1] & 1023;
    const float MENVAL = o.TMEAN[ILIN - 1];
    float LFSIG = 0.0f, LF2SIG = 0.0f;
    LINE_LOWVAR(o.TQSRAN, ILIN, MENVAL, LFSIG, LF2SIG);
    float R = RMS_TENDN_FLEX;
    if (L.ITYP != 1) {
      const int ty = std::clamp(L.ITYP, 1, 150);
      R = std::fabs(L.DTZ_CRNT_FLEX[ty - 1] * current_flex_factor(EPS_CUR));
    }
    LFSIG += R;

    const float Y1 = outcom_at(o.HFLNLD, ILIN, 2, 1, 1);
    const float Y2 = outcom_at(o.HFLNLD, ILIN, 2, 2, 1);
    float HFSIG = 0.0f;
    if (!excluded && Y1 > 0.0f) {
      const float BASE_RATIO = 2.0f;
      GET_HFSIG(Y1, Y2, HFSIG, BASE_RATIO, t.EDUNIT, qio::kKeyboardUnit);
    }
    const float NETSIG = rss(LFSIG, HFSIG);

    float HFMAX = 0.0f, HFMIN = 0.0f, NETMAX = 0.0f, NETMIN = 0.0f;
    tension_extremes(p, ILIN, HFMAX, HFMIN, NETMAX, NETMIN);
    if (t.SIMTYP == 15 && (t.LRANDM == 1 || t.LSWELL == 1))
      NETMIN = std::max(NETMIN, outcom_at(o.TOPMIN, ILIN, 4, 3));
    float LFMAX = lf_extreme(ILIN, 3, 1);
    float LFMIN = lf_extreme(ILIN, 3, 2);
    LFMAX += 2.0f * R;
    NETMAX += 2.0f * R;
    LFMIN -= 2.0f * R;
    NETMIN -= 2.0f * R;
    if (LFMIN < 0.0f) LFMIN = 0.0f;
    if (t.SIMTYP != 14) {
      const float floor = outcom_at(o.TMIN0_XCLDAT, ILIN, p.WFPKID);
      if (NETMIN < floor) NETMIN = floor;
    }
    const float ZEROCROSS = zero_up(ps.FLD_RMS[ILIN - 1] * kTwoPi, ps.FLD_RAT[ILIN - 1]);

    judge_row(ILIN, lstrength::End::kFairlead, NETMAX, NETMIN);

    const float c = p.CFAC;
    Columns v{c * MENVAL, c * LFSIG,  c * HFSIG,  ps.VZBANDW, ps.VZTPEAK,  ZEROCROSS,
              c * NETSIG, c * LFMAX, c * LFMIN, c * HFMAX,  c * NETMAX, c * NETMIN};
    if (excluded) v.fill(0.0f);
    write_row_tab_ended(p.IOUNT2, qio::format("(A,I3)", {"Fairlead ", ILIN}), v);
  }
}

}  // namespace xcl
