// A small tension-leg case whose shared records hold the results of a run,
// for the spreadsheet summary tests, and readers of the summary's rows.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/equilibrium.h"
#include "export/spreadsheet/wrtxcl.h"
#include "linedyn/line_dynamics.h"
#include "linedyn/run_context.h"
#include "linestatics/line_tables.h"
#include "lowfreq/energy.h"
#include "session/case_record.h"
#include "support/console_fixture.h"
#include "support/crlf.h"
#include "vessel/motion_stats.h"
#include "vessel/wave_grid.h"

namespace xcltest {

inline constexpr float kTwoPi = 6.2831855f;

// Right-justifies a cell text in 12 columns.
inline std::string cell(const std::string& s) { return std::string(s.size() < 12 ? 12 - s.size() : 0, ' ') + s; }

// A summary row as the file holds it: a blank, the label, a tab before each
// cell (and one more tab at the end of a fairlead row).
inline std::string row(const std::string& label, const std::vector<std::string>& cells, bool tab_ended = false) {
  std::string r = " " + label;
  for (const std::string& c : cells) r += "\t" + cell(c);
  if (tab_ended) r += "\t";
  return r + "\n";
}

// The lines of a text (CR LF or LF ends removed).
inline std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  std::string l;
  while (std::getline(in, l)) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    out.push_back(l);
  }
  return out;
}

// The twelve values of row `label` in pass `pass` (1-based) of a summary.
inline std::vector<double> values(const std::string& text, const std::string& label, int pass) {
  int seen = 0;
  for (const std::string& l : lines_of(text)) {
    if (l.rfind(" :: Line peak load", 0) == 0) ++seen;
    if (seen != pass) continue;
    if (l.rfind(" " + label + "\t", 0) != 0) continue;
    std::vector<double> v;
    std::istringstream in(l.substr(label.size() + 2));
    std::string c;
    while (std::getline(in, c, '\t')) v.push_back(std::strtod(c.c_str(), nullptr));
    return v;
  }
  ADD_FAILURE() << "no row " << label << " in pass " << pass;
  return std::vector<double>(12, 0.0);
}

class SummaryTest : public qtest::ConsoleTest {
 protected:
  void SetUp() override {
    ConsoleTest::SetUp();
    reset_all();
    sample_case();
  }
  void TearDown() override {
    reset_all();
    ConsoleTest::TearDown();
  }
  static void reset_all() {
    reset_case_record();
    reset_line_loads();
    reset_motion_stats();
    reset_wave_grid();
    reset_equilibrium();
    reset_energy();
    reset_line_tables();
    reset_catenary_dynamics();
    ldyn::reset_line_dynamics_run();
  }

  // The sample: a tension-leg platform (legacy roll and pitch) with one
  // tendon, a wind sea, the upper-bound rule; every rate RMS is 2 pi so that
  // a zero-up-crossing period equals its RMS.
  static void sample_case() {
    TPCM& t = tpcm();
    t.SIMTYP = 14;
    t.IUNIT = 1;
    t.EDUNIT = 6;
    t.NUNTS = 1;
    t.LBOUND = 1;
    t.ONETWO = 0;
    t.DURATN = 3.0f;
    t.VERNO = 6.8f;
    qrec::set_text(t.CID1, "TLP summary test");
    qrec::set_text(t.CID2, "second line");
    t.LRANDM = 1;
    t.LEGTLP = 1;
    t.DWATR = 1025.0f;
    t.AWPEST() = 400.0f;
    t.HEELDG() = 0.5f;
    t.NLIN = 1;
    t.NTYP = 1;
    t.NLINE[0] = 1;
    t.NELEM[0] = 1;
    t.NDYNEV = 1;
    t.IDYNEV[0] = 1;
    LINCOM.LINEID[0] = 1;

    WavcomRecord& w = wavcom();
    w.GAUSFK = 3.0f;
    w.G = 9.8f;
    w.SWH = 4.0f;
    w.WKPK = 0.1f;

    EquilbRecord& e = equilb();
    e.XCGVAR = 3.0f;
    e.YCGVAR = 4.0f;
    e.ZCGVAR = -1.0f;
    e.DZDRPUL = 0.75f;

    // Envelope: every turnaround point at (3, 4), set down 0.2, except the
    // storm-level x extremes at x = 5 and x = 1.
    OutcomRecord& o = outcom();
    for (auto* tab : {&o.GXMAXQ, &o.GXMINQ, &o.GYMAXQ, &o.GYMINQ})
      for (int k = 0; k < 3; ++k) {
        (*tab)[k][0] = 3.0f;
        (*tab)[k][1] = 4.0f;
        (*tab)[k][3] = -0.2f;
      }
    o.GXMAXQ[2][0] = 5.0f;
    o.GXMINQ[2][0] = 1.0f;

    PascomRecord& p = pascom();
    for (float* rate : {&p.WXGRMSDOT, &p.WYGRMSDOT, &p.WHVRMSDOT, &p.WSGRMSDOT, &p.WSWRMSDOT, &p.GWSIG1DOT,
                        &p.GWSIG2DOT, &p.WMOONRMSDOT, &p.ACXDOT1, &p.ACYDOT1, &p.ACZDOT1, &p.ACXDOT2, &p.ACYDOT2,
                        &p.ACZDOT2, &p.FLD_RAT[0]})
      *rate = kTwoPi;
    for (float& r : p.VES_RAT_RMS) r = kTwoPi;
    p.WXGRMS = 1.0f;
    p.VZBANDW = 0.1234f;
    p.VZTPEAK = 12.5f;
    p.VES_MOT_RMS[3] = 0.01f;
    p.GWSIG1 = 0.5f;
    p.BOW_Z_VAR = 0.25f;
    p.GWSIG1_X = 0.1f;
    p.ACZRMS1 = 0.2f;
    p.FLD_RMS[0] = 0.5f;

    // Snapshot loads: Fx 10 about the mean, 14 and 6 at the storm x
    // turnarounds, WF amplitudes at snapshots 1 and 9; Fz -50 everywhere.
    for (int s = 0; s < 13; ++s) {
      o.LFVARR[s][0] = 10.0f;
      o.LFVARR[s][2] = -50.0f;
    }
    o.LFVARR[0][0] = 14.0f;
    o.LFVARR[2][0] = 6.0f;
    o.WFVARR[0][2][0] = 2.0f;
    o.WFVARR[8][0][0] = 1.0f;
    o.WFVARR[8][1][0] = 2.0f;
    o.FXMEAN() = 10.0f;
    o.FZMEAN() = -50.0f;
    o.FZMEN0 = -45.0f;

    // The tendon's tensions.
    o.TMEAN[0] = 100.0f;
    const float tq[3][2] = {{103, 98}, {106, 92}, {112, 90}};
    for (int j = 1; j <= 3; ++j)
      for (int s = 1; s <= 2; ++s) outcom_at(o.TQSRAN, 1, j, s) = tq[j - 1][s - 1];
    outcom_at(o.HFLNLD, 1, 2, 1, 1) = 2.0f;
    outcom_at(o.HFLNLD, 1, 2, 2, 1) = 4.0f;
    outcom_at(o.HFLNLD, 1, 3, 3, 1) = 5.0f;
    outcom_at(o.HFLNLD, 1, 3, 3, 2) = 4.0f;
    outcom_at(o.HFLNLD, 1, 3, 2, 1) = 3.0f;
    outcom_at(o.HFLNLD, 1, 3, 2, 2) = 2.5f;
    outcom_at(o.HFLNLD, 1, 2, 3, 1) = 7.0f;
    outcom_at(o.HFLNLD, 1, 2, 3, 2) = 6.0f;
  }

  // Runs the export; returns the stop status (-1 when it returned).
  int run() {
    return stop_status([] { WRTXCL(); });
  }
};

// s padded with blanks to n characters.
inline std::string pad(const std::string& s, std::size_t n) { return s + std::string(n - s.size(), ' '); }

// The head of the summary file of the fixture's case.
inline std::string summary_header() {
  const std::string rule = " " + std::string(72, '=') + "\n";
  return rule + " " + pad("TLP summary test", 72) + "\n" + " " + pad("second line", 72) + "\n" +
         " Storm Duration:   3.0 hr\n" + " Software Version: 6.80.00 \n" + rule;
}

}  // namespace xcltest
