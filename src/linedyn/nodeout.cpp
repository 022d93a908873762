/*
 * Tabulates line tensions node by node for the characteristic and the storm-extreme level. For
 * each evaluated line NODEOUT first forms the fairlead extremes, because the total friction is
 * looked up at those tensions, and then re-solves the catenary for the node loads at the mean and
 * low-frequency states. The node loop combines these loads with the stored wave-frequency parts,
 * applies the catenary floor and subtracts friction last. Inputs come from the shared records
 * TPCM, LINCOM and OUTCOM, and the line's type is put in LINCOM ITYP before its solves.
 */
#include "linedyn/nodeout.h"

#include <cmath>
#include <span>
#include <string>

#include "linedyn/fmin_zq.h"
#include "linedyn/evaluated_lines.h"
#include "linedyn/line_dynamics.h"
#include "linedyn/node_eval.h"
#include "linestatics/line_lookup.h"
#include "linestatics/line_tables.h"
#include "session/case_record.h"
#include "sysutl/fmt.h"
#include "sysutl/screen.h"
#include "sysutl/stop.h"
#include "sysutl/units.h"
#include "vexnal/dialog.h"
#include "vexnal/tables.h"

namespace {

// A heading text with its length counted by hand. The length sets the centring, so it must be
// changed together with the text.
struct Title {
  const char* text;
  int len;
};

// An unknown code gives a single blank, so the heading keeps its line count with an empty title
// line.
Title algorithm_title(int code, bool one) {
  switch (code) {
    case 0: return {"(Lower Bound Algorithm)", 23};
    case 1: return {"(Upper Bound Algorithm)", 23};
    case 2:
      return one ? Title{"(API One-Sigma LF, Peak HF Algorithm)", 37} : Title{"(API Two-Sigma LF, Peak HF Algorithm)", 37};
    case 3:
      return one ? Title{"(Marvane One-Sigma LF, Peak HF Algorithm)", 41}
                 : Title{"(Marvane Two-Sigma LF, Peak HF Algorithm)", 41};
    case 4:
      return one ? Title{"(API Peak LF, One-Sigma HF Algorithm)", 37} : Title{"(API Peak LF, Two-Sigma HF Algorithm)", 37};
    default: return {" ", 1};
  }
}

// Total seabed friction of line type ityp at top tension `ten` (layer mid).
float friction(int ityp, int mid, float ten, bool row1_below) {
  const TPCM& c = tpcm();
  const LincomRecord& L = LINCOM;
  const auto top = lc::layer_column(L.TOPTEN, ityp, mid);
  const auto fr = lc::layer_column(L.FFRICT, ityp, mid);
  int ier = 0, min = 1;
  // The search leaves the row in min for INTERP and reports a tension below the first row as ier
  // 1. The caller chooses whether such a tension takes the first row's friction or still goes
  // through INTERP.
  BSRCH(top, ten, ier, min, c.NUMTAB());
  if (ier == 1 && row1_below) return fr[0];
  float v = 0.0f;
  INTERP(top, fr, ten, v, min);
  return v;
}

void heading(int IOUNIT, int k, int SIGSEL, const char* NUMSIG, int ALGFLG) {
  const TPCM& c = tpcm();
  const int edunit = c.EDUNIT;
  PAGE(IOUNIT, edunit, 1, 99);
  if (k == SIGSEL) {
    qio::fwrite(IOUNIT, "(/,A,A)", {"  ************      XI. Estimated", " Characteristic Line Loads      *************"});
  } else {
    qio::fwrite(IOUNIT, "(/,A,A)",
                {"  **************    XII. Estimated Storm Extreme Line ", "Loads      *************"});
  }
  // The algorithm name centred in 74 columns after three blanks.
  const Title t = algorithm_title(ALGFLG, c.ONETWO == 1);
  // Integer division drops the odd half column: a 37-character title gets pad 18 and so 23 blanks,
  // a 23-character one pad 25 and 30 blanks.
  const int pad = (74 - t.len) / 2;
  const std::string line = std::string(static_cast<std::size_t>(3 + pad + 2), ' ') + t.text;
  qio::fwrite(IOUNIT, "(A)", {line.c_str()});
  LINES(IOUNIT, 2);
  if (k == SIGSEL) {
    qio::fwrite(IOUNIT, "(1X,A,A,A,/,/)", {"           -----  Estimated ", NUMSIG, "-Sigma Line Loads  -----"});
  } else {
    qio::fwrite(IOUNIT, "(1X,A,A,/,/)", {"           ---  Estimated Storm-Extreme", " Line Loads  -----"});
  }
  qio::fwrite(IOUNIT, "(A,A)", {" ++> Note: Nodal tensions are reported without friction ", "corrections."});
  // The note is only a message to the user: the column headings and the table still follow it.
  if (c.RMSFLG == 1 && c.GETNODE == 1) {
    qio::fwrite(IOUNIT, "(/,A,A,/,A,A,/,A)",
                {" ++> Note: User options \"Spectral estimates for line load", " WF standard deviations\"",
                 "           and \"Line loads and motions at element end points\"", " are presently",
                 "           incompatible. Please disable one or the other."});
  }
  qio::fwrite(IOUNIT, "(/)", {});
  qio::fwrite(IOUNIT, "(A,A,/,A,A)",
              {"                  Mean       Maximum     Minimum", "    Low-Freq.   Wave-Freq.",
               " Node #          Tension     Tension     Tension", "    Contr. (+)  Contr. (+)"});
}

}  // namespace

void NODEOUT(const float* /*RANCPT*/, int IOUNIT, std::string_view /*LOWOFF*/, int ALGFLG, const float* /*TLWSNP*/,
             const float* /*BLWSNP*/, const float* /*VESLOC*/, const float (&TQSVAR)[2][6][150],
             const float (& /*BQSVAR*/)[2][6][150], bool IOFLAG, int LFINDEX, const float (&TUGACC)[6][6][150],
             const float (&BRGACC)[6][6][150]) {
  TPCM& c = tpcm();
  LincomRecord& L = LINCOM;
  OutcomRecord& O = outcom();
  const int edunit = c.EDUNIT;
  // Checked ahead of the loops because LFINDEX - 1 indexes the acceleration tables and LFINDEX
  // selects the OUTCOM states below.
  qio::check_index(LFINDEX, 6, "offset level of the node report");
  const int mid = L.MIDLYR;
  const int nlin = c.NLIN;
  if (nlin < 0 || nlin > 150) qio::internal_error("line count outside 0..150");
  // Room for 26 nodes, one more than the 25 elements allowed below. The array scratch takes
  // whichever output of a solve is not wanted.
  float MEAN_LOAD[26], LF_TAN0[26], LF_LOADP[26], LF_LOADM[26], scratch[26];
  float FRICTNQ_MAX[26], FRICTNQ_MIN[26], FRICTNQ_MEN[26];

  do {
    // Cleared on each round, so that an old answer cannot repeat the report when no pause is made.
    c.LBACK = 0;
    const int SIGSEL = c.ONETWO == 0 ? 2 : 1;
    const char* NUMSIG = c.ONETWO == 0 ? "Two" : "One";
    for (int k = 1; k <= 3; ++k) {
      // Only the printed levels are evaluated: nothing of them is kept.
      const bool LPRINT = IOFLAG && (k == 3 || k == SIGSEL);
      if (!LPRINT) continue;
      heading(IOUNIT, k, SIGSEL, NUMSIG, ALGFLG);
      // Levels of the low-frequency top tension, the wave-frequency part and the low-frequency
      // state to solve. At the characteristic level all three equal k. At the storm level with
      // ONETWO 0, ALGFLG 2 gives 2, 3 and 2, while ALGFLG 4 gives 3, 2 and 3.
      const int kL = ALGFLG == 2 ? SIGSEL : k;
      const int kH = ALGFLG == 4 ? SIGSEL : k;
      const int kQ = (k == 3 && (ALGFLG == 2 || ALGFLG == 3)) ? SIGSEL : k;
      for (int l = 1; l <= nlin; ++l) {
        if (!line_evaluated(l)) continue;
        const int i = l - 1;
        // The low ten bits of LINEID hold the type, and a value of 1024 or more marks the line
        // excluded: 1027 is an excluded line of type 3, letter c.
        const int ityp = L.LINEID[i] & 1023;
        L.ITYP = ityp;
        qio::check_index(ityp, 150, "line type");
        const int t = ityp - 1;
        const int ne = c.NELEM[t];
        if (ne < 0 || ne > 25) qio::internal_error("element count of a line type outside 0..25");
        const char letter[2] = {static_cast<char>('a' - 1 + ityp), '\0'};
        qio::fwrite(IOUNIT, "(/,A,I3,A,A1,/,A,/)",
                    {" ++> Line Number/Type: ", l, "/", letter, " =========================="});
        const bool excluded = L.LINEID[i] >= 1024;
        if (!excluded) {
          const float tmean = O.TMEAN[i];
          // TQSVAR holds total tensions, so the mean is taken off to get variations. A minimum
          // below the mean makes TTENLM negative, whereas TTENHM is subtracted as an amplitude.
          const float TTENLP = TQSVAR[0][kL - 1][i] - tmean, TTENLM = TQSVAR[1][kL - 1][i] - tmean;
          const float TTENHP = outcom_at(O.THDELP, l, kH), TTENHM = outcom_at(O.THDELM, l, kH);
          float tp, tm;
          if (k < 3) {
            // Below the storm level the two parts combine as a root sum of squares: 30 and 40 give
            // 50, where the storm level would add them to 70.
            tp = std::sqrt(TTENHP * TTENHP + TTENLP * TTENLP);
            tm = -std::sqrt(TTENHM * TTENHM + TTENLM * TTENLM);
          } else {
            // The storm-level minimum keeps the low-frequency drop.
            tp = TTENHP + TTENLP;
            tm = -TTENHM + TTENLM;
          }
          const float FLMAX = tmean + tp;
          float FLMIN = tmean + tm;
          // The floor is applied before the friction lookup, so FRICT_MIN belongs to the raised
          // tension.
          if (catenary_floor_holds(c.SIMTYP) && FLMIN < outcom_at(O.TMIN0, l, k)) FLMIN = outcom_at(O.TMIN0, l, k);
          const float FRICT_MAX = friction(ityp, mid, FLMAX, false);
          const float FRICT_MIN = friction(ityp, mid, FLMIN, true);
          const float FRICT_MEN = friction(ityp, mid, tmean, true);
          auto state = [&](int level, int side, float* tan, float* load) {
            // A local copy, so that the solve cannot overwrite the stored TOPANG_MEAN.
            float guess = outcom_at(O.TOPANG_MEAN, l, level, side);
            NODE_EVAL(outcom_at(O.RLOVAR, l, level, side), outcom_at(O.DZTOTL, l, level, side),
                      outcom_at(O.H_MEAN, l, level, side), guess, tan, load);
          };
          // Level 4, side 1 is the mean state. The LFINDEX solve is made for its tangents, which
          // the floor needs, and the two kQ solves for the loads on the maximum and minimum sides.
          state(4, 1, scratch, MEAN_LOAD);
          state(LFINDEX, 1, LF_TAN0, scratch);
          state(kQ, 1, scratch, LF_LOADP);
          state(kQ, 2, scratch, LF_LOADM);
          // Zeroed first, so that a node FRICT_UPD leaves alone has no friction taken off.
          for (int n = 0; n <= ne; ++n) FRICTNQ_MAX[n] = FRICTNQ_MIN[n] = FRICTNQ_MEN[n] = 0.0f;
          FRICT_UPD(FRICTNQ_MAX, ne, FRICT_MAX, c.SLEN[t], c.WETWT[t], c.BTFRC0);
          FRICT_UPD(FRICTNQ_MIN, ne, FRICT_MIN, c.SLEN[t], c.WETWT[t], c.BTFRC0);
          FRICT_UPD(FRICTNQ_MEN, ne, FRICT_MEN, c.SLEN[t], c.WETWT[t], c.BTFRC0);
          const float hmean = outcom_at(O.H_MEAN, l, LFINDEX, 1);
          for (int n = 1; n <= ne + 1; ++n) {
            const char* id = n == 1 ? "(F'lead)" : n == ne + 1 ? "(Anchor)" : "        ";
            // The low-frequency part at a node is the change from the mean solve; lm keeps its
            // sign and is negative when the load drops.
            const float lp = LF_LOADP[n - 1] - MEAN_LOAD[n - 1];
            const float lm = LF_LOADM[n - 1] - MEAN_LOAD[n - 1];
            const float hp = outcom_at(O.THDELPI, n, l, kH), hm = outcom_at(O.THDELMI, n, l, kH);
            float TMPTP, TMPTM;
            if (k < 3) {
              TMPTP = MEAN_LOAD[n - 1] + std::sqrt(hp * hp + lp * lp);
              TMPTM = MEAN_LOAD[n - 1] - std::sqrt(hm * hm + lm * lm);
            } else {
              TMPTP = MEAN_LOAD[n - 1] + hp + lp;
              TMPTM = MEAN_LOAD[n - 1] - hm + lm;
            }
            if (catenary_floor_holds(c.SIMTYP)) {
              // Nodes 1 to ne take the TUGACC value and the last node, the anchor, the BRGACC
              // value. The floor is the horizontal tension times FMIN_ZQ at the node's own
              // tangent.
              const float a = n <= ne ? TUGACC[k - 1][LFINDEX - 1][i] : BRGACC[k - 1][LFINDEX - 1][i];
              const float floor = hmean * FMIN_ZQ(a, LF_TAN0[n - 1]);
              if (floor > TMPTM) TMPTM = floor;
            }
            // Friction comes off after the floor, each column with its own value, and the result
            // stops at zero: a load of 12 with friction 20 prints 0. The contributions lp and hp
            // are printed without friction, so the columns need not add up.
            const float mean = std::fmax(MEAN_LOAD[n - 1] - FRICTNQ_MEN[n - 1], 0.0f);
            const float mx = std::fmax(TMPTP - FRICTNQ_MAX[n - 1], 0.0f);
            const float mn = std::fmax(TMPTM - FRICTNQ_MIN[n - 1], 0.0f);
            qio::fwrite(IOUNIT, "(1X,I2,A,5F12.2)", {n, id, mean, mx, mn, lp, hp});
          }
        } else {
          for (int n = 1; n <= ne + 1; ++n) {
            const char* id = n == 1 ? "(F'lead)" : n == ne + 1 ? "(Anchor)" : "        ";
            qio::fwrite(IOUNIT, "(1X,I2,A,5F12.2)", {n, id, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f});
          }
        }
      }
      if (IOUNIT == edunit) PRSRET(edunit, qio::kKeyboardUnit, c.LBACK);
    }
  } while (c.LBACK <= -1);
}
