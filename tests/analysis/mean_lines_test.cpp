#include "analysis/mean_lines.h"

#include <gtest/gtest.h>

#include <cmath>

#include "linedyn/line_dynamics.h"
#include "linestatics/line_tables.h"
#include "mooring_fixture.h"
#include "session/case_record.h"

namespace {

class MensetTest : public mt::MooringTest {
 protected:
  void SetUp() override {
    s0 = 400;
    MooringTest::SetUp();
    reset_line_loads();
    reset_menset_flags();
    spread();
    tpcm().SIMTYP = 1;
    LINCOM.TOTWT[0] = 30.0f;
  }
};

TEST_F(MensetTest, MeanStateFromTheTablesAtEachSeparation) {
  OutcomRecord& o = outcom();
  // Separations: stretched, at rest, slack, vertical.
  const float ranc[4] = {410.0f, 400.0f, 397.5f, 0.05f};
  const float zanc[4] = {};
  for (int l = 1; l <= 4; ++l) o.DZTOTL[0][3][l - 1] = 100.0f + l;
  o.NODE_T[0][3][0][0] = 7.0f;  // node states are not asked for
  MENSET(ranc, zanc, 1, 4, 0);
  for (int l = 1; l <= 3; ++l) {
    SCOPED_TRACE(l);
    const double h = H(ranc[l - 1]);
    EXPECT_NEAR(o.H_MEAN[0][3][l - 1], h, 1e-3);
    EXPECT_NEAR(o.H_MEAN[1][3][l - 1], h, 1e-3);
    EXPECT_NEAR(o.TMEAN[l - 1], h, 1e-3);  // horizontal line: T = H
    EXPECT_NEAR(o.BMEAN[l - 1], h, 1e-3);  // bottom angle 0: H / cos 0
    EXPECT_EQ(o.TOP_HINGAY_MEAN[l - 1], 0.0f);
    // The span is carried through for a planar case.
    EXPECT_EQ(o.DZTOTL[0][3][l - 1], 100.0f + l);
    EXPECT_EQ(o.DZTOTL[1][3][l - 1], 100.0f + l);
  }
  // The vertical line: no horizontal tension, anchor tension |T - total weight|.
  EXPECT_EQ(o.H_MEAN[0][3][3], 0.0f);
  EXPECT_EQ(o.TMEAN[3], 0.0f);
  EXPECT_FLOAT_EQ(o.BMEAN[3], 30.0f);
  EXPECT_EQ(o.NODE_T[0][3][0][0], 7.0f);
  // Other levels untouched.
  EXPECT_EQ(o.H_MEAN[0][2][0], 0.0f);
}

TEST_F(MensetTest, ExcludedLineIsEvaluatedLikeTheOthers) {
  LINCOM.LINEID[1] = 1024 + 1;
  const float ranc[4] = {400.0f, 410.0f, 400.0f, 400.0f};
  const float zanc[4] = {};
  MENSET(ranc, zanc, 2, 2, 0);
  EXPECT_NEAR(outcom().H_MEAN[0][3][1], H(410.0), 1e-3);
  EXPECT_EQ(outcom().TMEAN[0], 0.0f);  // outside the range: untouched
}

}  // namespace
