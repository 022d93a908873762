// The findings of the choices the analysis cannot take, on the clean
// tension-leg platform case: which item and page each names, and the cases
// each leaves alone.
#include <gtest/gtest.h>

#include <string>

#include "session/case_record.h"
#include "session/prerun_checks.h"
#include "support/console_fixture.h"
#include "tlp_case.h"

namespace road_checks_test {

class RoadChecks : public qtest::ConsoleTest {
 protected:
  void SetUp() override {
    ConsoleTest::SetUp();
    reset_case_record();
    qtest::make_clean_tlp_case(tpcm());
  }
  void TearDown() override {
    reset_case_record();
    ConsoleTest::TearDown();
  }
  int fatals_now() {
    clear_screen_text();
    int warnings = 0, fatals = 0;
    ROADCHK(warnings, fatals);
    EXPECT_EQ(warnings, 0);
    return fatals;
  }
  bool says(const std::string& head) { return screen().find(" ++> Fatal Warning: " + head) != std::string::npos; }
};

TEST_F(RoadChecks, TheCleanCasePassesSilently) {
  EXPECT_EQ(fatals_now(), 0);
  EXPECT_EQ(screen(), "");
}

// A count of 0 components reads one, as the spectrum does; each bad component
// is its own finding.
TEST_F(RoadChecks, OchiHubbleCountZeroJudgesTheFirstComponent) {
  TPCM& t = tpcm();
  t.LRANDM = 1;
  t.WAVTYP = 9;
  t.N_OCHI_COMP = 0;
  t.SWHT[0] = 3.0f;
  t.SIGPD[0] = 10.0f;
  t.OCHI_LAMBDA()[0] = 0.0f;
  t.OCHI_LAMBDA()[1] = 0.0f;  // not a component
  EXPECT_EQ(fatals_now(), 1);
  EXPECT_TRUE(says("Component Lambda Values (OCHI_LAMBDA(1)) on page 18 is 0;")) << screen();
  t.N_OCHI_COMP = 2;
  t.SWHT[1] = -1.0f;
  t.SIGPD[1] = -2.0f;
  EXPECT_EQ(fatals_now(), 4);
  EXPECT_TRUE(says("Significant height (SWHT(2)) on page 18 is -1;")) << screen();
  EXPECT_TRUE(says("Spectrum peak period (SIGPD(2)) on page 18 is -2;")) << screen();
  EXPECT_TRUE(says("Component Lambda Values (OCHI_LAMBDA(2)) on page 18 is 0;")) << screen();
  // Without irregular waves the components are not read.
  t.LRANDM = 0;
  EXPECT_EQ(fatals_now(), 0) << screen();
}

// The swell page refuses the Ochi-Hubble spectrum, but a case file may still
// carry it: the spectrum would read the sea's components (page 18), so the
// swell would be the sea again, or a gamma function error.  Only a swell that
// is on is judged.
TEST_F(RoadChecks, OchiHubbleSwellIsAFinding) {
  TPCM& t = tpcm();
  t.LSWELL = 1;
  t.SWLTYP = 9;
  t.SWELHT = 2.0f;
  t.SWELPD = 12.0f;
  EXPECT_EQ(fatals_now(), 1);
  EXPECT_TRUE(says("Swell type (SWLTYP) on page 19 is 9;")) << screen();
  t.SWLTYP = 0;
  t.SWLTYP2 = 9;
  EXPECT_EQ(fatals_now(), 0) << screen();  // second swell off
  t.LSWEL2 = 1;
  t.SWELHT2 = 1.0f;
  t.SWELPD2 = 14.0f;
  EXPECT_EQ(fatals_now(), 1);
  EXPECT_TRUE(says("Second swell type (SWLTYP2) on page 19 is 9;")) << screen();
  t.LSWELL = 0;  // both swells off
  EXPECT_EQ(fatals_now(), 0) << screen();
}

// The table is shared: a swell that uses it is named on the swell page.
TEST_F(RoadChecks, LegacyCustomSpectrumOfASwellIsNamedOnTheSwellPage) {
  TPCM& t = tpcm();
  t.LSWELL = 1;
  t.SWLTYP = 8;
  EXPECT_EQ(fatals_now(), 1);
  EXPECT_TRUE(says("Legacy custom spectrum table (USRPSD) on page 19 is 0 at every period;")) << screen();
  t.USRPSD[29] = 0.5f;  // the last period of the grid
  EXPECT_EQ(fatals_now(), 0) << screen();
  t.USRPSD[30] = -1.0f;  // beyond the grid: not read
  EXPECT_EQ(fatals_now(), 0) << screen();
}

// The fairleads are 50 above the keel at a draft of 100: 50 below the
// waterline.  An anchor depth set per type is named on page 5.
TEST_F(RoadChecks, TendonAnchorsLieBelowTheirFairleads) {
  TPCM& t = tpcm();
  t.ANCDEF = 1;
  t.ANCHGT[0] = 50.0f;
  EXPECT_EQ(fatals_now(), 1);
  EXPECT_TRUE(says("Anchor depth (ANCHGT(1)) on page 5 is 50;")) << screen();
  EXPECT_NE(screen().find("     it must be deeper than the fairleads of line type 1, below 50 (the tendons run down "
                          "to their anchors).\n"),
            std::string::npos)
      << screen();
  t.ANCHGT[0] = 50.5f;
  EXPECT_EQ(fatals_now(), 0) << screen();
  // Another case type's lines may rise to their anchors.
  t.ANCHGT[0] = 0.0f;
  t.SIMTYP = 12;
  EXPECT_EQ(fatals_now(), 0) << screen();
}

TEST_F(RoadChecks, DpSpringIsJudgedOnlyWhenTheUserGivesIt) {
  TPCM& t = tpcm();
  t.DPASPR() = 0.0f;
  EXPECT_EQ(fatals_now(), 0);  // no heading control
  t.DPAFLG() = 1;
  t.DPANG() = 30.0f;
  EXPECT_EQ(fatals_now(), 1);
  EXPECT_TRUE(says("DP torsional spring constant (DPASPR) on page 11b is 0;")) << screen();
  // A target the moorings already hold: the vessel's heading, of any turn.
  t.DPANG() = 360.0f;
  EXPECT_EQ(fatals_now(), 0) << screen();
  t.DPANG() = 30.0f;
  t.DPAFLG() = 3;  // the simulation's estimate
  EXPECT_EQ(fatals_now(), 0) << screen();
}

}  // namespace road_checks_test
