// Cubic and bicubic splines.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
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

// The bicubic lookup done the long way: each row's spline across the columns
// at x2, then the natural spline of those values along the rows at x1.
float rows_then_column(const float* x1a, const float* x2a, const float* ya, const float* y2a, int m, int n, float x1,
                       float x2) {
  float yrow[100], y2row[100], ycol[90], y2col[90];
  for (int j = 0; j < m; ++j) {
    for (int k = 0; k < n; ++k) {
      yrow[k] = ya[j + 90 * k];
      y2row[k] = y2a[j + 90 * k];
    }
    splint(x2a, yrow, y2row, n, x2, ycol[j]);
  }
  spline(x1a, ycol, m, 1.0e30f, 1.0e30f, y2col);
  float y = 0.0f;
  splint(x1a, ycol, y2col, m, x1, y);
  return y;
}

// splin2 gives the long way's value to the bit while its row abscissae
// change between calls: other values in the same array, another array, another
// count of rows; at, between and beyond the rows.
TEST(Spline, BicubicFollowsItsRowAbscissaeToTheBit) {
  const int n = 4;
  const float x2[n] = {1, 2, 3.5f, 4};
  std::vector<float> ya(90 * n), y2a(90 * n);
  for (int j = 0; j < 7; ++j)
    for (int k = 0; k < n; ++k)
      ya[j + 90 * k] = static_cast<float>(std::sin(0.7 * j) * (1.0 + 0.3 * k * k) + 0.05 * j * j);
  float x1[7] = {0, 10, 25, 40, 70, 75, 90};
  float other[6] = {-5, 0, 12, 30, 31, 60};
  int checked = 0;
  const auto check = [&](const float* xa, int m) {
    splie2(xa, x2, ya.data(), m, n, y2a.data());
    for (float h : {-8.0f, 0.0f, 3.3f, 10.0f, 27.5f, 44.0f, 71.0f, 95.0f}) {
      for (float z : {0.5f, 1.0f, 2.75f, 3.9f, 4.5f}) {
        float got = 0.0f;
        splin2(xa, x2, ya.data(), y2a.data(), m, n, h, z, got);
        const float want = rows_then_column(xa, x2, ya.data(), y2a.data(), m, n, h, z);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(got), std::bit_cast<std::uint32_t>(want)) << m << " " << h << " " << z;
        ++checked;
      }
    }
  };
  check(x1, 7);
  x1[3] = 52.0f;  // the same array, one abscissa moved
  check(x1, 7);
  check(x1, 5);  // fewer rows of it
  check(other, 6);
  check(x1, 7);
  EXPECT_EQ(checked, 5 * 40);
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
