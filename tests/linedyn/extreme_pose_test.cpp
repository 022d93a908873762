// The pose each extreme of a line takes: of the snapshots within a level's
// reach, the maximum where the low-frequency tension plus the wave-frequency
// rise is largest, the minimum where the low-frequency tension less the
// wave-frequency drop is least, each tension and amplitude that of the
// pose's own snapshot.  The hand values are near those of line 1 of the
// example in a 15 m storm on tendons typed 420.00 m: 371.76 t with a peak
// rise of 123.78 t at the turnaround of largest mooring force, 182.71 t
// with 345.59 t at the other.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "linedyn/extreme_pose.h"
#include "linedyn/line_dynamics.h"
#include "linestatics/line_tables.h"
#include "support/console_fixture.h"

namespace {

using ldyn::Extreme;

class ExtremePoseTest : public qtest::ConsoleTest {
 protected:
  void SetUp() override {
    ConsoleTest::SetUp();
    reset_line_tables();
    reset_line_loads();
  }
  void TearDown() override {
    reset_line_tables();
    reset_line_loads();
    ConsoleTest::TearDown();
  }
  // Line LINE at level LEVEL: side 1 the pose of snapshot SNAP1 at tension
  // LF1, side 2 that of SNAP2 at LF2 (fairlead and node NODE alike).
  static void poses(int line, int level, int node, int SNAP1, float LF1, int SNAP2, float LF2) {
    const int l = line - 1, j = level - 1;
    LINCOM.POSE_SNAP[0][j][l] = SNAP1;
    LINCOM.POSE_SNAP[1][j][l] = SNAP2;
    OutcomRecord& o = outcom();
    o.TQSRAN[0][j][l] = o.TMEANI[0][j][l][node - 1] = LF1;
    o.TQSRAN[1][j][l] = o.TMEANI[1][j][l][node - 1] = LF2;
    if (SNAP1 != 0) tension(line, node, SNAP1, LF1);
    if (SNAP2 != 0) tension(line, node, SNAP2, LF2);
  }
  // The quasi-static tension of line LINE at snapshot SNAP (the mean
  // position's at 13), at the fairlead and at node NODE alike.
  static void tension(int line, int node, int SNAP, float LF) {
    OutcomRecord& o = outcom();
    const int l = line - 1;
    if (SNAP == ldyn::kMeanSnapshot) {
      o.TQSRAN[0][3][l] = o.TMEANI[0][3][l][node - 1] = LF;
    } else {
      o.LFSNAP[SNAP - 1][l] = o.LFSNAPI[SNAP - 1][l][node - 1] = LF;
    }
  }
  // The rise and drop of the tension of line LINE at snapshot SNAP, level W,
  // at the fairlead and at node NODE alike.
  static void wave(int line, int node, int SNAP, int W, float rise, float drop) {
    OutcomRecord& o = outcom();
    const int l = line - 1, k = SNAP - 1, w = W - 1;
    o.HFSNAP[0][k][w][l] = o.HFSNAPI[0][k][w][l][node - 1] = rise;
    o.HFSNAP[1][k][w][l] = o.HFSNAPI[1][k][w][l][node - 1] = drop;
  }
};

TEST_F(ExtremePoseTest, EachExtremeTakesTheSideOfItsOwnLargestOrLeastSum) {
  struct Case {
    const char* name;
    Extreme e;
    float LF1, WF1, LF2, WF2, S;
    int side;
  };
  const Case cases[] = {
      {"maximum at the larger wave part", Extreme::kMaximum, 371.76f, 123.78f, 182.71f, 345.59f, 1.0f, 2},
      {"maximum at the larger tension", Extreme::kMaximum, 371.76f, 123.78f, 182.71f, 150.0f, 1.0f, 1},
      {"maximum tied", Extreme::kMaximum, 100.0f, 10.0f, 90.0f, 20.0f, 1.0f, 1},
      {"minimum at the larger wave part", Extreme::kMinimum, 371.76f, 123.78f, 182.71f, 345.59f, 1.0f, 2},
      {"minimum at the larger tension", Extreme::kMinimum, 100.0f, 80.0f, 90.0f, 5.0f, 1.0f, 1},
      {"minimum tied", Extreme::kMinimum, 100.0f, 20.0f, 90.0f, 10.0f, 1.0f, 1},
      {"negative quantity, maximum", Extreme::kMaximum, -10.0f, 3.0f, -12.0f, 0.5f, -1.0f, 2},
      {"negative quantity, minimum", Extreme::kMinimum, -10.0f, 0.5f, -9.0f, 3.0f, -1.0f, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(ldyn::extreme_side(c.e, c.LF1, c.WF1, c.LF2, c.WF2, c.S), c.side) << c.name;
}

// Line 2 at the storm level: side 1 (371.76 t) the pose of the minimum-y
// snapshot 4, side 2 (182.71 t) that of the maximum-x snapshot 1.  Every
// other snapshot pulls 250 t with wave parts of 10 t, save where a case
// sets its own: the storm's minimum-x turnaround (3), which section VIa
// leaves out; the two-sigma maximum-y turnaround (7) and the mean position
// (13), within the storm's reach but not the one-sigma level's.
TEST_F(ExtremePoseTest, AnExtremeTakesTheSnapshotWithinItsLevelsReachThatGivesIt) {
  constexpr int kNode = 3;
  struct Case {
    const char* name;
    int level, W;
    Extreme e;
    int snap;  // the snapshot the case loads (0 for none)
    float lf, rise, drop;
    int snapshot;  // the snapshot that gives the extreme
    float net, wf;
  };
  const Case cases[] = {
      {"storm maximum at the larger wave part", 3, 3, Extreme::kMaximum, 0, 0, 0, 0, 1, 182.71f + 345.59f, 345.59f},
      {"storm minimum at the larger wave part", 3, 3, Extreme::kMinimum, 0, 0, 0, 0, 1, 182.71f - 340.0f, 340.0f},
      {"two-sigma wave parts: maximum at side 1", 3, 2, Extreme::kMaximum, 0, 0, 0, 0, 4, 371.76f + 80.0f, 80.0f},
      {"two-sigma wave parts: minimum at side 2", 3, 2, Extreme::kMinimum, 0, 0, 0, 0, 1, 182.71f - 10.0f, 10.0f},
      {"storm minimum at a turnaround section VIa leaves out", 3, 3, Extreme::kMinimum, 3, 160.0f, 5.0f, 330.0f, 3,
       160.0f - 330.0f, 330.0f},
      {"storm maximum at a lesser level's turnaround", 3, 3, Extreme::kMaximum, 7, 200.0f, 400.0f, 0.0f, 7, 600.0f,
       400.0f},
      {"storm minimum at the mean position", 3, 3, Extreme::kMinimum, 13, 250.0f, 0.0f, 420.0f, 13, -170.0f, 420.0f},
      {"a tie keeps the snapshot weighed first", 3, 3, Extreme::kMaximum, 3, 182.71f, 345.59f, 0.0f, 1,
       182.71f + 345.59f, 345.59f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reset_line_tables();
    reset_line_loads();
    for (int k = 1; k <= 13; ++k) {
      tension(2, kNode, k, 250.0f);
      for (int w = 1; w <= 3; ++w) wave(2, kNode, k, w, 10.0f, 10.0f);
    }
    outcom().H_MEAN[0][3][1] = 30.0f;
    poses(2, 3, kNode, 4, 371.76f, 1, 182.71f);
    wave(2, kNode, 4, 3, 123.78f, 120.0f);
    wave(2, kNode, 1, 3, 345.59f, 340.0f);
    wave(2, kNode, 4, 2, 80.0f, 90.0f);
    wave(2, kNode, 1, 2, 10.0f, 10.0f);
    if (c.snap != 0) {
      tension(2, kNode, c.snap, c.lf);
      wave(2, kNode, c.snap, c.W, c.rise, c.drop);
    }
    ASSERT_TRUE(ldyn::turnaround_poses(2, 3));
    for (const ldyn::PoseExtreme& x :
         {ldyn::fairlead_extreme(2, c.level, c.W, c.e), ldyn::node_extreme(2, kNode, c.level, c.W, c.e)}) {
      EXPECT_EQ(x.snapshot, c.snapshot);
      EXPECT_FLOAT_EQ(x.net, c.net);
      EXPECT_FLOAT_EQ(x.wf, c.wf);
    }
  }
}

// A tendon standing vertical at the mean position has no node tensions
// solved there: the mean position counts for its fairlead row alone.
TEST_F(ExtremePoseTest, TheMeanPositionCountsAtTheNodesOnlyWhereTheirTensionsAreSolved) {
  constexpr int kNode = 2;
  for (int k = 1; k <= 12; ++k) tension(1, kNode, k, 100.0f);
  poses(1, 3, kNode, 1, 100.0f, 3, 90.0f);
  outcom().TQSRAN[0][3][0] = 95.0f;  // the mean node tensions stay unsolved (0)
  wave(1, kNode, ldyn::kMeanSnapshot, 3, 10.0f, 10.0f);
  EXPECT_EQ(ldyn::fairlead_extreme(1, 3, 3, Extreme::kMinimum).snapshot, ldyn::kMeanSnapshot);
  const ldyn::PoseExtreme node = ldyn::node_extreme(1, kNode, 3, 3, Extreme::kMinimum);
  EXPECT_EQ(node.snapshot, 3);
  EXPECT_FLOAT_EQ(node.net, 90.0f);
}

// The quasi-static extremes alone: the largest and least tension of the
// snapshots within the level's reach, whatever the wave parts.  Line 1 at
// the storm level: section VIa's poses (1 and 3) at 112 and 90 with large
// wave parts; the storm's minimum-y turnaround (4) at 125, the one-sigma
// maximum-y one (5) at 80, the mean position at 70 (its node tensions left
// unsolved: the node rows weigh them without it); every other snapshot 100.
// The two-sigma level reaches 5 and the one-sigma level's turnarounds but
// not 4; the one-sigma level's poses (9, 10) at 95 and 105.
TEST_F(ExtremePoseTest, AQuasiStaticExtremeIsTheLargestOrLeastTensionWithinTheReach) {
  constexpr int kNode = 2;
  for (int k = 1; k <= 12; ++k) tension(1, kNode, k, 100.0f);
  poses(1, 3, kNode, 1, 112.0f, 3, 90.0f);
  poses(1, 2, kNode, 11, 100.0f, 12, 100.0f);
  poses(1, 1, kNode, 9, 95.0f, 10, 105.0f);
  tension(1, kNode, 4, 125.0f);
  tension(1, kNode, 5, 80.0f);
  outcom().TQSRAN[0][3][0] = 70.0f;
  for (int k = 1; k <= 13; ++k) wave(1, kNode, k, 3, 50.0f, 50.0f);
  struct Case {
    int level;
    Extreme e;
    int snapshot, node_snapshot;
    float lf, node_lf;
  };
  const Case cases[] = {
      {3, Extreme::kMaximum, 4, 4, 125.0f, 125.0f},   {3, Extreme::kMinimum, ldyn::kMeanSnapshot, 5, 70.0f, 80.0f},
      {2, Extreme::kMaximum, 10, 10, 105.0f, 105.0f}, {2, Extreme::kMinimum, ldyn::kMeanSnapshot, 5, 70.0f, 80.0f},
      {1, Extreme::kMaximum, 10, 10, 105.0f, 105.0f}, {1, Extreme::kMinimum, ldyn::kMeanSnapshot, 5, 70.0f, 80.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + (c.e == Extreme::kMaximum ? ", maximum" : ", minimum"));
    const ldyn::PoseExtreme f = ldyn::fairlead_lf_extreme(1, c.level, c.e);
    const ldyn::PoseExtreme n = ldyn::node_lf_extreme(1, kNode, c.level, c.e);
    EXPECT_EQ(f.snapshot, c.snapshot);
    EXPECT_FLOAT_EQ(f.net, c.lf);
    EXPECT_FLOAT_EQ(f.wf, 0.0f);
    EXPECT_EQ(n.snapshot, c.node_snapshot);
    EXPECT_FLOAT_EQ(n.net, c.node_lf);
    EXPECT_FLOAT_EQ(n.wf, 0.0f);
  }
}

// A level's reach: its two section VIa poses first, then the other
// turnaround points of the level and of each lesser level, then the mean
// position; never a greater level's snapshot.  The one-sigma level with its
// poses at the maximum-y and minimum-x turnarounds (5 and 10), the two-sigma
// level at the minimum-y and maximum-x ones (8 and 11), the storm at 3 and 2.
TEST_F(ExtremePoseTest, ALevelsReachIsItsOwnAndItsLesserLevelsTurnaroundsAndTheMean) {
  poses(1, 1, 1, 5, 10.0f, 10, 9.0f);
  poses(1, 2, 1, 8, 10.0f, 11, 9.0f);
  poses(1, 3, 1, 3, 10.0f, 2, 9.0f);
  const std::vector<int> expected[3] = {
      {5, 10, 9, 6, 13},
      {8, 11, 7, 12, 9, 5, 10, 6, 13},
      {3, 2, 1, 4, 11, 7, 12, 8, 9, 5, 10, 6, 13},
  };
  for (int level = 1; level <= 3; ++level) {
    int snaps[13] = {};
    const int n = ldyn::reach_snapshots(1, level, snaps);
    EXPECT_EQ(std::vector<int>(snaps, snaps + n), expected[level - 1]) << "level " << level;
  }
}

// Only the tension-leg platform's turnaround snapshots are poses of the
// kind; the mean position is one pose, an envelope's reach no snapshot's.
TEST_F(ExtremePoseTest, OnlyTwoTurnaroundSnapshotsMakeALevelsPoses) {
  poses(1, 3, 1, 1, 10.0f, 3, 9.0f);
  poses(1, 2, 1, 11, 10.0f, 0, 9.0f);
  poses(1, 4, 1, ldyn::kMeanSnapshot, 10.0f, ldyn::kMeanSnapshot, 10.0f);
  EXPECT_TRUE(ldyn::turnaround_poses(1, 3));
  EXPECT_FALSE(ldyn::turnaround_poses(1, 2));
  EXPECT_FALSE(ldyn::turnaround_poses(1, 1));
  EXPECT_FALSE(ldyn::turnaround_poses(1, 4));
  EXPECT_FALSE(ldyn::turnaround_poses(2, 3));
  EXPECT_EQ(stop_status([] { ldyn::fairlead_extreme(1, 2, 3, Extreme::kMaximum); }), qio::kExitError);
}

}  // namespace
