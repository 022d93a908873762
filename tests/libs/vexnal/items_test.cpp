/*
 * Checks the menu and value-entry routines: page prompts, number and text editors, yes/no items,
 * the menu step and the range clamps. Each console test queues answers, calls a routine and
 * compares the changed variable with the screen text. A refused or reinterpreted answer leaves a
 * note that appears ahead of the next prompt, or that the test collects with
 * qio::take_answer_note(). With unit 41 the prompts are dropped but answers are still read, except
 * at pauses, which go on by themselves.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "support/console_fixture.h"
#include "sysutl/answers.h"
#include "sysutl/units.h"
#include "vexnal/items.h"

namespace {

using ItemsTest = qtest::ConsoleTest;

const std::string kSelPrompt = " Enter number of selection (\"H\" for help): ";
const std::string kYesNoPrompt = " Enter 1 for \"Yes\", 0 for \"No\": ";

const char* const kSummary =
    "\n"
    "\n"
    " At any \"Enter number of selection\" prompt:\n"
    "\n"
    " (F)  First page\n"
    " (L)  Last page\n"
    " (S)  Skip ahead a page\n"
    " (E)  Execute program\n"
    " (B)  Back a page\n"
    " (Jn) Jump to page \"n\"\n"
    " (?)  Help summary for current page\n"
    " (?n) Help on current page for selection \"n\"\n"
    "\n";

void open_diagnostics() {
  ASSERT_EQ(qio::open_unit(41, "Diagnostics.qrpt", qio::Form::Text, qio::Mode::Write), 0);
}
// Closes unit 41 before reading the file, so call it after the last routine that writes there.
std::string diagnostics() {
  qio::close_unit(41);
  return qtest::slurp("Diagnostics.qrpt");
}

TEST_F(ItemsTest, PagePromptAnswers) {
  // PAGNO starts at 99, so 99 in a row means it was left alone. Otherwise it takes the number
  // after the first character, with nothing there read as 0: "J7" gives 7, "3" gives 0, and "12"
  // gives selection 12 with PAGNO 2.
  struct Case {
    const char* answer;
    int lback;
    int pagno;
    const char* note;  // left for the next prompt
  };
  const Case cases[] = {
      {"", 0, 99, ""},
      {"J7", kNavJump, 7, ""},
      {"?2", kNavHelp, 2, ""},
      {"3", 3, 0, ""},
      {"Back", 0, 99, " ++> \"Back\" was not taken: only a number may follow \"B\"."},
      {"!", kNavRedisplay, 99, ""},
      {"b", kNavBack, 0, ""},
      {"E", kNavExecute, 0, ""},
      {"-5", 0, 5, " ++> \"-5\" was read as 0: no answer lies below -1."},
      {"12", 12, 2, ""},
  };
  for (const Case& c : cases) {
    clear_screen_text();
    answers(std::string(c.answer) + "\n");
    int lback = 55;
    int pagno = 99;
    ENTSEL(lback, 6, 5, pagno);
    EXPECT_EQ(lback, c.lback) << c.answer;
    EXPECT_EQ(pagno, c.pagno) << c.answer;
    EXPECT_EQ(screen(), " \n" + kSelPrompt) << c.answer;
    // Taking the note also removes it; otherwise the rows after "Back" that expect no note would
    // fail.
    EXPECT_EQ(qio::take_answer_note(), c.note) << c.answer;
  }
}

TEST_F(ItemsTest, PagePromptHelpShowsNavigationSummaryAndPauses) {
  // Two answers are needed: H for the prompt and an empty line for the pause after the summary.
  answers("H\n\n");
  int lback = 0;
  int pagno = 0;
  ENTSEL(lback, 6, 5, pagno);
  EXPECT_EQ(lback, kNavRedisplay);
  EXPECT_EQ(screen(), " \n" + kSelPrompt + kSummary + "\n Press <RETURN> to continue: ");
}

TEST_F(ItemsTest, PagePromptInServerMode) {
  open_diagnostics();
  answers("H\n4\n");
  int lback = 0;
  int pagno = 0;
  ENTSEL(lback, 41, 5, pagno);
  EXPECT_EQ(lback, kNavRedisplay);
  ENTSEL(lback, 41, 5, pagno);  // the pause read nothing: the next answer is 4
  EXPECT_EQ(lback, 4);
  EXPECT_EQ(screen(), "");
  std::string summary = kSummary;
  std::string crlf;
  // Unit 41 ends its lines with CRLF, so the screen version of the summary is converted before
  // comparing.
  for (char ch : summary) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
  // Each ENTSEL call still writes its leading " " line, hence one before the summary and one at
  // the end, but the prompt text itself is left out.
  EXPECT_EQ(diagnostics(), " \r\n" + crlf + " >>> Unattended run: answered \"continue\"; the run goes on.\r\n" + " \r\n");
}

TEST_F(ItemsTest, PagePromptAtEndOfInputStopsWithStatusTwo) {
  answers("");
  int lback = 0;
  int pagno = 0;
  EXPECT_EQ(stop_status([&] { ENTSEL(lback, 6, 5, pagno); }), 2);
}

TEST_F(ItemsTest, IntegerValueEditor) {
  // An empty line keeps 17, B gives -1, and Q is read as 0 with a note that comes out just before
  // the fourth prompt.
  answers("\nB\nQ\n42\n");
  int i = 17;
  ENTERI(i, 6, 5);
  EXPECT_EQ(i, 17);
  ENTERI(i, 6, 5);
  EXPECT_EQ(i, -1);
  ENTERI(i, 6, 5);
  EXPECT_EQ(i, 0);
  ENTERI(i, 6, 5);
  EXPECT_EQ(i, 42);
  EXPECT_EQ(screen(),
            " Enter new value:  Enter new value:  Enter new value: "
            " ++> \"Q\" was read as 0: not a whole number nor a letter of the prompt.\n Enter new value: ");
}

TEST_F(ItemsTest, RealValueEditor) {
  // Unlike the integer editor's Q, a word here leaves the old value in place: x stays 7 after
  // "abc". The empty line at the end also keeps the value.
  answers("abc\n2.5\n\n");
  float x = 7.0f;
  ENTERF(x, 6, 5);
  EXPECT_EQ(x, 7.0f);
  ENTERF(x, 6, 5);
  EXPECT_EQ(x, 2.5f);
  ENTERF(x, 6, 5);
  EXPECT_EQ(x, 2.5f);
  EXPECT_EQ(screen(), " Enter new value:  ++> \"abc\" was not taken: not a number.\n Enter new value:  Enter new value: ");
}

TEST_F(ItemsTest, TextEditorCutsAndBlankFills) {
  answers("Semisubmersible platform\nTLP\n\n");
  // The length of the target is fixed at 10: longer text is cut and shorter text is filled with
  // blanks.
  std::string s(10, 'x');
  ENTERA(s, 6, 5);
  EXPECT_EQ(s, "Semisubmer");
  ENTERA(s, 6, 5);
  EXPECT_EQ(s, "TLP       ");
  std::array<char, 4> a{'a', 'b', 'c', 'd'};
  // An empty line blanks the text, whereas the number editors keep the old value.
  ENTERA(a, 6, 5);
  EXPECT_EQ(std::string(a.data(), 4), "    ");
  EXPECT_EQ(screen(), " Enter new character string:  Enter new character string:  Enter new character string: ");
}

TEST_F(ItemsTest, ToggleExchangesZeroAndOne) {
  int i = 0;
  TOGGLE(i);
  EXPECT_EQ(i, 1);
  TOGGLE(i);
  EXPECT_EQ(i, 0);
  EXPECT_EQ(screen(), "");
  // A value other than 0 or 1 is left as it is and reported.
  int j = 2;
  TOGGLE(j);
  EXPECT_EQ(j, 2);
  EXPECT_EQ(screen(), "  >>> Invalid argument in Toggle\n");
  bool l = false;
  TOGGLE_L(l);
  EXPECT_TRUE(l);
  std::int32_t w = 1;
  TOGGLE_L(w);
  EXPECT_EQ(w, 0);
}

TEST_F(ItemsTest, YesNoItemFlipsSilentlyOutsideBatchModify) {
  int i = 0;
  TOGGLE2(i, 0, 6, 5);
  EXPECT_EQ(i, 1);
  TOGGLE2(i, 0, 6, 5);
  EXPECT_EQ(i, 0);
  // With the batch argument 0 there is no question, and any nonzero value tried here, 2 as well as
  // 1, becomes 0. TOGGLE would leave the 2.
  i = 2;
  TOGGLE2(i, 0, 6, 5);
  EXPECT_EQ(i, 0);
  bool l = true;
  TOGGLE2_L(l, 0, 6, 5);
  EXPECT_FALSE(l);
  int t = 0;
  TOGGLE3(t, 0, 6, 5, "Specified", "Computed");
  EXPECT_EQ(t, 1);
  t = 7;
  TOGGLE3(t, 0, 6, 5, "Specified", "Computed");
  EXPECT_EQ(t, 0);
  EXPECT_EQ(screen(), "");
}

TEST_F(ItemsTest, YesNoItemInBatchModifyAsksForOneOrZero) {
  struct Case {
    const char* answer;
    int old_value;
    int result;
    const char* note;  // left for the next prompt
  };
  const char* const kOneOrZero = " ++> The answer was not taken: 1 or 0 is asked for.";
  const char* const kReadAsZero = " was read as 0: not a whole number nor a letter of the prompt.";
  // The answer sets the value rather than flipping it, so 1 over 1 stays 1. An empty line, another
  // number, H or a longer word keeps the old value. The single letters Y and N are both read as 0,
  // so Y turns a 1 into 0.
  const Case cases[] = {
      {"1", 0, 1, ""},
      {"0", 1, 0, ""},
      {"", 1, 1, ""},
      {"", 0, 0, ""},
      {"5", 1, 1, kOneOrZero},
      {"-1", 1, 1, kOneOrZero},
      {"H", 1, 1, kOneOrZero},
      {"Y", 1, 0, kReadAsZero},
      {"N", 1, 0, kReadAsZero},
      {"yes", 1, 1, " ++> \"yes\" was not taken: not a whole number."},
      {"no", 0, 0, " ++> \"no\" was not taken: not a whole number."},
      {"1", 1, 1, ""},
  };
  for (const Case& c : cases) {
    clear_screen_text();
    answers(std::string(c.answer) + "\n");
    int i = c.old_value;
    TOGGLE2(i, 1, 6, 5);
    EXPECT_EQ(i, c.result) << c.answer << " from " << c.old_value;
    EXPECT_EQ(screen(), kYesNoPrompt);
    // This compares pointers, not text. It works because the Y and N rows store kReadAsZero
    // itself; a row with the same words typed as a literal need not match.
    const std::string note = c.note == kReadAsZero ? " ++> \"" + std::string(c.answer) + "\"" + kReadAsZero : c.note;
    EXPECT_EQ(qio::take_answer_note(), note) << c.answer;
  }
}

TEST_F(ItemsTest, YesNoFlagInBatchModify) {
  answers("\n1\n0\n5\n");
  bool l = true;
  TOGGLE2_L(l, 1, 6, 5);
  EXPECT_TRUE(l);
  l = false;
  TOGGLE2_L(l, 1, 6, 5);
  EXPECT_TRUE(l);
  TOGGLE2_L(l, 1, 6, 5);
  EXPECT_FALSE(l);
  TOGGLE2_L(l, 1, 6, 5);
  EXPECT_FALSE(l);
  // Of the four answers just the last, 5, leaves a note, so no note stands between these prompts.
  EXPECT_EQ(screen(), kYesNoPrompt + kYesNoPrompt + kYesNoPrompt + kYesNoPrompt);
  answers("\n0\n");
  std::int32_t w = 1;
  TOGGLE2_L(w, 1, 6, 5);
  EXPECT_EQ(w, 1);
  TOGGLE2_L(w, 1, 6, 5);
  EXPECT_EQ(w, 0);
}

TEST_F(ItemsTest, BatchModifyInServerModeReadsWithoutPrompt) {
  open_diagnostics();
  // These answers are read even though the run is unattended; it is the pauses that skip reading.
  answers("0\n1\n");
  int i = 1;
  TOGGLE2(i, 1, 41, 5);
  EXPECT_EQ(i, 0);
  int t = 0;
  TOGGLE3(t, 1, 41, 5, "Specified", "Computed");
  EXPECT_EQ(t, 1);
  EXPECT_EQ(screen(), "");
  EXPECT_EQ(diagnostics(), "");
}

TEST_F(ItemsTest, ValueEditorsInServerModeReadWithoutPrompts) {
  open_diagnostics();
  answers("12\n-4.5\nDeep water\n\n");
  int i = 0;
  ENTERI(i, 41, 5);
  EXPECT_EQ(i, 12);
  float x = 0.0f;
  ENTERF(x, 41, 5);
  EXPECT_EQ(x, -4.5f);
  std::string s(12, '-');
  ENTERA(s, 41, 5);
  EXPECT_EQ(s, "Deep water  ");
  // The empty line sets the debug level to 0 instead of keeping the 5.
  int nbug = 5;
  INBUG(nbug, 41, 5);
  EXPECT_EQ(nbug, 0);
  EXPECT_EQ(screen(), "");
  EXPECT_EQ(diagnostics(), "");
}

TEST_F(ItemsTest, TwoChoiceItemBuildsItsPrompt) {
  answers("0\n1\n");
  int t = 1;
  TOGGLE3(t, 1, 6, 5, "Specified", "Computed");
  EXPECT_EQ(t, 0);
  EXPECT_EQ(screen(), " Enter 1 for \"Specified\", 0 for \"Computed\": ");
  clear_screen_text();
  // Cut to 60 characters, trailing blanks removed, one blank added.
  TOGGLE3(t, 1, 6, 5, "Calculated from the line table", "Set    ");
  EXPECT_EQ(t, 1);
  // The text up to "Set" takes 54 characters, so the cut at 60 keeps the word and three of its
  // four blanks and loses the closing quote and colon. Trimming and adding one blank leaves "Set
  // ".
  EXPECT_EQ(screen(), " Enter 1 for \"Calculated from the line table\", 0 for \"Set ");
}

TEST_F(ItemsTest, MenuStepOfEachAnswerKind) {
  // A menu of 3 choices; LBACK holds 55 before each answer.
  constexpr auto kAgain = MenuRedisplay::again;
  constexpr auto kTaken = MenuRedisplay::taken;
  struct Case {
    int answer;
    MenuRedisplay redisplay;
    MenuStep step;
    int lback;
    int helps;         // times the help was shown
    const char* note;  // left for the next prompt
  };
  // Help and out-of-range answers show the menu again, and a jump leaves it. Of these answers just
  // the jump writes LBACK; the others must keep 55. The redisplay code depends on the last
  // argument: "again" repeats the menu, "taken" hands the answer to the caller. With 3 choices, 4
  // is the first number refused.
  const Case cases[] = {
      {kNavHelp, kTaken, MenuStep::again, 55, 1, ""},
      {kNavRedisplay, kAgain, MenuStep::again, 55, 0, ""},
      {kNavRedisplay, kTaken, MenuStep::take, 55, 0, ""},
      {kNavJump, kTaken, MenuStep::leave, kNavJump, 0, ""},
      {kNavJump, kAgain, MenuStep::leave, kNavJump, 0, ""},
      {4, kTaken, MenuStep::again, 55, 0, " ++> \"4\" is no choice of this menu: the menu is shown again."},
      {77, kAgain, MenuStep::again, 55, 0, " ++> \"77\" is no choice of this menu: the menu is shown again."},
      {3, kTaken, MenuStep::take, 55, 0, ""},
      {1, kAgain, MenuStep::take, 55, 0, ""},
      {0, kTaken, MenuStep::take, 55, 0, ""},
      {kNavBack, kTaken, MenuStep::take, 55, 0, ""},
      {kNavExecute, kAgain, MenuStep::take, 55, 0, ""},
  };
  for (const Case& c : cases) {
    int lback = 55;
    int helps = 0;
    const MenuStep step = menu_step(c.answer, 3, lback, [&] { ++helps; }, c.redisplay);
    EXPECT_EQ(step, c.step) << c.answer;
    EXPECT_EQ(lback, c.lback) << c.answer;
    EXPECT_EQ(helps, c.helps) << c.answer;
    EXPECT_EQ(qio::take_answer_note(), c.note) << c.answer;
  }
  EXPECT_EQ(screen(), "");
}

TEST(Items, YesNoTexts) {
  EXPECT_EQ(YESNO(1), "Yes");
  // "No " carries a blank so that the answers have the same width of three characters.
  EXPECT_EQ(YESNO(0), "No ");
  EXPECT_EQ(YESNO(-1), "Awk");
  EXPECT_EQ(YESNO(2), "Awk");
  EXPECT_EQ(YESNO_L(true), "Yes");
  EXPECT_EQ(YESNO_L(false), "No ");
}

TEST(Items, Clamps) {
  // Each row is value, upper limit, result. MAXCHK keeps the value within 0 and the limit, and 0
  // wins when the limit is negative: 4 with limit -2 gives 0.
  const int maxchk[][3] = {{7, 5, 5}, {-3, 5, 0}, {3, 5, 3}, {0, 5, 0}, {4, -2, 0}};
  for (const auto& c : maxchk) {
    int n = c[0];
    MAXCHK(n, c[1]);
    EXPECT_EQ(n, c[2]) << c[0] << " " << c[1];
  }
  // POSCHK has 1 as its lower end, which also wins over a limit of 0: 5 with limit 0 gives 1.
  const int poschk[][3] = {{0, 5, 1}, {9, 4, 4}, {-7, 4, 1}, {3, 4, 3}, {5, 0, 1}};
  for (const auto& c : poschk) {
    int n = c[0];
    POSCHK(n, c[1]);
    EXPECT_EQ(n, c[2]) << c[0] << " " << c[1];
  }
}

TEST_F(ItemsTest, DebugLevelQuestion) {
  answers("\n3\nB\n");
  int nbug = 9;
  INBUG(nbug, 6, 5);
  // An empty line means level 0 here, not "keep the 9"; B gives -1 as in ENTERI.
  EXPECT_EQ(nbug, 0);
  INBUG(nbug, 6, 5);
  EXPECT_EQ(nbug, 3);
  INBUG(nbug, 6, 5);
  EXPECT_EQ(nbug, -1);
  EXPECT_EQ(screen(), " Input NBUG:  Input NBUG:  Input NBUG: ");
}

}  // namespace
