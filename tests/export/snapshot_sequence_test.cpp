// The analysis driver's thirteen snapshot calls, with recording fakes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "analysis/equilibrium.h"
#include "export/snpout.h"
#include "linedyn/extreme_pose.h"
#include "linedyn/line_dynamics.h"
#include "linestatics/line_tables.h"
#include "session/case_record.h"
#include "support/console_fixture.h"
#include "sysutl/units.h"

namespace {

// Runs snapshot_sequence with recording fakes in place of its three callees and compares the order
// and arguments of the calls. Each snapshot is a pair: AUXPRP prepares the motions for a pose,
// then SNPOUT works on the same pose. The report snapshots come first, with their file open on
// unit 22 unless they go to the screen, and the silent table snapshots follow. With seas present,
// RELRAOUP and a last AUXPRP then bring the motions back to the mean position. The fakes recognise
// line tables by address and positions by marker values set in SetUp.
class SnapshotSequenceTest : public qtest::ConsoleTest {
 protected:
  void SetUp() override {
    ConsoleTest::SetUp();
    reset_case_record();
    reset_line_tables();
    reset_line_loads();
    TPCM& t = tpcm();
    t.EDUNIT = 6;
    // Any unit other than 6 sends the reports to the file; 6 puts them on the screen.
    t.IUNIT = 1;
    // 1 chooses one-sigma reports, 0 two-sigma.
    t.ONETWO = 1;
    // With random seas on, the sequence ends with the mean refresh.
    t.LRANDM = 1;
    EquilbRecord& q = equilb();
    // The mean position is recorded as x = 1, which no turnaround marker uses, as those run from
    // 11 to 43.
    q.XCGVAR = 1.0f;
    q.YCGVAR = 2.0f;
    q.VESANG = 0.25f;
    // Each turnaround position names its table and level: x = 10 t + level.
    OutcomRecord& o = outcom();
    float (*tables[4])[4] = {o.GXMAXQ, o.GXMINQ, o.GYMAXQ, o.GYMINQ};
    // For example GYMINQ at level 3 holds 10 * 4 + 3 = 43, so a recorded 43 names table and level
    // at once.
    for (int k = 0; k < 4; ++k)
      for (int l = 0; l < 3; ++l) tables[k][l][0] = static_cast<float>(10 * (k + 1) + l + 1);
    // The argument orders differ: AUXPRP takes the tables as R, A, Z and SNPOUT as R, Z, A. The
    // strings record them as received, so a swap shows up.
    callees.AUXPRP = [this](LineValues r, LineValues a, LineValues z, int vesdat, VesselPosition p) {
      calls.push_back("AUXPRP " + name(r.data()) + " " + name(a.data()) + " " + name(z.data()) + " " +
                      std::to_string(vesdat) + " " + std::to_string(static_cast<int>(p[0])));
    };
    callees.RELRAOUP = [this](float reldeg, float tnkang, int a, int b, int c) {
      calls.push_back("RELRAOUP " + std::to_string(reldeg) + " " + std::to_string(tnkang) + " " +
                      std::to_string(a) + std::to_string(b) + std::to_string(c));
    };
    callees.SNPOUT = [this](LineValues r, LineValues z, LineValues a, int unit, std::string_view label, int snploc,
                            VesselPosition p, int ixyz, float wfrqsn, bool io) {
      // The state of unit 22 is recorded at the moment of the call, which shows that the file is
      // open during the reports and closed during the table snapshots.
      calls.push_back("SNPOUT " + name(r.data()) + " " + name(z.data()) + " " + name(a.data()) + " " +
                      std::to_string(unit) + " [" + std::string(label) + "] " + std::to_string(snploc) + " " +
                      std::to_string(static_cast<int>(p[0])) + " " + std::to_string(ixyz) + " " +
                      (wfrqsn > 0 ? "+" : "-") + (io ? " io" : " silent") +
                      (qio::is_open(22) ? " open" : ""));
    };
  }
  // The name of a line table (and its level) by its address.
  static std::string name(const float* p) {
    const LincomRecord& L = LINCOM;
    struct Named {
      const char* n;
      const float (*t)[150];
    };
    // A table row is known by the address of its first element, so the callee must be handed the
    // row itself; a copy would be named "?".
    const Named all[] = {{"RXMAXQ", L.RXMAXQ}, {"RXMINQ", L.RXMINQ}, {"AXMAXQ", L.AXMAXQ}, {"AXMINQ", L.AXMINQ},
                         {"ZXMAXQ", L.ZXMAXQ}, {"ZXMINQ", L.ZXMINQ}, {"RYMAXQ", L.RYMAXQ}, {"RYMINQ", L.RYMINQ},
                         {"AYMAXQ", L.AYMAXQ}, {"AYMINQ", L.AYMINQ}, {"ZYMAXQ", L.ZYMAXQ}, {"ZYMINQ", L.ZYMINQ}};
    for (const Named& x : all)
      for (int l = 0; l < 6; ++l)
        if (p == x.t[l]) return std::string(x.n) + std::to_string(l + 1);
    if (p == L.RANCP) return "RANCP";
    if (p == L.ZANCP) return "ZANCP";
    if (p == L.ANGDPP) return "ANGDPP";
    // An address outside the known tables gives a name that matches none of the expected lines.
    return "?";
  }
  SnapshotCallees callees;
  std::vector<std::string> calls;
};

TEST_F(SnapshotSequenceTest, ThirteenCallsEachAfterTheMotionPreparationThenTheMeanRefresh) {
  snapshot_sequence(true, true, callees);
  std::string typical_plus = "\"typical One-Sigma+\" snapshot", typical_minus = "\"typical One-Sigma-\" snapshot";
  // The typical labels reach SNPOUT padded with blanks to 51 characters, so the expected strings
  // are padded too.
  typical_plus.resize(51, ' ');
  typical_minus.resize(51, ' ');
  const std::vector<std::string> want = {
      "AUXPRP RXMAXQ3 AXMAXQ3 ZXMAXQ3 0 13",
      "SNPOUT RXMAXQ3 ZXMAXQ3 AXMAXQ3 22 [storm-extreme max Fx+ turnaround] 1 13 1 + io open",
      "AUXPRP RYMAXQ3 AYMAXQ3 ZYMAXQ3 0 33",
      "SNPOUT RYMAXQ3 ZYMAXQ3 AYMAXQ3 22 [storm-extreme max Fy+ turnaround] 2 33 2 + io open",
      "AUXPRP RYMAXQ1 AYMAXQ1 ZYMAXQ1 0 31",
      "SNPOUT RYMAXQ1 ZYMAXQ1 AYMAXQ1 22 [" + typical_plus + "] 5 31 2 + io open",
      "AUXPRP RYMINQ1 AYMINQ1 ZYMINQ1 0 41",
      "SNPOUT RYMINQ1 ZYMINQ1 AYMINQ1 22 [" + typical_minus + "] 6 41 2 - io open",
      "AUXPRP RXMINQ3 AXMINQ3 ZXMINQ3 0 23",
      "SNPOUT RXMINQ3 ZXMINQ3 AXMINQ3 22 [storm-extreme min Fx- turnaround] 3 23 1 - io open",
      "AUXPRP RYMINQ3 AYMINQ3 ZYMINQ3 0 43",
      "SNPOUT RYMINQ3 ZYMINQ3 AYMINQ3 22 [storm-extreme min Fy- turnaround] 4 43 2 - io open",
      "AUXPRP RANCP ANGDPP ZANCP 0 1",
      "SNPOUT RANCP ZANCP ANGDPP 22 [mean position] 13 1 2 + io open",
      "AUXPRP RXMAXQ1 AXMAXQ1 ZXMAXQ1 0 11",
      "SNPOUT RXMAXQ1 ZXMAXQ1 AXMAXQ1 1 [\"Max Fx\" 1-sigma+] 9 11 1 + silent",
      "AUXPRP RXMAXQ2 AXMAXQ2 ZXMAXQ2 0 12",
      "SNPOUT RXMAXQ2 ZXMAXQ2 AXMAXQ2 1 [\"Max Fx\" 2-sigma+] 11 12 1 + silent",
      "AUXPRP RYMAXQ2 AYMAXQ2 ZYMAXQ2 0 32",
      "SNPOUT RYMAXQ2 ZYMAXQ2 AYMAXQ2 1 [\"Max Fy\" n-Sigma+ output] 7 32 2 + silent",
      "AUXPRP RYMINQ2 AYMINQ2 ZYMINQ2 0 42",
      "SNPOUT RYMINQ2 ZYMINQ2 AYMINQ2 1 [\"Min Fy\" n-Sigma- output] 8 42 2 - silent",
      "AUXPRP RXMINQ1 AXMINQ1 ZXMINQ1 0 21",
      "SNPOUT RXMINQ1 ZXMINQ1 AXMINQ1 1 [\"Min Fx\" 1-Sigma- output] 10 21 1 - silent",
      "AUXPRP RXMINQ2 AXMINQ2 ZXMINQ2 0 22",
      "SNPOUT RXMINQ2 ZXMINQ2 AXMINQ2 1 [\"Min Fx\" 2-Sigma- output] 12 22 1 - silent",
      "RELRAOUP 0.000000 0.250000 111",
      "AUXPRP RANCP ANGDPP ZANCP 0 1",
  };
  // Comparing the whole list fixes order and count: seven report pairs, six table pairs and the
  // two refresh calls, 28 in all.
  EXPECT_EQ(calls, want);
  EXPECT_FALSE(qio::is_open(22));
  EXPECT_TRUE(std::filesystem::exists("SNAPOUT.qrpt"));
}

TEST_F(SnapshotSequenceTest, TwoSigmaReportsTakeLevelTwoAndTheTablesLevelOne) {
  TPCM& t = tpcm();
  t.ONETWO = 0;
  t.IUNIT = 6;
  snapshot_sequence(true, true, callees);
  // ASSERT stops the test here on a wrong count, so the indexing below stays inside the list.
  ASSERT_EQ(calls.size(), 28u);
  // Index 5 is the SNPOUT of the third pair. With ONETWO 0 it takes the level 2 tables, where the
  // one-sigma run has level 1.
  EXPECT_EQ(calls[5].substr(0, 68), "SNPOUT RYMAXQ2 ZYMAXQ2 AYMAXQ2 6 [\"typical Two-Sigma+\" snapshot     ");
  EXPECT_NE(calls[5].find("] 7 32 2 + io"), std::string::npos);
  EXPECT_NE(calls[7].find("] 8 42 2 - io"), std::string::npos);
  EXPECT_NE(calls[19].find("RYMAXQ1") , std::string::npos);
  // The table snapshots take whichever level the reports left out, so numbers 5 and 6 move here
  // while 7 and 8 are in the reports; together the two groups still cover 1 to 13.
  EXPECT_NE(calls[19].find("] 5 31 2 + silent"), std::string::npos);
  EXPECT_NE(calls[21].find("] 6 41 2 - silent"), std::string::npos);
  // Reports on the screen: no file.
  EXPECT_FALSE(std::filesystem::exists("SNAPOUT.qrpt"));
}

TEST_F(SnapshotSequenceTest, TableSnapshotsAloneWithoutSeasSkipTheMeanRefresh) {
  TPCM& t = tpcm();
  // Both kinds of sea have to be off to show the skip: six pairs, 12 calls, and nothing after the
  // last SNPOUT.
  t.LRANDM = 0;
  t.LSWELL = 0;
  snapshot_sequence(false, true, callees);
  ASSERT_EQ(calls.size(), 12u);
  EXPECT_EQ(calls.front(), "AUXPRP RXMAXQ1 AXMAXQ1 ZXMAXQ1 0 11");
  EXPECT_NE(calls.back().find("] 12 22 1 - silent"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists("SNAPOUT.qrpt"));
}

// The snapshot an extreme's pose names (linedyn/extreme_pose.h) is the one
// the sequence computes at that turnaround: at either sigma choice, each of
// the four turnarounds (maximum x, maximum y, minimum x, minimum y) of every
// level is the pose of the call with that number, and the mean position's.
TEST_F(SnapshotSequenceTest, EachTurnaroundIsThePoseOfTheSnapshotItsExtremesName) {
  const LincomRecord& L = LINCOM;
  for (const int onetwo : {0, 1}) {
    SCOPED_TRACE("ONETWO " + std::to_string(onetwo));
    tpcm().ONETWO = onetwo;
    // The fakes append, so the calls of the first sigma choice must go before the second is
    // counted.
    calls.clear();
    snapshot_sequence(true, true, callees);
    for (int level = 1; level <= 3; ++level) {
      // The order maximum x, maximum y, minimum x, minimum y must match the turnaround numbers 1
      // to 4 passed below. Four poses at three levels and the mean make the 13 snapshots.
      const float* poses[4] = {L.RXMAXQ[level - 1], L.RYMAXQ[level - 1], L.RXMINQ[level - 1], L.RYMINQ[level - 1]};
      for (int k = 1; k <= 4; ++k) {
        const std::string at = "SNPOUT " + name(poses[k - 1]) + " ";
        // The bracket before and the blank after the number make the match exact; without them 1
        // would also be found in 11 or 13.
        const std::string number = "] " + std::to_string(ldyn::turnaround_snapshot(level, k)) + " ";
        EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                                [&](const std::string& c) {
                                  // rfind with position 0 can match at the start alone, so this is
                                  // a prefix test.
                                  return c.rfind(at, 0) == 0 && c.find(number) != std::string::npos;
                                }),
                  1)
            << at << "level " << level << ", turnaround " << k;
      }
    }
    const std::string mean = "] " + std::to_string(ldyn::kMeanSnapshot) + " ";
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                            [&](const std::string& c) {
                              return c.rfind("SNPOUT RANCP ", 0) == 0 && c.find(mean) != std::string::npos;
                            }),
              1);
  }
}

TEST_F(SnapshotSequenceTest, ReportSnapshotsAlone) {
  snapshot_sequence(true, false, callees);
  ASSERT_EQ(calls.size(), 14u);
  // The list ends with the mean-position report although LRANDM is on: the refresh goes with the
  // table snapshots, not with the reports.
  EXPECT_NE(calls.back().find("[mean position] 13"), std::string::npos);
}

}  // namespace
