// The nonlinear offset of equal restoring energy.
#include "envloads/nlncor.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/console_fixture.h"

namespace {

class NlncorTest : public qtest::ConsoleTest {
 protected:
  // Energy rising by one per entry from 0 at entry 1.
  std::vector<float> linear_ramp(int n) {
    std::vector<float> e(n);
    for (int i = 0; i < n; ++i) e[i] = static_cast<float>(i);
    return e;
  }
  // A well: energy (i - m)^2 about entry m.
  std::vector<float> well(int n, int m) {
    std::vector<float> e(n);
    for (int i = 1; i <= n; ++i) e[i - 1] = static_cast<float>((i - m) * (i - m));
    return e;
  }
};

TEST_F(NlncorTest, WholeAndFractionalStepsOnTheIncreasingSide) {
  const auto erg = linear_ramp(10);
  const float step[1] = {-2.0f};
  float out = 0.0f;
  int min = 0;
  // E = 6.5 * 0.5 * 1 = 3.25: 3.25 intervals beyond the equilibrium entry.
  NLNCOR(erg, 0.5f, step, 1.0f, out, 6.5f, 123.0f, 1.0f, 10, min, false, 6);
  EXPECT_FLOAT_EQ(out, 6.5f);
  EXPECT_EQ(min, 4);
}

TEST_F(NlncorTest, SmallExcursionIsLeftAsItIs) {
  const auto erg = well(21, 11);
  const float step[1] = {1.0f};
  float out = 0.0f;
  int min = 0;
  NLNCOR(erg, 0.0f, step, 0.3f, out, 2.0f, 0.0f, 1.0f, 21, min, false, 6);
  EXPECT_EQ(out, 0.3f);
  NLNCOR(erg, 0.0f, step, 0.0f, out, 2.0f, 0.0f, 1.0f, 21, min, false, 6);
  EXPECT_EQ(out, 0.0f);
}

TEST_F(NlncorTest, ExcursionAgainstAPositiveMeanOffsetSearchesDownwards) {
  // Energy (i - 11)^2: entry 11 is the mean; a spring of 2 gives E = x^2, so
  // the equal-energy offset of a quadratic well is the linear one.
  const auto erg = well(21, 11);
  const float step[1] = {1.0f};
  float out = 0.0f;
  int min = 0;
  NLNCOR(erg, 0.0f, step, -4.5f, out, 2.0f, 0.0f, 1.0f, 21, min, false, 6);
  EXPECT_LT(out, 0.0f);
  // Linear interpolation of the energy between the bracketing entries.
  const double E = 4.5 * 4.5, e5 = 25.0, e4 = 16.0;
  EXPECT_NEAR(out, -(4.0 + (E - e4) / (e5 - e4)) + 0.0, 1e-5);
}

TEST_F(NlncorTest, EquilibriumAtTheFirstEntrySearchesOnlyTheFirstInterval) {
  const auto erg = linear_ramp(10);
  const float step[1] = {1.0f};
  float out = 0.0f;
  int min = 0;
  // Against the mean offset with NEQB = 1: entries 1 and 2 only.
  NLNCOR(erg, 0.5f, step, -1.0f, out, 1.0f, 0.0f, 1.0f, 10, min, false, 6);
  EXPECT_EQ(min, 1);
  EXPECT_EQ(out, -1.0f);  // the near entry is next to the equilibrium entry
}

TEST_F(NlncorTest, SinglePointMooringInterpolatesTheOffsetTable) {
  const auto erg = well(11, 4);
  std::vector<float> offs(11);
  for (int i = 0; i < 11; ++i) offs[i] = 10.0f + 3.0f * i;  // entry 4 at 19
  float out = 0.0f;
  int min = 0;
  // E = 20.25 between entries 8 (16) and 9 (25).
  NLNCOR(erg, 0.0f, offs, 4.5f, out, 2.0f, 0.0f, 5.0f, 11, min, true, 6);
  EXPECT_EQ(min, 8);
  const double x = 31.0 + 3.0 * (20.25 - 16.0) / 9.0;
  EXPECT_NEAR(out, x - 19.0, 1e-5);
}

TEST_F(NlncorTest, LevelAtTheTopEntryGivesThatEntrysOffset) {
  // Energy equal to the largest entry at the end of the table: the interval
  // stays inside the table and the result is the last entry's offset.
  const auto erg = linear_ramp(10);
  const float step[1] = {2.0f};
  float out = 0.0f;
  int min = 0;
  NLNCOR(erg, 0.5f, step, 3.0f, out, 2.0f, 0.0f, 1.0f, 10, min, false, 6);  // E = 9 = ERG(10)
  EXPECT_EQ(min, 9);
  EXPECT_FLOAT_EQ(out, 18.0f);
}

TEST_F(NlncorTest, LevelEqualToTheEquilibriumEntryAgainstTheMeanOffsetStaysAtThatEntry) {
  // Energy (i - 11)^2 with the mean energy 0.5: the equilibrium entry is 10
  // (energy 1).  A spring of 2 and an excursion of -1 against a positive mean
  // offset give E = 1, met on that side only at entry 10 itself: the level
  // lies in the equilibrium interval and the offset is the linear one, not
  // an interpolation at the far end of the table.
  const auto erg = well(21, 11);
  const float step[1] = {1.0f};
  float out = 0.0f;
  int min = 0;
  NLNCOR(erg, 0.5f, step, -1.0f, out, 2.0f, 0.0f, 1.0f, 21, min, false, 6);
  EXPECT_EQ(out, -1.0f);
  EXPECT_EQ(min, 9);
}

TEST_F(NlncorTest, SinglePointMooringWithoutItsOffsetTableIsRefused) {
  // The offsets of a single-point mooring are read up to the bracket found:
  // a step alone in their place is a caller's fault, not a table.
  const auto erg = well(11, 4);
  const float step[1] = {3.0f};
  float out = 0.0f;
  int min = 0;
  EXPECT_EQ(stop_status([&] { NLNCOR(erg, 0.0f, step, 4.5f, out, 2.0f, 0.0f, 5.0f, 11, min, true, 6); }), 1);
}

TEST_F(NlncorTest, EnergyAboveTheTableStops) {
  const auto erg = linear_ramp(10);
  const float step[1] = {1.0f};
  float out = 0.0f;
  int min = 0;
  answers("\n");
  const int status = stop_status([&] { NLNCOR(erg, 0.5f, step, 10.0f, out, 2.0f, 0.0f, 1.0f, 10, min, false, 6); });
  EXPECT_EQ(status, 1);
  EXPECT_EQ(screen(), " ++> Nonzero IER =  2 in NLNCOR\n     Press <RETURN> to continue\n");
}

}  // namespace
