/*
 * Checks the console dialogue of a run: prompts, the pause for <RETURN>, screen clearing, page
 * breaks and centred titles. A test queues input with answers(), calls a routine with a unit
 * number, then compares the captured console text or the bytes of a closed file. The unit number
 * chooses the behaviour: 6 is the console, 41 an unattended run with its transcript, 1 a file the
 * test opens itself. Console lines end in LF and file lines in CR LF, so the expected strings
 * differ by destination.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/console_fixture.h"
#include "sysutl/answers.h"
#include "sysutl/screen.h"
#include "sysutl/stop.h"
#include "sysutl/units.h"

namespace {

class ScreenTest : public qtest::ConsoleTest {
 protected:
  // A failed ASSERT returns from this helper only; the calling test then goes on with the unit
  // unconnected.
  void open_file(int unit, const char* name) {
    ASSERT_EQ(qio::open_unit(unit, name, qio::Form::Text, qio::Mode::Write), 0);
  }
  // Closes every unit first, so that buffered text is on disk before it is read. A test that goes
  // on writing must open its units again.
  std::string closed_file(const char* name) {
    qio::close_all();
    return qtest::slurp(name);
  }
};

TEST_F(ScreenTest, PromptsGoToTheConsoleWithoutLineEnd) {
  // The second argument, 3, is less than the 14 characters of the text, yet the whole text is
  // expected, after one leading blank.
  WRTLIN("Enter value:  ", 3, 6);
  EXPECT_EQ(screen(), " Enter value:  ");
  clear_screen_text();
  open_file(1, "ECHO.qrpt");
  WRTLIN("Next: ", 6, 1);  // the echo file unit: still the console
  EXPECT_EQ(screen(), " Next: ");
  EXPECT_EQ(closed_file("ECHO.qrpt"), "");
}

TEST_F(ScreenTest, TheNoteOnAnAnswerComesOnceAboveTheNextPrompt) {
  answers("abc\n");
  float x = 1.0f;
  bool cr = false;
  // The refused answer shows nothing yet: its note waits for the next prompt, here the WRTLNI, and
  // the WRTLIN after it must not repeat it.
  CRREAD(x, cr, 5);
  EXPECT_EQ(screen(), "");
  WRTLNI("Row", 3, 2, 6);
  WRTLIN("Enter: ", 7, 6);
  EXPECT_EQ(screen(), " ++> \"abc\" was not taken: not a number.\n Row  2   Enter: ");
  // On the echo file's unit the note goes to the console, as the prompt does.
  clear_screen_text();
  open_file(1, "ECHO.qrpt");
  qio::note_answer(" ++> note");
  WRTLIN("Next: ", 6, 1);
  EXPECT_EQ(screen(), " ++> note\n Next: ");
  EXPECT_EQ(closed_file("ECHO.qrpt"), "");
  // Server mode shows no prompt and no note; the note is gone.
  clear_screen_text();
  open_file(41, "Diagnostics.qrpt");
  qio::note_answer(" ++> note");
  WRTLIN("Enter: ", 7, 41);
  EXPECT_EQ(qio::take_answer_note(), "");
  EXPECT_EQ(screen(), "");
  EXPECT_EQ(closed_file("Diagnostics.qrpt"), "");
}

// The number is right-aligned in three columns with two blanks after it. 123 and -99 just fit;
// 1000 and -100 need four columns and show as three stars.
TEST_F(ScreenTest, WrtlniNumberField) {
  struct Case {
    int index;
    const char* shown;
  } const cases[] = {{7, " Row  7  "}, {123, " Row123  "}, {-99, " Row-99  "}, {1000, " Row***  "}, {-100, " Row***  "}};
  for (const auto& c : cases) {
    clear_screen_text();
    WRTLNI("Row", 3, c.index, 6);
    EXPECT_EQ(screen(), c.shown);
  }
}

TEST_F(ScreenTest, ServerModeWritesNoPromptAndNoClear) {
  open_file(41, "Diagnostics.qrpt");
  WRTLIN("Enter: ", 7, 41);
  WRTLNI("Row", 3, 5, 41);
  CLEAR(41);
  PAGE(41, 41, 1, 99);
  EXPECT_EQ(screen(), "");
  EXPECT_EQ(closed_file("Diagnostics.qrpt"), "");
}

// The answer is read as a real number and cut toward zero, so -2.7 gives -2. A blank line or a
// word gives 0, and 1e20, too large for an int, is held at the largest one.
TEST_F(ScreenTest, PrsretAnswers) {
  struct Case {
    const char* answer;
    int lback;
  } const cases[] = {{"", 0}, {"-1", -1}, {"2.7", 2}, {"-2.7", -2}, {"abc", 0}, {"5", 5}, {"1e20", 2147483647}};
  for (const auto& c : cases) {
    clear_screen_text();
    answers(std::string(c.answer) + "\n");
    // No case expects 99, so a pause that left lback unset would fail.
    int lback = 99;
    PRSRET(6, 5, lback);
    EXPECT_EQ(lback, c.lback) << "answer '" << c.answer << "'";
    EXPECT_EQ(screen(), "\n Press <RETURN> to continue: ");
  }
}

TEST_F(ScreenTest, PrsretInServerModeReadsNothing) {
  open_file(41, "Diagnostics.qrpt");
  answers("7\n");
  int lback = 99;
  PRSRET(41, 5, lback);
  // lback is set to 0 although no answer was read, the same result as a bare <RETURN>.
  EXPECT_EQ(lback, 0);
  int num = 0, pagno = 0;
  READI(num, 5, pagno);  // the line is still there
  EXPECT_EQ(num, 7);
  EXPECT_EQ(screen(), "");
  // The transcript says which answer the run took and what followed.
  EXPECT_EQ(closed_file("Diagnostics.qrpt"), " >>> Unattended run: answered \"continue\"; the run goes on.\r\n");
}

// The pause before an error stop answers nothing: the transcript says the run
// stops there.
TEST_F(ScreenTest, PrsretBeforeAnErrorStopInServerModeSaysTheRunStops) {
  open_file(41, "Diagnostics.qrpt");
  int lback = 99;
  try {
    // The pause runs inside the stop, which then throws ProgramStop with the status given here.
    qio::stop_after_pause(qio::kExitError, [&] { PRSRET(41, 5, lback); });
  } catch (const qio::ProgramStop& s) {
    EXPECT_EQ(s.status, qio::kExitError);
  }
  EXPECT_EQ(closed_file("Diagnostics.qrpt"), " >>> Unattended run: no one can answer; the run stops.\r\n");
  // Outside the pause the next answer continues again.
  open_file(41, "Diagnostics.qrpt");
  // Opening to write replaced the file, so only the line of this second pause is compared.
  PRSRET(41, 5, lback);
  EXPECT_EQ(closed_file("Diagnostics.qrpt"), " >>> Unattended run: answered \"continue\"; the run goes on.\r\n");
}

// The pause splits its output here: the blank line goes to the echo file, the prompt to the
// console.
TEST_F(ScreenTest, PrsretOnTheEchoFile) {
  open_file(1, "ECHO.qrpt");
  answers("3\n");
  int lback = 0;
  PRSRET(1, 5, lback);
  EXPECT_EQ(lback, 3);
  EXPECT_EQ(screen(), " Press <RETURN> to continue: ");
  EXPECT_EQ(closed_file("ECHO.qrpt"), "\r\n");
}

// An empty stream is not an empty line: a bare line end answers 0, but with no line left the pause
// ends the program.
TEST_F(ScreenTest, PrsretEndOfInputStopsWithStatusTwo) {
  int lback = 0;
  answers("");
  EXPECT_EQ(stop_status([&] { PRSRET(6, 5, lback); }), qio::kExitEndOfInput);
}

TEST_F(ScreenTest, ClearWritesNothingWhenTheConsoleIsNoTerminal) {
  CLEAR(6);
  PAGE(6, 6, 1, 99);
  EXPECT_EQ(screen(), "");
}

// The form of a break depends on the first unit: the printer gets a line with 1, an opened report
// a form feed. Giving 6 or 41 as the second unit makes no difference to the report.
TEST_F(ScreenTest, PageBreaks) {
  PAGE(99, 6, 1, 99);
  open_file(1, "REPORT.qrpt");
  PAGE(1, 6, 1, 99);
  PAGE(1, 41, 1, 99);
  open_file(41, "Diagnostics.qrpt");
  PAGE(41, 6, 1, 99);  // the diagnostics file never gets page breaks
  qio::close_all();
  EXPECT_EQ(qtest::slurp("PRINTER.qrpt"), "1\r\n");
  EXPECT_EQ(qtest::slurp("REPORT.qrpt"), "\f\r\n\f\r\n");
  EXPECT_EQ(qtest::slurp("Diagnostics.qrpt"), "");
  EXPECT_EQ(screen(), "");
}

// The indent is half of what the width leaves after both texts, with the remainder dropped; the
// second text follows the first directly.
TEST_F(ScreenTest, CenterIndents) {
  const std::string title(35, 'T');
  open_file(1, "C.qrpt");
  CENTER(title, 35, "#", 1, 80, 1);                      // (80-36)/2 = 22
  CENTER(std::string(79, 'a'), 79, "b", 1, 80, 1);       // 0
  CENTER(std::string(78, 'a'), 78, "b", 1, 80, 1);       // (80-79)/2 = 0
  CENTER("ab", 5, "cd", 3, 80, 1);                       // texts padded with blanks: 36
  CENTER("abc", 3, "d", 1, 81, 1);                       // (81-4)/2 = 38
  const std::string expected = std::string(22, ' ') + title + "#\r\n" + std::string(79, 'a') + "b\r\n" +
                               std::string(78, 'a') + "b\r\n" + std::string(36, ' ') + "ab   cd \r\n" +
                               std::string(38, ' ') + "abcd\r\n";
  EXPECT_EQ(closed_file("C.qrpt"), expected);
}

// A width of 300 would give (300-4)/2 = 148 blanks, and a width of 2 would give -1.
TEST_F(ScreenTest, CenterOutsideItsFieldsStillWritesALine) {
  open_file(1, "C.qrpt");
  CENTER("abc", 3, "d", 1, 300, 1);  // indent capped at 99
  CENTER("abc", 3, "d", 1, 2, 1);    // negative indent: none
  EXPECT_EQ(closed_file("C.qrpt"), std::string(99, ' ') + "abcd\r\nabcd\r\n");
}

}  // namespace
