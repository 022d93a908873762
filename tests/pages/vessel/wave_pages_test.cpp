// Pages 16 and 17 (excitation choice, regular waves or extension amplitude),
// page 9b (buoy dynamics) and page 13 (areas and factors), by scripted answers.
#include <gtest/gtest.h>

#include <string>

#include "pages/vessel/areas.h"
#include "pages/vessel/extend.h"
#include "pages/vessel/page_fixture.h"
#include "pages/vessel/vesel4.h"
#include "sysutl/answers.h"

namespace {

using qtest::lines;

// Drives the page routines with queued answers and checks what they leave on the screen, in LBACK
// and in the case record. Answers are queued before the page is called, and a blank line at the
// page prompt leaves the page with LBACK 0. Setting LCOPY to 1 prints the page without any
// answers. The screen text piles up over redraws and calls, so a test that looks for missing text
// after an earlier call clears it first.
class WavePages : public qtest::PageTest {
 protected:
  void periods() {
    t().NWP = 3;
    t().T[0] = 8.0f;
    t().T[1] = 10.0f;
    t().T[2] = 12.0f;
  }
};

TEST_F(WavePages, Page17RegularWaveSampleScreen) {
  periods();
  // LSLPHT is not set here, so the 20 is printed as a wave height in feet.
  t().SLPHT = 20.0f;
  t().WAVHDG[0] = 180.0f;
  t().LCOPY = 1;
  MORREG("17");
  EXPECT_EQ(t().LBACK, 0);
  // The whole screen is compared, so blank lines, trailing spaces and column positions all count.
  EXPECT_EQ(screen(), lines({"             ****  Page 17: Regular Wave Characteristics  ****",
                             "",
                             "",
                             " 1) Number of different periods (Max 100):   3",
                             " 2) Periods (seconds) --",
                             "          8.00        10.00        12.00",
                             " ",
                             " 3) Use constant wave height or wave slope:  height",
                             " 4) Wave height .............................      20.00 feet           ",
                             "",
                             " 6) Wave heading ............................     180.00 degrees",
                             "", "", ""}));
}

TEST_F(WavePages, Page17ExtensionSampleScreenResetsTheSlopeSwitch) {
  periods();
  t().NUNTS = 1;
  // This switch turns the page into its extension form: the title changes, and items 3 and 6 are
  // not printed.
  t().ISURGE() = 1;
  // The switch is preset to slope so that the check below can see the page put it back to 0; the
  // amplitude is then printed in meters, not degrees.
  t().LSLPHT = 1;
  t().SLPHT = 2.0f;
  t().LCOPY = 1;
  MORREG("17");
  EXPECT_EQ(t().LSLPHT, 0);
  EXPECT_EQ(screen(), lines({"            ****  Page 17: Line Extension Characteristics  ****",
                             "",
                             "",
                             " 1) Number of different periods (Max 100):   3",
                             " 2) Periods (seconds) --",
                             "          8.00        10.00        12.00",
                             " ",
                             " 4) Line extension amplitude:       2.00 meters         ",
                             "", "", "", ""}));
}

// A jump typed at the table of periods leaves the page for the page it
// names; B there goes back to the page.
TEST_F(WavePages, Page17AJumpAtTheTableOfPeriodsLeavesThePage) {
  t().NWP = 2;
  // IPAG starts at 0 so that the 23 found afterwards can only come from the jump.
  t().IPAG = 0;
  answers("2\nJ23\n");
  MORREG("17");
  EXPECT_EQ(t().LBACK, kNavJump);
  EXPECT_EQ(t().IPAG, 23);
  // 2 opens the table of periods, B returns from it to the page, and the blank line then leaves
  // the page normally.
  answers("2\nB\n\n");
  MORREG("17");
  EXPECT_EQ(t().LBACK, 0);
}

// The period count is brought into 0..100 with a note; the hidden heading
// (6), 5 and 7 are no items: the page stays, with a note each.
TEST_F(WavePages, Page17ItemsClampAndHideTheHeading) {
  // 7 differs from both limits, so neither clamped count can be mistaken for the starting value.
  t().NWP = 7;
  // This setting hides the wave heading, which is why the answer 6 is refused and the stored 33
  // degrees survive.
  t().LRANDM = 1;
  t().WAVHDG[0] = 33.0f;
  // In order: 6 is refused; 250 periods become 100; -5 becomes 0; 3 switches from height to slope;
  // 4 takes 0.5; 5 and 7 are refused; the blank line leaves.
  answers("6\n1\n250\n1\n-5\n3\n4\n0.5\n5\n7\n\n");
  MORREG("17");
  EXPECT_EQ(t().LBACK, 0);
  for (const char* note : {" ++> \"6\" is no item of this page: the page is shown again.\n",
                           " ++> \"250\" was read as 100: the number of periods runs from 0 to 100.\n",
                           " ++> \"-5\" was read as 0: no answer lies below -1.\n",
                           " ++> \"5\" is no item of this page: the page is shown again.\n",
                           " ++> \"7\" is no item of this page: the page is shown again.\n"})
    EXPECT_NE(screen().find(std::string(note) + " Enter number of selection"), std::string::npos) << note;
  // The later answer wins: the count was 100 after the first entry and 0 after the second.
  EXPECT_EQ(t().NWP, 0);
  EXPECT_EQ(t().LSLPHT, 1);
  EXPECT_EQ(t().SLPHT, 0.5f);
  EXPECT_EQ(t().WAVHDG[0], 33.0f);
  EXPECT_EQ(screen().find(" 6) Wave heading"), std::string::npos);
  // This line comes from the redraw between the two count entries, since the screen keeps earlier
  // drawings.
  EXPECT_NE(screen().find(" 1) Number of different periods (Max 100): 100"), std::string::npos);
  EXPECT_NE(screen().find(" 4) Wave slope  .............................       0.50 degrees"), std::string::npos);
}

TEST_F(WavePages, Page17HelpShowsThePeriodExtensionAndSummaryTextsWhole) {
  periods();
  // Each help request is followed by a blank line that ends its pause; the last blank line leaves
  // the page.
  answers("?2\n\n?4\n\n?6\n\n?5\n\n\n");
  MORREG("17");
  const std::string s = screen();
  EXPECT_NE(s.find(lines({"                  ****  Regular Wave Definition Notes  ****", "", " ++> Item Number   2", "",
                          "     The regular wave period array specified here is used for computation of",
                          "     RAOs and for spectral integrations required to characterize motion and",
                          "     load response to random seas.  The array should span all wave periods at",
                          "     which substantial irregular wave or swell energy exists.  Whenever",
                          "     irregular wave computations are to be done, the wave periods MUST be",
                          "     equally spaced; use the \"auto repeat\" feature to assure equal spacing."})),
            std::string::npos)
      << s;
  // Items 3 and 4: the height-or-slope note closes with the recommendation,
  // then the extension note.
  EXPECT_NE(s.find(lines({"     In summary, our recommendation: For constant regular wave *height*, use",
                          "     a value of SWH/SQRT[2]; For constant regular wave *slope*, use the slope",
                          "     of a wave whose height, *at the spectral peak period Tp*, is"}) +
                   "     SWH/SQRT[2]."),
            std::string::npos)
      << s;
  EXPECT_NE(s.find("RMS = A/SQRT[2]"), std::string::npos);
  EXPECT_NE(s.find(lines({"", "     Note: If a \"mooring extension\" option is in effect, the amplitude of the",
                          "     extensions must be specified here."})),
            std::string::npos)
      << s;
  // Item 5 does not exist on the page, yet asking for its help still prints its number, with the
  // no-help line below.
  EXPECT_NE(s.find(" ++> Item Number   5\n\n ++> Sorry, no help for this line...\n\n"), std::string::npos);
}

TEST_F(WavePages, Page16TogglesTheExcitationAndStaysOnOtherNumbers) {
  // The first two answers switch the excitation to extension and back, so ISURGE must end at 0.
  // The 2 names no item and only redraws the page with a note.
  answers("1\n1\n?2\n\n2\n\n");
  EXTEND("16");
  EXPECT_EQ(t().ISURGE(), 0);
  EXPECT_EQ(t().LBACK, 0);
  EXPECT_NE(screen().find(" ++> \"2\" is no item of this page: the page is shown again.\n Enter number of selection"),
            std::string::npos);
  EXPECT_NE(screen().find("  ****  Page 16: Line Extension / Regular wave characteristics  ****\n\n\n"
                          " 1) Regular wave characteristics follow\n"),
            std::string::npos);
  // This line belongs to the drawing between the two switches, although the page ends on regular
  // waves.
  EXPECT_NE(screen().find(" 1) Line extension characteristics follow\n"), std::string::npos);
  EXPECT_NE(screen().find("                  ****  Line Extension Help  ****\n\n ++> Sorry, no help for this line..."),
            std::string::npos);
}

TEST_F(WavePages, Page16StoredOddValueHasNoLineAndBatchKeepsIt) {
  // 7 is neither of the two known choices, 0 for regular waves and 1 for line extension.
  t().ISURGE() = 7;
  t().IBATCH = 1;
  answers("1\n5\n1\n1\n\n");
  EXTEND("16");
  EXPECT_EQ(t().ISURGE(), 1);
  // Equal first and last positions mean that the line cannot occur twice, so the page drawn with
  // the odd value adds none of its own.
  EXPECT_EQ(screen().find("characteristics follow"), screen().rfind("characteristics follow"));
}

TEST_F(WavePages, Page9bHeaderAndBlankLines) {
  t().LCOPY = 1;
  // This page takes the fields one by one instead of a body block: six switches, then their six
  // values in the same order. 6 and 5 are the units it writes to and reads from.
  VESEL4("9b", "Vessel", t().LSGDMP(), t().LSWDMP(), t().LYWDMP(), t().LSGPRD(), t().LSWPRD(), t().LYWPRD(),
         t().SGMDMP(), t().SWMDMP(), t().YWMDMP(), t().SGK(), t().SWK(), t().YWK(), 14, t().LCOPY, 6, 5, t().LBACK,
         0, t().IPAG, 0);
  const std::string stars(15, '*');
  const std::string title = " " + stars + "  Page 9b: Vessel Dynamics Specifications  " + stars;
  // One leading space, 15 stars, 43 characters of text and 15 stars make 74.
  EXPECT_EQ(title.size(), 74u);
  const std::string dots = "  1) Surge damping is ";
  // With the switches off, the even-numbered value items are left out and the odd numbers do not
  // close up. A label one letter shorter gets one more dot, which keeps the last column aligned.
  EXPECT_EQ(screen(), lines({title, "",
                             "  1) Surge damping is " + std::string(35, '.') + " Computed ",
                             "  3) Sway damping is " + std::string(36, '.') + " Computed ",
                             "  5) Yaw damping is " + std::string(37, '.') + " Computed ",
                             "",
                             "  7) Surge period is " + std::string(36, '.') + " Computed ",
                             "  9) Sway period is " + std::string(37, '.') + " Computed ",
                             " 11) Yaw period is " + std::string(38, '.') + " Computed ",
                             "", "", ""}));
}

TEST_F(WavePages, Page9bSwitchAsksForTheValueUnderTheSwitchNumber) {
  t().SGMDMP() = 4.0f;
  // 1 turns the computed damping off and asks for a value, and the blank line keeps the stored 4.
  // 13, 12 and 20 name nothing shown. ?2 gets help while item 2 is visible, and the second 1 turns
  // the switch back to 0.
  answers("1\n\n13\n12\n?2\n20\n1\n\n");
  VESEL4("9b", "Vessel", t().LSGDMP(), t().LSWDMP(), t().LYWDMP(), t().LSGPRD(), t().LSWPRD(), t().LYWPRD(),
         t().SGMDMP(), t().SWMDMP(), t().YWMDMP(), t().SGK(), t().SWK(), t().YWK(), 14, t().LCOPY, 6, 5, t().LBACK,
         0, t().IPAG, 0);
  EXPECT_EQ(t().LBACK, 0);
  EXPECT_EQ(t().LSGDMP(), 0);
  EXPECT_EQ(t().SGMDMP(), 4.0f);
  // The value is asked for under number 1, the switch just chosen; the redrawn page then lists the
  // same value as item 2.
  EXPECT_NE(screen().find("  1) Surge damping (percent of critical) " + std::string(16, '.') + "     4.00\n Enter new value: "),
            std::string::npos);
  EXPECT_NE(screen().find("  2) Surge damping (percent of critical) "), std::string::npos);
  EXPECT_NE(screen().find("Vessel Definition Notes"), std::string::npos);  // help of shown item 2
}

// ---- page 13 ----

TEST_F(WavePages, SetfgsComparesExactlyWithTheDefaults) {
  struct Case {
    float bow, vwd, stern, x, y, m;
    int flag;
  };
  // Only the first row holds all the defaults, with 1.25 for the stern and 1 for the rest.
  // 1.0000001f is the next float above 1, so even the smallest departure must raise the flag.
  const Case cases[] = {{1, 1, 1.25f, 1, 1, 1, 0}, {1, 1, 1.0f, 1, 1, 1, 1},   {1, 1, 1.2f, 1, 1, 1, 1},
                        {1.5f, 1, 1.25f, 1, 1, 1, 1}, {1, 1, 1.25f, 1, 1, 1.0000001f, 1}, {1, 0, 1.25f, 1, 1, 1, 1}};
  for (const Case& c : cases) {
    // Starting at -1 shows that SETFGS writes the flag in both outcomes.
    int f = -1;
    SETFGS(c.bow, c.vwd, c.stern, c.x, c.y, c.m, f);
    EXPECT_EQ(f, c.flag) << c.stern << " " << c.m;
  }
}

class AreasPage : public qtest::PageTest {
 protected:
  // Gives the factors their default values, which are not all 1 since the stern factor is 1.25.
  // Without them the reflection settings would already count as changed. The model words of 273
  // keep the lateral centroid items hidden, so a test that needs those items sets its own words.
  void SetUp() override {
    PageTest::SetUp();
    BodyBlock& v = t().body1;
    v.BOWFAC = 1.0f;
    v.STRNFC = 1.25f;
    v.VWDFAC = v.WVFCX = v.WVFCY = v.WVFCM = 1.0f;
    v.WVDGCX = v.WVDGCY = v.WVDGCM = v.VWDRGFC = 1.0f;
    v.WNDFAC = v.CURFAC = 1.0f;
    v.LWBARG = 273;
    v.LCBARG = 273;
  }
  void page() { AREAS("13", "Vessel", t().body1, t()); }
};

TEST_F(AreasPage, SternFactorOneCountsAsChangedAndTheResetAsks) {
  t().body1.STRNFC = 1.0f;
  t().body1.BOWFAC = 1.5f;
  // The first 20 brings up the warning and A declines it; the second 20 is confirmed with Return,
  // and the last blank line leaves the page.
  answers("20\nA\n20\n\n\n");
  page();
  EXPECT_EQ(t().LBACK, 0);
  EXPECT_EQ(t().body1.BOWFAC, 1.0f);
  // The reset puts the stern factor back to 1.25, not to 1 as it does the bow factor.
  EXPECT_EQ(t().body1.STRNFC, 1.25f);
  const std::string s = screen();
  EXPECT_NE(s.find(" 20) Micromanage wave reflection (aka \"drift\") settings?       Yes\n"), std::string::npos);
  EXPECT_NE(s.find(" 22) Stern shape factor " + std::string(29, '.') + "       1.00\n"), std::string::npos);
  EXPECT_NE(s.find("\n >>> Warning: Completing this request will reset all wave reflection\n"
                   "              parameters to their default values.\n"),
            std::string::npos);
  // The page drawn after the reset finds all factors at their defaults and so shows No.
  EXPECT_NE(s.find(" 20) Micromanage wave reflection (aka \"drift\") settings?       No \n"), std::string::npos);
}

TEST_F(AreasPage, ModelWordsDecideTheLateralCentroidItems) {
  struct Case {
    int wind, current;
    bool wind_arms, current_arms;
  };
  // Wind and current are judged separately: 273 and 5 * 273 hide the lateral items, while the
  // other words show them. The last row mixes the two, so items 3 and 6 appear without 13 and 16.
  const Case cases[] = {{273, 273, false, false}, {5 << 8, 7, true, true}, {3, 5 * 273, true, false}};
  for (const Case& c : cases) {
    // The text of the row before would otherwise satisfy or spoil the searches for items that must
    // be missing.
    clear_screen_text();
    t().body1.LWBARG = c.wind;
    t().body1.LCBARG = c.current;
    t().LCOPY = 1;
    page();
    const std::string s = screen();
    EXPECT_EQ(s.find("  3) Head-on drag area centroid (y, from CG)") != std::string::npos, c.wind_arms);
    EXPECT_EQ(s.find("  6) Beam-on drag area centroid (x, from CG)") != std::string::npos, c.wind_arms);
    EXPECT_EQ(s.find(" 13) Head-on drag area centroid (y, from CG)") != std::string::npos, c.current_arms);
    EXPECT_EQ(s.find(" 16) Beam-on drag area centroid (x, from CG)") != std::string::npos, c.current_arms);
    // The vertical centroid and the drag area do not depend on the model words and must appear in
    // each row.
    EXPECT_NE(s.find("  4) Head-on drag area centroid (z, from Keel) ......       0.00 feet  \n"), std::string::npos);
    EXPECT_NE(s.find("  2) Head-on effective drag area " + std::string(20, '.') + "       0.00 square feet  \n"),
              std::string::npos);
  }
}

TEST_F(AreasPage, HiddenNumbersRedisplayAndAbsorptionHelpCoversNineteen) {
  // 3 is hidden by the model words from SetUp, and neither 9 nor 99 takes a value; each of them
  // only shows the page again.
  answers("3\n9\n?19\n\n?9\n\n2\n150\n99\n\n");
  page();
  // 150 reaches item 2 only if the refused numbers before it did not use up an extra answer.
  EXPECT_EQ(t().body1.XWNDAR, 150.0f);
  EXPECT_NE(screen().find(" ++> Item Number  19\n\n     These factors are simple multipliers"), std::string::npos);
  EXPECT_NE(screen().find(" ++> Item Number   9\n\n ++> Sorry, no help for this line..."), std::string::npos);
}

}  // namespace

namespace {

TEST_F(WavePages, SalmAndTowVariantsOfTheExtensionTexts) {
  t().SIMTYP = 11;
  t().ISURGE() = 1;
  // A bare ? runs through the help screens, so several blank lines are queued to pass their pauses
  // and leave the page.
  answers("?\n\n\n\n\n");
  EXTEND("16");
  EXPECT_NE(screen().find("  ****  Page 16: Salm Extension / Regular wave characteristics  ****"), std::string::npos);
  EXPECT_NE(screen().find(" 1) Salm extension characteristics follow"), std::string::npos);
  EXPECT_NE(screen().find("                  ****  Salm Extension Help  ****\n\n ++> Item Number  1\n\n"
                          "     This Page permits toggling between \"Salm extension\" \n"),
            std::string::npos);
  EXPECT_NE(screen().find("             ****  Salm Extension Help (continued)  ****\n\n"
                          "     - In the \"SALM extension\" option, a fixed-amplitude "),
            std::string::npos);
  EXPECT_NE(screen().find("     Low-Frequency Module of GRETvan.\n"), std::string::npos);
  clear_screen_text();
  // Only the case type changes here; ISURGE stays at 1 from above, so the tow texts are also those
  // of the extension.
  t().SIMTYP = 10;
  answers("?1\n\n\n\n\n");
  EXTEND("16");
  EXPECT_NE(screen().find("     at the tugboat attachment is imposed, at periods \n"), std::string::npos);
  EXPECT_NE(screen().find("     of Olvaria.\n"), std::string::npos);
  clear_screen_text();
  t().SIMTYP = 11;
  t().LCOPY = 1;
  // Page 17 follows the same two settings as page 16: ISURGE picks the extension form and case
  // type 11 the Salm wording.
  MORREG("17");
  EXPECT_NE(screen().find("            ****  Page 17: Salm Extension Characteristics  ****"), std::string::npos);
  EXPECT_NE(screen().find(" 4) Salm extension amplitude:"), std::string::npos);
}

TEST_F(WavePages, Page9bHelpOfThePeriods) {
  // Surge and yaw periods are set to entered values, which makes items 8 and 12 visible; sway
  // stays computed, so item 10 remains hidden.
  t().LSGPRD() = 1;
  t().LYWPRD() = 1;
  answers("?8\n\n?12\n\n?10\n\n");
  VESEL4("9b", "Vessel", t().LSGDMP(), t().LSWDMP(), t().LYWDMP(), t().LSGPRD(), t().LSWPRD(), t().LYWPRD(),
         t().SGMDMP(), t().SWMDMP(), t().YWMDMP(), t().SGK(), t().SWK(), t().YWK(), 14, t().LCOPY, 6, 5, t().LBACK,
         0, t().IPAG, 0);
  const std::string title = " " + std::string(21, '*') + "  Vessel Definition Notes  " + std::string(21, '*');
  // The help title must stand directly above item 8, so title and item are searched for as one
  // string.
  EXPECT_NE(screen().find(title + "\n\n\n ++> Item Number 8\n\n     Wave-frequency surge, sway and yaw natural periods of"),
            std::string::npos);
  EXPECT_NE(screen().find("\n ++> Item Number 12\n"), std::string::npos);
  EXPECT_EQ(screen().find("\n ++> Item Number 10\n"), std::string::npos);  // hidden value item: no help
}

}  // namespace
