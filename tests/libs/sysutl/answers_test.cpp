/*
 * Checks how READI, CRREAD and CRREAL turn one typed line into values, and how UPCASE folds and
 * classes a character. A test queues its input with answers(), then calls a reader on unit 5,
 * which stores through the variables passed to it. The value tables preset those variables to
 * markers, so a result left alone can be told from one stored. An answer not taken as typed leaves
 * a note, which qio::take_answer_note() hands out once and the next read replaces or drops. The
 * readers print nothing themselves, and they end the program when the input runs out.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/console_fixture.h"
#include "sysutl/answers.h"
#include "sysutl/units.h"

namespace {

using AnswersTest = qtest::ConsoleTest;

// The two markers are needed because 0 is a real result for both fields: "J" stores 0 in pagno,
// while "!" stores its code in num and leaves pagno at 555.
struct ReadiCase {
  const char* answer;
  int num;    // expected NUM (777 = unchanged)
  int pagno;  // expected PAGNO (555 = unchanged)
};

// Blanks inside an answer are dropped, so "1 2" reads as 12. PAGNO is the number made by what
// follows the first character: "12" gives 2, "J12" gives 12, and "-5" gives 5 although its num
// becomes 0. Only six characters count, so "1234567" gives 123456 and 23456, and in "5      extra"
// the word is out of reach. A refused answer such as "Back" or "2.5" changes neither variable,
// whereas a lone unknown letter such as "Q" is stored as 0.
TEST_F(AnswersTest, ReadiAnswers) {
  const ReadiCase cases[] = {
      {"", 777, 555},          {"      ", 777, 555},     {" 7", 7, 0},           {"1 2", 12, 2},
      {"12", 12, 2},           {"1234567", 123456, 23456}, {"0", 0, 0},          {"J12", kNavJump, 12},
      {"j12", kNavJump, 12},   {"J", kNavJump, 0},       {"J 5", kNavJump, 5},   {"?", kNavHelp, 0},
      {"?3", kNavHelp, 3},     {"b5", kNavBack, 5},      {"!", kNavBang, 555},   {"!7", kNavBang, 555},
      {"Back", 777, 555},      {"Help", 777, 555},       {"2.5", 777, 555},      {"5a", 777, 555},
      {"Jx", 777, 555},        {" J", kNavJump, 0},      {"\t?", kNavHelp, 0},  {"Q", 0, 0},
      {"Y", 0, 0},             {"a5", 0, 5},             {"-1", -1, 1},          {"-5", 0, 5},
      {"-100", 0, 100},        {"B", -1, 0},             {"H", kNavRedisplay, 0}, {"h", kNavRedisplay, 0},
      {"F", kNavFirst, 0},     {"f", kNavFirst, 0},      {"L", kNavLast, 0},     {"l", kNavLast, 0},
      {"S", kNavSkip, 0},      {"s", kNavSkip, 0},       {"E", kNavExecute, 0},  {"e", kNavExecute, 0},
      {"M", kNavM, 0},         {"m", kNavM, 0},          {"C", kNavCopy, 0},     {"c", kNavCopy, 0},
      {"D", kNavDelete, 0},    {"d", kNavDelete, 0},     {"I", kNavInsert, 0},   {"i", kNavInsert, 0},
      {"X", kNavExchange, 0},  {"x", kNavExchange, 0},   {"5      extra", 5, 0},
      {"12\t", 12, 2},         {"J5 \t", kNavJump, 5},    {"\t3\t", 3, 0},
  };
  for (const auto& c : cases) {
    answers(std::string(c.answer) + "\n");
    // Set again for each case, so a value stored by the previous answer cannot pass for an
    // unchanged one.
    int num = 777, pagno = 555;
    READI(num, 5, pagno);
    EXPECT_EQ(num, c.num) << "answer '" << c.answer << "'";
    EXPECT_EQ(pagno, c.pagno) << "answer '" << c.answer << "'";
  }
}

TEST_F(AnswersTest, NavigationCodesAreTheFixedValues) {
  const int codes[] = {kNavHelp, kNavRedisplay, kNavFirst, kNavLast, kNavSkip, kNavExecute,
                       kNavJump, kNavM,         kNavCopy,  kNavDelete, kNavInsert, kNavExchange};
  // The codes run downward without a gap in the order of the array, from kNavHelp at -1978 to
  // kNavExchange at -1989, so inserting or reordering one shifts those after it and fails here.
  for (int k = 0; k < 12; ++k) EXPECT_EQ(codes[k], -1978 - k);
  // The same value as a typed "-1". In the table of ReadiAnswers only pagno tells them apart: "B"
  // gives 0 and "-1" gives 1.
  EXPECT_EQ(kNavBack, -1);
  EXPECT_EQ(kNavBang, -2013);
}

// The empty second line counts as an answer: it is used up and leaves num at 3. Were it skipped,
// the second call would already return 4.
TEST_F(AnswersTest, EachCallConsumesOneLineAndWritesNothing) {
  answers("3\n\n4\n");
  int num = 0, pagno = 0;
  READI(num, 5, pagno);
  EXPECT_EQ(num, 3);
  READI(num, 5, pagno);
  EXPECT_EQ(num, 3);
  READI(num, 5, pagno);
  EXPECT_EQ(num, 4);
  EXPECT_EQ(screen(), "");
}

// Here cr means that no number was stored, so it is true for "abc" and "1.0e99" as well as for an
// empty line. Blanks are dropped before the number is read, which makes "1 000" one thousand.
// Infinities and NaN are refused although they are valid spellings for the C library's
// conversions.
TEST_F(AnswersTest, CrreadAnswers) {
  struct Case {
    const char* answer;
    bool cr;
    float x;  // 42 = unchanged
  } const cases[] = {
      {"abc", true, 42.0f},    {"", true, 42.0f},      {"   ", true, 42.0f},  {"3", false, 3.0f},
      {"1 000", false, 1000.0f}, {"-2.5e1", false, -25.0f}, {"  0.125", false, 0.125f},
      {"123456789012345", false, 123456789012.0f},  // only the first 12 characters
      {"1.0e99", true, 42.0f},                      // beyond a 4-byte real
      {"inf", true, 42.0f},    {"-Infinity", true, 42.0f}, {"NaN", true, 42.0f},
  };
  for (const auto& c : cases) {
    answers(std::string(c.answer) + "\n");
    float x = 42.0f;
    // Starts as the opposite of the expected flag, so a reader that forgets to set cr fails the
    // case.
    bool cr = !c.cr;
    CRREAD(x, cr, 5);
    EXPECT_EQ(cr, c.cr) << "answer '" << c.answer << "'";
    EXPECT_EQ(x, c.x) << "answer '" << c.answer << "'";
  }
}

// Unlike in CRREAD, cr is true only for the empty line: "x" stores nothing and still gives false.
// Values are stored from left to right up to the first unreadable one, so "1 x 3" sets x1 and
// never reaches the 3. An empty place between commas keeps its variable and reading goes on:
// "1,,3" sets x1 and x3.
TEST_F(AnswersTest, CrrealAnswers) {
  struct Case {
    const char* answer;
    bool cr;
    float x1, x2, x3;  // 7, 8, 9 = unchanged
  } const cases[] = {
      {"5", false, 5, 8, 9},         {"1,,3", false, 1, 8, 3},      {"", true, 7, 8, 9},
      {"1 x 3", false, 1, 8, 9},     {"1.5 -2 3e1", false, 1.5f, -2, 30},
      {"1 2 3 4", false, 1, 2, 3},   {"x", false, 7, 8, 9},
      // An infinity or NaN is refused as an unreadable number is.
      {"1 inf 3", false, 1, 8, 9},   {"nan", false, 7, 8, 9},       {"-Infinity,2", false, 7, 8, 9},
  };
  for (const auto& c : cases) {
    answers(std::string(c.answer) + "\n");
    float x1 = 7, x2 = 8, x3 = 9;
    bool cr = !c.cr;
    CRREAL(x1, x2, x3, cr, 5);
    EXPECT_EQ(cr, c.cr) << "answer '" << c.answer << "'";
    EXPECT_EQ(x1, c.x1) << "answer '" << c.answer << "'";
    EXPECT_EQ(x2, c.x2) << "answer '" << c.answer << "'";
    EXPECT_EQ(x3, c.x3) << "answer '" << c.answer << "'";
  }
}

// A prompt of two values reads two: a third is not stored, and the note says
// so (a third value of an "(x,y)" row, say).
TEST_F(AnswersTest, CrrealOfTwoValuesLeavesTheThird) {
  answers("3 4 5\n3 4\n");
  float x1 = 7, x2 = 8, x3 = 9;
  bool cr = true;
  // The last argument is the number of values asked for; the calls without it read up to three.
  CRREAL(x1, x2, x3, cr, 5, 2);
  EXPECT_FALSE(cr);
  EXPECT_EQ(x1, 3.0f);
  EXPECT_EQ(x2, 4.0f);
  EXPECT_EQ(x3, 9.0f);
  EXPECT_EQ(qio::take_answer_note(), " ++> \"3 4 5\" was not taken from \"5\" on: only two values are asked for.");
  // Exactly two values leave no note, so the note above came from the extra 5 and not from the
  // limit itself.
  CRREAL(x1, x2, x3, cr, 5, 2);
  EXPECT_EQ(qio::take_answer_note(), "");
}

TEST_F(AnswersTest, CrrealReadsOnlyTheFirst63Characters) {
  // The 4 and 61 blanks fill 62 places, so the 1 of "12" is character 63 and the last one read. x2
  // therefore becomes 1, and the 5 is never seen.
  answers("4" + std::string(61, ' ') + "12 5\n");
  float x1 = 7, x2 = 8, x3 = 9;
  bool cr = true;
  CRREAL(x1, x2, x3, cr, 5);
  EXPECT_FALSE(cr);
  EXPECT_EQ(x1, 4.0f);
  EXPECT_EQ(x2, 1.0f);
  EXPECT_EQ(x3, 9.0f);
}

// The note each reader leaves for the next prompt (qio::take_answer_note).
TEST_F(AnswersTest, AnAnswerNotTakenAsTypedLeavesANoteSayingWhy) {
  enum Reader { I, F, L };
  struct Case {
    Reader reader;
    const char* answer;
    const char* note;
  } const cases[] = {
      // Taken as typed: no note.
      {I, "", ""}, {I, "12", ""}, {I, "J99", ""}, {I, "?3", ""}, {I, "!", ""}, {I, "-1", ""},
      {F, "", ""}, {F, "13.5", ""}, {F, " 1 000", ""}, {L, "1,,3", ""}, {L, "4 10", ""},
      // Integers and the letters of the prompt.
      {I, "abc", " ++> \"abc\" was not taken: not a whole number."},
      {I, "9,5", " ++> \"9,5\" was not taken: not a whole number."},
      {I, "2.5", " ++> \"2.5\" was not taken: not a whole number."},
      {I, "Jx", " ++> \"Jx\" was not taken: only a number may follow \"J\"."},
      {I, "Back", " ++> \"Back\" was not taken: only a number may follow \"B\"."},
      {I, "Q", " ++> \"Q\" was read as 0: not a whole number nor a letter of the prompt."},
      {I, "-5", " ++> \"-5\" was read as 0: no answer lies below -1."},
      {I, "1234567", " ++> \"1234567\" was not read whole: only its first 6 characters count."},
      {I, "      1234567", " ++> \"1234567\" was not read whole: only its first 6 characters count."},
      // Reals.
      {F, "abc", " ++> \"abc\" was not taken: not a number."},
      {F, "13.5s", " ++> \"13.5s\" was not taken: not a number."},
      {F, "9,5", " ++> \"9,5\" was not taken: not a number (a decimal comma?)."},
      {F, "1.0e99", " ++> \"1.0e99\" was not taken: beyond the single-precision range."},
      {F, "NaN", " ++> \"NaN\" was not taken: not a finite number."},
      {F, "123456789012345", " ++> \"123456789012345\" was not read whole: only its first 12 characters count."},
      // Lists of up to three.
      {L, "1 x 3", " ++> \"1 x 3\" was not taken from \"x\" on: not a number."},
      {L, "1 inf 3", " ++> \"1 inf 3\" was not taken from value 2 on: not a finite number."},
      {L, "4 1e40", " ++> \"4 1e40\" was not taken from \"1e40\" on: beyond the single-precision range."},
      // A fourth value is not stored.
      {L, "1 2 3 4", " ++> \"1 2 3 4\" was not taken from \"4\" on: only three values are asked for."},
      {L, "1,2,3,abc 5", " ++> \"1,2,3,abc 5\" was not taken from \"abc\" on: only three values are asked for."},
      {L, "1 2 3,", ""},
      // Tabs and blanks after an answer are no part of it, as those before;
      // one inside is shown, as is every control character.
      {I, "12\t", ""}, {I, "J9 \t\t", ""}, {F, "13.5\t", ""}, {L, "4 10\t \t", ""},
      {I, "a\tb", " ++> \"a<TAB>b\" was not taken: not a whole number."},
      {F, "\x1b[A", " ++> \"<0x1B>[A\" was not taken: not a number."},
      {F, "5\x7f", " ++> \"5<0x7F>\" was not taken: not a number."},
      {L, "1 \x01 3", " ++> \"1 <0x01> 3\" was not taken from \"<0x01>\" on: not a number."},
  };
  for (const auto& c : cases) {
    answers(std::string(c.answer) + "\n");
    int num = 0, pagno = 0;
    float x = 0, y = 0, z = 0;
    bool cr = false;
    if (c.reader == I) READI(num, 5, pagno);
    if (c.reader == F) CRREAD(x, cr, 5);
    if (c.reader == L) CRREAL(x, y, z, cr, 5);
    EXPECT_EQ(qio::take_answer_note(), c.note) << "answer '" << c.answer << "'";
    // The first call emptied the note; if it stayed, a later prompt would show it again.
    EXPECT_EQ(qio::take_answer_note(), "");  // taken once
  }
  // The readers themselves write nothing; a long answer is quoted in part.
  EXPECT_EQ(screen(), "");
  // Of the 50 characters, the note quotes the first 40 and marks the cut with three dots.
  answers(std::string(50, 'x') + "\n");
  float x = 0;
  bool cr = false;
  CRREAD(x, cr, 5);
  EXPECT_EQ(qio::take_answer_note(), " ++> \"" + std::string(40, 'x') + "...\" was not taken: not a number.");
}

// The note on "abc" is deliberately not taken between the two reads. A clean read must clear it,
// or the next prompt would complain about an answer that was accepted.
TEST_F(AnswersTest, EachAnswerDropsTheNoteOfTheOneBefore) {
  answers("abc\n5\n");
  float x = 0;
  bool cr = false;
  CRREAD(x, cr, 5);
  CRREAD(x, cr, 5);
  EXPECT_EQ(x, 5.0f);
  EXPECT_EQ(qio::take_answer_note(), "");
}

// ierr is 0 for a letter of either case, 2 for a blank and 1 for other characters. A nonzero ierr
// does not mean the character is unchanged: '{' is 123 in ASCII and comes back as '[', which is
// 91, the same shift of 32 that turns 'a' into 'A'.
TEST_F(AnswersTest, UpcaseTable) {
  struct Case {
    char in, out;
    int ierr;
  } const cases[] = {
      {'q', 'Q', 0}, {'a', 'A', 0}, {'z', 'Z', 0}, {'Q', 'Q', 0}, {' ', ' ', 2},
      {'5', '5', 1}, {'{', '[', 1}, {'?', '?', 1}, {'Z', 'Z', 0},
  };
  for (const auto& c : cases) {
    char ch = c.in;
    int ierr = -1;
    UPCASE(ch, ierr);
    EXPECT_EQ(ch, c.out) << "char '" << c.in << "'";
    EXPECT_EQ(ierr, c.ierr) << "char '" << c.in << "'";
  }
}

// Having no line at all differs from an empty line, which is a valid answer. Each reader must stop
// the program here, since returning would let a caller that repeats its prompt loop forever.
TEST_F(AnswersTest, EndOfInputStopsWithStatusTwo) {
  int num = 0, pagno = 0;
  float x = 0, y = 0, z = 0;
  bool cr = false;
  answers("");
  EXPECT_EQ(stop_status([&] { READI(num, 5, pagno); }), qio::kExitEndOfInput);
  answers("");
  EXPECT_EQ(stop_status([&] { CRREAD(x, cr, 5); }), qio::kExitEndOfInput);
  answers("");
  EXPECT_EQ(stop_status([&] { CRREAL(x, y, z, cr, 5); }), qio::kExitEndOfInput);
}

}  // namespace
