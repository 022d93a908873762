/*
 * Prints a one-page summary of wave-frequency motions and loads for a single line. RANOT computes
 * almost nothing: it reads the ENDCOM, LINCOM and session records as they stand, so the caller
 * must have finished level SIGSEL and level 3 for this line and must not have moved on to the
 * next. It first picks end names and motion rows to suit the kind of case, then prints the sea
 * description, the characteristic values and the storm extremes from the same rows. On the screen
 * it finishes with a pause whose answer steers the caller's level loop.
 */
#include "linedyn/ranot.h"

#include <string>
#include <vector>

#include "linedyn/line_dynamics.h"
#include "linedyn/report_common.h"
#include "linestatics/line_tables.h"
#include "session/case_record.h"
#include "session/finding_items.h"
#include "sysutl/fmt.h"
#include "sysutl/screen.h"
#include "sysutl/text_fields.h"
#include "sysutl/units.h"
#include "vessel/wave_grid.h"
#include "vexnal/constants.h"
#include "vexnal/dialog.h"
#include "vexnal/report_text.h"
#include "vexnal/units_labels.h"


// The upper bound of 10 goes with the eleven names, so a new name needs both changed. Codes 7 and
// 8 share one text, and RANOT leaves out the requested wave height for just those two.
std::string spectrum_type_name(int code) {
  static const char* const kNames[] = {"Marvane default swell",
                                       "Standard Pierson-Moskowitz",
                                       "Mean JONSWAP",
                                       "Sharp JONSWAP",
                                       "Squat JONSWAP",
                                       "General JONSWAP",
                                       "Bretschneider",
                                       "User-defined",
                                       "User-defined",
                                       "Ochi",
                                       "TMA Shallow Water"};
  if (code < 0 || code > 10) return "Unknown";
  return kNames[code];
}

namespace {

struct MotionRow {
  std::string label;
  float x1, x2;  // RMS value and RMS rate
};

// Passes the label's own length along, so callers need not pad their texts.
void dotted(std::string_view label, float value, int unit_code, int unit) {
  ONELIN(label, static_cast<int>(label.size()), value, UNITS, unit_code, unit);
}

// gap is the text between the words: a blank gives 'Swell Spectral Type', while ' #2 ' marks the
// second swell. Heights use unit code nunts + 7, so they follow the chosen unit system.
void swell_block(const char* gap, int type, float requested, float calculated, float heading, float period,
                 int nunts, int unit) {
  LINES(unit, 1);
  qio::fwrite(unit, "(5X,'Swell',A,'Spectral Type -- ',A,'; Long-crested seas')", {gap, spectrum_type_name(type)});
  LINES(unit, 1);
  dotted("Requested Significant swell height", requested, nunts + 7, unit);
  dotted("Calculated Significant swell height", calculated, nunts + 7, unit);
  dotted("Swell direction", heading, 2, unit);
  dotted("Swell period", period, 16, unit);
}

}  // namespace

void RANOT(int ILINE, int IOUNIT, std::string_view LOWOFF, bool LSNAP, const float* VESLOC, int SIGSEL) {
  TPCM& c = tpcm();
  const EndcomRecord& E = endcom();
  const LincomRecord& L = LINCOM;
  const int u = IOUNIT;
  // The load arrays count levels from zero: one sigma is place 0, two sigma place 1 and the storm
  // extreme place 2.
  const int ks = SIGSEL - 1;

  const std::string NUMSIG = c.ONETWO == 1 ? "One" : "Two";
  const float SIGFAC = c.ONETWO == 1 ? 1.0f : 2.0f;
  const std::string crest = c.LSPRED == 0 ? "; Long-crested seas" : "; Short-crested seas";
  // Character 65 is 'A', so type 1 prints as A and type 3 as C.
  const std::string letter(1, static_cast<char>(64 + L.ITYP));
  const std::string load = UNITS(c.NUNTS);
  const std::string len = UNITS(c.NUNTS + 7);

  const bool tow = c.SIMTYP == 10;
  const bool hawser = c.SIMTYP == 13 && c.IARCO() == 1 && ILINE == c.HAWSLN;
  // Decides whether barge or tanker rows and the relative motion are printed. A tow with a nonzero
  // IANC still gets the tug and barge names on its load rows, but no barge motion rows.
  const bool two_body = (tow && c.IANC() == 0) || hawser;
  std::string lab[6];
  if (tow) {
    lab[0] = "Tug-end tangential", lab[1] = "Tug-end normal", lab[2] = "Barge-end tangential";
    lab[3] = "Barge-end normal", lab[4] = "Tug-end loads", lab[5] = "Barge-end loads";
  } else if (hawser) {
    lab[0] = "Buoy-end tangential", lab[1] = "Buoy-end normal", lab[2] = "Tanker-end tangential";
    lab[3] = "Tanker-end normal", lab[4] = "Buoy-end loads", lab[5] = "Tanker-end loads";
  } else {
    lab[0] = "Fairlead tangential", lab[1] = "Fairlead normal", lab[2] = "Anchor tangential";
    lab[3] = "Anchor normal", lab[4] = "Fairlead loads", lab[5] = "Anchor loads";
  }
  // These rows serve twice: scaled by SIGFAC in the characteristic table and by PKFAC in the
  // extreme table. The zero-upcrossing period uses the unscaled pair, since a common factor would
  // cancel: 1.5 with a rate of 0.9 gives 2 pi times 1.5 over 0.9, about 10.5 s.
  std::vector<MotionRow> rows = {{lab[0], E.TGTAN1, E.TGTAN2}, {lab[1], E.TGNRM1, E.TGNRM2}};
  if (two_body) {
    rows.push_back({lab[2], E.BGTAN1, E.BGTAN2});
    rows.push_back({lab[3], E.BGNRM1, E.BGNRM2});
    rows.push_back({"Relative tangential", E.RLTAN1, E.RLTAN2});
    rows.push_back({"Relative normal", E.RLNRM1, E.RLNRM2});
  }

  PAGE(u, c.EDUNIT, 1, 99);
  qio::fwrite(u, "(2X,'********     X. Wave-Frequency Motion/Load',' Statistical Summaries    ********')", {});
  LINES(u, 2);
  qio::fwrite(u, "(' ++> NOTE:  Wave-frequency motions/loads computed at')", {});
  qio::fwrite(u, "(12X,A)", {LOWOFF});
  LINES(u, 1);
  if (c.QSFLAG2 != 0) {
    qio::fwrite(u, "(' ++> NOTE:  Wave-frequency loads computed according to the')", {});
    qio::fwrite(u, "(12X,'2-dimensional API quasi-static procedure')", {});
    LINES(u, 2);
  }
  // VESLOC is read only in this branch, with its third value turned from radians into degrees.
  // RANLIN passes false, so its pages do not show the position.
  if (LSNAP) {
    qio::fwrite(u, "(16X,'(Gx,Gy,Yaw) = (',F9.2,',',F9.2,',',F9.2,')')",
                {VESLOC[0], VESLOC[1], VESLOC[2] * kDegPerRad});
    LINES(u, 2);
  }
  LINES(u, 1);
  qio::fwrite(u, "(5X,'----  Wave Characteristics  ----')", {});
  LINES(u, 1);
  // The sea block and the two swell blocks are independent of each other, so a case with swell
  // alone prints no wave spectrum lines.
  if (c.LRANDM != 0) {
    qio::fwrite(u, "(5X,'Wave Spectral Type -- ',A,A)", {spectrum_type_name(c.WAVTYP), crest});
    LINES(u, 1);
    if (c.LSPRED != 0) dotted("Power of Cosine in spreading factor", c.COSEXP, 99, u);
    // A user-defined spectrum has no requested height to show; the calculated height on the next
    // line is printed for all types.
    if (c.WAVTYP != 7 && c.WAVTYP != 8) dotted("Requested Significant wave height", c.SWHT[0], c.NUNTS + 7, u);
    dotted("Calculated Significant wave height", E.CWVHT, c.NUNTS + 7, u);
    dotted("Spectrum peak period", E.TPEAK, 16, u);
    // The wind speed follows from the peak period alone: with G 9.81 and 10 s it is 0.1412 times
    // 98.1, about 13.9.
    dotted("Spectrum characteristic wind speed", 0.1412f * wavcom().G * E.TPEAK, c.NUNTS + 14, u);
    dotted("Direction of maximum seas", c.SEAHDG[0], 2, u);
  }
  if (c.LSWELL != 0) swell_block(" ", c.SWLTYP, c.SWELHT, E.CSWLHT, c.SWLHDG, c.SWELPD, c.NUNTS, u);
  if (c.LSWEL2 != 0) swell_block(" #2 ", c.SWLTYP2, c.SWELHT2, E.CSWLHT2, c.SWLHDG2, c.SWELPD2, c.NUNTS, u);

  // A tow prints a blank line here in place of the leg number and line type.
  if (!tow) {
    LINES(u, 1);
    qio::fwrite(u, "(' >>> Mooring leg # ',I2+,': Line Type ',A1,' of ',I1+,' Type(s);')", {ILINE, letter, c.NTYP});
  } else {
    qio::write_line(u, " ");
  }
  // TPTEN0 is the mean top tension that mean_state left in LINCOM, so it belongs to the line
  // handled last.
  qio::fwrite(u, "('     Quasi-static load at indicated LF offset:',F12.2,1X,A5)",
              {static_cast<float>(L.TPTEN0), qio::left_field(load, 5)});

  LINES(u, 1);
  qio::fwrite(u, "(17X,'+++  Wave-Frequency Characteristic Motions/Loads Summary  +++')", {});
  LINES(u, 1);
  qio::fwrite(u, "(30X,A3,'-Sigma',8X,A3,'-Sigma',12X,'Zero')", {NUMSIG, NUMSIG});
  qio::fwrite(u, "(3X,'<Endpoint WF Motions:>     variati','on          rate              Upcross')", {});
  qio::fwrite(u, "(67X,'Period')", {});
  qio::fwrite(u, "(T33,'(',A2,')           (',A2,'/sec)             (sec)')",
              {qio::left_field(len, 2), qio::left_field(len, 2)});
  LINES(u, 1);
  // A motion with no energy (no RMS value and no rate, as with square-law
  // driving forces alone and no drag) has the zero-up-crossing period of an
  // empty spectrum, 0, as the summaries print it; a value without a rate
  // keeps its non-finite period.
  for (const MotionRow& r : rows)
    qio::fwrite(u, "(4X,A23,F10.2,F17.2,F19.2)",
                {qio::left_field(r.label, 23), SIGFAC * r.x1, SIGFAC * r.x2,
                 r.x1 == 0.0f && r.x2 == 0.0f ? 0.0f : kTwoPi * r.x1 / r.x2});

  // The three heading helpers and the row helper are shared by both load tables below, so a change
  // of column position moves the two tables together.
  const auto load_heading = [&] {
    LINES(u, 1);
    qio::fwrite(u, "('   <Endpoint WF Loads:>',T31,'LF value PLUS',T58,'LF value MINUS')", {});
  };
  const auto unit_line = [&] {
    qio::fwrite(u, "(T34,'(',A5,')',T61,'(',A5,')')", {qio::left_field(load, 5), qio::left_field(load, 5)});
    LINES(u, 1);
  };
  const auto load_row = [&](const std::string& label, float a, float b) {
    qio::fwrite(u, "(4X,A20,T29,F12.2,T56,F12.2)", {qio::left_field(label, 20), a, b});
  };
  // Uses the top-end label in both tables; no quasi-static row is printed for the lower end.
  const auto quasi_static = [&](float a, float b) {
    LINES(u, 1);
    qio::fwrite(u, "(4X,'<Quasi-static> fairlead loads at combined LF + WF offset:')", {});
    LINES(u, 1);
    load_row(lab[4], a, b);
  };

  load_heading();
  qio::fwrite(u, "(T27,A3,'-sigma WF variation',T54,A3,'-sigma WF variation')", {NUMSIG, NUMSIG});
  unit_line();
  // Takes the characteristic level chosen by SIGSEL: the first column is the upward extreme and
  // the second the downward one.
  load_row(lab[4], E.TEXMX[ks], E.TEXMN[ks]);
  load_row(lab[5], E.BEXMX[ks], E.BEXMN[ks]);
  quasi_static(E.TEXMXSTAT[ks], E.TEXMNSTAT[ks]);

  LINES(u, 1);
  qio::fwrite(u, "(4X,'+++  Most Probable Extreme Wave-Frequency Motions/Loads','  +++')", {});
  LINES(u, 1);
  qio::fwrite(u, "(16X,' >>> Storm duration: ',F6.2+,' hrs. <<<')",
              {qio::Item::shown(c.DURATN, finding::kStormDuration)});
  LINES(u, 1);
  qio::fwrite(u, "(7X,'<Endpoint WF motion variations:>',T50,'Most Probable')", {});
  qio::fwrite(u, "(T47,'Extreme WF Variation')", {});
  LINES(u, 1);
  // PKFAC was saved by RANLIN at level 3. With a factor of 3.73, an RMS motion of 1.5 prints as
  // about 5.6.
  for (const MotionRow& r : rows) dotted(r.label, E.PKFAC * r.x1, c.NUNTS + 7, u);

  load_heading();
  qio::fwrite(u, "(T28,'Extreme WF variation',T55,'Extreme WF variation')", {});
  unit_line();
  // Place 2 is level 3, the most probable storm extreme, whatever SIGSEL is. RANLIN calls here
  // only after that level has been stored.
  load_row(lab[4], E.TEXMX[2], E.TEXMN[2]);
  load_row(lab[5], E.BEXMX[2], E.BEXMN[2]);
  quasi_static(E.TEXMXSTAT[2], E.TEXMNSTAT[2]);

  // A negative answer makes RANLIN compute level 3 again and reprint this page. On other units
  // there is no pause and LBACK keeps the value it had.
  if (u == c.EDUNIT) PRSRET(c.EDUNIT, 5, c.LBACK);
}
