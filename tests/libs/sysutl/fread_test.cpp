// Readers: numbers in Fortran input form, list-directed and fixed fields.
#include "sysutl/fread.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "support/console_fixture.h"
#include "sysutl/stop.h"
#include "support/numbers.h"

namespace {

// Exercises the two ways of turning text into Fortran values: whole-string parsers for a single
// number, and record readers that hand out one value per call. ListReader finds values by
// separators, while FixedReader cuts columns by a layout, so both depend on calls coming in record
// order. A false return means no value was stored, and variables are preset to odd values to show
// that they stay untouched. For ListReader, error() and at_end() then tell a bad value from a null
// one or the end of the record.
struct IntCase {
  const char* text;
  bool ok;
  std::int32_t value;
};

// The preset -77 appears in no row, so a refused text that still wrote to the variable would show
// up.
void check_ints(const std::vector<IntCase>& cases) {
  for (const IntCase& c : cases) {
    std::int32_t v = -77;
    EXPECT_EQ(qio::parse_int(c.text, v), c.ok) << '"' << c.text << '"';
    EXPECT_EQ(v, c.ok ? c.value : -77) << '"' << c.text << '"';
  }
}

TEST(ParseIntTest, Texts) {
  // Blanks are dropped wherever they stand, so " 4 2 " is 42. The bounds are exact: 2147483647
  // reads and 2147483648 is refused. The lowest value is spelled -2147483647 - 1 because
  // 2147483648 does not fit an int literal.
  check_ints({IntCase{"42", true, 42}, IntCase{" 4 2 ", true, 42}, IntCase{"-7", true, -7}, IntCase{"+ 7", true, 7},
              IntCase{"007", true, 7}, IntCase{"2147483647", true, 2147483647},
              IntCase{"-2147483648", true, -2147483647 - 1}, IntCase{"2147483648", false, 0}, IntCase{"", false, 0},
              IntCase{"   ", false, 0}, IntCase{"2.5", false, 0}, IntCase{"1E3", false, 0}, IntCase{"-", false, 0},
              IntCase{"12a", false, 0}, IntCase{"--1", false, 0}});
}

struct RealCase {
  const char* text;
  bool ok;
  double value;
};

void check_reals(const std::vector<RealCase>& cases) {
  for (const RealCase& c : cases) {
    double v = -77.0;
    EXPECT_EQ(qio::parse_real(c.text, v), c.ok) << '"' << c.text << '"';
    if (c.ok)
      EXPECT_EQ(v, c.value) << '"' << c.text << '"';
    else
      EXPECT_EQ(v, -77.0) << '"' << c.text << '"';
  }
}

using qtest::kInf;

TEST(ParseRealTest, Texts) {
  // The exponent letter may be E or D in either case, or missing when a sign is there: "1.5-3" is
  // 1.5 times 10 to the -3, 0.0015. Range is treated unevenly: "1e-999" underflows to 0 and
  // succeeds, "1e999" fails, yet a written "inf" is accepted.
  check_reals({RealCase{"1.5", true, 1.5},         RealCase{" 1 . 5 ", true, 1.5},
               RealCase{"-2", true, -2.0},         RealCase{".5", true, 0.5},
               RealCase{"5.", true, 5.0},          RealCase{"+0.25", true, 0.25},
               RealCase{"1.5E3", true, 1500.0},    RealCase{"1.5e-3", true, 0.0015},
               RealCase{"1.5D3", true, 1500.0},    RealCase{"1.5d+3", true, 1500.0},
               RealCase{"1.5-3", true, 0.0015},    RealCase{"1.5+3", true, 1500.0},
               RealCase{"2E 2", true, 200.0},      RealCase{"0.1", true, 0.1},
               RealCase{"1e-999", true, 0.0},      RealCase{"inf", true, kInf},
               RealCase{"-Infinity", true, -kInf}, RealCase{"", false, 0},
               RealCase{"  ", false, 0},           RealCase{".", false, 0},
               RealCase{"E5", false, 0},           RealCase{"1.5E", false, 0},
               RealCase{"1.2.3", false, 0},        RealCase{"abc", false, 0},
               RealCase{"--1", false, 0},          RealCase{"1.5E3.0", false, 0},
               RealCase{"1e999", false, 0}});
}

TEST(ParseRealTest, NanAndFloatRoundedOnceFromTheText) {
  double d = 0;
  ASSERT_TRUE(qio::parse_real("NaN", d));
  // NaN compares unequal even to itself, so an equality check could not pass here.
  EXPECT_TRUE(std::isnan(d));
  float f = 0;
  ASSERT_TRUE(qio::parse_real("0.1", f));
  EXPECT_EQ(f, 0.1f);
  // Just above the half between 1 and the next float: the double nearest to
  // the text is the half itself, so rounding through double would give 1.
  ASSERT_TRUE(qio::parse_real("1.000000059604644775390626", f));
  // The half is 1 + 2^-24 = 1.000000059604644775390625 and the text is 1e-24 above it, so a single
  // rounding must go up.
  EXPECT_EQ(f, std::nextafter(1.0f, 2.0f));
}

TEST(ListReaderTest, BlanksCommasAndTabsSeparate) {
  qio::ListReader r("1,2 , 3\t4   5");
  std::int32_t v[6] = {0, 0, 0, 0, 0, -1};
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(r.next_int(v[i])) << i;
  EXPECT_TRUE(r.at_end());
  // Running out of values returns false without raising error(), and the sixth variable keeps its
  // -1.
  EXPECT_FALSE(r.next_int(v[5]));
  EXPECT_FALSE(r.error());
  EXPECT_EQ(std::vector<int>(v, v + 6), (std::vector<int>{1, 2, 3, 4, 5, -1}));
}

TEST(ListReaderTest, NullValuesLeaveVariablesUnchanged) {
  // Two commas, a comma with only blanks between, a leading comma, "r*".
  struct Case {
    const char* rec;
    std::vector<int> expected;  // 9 = left unchanged
  } cases[] = {{"1,,3", {1, 9, 3, 9}}, {"1, ,3", {1, 9, 3, 9}},  {",5", {9, 5, 9, 9}},    {"2*,9", {9, 9, 9, 9}},
               {"2* 8", {9, 9, 8, 9}}, {"3*7", {7, 7, 7, 9}},    {"1 / 5", {1, 9, 9, 9}}, {"1,2*4,", {1, 4, 4, 9}},
               {"", {9, 9, 9, 9}},     {" , , 6 ", {9, 9, 6, 9}}};
  for (const Case& c : cases) {
    qio::ListReader r(c.rec);
    std::vector<int> got(4, 9);
    for (int& g : got) {
      std::int32_t x = 9;
      // The result is ignored because a null value also returns false; what counts is whether x
      // keeps its 9. For "1,2*4," the calls give 1, 4, 4, and the fourth finds nothing after the
      // last comma. For "1 / 5" the slash hides the 5.
      r.next_int(x);
      g = x;
    }
    EXPECT_EQ(got, c.expected) << '"' << c.rec << '"';
    EXPECT_FALSE(r.error()) << c.rec;
  }
}

TEST(ListReaderTest, TwoStarNullThenValueKeepsItsPlace) {
  // "2*,9": the separator after "2*" ends the null pair, 9 is the third value.
  qio::ListReader r("2*,9");
  std::int32_t a = 0, b = 0, c = 0;
  // False here does not mean the end: each call uses up one of the two nulls, so a caller that
  // stopped at the first false would miss the 9.
  EXPECT_FALSE(r.next_int(a));
  EXPECT_FALSE(r.next_int(b));
  EXPECT_TRUE(r.next_int(c));
  EXPECT_EQ(c, 9);
}

TEST(ListReaderTest, SlashEndsTheRecord) {
  qio::ListReader r("1.5 / 2.5");
  float a = 0, b = 7;
  EXPECT_TRUE(r.next_real(a));
  EXPECT_TRUE(r.at_end());  // no value before the slash
  EXPECT_FALSE(r.next_real(b));
  EXPECT_TRUE(r.at_end());
  EXPECT_EQ(a, 1.5f);
  EXPECT_EQ(b, 7.0f);
  EXPECT_FALSE(r.error());
}

TEST(ListReaderTest, TextsQuotedAndPlain) {
  // A doubled quote inside a quoted text stands for one quote, of either kind. The repeat 2*'x y'
  // gives its text twice, and the slash in 'c/d' is plain data because it is quoted.
  qio::ListReader r("'it''s here', \"a\"\"b\" abc def,ghi 2*'x y' 'c/d'");
  std::vector<std::string> got;
  std::string s;
  while (r.next_text(s)) got.push_back(s);
  EXPECT_EQ(got, (std::vector<std::string>{"it's here", "a\"b", "abc", "def", "ghi", "x y", "x y", "c/d"}));
}

TEST(ListReaderTest, NumbersOfEitherKind) {
  // Integer text such as 7 serves a real read too. 2.5-1 has an exponent without a letter: 2.5
  // times 10 to the -1, 0.25.
  qio::ListReader r("7 1.5d2 2.5-1 -3");
  float f = 0;
  double d1 = 0, d2 = 0;
  std::int32_t i = 0;
  EXPECT_TRUE(r.next_real(f));
  EXPECT_TRUE(r.next_double(d1));
  EXPECT_TRUE(r.next_double(d2));
  EXPECT_TRUE(r.next_int(i));
  EXPECT_EQ(f, 7.0f);
  EXPECT_EQ(d1, 150.0);
  EXPECT_EQ(d2, 0.25);
  EXPECT_EQ(i, -3);
}

TEST(ListReaderTest, AnUnreadableValueEndsTheReading) {
  struct Case {
    // Each record opens with something an integer read must refuse: a real, a quoted text, a word,
    // and a repeat count of zero. The good 3 behind it must stay unread.
    const char* rec;
  } cases[] = {{"2.5 3"}, {"'q' 3"}, {"abc 3"}, {"0*5 3"}};
  for (const Case& c : cases) {
    qio::ListReader r(c.rec);
    std::int32_t a = 9, b = 9;
    EXPECT_FALSE(r.next_int(a)) << c.rec;
    EXPECT_TRUE(r.error()) << c.rec;
    EXPECT_TRUE(r.at_end()) << c.rec;
    EXPECT_FALSE(r.next_int(b)) << c.rec;
    EXPECT_EQ(a, 9);
    EXPECT_EQ(b, 9);
  }
  // The values before the bad one stay read (a three-value answer "1.5,x,3").
  qio::ListReader r("1.5,x,3");
  float x1 = 0, x2 = 9, x3 = 9;
  EXPECT_TRUE(r.next_real(x1));
  EXPECT_FALSE(r.next_real(x2));
  EXPECT_FALSE(r.next_real(x3));
  EXPECT_EQ(x1, 1.5f);
  EXPECT_EQ(x3, 9.0f);
}

TEST(ListReaderTest, LogicalsAndEndOfRecord) {
  // The first comma after f only closes that value; the second one encloses a null. That null
  // still counts as something ahead, so at_end() turns true only after the fourth call has used it
  // up.
  qio::ListReader r("T .false. f ,, ");
  bool a = false, b = true, c = true, d = true;
  EXPECT_TRUE(r.next_logical(a));
  EXPECT_TRUE(r.next_logical(b));
  EXPECT_TRUE(r.next_logical(c));
  EXPECT_FALSE(r.at_end());  // a null value is still ahead
  EXPECT_FALSE(r.next_logical(d));
  EXPECT_TRUE(r.at_end());
  EXPECT_TRUE(a);
  EXPECT_FALSE(b);
  EXPECT_FALSE(c);
  EXPECT_TRUE(d);
}

TEST(FixedReaderTest, FieldsByWidth) {
  // The cuts are columns 1-5 for I5, 6-15 for F10.0, 16-17 skipped by 2X, and 18-25 for A8.
  qio::FixedReader r("   12       3.5xxABCDEFGH", "(I5,F10.0,2X,A8)");
  std::int32_t i = 0;
  float f = 0;
  std::string s;
  ASSERT_TRUE(r.next_int(i));
  ASSERT_TRUE(r.next_real(f));
  ASSERT_TRUE(r.next_text(s));
  EXPECT_EQ(i, 12);
  EXPECT_EQ(f, 3.5f);
  EXPECT_EQ(s, "ABCDEFGH");
  EXPECT_FALSE(r.next_int(i));  // the layout has run out
}

struct FixedRealCase {
  const char* record;
  const char* layout;
  double value;
};

void check_fixed(const std::vector<FixedRealCase>& cases) {
  for (const FixedRealCase& c : cases) {
    qio::FixedReader r(c.record, c.layout);
    double v = -77;
    EXPECT_TRUE(r.next_double(v)) << c.record;
    EXPECT_EQ(v, c.value) << '"' << c.record << "\" " << c.layout;
  }
}

TEST(FixedReaderTest, RealFields) {
  // Without a point in the field, the layout's decimals place it: 1234 under F10.2 is 1234 / 100 =
  // 12.34. A written point overrides them. With an exponent both apply: 1234E2 under F9.2 is 12.34
  // times 100 = 1234. An all-blank or absent field reads as 0 and still succeeds.
  check_fixed({FixedRealCase{"      1234", "(F10.2)", 12.34},  // implied decimals
               FixedRealCase{"     12.34", "(F10.2)", 12.34}, FixedRealCase{"   1234E2", "(F9.2)", 1234.0},
               FixedRealCase{" 1 2 3", "(F6.2)", 1.23},  // blanks ignored
               FixedRealCase{"      ", "(F6.2)", 0.0}, FixedRealCase{"", "(F6.2)", 0.0},
               FixedRealCase{" 1.234E+02", "(E10.3)", 123.4}, FixedRealCase{"  -5", "(G4.1)", -0.5},
               FixedRealCase{"  12.5", "(1PF6.2)", 1.25},  // scale divides a plain number
               FixedRealCase{"1.25E1", "(1PF6.2)", 12.5},  // but not one with an exponent
               FixedRealCase{"0.1", "(F20.0)", 0.1}});
}

TEST(FixedReaderTest, BlankFieldsShortRecordsAndBadFields) {
  qio::FixedReader r(" 1 2   1.5", "(I5,I5,I3)");
  std::int32_t a = 0, b = 0, c = 9;
  ASSERT_TRUE(r.next_int(a));
  EXPECT_EQ(a, 12);
  // Unlike a list read, a bad field does not end the reading: its columns are used up and the next
  // call goes on with the third field.
  EXPECT_FALSE(r.next_int(b));  // "  1.5" is no integer
  EXPECT_EQ(b, 0);
  ASSERT_TRUE(r.next_int(c));  // past the record: blank, reads 0
  EXPECT_EQ(c, 0);

  // The second field is one column short. The missing column counts as a blank and is ignored, not
  // taken as a zero, so the value is 2 and not 20.
  qio::FixedReader s("  1 2", "(I3,I3)");
  ASSERT_TRUE(s.next_int(a));
  ASSERT_TRUE(s.next_int(b));
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
}

TEST(FixedReaderTest, RepeatsGroupsAndTabs) {
  qio::FixedReader r(" 1.0 2.0 3.0", "(3F4.1)");
  float v[4] = {0, 0, 0, 9};
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(r.next_real(v[i]));
  // Once the repeats are used up the layout does not start over; the read just returns false.
  EXPECT_FALSE(r.next_real(v[3]));
  EXPECT_EQ(std::vector<float>(v, v + 4), (std::vector<float>{1, 2, 3, 9}));

  qio::FixedReader g("  1   2.5  2   3.5", "(2(I3,F6.1))");
  std::int32_t i1 = 0, i2 = 0;
  float f1 = 0, f2 = 0;
  // The && chain keeps the calls in layout order, which matters because each field accepts only
  // its own kind of read.
  ASSERT_TRUE(g.next_int(i1) && g.next_real(f1) && g.next_int(i2) && g.next_real(f2));
  EXPECT_EQ(i1, 1);
  EXPECT_EQ(f1, 2.5f);
  EXPECT_EQ(i2, 2);
  EXPECT_EQ(f2, 3.5f);

  // T5 jumps to column 5 for 34, T1 returns to column 1 for 12, and TL2 steps back two from column
  // 3, so A2 reads the same "12" again.
  qio::FixedReader t("12  34", "(T5,I2,T1,I2,TL2,A2)");
  std::string s;
  ASSERT_TRUE(t.next_int(i1) && t.next_int(i2) && t.next_text(s));
  EXPECT_EQ(i1, 34);
  EXPECT_EQ(i2, 12);
  EXPECT_EQ(s, "12");
}

TEST(FixedReaderTest, TextFields) {
  // An A without a width takes the rest of the record, whereas A6 below pads a short record with
  // blanks to six characters.
  qio::FixedReader r("12rest of it", "(I2,A)");
  std::int32_t i = 0;
  std::string s;
  ASSERT_TRUE(r.next_int(i) && r.next_text(s));
  EXPECT_EQ(i, 12);
  EXPECT_EQ(s, "rest of it");
  qio::FixedReader w("ab", "(A6,L3)");
  bool l = false;
  ASSERT_TRUE(w.next_text(s));
  EXPECT_EQ(s, "ab    ");
  EXPECT_FALSE(w.next_logical(l));  // blank
  qio::FixedReader t("  T.F.", "(L3,L3)");
  bool a = false, b = true;
  ASSERT_TRUE(t.next_logical(a) && t.next_logical(b));
  EXPECT_TRUE(a);
  EXPECT_FALSE(b);
}

TEST(FixedReaderTest, LayoutParsing) {
  const auto f = qio::parse_read_layout("(2(I3,F6.1),2X,A8,T20,A)");
  std::string kinds;
  for (const auto& x : f) kinds.push_back(x.kind);
  // Repeats and groups are unrolled into a flat list, so 2(I3,F6.1) fills entries 0 to 3. The
  // width field also carries the count of X and the column of T, and -1 marks an A without a
  // width.
  EXPECT_EQ(kinds, "IFIFXATA");
  EXPECT_EQ(f[1].width, 6);
  EXPECT_EQ(f[1].decimals, 1);
  EXPECT_EQ(f[4].width, 2);
  EXPECT_EQ(f[6].width, 20);
  EXPECT_EQ(f[7].width, -1);
}

using FixedReaderFaultTest = qtest::ConsoleTest;

TEST_F(FixedReaderFaultTest, KindMismatchAndBadLayoutAreInternalErrors) {
  // Asking for an integer where the layout has an F field stops the program, while unreadable data
  // in a matching field only returns false.
  EXPECT_EQ(stop_status([] {
              qio::FixedReader r("1.5", "(F3.1)");
              std::int32_t i = 0;
              r.next_int(i);
            }),
            qio::kExitError);
  // Three layouts are refused: one with a quoted literal, one with an unclosed parenthesis, and an
  // F without decimals.
  EXPECT_EQ(stop_status([] { qio::parse_read_layout("(I3,'x')"); }), qio::kExitError);
  EXPECT_EQ(stop_status([] { qio::parse_read_layout("(I3"); }), qio::kExitError);
  EXPECT_EQ(stop_status([] { qio::parse_read_layout("(F5)"); }), qio::kExitError);
}

}  // namespace
