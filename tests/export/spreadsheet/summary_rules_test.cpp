// The summary's frame and rows under the case switches: passes and their
// names, header notes, the fairlead rows, the load factor, the origin test,
// the tendon set-down and the relative-motion rows.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "envloads/current_profile.h"
#include "summary_fixture.h"
#include "support/same_files.h"

namespace xcltest {
namespace {

namespace fs = std::filesystem;

int count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
  return n;
}

std::string banner_names(const std::string& text) {
  std::string names;
  for (const std::string& l : lines_of(text)) {
    if (l.rfind(" :: Line peak load calculation treatment ::   ==> ", 0) != 0) continue;
    std::string n = l.substr(50);
    EXPECT_EQ(n.size(), 75u);
    while (!n.empty() && n.back() == ' ') n.pop_back();
    names += n + "|";
  }
  return names;
}

// Passes by the case's rule and sigma choice.
TEST_F(SummaryTest, PassesAndTheirNamesFollowTheRuleAndTheSigmaLevel) {
  struct Case {
    int LBOUND, ONETWO;
    const char* names;
  };
  const Case cases[] = {
      {1, 0, "Marvane \"upper bound\" algorithm|API \"net loads best estimate\" algorithm|"},
      {0, 0,
       "Marvane \"lower bound\" algorithm|API \"net loads best estimate\" algorithm|Marvane \"upper bound\" "
       "algorithm|"},
      {2, 0, "API \"two-sigma LF, peak HF\" algorithm|API \"net loads best estimate\" algorithm|Marvane \"upper "
             "bound\" algorithm|"},
      {2, 1, "API \"one-sigma LF, peak HF\" algorithm|API \"net loads best estimate\" algorithm|Marvane \"upper "
             "bound\" algorithm|"},
      {3, 1, "Marvane \"one-sigma LF, peak HF\" algorithm|API \"net loads best estimate\" algorithm|Marvane "
             "\"upper bound\" algorithm|"},
      {4, 0, "API \"peak LF, two-sigma HF\" algorithm|API \"net loads best estimate\" algorithm|Marvane \"upper "
             "bound\" algorithm|"},
      {4, 3, "API \"peak LF, one-sigma HF\" algorithm|API \"net loads best estimate\" algorithm|Marvane \"upper "
             "bound\" algorithm|"},
  };
  for (const Case& c : cases) {
    tpcm().LBOUND = c.LBOUND;
    tpcm().ONETWO = c.ONETWO;
    ASSERT_EQ(run(), -1);
    EXPECT_EQ(banner_names(qtest::slurp("XCLDAT.qrpt")), c.names) << c.LBOUND << " " << c.ONETWO;
  }
}

// A rule code from a damaged file is reported once and taken as the upper
// bound: two passes, the same rows as rule 1.
TEST_F(SummaryTest, AnUnknownRuleIsReportedAndTakenAsTheUpperBound) {
  ASSERT_EQ(run(), -1);
  const std::string upper = qtest::slurp("XCLDAT.qrpt");
  clear_screen_text();
  tpcm().LBOUND = 7;
  ASSERT_EQ(run(), -1);
  EXPECT_TRUE(qtest::same_bytes("XCLDAT.qrpt", qtest::slurp("XCLDAT.qrpt"), upper));
  EXPECT_EQ(count(screen(), " ++> Warning: unknown line peak load treatment code     7\n"), 1) << screen();
}

TEST_F(SummaryTest, HeaderNotesFollowTheSeaAndTheLineOptions) {
  struct Case {
    int LSWELL, LSWEL2, LRANDM;
    const char* note;
  };
  const std::string swell = " ++> Note: Bandwidth and SpecPeak data lack swell contributions.";
  const std::string second = " ++> Note: Bandwidth and SpecPeak data lack second swell contributions.";
  const Case cases[] = {
      {1, 0, 1, "swell"}, {1, 1, 1, "swell"}, {1, 1, 0, "second"}, {1, 0, 0, ""}, {0, 1, 0, ""}, {0, 0, 1, ""},
  };
  for (const Case& c : cases) {
    TPCM& t = tpcm();
    t.LSWELL = c.LSWELL, t.LSWEL2 = c.LSWEL2, t.LRANDM = c.LRANDM;
    ASSERT_EQ(run(), -1);
    const std::string text = qtest::slurp("XCLDAT.qrpt");
    const std::string want = std::string(c.note) == "swell" ? swell : (std::string(c.note) == "second" ? second : "");
    SCOPED_TRACE(testing::Message() << c.LSWELL << c.LSWEL2 << c.LRANDM);
    EXPECT_EQ(count(text, "Software Version: 6.80.00 \r\n\r\n ++> Note: Bandwidth"), want.empty() ? 0 : 1);
    if (!want.empty()) {
      EXPECT_EQ(count(text, want + "\r\n ===="), 1);
    }
  }
  // The options note; a storm of 100 hours widens its field.
  tpcm().RMSFLG = 1;
  tpcm().GETNODE = 1;
  tpcm().DURATN = 100.0f;
  ASSERT_EQ(run(), -1);
  const std::string text = qtest::slurp("XCLDAT.qrpt");
  EXPECT_EQ(count(text, "\r\n Storm Duration:  100.0 hr\r\n"), 1);
  EXPECT_EQ(count(text,
                  "\r\n\r\n ++> Note: User options \"Spectral estimates for line load WF standard deviations\"\r\n"
                  "           and \"Line loads and motions at element end points\" are presently\r\n"
                  "           incompatible. Please disable one or the other.\r\n ===="),
            1);
}

TEST_F(SummaryTest, AnExcludedLineWritesTwelveZerosAndTheTrailingTab) {
  LINCOM.LINEID[0] = 1025;
  ASSERT_EQ(run(), -1);
  const std::string zeros = row("Fairlead   1", {"0.00", "0.00", "0.00", "0.0000", "0.00", "0.00", "0.00", "0.00",
                                                 "0.00", "0.00", "0.00", "0.00"},
                                true);
  EXPECT_EQ(count(qtest::slurp("XCLDAT.qrpt"), qtest::crlf(zeros)), 2);
}

// Entries of the dynamic-evaluation list that name no line of the case are
// skipped.
TEST_F(SummaryTest, ListEntriesOutsideTheLinesAreSkipped) {
  TPCM& t = tpcm();
  t.NDYNEV = 3;
  t.IDYNEV[0] = 0;
  t.IDYNEV[1] = 1;
  t.IDYNEV[2] = 2;
  ASSERT_EQ(run(), -1);
  const std::string text = qtest::slurp("XCLDAT.qrpt");
  EXPECT_EQ(count(text, " Fairlead "), 2);
  EXPECT_EQ(count(text, " Fairlead   1\t"), 2);
}

// Metric loads in kilonewtons: the load columns scale by 9.8, the bandwidth
// and the two periods do not.
TEST_F(SummaryTest, TheBasinLoadFactorScalesLoadsNotShapeColumns) {
  pascom().VXBANDW = 0.25f;
  pascom().VXTPEAK = 9.0f;
  pascom().WSGRMS = 1.0f;
  ASSERT_EQ(run(), -1);
  const std::string plain = qtest::slurp("XCLDAT.qrpt");
  tpcm().LFBASIN = 1;
  ASSERT_EQ(run(), -1);
  const std::string kn = qtest::slurp("XCLDAT.qrpt");
  for (const char* label : {"VFx", "VFxy", "VFz", "VFz+", "Fairlead   1"}) {
    for (int pass : {1, 2}) {
      const auto a = values(plain, label, pass), b = values(kn, label, pass);
      for (int c = 0; c < 12; ++c) {
        const bool shape = c >= 3 && c <= 5;
        SCOPED_TRACE(testing::Message() << label << " column " << c + 1);
        if (shape)
          EXPECT_EQ(b[c], a[c]);
        else
          EXPECT_NEAR(b[c], 9.8 * a[c], 0.006 * 9.8 + 1e-9);
      }
    }
  }
  EXPECT_EQ(values(kn, "VFx", 1)[3], 0.25);
  EXPECT_EQ(values(kn, "VFx", 1)[5], 1.0);
}

TEST_F(SummaryTest, TheFullVerticalForceNeverShowsANetMaximumAboveZero) {
  OutcomRecord& o = outcom();
  for (int s = 0; s < 13; ++s) o.LFVARR[s][2] = 30.0f;
  o.FZMEAN() = 30.0f;
  o.FZMEN0 = 0.0f;
  o.WFVARR[0][2][2] = 4.0f;
  ASSERT_EQ(run(), -1);
  const std::string text = qtest::slurp("XCLDAT.qrpt");
  const auto vfz = values(text, "VFz", 1), plus = values(text, "VFz+", 1);
  EXPECT_EQ(vfz[10], 34.0);
  EXPECT_EQ(plus[10], 0.0);
  for (int c : {0, 1, 2, 6, 7, 8, 9, 11}) EXPECT_EQ(plus[c], vfz[c]) << c;
}

// Net x and y ranges that both straddle the origin zero the distance and
// resultant minima.
TEST_F(SummaryTest, RangesAroundTheOriginZeroTheResultantMinima) {
  EquilbRecord& e = equilb();
  OutcomRecord& o = outcom();
  e.XCGVAR = 0.5f;
  e.YCGVAR = 0.0f;
  for (auto* tab : {&o.GXMAXQ, &o.GXMINQ, &o.GYMAXQ, &o.GYMINQ})
    for (int k = 0; k < 3; ++k) (*tab)[k][0] = 0.5f, (*tab)[k][1] = 0.0f;
  pascom().WYGRMS = 1.0f;
  ASSERT_EQ(run(), -1);
  const std::string on = qtest::slurp("XCLDAT.qrpt");
  for (int pass : {1, 2}) {
    EXPECT_EQ(values(on, "Gxy", pass)[8], 0.0);
    EXPECT_EQ(values(on, "Gxy", pass)[11], 0.0);
    EXPECT_EQ(values(on, "VFxy", pass)[8], 0.0);
    EXPECT_EQ(values(on, "VFxy", pass)[11], 0.0);
  }
  // Away from the origin the minima come back (the sample: 4.12 and 6.00).
  e.YCGVAR = 4.0f;
  pascom().WYGRMS = 0.0f;
  sample_case();
  ASSERT_EQ(run(), -1);
  const std::string off = qtest::slurp("XCLDAT.qrpt");
  EXPECT_EQ(values(off, "Gxy", 1)[8], 4.12);
  EXPECT_EQ(values(off, "VFxy", 1)[8], 6.0);
}

// A tension-leg platform in current: the tendon set-down enters the first
// pass's "Gz" row only, and the riser flex terms are converted once.
class SetDownTest : public SummaryTest {
 protected:
  void SetUp() override {
    SummaryTest::SetUp();
    TPCM& t = tpcm();
    t.LBOUND = 0;
    t.LCURML = 1, t.LCURNT = 1, t.CURTYP = 1;
    t.DWATR = 1000.0f;
    t.AWPEST() = 100.0f;
    t.NTYP = 2;
    // The tendon (excluded from the drag, so the flex terms stand as given):
    // one element of 100 m, strain 1e-4 per unit tension, stiffness 100.
    LINCOM.LINEID[0] = 1025;
    t.SLEN[0][0] = 100.0f;
    t.ALPHA[0][0][0] = 1.0e-4f;
    t.DRYWT[0][0] = 0.1f;
    LINCOM.DZ_CRNT_FLEX[0] = -0.4f;
    LINCOM.DZ_CRNT_FLEX[1] = 0.3f;
    LINCOM.DTZ_CRNT_FLEX[1] = 0.6f;
    CURPROF = CurprofRecord{};
  }
  void TearDown() override {
    CURPROF = CurprofRecord{};
    SummaryTest::TearDown();
  }
};

TEST_F(SetDownTest, TheFirstPassAloneShowsTheSetDown) {
  ASSERT_EQ(run(), -1);
  const std::string text = qtest::slurp("XCLDAT.qrpt");
  // Waterplane stiffness 0.001 x 1000 x 100 = 100 against the tendon's 100:
  // half of the -0.4 current set-down.
  const auto first = values(text, "Gz", 1);
  EXPECT_EQ(first[0], -1.2);
  EXPECT_EQ(first[7], -0.4);
  EXPECT_EQ(first[8], -0.4);
  EXPECT_EQ(first[10], 1.85);
  EXPECT_EQ(first[11], -2.65);
  for (int pass : {2, 3}) {
    const auto later = values(text, "Gz", pass);
    EXPECT_EQ(later[0], -1.0);
    EXPECT_EQ(later[7], -0.2);
  }
  EXPECT_FLOAT_EQ(LINCOM.DTZ_CRNT_FLEX[1], -0.5f);
  EXPECT_EQ(screen().find("variable current direction"), std::string::npos);
}

TEST_F(SetDownTest, WithoutATendonThereIsNoSetDown) {
  LINCOM.LINEID[0] = 1026;  // a type-2 line
  ASSERT_EQ(run(), -1);
  EXPECT_EQ(values(qtest::slurp("XCLDAT.qrpt"), "Gz", 1)[0], -1.0);
}

TEST_F(SetDownTest, AVaryingUserProfileDirectionAsksWhetherToAbort) {
  tpcm().LCSTCR = 3;
  CURPROF.NCURNTPF = 1;
  CURPROF.CURHDGPF[0] = 30.0f;
  answers("\n");
  ASSERT_EQ(run(), -1);
  EXPECT_EQ(count(screen(), "\n ++> Warning: Quelda does not rigorously support variable current direction in\n"
                            "     a user-supplied CRNTPROF file when assessing tendon flex due to current.\n\n"),
            1);
  answers("A\n");
  EXPECT_EQ(run(), 3);
}

// Relative motion: with equal crests the first swell is chosen over the wind
// sea.  Wind sea: sigma 20, k 0.1; swell: sigma 7, k 4/7; peak factor 1; both
// crests 70.  With vertical variance 4 and covariance 7 the swell gives a
// correlation 0.5 and the crest sqrt(70^2 + 4 - 2 x 70 x 2 x 0.5).
TEST_F(SummaryTest, EqualCrestsChooseTheSwell) {
  TPCM& t = tpcm();
  WavcomRecord& w = wavcom();
  w.GAUSFK = 1.0f;
  w.SWH = 80.0f;
  w.WKPK = 0.1f;
  t.LSWELL = 1;
  t.SWELHT = 28.0f;
  w.WKSWLPK = 4.0f / 7.0f;
  ASSERT_EQ(w.WKPK * 20.0f, 2.0f);
  ASSERT_EQ(w.WKSWLPK * 7.0f, 4.0f);
  PascomRecord& p = pascom();
  p.GWSIG1 = 0.0f;
  p.BOW_Z_VAR = 4.0f;
  p.GWSIG1_X = 7.0f;
  ASSERT_EQ(run(), -1);
  const auto bow = values(qtest::slurp("XCLDAT.qrpt"), "RelBow", 1);
  // ZSHIFT: 0.1 x 400 + (4/7) x 49 = 40 + 28.
  EXPECT_NEAR(bow[10] - (bow[7] - 68.0), std::sqrt(4764.0), 0.01);
  EXPECT_NEAR(bow[11] - (bow[8] - 68.0), -std::sqrt(8.4 * 8.4 + 4.0 - 2.0 * 8.4 * 2.0 * 0.5), 0.01);
}

// Rules 0 and 1 give the same relative rows; every acceleration row has
// Net_Min = -WF_Max.
TEST_F(SummaryTest, LowerAndUpperBoundAgreeOnRelativeRows) {
  tpcm().LBOUND = 0;
  ASSERT_EQ(run(), -1);
  const std::string text = qtest::slurp("XCLDAT.qrpt");
  for (const char* label : {"RelBow", "RelMoon", "RelMoorCentr"})
    EXPECT_EQ(values(text, label, 1), values(text, label, 3)) << label;
  for (const char* label : {"Vx-Acc Lo", "Vy-Acc Lo", "Vz-Acc Lo", "Vx-Acc Hi", "Vy-Acc Hi", "Vz-Acc Hi"})
    for (int pass : {1, 2, 3}) {
      const auto a = values(text, label, pass);
      EXPECT_EQ(a[11], -a[9]) << label;
      EXPECT_EQ(a[6], a[2]) << label;
    }
}

// Reports to the console: no file, each pass ends with the pause.
TEST_F(SummaryTest, ConsoleReportsPauseAfterEachPass) {
  tpcm().IUNIT = 6;
  answers("\n\n");
  ASSERT_EQ(run(), -1);
  EXPECT_FALSE(fs::exists("XCLDAT.qrpt"));
  EXPECT_EQ(count(screen(), "\n\n\n Press <RETURN> to continue: "), 2) << screen();
  EXPECT_EQ(count(screen(), " :: Line peak load calculation treatment"), 2);
}

}  // namespace
}  // namespace xcltest

namespace xcltest {
namespace {

// Roll of a platform (not legacy): the larger peak factor goes up for a
// positive mean, down for a zero or negative one.
TEST_F(SummaryTest, RollPeakFactorsFollowTheSignOfTheMean) {
  tpcm().LEGTLP = 0;
  EquilbRecord& e = equilb();
  e.SIG_LF_RL = 0.01f;  // 0.57 degrees
  e.RLSTUF[20] = 3.0f;
  e.RLSTUF[33] = 2.0f;
  struct Case {
    float heel, lfmax, lfmin;
  };
  const Case cases[] = {
      {0.5f, 0.5f + 3 * 0.5729578f, 0.5f - 2 * 0.5729578f},
      {-0.5f, -0.5f + 2 * 0.5729578f, -0.5f - 3 * 0.5729578f},
      {0.0f, 2 * 0.5729578f, -3 * 0.5729578f},
  };
  for (const Case& c : cases) {
    tpcm().HEELDG() = c.heel;
    ASSERT_EQ(run(), -1);
    const auto roll = values(qtest::slurp("XCLDAT.qrpt"), "Roll", 1);
    SCOPED_TRACE(c.heel);
    EXPECT_NEAR(roll[1], 0.57, 1e-9);
    EXPECT_NEAR(roll[7], c.lfmax, 0.006);
    EXPECT_NEAR(roll[8], c.lfmin, 0.006);
    // Net extremes: WF 0.57 degrees times the pass's factor 3.
    EXPECT_NEAR(roll[10], c.lfmax + 3 * 0.5729578, 0.006);
    EXPECT_NEAR(roll[11], c.lfmin - 3 * 0.5729578, 0.006);
  }
}

// The fairlead net minimum by case type: as computed on a tension-leg
// platform, raised to the line's least tension elsewhere, and to the least
// fairlead tension of a single-point mooring in waves.
TEST_F(SummaryTest, FairleadNetMinimumFloorsByCaseType) {
  OutcomRecord& o = outcom();
  outcom_at(o.TMIN0_XCLDAT, 1, 3) = 88.0f;
  outcom_at(o.TOPMIN, 1, 4, 3) = 95.0f;
  struct Case {
    int simtyp;
    double netmin;
  };
  for (const Case& c : {Case{14, 86.0}, Case{12, 88.0}, Case{15, 95.0}}) {
    tpcm().SIMTYP = c.simtyp;
    ASSERT_EQ(run(), -1);
    EXPECT_EQ(values(qtest::slurp("XCLDAT.qrpt"), "Fairlead   1", 1)[11], c.netmin) << c.simtyp;
  }
}

// A tendon whose storm-offset downward WF excursion (95) exceeds its
// quasi-static minimum (90) goes slack: the tension-leg row keeps the
// negative net minimum 90 - 95 while its LF minimum stays at 90, and the
// least tension that the line statistics leave for a tendon (its dynamic
// minimum 100 - 95, no catenary floor) is never applied.  The same tables in
// a spread mooring raise the net minimum to that least tension.
TEST_F(SummaryTest, ASlackeningTendonKeepsItsNegativeNetMinimum) {
  OutcomRecord& o = outcom();
  outcom_at(o.HFLNLD, 1, 3, 3, 2) = 95.0f;
  outcom_at(o.TMIN0_XCLDAT, 1, 3) = 5.0f;
  struct Case {
    int simtyp;
    double netmin;
  };
  for (const Case& c : {Case{14, -5.0}, Case{12, 5.0}}) {
    tpcm().SIMTYP = c.simtyp;
    ASSERT_EQ(run(), -1);
    const std::string text = qtest::slurp("XCLDAT.qrpt");
    const auto first = values(text, "Fairlead   1", 1);
    EXPECT_EQ(first[8], 90.0) << c.simtyp;
    EXPECT_EQ(first[9], 95.0) << c.simtyp;  // the larger WF excursion
    EXPECT_EQ(first[10], 117.0) << c.simtyp;
    EXPECT_EQ(first[11], c.netmin) << c.simtyp;
    // The net-loads pass takes the two-sigma combinations: min(90 - 2.5, 92 - 6).
    EXPECT_EQ(values(text, "Fairlead   1", 2)[11], 86.0) << c.simtyp;
  }
}

}  // namespace
}  // namespace xcltest

namespace xcltest {
namespace {

// A zero rate RMS (no wave-frequency spectrum: no sea, no swell) has no
// zero-up-crossing period: the summary prints 0 there, as the vessel
// statistics do, whatever the RMS.
TEST_F(SummaryTest, AZeroRateRmsGivesAZeroPeriod) {
  pascom().WXGRMSDOT = 0.0f;
  pascom().WYGRMSDOT = 0.0f;
  ASSERT_EQ(run(), -1);
  const std::string text = qtest::slurp("XCLDAT.qrpt");
  EXPECT_NE(text.find(" Gx\t        3.00\t        0.00\t        1.00\t      0.0000\t        0.00\t        0.00\t"),
            std::string::npos);
  EXPECT_NE(text.find(" Gy\t        4.00\t        0.00\t        0.00\t      0.0000\t        0.00\t        0.00\t"),
            std::string::npos);
  EXPECT_EQ(text.find("NaN"), std::string::npos);
  EXPECT_EQ(text.find("Infinity"), std::string::npos);
}

}  // namespace
}  // namespace xcltest
