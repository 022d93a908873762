// The report driver: the variance-to-RMS conversion and its arm, the
// low-frequency output switch, the files, the envelope and the time-domain
// export, the paging on the screen and the report restart.
#include "lfreport/quasot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "lfreport/turnaround_loads.h"
#include "report_fixture.h"
#include "two_line_tlp.h"
#include "sysutl/units.h"

namespace fs = std::filesystem;

namespace {

using lfr::count;
using lfr::ReportTest;

// ---- The conversion -------------------------------------------------------

TEST_F(ReportTest, VariancesBecomeTheRootsOfTheirMagnitudes) {
  EquilbRecord& e = equilb();
  float* groups[6] = {e.SGSTUF, e.SWSTUF, e.YWSTUF, e.RLSTUF, e.PTSTUF, e.HVSTUF};
  for (float* g : groups) {
    for (int i = 0; i < 51; ++i) g[i] = 9.0f;
    g[13] = 4.0f;    // the total
    g[14] = -9.0f;   // a source, stored a hair negative by the slow-drift pass
    g[30] = 16.0f;   // auxiliary force 1
    g[44] = 0.25f;   // second-swell drag
  }
  variances_to_rms();
  EXPECT_EQ(e.NETARM, 1.0f);
  for (float* g : groups) {
    EXPECT_EQ(g[13], 2.0f);
    EXPECT_EQ(g[14], 3.0f);
    EXPECT_EQ(g[30], 4.0f);
    EXPECT_EQ(g[44], 0.5f);
    for (int k = 14; k <= 20; ++k) EXPECT_EQ(g[k - 1] > 0.0f && !std::isnan(g[k - 1]), true) << k;
    // Nothing else in the group changes: the period, the damping ratios,
    // the peak factors and the elements between the variance blocks.
    for (int k : {1, 13, 21, 30, 34, 43, 46, 51}) EXPECT_EQ(g[k - 1], 9.0f) << k;
  }
}

struct ArmCase {
  int LSPM, LEGACY_ID;
  float YAWARM, REQLIB, VESANG, GOFANG, NETARM;
};

TEST_F(ReportTest, TheSwayGroupIsScaledByTheArmOfALegacySinglePointMooring) {
  const ArmCase cases[] = {
      {1, 1, 30.0f, 40.0f, 0.3f, 0.3f, 10.0f},         // centroid between the anchor and the offset point
      {1, 1, 30.0f, 40.0f, 1.5707964f, 0.0f, 50.0f},   // a right angle: 30-40-50
      {1, 1, -30.0f, 40.0f, 0.0f, 0.0f, 10.0f},        // the arm counts by its length
      {1, 1, 0.0f, 40.0f, 1.0f, 0.0f, 40.0f},          // no yaw arm: the offset itself
      {1, 0, 30.0f, 40.0f, 0.0f, 0.0f, 1.0f},          // single point, normal-mode processing
      {0, 1, 30.0f, 40.0f, 0.0f, 0.0f, 1.0f},          // legacy spread mooring
  };
  for (const ArmCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.LSPM << " " << c.LEGACY_ID << " " << c.YAWARM << " " << c.VESANG);
    reset_equilibrium();
    tpcm().LSPM() = c.LSPM;
    tpcm().LEGACY_ID = c.LEGACY_ID;
    EquilbRecord& e = equilb();
    e.YAWARM = c.YAWARM;
    e.VESANG = c.VESANG;
    e.GOFANG = c.GOFANG;
    ergcom().REQLIB = c.REQLIB;
    e.SWSTUF[13] = 4.0f;
    e.SWSTUF[31] = 0.25f;
    e.SGSTUF[13] = 4.0f;
    variances_to_rms();
    EXPECT_FLOAT_EQ(e.NETARM, c.NETARM);
    EXPECT_FLOAT_EQ(e.SWSTUF[13], 2.0f * c.NETARM);
    EXPECT_FLOAT_EQ(e.SWSTUF[31], 0.5f * c.NETARM);
    EXPECT_EQ(e.SGSTUF[13], 2.0f);  // only the sway group
  }
}

// Two nearly equal distances at no included angle: rounding leaves the
// square of the arm a hair below zero, and the arm is 0, not NaN.
TEST_F(ReportTest, TheArmOfCoincidentPointsIsZeroNotNaN) {
  tpcm().LSPM() = 1;
  tpcm().LEGACY_ID = 1;
  equilb().YAWARM = 19.4397602f;
  ergcom().REQLIB = 19.4397564f;
  equilb().SWSTUF[13] = 4.0f;
  variances_to_rms();
  EXPECT_FALSE(std::isnan(equilb().NETARM));
  EXPECT_LT(equilb().NETARM, 1e-3f);
  EXPECT_FALSE(std::isnan(equilb().SWSTUF[13]));
}

// ---- The low-frequency output switch off ------------------------------------

TEST_F(ReportTest, WithoutTheReportOnlyTheSetUpAndTheConversionRun) {
  TPCM& t = tpcm();
  t.LOWMOT = 0;
  t.CATFBK() = 1;
  t.WriteAuxDatFiles() = 1;
  fs::create_directory("td_aux");
  equilb().SGSTUF[13] = 4.0f;
  EXPECT_EQ(run(), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(equilb().SGSTUF[13], 2.0f);
  EXPECT_EQ(screen(), "\n >>> Outputting low-frequency dynamics data...\n\n");
  EXPECT_FALSE(fs::exists("LOWOUT.qrpt"));
  EXPECT_EQ(lowlod_calls, 0);
  EXPECT_EQ(quiet_calls, 0);
  EXPECT_EQ(torque_calls, 0);
  EXPECT_TRUE(pk2.empty());
  EXPECT_TRUE(exports.empty());
  // The auxiliary files stay open, empty, until the program ends.
  EXPECT_TRUE(qio::is_open(kOffsetsUnit));
  EXPECT_TRUE(qio::is_open(kEnvelopeUnit));
  qio::close_all();
  EXPECT_TRUE(fs::exists("OFFSETS.qrpt"));
  EXPECT_EQ(fs::file_size("OFFSETS.qrpt"), 0u);
  EXPECT_TRUE(fs::exists("td_aux/Envelope_Vis_Dat.kvsm"));
  EXPECT_EQ(fs::file_size("td_aux/Envelope_Vis_Dat.kvsm"), 0u);
}

// The line dynamics that follow read the low-frequency offsets: the quiet
// envelope fills them, and nothing is printed.
TEST_F(ReportTest, WithoutTheReportTheLineDynamicsStillGetTheirOffsets) {
  TPCM& t = tpcm();
  t.LOWMOT = 0;
  t.LDYN() = 1;
  run();
  EXPECT_EQ(quiet_calls, 1);
  EXPECT_EQ(lowlod_calls, 0);
  EXPECT_FALSE(fs::exists("LOWOUT.qrpt"));
}

using lfr::stay;

// With the system's own quiet envelope on a tension-leg platform of two
// lines along x (surge variance 1, all of it wind, mean offset 2): the line
// tables at the low-frequency offsets are filled, and nothing is printed.
TEST_F(ReportTest, WithoutTheReportTheOffsetTablesAreFilledAllTheSame) {
  bind_quasot_services({});
  const lfreport::SixDofSearch old = lfreport::bind_six_dof_search(&stay);
  TPCM& t = tpcm();
  t.LOWMOT = 0;
  t.LDYN() = 1;
  t.IUNIT = 6;
  qtest::set_two_line_tlp();
  for (int l = 0; l < 2; ++l) outcom().TMEAN[l] = 11.0f * static_cast<float>(l + 1);
  const LincomRecord& lc = LINCOM;
  run();
  lfreport::bind_six_dof_search(old);
  EXPECT_NEAR(outcom().BXMAX[0], 3.0f, 1e-4f);  // mean + one sigma
  // Storm extreme: the first line at the snapshot where it pulls hardest,
  // that of smallest force, where the surge carries its fairlead 3.2 away
  // from its anchor.
  EXPECT_NEAR(lc.REXTRM[0][2][0], 498.0f + 3.2f, 1e-3f);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(lc.REXTRM[0][3][i], lc.RANCP[i]);  // the mean slot
    EXPECT_EQ(outcom().TQSRAN[0][3][i], outcom().TMEAN[i]);
  }
  EXPECT_EQ(screen(), "\n >>> Outputting low-frequency dynamics data...\n\n");
}

// ---- Files, envelope and export ---------------------------------------------

TEST_F(ReportTest, OnDiskTheReportRunsToTheEnvelopeAndClosesItsFiles) {
  TPCM& t = tpcm();
  t.CATFBK() = 1;
  const std::vector<int> counters = run();
  EXPECT_EQ(counters, (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(lowlod_calls, 1);
  EXPECT_EQ(torque_calls, 1);
  EXPECT_EQ(pk2.size(), 3u);
  EXPECT_TRUE(exports.empty());
  EXPECT_FALSE(qio::is_open(1));
  EXPECT_FALSE(qio::is_open(kOffsetsUnit));
  EXPECT_FALSE(qio::is_open(kEnvelopeUnit));
  EXPECT_TRUE(fs::exists("OFFSETS.qrpt"));
  const std::string r = report();
  // Sections III, IV and the three section V pages, each after a form feed,
  // then the envelope; no prompt anywhere.
  EXPECT_EQ(count(r, "\f\r\n"), 5);
  EXPECT_TRUE(r.starts_with("\f\r\n ***********        III.  VESSEL AND ENVIRONMENT SUMMARY"));
  EXPECT_TRUE(r.ends_with(" [section VI]\r\n"));
  EXPECT_EQ(count(screen(), "Press <RETURN>"), 0);
}

TEST_F(ReportTest, TheBuoyOffsetFileOfACalmBuoyCase) {
  TPCM& t = tpcm();
  t.SIMTYP = 13;
  t.BCTFBK() = 1;
  run();
  EXPECT_TRUE(fs::exists("OFFSETS.qrpt"));
  EXPECT_FALSE(qio::is_open(kOffsetsUnit));
  t.SIMTYP = 14;
  fs::remove("OFFSETS.qrpt");
  run();
  EXPECT_FALSE(fs::exists("OFFSETS.qrpt"));
}

TEST_F(ReportTest, TheExportRunsSilencedAndHandsBackItsTimings) {
  TPCM& t = tpcm();
  t.WriteAuxDatFiles() = 1;
  fs::create_directory("td_aux");
  EXPECT_EQ(run(), (std::vector<int>{3, 4, 5}));
  ASSERT_EQ(exports.size(), 2u);
  EXPECT_EQ(exports[0].name, "WRITE_KIVRA_ENV_DATA");
  EXPECT_EQ(exports[0].waveEnvironID, 0);
  EXPECT_EQ(exports[0].hide, 1);
  // The mooring export reuses its maps by the sea state the environment export names.
  EXPECT_EQ(exports[1].name, "WRITE_KIVRA_MOOR_DATA");
  EXPECT_EQ(exports[1].waveEnvironID, 7);
  EXPECT_EQ(exports[1].hide, 1);
  EXPECT_EQ(t.hideTorvandReports, 0);
  EXPECT_TRUE(fs::exists("td_aux/Envelope_Vis_Dat.kvsm"));
  EXPECT_FALSE(qio::is_open(kEnvelopeUnit));  // a spread mooring closes it
}

TEST_F(ReportTest, ASinglePointPlatformLeavesTheEnvelopeFileOpen) {
  TPCM& t = tpcm();
  t.WriteAuxDatFiles() = 1;
  t.LSPM() = 1;
  fs::create_directory("td_aux");
  run();
  EXPECT_TRUE(qio::is_open(kEnvelopeUnit));
  EXPECT_EQ(exports.size(), 2u);
  qio::close_all();
  t.SIMTYP = 15;  // a turret mooring closes it
  run();
  EXPECT_FALSE(qio::is_open(kEnvelopeUnit));
}

TEST_F(ReportTest, ComputerCodeThreeWritesNoEnvelopeFileAndNoExport) {
  TPCM& t = tpcm();
  t.WriteAuxDatFiles() = 1;
  t.CMPUTR = 3;
  fs::create_directory("td_aux");
  EXPECT_EQ(run(), (std::vector<int>{0, 0, 0}));
  EXPECT_TRUE(exports.empty());
  EXPECT_FALSE(fs::exists("td_aux/Envelope_Vis_Dat.kvsm"));
  EXPECT_EQ(lowlod_calls, 1);
}

// ---- Debug level -----------------------------------------------------------

TEST_F(ReportTest, TheDebugLevelIsAskedTwiceAndTheSecondAnswerStands) {
  TPCM& t = tpcm();
  t.NBUG0 = 1;
  t.LOWMOT = 0;
  answers("3\n5\n");
  run();
  EXPECT_EQ(t.NBUG, 5);
  EXPECT_EQ(screen(), "  ### In QUASOT:\n Input NBUG: \n >>> Outputting low-frequency dynamics data...\n\n Input NBUG: ");
  t.NBUG0 = 0;
  t.NBUG = 4;
  clear_screen_text();
  run();
  EXPECT_EQ(t.NBUG, 0);
}

// ---- The screen ----------------------------------------------------------------

TEST_F(ReportTest, OnTheScreenEveryPageEndsWithAPause) {
  TPCM& t = tpcm();
  t.IUNIT = 6;
  t.SIMTYP = 17;  // III, IV, three V pages and the two spar pages
  answers("\nB\n5\n0\n\n\n\n");  // none of these goes back
  run();
  EXPECT_EQ(count(screen(), "Press <RETURN> to continue: "), 7);
  EXPECT_EQ(lowlod_calls, 1);
}

// A back answer at the last page of section V shows section III again and
// then the same RMS values: the variances are converted once.
TEST_F(ReportTest, ABackAnswerRestartsAtSectionThreeWithTheSameValues) {
  TPCM& t = tpcm();
  t.IUNIT = 6;
  equilb().SGSTUF[13] = 16.0f;
  equilb().SWSTUF[13] = 4.0f;
  answers("\n\n\n\n-1\n\n\n\n\n\n");
  run();
  const std::string s = screen();
  EXPECT_EQ(count(s, "III.  VESSEL AND ENVIRONMENT SUMMARY"), 2);
  EXPECT_EQ(count(s, "IV.  STATIC EQUILIBRIUM SUMMARY"), 2);
  EXPECT_EQ(count(s, "Press <RETURN> to continue: "), 10);
  ASSERT_EQ(pk2.size(), 6u);
  for (int pass = 0; pass < 2; ++pass) {
    EXPECT_EQ(pk2[3 * pass].stuff14, 4.0f);
    EXPECT_EQ(pk2[3 * pass + 1].stuff14, 2.0f);
  }
  EXPECT_EQ(lowlod_calls, 1);
  EXPECT_EQ(torque_calls, 2);
}

TEST_F(ReportTest, ABackAnswerAtSectionThreeShowsItAgain) {
  TPCM& t = tpcm();
  t.IUNIT = 6;
  answers("-3\n\n\n\n\n\n");
  run();
  EXPECT_EQ(count(screen(), "III.  VESSEL AND ENVIRONMENT SUMMARY"), 2);
  EXPECT_EQ(count(screen(), "IV.  STATIC EQUILIBRIUM SUMMARY"), 1);
  EXPECT_EQ(pk2.size(), 3u);
}

// In server mode no pause is shown and the depth/draft query answers
// "continue" by itself: the warning goes to the diagnostics and the report.
TEST_F(ReportTest, InServerModeTheReportRunsWithoutPausesPastTheDepthWarning) {
  TPCM& t = tpcm();
  t.EDUNIT = qio::kServerUnit;
  ASSERT_EQ(qio::open_unit(qio::kServerUnit, qio::kDiagnosticsFile, qio::Form::Text, qio::Mode::Write), 0);
  t.LCBARG() = 6 * 273;  // the OCIMF tanker current model
  SINES.HOVERD = 1.02f;
  run();
  qio::close_all();
  const std::string warning = "\r\n ++> Warning: A water depth/draft parameter lies outside valid range\r\n\r\n";
  EXPECT_EQ(count(report(), warning), 1);
  EXPECT_EQ(count(qtest::slurp(qio::kDiagnosticsFile), warning), 1);
  EXPECT_EQ(count(qtest::slurp(qio::kDiagnosticsFile), "Press"), 0);
  EXPECT_EQ(screen(), "");
  EXPECT_EQ(lowlod_calls, 1);
}

TEST_F(ReportTest, AnAbortAnswerAtTheDepthWarningStopsTheRun) {
  TPCM& t = tpcm();
  t.LCBARG() = 6 * 273;
  SINES.HOVERD = 1.02f;
  answers("A\n");
  EXPECT_EQ(stop_status([&] { run(); }), qio::kExitAbort);
  EXPECT_EQ(lowlod_calls, 0);
  EXPECT_EQ(count(screen(), " ++> Warning: A water depth/draft parameter lies outside valid range"), 1);
  // The report holds the page up to the warning, not the warning itself.
  EXPECT_EQ(count(report(), "++> Warning"), 0);
}

}  // namespace
