// Two-body hawser passes and the tow set-up: the hawser seen from both ends,
// the exchange and restore of the body blocks, the tanker's pull on the buoy
// and the bodies' positions after the passes.
#include <gtest/gtest.h>

#include "analysis/equilibrium.h"
#include "analysis/two_body.h"
#include "linestatics/line_tables.h"
#include "session/case_record.h"
#include "vexnal/angles.h"

namespace {

class TwoBodyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_case_record();
    reset_equilibrium();
    reset_line_tables();
    reset_local2();
    TPCM& t = tpcm();
    t.SIMTYP = 8;
    t.IARCO() = 1;
    t.NLIN = 5;
    t.HAWSLN = 5;
  }
};

TEST_F(TwoBodyTest, HawserAngleSeenFromTheTanker) {
  struct Case {
    float dep, want;
  } cases[] = {{10.0f, -170.0f}, {180.0f, 0.0f}, {-180.0f, 0.0f}, {-90.0f, 90.0f}};
  for (const Case& c : cases) {
    tpcm().ANGDEP[4] = c.dep;
    TwoBodyState s{};
    two_body_pass(1, s, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(equilb().TNKDEP, c.want) << c.dep;
    EXPECT_FLOAT_EQ(tpcm().ANGDEP[4], c.want);
    EXPECT_EQ(s.ANGSAV, c.dep);
  }
  EXPECT_EQ(local2().MINLN, 5);
  EXPECT_EQ(local2().MAXLN, 5);
  EXPECT_EQ(tpcm().ISPM, 3);
  // The solved angle -170 at the tanker is 10 at the buoy.
  LINCOM.ANGDPP[4] = -170.0f;
  TwoBodyState s{};
  s.TWO_PASS = true;
  two_body_bookkeeping(1, s);
  EXPECT_FLOAT_EQ(equilb().BUYDEP, 10.0f);
  EXPECT_FLOAT_EQ(LINCOM.ANGDPP[4], 10.0f);
}

TEST_F(TwoBodyTest, BuoyPassSeesTheBuoyAndTheRestoreGivesBothBlocksBack) {
  TPCM& t = tpcm();
  t.XSALM() = 150.0f;
  t.ENDHT() = 12.0f;
  t.DISPL() = 100000.0f;  // tanker
  t.BDISPL() = 500.0f;    // buoy
  t.AUXFRC() = 0;
  t.body2.AUXFRC = 0;
  t.body2.IARCO = 0;  // the buoy's own block need not say it is a hawser case
  t.body2.CRDSYS = 1;
  t.body2.RACC[4][0] = 6.0f;
  t.body2.RACC[4][1] = -1.0f;
  t.body2.RACC[4][2] = 3.0f;
  t.ANGDEP[4] = 30.0f;
  t.BVSAN0() = 0.25f;
  TwoBodyState s{};
  two_body_pass(1, s, 0.0f, 0.0f);
  EXPECT_FLOAT_EQ(t.RFLD[4][0], 150.0f);
  EXPECT_FLOAT_EQ(t.RFLD[4][2], 12.0f);
  // The tanker's solution.
  EquilbRecord& E = equilb();
  E.XCGVAR = -40.0f;
  E.YCGVAR = 2.0f;
  E.VESANG = 0.1f;
  two_body_bookkeeping(1, s);
  EXPECT_EQ(E.RTNK, -40.0f);
  EXPECT_EQ(E.TNKNGL, 0.1f);
  EXPECT_EQ(E.BUYNGL, 0.25f);

  two_body_pass(2, s, 70.0f, -8.0f);
  EXPECT_EQ(t.ISPM, 2);
  EXPECT_EQ(t.DISPL(), 500.0f);  // the vessel is the buoy now
  EXPECT_EQ(t.AUXFRC(), 1);
  EXPECT_EQ(t.CRDSYS(), 0);
  EXPECT_EQ(t.XVFRC(), 70.0f);
  EXPECT_EQ(t.YVFRC(), -8.0f);
  EXPECT_EQ(t.RFLD[4][0], 6.0f);
  EXPECT_EQ(t.XVLOC(), 6.0f);
  EXPECT_EQ(t.YVLOC(), -1.0f);
  EXPECT_EQ(t.ANGDEP[4], 30.0f);
  EXPECT_EQ(local2().MINLN, 1);
  EXPECT_EQ(local2().MAXLN, 4);
  // The buoy's solution.
  E.XCGVAR = 1.5f;
  E.YCGVAR = 0.5f;
  E.VESANG = 0.3f;
  two_body_bookkeeping(2, s);
  EXPECT_EQ(E.RXBUY(), 1.5f);
  EXPECT_EQ(E.BUYNGL, 0.3f);

  two_body_restore(s);
  EXPECT_EQ(t.ISPM, 3);
  EXPECT_EQ(t.DISPL(), 100000.0f);
  EXPECT_EQ(t.BDISPL(), 500.0f);
  EXPECT_EQ(t.AUXFRC(), 0);
  EXPECT_EQ(t.body2.AUXFRC, 0);  // the buoy's own switch and axes back
  EXPECT_EQ(t.body2.CRDSYS, 1);
  EXPECT_EQ(t.body2.XVFRC, 70.0f);  // its pull stays
  EXPECT_EQ(E.XCGVAR, -40.0f);      // the vessel is the tanker again
  EXPECT_EQ(E.YCGVAR, 2.0f);
  EXPECT_EQ(E.VESANG, 0.1f);
}

TEST_F(TwoBodyTest, TowEndsAndTheCentreSeparation) {
  TPCM& t = tpcm();
  t.SIMTYP = 10;
  t.IARCO() = 0;
  t.IANC() = 0;
  t.ANGDEP[0] = 10.0f;
  t.RACC()[0][0] = 40.0f;
  t.BRACC()[4][0] = -15.0f;
  TwoBodyState s{};
  tow_setup(s);
  EXPECT_FLOAT_EQ(equilb().TNKDEP, -170.0f);
  EXPECT_EQ(t.RFLD[0][0], 40.0f);
  LINCOM.RANCP[4] = 300.0f;
  two_body_restore(s);
  EXPECT_EQ(t.ANGDEP[0], 10.0f);
  EXPECT_EQ(t.RFLD[0][0], -15.0f);
  EXPECT_EQ(LINCOM.ENDSEP, 300.0f);
  EXPECT_EQ(t.CNTSEP(), 300.0f + 40.0f + 15.0f);
  EXPECT_EQ(t.BCNTSP(), t.CNTSEP());

  t.IANC() = 1;
  t.ANGDEP[4] = 25.0f;
  t.BRACC()[0][1] = 9.0f;
  tow_setup(s);
  EXPECT_EQ(equilb().TNKDEP, 25.0f);
  EXPECT_EQ(t.RFLD[0][1], 9.0f);
}

}  // namespace
