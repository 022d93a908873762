// The NaN, infinity and overflowed-field scan of the damaged-case and
// option-matrix drivers.
#include "nonfinite.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace {

struct Text {
  const char* text;
  bool nonfinite;
};

// What a number formatter writes for a NaN or an infinity, alone, signed, at
// either end of the text, beside digits, blanks, tabs and line ends; and the
// words that merely hold "Inf" beside a letter.
const Text kTexts[] = {
    {"", false},
    {"   1.25   -3.5E+02\r\n", false},
    {"NaN", true},
    {"  x = NaN\r\n", true},
    {"1.0NaN2.0", true},
    {"Infinity", true},
    {"Surge  -Infinity\r\n", true},
    {"Inf", true},
    {"+Inf", true},
    {"-Inf", true},
    {"Inf\r\n", true},
    {"\r\nInf", true},
    {"1.0\tInf\t2.0", true},
    {"3Inf4", true},
    {"(Inf)", true},
    {"Information\r\n", false},
    {"InfoInf", false},
    {"xInf", false},
    {"Infx", false},
    {"a-Info", false},
    {"Inflow and outflow", false},
    {"nan inf", false},
    {"NAN INF", false},
    {"In f", false},
    {"Inf8", true},
    {"zInfo Inf.", true},
};

class NonFinite : public ::testing::TestWithParam<Text> {};

TEST_P(NonFinite, FindsNaNAndInfinityAsTheFormatterWritesThem) {
  EXPECT_EQ(fuzz::has_nonfinite(GetParam().text), GetParam().nonfinite) << '"' << GetParam().text << '"';
}

// The scan took the place of this regular expression; both judge every text
// alike.
TEST_P(NonFinite, JudgesAsTheRegularExpressionItReplaced) {
  static const std::regex kNonFinite(R"(NaN|Infinity|(^|[^A-Za-z])[+-]?Inf($|[^A-Za-z]))");
  EXPECT_EQ(fuzz::has_nonfinite(GetParam().text), std::regex_search(std::string(GetParam().text), kNonFinite))
      << '"' << GetParam().text << '"';
}

INSTANTIATE_TEST_SUITE_P(Texts, NonFinite, ::testing::ValuesIn(kTexts));

// A finding may print its numbers with printf, which writes "nan", "-nan",
// "inf", "-inf" and "infinity"; words that merely hold them do not count.
struct Printed {
  const char* text;
  bool nonfinite;
};
const Printed kPrinted[] = {
    {"", false},
    {" ++> loads: -nan t across and nan t m about the vertical,", true},
    {"force nan", true},
    {"inf t", true},
    {"-inf", true},
    {"(infinity)", true},
    {"12.5 t, 3NaN", true},
    {"Computing vessel resonance characteristics", false},
    {"information, infinite, nanometre, banana", false},
    {"in file LINE_STRAIN_DB.txt", false},
    {" ++> A value that is not a number in USERRAOS.txt, line 3", false},
    {"   1.25\t-nan\t3.5\r\n", true},
    {"     nan\r\n", true},
    {"  x = inf\r\n", true},
    {"   -inf    0.5", true},
    {" 2.5  NAN  -INF  INFINITY", true},
    {"  -NAN", true},
    {"INF", true},
    {"maintenance, Resonant, resonance, financial, Nantucket, dominant", false},
    {"MAINTENANCE, INFORMATION, INFINITE, RESONANCE", false},
};

class PrintedNonFinite : public ::testing::TestWithParam<Printed> {};

TEST_P(PrintedNonFinite, FindsNaNAndInfinityAsPrintfWritesThem) {
  EXPECT_EQ(fuzz::has_printed_nonfinite(GetParam().text), GetParam().nonfinite) << '"' << GetParam().text << '"';
}

INSTANTIATE_TEST_SUITE_P(Findings, PrintedNonFinite, ::testing::ValuesIn(kPrinted));

// An answer the user typed ("nan" as a title) that the reports echo is no
// printed NaN; the other words still are, and so is the formatter's NaN.
TEST(PrintedNonFinite, AWordTheUserTypedIsNone) {
  const std::vector<std::string> typed = {"C", "1", "nan", "450"};
  EXPECT_FALSE(fuzz::has_printed_nonfinite("     nan\r\n", typed));
  EXPECT_TRUE(fuzz::has_printed_nonfinite("     nan\r\n"));
  EXPECT_TRUE(fuzz::has_printed_nonfinite("     nan\r\n  1.0  inf\r\n", typed));
  EXPECT_TRUE(fuzz::has_printed_nonfinite("     nan\r\n  1.0  NaN\r\n", typed));
}

// A field of asterisks is a number that did not fit its field (or a NaN in
// a narrow one); the asterisks of banners, frames, notes and units as the
// reports and pages print them are none.
const Printed kStarLines[] = {
    {"", false},
    {"  1.250   *******   3.5\r\n", true},
    {" Storm Duration:  **** hr\r\n", true},
    {" Fairlead   1\t1.0\t*****\t2.0\r\n", true},
    {"**********\t1.0", true},
    {"   12  ******", true},
    {"  Surge  ********  Sway  1.0", true},
    {" ***  1.0  ***\r\n", true},
    {"  1.234E+02*********  5.0", true},
    {"  *********************  I.  Line Characteristics Summary  *******************\r\n", false},
    {"  **                                                                        **\r\n", false},
    {"   ****************   III.  IRREGULAR WAVE STATISTICS SUMMARY   ***************", false},
    {"           |              **   Welcome to Quelda    **              |\r\n", false},
    {"               **** Data File Changes Since Version  6.80: ****\r\n", false},
    {"    ****  Page 11b: Dynamic Positioning Controls  ****", false},
    {" 12) Compliance coefficient #1  (alpha1) ..........  0.563E-06 (m.ton)**-1\r\n", false},
    {"   Damping conversion: 1% =  0.263E+06 m.ton*m./(rad/sec)\r\n", false},
    {" 21) ++> Simulate SECOND, *smaller* swell? .....         No \r\n", false},
    {"   ACCELERATION (FT/SEC**2)", false},
    {"   a  *  b", false},
    {"  ****  I. Summary  ****\r\n  1.0  2.0\r\n  3.0 ******\r\n", true},
};

class StarField : public ::testing::TestWithParam<Printed> {};

TEST_P(StarField, FindsAFieldOfAsterisksAndNoBanner) {
  EXPECT_EQ(fuzz::has_star_field(GetParam().text), GetParam().nonfinite) << '"' << GetParam().text << '"';
  EXPECT_EQ(fuzz::has_report_nonfinite(GetParam().text), GetParam().nonfinite) << '"' << GetParam().text << '"';
}

INSTANTIATE_TEST_SUITE_P(Lines, StarField, ::testing::ValuesIn(kStarLines));

}  // namespace
