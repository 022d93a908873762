// Pages 18 and 19 and the sea-state help, driven by scripted answers.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "pages/vessel/page_fixture.h"
#include "pages/vessel/sea_help.h"
#include "pages/vessel/sea_pages.h"
#include "sysutl/fmt.h"

namespace {

// Drives the irregular wave page (MORRAN), the swell page (SWELL2) and their help screens with
// scripted answers. Most tests set wave fields in the case record, run a page and compare the
// screen or the record afterwards. With LCOPY at 1 a page prints without reading answers; with
// LCOPY at 0 it reads the queued ones until a Return leaves it. Output gathers over several calls
// in a test, so the help test clears the screen text between calls.
class SeaPages : public qtest::PageTest {
 protected:
  // These limits bound what the pages accept: MAXANG appears on page 18 as the most wedges
  // allowed, and MAXSHT starts at 1 so that a test can see it grow.
  void SetUp() override {
    PageTest::SetUp();
    t().MAXSEA() = 1;
    t().MAXSHT() = 1;
    t().MAXANG = 36;
    t().NWP = 3;
  }
  // Setting DUMP in the environment writes the captured screen to stderr. It must happen before
  // the base TearDown, while the fixture is still up.
  void TearDown() override {
    if (getenv("DUMP")) fprintf(stderr, "%s", screen().c_str());
    PageTest::TearDown();
  }
  bool shows(const std::string& s) { return screen().find(s) != std::string::npos; }
};

// Alpha of a JONSWAP spectrum with gamma 1 (area 0.2, the Pierson-Moskowitz
// shape): (Hs/4)^2 wp^4 / (0.2 g^2).
double alpha_pm(double hs, double tp, double g) {
  const double wp = 2.0 * 3.14159265358979 / tp;
  // For Hs 4, Tp 10 and g 9.8 the first factors are 1, wp^4 is about 0.1559 and the divisor is
  // 19.208, which gives 0.00811.
  return (hs / 4.0) * (hs / 4.0) * std::pow(wp, 4) / (0.2 * g * g);
}

TEST_F(SeaPages, RandomSeaPrintPassOfAGeneralJonswap) {
  t().LRANDM = 1;
  t().WAVTYP = 5;
  t().SEAHDG[0] = 180.0f;
  t().SWHT[0] = 8.5f;
  t().SIGPD[0] = 12.0f;
  t().JONGAM = 3.3f;
  t().JONPL = 0.07f;
  t().JONPG = 0.09f;
  // Spreading on adds items 21 to 23 below item 20.
  t().LSPRED = 1;
  t().COSEXP = 2.0f;
  t().ANGSEC = 180.0f;
  t().NA = 6;
  t().NUNTS = 1;
  t().LCOPY = 1;
  MORRAN("18");
  EXPECT_EQ(t().LBACK, 0);
  const std::string want = qtest::lines({
      "           ****  Page 18: Irregular wave specifications  ****", "", "",
      "  1) Simulate irregular waves?   Yes", "", "  2) Wave type:  General JONSWAP       ",
      "  4) Wave heading:   180.00 degrees", "", "                          -- Wave parameters --", "",
      "  6) Significant height:       8.50 meters         ", "  7) Spectrum peak period:    12.00 seconds", "",
      "  8) JONSWAP \"Gamma\" Parameter ...............................    3.3000",
      "  9) JONSWAP \"Sigma a\" Shape Parameter .......................    0.0700",
      " 10) JONSWAP \"Sigma b\" Shape Parameter .......................    0.0900",
      " 11) Compute JONSWAP \"Alpha\" parameter", "", " 20) Use azimuthal spreading of irregular wave energy",
      " 21) Wave spreading index ....................................    2.00",
      " 22) Sector size containing wave energy ......................  180.00 deg",
      " 23) Number of angular wedges (Max 36) .......................    6"});
  // Only the start is compared, so what the print pass writes after the last item does not matter
  // here.
  EXPECT_EQ(screen().substr(0, want.size()), want);
}

TEST_F(SeaPages, AlphaCalculatorAgainstTheClosedForm) {
  t().LRANDM = 1;
  t().WAVTYP = 10;
  // With gamma 1 the peak factor is 1 at every frequency, so the two sigma values cannot affect
  // Alpha and the closed form applies.
  t().JONGAM = 1.0f;
  t().JONPL = 0.07f;
  t().JONPG = 0.09f;
  t().NUNTS = 1;
  // Item 11 reads the height and period as one pair, "4 10"; the second time it gets an empty
  // line.
  answers("11\n4 10\n\n11\n\n\n");
  MORRAN("18");
  // Checks the helper itself to more digits than the four decimals on the screen can show.
  EXPECT_NEAR(alpha_pm(4.0, 10.0, 9.8), 0.0081140, 5e-8);
  EXPECT_TRUE(shows(" ++> The JONSWAP \"Alpha\" Parameter is:  0.0081\n"));
  // A blank line prints nothing further: one result only.
  const std::string s = screen();
  EXPECT_EQ(s.find("Parameter is:", s.find("Parameter is:") + 1), std::string::npos);
}

TEST_F(SeaPages, WedgesComponentsAndNegativeValues) {
  t().LRANDM = 1;
  t().WAVTYP = 0;
  t().LSPRED = 1;
  struct Case {
    const char* answer;
    int na;
  };
  // The wedge count is corrected, not refused: 7 becomes 6, -3 becomes 0 and 41 is cut to MAXANG.
  // The record carries over between cases, so B is seen to set 0 rather than keep the 36 before
  // it.
  for (const Case& c : {Case{"7", 6}, Case{"-3", 0}, Case{"41", 36}, Case{"B", 0}}) {
    answers(std::string("23\n") + c.answer + "\n\n");
    MORRAN("18");
    EXPECT_EQ(t().NA, c.na) << c.answer;
  }
  // The bandwidth is asked again while negative.
  answers("8\n-1\n0.2\n\n");
  MORRAN("18");
  EXPECT_EQ(t().WAVWID, 0.2f);
}

TEST_F(SeaPages, OchiHubbleComponentsAndHeadings) {
  t().LRANDM = 1;
  t().N_OCHI_COMP = 0;
  // Choice 10 selects Ochi-Hubble, stored as 9 because the menu counts from 1 and WAVTYP from 0.
  // The component count then shows 2, the answer 0 is raised to 1, and 9 is cut to the maximum of
  // 4.
  answers("2\n10\n5\n0\n5\n9\n\n");
  MORRAN("18");
  EXPECT_EQ(t().WAVTYP, 9);
  // The fixture set this limit to 1, so choosing the spectrum must have raised it.
  EXPECT_EQ(t().MAXSHT(), 4);
  EXPECT_EQ(t().N_OCHI_COMP, 4);
  EXPECT_TRUE(shows("  5) Number of Ochi-Hubble wave components ......... (Max  4):  2\n"));
  EXPECT_TRUE(shows("  5) Number of Ochi-Hubble wave components ......... (Max  4):  1\n"));
  EXPECT_EQ(t().NSEAHG, 1);
  EXPECT_EQ(t().NPARM(), 1);
}

TEST_F(SeaPages, IrregularWavesOffShowOnlyItemOne) {
  t().LRANDM = 0;
  // With irregular waves off, items 2 and 20 change nothing, unlike the hidden items of page 6,
  // which still act.
  answers("2\n20\n\n");
  MORRAN("18");
  EXPECT_EQ(t().LSPRED, 0);
  EXPECT_EQ(t().WAVTYP, 0);
  EXPECT_FALSE(shows("Wave type"));
}

TEST_F(SeaPages, LegacySpectrumTableIsPrintedAfterThePage) {
  // The table is printed for spectrum type 8 even though irregular waves are off.
  t().LRANDM = 0;
  t().WAVTYP = 8;
  t().USRPSD[2] = 1.5f;
  t().LCOPY = 1;
  MORRAN("18");
  EXPECT_TRUE(shows(" Specify spectral densities at regular wave periods"));
  // Paged after the page, once more before the table, and by the list editor.
  EXPECT_EQ(t().LCOPY, 4);
}

TEST_F(SeaPages, LegacySpectrumChoiceOpensTheTableAndRedrawsThePage) {
  // Interactive: item 2, choice 9, a density for row 2 (then Return ends the
  // row entry), Return leaves the table, Return leaves the page.
  t().LRANDM = 1;
  t().WAVTYP = 1;
  answers("2\n9\n2\n4.5\n\n\n\n");
  MORRAN("18");
  EXPECT_EQ(t().WAVTYP, 8);
  // Row 2 of the table is element 1 of the array.
  EXPECT_EQ(t().USRPSD[1], 4.5f);
  EXPECT_EQ(t().LCOPY, 0);  // still interactive: nothing printed, nothing saved
  EXPECT_EQ(t().LBACK, 0);
  const std::string s = screen();
  const std::size_t table = s.find(" Specify spectral densities at regular wave periods\n");
  // Stops the test if the table is absent, since the next search starts from its position.
  ASSERT_NE(table, std::string::npos);
  // The page is drawn again after the table, with the new spectrum.
  EXPECT_NE(s.find("  2) Wave type:  Legacy custom spectrum\n", table), std::string::npos);
  EXPECT_EQ(s.find("\f"), std::string::npos);
}

TEST_F(SeaPages, SwellPrintPassWithTwoSwells) {
  t().LSWELL = 1;
  t().SWLTYP = 0;
  t().SWELHT = 2.0f;
  t().SWELPD = 14.0f;
  t().SWLHDG = 45.0f;
  t().SWLWID = 0.1f;
  t().LSWEL2 = 1;
  t().SWLTYP2 = 1;
  t().SWELHT2 = 1.0f;
  // Set beforehand so that the page can be seen to clear it.
  t().LSWLOK = 1;
  t().LCOPY = 1;
  SWELL2("19", t());
  EXPECT_EQ(t().LSWLOK, 0);
  // The heading of the first swell is also copied to the first wave heading.
  EXPECT_EQ(t().WAVHDG[0], 45.0f);
  // The second swell uses the item numbers of the first plus 20: type 2 and 22, heading 4 and 24,
  // height 6 and 26.
  const std::string want = qtest::lines({
      "                ****  Page 19: Background swell characteristics  ***", "",
      "  1) Simulate swell? ...........................         Yes", "",
      "  2) Swell type: Marvane default swell",
      "  4) Relative swell heading ....................       45.00 degrees",
      "  6) Swell significant height ..................        2.00 feet        ",
      "  7) Swell peak period .........................       14.00 seconds",
      "  8) Swell spectral bandwidth parameter ........        0.10", "",
      " 21) ++> Simulate SECOND, *smaller* swell? .....         Yes", "",
      " 22) Swell type:  Pierson-Moskowitz            ",
      " 24) Relative swell heading ....................        0.00 degrees",
      " 26) Swell significant height ..................        1.00 feet        "});
  EXPECT_EQ(screen().substr(0, want.size()), want);
}

TEST_F(SeaPages, SwellBlocksAct) {
  t().LSWELL = 1;
  t().SWLTYP = 1;
  t().LSWEL2 = 1;
  // 7 does nothing under Pierson-Moskowitz; 22 opens the second menu, where
  // Ochi-Hubble is refused until another spectrum is chosen; 31 computes Alpha.
  answers("7\n22\n10\n\n6\n28\n-2\n1\n31\n4 10\n\n1\n\n");
  t().NUNTS = 1;
  SWELL2("19", t());
  EXPECT_EQ(t().SWLTYP2, 5);
  EXPECT_EQ(t().JONGAM_SWL2, 1.0f);
  EXPECT_EQ(t().LSWELL, 0);
  EXPECT_TRUE(shows(" ++> The Ochi-Hubble spectrum cannot be used for swell seas.\n"));
  EXPECT_TRUE(shows(" ++> The JONSWAP \"Alpha\" Parameter is:"));
  EXPECT_EQ(t().LSWEL2, 0);  // cleared when the first swell is off
}

TEST_F(SeaPages, HelpScreensByLine) {
  struct Case {
    int swell, wavtyp, line;
    const char* expect;
  };
  // The same line can have help in one setting and none in another: 21 is explained for waves but
  // not for swell, and 6 for type 9 but not for type 1.
  const Case cases[] = {
      {1, 0, 21, " ++> Sorry, no help for this line..."},
      {0, 0, 21, "cos^p"},
      {0, 9, 6, "Ochi-Hubble spectrum needs"},
      {0, 1, 6, " ++> Sorry, no help for this line..."},
      {1, 5, 3, " ++> Sorry, no help for this line..."},
  };
  for (const Case& c : cases) {
    clear_screen_text();
    // The call gets its own variable, so c.line still names the case in the checks below.
    int line = c.line;
    answers("\n");
    RANHP1(6, 5, line, 14, c.swell, c.wavtyp);
    EXPECT_TRUE(shows(c.expect)) << c.line;
    EXPECT_TRUE(shows(" ++> Item Number  " + qio::fmt_i(c.line, 2) + "\n")) << c.line;
  }
  clear_screen_text();
  int line = 3;
  answers("\n");
  RANHP2(6, 5, line);
  EXPECT_TRUE(shows("JONSWAP, five parameters"));
  clear_screen_text();
  line = 0;
  answers("\n\n\n\n");
  RANHP1(6, 5, line, 14, 1, 5);
  EXPECT_TRUE(shows(" ++> Item Number  8-10\n"));
  EXPECT_TRUE(shows(" ++> Item Number  11\n"));
  EXPECT_FALSE(shows(" ++> Item Number  3\n"));
  EXPECT_FALSE(shows(" ++> Item Number  20\n"));
  clear_screen_text();
  line = 0;
  answers("\n\n\n");
  REGHLP(6, 5, line, 2);
  EXPECT_TRUE(shows(" ++> Item Numbers 3 -> 4\n"));
  EXPECT_TRUE(shows("     Note: If a \"mooring extension\" option is in effect, the amplitude of the\n"));
}

}  // namespace
