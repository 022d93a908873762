// Line loads at the excursion extremes of one envelope level: per line the
// reach of the envelope along the line's own direction on each side, the
// quasi-static line state there and at the maximum-load and minimum-load
// snapshot geometry, stored per line, level and side, and the section VIa
// tables; after the three levels the sides are ordered and the mean slot
// filled.  The pose the line dynamics take at each level (REXTRM, ZEXTRM,
// AEXTRM, side 1) is one fairlead position: for the tension-leg platform
// that of the level's snapshot at which the line's section VIa top tension
// is the larger, whose node tensions (TMEANI) side 1 holds too; side 2 holds
// the other snapshot's, and POSE_SNAP names the snapshot of each side; the
// tensions at all four turnaround points of the level are kept too (the
// extremes of the summary take any: linedyn/extreme_pose.h).
#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "analysis/coarse_rows.h"
#include "analysis/equilibrium.h"
#include "analysis/mean_lines.h"
#include "analysis/warning_text.h"
#include "lfreport/envelope_axes.h"
#include "lfreport/lowlod_state.h"
#include "lfreport/source_arrays.h"
#include "linedyn/extreme_pose.h"
#include "linedyn/line_dynamics.h"
#include "linestatics/line_lookup.h"
#include "linestatics/line_strength.h"
#include "linestatics/line_tables.h"
#include "linestatics/lines_left.h"
#include "linestatics/load_growth.h"
#include "linestatics/statics_stage.h"
#include "session/case_record.h"
#include "sysutl/fmt.h"
#include "sysutl/screen.h"
#include "sysutl/text_fields.h"
#include "sysutl/units.h"
#include "vexnal/angles.h"
#include "vexnal/blocks.h"
#include "vexnal/constants.h"
#include "vexnal/linetab.h"
#include "vexnal/tables.h"
#include "vexnal/units_labels.h"

namespace lfreport {

float quotient(float a, float b, const char* name) {
  if (b != 0.0f) return a / b;
  qio::fwrite(tpcm().EDUNIT, "(A,A,A)", {" ++> Warning: ", name, " is zero; its quotient is taken as 0."});
  return 0.0f;
}

float anchor_tension(float TTEN, float HMEAN, float BANG, int T, int layer) {
  const LincomRecord& lc = LINCOM;
  if (lc.VRTFLG[T - 1][layer - 1] != 0 && HMEAN == 0.0f) return TTEN - lc.TOTWT[T - 1];
  const float tn = std::tan(BANG);
  return HMEAN * std::sqrt(1.0f + tn * tn);
}

namespace {

constexpr int kFhipk = 20, kFhipkm = 24, kFhipks = 26;  // peak factors in the yaw group

// A line's quasi-static state at one separation.
struct LineState {
  float DZTOT = 0, HMEAN = 0, TTEN = 0, TANG = 0, BANG = 0, BLEN = 0, FTEN = 0;
  int j = 1, ILAYER = 1;
};

int table_layer(int mid) { return mid < 1 ? 1 : mid; }

// The line state at separation sep and fairlead height offset z (line i,
// type T): the layered table lookup on the six-degree-of-freedom path, the
// middle-layer tables otherwise.  With storm set, the variant rule of the
// plain path (top tension against the separation, no bottom values).
LineState evaluate(int i, int T, float sep, float z, bool six, bool storm) {
  const TPCM& t = tpcm();
  const LincomRecord& lc = LINCOM;
  const OutcomRecord& o = outcom();
  const int lay = table_layer(lc.MIDLYR);
  LineState w;
  if (six) {
    float dellay = 0, fgz = 0;
    LOADUP(sep, z, t.RFLD[i - 1][2], t.DRAFT(), T, t.NLAYER, lc.DLAYER, lc.MIDLYR, t.ZSPAN, t.NUMTAB(), lc.HLOD,
           t.ANCHGT, lc.TOTWT, lc.ANCDST, lc.TOPTEN, lc.BOTLEN, lc.TOPANG, lc.BOTANG, w.DZTOT, w.j, dellay,
           lc.TT_SPLINE_DERIV, lc.ZDIST_ARR, w.HMEAN, w.TTEN, fgz, w.TANG, w.BANG, w.BLEN, w.ILAYER, t.EDUNIT, 5);
    if (!storm) INTRPS(lc.HLOD, lc::layer_column(lc.FFRICT, T, w.ILAYER), w.HMEAN, w.FTEN, w.j, dellay);
    return w;
  }
  const auto col = [&](const LayerTable& tab) { return lc::layer_column(tab, T, lay); };
  const std::span<const float> seps = col(lc.SEPVES);
  int ier = 0;
  BSRCH(seps, sep, ier, w.j, t.NUMTAB());
  INTERP(seps, lc.HLOD, sep, w.HMEAN, w.j);
  if (storm) {
    INTERP(seps, col(lc.TOPTEN), sep, w.TTEN, w.j);
  } else {
    INTERP(lc.HLOD, col(lc.TOPTEN), w.HMEAN, w.TTEN, w.j);
    INTERP(lc.HLOD, col(lc.BOTANG), w.HMEAN, w.BANG, w.j);
    INTERP(lc.HLOD, col(lc.BOTLEN), w.HMEAN, w.BLEN, w.j);
    INTERP(lc.HLOD, col(lc.FFRICT), w.HMEAN, w.FTEN, w.j);
  }
  INTERP(lc.HLOD, col(lc.TOPANG), w.HMEAN, w.TANG, w.j);
  w.DZTOT = o.DZTOTL[0][3][i - 1];
  w.ILAYER = lc.MIDLYR;
  return w;
}

// The pose of line i0 (from 0) at level L and side pm that the line
// dynamics at that level take: separation R, fairlead height offset Z (the
// case's length unit) and plan angle A (degrees, global), the pose of
// snapshot SNAP (0 for none).
void store_pose(int pm, int L, int i0, float R, float Z, float A, int SNAP) {
  LincomRecord& lc = LINCOM;
  lc.REXTRM[pm - 1][L - 1][i0] = R;
  lc.ZEXTRM[pm - 1][L - 1][i0] = Z;
  lc.AEXTRM[pm - 1][L - 1][i0] = A;
  lc.POSE_SNAP[pm - 1][L - 1][i0] = SNAP;
}

std::span<float> nodes(float (&a)[2][6][150][26], int side, int slot, int i) {
  return std::span<float>(a[side - 1][slot - 1][i - 1], 26);
}

// The node solution of line i at slot and side: fills the node arrays and
// replaces the end tensions.
void node_state(int i, int T, float DZTOT, float HMEAN, float& TANG, int ILAYER, float& TTEN, float& BTEN, float y,
                int slot, int side) {
  OutcomRecord& o = outcom();
  float fgz = 0, bang = 0;
  NODE_EVAL2(T, i, DZTOT, HMEAN, TANG, ILAYER, TTEN, BTEN, fgz, bang, y, nodes(o.NODE_T, side, slot, i),
             nodes(o.TMEANI, side, slot, i), nodes(o.NODE_X, side, slot, i), nodes(o.NODE_Y, side, slot, i),
             nodes(o.NODE_Z, side, slot, i));
}

// A tension-leg platform's quasi-static tensions at the four turnaround
// points of level L (LFSNAP, and with node loads asked for LFSNAPI), under
// the snapshot number of each: every line evaluated as section VIa
// evaluates it at the two points it takes (the line tables at the point's
// separation and fairlead height, the node solution replacing the top
// tension), for the extremes of the summary (linedyn/extreme_pose.h).
void keep_turnaround_tensions(int L, bool six) {
  const TPCM& t = tpcm();
  const LincomRecord& lc = LINCOM;
  OutcomRecord& o = outcom();
  const float* const R[4] = {lc.RXMAXQ[L - 1], lc.RYMAXQ[L - 1], lc.RXMINQ[L - 1], lc.RYMINQ[L - 1]};
  const float* const Z[4] = {lc.ZXMAXQ[L - 1], lc.ZYMAXQ[L - 1], lc.ZXMINQ[L - 1], lc.ZYMINQ[L - 1]};
  const int lay = table_layer(lc.MIDLYR);
  float slope[26], x[26], y[26], z[26];
  for (int k = 0; k < 4; ++k) {
    const int snap = ldyn::turnaround_snapshot(L, k + 1) - 1;
    for (int i = 1; i <= std::min(t.NLIN, 150); ++i) {
      const int i0 = i - 1;
      if (lc.LINEID[i0] >= 1024) continue;
      const int T = lc.LINEID[i0] & 1023;
      LINCOM.ITYP = T;
      LineState w = evaluate(i, T, R[k][i0], Z[k][i0], six, false);
      float BTEN = anchor_tension(w.TTEN, w.HMEAN, w.BANG, T, lay), fgz = 0.0f, bang = 0.0f;
      if (t.GETNODE != 0)
        NODE_EVAL2(T, i, w.DZTOT, w.HMEAN, w.TANG, w.ILAYER, w.TTEN, BTEN, fgz, bang, 0.0f, slope,
                   std::span<float>(o.LFSNAPI[snap][i0], 26), x, y, z);
      o.LFSNAP[snap][i0] = w.TTEN;
    }
  }
}

// The storm level's printed tensions, judged against the breaking strengths
// and for slack.
struct StormTensions {
  lstrength::PastStrength past;
  lstrength::SlackLines slack;
  // Judges line i's tensions at its fairlead, TOP, and at its anchor, ANCHOR
  // (force units, as section VIa prints them).
  void note(int i, float top, float anchor) {
    past.note(i, lstrength::End::kFairlead, top);
    past.note(i, lstrength::End::kAnchor, anchor);
    slack.note(i, lstrength::End::kFairlead, top);
    slack.note(i, lstrength::End::kAnchor, anchor);
  }
  // Warns of what was judged, naming section VIa of LOWOUT.qrpt when the
  // report is that file (IN_LOWOUT), else of the low-frequency report; when
  // the section was PRINTED, records that its storm extremes were judged.
  void warn(bool in_lowout, bool printed) const {
    const std::string where = in_lowout ? "LOWOUT.qrpt (section VIa)" : "section VIa of the low-frequency report";
    lstrength::warn(past, "storm-extreme low-frequency", where);
    lstrength::warn(slack, "storm-extreme low-frequency", where);
    if (printed) lstrength::low_frequency_judged(where);
  }
};

// The farthest (LPLUS) or nearest corner of the envelope seen along angle c.
void corner_along(float c, const EnvelopeSetup& su, float xf, float yf, bool plus, float& gx, float& gy) {
  float gxy = 0, gyy = 0, gxr = 0, gyr = 0, parity = 0;
  XY_SIG_ROT2(gx, gy, gxy, gyy, gxr, gyr, parity, c, su.SIGMTN, su.SIGYLO, su.PHIF_NM, false, xf, yf, plus);
}

}  // namespace

bool line_extreme_loads(LowlodState& s, int L) {
  TPCM& t = tpcm();
  const EquilbRecord& e = equilb();
  OutcomRecord& o = outcom();
  LincomRecord& lc = LINCOM;
  LowlodResult& r = *s.r;
  const LevelExtremes& x = r.level[L - 1];
  const EnvelopeSetup& su = r.setup;
  const bool six = spar_like(t);
  const bool legacy_spm = t.LSPM() != 0 && s.LEGACY;
  const int n = t.NLIN;
  const int lay = table_layer(lc.MIDLYR);

  StormTensions storm;
  // Before section VIa's rows, whose line states the scratch of the line
  // tables is left with.
  if (t.SIMTYP == 14) keep_turnaround_tensions(L, six);

  // Yaw factors of the storm level.
  float F = 1.0f, FM = 0.0f, FS = 0.0f;
  if (L == 3 && !legacy_spm && n > 0) {
    if (s.SPREAD) F = quotient(s.YAW_COR_FAC, e.YWSTUF[kFhipk], "FHIPK");
    FM = quotient(s.YAW_COR_FAC, e.YWSTUF[kFhipkm], "FHIPKM");
    FS = quotient(s.YAW_COR_FAC, e.YWSTUF[kFhipks], "FHIPKS");
  }

  for (int pm = 1; pm <= 2; ++pm) {
    const bool plus = pm == 1;
    const bool storm_plus = L == 3 && plus;
    float DFDR = 0.0f;
    for (int i = 1; i <= n; ++i) {
      const int i0 = i - 1;
      const int T = lc.LINEID[i0] & 1023;
      lc.ITYP = T;
      const std::span<const float> seps = lc::layer_column(lc.SEPVES, T, lay);
      // Stiffest line at the storm snapshot.
      if (L == 3) {
        const float d = plus ? lc.RSNPMX[i0] : lc.RSNPMN[i0];
        const std::span<const float> tops = lc::layer_column(lc.TOPTEN, T, lay);
        int ier = 0, j = 1;
        BSRCH(seps, d, ier, j, t.NUMTAB());
        const float width = seps[j] - seps[j - 1];
        if (width != 0.0f) {
          const float dfdrt = (tops[j] - tops[j - 1]) / width;
          if (dfdrt > DFDR) {
            DFDR = dfdrt;
            (plus ? lc.MAXEXP : lc.MINEXP) = i;
          }
        }
      }
      const float a = lc.ANGDPP[i0] / kDegPerRadRounded - kPi - e.GOFANG;
      const float COSLIN = std::cos(a), SINLIN = std::sin(a);
      float TMP = 0, TMPMIN = 0, TMPMP = 0, TMPMM = 0, TMPSP = 0, TMPSM = 0;
      if (legacy_spm) {
        auto reach = [&](float sg, float sw) { return std::sqrt((sg * COSLIN) * (sg * COSLIN) + (sw * SINLIN) * (sw * SINLIN)); };
        TMP = reach(x.SRG, x.SWY);
        TMPMIN = reach(x.SRGMIN, x.SWYMIN);
        if (storm_plus) {
          TMPMP = reach(x.SGMVP, x.SWMVP);
          TMPMM = reach(x.SGMVM, x.SWMVM);
          TMPSP = reach(x.SGSVP, x.SWSVP);
          TMPSM = reach(x.SGSVM, x.SWSVM);
        }
      } else {
        const float b = lc.ANGDPP[i0] / kDegPerRadRounded - e.VESANG;
        if (t.LEGACY_ID == 1) {
          auto reach = [&](float fx, float fy) {
            float v = 0;
            VAR_ALIGNED(v, b, fx, fy);
            return std::sqrt(v);
          };
          TMP = reach(x.SRG_RMS_NLFAC, x.SWY_RMS_NLFAC);
          TMPMIN = reach(x.SRGMIN_RMS_NLFAC, x.SWYMIN_RMS_NLFAC);
          if (storm_plus) {
            TMPMP = reach(x.SGMVP_RMS_NLFAC, x.SWMVP_RMS_NLFAC);
            TMPMM = reach(x.SGMVM_RMS_NLFAC, x.SWMVM_RMS_NLFAC);
            TMPSP = reach(x.SGSVP_RMS_NLFAC, x.SWSVP_RMS_NLFAC);
            TMPSM = reach(x.SGSVM_RMS_NLFAC, x.SWSVM_RMS_NLFAC);
          }
        } else {
          const float c = lc.ANGDPP[i0] / kDegPerRadRounded + kPi + su.XNM_TO_XGLOB_ANG;
          const float sc = std::sin(c);
          float gx = 0, gy = 0;
          corner_along(c, su, x.SRG_RMS_NLFAC, x.SWY_RMS_NLFAC, true, gx, gy);
          TMP = std::fabs(gx);
          r.FAIRLEAD_Y[L - 1][i0][0] = std::copysign(gy, sc);
          corner_along(c, su, x.SRGMIN_RMS_NLFAC, x.SWYMIN_RMS_NLFAC, false, gx, gy);
          TMPMIN = std::fabs(gx);
          r.FAIRLEAD_Y[L - 1][i0][1] = -std::copysign(gy, sc);
          if (storm_plus) {
            corner_along(c, su, x.SGMVP_RMS_NLFAC, x.SWMVP_RMS_NLFAC, true, gx, gy);
            TMPMP = std::fabs(gx);
            r.FAIRLEAD_Y[4][i0][0] = std::copysign(gy, sc);
            corner_along(c, su, x.SGMVM_RMS_NLFAC, x.SWMVM_RMS_NLFAC, true, gx, gy);
            TMPMM = std::fabs(gx);
            corner_along(c, su, x.SGSVP_RMS_NLFAC, x.SWSVP_RMS_NLFAC, true, gx, gy);
            TMPSP = std::fabs(gx);
            r.FAIRLEAD_Y[5][i0][0] = std::copysign(gy, sc);
            corner_along(c, su, x.SGSVM_RMS_NLFAC, x.SWSVM_RMS_NLFAC, true, gx, gy);
            TMPSM = std::fabs(gx);
          }
        }
        // Yaw of the fairlead about the vessel's reference point.
        const float arm = t.RFLD[i0][0] * std::sin(b) - t.RFLD[i0][1] * std::cos(b);
        const float yaw2 = (x.YAW * arm) * (x.YAW * arm);
        if (storm_plus) {
          TMPMP = std::sqrt(TMPMP * TMPMP + FM * yaw2);
          TMPMM = std::sqrt(TMPMM * TMPMM + FM * yaw2);
          TMPSP = std::sqrt(TMPSP * TMPSP + FS * yaw2);
          TMPSM = std::sqrt(TMPSM * TMPSM + FS * yaw2);
        }
        if (s.SPREAD) {
          const float ymin2 = (x.YAWMNQ * arm) * (x.YAWMNQ * arm);
          TMP = std::sqrt(TMP * TMP + F * yaw2);
          TMPMIN = std::sqrt(TMPMIN * TMPMIN + F * ymin2);
        }
      }
      if (COSLIN < 0.0f) {
        std::swap(TMP, TMPMIN);
        std::swap(TMPMP, TMPMM);
        std::swap(TMPSP, TMPSM);
      }
      s.ANCDUM[i0] = plus ? lc.RANCP[i0] + TMP : lc.RANCP[i0] - TMPMIN;
      if (storm_plus) {
        s.ENSDMM[i0] = lc.RANCP[i0] + TMPMP;
        s.ENSDMS[i0] = lc.RANCP[i0] + TMPSP;
      }
      const bool hawser = t.SIMTYP == 13 && t.IARCO() == 1 && i == t.HAWSLN;
      if (!hawser) {
        const float s0 = std::fmin(seps[0], seps[1]);
        if (storm_plus) {
          if (s.ENSDMM[i0] < s0) s.ENSDMM[i0] = s0 + 0.1f;
          if (s.ENSDMS[i0] < s0) s.ENSDMS[i0] = s0 + 0.1f;
        }
        if (s.ANCDUM[i0] < s0) s.ANCDUM[i0] = s0 + 0.1f;
      }
      store_pose(pm, L, i0, s.ANCDUM[i0], plus ? lc.ZSNPMX[i0] : lc.ZSNPMN[i0], lc.ANGDPP[i0], 0);
      if (plus) {
        if ((L == 3 && (t.LBOUND == 1 || t.LBOUND == 4)) || (L == s.SIGSEL && (t.LBOUND == 2 || t.LBOUND == 3))) {
          lc.RANCK[i0] = lc.RSNPMX[i0];
          lc.ZANCK[i0] = lc.ZSNPMX[i0];
        } else if (L == s.SIGSEL && t.LBOUND == 0) {
          lc.RANCK[i0] = lc.RANCP[i0];
          lc.ZANCK[i0] = lc.ZANCP[i0];
        }
      }
    }

    if (s.LPRINT) {
      if (L == 3 && !plus) vi_a_heading();
      qio::fwrite(t.IUNIT, "(/,1X,' +++ ',A,' <<',A,'>>',' LOW-FREQUENCY line loads +++')",
                  {kCPEAK[L - 1], kPLUMIN[pm - 1]});
    }
    const std::string TUGFLD = "Top    Anchor";
    for (int ISNAP = 1; ISNAP <= 2; ++ISNAP) {
      const bool LPRNT2 = s.LPRINT && (ISNAP == 1 || L == 3);
      if (s.LPRINT && L == 3 && ISNAP == 2) {
        const float* g = plus ? s.GXTRMP : s.GXTRMM;
        qio::fwrite(t.IUNIT,
                    "(/,/,' >>> Line load snapshot taken at the low-frequency turnaround',' point with',/,5X,A,"
                    "' net vessel loads (the ',A,' turnaround point)',/,/,19X,'(Gx,Gy,Yaw) = (',F9.2,',',F9.2,',',"
                    "F9.2,')')",
                    {plus ? "maximum" : "minimum", kCMAXMN[(plus ? s.IMAXID : s.IMINID) - 1], g[0], g[1],
                     g[2] * kDegPerRadRounded});
      }
      if (LPRNT2) {
        const std::string force = UNITS(t.NUNTS), length = UNITS(t.NUNTS + 7);
        qio::fwrite(t.IUNIT,
                    "(/,62X,'   Line  ',/,'   Line   - Total Tension -  Horizontal',"
                    "'  Endpoint   Bottom     Line Angle  ',/,'  #/Type       (',A5,')        Tension   ',"
                    "'Separation  Length    Plan   Profile',/,1X,11X,A13,'     (',A5,')      (',A2,')      (',A2,"
                    "')        (deg)',/,/)",
                    {force, TUGFLD, force, length, length});
      }
      for (int i = 1; i <= n; ++i) {
        const int i0 = i - 1;
        const int T = lc.LINEID[i0] & 1023;
        lc.ITYP = T;
        float FLDANC, PLNANG, ZANCQ;
        if (ISNAP == 2 || t.SIMTYP == 14) {
          FLDANC = plus ? lc.RSNPMX[i0] : lc.RSNPMN[i0];
          PLNANG = plus ? lc.ASNPMX[i0] : lc.ASNPMN[i0];
          ZANCQ = plus ? lc.ZSNPMX[i0] : lc.ZSNPMN[i0];
          // A tendon's tension turns on every coordinate of its fairlead:
          // the line dynamics at this level take the line at this row's
          // pose, the snapshot's separation, height and plan angle alike.
          if (ISNAP == 1)
            store_pose(pm, L, i0, FLDANC, ZANCQ, PLNANG, ldyn::turnaround_snapshot(L, plus ? s.IMAXID : s.IMINID));
        } else {
          FLDANC = s.ANCDUM[i0];
          PLNANG = lc.ANGDPP[i0];
          ZANCQ = lc.ZANCP[i0];
        }
        LineState w = evaluate(i, T, FLDANC, ZANCQ, six, false);
        float BTEN = anchor_tension(w.TTEN, w.HMEAN, w.BANG, T, lay);
        if (t.GETNODE != 0 && ISNAP == 1)
          node_state(i, T, w.DZTOT, w.HMEAN, w.TANG, w.ILAYER, w.TTEN, BTEN, r.FAIRLEAD_Y[L - 1][i0][pm - 1], L,
                     pm);
        if (w.j == 1 && lc.VRTFLG[T - 1][lay - 1] == 0)
          TNSWRN(t.EDUNIT, 5, s.ITYP1, i, T, "An estimated tension", 1, t.MRWRNS);
        if (w.HMEAN > t.TLOAD()) TNSWRN(t.EDUNIT, 5, s.ITYP1, i, T, "An estimated tension", 2, t.MRWRNS);
        if (ISNAP == 1) {
          o.TOP_HINGAY_LO[pm - 1][L - 1][i0] = o.TOP_HINGAY_MEAN[i0] - w.TANG;
          o.TQSRAN[pm - 1][L - 1][i0] = w.TTEN;
          o.BQSRAN[pm - 1][L - 1][i0] = BTEN;
          o.RLOVAR[pm - 1][L - 1][i0] = FLDANC;
          o.DZTOTL[pm - 1][L - 1][i0] = w.DZTOT;
          o.H_MEAN[pm - 1][L - 1][i0] = w.HMEAN;
          o.TOPANG_MEAN[pm - 1][L - 1][i0] = w.TANG;
          if (storm_plus) {
            for (int slot = 5; slot <= 6; ++slot) {
              const float FLDANQ = slot == 5 ? s.ENSDMM[i0] : s.ENSDMS[i0];
              LineState q = evaluate(i, T, FLDANQ, ZANCQ, six, true);
              float BTENQ = 0.0f;
              if (t.GETNODE != 0)
                node_state(i, T, q.DZTOT, q.HMEAN, q.TANG, q.ILAYER, q.TTEN, BTENQ, r.FAIRLEAD_Y[slot - 1][i0][0],
                           slot, 1);
              for (int sd = 0; sd < 2; ++sd) {
                o.TQSRAN[sd][slot - 1][i0] = q.TTEN;
                o.RLOVAR[sd][slot - 1][i0] = FLDANQ;
                o.DZTOTL[sd][slot - 1][i0] = q.DZTOT;
                o.H_MEAN[sd][slot - 1][i0] = q.HMEAN;
                o.TOPANG_MEAN[sd][slot - 1][i0] = q.TANG;
              }
            }
          }
        }
        if (ISNAP == 2 && plus) {
          o.TQSSNP[L - 1][i0] = w.TTEN;
          o.BQSSNP[L - 1][i0] = BTEN;
        }
        BTEN -= w.FTEN;
        if (BTEN < 0.0f) BTEN = 0.0f;
        lc.HMEAN = w.HMEAN;
        lc.ILAYER = w.ILAYER;
        if (s.LPRINT && LPRNT2 && L == 3) storm.note(i, w.TTEN, BTEN);
        if (s.LPRINT && LPRNT2) {
          const std::string CHTYP1(1, static_cast<char>(s.ITYP1 - 1 + T));
          if (lc.LINEID[i0] >= 1024)
            qio::fwrite(t.IUNIT, "(1X,I3.1,'/',A1,2X,2F10.2+,1X,3F10.2+,1X,2F8.2+)",
                        {i, CHTYP1, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f});
          else
            qio::fwrite(t.IUNIT, "(1X,I3.1,'/',A1,2X,2F10.2+,1X,3F10.2+,1X,2F8.2+)",
                        {i, CHTYP1, w.TTEN, BTEN, w.HMEAN, FLDANC, w.BLEN, REDDEG(PLNANG), kDegPerRadRounded * w.TANG});
        }
      }
      if (t.IUNIT == t.EDUNIT && s.LPRINT && LPRNT2) {
        PRSRET(t.EDUNIT, 5, t.LBACK);
        if (t.LBACK <= -1) return false;
      }
    }
  }
  if (L == 3) storm.warn(t.IUNIT == 1, s.LPRINT);
  return true;
}

void report_extreme_tables(bool LPRINT) {
  const TPCM& t = tpcm();
  const LincomRecord& lc = LINCOM;
  const OutcomRecord& o = outcom();
  const int ntab = std::clamp(t.NUMTAB(), 1, 90);
  const float last = lc.HLOD[ntab - 1];
  // The slots of the three levels and the storm's two variants (the mean
  // slot, 4, is filled after).
  constexpr int kSlots[] = {0, 1, 2, 4, 5};
  std::vector<lload::LinePast> past;
  float reached = 0.0f;
  int line = 0;
  for (int i = 1; i <= std::min(t.NLIN, 150); ++i) {
    if (lc.LINEID[i - 1] >= 1024) continue;
    float H = 0.0f;
    for (int side = 0; side < 2; ++side)
      for (int slot : kSlots) {
        H = std::max(H, o.H_MEAN[side][slot][i - 1]);
        if (o.TQSRAN[side][slot][i - 1] > reached) {
          reached = o.TQSRAN[side][slot][i - 1];
          line = i;
        }
      }
    if (H > last) past.push_back({i, H});
  }
  if (!past.empty()) {
    const std::string force = table_load_unit(t.NUNTS);
    std::vector<std::string> text = qio::lines_in_columns(
        " ++> Warning: The slow-drift extremes carry horizontal line tensions beyond the last row of the line "
        "tables, " +
        qio::without_leading_blanks(qio::fmt_f(last, 10, 2)) + " " + force +
        ", where they are read by extrapolation; they and the values that rest on them may be seriously in error:");
    text.insert(text.begin(), "");
    for (const std::string& row : past_tables_text(past, last, force)) text.push_back(row);
    text.push_back("");
    write_warning_lines(text, LPRINT);
  }
  report_rows_at_extremes(reached, line, LPRINT);
}

void close_line_loads() {
  const TPCM& t = tpcm();
  OutcomRecord& o = outcom();
  LincomRecord& lc = LINCOM;
  // Side 1 holds the larger tension.  A tension-leg platform's pose and node
  // tensions go with the top tension they were evaluated with: side 1 is
  // then the line's own low-frequency extreme, the snapshot at the
  // turnaround of smallest mooring force for a line the platform's pitch
  // unloads at the other.
  const bool pose_follows = t.SIMTYP == 14;
  for (int k = 0; k < 6; ++k)
    for (int i = 0; i < t.NLIN; ++i) {
      if (o.TQSRAN[1][k][i] > o.TQSRAN[0][k][i]) {
        SWPVAL(o.TQSRAN[0][k][i], o.TQSRAN[1][k][i]);
        if (pose_follows) {
          SWPVAL(lc.REXTRM[0][k][i], lc.REXTRM[1][k][i]);
          SWPVAL(lc.ZEXTRM[0][k][i], lc.ZEXTRM[1][k][i]);
          SWPVAL(lc.AEXTRM[0][k][i], lc.AEXTRM[1][k][i]);
          std::swap(lc.POSE_SNAP[0][k][i], lc.POSE_SNAP[1][k][i]);
          std::swap(o.TMEANI[0][k][i], o.TMEANI[1][k][i]);
        }
      }
      if (o.BQSRAN[1][k][i] > o.BQSRAN[0][k][i]) SWPVAL(o.BQSRAN[0][k][i], o.BQSRAN[1][k][i]);
    }
  MOVREL(150, lc.RANCP, lc.REXTRM[0][3]);
  MOVREL(150, lc.RANCP, lc.REXTRM[1][3]);
  MOVREL(150, lc.ZANCP, lc.ZEXTRM[0][3]);
  MOVREL(150, lc.ZANCP, lc.ZEXTRM[1][3]);
  MOVREL(150, lc.ANGDPP, lc.AEXTRM[0][3]);
  MOVREL(150, lc.ANGDPP, lc.AEXTRM[1][3]);
  for (int side = 0; side < 2; ++side) std::fill_n(lc.POSE_SNAP[side][3], 150, ldyn::kMeanSnapshot);
  MOVREL(150, o.TMEAN, o.TQSRAN[0][3]);
  MOVREL(150, o.BMEAN, o.BQSRAN[0][3]);
  MOVREL(150, o.TMEAN, o.TQSRAN[1][3]);
  MOVREL(150, o.BMEAN, o.BQSRAN[1][3]);
}

}  // namespace lfreport
