// Page 6: the low-frequency dynamics selection, its exit check and its help.
#include <gtest/gtest.h>

#include <string>

#include "pages/vessel/page_fixture.h"
#include "pages/vessel/quasck.h"
#include "sysutl/answers.h"

namespace {

// Runs page 6 with scripted answers and checks both the screen text and the damping settings left
// in the case record. A test sets the record, queues its answers, calls page() and then reads the
// record and the screen. The answers must be queued first, since the page reads them while it
// runs. The damping modes and their percentages are separate fields, so switching a mode off does
// not erase its value.
class Page6 : public qtest::PageTest {
 protected:
  // Passes the fields of the shared record itself, so what the page changes can be read back
  // through t().
  void page() {
    TPCM& s = t();
    QUASCK(s.LBACK, s.LQUAS(), s.EDUNIT, 5, s.IPAG, s.IBATCH, s.LCOPY, "6", s.LSGLFD(), s.LSWLFD(), s.LYWLFD(),
           s.SGLFDP(), s.SWLFDP(), s.YWLFDP());
  }
  // Surge and yaw are user-specified and sway is computed, so the sample screen has items 3 and 7
  // but skips item 5.
  void sample_case() {
    t().LQUAS() = 1;
    t().LSGLFD() = 1;
    t().SGLFDP() = 5.0f;
    t().LSWLFD() = 0;
    t().LYWLFD() = 1;
    t().YWLFDP() = 3.25f;
  }
};

const std::string kSample = qtest::lines({
    "            ****  Page 6: Low-frequency dynamics selection  ****",
    "",
    "",
    "  1) Calculate low-frequency dynamics: ............. Yes",
    "",
    "  2) Low-frequency surge damping is ................  User-specified",
    "  3) Surge damping (percent of critical) ...........      5.00",
    "  4) Low-frequency sway  damping is ................  Computed      ",
    "  6) Low-frequency  yaw  damping is ................  User-specified",
    "  7) Yaw damping (percent of critical) .............      3.25",
});

TEST_F(Page6, PrintModeWritesTheSampleScreen) {
  sample_case();
  t().LCOPY = 1;
  page();
  EXPECT_EQ(t().LBACK, 0);
  EXPECT_EQ(t().LCOPY, 2);  // even: the page rule adds three empty lines
  EXPECT_EQ(screen(), kSample + "\n\n\n");
}

TEST_F(Page6, PromptAfterTheSampleScreenAndReturnLeavesForward) {
  sample_case();
  answers("\n");
  page();
  EXPECT_EQ(t().LBACK, 0);
  // With LCOPY not set the same screen is followed by the prompt, and the empty answer leaves the
  // page with LBACK 0.
  EXPECT_EQ(screen(), kSample + " \n Enter number of selection (\"H\" for help): ");
}

TEST_F(Page6, ExitCheckRefusesEveryWayOutWhileADampingInUseIsNotPositive) {
  // Sway user-specified at 0: each of B, F, L, S, E, J3, H and Return is refused.
  t().LQUAS() = 1;
  t().LSWLFD() = 1;
  t().SWLFDP() = 0.0f;
  // The blank line after a refused selection only ends its pause; taken as a Return selection it
  // would add to the eight refusals. The final 4 turns sway back to computed, after which S is
  // accepted.
  answers("B\n\nF\n\nL\n\nS\n\nE\n\nJ3\n\nH\n\n\n\n\n4\nS\n");  // H pauses after its summary
  page();
  EXPECT_EQ(t().LBACK, kNavSkip);
  EXPECT_EQ(t().LSWLFD(), 0);
  EXPECT_EQ(t().SWLFDP(), 0.0f);  // the value stays stored
  std::size_t refusals = 0;
  for (std::size_t at = screen().find(" >>> User-specified damping must be positive definite.");
       at != std::string::npos; at = screen().find(" >>> User-specified damping must be positive definite.", at + 1)) {
    ++refusals;
  }
  EXPECT_EQ(refusals, 8u);
}

TEST_F(Page6, NegativeValueOfAHiddenModeBlocksToo_AndLowFrequencyOffLetsGo) {
  t().LQUAS() = 1;
  t().LYWLFD() = 1;
  t().YWLFDP() = -1.0f;
  // Return is refused because of the -1, the blank line ends the pause, 1 switches low-frequency
  // dynamics off, and the same Return now leaves with the -1 still stored.
  answers("\n\n1\n\n");
  page();
  EXPECT_EQ(t().LQUAS(), 0);
  EXPECT_EQ(t().LBACK, 0);
  EXPECT_EQ(t().YWLFDP(), -1.0f);
}

TEST_F(Page6, SwitchingAModeAsksForItsValueAtOnce) {
  t().LQUAS() = 1;
  t().SWLFDP() = 2.5f;
  // The first 4 asks for the damping at once, showing the old 2.50, and takes 7.5; the second 4
  // switches back without asking.
  answers("4\n7.5\n4\n8\n\n");
  page();
  EXPECT_EQ(t().LSWLFD(), 0);          // switched on, then off again
  EXPECT_EQ(t().SWLFDP(), 7.5f);       // the value entered stays
  EXPECT_NE(screen().find("  5) Sway damping (percent of critical) ............      2.50\n Enter new value: "),
            std::string::npos);
}

TEST_F(Page6, HiddenItemsStillWork) {
  t().LQUAS() = 0;
  answers("2\n6\n\n");
  page();
  EXPECT_EQ(t().LSGLFD(), 1);
  EXPECT_EQ(t().SGLFDP(), 6.0f);
  // Item 1 has a small "low-frequency", so this capitalized text finds only the hidden mode lines.
  EXPECT_EQ(screen().find(") Low-frequency"), std::string::npos);
}

TEST_F(Page6, HelpScreens) {
  answers("?\n\n?9\n\n?4\n\n\n");
  page();
  const std::string s = screen();
  EXPECT_NE(s.find(qtest::lines({"                 ****  Low-Frequency Dynamics Notes  ****", "",
                                 " ++> Item Number  1", "",
                                 "     If this item is \"No\", Low-Frequency and wave-frequency",
                                 "     dynamics calculations will not be carried out.  Only",
                                 "     system statics output will be produced.", "", " ++> Item Numbers 2+", "",
                                 "     Damping of low-frequency normal mode oscillations in the moored"})),
            std::string::npos);
  EXPECT_NE(s.find(qtest::lines({"", " ++> Item Number   9", "", " ++> Sorry, no help for this line...", ""})),
            std::string::npos);
  // Items from 2 on share one damping note, shown here under the number asked for.
  EXPECT_NE(s.find(" ++> Item Number   4\n\n     Damping of low-frequency"), std::string::npos);
  EXPECT_NE(s.find("     influenced by environmental changes.\n"), std::string::npos);
}

}  // namespace
