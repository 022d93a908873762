// The pretension state of the lines at the middle layer of the line tables
// (table_pass_detail.h): the tension each line's pretension item gives it,
// its catenary and anchor distance there; the tendon stiffness sums with
// their scaling and the displacement check; and the stop on a tension-leg
// platform whose trim and heel leave a tendon slack.
#include <cmath>
#include <span>
#include <string>

#include "linestatics/catenary.h"
#include "linestatics/catsolve.h"
#include "linestatics/line_case.h"
#include "linestatics/line_tables.h"
#include "linestatics/stage_state.h"
#include "linestatics/statics_stage.h"
#include "linestatics/table_pass_detail.h"
#include "linestatics/vertical.h"
#include "session/case_record.h"
#include "sysutl/fmt.h"
#include "sysutl/stop.h"
#include "sysutl/text_fields.h"
#include "sysutl/units.h"
#include "vessel/motion_stats.h"
#include "vexnal/angles.h"
#include "vexnal/constants.h"
#include "vexnal/tables.h"
#include "vexnal/units_labels.h"

namespace lstage::table_pass_detail {

namespace {

using std::span;

span<const float> table_column(const float (&table)[150][29][90], int k, int t) {
  return span<const float>(table[t - 1][k - 1], lc::kMaxRows);
}

}  // namespace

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

}  // namespace lstage::table_pass_detail
