// The More output options page and its square-law notes SMO3HP.
#include <gtest/gtest.h>

#include <string>

#include "pages/vessel/page_fixture.h"
#include "pages/vessel/semot2.h"
#include "sysutl/answers.h"

namespace {

// Runs the More output options page (SEMOT2) and its square-law notes (SMO3HP) on scripted
// answers. The tests check the stored options, the text shown and how often it appears. LBACK
// tells how the page was left: 0 after a plain Return, 11 after selection 11.
class MoreOutput : public qtest::PageTest {
 protected:
  // Searches on from one character past each hit, over everything printed since the screen text
  // was last cleared.
  std::size_t count(const std::string& piece) const {
    std::size_t n = 0;
    const std::string s = screen();
    for (std::size_t at = s.find(piece); at != std::string::npos; at = s.find(piece, at + 1)) ++n;
    return n;
  }
};

TEST_F(MoreOutput, SquareLawChoiceScreen) {
  t().SQLFRC = 0;
  // 7 is no choice: the screen again with a note, then 3; B and 0 keep the
  // treatment; "?2" shows note 2 and the screen again.
  answers("4\n7\n3\n4\nB\n4\n?2\n\n0\n8\n11\n");
  SEMOT2("21");
  EXPECT_EQ(count(" ++> \"7\" is no choice of this menu: the menu is shown again.\n"), 1u);
  // The menu counts from 1 and SQLFRC from 0, so choice 3 is stored as 2, and neither B nor 0
  // changes it afterwards.
  EXPECT_EQ(t().SQLFRC, 2);
  EXPECT_EQ(t().LBACK, 11);
  EXPECT_NE(screen().find(" 1) <<Resonant damping ONLY, no square-law driving forces>>\n\n"
                          " 2) <<Full square-law driving force calculation at all wave periods>>\n\n"
                          " 3) <<Resonant damping PLUS square-law driving forces on fixed vessel>>\n\n"),
            std::string::npos);
  EXPECT_NE(screen().find(" ++> Item Number   2\n\n     Full square-law calculation"), std::string::npos);
}

TEST_F(MoreOutput, HiddenItemsStillWorkAndDeviceScreen) {
  t().IUNIT = 99;
  t().EDUNIT = 6;
  // Item 9 is opened three times with choices 2, 3 and 1; the last returns output to the console,
  // which is why IUNIT ends equal to EDUNIT.
  answers("3\n7\n1234.5\n9\n2\n9\n3\n9\n1\n10\n\n");
  SEMOT2("21");
  EXPECT_EQ(t().ALLRAO, 1);
  EXPECT_EQ(t().TLP_TENSION, 1234.5f);
  EXPECT_EQ(t().IUNIT, 6);
  EXPECT_EQ(t().NBUG0, 1);
  EXPECT_EQ(t().LBACK, 0);
  EXPECT_NE(screen().find("  9) Output goes to Disk, on logged drive"), std::string::npos);
  EXPECT_NE(screen().find("  9) Output goes to Console"), std::string::npos);
  EXPECT_NE(screen().find(" 10) Debug option is on"), std::string::npos);
}

TEST_F(MoreOutput, StoredTreatmentOutsideTheTableAndNamedDrive) {
  t().SQLFRC = 5;
  t().IUNIT = 1;
  // The drive number counts letters from A, so 3 prints as drive C.
  t().IDRIVE = 3;
  t().NUNTS = 1;
  t().LPHANTOM_WGHT = 1;
  t().LCOPY = 1;
  SEMOT2("21");
  EXPECT_NE(screen().find("\n      Index error\n"), std::string::npos);
  EXPECT_NE(screen().find("  9) Output goes to Disk, on drive C\n"), std::string::npos);
  // Selecting item 4 brings the treatment into the table, whatever is answered.
  t().LCOPY = 0;
  answers("4\n\n\n");
  SEMOT2("21");
  // The stored 5 is brought down to 2, the last valid treatment, though the answer was empty.
  EXPECT_EQ(t().SQLFRC, 2);
  EXPECT_NE(screen().find(".      0.00 metric tons\n"), std::string::npos);
}

TEST_F(MoreOutput, Smo3hpNotes) {
  std::int32_t line = 0;
  answers("\n\n\n");
  SMO3HP(6, 5, line);
  // One pause for each of the three notes, under a single title.
  EXPECT_EQ(count("Press <RETURN> to continue"), 3u);
  EXPECT_EQ(count("****  Output Definition Notes  ****"), 1u);
  EXPECT_NE(screen().find("                     ****  Output Definition Notes  ****\n\n ++> Item Number  1\n\n"
                          "     Resonant damping only"),
            std::string::npos);
  clear_screen_text();
  line = 4;
  answers("\n");
  SMO3HP(6, 5, line);
  EXPECT_NE(screen().find(" ++> Item Number   4\n\n ++> Sorry, no help for this line...\n\n"), std::string::npos);
}

TEST_F(MoreOutput, PageHelpOnFourScreens) {
  answers("?\n\n\n\n\n?9\n\n?7\n\n\n");
  SEMOT2("21");
  // The full help pauses four times, and ?9 and ?7 once each.
  EXPECT_EQ(count("Press <RETURN> to continue"), 6u);
  EXPECT_NE(screen().find(" ++> Item Numbers 1, 2\n"), std::string::npos);
  EXPECT_NE(screen().find(" ++> Item Number  6,7\n"), std::string::npos);
  EXPECT_NE(screen().find(" ++> Item Number   9\n\n ++> Sorry"), std::string::npos);
  EXPECT_NE(screen().find(" ++> Item Number   7\n\n     The phantom weight"), std::string::npos);
}

}  // namespace
