// The report form of LOWLOD on the screen: a back answer at a section VIa
// pause runs the level loop again from level 1 and the envelope data file
// still holds one set of groups; a back answer at the section VIb pause
// prints that section again; after the loop the sides are ordered and the
// mean slot holds the mean line state.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "analysis/equilibrium.h"
#include "lfreport/lowlod.h"
#include "lfreport/lowlod_state.h"
#include "lfreport/report_context.h"
#include "lfreport/turnaround_loads.h"
#include "lfreport/two_line_tlp.h"
#include "linedyn/extreme_pose.h"
#include "linedyn/line_dynamics.h"
#include "linestatics/line_tables.h"
#include "lowfreq/energy.h"
#include "session/case_record.h"
#include "support/console_fixture.h"
#include "sysutl/units.h"
#include "vessel/wave_grid.h"
#include "report_fixture.h"

namespace {

using lfr::count;
using lfr::stay;

// A legacy-formulation tension-leg case with two lines pulling along x and
// a surge motion of RMS 1 (wind), mean offset 2 along x.
class LowlodReport : public qtest::ConsoleTest {
 protected:
  void SetUp() override {
    ConsoleTest::SetUp();
    reset_equilibrium();
    reset_energy();
    reset_case_record();
    reset_line_loads();
    reset_line_tables();
    reset_low_report();
    old_ = lfreport::bind_six_dof_search(&stay);
    TPCM& t = tpcm();
    t.EDUNIT = 6;
    t.IUNIT = 6;
    t.LOWMOT = 1;
    t.SIMTYP = 14;
    qtest::set_two_line_tlp();
    for (int l = 0; l < 2; ++l) {
      outcom().TMEAN[l] = 11.0f * static_cast<float>(l + 1);
      outcom().BMEAN[l] = 7.0f * static_cast<float>(l + 1);
    }
  }
  void TearDown() override {
    lfreport::bind_six_dof_search(old_);
    ConsoleTest::TearDown();
  }
  lfreport::SixDofSearch old_ = nullptr;
};

TEST_F(LowlodReport, BackAnswersRunTheLevelsAndSectionVIbAgain) {
  TPCM& t = tpcm();
  t.WriteAuxDatFiles() = 1;
  t.CMPUTR = 1;
  ASSERT_EQ(qio::open_unit(kEnvelopeUnit, "Envelope_Vis_Dat.kvsm", qio::Form::Text, qio::Mode::Write), 0);
  low_report().envelope_open = true;  // as the report driver leaves it
  // Back at the first pause (level 2, plus side), then the six pauses of
  // levels 2 and 3, back at the section VIb pause, and on.
  answers("-1\n\n\n\n\n\n\n-1\n\n");
  LOWLOD();
  qio::close_unit(kEnvelopeUnit);
  const std::string page = screen();
  EXPECT_EQ(count(page, "Press <RETURN> to continue"), 9);
  // Level 2 twice (the pass given up and the pass that ends), level 3 once.
  EXPECT_EQ(count(page, "\"Two sigma\"  <<+ side>>"), 2);
  EXPECT_EQ(count(page, "\"Two sigma\"  <<- side>>"), 1);
  EXPECT_EQ(count(page, "Storm extreme <<- side>>"), 1);
  EXPECT_EQ(count(page, "VIb.  Low-Frequency Net Vessel Motion"), 2);
  // One set of envelope groups: H, three L groups and the S group.
  const std::string file = qtest::slurp("Envelope_Vis_Dat.kvsm");
  EXPECT_EQ(count(file, "\n"), 28);
  // After the loop: the larger tension on side 1, the mean slot.
  const OutcomRecord& o = outcom();
  const LincomRecord& lc = LINCOM;
  for (int k = 0; k < 6; ++k)
    for (int i = 0; i < 2; ++i) EXPECT_GE(o.TQSRAN[0][k][i], o.TQSRAN[1][k][i]) << k << " " << i;
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(o.TQSRAN[0][3][i], o.TMEAN[i]);
    EXPECT_EQ(o.TQSRAN[1][3][i], o.TMEAN[i]);
    EXPECT_EQ(o.BQSRAN[1][3][i], o.BMEAN[i]);
    EXPECT_EQ(lc.REXTRM[0][3][i], lc.RANCP[i]);
    EXPECT_EQ(lc.REXTRM[1][3][i], lc.RANCP[i]);
  }
  // The mean net load: line 1 at 498 pulls +x with 80, line 2 at 502 pulls
  // -x with 120 (the tables run from 490).
  EXPECT_NEAR(o.LFVARR[12][0], -40.0f, 1e-3f);
}

// The envelope reads the report driver's set-up: the typical level (here
// one sigma, whatever the case word now says), and the envelope data file
// only when the driver has it open.
TEST_F(LowlodReport, TheTypicalLevelAndTheEnvelopeFileComeFromTheReportSetUp) {
  TPCM& t = tpcm();
  t.ONETWO = 1;
  low_report_setup(low_report());
  t.ONETWO = 0;
  t.WriteAuxDatFiles() = 1;  // asked for, but the driver opened no file
  answers("\n\n\n\n\n\n\n");
  LOWLOD();
  const std::string page = screen();
  EXPECT_EQ(count(page, "\"One sigma\"  <<+ side>>"), 1);
  EXPECT_EQ(count(page, "\"Two sigma\"  <<+ side>>"), 0);
  EXPECT_EQ(count(page, "(c) \"Typical One Sigma\" Gx Boundaries: "), 1);
  EXPECT_EQ(count(page, "Press <RETURN> to continue"), 7);  // levels 1 and 3, VIb
  EXPECT_FALSE(qio::is_open(kEnvelopeUnit));
}

// The storm level reaches the surge extremes +3.6 and -3.2 along x about
// the mean 2.  "Maximum VFx+" is the point where the vector from the vessel
// to the global origin has its largest x component: the minus-side corner.
// There line 1 (anchor ahead at 500) lies at 501.2 and pulls +x with 112,
// line 2 (anchor astern) at 498.8 pulls -x with 88.
TEST_F(LowlodReport, StormLevelPointsSeparationsAndSnapshotLoads) {
  tpcm().IUNIT = 1;
  ASSERT_EQ(qio::open_unit(1, "LOWOUT.qrpt", qio::Form::Text, qio::Mode::Write), 0);
  LOWLOD();
  const OutcomRecord& o = outcom();
  EXPECT_NEAR(o.GXMAXQ[2][0], 2.0f - 3.2f, 1e-4f);
  EXPECT_NEAR(o.GXMINQ[2][0], 2.0f + 3.6f, 1e-4f);
  const LincomRecord& lc = LINCOM;
  EXPECT_NEAR(lc.RXMAXQ[2][0], 501.2f, 1e-3f);
  EXPECT_NEAR(lc.RXMAXQ[2][1], 498.8f, 1e-3f);
  EXPECT_NEAR(lc.RXMINQ[2][0], 494.4f, 1e-3f);
  // Snapshot load table: storm point 1 in column 1, point 3 in column 3.
  EXPECT_NEAR(o.LFVARR[0][0], 112.0f - 88.0f, 1e-2f);
  EXPECT_NEAR(o.LFVARR[2][0], 44.0f - 156.0f, 1e-2f);
  // The largest horizontal force is at point 3 (112 against 24), the
  // snapshot geometry follows it.
  EXPECT_NEAR(lc.RSNPMX[0], 494.4f, 1e-3f);
  // The tension-leg platform evaluates line 1's loads at the snapshots, not
  // where its separation reaches out from its mean 498 by the surge extreme
  // (501.6).
  EXPECT_NEAR(o.RLOVAR[0][2][0], 494.4f, 1e-3f);
  EXPECT_NEAR(o.RLOVAR[1][2][0], 501.2f, 1e-3f);
  // Its top tensions: 1.1 * 44 at the plus snapshot (494.4), 1.1 * 112 at
  // the minus snapshot (501.2, the smallest net force); the larger on side 1,
  // and with it the pose it was evaluated at, which the line dynamics take.
  EXPECT_NEAR(o.TQSRAN[0][2][0], 1.1f * 112.0f, 1e-2f);
  EXPECT_NEAR(o.TQSRAN[1][2][0], 1.1f * 44.0f, 1e-2f);
  EXPECT_EQ(lc.REXTRM[0][2][0], o.RLOVAR[1][2][0]);
  EXPECT_EQ(lc.ZEXTRM[0][2][0], lc.ZSNPMN[0]);
  EXPECT_EQ(lc.AEXTRM[0][2][0], lc.ASNPMN[0]);
  EXPECT_EQ(lc.REXTRM[1][2][0], o.RLOVAR[0][2][0]);
}

// Line 1 runs out at 30 degrees to an anchor 500 off its fairlead at rest,
// so that every turnaround point turns its plan angle; line 2 stays astern.
void make_line_1_oblique() {
  TPCM& t = tpcm();
  LincomRecord& lc = LINCOM;
  const double a = 30.0 * kPi / 180.0, dx = 500.0 * std::cos(a) - 2.0, dy = 500.0 * std::sin(a);
  t.ANGDEP[0] = 30.0f;
  lc.RANCP[0] = static_cast<float>(std::hypot(dx, dy));
  lc.ANGDPP[0] = static_cast<float>(std::atan2(dy, dx) * 180.0 / kPi);
}

// The pose the line dynamics take at each level is one fairlead position:
// the separation, height and plan angle of one turnaround point, the same
// for every line, at which that side's section VIa top tension was
// evaluated (the tables read 1.1 H, H = 10 (R - 490)); side 1 holds the
// larger tension and its pose.  The mean slot is the mean state.  Every
// turnaround point's tension is kept under its snapshot's number.
TEST_F(LowlodReport, EveryLevelsPoseIsOneTurnaroundPointWithItsTension) {
  make_line_1_oblique();
  tpcm().LOWMOT = 0;
  LowlodResult r;
  LOWLOD_QUIET(r, nullptr);
  const LincomRecord& lc = LINCOM;
  const OutcomRecord& o = outcom();
  for (int L = 0; L < 3; ++L) {
    const float* R[4] = {lc.RXMAXQ[L], lc.RYMAXQ[L], lc.RXMINQ[L], lc.RYMINQ[L]};
    const float* A[4] = {lc.AXMAXQ[L], lc.AYMAXQ[L], lc.AXMINQ[L], lc.AYMINQ[L]};
    const float* Z[4] = {lc.ZXMAXQ[L], lc.ZYMAXQ[L], lc.ZXMINQ[L], lc.ZYMINQ[L]};
    for (int side = 0; side < 2; ++side) {
      SCOPED_TRACE("level " + std::to_string(L + 1) + ", side " + std::to_string(side + 1));
      for (int i = 0; i < 2; ++i) {
        const float sep = lc.REXTRM[side][L][i];
        EXPECT_NEAR(o.TQSRAN[side][L][i], 11.0f * (sep - 490.0f), 1e-2f) << "line " << i + 1;
        int at = -1;
        for (int k = 0; k < 4 && at < 0; ++k)
          if (R[k][i] == sep && A[k][i] == lc.AEXTRM[side][L][i] && Z[k][i] == lc.ZEXTRM[side][L][i]) at = k;
        EXPECT_GE(at, 0) << "line " << i + 1 << " at " << sep << ", " << lc.AEXTRM[side][L][i]
                         << " deg: no turnaround point's";
        // The snapshot the pose names is that of a turnaround point there.
        int named = -1;
        for (int k = 0; k < 4; ++k)
          if (ldyn::turnaround_snapshot(L + 1, k + 1) == lc.POSE_SNAP[side][L][i]) named = k;
        ASSERT_GE(named, 0) << "line " << i + 1 << " names snapshot " << lc.POSE_SNAP[side][L][i];
        EXPECT_TRUE(R[named][i] == sep && A[named][i] == lc.AEXTRM[side][L][i] &&
                    Z[named][i] == lc.ZEXTRM[side][L][i])
            << "line " << i + 1 << " names turnaround " << named + 1;
      }
      EXPECT_GE(o.TQSRAN[0][L][0], o.TQSRAN[1][L][0]);
    }
    // The plan angle turns with the point: none of them is the mean's.
    for (int k = 0; k < 4; ++k) EXPECT_GT(std::fabs(A[k][0] - lc.ANGDPP[0]), 0.05f) << "level " << L + 1;
    // Every turnaround point's tension, under its snapshot's number, the
    // two that section VIa takes included.
    for (int k = 0; k < 4; ++k)
      for (int i = 0; i < 2; ++i) {
        const int snap = ldyn::turnaround_snapshot(L + 1, k + 1);
        EXPECT_NEAR(o.LFSNAP[snap - 1][i], 11.0f * (R[k][i] - 490.0f), 1e-2f)
            << "level " << L + 1 << ", turnaround " << k + 1 << ", line " << i + 1;
        for (int side = 0; side < 2; ++side)
          if (lc.POSE_SNAP[side][L][i] == snap) EXPECT_EQ(o.LFSNAP[snap - 1][i], o.TQSRAN[side][L][i]);
      }
  }
  for (int side = 0; side < 2; ++side)
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(lc.REXTRM[side][3][i], lc.RANCP[i]);
      EXPECT_EQ(lc.ZEXTRM[side][3][i], lc.ZANCP[i]);
      EXPECT_EQ(lc.AEXTRM[side][3][i], lc.ANGDPP[i]);
      EXPECT_EQ(lc.POSE_SNAP[side][3][i], ldyn::kMeanSnapshot);
    }
}

}  // namespace

namespace {

TEST(LoadPointChoice, TiesAndCrossingsBetweenThePairs) {
  struct Case {
    float S2[4];
    int imax, imin;
  } cases[] = {
      {{1, 1, 1, 1}, 2, 4},  // all equal
      {{5, 5, 1, 2}, 2, 3},  // tie in the maximum pair goes to point 2
      {{5, 4, 3, 3}, 1, 4},  // tie in the minimum pair goes to point 4
      {{5, 4, 9, 6}, 3, 2},  // point 3 carries the largest force
      {{1, 4, 3, 2}, 2, 1},  // point 1 carries the smallest
      {{6, 4, 5, 6}, 1, 2},  // a minimum-pair maximum equal to the pair's keeps point 1
      {{6, 4, 4, 7}, 4, 3},  // a maximum-pair minimum equal to the pair's keeps point 3
      // Two searches of one corner part by rounding alone: either way round
      // the choice is that of an exact tie (a heading and that heading a
      // turn later named the point differently).
      {{10595.0f, 10594.9f, 168000.0f, 168001.0f}, 3, 1},
      {{10594.9f, 10595.0f, 168001.0f, 168000.0f}, 3, 1},
      {{10595.0f, 10595.0f, 168000.0f, 168000.0f}, 3, 1},
      // A part in a thousand is a real difference.
      {{10606.0f, 10595.0f, 168000.0f, 168170.0f}, 4, 2},
      // Whichever way rounding ordered a tied pair, the crossing is judged
      // alike: against the pair's larger load for the maximum, its smaller
      // for the minimum.
      {{1.00009f, 1.0f, 0.5f, 1.00015f}, 2, 3},
      {{1.0f, 1.00009f, 0.5f, 1.00015f}, 2, 3},
      {{5.0f, 0.99995f, 1.0f, 1.00009f}, 1, 4},
      {{5.0f, 0.99995f, 1.00009f, 1.0f}, 1, 4},
  };
  for (const Case& c : cases) {
    int imax = 0, imin = 0;
    lfreport::choose_load_points(c.S2, imax, imin);
    EXPECT_EQ(imax, c.imax) << c.S2[0] << c.S2[1] << c.S2[2] << c.S2[3];
    EXPECT_EQ(imin, c.imin) << c.S2[0] << c.S2[1] << c.S2[2] << c.S2[3];
  }
}

// A level's quasi-static extremes, the summary's LF_Max and LF_Min at the
// storm (ldyn::fairlead_lf_extreme): the tables' 1.1 H, H = 10 (R - 490), at
// the farthest and the nearest separation of the snapshots within the
// level's reach, its turnaround points and those of each lesser level and
// the mean position (whose tension the fixture sets by the same tables).
TEST_F(LowlodReport, ALevelsQuasiStaticExtremesAreTheTablesAtItsFarthestAndNearestSeparations) {
  make_line_1_oblique();
  const LincomRecord& lc = LINCOM;
  for (int i = 0; i < 2; ++i) outcom().TMEAN[i] = 11.0f * (lc.RANCP[i] - 490.0f);
  tpcm().LOWMOT = 0;
  LowlodResult r;
  LOWLOD_QUIET(r, nullptr);
  for (int L = 1; L <= 3; ++L)
    for (int i = 0; i < 2; ++i) {
      double far = lc.RANCP[i], near = far;
      for (int lv = 0; lv < L; ++lv)
        for (const float* R : {lc.RXMAXQ[lv], lc.RYMAXQ[lv], lc.RXMINQ[lv], lc.RYMINQ[lv]}) {
          far = std::max(far, static_cast<double>(R[i]));
          near = std::min(near, static_cast<double>(R[i]));
        }
      SCOPED_TRACE("level " + std::to_string(L) + ", line " + std::to_string(i + 1));
      EXPECT_NEAR(ldyn::fairlead_lf_extreme(i + 1, L, ldyn::Extreme::kMaximum).net, 11.0 * (far - 490.0), 1e-2);
      EXPECT_NEAR(ldyn::fairlead_lf_extreme(i + 1, L, ldyn::Extreme::kMinimum).net, 11.0 * (near - 490.0), 1e-2);
    }
}

}  // namespace

namespace {

// The quiet form leaves the same stored results without a page or a pause.
TEST_F(LowlodReport, QuietFormStoresWithoutPagesOrPauses) {
  tpcm().LOWMOT = 0;
  LowlodResult r;
  LOWLOD_QUIET(r, nullptr);
  EXPECT_EQ(screen(), "");
  const OutcomRecord& o = outcom();
  EXPECT_NEAR(o.LFVARR[12][0], -40.0f, 1e-3f);
  EXPECT_NEAR(o.TQSRAN[0][2][0], 1.1f * 112.0f, 1e-2f);
  EXPECT_EQ(o.TQSRAN[0][3][1], o.TMEAN[1]);
  EXPECT_NEAR(LINCOM.REXTRM[0][2][0], 498.0f + 3.2f, 1e-3f);
}

// Anchor tension: the horizontal tension over the cosine of the bottom
// angle; a vertical line without horizontal tension hangs its weight.
TEST(AnchorTension, SlopedAndVerticalLines) {
  reset_line_tables();
  LincomRecord& lc = LINCOM;
  lc.TOTWT[0] = 12.0f;
  EXPECT_NEAR(lfreport::anchor_tension(60.0f, 40.0f, 0.6f, 1, 1), 40.0f / std::cos(0.6f), 1e-4f);
  EXPECT_EQ(lfreport::anchor_tension(60.0f, 0.0f, 1.5707964f, 1, 1), 0.0f);
  lc.VRTFLG[0][0] = 1;
  EXPECT_EQ(lfreport::anchor_tension(60.0f, 0.0f, 1.5707964f, 1, 1), 48.0f);
  EXPECT_NEAR(lfreport::anchor_tension(60.0f, 3.0f, 0.0f, 1, 1), 3.0f, 1e-6f);
}

}  // namespace
