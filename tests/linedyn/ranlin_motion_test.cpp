// The motion-file stage of the irregular-wave line statistics: the words it
// consumes, where they land and the stop on a short file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "linedyn/line_dynamics.h"
#include "linedyn/motcom.h"
#include "linedyn/ranlin_motion.h"
#include "linedyn_fixture.h"
#include "sysutl/stop.h"
#include "sysutl/units.h"
#include "vessel/motion_file.h"
#include "vessel/wave_grid.h"
#include "support/point_records.h"

namespace {

// Writes small binary motion files whose statistics encode their own position, reads them through
// the open, read and close calls of the motion stage, and checks that each value lands in the
// right line and field. The case settings must be in place before read(), since they decide which
// files are used. Each test then cuts the last word off a file and expects the read to stop with
// an error naming it.
class MotionStageTest : public ldt::LineDynTest {
 protected:
  void SetUp() override {
    LineDynTest::SetUp();
    reset_attachment_motions();
    reset_line_ends();
  }
  // A body file: W headings, `points` point records of F frequencies, the sea
  // state and `points` statistics pairs; pair p of point l holds
  // (base + 10 l + p, base + 10 l + p + 0.5).  Returns the words written.
  static long body(const char* name, int W, int points, int F, float base) {
    EXPECT_EQ(qio::open_unit(20, name, qio::Form::Binary, qio::Mode::Write), 0);
    motion_file::write_file_header(20, W);
    for (int h = 1; h <= W; ++h) {
      // The headings rise by 15 from the base, so with two of them a reader that keeps the last
      // one ends at base + 30.
      motion_file::write_heading_record(20, {base + 15.0f * static_cast<float>(h), true});
      motion_file::write_heading_header(20, {W + h, 1, 0, 1, 0.5f});
      for (int i = 0; i < points * F; ++i) qtest::write_point_record(20, {});
    }
    motion_file::write_sea_state(20, {base + 1, base + 2, base + 3, base + 4, 9, 9, 9});
    stats(points, base);
    qio::close_unit(20);
    return static_cast<long>(std::filesystem::file_size(name) / 4);
  }
  static void stats(int points, float base) {
    for (int l = 1; l <= points; ++l)
      for (int p = 1; p <= 5; ++p) {
        // Point 2, pair 3 of a file with base 0 holds 23 and 23.5. Pairs 1 to 3 are the x, y and z
        // motions with their rates, pair 4 the normal and pair 5 the tangential values.
        const float v = base + 10.0f * static_cast<float>(l) + static_cast<float>(p);
        motion_file::write_stat_pair(20, v, v + 0.5f);
      }
  }
  // Four bytes are one float, so only the second half of the last statistics pair is lost.
  static void shorten(const char* name) { std::filesystem::resize_file(name, std::filesystem::file_size(name) - 4); }
  static void read() {
    const ldyn::MotionFiles f = ldyn::open_motion_files();
    ldyn::read_motion_files(f);
    ldyn::close_motion_files(f);
  }
  // A read that ends normally fails the test; a stop must carry the error status, and its
  // diagnostics must name both the routine and the file.
  static void expect_stop(const char* file) {
    server();
    try {
      read();
      FAIL() << "no stop";
    } catch (const qio::ProgramStop& s) {
      EXPECT_EQ(s.status, qio::kExitError);
    }
    const std::string d = diagnostics();
    EXPECT_NE(d.find("routine RANLINE"), std::string::npos) << d;
    EXPECT_NE(d.find(std::string("     file name ") + file), std::string::npos) << d;
  }
};

TEST_F(MotionStageTest, SingleBodyFileIsConsumedToItsLastWord) {
  TPCM& c = tpcm();
  c.SIMTYP = 14;
  c.NLIN = 4;
  // NLIN and NWP repeat the point and frequency counts given to body(), so that the reader's
  // position in the file agrees with what was written.
  c.NWP = 10;
  EXPECT_EQ(body("FAIRMOT", 2, 4, 10, 0.0f), 1502);
  read();
  const MotcomRecord& M = motcom();
  for (int l = 1; l <= 4; ++l) {
    const int i = l - 1;
    const float b = 10.0f * static_cast<float>(l);
    EXPECT_EQ(M.TX_HING[i], b + 1);
    EXPECT_EQ(M.TX_HING_DOT[i], b + 1.5f);
    EXPECT_EQ(M.TY_HING[i], b + 2);
    EXPECT_EQ(M.TZ_HING_DOT[i], b + 3.5f);
    EXPECT_EQ(M.TNORM1[i], b + 4);
    EXPECT_EQ(M.TNORM2[i], b + 4.5f);
    EXPECT_EQ(M.TTAN1[i], b + 5);
    EXPECT_EQ(M.TTAN2[i], b + 5.5f);
    // With a single body the second-body and relative sets stay zero.
    EXPECT_EQ(M.BTAN1[i], 0.0f);
    EXPECT_EQ(M.RTAN2[i], 0.0f);
  }
  const EndcomRecord& E = endcom();
  EXPECT_EQ(E.WVDIR, 30.0f);
  EXPECT_EQ(wavcom().NRAO, 4);
  EXPECT_EQ(E.CWVHT, 1.0f);
  EXPECT_EQ(E.CSWLHT, 2.0f);
  EXPECT_EQ(E.CSWLHT2, 3.0f);
  EXPECT_EQ(E.TPEAK, 4.0f);
  shorten("FAIRMOT");
  expect_stop("FAIRMOT");
}

TEST_F(MotionStageTest, TwoBodyReadingFillsTheHawserAloneWithAllThreeSets) {
  TPCM& c = tpcm();
  c.SIMTYP = 10;
  c.IANC() = 0;
  c.HAWSLN = 2;
  c.NLIN = 3;
  c.NWP = 10;
  motcom().BTAN1[0] = 77.0f;  // a non-hawser line ends with zero second-body sets
  body("TUGSTERN", 2, 3, 10, 0.0f);
  // The bases 0, 100 and 200 make the hundreds digit show which file a value came from. This file
  // holds one point only, the hawser's.
  EXPECT_EQ(body("BARGEBOW", 2, 1, 10, 100.0f), 392);
  // The relative motion file has neither headings nor sea state, just the five pairs of the
  // hawser.
  ASSERT_EQ(qio::open_unit(20, "RELMOT", qio::Form::Binary, qio::Mode::Write), 0);
  stats(1, 200.0f);
  qio::close_unit(20);
  read();
  const MotcomRecord& M = motcom();
  EXPECT_EQ(M.BTAN1[0], 0.0f);
  EXPECT_EQ(M.TTAN1[1], 25.0f);
  EXPECT_EQ(M.BX_HING[1], 111.0f);
  EXPECT_EQ(M.BZ_HING_DOT[1], 113.5f);
  EXPECT_EQ(M.BNORM1[1], 114.0f);
  EXPECT_EQ(M.BTAN2[1], 115.5f);
  EXPECT_EQ(M.RX_HING[1], 211.0f);
  EXPECT_EQ(M.RNORM2[1], 214.5f);
  EXPECT_EQ(M.RTAN1[1], 215.0f);
  EXPECT_EQ(M.TTAN1[2], 35.0f);
  EXPECT_EQ(M.RTAN1[2], 0.0f);
  // The second body's sea state and heading replace the first's.
  EXPECT_EQ(endcom().CWVHT, 101.0f);
  EXPECT_EQ(endcom().WVDIR, 130.0f);
  // The first file is still whole, so the stop must name the second.
  shorten("BARGEBOW");
  expect_stop("BARGEBOW");
}

TEST_F(MotionStageTest, AnchoredTwoBodyCaseReadsTheFirstFileAlone) {
  TPCM& c = tpcm();
  c.SIMTYP = 13;
  c.IANC() = 1;
  c.HAWSLN = 1;
  c.NLIN = 2;
  c.NWP = 3;
  body("BUOYMOTN", 0, 2, 3, 0.0f);  // no heading blocks
  read();
  EXPECT_EQ(motcom().TTAN1[0], 15.0f);
  EXPECT_EQ(motcom().BTAN1[0], 0.0f);
  EXPECT_EQ(motcom().RTAN1[0], 0.0f);
  shorten("BUOYMOTN");
  expect_stop("BUOYMOTN");
}

}  // namespace
