// Section XV of the snapshot report and the snapshot load tables, from set
// accumulators.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include "analysis/equilibrium.h"
#include "export/snapshot_tables.h"
#include "export/snapshot_work.h"
#include "linestatics/line_tables.h"
#include "session/case_record.h"
#include "support/console_fixture.h"
#include "support/crlf.h"
#include "sysutl/units.h"

namespace {

using C = std::complex<float>;

// Feeds set load sums for three levels to snapshot::loads_report and checks what it prints and
// what it stores. SetUp builds one base case, a storm-extreme minimum x turnaround, and each test
// changes a few fields before the call. The text goes to a file on unit 22 or to the screen, and
// prints the chosen sigma level followed by level 3. The tables lfvarr and wfvarr are filled
// whether or not text is printed. The case record, line tables and snapshot tables are shared, so
// they are reset for each test.
class SectionXvTest : public qtest::ConsoleTest {
 protected:
  void SetUp() override {
    ConsoleTest::SetUp();
    reset_case_record();
    reset_line_tables();
    reset_snapshot_tables();
    TPCM& c = tpcm();
    c.EDUNIT = 6;
    c.NUNTS = 0;
    c.ONETWO = 1;
    // These three values appear in the report as (Vx,Vy,Vz).
    c.RMCTR[0] = 1.5f;
    c.RMCTR[1] = 0.0f;
    c.RMCTR[2] = -20.0f;
    call.VESLOC = vesloc;
    // The heading is in radians: 0.1 is printed as 5.73 degrees.
    call.VESANQ = vesloc[2];
    call.LOWOFF = "storm-extreme min Fx- turnaround";
    // Snapshot number, axis and sign work together: 3, 1 and -1 make the storm-extreme Fx 120 - 30
    // = 90 where the general rule gives 150.
    call.SNPLOC = 3;
    call.IXYZ = 1;
    call.WFRQSN = -1.0f;
    call.IOFLAG = true;
    call.IOUNIT = 22;
    call.NUMSIG = "ONE";
    call.SIGSEL = 1;
    // Quasi-static sums (equal at every level), wave-frequency sums of
    // level L = L times those of level 1.
    for (int l = 0; l < 3; ++l) {
      NetVesselLoads& n = net[l];
      n.RFXNET = 120.0f;
      n.RFYNET = -40.0f;
      // Negative zero on purpose: in the general rule the amplitude takes the sign of the steady
      // load, so the total is -5.0 here and would be 5.0 from positive zero.
      n.RFZNET = -0.0f;
      n.RTXNET = 0.0f;
      n.RTYNET = 2500.0f;
      n.RTZNET = -1234.0f;
      const float s = static_cast<float>(l + 1);
      n.CFXNTV = s * C(10.0f, 0.0f);
      n.CFYNTV = s * C(0.0f, 5.0f);
      // 3 + 4i gives amplitude 5 and phase 53.1 degrees at level 1; the factor s scales the
      // amplitude and leaves the phase alone.
      n.CFZNTV = s * C(3.0f, 4.0f);
      // A zero amplitude still prints a phase, and the expected text shows 90.0 for it.
      n.CTXNTV = C(0.0f, 0.0f);
      n.CTYNTV = s * C(-100.0f, 0.0f);
      n.CTZNTV = s * C(0.0f, -50.0f);
    }
  }
  // Runs the phase into "SNAPOUT.qrpt" and returns the file.
  std::string report() {
    EXPECT_EQ(qio::open_unit(22, "SNAPOUT.qrpt", qio::Form::Text, qio::Mode::Write), 0);
    snapshot::loads_report(call, net);
    // The unit is closed before the file is read back, so that the whole text is on disk.
    qio::close_unit(22);
    return qtest::slurp("SNAPOUT.qrpt");
  }
  static std::vector<std::string> records(const std::string& text) {
    std::vector<std::string> r;
    std::size_t p = 0;
    while (p < text.size()) {
      // Splitting at CR LF keeps blank records as empty strings, so they count towards the 64 of a
      // report.
      const std::size_t e = text.find("\r\n", p);
      r.push_back(text.substr(p, e - p));
      p = e + 2;
    }
    return r;
  }
  float vesloc[3] = {12.34f, -5.5f, 0.1f};
  snapshot::Call call;
  snapshot::LevelLoads net;
};

// Both blocks of the report print these headings, here with the units of NUNTS 0.
const char* const kHeadings =
    "\n"
    "\n"
    "          ------ Net Vessel Loads ------    ------- Net Vessel Moments -------\n"
    "             X          Y          Z           X           Y            Z\n"
    "          ---------- (k.lbs)  ----------    ---------- (k.lbs*ft) ------------\n"
    "\n";

TEST_F(SectionXvTest, StormExtremeMinimumXTurnaroundOnDisk) {
  // In the one-sigma block Fx follows the general rule, 120 + 10 = 130; the sign of the excursion
  // enters in the storm-extreme block alone, 120 - 30 = 90. Fy adds away from zero in both: -40 -
  // 5 and -40 - 15.
  const std::string expected =
      std::string("\f\n") +
      "  **************   XV.  Net Vessel Moment and Load Summary   ****************\n"
      "\n"
      "\n"
      "  ++> Notes:\n"
      "\n"
      "       1) Estimated net vessel loads evaluated at mooring\n"
      "          centroid storm-extreme min Fx- turnaround\n"
      "\n"
      "                (Gx,Gy,Yaw) = (    12.34,    -5.50,     5.73)\n"
      "\n"
      "       2) Wave-frequency phases are relative to wave crest at c.g. of Vessel\n"
      "       3) Positive phase angles are phase leads\n"
      "       4) Mooring moments are reported about the vessel coordinate point\n"
      "\n"
      "               (Vx,Vy,Vz) = ( 1.500E+00, 0.000E+00,-2.000E+01)\n"
      "\n"
      // the selected sigma level (1)
      "\n"
      "\n"
      "  ++> Quasi-static plus <<ONE-SIGMA>> wave-frequency loads\n"
      "      (Resolved in vessel-bound Coordinates)\n" +
      kHeadings +
      "\n"
      " ---> Quasi-static contribution\n"
      "\n"
      "            120.0      -40.0       -0.0     0.000E+00    2.500E+03   -1.234E+03\n"
      "\n"
      " ---> Wave-frequency contribution & phase in degrees\n"
      "\n"
      "  Amp:       10.0        5.0        5.0     0.000E+00    1.000E+02    5.000E+01\n"
      "Phase:        0.0       90.0       53.1         90.0        180.0        -90.0\n"
      "\n"
      " ---> Total (low + wave frequency) loads & moments\n"
      "\n"
      "            130.0      -45.0       -5.0     0.000E+00    2.600E+03   -1.284E+03\n"
      // the storm extreme (3): Fx takes the excursion's sign
      "\n"
      "\n"
      "\n"
      "  ++> Quasi-static plus <<EXTREME>> wave-frequency loads\n"
      "      (Resolved in vessel-bound Coordinates)\n" +
      kHeadings +
      "\n"
      " ---> Quasi-static contribution\n"
      "\n"
      "            120.0      -40.0       -0.0     0.000E+00    2.500E+03   -1.234E+03\n"
      "\n"
      " ---> Wave-frequency contribution & phase in degrees\n"
      "\n"
      "  Amp:       30.0       15.0       15.0     0.000E+00    3.000E+02    1.500E+02\n"
      "Phase:        0.0       90.0       53.1         90.0        180.0        -90.0\n"
      "\n"
      " ---> Total (low + wave frequency) loads & moments\n"
      "\n"
      "             90.0      -55.0      -15.0     0.000E+00    2.800E+03   -1.384E+03\n";
  const std::string got = report();
  // The expected text is written with plain line feeds and converted, since the report ends its
  // records with CR LF.
  EXPECT_EQ(got, qtest::crlf(expected));
  EXPECT_EQ(records(got).size(), 64u);
  // Tables: the quasi-static loads and the amplitudes of all three levels.
  const float lf[6] = {120.0f, -40.0f, -0.0f, 0.0f, 2500.0f, -1234.0f};
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(lfvarr(k, 3), lf[k - 1]) << k;
  // EXPECT_EQ treats -0 and 0 as equal, so the sign bit needs a check of its own.
  EXPECT_TRUE(std::signbit(lfvarr(3, 3)));
  const float wf[6] = {10.0f, 5.0f, 5.0f, 0.0f, 100.0f, 50.0f};
  // The middle index of wfvarr is the level, so sway at level 3 is 3 * 5 = 15.
  for (int w = 1; w <= 3; ++w)
    for (int k = 1; k <= 6; ++k) EXPECT_NEAR(wfvarr(k, w, 3), static_cast<float>(w) * wf[k - 1], 1e-4f);
  // No other column is touched.
  for (int s = 1; s <= 13; ++s) {
    if (s != 3) {
      EXPECT_EQ(lfvarr(1, s), 0.0f) << s;
    }
  }
  EXPECT_EQ(screen(), "");
}

// The storm-extreme total row of one call.
std::string last_row(const std::string& text) {
  // The search starts one character before the final CR LF and so finds the pair before it. For
  // "a\r\nbc\r\n" e is 1 and the result is the 7 - 1 - 4 = 2 characters "bc".
  const std::size_t e = text.rfind("\r\n", text.size() - 3);
  return text.substr(e + 2, text.size() - e - 4);
}

TEST_F(SectionXvTest, MaximumYTurnaroundGivesTheSwayAmplitudeTheExcursionSign) {
  call.SNPLOC = 2;
  call.IXYZ = 2;
  call.WFRQSN = 1.0f;
  call.LOWOFF = "storm-extreme max Fy+ turnaround";
  // The factor is 10 / 15 for each level, because net[2] comes last in the loop and is still
  // unscaled when the first two read it.
  for (NetVesselLoads& n : net) n.CFYNTV *= 10.0f / std::abs(net[2].CFYNTV);
  // Fy: -40 + 10 = -30 (not -50); Fx keeps the general rule, 120 + 30.
  EXPECT_EQ(last_row(report()), "            150.0      -30.0      -15.0     0.000E+00    2.800E+03   -1.384E+03");
}

TEST_F(SectionXvTest, SnapshotsFiveToThirteenAndPositiveZeroFollowTheGeneralRule) {
  // Axis and sign are those of the base case, yet Fx is 120 + 30 = 150: the snapshot number
  // decides whether the excursion sign is used.
  call.SNPLOC = 13;
  call.IXYZ = 1;
  call.WFRQSN = -1.0f;
  // Positive zero turns the z total into 0 + 15, where the base case has -15.
  for (NetVesselLoads& n : net) n.RFZNET = 0.0f;
  EXPECT_EQ(last_row(report()), "            150.0      -55.0       15.0     0.000E+00    2.800E+03   -1.384E+03");
}

TEST_F(SectionXvTest, CurrentDragAlongTheBowChangesOnlyFxAndMy) {
  TPCM& c = tpcm();
  c.LCURNT = 1;
  c.LCURML = 1;
  LINCOM.FCURNT_LNS = 7.0f;
  // XYCRMB is taken as a moment, not an arm: My is 2500 - 3 = 2497, with no product with the force
  // of 7.
  LINCOM.XYCRMB = 3.0f;
  // With the current angle equal to the heading the force falls wholly on x, 120 + 7 = 127, and Fy
  // and Mz stay as they were.
  LINCOM.CURF_ANG_LINS = vesloc[2];  // along the bow at the snapshot heading
  call.IOFLAG = false;
  snapshot::loads_report(call, net);
  const float lf[6] = {127.0f, -40.0f, -0.0f, 0.0f, 2497.0f, -1234.0f};
  for (int k = 1; k <= 6; ++k) EXPECT_FLOAT_EQ(lfvarr(k, 3), lf[k - 1]) << k;
}

// An auxiliary force of 10 along global x applied to the moorings, the vessel
// heading 90 degrees: in vessel axes it pulls along -y.  A set applied to the
// vessel, or sets 2 and 3 while set 1 is off, add nothing.
TEST_F(SectionXvTest, AuxiliaryForceOnTheMooringsIsTurnedIntoVesselAxes) {
  TPCM& c = tpcm();
  c.AUXFRC() = 1;
  c.LVMR1() = 1;
  c.CRDSYS() = 0;
  c.XVFRC() = 10.0f;
  c.YVFRC() = 0.0f;
  // At 90 degrees the global force (10, 0) becomes (0, -10) in vessel axes, so Fy is -40 - 10 =
  // -50.
  call.VESANQ = 1.5707964f;
  call.IOFLAG = false;
  // A value no angle takes, so the check below proves that the call stores a new one: atan2(-50,
  // 120) = -0.395.
  equilb().VFCANG = 99.0f;
  snapshot::LevelLoads first;
  // Each of the three calls gets its own copy of the sums, so none starts from what an earlier
  // call may have changed.
  std::copy(std::begin(net), std::end(net), std::begin(first));
  snapshot::loads_report(call, first);
  EXPECT_NEAR(lfvarr(1, 3), 120.0f, 1e-4f);
  EXPECT_FLOAT_EQ(lfvarr(2, 3), -50.0f);
  EXPECT_FLOAT_EQ(lfvarr(3, 3), -0.0f);
  EXPECT_FLOAT_EQ(lfvarr(5, 3), 2500.0f);
  EXPECT_FLOAT_EQ(equilb().VFCANG, std::atan2(-50.0f, lfvarr(1, 3)));
  // The force stays switched on but no longer acts on the moorings, so Fy returns to -40.
  c.LVMR1() = 0;
  snapshot::LevelLoads vessel;
  std::copy(std::begin(net), std::end(net), std::begin(vessel));
  snapshot::loads_report(call, vessel);
  EXPECT_EQ(lfvarr(2, 3), -40.0f);
  // Set 2 is complete and acts on the moorings, but with set 1 off it must not reach the tables.
  c.AUXFRC() = 0;
  c.LVMR1() = 1;
  c.AXFC2() = 1;
  c.LVMR2() = 1;
  c.XVFRC2() = 10.0f;
  snapshot::LevelLoads off;
  std::copy(std::begin(net), std::end(net), std::begin(off));
  snapshot::loads_report(call, off);
  EXPECT_EQ(lfvarr(1, 3), 120.0f);
  EXPECT_EQ(lfvarr(2, 3), -40.0f);
}

TEST_F(SectionXvTest, SilentCallWritesNothingAndFillsTheTables) {
  call.IOFLAG = false;
  call.IOUNIT = 6;  // even on the screen: no page, no pause
  snapshot::loads_report(call, net);
  EXPECT_EQ(screen(), "");
  EXPECT_EQ(lfvarr(1, 3), 120.0f);
  // Level 2 sway is 2 * 5 = 10, stored although nothing was printed.
  EXPECT_NEAR(wfvarr(2, 2, 3), 10.0f, 1e-5f);
}

TEST_F(SectionXvTest, TwoSigmaReportPrintsLevelsTwoAndThreeInMetricUnits) {
  // NUNTS 1 changes the unit names in the headings; the amplitudes print as stored, 2 * 10 = 20.0.
  tpcm().NUNTS = 1;
  call.NUMSIG = "TWO";
  call.SIGSEL = 2;
  const std::string got = report();
  EXPECT_NE(got.find("  ++> Quasi-static plus <<TWO-SIGMA>> wave-frequency loads\r\n"), std::string::npos);
  EXPECT_NE(got.find("          ---------- (m.ton)  ----------    ---------- (m.ton*m.) ------------\r\n"),
            std::string::npos);
  EXPECT_NE(got.find("  Amp:       20.0       10.0       10.0"), std::string::npos);
  // The level 1 amplitudes must not appear, since the report prints the chosen level and level 3.
  EXPECT_EQ(got.find("  Amp:       10.0"), std::string::npos);
  EXPECT_EQ(records(got).size(), 64u);
}

TEST_F(SectionXvTest, OnTheScreenThePageIsClearedAndEndsWithThePause) {
  call.IOUNIT = 6;
  // The newline answers the prompt that ends a page on the screen; without it the call would have
  // no input to read.
  answers("\n");
  snapshot::loads_report(call, net);
  const std::string s = screen();
  // The prompt is 28 characters long, so finding it at size - 28 means that nothing follows it.
  EXPECT_EQ(s.rfind("Press <RETURN> to continue: "), s.size() - 28);
  EXPECT_NE(s.find("  **************   XV."), std::string::npos);
}

}  // namespace
