// Pages 14 and 15 and the current profile editor, driven by scripted answers.
#include <gtest/gtest.h>

#include <string>

#include "pages/vessel/current_page.h"
#include "pages/vessel/page_fixture.h"
#include "pages/vessel/wind_page.h"
#include "sysutl/answers.h"

namespace {

// Fixture for pages 14 and 15. A test sets the record, scripts the answers, runs WIND or CURENT,
// and then checks the stored values and the text.
class EnvPages : public qtest::PageTest {
 protected:
  void TearDown() override {
    // With DUMP set, the screen text goes to stderr. This must come before the base TearDown,
    // which may drop that text.
    if (getenv("DUMP")) fprintf(stderr, "%s", screen().c_str());
    PageTest::TearDown();
  }
  // Searches the whole text since the last clear, so a line that a later screen has replaced is
  // still found.
  bool shows(const std::string& s) { return screen().find(s) != std::string::npos; }
};

TEST_F(EnvPages, WindPrintPass) {
  t().WNDSPD = 40.0f;
  t().WNDHDG = 180.0f;
  t().WNDTYP = 5;
  t().WSPEC_HGT = 10.0f;
  t().NUNTS = 1;
  // In the print pass the page is written once and asks nothing, so no answers are needed.
  t().LCOPY = 1;
  WIND("14");
  EXPECT_EQ(t().LBACK, 0);
  const std::string want = qtest::lines(
      {"                   ****  Page 14: Wind Conditions  ****", "", "", "",
       "  1) Wind speed .................................      40.00 knots",
       "  2) Wind heading ...............................     180.00 degrees", "",
       "  3) Wind spectral type .........................  N.P.D.                       ",
       "     N.P.D. Spectral Evaluation Height ..........      10.00 meters         ", ""});
  // The comparison covers the start of the text up to the length of the expected lines; what
  // follows is left open.
  EXPECT_EQ(screen().substr(0, want.size()), want);
}

TEST_F(EnvPages, WindTypesAndDependentValues) {
  t().WNDTYP = 3;
  // Type 2 asks at once for its density, 0.5, which item 4 then changes to 0.25. Type 4 asks in
  // the same way for its parameter, 0.03. The ?2 and ?4 answers open the item help, each closed
  // with a Return.
  answers("4\n3\n7\nB\n3\n2\n0.5\n4\n0.25\n3\n4\n0.03\n?2\n\n?4\n\n\n");
  WIND("14");
  EXPECT_EQ(t().LBACK, 0);
  EXPECT_EQ(t().WNDTYP, 4);
  // The density keeps 0.25 although the final type, 4, uses another value; changing the type does
  // not clear it.
  EXPECT_EQ(t().WNDDEN, 0.25f);
  EXPECT_EQ(t().APIPRM, 0.03f);
  EXPECT_TRUE(shows("     Wind speed spectral density ................  0.500E+00 feet^2/sec\n"));
  EXPECT_TRUE(shows("     A.P.I. wind spectrum parameter .............       0.03000\n"));
  EXPECT_TRUE(shows(" 1)  Davenport"));
  EXPECT_TRUE(shows(" ++> Item Number   2\n     Wind heading:"));
  EXPECT_TRUE(shows(" ++> Item Number   4\n\n ++> Sorry, no help for this line...\n"));
}

TEST_F(EnvPages, CurrentBandLimitedSpectrumDensity) {
  t().NUNTS = 1;
  t().CURSPD = 2.0f;
  t().CURTYP = 0;
  t().LCSTCR = 1;
  answers("7\n6\n4\n0.1\n\n");
  CURENT(0, "15");
  // The menu counts from 1 and the stored code from 0, so choice 4 gives 3. The wind page differs:
  // there choice 4 is stored as 4.
  EXPECT_EQ(t().CURTYP, 3);
  // The fraction 0.1 times the speed 2.0 is 0.2, and its square is the 0.04 here. The result is
  // about 0.0841, shown on the page as 0.841E-01.
  EXPECT_FLOAT_EQ(t().CURDEN, 0.04f * 0.2644f / 0.1257f);
  EXPECT_TRUE(shows("     Current speed spectral density ............. 0.841E-01 meters^2/sec     \n"));
  EXPECT_TRUE(shows("  7) Fractional RMS current variation ...........       0.100\n"));
  EXPECT_TRUE(shows("  1) Current speed ..............................       2.00 knots\n"));
  EXPECT_TRUE(shows(" 4)  Band-limited white spectrum"));
}

TEST_F(EnvPages, CurrentDepthChoiceAndPointCount) {
  t().LCSTCR = 0;
  t().NCURNT = 0;
  t().DEPTH = 300.0f;
  // Choosing the in-case table with no points asks for the count; 7 stores 5.
  answers("3\nB\n3\n7\n4\n-3\n4\n2\n\n");
  CURENT(0, "15");
  EXPECT_EQ(t().LCSTCR, 2);
  // Of the three counts given, 7 is held at the maximum of 5, -3 becomes 0 and 2 is taken as
  // typed. The first two are seen in the text below, the last in the record.
  EXPECT_EQ(t().NCURNT, 2);
  EXPECT_TRUE(shows("  4) Number of points in current profile (Max 5)          5\n"));
  EXPECT_TRUE(shows("  4) Number of points in current profile (Max 5)          0\n"));
  EXPECT_TRUE(shows(" 3)  User-Specified (legacy)"));
}

TEST_F(EnvPages, CurrentProfileAbortRestoresTheDepthChoice) {
  t().LCSTCR = 1;
  t().NCURNT = 2;
  t().DPTHI[0] = 50.0f;
  t().VELI[0] = 1.0f;
  t().DPTHI[1] = 100.0f;
  t().VELI[1] = 0.0f;
  // Choice 3 opens the editor at once; "Abort entry" (count + 4) restores.
  answers("3\n3\n3\n4\n8\n\n");
  CURENT(0, "15");
  // In the editor, 3 and 4 raise the count from 2 to 4, which moves the abort item from 6 to 8.
  // Aborting must bring back both the count and the depth choice made before the editor opened.
  EXPECT_EQ(t().LCSTCR, 1);
  EXPECT_EQ(t().NCURNT, 2);
  EXPECT_TRUE(shows(" ++> Enter Current Speed Profile Specification\n"));
}

TEST_F(EnvPages, StoredCodesOutsideTheTables) {
  // Neither code has a label in its table, so the page must print "Index error" in its place.
  t().LCSTCR = 7;
  t().CURTYP = 9;
  t().LCOPY = 1;
  CURENT(0, "15");
  EXPECT_TRUE(shows("  3) Current variation with depth ............... Index error"));
  EXPECT_TRUE(shows("  6) Current spectral type ...................... Index error"));
}

// Calls the profile editor directly, without page 15 around it. The editor changes the rows, the
// count and ITEMP in place, and the tests read them back from these members. A new fixture object
// per test restores the starting values.
class ProfileEditor : public EnvPages {
 protected:
  float d[5] = {10.0f, 20.0f, 30.0f, 40.0f, 50.0f};
  float s[5] = {1.0f, 2.0f, 3.0f, 4.0f, 5.0f};
  // Four of the five rows are in use; the fifth shows what the row shifts do just past the count.
  int n = 4;
  // The start value 99 is none of the results the tests expect, so a result that was not set shows
  // up.
  int ITEMP = 99;
  // The default depth of 40 equals the depth of row 4, so the check on the last row passes unless
  // a test changes one of them.
  void run(float depth = 40.0f) { CRNTIN("Current Speed Profile Specification", d, s, depth, n, 6, 5, ITEMP, t().LCOPY, t().IPAG); }
};

TEST_F(ProfileEditor, ScreenOfThePrintPass) {
  n = 2;
  t().LCOPY = 1;
  run();
  EXPECT_EQ(ITEMP, 0);
  // The four items after the rows take their numbers from the count: with 2 rows they are 3 to 6,
  // with 4 rows 5 to 8.
  const std::string want = qtest::lines({" ++> Enter Current Speed Profile Specification", "",
                                         "        Depth Below    Current", "          Surface       Speed",
                                         "            (x)        (y, kts)", "",
                                         "  1)        10.00        1.00", "  2)        20.00        2.00", "",
                                         "  3) Change the number of points in current profile",
                                         "  4) Eliminate a row and collapse array",
                                         "  5) Insert a null row and expand array", "  6) Abort entry"});
  EXPECT_EQ(screen().substr(0, want.size()), want);
}

// A number past the editor's items keeps it, with a note; a jump leaves it
// with the page it names.
TEST_F(ProfileEditor, ANumberThatIsNoItemStaysAndAJumpLeavesWithItsPage) {
  s[3] = 0.0f;  // the last row at zero current: leaving draws no warning
  // With 4 rows the items end at 8, so 9 is the first number past them.
  answers("9\nJ23\n");
  run();
  EXPECT_EQ(ITEMP, kNavJump);
  EXPECT_EQ(t().IPAG, 23);
  EXPECT_TRUE(shows(" ++> \"9\" is no item of this page: the page is shown again.\n"));
}

TEST_F(ProfileEditor, RowShiftsKeepTheCount) {
  struct Case {
    const char* script;
    float depth;
    float d[5];
  };
  // Eliminating row 2 moves 30, 40 and 50 up and leaves 50 in row 5 as well. Inserting at row 2
  // puts a 0 there and pushes the 50 out. After that row 4 holds 30, which is why this case runs
  // with a water depth of 30.
  const Case cases[] = {
      {"6\n2\n\n", 40, {10, 30, 40, 50, 50}},   // eliminate row 2
      {"7\n2\n1\n25\n\n\n", 30, {25, 0, 20, 30, 40}},  // insert at row 2, then row 1 retyped
      {"6\n\n\n", 40, {10, 20, 30, 40, 50}},    // a blank row number does nothing
      {"2\n22\n\n\n", 40, {10, 22, 30, 40, 50}},  // an empty line ends the row entry
  };
  for (const Case& c : cases) {
    // The editor works in place, so the rows are rebuilt for each case. Row 5 has no current, and
    // eliminating a row brings it into use as the last one.
    float d0[5] = {10, 20, 30, 40, 50}, s0[5] = {1, 2, 3, 4, 0};
    std::copy(d0, d0 + 5, d);
    std::copy(s0, s0 + 5, s);
    n = 4;
    answers(c.script);
    run(c.depth);
    EXPECT_EQ(n, 4) << c.script;
    for (int k = 0; k < 5; ++k) EXPECT_EQ(d[k], c.d[k]) << c.script << " row " << k + 1;
  }
}

TEST_F(ProfileEditor, ExitChecks) {
  // Last row shallower than the water depth with speed: the first warning;
  // then the surface point warning; then a sound table leaves with "B".
  d[3] = 35.0f;
  s[3] = 1.0f;
  d[0] = 0.0f;
  // The first B is held back by row 4, at 35 above the depth of 40 with a speed of 1. The second
  // is held back by depth 0 in row 1. Once these are 40 and 5, the third B leaves.
  answers("B\n\n4\n40\nB\n\n1\n5\n\nB\n");
  run(40.0f);
  EXPECT_EQ(ITEMP, -1);
  EXPECT_TRUE(shows(" ++> WARNING: If current-associated mooring loads are required,\n"));
  EXPECT_TRUE(shows(" ++> WARNING: A surface point at depth 0.00 is implicit. You must\n"
                    "              therefore eliminate the surface point in this array.\n"));
  EXPECT_EQ(d[0], 5.0f);
  // An empty table passes the checks.
  n = 0;
  answers("\n");
  run();
  // Leaving with Return gives 0, where B above gave -1.
  EXPECT_EQ(ITEMP, 0);
}

TEST_F(ProfileEditor, AbortRestoresCountAndRows) {
  n = 2;
  // With 2 rows, item 3 changes the count, here to 4. Row 1 is then retyped as 99, and abort is
  // now item 4 + 4 = 8.
  answers("3\n4\n1\n99\n\n8\n");
  run();
  EXPECT_EQ(ITEMP, -1);
  EXPECT_EQ(n, 2);
  // The abort must undo the row edit too: 99 goes back to 10.
  EXPECT_EQ(d[0], 10.0f);
  EXPECT_EQ(d[2], 30.0f);
}

}  // namespace
