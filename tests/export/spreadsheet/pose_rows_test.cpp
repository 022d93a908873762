// The summary's line extremes where a line's two poses at each level are
// turnaround snapshots (a tension-leg platform): each extreme takes the pose
// that gives it, with the wave-frequency amplitudes of that pose's own
// snapshot, and the WF maximum is the WF part of the net maximum.  The
// fixture's tendon pulls 112 and 90 at the storm's two turnarounds, 106 and
// 92 at the two-sigma level's; its wave part is small where it pulls hard
// and large where it pulls little, so that its storm maximum and minimum
// both lie at its lesser tension.  The values that the line dynamics give
// at the line's pose of larger tension (HFLNLD) stay as the fixture sets
// them: a row that reads them mixes the poses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "summary_fixture.h"

namespace xcltest {
namespace {

class PoseRowsTest : public SummaryTest {
 protected:
  void SetUp() override {
    SummaryTest::SetUp();
    // Every other snapshot of the storm's reach, the mean position's
    // included, at the mean tension (100 at the fairlead, 90 at the anchor)
    // and without wave parts, as neither extreme takes.
    OutcomRecord& o = outcom();
    for (int k = 1; k <= 13; ++k) tension(k, 100.0f, 90.0f);
    // Levels 1 to 3: side 1 at the x maximum, side 2 at the x minimum.
    const int snaps[3][2] = {{9, 10}, {11, 12}, {1, 3}};
    for (int j = 0; j < 3; ++j)
      for (int s = 0; s < 2; ++s) {
        LINCOM.POSE_SNAP[s][j][0] = snaps[j][s];
        tension(snaps[j][s], o.TQSRAN[s][j][0], 90.0f);
      }
    // Storm level, peak and two-sigma amplitudes (rise, drop at each pose).
    wave(1, 3, 3, 5.0f, 4.0f, 30.0f, 28.0f);
    wave(1, 3, 2, 3.0f, 2.5f, 20.0f, 19.0f);
    // Two-sigma level, peak.
    wave(11, 12, 3, 7.0f, 6.0f, 16.0f, 15.0f);
    // Node 2 (the anchor): 100 and 80 at the storm turnarounds.
    for (int j = 0; j < 3; ++j)
      for (int s = 0; s < 2; ++s) o.TMEANI[s][j][0][0] = o.TQSRAN[s][j][0];
    o.TMEANI[0][2][0][1] = 100.0f;
    o.TMEANI[1][2][0][1] = 80.0f;
    tension(1, o.TQSRAN[0][2][0], 100.0f);
    tension(3, o.TQSRAN[1][2][0], 80.0f);
    o.HFSNAPI[0][0][2][0][1] = o.HFSNAPI[1][0][2][0][1] = 2.0f;
    o.HFSNAPI[0][2][2][0][1] = o.HFSNAPI[1][2][2][0][1] = 30.0f;
  }
  // The quasi-static tension at snapshot SNAP (13 the mean position) at the
  // fairlead (and node 1) and at node 2, the anchor.
  static void tension(int SNAP, float fairlead, float anchor) {
    OutcomRecord& o = outcom();
    float* const node = SNAP == 13 ? o.TMEANI[0][3][0] : o.LFSNAPI[SNAP - 1][0];
    (SNAP == 13 ? o.TQSRAN[0][3][0] : o.LFSNAP[SNAP - 1][0]) = fairlead;
    node[0] = fairlead;
    node[1] = anchor;
  }
  // Rise and drop at level W of the snapshot SNAP1 of side 1 and of SNAP2
  // of side 2, at the fairlead and at node 1.
  static void wave(int SNAP1, int SNAP2, int W, float rise1, float drop1, float rise2, float drop2) {
    OutcomRecord& o = outcom();
    const int w = W - 1;
    const float v[2][2] = {{rise1, drop1}, {rise2, drop2}};
    const int snaps[2] = {SNAP1, SNAP2};
    for (int p = 0; p < 2; ++p)
      for (int s = 0; s < 2; ++s) o.HFSNAP[s][snaps[p] - 1][w][0] = o.HFSNAPI[s][snaps[p] - 1][w][0][0] = v[p][s];
  }
};

// LF_Max, LF_Min, WF_Max, Net_Max, Net_Min of the fairlead row (and of the
// node rows) of each pass, by rule.  Upper bound, storm peak: 90 + 30 against
// 112 + 5, 90 - 28 against 112 - 4.  API best estimate (pass 2): storm two
// sigma 112 + 3 against 90 + 20 and 90 - 19, two-sigma peak 106 + 7 and
// 92 - 15.  Peak LF with two-sigma WF: the storm two-sigma terms.  Two-sigma
// LF with peak WF: the two-sigma peak terms.
TEST_F(PoseRowsTest, EachExtremeTakesTheTurnaroundThatGivesIt) {
  struct Case {
    int LBOUND, pass;
    std::vector<double> fairlead;
  };
  const Case cases[] = {
      {1, 1, {112, 90, 30, 120, 62}},
      {1, 2, {112, 90, 7, 115, 71}},
      {4, 1, {112, 90, 3, 115, 71}},
      {2, 1, {112, 90, 7, 113, 77}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("rule " + std::to_string(c.LBOUND) + ", pass " + std::to_string(c.pass));
    for (const int getnode : {0, 1}) {
      SCOPED_TRACE(getnode ? "node rows" : "fairlead row");
      tpcm().LBOUND = c.LBOUND;
      tpcm().GETNODE = getnode;
      ASSERT_EQ(run(), -1);
      const std::string text = qtest::slurp("XCLDAT.qrpt");
      const std::vector<double> row = values(text, getnode ? "     F'lead " : "Fairlead   1", c.pass);
      ASSERT_EQ(row.size(), 12u);
      EXPECT_EQ(std::vector<double>(row.begin() + 7, row.end()), c.fairlead);
    }
  }
}

// The anchor node of the upper bound: its own tensions at the two poses
// (100 and 80) with its own amplitudes there (2 and 30): 80 + 30 and
// 80 - 30.
TEST_F(PoseRowsTest, ANodeTakesThePoseOfItsOwnExtreme) {
  tpcm().GETNODE = 1;
  ASSERT_EQ(run(), -1);
  const std::vector<double> anchor = values(qtest::slurp("XCLDAT.qrpt"), "     Anchor ", 1);
  ASSERT_EQ(anchor.size(), 12u);
  EXPECT_EQ(std::vector<double>(anchor.begin() + 7, anchor.end()), (std::vector<double>{100, 80, 30, 110, 50}));
}

// A line's extremes at snapshots section VIa does not take: the storm's
// maximum-y turnaround (2) at 104 with a peak rise of 30, the one-sigma
// minimum-y turnaround (6) at 95 with a peak drop of 40, both within the
// storm's reach.  Upper bound: 104 + 30 and 95 - 40, the WF maximum that
// of snapshot 2; LF_Max and LF_Min stay section VIa's.  API best estimate:
// the two-sigma level's peak terms reach snapshot 6 (95 - 40) but not the
// storm's snapshot 2, whose two-sigma rise is nil: 112 + 3 as before.
TEST_F(PoseRowsTest, AnExtremeAtATurnaroundSectionViaLeavesOutIsTaken) {
  tpcm().LBOUND = 1;
  tension(2, 104.0f, 90.0f);
  tension(6, 95.0f, 90.0f);
  wave(2, 6, 3, 30.0f, 0.0f, 0.0f, 40.0f);
  struct Case {
    int pass;
    std::vector<double> fairlead;
  };
  const Case cases[] = {
      {1, {112, 90, 30, 134, 55}},
      {2, {112, 90, 7, 115, 55}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("pass " + std::to_string(c.pass));
    for (const int getnode : {0, 1}) {
      SCOPED_TRACE(getnode ? "node rows" : "fairlead row");
      tpcm().GETNODE = getnode;
      ASSERT_EQ(run(), -1);
      const std::vector<double> row = values(qtest::slurp("XCLDAT.qrpt"), getnode ? "     F'lead " : "Fairlead   1",
                                             c.pass);
      ASSERT_EQ(row.size(), 12u);
      EXPECT_EQ(std::vector<double>(row.begin() + 7, row.end()), c.fairlead);
    }
  }
}

}  // namespace
}  // namespace xcltest
