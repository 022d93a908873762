// The option matrix's rule for report lines that twin cases must print
// alike: numbers to a unit of their last digit or the turn between the
// headings, a phase within the angle a unit of its amplitude subtends.
#include "twin_lines.h"

#include <gtest/gtest.h>

namespace {

// Feeds pairs of printed lines to the comparison and checks its verdict against the one each pair
// states, the pair's reason being printed on failure. A second test checks the splitter that takes
// a line apart into numbers, their units and the remaining text.
struct Pair {
  const char* a;
  const char* b;
  bool alike;
  const char* why;
};

TEST(TwinLines, PhasesWithinWhatTheirAmplitudesHoldAndNoMore) {
  // The limit on a phase shrinks as its amplitude grows. One unit in three subtends asin(1/3),
  // about 19.5 degrees, so 2 degrees apart pass and 22 fail; at 1021.92 even 2 fail. The phases
  // 179 and -179 count as 2 degrees apart, not 358.
  const Pair kPairs[] = {
      {"  16.50  0.884/  90  0.003/  24", "  16.50  0.884/  90  0.003/  24", true, "the same"},
      {"  16.50  0.884/  90  0.003/  24", "  16.50  0.883/  91  0.004/  25", true, "a unit of each"},
      {"   5.00  0.00/ -74", "   5.00  0.00/  89", true, "the phase of nought"},
      {"   5.00  0.001/ 26", "   5.00  0.001/ 28", true, "the phase of one unit"},
      {"  16.50  0.003/  24", "  16.50  0.003/  26", true, "three units: some 19 degrees"},
      {"  16.50  0.003/  24", "  16.50  0.003/  46", false, "three units: not 22 degrees"},
      {"  16.50  0.004/  25", "  16.50  0.003/ -155", false, "three units turned over"},
      {"   5.00  0.01/ -89", "   5.00  0.02/  90", false, "one and two units turned over"},
      {"   5.00  0.04/ -89", "   5.00  0.04/  91", false, "four units turned over"},
      {"   5.00  0.02/ -89", "   5.00  0.02/ -80", true, "two units: 29 degrees"},
      {"   5.00  0.02/ -89", "   5.00  0.02/ -50", false, "two units: not 39 degrees"},
      {"   5.00  1021.92/ -74", "   5.00  1021.92/ -73", true, "a large amplitude: a unit"},
      {"   5.00  1021.92/ -74", "   5.00  1021.92/ -72", false, "a large amplitude: not two"},
      {"   5.00  1021.92/ -74", "   5.00  1021.92/ 106", false, "a large amplitude turned over"},
      {"   5.00  0.50/ 179", "   5.00  0.50/-179", true, "across the half turn"},
      {"   5.00  0.50/ 179", "   5.00  0.50/ 150", false, "0.50: not 29 degrees"},
      {"  Heading  30.0  deg", "  Heading 390.0  deg", true, "the turn"},
      {"  Heading  30.0  deg", "  Heading 391.0  deg", false, "not the turn"},
      {"  Top  1.0  2.0", "  Top  1.0  2.0  3.0", false, "a number more"},
  };
  // The 360.0 is the turn: headings 30.0 and 390.0 match through it, 391.0 misses by a degree.
  for (const Pair& p : kPairs) EXPECT_EQ(fuzz::alike_lines(p.a, p.b, 360.0, 1000.0), p.alike) << p.why;
}

TEST(TwinLines, NumbersKeepTheUnitOfTheirLastDigit) {
  std::vector<double> numbers, units;
  std::string rest;
  // Each number leaves a # in the rest and the blanks are dropped.
  fuzz::split_numbers(" VFz  976.42/  90  1.5E-03", numbers, rest, units);
  ASSERT_EQ(numbers.size(), 3u);
  EXPECT_EQ(rest, "VFz#/##");
  EXPECT_DOUBLE_EQ(numbers[0], 976.42);
  EXPECT_DOUBLE_EQ(units[0], 0.01);
  EXPECT_DOUBLE_EQ(units[1], 1.0);
  // The exponent scales the unit: the last digit of 1.5E-03 stands for 0.1 times 1e-3.
  EXPECT_DOUBLE_EQ(units[2], 1e-4);
}

}  // namespace
