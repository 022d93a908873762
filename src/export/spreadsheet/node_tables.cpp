/*
 * Tabulates tension statistics and, on request, geometry and motions at the nodes of the
 * dynamically evaluated lines. NODEI takes the line numbers from evaluated_lines, splits LINEID
 * into a type and an exclusion mark, and builds one load row per node from the tension tables of
 * outcom(). The extremes come from node_extremes, which hands its terms to rule_extremes; NODEI
 * then widens and floors them in a fixed order before scaling by CFAC. node_file_section and
 * motion_tables read the same records for the node file. Lines, nodes, levels and sides are
 * numbered from 1, so array subscripts subtract 1 and run from side down to node.
 */
#include "export/spreadsheet/node_tables.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "export/spreadsheet/node_motion.h"
#include "export/spreadsheet/peak_rules.h"
#include "export/spreadsheet/summary_rows.h"
#include "linedyn/extreme_pose.h"
#include "linedyn/line_dynamics.h"
#include "linedyn/load_sigma.h"
#include "linestatics/line_lookup.h"
#include "linestatics/line_strength.h"
#include "linestatics/line_tables.h"
#include "session/case_record.h"
#include "sysutl/fmt.h"
#include "sysutl/units.h"
#include "vessel/motion_stats.h"
#include "vexnal/constants.h"
#include "vexnal/dialog.h"
#include "vexnal/larger_smaller.h"
#include "vexnal/tables.h"

namespace {

using ldyn::Extreme;
using xcl::Columns;
using xcl::kTab;

// Row label of node `node` of `last` nodes in the node load table.
std::string load_label(int node, int last) {
  if (node == 1) return "     F'lead ";
  if (node == last) return "     Anchor ";
  return qio::format("(A,I2)", {"     Node ", node});
}

// Row label of the node motion and tangent tables: " " + text, blank padded
// to 12 characters.
std::string motion_label(int node, int last, char axis) {
  std::string s;
  if (node == 1) {
    s = std::string("  F'lead_") + axis + " ";
  } else if (node == last) {
    s = std::string("  Anchor_") + axis;
  } else {
    s = qio::format("(A,I2,A)", {"  Node", node, std::string("_") + axis});
  }
  // Node 7 on axis X gives the ten characters "  Node 7_X" and gains two blanks here, so the
  // columns after the label line up.
  s.resize(12, ' ');
  return s;
}

// The nodal positions and motions tables of one line.
void motion_tables(int IOUNT3, int ILIN, int ITYP, int nodes, bool excluded, int IALG, int SIGSEL) {
  const TPCM& t = tpcm();
  const OutcomRecord& o = outcom();
  const PascomRecord& ps = pascom();
  const int rule = effective_peak_rule(t.LBOUND);
  LINES(IOUNT3, 1);
  qio::fwrite(IOUNT3, "(1X,A,A,A)",
              {"Nodal <<positions>>: [X,Z] from anchor in plane of line; ", "Z earth-vertical; X horizontal;  ",
               "Y perpendicular to plane of line."});
  // The heading depends on the same NODE_MOT_PERP that is passed to NODE_MOT_ROT and GET_NODE_MOTS
  // below, so the text and the numbers must change together.
  qio::fwrite(IOUNT3, "(1X,A,A,A)",
              {"Nodal << motions >>: [dx,dz] in plane of line; ",
               t.NODE_MOT_PERP == 0 ? "dz earth-vertical; dx horizontal; " : "dz perpendicular to line; dx tangent to line; ",
               "dy perpendicular to plane of line."});
  LINES(IOUNT3, 1);
  qio::fwrite(IOUNT3, "(1X,12(A,A))",
              {kTab, "<Mean>", kTab, "<LF_RMS>", kTab, "<WF_RMS>", kTab, "<WF_Bandwdth>", kTab, "<WF_SpecPeak>", kTab,
               "<WF_Zero_Up>", kTab, "<Net_RMS>", kTab, "<Max_dLF_Plus>", kTab, "<Max_dLF_Minus>", kTab, "<WF_Max>",
               kTab, "<Max_dNet_Plus>", kTab, "<Max_dNet_Minus>"});
  LINES(IOUNT3, 1);
  // One zero-upcrossing value serves all the rows of the line, since it depends on the line's RMS
  // and rate and not on the node or axis.
  const float ZEROCROSS = xcl::zero_up(kTwoPi * ps.FLD_RMS[ILIN - 1], ps.FLD_RAT[ILIN - 1]);
  const char axes[3] = {'X', 'Y', 'Z'};
  for (int IMODE = 1; IMODE <= 3; ++IMODE) {
    const auto& table = IMODE == 1 ? o.NODE_X : (IMODE == 2 ? o.NODE_Y : o.NODE_Z);
    for (int IELEM = 1; IELEM <= nodes; ++IELEM) {
      // This is the identity rotation. Y is perpendicular to the plane of the line, so the tangent
      // angle does not affect it.
      float COSPQ = 1.0f, SINPQ = 0.0f;
      if (IMODE != 2) {
        // NODE_T at level 4, the mean position, holds the slope and not the angle: a slope of 1
        // gives 45 degrees, with cosine and sine both about 0.707.
        const float th = std::atan(o.NODE_T[0][3][ILIN - 1][IELEM - 1]);
        COSPQ = std::cos(th);
        SINPQ = std::sin(th);
      }
      const float MEAN_Q = table[0][3][ILIN - 1][IELEM - 1];
      float LFSIG_Q = 0.0f, LF2SIG = 0.0f;
      LINE_LOWVARI(table, IELEM, ILIN, MEAN_Q, LFSIG_Q, LF2SIG);
      // Y has no WF sigma here, so its WF column stays 0 and its net sigma equals the LF sigma.
      float HFSIG_Q = 0.0f, NETSIG_Q = LFSIG_Q;
      if (IMODE != 2) {
        // A(k, w) turns the two stored WF motion components at LF level k and WF level w into the
        // one along the axis being tabulated.
        auto A = [&](int k, int w) {
          return NODE_MOT_ROT(SINPQ, COSPQ, o.NODE_HF_TG_MOT[w - 1][k - 1][ILIN - 1][IELEM - 1], 0.0f,
                              o.NODE_HF_ADA_MOT[w - 1][k - 1][ILIN - 1][IELEM - 1], IMODE, t.NODE_MOT_PERP, false);
        };
        const float HF1SIG_Q = A(1, 1), HF2SIG_Q = A(2, 2);
        // The two-sigma amplitude is halved to a one-sigma estimate and averaged with the direct
        // one: 1.0 and 2.4 give 0.5 * (1.0 + 1.2) = 1.1.
        HFSIG_Q = 0.5f * (HF1SIG_Q + 0.5f * HF2SIG_Q);
        NETSIG_Q = std::sqrt(LFSIG_Q * LFSIG_Q + HFSIG_Q * HFSIG_Q);
      }
      float LFMAX_Q = 0.0f, LFMIN_Q = 0.0f, HFMAX_Q = 0.0f, NETMAX_Q = 0.0f, NETMIN_Q = 0.0f;
      GET_NODE_MOTS(IMODE, o.NODE_X, o.NODE_Y, o.NODE_Z, IALG, rule, COSPQ, SINPQ, o.NODE_HF_TG_MOT,
                    o.NODE_HF_ADA_MOT, IELEM, ILIN, SIGSEL, 4, LFMAX_Q, LFMIN_Q, HFMAX_Q, NETMAX_Q, NETMIN_Q,
                    t.NODE_MOT_PERP);
      const std::string label = motion_label(IELEM, nodes, axes[IMODE - 1]);
      // An excluded line keeps its labelled rows but prints zeros, so the number of rows does not
      // depend on the exclusion.
      if (excluded) {
        xcl::write_row_values_tabbed(IOUNT3, label, Columns{});
      } else {
        xcl::write_row(IOUNT3, label,
                       {MEAN_Q, LFSIG_Q, HFSIG_Q, ps.VZBANDW, ps.VZTPEAK, ZEROCROSS, NETSIG_Q, LFMAX_Q, LFMIN_Q,
                        HFMAX_Q, NETMAX_Q, NETMIN_Q});
      }
    }
    LINES(IOUNT3, 1);
  }
}

// The line's section of the node file up to the motion tables.
void node_file_section(int IOUNT3, int ILIN, int ITYP, int nodes, bool excluded, int IALG, int SIGSEL) {
  const TPCM& t = tpcm();
  const OutcomRecord& o = outcom();
  const LincomRecord& L = LINCOM;
  // Positions are measured from the anchor and node 1 is the fairlead, so its mean X and Z are the
  // fairlead-anchor separations.
  const float X_FL_TO_ANC = o.NODE_X[0][3][ILIN - 1][0];
  const float Z_FL_TO_ANC = o.NODE_Z[0][3][ILIN - 1][0];
  // The clamps keep the layer and the table length within the ranges used for the lookups, with at
  // least two points to interpolate between.
  const int mid = std::clamp(L.MIDLYR, 1, 29);
  const int ntab = std::clamp(t.NUMTAB(), 2, 90);
  const auto sep = lc::layer_column(L.SEPVES, ITYP, mid);
  int IER = 0, MIN = 1;
  float TOPANGLE = 0.0f, BOTANGLE = 0.0f;
  // BSRCH sets MIN, the table position for this separation, and the INTERP after it starts from
  // that MIN. Each search must therefore stay ahead of its interpolation.
  BSRCH(sep, X_FL_TO_ANC, IER, MIN, ntab);
  INTERP(sep, lc::layer_column(L.TOPANG, ITYP, mid), X_FL_TO_ANC, TOPANGLE, MIN);
  BSRCH(sep, X_FL_TO_ANC, IER, MIN, ntab);
  INTERP(sep, lc::layer_column(L.BOTANG, ITYP, mid), X_FL_TO_ANC, BOTANGLE, MIN);

  qio::fwrite(IOUNT3, "(1X,A,I3)", {"++> Line ", ILIN});
  LINES(IOUNT3, 1);
  qio::fwrite(IOUNT3, "(1X,A,A)", {kTab, "Fairlead & Anchor Mean Values"});
  LINES(IOUNT3, 1);
  struct Value {
    const char* label;
    float value;
    // Number passed to LINES after the row; it separates the angles, the separations and the
    // tensions into groups.
    int after;
  };
  // TOPANGLE and BOTANGLE are interpolated in radians and converted here, while ANGDPP is printed
  // as stored.
  const Value values[7] = {
      {"Fairlead-End Line Plan Angle:        ", L.ANGDPP[ILIN - 1], 0},
      {"Fairlead-End Line Vertical Angle:    ", kDegPerRad * TOPANGLE, 0},
      {"Anchor Uplift Angle:                 ", kDegPerRad * BOTANGLE, 1},
      {"Fairlead-Anchor Lateral  Separation: ", X_FL_TO_ANC, 0},
      {"Fairlead-Anchor Vertical Separation: ", Z_FL_TO_ANC, 1},
      {"Fairlead Tension:                    ", o.TMEAN[ILIN - 1], 0},
      {"Anchor Tension:                      ", o.BMEAN[ILIN - 1], 2},
  };
  for (const Value& v : values) {
    qio::fwrite(IOUNT3, "(1X,A,A,A,F10.2)", {kTab, v.label, kTab, v.value});
    LINES(IOUNT3, v.after);
  }
  qio::fwrite(IOUNT3, "(1X,A,A)", {"Mean Line Tangent Angles ", "(degrees; positive downwards from horizontal)"});
  LINES(IOUNT3, 1);
  for (int IELEM = 1; IELEM <= nodes; ++IELEM) {
    const float MEAN_Q = excluded ? 0.0f : kDegPerRad * std::atan(o.NODE_T[0][3][ILIN - 1][IELEM - 1]);
    qio::fwrite(IOUNT3, "(1X,A,A,F12.2)", {motion_label(IELEM, nodes, 'T'), kTab, MEAN_Q});
  }
  motion_tables(IOUNT3, ILIN, ITYP, nodes, excluded, IALG, SIGSEL);
}

// The quasi-static extreme (side S: 1 the maximum, 2 the minimum) of the
// tension at node IELEM of line ILIN at LF level K: TMEANI, the line
// dynamics' pose, save that at a level where the line's two poses are
// turnaround snapshots it is the largest or least tension of the snapshots
// within the level's reach.
float lf_extreme_at_node(int ILIN, int IELEM, int K, int S) {
  if (!ldyn::turnaround_poses(ILIN, K)) return outcom().TMEANI[S - 1][K - 1][ILIN - 1][IELEM - 1];
  return ldyn::node_lf_extreme(ILIN, IELEM, K, S == 1 ? Extreme::kMaximum : Extreme::kMinimum).net;
}

// The extremes of node IELEM of line ILIN by the rule of pass IALG (rule
// RULE, 0..4, for pass 1), and the WF level WFPKID of their minimum's floor
// (pass 1's rules 1 and 4 their own, else the peak); at a level where the
// line's two poses are turnaround snapshots each extreme takes the snapshot
// within the level's reach that gives it (a term of the LF extreme at one
// level and the WF part at the mean position the LF extreme of
// lf_extreme_at_node).
struct NodeExtremes {
  float NETMAX = 0.0f, NETMIN = 0.0f, HFMAX = 0.0f, HFMIN = 0.0f;
  int WFPKID = 3;
};
// Supplies rule_extremes with its candidate terms, so the rules themselves stay in one place. The
// lambdas below hide whether a level is served from the stored tables or from turnaround
// snapshots.
NodeExtremes node_extremes(int ILIN, int IELEM, int IALG, int rule, int SIGSEL) {
  const OutcomRecord& o = outcom();
  const int l = ILIN - 1, n = IELEM - 1;
  const auto T = [&](int k, int s) { return lf_extreme_at_node(ILIN, IELEM, k, s); };
  const auto H = [&](int k, int w, int s) { return o.HFLNLDI[s - 1][w - 1][k - 1][l][n]; };
  const auto at_poses = [&](int k) { return ldyn::turnaround_poses(ILIN, k); };
  // At a snapshot level the amplitude comes from the same node_extreme query as the net value in
  // up and down, so the WF column belongs to the snapshot that gives the net extreme.
  const auto HF = [&](int k, int w, int s) {
    const Extreme e = s == 1 ? Extreme::kMaximum : Extreme::kMinimum;
    return at_poses(k) ? ldyn::node_extreme(ILIN, IELEM, k, w, e).wf : H(k, w, s);
  };
  // With both terms at one snapshot level the sum is taken within a single snapshot. If one has LF
  // 100 and WF 20 and another LF 90 and WF 35, the net maximum is 125; adding the separate maxima
  // would give 135, which neither reaches. Terms from different levels are added from their own
  // sources.
  const auto up = [&](int kl, int kh, int w) {
    if (kl == kh && at_poses(kh)) return ldyn::node_extreme(ILIN, IELEM, kh, w, Extreme::kMaximum).net;
    return T(kl, 1) + H(kh, w, 1);
  };
  const auto down = [&](int kl, int kh, int w) {
    if (kl == kh && at_poses(kh)) return ldyn::node_extreme(ILIN, IELEM, kh, w, Extreme::kMinimum).net;
    return T(kl, 2) - H(kh, w, 2);
  };
  NodeExtremes x;
  // NODEI passes a rule already limited to 0..4, so the case of rule_extremes that leaves its
  // outputs unset is not reached in pass 1.
  rule_extremes(IALG, rule, SIGSEL, up, down, HF, larger_of, smaller_of, x.HFMAX, x.HFMIN, x.NETMAX, x.NETMIN);
  // Rule 4 takes its WF part at level SIGSEL instead of the peak, so the fairlead floor in NODEI
  // has to be read at that level too.
  if (IALG == 1 && rule == 4) x.WFPKID = SIGSEL;
  return x;
}

}  // namespace

void NODEI(int SIGSEL, float CFAC, int IOUNT2, int IOUNT3, int IALG, float DZ_TENDN_FLEXQ, int WRITE_NODE_MOTN) {
  const TPCM& t = tpcm();
  const OutcomRecord& o = outcom();
  LincomRecord& L = LINCOM;
  const PascomRecord& ps = pascom();
  const int rule = effective_peak_rule(t.LBOUND);

  // 1. Current-flex sigma of a tendon.
  float EPS_CUR = 0.0f, RMS_TENDN_FLEX = 0.0f;
  if (t.SIMTYP == 14 && t.LCURML != 0 && t.LCURNT != 0 && t.CURTYP != 0) {
    // WPSPRING times the set-down gives a tension shared over NLINE[0]. DZ_TENDN_FLEXQ is 0 after
    // the first pass, so RMS_TENDN_FLEX then vanishes.
    const float WPSPRING = 0.001f * t.DWATR * t.AWPEST() / static_cast<float>(t.NLINE[0]);
    EPS_CUR = t.RMS_CRNT;
    RMS_TENDN_FLEX = std::fabs(DZ_TENDN_FLEXQ * WPSPRING * xcl::current_flex_factor(EPS_CUR));
  }

  // 2. The lines of the dynamic-evaluation list.
  int lines[150];
  const int count = xcl::evaluated_lines(lines);
  for (int IDYN = 0; IDYN < count; ++IDYN) {
    const int ILIN = lines[IDYN];
    const int l = ILIN - 1;
    // LINEID packs two things: the low ten bits are the type, and a value of 1024 or more marks
    // the line as excluded. For example, 1027 is an excluded line of type 3.
    const bool excluded = L.LINEID[l] >= 1024;
    // The unclamped type goes into the shared record, where it remains after the call. The clamped
    // ITYP below is the one used as an index.
    L.ITYP = L.LINEID[l] & 1023;
    const int ITYP = std::clamp(L.ITYP, 1, 150);
    const int nodes = element_count(t, ITYP) + 1;
    qio::fwrite(IOUNT2, "(1X,A,I3,A)", {"++> Line ", ILIN, " Loads"});
    // f is the current-flex sigma of the tension. Type 1 uses the tendon value from step 1, the
    // other types their own DTZ_CRNT_FLEX entry.
    const float f = L.ITYP == 1 ? RMS_TENDN_FLEX
                                : std::fabs(L.DTZ_CRNT_FLEX[ITYP - 1] * xcl::current_flex_factor(EPS_CUR));
    const float ZEROCROSS = xcl::zero_up(kTwoPiTruncated * ps.FLD_RMS[l], ps.FLD_RAT[l]);
    for (int IELEM = 1; IELEM <= nodes; ++IELEM) {
      const int n = IELEM - 1;
      auto T = [&](int k, int s) { return o.TMEANI[s - 1][k - 1][l][n]; };
      auto H = [&](int k, int w, int s) { return o.HFLNLDI[s - 1][w - 1][k - 1][l][n]; };
      // 3-6. Mean and sigmas.
      const float MENVAL = T(4, 1);
      float LFSIG = 0.0f, LF2SIG = 0.0f;
      LINE_LOWVARI(o.TMEANI, IELEM, ILIN, MENVAL, LFSIG, LF2SIG);
      // The flex sigma is added directly, not as a root sum of squares, and must be in before
      // NETSIG is formed so that the net sigma carries it.
      LFSIG += f;
      const float Y1 = H(2, 1, 1), Y2 = H(2, 2, 1);
      float HFSIG = 0.0f;
      // Without waves or swell, or with no positive one-sigma amplitude, the WF sigma stays 0 and
      // NETSIG reduces to LFSIG.
      if (!excluded && (t.LRANDM != 0 || t.LSWELL != 0) && Y1 > 0.0f) {
        const float BASE_RATIO = 2.0f;
        GET_HFSIG(Y1, Y2, HFSIG, BASE_RATIO, t.EDUNIT, qio::kKeyboardUnit);
      }
      const float NETSIG = std::sqrt(LFSIG * LFSIG + HFSIG * HFSIG);
      // 7. Extremes by the pass's rule.
      const NodeExtremes x = node_extremes(ILIN, IELEM, IALG, rule, SIGSEL);
      float NETMAX = x.NETMAX, NETMIN = x.NETMIN;
      const float HFMAX = x.HFMAX;
      const int WFPKID = x.WFPKID;
      // 8. Single-point mooring fairlead floor.
      if (t.SIMTYP == 15 && IELEM == 1 && (t.LRANDM == 1 || t.LSWELL == 1))
        NETMIN = larger_of(NETMIN, o.TOPMIN[2][3][l]);
      // 9-10. LF extremes and the current-flex widening.
      float LFMAX = lf_extreme_at_node(ILIN, IELEM, 3, 1), LFMIN = lf_extreme_at_node(ILIN, IELEM, 3, 2);
      // The extremes move by two flex sigmas where LFSIG moved by one. With f = 5, LFSIG grows by
      // 5, the maxima rise by 10 and the minima fall by 10; HFMAX is not touched.
      LFMAX += 2.0f * f;
      LFMIN -= 2.0f * f;
      NETMAX += 2.0f * f;
      NETMIN -= 2.0f * f;
      if (LFMIN < 0.0f) LFMIN = 0.0f;
      // 11. Net minimum floor.
      if (t.SIMTYP != 14) {
        // The floor comes after the widening, because subtracting 2 f from a floored value would
        // take it below the floor again. If NETMIN is -3 and the fairlead's TMIN0_XCLDAT is 12,
        // node 1 gets 12 and an inner node gets 0. For SIMTYP 14 a negative NETMIN stands.
        if (IELEM == 1 && NETMIN < o.TMIN0_XCLDAT[WFPKID - 1][l]) {
          NETMIN = o.TMIN0_XCLDAT[WFPKID - 1][l];
        } else if (NETMIN < 0.0f) {
          NETMIN = 0.0f;
        }
      }
      // 12. The ends' extremes judged with the storm's.
      if (IELEM == 1 || IELEM == nodes)
        xcl::judge_row(ILIN, IELEM == 1 ? lstrength::End::kFairlead : lstrength::End::kAnchor, NETMAX, NETMIN);
      // 13. The row.
      Columns v{CFAC * MENVAL, CFAC * LFSIG,  CFAC * HFSIG,  ps.VZBANDW,     ps.VZTPEAK,     ZEROCROSS,
                CFAC * NETSIG, CFAC * LFMAX, CFAC * LFMIN, CFAC * HFMAX, CFAC * NETMAX, CFAC * NETMIN};
      // Zeroing replaces the whole row, including the bandwidth and period columns that CFAC does
      // not scale.
      if (excluded) v.fill(0.0f);
      xcl::write_row_tab_ended(IOUNT2, load_label(IELEM, nodes), v);
    }
    LINES(IOUNT2, 1);
    // The section follows the line's load rows but goes to its own unit, so the load table on
    // IOUNT2 is the same with or without it.
    if (WRITE_NODE_MOTN != 0) node_file_section(IOUNT3, ILIN, ITYP, nodes, excluded, IALG, SIGSEL);
  }
}
