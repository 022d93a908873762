// The compliance curve fit: the least-squares solver against exact
// polynomials and determinants, and the point dialogue.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "page_fixture.h"
#include "pages/mooring/line_help.h"
#include "pages/mooring/polfit.h"

namespace {

// strain = a T + b T^2 + c T^3
constexpr double kA = 1e-3, kB = 2e-6, kC = -1e-9;
double strain(double t) { return t * (kA + t * (kB + t * kC)); }

bool close5(double got, double want) { return std::abs(got - want) <= 1e-5 * std::abs(want); }

TEST(Polfit, ExactCubicThroughFivePointsWeightedOrNot) {
  float x[5], yp[5];
  for (int i = 0; i < 5; ++i) {
    x[i] = 200.0f * (i + 1);
    yp[i] = static_cast<float>(strain(x[i]) / x[i]);
  }
  for (int mode : {0, -1}) {
    float a[3] = {0, 0, 0};
    POLFIT(x, yp, 5, 3, mode, a);
    EXPECT_TRUE(close5(a[0], kA)) << mode << " " << a[0];
    EXPECT_TRUE(close5(a[1], kB)) << mode << " " << a[1];
    EXPECT_TRUE(close5(a[2], kC)) << mode << " " << a[2];
  }
}

TEST(Polfit, StiffLineWithTensionsInThousandsWeightedOrNot) {
  // A steel tendon tested to 5000 kips: strain/tension of order 1e-6, so the
  // weights 1/|y| are of order 1e6 and the normal determinant near 1e40.
  constexpr double a = 1e-6, b = 2e-10, c = -2e-14;
  float x[10], yp[10];
  for (int i = 0; i < 10; ++i) {
    x[i] = 500.0f * (i + 1);
    yp[i] = static_cast<float>(a + x[i] * (b + x[i] * c));
  }
  for (int mode : {0, -1}) {
    float f[3] = {0, 0, 0};
    POLFIT(x, yp, 10, 3, mode, f);
    EXPECT_NEAR(f[0], a, 1e-4 * a) << mode;
    EXPECT_NEAR(f[1], b, 1e-4 * b) << mode;
    EXPECT_NEAR(f[2], c, 1e-4 * std::abs(c)) << mode;
  }
}

TEST(Polfit, WeightsAreTheReciprocalMagnitudes) {
  // Points (1, 1), (2, -4), (3, 0): weights 1, 1/4 and 1 (a zero value
  // weighs 1).  Weighted normal equations [2.25 4.5; 4.5 11] a = [0; -1]
  // give y = 1 - 0.5 x; unweighted the line is y = 0 - 0.5 x.
  const float x[3] = {1, 2, 3}, y[3] = {1, -4, 0};
  float w[2] = {9, 9}, u[2] = {9, 9};
  POLFIT(x, y, 3, 2, -1, w);
  POLFIT(x, y, 3, 2, 0, u);
  EXPECT_NEAR(w[0], 1.0f, 1e-6f);
  EXPECT_NEAR(w[1], -0.5f, 1e-6f);
  EXPECT_NEAR(u[0], 0.0f, 1e-6f);
  EXPECT_NEAR(u[1], -0.5f, 1e-6f);
}

TEST(Polfit, StraightLineLeastSquares) {
  // Points (0,1), (1,3), (2,2): the least-squares line is y = 1.5 + 0.5 x.
  const float x[3] = {0, 1, 2}, y[3] = {1, 3, 2};
  float a[2];
  POLFIT(x, y, 3, 2, 0, a);
  EXPECT_NEAR(a[0], 1.5f, 1e-6f);
  EXPECT_NEAR(a[1], 0.5f, 1e-6f);
}

TEST(Polfit, SingularEquationsGiveZeros) {
  const float x[3] = {2, 2, 2}, y[3] = {1, 2, 3};
  float a[3] = {7, 7, 7};
  POLFIT(x, y, 3, 3, 0, a);
  EXPECT_EQ(a[0], 0.0f);
  EXPECT_EQ(a[1], 0.0f);
  EXPECT_EQ(a[2], 0.0f);
}

TEST(Detrm, KnownDeterminantsAndAZeroPivot) {
  static double m[20][20];
  // [[2,1],[1,3]] (column-major): det 5
  m[0][0] = 2; m[0][1] = 1; m[1][0] = 1; m[1][1] = 3;
  EXPECT_FLOAT_EQ(DETRM(m, 2), 5.0f);
  // [[0,1],[1,0]]: a zero pivot exchanges the columns; det -1
  m[0][0] = 0; m[0][1] = 1; m[1][0] = 1; m[1][1] = 0;
  EXPECT_FLOAT_EQ(DETRM(m, 2), -1.0f);
  // [[0,0],[1,2]]: a zero row, det 0
  m[0][0] = 0; m[0][1] = 1; m[1][0] = 0; m[1][1] = 2;
  EXPECT_EQ(DETRM(m, 2), 0.0f);
  // [[1,2,3],[4,5,6],[7,8,10]]: det -3
  const double a[3][3] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 10}};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) m[c][r] = a[r][c];
  EXPECT_NEAR(DETRM(m, 3), -3.0f, 1e-5f);
}

class FitDialogueTest : public qtest::PageTest {
 protected:
  // Answers that fill a table of n entries from entry 1, then leave it.
  static std::string table(const std::vector<double>& values) {
    std::string s = "1\n";
    for (double v : values) s += std::to_string(v) + "\n";
    return s + "0\n";
  }
  static std::vector<double> tensions() { return {200, 400, 600, 800, 1000}; }
  static std::vector<double> elongations() {
    std::vector<double> e;
    for (double t : tensions()) e.push_back(strain(t));
    return e;
  }
};

TEST_F(FitDialogueTest, FivePointsGiveTheCoefficients) {
  float a[3] = {0, 0, 0};
  answers("5\n" + table(tensions()) + table(elongations()) + "\n");
  FITCRV(a, 6, 5);
  EXPECT_TRUE(close5(a[0], kA)) << a[0];
  EXPECT_TRUE(close5(a[1], kB)) << a[1];
  EXPECT_TRUE(close5(a[2], kC)) << a[2];
  EXPECT_NE(screen().find(" -->> Array input for NONZERO Tension values (a point at [0,0] is ASSUMED)"),
            std::string::npos);
  EXPECT_NE(screen().find(" Curve fit will be unweighted; to CHANGE weighting method,"), std::string::npos);
  EXPECT_NE(screen().find(" Enter number of data points (max 20, min 4; -1 to abort): "), std::string::npos);
}

TEST_F(FitDialogueTest, ThreeAsksAgainAndTwentyFiveClampsToTwenty) {
  float a[3] = {9, 9, 9};
  // 3 asks again; 25 gives 20 entries: the table shows rows 1..15 with 16..20 beside them.
  answers("3\n25\n0\n0\n");
  EXPECT_NE(stop_status([&] { FITCRV(a, 6, 5); }), -1);  // zero entries: asked again until input ends
  const std::string s = screen();
  EXPECT_NE(s.find("  5)       0.0000  20)       0.0000"), std::string::npos);
  EXPECT_EQ(s.find("21)"), std::string::npos);
  std::size_t prompts = 0;
  for (std::size_t at = s.find("Enter number of data points"); at != std::string::npos;
       at = s.find("Enter number of data points", at + 1))
    ++prompts;
  EXPECT_EQ(prompts, 3u);
  EXPECT_EQ(a[0], 9.0f);
}

TEST_F(FitDialogueTest, ZeroValueRefusedAfterBothTablesThenLeaving) {
  float a[3] = {9, 9, 9};
  std::vector<double> e = elongations();
  e[2] = 0.0;
  answers("5\n" + table(tensions()) + table(e) + "-1\n");
  FITCRV(a, 6, 5);
  const std::string s = screen();
  const std::size_t second = s.find("NONZERO Elongation values");
  const std::size_t refused = s.find(" A tension or elongation of zero is not allowed;");
  ASSERT_NE(refused, std::string::npos);
  EXPECT_LT(second, refused);
  EXPECT_NE(s.find(" a point at (0,0) is ASSUMED! - reenter arrays"), std::string::npos);
  EXPECT_EQ(a[0], 9.0f);
}

TEST_F(FitDialogueTest, WeightingSwitchAndTheSecondCallKeepsThePoints) {
  float a[3] = {0, 0, 0};
  answers("5\n" + table(tensions()) + table(elongations()) + "c\n\n");
  FITCRV(a, 6, 5);
  EXPECT_NE(screen().find(" Curve fit will be weighted by 1/elongation; to CHANGE weighting method,"),
            std::string::npos);
  EXPECT_TRUE(close5(a[1], kB));
  clear_screen_text();
  float b[3] = {0, 0, 0};
  answers("\n0\n0\nc\n\n");  // blank keeps 5 points and the tables
  FITCRV(b, 6, 5);
  EXPECT_NE(screen().find(" Curve fit will be weighted by 1/elongation"), std::string::npos);
  EXPECT_NE(screen().find(" Curve fit will be unweighted"), std::string::npos);
  EXPECT_TRUE(close5(b[0], kA));
}

}  // namespace
