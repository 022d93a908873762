// The table pass of the line statics stage: the layered line interpolation
// tables of every line type, the pretension state of each line and the tendon
// stiffness sums at the middle layer, and the spline preparation of the
// top-tension tables.
#include <cmath>
#include <cstring>
#include <span>
#include <string>

#include "analysis/equilibrium.h"
#include "vexnal/constants.h"
#include "vexnal/items.h"
#include "linedyn/line_dynamics.h"
#include "linestatics/catenary.h"
#include "linestatics/catsolve.h"
#include "linestatics/line_case.h"
#include "linestatics/line_tables.h"
#include "linestatics/splines.h"
#include "linestatics/stage_state.h"
#include "linestatics/statics_stage.h"
#include "linestatics/strain.h"
#include "linestatics/vertical.h"
#include "session/case_record.h"
#include "session/table_rows.h"
#include "sysutl/answers.h"
#include "sysutl/fmt.h"
#include "sysutl/fread.h"
#include "sysutl/screen.h"
#include "sysutl/stop.h"
#include "sysutl/text_fields.h"
#include "sysutl/units.h"
#include "vessel/motion_stats.h"
#include "vexnal/angles.h"
#include "vexnal/dialog.h"
#include "vexnal/tables.h"
#include "vexnal/units_labels.h"

namespace lstage {

StageState& state() {
  static StageState s;
  return s;
}

RowSpacing built_row_spacing() { return state().rows; }

namespace {

using std::span;

span<const float> table_column(const float (&table)[150][29][90], int k, int t) {
  return span<const float>(table[t - 1][k - 1], lc::kMaxRows);
}

// Diagnostics on the screen unit: a label line, then integers in rows of ten
// I5 fields or reals in rows of six E12.4 fields.
void diag_ints(int unit, std::string_view label, std::initializer_list<int> v) {
  qio::write_line(unit, label);
  std::string row;
  int n = 0;
  for (int x : v) {
    row += qio::fmt_i(x, 5);
    if (++n % 10 == 0) {
      qio::write_line(unit, row);
      row.clear();
    }
  }
  if (!row.empty()) qio::write_line(unit, row);
}
void diag_reals(int unit, std::string_view label, const float* v, int count) {
  if (!label.empty()) qio::write_line(unit, label);
  std::string row;
  for (int i = 0; i < count; ++i) {
    row += qio::fmt_e(v[i], 12, 4);
    if ((i + 1) % 6 == 0) {
      qio::write_line(unit, row);
      row.clear();
    }
  }
  if (!row.empty()) qio::write_line(unit, row);
}
void diag_reals(int unit, std::string_view label, std::initializer_list<float> v) {
  diag_reals(unit, label, v.begin(), static_cast<int>(v.size()));
}

// The debug level of the stage (the "Input NBUG: " question).
void inbug(int edunit) { INBUG(tpcm().NBUG, edunit, kKbd); }
void reask_nbug(int edunit) {
  if (tpcm().NBUG != 0) inbug(edunit);
}

bool tabulated(int t, int e) {
  return e >= 1 && e <= 25 && ((static_cast<unsigned>(tpcm().STRESS_STRAIN_FILE[t - 1]) >> (e - 1)) & 1u) != 0;
}

// Checked line number of position i of line type t.
int line_of(int i, int t) {
  const int l = tpcm().LINTYP[t - 1][i - 1];
  qio::check_index(l, lc::kMaxLines, "line number of a line type");
  return l;
}

// Interval of a user stress-strain curve holding the element tension tq;
// outside the curve the run stops.
int curve_interval(int t, int e, float tq, const char* name) {
  LincomRecord& L = LINCOM;
  const int n = L.NSTRS_STRN[t - 1][e - 1];
  int ier = 0;
  int min = 0;
  BSRCH(span<const float>(L.TENS_ARR[t - 1][e - 1], lc::kMaxPoints), tq, ier, min, n);
  if (ier != 0) {
    const int edunit = tpcm().EDUNIT;
    qio::write_line(edunit, "");
    qio::write_line(edunit, std::string(" ++> ") + name + " evaluation produced a nonzero IER in MRSTAT.");
    qio::write_line(edunit, std::string("     Try increasing the tension range in ") + lc::kStrainFile +
                                " by 50% or more");
    qio::write_line(edunit, "     for (ityp,ielem) = (" + qio::fmt_i(t, 2) + "," + qio::fmt_i(e, 2) +
                                "), and possibly others.");
    qio::write_line(edunit, "");
    lcase::pause_and_stop_keeping_answer(edunit);
  }
  return min;
}

// Part A/B/C helpers -------------------------------------------------------

// Tendon stiffness sums of line type t, right after its row-1 solution at the
// middle layer.
void tendon_sums(int t, int k) {
  TPCM& c = tpcm();
  LincomRecord& L = LINCOM;
  PascomRecord& P = pascom();
  int flag = 0;
  float hdist = 0, tangp = 0, ttenp = 0, blenp = 0, bangp = 0;
  const float deltzp = L.DELTAZ + 1.0f;
  VRTLIN(deltzp, t, flag, L.TOTWT[t - 1], hdist, tangp, ttenp, blenp, bangp);
  const float top = L.TOPTEN[t - 1][k - 1][0];
  const float delf = ttenp - top;
  for (int i = 1; i <= c.NLINE[t - 1]; ++i) {
    const int l = line_of(i, t);
    if (L.LINEID[l - 1] > 1024) continue;
    const float x = state().RFLDP[l - 1][0];
    const float y = state().RFLDP[l - 1][1];
    // At the middle layer every fairlead of the type is at its case height.
    const float z = c.RFLD[l - 1][2];
    const float vzcontr = top * (c.VKG() - z);
    P.PTENDN = P.PTENDN + (x * x * delf + vzcontr);
    P.RTENDN = P.RTENDN + (y * y * delf + vzcontr);
    P.HTENDN = P.HTENDN + delf;
    P.NET_TNDN_FRC = P.NET_TNDN_FRC + top;
  }
}

// Scaling of the tendon sums and the displacement check, once all line types
// of the middle layer are done.
void scale_tendon_sums() {
  TPCM& c = tpcm();
  PascomRecord& P = pascom();
  const float dwfac = 1000.0f * case_gravity(c) / c.DWATR;
  P.HTENDN = P.HTENDN * dwfac;
  P.PTENDN = P.PTENDN * dwfac;
  P.RTENDN = P.RTENDN * dwfac;
  P.TLPWGHT = c.TDISPL() - P.NET_TNDN_FRC;
  if (P.TLPWGHT < 0.0f) {
    const int edunit = c.EDUNIT;
    qio::write_line(edunit, "");
    qio::write_line(edunit, " ###>>> Displacement less than vertical mooring load!.");
    qio::write_line(edunit, "        Inspect input file and re-submit.");
    // What the two loads are, in the case's items.
    const std::string force = table_load_unit(c.NUNTS);
    auto number = [](float v) { return qio::without_leading_blanks(qio::fmt_f(v, 16, 2)); };
    qio::write_line(edunit, "        The displacement (DISPL, page 7 item 1), " + number(c.TDISPL()) + " " + force +
                                ", is less than");
    qio::write_line(edunit, "        the tendons' top tensions at rest, " + number(P.NET_TNDN_FRC) + " " + force +
                                ": their pretensions");
    qio::write_line(edunit, "        (page 2) and weights (WETWT, page 5) would pull the platform under.");
    qio::write_line(edunit, "");
    lcase::pause_and_stop_keeping_answer(edunit);
  }
}

// A tension-leg platform with a static trim or heel: each line is its own
// type, its fairlead turned by the trim and heel.  The tendons hold the
// platform level: the tilt lowers the fairleads on one side, and a tendon
// lowered by more than its stretch starts the run without tension (no tension
// left at its anchor, or lying on the sea floor).  Such a platform cannot
// float at that trim and heel, and the equilibrium search, which starts there,
// would return to level over line tables drawn around the slack tendons'
// fairleads that say nothing of their taut states: the run stops on a finding
// that names the trim and heel.  Each line is judged at its start, the
// pretension state of the middle layer: a line that starts under horizontal
// load (a catenary to a distant anchor, or a tendon whose anchor the
// pretension places off its fairlead) is held, and an excluded line carries
// nothing.
void tilted_tendons_taut() {
  const TPCM& c = tpcm();
  if (c.SIMTYP != 14 || c.TENDON_FLG != 1 || (c.TRIMDG() == 0.0f && c.HEELDG() == 0.0f)) return;
  const int slack = state().slack_starts;
  if (slack == 0) return;
  const int first = state().first_slack;
  const int edunit = c.EDUNIT;
  const std::string which = slack > 1 ? std::to_string(slack) + " tendons, line " + std::to_string(first) +
                                            " the first, are slack:"
                                      : "the tendon of line " + std::to_string(first) + " is slack:";
  qio::write_line(edunit, "");
  qio::write_line(edunit, " ++> FATAL error: Trim angle (TRIMDG) and heel angle (HEELDG) on page 8 are");
  qio::write_line(edunit, "    " + qio::fmt_f(c.TRIMDG(), 7, 2) + " and" + qio::fmt_f(c.HEELDG(), 7, 2) +
                              " deg; at them " + which);
  qio::write_line(edunit, slack > 1 ? "     they reach their anchors without tension."
                                    : "     it reaches its anchor without tension.");
  qio::write_line(edunit, "     A tension-leg platform's tendons hold it level: the trim and heel must be");
  qio::write_line(edunit, "     less, so that no fairlead is lowered by more than its tendon's stretch.");
  qio::write_line(edunit, "");
  qio::stop_program(qio::kExitError);
}

// Pretension state of every line of type t (middle layer k).
void pretension_state(int t, int k) {
  TPCM& c = tpcm();
  LincomRecord& L = LINCOM;
  const int ntab = c.NUMTAB();
  const int ne = c.NELEM[t - 1];
  const int edunit = c.EDUNIT;
  const span<const float> hlod(L.HLOD, lc::kMaxRows);
  for (int iline = 1; iline <= c.NLIN; ++iline) {
    if ((L.LINEID[iline - 1] & 1023) != t) continue;
    const float htens = c.HTENS[iline - 1];
    if (c.NBUG == 1) {
      float v[1 + lc::kMaxRows];
      v[0] = htens;
      for (int r = 1; r <= ntab; ++r) v[r] = L.HLOD[r - 1];
      diag_reals(edunit, "HTENS(ILINE),HLOD", v, 1 + ntab);
      diag_ints(edunit, "LOADYP", {c.LODTYP});
    }
    int ier = 0;
    int min = 1;
    float hmean = 0;
    switch (c.LODTYP) {
      case 1:
        BSRCH(table_column(L.SEPVES, k, t), htens, ier, min, ntab);
        INTERP(table_column(L.SEPVES, k, t), hlod, htens, hmean, min);
        break;
      case 2:
        BSRCH(table_column(L.TOPTEN, k, t), htens, ier, min, ntab);
        if (c.NBUG == 1) diag_ints(edunit, "TENSION SPEC: MIN+1,MIN,NTAB", {min + 1, min, ntab});
        INTERP(table_column(L.TOPTEN, k, t), hlod, htens, hmean, min);
        break;
      case 3:
        BSRCH(hlod, htens, ier, min, ntab);
        hmean = htens;
        break;
      default: {
        const float tmpang = htens / kDegPerRad;
        BSRCH(table_column(L.TOPANG, k, t), tmpang, ier, min, ntab);
        INTERP(table_column(L.TOPANG, k, t), hlod, tmpang, hmean, min);
        break;
      }
    }
    L.HMEAN = hmean;
    if (hmean <= 0.0f) {
      // Slack line: the zero-load row.
      L.HMEAN = 0.0f;
      L.DPHLD = 0.0;
      L.FXCOMP = std::cos(L.TOPANG[t - 1][k - 1][0]);
      L.FZCOMP = std::sin(L.TOPANG[t - 1][k - 1][0]);
      L.BXCOMP = std::cos(L.BOTANG[t - 1][k - 1][0]);
      L.BZCOMP = std::sin(L.BOTANG[t - 1][k - 1][0]);
      L.TPTEN0 = L.TOPTEN[t - 1][k - 1][0];
      L.BTTEN0 = L.BOTOMZ;
      L.BOTLNM = L.BOTLEN[t - 1][k - 1][0];
      L.RANC[iline - 1] = static_cast<float>(L.BOTLNM);
      if (c.ANCTYP[t - 1] != 0 && L.LINEID[iline - 1] < 1024 &&
          (L.BOTLNM > 0.0 || L.BTTEN0 <= 1.0e-4 * std::fabs(L.TPTEN0))) {
        StageState& s = state();
        if (s.slack_starts++ == 0) s.first_slack = iline;
      }
    } else {
      if (min == 1 && c.NLIN > 1 && !(c.SIMTYP == 13 && t == c.HAWSTP) && c.TENDON_FLG != 1) {
        TNSWRN(edunit, kKbd, state().ITYP1, iline, t, "The pretension", 1, c.MRWRNS);
      }
      if (hmean > c.TLOAD()) TNSWRN(edunit, kKbd, state().ITYP1, iline, t, "The tension", 2, c.MRWRNS);
      L.DPHLD = hmean;
      SCLWLD(L.SCLWT, c.WETWT[t - 1], L.DPHLD, ne);
      BETALD(c.ALPHA[t - 1], L.BETA, L.DPHLD, ne);
      float topt1 = L.TANPHI[0][k - 1][min];
      float topt2 = L.TANPHI[0][k - 1][min - 1];
      if (c.NBUG == 1) {
        qio::write_line(edunit, "ITERATION LOOP FOLLOWS:");
        inbug(edunit);
      }
      ITER8P(topt1, topt2);
      L.QF = static_cast<float>(L.TMPTAN[0]);
      L.QB = static_cast<float>(L.TMPTAN[ne]);
      L.FXCOMP = COSPHT(L.QF);
      L.FZCOMP = SINPHT(L.QF);
      L.BXCOMP = COSPHT(L.QB);
      L.BZCOMP = SINPHT(L.QB);
      L.TPTEN0 = L.DPHLD * L.SECARR[0];
      L.BTTEN0 = L.DPHLD * L.SECARR[ne];
      L.BOTLNM = L.BOTLN;
      BSRCH(hlod, hmean, ier, min, ntab);
      float ranc = 0;
      INTERP(hlod, table_column(L.SEPVES, k, t), hmean, ranc, min);
      L.RANC[iline - 1] = ranc;
      if (c.NBUG == 1) {
        float v[2 + lc::kMaxRows];
        v[0] = hmean;
        v[1] = ranc;
        for (int r = 1; r <= ntab; ++r) v[1 + r] = L.TOPTEN[t - 1][k - 1][r - 1];
        diag_reals(edunit, "TENSION SPEC: HMEAN,RANC(ILINE),TOPTEN(I)", v, 2 + ntab);
        diag_reals(edunit, " (TANPHI(I,ILAYER,1),I=MIN,MIN+1)",
                   {L.TANPHI[0][k - 1][min - 1], L.TANPHI[0][k - 1][min]});
      }
    }
    if (c.SIMTYP == 10) {
      c.BLNANG() = kHalfPi - std::atan(L.QF);
      c.TOWANG() = kHalfPi - std::atan(L.QB);
      L.ENDSEP = L.RANC[iline - 1];
    }
    if (c.NBUG == 1) {
      diag_reals(edunit, "HMEAN,RANC,TPTEN0,BTTEN0,BOTLNM,BXCOMP,BZCOMP,FXCOMP,FZCOMP",
                 {L.HMEAN, L.RANC[iline - 1], static_cast<float>(L.TPTEN0), static_cast<float>(L.BTTEN0),
                  static_cast<float>(L.BOTLNM), L.BXCOMP, L.BZCOMP, L.FXCOMP, L.FZCOMP});
    }
  }
}

// One line type at one layer ---------------------------------------------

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
      const float d = c.DRYWT[t - 1][e - 1] > 0.0f ? c.DRYWT[t - 1][e - 1] : w;
      float m;
      if (c.SIMTYP == 14 && t == 1) {
        const float dd = c.DIAM[t - 1][e - 1] * (c.NUNTS == 1 ? 0.001f : 0.0833f);
        m = (7.853982E-4f * dd * dd * c.COFMST[t - 1][e - 1] * c.DWATR + d) * l / g;
      } else {
        m = (l * w + c.COFMST[t - 1][e - 1] * l * (d - w)) / g;
      }
      msum = msum + m;
      if (totlen > 0.0f && l > 0.0f) {
        const float a1 = a0 + kTwoPi * l / totlen;
        modal = modal + 0.5f * m * (1.0f - totlen / (2.0f * kPi * l) * (std::sin(a1) - std::sin(a0)));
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
        if (run + slen[e - 1] >= toplen) {
          fldwgt = fldwgt + (toplen - run) * wetwt[e - 1];
          reached = true;
        } else {
          fldwgt = fldwgt + slen[e - 1] * wetwt[e - 1];
        }
      }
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
  L.DPHLD = c.HMIN() / 2.0f;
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
    int locErr = 0;
    for (;;) {
      if (refit) {
        for (int e = 1; e <= ne; ++e) {
          if (!tabulated(t, e)) continue;
          if (locErr == 0) {
            tmptenq[e - 1] = r > 2 ? static_cast<float>(L.DPHLD * L.SECARR[e - 1]) : static_cast<float>(L.DPHLD);
          }
          min2[e - 1] = curve_interval(t, e, tmptenq[e - 1], "MIN2");
          GET_ALPHAS(tmptenq[e - 1], L.TENS_ARR[t - 1][e - 1], L.E_ARR[t - 1][e - 1], L.SPLINE_2DERIV[t - 1][e - 1],
                     L.NSTRS_STRN[t - 1][e - 1], c.ALPHA[t - 1][e - 1]);
        }
      }
      SCLWLD(L.SCLWT, wetwt, L.DPHLD, ne);
      BETALD(c.ALPHA[t - 1], L.BETA, L.DPHLD, ne);
      if (locErr > 0) {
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
      if (!refit) break;
      bool doMore = false;
      for (int e = 1; e <= ne; ++e) tmptenq[e - 1] = static_cast<float>(L.DPHLD * L.SECARR[e - 1]);
      for (int e = 1; e <= ne; ++e) {
        if (!tabulated(t, e)) continue;
        if (curve_interval(t, e, tmptenq[e - 1], "MIN2Q") != min2[e - 1]) doMore = true;
      }
      if (!doMore) break;
      locErr = locErr + 1;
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
    for (int n = 1; n <= ne + 1; ++n) L.TANPHI[n - 1][k - 1][r - 1] = static_cast<float>(L.TMPTAN[n - 1]);
    topang[r - 1] = std::atan(L.TANPHI[0][k - 1][r - 1]);
    botang[r - 1] = std::atan(L.TANPHI[ne][k - 1][r - 1]);
    botlen[r - 1] = static_cast<float>(L.BOTLN);
    float bwgt = 0, unstr = 0;
    int botelm = 0;
    TUCHDN(botlen[r - 1], wetwt, slen, L.BETA, ne, L.DSLOPE, bwgt, botelm, unstr);
    L.BOTELM = botelm;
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

void tabulate_type(int t, int k) {
  TPCM& c = tpcm();
  LincomRecord& L = LINCOM;
  StageState& s = state();
  const int edunit = c.EDUNIT;
  const int ne = c.NELEM[t - 1];
  if (ne < 0 || ne > lc::kMaxElems) qio::internal_error("element count of a line type outside 0..25");
  const int ntab = c.NUMTAB();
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
  if (wtscl <= 0.0f) wtscl = 1.0E-4f * c.TLOAD();
  const bool refit = L.NEED_STRAIN_FILE && c.STRESS_STRAIN_FILE[t - 1] != 0;
  if (refit) {
    for (int e = 1; e <= ne; ++e) {
      if (!tabulated(t, e)) continue;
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
    botang[0] = -std::acos(1.0E-6f);
    L.BOTOMZ = totwgt - fldwgt;
  } else {
    vrtflg = 0;
    VRTLIN(L.DELTAZ, t, vrtflg, L.TOTWT[t - 1], sepves[0], topang[0], topten[0], botlen[0], botang[0]);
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
      float v = 1.0E15f;
      if (vrtflg != 0) {
        v = static_cast<float>(vrtflg) * 1.0E15f;
      } else if (c.ANCTYP[t - 1] == 0 && sl > 0.5f * totlen) {
        v = -1.0E15f;
      } else if (c.ANCTYP[t - 1] == 1 && sl > absanc) {
        v = 0.0f;
      }
      L.TANPHI[n - 1][k - 1][0] = v;
      if (n <= ne) sl = sl + slen[n - 1];
    }
  }

  // Row loads and bracket of the type.
  row_loads(t, k, ne, ntab, l1, refit, wtscl);
  dump_rows(t, k, ne, ntab);

  if (middle) pretension_state(t, k);
}

}  // namespace

void layer_layout() {
  TPCM& c = tpcm();
  LincomRecord& L = LINCOM;
  if (c.NLAYER > 1) {
    L.MIDLYR = c.TENDON_FLG == 1 ? c.NLAYER - 2 : (c.NLAYER + 1) / 2;
    // Two tendon layers would leave no middle layer: the lower one is it.
    if (L.MIDLYR < 1) L.MIDLYR = 1;
    L.DLAYER = c.ZSPAN / static_cast<float>(c.NLAYER - 1);
  } else {
    c.ZSPAN = 0.0f;
    L.DLAYER = 0.0f;
    L.MIDLYR = 1;
  }
  state().ZBOT = static_cast<float>(1 - L.MIDLYR) * L.DLAYER;
}

void check_row_spacing() {
  TPCM& c = tpcm();
  StageState& s = state();
  const int edunit = c.EDUNIT;
  s.spacing_set = false;
  if (c.NUMTAB() < 2 || c.NUMTAB() > lc::kMaxRows || c.NLAYER > lc::kMaxLayers || c.NLAYER < 1 || c.NTYP < 0 ||
      c.NTYP > lc::kMaxTypes || c.NLIN < 0 || c.NLIN > lc::kMaxLines) {
    qio::write_line(edunit, "");
    qio::write_line(edunit, " ++> FATAL error: line table size out of range: NUMTAB =" + qio::fmt_i(c.NUMTAB(), 4) +
                                ", NLAYER =" + qio::fmt_i(c.NLAYER, 4) + ", NTYP =" + qio::fmt_i(c.NTYP, 4) +
                                ", NLIN =" + qio::fmt_i(c.NLIN, 4));
    qio::write_line(edunit, "     Correct the input file and re-try.");
    qio::write_line(edunit, "");
    lcase::pause_and_stop_keeping_answer(edunit);
  }
  bool any = false;
  for (int t = 1; t <= c.NTYP; ++t) {
    if (c.NLINE[t - 1] < 0 || c.NLINE[t - 1] > lc::kMaxLines) qio::internal_error("line count of a line type");
    if (c.NLINE[t - 1] > 0) any = true;
  }
  if (!any || c.TLOAD() <= 0.0f) return;  // nothing to tabulate, or the pass stops on TLOAD

  const TableSpacing spacing = table_spacing(c, c.TENDON_FLG);
  s.LEGACY_INC = spacing.LEGACY_INC;
  if (spacing.LEGACY_INC == 0) c.HMIN() = spacing.rows.HMIN;
  const int ntab = c.NUMTAB();
  s.rows = spacing.rows;
  const int needed = s.rows.needed;
  if (ntab < needed) {
    qio::write_line(edunit, "");
    qio::write_line(edunit, " ++> Too few interpolation table rows (" + qio::fmt_i(ntab, 2) +
                                ") for the range of horizontal loads;");
    qio::write_line(edunit, "     at least " + qio::fmt_i(needed, 2) +
                                " rows are needed. Correct the input file and re-try.");
    qio::write_line(edunit, "     Rows of the line tables: page 2 item 5; the loads they span: page 2 items 3-4.");
    qio::write_line(edunit, "");
    lcase::pause_and_stop_keeping_answer(edunit);
  }
  s.spacing_set = true;
}

void table_pass() {
  TPCM& c = tpcm();
  LincomRecord& L = LINCOM;
  StageState& s = state();
  s.slack_starts = 0;
  s.first_slack = 0;
  for (int k = 1; k <= c.NLAYER; ++k) {
    L.ILAYER = k;
    L.ZDIST_ARR[k - 1] = static_cast<float>(k);
    bool tendonsSummed = false;
    for (int t = 1; t <= c.NTYP; ++t) {
      if (c.NLINE[t - 1] <= 0) continue;
      L.ILAYER = k;
      tabulate_type(t, k);
      if (k == L.MIDLYR && tendon_case(tpcm().SIMTYP)) tendonsSummed = true;
      if ((c.STAMOT & 1) != 0) STTOUT();
    }
    if (tendonsSummed) {
      tilted_tendons_taut();
      scale_tendon_sums();
    }
    for (int t = 1; t <= c.NTYP; ++t) {
      if (c.NLINE[t - 1] <= 0) continue;
      const int l1 = line_of(1, t);
      s.RFLDP[l1 - 1][2] = s.RFLDP[l1 - 1][2] + L.DLAYER;
    }
  }
}

void finish_tables() {
  TPCM& c = tpcm();
  LincomRecord& L = LINCOM;
  StageState& s = state();
  const int mid = L.MIDLYR;
  for (int t = 1; t <= c.NTYP; ++t) {
    // The layer below the middle one exists only from MIDLYR 2 on.
    if (mid >= 2 && L.VRTFLG[t - 1][mid - 1] == 1 && L.VRTFLG[t - 1][mid - 2] == 0 && s.FRSTIM &&
        !(c.SIMTYP == 14 && t > 1)) {
      const int edunit = c.EDUNIT;
      const std::string letter(1, static_cast<char>(s.ITYP1 + t - 1));
      qio::write_line(edunit, "");
      qio::write_line(edunit, " ++> Line type " + letter + ", and possibly others, is initially taut; however");
      qio::write_line(edunit, "     it goes limp within the first adjacent interpolation layer.");
      qio::write_line(edunit, "     If possible, you should decrease layer thickness until ");
      qio::write_line(edunit, "     this condition is remedied.");
      qio::write_line(edunit, "");
      ABORT0(edunit, kKbd, c.LBACK);
      if (c.LBACK < 0) qio::stop_program(qio::kExitAbort);
      s.FRSTIM = false;
    }
    if (c.NLAYER >= 2) {
      splie2(L.HLOD, L.ZDIST_ARR, lc::slice(L.TOPTEN, t), c.NUMTAB(), c.NLAYER, lc::slice(L.TT_SPLINE_DERIV, t));
    } else {
      // One layer: nothing to interpolate across layers.
      for (int r = 0; r < c.NUMTAB(); ++r) L.TT_SPLINE_DERIV[t - 1][0][r] = 0.0f;
    }
  }
}

}  // namespace lstage
