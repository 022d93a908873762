// Item lines, headers and unit labels of the vessel pages.
#include <gtest/gtest.h>

#include <string>

#include "pages/vessel/page_fixture.h"
#include "pages/vessel/page_lines.h"
#include "session/prerun_checks.h"

namespace {

using qtest::PageTest;

// Checks the text that the line builders of the vessel pages return or print: leader dots, unit
// labels, item lines, page headers and the warning pause. The first two tests compare returned
// strings and need no console. The PageLineOutput tests print to unit 6 and compare the captured
// screen, so they run on the case record and console that PageTest resets. Item numbers and
// warning counters are passed as variables, and the tests check them after the calls.
std::string cut57(const std::string& s) { return s.substr(0, 57); }

TEST(PageLines, LeaderLengthsAgainstLabelLength) {
  const std::string l51(51, 'x'), l52(52, 'y'), l60(60, 'z');
  // The number takes 5 columns, so 51 characters and one blank fill the 57 exactly; at 52 the
  // blank is gone, and longer labels are cut to 52.
  EXPECT_EQ(cut57(EDLNOT(7, l51, 57)), "  7) " + l51 + " ");
  EXPECT_EQ(cut57(EDLNOT(7, l52, 57)), "  7) " + l52);
  EXPECT_EQ(cut57(EDLNOT(12, l60, 57)), " 12) " + l60.substr(0, 52));
  // One character: one blank and 50 dots, the last cut by the 57 columns.
  const std::string one = EDLNOT(3, "A", 57);
  EXPECT_EQ(one.size(), 79u);
  EXPECT_EQ(one.substr(0, 58), "  3) A  " + std::string(50, '.'));
  // The number, 37 characters and a blank make 43 columns, which leaves 14 dots up to column 57.
  EXPECT_EQ(cut57(EDLNOT(3, "Longitudinal metacentric height (KML)", 57)),
            "  3) Longitudinal metacentric height (KML) " + std::string(14, '.'));
  EXPECT_EQ(EDLNOT(3, "Longitudinal metacentric height (KML)", 57).substr(57, 1), ".");
  // The number field holds two digits, so 100 shows as stars.
  EXPECT_EQ(EDLNOT(100, "A", 57).substr(0, 4), " **)");
}

TEST(PageLines, UnitLabels) {
  EXPECT_EQ(EUNIT(0), "k.lbs      ");
  EXPECT_EQ(EUNIT(20), "m^2        ");
  // Index 21 is a valid blank label; the error text starts at 22.
  EXPECT_EQ(EUNIT(21), std::string(11, ' '));
  EXPECT_EQ(EUNIT(22), "Index Error");
  EXPECT_EQ(EUNIT(-1), "Index Error");
  EXPECT_EQ(EUNIT(12), "kgw/m^3    ");
}

class PageLineOutput : public PageTest {};

TEST_F(PageLineOutput, ItemLinesAdvanceTheCounter) {
  int I = 1;
  OUTCFU(I, "Vessel displacement", 51982.4f, "(A57,F11.2,1X,A6)", 0, 6, 57);
  OUTCFU(I, "Vessel water plane area", 83292.0f, "(A57,F11.2,1X,A6)", 20, 6, 57);
  OUTCC0(I, "Is there a bilge keel", "Yes", "(A57,3X,A3)", 6, 57);
  OUTCF0(I, "Heave period (sec)", 12.5f, "(A57,F9.2)", 6, 57);
  OUTCI0(I, "Count", 7, "(A57,1X,I3)", 6, 57);
  OUTTXT(I, "Help for Tanker-Type Physical Characteristics", 6);
  // Six item lines, of any kind, move the counter from 1 to 7.
  EXPECT_EQ(I, 7);
  EXPECT_EQ(screen(),
            qtest::lines({"  1) Vessel displacement " + std::string(32, '.') + "   51982.40 k.lbs ",
                          "  2) Vessel water plane area " + std::string(28, '.') + "   83292.00 m^2   ",
                          "  3) Is there a bilge keel " + std::string(30, '.') + "   Yes",
                          "  4) Heave period (sec) " + std::string(33, '.') + "    12.50",
                          "  5) Count " + std::string(46, '.') + "   7",
                          "  6) Help for Tanker-Type Physical Characteristics"}));
}

TEST_F(PageLineOutput, HeadersFrameTheTitleWithStars) {
  PAGHDR("7", "Vessel", " Hydrostatic Characteristics", 74, 6, 0);
  // This title with its blanks takes 51 of the 74 columns; the odd remainder of 23 gives 11 stars
  // on each side.
  PAGHDR("8", "Vessel", " Gyradii and Bilge Specifications", 74, 6, 1);
  PAGHDR("9", "Vessel", " A title long enough to leave no room for any stars!!!!", 74, 6, 1);
  EXPECT_EQ(screen(), qtest::lines({" " + std::string(14, '*') + "  Page 7: Vessel Hydrostatic Characteristics  " +
                                        std::string(14, '*'),
                                    "",
                                    " " + std::string(11, '*') + "  Page 8: Vessel Gyradii and Bilge Specifications  " +
                                        std::string(11, '*'),
                                    "",
                                    "    Page 9: Vessel A title long enough to leave no room for any stars!!!!   ",
                                    ""}));
}

TEST_F(PageLineOutput, WarningCounterPausesOnlyWhenBothKindsOccurred) {
  int WARNEM = 7, FWARN = 0;
  // The counter to raise is also one of the two totals. It goes from 7 to 8, yet nothing pauses
  // because FWARN is 0.
  WRNINC(WARNEM, WARNEM, FWARN, 6, 5, 7);
  EXPECT_EQ(WARNEM, 8);
  EXPECT_EQ(screen(), "");
  WARNEM = 3;
  FWARN = 4;
  answers("\n");
  WRNINC(FWARN, WARNEM, FWARN, 6, 5, 7);
  EXPECT_EQ(FWARN, 5);
  EXPECT_NE(screen().find("Press <RETURN> to continue: "), std::string::npos);
}

}  // namespace
