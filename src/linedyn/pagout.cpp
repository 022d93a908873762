/*
 * Prints the line load tables at the two line ends, for the statistics or for one snapshot. Each
 * printed pass writes two tables: the first computes the variations, the friction and the
 * resulting extremes and keeps the variations and the mean anchor loads in local arrays, from
 * which the second prints the contributions. The friction lookup reads the line type from LINCOM
 * ITYP, so letter_of, which sets it, has to run first for each line. After the passes the ensemble
 * scatter tables follow on request, and a repeat answer at a checked pause starts everything
 * again.
 */
#include "linedyn/pagout.h"

#include <cmath>
#include <span>
#include <string>

#include "linedyn/fmin_zq.h"
#include "linedyn/line_dynamics.h"
#include "linedyn/report_common.h"
#include "linestatics/line_strength.h"
#include "linestatics/line_tables.h"
#include "session/case_record.h"
#include "sysutl/fmt.h"
#include "sysutl/screen.h"
#include "sysutl/text_fields.h"
#include "sysutl/units.h"
#include "vexnal/constants.h"
#include "vexnal/dialog.h"
#include "vexnal/tables.h"
#include "vexnal/units_labels.h"


// The views point at string literals, so they stay valid after the return. An unknown ALGFLG gives
// one blank, which still prints as a title line.
std::string_view pagout_title(int ALGFLG, int ONETWO) {
  const bool one = ONETWO == 1;
  switch (ALGFLG) {
    case 0: return "(Lower Bound Algorithm)";
    case 1: return "(Upper Bound Algorithm)";
    case 2: return one ? "(API One-Sigma LF, Peak HF Algorithm)" : "(API Two-Sigma LF, Peak HF Algorithm)";
    case 3: return one ? "(Marvane One-Sigma LF, Peak HF Algorithm)" : "(Marvane Two-Sigma LF, Peak HF Algorithm)";
    case 4: return one ? "(API Peak LF, One-Sigma HF Algorithm)" : "(API Peak LF, Two-Sigma HF Algorithm)";
    default: return " ";
  }
}

namespace {

// Seabed friction at fairlead tension T of line type ITYP, from the middle
// layer of the line tables; clamped: below the first row, the first row's
// friction.  Leaves the value in LINCOM FRICTN.
float friction(float T, bool clamped) {
  LincomRecord& L = LINCOM;
  const int n = tpcm().NUMTAB();
  // These ranges are tested before ITYP and MIDLYR are used as indices, and the row count must fit
  // the 90-row columns, with at least two rows to interpolate between.
  if (L.ITYP < 1 || L.ITYP > 150 || L.MIDLYR < 1 || L.MIDLYR > 29 || n < 2 || n > 90) {
    L.FRICTN = 0.0f;  // no table to read: a line without a type carries no friction
    return 0.0f;
  }
  const std::span<const float> top(L.TOPTEN[L.ITYP - 1][L.MIDLYR - 1], 90);
  const std::span<const float> fr(L.FFRICT[L.ITYP - 1][L.MIDLYR - 1], 90);
  int ier = 0, mn = 1;
  BSRCH(top, T, ier, mn, n);
  // An ier of 1 means that T lies below the first row. Without clamped, such a tension still goes
  // to INTERP with the row index the search left in mn.
  if (clamped && ier == 1) {
    L.FRICTN = fr[0];
  } else {
    float f = 0.0f;
    INTERP(top, fr, T, f, mn);
    L.FRICTN = f;
  }
  return L.FRICTN;
}

// A 37-character title gets 3 + 18 + 2 = 23 blanks and the 66-character ensemble title 9. The
// title may have at most 85 characters, because beyond that the blank count is negative before the
// cast to an unsigned size.
void centred(int u, std::string_view title) {
  const int n = 3 + (74 - static_cast<int>(title.size())) / 2 + 2;
  qio::write_line(u, std::string(static_cast<std::size_t>(n), ' ') + std::string(title));
}

void unit_line(int u, const std::string& load) {
  qio::fwrite(u, "(40X,'(',A5,')')", {qio::left_field(load, 5)});
  LINES(u, 2);
}

// The label must be 17 characters wide to fill its A17 field; it is repeated above each of the
// three column pairs that row6 prints.
void label_line(int u, const std::string& tugfld) {
  qio::fwrite(u, "(5X,3(6X,A17))", {tugfld, tugfld, tugfld});
}

// The values come in three pairs, the top end first and the bottom end second in each.
void row6(int u, int line, const std::string& letter, float a, float b, float c, float d, float e, float f) {
  qio::fwrite(u, "(1X,I3,'/',A1,3(3X,2F10.2+))", {line, letter, a, b, c, d, e, f});
}

void offset_note(int u, std::string_view lowoff) {
  qio::write_line(u, " ++> NOTE:  Wave-frequency motion/loads computed at");
  qio::fwrite(u, "(12X,A)", {lowoff});
  LINES(u, 1);
}

// Judges the storm-extreme tensions of line LINE (1..150; force units, as
// section XIV prints them): its maxima at the fairlead and the anchor
// against the breaking strengths, its minima there for slack.
void note_storm_extremes(int LINE, float FLMAX, float ANCMAX, float FLMIN, float ANCMIN) {
  lstrength::note_extreme(LINE, lstrength::End::kFairlead, FLMAX);
  lstrength::note_extreme(LINE, lstrength::End::kAnchor, ANCMAX);
  lstrength::note_extreme_minimum(LINE, lstrength::End::kFairlead, FLMIN);
  lstrength::note_extreme_minimum(LINE, lstrength::End::kAnchor, ANCMIN);
}

}  // namespace

// A pass p is a tension level: SIGSEL is the characteristic one and 3 the storm extreme. TQSVAR
// and BQSVAR are read only when LSNAP is false, the snapshot arrays and VESLOC only when it is
// true, so the caller may leave the other set unfilled.
void PAGOUT(int IOUNIT, std::string_view LOWOFF, bool LSNAP, int ALGFLG, const float* TLWSNP, const float* BLWSNP,
            const float* VESLOC, const float (*TQSVAR)[6][150], const float (*BQSVAR)[6][150], bool IOFLAG) {
  TPCM& c = tpcm();
  LincomRecord& L = LINCOM;
  const OutcomRecord& O = outcom();
  const int u = IOUNIT;
  const int nlin = c.NLIN;
  const std::string load = UNITS(c.NUNTS);
  // Both labels have the same 17 characters, so the headings line up for either kind of system.
  const std::string tugfld = c.SIMTYP == 10 ? "  Tug      Barge " : "Fairlead   Anchor";
  // Entries of IDYNEV outside 1..150 are ignored and a repeated entry changes nothing, so these
  // tables print a line once, in line order.
  bool reported[150] = {};
  for (int k = 0; k < c.NDYNEV && k < 150; ++k)
    if (c.IDYNEV[k] >= 1 && c.IDYNEV[k] <= 150) reported[c.IDYNEV[k] - 1] = true;
  // Besides giving the letter, this sets LINCOM ITYP, which friction reads. It must therefore be
  // called for a line before its friction is looked up. For LINEID 1026 the mask leaves type 2,
  // letter b.
  const auto letter_of = [&](int i) {
    const int t = L.LINEID[i] & 1023;
    L.ITYP = t;
    return std::string(1, static_cast<char>(96 + t));
  };

  // Filled while the first table is printed and read again by the second. The four low-frequency
  // arrays stay unset in snapshot mode, where the second table forms its differences directly.
  float TTENLP[150], TTENLM[150], BTENLP[150], BTENLM[150];
  float TTENHP[150], TTENHM[150], BTENHP[150], BTENHM[150], BMEANP[150];

  for (;;) {
    c.LBACK = 0;
    const int SIGSEL = c.ONETWO != 0 ? 1 : 2;
    const std::string NUMSIG = c.ONETWO != 0 ? "One" : "Two";
    for (int p = 1; p <= 3; ++p) {
      // With IOFLAG false no pass runs, LBACK stays 0 and the scatter tables are skipped too, so
      // the routine returns without output.
      if (!IOFLAG || (p != SIGSEL && p != 3)) continue;
      const bool extreme = p == 3;
      PAGE(u, c.EDUNIT, 1, 99);
      if (!LSNAP) {
        LINES(u, 1);
        qio::write_line(u, extreme ? "  **************    XII. Estimated Storm Extreme Line Loads      *************"
                                   : "  ************      XI. Estimated Characteristic Line Loads      *************");
        centred(u, pagout_title(ALGFLG, c.ONETWO));
        LINES(u, 2);
      } else {
        qio::write_line(u, extreme ? "******  XIV. Wave-Frequency Line Loads: Quasi-Static Offset Snapshot  *****"
                                   : "******  XIII. Wave-Frequency Line Loads: Quasi-Static Offset Snapshot  *****");
        LINES(u, 2);
        offset_note(u, LOWOFF);
        // The yaw in VESLOC[2] is in radians and is converted for printing; the two offsets are
        // printed as they are.
        qio::fwrite(u, "('                (Gx,Gy,Yaw) = (',F9.2,',',F9.2,',',F9.2,')')",
                    {VESLOC[0], VESLOC[1], VESLOC[2] * kDegPerRad});
        LINES(u, 2);
      }
      if (c.QSFLAG2 != 0) {
        qio::write_line(u, " ++> NOTE:  Wave-frequency loads computed according to the");
        qio::write_line(u, "            2-dimensional API quasi-static procedure.");
        LINES(u, 2);
      }
      if (!extreme)
        qio::write_line(u, " " + std::string("           -----  Estimated ") + NUMSIG +
                               "-Sigma <<Maximum/Minimum>> Line Loads  -----");
      else
        qio::write_line(u, " " + std::string("           ---  Estimated Storm-Extreme <<Maximum/Minimum>> Line Loads  ---"));
      unit_line(u, load);
      qio::write_line(u, "  Line            Mean            ++++ MAXIMUM ++++      ++++ MINIMUM ++++");
      qio::write_line(u, " #/Type          Tension               Tension                Tension");
      LINES(u, 1);
      label_line(u, tugfld);
      LINES(u, 1);

      // Level of the low-frequency and of the wave-frequency part. With ONETWO 0, ALGFLG 2 at the
      // storm pass pairs low-frequency level 2 with wave level 3, and ALGFLG 4 does the reverse. A
      // snapshot has no peak rule, so its wave part takes level p.
      const int kL = (!LSNAP && ALGFLG == 2) ? SIGSEL : p;
      const int kH = (!LSNAP && ALGFLG == 4) ? SIGSEL : p;
      for (int i = 0; i < nlin; ++i) {
        const std::string letter = letter_of(i);
        if (!LSNAP) {
          TTENLP[i] = TQSVAR[0][kL - 1][i] - O.TMEAN[i];
          TTENLM[i] = TQSVAR[1][kL - 1][i] - O.TMEAN[i];
          BTENLP[i] = BQSVAR[0][kL - 1][i] - O.BMEAN[i];
          BTENLM[i] = BQSVAR[1][kL - 1][i] - O.BMEAN[i];
        }
        TTENHP[i] = O.THDELP[kH - 1][i];
        TTENHM[i] = O.THDELM[kH - 1][i];
        BTENHP[i] = O.BHDELP[kH - 1][i];
        BTENHM[i] = O.BHDELM[kH - 1][i];
        float TMPTP, TMPBP, TMPTM, TMPBM;
        if (LSNAP) {
          // The mean is taken off here because it is added back below. With a snapshot of 120, a
          // wave part of 30 and a mean of 100 the variation is 50 and the maximum 150.
          TMPTP = TLWSNP[i] + TTENHP[i] - O.TMEAN[i];
          TMPBP = BLWSNP[i] + BTENHP[i] - O.BMEAN[i];
          TMPTM = TLWSNP[i] - TTENHP[i] - O.TMEAN[i];
          TMPBM = BLWSNP[i] - BTENHP[i] - O.BMEAN[i];
        } else if (!extreme) {
          // Independent parts combine as a root sum of squares, 30 and 40 giving 50. The root
          // loses the sign, so the minimum variations are negated explicitly.
          TMPTP = std::sqrt(TTENHP[i] * TTENHP[i] + TTENLP[i] * TTENLP[i]);
          TMPBP = std::sqrt(BTENHP[i] * BTENHP[i] + BTENLP[i] * BTENLP[i]);
          TMPTM = -std::sqrt(TTENHM[i] * TTENHM[i] + TTENLM[i] * TTENLM[i]);
          TMPBM = -std::sqrt(BTENHM[i] * BTENHM[i] + BTENLM[i] * BTENLM[i]);
        } else {
          TMPTP = TTENHP[i] + TTENLP[i];
          TMPBP = BTENHP[i] + BTENLP[i];
          // The low-frequency minimum is already a signed change from the mean, while the wave
          // part is an amplitude to subtract: -20 and 40 give -60.
          TMPTM = TTENLM[i] - TTENHM[i];
          TMPBM = BTENLM[i] - BTENHM[i];
        }
        // The fairlead maximum has to come first, since the friction that turns the bottom tension
        // into an anchor load is looked up at it.
        const float FLMAX = O.TMEAN[i] + TMPTP;
        float ANCMAX = O.BMEAN[i] + TMPBP - friction(FLMAX, false);
        // The negated comparison also catches a result that is not a number and sets it to zero,
        // which a plain less-than test would let through.
        if (!(ANCMAX >= 0.0f)) ANCMAX = 0.0f;
        float FLMIN = O.TMEAN[i] + TMPTM;
        // The fairlead floor is applied before the lookup on the next line, so the anchor minimum
        // uses the friction of the raised tension.
        if (catenary_floor_holds(c.SIMTYP) && !(FLMIN >= O.TMIN0[p - 1][i])) FLMIN = O.TMIN0[p - 1][i];
        float ANCMIN = O.BMEAN[i] + TMPBM - friction(FLMIN, true);
        // The anchor floor is compared with the load after friction. Where the catenary floor does
        // not hold, the minimum is left as computed, even below zero.
        if (catenary_floor_holds(c.SIMTYP) && !(ANCMIN >= O.BMIN0[p - 1][i])) ANCMIN = O.BMIN0[p - 1][i];
        // The mean anchor load takes its friction at the mean fairlead tension. It is kept because
        // the second table prints it again.
        BMEANP[i] = O.BMEAN[i] - friction(O.TMEAN[i], true);
        if (!(BMEANP[i] >= 0.0f)) BMEANP[i] = 0.0f;
        if (!reported[i]) continue;
        if (extreme) note_storm_extremes(i + 1, FLMAX, ANCMAX, FLMIN, ANCMIN);
        if (L.LINEID[i] >= 1024)
          row6(u, i + 1, letter, 0, 0, 0, 0, 0, 0);
        else
          row6(u, i + 1, letter, O.TMEAN[i], BMEANP[i], FLMAX, ANCMAX, FLMIN, ANCMIN);
      }

      LINES(u, 2);
      if (!extreme)
        qio::write_line(u, " " + std::string("           ------  Characteristic ") + NUMSIG +
                               "-Sigma Line Load <<Variations>>  ------");
      else
        qio::write_line(u, " " + std::string("           ------  Estimated Storm-Extreme Line Load <<Variations>>  ------"));
      unit_line(u, load);
      qio::write_line(u, "  Line           Mean               Low-frequency         Wave-frequency");
      qio::write_line(u, " #/Type         Tension            Contribution (+)       Contribution (+)");
      LINES(u, 1);
      label_line(u, tugfld);
      LINES(u, 1);
      for (int i = 0; i < nlin; ++i) {
        const std::string letter = letter_of(i);
        if (!reported[i]) continue;
        // In snapshot mode the low-frequency contribution is the snapshot's own distance from the
        // mean, as TTENLP and BTENLP were not filled.
        const float lft = LSNAP ? TLWSNP[i] - O.TMEAN[i] : TTENLP[i];
        const float lfb = LSNAP ? BLWSNP[i] - BMEANP[i] : BTENLP[i];
        if (L.LINEID[i] >= 1024)
          row6(u, i + 1, letter, 0, 0, 0, 0, 0, 0);
        else
          row6(u, i + 1, letter, O.TMEAN[i], BMEANP[i], lft, lfb, TTENHP[i], BTENHP[i]);
      }
      if (u == c.EDUNIT) PRSRET(c.EDUNIT, 5, c.LBACK);
    }
    // A repeat answer restarts the report here, before the scatter tables, which are reached only
    // once the passes above are accepted.
    if (c.LBACK <= -1) continue;

    // Limited to statistics mode because the low-frequency part reads TQSVAR, which a snapshot
    // call need not supply.
    if (c.XTRMFL == 1 && !LSNAP && IOFLAG) {
      PAGE(u, c.EDUNIT, 1, 99);
      LINES(u, 1);
      qio::write_line(u, "   ***********    XII(b) Extreme Load Ensemble Scatter Estimates      **********");
      centred(u, "(Ensemble averages over multiple statistically independent storms)");
      LINES(u, 2);
      for (int part = 0; part < 2; ++part) {
        const std::string w = part == 0 ? "Low" : "Wave";
        if (part == 1) LINES(u, 2);
        LINES(u, 1);
        qio::write_line(u, " >>> Fairlead <<" + w + "-Frequency>> Storm Extreme \"Ensemble Scatter\" Measures");
        qio::write_line(u, "     Load units: " + load);
        LINES(u, 1);
        if (part == 1) {
          LINES(u, 1);
          offset_note(u, LOWOFF);
          LINES(u, 1);
        }
        LINES(u, 1);
        qio::write_line(u, "                      --  " + w + "-Frequency Extreme <<Variations>> (+)  --");
        qio::write_line(u, "                                     (Ensemble Averages)");
        LINES(u, 1);
        LINES(u, 1);
        qio::write_line(u, "  Line        Mean       \"Most Probable\"    \"Mean\"     Mean + std. dev.");
        qio::write_line(u, " #/Type      Tension     Extreme (\"MPE\")    Extreme      about Mean");
        LINES(u, 1);
        for (int k = 0; k < c.NDYNEV && k < 150; ++k) {
          const int line = c.IDYNEV[k];
          if (line < 1 || line > 150) continue;
          const int i = line - 1;
          const std::string letter = letter_of(i);
          float v[4] = {0, 0, 0, 0};
          // An excluded line keeps the zeros set above and still gets its row.
          if (L.LINEID[i] < 1024) {
            v[0] = O.TMEAN[i];
            if (part == 0) {
              // Indices 2, 4 and 5 supply the most probable extreme, the mean extreme and the mean
              // plus one standard deviation. TQSVAR holds totals, so the mean tension is
              // subtracted; the THDELP values below are variations already.
              v[1] = TQSVAR[0][2][i] - O.TMEAN[i];
              v[2] = TQSVAR[0][4][i] - O.TMEAN[i];
              v[3] = TQSVAR[0][5][i] - O.TMEAN[i];
            } else {
              v[1] = O.THDELP[2][i];
              v[2] = O.THDELP[4][i];
              v[3] = O.THDELP[5][i];
            }
          }
          qio::fwrite(u, "(1X,I3,'/',A1,4F15.2+)", {line, letter, v[0], v[1], v[2], v[3]});
        }
      }
      if (u == c.EDUNIT) PRSRET(c.EDUNIT, 5, c.LBACK);
      // This continue belongs to the outer endless loop, so the whole report is printed again, not
      // just the scatter tables.
      if (c.LBACK <= -1) continue;
    }
    return;
  }
}
