/*
 * Checks READNI, which reads a list of integers from one line, and ENTCRD, which prompts for a
 * numbered row of two or three coordinates and reads it. Both keep the old value where a place is
 * left empty, stop at the first unreadable value, and leave a note that ENTCRD shows above its
 * next prompt. Unit 41 in place of 6 for output selects server mode, which changes what is asked
 * and shown. The two take their units in opposite order: READNI input first, ENTCRD output first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/console_fixture.h"
#include "sysutl/coords.h"
#include "sysutl/units.h"

namespace {

using CoordsTest = qtest::ConsoleTest;
using Ints = std::vector<int>;

// As the table shows, cr is true only for the empty line; "2.5 1" stores nothing and still gives
// false. A slash ends the list without a note, whereas a fourth value draws one.
TEST_F(CoordsTest, ReadniAnswers) {
  struct Case {
    const char* answer;
    bool cr;
    Ints result;  // preset {-7, -8, -9}
    const char* note;  // left for the next prompt
  } const cases[] = {
      {"4 7", false, {4, 7, -9}, ""},
      {"1,,3", false, {1, -8, 3}, ""},
      {"5 x 9", false, {5, -8, -9}, " ++> \"5 x 9\" was not taken from \"x\" on: not a whole number."},
      {"", true, {-7, -8, -9}, ""},
      {"1 2 3 4", false, {1, 2, 3}, " ++> \"1 2 3 4\" was not taken from \"4\" on: only three values are asked for."},
      {"1 2 3 /", false, {1, 2, 3}, ""},
      {"2.5 1", false, {-7, -8, -9}, " ++> \"2.5 1\" was not taken from \"2.5\" on: not a whole number."},
      {",5", false, {-7, 5, -9}, ""},
  };
  for (const auto& c : cases) {
    answers(std::string(c.answer) + "\n");
    Ints a = {-7, -8, -9};
    bool cr = !c.cr;
    READNI(a, 3, 5, 6, cr);
    EXPECT_EQ(cr, c.cr) << "answer '" << c.answer << "'";
    EXPECT_EQ(a, c.result) << "answer '" << c.answer << "'";
    EXPECT_EQ(qio::take_answer_note(), c.note) << "answer '" << c.answer << "'";
  }
  EXPECT_EQ(screen(), "");
}

TEST_F(CoordsTest, ReadniReadsOnlyTheFirst69Characters) {
  // The 4 and 67 blanks take 68 places, so the 1 of "12" is character 69 and the rest of the line
  // is cut off.
  answers("4" + std::string(67, ' ') + "12 5\n");
  Ints a = {0, 0};
  bool cr = true;
  READNI(a, 2, 5, 6, cr);
  EXPECT_FALSE(cr);
  EXPECT_EQ(a, (Ints{4, 1}));
}

// A count of zero still uses up "4 5"; otherwise the second call would store 4 instead of 9.
TEST_F(CoordsTest, ReadniWithNothingWantedConsumesTheLine) {
  answers("4 5\n9\n");
  Ints a = {1};
  bool cr = true;
  READNI(std::span<int>(), 0, 5, 6, cr);
  EXPECT_FALSE(cr);
  READNI(a, 1, 5, 6, cr);
  EXPECT_EQ(a[0], 9);
}

TEST_F(CoordsTest, ReadniAboveFiftyAsksAndReadsFifty) {
  std::string values;
  for (int i = 1; i <= 55; ++i) values += std::to_string(i % 10) + " ";
  // The leading empty line answers the question about continuing; the values are on the line after
  // it.
  answers("\n" + values + "\n");
  Ints a(60, -1);
  bool cr = true;
  READNI(a, 60, 5, 6, cr);
  EXPECT_EQ(screen(), "\n ++> Error in READNI...\n\n\a\n Enter \"A\" to abort or Press <RETURN> to continue: ");
  EXPECT_FALSE(cr);
  // 69 characters hold 35 one-digit values.
  for (int i = 0; i < 35; ++i) EXPECT_EQ(a[i], (i + 1) % 10) << i;
  for (int i = 35; i < 60; ++i) EXPECT_EQ(a[i], -1) << i;

  std::string many;
  for (int i = 0; i < 60; ++i) many += ",";
  // The 1 goes to a[0], and the 49 commas after it move the 2 to a[49], the last place that is
  // filled. The 3 would be value 51 and is dropped.
  answers("\n" + std::string("1") + many.substr(0, 49) + "2,3\n");  // values 1, 50 nulls..., then 2 at slot 50
  a.assign(60, -1);
  READNI(a, 60, 5, 6, cr);
  EXPECT_EQ(a[0], 1);
  EXPECT_EQ(a[49], 2);
  EXPECT_EQ(a[50], -1);  // at most 50 values stored
}

TEST_F(CoordsTest, ReadniAbortStopsAsTheUsersAbort) {
  answers("A\n1 2\n");
  Ints a(60, 0);
  bool cr = false;
  EXPECT_EQ(stop_status([&] { READNI(a, 60, 5, 6, cr); }), qio::kExitAbort);
}

// No line is queued for the question, so "4 5" must be read as data. The error text goes to the
// report on unit 41 and the screen stays empty.
TEST_F(CoordsTest, ReadniInServerModeGoesOnWithoutAsking) {
  ASSERT_EQ(qio::open_unit(41, "Diagnostics.qrpt", qio::Form::Text, qio::Mode::Write), 0);
  answers("4 5\n");
  Ints a(60, 0);
  bool cr = true;
  READNI(a, 60, 5, 41, cr);
  EXPECT_EQ(a[0], 4);
  EXPECT_EQ(a[1], 5);
  qio::close_all();
  EXPECT_EQ(qtest::slurp("Diagnostics.qrpt"),
            "\r\n ++> Error in READNI...\r\n\r\n >>> Unattended run: answered \"continue\"; the run goes on.\r\n");
  EXPECT_EQ(screen(), "");
}

// The count of 3 exceeds the two elements of the array, so READNI must stop the program rather
// than write past the end.
TEST_F(CoordsTest, ReadniIntoAnArrayTooSmallIsAnInternalError) {
  answers("1 2 3\n");
  Ints a(2, 0);
  bool cr = false;
  EXPECT_EQ(stop_status([&] { READNI(a, 3, 5, 6, cr); }), qio::kExitError);
}

// The row number is printed three places wide, so 1000 shows as asterisks. An nper of 4 prints
// ERROR! in place of the axis names, yet the answer is still read, as a list of three.
TEST_F(CoordsTest, EntcrdPromptsAndReads) {
  struct Case {
    int index, nper;
    const char* answer;
    const char* prompt;
    bool cr;
    float u1, u2, u3;  // preset 7, 8, 9
    const char* note = "";
  } const cases[] = {
      {12, 3, "1.5 -2", " Enter new data for # 12 (x,y,z): ", false, 1.5f, -2, 9},
      // A row of two values takes two.
      {3, 2, "1 2 3", " Enter new data for #  3 (x,y): ", false, 1, 2, 9,
       " ++> \"1 2 3\" was not taken from \"3\" on: only two values are asked for."},
      {4, 2, "", " Enter new data for #  4 (x,y): ", true, 7, 8, 9},
      {1000, 4, ",,5", " Enter new data for #*** ERROR!", false, 7, 8, 5},
  };
  for (const auto& c : cases) {
    // Text on the screen accumulates, so it is cleared for each prompt to be compared alone.
    clear_screen_text();
    answers(std::string(c.answer) + "\n");
    float u1 = 7, u2 = 8, u3 = 9;
    bool cr = !c.cr;
    ENTCRD(c.index, u1, u2, u3, c.nper, 6, 5, cr);
    EXPECT_EQ(screen(), c.prompt);
    EXPECT_EQ(cr, c.cr);
    EXPECT_EQ(u1, c.u1);
    EXPECT_EQ(u2, c.u2);
    EXPECT_EQ(u3, c.u3);
    EXPECT_EQ(qio::take_answer_note(), c.note);
  }
}

TEST_F(CoordsTest, EntcrdPromptsInServerModeToo) {
  answers("1 2\n");
  float u1 = 0, u2 = 0, u3 = 0;
  bool cr = true;
  ENTCRD(5, u1, u2, u3, 2, 41, 5, cr);
  EXPECT_EQ(screen(), " Enter new data for #  5 (x,y): ");
  EXPECT_EQ(u2, 2.0f);
}

TEST_F(CoordsTest, EntcrdShowsTheNoteOnTheRowBeforeAboveItsPrompt) {
  // Row 1 is not taken whole; row 2 says why before it asks.
  answers("1 x 3\n4 5 6\n");
  float u1 = 7, u2 = 8, u3 = 9;
  bool cr = true;
  ENTCRD(1, u1, u2, u3, 3, 6, 5, cr);
  ENTCRD(2, u1, u2, u3, 3, 6, 5, cr);
  EXPECT_EQ(screen(),
            " Enter new data for #  1 (x,y,z): "
            " ++> \"1 x 3\" was not taken from \"x\" on: not a number.\n"
            " Enter new data for #  2 (x,y,z): ");
  EXPECT_EQ(u1, 4.0f);
  // In server mode the prompt is written and the note is not.
  clear_screen_text();
  // The same two answers again, so the only difference from the first half is the output unit.
  answers("1 x 3\n4 5 6\n");
  ENTCRD(1, u1, u2, u3, 3, 41, 5, cr);
  ENTCRD(2, u1, u2, u3, 3, 41, 5, cr);
  EXPECT_EQ(screen(), " Enter new data for #  1 (x,y,z):  Enter new data for #  2 (x,y,z): ");
}

// ENTCRD is given one variable for all three values, which does no harm as the program stops
// before any is stored.
TEST_F(CoordsTest, EndOfInputStopsWithStatusTwo) {
  Ints a(3, 0);
  bool cr = false;
  float u = 0;
  answers("");
  EXPECT_EQ(stop_status([&] { READNI(a, 3, 5, 6, cr); }), qio::kExitEndOfInput);
  answers("");
  EXPECT_EQ(stop_status([&] { ENTCRD(1, u, u, u, 2, 6, 5, cr); }), qio::kExitEndOfInput);
}

}  // namespace
