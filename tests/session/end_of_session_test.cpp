// The End of Session menu: what each answer leaves for the final page and the
// sequencer, the lines shown by case type, the resumption after an echo
// replay, and the help screens.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "session/end_of_session.h"
#include "support/console_fixture.h"
#include "support/refused_locks.h"
#include "sysutl/directory_lock.h"
#include "sysutl/files.h"
#include "sysutl/units.h"

namespace {

struct MenuCall {
  int creatr = 14;
  int warnem = 0;
  int fwarn = 0;
  int lback = 0;
  int lcopy = 0;
  int edunit = 6;
  int untsav = 0;
  int ipag = 0;
  int aux = 0;
  int lretrn = -7;
};

class EndOfSessionTest : public qtest::ConsoleTest {
 protected:
  void SetUp() override {
    ConsoleTest::SetUp();
    reset_end_of_session_menu();
  }
  void TearDown() override {
    reset_end_of_session_menu();
    set_wave_report(nullptr);
    ConsoleTest::TearDown();
  }
  MenuCall call(const std::string& script, MenuCall c = {}) {
    answers(script);
    FINTOP("23", c.creatr, c.lretrn, "TLPIN.qrpt", "Quelmar", c.ipag, c.lcopy, c.edunit, c.untsav, c.lback, c.warnem,
           c.fwarn, 5, c.aux);
    return c;
  }
  std::size_t menus() const {
    std::size_t n = 0;
    const std::string s = screen(), mark = "****  Page 23: End of Session  ****";
    for (std::size_t at = s.find(mark); at != std::string::npos; at = s.find(mark, at + 1)) ++n;
    return n;
  }
};

struct AnswerCase {
  const char* name;
  const char* script;
  int warnem, fwarn;
  int lback, lretrn;
  std::size_t menus;
};

const AnswerCase kAnswers[] = {
    {"SaveAndExit", "1\n", 0, 0, -2, 1, 1},
    {"LeaveWithoutSaving", "2\n", 0, 0, 101, 1, 1},
    {"ExecuteRunsTheChecks", "3\n", 0, 0, -1983, 0, 1},
    {"ExecuteWithWarningsProceeds", "3\n", 2, 0, -1983, 1, 1},
    {"ExecuteWithFatalWarningsChecksAgain", "3\n", 2, 1, -1983, 0, 1},
    {"ExecuteLetterIsItem3", "E\n", 1, 0, -1983, 1, 1},
    {"ReturnReviewsTheData", "\n", 0, 0, 0, 1, 1},
    {"BackCode", "B\n", 0, 0, -1, 1, 1},
    {"FirstPageCode", "F\n", 0, 0, -1980, 1, 1},
    // The letters of the list editors end nothing: the menu again.
    {"CopyLetterShowsTheMenuAgain", "C\n2\n", 0, 0, 101, 1, 2},
    {"ExchangeLetterShowsTheMenuAgain", "x\nm\nD\nI\n1\n", 0, 0, -2, 1, 5},
    {"ItemsNotOfferedShowTheMenuAgain", "9\n10\n11\n2\n", 0, 0, 101, 1, 4},
    {"RedisplayShowsTheSummaryAndIsPassedOn", "H\n\n", 0, 0, -1979, 1, 1},
};

class MenuAnswerTest : public EndOfSessionTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(MenuAnswerTest, LeavesItsCodes) {
  const AnswerCase& a = GetParam();
  MenuCall c;
  c.warnem = a.warnem;
  c.fwarn = a.fwarn;
  c = call(a.script, c);
  EXPECT_EQ(c.lback, a.lback);
  EXPECT_EQ(c.lretrn, a.lretrn);
  EXPECT_EQ(menus(), a.menus);
}

INSTANTIATE_TEST_SUITE_P(Answers, MenuAnswerTest, ::testing::ValuesIn(kAnswers),
                         [](const ::testing::TestParamInfo<AnswerCase>& i) { return std::string(i.param.name); });

TEST_F(EndOfSessionTest, AListEditorLetterSaysItIsNoChoiceAboveTheNextPrompt) {
  MenuCall c = call("C\n2\n");
  EXPECT_EQ(c.lback, 101);
  const std::string note =
      " ++> \"C\" is no choice of this menu: nothing was saved; the menu is shown again.\n"
      " Enter number of selection (\"H\" for help): ";
  EXPECT_EQ(screen().substr(screen().size() - note.size()), note);
}

TEST_F(EndOfSessionTest, JumpLeavesItsPageInIpag) {
  MenuCall c = call("J5\n");
  EXPECT_EQ(c.lback, -1984);
  EXPECT_EQ(c.ipag, 5);
}

TEST_F(EndOfSessionTest, MenuLinesOfThisCaseType) {
  call("2\n");
  const std::string expected =
      "                   ****  Page 23: End of Session  ****\n"
      "\n"
      "\n"
      " 1) Exit to operating system and update data file\n"
      " 2) Exit to operating system WITHOUT updating data file\n"
      "\n"
      " 3) Execute simulation in interactive mode\n"
      " 4) Execute simulation in silent mode\n"
      "\n"
      " 5) Produce diskfile of input data\n"
      " 6) Produce \"WAVEOUT\" file containing regular wave kinematics data\n"
      "\n"
      " 7) Import Vessel and environment data from an external file\n"
      " 8) Import mooring system data from an external file\n"
      "\n"
      "  (Press <RETURN> to review data)\n";
  EXPECT_EQ(screen().substr(0, expected.size()), expected);
  EXPECT_NE(screen().find("Enter number of selection (\"H\" for help): "), std::string::npos);
}

TEST_F(EndOfSessionTest, MenuLinesByCaseType) {
  MenuCall c;
  c.creatr = 13;
  call("2\n", c);
  EXPECT_NE(screen().find(" 7) Import Tanker and environment data"), std::string::npos);
  EXPECT_NE(screen().find(" 9) Import Buoy data from an external file"), std::string::npos);
  clear_screen_text();
  c.creatr = 16;
  call("2\n", c);
  EXPECT_EQ(screen().find(" 8) Import mooring"), std::string::npos);
  clear_screen_text();
  c.creatr = 8;
  call("2\n", c);
  EXPECT_EQ(screen().find(" 6) Produce"), std::string::npos);
  clear_screen_text();
  c.creatr = 12;
  c.aux = 1;
  call("2\n", c);
  EXPECT_NE(screen().find("\n10) Chain to KivraDyne\n"), std::string::npos);
}

TEST_F(EndOfSessionTest, ChainWhenOffered) {
  MenuCall c;
  c.creatr = 15;
  c.aux = 1;
  c = call("10\n", c);
  EXPECT_EQ(c.lback, -1983);
  EXPECT_EQ(c.lretrn, 999);
}

int g_reports = 0;
void count_report() { ++g_reports; }

TEST_F(EndOfSessionTest, WaveReportOnlyWhereOffered) {
  g_reports = 0;
  set_wave_report(count_report);
  call("6\n2\n");
  EXPECT_EQ(g_reports, 1);
  MenuCall c;
  c.creatr = 8;
  call("6\n2\n", c);
  EXPECT_EQ(g_reports, 1);
}

TEST_F(EndOfSessionTest, WaveReportNotInThisEdition) {
  MenuCall c = call("6\n\n2\n");
  EXPECT_NE(screen().find(" ++> The wave report is not available in this edition."), std::string::npos);
  EXPECT_EQ(c.lback, 101);
}

TEST_F(EndOfSessionTest, ExecuteCodeOnEntrySkipsTheMenu) {
  MenuCall c;
  c.lback = -1983;
  c = call("", c);
  EXPECT_EQ(c.lretrn, 0);
  EXPECT_EQ(c.lback, -1983);
  EXPECT_EQ(screen(), "");
  // After a pass with findings the menu is shown.
  c = MenuCall{};
  c.lback = -1983;
  c.warnem = 1;
  c = call("2\n", c);
  EXPECT_EQ(menus(), 1u);
}

TEST_F(EndOfSessionTest, SilentExecutionOpensTheDiagnosticsFile) {
  MenuCall c;
  c.warnem = 3;
  c.fwarn = 1;
  c = call("4\n", c);
  EXPECT_EQ(c.edunit, 41);
  EXPECT_EQ(c.warnem, 0);
  EXPECT_EQ(c.fwarn, 0);
  EXPECT_EQ(c.lback, -1983);
  EXPECT_EQ(c.lretrn, 0);
  EXPECT_TRUE(qio::is_open(41));
  EXPECT_TRUE(std::filesystem::exists("Diagnostics.qrpt"));
}

// Item 4 sends the checks' messages to "Diagnostics.qrpt": while another
// program (an analysis run) holds the directory, that file is its
// transcript, so item 4 says so, waits for RETURN and shows the menu again,
// the file untouched; item 3 is not held back.  Once free, item 4 takes the
// directory for the rest of the session.
TEST_F(EndOfSessionTest, SilentExecutionWaitsForAnotherProgramsTranscript) {
  std::ofstream("Diagnostics.qrpt") << "the run's\r\n";
  qio::DirectoryLock run;
  ASSERT_EQ(run.take(), qio::DirectoryLock::State::Held);
  MenuCall c = call("4\n\n2\n");
  EXPECT_NE(screen().find(" ++> Another Quelda program is working in this directory and writes its\n"
                          "     transcript \"Diagnostics.qrpt\": choose item 3, or item 4 once that program\n"
                          "     has ended.\n"),
            std::string::npos)
      << screen();
  EXPECT_EQ(menus(), 2u);
  EXPECT_EQ(c.lback, 101);
  EXPECT_FALSE(qio::is_open(41));
  EXPECT_EQ(qtest::slurp("Diagnostics.qrpt"), "the run's\r\n");
  EXPECT_EQ(call("3\n").lback, -1983);
  run.release();
  c = call("4\n");
  EXPECT_EQ(c.edunit, 41);
  EXPECT_TRUE(qio::is_open(41));
  qio::DirectoryLock next;
  EXPECT_EQ(next.take(), qio::DirectoryLock::State::Busy);
  reset_end_of_session_menu();  // the session's end
  EXPECT_EQ(next.take(), qio::DirectoryLock::State::Held);
}

// A lock that cannot be taken (its name is a directory here) would keep no
// run out: item 4 says so and why, and shows the menu again, the transcript
// untouched; once the name is free, item 4 goes.
TEST_F(EndOfSessionTest, SilentExecutionWaitsForALockThatCannotBeTaken) {
  std::ofstream("Diagnostics.qrpt") << "a run's\r\n";
  std::filesystem::create_directory(".quelda.lock");
  MenuCall c = call("4\n\n2\n");
  EXPECT_NE(screen().find(" ++> The lock of this directory cannot be taken: \".quelda.lock\" is a directory.\n"
                          "     Item 4 would write \"Diagnostics.qrpt\" unguarded: choose item 3, or\n"
                          "     item 4 once what stands in the lock file's place is removed.\n"),
            std::string::npos)
      << screen();
  EXPECT_EQ(menus(), 2u);
  EXPECT_EQ(c.lback, 101);
  EXPECT_FALSE(qio::is_open(41));
  EXPECT_EQ(qtest::slurp("Diagnostics.qrpt"), "a run's\r\n");
  EXPECT_TRUE(std::filesystem::is_directory(".quelda.lock"));
  std::filesystem::remove(".quelda.lock");
  c = call("4\n");
  EXPECT_EQ(c.edunit, 41);
  EXPECT_TRUE(qio::is_open(41));
  reset_end_of_session_menu();
}

// On a file system that keeps no locks at all no program could be kept
// out: item 4 says so and goes on unguarded (the menu is not shown again),
// and leaves no lock file.
TEST_F(EndOfSessionTest, SilentExecutionGoesOnWhereTheFileSystemKeepsNoLocks) {
  auto refused = std::make_unique<qtest::RefusedLocks>(ENOLCK);
  MenuCall c = call("4\n");
  refused.reset();
  // The system's reason, whatever its length, with the warning's words, wherever
  // its lines break.
  EXPECT_NE(qio::unwrapped(screen()).find(std::string(" ++> Warning: the lock of this directory cannot be taken: "
                                                      "\".quelda.lock\" cannot be locked: ") +
                                          std::strerror(ENOLCK) +
                                          ". The file system keeps no locks: item 4 writes \"Diagnostics.qrpt\" "
                                          "unguarded. Start no Quelda run in this directory meanwhile.\n"),
            std::string::npos)
      << screen();
  EXPECT_EQ(menus(), 1u);
  EXPECT_EQ(c.edunit, 41);
  EXPECT_TRUE(qio::is_open(41));
  EXPECT_FALSE(std::filesystem::exists(".quelda.lock"));
  reset_end_of_session_menu();
}

TEST_F(EndOfSessionTest, EchoFileRequestAndItsEnd) {
  MenuCall c = call("5\n");
  EXPECT_EQ(c.lcopy, 1);
  EXPECT_EQ(c.edunit, 1);
  EXPECT_EQ(c.untsav, 6);
  EXPECT_EQ(c.lback, -1980);
  EXPECT_EQ(c.lretrn, 1);
  EXPECT_TRUE(qio::is_open(1));
  qio::write_line(1, "page");
  // The replay reaches this page again: the file is closed, the screen unit
  // restored and the menu comes back.
  clear_screen_text();
  c.lback = 0;
  c = call("2\n", c);
  EXPECT_FALSE(qio::is_open(1));
  EXPECT_EQ(c.lcopy, 0);
  EXPECT_EQ(c.edunit, 6);
  EXPECT_EQ(menus(), 1u);
  EXPECT_EQ(c.lback, 101);
  EXPECT_EQ(qtest::slurp("TLPIN.qrpt"), "page\r\n");
}

// The echo that item 5 writes is the user's, not the echo of a save: a save
// not made after it says nothing of it and leaves it.
TEST_F(EndOfSessionTest, ASaveNotMadeLeavesTheEchoOfItem5) {
  MenuCall c = call("5\n");
  qio::write_line(1, "page");
  c.lback = 0;
  call("2\n", c);  // the replay's end; the menu, left
  EXPECT_EQ(save_not_made({" ++> why"}, "TLPDAT"), std::vector<std::string>{" ++> why"});
  EXPECT_EQ(unsaved_case_lines(), std::vector<std::string>{" ++> why"});
  EXPECT_EQ(qtest::slurp("TLPIN.qrpt"), "page\r\n");
}

// The echo of a save written where the echo of item 5 still stands takes the
// user's echo's place: a save not made keeps it, and says that it does not
// show the case the case file holds.  So it does where the user has changed
// item 5's echo in place since (a note added to it).  Where the user has
// removed item 5's echo since, or put a file of another in its place, the
// save's echo is the save's alone, and goes.  A save's echo that is gone by
// the save's end (the user removed it meanwhile) is said nothing of.
TEST_F(EndOfSessionTest, ASaveNotMadeKeepsItsEchoWhereItTookThePlaceOfItem5s) {
  const std::vector<std::string> why = {" ++> why"};
  const std::vector<std::string> kept = {
      " ++> why", "     The input echo \"TLPIN.qrpt\" shows the case that was not saved, not the case",
      "     \"TLPDAT\" holds."};
  const std::vector<std::string> removed = {
      " ++> why", "     The input echo \"TLPIN.qrpt\" showed the case that was not saved: it is", "     removed."};
  enum class Since { Nothing, NoteAdded, Removed, Replaced, SavesEchoRemoved };
  const struct {
    const char* name;
    Since since;
    const std::vector<std::string>& said;
  } cases[] = {
      {"item 5's echo stands", Since::Nothing, kept},
      {"a note added to item 5's echo since", Since::NoteAdded, kept},
      {"item 5's echo removed since", Since::Removed, removed},
      {"another file put in the place of item 5's echo since", Since::Replaced, removed},
      {"the save's echo removed before the save's end", Since::SavesEchoRemoved, why},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    reset_end_of_session_menu();
    std::filesystem::remove("mine.txt");
    std::ofstream("mine.txt") << "mine\n";
    MenuCall c = call("5\n");
    qio::write_line(1, "page");
    c.lback = 0;
    c = call("1\n", c);  // the replay's end; item 1
    if (k.since == Since::NoteAdded) std::ofstream("TLPIN.qrpt", std::ios::app) << "my note\n";
    if (k.since == Since::Removed) std::filesystem::remove("TLPIN.qrpt");
    if (k.since == Since::Replaced) std::filesystem::rename("mine.txt", "TLPIN.qrpt");
    // The save's echo, as the final page writes it.
    ASSERT_TRUE(take_save_echo_turn("TLPIN.qrpt"));
    ZQOPEN("TLPIN.qrpt", 1, 0, 0, 1, "Quelmar", c.edunit, 5);
    c.lcopy = 1;
    c.untsav = c.edunit;
    c.edunit = 1;
    qio::write_line(1, "the save's page");
    c = call("", c);
    EXPECT_EQ(c.lback, -2);
    if (k.since == Since::SavesEchoRemoved) std::filesystem::remove("TLPIN.qrpt");
    EXPECT_EQ(save_not_made(why, "TLPDAT"), k.said);
    if (&k.said != &kept)
      EXPECT_FALSE(std::filesystem::exists("TLPIN.qrpt"));
    else
      EXPECT_EQ(qtest::slurp("TLPIN.qrpt"), "the save's page\r\n");
  }
}

TEST_F(EndOfSessionTest, PendingChoicesResumeAfterTheReplay) {
  // Save and exit, then the end of the replay the final page started.
  MenuCall c = call("1\n");
  c.lcopy = 1;
  c.edunit = 1;
  c.untsav = 6;
  c.lback = 0;
  c = call("", c);
  EXPECT_EQ(c.lback, -2);
  EXPECT_EQ(c.lretrn, 1);
  EXPECT_EQ(c.edunit, 6);
  EXPECT_EQ(c.lcopy, 0);

  // Execute pending (no save chosen in this process).
  reset_end_of_session_menu();
  c = MenuCall{};
  c.lcopy = 1;
  c.edunit = 1;
  c.untsav = 41;
  c = call("", c);
  EXPECT_EQ(c.lback, -1983);
  EXPECT_EQ(c.lretrn, 1);
  EXPECT_EQ(c.edunit, 41);
}

TEST_F(EndOfSessionTest, WholeHelpHasFiveScreens) {
  call("?\n\n\n\n\n\n2\n");
  const std::string s = screen();
  std::size_t pauses = 0;
  for (std::size_t at = s.find("Press <RETURN> to continue: "); at != std::string::npos;
       at = s.find("Press <RETURN> to continue: ", at + 1))
    ++pauses;
  EXPECT_EQ(pauses, 5u);
  for (const char* item : {"1", "2", "3", "4", "5", "6", "7", "8"})
    EXPECT_NE(s.find(std::string(" ++> Item Number  ") + item + "\n"), std::string::npos) << item;
  EXPECT_EQ(s.find(" ++> Item Number  10"), std::string::npos);
  EXPECT_NE(s.find("                 ****  End of Session Menu: Help  ****\n"), std::string::npos);
}

TEST_F(EndOfSessionTest, HelpOfOneItem) {
  call("?9\n\n2\n");
  EXPECT_NE(screen().find(" ++> Item Number   9\n     Imports the vessel"), std::string::npos);
  clear_screen_text();
  call("?10\n\n2\n");
  EXPECT_NE(screen().find(" ++> Item Number  10\n ++> Sorry, no help for this line...\n\n"), std::string::npos);
}

// The execute items save the case for the analysis program: their help says
// so, and nothing of a simulation run by the editor.
TEST_F(EndOfSessionTest, ExecuteHelpSaysTheCaseIsSavedForTheAnalysisProgram) {
  call("?3\n\n2\n");
  EXPECT_NE(screen().find(" ++> Item Number   3\n"
                          "     Runs the final checks with their messages on the console, saves the\n"
                          "     case and ends the editor: the case is then ready for the analysis\n"
                          "     program quelda-run, run in this directory.  The same as the\n"
                          "     \"E\"xecute item of any page or of the opening screen.\n"),
            std::string::npos)
      << screen();
  clear_screen_text();
  call("?4\n\n2\n");
  EXPECT_NE(screen().find(" ++> Item Number   4\n"
                          "     The same with the messages of the checks sent to the text file\n"
                          "     \"Diagnostics.qrpt\" instead.  No question is asked: a fatal finding\n"
                          "     ends the editor without saving, so check such a case again with\n"
                          "     item 3.\n"),
            std::string::npos)
      << screen();
}

}  // namespace
