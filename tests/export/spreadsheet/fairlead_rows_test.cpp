// The fairlead rows of one pass under fluctuating current: the tendon term
// from the pass's set-down and the riser term from the converted flex
// coefficients widen the LF sigma and the extremes.
#include <gtest/gtest.h>

#include <string>

#include "export/spreadsheet/summary_rows.h"
#include "summary_fixture.h"
#include "sysutl/units.h"

namespace xcltest {
namespace {

class CurrentTermTest : public SummaryTest {
 protected:
  void SetUp() override {
    SummaryTest::SetUp();
    TPCM& t = tpcm();
    t.LCURML = 1, t.LCURNT = 1, t.CURTYP = 3;
    t.RMS_CRNT = 0.1f;  // factor 4 x 0.1 x (1.5 x 0.1 + 1) = 0.46
    t.DWATR = 1000.0f;
    t.AWPEST() = 100.0f;  // waterplane stiffness per tendon 100
    t.NTYP = 2;
    t.NLIN = 2;
    t.NDYNEV = 2;
    t.IDYNEV[1] = 2;
    LINCOM.LINEID[1] = 2;
    pascom().FLD_RAT[1] = kTwoPi;
    LINCOM.DTZ_CRNT_FLEX[1] = -0.5f;  // riser tension change per unit flex, as pass 1 leaves it
    OutcomRecord& o = outcom();
    // The riser: the tendon's tensions.
    o.TMEAN[1] = 100.0f;
    for (int j = 1; j <= 3; ++j)
      for (int s = 1; s <= 2; ++s) outcom_at(o.TQSRAN, 2, j, s) = outcom_at(o.TQSRAN, 1, j, s);
  }
  // Rows of one pass with the given tendon set-down.
  std::string rows(int IALG, float set_down, int getnode = 0) {
    tpcm().GETNODE = getnode;
    xcl::Pass p;
    p.IALG = IALG;
    p.LBNDQ = IALG == 1 ? 1 : 6;
    p.LBOUND = 1;
    p.IOUNT2 = 21;
    xcl::MotionCarry m;
    m.DZ_TENDN_FLEXQ = set_down;
    EXPECT_EQ(qio::open_unit(21, "rows.txt", qio::Form::Text, qio::Mode::Write), 0);
    xcl::fairlead_rows(p, m);
    qio::close_unit(21);
    return qtest::slurp("rows.txt");
  }
};

TEST_F(CurrentTermTest, TendonAndRiserTermsWidenTheRows) {
  const std::string first = rows(1, -0.2f);
  // Tendon: |100 x -0.2 x 0.46| = 9.2 on the LF sigma 3.5, twice on the extremes.
  EXPECT_NE(first.find(qtest::crlf(row("Fairlead   1", {"100.00", "12.70", "2.00", "0.1234", "12.50", "0.50",
                                                        "12.86", "130.40", "71.60", "5.00", "135.40", "67.60"},
                                       true))),
            std::string::npos)
      << first;
  // Riser: |-0.5 x 0.46| = 0.23 (no WF excursions given for it).
  EXPECT_NE(first.find(qtest::crlf(row("Fairlead   2", {"100.00", "3.73", "0.00", "0.1234", "12.50", "0.00", "3.73",
                                                        "112.46", "89.54", "0.00", "112.46", "89.54"},
                                       true))),
            std::string::npos)
      << first;
  // A later pass: no set-down, so no tendon term; the riser term stays.
  const std::string later = rows(2, 0.0f);
  const auto tendon = values( " :: Line peak load\n" + later, "Fairlead   1", 1);
  EXPECT_EQ(tendon[1], 3.5);
  EXPECT_EQ(tendon[7], 112.0);
  EXPECT_EQ(values( " :: Line peak load\n" + later, "Fairlead   2", 1)[1], 3.73);
}

// The node load rows take the same terms; a tension-leg case keeps a
// negative net minimum.
TEST_F(CurrentTermTest, NodeRowsTakeTheSameTerms) {
  OutcomRecord& o = outcom();
  for (int k = 1; k <= 4; ++k)
    for (int s = 1; s <= 2; ++s) o.TMEANI[s - 1][k - 1][0][0] = k == 4 ? 100.0f : outcom_at(o.TQSRAN, 1, k, s);
  o.HFLNLDI[1][2][2][0][0] = 95.0f;  // a deep slackening excursion at the storm offset
  const std::string text =  " :: Line peak load\n" + rows(1, -0.2f, 1);
  const auto node = values(text, "     F'lead ", 1);
  EXPECT_NEAR(node[1], 3.5 + 9.2, 0.006);
  EXPECT_NEAR(node[7], 112.0 + 18.4, 0.006);
  EXPECT_NEAR(node[11], 90.0 - 95.0 - 18.4, 0.006);
}

}  // namespace
}  // namespace xcltest
