// The case record constructor MRINIT: capacities by case type and the
// defaults of a new case.
#include <gtest/gtest.h>

#include <string>

#include "session/case_record.h"

namespace {

using qrec::at;

class MrinitTest : public ::testing::Test {
 protected:
  void SetUp() override { reset_case_record(); }
  void TearDown() override { reset_case_record(); }
  TPCM& t = tpcm();
};

TEST_F(MrinitTest, NewTensionLegCase) {
  MRINIT("C", 14);

  // Type-dependent members and capacities.
  EXPECT_EQ(t.VESTYP(), 5);
  EXPECT_EQ(t.SEMI_LIKE(), 1);  // the hull-member page is shown in the first session
  EXPECT_EQ(t.ISPM, 6);
  EXPECT_EQ(t.MAXLIN, 149);
  EXPECT_EQ(t.MAXTYP, 149);
  EXPECT_EQ(t.MAXDYN, 149);
  EXPECT_EQ(t.MAXELM, 25);
  EXPECT_EQ(t.MAXANG, 36);
  EXPECT_EQ(t.MAXCYL, 50);
  EXPECT_EQ(t.MAXMEM, 50);
  EXPECT_EQ(t.MAXPOD, 16);
  EXPECT_EQ(t.MAXEND, 100);
  EXPECT_EQ(t.MAXSHG, 1);
  EXPECT_EQ(t.MAXPRM, 1);
  EXPECT_EQ(t.MAXDIR, 1);
  EXPECT_EQ(t.NEWFLG, 0);
  EXPECT_EQ(t.IPLOTS, 0);

  // Counts of one.
  for (int v : {t.NTYP, t.NLIN, t.NDYNEV, t.IDYNEV[0], t.NLAYER, t.NCYL}) EXPECT_EQ(v, 1);
  EXPECT_EQ(t.NUMTAB(), 90);
  // Switches of one.
  for (int v : {t.MOORTP, t.LRESET, t.LEQCND, t.LOWMOT, t.STAMOT, t.LBOUND, t.HAWSTP, t.HAWSLN})
    EXPECT_EQ(v, 1);
  EXPECT_EQ(t.WLFLAG, 0);
  // Unit coefficients.
  for (float v : {t.COFMAS, t.COFDMP, t.CCOFDX, t.CCOFDY, t.CCOFDZ}) EXPECT_EQ(v, 1.0f);
  for (int i = 1; i <= 50; ++i) {
    for (int j = 1; j <= 3; ++j) {
      EXPECT_EQ(at(t.CYLCM, j, i), 1.0f);
      EXPECT_EQ(at(t.CYLCMI, j, i), 1.0f);
      EXPECT_EQ(at(t.CYLCD, j, i), 1.0f);
      EXPECT_EQ(at(t.CYLCDI, j, i), 1.0f);
    }
  }

  // Every offered line type: one line, one subline, solid bottom, blank names,
  // unit line coefficients; the 150th entry stays empty.
  for (int k = 1; k <= 149; ++k) {
    EXPECT_EQ(at(t.NLINE, k), 1) << k;
    EXPECT_EQ(at(t.NELEM, k), 1) << k;
    EXPECT_EQ(at(t.ANCTYP, k), 1) << k;
    EXPECT_EQ(at(t.LINTYP, k, 1), k) << k;
    for (int e = 1; e <= 25; ++e) {
      EXPECT_EQ(qrec::text(at(t.SCOMP, e, k)), "        ");
      EXPECT_EQ(at(t.COFMST, e, k), 1.0f);
      EXPECT_EQ(at(t.COFDMT, e, k), 1.0f);
    }
  }
  EXPECT_EQ(at(t.NLINE, 150), 0);
  EXPECT_EQ(at(t.ANCTYP, 150), 0);
  EXPECT_EQ(at(t.LINTYP, 150, 1), 0);
  EXPECT_EQ(at(t.LINTYP, 1, 2), 0);  // only line type 1 gets line numbers
  EXPECT_EQ(at(t.COFMST, 1, 150), 0.0f);

  // Members the loader owns are left alone.
  EXPECT_EQ(t.LWVCOF(), 0);
  EXPECT_EQ(t.LWBARG(), 0);
  EXPECT_EQ(t.NWP, 0);
  EXPECT_EQ(t.DWATR, 0.0f);
  EXPECT_EQ(at(t.SLEN, 1, 1), 0.0f);
}

TEST_F(MrinitTest, ModifyRestoresTypeWordsAndTouchesNoDefault) {
  // A saved type-14 case whose vessel type was changed to 3.
  t.VESTYP() = 3;
  t.ISPM = 2;
  t.IPLOTS = 1;
  t.NEWFLG = 1;
  t.LRESET = 0;
  t.NTYP = 7;
  t.NLIN = 12;
  t.COFMAS = 2.5f;
  t.NUMTAB() = 40;
  t.NCYL = 8;
  at(t.NLINE, 3) = 4;

  MRINIT("M", 14);

  EXPECT_EQ(t.VESTYP(), 5);
  EXPECT_EQ(t.ISPM, 6);
  EXPECT_EQ(t.IPLOTS, 0);
  EXPECT_EQ(t.NEWFLG, 0);
  EXPECT_EQ(t.LRESET, 1);
  EXPECT_EQ(t.MAXLIN, 149);
  EXPECT_EQ(t.MAXCYL, 50);
  EXPECT_EQ(t.NTYP, 7);
  EXPECT_EQ(t.NLIN, 12);
  EXPECT_EQ(t.COFMAS, 2.5f);
  EXPECT_EQ(t.NUMTAB(), 40);
  EXPECT_EQ(t.NCYL, 8);
  EXPECT_EQ(at(t.NLINE, 3), 4);
  EXPECT_EQ(at(t.LINTYP, 2, 1), 0);
}

TEST_F(MrinitTest, LowerCaseAnswerIsNotANewCase) {
  MRINIT("c", 14);
  EXPECT_EQ(t.MAXLIN, 149);
  EXPECT_EQ(t.NTYP, 0);
  EXPECT_EQ(t.NUMTAB(), 0);
  MRINIT("", 14);
  EXPECT_EQ(t.NTYP, 0);
}

TEST_F(MrinitTest, NewTowCase) {
  t.MAXCYL = 7;  // whatever the record held stays
  MRINIT("C", 10);
  EXPECT_EQ(t.ISPM, 3);
  EXPECT_EQ(t.MAXLIN, 1);
  EXPECT_EQ(t.MAXTYP, 1);
  EXPECT_EQ(t.MAXDYN, 1);
  EXPECT_EQ(t.MAXCYL, 7);
  EXPECT_EQ(t.MAXMEM, 0);
  EXPECT_EQ(t.MOORTP, 0);
  EXPECT_EQ(at(t.ANCTYP, 1), 0);
  EXPECT_EQ(at(t.NLINE, 1), 1);
  EXPECT_EQ(at(t.NELEM, 1), 1);
  EXPECT_EQ(at(t.NLINE, 2), 0);
  EXPECT_EQ(at(t.LINTYP, 1, 1), 1);
  EXPECT_EQ(at(t.LINTYP, 2, 1), 0);
  EXPECT_EQ(at(t.COFMST, 25, 1), 1.0f);
  EXPECT_EQ(at(t.COFMST, 1, 2), 0.0f);
  // No member defaults.
  EXPECT_EQ(t.NCYL, 0);
  EXPECT_EQ(t.CCOFDX, 0.0f);
  EXPECT_EQ(at(t.CYLCM, 1, 1), 0.0f);
  EXPECT_EQ(t.VESTYP(), 0);
  EXPECT_EQ(t.LRESET, 1);  // the new-case output default
}

TEST_F(MrinitTest, CatenaryCaseKeepsBodyCodeAndVesselType) {
  t.ISPM = 9;
  t.VESTYP() = 1;
  MRINIT("M", 8);
  EXPECT_EQ(t.ISPM, 9);
  EXPECT_EQ(t.VESTYP(), 1);
  EXPECT_EQ(t.LRESET, 0);
  EXPECT_EQ(t.MAXCYL, 50);
  EXPECT_EQ(t.MAXLIN, 149);

  MRINIT("C", 8);
  EXPECT_EQ(t.ISPM, 9);
  EXPECT_EQ(t.VESTYP(), 1);
  EXPECT_EQ(t.LRESET, 1);
  EXPECT_EQ(t.MOORTP, 1);
  EXPECT_EQ(t.NCYL, 1);
  EXPECT_EQ(at(t.ANCTYP, 149), 1);
}

TEST_F(MrinitTest, BodyCodeAndVesselTypeByCaseType) {
  struct Row {
    int creatp;
    int ispm;
    int vestyp;
    int moortp;
    int ncyl;
  };
  // VESTYP starts at 1 and stays unless the type sets it.
  const Row rows[] = {
      {12, 4, 1, 1, 1}, {13, 7, 1, 0, 0}, {14, 6, 5, 1, 1},
      {15, 5, 1, 1, 1}, {17, 8, 6, 1, 1}, {16, 0, 1, 1, 1},
  };
  for (const Row& r : rows) {
    reset_case_record();
    t.VESTYP() = 1;
    MRINIT("C", r.creatp);
    EXPECT_EQ(t.ISPM, r.ispm) << r.creatp;
    EXPECT_EQ(t.VESTYP(), r.vestyp) << r.creatp;
    if (r.vestyp == 5 || r.vestyp == 6) {
      EXPECT_EQ(t.SEMI_LIKE(), 1) << r.creatp;
    }
    EXPECT_EQ(t.MOORTP, r.moortp) << r.creatp;
    EXPECT_EQ(t.NCYL, r.ncyl) << r.creatp;
    EXPECT_EQ(t.LRESET, 1) << r.creatp;
    EXPECT_EQ(at(t.ANCTYP, 1), 1) << r.creatp;
  }
}

}  // namespace
