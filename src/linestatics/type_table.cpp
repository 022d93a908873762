// The line table of one line type at one layer (table_pass_detail.h): its
// vertical span, length, weight and masses, the hanging weight of a slack
// line, row 1 at zero horizontal load, and the rows under the growing loads
// with the refitting of the stress-strain curves of tabulated elements, and
// their diagnostics.
#include <cmath>
#include <span>
#include <string>

#include "linedyn/line_dynamics.h"
#include "linestatics/catenary.h"
#include "linestatics/catsolve.h"
#include "linestatics/line_case.h"
#include "linestatics/line_tables.h"
#include "linestatics/stage_state.h"
#include "linestatics/strain.h"
#include "linestatics/table_pass_detail.h"
#include "linestatics/vertical.h"
#include "session/case_record.h"
#include "session/table_rows.h"
#include "sysutl/fmt.h"
#include "sysutl/stop.h"
#include "sysutl/units.h"
#include "vexnal/constants.h"
#include "vexnal/tables.h"

namespace lstage::table_pass_detail {

namespace {

using std::span;

// Bit e-1 of the type's mask marks element e as tabulated, so element 3 answers to mask value 4.
// An element number outside 1..25 gives false instead of an invalid shift.
bool tabulated(int t, int e) {
  return e >= 1 && e <= 25 && ((static_cast<unsigned>(tpcm().STRESS_STRAIN_FILE[t - 1]) >> (e - 1)) & 1u) != 0;
}

// Interval of a user stress-strain curve holding the element tension tq;
// outside the curve the run stops.
int curve_interval(int t, int e, float tq, const char* name) {
  LincomRecord& L = LINCOM;
  const int n = L.NSTRS_STRN[t - 1][e - 1];
  int ier = 0;
  int min = 0;
  // The span covers the full capacity of the curve; n limits the search to the points it really
  // has.
  BSRCH(span<const float>(L.TENS_ARR[t - 1][e - 1], lc::kMaxPoints), tq, ier, min, n);
  if (ier != 0) {
    const int edunit = tpcm().EDUNIT;
    qio::write_line(edunit, "");
    qio::write_line(edunit, std::string(" ++> ") + name + " evaluation produced a nonzero IER in MRSTAT.");
    qio::write_line(edunit,
                    std::string("     Try increasing the tension range in ") + lc::kStrainFile + " by 50% or more");
    qio::write_line(edunit, "     for (ityp,ielem) = (" + qio::fmt_i(t, 2) + "," + qio::fmt_i(e, 2) +
                                "), and possibly others.");
    qio::write_line(edunit, "");
    lcase::pause_and_stop_keeping_answer(edunit);
  }
  return min;
}

// The columns of the table of a type at a layer.
struct Columns {
  float* sepves;
  float* botlen;
  float* ffrict;
  float* topten;
  float* topang;
  float* botang;
};

Columns table_columns(int t, int k) {
  LincomRecord& L = LINCOM;
  return {L.SEPVES[t - 1][k - 1], L.BOTLEN[t - 1][k - 1], L.FFRICT[t - 1][k - 1],
          L.TOPTEN[t - 1][k - 1], L.TOPANG[t - 1][k - 1], L.BOTANG[t - 1][k - 1]};
}

// Total length and wet weight of a line type, and its virtual mass per unit
// length and modal mass.
struct TypeSums {
  float totlen;
  float totwgt;
};

// Besides returning the sums, this stores them in LINCOM, per type and in the scalars TOTLEN and
// TOTWGT, which the next type overwrites.
TypeSums type_sums_and_masses(int t, int ne) {
  TPCM& c = tpcm();
  LincomRecord& L = LINCOM;
  const float* slen = c.SLEN[t - 1];
  const float* wetwt = c.WETWT[t - 1];
  const float g = case_gravity(c);
  float totlen = 0;
  float totwgt = 0;
  for (int e = 1; e <= ne; ++e) {
    totlen = totlen + slen[e - 1];
    totwgt = totwgt + slen[e - 1] * wetwt[e - 1];
  }
  L.TOTLEN = totlen;
  L.TOTWGT = totwgt;
  L.TOTWT[t - 1] = totwgt;
  L.TOTLN[t - 1] = totlen;
  {
    float msum = 0;
    float modal = 0;
    float a0 = 0;
    for (int e = 1; e <= ne; ++e) {
      const float l = slen[e - 1];
      const float w = wetwt[e - 1];
      // Without a positive dry weight the wet weight stands in; d - w is then zero and the
      // coefficient has no effect in the general mass formula below.
      const float d = c.DRYWT[t - 1][e - 1] > 0.0f ? c.DRYWT[t - 1][e - 1] : w;
      float m;
      if (c.SIMTYP == 14 && t == 1) {
        const float dd = c.DIAM[t - 1][e - 1] * (c.NUNTS == 1 ? 0.001f : 0.0833f);
        m = (7.853982E-4f * dd * dd * c.COFMST[t - 1][e - 1] * c.DWATR + d) * l / g;
      } else {
        // d - w is the buoyancy per unit length, so a coefficient of 1 gives just the dry mass.
        // With l 100, w 80, d 100 and coefficient 2 the result is (8000 + 4000) / g, the dry 10000
        // plus 2000 of added mass.
        m = (l * w + c.COFMST[t - 1][e - 1] * l * (d - w)) / g;
      }
      msum = msum + m;
      if (totlen > 0.0f && l > 0.0f) {
        const float a1 = a0 + kTwoPi * l / totlen;
        // Weights the element mass by the mean of sin squared of pi*s/totlen over the element, a
        // half sine along the whole line. One element spanning the line runs from phase 0 to 2 pi,
        // the sines cancel and half its mass counts.
        modal = modal + 0.5f * m * (1.0f - totlen / (2.0f * kPi * l) * (std::sin(a1) - std::sin(a0)));
        // The phase carries over, so elements must be taken in order from the fairlead.
        a0 = a1;
      }
    }
    L.VIRT_LINMAS[t - 1] = totlen > 0.0f ? msum / totlen : 0.0f;
    L.LINE_MODEMAS[t - 1] = modal;
  }
  return {totlen, totwgt};
}

// Wet weight of the top part of a line: for a slack line half of its length
// and vertical span together, for an anchored one the height from the anchor
// to the fairlead.
float hanging_weight(int t, int ne, float z, float totlen) {
  TPCM& c = tpcm();
  const int edunit = c.EDUNIT;
  const float* slen = c.SLEN[t - 1];
  const float* wetwt = c.WETWT[t - 1];
  float toplen;
  // A slack line hangs in two vertical legs whose lengths differ by the span, so the top leg is
  // half of length plus span: length 100 and span 20 give 60.
  if (c.ANCTYP[t - 1] == 0) {
    if (c.SIMTYP == 10 || c.SIMTYP == 13) {
      toplen = 0.5f * (c.BLNHT() - c.BDRAFT() + totlen - (c.TLNHT() - c.TDRAFT()));
    } else {
      toplen = 0.5f * (totlen + z - c.TDRAFT() + c.ANCHGT[t - 1]);
    }
  } else {
    toplen = c.ANCHGT[t - 1] + z - c.TDRAFT();
  }
  float fldwgt = 0;
  {
    float run = 0;
    bool reached = false;
    for (int e = 1; e <= ne; ++e) {
      if (!reached) {
        // The element holding the cut counts only down to toplen: lengths 40 and 60 with toplen 50
        // give 40 of the first and 10 of the second. If toplen exceeds the whole line, the full
        // weight is returned.
        if (run + slen[e - 1] >= toplen) {
          fldwgt = fldwgt + (toplen - run) * wetwt[e - 1];
          reached = true;
        } else {
          fldwgt = fldwgt + slen[e - 1] * wetwt[e - 1];
        }
      }
      // Runs on past the cut only for the diagnostic print.
      run = run + slen[e - 1];
      if (c.NBUG == 1) diag_reals(edunit, "TOTLEN,TMPLEN,FLDWGT", {totlen, run, fldwgt});
    }
  }
  return fldwgt;
}

void progress_message(int t, int k) {
  TPCM& c = tpcm();
  StageState& s = state();
  const int edunit = c.EDUNIT;
  const std::string letter(1, static_cast<char>(s.ITYP1 + t - 1));
  const std::string of = " for line type " + letter + " of " + qio::fmt_i(c.NTYP, 2) + " types...";
  std::string msg;
  if (c.NLAYER > 1) {
    msg = " >>> Preparing level " + qio::fmt_i(k, 2) + " interpolation table";
    if (c.NTYP > 1) msg += of;
  } else {
    msg = c.NTYP > 1 ? " >>> Preparing interpolation table" + of : " >>> Preparing interpolation table";
  }
  qio::write_line(edunit, "");
  qio::write_line(edunit, msg);
  qio::write_line(edunit, "");
}

// The starting bracket, then rows 2..NUMTAB: the line shape under each
// horizontal load, refitting the strain curves of tabulated elements until
// their curve intervals settle.
void row_loads(int t, int k, int ne, int ntab, int l1, bool refit, float wtscl) {
  TPCM& c = tpcm();
  LincomRecord& L = LINCOM;
  StageState& s = state();
  const int edunit = c.EDUNIT;
  const float* slen = c.SLEN[t - 1];
  const float* wetwt = c.WETWT[t - 1];
  const auto [sepves, botlen, ffrict, topten, topang, botang] = table_columns(t, k);
  // Seed for row_load, not a table row; the loop replaces it before the first solve.
  L.DPHLD = c.HMIN() / 2.0f;
  // Both ends of the bracket live outside the row loop, so whatever they hold after one row is
  // where the next row starts.
  float topt1 = 0.01f * s.rows.TMPRAT;
  float topt2 = 100.0f * s.rows.TMPRAT;
  L.WTRLEV = c.RFLD[l1 - 1][2] - c.TDRAFT();

  if (c.NBUG == 1) {
    diag_reals(edunit, " WTSCL(ITYP),HMIN,TLOAD,TMPRAT,EXPC,DELTAZ",
               {wtscl, c.HMIN(), c.TLOAD(), s.rows.TMPRAT, s.rows.EXPC, L.DELTAZ});
  }

  float tmptenq[lc::kMaxElems] = {};
  int min2[lc::kMaxElems] = {};
  for (int r = 2; r <= ntab; ++r) {
    L.ITABLE = r;
    L.DPHLD = row_load(s.rows, L.DPHLD, r);
    // Counts the refits of this row; zero marks the first pass, which has to guess the element
    // tensions.
    int locErr = 0;
    for (;;) {
      if (refit) {
        for (int e = 1; e <= ne; ++e) {
          if (!tabulated(t, e)) continue;
          if (locErr == 0) {
            // SECARR still holds the previous row here, so its secants times the new load give the
            // guess. Row 2 has no solved row of this table before it and takes the horizontal load
            // itself.
            tmptenq[e - 1] = r > 2 ? static_cast<float>(L.DPHLD * L.SECARR[e - 1]) : static_cast<float>(L.DPHLD);
          }
          // The interval is remembered to be compared with the one found from the solved tension.
          min2[e - 1] = curve_interval(t, e, tmptenq[e - 1], "MIN2");
          GET_ALPHAS(tmptenq[e - 1], L.TENS_ARR[t - 1][e - 1], L.E_ARR[t - 1][e - 1], L.SPLINE_2DERIV[t - 1][e - 1],
                     L.NSTRS_STRN[t - 1][e - 1], c.ALPHA[t - 1][e - 1]);
        }
      }
      // Scaled weights and BETA depend on the load, and BETA also on ALPHA, so both must follow
      // the refit and precede the solve.
      SCLWLD(L.SCLWT, wetwt, L.DPHLD, ne);
      BETALD(c.ALPHA[t - 1], L.BETA, L.DPHLD, ne);
      if (locErr > 0) {
        // On a repeat the slope just solved is nearly right, so the bracket shrinks to between
        // half of it and itself: a slope of 0.8 gives 0.4 to 0.8.
        topt1 = static_cast<float>(0.5 * L.TMPTAN[0]);
        topt2 = static_cast<float>(L.TMPTAN[0]);
      }
      if (c.NBUG == 1 && refit) {
        float beta[3 * lc::kMaxElems];
        for (int e = 1; e <= ne; ++e)
          for (int j = 0; j < 3; ++j) beta[3 * (e - 1) + j] = static_cast<float>(L.BETA[e - 1][j]);
        diag_reals(edunit, " BETA; iteration loop follows: ", beta, 3 * ne);
        reask_nbug(edunit);
      }
      ITER8P(topt1, topt2);
      // With fixed coefficients one solve is final.
      if (!refit) break;
      bool doMore = false;
      // Tension is horizontal load times secant: load 100 and secant 1.25 give 125. These values
      // also feed the refit if the loop goes round again.
      for (int e = 1; e <= ne; ++e) tmptenq[e - 1] = static_cast<float>(L.DPHLD * L.SECARR[e - 1]);
      for (int e = 1; e <= ne; ++e) {
        if (!tabulated(t, e)) continue;
        // Only a change of interval forces another pass; a tension that moves within its interval
        // is accepted.
        if (curve_interval(t, e, tmptenq[e - 1], "MIN2Q") != min2[e - 1]) doMore = true;
      }
      if (!doMore) break;
      locErr = locErr + 1;
      // Guards against a tension that keeps hopping between two intervals: the run stops once ten
      // passes of one row have all ended in a changed interval.
      if (locErr >= 10) {
        qio::write_line(edunit, "");
        qio::write_line(edunit, " ++> Alpha coefficient setting failed; contact Marvane");
        qio::write_line(edunit, "");
        lcase::pause_and_stop_keeping_answer(edunit);
      }
    }
    if (c.NBUG == 1) reask_nbug(edunit);
    const float dphld = static_cast<float>(L.DPHLD);
    L.HLOD[r - 1] = dphld;
    topten[r - 1] = static_cast<float>(L.DPHLD * L.SECARR[0]);
    sepves[r - 1] = static_cast<float>(
        XDIST(L.SCLWT, L.SECARR, L.TMPTAN, L.BETA, ne, ne, c.ANCTYP[t - 1], slen, L.DSLOPE));
    // An element count of ne gives ne+1 slopes, the last one at the lower end of the line, from
    // which the bottom angle is taken.
    for (int n = 1; n <= ne + 1; ++n) L.TANPHI[n - 1][k - 1][r - 1] = static_cast<float>(L.TMPTAN[n - 1]);
    topang[r - 1] = std::atan(L.TANPHI[0][k - 1][r - 1]);
    botang[r - 1] = std::atan(L.TANPHI[ne][k - 1][r - 1]);
    botlen[r - 1] = static_cast<float>(L.BOTLN);
    float bwgt = 0, unstr = 0;
    int botelm = 0;
    TUCHDN(botlen[r - 1], wetwt, slen, L.BETA, ne, L.DSLOPE, bwgt, botelm, unstr);
    L.BOTELM = botelm;
    // Friction is the coefficient times the weight bwgt that TUCHDN returns for this row's bottom
    // length.
    ffrict[r - 1] = c.BTFRC0 * bwgt;
  }
}

// Diagnostics of the finished table of a type at a layer.
void dump_rows(int t, int k, int ne, int ntab) {
  TPCM& c = tpcm();
  LincomRecord& L = LINCOM;
  const int edunit = c.EDUNIT;
  const float* sepves = L.SEPVES[t - 1][k - 1];
  const float* topten = L.TOPTEN[t - 1][k - 1];
  const float* topang = L.TOPANG[t - 1][k - 1];
  if (c.NBUG == 1) reask_nbug(edunit);
  if (c.NBUG != 0) {
    diag_ints(edunit, "  NELEM(ITYP),ITYP,ILAYER", {ne, t, k});
    qio::write_line(edunit, " (TANPHI(I,ILAYER,J),J=1,NELEM+1),HLOD,SEPVES,TOPTEN,TOPANG");
    // Exactly large enough: 25 elements give 26 slopes, and load, distance, tension and angle
    // follow. Another printed column needs a larger array.
    float row[30];
    for (int r = 1; r <= ntab; ++r) {
      int m = 0;
      for (int n = 1; n <= ne + 1; ++n) row[m++] = L.TANPHI[n - 1][k - 1][r - 1];
      row[m++] = L.HLOD[r - 1];
      row[m++] = sepves[r - 1];
      row[m++] = topten[r - 1];
      row[m++] = topang[r - 1];
      diag_reals(edunit, "", row, m);
    }
  }
}

}  // namespace

// Fills the table of type t at layer k, both counted from 1. The order matters: the span comes
// first because the vertical solve needs it, then sums and hanging weight, row 1, the loaded rows,
// and last the pretension state, which follows the complete table. The scalars in LINCOM, such as
// ITYP, DELTAZ and BOTOMZ, describe the type worked on last.
void tabulate_type(int t, int k) {
  TPCM& c = tpcm();
  LincomRecord& L = LINCOM;
  StageState& s = state();
  const int edunit = c.EDUNIT;
  const int ne = c.NELEM[t - 1];
  if (ne < 0 || ne > lc::kMaxElems) qio::internal_error("element count of a line type outside 0..25");
  const int ntab = c.NUMTAB();
  // The first line of the type supplies the fairlead height for the whole type.
  const int l1 = line_of(1, t);
  const float z = s.RFLDP[l1 - 1][2];
  const float* slen = c.SLEN[t - 1];
  const float* wetwt = c.WETWT[t - 1];
  L.ITYP = t;

  if (c.NBUG == 1) {
    diag_ints(edunit, " Entering main loop; ITYP,NELEM(ITYP):  ", {t, ne});
    diag_ints(edunit, " IUNIT,IOUNIT,IPUNIT,EDUNIT,IPRINT,LEXTND", {c.IUNIT, kPlotUnit, edunit, 99, c.LEXTND()});
  }

  // Vertical span.
  const bool hawserCase = c.SIMTYP == 10 || ((c.SIMTYP == 13 || c.SIMTYP == 8) && c.IARCO() == 1);
  if (hawserCase) {
    // The hawser type ends on the other body, so its span is the difference of two heights above
    // water; other types add the anchor depth to the fairlead height.
    if (t == c.HAWSTP) {
      L.DELTAZ = z - c.BDRAFT() - (c.TLNHT() - c.TDRAFT());
    } else {
      L.DELTAZ = z - c.BDRAFT() + c.ANCHGT[t - 1];
    }
  } else {
    L.DELTAZ = z - c.TDRAFT() + c.ANCHGT[t - 1];
  }
  // Mean vertical distance of every line of the type, at the mean position
  // (offset level 4) on both sides of the line load record.
  const bool middle = k == L.MIDLYR;
  // The records written here do not depend on the layer, so one layer fills them.
  if (middle) {
    OutcomRecord& O = outcom();
    for (int i = 1; i <= c.NLINE[t - 1]; ++i) {
      const int l = line_of(i, t);
      outcom_at(O.DZTOTL, l, 4, 1) = L.DELTAZ;
      outcom_at(O.DZTOTL, l, 4, 2) = L.DELTAZ;
    }
  }

  // Type sums and masses.
  const TypeSums sums = type_sums_and_masses(t, ne);
  const float totlen = sums.totlen;
  const float totwgt = sums.totwgt;

  // Hanging part of a slack line; element resets.
  const float fldwgt = hanging_weight(t, ne, z, totlen);
  float wtscl = 0.01f * totwgt;
  // A buoyant or weightless type has no positive weight to scale by, so the scale comes from the
  // load.
  if (wtscl <= 0.0f) wtscl = 1.0E-4f * c.TLOAD();
  const bool refit = L.NEED_STRAIN_FILE && c.STRESS_STRAIN_FILE[t - 1] != 0;
  if (refit) {
    for (int e = 1; e <= ne; ++e) {
      if (!tabulated(t, e)) continue;
      // row_loads overwrites ALPHA while refitting. Without this reset, row 1 of the next layer
      // would start from the coefficients of the last, most heavily loaded row.
      c.ALPHA[t - 1][e - 1][0] = s.ALPHA0[t - 1][e - 1][0];
      c.ALPHA[t - 1][e - 1][1] = 0.0f;
      c.ALPHA[t - 1][e - 1][2] = 0.0f;
    }
  }

  progress_message(t, k);

  if (c.TLOAD() <= 0.0f) {
    qio::write_line(edunit, "");
    qio::write_line(edunit, " ++> No maximum tension value set for interpolation table");
    qio::write_line(edunit, "");
    lcase::pause_and_stop_keeping_answer(edunit);
  }
  L.HLOD[0] = 0.0f;

  // Row 1: zero horizontal load.
  const auto [sepves, botlen, ffrict, topten, topang, botang] = table_columns(t, k);
  int& vrtflg = L.VRTFLG[t - 1][k - 1];
  if (c.ANCTYP[t - 1] == 0) {
    topang[0] = kHalfPi;
    topten[0] = fldwgt;
    vrtflg = 0;
    sepves[0] = 0.0f;
    botlen[0] = 0.0f;
    // Stops just short of minus pi/2, which keeps the tangent finite at about -1E6.
    botang[0] = -std::acos(1.0E-6f);
    // The rest of the weight hangs on the far end.
    L.BOTOMZ = totwgt - fldwgt;
  } else {
    // VRTLIN leaves the flag as passed when the line reaches the seabed, so it must be cleared
    // first.
    vrtflg = 0;
    VRTLIN(L.DELTAZ, t, vrtflg, L.TOTWT[t - 1], sepves[0], topang[0], topten[0], botlen[0], botang[0]);
    // A line with grounded length passes no vertical force to its anchor. One hanging clear pulls
    // with what exceeds its weight: top tension 500 and weight 300 leave 200.
    L.BOTOMZ = botlen[0] > 0.0f ? 0.0f : topten[0] - totwgt;
    float bwgt = 0, unstr = 0;
    int botelm = 0;
    TUCHDN(botlen[0], wetwt, slen, L.BETA, ne, L.DSLOPE, bwgt, botelm, unstr);
    L.BOTELM = botelm;
    ffrict[0] = c.BTFRC0 * bwgt;
  }
  if (middle && tendon_case(tpcm().SIMTYP)) tendon_sums(t, k);
  {
    const float absanc = std::fabs(c.ANCHGT[t - 1]);
    float sl = 0;
    for (int n = 1; n <= ne + 1; ++n) {
      // A huge slope stands for vertical. A line hanging clear takes its sign from vrtflg, a slack
      // line turns upward past half its length, and an anchored line lies flat beyond the anchor
      // height. With height 100 and elements 80 and 60, the nodes at 0 and 80 are vertical and the
      // one at 140 is flat.
      float v = 1.0E15f;
      if (vrtflg != 0) {
        v = static_cast<float>(vrtflg) * 1.0E15f;
      } else if (c.ANCTYP[t - 1] == 0 && sl > 0.5f * totlen) {
        v = -1.0E15f;
      } else if (c.ANCTYP[t - 1] == 1 && sl > absanc) {
        v = 0.0f;
      }
      L.TANPHI[n - 1][k - 1][0] = v;
      // Added after use, so sl is the unstretched length from the fairlead to node n.
      if (n <= ne) sl = sl + slen[n - 1];
    }
  }

  // Row loads and bracket of the type.
  row_loads(t, k, ne, ntab, l1, refit, wtscl);
  dump_rows(t, k, ne, ntab);

  if (middle) pretension_state(t, k);
}

}  // namespace lstage::table_pass_detail
