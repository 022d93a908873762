// Pages 7, 8 and 9 and the tanker estimator page, driven by scripted answers.
#include <gtest/gtest.h>

#include <string>

#include "pages/vessel/page_fixture.h"
#include "pages/vessel/tanker_page.h"
#include "pages/vessel/vessel_pages.h"
#include "sysutl/units.h"

namespace {

std::string golden(const char* name) { return qtest::slurp(std::string(QUELDA_TEST_DATA) + "/" + name); }

class VesselPages : public qtest::PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    reset_tanker_run();
  }
  void TearDown() override {
    if (getenv("DUMP")) fprintf(stderr, "%s", screen().c_str());
    reset_tanker_run();
    PageTest::TearDown();
  }
  BodyBlock& v() { return t().body1; }
  void page7() { VESEL1("7", "Vessel", v(), t()); }
  void page8() { VESEL2("8", "Vessel", v(), t()); }
  void page9() { VESEL3("9", "Vessel", v(), t()); }
};

TEST_F(VesselPages, Page7PrintPass) {
  v().DISPL = 51982.4f;
  v().VKMT = 141.9f;
  v().VKML = 3434.0f;
  v().VKB = 5.04f;
  v().VKG = 34.58f;
  v().CG_to_Midship = -12.5f;
  v().AWP = 83292.0f;
  v().LWL = 796.8f;
  v().BWL = 138.1f;
  v().DRAFT = 10.0f;
  v().VESTYP = 1;
  t().LCOPY = 1;
  page7();
  EXPECT_EQ(t().LBACK, 0);
  EXPECT_EQ(t().LCOPY, 2);
  const std::string g = golden("page7_print.txt");
  EXPECT_EQ(screen().substr(0, g.size()), g);
}

TEST_F(VesselPages, Page7ItemsAndHiddenItems) {
  v().VESTYP = 5;
  t().NUNTS = 1;
  // 11 and 12 are hidden in a tension-leg platform case with type 5; "?12" redraws.
  answers("11\n12\n?12\n1\n2500\n?6\n\nB\n");
  page7();
  EXPECT_EQ(t().LBACK, -1);
  EXPECT_EQ(v().DISPL, 2500.0f);
  EXPECT_NE(screen().find("   2500.00 m.ton "), std::string::npos);
  EXPECT_NE(screen().find(" ++> Item Number 6\n     The longitudinal CG-to-midships"), std::string::npos);
  EXPECT_EQ(screen().find("Help for Tanker"), std::string::npos);
  EXPECT_NE(screen().find("  7) Vessel water plane area " + std::string(28, '.') + "       0.00 m^2   "),
            std::string::npos);
}

TEST_F(VesselPages, Page7VesselTypeMenuOfTheSemisubmersibleCase) {
  t().SIMTYP = 3;
  v().VESTYP = 1;
  // Return keeps the type; 9 is no choice (the menu again, with a note).
  answers("11\n\n11\n9\n6\n\n");
  page7();
  EXPECT_EQ(v().VESTYP, 6);
  EXPECT_EQ(v().SEMI_LIKE, 1);
  EXPECT_NE(screen().find(" ++> \"9\" is no choice of this menu: the menu is shown again.\n"), std::string::npos);
  EXPECT_NE(screen().find(" 11) Vessel type for simulation " + std::string(25, '.') + " Ship/barge/tanker"),
            std::string::npos);
  EXPECT_NE(screen().find(" Caisson Spar"), std::string::npos);
}

TEST_F(VesselPages, Page7OpensTheTankerEstimatorAndTakesLetters) {
  v().VESTYP = 1;
  v().DWTONS = 100000.0f / 0.44642857f;
  v().DRAFT = 10.0f;
  answers("12\nagq\n\n");
  page7();
  EXPECT_NEAR(v().DISPL, 51982.0f, 6.0f);
  EXPECT_NEAR(v().PGYR, 229.7f, 0.1f);
  EXPECT_NEAR(v().VKG, 34.58f, 0.01f);
  EXPECT_EQ(v().LWL, 0.0f);
  EXPECT_EQ(t().LBACK, 0);
}

TEST_F(VesselPages, TankerPageScreenAndReplaceAll) {
  v().DWTONS = 100000.0f / 0.9842f;
  v().DRAFT = 3.048f;
  t().NUNTS = 1;
  answers("Zed\n");
  TANKER("7", "Vessel", v(), t());
  EXPECT_EQ(t().LBACK, -1977);
  EXPECT_NEAR(v().LWL, 242.87f, 0.02f);
  EXPECT_NEAR(v().DWTONS, 100000.0f / 0.9842f, 1.0f);
  EXPECT_NEAR(v().DSPPCT, 19.53f, 0.01f);
  const std::string s = screen();
  EXPECT_NE(s.find(" >>> Independent variables for     1. Deadweight (DWT)....  100000. Long Tons\n"),
            std::string::npos);
  EXPECT_NE(s.find("     tanker property estimates:    2. Simulation Draft ...    3.05  meters         \n"),
            std::string::npos);
  EXPECT_NE(s.find("A. Vessel Displacement      23579. M.Tons L. Freeboard-based load...    33.0%\n"),
            std::string::npos);
  EXPECT_NE(s.find("     \"?\" for help, <Return> to continue WITHOUT replacement: "), std::string::npos);
}

TEST_F(VesselPages, TankerAnswersAndRunLongWorkingSet) {
  struct Case {
    const char* script;
    float displ;
  };
  v().DWTONS = 0.0f;
  v().DISPL = 5.0f;
  // Zero deadweight: no estimate; VWXY replaces nothing; 1A redraws and -5,
  // without a letter, leaves the page replacing nothing.
  answers("VWXY\n");
  TANKER("7", "Vessel", v(), t());
  EXPECT_EQ(v().DISPL, 5.0f);
  answers("1A\n-5\nnot read\n");
  TANKER("7", "Vessel", v(), t());
  EXPECT_EQ(t().LBACK, -1);
  EXPECT_EQ(v().DISPL, 5.0f);
  EXPECT_EQ(qio::read_answer(5), "not read");
  // Item 1 starts the estimate (draft entered at item 2), then AZ copies A only.
  answers(" 2\n10\n\n1\n100000\nAZ\n");
  TANKER("7", "Vessel", v(), t());
  EXPECT_NEAR(v().DISPL, 51982.0f * 1.0f, 6.0f);
  EXPECT_EQ(v().DRAFT, 0.0f);
  EXPECT_EQ(v().DWTONS, 0.0f);
  // The working set stays for the run: a later case change does not reach it.
  v().DWTONS = 1.0f;
  answers("s\n");
  TANKER("7", "Vessel", v(), t());
  EXPECT_FLOAT_EQ(v().DWTONS, 100000.0f / 0.44642857f);
}

// A number above 2 names no item: the page estimates again from its
// deadweight and draft and shows itself again, with the note above its
// prompt.  A zero deadweight makes no estimate on entry; the estimate the
// answer asks for meets it and asks whether to go on (here: abort).
TEST_F(VesselPages, TankerNumberAboveTwoEstimatesAgain) {
  v().DWTONS = 0.0f;
  v().DISPL = 5.0f;
  answers("13\nA\n\n");
  TANKER("7", "Vessel", v(), t());
  EXPECT_EQ(t().LBACK, 0);
  EXPECT_EQ(v().DISPL, 5.0f);
  const std::string s = screen();
  const std::size_t estimate = s.find(" ++> Requested deadweight is less than 2000 long tons.");
  ASSERT_NE(estimate, std::string::npos) << s;
  const std::size_t note = s.find(
      " ++> \"13\" is no item of the page: the values are estimated again from\n"
      "     items 1 and 2.\n");
  ASSERT_NE(note, std::string::npos) << s;
  EXPECT_GT(note, estimate);
  EXPECT_EQ(s.find(" ++> Requested deadweight", estimate + 1), std::string::npos);
}

// An answer the page cannot take as typed says what it does instead above
// the next prompt; characters past those read are said too.
TEST_F(VesselPages, TankerAnswersNotTakenSayWhy) {
  struct Case {
    const char* answer;
    int lback;
    const char* letters;  // CHARAY after the answer (preset "Q")
    const char* note;
  } const cases[] = {
      {"", 0, "Q", ""},
      {"2", 2, "Q", ""},
      {"AG,Q", -1, "AGQ", ""},
      {"vwxy", -1, "VWXY", ""},  // letters without a value: placed as nothing
      {"12", 12, "Q", " ++> \"12\" is no item of the page: the values are estimated again from items 1 and 2."},
      {" 2", 2, "Q", ""},
      {"1A", -1979, "Q", " ++> \"1A\" was not taken: not an item number (1 or 2) nor letters of the values."},
      {"-5", -1, "", " ++> \"-5\" was not taken: no letter of a value; nothing is replaced."},
      {"Z5", -1977, "Q", ""},
      {"1     7", 1, "Q", " ++> \"1     7\" was not read whole: only its first 6 characters count."},
      {"ABCDEFGHIJKLMNOPQRSTU", -1, "ABCDEFGHIJKLMNOPQRST",
       " ++> \"ABCDEFGHIJKLMNOPQRSTU\" was not read whole: only its first 20 characters count."},
  };
  for (const auto& c : cases) {
    answers(std::string(c.answer) + "\n");
    int lback = 99;
    std::string letters = "Q";
    ENTEST(lback, t().EDUNIT, 5, letters);
    EXPECT_EQ(lback, c.lback) << c.answer;
    EXPECT_EQ(letters, c.letters) << c.answer;
    EXPECT_EQ(qio::take_answer_note(), c.note) << c.answer;
  }
}

TEST_F(VesselPages, Page8PrintPassAndSpeedInKnots) {
  t().NUNTS = 1;
  v().PGYR = 60.0f;
  v().RGYR = 15.5f;
  v().YGYR = 61.0f;
  v().BILGR = 2.0f;
  v().LKEEL = 1;
  v().TKEEL = 80.0f;
  v().RKEEL = 0.5f;
  v().DKEEL = 9.0f;
  v().VFWD = 1.028f;
  v().VGLDIR = 90.0f;
  v().TRIMDG = 1.0f;
  v().AUXVSH = 1;
  t().LCOPY = 1;
  page8();
  const std::string g = golden("page8_print.txt");
  EXPECT_EQ(screen().substr(0, g.size()), g);
  EXPECT_EQ(t().LBACK, 0);
}

TEST_F(VesselPages, Page8ItemsByState) {
  answers("7\n10\n9\n2\n5\n?4\n\n?5\n\n\n");
  page8();
  EXPECT_FLOAT_EQ(v().VFWD, 3.374f);
  EXPECT_EQ(v().LKEEL, 1);
  EXPECT_EQ(t().LBACK, 0);
  const std::string s = screen();
  EXPECT_NE(s.find(" ++> Item Number 4\n ++> Sorry, no help for this item...\n"), std::string::npos);
  EXPECT_NE(s.find(" ++> Item Number 5\n     The bilge radius"), std::string::npos);
  EXPECT_NE(s.find(" 10) Global direction of vessel motion (degrees) ........      0.00"), std::string::npos);
  // Case type 16 hides trim and heel; the RAO item keeps number 13.
  clear_screen_text();
  t().SIMTYP = 16;
  answers("11\n13\n\n");
  page8();
  EXPECT_EQ(v().AUXVSH, 1);
  EXPECT_EQ(screen().find("Trim angle"), std::string::npos);
}

TEST_F(VesselPages, Page8SpeedInMetricKnots) {
  t().NUNTS = 1;
  answers("9\n2\n9\n\n\n");
  page8();
  EXPECT_FLOAT_EQ(v().VFWD, 1.028f);  // a blank answer keeps the stored speed
}

TEST_F(VesselPages, Page7HelpScreensByCaseType) {
  auto pauses = [&](int simtyp) {
    clear_screen_text();
    t().SIMTYP = simtyp;
    answers("?\n\n\n\n\n\n\n");
    page7();
    std::size_t n = 0;
    for (std::size_t at = screen().find("Press <RETURN>"); at != std::string::npos;
         at = screen().find("Press <RETURN>", at + 1))
      ++n;
    return n;
  };
  EXPECT_EQ(pauses(14), 5u);
  EXPECT_EQ(pauses(17), 4u);
  EXPECT_EQ(pauses(3), 4u);
}

TEST_F(VesselPages, Page9PrintPass) {
  v().LHVDMP = 1;
  v().HVDAMP = 5.0f;
  v().LPTPRD = 2;
  v().PITPRD = 25.0f;
  t().LCOPY = 1;
  page9();
  const std::string g = golden("page9_print.txt");
  EXPECT_EQ(screen().substr(0, g.size()), g);
}

TEST_F(VesselPages, Page9SwitchesAndHelp) {
  v().HVDAMP = 3.0f;
  answers("2\n?2\n1\n7.5\n?11\n\n?15\n1\n20\n\n");
  page9();
  EXPECT_EQ(v().LHVDMP, 0);
  EXPECT_EQ(v().HVDAMP, 7.5f);
  EXPECT_EQ(t().LBACK, 0);
  const std::string s = screen();
  EXPECT_NE(s.find("  1) Heave damping (percent of critical) ................     3.00\n Enter new value: "),
            std::string::npos);
  EXPECT_NE(s.find(" ++> Item Number 11\n\n     Pitch, roll and heave periods"), std::string::npos);
  // A disc-shaped vessel in case type 16 shows item 14 only; "?" shows three screens.
  clear_screen_text();
  t().SIMTYP = 16;
  v().VESTYP = 4;
  answers("13\n14\n?\n\n\n\n\n");
  page9();
  EXPECT_EQ(v().MORFBK, 0);
  EXPECT_EQ(v().CATFBK, 1);
  EXPECT_EQ(screen().find("Feedback mooring"), std::string::npos);
  EXPECT_NE(screen().find("\"OFFSETS\""), std::string::npos);
}

}  // namespace
