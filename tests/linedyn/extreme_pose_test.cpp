// The pose each extreme of a line takes: of a level's two turnaround poses,
// the maximum where the low-frequency tension plus the wave-frequency rise
// is largest, the minimum where the low-frequency tension less the
// wave-frequency drop is least, each amplitude that of the pose's own
// snapshot.  The hand values are those of line 1 of the example in a 15 m
// storm on tendons typed 420.00 m: 371.76 t with a peak rise of 123.78 t at
// the turnaround of largest mooring force, 182.71 t with 345.59 t at the
// other.
#include <gtest/gtest.h>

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
// snapshot 4, side 2 (182.71 t) that of the maximum-x snapshot 1; the other
// two storm snapshots carry amplitudes that no pose of this line takes.
TEST_F(ExtremePoseTest, AnExtremeTakesTheAmplitudesOfItsPosesOwnSnapshot) {
  constexpr int kNode = 3;
  poses(2, 3, kNode, 4, 371.76f, 1, 182.71f);
  wave(2, kNode, 4, 3, 123.78f, 120.0f);
  wave(2, kNode, 1, 3, 345.59f, 340.0f);
  wave(2, kNode, 2, 3, 900.0f, 900.0f);
  wave(2, kNode, 3, 3, 900.0f, 900.0f);
  wave(2, kNode, 4, 2, 80.0f, 90.0f);  // two sigma: the maximum at side 1
  wave(2, kNode, 1, 2, 10.0f, 10.0f);
  ASSERT_TRUE(ldyn::turnaround_poses(2, 3));
  struct Case {
    int W;
    Extreme e;
    int side;
    float net, wf;
  };
  const Case cases[] = {
      {3, Extreme::kMaximum, 2, 182.71f + 345.59f, 345.59f},
      {3, Extreme::kMinimum, 2, 182.71f - 340.0f, 340.0f},
      {2, Extreme::kMaximum, 1, 371.76f + 80.0f, 80.0f},
      {2, Extreme::kMinimum, 2, 182.71f - 10.0f, 10.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.W) + (c.e == Extreme::kMaximum ? " maximum" : " minimum"));
    for (const ldyn::PoseExtreme& x :
         {ldyn::fairlead_extreme(2, 3, c.W, c.e), ldyn::node_extreme(2, kNode, 3, c.W, c.e)}) {
      EXPECT_EQ(x.side, c.side);
      EXPECT_FLOAT_EQ(x.net, c.net);
      EXPECT_FLOAT_EQ(x.wf, c.wf);
    }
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
