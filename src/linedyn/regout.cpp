#include "linedyn/regout.h"

#include <cmath>
#include <complex>
#include <string>

#include "linedyn/fmin_zq.h"
#include "linedyn/line_dynamics.h"
#include "linedyn/report_common.h"
#include "linestatics/line_tables.h"
#include "session/case_record.h"
#include "sysutl/fmt.h"
#include "sysutl/screen.h"
#include "sysutl/units.h"
#include "vessel/wave_grid.h"
#include "vexnal/dialog.h"
#include "vexnal/units_labels.h"
#include "vexnal/waves.h"

using dynrep::fixed;
using dynrep::kDeg;
using dynrep::kTwoPi;
using dynrep::phase_deg;

bool line_rao_tables_wanted() {
  const TPCM& c = tpcm();
  return c.LODINR != 0 || c.LANCLN != 0;
}

void REGOUT(const float* RANCPT, int LTGBG, int ILIN, std::string_view LOWOFF, int IOUNIT, bool /*LVERT*/,
            float VESANQ, float WVDIRQ) {
  TPCM& c = tpcm();
  const LincomRecord& L = LINCOM;
  const EndcomRecord& E = endcom();
  const float G = wavcom().G;
  const int edunit = c.EDUNIT;
  const bool top = LTGBG != 0;
  const bool endpoint = c.ISURGE() != 0;
  const int ityp = L.ITYP;
  const int t = ityp - 1;

  // Labels of section VII.
  std::string HEADR = "    VII.  Line Endpoint Motion/Load Data     ";
  std::string LINEAR = "Linear", NONLIN = "Nonlinear", MOTRAO = "Motion RAOs";
  const std::string lenlab = UNITS(7 + c.NUNTS);
  const std::string forcelab = UNITS(0 + c.NUNTS);
  std::string MOTUNS = lenlab.substr(0, 2) + "/" + lenlab.substr(0, 2);
  std::string CTOWL = "Endpoint", CNORM = "Normal", CTANG = "Tangent", CCOMP = "Comp.";
  float FMIN0 = 0.0f;
  std::string INFLIN, ENCNTR, WAVCHR;
  if (!endpoint) {
    INFLIN = "regular wave excitation";
    ENCNTR = c.SIMTYP == 10 ? "Encounter" : "";
    WAVCHR = "Wave";
  } else {
    c.VFWD() = 0.0f;
    INFLIN = c.SIMTYP == 10   ? "tangential towline extension at tug"
             : c.SIMTYP == 13 ? "tangential hawser extension at buoy"
                              : "tangential endpoint extension at fairlead";
  }
  const bool slopeMode = c.LSLPHT == 1 && c.RMSFLG == 0;
  const bool hawserEnd = (c.SIMTYP == 10 || c.SIMTYP == 13) && c.IANC() == 0 && ILIN == c.HAWSLN;
  std::string VESTP2 = "Vessel", VESTP = top ? "Vessel" : "Anchor";
  if (c.SIMTYP == 10) {
    VESTP2 = "Tugboat";
    VESTP = top ? "Tugboat" : "Barge";
  } else if (c.SIMTYP == 13) {
    VESTP2 = "Buoy";
    VESTP = top ? "Buoy" : (ILIN == c.HAWSLN ? "Tanker" : "Anchor");
  }

  bool sectionVIII = false;
  for (;;) {
    const float VCOMP = c.VFWD() * std::cos((WVDIRQ - c.VGLDIR()) / kDeg + VESANQ);
    std::string wname, wunit;
    float wvalue;
    if (slopeMode) {
      wname = "slope";
      wvalue = c.SLPHT;
      wunit = "deg";
    } else {
      wname = "height";
      wvalue = 2.0f * E.WVAMP;
      wunit = lenlab.substr(0, 3);
    }
    const bool skip = (top && c.LODINR == 0) || (!top && c.LANCLN == 0);
    if (!skip) {
      PAGE(IOUNIT, edunit, 1, 99);
      qio::fwrite(IOUNIT, "(2X,'**',72X,'**')", {});
      qio::fwrite(IOUNIT, "(2X,'**************   ',A45,' *************')", {HEADR});
      qio::fwrite(IOUNIT, "(2X,'**',72X,'**')", {});
      if (!endpoint) {
        qio::fwrite(IOUNIT, "(17X,'Vessel-relative wave heading ....... ',F7.1,' deg')", {WVDIRQ});
        qio::fwrite(IOUNIT, "(17X,'Wave ',A6,' ........................ ',F7.1,1X,A3)",
                    {fixed(wname, 6), wvalue, fixed(wunit, 3)});
        qio::fwrite(IOUNIT, "(17X,'Water depth ........................ ',F7.1,1X,A16)", {c.DEPTH, lenlab});
      }
      qio::fwrite(IOUNIT, "(17X,'Endpoint separation ................ ',F7.1,1X,A16)", {RANCPT[ILIN - 1], lenlab});
      if (c.ISURGE() == 1)
        qio::fwrite(IOUNIT, "(17X,'Endpoint extension  ................ ',F7.1,1X,A16)", {c.SLPHT, lenlab});
      if (c.SIMTYP == 10 && c.IANC() == 0)
        qio::fwrite(IOUNIT, "(17X,'Forward Speed ...................... ',F7.1,1X,A16)",
                    {c.VFWD(), UNITS(14 + c.NUNTS)});
      qio::fwrite(IOUNIT, "(A)", {"  >>> NOTES:"});
      LINES(IOUNIT, 1);
      qio::fwrite(IOUNIT, "(7X,'1) Nonlinear motion/load \"RAOs\" measured at ',A8)", {fixed(VESTP, 8)});
      qio::fwrite(IOUNIT, "(7X,'2) Motions/loads arise from ',A41)", {fixed(INFLIN, 41)});
      qio::fwrite(IOUNIT, "(7X,'3) RAOs are \"single amplitude/single amplitude\"')", {});
      qio::fwrite(IOUNIT, "(7X,'4) RAOs at ',A)", {LOWOFF});
      qio::fwrite(IOUNIT, "(7X,'5) Positive phase angles are phase leads')", {});
      if (!endpoint)
        qio::fwrite(IOUNIT, "(7X,'6) Phase angles are relative to wave crest',' at c.g. of ',A8)",
                    {fixed(VESTP2, 8)});
      if (c.QSFLAG2 != 0) {
        LINES(IOUNIT, 1);
        qio::fwrite(IOUNIT, "(7X,'7) >>> Wave-frequency loads computed according to the')", {});
        qio::fwrite(IOUNIT, "(7X,'       2-dimensional API quasi-static procedure')", {});
      }
      if (c.SIMTYP != 10) {
        LINES(IOUNIT, 1);
        const std::string leg = std::to_string(ILIN);
        const std::string ntyp = std::to_string(c.NTYP);
        const std::string nel = std::to_string(c.NELEM[t]);
        const std::string letter(1, static_cast<char>(64 + ityp));
        qio::fwrite(IOUNIT, "(A)",
                    {" >>> Mooring leg # " + leg + ": Line Type " + letter + " of " + ntyp + " Type(s) comprising " +
                     nel + " subline(s);"});
        qio::fwrite(IOUNIT, "(A,'Composition of first subline: ',A8)",
                    {std::string(21 + leg.size(), ' '), std::string_view(c.SCOMP[t][0], 8)});
      }
      const std::string cname = slopeMode ? "heigh" : "slope";
      const std::string cunit = slopeMode ? lenlab.substr(0, 3) : "deg";
      LINES(IOUNIT, 1);
      qio::fwrite(IOUNIT, "(27X,'++++ Quasi-',A6,' ++++     ++++  ',A9,' ++++')", {fixed(LINEAR, 6), fixed(NONLIN, 9)});
      qio::fwrite(IOUNIT, "(33X,A11,'                Load Data ')", {fixed(MOTRAO, 11)});
      qio::fwrite(IOUNIT, "(35X,'(',A5,')                   (',A5,')')", {fixed(MOTUNS, 5), fixed(forcelab, 5)});
      qio::fwrite(IOUNIT, "(A9)", {fixed(ENCNTR, 9)});
      qio::fwrite(IOUNIT, "('  ',A4,'    Wave    Wave      ',A8,'      ',A8)",
                  {fixed(WAVCHR, 4), fixed(CTOWL, 8), fixed(CTOWL, 8)});
      qio::fwrite(IOUNIT, "(' Period  Length   ',A5,'      ',A6,'        ',A7,'        Peak          Min')",
                  {fixed(cname, 5), fixed(CNORM, 6), fixed(CTANG, 7)});
      qio::fwrite(IOUNIT, "('  (sec)   (',A2,')    (',A3,')       ',A5,'         ',A5)",
                  {fixed(lenlab, 2), fixed(cunit, 3), fixed(CCOMP, 5), fixed(CCOMP, 5)});
      qio::fwrite(IOUNIT, "(28X,'amp/phase     amp/phase     amp/phase     amp/phase')", {});
      LINES(IOUNIT, 1);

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
        if (sectionVIII) Z = E.CRTOPZ[p] - E.CRBOTZ[p];
        const float w = kTwoPi / c.T[p];
        float kh = 0.0f;
        WAVVEC(w * TSCALE, kh, edunit);
        const float k = kh / c.DEPTH;
        const float period = c.VFWD() == 0.0f ? c.T[p] : kTwoPi / (w - k * VCOMP);
        const float wlen = kTwoPi / k;
        float wcol = slopeMode ? 2.0f * c.SLPHT / (kDeg * k) : E.WVAMP * k * kDeg;
        if (endpoint) wcol = 0.0f;
        float a1 = std::abs(X), a2 = std::abs(Z);
        int p1 = phase_deg(X), p2 = phase_deg(Z);
        float peak = S + std::abs(P), minv = S - std::abs(M);
        if (!top) {
          peak = peak - L.FRICTN;
          minv = minv - L.FRICTN;
          if (peak < 0.0f) peak = 0.0f;
          if (minv < 0.0f) minv = 0.0f;
        }
        // The floors of the minimum; a taut tendon has none and keeps the
        // zero floor as when they are switched off.
        if (c.INRLFG == 0 && catenary_floor_holds(c.SIMTYP)) {
          const float A = (!endpoint && slopeMode) ? c.SLPHT / (kDeg * k) : E.WVAMP;
          if (top) {
            FMIN0 = L.HMEAN * FMIN_ZQ(A * std::abs(Z) * w * w / G, L.QF);
          } else if (c.ANCTYP[t] == 1) {
            FMIN0 = 0.0f;
          } else if (hawserEnd) {
            FMIN0 = L.HMEAN * FMIN_ZQ(A * std::abs(E.CRBOTZ[p]) * w * w / G, L.QF);
          } else {
            FMIN0 = L.TOPTEN[t][L.MIDLYR - 1][0] - L.TOTWT[t];
          }
        }
        if (sectionVIII) {
          const float tp0 = static_cast<float>(L.TPTEN0);
          a1 = tp0 + E.STFARP[p];
          a2 = tp0 + E.STFARM[p];
          if (a2 < 0.0f) a2 = 0.0f;
          p1 = phase_deg(Z);
          p2 = p1 + 180;
        }
        if (minv < FMIN0) minv = FMIN0;
        qio::fwrite(IOUNIT, "(F7.2,F8.1,F7.1,4(F9.2,'/',I4))",
                    {period, wlen, wcol, a1, p1, a2, p2, peak, phase_deg(P), minv, phase_deg(M)});
      }
      if (IOUNIT == edunit) PRSRET(edunit, qio::kKeyboardUnit, c.LBACK);
    }
    if (!sectionVIII && top && c.LODWAV != 0) {
      sectionVIII = true;
      HEADR = "  VIII. Dynamic/Static Line Load Comparison  ";
      LINEAR = "Static";
      NONLIN = " Dynamic ";
      MOTRAO = " Load Data";
      MOTUNS = forcelab.substr(0, 5);
      CTOWL = "";
      CNORM = " Peak ";
      CTANG = " Min   ";
      CCOMP = "";
      continue;
    }
    return;
  }
}
