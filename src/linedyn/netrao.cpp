/*
 * Prints the net vessel load report as four pages: maximum forces, maximum moments, minimum forces
 * and minimum moments. Each page repeats the heading and notes, then gives one row per wave period
 * with the wave's length, its slope or height, and three load components with phases. The loads
 * arrive as complex arrays indexed by period plus one mean per component, while wave, speed and
 * unit settings come from the shared case records. Nothing is computed for later use; the results
 * go only to IOUNIT.
 */
#include "linedyn/netrao.h"

#include <cmath>
#include <string>

#include "linedyn/line_dynamics.h"
#include "linedyn/report_common.h"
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
using Cf = std::complex<float>;

void NETRAO(const Cf* CFXMAX, const Cf* CFYMAX, const Cf* CFZMAX, const Cf* CTXMAX, const Cf* CTYMAX,
            const Cf* CTZMAX, const Cf* CFXMIN, const Cf* CFYMIN, const Cf* CFZMIN, const Cf* CTXMIN,
            const Cf* CTYMIN, const Cf* CTZMIN, float RFXNET, float RFYNET, float RFZNET, float RTXNET, float RTYNET,
            float RTZNET, std::string_view LOWOFF, int IOUNIT, float VESANQ) {
  TPCM& c = tpcm();
  const EndcomRecord& E = endcom();
  const float G = wavcom().G;
  const int edunit = c.EDUNIT;
  const std::string lenlab = UNITS(7 + c.NUNTS);
  // Part of the forward speed along the wave direction. WVDIR and VGLDIR are in degrees and are
  // converted before VESANQ, which is already in radians, is added. A difference of 180 degrees
  // with VESANQ zero and a speed of 5 gives -5, the vessel meeting the waves.
  const float VCOMP = c.VFWD() * std::cos((E.WVDIR - c.VGLDIR()) / kDegPerRad + VESANQ);
  if (c.LODINR == 0) return;
  // Decides whether the waves are specified by a constant slope or a constant height; the heading
  // shows the specified quantity and the third column the one derived from it.
  const bool slopeMode = c.LSLPHT == 1 && c.RMSFLG == 0;
  const bool metric = c.NUNTS == 1;

  // One page of the report. The minimum pages take the same means as the maximum pages and differ
  // in their complex arrays and in sign, which subtracts the amplitude instead of adding it.
  struct Table {
    const char* title;
    const char* unit_en;
    const char* unit_me;
    const char* kind;
    const Cf* rao[3];
    float mean[3];
    float sign;
  };
  const Table tables[4] = {
      {"Maximum Forces ", "  (k.lbs) ", " (m.tons) ", "F", {CFXMAX, CFYMAX, CFZMAX}, {RFXNET, RFYNET, RFZNET}, 1.0f},
      {"Maximum Moments", "(k.lbs-ft)", "(m.ton-m) ", "M", {CTXMAX, CTYMAX, CTZMAX}, {RTXNET, RTYNET, RTZNET}, 1.0f},
      {"Minimum Forces ", "  (k.lbs) ", " (m.tons) ", "F", {CFXMIN, CFYMIN, CFZMIN}, {RFXNET, RFYNET, RFZNET}, -1.0f},
      {"Minimum Moments", "(k.lbs-ft)", "(m.ton-m) ", "M", {CTXMIN, CTYMIN, CTZMIN}, {RTXNET, RTYNET, RTZNET}, -1.0f},
  };
  for (int LPASS = 1; LPASS <= 4; ++LPASS) {
    const Table& tb = tables[LPASS - 1];
    const std::string pname = slopeMode ? "slope" : "height";
    const float pvalue = slopeMode ? c.SLPHT : 2.0f * E.WVAMP;
    const std::string punit = slopeMode ? "deg" : lenlab.substr(0, 3);
    // Cut to five letters because the column heading is written with A5.
    const std::string cname = slopeMode ? "heigh" : "slope";
    const std::string cunit = slopeMode ? lenlab.substr(0, 3) : "deg";
    PAGE(IOUNIT, edunit, 1, 99);
    qio::fwrite(IOUNIT, "(2X,'**',72X,'**')", {});
    qio::fwrite(IOUNIT, "(2X,'**************   ',A45,' *************')",
                {"          IX.  Net Vessel Load RAOs          "});
    qio::fwrite(IOUNIT, "(2X,'**',72X,'**')", {});
    qio::fwrite(IOUNIT, "(17X,'Vessel-relative wave heading ....... ',F7.1,' deg')", {E.WVDIR});
    qio::fwrite(IOUNIT, "(17X,'Wave ',A6,' ........................ ',F7.1,1X,A3)",
                {qio::left_field(pname, 6), pvalue, qio::left_field(punit, 3)});
    qio::fwrite(IOUNIT, "(17X,'Water depth ........................ ',F7.1,1X,A16)", {c.DEPTH, lenlab});
    qio::fwrite(IOUNIT, "(A)", {"  >>> NOTES:"});
    LINES(IOUNIT, 1);
    qio::fwrite(IOUNIT, "(7X,'1) Nonlinear motions/loads from regular wave excitation')", {});
    qio::fwrite(IOUNIT, "(7X,'2) RAOs are \"single amplitude/single amplitude\"')", {});
    qio::fwrite(IOUNIT, "(7X,'3) RAOs at ',A)", {LOWOFF});
    qio::fwrite(IOUNIT, "(7X,'4) Positive phase angles are phase leads')", {});
    qio::fwrite(IOUNIT, "(7X,'5) Phase angles are relative to wave crest at vessel c.g.')", {});
    // Only the moment pages need a reference point, so note 6 is absent from the force pages; the
    // quasi-static note keeps number 7 either way.
    if (LPASS == 2 || LPASS == 4) {
      qio::fwrite(IOUNIT, "(7X,'6) Mooring moments are reported about the ','vessel coordinate point')", {});
      LINES(IOUNIT, 1);
      qio::fwrite(IOUNIT, "('               (Vx,Vy,Vz) = (',ES10.3E2,',',ES10.3E2,',',ES10.3E2,')')",
                  {c.RMCTR[0], c.RMCTR[1], c.RMCTR[2]});
    }
    if (c.QSFLAG2 != 0) {
      LINES(IOUNIT, 1);
      qio::fwrite(IOUNIT, "(7X,'7) >>> Wave-frequency loads computed according to the')", {});
      qio::fwrite(IOUNIT, "(7X,'       2-dimensional API quasi-static procedure')", {});
    }
    LINES(IOUNIT, 2);
    qio::fwrite(IOUNIT, "(' >>> ',A15)", {tb.title});
    LINES(IOUNIT, 1);
    qio::fwrite(IOUNIT, "(29X,'++++++  Nonlinear Net ',A15,'  ++++++')", {tb.title});
    qio::fwrite(IOUNIT, "(46X,A10)", {metric ? tb.unit_me : tb.unit_en});
    qio::fwrite(IOUNIT, "(A)", {"  Wave     Wave     Wave"});
    const std::string k(tb.kind);
    qio::fwrite(IOUNIT, "(' Period   Length    ',A5,'       ',A2,16X,A2,16X,A2)",
                {qio::left_field(cname, 5), k + "x", k + "y", k + "z"});
    qio::fwrite(IOUNIT, "('  (sec)    (',A2,')     (',A3,')    ','amp/phase         amp/phase         amp/phase')",
                {qio::left_field(lenlab, 2), qio::left_field(cunit, 3)});
    LINES(IOUNIT, 1);
    // Makes the frequency dimensionless for WAVVEC, whose result is wave number times depth and is
    // divided by DEPTH below.
    const float TSCALE = std::sqrt(c.DEPTH / G);
    for (int iw = 1; iw <= c.NWP; ++iw) {
      const int p = iw - 1;
      const float w = kTwoPi / c.T[p];
      float kh = 0.0f;
      WAVVEC(w * TSCALE, kh, edunit);
      const float kw = kh / c.DEPTH;
      // With forward speed the printed period is the one met on board. For w 0.5, kw 0.025 and
      // VCOMP -4 the encounter frequency is 0.6, so 12.57 s becomes 10.47 s. The wave length still
      // follows from the wave number alone.
      const float period = c.VFWD() == 0.0f ? c.T[p] : kTwoPi / (w - kw * VCOMP);
      const float wlen = kTwoPi / kw;
      // The two branches are inverses of each other. An amplitude of 2 with kw 0.025 has a slope
      // of 0.05 rad, or 2.86 degrees; that slope given as SLPHT returns the full height 4, hence
      // the factor 2.
      const float wcol = slopeMode ? 2.0f * c.SLPHT / (kDegPerRad * kw) : E.WVAMP * kw * kDegPerRad;
      float v[3];
      int ph[3];
      for (int j = 0; j < 3; ++j) {
        // The printed value includes the mean: a mean of 100 and an amplitude of 30 show as 130 on
        // a maximum page and 70 on a minimum page. The phase comes from the complex value itself
        // and is not changed by sign.
        v[j] = tb.mean[j] + tb.sign * std::abs(tb.rao[j][p]);
        ph[j] = phase_deg(tb.rao[j][p]);
      }
      qio::fwrite(IOUNIT, "(F6.2+,F9.1+,F9.1+,3(ES13.3E2,'/',I4))", {period, wlen, wcol, v[0], ph[0], v[1], ph[1], v[2], ph[2]});
    }
    // Pauses after each page only when the report goes to the EDUNIT unit, so output to another
    // unit runs through without waiting for a key.
    if (IOUNIT == edunit) PRSRET(edunit, qio::kKeyboardUnit, c.LBACK);
  }
}
