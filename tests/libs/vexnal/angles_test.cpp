// Angle reduction, phase and slope cosines: edge cases with the stored constants.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>

#include "vexnal/angles.h"

namespace {

struct Case {
  const char* what;
  float (*fn)(float);
  float in;
  float out;
};

TEST(Angles, ReductionEdgeCases) {
  const Case cases[] = {
      {"REDDEG -90", REDDEG, -90.0f, 270.0f},
      {"REDDEG 720", REDDEG, 720.0f, 0.0f},
      {"REDDEG -360", REDDEG, -360.0f, 0.0f},
      {"REDDEG 359.5", REDDEG, 359.5f, 359.5f},
      {"REDDEG tiny negative becomes the full turn", REDDEG, -0.00001f, 360.0f},
      {"REDDEG many turns at once", REDDEG, 10.0f * 360.0f + 45.0f, 45.0f},
      {"REDRAD 7", REDRAD, 7.0f, 0.7168145f},
      {"REDRAD -1", REDRAD, -1.0f, 5.2831855f},
      {"REDRAD tiny negative", REDRAD, -1.0e-7f, 6.2831855f},
      {"REDRAD_SYM -pi stays", REDRAD_SYM, -3.1415927f, -3.1415927f},
      {"REDRAD_SYM +pi stays", REDRAD_SYM, 3.1415927f, 3.1415927f},
      {"ANGSYM -pi becomes +pi", ANGSYM, -3.1415927f, 3.1415927f},
      {"REDRAD_SYM 10", REDRAD_SYM, 10.0f, -2.5663710f},
      {"ANGSYM 10", ANGSYM, 10.0f, -2.5663710f},
      {"REDRAD_SYM -3pi/2", REDRAD_SYM, -4.7123890f, 1.5707965f},
      {"ANGSYM -3pi/2", ANGSYM, -4.7123890f, 1.5707965f},
      {"DEGSYM -180", DEGSYM, -180.0f, 180.0f},
      {"DEGSYM 180", DEGSYM, 180.0f, 180.0f},
      {"DEGSYM 540", DEGSYM, 540.0f, 180.0f},
      {"DEGSYM -540", DEGSYM, -540.0f, 180.0f},
      {"DEGSYM 190", DEGSYM, 190.0f, -170.0f},
      {"DEGSYM 359.5", DEGSYM, 359.5f, -0.5f},
      {"REDDEG2 0", REDDEG2, 0.0f, 0.0f},
      {"REDDEG2 360", REDDEG2, 360.0f, 359.99988f},
      {"REDDEG2 720", REDDEG2, 720.0f, 359.99988f},
      {"REDDEG2 90", REDDEG2, 90.0f, 89.999908f},
      {"REDDEG2 0.00005", REDDEG2, 0.00005f, 359.99997f},
      {"REDDEG2 -360", REDDEG2, -360.0f, 359.99991f},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.fn(c.in), c.out) << c.what;
  }
  EXPECT_TRUE(std::signbit(REDDEG2(-0.0f)));  // a zero comes back unchanged
}

TEST(Angles, RangesOverASweep) {
  for (float a = -2000.0f; a <= 2000.0f; a += 0.37f) {
    const float d = REDDEG(a);
    EXPECT_GE(d, 0.0f);
    EXPECT_LT(d, 360.0f);
    const float s = DEGSYM(a);
    EXPECT_GT(s, -180.0f);
    EXPECT_LE(s, 180.0f);
    // The same direction: the two reductions differ by 0 or one turn.
    const float diff = d - s;
    EXPECT_TRUE(std::fabs(diff) < 1.0e-3f || std::fabs(diff - 360.0f) < 1.0e-3f) << a;
    const float r = a * 0.01f;
    EXPECT_GE(REDRAD(r), 0.0f);
    EXPECT_LT(REDRAD(r), 6.2831855f);
    EXPECT_GT(ANGSYM(r), -3.1415927f);
    EXPECT_LE(ANGSYM(r), 3.1415927f);
    EXPECT_LE(std::fabs(REDRAD_SYM(r)), 3.1415927f);
  }
}

TEST(Angles, VeryLargeAnglesStayInRange) {
  for (float a : {1.0e12f, -3.0e15f, 7.0e30f}) {
    const float d = REDDEG(a);
    EXPECT_GE(d, 0.0f);
    EXPECT_LT(d, 360.0f);
    const float r = ANGSYM(a);
    EXPECT_GT(r, -3.1415927f);
    EXPECT_LE(r, 3.1415927f);
  }
  // A huge multiple of 360 that a 4-byte real holds exactly reduces to 0.
  EXPECT_EQ(REDDEG(360.0f * 16777216.0f * 4.0f), 0.0f);
  EXPECT_TRUE(std::isnan(REDDEG(std::numeric_limits<float>::infinity())));
}

TEST(Angles, Phase) {
  struct {
    std::complex<float> c;
    float deg;
  } cases[] = {
      {{0, 0}, 90.0f},          {{0, 2}, 90.0f},           {{1.0e-30f, 2}, 89.999985f}, {{-1, 0}, 179.99997f},
      {{-1, -0.0f}, 179.99997f}, {{1, 1}, 44.999992f},      {{-1, -1}, -134.99997f},      {{3, 4}, 53.130093f},
      {{0, -3}, -90.0f},        {{0, -0.0f}, -90.0f},
  };
  for (auto c : cases) EXPECT_EQ(PHASE(c.c), c.deg) << c.c;
  EXPECT_EQ(PHASE({0, 2}), 90.0f);  // exactly
}

TEST(Angles, SlopeCosines) {
  EXPECT_EQ(COSPHT(0.0f), 1.0f);
  EXPECT_EQ(SINPHT(0.0f), 0.0f);
  EXPECT_FLOAT_EQ(COSPHT(1.0f), 0.7071068f);
  EXPECT_FLOAT_EQ(SINPHT(1.0f), 0.7071068f);
  EXPECT_FLOAT_EQ(SINPHT(-1.0f), -0.7071068f);
  EXPECT_FLOAT_EQ(COSPHT(1000.0f), 9.999995e-4f);
  EXPECT_FLOAT_EQ(SINPHT(1000.0f), 0.9999995f);
  for (float q : {0.1f, 0.75f, 3.0f, 42.0f}) {
    EXPECT_EQ(COSPHT(q), COSPHT(-q));
    EXPECT_EQ(SINPHT(q), -SINPHT(-q));
    // The angle whose tangent is q.
    EXPECT_NEAR(COSPHT(q), std::cos(std::atan(q)), 2.0e-7f);
    EXPECT_NEAR(SINPHT(q), std::sin(std::atan(q)), 2.0e-7f);
  }
  // Slopes whose square leaves the 4-byte range: a vertical line.
  EXPECT_FLOAT_EQ(COSPHT(1.0e20f), 1.0e-20f);
  EXPECT_EQ(SINPHT(1.0e20f), 1.0f);
  EXPECT_EQ(SINPHT(-std::numeric_limits<float>::infinity()), -1.0f);
  EXPECT_EQ(COSPHT(std::numeric_limits<float>::infinity()), 0.0f);
}

// A heading of the case as the analysis reads it: within [-180, 180] as
// typed, otherwise the same direction a whole number of turns away, bit for
// bit the heading that a user would type within the range.
TEST(Angles, HeadingWithinTurnKeepsTheRangeAndReducesTheRest) {
  struct Row {
    float typed, read;
  };
  const Row rows[] = {{0.0f, 0.0f},       {-160.0f, -160.0f}, {180.0f, 180.0f},   {-180.0f, -180.0f},
                      {200.0f, -160.0f},  {270.0f, -90.0f},   {355.0f, -5.0f},    {360.0f, 0.0f},
                      {-181.0f, 179.0f},  {-270.0f, 90.0f},   {540.0f, 180.0f},   {-540.0f, 180.0f},
                      {630.25f, -89.75f}, {1.0e4f, -80.0f},   {-359.5f, 0.5f},    {180.5f, -179.5f}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.typed);
    EXPECT_EQ(heading_within_turn(r.typed), r.read);
  }
  // A heading a turn higher or lower is read as the same bits.
  for (float h : {-179.0f, -90.0f, -12.375f, 0.0f, 0.25f, 90.0f, 179.5f}) {
    EXPECT_EQ(heading_within_turn(h + 360.0f), h) << h;
    EXPECT_EQ(heading_within_turn(h - 360.0f), h) << h;
  }
  EXPECT_TRUE(std::isnan(heading_within_turn(std::numeric_limits<float>::quiet_NaN())));
}

}  // namespace

// Two angles are one direction a whole number of turns apart (either way,
// within a thousandth of a degree), never at no turn at all.
TEST(Angles, OneDirectionIsAWholeNumberOfTurnsApart) {
  struct Row {
    double a, b;
    bool one;
  };
  const Row rows[] = {{0.0, 360.0, true},       {-180.0, 180.0, true},    {360.0, 0.0, true},
                      {15.0, 735.0, true},      {0.0, 359.9995, true},    {0.0, 360.0015, false},
                      {0.0, 0.0, false},        {90.0, 90.0005, false},   {0.0, 180.0, false},
                      {-90.0, 270.0, true},     {10.0, 350.0, false},     {0.0, -720.0, true}};
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.a) + " and " + std::to_string(r.b));
    EXPECT_EQ(one_direction(r.a, r.b), r.one);
  }
}
