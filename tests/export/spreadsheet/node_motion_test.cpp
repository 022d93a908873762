// Node motions in earth or line axes and their extremes by pass and rule.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "export/spreadsheet/node_motion.h"

namespace {

TEST(NodeMotRot, AHorizontalTangentGivesTheSameValuesInBothAxes) {
  for (int perp : {0, 1}) {
    EXPECT_FLOAT_EQ(NODE_MOT_ROT(0.0f, 1.0f, 2.0f, 5.0f, -3.0f, 1, perp, false), 2.0f);
    EXPECT_FLOAT_EQ(NODE_MOT_ROT(0.0f, 1.0f, 2.0f, 5.0f, -3.0f, 3, perp, false), 3.0f);
    EXPECT_FLOAT_EQ(NODE_MOT_ROT(0.0f, 1.0f, 2.0f, 5.0f, -3.0f, 1, perp, true), 2.0f);
    EXPECT_FLOAT_EQ(NODE_MOT_ROT(0.0f, 1.0f, 2.0f, 5.0f, -3.0f, 3, perp, true), -3.0f);
    EXPECT_FLOAT_EQ(NODE_MOT_ROT(0.0f, 1.0f, 2.0f, -5.0f, -3.0f, 2, perp, false), -5.0f);
  }
}

// A line at 30 degrees: a unit LF displacement along the tangent (cos, sin)
// projects to 1 along and 0 across it; a WF amplitude along the tangent turns
// into earth axes as magnitudes.
TEST(NodeMotRot, RotationsOfLowAndWaveFrequencyInputs) {
  const float th = 0.5235988f, c = std::cos(th), s = std::sin(th);
  EXPECT_NEAR(NODE_MOT_ROT(s, c, c, 0.0f, s, 1, 1, true), 1.0f, 1e-6);
  EXPECT_NEAR(NODE_MOT_ROT(s, c, c, 0.0f, s, 3, 1, true), 0.0f, 1e-6);
  EXPECT_NEAR(NODE_MOT_ROT(s, c, -c, 0.0f, -s, 1, 1, true), -1.0f, 1e-6);  // LF keeps its sign
  EXPECT_NEAR(NODE_MOT_ROT(s, c, 1.0f, 0.0f, 0.0f, 1, 0, false), c, 1e-6);
  EXPECT_NEAR(NODE_MOT_ROT(s, c, 1.0f, 0.0f, 0.0f, 3, 0, false), s, 1e-6);
  EXPECT_NEAR(NODE_MOT_ROT(s, c, -1.0f, 0.0f, 0.0f, 1, 0, false), c, 1e-6);  // WF as a magnitude
  EXPECT_NEAR(NODE_MOT_ROT(s, c, -2.0f, 0.0f, 4.0f, 3, 1, false), 4.0f, 1e-6);
}

struct NodeTables {
  float X[2][6][150][26] = {}, Y[2][6][150][26] = {}, Z[2][6][150][26] = {};
  float TG[6][6][150][26] = {}, ADA[6][6][150][26] = {};
};

struct Ext {
  float lfmax, lfmin, hfmax, netmax, netmin;
};

// Node 2 of line 3, horizontal tangent, x block: LF X excursion
// 10 k (plus) and -10 k (minus) at level k about a mean of 100; WF tangent
// amplitude k + w / 10 at LF level k, WF level w.
std::unique_ptr<NodeTables> node_sample() {
  auto t = std::make_unique<NodeTables>();
  const int n = 1, l = 2;
  t->X[0][3][l][n] = 100.0f;
  for (int k = 1; k <= 3; ++k) {
    t->X[0][k - 1][l][n] = 100.0f + 10.0f * k;
    t->X[1][k - 1][l][n] = 100.0f - 10.0f * k;
  }
  for (int k = 1; k <= 4; ++k)
    for (int w = 1; w <= 3; ++w) t->TG[w - 1][k - 1][l][n] = k + w / 10.0f;
  return t;
}

Ext extremes(const NodeTables& t, int IALG, int LBOUND, int SIGSEL, int IMODE = 1) {
  Ext e{};
  GET_NODE_MOTS(IMODE, t.X, t.Y, t.Z, IALG, LBOUND, 1.0f, 0.0f, t.TG, t.ADA, 2, 3, SIGSEL, 4, e.lfmax, e.lfmin,
                e.hfmax, e.netmax, e.netmin, 0);
  return e;
}

TEST(GetNodeMots, RuleTableByPass) {
  const auto t = node_sample();
  struct Case {
    int IALG, LBOUND, SIGSEL;
    Ext want;
  };
  const Case cases[] = {
      {1, 0, 2, {30, -30, 4.2f, 34.2f, -34.2f}},
      {1, 1, 2, {30, -30, 3.3f, 33.3f, -33.3f}},
      {1, 4, 1, {30, -30, 3.1f, 33.1f, -33.1f}},
      {1, 2, 1, {10, -10, 1.3f, 11.3f, -11.3f}},
      {1, 3, 2, {20, -20, 2.3f, 22.3f, -22.3f}},
      {2, 0, 2, {30, -30, 3.2f, 33.2f, -33.2f}},  // storm + two-sigma WF beats two-sigma + peak (22.3)
      {3, 4, 1, {30, -30, 3.3f, 33.3f, -33.3f}},
  };
  for (const Case& c : cases) {
    const Ext e = extremes(*t, c.IALG, c.LBOUND, c.SIGSEL);
    SCOPED_TRACE(testing::Message() << "pass " << c.IALG << " rule " << c.LBOUND);
    EXPECT_FLOAT_EQ(e.lfmax, c.want.lfmax);
    EXPECT_FLOAT_EQ(e.lfmin, c.want.lfmin);
    EXPECT_FLOAT_EQ(e.hfmax, c.want.hfmax);
    EXPECT_FLOAT_EQ(e.netmax, c.want.netmax);
    EXPECT_FLOAT_EQ(e.netmin, c.want.netmin);
  }
}

TEST(GetNodeMots, PassTwoTakesTheSecondCombinationWhenLarger) {
  auto t = node_sample();
  t->TG[2][1][2][1] = 50.0f;  // peak WF at the two-sigma offset
  const Ext e = extremes(*t, 2, 0, 2);
  EXPECT_FLOAT_EQ(e.hfmax, 3.2f);  // the WF column shows the first combination
  EXPECT_FLOAT_EQ(e.netmax, 20.0f + 50.0f);
  EXPECT_FLOAT_EQ(e.netmin, -20.0f - 50.0f);
}

TEST(GetNodeMots, TheYComponentHasNoWaveFrequencyPart) {
  auto t = node_sample();
  t->Y[0][2][2][1] = 4.0f;
  t->Y[1][2][2][1] = -6.0f;
  const Ext e = extremes(*t, 3, 1, 2, 2);
  EXPECT_EQ(e.hfmax, 0.0f);
  EXPECT_EQ(e.netmax, 4.0f);
  EXPECT_EQ(e.netmin, -6.0f);
}

}  // namespace
