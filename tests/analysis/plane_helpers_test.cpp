#include "analysis/plane_helpers.h"

#include <gtest/gtest.h>

#include <cmath>

#include "session/case_record.h"
#include "support/numbers.h"

namespace {

using qtest::kPiF;

TEST(Rot2d, QuarterTurnsAndBack) {
  float x = 1.0f, y = 0.0f;
  ROT2D(x, y, kPiF / 2.0f);
  EXPECT_NEAR(x, 0.0f, 1e-6f);
  EXPECT_NEAR(y, 1.0f, 1e-6f);
  ROT2D(x, y, -kPiF / 2.0f);
  EXPECT_NEAR(x, 1.0f, 1e-6f);
  EXPECT_NEAR(y, 0.0f, 1e-6f);
  // Length is kept for an arbitrary angle.
  x = 3.0f;
  y = -4.0f;
  ROT2D(x, y, 0.7f);
  EXPECT_NEAR(std::hypot(x, y), 5.0f, 1e-5f);
}

TEST(PullDown, PolynomialAndDisplacementRotation) {
  const float r0[2] = {0.0f, 0.0f};
  const float r[2] = {3.0f, 4.0f};
  EXPECT_EQ(ZPULLDOWN(r0, 2.0f, 3.0f), 0.0f);
  EXPECT_FLOAT_EQ(ZPULLDOWN(r, 2.0f, 3.0f), 25.0f * 2.0f + 625.0f * 3.0f);
  EXPECT_EQ(ANGLEPULL(r, r, 0.5f, 0.25f), 0.0f);
  EXPECT_FLOAT_EQ(ANGLEPULL(r, r0, 0.5f, 0.25f), 1.5f + 1.0f);
}

class Tenadj2Test : public ::testing::Test {
 protected:
  void SetUp() override { reset_case_record(); }
};

TEST_F(Tenadj2Test, AxesOfTheMooringAppliedSets) {
  TPCM& t = tpcm();
  struct Case {
    int crdsys, target;
    float heading;
    float ex, ey;  // expected added force
  };
  // Force (10, 0) in the set's axes, heading 90 degrees.
  const Case cases[] = {
      {1, 1, kPiF / 2, 10.0f, 0.0f},   // vessel into vessel: unrotated
      {0, 0, kPiF / 2, 10.0f, 0.0f},   // global into global: unrotated
      {1, 0, kPiF / 2, 0.0f, 10.0f},   // vessel into global: turned by the heading
      {0, 1, kPiF / 2, 0.0f, -10.0f},  // global into vessel: turned back
  };
  for (const Case& c : cases) {
    t.AUXFRC() = 1;
    t.LVMR1() = 1;
    t.CRDSYS() = c.crdsys;
    t.XVFRC() = 10.0f;
    t.YVFRC() = 0.0f;
    float fx = 1.0f, fy = 2.0f, ang = 99.0f;
    TENADJ2(fx, fy, ang, c.heading, c.target);
    EXPECT_NEAR(fx, 1.0f + c.ex, 1e-5f);
    EXPECT_NEAR(fy, 2.0f + c.ey, 1e-5f);
    EXPECT_FLOAT_EQ(ang, std::atan2(fy, fx));
  }
}

TEST_F(Tenadj2Test, VesselAppliedOrSwitchedOffSetsAreNotAdded) {
  TPCM& t = tpcm();
  t.AUXFRC() = 1;
  t.LVMR1() = 0;  // applied to the vessel
  t.XVFRC() = 10.0f;
  t.AXFC2() = 0;
  t.LVMR2() = 1;
  t.XVFRC2() = 5.0f;
  t.AXFC3() = 1;
  t.LVMR3() = 1;
  t.CRDS3() = 0;
  t.YVFRC3() = 7.0f;
  float fx = 0.0f, fy = 0.0f, ang = 1.0f;
  TENADJ2(fx, fy, ang, 0.3f, 0);
  EXPECT_EQ(fx, 0.0f);
  EXPECT_EQ(fy, 7.0f);
  t.AXFC3() = 0;
  fx = fy = 0.0f;
  TENADJ2(fx, fy, ang, 0.3f, 0);
  EXPECT_EQ(ang, 0.0f);
}

TEST(Tenadj, DragCombinationAndDegenerateInputs) {
  // No drag: tensions unchanged, vertical angle atan2(Z, H).
  float T = 5.0f, X = 3.0f, Z = 0, V = 0, P = 0;
  TENADJ(T, X, Z, 0.0f, 0.0f, 0.0f, V, P);
  EXPECT_NEAR(T, 5.0f, 1e-5f);
  EXPECT_NEAR(X, 3.0f, 1e-6f);
  EXPECT_NEAR(Z, 4.0f, 1e-5f);
  EXPECT_NEAR(V, std::atan2(4.0f, 3.0f), 1e-6f);
  EXPECT_EQ(P, 0.0f);
  // Drag along and across: T = sqrt((H + par)^2 + Z^2 + prp^2), P = asin(prp/H).
  T = 5.0f, X = 3.0f;
  TENADJ(T, X, Z, 1.0f, 1.5f, 0.0f, V, P);
  EXPECT_NEAR(X, 4.0f, 1e-6f);
  EXPECT_NEAR(T, std::sqrt(16.0f + 16.0f + 2.25f), 1e-5f);
  EXPECT_NEAR(P, std::asin(0.5f), 1e-6f);
  // Cross drag larger than the horizontal tension: +-pi/2.
  T = 5.0f, X = 3.0f;
  TENADJ(T, X, Z, 0.0f, -4.0f, 0.0f, V, P);
  EXPECT_NEAR(P, -kPiF / 2, 1e-6f);
  // Top tension below the horizontal one: no vertical tension, no NaN.
  T = 2.0f, X = 3.0f;
  TENADJ(T, X, Z, 0.0f, 0.0f, 0.0f, V, P);
  EXPECT_EQ(Z, 0.0f);
  EXPECT_NEAR(T, 3.0f, 1e-6f);
  EXPECT_EQ(V, 0.0f);
  // Zero horizontal tension: the sign of the cross drag, 0 without it.
  struct {
    float prp, expect;
  } zero[] = {{2.0f, kPiF / 2}, {-2.0f, -kPiF / 2}, {0.0f, 0.0f}};
  for (auto c : zero) {
    T = 4.0f, X = 0.0f;
    TENADJ(T, X, Z, 0.0f, c.prp, 0.0f, V, P);
    EXPECT_NEAR(P, c.expect, 1e-6f);
    EXPECT_FALSE(std::isnan(T));
  }
}

}  // namespace
