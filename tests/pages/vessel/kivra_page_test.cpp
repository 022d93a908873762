// Page 22: the time-domain options page, its first visit with the options
// file, its item rules and the item help.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "pages/vessel/kivra_help.h"
#include "pages/vessel/kivra_page.h"
#include "session/case_record.h"
#include "support/console_fixture.h"
#include "sysutl/answers.h"
#include "timedomain/td_options.h"
#include "timedomain/td_options_file.h"
#include "vexnal/units_labels.h"

namespace {

// Fixture for page 22. It builds on the console fixture and not on the page fixture, so it resets
// the case record, the option record and the page state itself, before and after each test.
class Page22 : public qtest::ConsoleTest {
 protected:
  void SetUp() override {
    ConsoleTest::SetUp();
    reset_case_record();
    reset_kivracom();
    reset_kivra_page();
    t().EDUNIT = 6;
    t().SIMTYP = 14;
    t().DURATN = 3.0f;
    t().NLIN = 45;
    t().NDYNEV = 3;
    // 45 line numbers are filled in although NDYNEV is 3, so that tests can raise the count to 39
    // or 45 and still find valid entries.
    for (int i = 0; i < 45; ++i) t().IDYNEV[i] = i + 1;
  }
  void TearDown() override {
    reset_case_record();
    reset_kivracom();
    reset_kivra_page();
    ConsoleTest::TearDown();
  }
  // The two accessors are static so that lambdas without a capture, such as the checks in
  // ItemRules, can call them.
  static TPCM& t() { return tpcm(); }
  static KIVRACOM_Record& k() { return kivracom(); }
  // The last argument is 2 for a run at the console; the server test passes 3 there.
  void page() { KivraOpts("22", t(), 6.8f, 0, 2); }
  std::size_t count(const std::string& piece) const {
    std::size_t n = 0;
    const std::string s = screen();
    // The search goes on one character after each hit, and the loop ends when find returns npos.
    for (std::size_t at = s.find(piece); at != std::string::npos; at = s.find(piece, at + 1)) ++n;
    return n;
  }
};

TEST_F(Page22, ItemOneAloneWhileNo) {
  answers("4\n\n\n");
  page();
  const std::string stars(20, '*');
  const std::string head = " " + stars + "  Page 22:  Time-Domain Options  " + stars + "\n\n" +
                           "  1) Prepare KivraDyne support files? ...................   No \n";
  EXPECT_EQ(screen().substr(0, head.size()), head);
  EXPECT_EQ(screen().find("  2) Restore"), std::string::npos);
  // 4 still reaches item 4 (shown with its value and asked) while item 1 is "No".
  EXPECT_NE(screen().find("  4) Time step for time history output (seconds) ........      0.00       \n Enter new value: "),
            std::string::npos)
      << screen();
  // While item 1 is "No", leaving the page must not write the options file.
  EXPECT_FALSE(std::filesystem::exists("KIVRADAT"));
  EXPECT_EQ(t().LBACK, 0);
}

TEST_F(Page22, FirstVisitCreatesTheFileFromDefaultsAndLeavingRewritesIt) {
  t().WriteAuxDatFiles() = 1;
  answers("4\n0.25\n\n");
  page();
  EXPECT_NE(screen().find("          >>> KIVRADAT not found; loading defaults <<<"), std::string::npos);
  // The default number of reported fairleads follows NDYNEV, which the set-up made 3.
  EXPECT_EQ(k().nFldReports(), 3);
  EXPECT_EQ(k().deltaT(), 0.25f);
  ASSERT_TRUE(std::filesystem::exists("KIVRADAT"));
  // The record is emptied first, so the values checked below can come from the file alone.
  reset_kivracom();
  int status = -1;
  std::string version;
  std::int32_t a[150], b[150];
  READ_TD_OPTS("KIVRADAT", status, a, b, version);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(k().deltaT(), 0.25f);
  // The duration is kept in seconds: 3.0 hours * 3600 = 10800.
  EXPECT_EQ(k().fullDuration(), 10800.0f);
}

TEST_F(Page22, ServerRunStopsWithoutTheFile) {
  t().WriteAuxDatFiles() = 1;
  // Without the file a server run ends the program, so the call goes through stop_status, which
  // hands back the stop code for the check.
  EXPECT_EQ(stop_status([&] { KivraOpts("22", t(), 6.8f, 0, 3); }), 1);
  EXPECT_NE(screen().find("\n >>> KIVRADAT not found; aborting...\n\n"), std::string::npos);
}

TEST_F(Page22, UnreadableFileIsKeptAsideAndDefaultsLoaded) {
  t().WriteAuxDatFiles() = 1;
  {
    // The inner block closes the stream, so the short file is complete on disk before the page
    // opens it.
    std::ofstream f("KIVRADAT");
    f << "header\nversion\n\t 60\t 32\t 52\n";
  }
  answers("\n");
  page();
  EXPECT_NE(screen().find(" |   >>> Incompatible KIVRADAT file found           |\n"), std::string::npos);
  EXPECT_NE(screen().find("The unreadable file was kept as KIVRADAT.bad."), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists("KIVRADAT.bad"));
  // The 0.5 is the default time step, which shows that nothing from the unreadable file was used.
  EXPECT_EQ(k().deltaT(), 0.5f);
  int status = -1;
  std::string version;
  std::int32_t a[150], b[150];
  READ_TD_OPTS("KIVRADAT", status, a, b, version);
  EXPECT_EQ(status, 0);  // rewritten whole when the page was left
}

TEST_F(Page22, TooManyDynamicLinesAlertOnTheFirstVisitOnly) {
  t().WriteAuxDatFiles() = 1;
  t().NDYNEV = 45;
  answers("\n");
  page();
  // Both the default and the current number are cut from 45 to the limit of 39.
  EXPECT_EQ(k().nFldReports_D(), 39);
  EXPECT_EQ(k().nFldReports(), 39);
  EXPECT_NE(screen().find(" >>> Alert: The Page 4 fairlead reporting number ( 45) was greater\n"
                          "            than that provisioned for time domain analysis ( 39);\n"
                          "            the time domain default has been reduced to  39.\n"),
            std::string::npos);
  clear_screen_text();
  // The state is not reset between the two calls, so this counts as a second visit and the alert
  // must stay away.
  answers("\n");
  page();
  EXPECT_EQ(screen().find(">>> Alert"), std::string::npos);
}

TEST_F(Page22, ItemRules) {
  t().WriteAuxDatFiles() = 1;
  t().LEGDRG = 1;
  struct Step {
    const char* answers;
    std::function<void()> check;
  };
  // The steps share one state and run in this order, so a step relies on those before it. Item 28
  // holds 60 at the limit of 39, and -1 brings back the default of 3. Item 47 keeps its number
  // within 1 to 999. Item 26 takes hours and stores seconds: 1.5 gives 5400, and -2 gives the
  // default of 10800. It asks nothing until item 25 has been switched.
  const Step steps[] = {
      {"31\n", [] { EXPECT_EQ(k().addDampIndex(), 5); }},
      {"36\n", [] { EXPECT_EQ(k().fasterButLessPrecise(), 0); }},  // hidden while emulating: no change
      {"31\n36\n", [] { EXPECT_EQ(k().addDampIndex(), 2); }},
      {"36\n", [] { EXPECT_EQ(k().addDampIndex(), 1); }},
      {"27\n28\n60\n", [] { EXPECT_EQ(k().nFldReports(), 39); }},
      {"28\n-1\n", [] { EXPECT_EQ(k().nFldReports(), 3); }},
      {"42\n", [] { EXPECT_TRUE(k().nFldReports() == 0 && k().overRideLinePicks() == 1 && tpcm().noMoor == 1); }},
      {"46\n47\n0\n", [] { EXPECT_EQ(k().squalProfiles(), 1); }},
      {"47\n1000\n", [] { EXPECT_EQ(k().squalProfiles(), 999); }},
      {"26\n", [] { EXPECT_EQ(k().fullDuration(), 10800.0f); }},  // hidden: nothing asked
      {"25\n26\n-2\n", [] { EXPECT_EQ(k().fullDuration(), 10800.0f); }},
      {"26\n1.5\n", [] { EXPECT_EQ(k().fullDuration(), 5400.0f); }},
      {"1\n", [] { EXPECT_EQ(tpcm().noMoor, 0); }},
  };
  for (const Step& s : steps) {
    // The added Return leaves the page after the step's own answers.
    answers(std::string(s.answers) + "\n");
    page();
    s.check();
    // Checked after each step, since none of these items may change this flag.
    EXPECT_EQ(tpcm().SupressSemiDragSpec(), 1);
  }
  // With 20 lines in the case the limit falls from 39 to 20, so the same answer of 60 is now held
  // at 20.
  t().NLIN = 20;
  // The last step switched item 1 off, so it is turned on again to bring back the items below it.
  t().WriteAuxDatFiles() = 1;
  answers("27\n27\n28\n60\n\n");  // 27 first clears the selection item 42 forced
  page();
  EXPECT_EQ(k().overRideLinePicks(), 1);
  EXPECT_EQ(k().nFldReports(), 20);
}

TEST_F(Page22, FairleadChoiceArrayTwentyOneOnTheFirstLineThenTwenty) {
  t().WriteAuxDatFiles() = 1;
  t().NDYNEV = 39;
  answers("27\n\n");
  page();
  // Builds the expected list. The first line holds 1 to 21, with one-digit numbers padded to the
  // same width. The second holds the remaining 18, 22 to 39, and opens with a comma because there
  // a comma stands before each number.
  std::string first = " " + std::string("  1"), second;
  for (int i = 2; i <= 21; ++i) first += "," + std::string(i < 10 ? "  " : " ") + std::to_string(i);
  for (int i = 22; i <= 39; ++i) second += ", " + std::to_string(i);
  EXPECT_NE(screen().find(" 28) Number of fairleads to report; max  39 " + std::string(13, '.') + "  39\n"
                          " 29) Modify fairlead selection\n\n >>> Active fairlead choice array: \n\n" +
                          first + "\n" + second + "\n\n 30) "),
            std::string::npos)
      << screen();
}

TEST_F(Page22, NoFairleadsGiveTwoEmptyListLinesThatReadBack) {
  // A case with no dynamic lines still has to give a file that can be read, which needs the two
  // list lines in place even when empty.
  std::int32_t none[150] = {};
  std::int32_t picks[150] = {}, defaults[150] = {};
  float hours = 0.0f, diameter = 0.0f;
  std::int32_t rebuild = 0, suppress = 0;
  LOAD_DEFAULT_OPTS(0, 0, none, picks, rebuild, suppress, 2.0f, diameter, hours);
  // The 0.75 differs from the default step of 0.5, so reading it back proves that it came from the
  // file.
  k().deltaT() = 0.75f;
  WRITE_TD_OPTS("KIVRADAT", 6.8f, 0, kKivraFileVersion, kKivraFileIncrement, 2.0f, 0, none, picks);
  const std::string file = qtest::slurp("KIVRADAT");
  // The duration is written in seconds, 2.0 hours giving 7200, followed by the fairlead count of
  // 0.
  EXPECT_NE(file.find("\t   7200.00\t  0\r\n"), std::string::npos);
  EXPECT_NE(file.find("\r\n\r\n\r\n\t 0.0000000E+00"), std::string::npos);  // lines 7 and 8 empty
  reset_kivracom();
  int status = -1;
  std::string version;
  READ_TD_OPTS("KIVRADAT", status, picks, defaults, version);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(k().nFldReports(), 0);
  EXPECT_EQ(k().deltaT(), 0.75f);
  EXPECT_EQ(k().fullDuration_D(), 7200.0f);
  // The program version passed as 6.8 is written as 6.80.00 in the header line.
  EXPECT_EQ(version.substr(0, 46), "KIVRADAT Ver [1.25.02];  Marvane Ver [6.80.00]");
}

TEST_F(Page22, HelpByIdentifierAndAllNotes) {
  std::int32_t numbers[101] = {};
  std::int32_t line = 1;
  answers("\n");
  KIVRA_HLP(6, 5, line, 0, numbers);
  EXPECT_NE(screen().find(" ++> Item Number 1\n\n     This option creates a special sub-directory"), std::string::npos);
  clear_screen_text();
  line = 26;
  answers("\n");
  KIVRA_HLP(6, 5, line, 21, numbers);
  EXPECT_NE(screen().find(" ++> Item Number 26\n\n ++> Sorry, no help for this line...\n\n"), std::string::npos);
  clear_screen_text();
  // An identifier of 0 asks for the whole set of notes, not a single one.
  line = 0;
  // Each of the 30 notes waits for a Return, so the script holds 30 empty lines.
  answers(std::string(30, '\n'));
  KIVRA_HLP(6, 5, line, 0, numbers);
  EXPECT_EQ(count("Press <RETURN> to continue"), 30u);
  // There are two more headings than pauses, so the number of headings cannot be taken from the
  // number of notes.
  EXPECT_EQ(count(" ++> Item Number  0"), 32u);
  // The notes in their order: 1 to 6, progress, debugging, seeds, line damping,
  // still-water damping, virtual mass, variability, drag, squalls, headings,
  // interpolation, duration, fairleads, sway-yaw, emulation, legacy, output,
  // support files, motion model, tolerances, free-floating, map, spin, batch.
  const char* openings[30] = {
      "This option creates a special sub-directory, ", "This item will reset all the values on the ",
      "The universe of Kivradyne's support files ", "The time step interval to use in the ",
      "The initial conditions (mooring centroid ", "It may become necessary to force rebuild *all* ",
      "This item will trigger a progress report ", "This item will trigger additional ",
      "The random seeding of stochastic forces across ", "System damping from wave-frequency line ",
      "There are circumstances when system damping ", "Rather than using Marvane internal estimates ",
      "The variability in both the wave drift and ", "For semisubmersibles, the computation of ",
      "Wind squalls and current eddies comprise ", "During development of Kivradyne, it was often ",
      "This option toggles between the two available ", "The storm duration specified elsewhere in the ",
      "The Lines selected for dynamic evaluation", "The industry-standard ", "Kivradyne has an ",
      "Kivradyne implements by default a closed form ", "This option is provided to help control ",
      "This debugging option will produce several supplemental", "Kivradyne's implementation of the governing ",
      "The default starting tolerances used by the ", "Under normal circumstances, Kivradyne is ",
      "The quasi-static mooring map can be laid out ", "This is a temporary flag, implemented to ",
      "Kivradyne supports a comprehensive and highly "};
  // Each search starts just past the last hit, so the loop proves the order of the notes and not
  // just that they are present.
  std::size_t at = 0;
  for (const char* o : openings) {
    const std::size_t next = screen().find(std::string("\n\n     ") + o, at);
    ASSERT_NE(next, std::string::npos) << o;
    at = next + 1;
  }
  // Server mode: no pauses.
  ASSERT_EQ(qio::open_unit(41, "Diagnostics.qrpt", qio::Form::Text, qio::Mode::Write), 0);
  clear_screen_text();
  // No answers are given: a pause would find nothing to read.
  answers("");
  // The identifier is passed as a variable, so it is set to 0 again before the second full
  // listing.
  line = 0;
  KIVRA_HLP(41, 5, line, 0, numbers);
  // The file is closed before it is read, so that the last note is in it.
  qio::close_unit(41);
  const std::string diag = qtest::slurp("Diagnostics.qrpt");
  EXPECT_EQ(diag.find("Press <RETURN>"), std::string::npos);
  EXPECT_NE(diag.find("     spinning about a fixed pylon."), std::string::npos);
}

TEST_F(Page22, PageHelpUsesTheOnScreenNumbers) {
  t().WriteAuxDatFiles() = 1;
  // ?2 and ?20 each take a Return to close the help. ?19 names an item that is not on the page, so
  // it has no pause to answer and the next line is read as a new selection.
  answers("?2\n\n?20\n\n?19\n?60\n\n");
  page();
  EXPECT_NE(screen().find(" ++> Item Number 2\n\n     This item will reset all the values on the "), std::string::npos);
  EXPECT_NE(screen().find(" ++> Item Number 20\n\n     Wind squalls and current eddies comprise"), std::string::npos);
  EXPECT_EQ(screen().find(" ++> Item Number 19"), std::string::npos);  // hidden: the page again
}

TEST_F(Page22, CodesOutsideTheirTablesShowIndexErrorUntilSelected) {
  t().WriteAuxDatFiles() = 1;
  // The first visit loads the defaults. It has to be over before the codes are changed below, or
  // it would overwrite them.
  answers("\n");
  page();
  k().initialCondition() = 7;
  k().batchDataSupress() = -2;
  clear_screen_text();
  answers("5\n\n37\nB\n\n");
  page();
  EXPECT_NE(screen().find("  5) Initial condition " + std::string(34, '.') + " Index error"), std::string::npos);
  EXPECT_NE(screen().find(" 37) Output " + std::string(45, '.') + " Index error"), std::string::npos);
  // Opening a sub-page and leaving it without a choice still replaces a code outside the table: 7
  // becomes 2 and -2 becomes 0, the latter with the line statistics switched on.
  EXPECT_EQ(k().initialCondition(), 2);
  EXPECT_EQ(k().batchDataSupress(), 0);
  EXPECT_EQ(k().saveWFLineStats(), 1);
}

TEST_F(Page22, LeavingTheOutputChoiceWithoutAChoiceChangesNothing) {
  t().WriteAuxDatFiles() = 1;
  answers("37\n\n37\nB\n\n");  // defaults from a missing file: "Everything", WF line statistics off
  page();
  EXPECT_EQ(k().batchDataSupress(), 0);
  // With a valid code at the start the same way out leaves both values alone, so the statistics
  // stay off.
  EXPECT_EQ(k().saveWFLineStats(), 0);
}

TEST_F(Page22, SubPagesOfInitialConditionAndOutput) {
  t().WriteAuxDatFiles() = 1;
  // 9 is no choice of the three: the screen again, with a note; 3 opens both
  // one-row editors.  Output choice 7 is none of the four either.
  answers("5\n9\n3\n1\n10,20,30\n\n1\n0.5,0.25,2\n\n37\n7\n4\n37\n1\n\n");
  page();
  EXPECT_EQ(count(" ++> \"9\" is no choice of this menu: the menu is shown again.\n"), 1u);
  EXPECT_EQ(count(" ++> \"7\" is no choice of this menu: the menu is shown again.\n"), 1u);
  // The stored code is one less than the choice: 3 gives 2.
  EXPECT_EQ(k().initialCondition(), 2);
  // The first row gives the position 10, 20, 30 and the second the velocities, whose third value
  // is 2.
  EXPECT_EQ(k().initX(), 10.0f);
  EXPECT_EQ(k().initZ(), 30.0f);
  EXPECT_EQ(k().initVz(), 2.0f);
  // Output is chosen twice, 4 and then 1. The last choice counts and stores code 0 with the line
  // statistics on.
  EXPECT_EQ(k().batchDataSupress(), 0);
  EXPECT_EQ(k().saveWFLineStats(), 1);
  EXPECT_NE(screen().find("     Inital global position (Gx,Gy,Yaw):      10.00     20.00     30.00\n"), std::string::npos);
}

// The help answer on either sub-page shows its help, waits for RETURN and
// shows the sub-page again; the choice made then counts.
TEST_F(Page22, HelpOnTheSubPagesShowsItsLinesAndAsksAgain) {
  t().WriteAuxDatFiles() = 1;
  answers("5\n?\n\n2\n37\n?\n\n3\n\n");
  page();
  // The title is printed once before the help and once when the sub-page comes back.
  EXPECT_EQ(count(" +++   Initial Condition Specification  +++\n"), 2u);
  EXPECT_EQ(count(" +++   Output Control Options  +++\n"), 2u);
  const std::string unit = [] {
    // The unit label is filled with blanks at the end, while the help text has the bracket right
    // behind it, so the blanks are cut off. The index follows NUNTS, so the check fits either unit
    // system.
    std::string u = UNITS(7 + tpcm().NUNTS);
    return u.erase(u.find_last_not_of(' ') + 1);
  }();
  EXPECT_NE(screen().find("\n Initial global mooring centroid location relative to quiescent equilibrium (" + unit +
                          "),\n plus vessel initial orientation (degrees)\n"),
            std::string::npos)
      << screen();
  EXPECT_EQ(count("\n Get help on the parent page (\"Time-Domain Options\") for more detail.\n"), 1u);
  // The 2 given after the help is read as a choice and stored as 1; on the output page 3 is stored
  // as 2 in the same way.
  EXPECT_EQ(k().initialCondition(), 1);
  EXPECT_EQ(k().batchDataSupress(), 2);
  EXPECT_EQ(k().saveWFLineStats(), 0);
}

}  // namespace
