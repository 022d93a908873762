#include "analysis/mean_lines.h"

#include <gtest/gtest.h>

#include <algorithm>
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

#include "linestatics/line_fixture.h"

namespace {

class NodeEval : public lt::LineTest {};

// Two inextensible elements (200 m of 0.1 t/m at the fairlead, 400 m of 0.05
// t/m at the anchor), H = 20, fairlead 100 m above the anchor, solid seabed.
TEST_F(NodeEval, NodeStatesMatchTheClosedFormCatenary) {
  const std::vector<truth::Segment> line{{200, 0.1, 0}, {400, 0.05, 0}};
  define(1, line);
  const double H = 20;
  auto family = [&](double g) { return truth::from_bottom(line, H, g, 0); };
  double lo = 0, hi = 400;
  for (int i = 0; i < 200; ++i) {
    const double g = 0.5 * (lo + hi);
    (family(g).height > 100 ? lo : hi) = g;
  }
  const double g0 = 0.5 * (lo + hi);
  const truth::Profile whole = family(g0);
  const truth::Profile lower = truth::from_bottom({line[1]}, H, g0, 0);
  ASSERT_NEAR(whole.height, 100.0, 1e-9);

  float nt[26], nl[26], nx[26], ny[26], nz[26];
  for (float* a : {nt, nl, nx, ny, nz}) std::fill(a, a + 26, -99.0f);
  float top = std::atan(static_cast<float>(whole.tan[0])), T = 0, Tb = 0, fz = 0, bot = 0;
  NODE_EVAL2(1, 1, 100.0f, 20.0f, top, 1, T, Tb, fz, bot, 5.0f, nt, nl, nx, ny, nz);

  const double tolX = lt::tolerance(family, g0, 1, [](auto& p) { return p.span; });
  // Node 1 at the fairlead, node 3 at the anchor.
  EXPECT_NEAR(nx[0], whole.span, tolX + 1e-3);
  EXPECT_NEAR(nz[0], 100.0, 0.02);
  EXPECT_NEAR(nx[1], lower.span, tolX + 1e-3);
  EXPECT_NEAR(nz[1], lower.height, 0.02);
  EXPECT_NEAR(nx[2], 0.0f, 1e-4);
  EXPECT_NEAR(nz[2], 0.0f, 1e-4);
  // Lateral offset grows from the anchor to Y_FAIRLEAD.
  EXPECT_NEAR(ny[0], 5.0f, 1e-5);
  EXPECT_NEAR(ny[2], 0.0f, 1e-6);
  // Tensions H secant, first = top, last = anchor end (grounded: H).
  EXPECT_NEAR(nl[0], H * std::hypot(1.0, whole.tan[0]), 0.01);
  EXPECT_FLOAT_EQ(nl[0], T);
  EXPECT_FLOAT_EQ(nl[2], Tb);
  EXPECT_NEAR(Tb, H, 1e-4);
  EXPECT_NEAR(nt[0], whole.tan[0], 1e-4);
  EXPECT_NEAR(fz, -H * whole.tan[0], 2e-3);
  EXPECT_NEAR(top, std::atan(whole.tan[0]), 1e-5);
  // Entries beyond the last node are untouched.
  EXPECT_EQ(nl[3], -99.0f);
  EXPECT_EQ(nx[3], -99.0f);
}

}  // namespace
