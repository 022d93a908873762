/*
 * Feeds canned answers to the console dialog routines and compares the exact text, the variables
 * they change and the status they stop with. answers() fills the input on unit 5, screen() returns
 * what went to unit 6, and stop_status() catches the exit of a routine that ends the run. Unit 41
 * selects the unattended mode: text goes to Diagnostics.qrpt and pauses read no answer. Where no
 * stop ended the run, a test closes the units before it reads a report file back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>

#include "support/console_fixture.h"
#include "sysutl/answers.h"
#include "vexnal/dialog.h"
#include "support/prompts.h"

namespace {

class DialogTest : public qtest::ConsoleTest {
 protected:
  void open_file(int unit, const char* name) {
    ASSERT_EQ(qio::open_unit(unit, name, qio::Form::Text, qio::Mode::Write), 0);
  }
  std::string closed_file(const char* name) {
    qio::close_all();
    return qtest::slurp(name);
  }
  // The next answer line left unread (or "<end>").
  std::string next_line() {
    // Reading consumes the line, so call this after the routine under test, to show how far that
    // routine read.
    std::string l;
    return qio::read_line(5, l) ? l : "<end>";
  }
};

using qtest::kAsk;
using qtest::kPause;

TEST_F(DialogTest, ReadcTakesTheFirstCharacterOnly) {
  answers("\nHello\nq\n");
  // One character is replaced and the tail stays; an empty line counts as a blank, so "xyz"
  // becomes " yz".
  std::string ans = "xyz";
  READC(ans, 5);
  EXPECT_EQ(ans, " yz");
  READC(ans, 5);
  EXPECT_EQ(ans, "Hyz");
  std::string empty;
  READCP(empty);
  EXPECT_EQ(empty, "q");
  answers("\n");
  char c = 'x';
  READCP(c);
  EXPECT_EQ(c, ' ');
  EXPECT_EQ(screen(), "");
  // Input with no line at all differs from an empty line: it ends the run instead of giving a
  // blank.
  answers("");
  EXPECT_EQ(stop_status([&] { READC(c, 5); }), qio::kExitEndOfInput);
}

TEST_F(DialogTest, TwopgSharesAPrintedPageBetweenTwoScreens) {
  open_file(1, "TLPIN.qrpt");
  int lcopy = 1;
  // The raised count picks the separator: even gives three empty lines, odd a page break. On unit
  // 1 the counts 2, 3, 4 and 8 write three lines, a form feed line, and twice three lines.
  TWOPG(lcopy, 1);
  EXPECT_EQ(lcopy, 2);
  TWOPG(lcopy, 1);
  EXPECT_EQ(lcopy, 3);
  TWOPG(lcopy, 1);
  EXPECT_EQ(lcopy, 4);
  // Count 5 is odd, and on unit 99 the page break is a line holding "1" in PRINTER.qrpt.
  TWOPG(lcopy, 99);
  EXPECT_EQ(lcopy, 5);
  open_file(41, "Diagnostics.qrpt");
  TWOPG(lcopy, 6);   // 6: three empty lines on the screen
  TWOPG(lcopy, 41);  // 7: no page break on 41
  TWOPG(lcopy, 1);   // 8: three empty lines
  TWOPG(lcopy, 6);   // 9: a cleared screen (nothing when it is no terminal)
  EXPECT_EQ(lcopy, 9);
  qio::close_all();
  EXPECT_EQ(qtest::slurp("TLPIN.qrpt"), "\r\n\r\n\r\n\f\r\n\r\n\r\n\r\n\r\n\r\n\r\n");
  EXPECT_EQ(qtest::slurp("PRINTER.qrpt"), "1\r\n");
  EXPECT_EQ(qtest::slurp("Diagnostics.qrpt"), "");
  EXPECT_EQ(screen(), "\n\n\n");
}

TEST_F(DialogTest, TwopgNeverSwitchesThePrintModeOn) {
  // Interactive (LCOPY 0): no count, no page rule on any unit.
  open_file(1, "TLPIN.qrpt");
  int lcopy = 0;
  for (int unit : {1, 6, 99}) {
    TWOPG(lcopy, unit);
    EXPECT_EQ(lcopy, 0) << unit;
  }
  EXPECT_EQ(closed_file("TLPIN.qrpt"), "");
  EXPECT_EQ(screen(), "");
  EXPECT_FALSE(std::filesystem::exists("PRINTER.qrpt"));
}

TEST_F(DialogTest, TwopgAtTheTopOfTheIntegerRangeKeepsPrintingAndAlternating) {
  open_file(1, "TLPIN.qrpt");
  int lcopy = std::numeric_limits<int>::max() - 1;
  TWOPG(lcopy, 1);  // odd: a page break
  EXPECT_EQ(lcopy, std::numeric_limits<int>::max());
  TWOPG(lcopy, 1);  // even: three empty lines, and still in print mode
  // The count cannot rise past the largest int. It restarts at 2, since 0 would mean interactive
  // and 1 would be a second odd count in a row.
  EXPECT_EQ(lcopy, 2);
  EXPECT_EQ(closed_file("TLPIN.qrpt"), "\f\r\n\r\n\r\n\r\n");
}

TEST_F(DialogTest, LinesWritesNEmptyLines) {
  open_file(1, "L.qrpt");
  LINES(1, 0);
  LINES(1, -3);
  LINES(1, 2);
  EXPECT_EQ(closed_file("L.qrpt"), "\r\n\r\n");
}

TEST_F(DialogTest, NohelpScreenAndPause) {
  answers("-1\nnext\n");
  // The pause takes the -1 and NOHELP returns all the same, leaving "next" unread.
  NOHELP(6, 5, 3);
  EXPECT_EQ(screen(), "\n\n ++> Sorry, no help for this page...\n\n" + kPause);
  EXPECT_EQ(next_line(), "next");
}

TEST_F(DialogTest, NohelpInServerModeWritesItsLinesWithoutPause) {
  open_file(41, "Diagnostics.qrpt");
  answers("next\n");
  NOHELP(41, 5, 0);
  EXPECT_EQ(next_line(), "next");
  EXPECT_EQ(screen(), "");
  EXPECT_EQ(closed_file("Diagnostics.qrpt"), "\r\n\r\n ++> Sorry, no help for this page...\r\n\r\n"
            " >>> Unattended run: answered \"continue\"; the run goes on.\r\n");
}

TEST_F(DialogTest, WrnfulPausesFromTheFifthWarning) {
  answers("next\n");
  int nwarn = 4;
  WRNFUL(nwarn, 6, 5);
  EXPECT_EQ(nwarn, 4);
  EXPECT_EQ(screen(), "");
  EXPECT_EQ(next_line(), "next");

  answers("\n");
  nwarn = 5;
  WRNFUL(nwarn, 6, 5);
  EXPECT_EQ(nwarn, 0);
  EXPECT_EQ(screen(), kPause);

  clear_screen_text();
  answers("-1\n");
  // With -1 at the pause the count stays at 5, so the next call pauses again; the empty line above
  // reset it to 0.
  nwarn = 5;
  WRNFUL(nwarn, 6, 5);
  EXPECT_EQ(nwarn, 5);
  EXPECT_EQ(screen(), kPause);
}

TEST_F(DialogTest, WrnfulInServerModeResetsWithoutPause) {
  open_file(41, "Diagnostics.qrpt");
  answers("next\n");
  int nwarn = 7;
  WRNFUL(nwarn, 41, 5);
  EXPECT_EQ(nwarn, 0);
  EXPECT_EQ(next_line(), "next");
  EXPECT_EQ(closed_file("Diagnostics.qrpt"), " >>> Unattended run: answered \"continue\"; the run goes on.\r\n");
}

TEST_F(DialogTest, AbortQuestions) {
  // The first character after leading blanks or tabs decides: A or a gives -1 whatever follows,
  // and the other answers, an empty line included, give 0.
  struct Case {
    const char* answer;
    int lback;
  } const cases[] = {{"A", -1}, {"a", -1}, {"abort", -1}, {"All", -1}, {" A", -1}, {"\tA", -1}, {"", 0}, {"x", 0}, {"99", 0}};
  for (const auto& c : cases) {
    for (int serv = 0; serv < 2; ++serv) {
      clear_screen_text();
      answers(std::string(c.answer) + "\n");
      int lback = 12345;
      if (serv) {
        SERV_ABORT(6, 5, lback);
      } else {
        ABORT0(6, 5, lback);
      }
      EXPECT_EQ(lback, c.lback) << "answer '" << c.answer << "'";
      EXPECT_EQ(screen(), kAsk);
    }
  }
}

TEST_F(DialogTest, AbortQuestionsInServerMode) {
  open_file(41, "Diagnostics.qrpt");
  answers("A\n");
  int lback = 12345;
  // Unattended, the two part ways: ABORT0 goes on with 0, while SERV_ABORT stops with the error
  // status. Neither reads the waiting "A".
  ABORT0(41, 5, lback);
  EXPECT_EQ(lback, 0);
  EXPECT_EQ(stop_status([&] { SERV_ABORT(41, 5, lback); }), qio::kExitError);
  EXPECT_EQ(screen(), "");
  // The transcript says which answer the run took, and where it cannot answer.
  EXPECT_EQ(qtest::slurp("Diagnostics.qrpt"), std::string(" >>> Unattended run: answered \"continue\"; the run goes on.\r\n") + " >>> Unattended run: no one can answer; the run stops.\r\n");
  EXPECT_EQ(next_line(), "A");
}

TEST_F(DialogTest, AbortQuestionEndOfInputStopsWithStatusTwo) {
  int lback = 0;
  answers("");
  EXPECT_EQ(stop_status([&] { ABORT0(6, 5, lback); }), qio::kExitEndOfInput);
}

TEST_F(DialogTest, FilerrReportsPausesAndStops) {
  // What is typed at the pause has no effect: Return, -1 and B lead to the same stop.
  for (const char* typed : {"", "-1", "B"}) {
    clear_screen_text();
    answers(std::string(typed) + "\n");
    EXPECT_EQ(stop_status([] { FILERR("WAVSPEC.txt ", "SPCRED", 6, 5); }), qio::kExitError);
    EXPECT_EQ(screen(),
              "\n ++> End of file or related file error in routine SPCRED\n     file name WAVSPEC.txt \n" + kPause);
  }
}

TEST_F(DialogTest, FilerrMeetingTheEndOfInputAtItsPauseStillStopsAsAnError) {
  // The pause finds no input, but the file error keeps its own status instead of kExitEndOfInput.
  answers("");
  EXPECT_EQ(stop_status([] { FILERR("WAVSPEC.txt ", "SPCRED", 6, 5); }), qio::kExitError);
}

TEST_F(DialogTest, FilerrInServerModeWritesTheDiagnostics) {
  open_file(41, "Diagnostics.qrpt");
  answers("");
  EXPECT_EQ(stop_status([] { FILERR("CRNTPROF.txt", "CURPRF", 41, 5); }), qio::kExitError);
  EXPECT_EQ(qtest::slurp("Diagnostics.qrpt"),
            "\r\n ++> End of file or related file error in routine CURPRF\r\n     file name CRNTPROF.txt\r\n"
            " >>> Unattended run: no one can answer; the run stops.\r\n");
  EXPECT_EQ(screen(), "");
}

}  // namespace
