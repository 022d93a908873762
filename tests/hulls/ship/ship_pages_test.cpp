// The ship summary pages, English and metric, against the text the pages
// are specified to show, on a report file (no pauses).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "hulls/ship/ship_pages.h"
#include "hulls/summary_case.h"
#include "session/case_record.h"
#include "support/console_fixture.h"
#include "support/crlf.h"
#include "sysutl/units.h"
#include "vessel/grid_fixture.h"
#include "vessel/vessel_work.h"
#include "vessel/wave_grid.h"

namespace {

using qtest::crlf;

// Each test fills the shared case records, runs one page routine and compares the whole output or
// searches it for a phrase. SetUp stores one vessel and its similar box; metric() or english()
// then picks the site and units, and has to run before the page is written because the page reads
// those records. For the full-text tests, page() routes the output through a report file on unit
// 1. The last test sends it to the console instead, with the operator's answers queued beforehand.
class ShipPages : public qtest::ConsoleTest {
 protected:
  void SetUp() override {
    qtest::ConsoleTest::SetUp();
    // Clearing has to come before the vessel values are stored, otherwise it would wipe them; it
    // also keeps settings such as the damping flags from leaking in from an earlier test.
    vtest::clear_records();
    hulltest::summary_vessel();
    TPCM& t = tpcm();
    t.VESTYP() = 1;
    t.TRIMDG() = 0.5f;
    t.HEELDG() = -1.25f;
    HimemRecord& h = himem();
    // The layout has to be set before the rl() writes below, which use LCNWK as the base of their
    // index.
    set_work_layout(h);
    h.SHIPL = 200.0f;
    // Half of SHIPL. With the wave number 0.01 stored below, 0.01 * 100 gives the X_L of 1.
    h.SHIPL2 = 100.0f;
    h.BEAM = 32.0f;
    h.EDRAFT = 12.0f;
    // Computed damping: X_L = 1 at the natural pitch and heave points, with
    // PCONST/PTCHI = 1 and HCONST/HVMAS = 0.05.
    h.JP = 3;
    // JP and JH count grid points from 1 while rl() offsets count from 0, so point 3 is stored at
    // LCNWK + 2 and point 5 at LCNWK + 4. Changing either index means moving its wave number too.
    h.JH = 5;
    h.rl(h.LCNWK + 2) = 0.01f;
    h.rl(h.LCNWK + 4) = 0.01f;
    // The ratios depend on PTCHI and HVMAS, which summary_vessel() has already stored: PCONST
    // becomes 2.0e7 and HCONST 0.05 * 8.0e4 = 4000. Moving these lines above that call would lose
    // the ratios.
    h.PCONST = h.PTCHI;
    h.HCONST = 0.05f * h.HVMAS;
    // Page II shows half of this as a percentage: 100 * 0.08 / 2 = 4.0 percent, unless the user's
    // roll damping is switched on.
    h.GAMROL = 0.08f;
  }
  void metric() {
    hulltest::metric_site();
    TPCM& t = tpcm();
    // The flags make page II print the three user percentages in place of computed ones. The
    // values 3, 4 and 5 all differ, so a mix-up between pitch, heave and roll would be visible.
    t.LPTDMP() = t.LHVDMP() = t.LRLDMP() = 1;
    t.PTDAMP() = 3.0f;
    t.HVDAMP() = 4.0f;
    t.RLDAMP() = 5.0f;
  }
  // Leaves the damping flags alone, so page II falls back on the coefficients stored in SetUp.
  void english() { hulltest::english_site(); }
  template <class F>
  std::string page(F f) {
    // Unit 1 has to match the IUNIT set by summary_vessel(), since that is where the page routines
    // write.
    qio::open_unit(1, "SHIPSUM.qrpt", qio::Form::Text, qio::Mode::Write);
    f();
    // The unit is closed before the file is read back, so that the text is complete on disk.
    qio::close_unit(1);
    return qtest::slurp("SHIPSUM.qrpt");
  }
};

TEST_F(ShipPages, MetricPhysicalCharacteristics) {
  metric();
  // Two transverse values are exact halves in the third decimal and print rounded up: GMT 3.125 as
  // 3.13 and KMT 13.125 as 13.13. The IWP/DELTA lines equal KM less KB, for example 283.75 - 6.00
  // = 277.75.
  EXPECT_EQ(page(SHPSUM), crlf(
      "\f\n"
      "   **                                                                        **\n"
      "   *****************   I.  PHYSICAL CHARACTERISTICS SUMMARY   *****************\n"
      "   **                                                                        **\n"
      "\n"
      "\n"
      "     ----  SITE CHARACTERISTICS  ----\n"
      "\n"
      "\n"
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
      "               TRANSVERSE IWP/DELTA ..................      7.13 METERS\n"
      "\n"
      "\n"
      "     ----  DYNAMICALLY SIMILAR BOX CHARACTERISTICS  ----\n"
      "\n"
      "\n"
      "               BOX LENGTH ............................    200.00 METERS\n"
      "               BOX WIDTH .............................     32.00 METERS\n"
      "               BOX DRAFT .............................     12.00 METERS\n"
      "\n"
      "               TRIM ANGLE ............................      0.50 DEG\n"
      "               HEEL ANGLE ............................     -1.25 DEG\n"));
}

TEST_F(ShipPages, MetricMotionCharacteristicsWithUserDamping) {
  metric();
  // Each conversion line is 0.02 * inertia * natural frequency * RHOWTR. For roll that is 0.02 *
  // 1.0e6 * (6.2832 / 15) * 0.1 = 838. The depth 1000.0 fills its six-character field, so no blank
  // separates it from the dots.
  EXPECT_EQ(page(SHPOUT), crlf(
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
      "               NATURAL ROLL PERIOD ....................  15.0 SECONDS\n"
      "               NATURAL PITCH PERIOD ...................   9.0 SECONDS\n"
      "               NATURAL HEAVE PERIOD ...................  10.0 SECONDS\n"
      "\n"
      "\n"
      "\n"
      "     ----  QUASI-LINEAR ZERO SPEED DAMPING COEFFICIENTS  ----\n"
      "\n"
      "\n"
      "\n"
      "               NATURAL ROLL DAMPING IN BEAM WAVES .....   5.0 PERCENT\n"
      "               Damping conversion: 1% =  0.838E+03 m.ton*m./(rad/sec)\n"
      "\n"
      "               NATURAL PITCH DAMPING IN HEAD WAVES ....   3.0 PERCENT\n"
      "               Damping conversion: 1% =  0.279E+05 m.ton*m./(rad/sec)\n"
      "\n"
      "               NATURAL HEAVE DAMPING ..................   4.0 PERCENT\n"
      "               Damping conversion: 1% =  0.101E+03 m.ton/(m/sec)\n"
      "\n"
      "\n"
      "\n"
      "\n"
      "               REGULAR WAVE HEIGHT.....................   4.0 METERS\n"
      "               WATER DEPTH ............................1000.0 METERS\n"));
}

TEST_F(ShipPages, EnglishPhysicalCharacteristics) {
  english();
  // Vessel numbers match the metric page because they are printed as stored; only the site values
  // and unit labels change. The comparison is exact, so the blank after CUBIC FOOT has to stay.
  EXPECT_EQ(page(SHPSUM), crlf(
      "\f\n"
      "   **                                                                        **\n"
      "   *****************   I.  PHYSICAL CHARACTERISTICS SUMMARY   *****************\n"
      "   **                                                                        **\n"
      "\n"
      "\n"
      "     ----  SITE CHARACTERISTICS  ----\n"
      "\n"
      "\n"
      "               WATER DEPTH ...........................   3000.00 FEET\n"
      "               WATER DENSITY .........................     64.00 LBS/CUBIC FOOT \n"
      "\n"
      "\n"
      "     ----  VESSEL CHARACTERISTICS  ----\n"
      "\n"
      "\n"
      "               DISPLACEMENT ..........................  78720.00 K.LBS\n"
      "               WATER PLANE AREA ......................   6400.00 SQUARE FEET\n"
      "               VERTICAL (Z) KB .......................      6.00 FEET\n"
      "               DRAFT .................................     12.00 FEET\n"
      "\n"
      "               VERTICAL (Z) KG .......................     10.00 FEET\n"
      "               NATURAL ROLL CENTER (VKR) .............      9.50 FEET\n"
      "               NATURAL PITCH CENTER (VKP) ............      9.75 FEET\n"
      "\n"
      "               PITCH GYRADIUS ........................     50.00 FEET\n"
      "               ROLL GYRADIUS .........................     12.00 FEET\n"
      "               YAW GYRADIUS ..........................     52.00 FEET\n"
      "\n"
      "               LONGITUDINAL GM (GML) .................    273.75 FEET\n"
      "               LONGITUDINAL KM (KML) .................    283.75 FEET\n"
      "               LONGITUDINAL IWP/DELTA ................    277.75 FEET\n"
      "\n"
      "               TRANSVERSE GM (GMT) ...................      3.13 FEET\n"
      "               TRANSVERSE KM (KMT) ...................     13.13 FEET\n"
      "               TRANSVERSE IWP/DELTA ..................      7.13 FEET\n"
      "\n"
      "\n"
      "     ----  DYNAMICALLY SIMILAR BOX CHARACTERISTICS  ----\n"
      "\n"
      "\n"
      "               BOX LENGTH ............................    200.00 FEET\n"
      "               BOX WIDTH .............................     32.00 FEET\n"
      "               BOX DRAFT .............................     12.00 FEET\n"
      "\n"
      "               TRIM ANGLE ............................      0.50 DEG\n"
      "               HEEL ANGLE ............................     -1.25 DEG\n"));
}

TEST_F(ShipPages, EnglishMotionCharacteristicsWithComputedDamping) {
  english();
  // The damping percentages now come from the stored coefficients, while the conversion figures
  // match the metric page because they don't depend on the damping chosen. LSLPHT turns the same
  // SLPHT of 4.0 into a wave slope in degrees instead of a height.
  EXPECT_EQ(page(SHPOUT), crlf(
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
      "               NATURAL ROLL PERIOD ....................  15.0 SECONDS\n"
      "               NATURAL PITCH PERIOD ...................   9.0 SECONDS\n"
      "               NATURAL HEAVE PERIOD ...................  10.0 SECONDS\n"
      "\n"
      "\n"
      "\n"
      "     ----  QUASI-LINEAR ZERO SPEED DAMPING COEFFICIENTS  ----\n"
      "\n"
      "\n"
      "\n"
      "               NATURAL ROLL DAMPING IN BEAM WAVES .....   4.0 PERCENT\n"
      "               Damping conversion: 1% =  0.838E+03 ft*kip/(rad/sec)\n"
      "\n"
      "               NATURAL PITCH DAMPING IN HEAD WAVES ....   2.7 PERCENT\n"
      "               Damping conversion: 1% =  0.279E+05 ft*kip/(rad/sec)\n"
      "\n"
      "               NATURAL HEAVE DAMPING ..................   2.0 PERCENT\n"
      "               Damping conversion: 1% =  0.101E+03 k.lb/(ft/sec)\n"
      "\n"
      "\n"
      "\n"
      "\n"
      "               REGULAR WAVE SLOPE .....................   4.0 DEGREES\n"
      "               WATER DEPTH ............................3000.0 FEET\n"));
}

TEST_F(ShipPages, UserRaoNoteAndRedrawOnTheScreen) {
  metric();
  TPCM& t = tpcm();
  // Switches on the note about user-supplied RAOs, which the full-text tests above do not expect.
  t.AUXVSH() = 1;
  // Overrides the report unit from SetUp so that the page goes to the console, where it waits for
  // an answer.
  t.IUNIT = 6;
  // Two replies are queued before the call: -1 asks for a redraw, and the empty line accepts the
  // second copy and lets SHPOUT return.
  answers("-1\n\n");
  SHPOUT();
  const std::string s = screen();
  const std::string note =
      " ++> NOTE:  The data on this page represent WYNDREL estimates;\n"
      "            Motion data on subsequent pages derive from USER-SUPPLIED RAOs\n"
      "            which may or may not be consistent with the data on this page.\n";
  const auto first = s.find(note);
  // Has to stop the test on failure: npos + 1 wraps to 0, which would make the next search start
  // from the beginning.
  ASSERT_NE(first, std::string::npos) << s;
  // A negative answer writes the page again.
  EXPECT_NE(s.find(note, first + 1), std::string::npos);
  // The redraw is handled inside SHPOUT, so the earlier -1 must not remain as a step-back request
  // for the caller.
  EXPECT_EQ(t.LBACK, 0);
}

}  // namespace
