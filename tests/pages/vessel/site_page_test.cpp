// Page 1 driven by scripted answers.
#include <gtest/gtest.h>

#include <string>

#include "pages/vessel/page_fixture.h"
#include "pages/vessel/site_page.h"
#include "session/case_record.h"

namespace {

// Runs page 1 (STATIC) on scripted answers and checks the identification lines, units, depth,
// density and the code left in LBACK. SetUp fills the record in English units before each test,
// and later calls of STATIC within a test go on from what the earlier ones stored. Unit changes
// come in two kinds, labels only or the whole case, and the tests tell them apart by whether the
// depth changes.
class SitePage : public qtest::PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    qrec::set_text(t().CID1, "First line");
    // The page shows 72 of the 80 characters. The text in the last eight makes it visible if an
    // edit overwrites them.
    qrec::set_text(t().CID2, std::string(72, ' ') + "TAILTAIL");
    t().NUNTS = 0;
    t().DEPTH = 1000.0f;
    t().DWATR = 64.0f;
  }
  // The text is stored as 20 groups of 4 characters without a terminator, so the length 80 must be
  // given.
  std::string cid(const char (&c)[20][4]) { return std::string(&c[0][0], 80); }
};

const std::string kPrompt = " \n Enter number of selection (\"H\" for help): ";

std::string page_text(const std::string& id1, const std::string& id2, const std::string& units,
                      const std::string& depth, const std::string& density) {
  return qtest::lines({std::string(19, ' ') + " ****  Page 1: Site conditions  ****", "", "", "",
                       "     Two-line Identification for this simulation:", "", " 1) [" + id1 + "]",
                       " 2) [" + id2 + "]", " ", units, "", depth, density});
}

TEST_F(SitePage, PrintPassWritesThePageOnce) {
  t().LCOPY = 2;
  STATIC();
  EXPECT_EQ(t().LBACK, 0);
  // LCOPY is above zero, so the page prints without reading answers and counts itself, from 2 to
  // 3.
  EXPECT_EQ(t().LCOPY, 3);
  const std::string id1 = "First line" + std::string(62, ' ');
  EXPECT_EQ(screen().substr(0, 446), page_text(id1, std::string(72, ' '), " 3) Units of measure: English",
                                " 4) Site water depth:         1000.00 feet           ",
                                " 5) Water density:              64.00 lbs/cubic foot "));
}

TEST_F(SitePage, IdentificationLinesKeepTheirLastEightCharacters) {
  answers("2\nX\n1\n\n\n");
  STATIC();
  EXPECT_EQ(t().LBACK, 0);
  EXPECT_EQ(cid(t().CID2), "X" + std::string(71, ' ') + "TAILTAIL");
  EXPECT_EQ(cid(t().CID1).substr(0, 10), "First line");
  EXPECT_NE(screen().find(" 2) [" + std::string(72, ' ') + "]\n 2) :"), std::string::npos);
}

TEST_F(SitePage, DensityPresetsAndLabelOnlyConversion) {
  // Labels-only conversion to metric, then the seawater and freshwater presets.
  answers("3\n1\n5\n1\nB\n");
  STATIC();
  EXPECT_EQ(t().LBACK, -1);
  EXPECT_EQ(t().NUNTS, 1);
  EXPECT_FLOAT_EQ(t().DWATR, 1025.184f);
  EXPECT_NE(screen().find(" 5) Water density:            1025.18 kgw/cubic meter"), std::string::npos);
  answers("5\n2\n3\n1\n\n");
  STATIC();
  EXPECT_EQ(t().NUNTS, 0);
  // The freshwater preset was set in metric, and going back to English divides it by 16.0185,
  // giving about 62.44. The density is converted even by the labels-only choice, while the depth
  // stays at 1000.
  EXPECT_FLOAT_EQ(t().DWATR, 1000.195f / 16.0185f);
  EXPECT_EQ(t().DEPTH, 1000.0f);
  EXPECT_NE(screen().find(" 2) Convert ALL data values and units labels to metric  units"), std::string::npos);
}

TEST_F(SitePage, WholeCaseConversionAskedAndAborted) {
  t().WNDTYP = 6;
  // A abandons the first conversion; the second is confirmed by an empty line. Had both run, the
  // units would be back to English.
  answers("3\n2\nA\n3\n2\n\n\n");
  STATIC();
  EXPECT_EQ(t().NUNTS, 1);
  EXPECT_FLOAT_EQ(t().DEPTH, 304.8f);
  // Slightly below the 1025.184 of the seawater preset, so exact comparison between the two routes
  // would fail.
  EXPECT_FLOAT_EQ(t().DWATR, 1025.1819f);
  EXPECT_EQ(t().LBACK, 0);
  EXPECT_NE(screen().find("                >>> Warning <<<"), std::string::npos);
  EXPECT_NE(screen().find("     >>> NOTE:"), std::string::npos);
}

TEST_F(SitePage, LeavingCodesAndHelp) {
  struct Case {
    const char* script;
    int lback;
  };
  // 7 is no item: the page stays and says so; Return then leaves.
  for (const Case& c : {Case{"\n", 0}, Case{"7\n\n", 0}, Case{"B\n", -1}, Case{"?4\n\n\n", 0}, Case{"4\n250\nF\n", -1980}}) {
    answers(c.script);
    STATIC();
    EXPECT_EQ(t().LBACK, c.lback) << c.script;
  }
  EXPECT_EQ(t().DEPTH, 250.0f);
  EXPECT_NE(screen().find(" ++> Item Number   4\n\n ++> Sorry, no help for this line..."), std::string::npos);
  EXPECT_NE(screen().find(" ++> \"7\" is no item of this page: the page is shown again.\n Enter number of selection"),
            std::string::npos);
}

// A letter at a sub-page leaves it without a choice; a number past its
// choices keeps it, with a note; a jump leaves the page for the page it names.
TEST_F(SitePage, NavigationAtSubPagesOnlyRedraws) {
  // B and L only close the sub-page here; the final Return leaves page 1, so LBACK is 0 and not
  // the -1 of B on the page itself.
  answers("3\nB\n5\nL\n\n");
  STATIC();
  EXPECT_EQ(t().LBACK, 0);
  EXPECT_EQ(t().NUNTS, 0);
  EXPECT_EQ(t().DWATR, 64.0f);
  clear_screen_text();
  answers("3\n9\n\n5\n4\n\n\n");
  STATIC();
  EXPECT_EQ(t().LBACK, 0);
  EXPECT_EQ(t().NUNTS, 0);
  EXPECT_EQ(t().DWATR, 64.0f);
  EXPECT_NE(screen().find(" ++> \"9\" is no choice of this menu: the menu is shown again.\n"), std::string::npos);
  EXPECT_NE(screen().find(" ++> \"4\" is no choice of this menu: the menu is shown again.\n"), std::string::npos);
  for (const char* sub : {"3", "5"}) {
    // Cleared for each sub-page, so that the 18 must come from the jump just made and not from the
    // one before.
    t().IPAG = 0;
    answers(std::string(sub) + "\nJ18\n");
    STATIC();
    EXPECT_EQ(t().LBACK, kNavJump) << sub;
    EXPECT_EQ(t().IPAG, 18) << sub;
  }
}

}  // namespace
