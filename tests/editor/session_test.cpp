// Whole editor sessions of the program: start menu, pages, End of Session
// menu, pre-run checks, echo replay and session end, on a temporary working
// directory with scripted answers.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <chrono>
#include <cstring>
#include <thread>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "editor/editor_pages.h"
#include "editor/editor_session_fixture.h"
#include "pages/mooring/morfin.h"
#include "session/case_record.h"
#include "session/case_session.h"
#include "session/end_of_session.h"
#include "session/program.h"
#include "session/sequencer.h"
#include "session/tlp_case.h"
#include "support/console_fixture.h"
#include "support/crlf.h"
#include "support/left_save.h"
#include "support/refused_locks.h"
#include "support/same_files.h"
#include "support/spawn.h"
#include "support/split_lines.h"
#include "sysutl/directory_lock.h"
#include "sysutl/fmt.h"
#include "sysutl/report_check.h"
#include "sysutl/units.h"

namespace fs = std::filesystem;

namespace {

class SessionTest : public qtest::EditorSessionTest {
 protected:
  // Writes the clean case as "TLPDAT", after `change`, and forgets it in memory.
  template <class F>
  void case_file(F change) {
    qtest::make_clean_tlp_case(tpcm());
    change(tpcm());
    qtest::write_case_file(tpcm());
    reset_case_record();
  }
  void case_file() {
    case_file([](TPCM&) {});
  }
  // Empties the working directory and starts a new session on the clean
  // case file, with the screen and standard error blank.
  void start_afresh() {
    for (const auto& e : fs::directory_iterator(".")) fs::remove_all(e.path());
    reset_all();
    clear_screen_text();
    err_.str("");
    case_file();
  }
  int run(const std::string& script) {
    answers(script);
    return stop_status([] { run_quelda_program(editor_pages()); });
  }
  // Titles of the pages in the order they appear in `text`.
  // Page labels of the titles in order; the line-type page titles each
  // element screen with its label and the type letter ("5A"): it counts once
  // per type A screen of element 1.
  static std::vector<std::string> pages_in(const std::string& text) {
    std::vector<std::string> found;
    const std::string mark = "****  Page ", line_mark = "****** Page ";
    std::size_t at = 0;
    for (;;) {
      const std::size_t a = text.find(mark, at), b = text.find(line_mark, at);
      if (a == std::string::npos && b == std::string::npos) break;
      const bool line_page = b < a;
      const std::size_t start = (line_page ? b : a) + (line_page ? line_mark : mark).size();
      const std::size_t colon = text.find(':', start);
      std::string label = text.substr(start, colon - start);
      if (line_page) label.pop_back();
      found.push_back(label);
      at = start;
    }
    return found;
  }
  // Saves the case file changed (page 18 item 1, then item 1 of the final
  // page) from answers that end there, where the save is not made: status
  // 1, standard error ERRORS, the case file as it was; the case file then.
  // SCRIPT: other answers that change the case and end after such a save.
  std::string save_not_made(const std::string& errors_said, const std::string& script = "M\nJ18\n1\nL\n1\n") {
    const std::string before = qtest::slurp("TLPDAT");
    EXPECT_EQ(run(script), 1);
    EXPECT_EQ(errors(), errors_said);
    EXPECT_TRUE(qtest::same_bytes("TLPDAT", qtest::slurp("TLPDAT"), before));
    return before;
  }
  static bool has(const std::string& text, const std::string& piece) { return text.find(piece) != std::string::npos; }
  static std::size_t count(const std::string& text, const std::string& piece) {
    std::size_t n = 0;
    for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
    return n;
  }
};

const std::string kMenuTitle = "****  Page 23: End of Session  ****";
const std::string kPassed = "This data file passed preliminary error checks;";
// The submission message ends with the program that analyses the case.
const std::string kReady =
    "it is ready for submission to the server.\n             Run quelda-run in this directory to analyse it.";
// Pages of the clean case: low-frequency analysis on, member hull, no
// mooring feedback, no wind, no current.
const std::vector<std::string> kCleanCasePages = {"1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",  "10",
                                                  "11", "11b", "12", "13", "16", "17", "18", "19", "20", "21",
                                                  "22"};

TEST_F(SessionTest, CreateAndLeaveWithoutSavingWritesNothing) {
  // New case, "L" to the last page, leave without saving, continue at the warning.
  EXPECT_EQ(run("C\nL\n2\n\n"), 0);
  EXPECT_TRUE(has(screen(), kMenuTitle));
  EXPECT_TRUE(has(screen(), ">>> WARNING <<<"));
  EXPECT_FALSE(fs::exists("TLPDAT"));
  EXPECT_FALSE(fs::exists("TLPIN.qrpt"));
}

TEST_F(SessionTest, CreateAndSaveWritesTheCaseAndTheEchoFile) {
  EXPECT_EQ(run("C\nL\n1\n"), 0);
  ASSERT_TRUE(fs::exists("TLPDAT"));
  EXPECT_EQ(fs::file_size("TLPDAT"), 4u * kCaseImageWords);
  ASSERT_TRUE(fs::exists("TLPIN.qrpt"));
  const std::string echo = qtest::slurp("TLPIN.qrpt");
  EXPECT_TRUE(has(echo, "**   Welcome to Quelda    **"));
  const std::vector<std::string> printed = pages_in(echo);
  ASSERT_FALSE(printed.empty());
  EXPECT_EQ(printed.front(), "1");
  EXPECT_EQ(printed.back(), "22");
  EXPECT_EQ(count(echo, "Page 23"), 0u);
}

TEST_F(SessionTest, WalkEveryPageThenExecuteACleanCase) {
  case_file();
  // Modify, Return through every page shown, execute at the menu, Return at the end.
  std::string script = "M\n";
  for (std::size_t i = 0; i < kCleanCasePages.size(); ++i) script += "\n";
  script += "\n";  // page 12 also shows the sheet of the case's one member
  script += "3\n\n";
  EXPECT_EQ(run(script), 0);
  const std::string shown = screen();
  std::vector<std::string> pages = pages_in(shown);
  std::vector<std::string> expected = kCleanCasePages;
  expected.push_back("23");
  EXPECT_EQ(pages, expected);
  EXPECT_TRUE(has(errors(), kPassed));
  EXPECT_TRUE(has(errors(), kReady));
  EXPECT_FALSE(has(shown, "++> Warning"));
  EXPECT_FALSE(has(shown, "++> Fatal Warning"));

  // The echo file holds the start page and every page shown, once, in order.
  const std::string echo = qtest::slurp("TLPIN.qrpt");
  EXPECT_TRUE(has(echo, "**   Welcome to Quelda    **"));
  EXPECT_EQ(pages_in(echo), kCleanCasePages);
  EXPECT_TRUE(has(echo, "\r\n"));
  EXPECT_TRUE(has(echo, "\f\r\n"));
}

TEST_F(SessionTest, PagesShowTheirOwnTitles) {
  case_file();
  std::string script = "M\n";
  for (std::size_t i = 0; i < kCleanCasePages.size(); ++i) script += "\n";
  script += "\n";  // the sheet of the case's one member
  script += "2\n\n";
  EXPECT_EQ(run(script), 0);
  for (const char* title : {" Gyradii and Bilge Specifications", " Period and Damping Specifications"}) {
    EXPECT_GE(count(screen(), title), 1u) << title;
  }
}

TEST_F(SessionTest, ExecuteFromAPageGoesStraightToTheChecks) {
  case_file();
  EXPECT_EQ(run("M\nE\n\n"), 0);
  EXPECT_EQ(pages_in(screen()), std::vector<std::string>{"1"});  // the menu was never shown
  EXPECT_TRUE(has(errors(), kPassed));
  EXPECT_TRUE(fs::exists("TLPIN.qrpt"));
}

TEST_F(SessionTest, ExecuteFromTheStartMenu) {
  case_file();
  EXPECT_EQ(run("E\n\n"), 0);
  EXPECT_TRUE(pages_in(screen()).empty());
  EXPECT_TRUE(has(errors(), kPassed));
  EXPECT_TRUE(has(errors(), kReady));
  EXPECT_EQ(pages_in(qtest::slurp("TLPIN.qrpt")), kCleanCasePages);
}

TEST_F(SessionTest, FatalWarningsRefuseExecution) {
  case_file([](TPCM& t) { t.PGYR() = 0.0f; });
  const auto before = qtest::slurp("TLPDAT");
  // Execute twice (each pass pauses after its finding), then leave.
  EXPECT_EQ(run("M\nL\n3\n\n3\n\n2\n\n"), 0);
  EXPECT_EQ(count(screen(), " ++> Fatal Warning: A vessel gyradii is nonpositive."), 2u);
  EXPECT_EQ(count(screen(),
                  "\n ++> The case was not saved (1 fatal warning): it cannot be executed until it is\n"
                  "     mended; item 1 saves it as it stands.\n"),
            2u);
  EXPECT_EQ(count(screen(), kMenuTitle), 3u);
  EXPECT_FALSE(has(errors(), kPassed));
  EXPECT_FALSE(fs::exists("TLPIN.qrpt"));
  EXPECT_TRUE(qtest::same_bytes("TLPDAT", qtest::slurp("TLPDAT"), before));
}

TEST_F(SessionTest, WarningsAloneNeedASecondExecute) {
  case_file([](TPCM& t) { t.NUMTAB() = 89; });
  EXPECT_EQ(run("M\nL\n3\n\n3\n\n"), 0);
  EXPECT_EQ(count(screen(), " ++> Warning: Specified table size (89) is less than optimum."), 1u);
  EXPECT_EQ(count(screen(), kMenuTitle), 2u);
  EXPECT_TRUE(has(errors(), kPassed));
}

TEST_F(SessionTest, AWarningAtExecuteSaysTheCaseWasNotSavedAndHowToSaveIt) {
  // A sea whose height the regular wave of page 17 does not match.
  case_file([](TPCM& t) {
    t.LRANDM = 1;
    t.WAVTYP = 2;
    t.NSEAHT = 1;
    t.SWHT[0] = 10.0f;
    t.SIGPD[0] = 12.0f;
    t.LSLPHT = 0;
    t.SLPHT = 1.0f;
  });
  const std::string before = qtest::slurp("TLPDAT");
  // Execute: the warning, the pause, and the menu; the input ends there.
  EXPECT_EQ(run("M\nL\n3\n\n"), 2);
  const std::string shown = screen();
  const std::string warning =
      " ++> Warning: discrepancy between regular and irregular wave heights.\n"
      "     To disable warning, use regular ht. = (irregular ht.)/sqrt(2).\n"
      "     Regular wave: page 17 item 4; irregular waves: page 18 item 6.\n";
  const std::string not_saved =
      "\n ++> The case was not saved (1 warning): choose item 3 again to save and execute\n"
      "     it as it stands, or mend it first.\n\n Press <RETURN> to continue: ";
  const std::size_t at = shown.find(warning);
  ASSERT_NE(at, std::string::npos);
  EXPECT_EQ(shown.find(not_saved, at), at + warning.size());
  EXPECT_EQ(count(shown, kMenuTitle), 2u);
  EXPECT_TRUE(qtest::same_bytes("TLPDAT", qtest::slurp("TLPDAT"), before));
  EXPECT_FALSE(fs::exists("TLPIN.qrpt"));
  // Item 3 again saves and executes.
  reset_all();
  clear_screen_text();
  EXPECT_EQ(run("M\nL\n3\n\n3\n\n"), 0);
  EXPECT_TRUE(has(errors(), kPassed));
  EXPECT_TRUE(fs::exists("TLPIN.qrpt"));
}

TEST_F(SessionTest, SilentExecutionSendsTheChecksToTheDiagnosticsFile) {
  case_file([](TPCM& t) { t.NUMTAB() = 89; });
  EXPECT_EQ(run("M\nL\n4\n\n"), 0);
  const std::string diagnostics = qtest::slurp("Diagnostics.qrpt");
  EXPECT_TRUE(has(diagnostics, " ++> Warning: Specified table size (89) is less than optimum."));
  EXPECT_FALSE(has(screen(), "Specified table size"));
  EXPECT_TRUE(has(errors(), kPassed));
  EXPECT_TRUE(fs::exists("TLPIN.qrpt"));
}

TEST_F(SessionTest, SilentExecutionStopsOnFatalWarnings) {
  case_file([](TPCM& t) { t.DEPTH = 0.0f; });
  EXPECT_EQ(run("M\nL\n4\n"), 1);
  EXPECT_TRUE(has(qtest::slurp("Diagnostics.qrpt"), " ++> Fatal Warning: The water depth is nonpositive."));
  EXPECT_FALSE(has(errors(), kPassed));
  EXPECT_FALSE(fs::exists("TLPIN.qrpt"));
}

TEST_F(SessionTest, MenuAnswersHelpRedisplayEchoAndNavigation) {
  case_file();
  const std::string script =
      "M\nL\n"
      "?\n\n\n\n\n\n"  // the whole help: five screens
      "?3\n\n"         // help of item 3
      "?11\n\n"        // no help for item 11
      "9\n"            // not offered: the menu again
      "5\n"            // the input-data file; the menu comes back
      "B\n"            // back to page 22
      "L\n"            // last page again
      "\n"             // Return: review from page 1
      "L\n"
      "2\n"  // leave without saving
      "\n";  // continue at the warning (the loader's stamps count as changes)
  EXPECT_EQ(run(script), 0);
  const std::string shown = screen();
  EXPECT_EQ(count(shown, " ++> Item Number  "), 8u + 1u + 1u);
  EXPECT_TRUE(has(shown, " ++> Item Number   3"));
  EXPECT_TRUE(has(shown, " ++> Sorry, no help for this line..."));
  EXPECT_TRUE(fs::exists("TLPIN.qrpt"));
  EXPECT_EQ(pages_in(qtest::slurp("TLPIN.qrpt")), kCleanCasePages);
  std::vector<std::string> pages = pages_in(shown);
  // The menu after "L", "?", "?3", "?11", "9" and "5"; page 22 after "B";
  // the menu; page 1 after Return; the menu.
  const std::vector<std::string> expected = {"1", "23", "23", "23", "23", "23", "23", "22", "23", "1", "23"};
  EXPECT_EQ(pages, expected);
  EXPECT_FALSE(fs::exists("TLPBAK"));
}

TEST_F(SessionTest, DecliningToLeaveWithoutSavingReturnsToTheFinalPage) {
  // A new case differs from what was on disk: the warning comes; "A" keeps the
  // session, which then saves and exits.
  EXPECT_EQ(run("C\nL\n2\nA\n1\n"), 0);
  EXPECT_EQ(count(screen(), ">>> WARNING <<<"), 1u);
  EXPECT_EQ(count(screen(), kMenuTitle), 2u);
  EXPECT_TRUE(fs::exists("TLPDAT"));
  EXPECT_TRUE(fs::exists("TLPIN.qrpt"));
}

TEST_F(SessionTest, SaveAfterAnEchoFileRequestStillPrintsTheEchoFile) {
  case_file();
  EXPECT_EQ(run("M\nL\n5\n1\n"), 0);
  EXPECT_EQ(pages_in(qtest::slurp("TLPIN.qrpt")), kCleanCasePages);
}

TEST_F(SessionTest, ACaseFileInPrintModeDoesNotSaveItself) {
  // A file saved in the middle of a print pass, with a page counter at the
  // top of the integer range: Modify, Return on page 1, and the input ends.
  case_file([](TPCM& t) {
    t.LCOPY = 1;
    t.IPAG = 2147483647;
  });
  const std::string before = qtest::slurp("TLPDAT");
  EXPECT_EQ(run("M\n\n"), 2);
  EXPECT_EQ(pages_in(screen()), (std::vector<std::string>{"1", "2"}));
  EXPECT_FALSE(has(errors(), kPassed));
  EXPECT_FALSE(fs::exists("TLPIN.qrpt"));
  EXPECT_TRUE(qtest::same_bytes("TLPDAT", qtest::slurp("TLPDAT"), before));
  EXPECT_FALSE(fs::exists("TLPBAK"));
}

TEST_F(SessionTest, LegacySpectrumChoiceThenExitWithoutUpdatingLeavesTheCase) {
  case_file();
  const std::string before = qtest::slurp("TLPDAT");
  // Page 18: irregular waves on, item 2, choice 9 (the table editor opens),
  // Return leaves the table, Return at the page; then the final page, exit
  // without updating, and Return at the warning (the case changed).
  EXPECT_EQ(run("M\nJ18\n1\n2\n9\n\n\nJ23\n2\n\n"), 0);
  const std::string shown = screen();
  EXPECT_TRUE(has(shown, " Specify spectral densities at regular wave periods"));
  EXPECT_EQ(pages_in(shown), (std::vector<std::string>{"1", "18", "18", "18", "19", "23"}));
  EXPECT_TRUE(has(shown, ">>> WARNING <<<"));
  EXPECT_FALSE(has(errors(), kPassed));
  EXPECT_TRUE(qtest::same_bytes("TLPDAT", qtest::slurp("TLPDAT"), before));
  EXPECT_FALSE(fs::exists("TLPBAK"));
  EXPECT_FALSE(fs::exists("TLPIN.qrpt"));
}

TEST_F(SessionTest, AListEditorLetterAtTheEndOfSessionMenuSavesNothing) {
  case_file();
  const std::string before = qtest::slurp("TLPDAT");
  // A change on page 18, then "C" and "X" at the menu, which is shown again,
  // and exit without updating.
  EXPECT_EQ(run("M\nJ18\n1\nL\nC\nX\n2\n\n"), 0);
  EXPECT_EQ(count(screen(), kMenuTitle), 3u);
  EXPECT_TRUE(has(screen(), ">>> WARNING <<<"));
  EXPECT_TRUE(qtest::same_bytes("TLPDAT", qtest::slurp("TLPDAT"), before));
  EXPECT_FALSE(fs::exists("TLPBAK"));
  EXPECT_FALSE(fs::exists("TLPIN.qrpt"));
}

TEST_F(SessionTest, PageNumberTypedAtAHelpPauseLeadsToPageOne) {
  // The last pause of the menu's help takes a number beyond the integer
  // range; Return at the menu then reviews the data from page 1.
  case_file();
  EXPECT_EQ(run("M\nL\n?\n\n\n\n\n99999999999\n\n"), 2);
  EXPECT_EQ(pages_in(screen()), (std::vector<std::string>{"1", "23", "23", "1"}));
  EXPECT_EQ(tpcm().IPAG, 1);
}

TEST_F(SessionTest, EndOfInputAtAPromptEndsWithStatus2) {
  EXPECT_EQ(run("C\n\n"), 2);
  EXPECT_FALSE(fs::exists("TLPDAT"));
}

TEST_F(SessionTest, ModifyOrExecuteWithoutACaseFileStopsSayingWhyOnStandardError) {
  for (const char* script : {"M\n\n", "E\n\n", "E\n"}) {
    SCOPED_TRACE(script);
    err_.str("");
    reset_all();
    EXPECT_EQ(run(script), 1);
    EXPECT_EQ(errors(),
              " ++> File not found or file access error in QUELMAR\n"
              "     File name: TLPDAT\n"
              "     Reason: No such file or directory\n"
              "     There is no case in this directory: answer \"C\" to create one, or start\n"
              "     quelda where the case is.\n");
  }
}

TEST_F(SessionTest, AnAnswerStreamWithAByteOrderMarkBuildsTheCase) {
  EXPECT_EQ(run("\xEF\xBB\xBF" "C\nL\n1\n"), 0);
  EXPECT_EQ(errors(), "");
  EXPECT_TRUE(fs::exists("TLPDAT"));
  EXPECT_TRUE(fs::exists("TLPIN.qrpt"));
}

// A blank before the first answer, CR line ends, tabs: the same answers.
TEST_F(SessionTest, AnAnswerStreamWithBlanksTabsOrCrLineEndsBuildsTheCase) {
  for (const char* script : {" C\n L\n 1\n", "C\rL\r1\r", "\tC\r\n\tL\r\n\t1\r\n"}) {
    SCOPED_TRACE(script);
    fs::remove("TLPDAT");
    fs::remove("TLPIN.qrpt");
    err_.str("");
    reset_all();
    EXPECT_EQ(run(script), 0);
    EXPECT_EQ(errors(), "");
    EXPECT_TRUE(fs::exists("TLPDAT"));
    EXPECT_TRUE(fs::exists("TLPIN.qrpt"));
  }
}

TEST_F(SessionTest, ASaveThatFailsSaysWhyOnStandardError) {
  case_file();
  fs::create_directory("TLPBAK");  // the backup cannot be made
  // The input ends at the pause.  The input echo written for the save, which
  // shows the case not saved, goes.
  save_not_made(
      " ++> File not found or file access error in QUELMAR\n"
      "     File name: TLPBAK\n"
      "     Reason: Is a directory\n"
      "     The input echo \"TLPIN.qrpt\" showed the case that was not saved: it is\n"
      "     removed.\n");
  EXPECT_FALSE(fs::exists("TLPIN.qrpt"));
}

// A disk that fills while the input echo of a save is written stops the
// editor before the save: standard error says why, that the save was not
// made, and that the echo, cut short, is removed; the case files are as
// they were.  So whether a write of the echo meets the full disk or its
// close does (the last bytes, held until then, lost there).
TEST_F(SessionTest, AFullDiskWhileTheEchoIsWrittenSaysTheSaveWasNotMade) {
  const struct {
    rlim_t room;
    const char* at_close;  // what the close's failure says besides
  } cases[] = {
      {8192, ""},
      {9000, " ++> File not found or file access error in Quelmar\n     File name: TLPIN.qrpt\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.room);
    start_afresh();
    rlimit was{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &was), 0);
    const auto handler_was = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = was;
    small.rlim_cur = c.room;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    save_not_made(std::string(" ++> Write failure on file TLPIN.qrpt: File too large\n") + c.at_close +
                  "     The save stopped while its input echo \"TLPIN.qrpt\" was written: it was not\n"
                  "     made, and the case files are as they were.\n"
                  "     The input echo \"TLPIN.qrpt\" showed the case that was not saved: it is\n"
                  "     removed.\n");
    ::setrlimit(RLIMIT_FSIZE, &was);
    std::signal(SIGXFSZ, handler_was);
    EXPECT_FALSE(fs::exists("TLPIN.qrpt"));
    EXPECT_FALSE(fs::exists("TLPBAK"));
  }
}

// Under a umask that takes the owner's write bit (0222) the files a silent
// execution and a save make (the input echo, the transcript, the backups)
// keep it: the next save or run replaces them.
TEST_F(SessionTest, UnderAUmaskWithoutTheOwnersWriteBitTheFilesMadeStayWritable) {
  case_file();
  const mode_t umask_was = ::umask(0222);
  const int first = run("M\nL\n4\n\n");
  reset_all();
  const int second = run("M\nJ18\n1\nL\n1\n");
  ::umask(umask_was);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 0) << errors();
  for (const char* f : {"TLPIN.qrpt", "Diagnostics.qrpt", "TLPBAK", "LASTBAK"}) {
    ASSERT_TRUE(fs::exists(f)) << f;
    EXPECT_EQ(fs::status(f).permissions() & fs::perms::owner_write, fs::perms::owner_write) << f;
  }
}

// A save held up by another save of the case for longer than it waits is
// not made: the input echo written for it, which shows the case not saved,
// goes.  A session whose input ends there (a batch of answers) ends with
// status 1, and standard error says that the save was not made, and why.
// One that goes on saves again once the other save has ended, and writes
// the echo again.
TEST_F(SessionTest, ASaveNotMadeForTheLockRemovesItsEchoAndSaysSoOnStandardError) {
  case_file();
  qio::SaveLock other;
  ASSERT_EQ(other.take(), qio::SaveLock::State::Held);
  set_save_wait(std::chrono::seconds(2));
  const std::string before = save_not_made(
      " ++> End of input on unit 5: the session ends.\n"
      " ++> Another save has held this directory for 2 seconds: this save\n"
      "     was not made, and the case files are as they were.  Choose item 1, 3 or 4\n"
      "     of the End of Session page again once that save has ended.\n"
      "     The input echo \"TLPIN.qrpt\" showed the case that was not saved: it is\n"
      "     removed.\n");
  EXPECT_FALSE(fs::exists("TLPIN.qrpt"));
  // The other save ends while this one waits again.
  reset_all();
  err_.str("");
  std::thread ends([&] {
    std::this_thread::sleep_for(std::chrono::seconds(3));
    other.release();
  });
  EXPECT_EQ(run("M\nJ18\n1\nL\n1\n\n1\n"), 0);
  ends.join();
  set_save_wait(std::chrono::seconds(0));
  EXPECT_EQ(errors(), "");
  EXPECT_FALSE(qtest::same_bytes("TLPDAT", qtest::slurp("TLPDAT"), before));
  EXPECT_TRUE(qtest::same_bytes("TLPBAK", qtest::slurp("TLPBAK"), before));
  EXPECT_TRUE(fs::exists("TLPIN.qrpt"));
}

// A save held up too long says so where the user answers its pause: the
// console, whether the checks went there (item 3) or into "Diagnostics.qrpt"
// (item 4, which keeps the same lines).  So does the removal of a killed
// save's unfinished file, before that pause.  The final page then comes
// again on the console, with all that is chosen there: item 2 asks its
// question there.
TEST_F(SessionTest, ASaveNotMadeForTheLockSaysSoOnTheConsoleInEitherExecution) {
  const pid_t gone = qtest::ended_process();
  ASSERT_GT(gone, 0);
  const std::string left = ".qtmp-" + std::to_string(gone) + "-0";
  const std::string said =
      " >>> Another save is under way in this directory: this one waits for it.\n"
      "\n"
      " >>> Removed \"" +
      left +
      "\", the unfinished file of a save that was stopped.\n"
      "\n"
      " ++> Another save has held this directory for 1 second: this save\n"
      "     was not made, and the case files are as they were.  Choose item 1, 3 or 4\n"
      "     of the End of Session page again once that save has ended.\n"
      "     The input echo \"TLPIN.qrpt\" showed the case that was not saved: it is\n"
      "     removed.\n";
  const std::string pause = "\n Press <RETURN> to continue: ";
  qio::SaveLock other;
  ASSERT_EQ(other.take(), qio::SaveLock::State::Held);
  set_save_wait(std::chrono::seconds(1));
  for (const bool silent : {false, true}) {
    SCOPED_TRACE(silent ? "item 4" : "item 3");
    start_afresh();
    qtest::left_by_a_save(left);
    // The execute (the loader's stamps count as changes); Return at the
    // pause; then leave without saving (Return at the warning).
    EXPECT_EQ(run(std::string("M\nL\n") + (silent ? "4" : "3") + "\n\n2\n\n"), 0);
    const std::string shown = screen();
    const std::size_t at = shown.find(said + pause);
    ASSERT_NE(at, std::string::npos) << shown.substr(shown.rfind(kMenuTitle) - 400);
    const std::size_t menu = shown.find(kMenuTitle, at);
    EXPECT_NE(menu, std::string::npos);
    EXPECT_NE(shown.find(">>> WARNING <<<", menu), std::string::npos);
    EXPECT_EQ(count(shown, kMenuTitle), 2u);
    EXPECT_EQ(errors(), "");
    if (silent) {
      const std::string diagnostics = qtest::slurp("Diagnostics.qrpt");
      EXPECT_TRUE(has(diagnostics, qtest::crlf(said))) << diagnostics;
      EXPECT_FALSE(has(diagnostics, "Press <RETURN>")) << diagnostics;
      EXPECT_FALSE(has(diagnostics, "Unattended run")) << diagnostics;
      EXPECT_FALSE(has(diagnostics, "WARNING")) << diagnostics;
    }
    EXPECT_FALSE(fs::exists(left));
    // Answers that end at the pause: standard error says it all.
    reset_all();
    clear_screen_text();
    err_.str("");
    qtest::left_by_a_save(left);
    EXPECT_EQ(run(std::string("M\nL\n") + (silent ? "4" : "3") + "\n"), 1);
    EXPECT_TRUE(has(screen(), said + pause)) << screen();
    EXPECT_EQ(errors(), " ++> End of input on unit 5: the session ends.\n" + said.substr(said.find(" ++>")));
  }
  set_save_wait(std::chrono::seconds(0));
}

// A silent execution sends the checks into "Diagnostics.qrpt", which the
// next run replaces; what the save says of the user's files comes on the
// console too: a killed save's unfinished file removed, or kept where the
// file system keeps no locks, when the save cannot be locked either.
TEST_F(SessionTest, ASilentExecutionSaysOnTheConsoleWhatItsSaveSaysOfTheFiles) {
  const pid_t gone = qtest::ended_process();
  ASSERT_GT(gone, 0);
  const std::string left = ".qtmp-" + std::to_string(gone) + "-0";
  const std::string removed = "\n >>> Removed \"" + left + "\", the unfinished file of a save that was stopped.\n";
  const std::string kept = "\n ++> Warning: \"" + left +
                           "\", the unfinished file of a save that was\n"
                           "     stopped, is kept: this file system keeps no locks, so a save of another\n"
                           "     machine may still be writing it.  Remove it once no Quelda editor saves\n"
                           "     in this directory.\n";
  const std::string unguarded = std::string("\n ++> Warning: the saves of this directory cannot be locked:\n     ") +
                                std::strerror(ENOLCK) +
                                ".\n     A save of another editor here at the same moment could replace this one.\n";
  for (const bool locks : {true, false}) {
    SCOPED_TRACE(locks ? "locks kept" : "no locks");
    start_afresh();
    qtest::left_by_a_save(left);
    auto refused = locks ? nullptr : std::make_unique<qtest::RefusedLocks>(ENOLCK);
    const int status = run("M\nL\n4\n\n");
    refused.reset();
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(has(errors(), kReady));
    EXPECT_EQ(fs::exists(left), !locks);
    const std::string shown = screen(), diagnostics = qtest::slurp("Diagnostics.qrpt");
    for (const std::string& said :
         locks ? std::vector<std::string>{removed} : std::vector<std::string>{kept, unguarded}) {
      EXPECT_EQ(count(shown, said), 1u) << shown;
      EXPECT_EQ(count(diagnostics, qtest::crlf(said)), 1u) << diagnostics;
    }
  }
}

// A silent execution over a read-only case file stops at once (status 1):
// the reason in "Diagnostics.qrpt" and on standard error, which the user
// sees, and no pause that waits unseen.
TEST_F(SessionTest, ASilentExecutionOverAReadOnlyCaseFileStopsAndSaysWhyOnStandardError) {
  case_file();
  fs::permissions("TLPDAT", fs::perms(0444));  // the owner's bits: the superuser is refused too
  const std::string why =
      " ++> File not found or file access error in QUELMAR\n"
      "     File name: TLPDAT\n"
      "     Reason: Permission denied\n"
      "     \"TLPDAT\" is read-only (its owner has no write permission): this save was\n"
      "     not made, and the case files are as they were.  Give its owner write\n"
      "     permission (chmod u+w TLPDAT) to save over it.\n";
  save_not_made(why +
                    "     The input echo \"TLPIN.qrpt\" showed the case that was not saved: it is\n"
                    "     removed.\n",
                "M\nL\n4\n");
  fs::permissions("TLPDAT", fs::perms(0644));
  EXPECT_TRUE(has(qtest::slurp("Diagnostics.qrpt"), qtest::crlf(why.substr(why.find("     File name")))));
  EXPECT_FALSE(has(screen(), "Press <RETURN> to continue"));
}

// An input echo that is a link to a file of the user's is written through
// it, and a save not made does not remove that file: standard error says
// that it does not show the case the case file holds.
TEST_F(SessionTest, AnEchoThroughALinkOfASaveNotMadeStaysAndSaysSo) {
  case_file();
  fs::create_directory("mine");
  fs::create_symlink("mine/echo.txt", "TLPIN.qrpt");
  fs::create_directory("TLPBAK");  // the backup cannot be made
  save_not_made(
      " ++> File not found or file access error in QUELMAR\n"
      "     File name: TLPBAK\n"
      "     Reason: Is a directory\n"
      "     The input echo \"TLPIN.qrpt\" shows the case that was not saved, not the case\n"
      "     \"TLPDAT\" holds.\n");
  EXPECT_TRUE(fs::is_symlink("TLPIN.qrpt"));
  EXPECT_NE(qtest::slurp("mine/echo.txt").find("Site conditions"), std::string::npos);
}

// The input echo that item 5 writes is the user's: a save not made never
// removes it, nor the echo a save wrote in its place (which shows the case
// as the session holds it, as item 5's did).  Standard error then says that
// the echo does not show the case the case file holds, and so it does when
// item 5 writes an echo after a save not made.  (Where no echo of item 5
// stood, a save not made removes its echo: the tests above.)
TEST_F(SessionTest, ASaveNotMadeKeepsTheEchoItem5WroteAndSaysItIsNotTheCase) {
  const std::string unsaved =
      " ++> End of input on unit 5: the session ends.\n"
      " ++> Another save has held this directory for 1 second: this save\n"
      "     was not made, and the case files are as they were.  Choose item 1, 3 or 4\n"
      "     of the End of Session page again once that save has ended.\n"
      "     The input echo \"TLPIN.qrpt\" shows the case that was not saved, not the case\n"
      "     \"TLPDAT\" holds.\n";
  const struct {
    const char* name;
    const char* script;  // page 18 item 1 changes the case; "\n" goes on after a save not made
  } sequences[] = {
      {"item 5, then a save not made", "M\nJ18\n1\nL\n5\n1\n"},
      {"a save not made, then item 5", "M\nJ18\n1\nL\n1\n\n5\n"},
      {"a save not made, item 5, a save not made", "M\nJ18\n1\nL\n1\n\n5\n1\n"},
      {"item 5, a save not made, a save not made", "M\nJ18\n1\nL\n5\n1\n\n1\n"},
  };
  qio::SaveLock other;
  ASSERT_EQ(other.take(), qio::SaveLock::State::Held);
  set_save_wait(std::chrono::seconds(1));
  for (const auto& s : sequences) {
    SCOPED_TRACE(s.name);
    fs::remove("TLPDAT");
    fs::remove("TLPIN.qrpt");
    reset_all();
    case_file();
    err_.str("");
    save_not_made(unsaved, s.script);
    EXPECT_EQ(pages_in(qtest::slurp("TLPIN.qrpt")), kCleanCasePages);
  }
  set_save_wait(std::chrono::seconds(0));
}

TEST_F(SessionTest, AnAnswerNotTakenSaysWhyAboveTheNextPrompt) {
  case_file();
  const std::string before = qtest::slurp("TLPDAT");
  // Page 3 item 6 answered "abc"; a jump to page 99; "Jx" on page 1; then
  // the final page, leaving without saving (Return at the warning: the
  // loader's stamps count as changes).
  EXPECT_EQ(run("M\nJ3\n6\nabc\nJ99\nJx\nL\n2\n\n"), 0);
  const std::string shown = screen();
  EXPECT_EQ(pages_in(shown), (std::vector<std::string>{"1", "3", "3", "1", "2", "23"}));
  const std::string prompt = " Enter number of selection (\"H\" for help): ";
  for (const std::string note : {" ++> \"abc\" was not taken: not a number.\n",
                                 " ++> There is no page 99 (the pages run from 1 to 23): the jump went to page 1.\n",
                                 " ++> \"Jx\" was not taken: only a number may follow \"J\".\n"}) {
    EXPECT_EQ(count(shown, note + prompt), 1u) << note;
  }
  EXPECT_EQ(count(shown, "++>"), 3u);
  EXPECT_EQ(errors(), "");
  EXPECT_TRUE(qtest::same_bytes("TLPDAT", qtest::slurp("TLPDAT"), before));
  EXPECT_FALSE(fs::exists("TLPBAK"));
}

TEST_F(SessionTest, TheUsersAbortIsSaidOnStandardError) {
  EXPECT_EQ(stop_status([] { tell_editor_stop(3); }), -1);
  EXPECT_EQ(errors(), " ++> The session was ended by the user's abort.\n");
  err_.str("");
  for (int status : {0, 2}) tell_editor_stop(status);
  EXPECT_EQ(errors(), "");
}

TEST_F(SessionTest, InoperativeIdentityStopsAfterOneLine) {
  answers("anything\n");
  tpcm().SIMTYP = 12;
  EXPECT_EQ(stop_status([] { MOORED(editor_pages()); }), 1);
  EXPECT_EQ(screen(), " ++> You are in an inoperative ???TOP file!\n     Press <Return> to quit\n");
  EXPECT_TRUE(fs::is_empty(fs::current_path()));
}

// A jump typed in page 10's coefficient table goes where it says; a number
// that is no item keeps the page, with a note above the next prompt.
TEST_F(SessionTest, AJumpFromATableGoesWhereItSaysAndANumberThatIsNoItemStays) {
  case_file();
  // Page 10: the wind model LOWDAT opens its table, row 2 at 180 degrees;
  // "J23" at the table; leave without saving (Return at the warning).
  EXPECT_EQ(run("M\nJ10\n2\n1\n2\n2\n180\n\nJ23\n2\n\n"), 0);
  EXPECT_EQ(pages_in(screen()), (std::vector<std::string>{"1", "10", "23"}));
  clear_screen_text();
  reset_all();
  // 77 on pages 1, 2 and 20: each stays, with its note; then the final page.
  EXPECT_EQ(run("M\n77\nJ2\n77\nJ20\n77\nL\n2\n\n"), 0);
  EXPECT_EQ(pages_in(screen()), (std::vector<std::string>{"1", "1", "2", "2", "20", "20", "23"}));
  EXPECT_EQ(count(screen(), " ++> \"77\" is no item of this page: the page is shown again.\n"
                            " Enter number of selection (\"H\" for help): "),
            3u);
  EXPECT_FALSE(fs::exists("TLPBAK"));
}

// The letters on page 12's member sheet: M shows the sheet again, B goes
// back a sheet (from the first, to the page's own screen), X leaves page 12
// for the page before it (11b); C on page 2 goes back a page, as B does.
TEST_F(SessionTest, TheLettersOfAMemberSheetAndOfAnotherPage) {
  case_file();
  EXPECT_EQ(run("M\nJ12\n\nM\nB\n\nX\nJ2\nC\nL\n2\n\n"), 0);
  EXPECT_EQ(pages_in(screen()), (std::vector<std::string>{"1", "12", "12", "11b", "2", "1", "23"}));
  EXPECT_EQ(count(screen(), "+++ Member Specification +++"), 3u);
}

// A batch session that cannot write the time-domain options file (here a
// link into a directory that is not there) says which file and why on
// standard error.
TEST_F(SessionTest, AnOptionsFileThatCannotBeWrittenIsNamedOnStandardError) {
  case_file([](TPCM& t) { t.WriteAuxDatFiles() = 1; });
  fs::create_symlink("gone/KIVRADAT", "KIVRADAT");
  EXPECT_EQ(run("B\nJ22\n"), 1);
  EXPECT_EQ(errors(),
            "++> I/O Error in WRITE_TD_OPTS; aborting...\n"
            "     File name: KIVRADAT\n"
            "     Reason: No such file or directory\n");
}

// A save over a case file that is a link writes through it: the symbolic
// link stays, its file takes the case; a hard-linked file's every name sees
// it.  The first backup is the old case, a file of its own.
TEST_F(SessionTest, ASaveOverALinkedCaseFileWritesThroughTheLink) {
  for (const bool hard : {false, true}) {
    SCOPED_TRACE(hard ? "hard link" : "symbolic link");
    start_afresh();
    const std::string before = qtest::slurp("TLPDAT");
    fs::create_directory("cases");
    fs::rename("TLPDAT", "cases/TLPDAT");
    if (hard)
      fs::create_hard_link("cases/TLPDAT", "TLPDAT");
    else
      fs::create_symlink("cases/TLPDAT", "TLPDAT");
    // A change on page 18, then save from the final page.
    EXPECT_EQ(run("M\nJ18\n1\nL\n1\n"), 0);
    const std::string saved = qtest::slurp("cases/TLPDAT");
    EXPECT_NE(saved, before);
    EXPECT_EQ(qtest::slurp("TLPDAT"), saved);
    EXPECT_EQ(fs::is_symlink("TLPDAT"), !hard);
    if (hard) {
      EXPECT_EQ(fs::hard_link_count("TLPDAT"), 2u);
    }
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status("TLPBAK")));
    EXPECT_EQ(qtest::slurp("TLPBAK"), before);
    EXPECT_EQ(std::distance(fs::directory_iterator("cases"), fs::directory_iterator()), 1);
  }
}

// The pages, and the echo that copies them, show every value the case can
// hold whole: a displacement and a largest table load of 1E10 (the most the
// range checks admit) take the columns they need after a blank, where their
// fields of F11.2 and F10.2 would hold asterisks.  Values that fit keep
// their fields; the echo holds no field of asterisks, and the editor ends
// normally.
TEST_F(SessionTest, PagesAndTheirEchoShowEveryValueWhole) {
  case_file();
  EXPECT_EQ(run("M\nJ7\n1\n1e10\nJ2\n3\n1e10\nL\n1\n"), 0) << errors();
  EXPECT_EQ(errors(), "");
  const std::string echo = qtest::slurp("TLPIN.qrpt");
  for (const std::string& line :
       {std::string("  1) Vessel displacement ................................ 10000000000.00 "),
        std::string("  3) Largest horizontal load of line tables ....... 10000000000.00 ")}) {
    EXPECT_TRUE(has(screen(), line)) << line;
    EXPECT_TRUE(has(echo, line)) << line;
  }
  std::size_t lines = 0;
  for (const std::string& line : qtest::split_lines(echo)) {
    ++lines;
    EXPECT_FALSE(qio::star_field_in_line(line)) << "TLPIN.qrpt, line " << lines;
  }
  EXPECT_GT(lines, 100u);
}

// An echo that holds a field that cannot show its value (here a page that
// writes one no width holds: an exponent of three digits in a field of two)
// is named once the echo is written, on the screen, and again on standard
// error as the editor ends, with status 1; the case is saved as asked.
TEST_F(SessionTest, AnEchoFieldThatCannotShowItsValueEndsTheEditorWithStatusOne) {
  case_file();
  EditorPages pages = editor_pages();
  pages.pages[kPage1] = [first = pages.pages[kPage1]] {
    first();
    if (tpcm().LCOPY != 0) qio::write_line(tpcm().EDUNIT, " A value past every width:" + qio::fmt_e(1.0e100, 9, 2));
  };
  const std::string before = qtest::slurp("TLPDAT");
  answers("M\nJ18\n1\nL\n1\n");
  EXPECT_EQ(stop_status([&] { run_quelda_program(pages); }), 1);
  EXPECT_NE(qtest::slurp("TLPDAT"), before);  // saved
  // The field's line and column, as the echo holds them.
  std::vector<std::string> echo = qtest::split_lines(qtest::slurp("TLPIN.qrpt"));
  for (std::string& line : echo)
    if (!line.empty() && line.back() == '\r') line.pop_back();
  const auto at = std::find(echo.begin(), echo.end(), " A value past every width:*********");
  ASSERT_NE(at, echo.end());
  const std::string finding = qio::text_in_columns(
      " ++> A field of the input echo cannot show its value:\n"
      "     TLPIN.qrpt, line " +
      std::to_string(at - echo.begin() + 1) + ", column 27: a value too wide for its field (\"*********\").\n");
  EXPECT_EQ(errors(), finding);
  EXPECT_EQ(count(screen(), finding), 1u);
  // Written again whole by the next session, the echo is judged afresh:
  // the finding goes, and the editor ends normally.
  ASSERT_FALSE(input_echo_faults().empty());
  reset_case_record();
  reset_session_copies();
  reset_final_page();
  const std::size_t said = errors().size();
  EXPECT_EQ(run("M\nL\n1\n"), 0);
  EXPECT_EQ(errors().substr(said), "");
  EXPECT_TRUE(input_echo_faults().empty());
}

}  // namespace
