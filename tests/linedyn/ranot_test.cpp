// Section X, the wave-frequency statistical summary page of one line: golden
// pages built column by column from the page layout, for an ordinary line, a
// tow line and a CALM-buoy hawser, and the sigma, spectrum and field rules.
#include "linedyn/ranot.h"

#include <gtest/gtest.h>

#include "report_pages_fixture.h"

namespace {

using rpt::ReportPagesTest;
using rpt::dotted;
using rpt::pad;
using rpt::rj;
using rpt::sp;

// Checks the printed wave-frequency summary page text line by line. SetUp fills the shared records
// with a baseline sea, line and set of results; a test then changes the few fields that steer the
// branch it checks, and page() runs RANOT into a report file and hands back its lines. The first
// test pins the whole page; the others address single lines by zero-based index, so a line added
// or dropped higher up shifts the indices below it. Record changes stay in force between page()
// calls within one test.
class RanotTest : public ReportPagesTest {
 protected:
  // The base SetUp comes first because it resets the case, table, load and line-end records;
  // values assigned before it would be lost.
  void SetUp() override {
    ReportPagesTest::SetUp();
    TPCM& c = tpcm();
    c.SIMTYP = 14;
    c.ONETWO = 1;
    c.LRANDM = 1;
    c.WAVTYP = 1;
    c.LSPRED = 0;
    c.SWHT[0] = 10.0f;
    c.SEAHDG[0] = 45.0f;
    c.NTYP = 3;
    c.DURATN = 3.0f;
    LINCOM.ITYP = 2;
    LINCOM.TPTEN0 = 123.45;
    EndcomRecord& e = endcom();
    // In these names the suffix 1 is the variation and 2 its rate. The pairs give distinct
    // periods: 2 pi x 1.5 / 0.75 = 12.57 s at the first end, 2 pi x 2.0 / 0.5 = 25.13 s at the
    // second, so swapped ends show up in the page.
    e.TGTAN1 = 1.5f, e.TGTAN2 = 0.75f, e.TGNRM1 = 0.5f, e.TGNRM2 = 0.25f;
    e.BGTAN1 = 2.0f, e.BGTAN2 = 0.5f, e.BGNRM1 = 1.0f, e.BGNRM2 = 1.0f;
    e.RLTAN1 = 3.0f, e.RLTAN2 = 3.0f, e.RLNRM1 = 0.25f, e.RLNRM2 = 0.125f;
    e.CWVHT = 9.8f, e.TPEAK = 12.0f, e.PKFAC = 3.5f;
    // One row per load level. The columns are first-end PLUS and MINUS, second-end PLUS and MINUS,
    // then the quasi-static PLUS and MINUS. SIGSEL picks row 0 or 1 for the sigma block (1 gives
    // 200, 2 gives 400), while row 2 feeds the extreme block.
    const float lv[3][6] = {{200, 50, 180, 40, 190, 60}, {400, 25, 360, 20, 380, 30}, {300, 10, 280, 5, 290, 20}};
    for (int k = 0; k < 3; ++k) {
      e.TEXMX[k] = lv[k][0], e.TEXMN[k] = lv[k][1], e.BEXMX[k] = lv[k][2], e.BEXMN[k] = lv[k][3];
      e.TEXMXSTAT[k] = lv[k][4], e.TEXMNSTAT[k] = lv[k][5];
    }
  }
  // Can be called repeatedly in one test: report_lines() closes unit 1, so the next call can open
  // the report again for writing and read back just its own page. The position in loc reaches the
  // page when snap is true.
  std::vector<std::string> page(int line, int sigsel = 1, bool snap = false) {
    open_report();
    const float loc[3] = {12.5f, -3.25f, 0.1f};
    RANOT(line, 1, "each line's mean low-frequency offset", snap, loc, sigsel);
    return report_lines();
  }
  // The columns end at 27, 37, 54 and 73. pad cuts a label longer than its field, but rj leaves a
  // long value whole, which would push the rest of the row right.
  static std::string motion(const std::string& lab, const char* v, const char* r, const char* p) {
    return sp(4) + pad(lab, 23) + rj(v, 10) + rj(r, 17) + rj(p, 19);
  }
  // The two values end in columns 40 and 67. The label is padded twice, to 20 and then to 28 with
  // its indent, following the two steps of the layout.
  static std::string loadrow(const std::string& lab, const char* a, const char* b) {
    return pad(sp(4) + pad(lab, 20), 28) + rj(a, 12) + sp(15) + rj(b, 12);
  }
};

// These three lines are shared by the sigma and the extreme load blocks, so a change here alters
// both expectations.
const std::string kLoadHead = pad("   <Endpoint WF Loads:>", 30) + pad("LF value PLUS", 27) + "LF value MINUS";
const std::string kUnitLine = sp(33) + pad("(k.lbs)", 27) + "(k.lbs)";
const std::string kQs = "    <Quasi-static> fairlead loads at combined LF + WF offset:";

TEST_F(RanotTest, OrdinaryLinePage) {
  // The indices used by the other tests count from this list: the leg line is 18, the first motion
  // row 28 and the first load row 35. The wind speed follows from the fixture's G: 0.1412 x 32.152
  // x 12 = 54.48.
  const std::vector<std::string> expected = {
      "\f",
      "  ********     X. Wave-Frequency Motion/Load Statistical Summaries    ********",
      "",
      "",
      " ++> NOTE:  Wave-frequency motions/loads computed at",
      "            each line's mean low-frequency offset",
      "",
      "",
      "     ----  Wave Characteristics  ----",
      "",
      "     Wave Spectral Type -- Standard Pierson-Moskowitz; Long-crested seas",
      "",
      dotted("Requested Significant wave height", "10.00", "ft"),
      dotted("Calculated Significant wave height", "9.80", "ft"),
      dotted("Spectrum peak period", "12.00", "seconds"),
      dotted("Spectrum characteristic wind speed", "54.48", "feet/sec"),  // 0.1412 g Tp
      dotted("Direction of maximum seas", "45.00", "degrees"),
      "",
      " >>> Mooring leg #  5: Line Type B of 3 Type(s);",
      "     Quasi-static load at indicated LF offset:      123.45 k.lbs",
      "",
      "                 +++  Wave-Frequency Characteristic Motions/Loads Summary  +++",
      "",
      sp(30) + "One-Sigma" + sp(8) + "One-Sigma" + sp(12) + "Zero",
      "   <Endpoint WF Motions:>     variation          rate              Upcross",
      sp(67) + "Period",
      sp(32) + "(ft)           (ft/sec)             (sec)",
      "",
      motion("Fairlead tangential", "1.50", "0.75", "12.57"),  // 2 pi 1.5 / 0.75
      motion("Fairlead normal", "0.50", "0.25", "12.57"),
      "",
      kLoadHead,
      sp(26) + pad("One-sigma WF variation", 27) + "One-sigma WF variation",
      kUnitLine,
      "",
      loadrow("Fairlead loads", "200.00", "50.00"),
      loadrow("Anchor loads", "180.00", "40.00"),
      "",
      kQs,
      "",
      loadrow("Fairlead loads", "190.00", "60.00"),
      "",
      "    +++  Most Probable Extreme Wave-Frequency Motions/Loads  +++",
      "",
      "                 >>> Storm duration:   3.00 hrs. <<<",
      "",
      pad("       <Endpoint WF motion variations:>", 49) + "Most Probable",
      sp(46) + "Extreme WF Variation",
      "",
      dotted("Fairlead tangential", "5.25", "ft"),  // 3.5 x 1.5
      dotted("Fairlead normal", "1.75", "ft"),
      "",
      kLoadHead,
      sp(27) + pad("Extreme WF variation", 27) + "Extreme WF variation",
      kUnitLine,
      "",
      loadrow("Fairlead loads", "300.00", "10.00"),
      loadrow("Anchor loads", "280.00", "5.00"),
      "",
      kQs,
      "",
      loadrow("Fairlead loads", "290.00", "20.00"),
  };
  EXPECT_EQ(page(5), expected);
  EXPECT_EQ(screen(), "");  // a report file: no pause
}

TEST_F(RanotTest, TowLineWithoutAnchorHasSixMotionRowsAndNoLegLine) {
  TPCM& c = tpcm();
  c.SIMTYP = 10;
  c.IANC() = 0;
  const auto p = page(1);
  // The leg line is absent, and the line before the quasi-static load holds one blank, not an
  // empty string.
  EXPECT_EQ(p[17], " ");
  EXPECT_EQ(p[18].substr(0, 46), "     Quasi-static load at indicated LF offset:");
  // Rows begin at 27 rather than 28 because the leg line is gone. The period comes from the
  // unrounded rate: 2 pi x 0.25 / 0.125 = 12.57, whereas the printed 0.13 would give 12.08.
  const std::vector<std::string> rows(p.begin() + 27, p.begin() + 33);
  const std::vector<std::string> expected = {
      motion("Tug-end tangential", "1.50", "0.75", "12.57"),   motion("Tug-end normal", "0.50", "0.25", "12.57"),
      motion("Barge-end tangential", "2.00", "0.50", "25.13"), motion("Barge-end normal", "1.00", "1.00", "6.28"),
      motion("Relative tangential", "3.00", "3.00", "6.28"),   motion("Relative normal", "0.25", "0.13", "12.57")};
  EXPECT_EQ(rows, expected);
  EXPECT_EQ(p[38], loadrow("Tug-end loads", "200.00", "50.00"));
  EXPECT_EQ(p[39], loadrow("Barge-end loads", "180.00", "40.00"));
  // Six extreme motion lines, PKFAC x RMS.
  EXPECT_EQ(p[54], dotted("Barge-end tangential", "7.00", "ft"));
  // 3.5 x 0.25 = 0.875 prints as 0.88; the blank line after it proves the block stops at six rows.
  EXPECT_EQ(p[57], dotted("Relative normal", "0.88", "ft"));
  EXPECT_EQ(p[58], "");
}

// With the anchor flag set the four barge-end and relative motion rows go, so the second load row
// moves up from 39 to 35, yet it keeps its barge-end label.
TEST_F(RanotTest, TowLineWithAnchorKeepsTugLabelsButTwoRows) {
  TPCM& c = tpcm();
  c.SIMTYP = 10;
  c.IANC() = 1;
  const auto p = page(1);
  EXPECT_EQ(p[27], motion("Tug-end tangential", "1.50", "0.75", "12.57"));
  EXPECT_EQ(p[29], "");
  EXPECT_EQ(p[35], loadrow("Barge-end loads", "180.00", "40.00"));
}

TEST_F(RanotTest, CalmBuoyHawserGetsBuoyAndTankerLabels) {
  TPCM& c = tpcm();
  c.SIMTYP = 13;
  c.IARCO() = 1;
  // The hawser labels depend on the line number matching HAWSLN, so page(4) gets them and page(2)
  // below does not. Unlike the tow line, the leg line stays, and motions start at 28.
  c.HAWSLN = 4;
  auto p = page(4);
  EXPECT_EQ(p[28], motion("Buoy-end tangential", "1.50", "0.75", "12.57"));
  EXPECT_EQ(p[30], motion("Tanker-end tangential", "2.00", "0.50", "25.13"));
  EXPECT_EQ(p[33], motion("Relative normal", "0.25", "0.13", "12.57"));
  EXPECT_EQ(p[40], loadrow("Tanker-end loads", "180.00", "40.00"));
  // Any other line of the case is an ordinary line.
  p = page(2);
  EXPECT_EQ(p[28], motion("Fairlead tangential", "1.50", "0.75", "12.57"));
  EXPECT_EQ(p[30], "");
}

TEST_F(RanotTest, SigmaWordAndFactorFollowOneTwo) {
  struct Case {
    int onetwo;
    const char* word;
    const char* value;
  };
  // A ONETWO of 1 means one sigma; 0 and 2 both give two.
  for (const Case& k : {Case{1, "One", "1.50"}, Case{0, "Two", "3.00"}, Case{2, "Two", "3.00"}}) {
    tpcm().ONETWO = k.onetwo;
    const auto p = page(5, 2);
    const std::string w = k.word;
    EXPECT_EQ(p[23], sp(30) + w + "-Sigma" + sp(8) + w + "-Sigma" + sp(12) + "Zero") << k.onetwo;
    // Variation and rate are both doubled, so the factor cancels in the period: 2 pi x 3.00 / 1.50
    // is still 12.57.
    EXPECT_EQ(p[28], motion("Fairlead tangential", k.value, k.onetwo == 1 ? "0.75" : "1.50", "12.57"));
    EXPECT_EQ(p[32], sp(26) + pad(w + "-sigma WF variation", 27) + w + "-sigma WF variation");
    // Loads at level SIGSEL = 2.
    EXPECT_EQ(p[35], loadrow("Fairlead loads", "400.00", "25.00"));
  }
}

// Without the requested height, the calculated one moves up from index 13 to 12. Type 11 shows the
// fallback name for a number outside the known list.
TEST_F(RanotTest, UserDefinedSeaHasNoRequestedHeight) {
  tpcm().WAVTYP = 7;
  const auto p = page(5);
  EXPECT_EQ(p[10], "     Wave Spectral Type -- User-defined; Long-crested seas");
  EXPECT_EQ(p[12], dotted("Calculated Significant wave height", "9.80", "ft"));
  tpcm().WAVTYP = 11;
  EXPECT_EQ(page(5)[10], "     Wave Spectral Type -- Unknown; Long-crested seas");
}

TEST_F(RanotTest, ShortCrestedSeaAndSwellsAndSnapshotPosition) {
  TPCM& c = tpcm();
  c.LSPRED = 1;
  c.COSEXP = 2.0f;
  // With LRANDM at 0 the wave spectrum lines vanish although SWHT and WAVTYP stay set, leaving the
  // heading and the swells. The swells also stay long-crested despite LSPRED.
  c.LRANDM = 0;
  c.LSWELL = 1, c.SWLTYP = 0, c.SWELHT = 4.0f, c.SWLHDG = 90.0f, c.SWELPD = 14.0f;
  c.LSWEL2 = 1, c.SWLTYP2 = 2, c.SWELHT2 = 3.0f, c.SWLHDG2 = 180.0f, c.SWELPD2 = 16.0f;
  endcom().CSWLHT = 3.9f, endcom().CSWLHT2 = 2.9f;
  const auto p = page(5, 1, true);
  // Starts at 7, where the snapshot position adds a line after the note.
  const std::vector<std::string> head(p.begin() + 7, p.begin() + 27);
  const std::vector<std::string> expected = {
      "                (Gx,Gy,Yaw) = (    12.50,    -3.25,     5.73)",  // 0.1 rad
      "",
      "",
      "",
      "     ----  Wave Characteristics  ----",
      "",
      "",
      "     Swell Spectral Type -- Marvane default swell; Long-crested seas",
      "",
      dotted("Requested Significant swell height", "4.00", "ft"),
      dotted("Calculated Significant swell height", "3.90", "ft"),
      dotted("Swell direction", "90.00", "degrees"),
      dotted("Swell period", "14.00", "seconds"),
      "",
      "     Swell #2 Spectral Type -- Mean JONSWAP; Long-crested seas",
      "",
      dotted("Requested Significant swell height", "3.00", "ft"),
      dotted("Calculated Significant swell height", "2.90", "ft"),
      dotted("Swell direction", "180.00", "degrees"),
      dotted("Swell period", "16.00", "seconds"),
  };
  EXPECT_EQ(head, expected);
  // Turning the random sea back on brings out the spreading: the cosine power now takes index 12,
  // ahead of the wave heights.
  c.LRANDM = 1;
  const auto q = page(5);
  EXPECT_EQ(q[10], "     Wave Spectral Type -- Standard Pierson-Moskowitz; Short-crested seas");
  EXPECT_EQ(q[12], dotted("Power of Cosine in spreading factor", "2.00", ""));
}

TEST_F(RanotTest, WideFieldsAndLettersPastZ) {
  TPCM& c = tpcm();
  c.NTYP = 12;
  // Letters count on from A in character order: 27 is 26 places past A, which is the bracket after
  // Z.
  LINCOM.ITYP = 27;
  c.QSFLAG2 = 1;
  const auto p = page(100);
  // The extra note pushes the leg line from index 18 to 22.
  EXPECT_EQ(p[7], " ++> NOTE:  Wave-frequency loads computed according to the");
  EXPECT_EQ(p[8], "            2-dimensional API quasi-static procedure");
  // Leg and type counts past their plain fields widen them.
  EXPECT_EQ(p[22], " >>> Mooring leg # 100: Line Type [ of 12 Type(s);");
}

TEST_F(RanotTest, ScreenPagePausesAndLeavesTheAnswer) {
  TPCM& c = tpcm();
  c.EDUNIT = 6;
  // The answer has to be queued before the call, since a page on the screen unit stops to read it
  // and leaves it in LBACK.
  answers("-1\n");
  const float loc[3] = {0, 0, 0};
  RANOT(5, 6, "x", false, loc, 1);
  EXPECT_EQ(c.LBACK, -1);
  // A marker different from the earlier answer, so that a file page which read or reset LBACK
  // would be noticed.
  c.LBACK = 7;
  open_report();
  RANOT(5, 1, "x", false, loc, 1);
  EXPECT_EQ(c.LBACK, 7);
}

}  // namespace

namespace {

TEST_F(RanotTest, ZeroRateGivesANonFinitePeriod) {
  // The variation stays at 1.5, so the period is a nonzero number over zero and prints as
  // Infinity.
  endcom().TGTAN2 = 0.0f;
  const auto p = page(5);
  EXPECT_EQ(p[28], sp(4) + pad("Fairlead tangential", 23) + rj("1.50", 10) + rj("0.00", 17) + rj("Infinity", 19));
}

// A motion with no energy at all: the zero-up-crossing period of an empty
// spectrum, 0, not 0/0.
TEST_F(RanotTest, MotionWithoutEnergyHasAZeroPeriod) {
  endcom().TGTAN1 = 0.0f;
  // The rate must be zeroed too: with 0.75 left in place, plain division would already give 0 and
  // the empty-spectrum case would go untested.
  endcom().TGTAN2 = 0.0f;
  const auto p = page(5);
  EXPECT_EQ(p[28], sp(4) + pad("Fairlead tangential", 23) + rj("0.00", 10) + rj("0.00", 17) + rj("0.00", 19));
}

}  // namespace
