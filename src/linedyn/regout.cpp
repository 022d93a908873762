/*
 * Prints regular-wave response tables for one end of a line, with a row per wave period. REGOUT
 * prepares the labels and a Page holding the choices that stay fixed, then write_head and
 * write_rows print section VII; for the top end the same pair may run again with changed labels as
 * section VIII, which sets static loads beside the dynamic ones. While printing, write_rows
 * records peak loads in the run context, where they build up over several calls until
 * warn_load_rao_peaks reports and clears them. Preparing the labels also changes session state, so
 * it has to come first.
 */
#include "linedyn/regout.h"

#include <cmath>
#include <complex>
#include <string>

#include "linedyn/fmin_zq.h"
#include "linedyn/line_dynamics.h"
#include "linedyn/report_common.h"
#include "linedyn/run_context.h"
#include "linestatics/line_strength.h"
#include "linestatics/line_tables.h"
#include "session/case_record.h"
#include "sysutl/fmt.h"
#include "sysutl/screen.h"
#include "sysutl/text_fields.h"
#include "sysutl/units.h"
#include "vessel/wave_grid.h"
#include "vexnal/constants.h"
#include "vexnal/dialog.h"
#include "vexnal/units_labels.h"
#include "vexnal/waves.h"

using dynrep::phase_deg;

void forget_load_rao_peaks() { ldyn::run().RAO_PEAKS.clear(); }

// Clears the collected peaks after the warning, so the next warning covers only pages printed
// since.
void warn_load_rao_peaks(const std::string& where) {
  lstrength::warn(ldyn::run().RAO_PEAKS, "regular-wave peak", where);
  forget_load_rao_peaks();
}

// Follows the two switches that REGOUT tests per end: LODINR for the top and LANCLN for the
// bottom. If both are off, REGOUT prints no page for either end.
bool line_rao_tables_wanted() {
  const TPCM& c = tpcm();
  return c.LODINR != 0 || c.LANCLN != 0;
}

namespace {

// Texts of a section's page.
struct Labels {
  std::string lenlab, forcelab;
  std::string HEADR, LINEAR, NONLIN, MOTRAO, MOTUNS;
  std::string CTOWL, CNORM, CTANG, CCOMP;
  std::string INFLIN, ENCNTR, WAVCHR;
  std::string VESTP2, VESTP;
};

// The line and page being reported.
struct Page {
  // Holds a borrowed pointer and a text view, so a Page must not outlive the REGOUT call whose
  // arguments it refers to.
  const float* RANCPT;
  int ILIN;
  std::string_view LOWOFF;
  int IOUNIT;
  int edunit;
  bool top, endpoint, slopeMode, hawserEnd;
  float WVDIRQ;
};

// Labels of section VII. In endpoint-excitation mode the forward speed is
// cleared.
Labels section_vii(bool top, bool endpoint, int ILIN) {
  TPCM& c = tpcm();
  Labels lb;
  lb.HEADR = "    VII.  Line Endpoint Motion/Load Data     ";
  lb.LINEAR = "Linear";
  lb.NONLIN = "Nonlinear";
  lb.MOTRAO = "Motion RAOs";
  lb.lenlab = UNITS(7 + c.NUNTS);
  lb.forcelab = UNITS(0 + c.NUNTS);
  // Motion amplitude over wave amplitude, made of the first two characters of the length unit, so
  // a unit starting with 'ft' gives 'ft/ft'.
  lb.MOTUNS = lb.lenlab.substr(0, 2) + "/" + lb.lenlab.substr(0, 2);
  lb.CTOWL = "Endpoint";
  lb.CNORM = "Normal";
  lb.CTANG = "Tangent";
  lb.CCOMP = "Comp.";
  if (!endpoint) {
    lb.INFLIN = "regular wave excitation";
    lb.ENCNTR = c.SIMTYP == 10 ? "Encounter" : "";
    lb.WAVCHR = "Wave";
  } else {
    // This changes the session record, not just a label. It must happen before REGOUT works out
    // VCOMP and before the rows choose their period, which is then the wave period itself.
    c.VFWD() = 0.0f;
    lb.INFLIN = c.SIMTYP == 10   ? "tangential towline extension at tug"
                : c.SIMTYP == 13 ? "tangential hawser extension at buoy"
                                 : "tangential endpoint extension at fairlead";
  }
  lb.VESTP2 = "Vessel";
  lb.VESTP = top ? "Vessel" : "Anchor";
  if (c.SIMTYP == 10) {
    lb.VESTP2 = "Tugboat";
    lb.VESTP = top ? "Tugboat" : "Barge";
  } else if (c.SIMTYP == 13) {
    lb.VESTP2 = "Buoy";
    // In a buoy case the lower end is a tanker only for the hawser line; other lines end at an
    // anchor.
    lb.VESTP = top ? "Buoy" : (ILIN == c.HAWSLN ? "Tanker" : "Anchor");
  }
  return lb;
}

// Labels of section VIII, the dynamic/static load comparison.
void to_section_viii(Labels& lb) {
  // Rewrites only the column texts and the title. The notes on excitation, the end name and the
  // units are carried over from section VII, so this needs labels section_vii has already filled.
  lb.HEADR = "  VIII. Dynamic/Static Line Load Comparison  ";
  lb.LINEAR = "Static";
  lb.NONLIN = " Dynamic ";
  lb.MOTRAO = " Load Data";
  lb.MOTUNS = lb.forcelab.substr(0, 5);
  lb.CTOWL = "";
  lb.CNORM = " Peak ";
  lb.CTANG = " Min   ";
  lb.CCOMP = "";
}

// The page head: title, wave and line data, notes and column heads.
void write_head(const Page& pg, const Labels& lb) {
  const TPCM& c = tpcm();
  const EndcomRecord& E = endcom();
  const int IOUNIT = pg.IOUNIT;
  const int ityp = LINCOM.ITYP;
  const int t = ityp - 1;
  std::string wname, wunit;
  float wvalue;
  // In slope mode the steepness is held fixed and shown in the head; otherwise the height is, as
  // twice the amplitude: 1.5 gives 3.0.
  if (pg.slopeMode) {
    wname = "slope";
    wvalue = c.SLPHT;
    wunit = "deg";
  } else {
    wname = "height";
    wvalue = 2.0f * E.WVAMP;
    wunit = lb.lenlab.substr(0, 3);
  }
  PAGE(IOUNIT, pg.edunit, 1, 99);
  qio::fwrite(IOUNIT, "(2X,'**',72X,'**')", {});
  qio::fwrite(IOUNIT, "(2X,'**************   ',A45,' *************')", {lb.HEADR});
  qio::fwrite(IOUNIT, "(2X,'**',72X,'**')", {});
  // Wave heading, size and depth are left out when the excitation is an imposed end extension, as
  // is note 6 on the wave crest.
  if (!pg.endpoint) {
    qio::fwrite(IOUNIT, "(17X,'Vessel-relative wave heading ....... ',F7.1,' deg')", {pg.WVDIRQ});
    qio::fwrite(IOUNIT, "(17X,'Wave ',A6,' ........................ ',F7.1,1X,A3)",
                {qio::left_field(wname, 6), wvalue, qio::left_field(wunit, 3)});
    qio::fwrite(IOUNIT, "(17X,'Water depth ........................ ',F7.1,1X,A16)", {c.DEPTH, lb.lenlab});
  }
  qio::fwrite(IOUNIT, "(17X,'Endpoint separation ................ ',F7.1,1X,A16)",
              {pg.RANCPT[pg.ILIN - 1], lb.lenlab});
  if (c.ISURGE() == 1)
    qio::fwrite(IOUNIT, "(17X,'Endpoint extension  ................ ',F7.1,1X,A16)", {c.SLPHT, lb.lenlab});
  if (c.SIMTYP == 10 && c.IANC() == 0)
    qio::fwrite(IOUNIT, "(17X,'Forward Speed ...................... ',F7.1,1X,A16)", {c.VFWD(), UNITS(14 + c.NUNTS)});
  qio::fwrite(IOUNIT, "(A)", {"  >>> NOTES:"});
  LINES(IOUNIT, 1);
  qio::fwrite(IOUNIT, "(7X,'1) Nonlinear motion/load \"RAOs\" measured at ',A8)", {qio::left_field(lb.VESTP, 8)});
  qio::fwrite(IOUNIT, "(7X,'2) Motions/loads arise from ',A41)", {qio::left_field(lb.INFLIN, 41)});
  qio::fwrite(IOUNIT, "(7X,'3) RAOs are \"single amplitude/single amplitude\"')", {});
  qio::fwrite(IOUNIT, "(7X,'4) RAOs at ',A)", {pg.LOWOFF});
  qio::fwrite(IOUNIT, "(7X,'5) Positive phase angles are phase leads')", {});
  if (!pg.endpoint)
    qio::fwrite(IOUNIT, "(7X,'6) Phase angles are relative to wave crest',' at c.g. of ',A8)",
                {qio::left_field(lb.VESTP2, 8)});
  if (c.QSFLAG2 != 0) {
    LINES(IOUNIT, 1);
    qio::fwrite(IOUNIT, "(7X,'7) >>> Wave-frequency loads computed according to the')", {});
    qio::fwrite(IOUNIT, "(7X,'       2-dimensional API quasi-static procedure')", {});
  }
  if (c.SIMTYP != 10) {
    LINES(IOUNIT, 1);
    const std::string leg = std::to_string(pg.ILIN);
    const std::string ntyp = std::to_string(c.NTYP);
    const std::string nel = std::to_string(c.NELEM[t]);
    const std::string letter(1, static_cast<char>(64 + ityp));
    qio::fwrite(IOUNIT, "(A)",
                {" >>> Mooring leg # " + leg + ": Line Type " + letter + " of " + ntyp + " Type(s) comprising " + nel +
                 " subline(s);"});
    // The blank run is 21 plus the digits of the leg number, which puts this text directly below
    // 'Line Type' in the row above.
    qio::fwrite(IOUNIT, "(A,'Composition of first subline: ',A8)",
                {std::string(21 + leg.size(), ' '), std::string_view(c.SCOMP[t][0], 8)});
  }
  // The opposite of the quantity in the head: with a fixed slope the height varies by period, and
  // with a fixed height the slope does. It has to agree with wcol in write_rows.
  const std::string cname = pg.slopeMode ? "heigh" : "slope";
  const std::string cunit = pg.slopeMode ? lb.lenlab.substr(0, 3) : "deg";
  LINES(IOUNIT, 1);
  qio::fwrite(IOUNIT, "(27X,'++++ Quasi-',A6,' ++++     ++++  ',A9,' ++++')",
              {qio::left_field(lb.LINEAR, 6), qio::left_field(lb.NONLIN, 9)});
  qio::fwrite(IOUNIT, "(33X,A11,'                Load Data ')", {qio::left_field(lb.MOTRAO, 11)});
  qio::fwrite(IOUNIT, "(35X,'(',A5,')                   (',A5,')')",
              {qio::left_field(lb.MOTUNS, 5), qio::left_field(lb.forcelab, 5)});
  qio::fwrite(IOUNIT, "(A9)", {qio::left_field(lb.ENCNTR, 9)});
  qio::fwrite(IOUNIT, "('  ',A4,'    Wave    Wave      ',A8,'      ',A8)",
              {qio::left_field(lb.WAVCHR, 4), qio::left_field(lb.CTOWL, 8), qio::left_field(lb.CTOWL, 8)});
  qio::fwrite(IOUNIT, "(' Period  Length   ',A5,'      ',A6,'        ',A7,'        Peak          Min')",
              {qio::left_field(cname, 5), qio::left_field(lb.CNORM, 6), qio::left_field(lb.CTANG, 7)});
  qio::fwrite(IOUNIT, "('  (sec)   (',A2,')    (',A3,')       ',A5,'         ',A5)",
              {qio::left_field(lb.lenlab, 2), qio::left_field(cunit, 3), qio::left_field(lb.CCOMP, 5),
               qio::left_field(lb.CCOMP, 5)});
  qio::fwrite(IOUNIT, "(28X,'amp/phase     amp/phase     amp/phase     amp/phase')", {});
  LINES(IOUNIT, 1);
}

// One row a period. FMIN0, the floor of the minimum, keeps its value from
// row to row where no floor applies.
void write_rows(const Page& pg, bool sectionVIII, float VCOMP, float& FMIN0) {
  const TPCM& c = tpcm();
  const LincomRecord& L = LINCOM;
  const EndcomRecord& E = endcom();
  const float G = wavcom().G;
  const bool top = pg.top, endpoint = pg.endpoint, slopeMode = pg.slopeMode;
  const int t = L.ITYP - 1;
  // Makes the frequency dimensionless for WAVVEC, whose result is wave number times depth. With
  // depth 100, G 9.81 and a 10 s wave the argument is about 2.01 and kh about 4.03, giving a wave
  // length near 156.
  const float TSCALE = std::sqrt(c.DEPTH / G);
  for (int iw = 1; iw <= c.NWP; ++iw) {
    const int p = iw - 1;
    std::complex<float> X, Z, P, M;
    float S;
    if (top) {
      X = E.CRTOPX[p];
      Z = E.CRTOPZ[p];
      P = E.CFTOPP[p];
      M = E.CFTOPM[p];
      S = static_cast<float>(L.TPTEN0);
    } else {
      X = E.CRBOTX[p];
      Z = E.CRBOTZ[p];
      P = E.CFBOTP[p];
      M = E.CFBOTM[p];
      S = static_cast<float>(L.BTTEN0);
    }
    // From here on Z is the difference between the two ends. In section VIII it feeds both the
    // top-end floor and the phase of the static columns.
    if (sectionVIII) Z = E.CRTOPZ[p] - E.CRBOTZ[p];
    const float w = kTwoPi / c.T[p];
    float kh = 0.0f;
    WAVVEC(w * TSCALE, kh, pg.edunit);
    const float k = kh / c.DEPTH;
    // With forward speed the encounter period is printed: for w 0.628, k 0.0403 and VCOMP 3 the
    // frequency falls to about 0.508 and 10 s becomes about 12.4 s. At zero speed the input period
    // is used unchanged.
    const float period = c.VFWD() == 0.0f ? c.T[p] : kTwoPi / (w - k * VCOMP);
    const float wlen = kTwoPi / k;
    // Slope is amplitude times k, turned into degrees. For k 0.0403, a fixed slope of 5 degrees
    // gives a height of about 4.3, and a fixed amplitude of 1.5 gives a slope of about 3.5
    // degrees.
    float wcol = slopeMode ? 2.0f * c.SLPHT / (kDegPerRad * k) : E.WVAMP * k * kDegPerRad;
    if (endpoint) wcol = 0.0f;
    float a1 = std::abs(X), a2 = std::abs(Z);
    int p1 = phase_deg(X), p2 = phase_deg(Z);
    float peak = S + std::abs(P), minv = S - std::abs(M);
    // Friction is taken off at the lower end only, and neither value may go below zero there. With
    // S 450, friction 50 and amplitudes 200 and 430, the peak is 600 and the minimum -30 becomes
    // 0.
    if (!top) {
      peak = peak - L.FRICTN;
      minv = minv - L.FRICTN;
      if (peak < 0.0f) peak = 0.0f;
      if (minv < 0.0f) minv = 0.0f;
    }
    // The floors of the minimum; a taut tendon has none and keeps the
    // zero floor as when they are switched off.
    if (c.INRLFG == 0 && catenary_floor_holds(c.SIMTYP)) {
      // The amplitude for this period: in slope mode slope over k, half of the height in wcol, and
      // otherwise the fixed WVAMP. Times the response per unit amplitude and w squared over G, it
      // becomes an acceleration as a fraction of gravity.
      const float A = (!endpoint && slopeMode) ? c.SLPHT / (kDegPerRad * k) : E.WVAMP;
      if (top) {
        FMIN0 = L.HMEAN * FMIN_ZQ(A * std::abs(Z) * w * w / G, L.QF);
      } else if (c.ANCTYP[t] == 1) {
        FMIN0 = 0.0f;
      } else if (pg.hawserEnd) {
        FMIN0 = L.HMEAN * FMIN_ZQ(A * std::abs(E.CRBOTZ[p]) * w * w / G, L.QF);
      } else {
        // For other bottom ends the floor is the first tension of the middle layer's table less
        // the line weight TOTWT, the same for every period.
        FMIN0 = L.TOPTEN[t][L.MIDLYR - 1][0] - L.TOTWT[t];
      }
    }
    // The motion columns now carry static top loads instead. STFARM is added with its own sign and
    // the minimum stops at zero. Its phase is set half a turn from the peak's and is not folded
    // back, so 90 is printed with 270.
    if (sectionVIII) {
      const float tp0 = static_cast<float>(L.TPTEN0);
      a1 = tp0 + E.STFARP[p];
      a2 = tp0 + E.STFARM[p];
      if (a2 < 0.0f) a2 = 0.0f;
      p1 = phase_deg(Z);
      p2 = p1 + 180;
    }
    // Comes after friction and the zero limit, so the floor has the last word. FMIN0 starts at 0
    // in REGOUT, so a negative top minimum is raised to 0 even where no floor is computed.
    if (minv < FMIN0) minv = FMIN0;
    lstrength::PastStrength& peaks = ldyn::run().RAO_PEAKS;
    peaks.note(pg.ILIN, top ? lstrength::End::kFairlead : lstrength::End::kAnchor, peak);
    // The static peak is noted too, always for the fairlead, because section VIII is printed only
    // for the top end.
    if (sectionVIII) peaks.note(pg.ILIN, lstrength::End::kFairlead, a1);
    qio::fwrite(pg.IOUNIT, "(F7.2+,F8.1+,F7.1+,4(F9.2+,'/',I4))",
                {period, wlen, wcol, a1, p1, a2, p2, peak, phase_deg(P), minv, phase_deg(M)});
  }
}

}  // namespace

void REGOUT(const float* RANCPT, int LTGBG, int ILIN, std::string_view LOWOFF, int IOUNIT, bool /*LVERT*/,
            float VESANQ, float WVDIRQ) {
  TPCM& c = tpcm();
  const int edunit = c.EDUNIT;
  const bool top = LTGBG != 0;
  const bool endpoint = c.ISURGE() != 0;

  Labels lb = section_vii(top, endpoint, ILIN);
  // Declared outside the section loop, so section VIII starts with the floor left by the last row
  // of section VII.
  float FMIN0 = 0.0f;
  // Slope mode also needs RMSFLG to be 0; with RMSFLG set the tables use the fixed amplitude
  // WVAMP.
  const bool slopeMode = c.LSLPHT == 1 && c.RMSFLG == 0;
  const bool hawserEnd = (c.SIMTYP == 10 || c.SIMTYP == 13) && c.IANC() == 0 && ILIN == c.HAWSLN;
  const Page pg{RANCPT, ILIN, LOWOFF, IOUNIT, edunit, top, endpoint, slopeMode, hawserEnd, WVDIRQ};

  bool sectionVIII = false;
  for (;;) {
    // The part of the forward speed along the wave direction. The two headings are in degrees and
    // VESANQ in radians, hence the division before the sum: speed 6 at 60 degrees with VESANQ 0
    // gives 3.
    const float VCOMP = c.VFWD() * std::cos((WVDIRQ - c.VGLDIR()) / kDegPerRad + VESANQ);
    // Depends only on the end and its switch, so section VIII is held back together with section
    // VII.
    const bool skip = (top && c.LODINR == 0) || (!top && c.LANCLN == 0);
    if (!skip) {
      write_head(pg, lb);
      write_rows(pg, sectionVIII, VCOMP, FMIN0);
      if (IOUNIT == edunit) PRSRET(edunit, qio::kKeyboardUnit, c.LBACK);
    }
    // The flag allows the loop a second round but not a third. A bottom end returns after section
    // VII, whatever LODWAV says.
    if (!sectionVIII && top && c.LODWAV != 0) {
      sectionVIII = true;
      to_section_viii(lb);
      continue;
    }
    return;
  }
}
