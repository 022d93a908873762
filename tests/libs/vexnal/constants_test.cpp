// The named constants against their definitions: pi, the degree, the foot,
// the pound and the knot (1852 m an hour), each computed here in extended
// precision, and the places of the last unit the header states for the
// variants the older routines keep.
#include "vexnal/constants.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr long double kPiL = 3.141592653589793238462643383279502884L;

// V rounded to, or cut after, D decimals.
long double rounded(long double v, int d) { return std::round(v * std::pow(10.0L, d)) / std::pow(10.0L, d); }
long double cut(long double v, int d) { return std::trunc(v * std::pow(10.0L, d)) / std::pow(10.0L, d); }

// F moved by N units of the last place of a 4-byte real (N < 0: down).
float units_from(float f, int n) {
  for (; n > 0; --n) f = std::nextafter(f, 100.0f);
  for (; n < 0; ++n) f = std::nextafter(f, -100.0f);
  return f;
}

TEST(Constants, FourByteRealsAreTheNearestToTheirValues) {
  EXPECT_EQ(kPi, static_cast<float>(kPiL));
  EXPECT_EQ(kTwoPi, static_cast<float>(2.0L * kPiL));
  EXPECT_EQ(kHalfPi, static_cast<float>(kPiL / 2.0L));
  EXPECT_EQ(kQuarterPi, static_cast<float>(kPiL / 4.0L));
  EXPECT_EQ(kSqrt2, static_cast<float>(std::sqrt(2.0L)));
  EXPECT_EQ(kSqrt2Pi, static_cast<float>(std::sqrt(2.0L * kPiL)));
  // The degrees a radian as the routines write them, 57.295776: one unit of
  // the last place below the nearest to 180/pi, which is kDegPerRadRounded.
  EXPECT_EQ(kDegPerRadRounded, static_cast<float>(180.0L / kPiL));
}

TEST(Constants, EightByteRealsToTheFullPrecisionAreTheNearest) {
  EXPECT_EQ(kTwoPiDouble, static_cast<double>(2.0L * kPiL));
  EXPECT_EQ(kDegPerRadFull, static_cast<double>(180.0L / kPiL));
  EXPECT_DOUBLE_EQ(kFeetPerMetre, static_cast<double>(1.0L / 0.3048L));
}

// The variants the older routines keep lie where the header says, each a
// value of its own (no two names hold one value).
TEST(Constants, TheOlderRoutinesVariantsLieWhereTheHeaderSays) {
  EXPECT_EQ(kDegPerRadRounded, units_from(kDegPerRad, 1));
  EXPECT_EQ(kDegPerRadTruncated, units_from(kDegPerRad, -2));
  EXPECT_EQ(kDegPerRadCoarse, units_from(kDegPerRad, 6));
  EXPECT_EQ(kTwoPiTruncated, units_from(kTwoPi, -1));
  // The same, as the figures of the value: the degrees a radian cut after
  // five decimals, 2*pi after six.
  EXPECT_EQ(kDegPerRadTruncated, static_cast<float>(cut(180.0L / kPiL, 5)));
  EXPECT_EQ(kTwoPiTruncated, static_cast<float>(cut(2.0L * kPiL, 6)));
  // The coarse ones: pi in six figures, 2*pi in four, pi/2 in five, pi/4 in
  // four (an 8-byte real), the degrees a radian in six.
  EXPECT_EQ(kPiCoarse, static_cast<float>(rounded(kPiL, 5)));
  EXPECT_NE(kPiCoarse, kPi);
  EXPECT_EQ(kTwoPiCoarse, static_cast<float>(rounded(2.0L * kPiL, 3)));
  EXPECT_EQ(kHalfPiCoarse, static_cast<float>(rounded(kPiL / 2.0L, 4)));
  EXPECT_NE(kHalfPiCoarse, kHalfPi);
  EXPECT_EQ(kQuarterPiCoarseDouble, static_cast<double>(rounded(kPiL / 4.0L, 4)));
  EXPECT_EQ(kDegPerRadCoarse, static_cast<float>(rounded(180.0L / kPiL, 4)));
  EXPECT_NE(kDegPerRadDouble, kDegPerRadFull);
  EXPECT_NE(kDegPerRadDouble, static_cast<double>(kDegPerRad));
}

// A foot is 0.3048 m exactly, a pound 0.45359237 kg, a kip 1000 pounds and a
// tonne 1000 kg; a knot is 1852 m an hour.
TEST(Constants, UnitsAgreeWithTheirDefinitions) {
  const long double kips_per_tonne = 1.0L / 0.45359237L;
  // Eight figures; seven cut (2.204622), and four cut (2.204).
  EXPECT_EQ(kKipsPerTonne, static_cast<double>(rounded(kips_per_tonne, 7)));
  EXPECT_EQ(kKipsPerTonneTruncated, static_cast<float>(cut(kips_per_tonne, 6)));
  EXPECT_EQ(kKipsPerTonneCoarse, static_cast<float>(cut(kips_per_tonne, 3)));
  EXPECT_EQ(kMetresPerFoot, static_cast<float>(0.3048L));
  // The editor converts feet to metres by the 4-byte real of kFeetPerMetre.
  EXPECT_EQ(static_cast<float>(kFeetPerMetre), static_cast<float>(1.0L / 0.3048L));
  EXPECT_EQ(kMetresPerSecondPerKnot, static_cast<float>(1852.0L / 3600.0L));
  EXPECT_EQ(kFeetPerSecondPerKnot, static_cast<float>(1852.0L / 3600.0L / 0.3048L));
  EXPECT_EQ(kGravityMetricDouble, 9.8);
  EXPECT_EQ(kGravityEnglishDouble, 32.152);
  EXPECT_EQ(kGravityMetric, static_cast<float>(kGravityMetricDouble));
  EXPECT_EQ(kGravityEnglish, static_cast<float>(kGravityEnglishDouble));
}

}  // namespace
