// Sections III and IV of the low-frequency report on disk, against the text
// their layouts give: section III with uniform and mixed coefficient models,
// section IV in English and metric units.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "report_fixture.h"

namespace {

using lfr::count;
using lfr::page;
using lfr::PagesTest;
using lfr::pad;
using qtest::crlf;

// Unit labels as the layouts print them (A: 16 characters; A10, A12 cut).
constexpr char kFeet[] = " feet           ";
constexpr char kMeters[] = " meters         ";
constexpr char kKips[] = " kips           ";
constexpr char kTons[] = " metric tons    ";
constexpr char kDegrees[] = " degrees        ";
constexpr char kKnots[] = " knots          ";
constexpr char kLbsCuFt[] = " lbs/cubic foot ";
constexpr char kKgwCuM[] = " kgw/cubic meter";
// sizeof counts the terminating null, so 17 means 16 printed characters. A label that loses a
// trailing blank then stops the build, instead of showing up as a page mismatch that is hard to
// see.
static_assert(sizeof kFeet == 17 && sizeof kMeters == 17 && sizeof kKips == 17 && sizeof kTons == 17);
static_assert(sizeof kDegrees == 17 && sizeof kKnots == 17 && sizeof kLbsCuFt == 17 && sizeof kKgwCuM == 17);

// ---- Section III ----------------------------------------------------------

// Wind 4/4/4 (OCIMF, interpolated bow), current 15/4/4 (NSMB with the 40%
// draft curves: depth/draft 2.5 gives 1.00, below 1.1), uniform drift model,
// a turret case with wind only.
TEST_F(PagesTest, SectionThreeWithUniformModels) {
  TPCM& t = tpcm();
  t.SIMTYP = 15;
  // The three model codes are packed four bits each, Cx lowest, then Cy, then Cz. As 273 = 1 + 16
  // + 256, multiplying by it puts the same code in all three fields: 4 * 273 = 1092 is 4/4/4.
  t.LWBARG() = 4 * 273;
  t.BOWWND() = 0.5f;
  t.LOADED() = 75.0f;
  // Code 15 in the Cx field with 4 in the other two still counts as one model: the page below has
  // a single current model row, not one row for each coefficient, plus the note about the 40%
  // curves.
  t.LCBARG() = 15 + 4 * 16 + 4 * 256;
  t.DFTPCT() = 40.0f;
  // The parameter is scaled by the draft percentage before it is printed and tested: 2.5 * 40 /
  // 100 = 1.00. Unscaled, 2.5 would be well above the 1.1 limit and the warning rows below would
  // not be expected.
  SINES.HOVERD = 2.5f;
  t.BOWCUR() = 0.0f;
  t.LWVCOF() = 7 * 273;
  t.DWTONS() = 150000.0f;
  // A nonzero flag turns the sway row to "User-specified" and adds the percentage row for SWLFDP.
  // Surge and yaw keep their flags at zero, so they read "Computed" and have no percentage row.
  t.LSWLFD() = 1;
  t.SWLFDP() = 5.5f;
  t.LWIND = 1;
  t.WNDTYP = 1;
  t.WNDSPD = 60.0f;
  t.WNDHDG = 30.0f;
  t.XWNDAR() = 5000.0f;
  t.XWARM() = 7.0f;  // no centroid lines for the OCIMF wind model
  t.YWNDAR() = 15000.0f;
  t.WNDFAC() = 1.0f;
  answers("\n");  // continue at the depth/draft warning
  // Numbers fill a column of ten characters, so the padding is part of the expectation: "
  // 150000.00" leaves one blank and "   0.08000" leaves three. Values that this test does not set,
  // such as the water depth of 1000.00, are already in place when its body starts.
  const std::string want = std::string() +
      " ***********        III.  VESSEL AND ENVIRONMENT SUMMARY         ***********\n"
      "\n"
      "\n"
      "     Water depth ............................... " + "   1000.00" + kFeet + "\n"
      "     Water density ............................. " + "     64.00" + kLbsCuFt + "\n"
      "     Air density ............................... " + "   0.08000" + kLbsCuFt + "\n"
      "     Vessel displacement ....................... " + "  50000.00" + kKips + "\n"
      "     Transverse metacentric height ............. " + "     60.00" + kFeet + "\n"
      "     Longitudinal metacentric height ........... " + "    300.00" + kFeet + "\n"
      "     Vertical center of buoyancy ............... " + "     20.00" + kFeet + "\n"
      "     Vertical center of gravity ................ " + "     40.00" + kFeet + "\n"
      "     Vessel water plane area ................... " + "  12000.00 square feet     \n"
      "     Turret center X-coordinate ................ " + "    -35.00" + kFeet + "\n"
      "     Length of vessel at waterline ............. " + "    300.00" + kFeet + "\n"
      "     Beam of vessel at waterline ............... " + "    250.00" + kFeet + "\n"
      "     Vessel draft .............................. " + "     80.00" + kFeet + "\n"
      "\n"
      "     Wind force model .......................... " + " OCIMF Tanker '77 (extended)  \n"
      "     Above-Water Bow Shape ..................... " + " Interpolated            \n"
      "     Freeboard-Based Load ...................... " + "     75.00 Percent\n"
      "     Bow Interpolation Factor .................. " + "      0.50\n"
      "\n"
      "     Current force model ....................... " + " NSMB Tanker '91              \n"
      "     Water depth/draft parameter ............... " + "      1.00\n"
      "\n"
      "     >>> NSMB \"Mean\" 40% load curves utilized for Cx <<<\n"
      "     Below-Water Bow Shape ..................... " + " Conventional (w/bulb)   \n"
      "     Draft-Based Load .......................... " + "     40.00 Percent\n"
      "\n"
      " ++> Warning: A water depth/draft parameter lies outside valid range\n"
      "\n"
      "\n"
      "     Second Order Wave Drift Force Model ....... " + " Semi/TLP (2001)              \n"
      "\n"
      "     Tanker Deadweight ......................... " + " 150000.00" + kKips + "\n"
      "\n"
      "     Surge damping is ..........................  Computed\n"
      "     Sway  damping is ..........................  User-specified\n"
      "     Sway  damping (percent of critical) .......        5.50\n"
      "     Yaw   damping is ..........................  Computed\n"
      "\n"
      "     ------ WIND CONDITIONS ------\n"
      "\n"
      "     Wind spectral type ........................ " + " Davenport                    \n"
      "     Wind speed ................................ " + "     60.00" + kKnots + "\n"
      "     Wind heading .............................. " + "     30.00" + kDegrees + "\n"
      "     Head-on effective drag area ............... " + "   5000.00 square feet     \n"
      "     Beam-on effective drag area ............... " + "  15000.00 square feet     \n"
      "     Wind force enhancement factor ............. " + "      1.00\n";
  // The file on disk has CRLF line ends while the expected text is written with plain newlines,
  // hence crlf(). The whole page is compared, so a row that is added, lost or moved fails the test
  // as surely as a wrong number.
  EXPECT_EQ(report_page(1), crlf(want));
  // The warning went to the screen first, with the abort question.
  EXPECT_EQ(count(screen(), "\n ++> Warning: A water depth/draft parameter lies outside valid range\n\n"), 1);
}

// Wind 1/2/3 (user files and a barge: both centroid lines), current 1/6/0
// (each line with its own depth/draft parameter, an unknown code), drift
// 2/3/9, metric units, a spar with every sea and both swells.
TEST_F(PagesTest, SectionThreeWithMixedModels) {
  TPCM& t = tpcm();
  // Simulation type 17 brings in the roll and pitch damping rows and has no turret X-coordinate
  // row; the type 15 page of the previous test is the other way round.
  t.SIMTYP = 17;
  // Metric mode changes the unit words and leaves the numbers alone: the depth is still 1000.00,
  // now followed by meters, and the displacement is still 50000.00, now in metric tons.
  t.NUNTS = 1;
  // Packed as 1/2/3, which is 1 + 32 + 768 = 801. The fields disagree, so each wind coefficient
  // gets its own row naming its own source.
  t.LWBARG() = 1 + 2 * 16 + 3 * 256;
  t.BOWWND() = 0.5f;  // no bow lines without the OCIMF wind model
  // The third field stays 0, a code with no model name, and its row must read "Index error" rather
  // than stop the report.
  t.LCBARG() = 1 + 6 * 16;
  // Exactly on the limit for code 6, which warns below 1.05, so no warning is due. The three
  // parameter rows all show 1.05: the 60 percent draft set below does not scale it for these
  // codes.
  SINES.HOVERD = 1.05f;
  // Beyond 1 there is no shape to interpolate. The page prints "Whoops!" as the shape and leaves
  // out the interpolation factor row, then carries on with the draft-based load.
  t.BOWCUR() = 1.5f;
  t.DFTPCT() = 60.0f;
  // Packed as 2/3/9, or 2 + 48 + 2304 = 2354. Code 9 has no drift model name and gives the second
  // "Index error" row of the page.
  t.LWVCOF() = 2 + 3 * 16 + 9 * 256;
  t.LRLDMP() = 1;
  t.RLDAMP() = 2.25f;
  t.LWIND = 1;
  t.WNDTYP = 4;
  t.WNDSPD = 40.0f;
  t.WNDHDG = 180.0f;
  t.XWNDAR() = 300.0f;
  // With these wind codes both centroid rows appear, and the sign of the arm is kept: 12.00 for
  // the head-on area and -3.00 for the beam-on area.
  t.XWARM() = 12.0f;
  t.YWNDAR() = 900.0f;
  t.YWARM() = -3.0f;
  t.WNDFAC() = 1.1f;
  t.LCURNT = 1;
  t.CURTYP = 0;
  t.CURSPD = 2.0f;
  t.CURHDG = 90.0f;
  t.XCURAR() = 100.0f;
  // Both current arms are set, yet the expected current block has no centroid rows, unlike the
  // wind block above it. A row added there by analogy with wind would break this page.
  t.XCARM() = 1.0f;
  t.YCURAR() = 400.0f;
  t.YCARM() = 2.0f;
  t.CURFAC() = 1.0f;
  t.LRANDM = 1;
  // Type 0 is a valid spectrum here, not an unset value, and it brings the bandwidth row that
  // prints WAVWID. The second swell also uses type 0 and shows its own bandwidth of 0.25.
  t.WAVTYP = 0;
  equilb().SWHC = 6.5f;
  t.SEAHDG[0] = 45.0f;
  wavcom().TPK = 12.0f;
  t.WAVWID = 0.1f;
  t.LSWELL = 1;
  // Type 3 has no bandwidth row, so the first swell block ends at its period while the second goes
  // one row further.
  t.SWLTYP = 3;
  wavcom().SWHSWL = 2.0f;
  t.SWLHDG = 10.0f;
  t.SWELPD = 15.0f;
  t.LSWEL2 = 1;
  t.SWLTYP2 = 0;
  wavcom().SWHSWL2 = 1.5f;
  t.SWLHDG2 = 20.0f;
  t.SWELPD2 = 18.0f;
  t.SWLWID2 = 0.25f;
  t.BOWFAC() = 1.0f;
  t.VWDFAC() = 1.2f;
  const std::string want = std::string() +
      " ***********        III.  VESSEL AND ENVIRONMENT SUMMARY         ***********\n"
      "\n"
      "\n"
      "     Water depth ............................... " + "   1000.00" + kMeters + "\n"
      "     Water density ............................. " + "     64.00" + kKgwCuM + "\n"
      "     Air density ............................... " + "   0.08000" + kKgwCuM + "\n"
      "     Vessel displacement ....................... " + "  50000.00" + kTons + "\n"
      "     Transverse metacentric height ............. " + "     60.00" + kMeters + "\n"
      "     Longitudinal metacentric height ........... " + "    300.00" + kMeters + "\n"
      "     Vertical center of buoyancy ............... " + "     20.00" + kMeters + "\n"
      "     Vertical center of gravity ................ " + "     40.00" + kMeters + "\n"
      "     Vessel water plane area ................... " + "  12000.00 square meters   \n"
      "     Length of vessel at waterline ............. " + "    300.00" + kMeters + "\n"
      "     Beam of vessel at waterline ............... " + "    250.00" + kMeters + "\n"
      "     Vessel draft .............................. " + "     80.00" + kMeters + "\n"
      "\n"
      "     Head-on Wind Coefficients (Cx) ............ " + " User-Specified LOWDAT        \n"
      "     Beam-on Wind Coefficients (Cy) ............ " + " User-Specified WINDCOFS.txt  \n"
      "     Wind Moment Coefficients  (Cz) ............ " + " Barge (Marvane)              \n"
      "\n"
      "     Head-on Current Coefficients (Cx) ......... " + " User-Specified LOWDAT        \n"
      "     Water depth/draft parameter ............... " + "      1.05\n"
      "     Beam-on Current Coefficients (Cy) ......... " + " OCIMF Tanker '77             \n"
      "     Water depth/draft parameter ............... " + "      1.05\n"
      "     Current Moment Coefficients  (Cz) ......... " + "  Index error                 \n"
      "     Water depth/draft parameter ............... " + "      1.05\n"
      "     Below-Water Bow Shape ..................... " + " Whoops!                 \n"
      "     Draft-Based Load .......................... " + "     60.00 Percent\n"
      "\n"
      "     Head-on Wave Coefficients (Cx) ............ " + " Tanker (Legacy)              \n"
      "     Beam-on Wave Coefficients (Cy) ............ " + " Semi (Legacy)                \n"
      "     Wave Moment Coefficients  (Cz) ............ " + "  Index error                 \n"
      "\n"
      "     Surge damping is ..........................  Computed\n"
      "     Sway  damping is ..........................  Computed\n"
      "     Yaw   damping is ..........................  Computed\n"
      "     Roll  damping is ..........................  User-specified\n"
      "     Roll  damping (percent of critical) .......        2.25\n"
      "     Pitch damping is ..........................  Computed\n"
      "\n"
      "     ------ WIND CONDITIONS ------\n"
      "\n"
      "     Wind spectral type ........................ " + " A.P.I.                       \n"
      "     Wind speed ................................ " + "     40.00" + kKnots + "\n"
      "     Wind heading .............................. " + "    180.00" + kDegrees + "\n"
      "     Head-on effective drag area ............... " + "    300.00 square meters   \n"
      "     Head-on drag area centroid ................ " + "     12.00" + kMeters + "\n"
      "     Beam-on effective drag area ............... " + "    900.00 square meters   \n"
      "     Beam-on drag area centroid ................ " + "     -3.00" + kMeters + "\n"
      "     Wind force enhancement factor ............. " + "      1.10\n"
      "\n"
      "     ------ CURRENT CONDITIONS ------\n"
      "\n"
      "     Current spectral type ..................... " + " Steady current               \n"
      "     Current speed ............................. " + "      2.00" + kKnots + "\n"
      "     Current heading ........................... " + "     90.00" + kDegrees + "\n"
      "     Head-on effective drag area ............... " + "    100.00 square meters   \n"
      "     Beam-on effective drag area ............... " + "    400.00 square meters   \n"
      "     Current force enhancement factor .......... " + "      1.00\n"
      "\n"
      "     ------ WAVE CONDITIONS ------\n"
      "\n"
      "     Wave spectral type ........................ " + " Marvane swell spectrum       \n"
      "     Computed significant wave height .......... " + "      6.50" + kMeters + "\n"
      "     Direction of maximum seas ................. " + "     45.00" + kDegrees + "\n"
      "     Spectrum peak period ...................... " + "     12.00 seconds\n"
      "     Spectral bandwidth ........................ " + "      0.10\n"
      "\n"
      "     Swell spectral type ....................... " + " Sharp JONSWAP                \n"
      "     Computed significant swell height ......... " + "      2.00" + kMeters + "\n"
      "     Swell direction............................ " + "     10.00" + kDegrees + "\n"
      "     Swell period .............................. " + "     15.00 seconds\n"
      "\n"
      "     *Second* swell spectral type .............. " + " Marvane swell spectrum       \n"
      "     Computed significant swell height ......... " + "      1.50" + kMeters + "\n"
      "     Swell direction............................ " + "     20.00" + kDegrees + "\n"
      "     Swell period .............................. " + "     18.00 seconds\n"
      "     Spectral bandwidth ........................ " + "      0.25\n"
      "\n"
      "     Head-on wave drift force factor ........... " + "      1.00\n"
      "     Variable wave drift enhancement factor .... " + "      1.20\n";
  EXPECT_EQ(report_page(1), crlf(want));
  // The parameter equals the limit, so the screen must stay free of the warning too; this test
  // therefore queues no answer for its question.
  EXPECT_EQ(count(screen(), "Warning"), 0);
}

// The water depth/draft limits: OCIMF (code 6) below 1.05, NSMB (code 4 in
// any field, 15 in the first) below 1.1 of the draft-scaled parameter; the
// user tables never warn.  The NSMB note follows a Cx code of 15 whenever
// the draft-based load is not 100 percent.
TEST_F(PagesTest, TheDepthWarningFollowsEachModelsLimit) {
  struct Case {
    std::int32_t LCBARG;
    float DFTPCT, HOVERD;
    // Both are expected counts of a text on the page, 0 or 1. The warning count is also applied to
    // the screen.
    int warnings, note;
  };
  // The pairs sit on either side of each limit: 1.04 warns and 1.05 does not for code 6, 1.09
  // warns and 1.1 does not for code 4. At 50 percent draft 2.1 becomes 1.05 and warns, while 3.0
  // becomes 1.5 and passes. Code 15 in the Cz field has no limit, so 1.0 passes there.
  const Case cases[] = {
      {6 * 273, 100.0f, 1.04f, 1, 0},  {6 * 273, 100.0f, 1.05f, 0, 0}, {4 * 273, 100.0f, 1.09f, 1, 0},
      {4 * 273, 100.0f, 1.1f, 0, 0},   {4 * 273, 50.0f, 2.1f, 1, 0},   {1 * 273, 100.0f, 0.5f, 0, 0},
      {1 + 1 * 16 + 4 * 256, 100.0f, 1.0f, 1, 0}, {1 + 1 * 16 + 15 * 256, 100.0f, 1.0f, 0, 0},
      {15 + 4 * 16 + 4 * 256, 100.0f, 1.2f, 0, 0}, {15 + 1 * 16 + 1 * 256, 50.0f, 3.0f, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.LCBARG << " " << c.HOVERD);
    tpcm().LCBARG() = c.LCBARG;
    tpcm().DFTPCT() = c.DFTPCT;
    SINES.HOVERD = c.HOVERD;
    // All cases run inside one test and share the screen text. Without this, a warning from an
    // earlier case would still be counted for a later one that expects none.
    clear_screen_text();
    // The answer is queued before the page is made, because a warning asks its question while the
    // report is being written. It is set for every case, including those that do not warn.
    answers("\n");
    const std::string p = report_page(1);
    EXPECT_EQ(count(p, "++> Warning: A water depth/draft parameter lies outside valid range"), c.warnings);
    EXPECT_EQ(count(screen(), "++> Warning: A water depth/draft parameter lies outside valid range"), c.warnings);
    EXPECT_EQ(count(p, "     >>> NSMB \"Mean\" 40% load curves utilized for Cx <<<\r\n"), c.note);
  }
}

TEST_F(PagesTest, BowShapeWords) {
  struct Case {
    float factor;
    const char* wind;
    const char* current;
    bool factor_line;
  };
  // 0 and 1 are the two pure shapes and -0.5 is interpolated just like 0.5, so a negative factor
  // is not an error by itself. Only the interpolated cases have a factor row.
  const Case cases[] = {{0.0f, "Conventional", "Conventional (w/bulb)", false},
                        {1.0f, "Cylindrical", "Cylindrical (no bulb)", false},
                        {0.5f, "Interpolated", "Interpolated", true},
                        {-0.5f, "Interpolated", "Interpolated", true},
                        {1.5f, "Whoops!", "Whoops!", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.factor);
    TPCM& t = tpcm();
    t.LWBARG() = 4 * 273;
    // Wind and current number their models differently: the wind code 4 above and the current code
    // 6 here belong to the same model family, while 4 in the current word selects another one with
    // a higher depth limit.
    t.LCBARG() = 6 * 273;
    // Well above the 1.05 limit of code 6, so no case raises the depth warning and the loop needs
    // no queued answers.
    SINES.HOVERD = 2.0f;
    t.BOWWND() = c.factor;
    t.BOWCUR() = c.factor;
    const std::string p = report_page(1);
    // The shape word is printed after one blank in a field of 25 characters. Padding it and
    // including the line end keeps a longer word, such as one with "(w/bulb)" behind it, from
    // matching a shorter one.
    EXPECT_EQ(count(p, "     Above-Water Bow Shape ..................... " + pad(std::string(" ") + c.wind, 25) + "\r\n"),
              1);
    EXPECT_EQ(
        count(p, "     Below-Water Bow Shape ..................... " + pad(std::string(" ") + c.current, 25) + "\r\n"),
        1);
    // Five blanks and a five-character number make up the ten-character column, so the minus sign
    // takes the place of a blank: "      0.50" against "     -0.50". For the shapes without a
    // factor row the count must be 0.
    EXPECT_EQ(count(p, "     Bow Interpolation Factor .................. " + std::string("     ") +
                           (c.factor < 0 ? "-0.50" : " 0.50") + "\r\n"),
              c.factor_line ? 1 : 0);
    // The below-water factor row has one dot more than the above-water row. The blank after the
    // dots keeps the two searches apart, so each counts its own row and neither picks up the
    // other.
    EXPECT_EQ(count(p, "     Bow Interpolation Factor ................... "), c.factor_line ? 1 : 0);
  }
}

// ---- Section IV ----------------------------------------------------------

// Heading 30 degrees, the centroid offset along -Y, an auxiliary force in
// global axes (10, 0) and one in vessel axes, position control, wind, waves
// and current on the vessel and the lines.
TEST_F(PagesTest, SectionFourInEnglishUnits) {
  TPCM& t = tpcm();
  EquilbRecord& e = equilb();
  // 30 degrees in radians. The record holds angles in radians and the page prints degrees.
  e.VESANG = 0.5235988f;
  e.XCGVAR = 0.0f;
  e.YCGVAR = -8.0f;
  e.YAWARM = 12.5f;
  t.AUXFRC() = 1;
  t.CRDSYS() = 0;
  t.LVMR1() = 0;
  // This force is shown twice. The fixed force block repeats the global (10.0, 0.0) as entered;
  // the environmental block turns it into vessel axes at heading 30 degrees: 10 * cos 30 = 8.7 and
  // -10 * sin 30 = -5.0.
  t.XVFRC() = 10.0f;
  t.YVFRC() = 0.0f;
  // The moment is entered as 12345 and printed with three significant digits as 0.123E+05. It does
  // not feed the moment table further down, whose #1 row shows 0.5 from the moments array.
  t.VESMOM() = 12345.0f;
  // The second force is left off, so the numbering goes from #1 to #3 and is not closed up. This
  // one is already in vessel axes, and (-3.5, 4.0) appears unchanged in both blocks.
  t.AXFC3() = 1;
  t.CRDS3() = 1;
  t.LVMR3() = 1;
  t.XVFRC3() = -3.5f;
  t.YVFRC3() = 4.0f;
  t.VESMO3() = -0.5f;
  // Position control gives the mean force and lateral spring rows. The heading control flag is not
  // set, so the page has no control moment row, even though the moments array holds a 77 for it.
  t.DPRFLG() = 1;
  t.DPXFRC() = 20.0f;
  t.DPYFRC() = -30.0f;
  t.DPXSPR() = 1.5f;
  t.DPYSPR() = 2.5f;
  t.LWIND = 1;
  t.LRANDM = 1;
  t.LCURNT = 1;
  t.LCURML = 1;
  e.SXWND = 100.0f;
  e.SYWND = -50.5f;
  e.SXWAV = 12.0f;
  e.SYWAV = 3.0f;
  e.SXWVDG = 1.5f;
  e.SYWVDG = 0.5f;
  e.SXCUR = 7.0f;
  e.SYCUR = -8.0f;
  LINCOM.FCURNT_LNS = 10.0f;
  // The line current acts along the vessel's own heading, so the angle left between them is zero
  // and the force of 10 appears as (10.0, 0.0) in vessel axes.
  LINCOM.CURF_ANG_LINS = e.VESANG;
  // The net force is taken from the record, not added up from the rows: the x values printed above
  // it come to about 155.7, while the page must show 150.0.
  e.FXENV = 150.0f;
  e.FYENV = -40.0f;
  // Slot 0 is the net, 1 wind, 2 current on the vessel, 3 wave reflection, 4 wave drag, 9 to 11
  // the user moments and 12 the control moment. The order differs from the page, where current
  // follows the waves. The 99 and 77 belong to rows that are switched off and must not show; the
  // printed parts add up to 1234.5.
  const float m[13] = {1234.5f, 1000.0f, 200.0f, 30.0f, 4.5f, 0, 0, 0, 0, 0.5f, 99.0f, -0.5f, 77.0f};
  std::copy(m, m + 13, moments);
  // The separator before the D-P rows holds one blank and is not an empty line. Trimming trailing
  // blanks in this text, here or after the unit words, would make the comparison fail.
  const std::string want = std::string() +
      " ***********           IV.  STATIC EQUILIBRIUM SUMMARY           ***********\n"
      "\n"
      "\n"
      " >>> Most stable equilibrium <<<\n"
      "\n"
      " -- (Global Coordinate System) --\n"
      "\n"
      "   Vessel heading ............................. " + "     30.00" + kDegrees + "\n"
      "\n"
      "   Vessel  centroid  Global X displacement .... " + "      0.00" + kFeet + "\n"
      "   Vessel  centroid  Global Y displacement .... " + "     -8.00" + kFeet + "\n"
      "   Vessel  centroid  Global offset direction .. " + "    -90.00 degrees\n"
      "\n"
      " Fixed force/moment #1 on <<vessel>> in <<Global>> system\n"
      "\n"
      "   User-specified (x,y) forces:            (     10.0,      0.0) k.lbs\n"
      "   User-specified vertical moment:                       0.123E+05  ft-kips\n"
      "\n"
      " Fixed force/moment #3 on <moorings> in <<Vessel>> system\n"
      "\n"
      "   User-specified (x,y) forces:            (     -3.5,      4.0) k.lbs\n"
      "   User-specified vertical moment:                      -0.500E+00  ft-kips\n"
      " \n"
      "   D-P mean (x,y) forces:                  (     20.0,    -30.0)" + kKips + "\n"
      "   D-P lateral (x,y) spring coefficients:     (      1.5,      2.5)  k.lbs/ft\n"
      "\n"
      " Environmental forces: Most stable equilibrium\n"
      "\n"
      " -- (Earth-Vertical Vessel Coordinates; X-Axis = Vessel Centerline) --\n"
      "\n"
      "   Mean (x,y) forces; wind:                (    100.0,    -50.5) kips       \n"
      "   Mean (x,y) forces; wave reflection:     (     12.0,      3.0) kips       \n"
      "   Mean (x,y) forces; wave drag:           (      1.5,      0.5) kips       \n"
      "   Mean (x,y) forces; current (vessel):    (      7.0,     -8.0) kips       \n"
      "   Mean (x,y) forces; current (lines):     (     10.0,      0.0) kips       \n"
      "   User-specified #1 (x,y) forces:         (      8.7,     -5.0)" + kKips + "\n"
      "   User-specified #3 (x,y) forces:         (     -3.5,      4.0)" + kKips + "\n"
      "   D-P mean (x,y) forces:                  (     20.0,    -30.0)" + kKips + "\n"
      "\n"
      "   Net mean (x,y) environmental forces:    (    150.0,    -40.0) kips       \n"
      "\n"
      " Environmental moments: Most stable equilibrium\n"
      "\n"
      " -- (Moments about mooring centroid: Vx =   12.50) --\n"
      "\n"
      "   Mean z moment; wind:                        1000.0 foot-kips   \n"
      "   Mean z moment; wave reflection:               30.0 foot-kips   \n"
      "   Mean z moment; wave drag:                      4.5 foot-kips   \n"
      "   Mean z moment; current (vessel):             200.0 foot-kips   \n"
      "   User-specified #1 moment:                      0.5 foot-kips       \n"
      "   User-specified #3 moment:                     -0.5 foot-kips       \n"
      "\n"
      "   Net Mean z moment:                          1234.5 foot-kips   \n";
  EXPECT_EQ(report_page(2), crlf(want));
  // The moments are asked for once per page, at the equilibrium heading. Exact equality holds
  // because the heading is handed on in radians, without a trip through degrees.
  EXPECT_EQ(torque_calls, 1);
  EXPECT_EQ(torque_heading, e.VESANG);
}

// Heading -30 degrees (330.00), a turret, the offset along -X (180.00),
// heading control only, reflections without the drag rows, metric words.
TEST_F(PagesTest, SectionFourInMetricUnits) {
  TPCM& t = tpcm();
  EquilbRecord& e = equilb();
  t.NUNTS = 1;
  // The turret case adds the turret heading row, and with LSPM set as well the offset rows speak
  // of the fairlead centroid where the English page says vessel centroid.
  t.SIMTYP = 15;
  t.LSPM() = 1;
  // Headings are brought into the range from 0 to 360 before printing, so -30 degrees is shown as
  // 330.00. The offset direction is not treated this way; the English page keeps its -90.00.
  e.VESANG = -0.5235988f;
  e.TRTNGL = 0.7853982f;
  e.XCGVAR = -12.5f;
  e.YCGVAR = 0.0f;
  e.YAWARM = -5.0f;
  // Heading control gives a mean moment and a torsional spring, both in exponent form: -2500
  // becomes -0.250E+04 and 1.0e6 becomes 0.100E+07. No D-P force or lateral spring rows appear, as
  // position control is off.
  t.DPAFLG() = 1;
  t.DPMOM() = -2500.0f;
  t.DPASPR() = 1.0e6f;
  t.LRANDM = 1;
  t.LSWELL = 1;
  t.LSWEL2 = 1;
  // With this flag the waves and both swells show reflection rows alone, in the force table and in
  // the moment table.
  t.LEGDRG = 1;
  t.LCURNT = 1;
  e.SXWAV = 12.0f;
  e.SYWAV = -3.0f;
  e.SXSWL = 5.0f;
  e.SYSWL = 6.0f;
  e.SXSWL2 = 1.0f;
  e.SYSWL2 = 2.0f;
  e.SXCUR = 7.0f;
  e.SYCUR = 8.0f;
  e.FXENV = 30.0f;
  e.FYENV = 13.0f;
  // The 5, 6 and 7 in slots 4, 6 and 8 are there to be left out. The rows that do print, 10 + 20 +
  // 30 + 40 - 50, give the net of 50 in slot 0.
  const float m[13] = {50.0f, 0, 40.0f, 10.0f, 5.0f, 20.0f, 6.0f, 30.0f, 7.0f, 0, 0, 0, -50.0f};
  std::copy(m, m + 13, moments);
  const std::string want = std::string() +
      " ***********           IV.  STATIC EQUILIBRIUM SUMMARY           ***********\n"
      "\n"
      "\n"
      " >>> Most stable equilibrium <<<\n"
      "\n"
      " -- (Global Coordinate System) --\n"
      "\n"
      "   Vessel heading ............................. " + "    330.00" + kDegrees + "\n"
      "   Turret heading ............................. " + "     45.00" + kDegrees + "\n"
      "\n"
      "   Fairlead centroid Global X displacement .... " + "    -12.50" + kMeters + "\n"
      "   Fairlead centroid Global Y displacement .... " + "      0.00" + kMeters + "\n"
      "   Fairlead centroid Global offset direction .. " + "    180.00 degrees\n"
      "\n"
      " Dynamic Positioning <<Vessel>>\n"
      "\n"
      "   D-P mean vertical moment:                            -0.250E+04  m.ton-m\n"
      "   D-P torsional spring coefficient:                     0.100E+07  m.ton-m/rad\n"
      "\n"
      " Environmental forces: Most stable equilibrium\n"
      "\n"
      " -- (Earth-Vertical Vessel Coordinates; X-Axis = Vessel Centerline) --\n"
      "\n"
      "   Mean (x,y) forces; wave reflection:     (     12.0,     -3.0) metric tons\n"
      "   Mean (x,y) forces; swell reflection:    (      5.0,      6.0) metric tons\n"
      "   Mean (x,y) forces; swell #2 reflection: (      1.0,      2.0) metric tons\n"
      "   Mean (x,y) forces; current (vessel):    (      7.0,      8.0) metric tons\n"
      "\n"
      "   Net mean (x,y) environmental forces:    (     30.0,     13.0) metric tons\n"
      "\n"
      " Environmental moments: Most stable equilibrium\n"
      "\n"
      " -- (Moments about mooring centroid: Vx =   -5.00) --\n"
      "\n"
      "   Mean z moment; wave reflection:               10.0 ton-meters  \n"
      "   Mean z moment; swell reflection:              20.0 ton-meters  \n"
      "   Mean z moment; swell #2 reflection:           30.0 ton-meters  \n"
      "   Mean z moment; current (vessel):              40.0 ton-meters  \n"
      "   D-P mean moment:                             -50.0 ton-meters      \n"
      "\n"
      "   Net Mean z moment:                            50.0 ton-meters  \n";
  EXPECT_EQ(report_page(2), crlf(want));
}

TEST_F(PagesTest, TheOffsetDirectionIsNotReduced) {
  struct Case {
    float x, y;
    const char* shown;
  };
  // The direction keeps the range of a signed arctangent, so (0, -4) is -90.00 and not 270.00. A
  // zero offset must give 0.00. The -0.0 case matters because atan2 returns minus pi for a
  // negative zero y and a negative x, which would print as -180.00; the page must show 180.00 for
  // both zeros.
  const Case cases[] = {{0.0f, 0.0f, "      0.00"}, {-4.0f, 0.0f, "    180.00"}, {-4.0f, -0.0f, "    180.00"},
                        {0.0f, -4.0f, "    -90.00"}, {3.0f, 3.0f, "     45.00"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << " " << c.y);
    equilb().XCGVAR = c.x;
    equilb().YCGVAR = c.y;
    // The blanks in the expected numbers belong to the ten-character column, so a sign or an extra
    // digit cannot slip past the search.
    EXPECT_EQ(count(report_page(2), std::string("   Vessel  centroid  Global offset direction .. ") + c.shown +
                                        " degrees\r\n"),
              1);
  }
}

}  // namespace
