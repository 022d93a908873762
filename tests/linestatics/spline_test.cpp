// Cubic and bicubic splines.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "line_fixture.h"
#include "linestatics/line_case.h"
#include "linestatics/splines.h"

namespace {

double cubic(double x) { return 2.0 - 0.5 * x + 0.25 * x * x - 0.03 * x * x * x; }
double cubic_slope(double x) { return -0.5 + 0.5 * x - 0.09 * x * x; }

// A spline with the exact end slopes reproduces a cubic everywhere, between
// the knots and beyond them.
TEST(Spline, ClampedEndsReproduceACubic) {
  const std::vector<float> x{-1.0f, 0.0f, 0.5f, 2.0f, 3.0f, 4.5f, 6.0f};
  std::vector<float> y, y2(x.size());
  for (float v : x) y.push_back(static_cast<float>(cubic(v)));
  spline(x.data(), y.data(), static_cast<int>(x.size()), static_cast<float>(cubic_slope(-1)),
         static_cast<float>(cubic_slope(6)), y2.data());
  for (double v = -2.0; v <= 7.0; v += 0.37) {
    float out = 0;
    splint(x.data(), y.data(), y2.data(), static_cast<int>(x.size()), static_cast<float>(v), out);
    EXPECT_NEAR(out, cubic(static_cast<float>(v)), 2e-5 * (1 + std::fabs(cubic(v)))) << v;
  }
  // The second derivatives are those of the cubic.
  for (std::size_t i = 0; i < x.size(); ++i) EXPECT_NEAR(y2[i], 0.5 - 0.18 * x[i], 2e-5);
}

TEST(Spline, NaturalEndsReproduceAStraightLineAndTwoPointsInterpolateLinearly) {
  const std::vector<float> x{0, 1, 3, 4};
  const std::vector<float> y{1, 3, 7, 9};
  std::vector<float> y2(4);
  spline(x.data(), y.data(), 4, 1.0e30f, 1.0e30f, y2.data());
  for (float v : y2) EXPECT_NEAR(v, 0.0f, 1e-6);
  float out = 0;
  splint(x.data(), y.data(), y2.data(), 4, 5.5f, out);  // extrapolated
  EXPECT_NEAR(out, 12.0f, 1e-5);
  splint(x.data(), y.data(), y2.data(), 4, 3.0f, out);  // at a knot
  EXPECT_EQ(out, 7.0f);
  float two[2] = {0, 0};
  spline(x.data(), y.data(), 2, 1.0e30f, 1.0e30f, two);
  EXPECT_EQ(two[0], 0.0f);
  EXPECT_EQ(two[1], 0.0f);
}

// splie2/splin2 on a 90-row leading dimension reproduce a bilinear table
// anywhere and the table values at the nodes.
TEST(Spline, BicubicOfABilinearTable) {
  const int m = 5, n = 4;
  std::vector<float> ya(90 * n), y2a(90 * n);
  const float x1[m] = {0, 10, 25, 40, 70};
  const float x2[n] = {1, 2, 3, 4};
  auto f = [](double a, double b) { return 3 + 0.2 * a - 1.5 * b + 0.01 * a * b; };
  for (int j = 0; j < m; ++j)
    for (int k = 0; k < n; ++k) ya[j + 90 * k] = static_cast<float>(f(x1[j], x2[k]));
  splie2(x1, x2, ya.data(), m, n, y2a.data());
  float y = 0;
  splin2(x1, x2, ya.data(), y2a.data(), m, n, 33.0f, 2.6f, y);
  EXPECT_NEAR(y, f(33, 2.6), 1e-4);
  splin2(x1, x2, ya.data(), y2a.data(), m, n, 25.0f, 3.0f, y);
  EXPECT_NEAR(y, ya[2 + 90 * 2], 1e-5);
}

class SplinePause : public lt::LineTest {};

// Two equal abscissae: the pause message, one line of input consumed, and a
// result that is not finite.
TEST_F(SplinePause, ZeroWidthIntervalPausesOnTheConsole) {
  const float x[3] = {0, 1, 1};
  const float y[3] = {0, 1, 2};
  const float y2[3] = {0, 0, 0};
  answers("go on\nnext\n");
  float out = 0;
  splint(x, y, y2, 3, 1.5f, out);
  EXPECT_FALSE(std::isfinite(out));
  EXPECT_EQ(screen(), "bad xa input in splint\n");
  std::string rest;
  std::getline(in_, rest);
  EXPECT_EQ(rest, "next");
}

TEST_F(SplinePause, ZeroWidthIntervalDoesNotWaitInServerMode) {
  lcase::EDUNIT() = 41;
  const float x[2] = {2, 2};
  const float y[2] = {0, 1};
  const float y2[2] = {0, 0};
  answers("untouched\n");
  float out = 0;
  splint(x, y, y2, 2, 2.0f, out);
  EXPECT_EQ(screen(), "bad xa input in splint\n");
  EXPECT_EQ(in_.tellg(), 0);
}

}  // namespace
