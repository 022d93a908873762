// The NaN and infinity scan of the damaged-case and option-matrix drivers.
#include "nonfinite.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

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
};

class PrintedNonFinite : public ::testing::TestWithParam<Printed> {};

TEST_P(PrintedNonFinite, FindsNaNAndInfinityAsPrintfWritesThem) {
  EXPECT_EQ(fuzz::has_printed_nonfinite(GetParam().text), GetParam().nonfinite) << '"' << GetParam().text << '"';
}

INSTANTIATE_TEST_SUITE_P(Findings, PrintedNonFinite, ::testing::ValuesIn(kPrinted));

}  // namespace
