// The disc-buoy summary pages against the text the pages are to show, on a
// report file (no pauses) and on the screen (a negative answer repeats).
#include <gtest/gtest.h>

#include <string>

#include "disc_fixture.h"
#include "hulls/disc/disc_pages.h"
#include "hulls/summary_case.h"
#include "support/console_fixture.h"
#include "support/crlf.h"
#include "sysutl/units.h"

namespace {

using qtest::crlf;

using hulltest::kTwoPi;

// Each test fills the shared vessel records, runs one page writer and compares what comes out with
// literal text. The writers take no arguments, so a test steers them through tpcm(), himem() and
// wavcom(), and picks its site with metric() or english() before the call.
class DiscPages : public qtest::ConsoleTest {
 protected:
  // These values are set after summary_vessel(), so they stand over anything that call puts in the
  // same fields.
  void SetUp() override {
    qtest::ConsoleTest::SetUp();
    vtest::clear_records();
    hulltest::summary_vessel();
    tpcm().VESTYP() = 4;
    HimemRecord& h = himem();
    h.SGMAS = 1.0e5f;
    h.YAWI = 5.0e6f;
    // The three damping factors are twice the fraction of critical damping, so a page prints fifty
    // times the stored value: 0.08 gives 4.0 percent in roll, 0.06 gives 3.0 in pitch and 0.1
    // gives 5.0 in heave.
    h.GAMROL = 0.08f;
    h.GAMPIT = 0.06f;
    h.GAMHEV = 0.1f;
  }
  void metric() { hulltest::metric_site(); }
  void english() { hulltest::english_site(); }
  // One percent of critical damping at W for the virtual mass M.
  static float percent(float w, float m) { return 0.02f * w * wavcom().RHOWTR * m; }
  // Runs the page writer f with unit 1 open on the report file and returns the file's text. The
  // unit is closed before the file is read back, so no output is still held in a buffer. Lines
  // come back ending in CR LF, which is why expected text goes through crlf().
  template <class F>
  std::string page(F f) {
    qio::open_unit(1, "DISCSUM.qrpt", qio::Form::Text, qio::Mode::Write);
    f();
    qio::close_unit(1);
    return qtest::slurp("DISCSUM.qrpt");
  }
};

// Heading shared by both unit systems, from the form feed to the blank lines above the first data
// row. It is kept with bare line feeds, so its length in the file is that of crlf(kPageIHead), not
// of this literal.
const char* const kPageIHead =
    "\f\n"
    "   **                                                                        **\n"
    "   *****************   I.  PHYSICAL CHARACTERISTICS SUMMARY   *****************\n"
    "   **                                                                        **\n"
    "\n"
    "\n"
    "     ----  SITE CHARACTERISTICS  ----\n"
    "\n"
    "\n";

// The expected rows hang together: 6400 x 12 x 1.025 = 78720 for the displacement, KMT 13.13 less
// KG 10.00 gives GMT 3.13, and KMT less KB 6.00 gives IWP/DELTA 7.13. The longitudinal rows follow
// the same two differences.
TEST_F(DiscPages, MetricPhysicalCharacteristics) {
  metric();
  EXPECT_EQ(page(DSKSUM), crlf(std::string(kPageIHead) +
      "               WATER DEPTH ...........................   1000.00 METERS\n"
      "               WATER DENSITY .........................   1025.00 KGW/CUBIC METER\n"
      "\n"
      "\n"
      "     ----  VESSEL CHARACTERISTICS  ----\n"
      "\n"
      "\n"
      "               DISPLACEMENT ..........................  78720.00 M.TONS\n"
      "               WATER PLANE AREA ......................   6400.00 SQUARE METERS\n"
      "               VERTICAL (Z) KB .......................      6.00 METERS\n"
      "               DRAFT .................................     12.00 METERS\n"
      "\n"
      "               VERTICAL (Z) KG .......................     10.00 METERS\n"
      "               NATURAL ROLL CENTER (VKR) .............      9.50 METERS\n"
      "               NATURAL PITCH CENTER (VKP) ............      9.75 METERS\n"
      "\n"
      "               PITCH GYRADIUS ........................     50.00 METERS\n"
      "               ROLL GYRADIUS .........................     12.00 METERS\n"
      "               YAW GYRADIUS ..........................     52.00 METERS\n"
      "\n"
      "               LONGITUDINAL GM (GML) .................    273.75 METERS\n"
      "               LONGITUDINAL KM (KML) .................    283.75 METERS\n"
      "               LONGITUDINAL IWP/DELTA ................    277.75 METERS\n"
      "\n"
      "               TRANSVERSE GM (GMT) ...................      3.13 METERS\n"
      "               TRANSVERSE KM (KMT) ...................     13.13 METERS\n"
      "               TRANSVERSE IWP/DELTA ..................      7.13 METERS\n"));
}

// The vessel numbers equal those of the metric page and only the unit names change: 78720.00 is
// M.TONS there and K.LBS here. The page labels stored values and does not convert them.
TEST_F(DiscPages, EnglishPhysicalCharacteristics) {
  english();
  const std::string p = page(DSKSUM);
  EXPECT_EQ(p.substr(0, crlf(kPageIHead).size()), crlf(kPageIHead));
  // Each searched row runs through its CR LF, so a longer unit name or any text after it also
  // fails the match.
  EXPECT_NE(p.find("               WATER DEPTH ...........................   3000.00 FEET\r\n"), std::string::npos);
  EXPECT_NE(p.find("               WATER DENSITY .........................     64.00 LBS/CUBIC FOOT\r\n"),
            std::string::npos);
  EXPECT_NE(p.find("               DISPLACEMENT ..........................  78720.00 K.LBS\r\n"), std::string::npos);
  EXPECT_NE(p.find("               WATER PLANE AREA ......................   6400.00 SQUARE FEET\r\n"),
            std::string::npos);
  EXPECT_NE(p.find("               TRANSVERSE IWP/DELTA ..................      7.13 FEET\r\n"), std::string::npos);
}

// This test leaves MORFBK alone, and the page lists roll, pitch and heave only. AUXVSH 1 brings in
// the NOTE about user-supplied RAOs, which the moored page below lacks.
TEST_F(DiscPages, MetricUnmooredMotionsWithUserRaos) {
  metric();
  tpcm().AUXVSH() = 1;
  EXPECT_EQ(page(DSKOUT), crlf(
      "\f\n"
      "   **                                                                        **\n"
      "   ***************  II.  UNMOORED VESSEL MOTION CHARACTERISTICS  **************\n"
      "   **                                                                        **\n"
      "\n"
      " >>> NOTE:  The data on this page represent ZORVATH estimates;\n"
      "            Motion data on subsequent pages derive from USER-SUPPLIED RAOs\n"
      "            which may or may not be consistent with the data on this page.\n"
      "\n"
      "\n"
      "\n"
      "\n"
      "     ----  NATURAL PERIODS AT ZERO SPEED  ----\n"
      "\n"
      "\n"
      "\n"
      "               UNMOORED ROLL PERIOD ...................  15.0 SECONDS\n"
      "               UNMOORED PITCH PERIOD ..................   9.0 SECONDS\n"
      "               UNMOORED HEAVE PERIOD ..................  10.0 SECONDS\n"
      "\n"
      "\n"
      "\n"
      "     ----  QUASI-LINEAR DAMPING COEFFICIENTS  ----\n"
      "\n"
      "\n"
      "\n"
      "               UNMOORED ROLL DAMPING ..................   4.0 PERCENT\n"
      "               Damping conversion: 1% =  0.838E+03 m.ton*m./(rad/sec)\n"
      "\n"
      "               UNMOORED PITCH DAMPING .................   3.0 PERCENT\n"
      "               Damping conversion: 1% =  0.279E+05 m.ton*m./(rad/sec)\n"
      "\n"
      "               UNMOORED HEAVE DAMPING .................   5.0 PERCENT\n"
      "               Damping conversion: 1% =  0.101E+03 m.ton/(m/sec)\n"
      "\n"
      "\n"
      "\n"
      "\n"
      "               REGULAR WAVE HEIGHT.....................   4.0 METERS\n"
      "               WATER DEPTH ............................1000.0 METERS\n"));
}

// MORFBK 1 turns the row labels to MOOR-MODIFIED and adds surge, sway and yaw, while the page
// title still says UNMOORED. The conversion rows are percent() of each motion: for yaw 0.02 x (2
// pi / 50) x 0.1 x 5.0e6 = 1257, printed as 0.126E+04.
TEST_F(DiscPages, EnglishMooredMotions) {
  english();
  TPCM& t = tpcm();
  HimemRecord& h = himem();
  t.MORFBK() = 1;
  // The period 2 pi / WSG is about 6.3e15 s, too wide for its six-character field, so asterisks
  // are expected. A tiny value instead of zero keeps the quotient finite and the conversion row
  // nonzero, at 0.200E-12.
  h.WSG = 1e-15f;  // no surge stiffness
  h.WSW = kTwoPi / 60.0f;
  h.WY = kTwoPi / 50.0f;
  // No mooring damping is set for surge, so its 2.0 percent comes from this factor alone.
  h.GAMSRG = 0.04f;
  // Computed roll and heave damping add the mooring's; pitch and sway given.
  t.RLMDMP() = 1.0f * percent(h.WR, h.ROLI);
  // The mooring's share is a damping coefficient, not a percentage. Two percent's worth joins the
  // 5.0 of GAMHEV to print 7.0, as roll goes from 4.0 to 5.0.
  t.HVMDMP() = 2.0f * percent(h.WH, h.HVMAS);
  // With the flag set, PTDAMP is printed as it stands, and the 3.0 percent of GAMPIT does not
  // enter.
  t.LPTDMP() = 1;
  t.PTDAMP() = 3.5f;
  t.PTMDMP() = 1.0e9f;  // not shown when the damping is given
  // Under this flag SWMDMP is itself the percentage. YWMDMP below has no flag set, so it is a
  // coefficient that the page divides by the one-percent value to reach 3.0.
  t.LSWDMP() = 1;
  t.SWMDMP() = 6.5f;
  t.YWMDMP() = 3.0f * percent(h.WY, h.YAWI);
  EXPECT_EQ(page(DSKOUT), crlf(
      "\f\n"
      "   **                                                                        **\n"
      "   ***************  II.  UNMOORED VESSEL MOTION CHARACTERISTICS  **************\n"
      "   **                                                                        **\n"
      "\n"
      "\n"
      "\n"
      "     ----  NATURAL PERIODS AT ZERO SPEED  ----\n"
      "\n"
      "\n"
      "\n"
      "\n"
      "               MOOR-MODIFIED ROLL PERIOD ..............  15.0 SECONDS\n"
      "               MOOR-MODIFIED PITCH PERIOD .............   9.0 SECONDS\n"
      "               MOOR-MODIFIED HEAVE PERIOD .............  10.0 SECONDS\n"
      "               MOOR-MODIFIED SURGE PERIOD .............****** SECONDS\n"
      "               MOOR-MODIFIED SWAY PERIOD ..............  60.0 SECONDS\n"
      "               MOOR-MODIFIED YAW PERIOD ...............  50.0 SECONDS\n"
      "\n"
      "\n"
      "\n"
      "     ----  QUASI-LINEAR DAMPING COEFFICIENTS  ----\n"
      "\n"
      "\n"
      "\n"
      "\n"
      "               MOOR-MODIFIED ROLL DAMPING .............   5.0 PERCENT\n"
      "               Damping conversion: 1% =  0.838E+03 ft*kip/(rad/sec)\n"
      "\n"
      "               MOOR-MODIFIED PITCH DAMPING ............   3.5 PERCENT\n"
      "               Damping conversion: 1% =  0.279E+05 ft*kip/(rad/sec)\n"
      "\n"
      "               MOOR-MODIFIED HEAVE DAMPING ............   7.0 PERCENT\n"
      "               Damping conversion: 1% =  0.101E+03 k.lb/(ft/sec)\n"
      "\n"
      "               MOOR-MODIFIED SURGE DAMPING ............   2.0 PERCENT\n"
      "               Damping conversion: 1% =  0.200E-12 k.lb/(ft/sec)\n"
      "\n"
      "               MOOR-MODIFIED SWAY DAMPING .............   6.5 PERCENT\n"
      "               Damping conversion: 1% =  0.209E+02 k.lb/(ft/sec)\n"
      "\n"
      "               MOOR-MODIFIED YAW DAMPING ..............   3.0 PERCENT\n"
      "               Damping conversion: 1% =  0.126E+04 ft*kip/(rad/sec)\n"
      "\n"
      "\n"
      "\n"
      "\n"
      "               REGULAR WAVE SLOPE .....................   4.0 DEGREES\n"
      "               WATER DEPTH ............................3000.0 FEET\n"));
}

TEST_F(DiscPages, ScreenPageRepeatsWhileTheAnswerIsNegative) {
  metric();
  tpcm().IUNIT = 6;
  // One answer is read after each page: -1 asks for the page again and 0 ends the loop, so the
  // title must appear exactly twice.
  answers("-1\n0\n");
  DSKOUT();
  const std::string s = screen();
  const std::string title = "II.  UNMOORED VESSEL MOTION CHARACTERISTICS";
  const auto first = s.find(title);
  // This has to stop the test, because npos + 1 wraps to 0 and the next search would start again
  // from the top.
  ASSERT_NE(first, std::string::npos);
  const auto second = s.find(title, first + 1);
  ASSERT_NE(second, std::string::npos);
  EXPECT_EQ(s.find(title, second + 1), std::string::npos);
  EXPECT_EQ(tpcm().LBACK, 0);
}

}  // namespace
