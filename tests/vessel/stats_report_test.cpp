// The statistics report: the page header with the environmental
// characteristics, the vessel dynamics summary page, the point-motion tables
// and the hand-over values (pages written from the report's layout).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "grid_fixture.h"
#include "support/console_fixture.h"
#include "support/crlf.h"
#include "vessel/lookups.h"
#include "vessel/motion_stats.h"
#include "vessel/stats_report.h"
#include "vessel/vessel_run.h"

namespace {

using qtest::crlf;

// Opening of each expected page. The leading form feed starts the page, and the point-table test
// relies on it to find the last one. The text is kept with plain newlines here and goes through
// crlf() before comparison, because the report files hold CR LF line ends.
const std::string kBanner =
    "\f\n"
    "   **                                                                        **\n"
    "   ****************   III.  IRREGULAR WAVE STATISTICS SUMMARY   ***************\n"
    "   **                                                                        **\n"
    "\n\n"
    "     ----  ENVIRONMENTAL CHARACTERISTICS  ----\n"
    "\n\n";

// Fixture for a single sea state and heading with round moments, so that expected figures can be
// worked by hand: m0 = 4 and m2 = 1 give a significant height 4 sqrt(m0) = 8 and a zero-upcrossing
// period 2 pi sqrt(m0/m2) = 12.57 s. Tests write moments straight into the work array, with no
// statistics pass before the report.
class StatsReport : public qtest::ConsoleTest {
 protected:
  // The records are cleared before any field is set, and set_work_layout runs before the first use
  // of an LCN... offset, since those offsets decide where the moments below are stored.
  void SetUp() override {
    qtest::ConsoleTest::SetUp();
    vtest::clear_records();
    reset_motion_stats();
    TPCM& t = tpcm();
    t.SIMTYP = 14;
    t.ISPM = 6;
    t.VESTYP() = 5;
    t.SEMI_LIKE() = 1;
    t.NUNTS = 0;
    t.IUNIT = 1;
    t.EDUNIT = 6;
    t.LRANDM = 1;
    t.WAVTYP = 2;
    t.NSEAHT = 1;
    t.NSEAHG = 1;
    t.SEAHDG[0] = 30.0f;
    HimemRecord& h = himem();
    set_work_layout(h);
    wavcom().G = 32.152f;
    // IHT and IHD are one-based and select the table entry that set_pair fills, so they must be
    // set before any call to it.
    h.IHT = 1;
    h.IHD = 1;
    // Each sea state takes three consecutive words: m0, m2 and the peak period. State n therefore
    // starts at LCNWV + 3 (n - 1).
    h.rl(h.LCNWV) = 4.0f;
    h.rl(h.LCNWV + 1) = 1.0f;
    h.rl(h.LCNWV + 2) = 10.0f;
  }
  // Runs HEADER alone on unit 1, the number SetUp puts in IUNIT, and returns the raw bytes. The
  // unit is closed before the file is read back, so that the whole text has been written out.
  std::string header_text() {
    qio::open_unit(1, "H.qrpt", qio::Form::Text, qio::Mode::Write);
    HEADER();
    qio::close_unit(1);
    return qtest::slurp("H.qrpt");
  }
  // Stores the m0, m2 pair of one response column for the current heading and height. LOCAT0 takes
  // the heading before the height: a step in height moves one pair, a step in heading MAXHT pairs
  // and a step in column NHTNHD pairs. Columns count from 1, while MOTION, SCALE and the hand-over
  // arrays count from 0.
  void set_pair(int loc, int col, float m0, float m2) {
    HimemRecord& h = himem();
    const int l = LOCAT0(h.NHTNHD, h.MAXHT, h.IHD, h.IHT, col, loc);
    h.rl(l) = m0;
    h.rl(l + 1) = m2;
  }
};

TEST_F(StatsReport, HeaderOfALongCrestedSea) {
  EXPECT_EQ(header_text(), crlf(kBanner +
                                "     WAVE SPECTRAL TYPE  -- MEAN JONSWAP                  \n"
                                "                         -> LONG-CRESTED SEAS          \n"
                                "\n\n"
                                "               CALCULATED SIGNIFICANT WAVE HEIGHT .....   8.00 FT  \n"
                                "               SPECTRUM PEAK PERIOD ...................  10.00 SECONDS \n"
                                "               SPECTRUM ZERO UPCROSS PERIOD ...........  12.57 SECONDS \n"
                                "               CHARACTERISTIC WIND SPEED ..............  44.88 FT/SECOND\n"
                                "               DIRECTION OF MAXIMUM SEAS ..............  30.00 DEGREES \n"));
}

// A sea whose energy lies beyond the wave grid (a 2 s peak over periods of
// 5 s and more, a height of 0.01 m) has m0 = m2 = 0: its zero-upcrossing
// period is shown as 0, as a force row's, never as the 0/0 of the quotient.
TEST_F(StatsReport, HeaderOfASeaWithoutEnergyOnTheGrid) {
  HimemRecord& h = himem();
  h.rl(h.LCNWV) = 0.0f;
  h.rl(h.LCNWV + 1) = 0.0f;
  // The wind speed follows from the peak period and g, not from the energy. It therefore stays
  // nonzero here and is a fifth of the 44.88 shown for a 10 s peak: 44.88 * 2 / 10 = 8.98.
  h.rl(h.LCNWV + 2) = 2.0f;
  EXPECT_EQ(header_text(), crlf(kBanner +
                                "     WAVE SPECTRAL TYPE  -- MEAN JONSWAP                  \n"
                                "                         -> LONG-CRESTED SEAS          \n"
                                "\n\n"
                                "               CALCULATED SIGNIFICANT WAVE HEIGHT .....   0.00 FT  \n"
                                "               SPECTRUM PEAK PERIOD ...................   2.00 SECONDS \n"
                                "               SPECTRUM ZERO UPCROSS PERIOD ...........   0.00 SECONDS \n"
                                "               CHARACTERISTIC WIND SPEED ..............   8.98 FT/SECOND\n"
                                "               DIRECTION OF MAXIMUM SEAS ..............  30.00 DEGREES \n"));
}

TEST_F(StatsReport, HeaderOfAShortCrestedMetricSeaWithTwoSwells) {
  TPCM& t = tpcm();
  t.NUNTS = 1;
  // Units and gravity are separate inputs: NUNTS changes the labels, while G enters the wind
  // speed. With the 10 s peak kept, 44.88 * 9.8 / 32.152 = 13.68.
  wavcom().G = 9.8f;
  // LEXP selects the short-crested wording and the two extra lines for the sector and the cosine
  // power. The swell blocks still say long-crested.
  wavcom().LEXP = 1;
  t.ANGSEC = 180.0f;
  t.COSEXP = 2.0f;
  t.WAVTYP = 8;
  HimemRecord& h = himem();
  h.rl(h.LCNWV) = 1.0f;  // m0 = m2 = 1: 6.28 s
  t.LSWELL = 1;
  t.SWLTYP = 0;
  t.SWLHDG = 45.0f;
  t.SWELPD = 14.0f;
  t.LSWEL2 = 1;
  // A spectrum type without a name is printed as MISSING! and the report carries on.
  t.SWLTYP2 = 12;
  t.SWLHDG2 = 90.0f;
  t.SWELPD2 = 16.0f;
  t.LSWLOK = 1;
  // Swell heights come from the stored m0, as for the sea: 4 sqrt(0.25) = 2 and 4 sqrt(1) = 4. The
  // directions 45 and 90 are printed as entered, without adding the sea heading of 30.
  h.rl(h.LCNSWL) = 0.25f;
  h.rl(h.LCNSWL2) = 1.0f;
  EXPECT_EQ(header_text(),
            crlf(kBanner +
                 "     WAVE SPECTRAL TYPE  -- USER-DEFINED                  \n"
                 "                         -> SHORT-CRESTED SEAS         \n"
                 "\n\n"
                 "               ANGULAR SECTOR CONTAINING WAVE ENERGY .. 180.00 DEGREES \n"
                 "               POWER OF COSINE IN SPREADING FACTOR ....   2.00\n"
                 "               CALCULATED SIGNIFICANT WAVE HEIGHT .....   4.00 M.  \n"
                 "               SPECTRUM PEAK PERIOD ...................  10.00 SECONDS \n"
                 "               SPECTRUM ZERO UPCROSS PERIOD ...........   6.28 SECONDS \n"
                 "               CHARACTERISTIC WIND SPEED ..............  13.68 M./SECOND\n"
                 "               DIRECTION OF MAXIMUM SEAS ..............  30.00 DEGREES \n"
                 "\n\n"
                 "     SWELL SPECTRAL TYPE -- MARVANE DEFAULT SWELL         \n"
                 "                         -> LONG-CRESTED SEAS\n"
                 "\n\n"
                 "               CALCULATED SIGNIFICANT SWELL HEIGHT ....   2.00 M.      \n"
                 "               RELATIVE SWELL DIRECTION ...............  45.00 DEGREES \n"
                 "               SWELL PERIOD ...........................  14.00 SECONDS \n"
                 "\n\n"
                 "     SWELL #2 SPECTRAL TYPE -- MISSING!                      \n"
                 "                            -> LONG-CRESTED SEAS\n"
                 "\n\n"
                 "               CALCULATED SIGNIFICANT SWELL HEIGHT ....   4.00 M.      \n"
                 "               RELATIVE SWELL DIRECTION ...............  90.00 DEGREES \n"
                 "               SWELL PERIOD ...........................  16.00 SECONDS \n"));
}

// Printed values are twice the root of the moment, while the hand-over values are the plain root.
// Only the three selected degrees of freedom get a row, so sway, roll and pitch must be absent
// from both tables.
TEST_F(StatsReport, DynamicsSummaryPageAndHandOverValues) {
  TPCM& t = tpcm();
  t.MOTION[0] = 1;
  t.MOTION[2] = 1;
  t.MOTION[5] = 1;
  HimemRecord& h = himem();
  for (int d = 0; d < 6; ++d) h.SCALE[d] = 1.0f;
  // A scale other than 1 shows that SCALE multiplies the force rows but not the motions: heave
  // force is 2 sqrt(4) * 10 = 40, heave motion 2 sqrt(1) = 2.
  h.SCALE[2] = 10.0f;
  // Force rows other than heave carry a factor 180/pi: surge is 2 * 1 * 57.2958 = 114.592, with a
  // rate of 2 * 0.5 * 57.2958 = 57.296. The factor cancels in the period, 2 pi sqrt(1 / 0.25) =
  // 12.566.
  set_pair(h.LCNFTQ, 1, 1.0f, 0.25f);
  set_pair(h.LCNFTQ, 3, 4.0f, 1.0f);
  // With m2 = 0 the rate and the period are both printed as 0, so the period must not be formed as
  // m0/m2.
  set_pair(h.LCNFTQ, 6, 1.0e-4f, 0.0f);
  set_pair(h.LCNMOT, 1, 0.25f, 0.0625f);
  set_pair(h.LCNMOT, 3, 1.0f, 0.0f);
  // Rotations are stored in radians and printed in degrees: 2 * 0.01 * 57.2958 = 1.146, rate 2 *
  // 0.02 * 57.2958 = 2.292, period 2 pi sqrt(1/4) = 3.142.
  set_pair(h.LCNMOT, 6, 1.0e-4f, 4.0e-4f);
  VESL3();
  EXPECT_EQ(screen(), "\n --> Outputting statistics data ...\n\n");
  const std::string heading =
      "                           SIGNIFICANT     SIGNIFICANT    ZERO UPCROSS \n"
      "                              VALUE           RATE        PERIOD (SEC)\n"
      "\n";
  EXPECT_EQ(qtest::slurp("SEMIRAN.qrpt"),
            crlf(kBanner +
                 "     WAVE SPECTRAL TYPE  -- MEAN JONSWAP                  \n"
                 "                         -> LONG-CRESTED SEAS          \n"
                 "\n\n"
                 "               CALCULATED SIGNIFICANT WAVE HEIGHT .....   8.00 FT  \n"
                 "               SPECTRUM PEAK PERIOD ...................  10.00 SECONDS \n"
                 "               SPECTRUM ZERO UPCROSS PERIOD ...........  12.57 SECONDS \n"
                 "               CHARACTERISTIC WIND SPEED ..............  44.88 FT/SECOND\n"
                 "               DIRECTION OF MAXIMUM SEAS ..............  30.00 DEGREES \n"
                 "\n\n"
                 "     ----  VESSEL DYNAMICS SUMMARY  ----\n"
                 "\n"
                 " >>> Note: Moments evaluated about \"natural\" roll and pitch centers\n"
                 "\n\n"
                 "                      +++ SIGNIFICANT SINGLE AMPLITUDE FORCES/TORQUES +++\n"
                 "\n\n" +
                 heading +
                 "   SURGE (K.LBS)             114.592          57.296          12.566\n"
                 "   HEAVE (K.LBS)              40.000          20.000          12.566\n"
                 "   YAW   (K.LBS-FT.)           1.146           0.000           0.000\n"
                 "\n"
                 " >>> Note: Surge and sway motions evaluated at \"natural\" pitch and roll centers\n"
                 "\n\n"
                 "                          +++ SIGNIFICANT SINGLE AMPLITUDE MOTIONS +++\n"
                 "\n\n" +
                 heading +
                 "   SURGE (FT )                 1.000           0.500          12.566\n"
                 "   HEAVE (FT )                 2.000           0.000           0.000\n"
                 "   YAW   (DEG)                 1.146           2.292           3.142\n"));
  const PascomRecord& p = pascom();
  // Forces are handed over with the scale and the degree factor applied but without the doubling:
  // 1 * 57.2958 for surge and 2 * 10 for heave. The yaw motion rate stays in radians, sqrt(4e-4) =
  // 0.02.
  EXPECT_FLOAT_EQ(p.NETVESFRC_RMS[0], 57.2958f);
  EXPECT_FLOAT_EQ(p.NETVESFRC_RMS[2], 20.0f);
  EXPECT_FLOAT_EQ(p.NETVESMOT_RMS[0], 0.5f);
  EXPECT_FLOAT_EQ(p.VES_RAT_RMS[5], 0.02f);
  // VESL3 opens the report unit itself and must leave it closed, or a later report could not reuse
  // unit 1.
  EXPECT_FALSE(qio::is_open(1));
}

TEST_F(StatsReport, PointTablesAndFairleadHandOver) {
  TPCM& t = tpcm();
  t.NUNTS = 1;
  t.MOTION[0] = 1;
  t.AUXVSH() = 1;
  t.LDSP() = 1;
  t.IVESL() = 2;
  t.RACC()[0][0] = 10.0f;
  t.RACC()[0][1] = -5.0f;
  t.RACC()[0][2] = 20.0f;
  t.RACC()[1][0] = -10.5f;
  // 5.25 is exactly representable and is expected as 5.3, which pins rounding of a tie away from
  // zero; rounding to even would give 5.2.
  t.RACC()[1][1] = 5.25f;
  t.RACC()[1][2] = 0.0f;
  HimemRecord& h = himem();
  // Each point owns three columns, x, y and z: columns 1 to 3 belong to the first point and 4 to 6
  // to the second. Column 3 gives 2 sqrt(4) = 4 in the first row, column 6 gives 2 sqrt(0.25) = 1
  // in the second.
  set_pair(h.LCNDSP, 1, 1.0f, 0.0f);
  set_pair(h.LCNDSP, 3, 4.0f, 9.0f);
  set_pair(h.LCNDSP, 6, 0.25f, 1.0f);
  set_pair(h.LCNHNG, 6, 0.01f, 0.04f);
  VESL3();
  const std::string rep = qtest::slurp("SEMIRAN.qrpt");
  const std::string page2 = rep.substr(rep.rfind('\f'));
  // The first table is cut out between the first and second LOCAL headings. If the first is not
  // found, a + 1 wraps to 0 and the second search fails too, so the single assertion on b covers
  // both.
  const std::size_t a = page2.find("\r\n\r\n     ----  LOCAL");
  const std::size_t b = page2.find("\r\n\r\n     ----  LOCAL", a + 1);
  ASSERT_NE(b, std::string::npos);
  EXPECT_EQ(page2.substr(a, b - a),
            crlf("\n\n     ----  LOCAL MOTION SUMMARIES: SELECTED POINTS  ----\n"
                 "\n\n"
                 " >>> Note: The following motions are computed from USER-SUPPLIED RAO data\n"
                 "\n\n"
                 "\n"
                 " >>> Mooring Support Notes: \"POINT COORDINATES\" in the vessel system.\n"
                 "     Global fairlead line departure angles (vertical and horizontal)\n"
                 "     determined by the \"Line peak load calculation algorithm\".\n"
                 "     Vectorial components [x,y,z] given along rotated axes comprising:\n"
                 "\n"
                 "     Origin at the fairlead;\n"
                 "     (x,z) in the (vertical) line plane;\n"
                 "     z points away from the anchor along the line tangent;\n"
                 "     y horizontal, [x,y] orientations set by z (and the right hand rule).\n"
                 "\n"
                 "                          +++  SIGNIFICANT SINGLE AMPL. <<DISPLACEMENTS>> +++\n"
                 "\n"
                 "   POINT COORDINATES          X COMP          Y COMP          Z COMP\n"
                 "      ( X, Y, Z)\n"
                 "\n"
                 " (   10.0,   -5.0,   20.0)     2.000           0.000           4.000\n"
                 " (  -10.5,    5.3,    0.0)     0.000           0.000           1.000\n"));
  // The user-RAO page 1 has the note and no forces block.
  EXPECT_NE(rep.find(" >>> Note: The following motions are computed from USER-SUPPLIED RAO data\r\n"), std::string::npos);
  EXPECT_EQ(rep.find("FORCES/TORQUES"), std::string::npos);
  EXPECT_NE(rep.find("+++  SIGNIFICANT S.A. BALL HINGE ANGLES (HA_ves) +++"), std::string::npos);
  EXPECT_NE(rep.find("   SURGE (M. )"), std::string::npos);
  const PascomRecord& p = pascom();
  // The fairlead hand-over takes only the z column of each point, the component along the line.
  // The first point gives sqrt(4) = 2 rather than the resultant sqrt(1 + 4), with a rate of
  // sqrt(9) = 3. The angle rate of the second point is sqrt(0.04) = 0.2.
  EXPECT_FLOAT_EQ(p.FLD_RMS[0], 2.0f);
  EXPECT_FLOAT_EQ(p.FLD_RAT[0], 3.0f);
  EXPECT_FLOAT_EQ(p.FLD_RMS[1], 0.5f);
  EXPECT_FLOAT_EQ(p.FLD_ANG_RAT[1], 0.2f);
}

// Without a random sea or a swell VESL3 returns before its screen message. With a swell it does
// the hand-over, and NEGSUM = 1 suppresses only the pages, not the message.
TEST_F(StatsReport, NothingWithoutSeasAndNoPagesWithTheSummaryOff) {
  TPCM& t = tpcm();
  t.LRANDM = 0;
  VESL3();
  EXPECT_EQ(screen(), "");
  EXPECT_FALSE(std::filesystem::exists("SEMIRAN.qrpt"));
  // Swell only, summary off: hand-over values of height 1, heading 1; the counts become 1.
  t.LSWELL = 1;
  t.NEGSUM = 1;
  t.NSEAHT = 0;
  t.NSEAHG = 0;
  set_pair(himem().LCNMOT, 4, 0.09f, 0.0f);
  VESL3();
  EXPECT_EQ(t.NSEAHT, 1);
  EXPECT_EQ(t.NSEAHG, 1);
  EXPECT_FLOAT_EQ(pascom().NETVESMOT_RMS[3], 0.3f);
  EXPECT_FALSE(std::filesystem::exists("SEMIRAN.qrpt"));
  EXPECT_EQ(screen(), "\n --> Outputting statistics data ...\n\n");
}

TEST_F(StatsReport, SeaStatesInHeadingThenHeightOrder) {
  TPCM& t = tpcm();
  t.NSEAHT = 3;
  t.NSEAHG = 2;
  t.SEAHDG[1] = 60.0f;
  HimemRecord& h = himem();
  for (int iht = 1; iht <= 3; ++iht) {
    // m0 = iht squared makes the printed height 4 iht, that is 4, 8 and 12, so each page can be
    // told apart by its height.
    h.rl(h.LCNWV + 3 * (iht - 1)) = static_cast<float>(iht * iht);
    h.rl(h.LCNWV + 3 * (iht - 1) + 1) = 1.0f;
  }
  VESL3();
  const std::string rep = qtest::slurp("SEMIRAN.qrpt");
  std::string order;
  // The offsets skip the label, its dots and the padding to reach a five-character number. The
  // direction is searched from p onwards, so it comes from the same page header as the height.
  for (std::size_t p = rep.find("WAVE HEIGHT ....."); p != std::string::npos; p = rep.find("WAVE HEIGHT .....", p + 1))
    order += rep.substr(p + 19, 5) + "@" + rep.substr(rep.find("SEAS ....", p) + 21, 5) + ";";
  EXPECT_EQ(order, " 4.00@30.00; 8.00@30.00;12.00@30.00; 4.00@60.00; 8.00@60.00;12.00@60.00;");
}

}  // namespace

namespace {

// The file name depends on the body code together with the case type, the vessel type and the semi
// flag. Codes 2 and 3 change name between case types 10 and 13, and code 6 between vessel types 1
// and 4. In the first row code 1 gives the tanker name although the semi flag is set.
TEST_F(StatsReport, ReportNamesByBodyAndAnUnnamedCombinationStops) {
  TPCM& t = tpcm();
  t.NEGSUM = 0;
  struct Case {
    int ispm, simtyp, vestyp, semi;
    const char* file;
  };
  const Case cases[] = {{1, 14, 5, 1, "TANKRAN.qrpt"}, {2, 10, 1, 0, "TUGRAN.qrpt"},  {2, 13, 4, 0, "BUOYRAN.qrpt"},
                        {3, 10, 1, 0, "BARGRAN.qrpt"}, {3, 13, 1, 0, "TANKRAN.qrpt"}, {6, 14, 1, 0, "SHIPRAN.qrpt"},
                        {6, 14, 4, 0, "DISCRAN.qrpt"}, {8, 17, 6, 1, "SEMIRAN.qrpt"}};
  for (const Case& c : cases) {
    t.ISPM = c.ispm;
    t.SIMTYP = c.simtyp;
    t.VESTYP() = c.vestyp;
    t.SEMI_LIKE() = c.semi;
    VESL3();
    EXPECT_TRUE(std::filesystem::exists(c.file)) << c.file;
    // TANKRAN.qrpt is expected from two rows, so each file is removed at once; otherwise the
    // second check could pass on the file left by the first.
    std::filesystem::remove(c.file);
  }
  // Code 2 has a name for case types 10 and 13 but none for 14. The vessel type and semi flag are
  // still those of the last row, so a set semi flag does not supply a name either, and the run
  // must stop with an error status.
  t.ISPM = 2;
  t.SIMTYP = 14;
  EXPECT_EQ(stop_status([] { VESL3(); }), qio::kExitError);
  EXPECT_NE(errors().find(" +=> Internal error: no statistics report is named for body code 2 of case type 14"),
            std::string::npos);
}

}  // namespace
