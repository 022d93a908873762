// The turn of a cubic compliance law against its slope's closed-form roots.
#include "vexnal/strain_turn.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr double kNever = std::numeric_limits<double>::infinity();

struct TurnCase {
  const char* what;
  double a1, a2, a3;
  double turn;
};

// Truth: the slope a1 + 2 a2 T + 3 a3 T^2 vanishes at a1 / (2 |a2|) for
// a3 = 0; at sqrt(a1 / (3 |a3|)) for a2 = 0; at 2 a2 / (3 |a3|) for a1 = 0;
// for a1 = 3, a2 = -3, a3 = 2/3 the slope 3 - 6 T + 2 T^2 vanishes first at
// T = (3 - sqrt 3) / 2; for a3 = 1 it is 3 (T - 1)^2, which never turns.
const TurnCase kCases[] = {
    {"linear (chain, wire)", 1.2e-5, 0.0, 0.0, kNever},
    {"inextensible", 0.0, 0.0, 0.0, kNever},
    {"quadratic only", 0.0, 1.0e-9, 0.0, kNever},
    {"cubic only", 0.0, 0.0, 1.0e-12, kNever},
    {"catalogue polyester 0.676, -0.42, 0.112", 0.676, -0.42, 0.112, kNever},
    {"stiffening quadratic", 1.0e-5, -1.0e-8, 0.0, 500.0},
    {"falling cubic", 1.0e-5, 0.0, -1.0e-12, std::sqrt(1.0e-5 / 3.0e-12)},
    {"quadratic rising then cubic falling", 0.0, 1.0e-9, -1.0e-12, 2.0e-9 / 3.0e-12},
    {"falls from the start", -1.0e-6, 1.0e-8, 0.0, 0.0},
    {"a1 zero, falling quadratic", 0.0, -1.0e-9, 1.0e-12, 0.0},
    {"a1 zero, falling cubic", 0.0, 0.0, -1.0e-12, 0.0},
    {"dip between two roots", 3.0, -3.0, 2.0 / 3.0, (3.0 - std::sqrt(3.0)) / 2.0},
    {"slope only touching zero", 3.0, -3.0, 1.0, kNever},
    {"roots both negative", 1.0, 3.0, 1.0, kNever},
    // One Newton step from 500 is exact to 1e-16 here: 500 + 3 a3 500^2 / (2 |a2|).
    {"tiny a3 (cancellation-prone)", 1.0e-5, -1.0e-8, 1.0e-20, 500.0 + 3.75e-7},
};

TEST(StrainTurn, LeastTensionWhereTheSlopeTurnsNegative) {
  for (const TurnCase& c : kCases) {
    const double got = vx::strain_turn(c.a1, c.a2, c.a3);
    if (std::isinf(c.turn)) {
      EXPECT_TRUE(std::isinf(got) && got > 0) << c.what << ": " << got;
    } else {
      EXPECT_NEAR(got, c.turn, 1e-12 * (1.0 + c.turn)) << c.what;
    }
  }
}

// At the turn the slope is zero and just past it negative.
TEST(StrainTurn, TheSlopeVanishesAndFallsAtTheTurn) {
  const double a[][3] = {{1.0e-5, -1.0e-8, 0.0}, {1.0e-5, 0.0, -1.0e-12}, {3.0, -3.0, 2.0 / 3.0},
                         {0.0, 1.0e-9, -1.0e-12}, {5.63e-7, -3.49e-11, 1.0e-16}};
  for (const auto& c : a) {
    const double t = vx::strain_turn(c[0], c[1], c[2]);
    const auto slope = [&](double x) { return c[0] + 2 * c[1] * x + 3 * c[2] * x * x; };
    const double scale = std::fabs(c[0]) + 2 * std::fabs(c[1]) * t + 3 * std::fabs(c[2]) * t * t;
    EXPECT_NEAR(slope(t), 0.0, 1e-12 * scale);
    EXPECT_GT(slope(0.99 * t), 0.0);
    EXPECT_LT(slope(1.01 * t), 0.0);
  }
}

}  // namespace
