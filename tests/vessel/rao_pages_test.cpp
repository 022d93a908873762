// The RAO report pages: page header, RAO page, column groups, plot file and
// the point-motion page lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <complex>
#include <sstream>
#include <string>
#include <vector>

#include "grid_fixture.h"
#include "support/console_fixture.h"
#include "sysutl/files.h"
#include "vessel/point_motions.h"
#include "vessel/rao_pages.h"

namespace {

// Splits text at newlines and drops a trailing carriage return, so the expected lines hold for
// either line ending. "a\r\n\r\n" gives "a" and "", and the final newline adds no further entry.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  std::string line;
  std::istringstream in(text);
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out.push_back(line);
  }
  return out;
}

// Restarts the search one character after each match, so overlapping matches count too: "aa"
// occurs twice in "aaa".
int count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// Each test starts with the report file open on unit 1 and a three-period grid, sets the switches
// it needs, prints, and then calls report() to check the text.
class RaoPages : public qtest::ConsoleTest {
 protected:
  void SetUp() override {
    qtest::ConsoleTest::SetUp();
    vtest::clear_records();
    vtest::set_grid(3, 6.0f, 2.0f);
    TPCM& t = tpcm();
    t.IUNIT = 1;
    t.EDUNIT = 6;
    t.NUNTS = 0;
    t.LSLPHT = 0;
    // The expected texts depend on these values: 2.0 here prints as the wave height, and the 45.0
    // in RAOANG[0] as the wave heading.
    t.SLPHT = 2.0f;
    t.LENDEG = 1;
    t.VESTYP() = 1;
    himem().RAOANG[0] = 45.0f;
    wavcom().IRAO = 1;
    ZQOPEN("SEMIRAO.qrpt", 1, 0, 0, 1, "TEST", 6, 5);
  }
  // Closes unit 1 before reading the file back, so a test that prints again afterwards has to open
  // the unit again first.
  std::string report() {
    HCLOSE(1, "SEMIRAO.qrpt", "TEST", 6);
    return qtest::slurp("SEMIRAO.qrpt");
  }
};

TEST_F(RaoPages, HeaderValuesStandAfterTheEqualsSignInColumn52) {
  himem().LFRFLG = 0;
  // The damping line shows half of this value as a percentage: 0.1 / 2 x 100 = 5.0.
  himem().GAMRLI = 0.1f;
  HEADR2(true);
  const std::vector<std::string> l = lines_of(report());
  ASSERT_GE(l.size(), 12u);
  EXPECT_EQ(l[0], "\f");
  EXPECT_EQ(l[1], "   **" + std::string(72, ' ') + "**");
  EXPECT_EQ(l[2], "   ***************  II.  UNMOORED VESSEL MOTION CHARACTERISTICS  **************");
  EXPECT_EQ(l[2].size(), 79u);
  EXPECT_EQ(l[4], "");
  EXPECT_EQ(l[5], "");
  EXPECT_EQ(l[6], "     ----  REGULAR WAVE DATA:  WAVE HEADING        =  45.0 DEG");
  EXPECT_EQ(l[7], "                               WAVE HEIGHT         =   2.0 FT ");
  EXPECT_EQ(l[8], "                               VESSEL SPEED        =   0.0 FT/SEC");
  EXPECT_EQ(l[9], "                               DIRECTION OF MOTION =   0.0 DEG");
  EXPECT_EQ(l[10], "                               ROLL DAMPING        =   5.0 PERCENT");
  // The index counts from 0, so 51 is column 52.
  for (int i = 6; i <= 10; ++i) EXPECT_EQ(l[i][51], '=') << i;
  EXPECT_EQ(l[11], "");
  EXPECT_EQ(l[12], "");
}

TEST_F(RaoPages, RollDampingOnlyOnAShipsMotionPageWithRoll) {
  struct Case {
    int vestyp, lfrflg;
    bool rolinf;
    bool shown;
  };
  const Case cases[] = {{1, 0, true, true}, {1, 0, false, false}, {1, 1, true, false}, {5, 0, true, false}};
  for (const Case& c : cases) {
    tpcm().VESTYP() = c.vestyp;
    himem().LFRFLG = c.lfrflg;
    HEADR2(c.rolinf);
  }
  // All four headers go into one report, so the check is on the total: one damping line, expected
  // from the first case.
  EXPECT_EQ(count(report(), "ROLL DAMPING"), 1);
}

TEST_F(RaoPages, RotationInDegreesPerUnitAmplitude) {
  TPCM& t = tpcm();
  for (int d = 0; d < 6; ++d) t.MOTION[d] = d == 3 ? 1 : 0;  // roll alone
  // 0.01 rad x 57.2958 = 0.573 degrees. The wave height of 2.0 does not enter, and the zero
  // imaginary part gives phase 0.0. The value is expected three times, once per period.
  for (int i = 0; i < 3; ++i) himem().RLRAO()[i] = {0.01f, 0.0f};
  himem().LFRFLG = 0;
  RUTIL();
  const std::string r = report();
  EXPECT_NE(r.find("(DEG/FT.)"), std::string::npos);
  EXPECT_EQ(count(r, "     0.573/   0.0"), 3);
  EXPECT_EQ(count(r, "ROLL DAMPING"), 1);
}

TEST_F(RaoPages, ColumnGroupsAndTheRollPage) {
  struct Case {
    int motion[6];
    int pages;
    int damping;
    int ncol_after;
  };
  // The page counts equal the number of nonzero motions divided by three, rounded up: surge, roll
  // and pitch share one page, while four motions need two. A roll code of 2 still takes a column
  // but brings no damping line. NCOL is not simply the width of the last page: three motions leave
  // 0, six leave 3.
  const Case cases[] = {
      {{1, 1, 1, 1, 1, 1}, 2, 1, 3}, {{1, 1, 1, 1, 0, 0}, 2, 1, 1}, {{1, 0, 0, 1, 1, 0}, 1, 1, 0},
      {{0, 0, 1, 0, 1, 1}, 1, 0, 0}, {{0, 0, 0, 0, 0, 1}, 1, 0, 1}, {{0, 0, 0, 0, 0, 0}, 0, 0, 0},
      {{1, 1, 1, 2, 1, 1}, 2, 0, 3},
  };
  himem().LFRFLG = 0;
  for (const Case& c : cases) {
    // Closing and reopening gives every case a report of its own, so the counts below do not add
    // up over cases. The reopening at the end of the loop body leaves a unit for this close to act
    // on, since report() has already closed it.
    HCLOSE(1, "SEMIRAO.qrpt", "TEST", 6);
    ZQOPEN("SEMIRAO.qrpt", 1, 0, 0, 1, "TEST", 6, 5);
    for (int d = 0; d < 6; ++d) tpcm().MOTION[d] = c.motion[d];
    RUTIL();
    EXPECT_EQ(himem().NCOL, c.ncol_after);
    const std::string r = report();
    EXPECT_EQ(count(r, "QUASI-LINEAR RESPONSE RAOS"), c.pages);
    EXPECT_EQ(count(r, "ROLL DAMPING"), c.damping);
    ZQOPEN("SEMIRAO.qrpt", 1, 0, 0, 1, "TEST", 6, 5);
  }
}

TEST_F(RaoPages, EachColumnIsHeadedByItsOwnMotion) {
  for (int d = 0; d < 6; ++d) tpcm().MOTION[d] = 1;
  himem().LFRFLG = 0;
  RUTIL();
  const std::vector<std::string> l = lines_of(report());
  const std::string lead(34, ' '), gap(9, ' ');
  const std::string translations = lead + "SURGE   " + gap + "SWAY    " + gap + "HEAVE   ";
  const std::string rotations = lead + "ROLL    " + gap + "PITCH   " + gap + "YAW     ";
  // Whole lines are compared, so the trailing blanks matter. Each name fills 8 characters and the
  // gap 9, which puts the columns 17 characters apart.
  EXPECT_EQ(std::count(l.begin(), l.end(), translations), 1);
  EXPECT_EQ(std::count(l.begin(), l.end(), rotations), 1);
}

TEST_F(RaoPages, PlotCurvesCarryTheAbscissaeOnlyInTheFirstBlock) {
  TPCM& t = tpcm();
  t.IPLOTS = 2;
  for (int d = 0; d < 6; ++d) t.MOTION[d] = 1;
  himem().NCURV = 1;
  himem().IXFLAG = 1;
  himem().LFRFLG = 0;
  ZQOPEN("SEMIRAO.plt", 1, 0, 0, 14, "TEST", 6, 5);
  RUTIL();
  HCLOSE(14, "SEMIRAO.plt", "TEST", 6);
  // Called for its closing of unit 1; the report text is not needed here.
  report();
  const std::vector<std::string> l = lines_of(qtest::slurp("SEMIRAO.plt"));
  const int nwp = 3;
  // A block has 6 heading lines, 3 values and a closing name line, and the first block has 3
  // periods besides: 6 x 10 + 3 = 63 lines.
  ASSERT_EQ(l.size(), static_cast<std::size_t>(6 * (6 + nwp + 1) + nwp));
  EXPECT_EQ(l[5], "    1");  // the first block carries the periods
  EXPECT_EQ(l[6], "    6.00");
  EXPECT_EQ(l[3], "RESPONSE RAO (S.A./S.A.) FOR WAVE HEADING   45.00 DEGREES");
  EXPECT_EQ(l[2], " FT PER FT ");
  const int second = 6 + 2 * nwp + 1;
  EXPECT_EQ(l[second + 5], "    0");
  EXPECT_EQ(l[second + 6 + nwp], "SWAY    ");
}

TEST_F(RaoPages, PlotMirrorOfAPage) {
  TPCM& t = tpcm();
  t.IPLOTS = 1;
  for (int d = 0; d < 6; ++d) t.MOTION[d] = d == 2 ? 1 : 0;
  himem().LFRFLG = 0;
  ZQOPEN("SEMIRAO.plt", 1, 0, 0, 14, "TEST", 6, 5);
  RUTIL();
  HCLOSE(14, "SEMIRAO.plt", "TEST", 6);
  report();
  const std::string plot = qtest::slurp("SEMIRAO.plt");
  // Heave alone makes one page, so each title appears once in the plot file. The column headings
  // are tab-separated there, and the wave data block of the report header is left out.
  EXPECT_EQ(count(plot, "II.  UNMOORED VESSEL MOTION CHARACTERISTICS"), 1);
  EXPECT_EQ(count(plot, "QUASI-LINEAR RESPONSE RAOS"), 1);
  EXPECT_EQ(count(plot, " WAVE\tWAVE\tWAVE\t"), 1);
  EXPECT_EQ(count(plot, "DIRECTION OF MOTION"), 0);
}

TEST_F(RaoPages, PointMotionLinesOfOneAndTwoPoints) {
  TPCM& t = tpcm();
  t.ISPM = 0;
  t.NEGSUM = 0;
  t.LODRAO = 1;
  himem().LRAO[0] = 1;
  himem().LFRFLG = 4;
  himem().LSKIP = 1;
  for (int i = 0; i < 3; ++i) himem().HVRAO()[i] = {1.0f, 0.0f};
  const float rrr[3][3] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
  ACCOUT(3, rrr);
  const std::vector<std::string> l = lines_of(report());
  int n79 = 0, n43 = 0;
  for (const std::string& s : l) {
    // Picks out the period lines by their first slash. The period takes 7 characters and each
    // amplitude/phase pair 12, with the slash at offset 7 of the pair, hence index 14. One point
    // makes 7 + 3 x 12 = 43 characters, two points 7 + 6 x 12 = 79.
    if (s.size() > 7 && s[0] == ' ' && s.find('/') == 14) {
      if (s.size() == 79) ++n79;
      if (s.size() == 43) ++n43;
    }
  }
  EXPECT_EQ(n79, 3);  // group (1, 2)
  EXPECT_EQ(n43, 3);  // group (3)
  const std::string r = qtest::slurp("SEMIRAO.qrpt");
  EXPECT_EQ(count(r, "+++   DISPLACEMENT RAOS IN  FT PER UNIT WAVE AMP. (S.A./S.A.)  +++"), 2);
  EXPECT_NE(r.find("            (    1.0,    2.0,    3.0)           (    4.0,    5.0,    6.0)"), std::string::npos);
  // Unit heave moves the point along z only, so z reads 1.000 at phase 0; the zero x and y
  // amplitudes are printed with phase 90.
  EXPECT_NE(r.find("   6.00  0.000/  90  0.000/  90  1.000/   0"), std::string::npos);
}

}  // namespace

namespace {

TEST_F(RaoPages, NegativePauseAnswerShowsThePagesAgainWithoutNewRecords) {
  TPCM& t = tpcm();
  // Closes the report on unit 1, because this test sends its pages to unit 6 and reads them from
  // the screen.
  report();
  t.IUNIT = 6;
  t.ISPM = 1;  // yoke records, one per point and period
  t.NEGSUM = 0;
  t.LODRAO = 1;
  himem().LRAO[0] = 1;
  himem().LFRFLG = 4;
  himem().LSKIP = 1;
  wavcom().NRAO = 1;
  const float rrr[1][3] = {{1, 2, 3}};
  // The first pause gets -1 and shows the page again; the second gets an empty line and goes on.
  // That makes two displays and two prompts, while the file must hold a single set of records.
  answers("-1\n\n");
  ZQOPEN("YOKEMOT", 0, 0, 0, 13, "TEST", 6, 5);
  ACCOUT(1, rrr);
  HCLOSE(13, "YOKEMOT", "TEST", 6);
  EXPECT_EQ(count(screen(), "+++   DISPLACEMENT RAOS IN"), 2);
  EXPECT_EQ(count(screen(), "Press <RETURN> to continue"), 2);
  // Heading header (5 words) and one record of six complex values per period.
  EXPECT_EQ(qtest::slurp("YOKEMOT").size(), 4u * (5 + 3 * 12));
}

}  // namespace

namespace {

TEST_F(RaoPages, SurgeMovedToTheCentreOfGravityOnResponsePages) {
  TPCM& t = tpcm();
  t.LCGFLG = 1;
  t.VKG() = 4.0f;
  himem().VTCRP = 10.0f;
  himem().GML = 0.0f;
  for (int d = 0; d < 6; ++d) t.MOTION[d] = d == 0 ? 1 : 0;
  for (int i = 0; i < 3; ++i) {
    himem().SGRAO()[i] = {1.0f, 0.0f};
    himem().PTRAO()[i] = {0.1f, 0.0f};
  }
  himem().LFRFLG = 0;
  RUTIL();
  himem().LFRFLG = 1;  // force page: surge is not moved, and GML 0 leaves pitch alone
  RUTIL();
  const std::string r = report();
  // Surge at the centre of gravity is 1.0 + (4 - 10) x 0.1 = 0.4, from VKG, VTCRP and the pitch
  // response. The force page keeps 1.000, so each value is expected at the three periods of one
  // page.
  EXPECT_EQ(count(r, "     0.400/   0.0"), 3);
  EXPECT_EQ(count(r, "     1.000/   0.0"), 3);
  EXPECT_EQ(count(r, " >>> Note: Surge and sway RAOs evaluated at vessel center of gravity (VKG)"), 1);
  EXPECT_EQ(count(r, " ++> Note: Moments evaluated about vessel center of gravity (VKG)"), 1);
  // Surge is a force, so its line must carry KIPS/DEG and not the moment unit.
  EXPECT_EQ(count(r, "      SURGE ..................................         0.0 FT-KIPS/DEG"), 0);
  EXPECT_EQ(count(r, "      SURGE ..................................         0.0 KIPS/DEG"), 1);
}

TEST_F(RaoPages, PointMotionPageHeaderOfOneFairlead) {
  TPCM& t = tpcm();
  t.ISPM = 6;
  himem().LFRFLG = 4;
  himem().NCOL = 1;
  const float rrr[1][3] = {{1, 2, 3}};
  ACC_HEADER(rrr, 1, 1, 0);
  const std::vector<std::string> l = lines_of(report());
  const std::vector<std::string> want = {
      "",
      " >>> Notes: Coordinates in the vessel system.",
      "     Vectorial components along rotated axes comprising:",
      "     Origin at the fairlead;",
      "     (x,z) in the (vertical) line plane;",
      "     z points away from the anchor along the line tangent;",
      "     [x,y] orientations set by z (and the right hand rule).",
      "",
      "        +++   DISPLACEMENT RAOS IN  FT PER UNIT WAVE AMP. (S.A./S.A.)  +++",
      "",
      "",
      "          ----     COORDINATES     ----",
      "            (    1.0,    2.0,    3.0)",
      "",
      "",
      "  WAVE      X COMP      Y COMP      Z COMP",
      " PERIOD    AM/PHASE    AM/PHASE    AM/PHASE  ",
      "  (SEC)",
      "",
      "",
  };
  // The page header takes the first 13 lines, 0 to 12, so the point header starts at 13. The exact
  // size also catches extra lines at the end.
  ASSERT_EQ(l.size(), 13 + want.size());
  EXPECT_EQ(l[10], "");  // no roll-damping line on point pages
  for (std::size_t i = 0; i < want.size(); ++i) EXPECT_EQ(l[13 + i], want[i]) << i;
}

}  // namespace
