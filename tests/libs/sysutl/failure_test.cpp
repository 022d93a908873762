/*
 * Checks how the run reacts when a question or an error message needs someone at the console. Each
 * test queues typed lines with answers(), runs ABORT3 or ACERR, and compares the captured screen
 * text. Where a stop is expected, stop_status runs the call and yields its exit status. Unit 6
 * stands for the screen and unit 5 for the typed input; passing unit 41 instead, opened on a
 * diagnostics file, selects the unattended path.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/console_fixture.h"
#include "sysutl/answers.h"
#include "sysutl/failure.h"
#include "support/prompts.h"

namespace {

using FailureTest = qtest::ConsoleTest;

using qtest::kAsk;

// Blank input gives 0, and a comma ends the number, so "99,5" gives 99, whereas "99.5" is refused
// in the next test.
TEST_F(FailureTest, Abort3RecognizedAnswers) {
  struct Case {
    const char* answer;
    int lback;
  } const cases[] = {
      {"A", -1}, {"a", -1}, {" A", -1}, {"abort", -1}, {"all", -1}, {"", 0}, {"     ", 0},
      {"99", 99}, {"099", 99}, {"   99", 99}, {"99,5", 99}, {"\t           99", 99},
  };
  for (const auto& c : cases) {
    clear_screen_text();
    answers(std::string(c.answer) + "\n");
    // 12345 is no expected result, so a call that leaves lback unset fails the comparison.
    int lback = 12345;
    ABORT3(6, 5, lback);
    EXPECT_EQ(lback, c.lback) << "answer '" << c.answer << "'";
    EXPECT_EQ(screen(), kAsk);
  }
}

TEST_F(FailureTest, Abort3UnrecognizedAnswersStop) {
  const std::string unrecognized[] = {"98", "B", "x99", "9 9", "x" + std::string(10, ' ') + "99", "99.5"};
  for (const auto& a : unrecognized) {
    clear_screen_text();
    // Three lines are queued: the question takes the first, the pause the second, and "rest" must
    // still be there afterwards.
    answers(a + "\nanything\nrest\n");
    int lback = 0;
    EXPECT_EQ(stop_status([&] { ABORT3(6, 5, lback); }), qio::kExitError) << "answer '" << a << "'";
    // The message shows exactly twelve characters: "B" gains eleven blanks, while the 13-character
    // "x", ten blanks, "99" loses its last 9.
    std::string twelve = a.substr(0, 12);
    twelve.resize(12, ' ');
    EXPECT_EQ(screen(), kAsk + "  \n  >>> Unrecognized option in ABORT3: " + twelve +
                            "\n      Press <Return> to continue\n");
    EXPECT_EQ(qio::read_answer(5), "rest") << "the pause line is consumed";
  }
}

// The question is put to no one: the transcript says the run stops.
TEST_F(FailureTest, Abort3InServerModeStopsSayingSo) {
  ASSERT_EQ(qio::open_unit(41, "Diagnostics.qrpt", qio::Form::Text, qio::Mode::Write), 0);
  answers("A\n");
  int lback = 0;
  EXPECT_EQ(stop_status([&] { ABORT3(41, 5, lback); }), qio::kExitError);
  EXPECT_EQ(screen(), "");
  qio::close_all();
  EXPECT_EQ(qtest::slurp("Diagnostics.qrpt"), " >>> Unattended run: no one can answer; the run stops.\r\n");
}

// Input ending at the question itself has its own status, unlike input ending at the pause after
// an error.
TEST_F(FailureTest, Abort3EndOfInputStopsWithStatusTwo) {
  int lback = 0;
  answers("");
  EXPECT_EQ(stop_status([&] { ABORT3(6, 5, lback); }), qio::kExitEndOfInput);
}

TEST_F(FailureTest, AcerrReportsPausesAndStops) {
  for (const char* typed : {"", "-1", "B"}) {
    clear_screen_text();
    // The pause accepts whatever is typed, even text that looks like an answer.
    answers(std::string(typed) + "\nnext\n");
    EXPECT_EQ(stop_status([] { ACERR("MORFIN", "TLPIN.qrpt  ", 6); }), qio::kExitError);
    EXPECT_EQ(screen(),
              "\n ++> File not found or file access error in MORFIN\n     File name: TLPIN.qrpt  \n\n"
              " Press <RETURN> to continue: ");
    EXPECT_EQ(qio::read_answer(5), "next");
  }
}

TEST_F(FailureTest, ErrorStopsKeepTheirStatusWhenTheirPauseMeetsTheEndOfInput) {
  int lback = 0;
  answers("");
  EXPECT_EQ(stop_status([] { ACERR("MORFIN", "TLPIN.qrpt", 6); }), qio::kExitError);
  answers("Z\n");  // an unrecognised option, then the input ends at the pause
  EXPECT_EQ(stop_status([&] { ABORT3(6, 5, lback); }), qio::kExitError);
  // Any other stop met in the pause is not swallowed.
  EXPECT_EQ(stop_status([] { qio::stop_after_pause(qio::kExitError, [] { qio::stop_program(qio::kExitAbort); }); }),
            qio::kExitAbort);
}

TEST_F(FailureTest, AcerrInServerModeWritesTheDiagnosticsAndStopsWithoutReading) {
  ASSERT_EQ(qio::open_unit(41, "Diagnostics.qrpt", qio::Form::Text, qio::Mode::Write), 0);
  answers("");
  EXPECT_EQ(stop_status([] { ACERR("ZQOPEN", "LOWDAT", 41); }), qio::kExitError);
  EXPECT_EQ(screen(), "");
  // Same report as on the screen, but with CRLF line ends and no prompt to continue.
  EXPECT_EQ(qtest::slurp("Diagnostics.qrpt"),
            "\r\n ++> File not found or file access error in ZQOPEN\r\n     File name: LOWDAT\r\n\r\n");
}

}  // namespace
