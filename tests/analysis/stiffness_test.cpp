// The single-precision mooring derivative matrices against closed forms of
// the linear-spring spread.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "analysis/stiffness.h"
#include "mooring_fixture.h"

namespace {

using mt::kI2;
using mt::kI3;

class StiffyTest : public mt::MooringTest {
 protected:
  std::vector<float> stfg = std::vector<float>(300, -7.0f), stfv = std::vector<float>(300, -7.0f);
  std::array<float, 36> g{}, v{};

  void run(int nstifg, int nstifv, int gsym = 0, int vsym = 0, int incval = 1, std::array<float, 2> pos = {0, 0},
           float zves = 0.0f, float epsrad = 0.001f, int maxln = -1) {
    const float rotdir[3] = {1, 0, 0};
    STIFFY(stfg, stfv, g, v, rotdir, 0.0f, 1.0f, pos, 0.0f, zves, 0, kI3, kI2, incval, nstifg, nstifv, gsym, vsym,
           epsrad, 0.01f, 1, maxln < 0 ? tpcm().NLIN : maxln, 0.0f, 0.0f, vkg);
  }
  float G(int j, int i) const { return g[(i - 1) * 6 + j - 1]; }
  float V(int j, int i) const { return v[(i - 1) * 6 + j - 1]; }
};

TEST_F(StiffyTest, ZeroPoseOfTheSpreadMatchesTheClosedForms) {
  spread();
  run(1, 1);
  const double kx = 2 * k + 2 * H0 / s0;                // 20.2
  const double kyaw = 4 * H0 * a * (1 + a / s0);        // 8640
  // Single-precision separations near 500 resolve a step of 0.01 to 0.1 %.
  EXPECT_NEAR(-G(1, 1), kx, 0.05);
  EXPECT_NEAR(-G(2, 2), kx, 0.05);
  EXPECT_NEAR(-G(6, 6), kyaw, 0.5);
  // Horizontal lines at the height of the centre: no heave stiffness.
  EXPECT_NEAR(G(3, 3), 0.0, 1e-3);
  // Plan block (surge, sway, yaw) symmetric, here with zero couplings.
  for (auto [j, i] : {std::pair{1, 2}, {1, 6}, {2, 6}}) {
    EXPECT_NEAR(G(j, i), G(i, j), 0.05) << j << "," << i;
    EXPECT_NEAR(G(j, i), 0.0, 0.05) << j << "," << i;
  }
  // At the zero pose the vessel axes are the global axes.
  for (int j : {1, 2, 6}) EXPECT_NEAR(V(j, j), G(j, j), 1e-3 * std::fabs(G(j, j)) + 1e-3) << j;
}

TEST_F(StiffyTest, ColumnTablesReceiveTheMatrixInColumnOrderAndNothingElse) {
  spread();
  run(1, 1, 0, 0, 2);
  for (int e = 0; e < 300; ++e) {
    if (e >= 150 && e < 186) {
      const int idx = e - 150;  // (I-1)*6 + J-1
      EXPECT_EQ(stfg[e], G(idx % 6 + 1, idx / 6 + 1)) << e;
      EXPECT_EQ(stfv[e], V(idx % 6 + 1, idx / 6 + 1)) << e;
    } else {
      EXPECT_EQ(stfg[e], -7.0f) << e;
      EXPECT_EQ(stfv[e], -7.0f) << e;
    }
  }
}

TEST_F(StiffyTest, SwitchesZeroEvaluateNothingOtherValuesOnlyTheBase) {
  spread();
  g.fill(-3.0f);
  v.fill(-3.0f);
  // The pose lies far above the vertical span: any evaluation would warn.
  answers("\n\n");
  run(0, 0, 0, 0, 1, {0, 0}, 500.0f);
  EXPECT_EQ(screen(), "");
  for (float x : g) EXPECT_EQ(x, -3.0f);
  for (float x : stfg) EXPECT_EQ(x, -7.0f);
  // A switch of 2 runs the base evaluation (one warning) and forms nothing.
  run(2, 0, 0, 0, 1, {0, 0}, 500.0f);
  EXPECT_NE(screen().find(" ++> Warning: A vertical translation of amount   500.00 has carried"), std::string::npos);
  for (float x : g) EXPECT_EQ(x, -3.0f);
  for (float x : v) EXPECT_EQ(x, -3.0f);
  for (float x : stfg) EXPECT_EQ(x, -7.0f);
}

TEST_F(StiffyTest, CentralDifferencesAreExactForAReactionQuadraticInTheDisplacement) {
  // One line from the centre, constant top angle: the global moment of a
  // surge step x is x tan(th) H(s0 - x), quadratic in x.
  const double th = 0.3;
  table(20, [&](int i) {
    const double Hi = 10.0 * (i - 1);
    return mt::Row{Hi, s0 + (Hi - H0) / k, Hi / std::cos(th), th};
  });
  line(1, 0.0, 0.0, 0.0, s0);
  run(1, 0);
  // A one-sided difference would be off by tan(th) k EPSDST = 0.031.
  EXPECT_NEAR(G(5, 1), std::tan(th) * H0, 3e-3);
  EXPECT_NEAR(G(1, 1), -k, 0.02);
  EXPECT_NEAR(G(3, 1), std::tan(th) * k, 0.01);
}

// Two lines at (+R, 0) and (-R, 0) pulling along +y and -y, on a table whose
// spring stiffens fourfold below s0 - 0.2: the yaw entry is a central
// difference that depends on the rotation step used.
class RotationStepTest : public StiffyTest {
 protected:
  static constexpr double kink = 0.2, k2 = 40.0;
  double Hk(double s) const {
    return s >= s0 - kink ? H0 + k * (s - s0) : H0 - k * kink + k2 * (s - (s0 - kink));
  }
  void setup(double R) {
    table(40, [&](int i) {
      const double Hi = 2.0 * (i - 1);  // row 25 holds the kink load 48
      const double Hkink = H0 - k * kink;
      const double s = Hi >= Hkink ? s0 + (Hi - H0) / k : s0 - kink - (Hkink - Hi) / k2;
      return mt::Row{Hi, s, Hi, 0.0};
    });
    line(1, R, 0.0, 90.0, s0);
    line(2, -R, 0.0, 270.0, s0);
  }
  // Yaw moment about the centre after a turn by th, and its central difference.
  double Mz(double R, double th) const {
    double m = 0;
    for (double sgn : {1.0, -1.0}) {
      const double fx = sgn * R * std::cos(th), fy = sgn * R * std::sin(th);
      const double ax = sgn * R, ay = sgn * s0;
      const double s = std::hypot(ax - fx, ay - fy);
      const double h = Hk(s);
      m += fx * h * (ay - fy) / s - fy * h * (ax - fx) / s;
    }
    return m;
  }
  double diff(double R, double h) const { return (Mz(R, h) - Mz(R, -h)) / (2 * h); }
};

TEST_F(RotationStepTest, SpansOf500OrLessUseTheBaseStep) {
  const double R = 250.0;  // span 500 exactly
  setup(R);
  run(1, 0);
  const double tol = 1e-4 * std::fabs(diff(R, 0.001));
  ASSERT_GT(std::fabs(diff(R, 0.001) - diff(R, 0.0005)), 10 * tol);
  EXPECT_NEAR(G(6, 6), diff(R, 0.001), tol);
}

TEST_F(RotationStepTest, ASpanCombinationOf1000HalvesTheStep) {
  const double R = 500.0;  // span 1000 along x: yaw and pitch steps halved
  setup(R);
  run(1, 0);
  const double tol = 1e-4 * std::fabs(diff(R, 0.0005));
  ASSERT_GT(std::fabs(diff(R, 0.001) - diff(R, 0.0005)), 10 * tol);
  EXPECT_NEAR(G(6, 6), diff(R, 0.0005), tol);
}

TEST_F(RotationStepTest, ASingleLineUsesTheBaseStep) {
  const double R = 600.0;
  setup(R);
  tpcm().NLIN = 1;
  run(1, 0);
  // Line 1 alone: half the two-line moment, differenced with the base step.
  const double h = 0.001;
  auto m1 = [&](double th) {
    const double fx = R * std::cos(th), fy = R * std::sin(th);
    const double s = std::hypot(R - fx, s0 - fy);
    return fx * Hk(s) * (s0 - fy) / s - fy * Hk(s) * (R - fx) / s;
  };
  const double d1 = (m1(h) - m1(-h)) / (2 * h), d2 = (m1(h / 2.4) - m1(-h / 2.4)) / (2 * h / 2.4);
  const double tol = 1e-4 * std::fabs(d1);
  ASSERT_GT(std::fabs(d1 - d2), 10 * tol);
  EXPECT_NEAR(G(6, 6), d1, tol);
}

}  // namespace
