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

#include "linestatics/line_strength.h"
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
  void TearDown() override {
    lstrength::reset_extremes();
    SummaryTest::TearDown();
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

// A line's low-frequency extremes at turnarounds section VIa leaves out:
// 125 at the storm's minimum-y snapshot (4; peak rise 10, drop 2), 80 at
// the one-sigma maximum-y snapshot (5; peak rise 1, drop 3), both within
// the storm's reach and 80 within the two-sigma level's; the line dynamics'
// wave parts at the mean position (HFLNLD, level 4: two-sigma rise 8 and
// drop 7, peak rise 12 and drop 11) for the "lower bound" rule.  LF_Max and
// LF_Min are 125 and 80 in every table, each net extreme's LF term the LF
// extreme of its own level (the two-sigma level's 106 and 80):
//   upper bound: 125 + 10, 90 - 28 (snapshot 3);
//   best estimate (pass 2): storm two sigma 125 + 0 against 106 + 7, and
//     90 - 19 against the two-sigma peak 80 - 3 and 92 - 15 (a tie, 77);
//     WF_Max the larger of the two terms' 0 and 7;
//   peak LF with two-sigma WF: the storm two-sigma terms;
//   two-sigma LF with peak WF: the two-sigma peak terms;
//   lower bound: 125 + 8 against 106 + 12, 80 - 7 against 80 - 11, WF_Max
//     the mean position's peak rise 12.
// So Net_Max is never above LF_Max + WF_Max, and at least LF_Max wherever
// it takes the storm's LF extreme (section VIa's 112 and 90 gave the lower
// bound 120 and 73, Net_Max below LF_Max).
TEST_F(PoseRowsTest, TheLowFrequencyExtremesTakeTheTurnaroundsThatGiveThem) {
  OutcomRecord& o = outcom();
  tension(4, 125.0f, 90.0f);
  tension(5, 80.0f, 90.0f);
  wave(4, 5, 3, 10.0f, 2.0f, 1.0f, 3.0f);
  const float mean[2][2] = {{8.0f, 12.0f}, {7.0f, 11.0f}};  // side, two sigma and peak
  for (int s = 0; s < 2; ++s)
    for (int w = 1; w < 3; ++w) o.HFLNLD[s][w][3][0] = o.HFLNLDI[s][w][3][0][0] = mean[s][w - 1];
  struct Case {
    int LBOUND, pass;
    std::vector<double> fairlead;
  };
  const Case cases[] = {
      {1, 1, {125, 80, 10, 135, 62}}, {1, 2, {125, 80, 7, 125, 71}},  {4, 1, {125, 80, 0, 125, 71}},
      {2, 1, {125, 80, 7, 113, 77}},  {0, 1, {125, 80, 12, 133, 69}}, {0, 3, {125, 80, 10, 135, 62}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("rule " + std::to_string(c.LBOUND) + ", pass " + std::to_string(c.pass));
    for (const int getnode : {0, 1}) {
      SCOPED_TRACE(getnode ? "node rows" : "fairlead row");
      tpcm().LBOUND = c.LBOUND;
      tpcm().GETNODE = getnode;
      ASSERT_EQ(run(), -1);
      const std::vector<double> row = values(qtest::slurp("XCLDAT.qrpt"), getnode ? "     F'lead " : "Fairlead   1",
                                             c.pass);
      ASSERT_EQ(row.size(), 12u);
      EXPECT_EQ(std::vector<double>(row.begin() + 7, row.end()), c.fairlead);
    }
  }
}

// The net extremes the summary prints are judged with the storm's, held for
// it: the tendon breaks at 118 and its fairlead's upper-bound maximum is 120
// (90 + 30); at the one-sigma minimum-y snapshot (6), which only the load
// tables take, it pulls 95 at the fairlead and 90 at the anchor with peak
// drops of 140 and 150, so that its minima are -45 and -60 there, in both
// tables.  The fairlead rows give the fairlead's extremes; the node rows
// the anchor's too, the least the anchor's.
TEST_F(PoseRowsTest, TheSummarysNetExtremesAreJudgedForStrengthAndSlack) {
  OutcomRecord& o = outcom();
  tpcm().TBRK[0][0] = 118.0f;
  tension(6, 95.0f, 90.0f);
  wave(6, 6, 3, 0.0f, 140.0f, 0.0f, 140.0f);
  o.HFSNAPI[1][5][2][0][1] = 150.0f;
  const std::string past =
      "\n"
      " ++> Warning: 1 line carries a storm-extreme maximum tension at or past the\n"
      "     breaking strength of its subline in XCLDAT.qrpt; the analysis takes it as\n"
      "     unbroken:\n"
      "     line 1/a: 120.00 m.ton at the fairlead (Net_Max), 101.7 percent of\n"
      "     118.00 m.ton\n"
      "     Breaking strength: page 5A (subline 1) item 8.\n"
      "\n"
      "\n"
      " ++> Warning: 1 line carries a storm-extreme minimum tension at or below zero in\n"
      "     XCLDAT.qrpt; it goes slack, which the analysis does not model:\n";
  for (const int getnode : {0, 1}) {
    SCOPED_TRACE(getnode ? "node rows" : "fairlead row");
    clear_screen_text();
    tpcm().GETNODE = getnode;
    lstrength::hold_extremes("XCLDAT.qrpt");
    ASSERT_EQ(run(), -1);
    lstrength::release_extremes();
    const std::string least = getnode ? "     line 1/a: -60.00 m.ton at the anchor (Net_Min)\n"
                                      : "     line 1/a: -45.00 m.ton at the fairlead (Net_Min)\n";
    const std::string s = screen();
    const std::size_t at = s.find(past);
    ASSERT_NE(at, std::string::npos) << s;
    EXPECT_EQ(s.substr(at + past.size()), least + "     Subline lengths (the pretension): page 5A item 4.\n\n");
  }
}

}  // namespace
}  // namespace xcltest
