/*
 * Checks the helpers that trim padding, fit text to a field, print short numbers and recognise
 * digits and decimal commas. They are called directly on tables of inputs and expected results,
 * with no unit or console involved.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "sysutl/text_fields.h"

namespace {

using namespace std::string_view_literals;

struct Trim {
  std::string_view in, trailing, leading, name;
};

// Blanks only go: a tab or a NUL stays, except that a file name also loses
// the NULs that pad it.
TEST(TextFields, EachTrimCutsOnlyItsOwnPadding) {
  // The sv suffix keeps the length of a literal; without it the text would end at its first NUL
  // and those rows would test nothing.
  const Trim rows[] = {
      {"", "", "", ""},
      {"   ", "", "", ""},
      {"  ab c  ", "  ab c", "ab c  ", "  ab c"},
      {"ab\t ", "ab\t", "ab\t ", "ab\t"},
      {"\tab", "\tab", "\tab", "\tab"},
      {"ab \0 \0"sv, "ab \0 \0"sv, "ab \0 \0"sv, "ab"},
      {"ab\0  "sv, "ab\0"sv, "ab\0  "sv, "ab"},
  };
  for (const Trim& r : rows) {
    const std::string shown = "\"" + std::string(r.in) + "\"";
    EXPECT_EQ(qio::without_trailing_blanks(r.in), r.trailing) << shown;
    EXPECT_EQ(qio::without_leading_blanks(std::string(r.in)), r.leading) << shown;
    EXPECT_EQ(qio::name_without_padding(r.in), r.name) << shown;
  }
}

struct Field {
  std::string_view in;
  std::size_t width;
  std::string_view out;
};

// Text is kept from the left, leading blanks included, and a width of 0 leaves nothing.
TEST(TextFields, LeftFieldPadsOrCutsToItsWidth) {
  const Field rows[] = {
      {"ab", 5, "ab   "}, {"abcdef", 3, "abc"}, {"abc", 3, "abc"}, {"", 2, "  "}, {"abc", 0, ""}, {" a ", 2, " a"},
  };
  for (const Field& r : rows) EXPECT_EQ(qio::left_field(r.in, r.width), r.out) << r.in << " in " << r.width;
}

// Two columns are a minimum: 150 takes three rather than losing a digit.
TEST(TextFields, TwoColumnNumberGrowsWhenItMust) {
  EXPECT_EQ(qio::right_aligned_2(7), " 7");
  EXPECT_EQ(qio::right_aligned_2(42), "42");
  EXPECT_EQ(qio::right_aligned_2(-5), "-5");
  EXPECT_EQ(qio::right_aligned_2(150), "150");
}

TEST(TextFields, DigitsAndDecimalCommas) {
  // Covers every byte value, also those that are negative where char is signed.
  for (int c = 0; c < 256; ++c) {
    const char ch = static_cast<char>(c);
    EXPECT_EQ(qio::is_digit(ch), c >= '0' && c <= '9') << c;
  }
  // A comma counts only with a digit directly on both sides, so "1, 2" is a list. One such comma
  // is enough, even beside a number with a point.
  const std::pair<std::string_view, bool> rows[] = {
      {"0,30", true}, {"1,5E-3", true}, {"0.30 0,11", true}, {"1, 2", false}, {",5", false},
      {"5,", false},  {"a,b", false},   {"", false},         {",", false},    {"1.5", false},
  };
  for (const auto& [text, comma] : rows) EXPECT_EQ(qio::decimal_comma(text), comma) << "\"" << text << "\"";
}

}  // namespace
