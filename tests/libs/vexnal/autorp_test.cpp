/*
 * Drives the list editor AUTORP from scripted console answers and compares the text it shows, the
 * array it leaves and the values it passes back. A script must supply an answer for every prompt
 * in order, including the last one that leaves the list. The two numbers after the array are the
 * list length n and the capacity: answers 1 to n pick a row and n + 1 to n + 5 pick an action, so
 * the same action has another number when the length changes. Row entry stops at the length, while
 * the actions work through the whole capacity. The next two numbers are the output and input
 * units.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "support/console_fixture.h"
#include "sysutl/answers.h"
#include "vexnal/autorp.h"
#include "support/split_lines.h"
#include "support/prompts.h"

namespace {

using AutorpTest = qtest::ConsoleTest;
using V = std::vector<float>;

using qtest::kSel;

// Builds the expected action block for a list of n rows. The leading newline is the blank line
// between rows and actions, so with n = 0, where no rows stand between, the title is followed by
// two blank lines.
std::string actions(int n) {
  auto num = [](int k) {
    char b[8];
    std::snprintf(b, sizeof b, "%3d", k);
    return std::string(b);
  };
  return "\n " + num(n + 1) + ") Auto repeat\n\n " + num(n + 2) + ") Delete a row & collapse array\n " + num(n + 3) +
         ") Insert a null row & expand array\n " + num(n + 4) + ") Add a constant value to each array element\n " +
         num(n + 5) + ") Add a constant value to each array element (modulo 360)\n";
}

// Row line of the list: a blank, then items "nnn)" with the value in 10
// columns and 2 decimals, 6 blanks between items.
std::string row_line(const V& v, int i, int n) {
  std::string line = " ";
  char b[32];
  for (int r = i; r <= n; r += 40) {
    if (r != i) line += "      ";
    std::snprintf(b, sizeof b, "%3d)%10.2f", r, static_cast<double>(v[r - 1]));
    line += b;
  }
  return line;
}

using qtest::split_lines;

// Length 3 in a capacity of 5: the values 99 and 5 beyond the length are not shown, and the
// actions start at 4. 1234567.00 fills the 10 columns exactly, so it touches its bracket.
TEST_F(AutorpTest, PageOfAShortListAndBlankAnswerReturns) {
  answers("\n");
  V u{10.0f, -20.5f, 1234567.0f, 99.0f, 5.0f};
  int lcopy = 0;
  AUTORP("Line heading angles (deg)", u, 3, 5, 6, 5, lcopy);
  EXPECT_EQ(screen(),
            " Line heading angles (deg)\n"
            "\n"
            "   1)     10.00\n"
            "   2)    -20.50\n"
            "   3)1234567.00\n"
            "\n"
            "   4) Auto repeat\n"
            "\n"
            "   5) Delete a row & collapse array\n"
            "   6) Insert a null row & expand array\n"
            "   7) Add a constant value to each array element\n"
            "   8) Add a constant value to each array element (modulo 360)\n" +
                kSel);
  EXPECT_EQ(u, (V{10.0f, -20.5f, 1234567.0f, 99.0f, 5.0f}));
  EXPECT_EQ(lcopy, 0);
}

// 12345678.00 needs 11 characters and the field has 10, so asterisks replace the number. Index 2
// is the first row, after the title and the blank line.
TEST_F(AutorpTest, WideValueShowsAsterisks) {
  answers("\n");
  V u{12345678.0f};
  int lcopy = 0;
  AUTORP("X", u, 1, 1, 6, 5, lcopy);
  EXPECT_EQ(split_lines(screen())[2], "   1)**********");
}

// With no rows, 1 means Auto repeat. The start is 3 and the blank increment counts as 0, so all
// three places of the capacity become 3 although the length is 0; the last blank leaves the list.
TEST_F(AutorpTest, EmptyListNumbersTheActionsFromOne) {
  answers("1\n3\n\n\n");
  V u{7, 7, 7};
  int lcopy = 0;
  AUTORP("Empty", u, 0, 3, 6, 5, lcopy);
  const std::string page = " Empty\n\n" + actions(0) + kSel;
  EXPECT_EQ(screen(), page + " Enter starting value:  Enter increment: " + page);
  EXPECT_EQ(u, (V{3, 3, 3}));
}

// The lengths are one full column, one row more, and four full columns. In all three the rows take
// 40 lines, so the blank line stays at index 42 and Auto repeat at 43.
TEST_F(AutorpTest, ColumnsFollowTheLength) {
  for (int n : {40, 41, 160}) {
    clear_screen_text();
    answers("\n");
    V u(n);
    for (int i = 0; i < n; ++i) u[i] = static_cast<float>(i + 1);
    int lcopy = 0;
    AUTORP("Periods", u, n, n, 6, 5, lcopy);
    const auto lines = split_lines(screen());
    ASSERT_GT(lines.size(), 43u);
    EXPECT_EQ(lines[0], " Periods");
    EXPECT_EQ(lines[1], "");
    for (int i = 1; i <= 40; ++i) EXPECT_EQ(lines[1 + i], row_line(u, i, n)) << n << " line " << i;
    EXPECT_EQ(lines[42], "");
    char b[16];
    std::snprintf(b, sizeof b, "%3d", n + 1);
    EXPECT_EQ(lines[43], " " + std::string(b) + ") Auto repeat");
  }
  // 41 rows: row 41 beside row 1 only; 160: four full columns.
  V u(160);
  // Checks row_line itself against literal text, since the loop above trusts it for the expected
  // lines.
  for (int i = 0; i < 160; ++i) u[i] = static_cast<float>(i + 1);
  EXPECT_EQ(row_line(u, 1, 41), "   1)      1.00       41)     41.00");
  EXPECT_EQ(row_line(u, 2, 41), "   2)      2.00");
  EXPECT_EQ(row_line(u, 40, 160), "  40)     40.00       80)     80.00      120)    120.00      160)    160.00");
}

// 160 is four columns of 40 rows. One row more stops the run with status 1 after the title; the
// single Return answers the pause before the stop.
TEST_F(AutorpTest, MoreThan160RowsStopsAfterTheHeader) {
  answers("\n");
  V u(161, 1.0f);
  int lcopy = 0;
  EXPECT_EQ(stop_status([&] { AUTORP("Too long", u, 161, 161, 6, 5, lcopy); }), 1);
  EXPECT_EQ(screen(), " Too long\n\n ++> Array overflow in AUTORP\n\n Press <RETURN> to continue: ");
}

// With output on unit 41 there is no pause to answer, so the script is empty. The title and the
// message go to the file and the screen stays blank.
TEST_F(AutorpTest, OverflowInServerModeStopsAtOnce) {
  ASSERT_EQ(qio::open_unit(41, "Diagnostics.qrpt", qio::Form::Text, qio::Mode::Write), 0);
  answers("");
  V u(170, 1.0f);
  int lcopy = 0;
  EXPECT_EQ(stop_status([&] { AUTORP("Too long", u, 170, 170, 41, 5, lcopy); }), 1);
  EXPECT_EQ(screen(), "");
  EXPECT_EQ(qtest::slurp("Diagnostics.qrpt"), " Too long\r\n\r\n ++> Array overflow in AUTORP\r\n"
            " >>> Unattended run: no one can answer; the run stops.\r\n");
}

// Answer 3 starts at row 3, and each value moves on to the next row: 7 goes to row 3, 8 to row 4.
// The first blank, at row 5, ends the entry and keeps the 5; the second leaves the list.
TEST_F(AutorpTest, RowEntryRunsOnUntilABlankAnswer) {
  answers("3\n7\n8\n\n\n");
  V u{1, 2, 3, 4, 5};
  int lcopy = 0;
  AUTORP("Rows", u, 5, 5, 6, 5, lcopy);
  EXPECT_EQ(u, (V{1, 2, 7, 8, 5}));
  EXPECT_NE(screen().find(kSel + " Enter new value for #   3   Enter new value for #   4   Enter new value for #   5  "),
            std::string::npos);
}

// Entry ends after row 3, the length, not row 4, the capacity. That is why one blank is enough to
// leave the list after 0.5.
TEST_F(AutorpTest, RowEntryStopsOnLettersAndEndsAfterTheLastRow) {
  answers("2\nx\n2\n-1\n0.5\n\n");
  V u{1, 2, 3, 4};
  int lcopy = 0;
  AUTORP("Rows", u, 3, 4, 6, 5, lcopy);
  // "x" ends the first run; the second run sets rows 2 and 3 and ends there.
  EXPECT_EQ(u, (V{1, -1, 0.5f, 4}));
}

// At length 3 Auto repeat is item 4, and it fills all five places. A blank increment repeats the
// start; 10 with 2.5 gives 10, 12.5, 15, 17.5, 20.
TEST_F(AutorpTest, FillByStartAndIncrement) {
  answers("4\n10\n\n\n");
  V u{1, 2, 3, 4, 5};
  int lcopy = 0;
  AUTORP("Fill", u, 3, 5, 6, 5, lcopy);
  EXPECT_EQ(u, (V{10, 10, 10, 10, 10}));

  answers("4\n10\n2.5\n\n");
  AUTORP("Fill", u, 3, 5, 6, 5, lcopy);
  EXPECT_EQ(u, (V{10, 12.5f, 15, 17.5f, 20}));

  // A running sum of 4-byte reals, not s + (i - 1) d.
  answers("2\n0\n0.1\n\n");
  // Length 1 makes Auto repeat item 2. The expected values add 0.1f step by step, because the
  // rounding of a product would differ in the last bits and the comparison is exact.
  V w(20);
  AUTORP("Fill", w, 1, 20, 6, 5, lcopy);
  float expect = 0.0f;
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(w[i], expect) << i;
    expect = expect + 0.1f;
  }

  // A blank starting value changes nothing and asks no increment.
  clear_screen_text();
  answers("4\n\n\n");
  V z{1, 2, 3};
  AUTORP("Fill", z, 3, 3, 6, 5, lcopy);
  EXPECT_EQ(z, (V{1, 2, 3}));
  // The fills above did print this prompt, so the search means something only because the screen
  // text was cleared before this run.
  EXPECT_EQ(screen().find("Enter increment"), std::string::npos);
}

// Delete moves the later places down through the whole capacity and puts 0 in the last. Insert
// moves them up, puts 0 in the chosen row and drops the last value, here the 5.
TEST_F(AutorpTest, DeleteAndInsertShiftInsideTheCapacity) {
  int lcopy = 0;
  answers("5\n2\n\n");
  V u{1, 2, 3, 4, 5};
  AUTORP("Del", u, 3, 5, 6, 5, lcopy);
  EXPECT_EQ(u, (V{1, 3, 4, 5, 0}));

  answers("6\n2\n\n");
  V v{1, 2, 3, 4, 5};
  AUTORP("Ins", v, 3, 5, 6, 5, lcopy);
  EXPECT_EQ(v, (V{1, 0, 2, 3, 4}));

  clear_screen_text();
  // A row number with a fraction is cut, not rounded: 2.9 deletes row 2.
  answers("5\n2.9\n\n");
  V w{1, 2, 3, 4, 5};
  AUTORP("Del", w, 3, 5, 6, 5, lcopy);
  EXPECT_EQ(w, (V{1, 3, 4, 5, 0}));
  EXPECT_NE(screen().find(" Enter row number to delete: "), std::string::npos);

  clear_screen_text();
  // Rows 0, -2 and 4 are refused for delete, 4 and letters for insert. Row 4 lies inside the
  // capacity of 5 but beyond the length of 3, so the length is the limit.
  answers("5\n0\n5\n-2\n5\n4\n6\n4\n6\nabc\n\n");
  V x{1, 2, 3, 4, 5};
  AUTORP("Bad rows", x, 3, 5, 6, 5, lcopy);
  EXPECT_EQ(x, (V{1, 2, 3, 4, 5}));
  EXPECT_NE(screen().find(" Enter row number to nullify: "), std::string::npos);
}

// Length equals capacity, so there is no spare place. At row 3 both actions give 1, 2, 0: delete
// brings a 0 in at the end, insert pushes the 3 out.
TEST_F(AutorpTest, DeleteAndInsertInAFullList) {
  int lcopy = 0;
  const struct {
    const char* script;
    V result;
  } cases[] = {
      {"5\n3\n\n", {1, 2, 0}},
      {"6\n3\n\n", {1, 2, 0}},
      {"5\n1\n\n", {2, 3, 0}},
      {"6\n1\n\n", {0, 1, 2}},
  };
  for (const auto& c : cases) {
    answers(c.script);
    V u{1, 2, 3};
    AUTORP("Full", u, 3, 3, 6, 5, lcopy);
    EXPECT_EQ(u, c.result) << c.script;
  }
}

// At length 2 the plain addition is item 6, and it also changes the third place, beyond the
// length.
TEST_F(AutorpTest, AddConstantPlainAndModulo360) {
  int lcopy = 0;
  answers("6\n-2.5\n\n");
  V u{1, 2, 3};
  AUTORP("Add", u, 2, 3, 6, 5, lcopy);
  EXPECT_EQ(u, (V{-1.5f, -0.5f, 0.5f}));

  clear_screen_text();
  answers("7\n20\n\n");
  // Adding 20 modulo 360: 350 gives 10, -30 gives 350, 340 gives 0 and 700 gives 0.
  V a{350, -30, 340, 0, 700};
  AUTORP("Angles", a, 2, 5, 6, 5, lcopy);
  EXPECT_EQ(a, (V{10, 350, 0, 20, 0}));
  // A negative zero compares equal to 0, so the check of the array would let it pass; the sign
  // needs its own test.
  EXPECT_FALSE(std::signbit(a[2]));
  EXPECT_NE(screen().find(" Enter constant value: "), std::string::npos);

  answers("7\n\n\n");
  V b{5, 6};
  AUTORP("Angles", b, 2, 2, 6, 5, lcopy);
  EXPECT_EQ(b, (V{5, 6}));
}

TEST_F(AutorpTest, HelpRedisplayLargeSelectionsAndWaysOut) {
  int lcopy = 0;
  // The blanks after "?" and "H" answer the pauses of the two help texts. "!" shows the page
  // again, and J5 leaves.
  answers("?\n\n9\nH\n\n!\nJ5\n");
  V u{1, 2};
  AUTORP("Nav", u, 2, 2, 6, 5, lcopy);
  const std::string page = " Nav\n\n   1)      1.00\n   2)      2.00\n" + actions(2) + kSel;
  // 9 is past the five actions: the list again, with the note above its prompt.
  const std::string noted = " Nav\n\n   1)      1.00\n   2)      2.00\n" + actions(2) +
                            " \n ++> \"9\" is no item of this page: the page is shown again.\n" + kSel.substr(2);
  const std::string nohelp = "\n\n ++> Sorry, no help for this page...\n\n\n Press <RETURN> to continue: ";
  const std::string summary =
      "\n\n At any \"Enter number of selection\" prompt:\n\n (F)  First page\n (L)  Last page\n"
      " (S)  Skip ahead a page\n (E)  Execute program\n (B)  Back a page\n (Jn) Jump to page \"n\"\n"
      " (?)  Help summary for current page\n (?n) Help on current page for selection \"n\"\n\n"
      "\n Press <RETURN> to continue: ";
  EXPECT_EQ(screen(), page + nohelp + page + noted + summary + page + page);
  EXPECT_EQ(u, (V{1, 2}));

  // The screen must hold the page once: each of these answers ends the call without showing the
  // list again.
  for (const char* out : {"B\n", "F\n", "-1\n", "0\n", "E\n", "X\n"}) {
    clear_screen_text();
    answers(out);
    AUTORP("Nav", u, 2, 2, 6, 5, lcopy);
    EXPECT_EQ(screen(), page) << out;
    // "0" is no way out typed on purpose: the caller's next prompt says it
    // left the list.
    EXPECT_EQ(qio::take_answer_note(), std::string(out) == "0\n" ? " ++> \"0\" left the list: only 1 to 7 work on it." : "")
        << out;
  }
}

// A list its caller names says so above its prompt, and its row-entry prompt
// names it with the row's place; an answer at its prompt that leaves it and
// is no way out typed on purpose ("0.8", a word, "0") says so above the
// caller's next prompt, the list named.
TEST_F(AutorpTest, ANamedListNamesItselfAndSaysWhenAnAnswerLeavesIt) {
  int lcopy = 0;
  const V at{0, 90, 180};
  const ListName cy{"Cy", at, "degrees"};
  V u{0, 0, 0};
  // Picks row 2, gives it 0.8, ends the entry at row 3 and leaves. The places in "at" run beside
  // the rows, so row 2 is named by 90.00.
  answers("2\n0.8\n\n\n");
  AUTORP("  -- Table of Coefficients --", cy, u, 3, 3, 6, 5, lcopy);
  EXPECT_EQ(u, (V{0, 0.8f, 0}));
  // The line of the list's ways, in 80 columns.
  const std::string ways =
      "\n Cy list: 1 to 3 enter values from that row on, 4 to 8 work on the whole list,\n"
      "     Return leaves it.\n";
  EXPECT_NE(screen().find("   8) Add a constant value to each array element (modulo 360)\n" + ways + kSel),
            std::string::npos)
      << screen();
  EXPECT_NE(screen().find(kSel + " Enter new value for #   2  (Cy at 90.00 degrees)  Enter new value for #   3  (Cy at "
                                 "180.00 degrees) "),
            std::string::npos)
      << screen();
  EXPECT_EQ(qio::take_answer_note(), "");  // Return leaves, as the line says
  struct Case {
    const char* answer;
    const char* note;
  } const cases[] = {
      {"0.8", " ++> \"0.8\" left the Cy list: only 1 to 8 work on it."},
      {"abc", " ++> \"abc\" left the Cy list: only 1 to 8 work on it."},
      {"a\t5", " ++> \"a<TAB>5\" left the Cy list: only 1 to 8 work on it."},
      {"0", " ++> \"0\" left the Cy list: only 1 to 8 work on it."},
      {"", ""},
      {"B", ""},
      {"J23", ""},
  };
  // Here 0.8 is typed at the selection prompt, not at a row prompt, so it leaves the list and is
  // not stored; the array check after the loop confirms that no answer changed a value. The tab is
  // spelled out in the note.
  for (const Case& c : cases) {
    answers(std::string(c.answer) + "\n");
    AUTORP("  -- Table of Coefficients --", cy, u, 3, 3, 6, 5, lcopy);
    EXPECT_EQ(qio::take_answer_note(), c.note) << c.answer;
  }
  EXPECT_EQ(u, (V{0, 0.8f, 0}));
  // Without the row places, the row prompt names the list alone.
  clear_screen_text();
  answers("1\n5\n\n\n");
  AUTORP("  -- Angles --", ListName{"Attack angle"}, u, 3, 3, 6, 5, lcopy);
  EXPECT_NE(screen().find(" Enter new value for #   1  (Attack angle) "), std::string::npos) << screen();
  EXPECT_EQ(u[0], 5.0f);
}

// A jump leaves the list with its code and page for the page that opened
// it; every other way out leaves both as they were.
TEST_F(AutorpTest, AJumpIsPassedBackWithItsPage) {
  int lcopy = 0;
  V u{1, 2};
  struct Case {
    const char* answer;
    int lback, ipag;
  } const cases[] = {{"J23\n", kNavJump, 23}, {"J7\n", kNavJump, 7}, {"B\n", 5, 9}, {"F\n", 5, 9},
                     {"\n", 5, 9},          {"0\n", 5, 9}};
  for (const Case& c : cases) {
    // 5 and 9 are values no jump in the table sets, so finding them afterwards shows that the call
    // left both variables alone.
    int lback = 5, ipag = 9;
    answers(c.answer);
    AUTORP("Nav", u, 2, 2, 6, 5, lcopy, lback, ipag);
    EXPECT_EQ(lback, c.lback) << c.answer;
    EXPECT_EQ(ipag, c.ipag) << c.answer;
  }
}

// lcopy = 1 selects printing and comes back as 2. Only the two rows of the length are printed,
// without the actions, and the empty script has no answer to read.
TEST_F(AutorpTest, PrintModePrintsOnceWithoutReading) {
  ASSERT_EQ(qio::open_unit(1, "TLPIN.qrpt", qio::Form::Text, qio::Mode::Write), 0);
  answers("");
  V u{1.5f, 2.25f, 3, 4};
  int lcopy = 1;
  AUTORP("Headings (deg)", u, 2, 4, 1, 5, lcopy);
  EXPECT_EQ(lcopy, 2);
  qio::close_unit(1);
  EXPECT_EQ(qtest::slurp("TLPIN.qrpt"), " Headings (deg)\r\n\r\n   1)      1.50\r\n   2)      2.25\r\n\r\n\r\n\r\n");
  EXPECT_EQ(screen(), "");
}

// Row 2 is the last row, so the 9 ends the entry by itself and the page is written once more with
// the new value. The prompts' wording does not appear in the file; a line with one blank ends each
// page.
TEST_F(AutorpTest, ServerModeWritesThePageToDiagnosticsAndReadsAnswers) {
  ASSERT_EQ(qio::open_unit(41, "Diagnostics.qrpt", qio::Form::Text, qio::Mode::Write), 0);
  answers("2\n9\n\n\n");
  V u{1, 2};
  int lcopy = 0;
  AUTORP("Srv", u, 2, 2, 41, 5, lcopy);
  EXPECT_EQ(u, (V{1, 9}));
  EXPECT_EQ(screen(), "");
  qio::close_unit(41);
  std::string page = " Srv\n\n   1)      1.00\n   2)      2.00\n" + actions(2) + " \n";
  std::string page2 = " Srv\n\n   1)      1.00\n   2)      9.00\n" + actions(2) + " \n";
  std::string crlf;
  // The text file ends its lines with CR LF, so the expected page is converted before the
  // comparison.
  for (char ch : page + page2) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
  EXPECT_EQ(qtest::slurp("Diagnostics.qrpt"), crlf);
}

// In turn: capacity 4 for an array of 3, length 4 over capacity 3, and capacity 0. A length of 0
// alone is allowed, as the empty list shows. The stop comes before anything reaches the screen.
TEST_F(AutorpTest, ListsThatDoNotFitTheirArrayAreInternalErrors) {
  V u(3);
  int lcopy = 0;
  EXPECT_EQ(stop_status([&] { AUTORP("Bad", u, 3, 4, 6, 5, lcopy); }), 1);
  EXPECT_EQ(stop_status([&] { AUTORP("Bad", u, 4, 3, 6, 5, lcopy); }), 1);
  EXPECT_EQ(stop_status([&] { AUTORP("Bad", u, 0, 0, 6, 5, lcopy); }), 1);
  EXPECT_EQ(screen(), "");
}

}  // namespace
