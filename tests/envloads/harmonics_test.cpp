// The harmonic table: recurrences against direct evaluation, the series and
// the two interpolators.
#include "envloads/harmonics.h"

#include <gtest/gtest.h>

#include <cmath>

#include "envloads/sines.h"

namespace {

// Views the record as an array from its first word, so word n is index n - 1. This holds only
// while its members are adjacent floats in this order.
const float* sines() { return &SINES.S1; }

TEST(Harmonics, RecurrencesMatchDirectSinesAndCosines) {
  const double kPi = 3.14159265358979;
  // Steps of 7.5 degrees in both directions land on every quarter turn, where a sine or cosine
  // vanishes.
  for (double deg = -360.0; deg <= 360.0; deg += 7.5) {
    const float theta = static_cast<float>(deg * kPi / 180.0);
    TRIGLD(theta);
    const SinesRecord& s = SINES;
    const float S[10] = {s.S1, s.S2, s.S3, s.S4, s.S5, s.S6, s.S7, s.S8, s.S9, s.S10};
    const float C[10] = {s.C1, s.C2, s.C3, s.C4, s.C5, s.C6, s.C7, s.C8, s.C9, s.C10};
    for (int n = 1; n <= 10; ++n) {
      // The reference starts from the rounded float angle, not from deg, so the rounding of theta
      // is not multiplied by n and counted as error.
      EXPECT_NEAR(S[n - 1], std::sin(n * static_cast<double>(theta)), 1e-6) << deg << " n=" << n;
      EXPECT_NEAR(C[n - 1], std::cos(n * static_cast<double>(theta)), 1e-6) << deg << " n=" << n;
    }
  }
}

TEST(Harmonics, SeriesAtZeroSumTheCosineSetAndVanishForSines) {
  const float a[11] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  // TRIGLD loads the shared SINES record that the series read, so it must run before them. At zero
  // every cosine is 1 and the sum is 1 + 2 + ... + 11 = 66.
  TRIGLD(0.0f);
  EXPECT_FLOAT_EQ(CCOF(a), 66.0f);
  EXPECT_EQ(SCOF(a), 0.0f);
}

TEST(Harmonics, CosineSeriesEvenSineSeriesOdd) {
  const float a[11] = {0.3f, -0.5f, 0.1f, 0.2f, -0.07f, 0.03f, 0.01f, -0.02f, 0.005f, 0.004f, -0.003f};
  for (float theta : {0.3f, 1.1f, 2.0f, 3.0f}) {
    TRIGLD(theta);
    const float c = CCOF(a), s = SCOF(a);
    double cd = a[0], sd = 0.0;
    for (int n = 1; n <= 10; ++n) {
      cd += a[n] * std::cos(n * static_cast<double>(theta));
      // The sine series has no constant term, so its coefficients start one place earlier: a[0]
      // goes with sin(theta) and a[10] is not used.
      sd += a[n - 1] * std::sin(n * static_cast<double>(theta));
    }
    EXPECT_NEAR(c, cd, 2e-6);
    EXPECT_NEAR(s, sd, 2e-6);
    // Reloading the record replaces the harmonics of +theta, which is why c and s were saved
    // first.
    TRIGLD(-theta);
    EXPECT_NEAR(CCOF(a), c, 1e-6);
    EXPECT_NEAR(SCOF(a), -s, 1e-6);
  }
}

TEST(Harmonics, QuarterTurnGivesUnitSineAndTinyCosine) {
  // The float nearest pi/2 is about 4.4e-8 too large, so its cosine is tiny but not zero.
  TRIGLD(1.5707964f);
  EXPECT_EQ(SINES.S1, 1.0f);
  EXPECT_NE(SINES.C1, 0.0f);
  EXPECT_LT(std::abs(SINES.C1), 1e-6f);
  EXPECT_NEAR(SINES.C2, -1.0f, 1e-6);
  EXPECT_NEAR(SINES.S2, 0.0f, 1e-6);
}

TEST(Harmonics, PlainInterpolationExtrapolatesAndToleratesEqualSides) {
  const float x = 0.4f, y = 1.4f;
  EXPECT_FLOAT_EQ(INTRPB(32.0f, 32.0f, 100.0f, x, y), x);
  EXPECT_FLOAT_EQ(INTRPB(100.0f, 32.0f, 100.0f, x, y), y);
  // Below the low side the line is carried on: 0.4 - 1.0 x 32 / 68 = -0.071.
  EXPECT_NEAR(INTRPB(0.0f, 32.0f, 100.0f, x, y), x - (y - x) * 32.0 / 68.0, 1e-6);
  EXPECT_NEAR(INTRPB(66.0f, 32.0f, 100.0f, x, y), 0.5 * (x + y), 1e-6);
  // Equal sides leave no slope to divide by, and the low value is returned.
  EXPECT_EQ(INTRPB(7.0f, 3.0f, 3.0f, x, y), x);
}

TEST(Harmonics, TableInterpolationUsesTheComponentsSeries) {
  // Rows are the components, which the call numbers from 1. Column 0 is the constant of the cosine
  // series in row 0, but the sin(theta) term in rows 1 and 2.
  CoefTable lo = {}, hi = {};
  lo[0][0] = 1.0f;  // Cx = 1
  hi[0][0] = 3.0f;  // Cx = 3
  lo[1][0] = 2.0f;  // Cy = 2 sin
  hi[1][1] = 4.0f;  // Cy = 4 sin 2theta
  lo[2][0] = -1.0f;
  TRIGLD(0.5f);
  EXPECT_NEAR(INTRPA(0.25f, 0.0f, 1.0f, lo, hi, 1), 1.5, 1e-6);
  const double ylo = 2.0 * std::sin(0.5), yhi = 4.0 * std::sin(1.0);
  EXPECT_NEAR(INTRPA(0.75f, 0.0f, 1.0f, lo, hi, 2), ylo + 0.75 * (yhi - ylo), 2e-6);
  EXPECT_NEAR(INTRPA(2.0f, 0.0f, 1.0f, lo, hi, 3), std::sin(0.5), 2e-6);  // -s + 2 (0 + s)
  EXPECT_NEAR(INTRPA(9.0f, 1.0f, 1.0f, lo, hi, 2), ylo, 2e-6);
}

TEST(Harmonics, RecordHoldsTwentySevenWordsWithTheConstantsAfterTheHarmonics) {
  reset_sines();
  // Set before TRIGLD runs, so finding it unchanged at word 24 also shows that loading an angle
  // leaves the constants alone.
  SINES.HOVERD = 2.0f;
  TRIGLD(0.7f);
  EXPECT_EQ(sines()[23], 2.0f);  // word 24
  EXPECT_EQ(sines()[0], SINES.S1);
  EXPECT_EQ(sines()[10], SINES.C1);
}

}  // namespace
