// The effective current over the draft against quadratures of the profile.
#include "envloads/effective_current.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "session/case_record.h"
#include "support/console_fixture.h"

namespace {

// Root mean square of v(z) over 0..T by the composite Simpson rule.
double rms(const std::function<double(double)>& v, double T) {
  // The count must be even for the 4, 2, ..., 4 weights to fit. It is large because the
  // seventh-root profile has an infinite slope at the seabed, which the case T = D reaches.
  const int n = 20000;
  const double h = T / n;
  double s = v(0) * v(0) + v(T) * v(T);
  for (int i = 1; i < n; ++i) s += (i % 2 ? 4.0 : 2.0) * v(i * h) * v(i * h);
  return std::sqrt(s * h / 3.0 / T);
}

// Fills the speed and depth arguments of calls whose point count is 0.
const float kNone[1] = {0.0f};

TEST(EffectiveCurrent, PowerLawEqualsTheQuadratureOfTheSeventhRootProfile) {
  const double D = 200.0;
  for (double ratio : {0.1, 0.5, 1.0}) {
    const double T = ratio * D;
    const double expected = rms([&](double z) { return 2.0 * std::pow(1.0 - z / D, 1.0 / 7.0); }, T);
    EXPECT_NEAR(AVGCUR(200.0f, static_cast<float>(T), 0, kNone, kNone, 2.0f, 0), expected, 2e-4 * expected) << ratio;
  }
  // The mean square is (7/9)(D/T)(1 - (1 - T/D)^(9/7)). T/D = 0.1 gives 0.98536, with root
  // 0.99265; T/D = 1 gives sqrt(7/9) = 0.88192.
  EXPECT_NEAR(AVGCUR(200.0f, 20.0f, 0, kNone, kNone, 1.0f, 0), 0.99265, 1e-5);
  EXPECT_NEAR(AVGCUR(200.0f, 200.0f, 0, kNone, kNone, 1.0f, 0), 0.88192, 1e-5);
}

TEST(EffectiveCurrent, UniformProfileIsTheSurfaceSpeed) {
  EXPECT_EQ(AVGCUR(100.0f, 35.0f, 1, kNone, kNone, 1.7f, 0), 1.7f);
}

TEST(EffectiveCurrent, PiecewiseProfileEqualsItsQuadrature) {
  const float depth[2] = {10.0f, 20.0f}, speed[2] = {1.0f, 0.5f};
  // Speeds come before depths in the call. The mean square is (10 + 5 (1 + 0.75 + 0.5625) / 3) /
  // 15 = 0.92361, with root 0.96105.
  EXPECT_NEAR(AVGCUR(100.0f, 15.0f, 2, speed, depth, 1.0f, 2), 0.96105, 1e-5);
  const auto v = [](double z) { return z <= 10.0 ? 1.0 : 1.0 - 0.05 * (z - 10.0); };
  // Type 3 must agree with type 2 here, because the surface speed equals the speed of the first
  // point.
  EXPECT_NEAR(AVGCUR(100.0f, 15.0f, 3, speed, depth, 1.0f, 2), rms(v, 15.0), 1e-5);
}

TEST(EffectiveCurrent, DeepestSpeedIsCarriedDownToTheDraft) {
  const float depth[2] = {5.0f, 10.0f}, speed[2] = {2.0f, 1.0f};
  const auto v = [](double z) { return z <= 5.0 ? 3.0 - 0.2 * z : z <= 10.0 ? 2.0 - 0.2 * (z - 5.0) : 1.0; };
  EXPECT_NEAR(AVGCUR(100.0f, 25.0f, 3, speed, depth, 3.0f, 2), rms(v, 25.0), 1e-5);
}

TEST(EffectiveCurrent, FirstPointAtTheSurfaceReplacesTheSurfaceSpeed) {
  const float depth[2] = {0.0f, 10.0f}, speed[2] = {2.0f, 2.0f};
  // The two points alone make a uniform 2, so a layer still using the surface speed of 5 would
  // raise the result.
  EXPECT_NEAR(AVGCUR(100.0f, 8.0f, 3, speed, depth, 5.0f, 2), 2.0, 1e-6);
}

TEST(EffectiveCurrent, DegenerateInputsGiveTheSurfaceSpeed) {
  const float depth[2] = {0.0f, 0.0f}, speed[2] = {2.0f, 2.0f};
  // A mean over zero draft has no value of its own, so the surface speed must come back exactly.
  EXPECT_EQ(AVGCUR(100.0f, 0.0f, 0, kNone, kNone, 1.3f, 0), 1.3f);
  EXPECT_EQ(AVGCUR(100.0f, -4.0f, 2, speed, depth, 1.3f, 2), 1.3f);
  EXPECT_EQ(AVGCUR(100.0f, 10.0f, 3, speed, depth, 1.3f, 2), 1.3f);  // no segment of positive thickness
  EXPECT_EQ(AVGCUR(100.0f, 10.0f, 2, speed, depth, 1.3f, 0), 1.3f);  // no point
  // A draft below the seabed under the power law is taken at the seabed.
  EXPECT_NEAR(AVGCUR(100.0f, 150.0f, 0, kNone, kNone, 1.0f, 0), 0.88192, 1e-5);
}

class EffectiveCurrentStop : public qtest::ConsoleTest {};

TEST_F(EffectiveCurrentStop, UnknownProfileTypeIsFatal) {
  reset_case_record();
  tpcm().EDUNIT = 6;
  // Types 0 to 3 are used above; 4 is the next number and must end the run with status 1.
  EXPECT_EQ(stop_status([] { AVGCUR(100.0f, 10.0f, 4, kNone, kNone, 1.0f, 0); }), 1);
  EXPECT_EQ(screen(), " ++> FATAL error: AVGCUR: current profile type 4 names no profile\n");
}

}  // namespace
