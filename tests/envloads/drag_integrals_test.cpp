// The surface-zone drag kernels, the narrow-band integrals, the error
// functions and the Gaussian drag functions against numerical means computed
// here in double precision.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "envloads/drag_integrals.h"
#include "envloads/member_motion.h"
#include "support/numbers.h"

namespace {

using qtest::kPi15;

// Mean over one cycle of f(t), by the midpoint rule on many points.
double cycle_mean(const std::function<double(double)>& f, int n = 200000) {
  double s = 0.0;
  for (int i = 0; i < n; ++i) s += f(2.0 * kPi15 * (i + 0.5) / n);
  return s / n;
}

// Integral of f over [a, b] by the midpoint rule.
double integral(const std::function<double(double)>& f, double a, double b, int n = 200000) {
  double s = 0.0;
  const double h = (b - a) / n;
  for (int i = 0; i < n; ++i) s += f(a + (i + 0.5) * h);
  return s * h;
}

double drag_mean(double A, int n = 200000) {
  return cycle_mean(
      [A](double t) {
        const double u = 1.0 + A * std::cos(t);
        return u * std::fabs(u) * std::cos(t);
      },
      n);
}
double drag_prp_mean(double A, int n = 200000) {
  return cycle_mean([A](double t) { return std::fabs(1.0 + A * std::cos(t)) * std::cos(t); }, n);
}

TEST(SurfaceDragKernel, CycleMeansOfTheSquareLawAndCrossFlowDrag) {
  for (double A : {0.3, 1.0, 2.0, 5.0, 12.0}) {
    // With no hull motion F = 1, so B is A itself.
    EXPECT_NEAR(SURF_DRAG(static_cast<float>(A), 0.0f, 0.7f), drag_mean(A), 2e-5 * (1 + A * A)) << A;
    EXPECT_NEAR(SURF_DRAG_PRP(static_cast<float>(A), 0.0f, 0.7f), drag_prp_mean(A), 2e-5) << A;
  }
  EXPECT_NEAR(SURF_DRAG(2.0f, 0.0f, 0.0f), 2.32065f, 1e-4f);
  EXPECT_NEAR(SURF_DRAG(5.0f, 0.0f, 0.0f), 11.24482f, 1e-3f);
  EXPECT_NEAR(SURF_DRAG_PRP(2.0f, 0.0f, 0.0f), 0.60900f, 1e-5f);
  EXPECT_NEAR(SURF_DRAG_PRP(5.0f, 0.0f, 0.0f), 0.63235f, 1e-5f);
  // Continuity at A = 1 and the limits for a large A.
  EXPECT_NEAR(SURF_DRAG(1.0f, 0.0f, 0.0f), 1.0f, 1e-6f);
  EXPECT_NEAR(SURF_DRAG(1.0001f, 0.0f, 0.0f), 1.0f, 1e-3f);
  EXPECT_FLOAT_EQ(SURF_DRAG_PRP(1.0f, 0.0f, 0.0f), 0.5f);
  const float big = 1000.0f;
  EXPECT_NEAR(SURF_DRAG(big, 0.0f, 0.0f) / (4.0 * big * big / (3.0 * kPi15)), 1.0, 1e-3);
  EXPECT_NEAR(SURF_DRAG_PRP(big, 0.0f, 0.0f), 2.0 / kPi15, 1e-3);
  // Sign: the square-law kernel never negative, the cross-flow one follows B.
  EXPECT_GT(SURF_DRAG(-3.0f, 0.0f, 0.0f), 0.0f);
  EXPECT_FLOAT_EQ(SURF_DRAG_PRP(-3.0f, 0.0f, 0.0f), -SURF_DRAG_PRP(3.0f, 0.0f, 0.0f));
  // A hull moving with the water (R = 1, in phase): no relative velocity.
  EXPECT_FLOAT_EQ(F_SURF(1.0f, 0.0f), 0.0f);
  EXPECT_FLOAT_EQ(SURF_DRAG(4.0f, 1.0f, 0.0f), 0.0f);
  EXPECT_FLOAT_EQ(F_SURF(0.0f, 1.3f), 1.0f);
}

TEST(SurfaceDragKernel, RayleighMeanOfTheCrossFlowDragIsCloseToItsIntegral) {
  for (double X : {0.05, 0.2, 0.5, 1.0, 2.0, 5.0}) {
    const double truth = integral(
        [X](double x) { return x * x * std::exp(-x * x / 2.0) * drag_prp_mean(X * x, 4000); }, 0.0, 12.0, 2400);
    const float B0 = static_cast<float>(X);
    const double y = FCF_SURF_PRP(B0, 0.0f, 0.0f, 1.0f, 27) * X * X;
    EXPECT_NEAR(y / truth, 1.0, 0.0031) << X;
  }
  EXPECT_NEAR(FCF_SURF_PRP(0.5f, 0.0f, 0.0f, 1.0f, 27) * 0.25f, 0.47870f, 2e-5f);
  // Small X: the value is X itself; below 1e-4 it is 0.
  EXPECT_NEAR(FCF_SURF_PRP(0.1f, 0.0f, 0.0f, 1.0f, 27) * 0.01f, 0.1f, 1e-6f);
  EXPECT_EQ(FCF_SURF_PRP(5e-5f, 0.0f, 0.0f, 1.0f, 27), 0.0f);
  // Opposing current: the sign follows B0; no current gives 0.
  EXPECT_FLOAT_EQ(FCF_SURF_PRP(-2.0f, 0.3f, 1.0f, 0.8f, 27), -FCF_SURF_PRP(2.0f, 0.3f, 1.0f, 0.8f, 27));
  EXPECT_EQ(FCF_SURF_PRP(1.0E30f, 0.0f, 0.0f, 1.0f, 27), 0.0f);
}

TEST(SurfaceDragKernel, LaguerreIntegralsTendToTheirNoCurrentLimit) {
  const float R = 0.4f, PHI = 0.9f, COS_C = 0.8f;
  const float F2 = R * R - 2 * R * std::cos(PHI) + 1;
  EXPECT_FLOAT_EQ(GISURF(1.0E30f, R, PHI, COS_C, 27), COS_C * 2.3936536f * F2);
  EXPECT_EQ(GISURF_PRP(-1.0E30f, R, PHI, COS_C, 27), 0.0f);
  // A very strong wave-to-current ratio approaches the closed-form limit.
  EXPECT_NEAR(GISURF(1.0E4f, R, PHI, COS_C, 27) / GISURF(1.0E30f, R, PHI, COS_C, 27), 1.0, 0.02);
  // The Laguerre coefficient of the quadrature, against a fine integral.
  const double B0 = 0.8;
  const double truth = integral(
      [&](double x) {
        const double A = B0 * x * std::sqrt(F2);
        return (x * x / 2 - 1) * x * x * std::exp(-x * x / 2) * drag_mean(A, 4000);
      },
      0.0, 5.5 * 26.0 / 27.0, 1500);
  EXPECT_NEAR(GISURF(0.8f, R, PHI, 1.0f, 27) * B0 * B0, truth, 2e-3 * std::fabs(truth) + 1e-5);
  EXPECT_FLOAT_EQ(GISURF(-0.8f, R, PHI, 1.0f, 27), GISURF(0.8f, R, PHI, 1.0f, 27));
  EXPECT_FLOAT_EQ(GISURF_PRP(-0.8f, R, PHI, 1.0f, 27), -GISURF_PRP(0.8f, R, PHI, 1.0f, 27));
}

TEST(ErrorFunction, SimpsonRuleOnTwentySevenNodes) {
  EXPECT_NEAR(ZQ_ERFC(1.0f, 27), 0.1572992f, 1e-6f);
  EXPECT_NEAR(ZQ_ERF(2.0f, 27), 0.9953223f, 1e-6f);
  EXPECT_NEAR(ZQ_ERF(0.5f, 27), std::erf(0.5), 1e-6);
  EXPECT_FLOAT_EQ(ZQ_ERFC(0.0f, 27), 1.0f);
  EXPECT_EQ(ZQ_ERFC(5.5f, 27), 0.0f);
  EXPECT_GT(ZQ_ERFC(-0.5f, 27), 1.0f);
}

// The Gaussian means of the drag functions' definition.
struct GaussMeans {
  double I0, I1, I2, IP0;
};
GaussMeans gauss_means(double m) {
  const double s = std::sqrt(2 * kPi15);
  auto g = [](double x) { return x * std::fabs(x); };
  auto E = [](const std::function<double(double)>& f) {
    return integral([&](double u) { return f(u) * std::exp(-u * u / 2) / std::sqrt(2 * kPi15); }, -12.0, 12.0);
  };
  GaussMeans r{};
  r.I0 = s * (E([&](double u) { return g(m + u); }) - g(m));
  r.I1 = s * E([&](double u) { return 2 * std::fabs(m + u); });
  r.I2 = s * (E([&](double u) { return g(m + u) * u * u; }) - g(m));
  r.IP0 = r.I0 - s * std::erf(m / std::sqrt(2.0));
  return r;
}

TEST(GaussianDragFunctions, EqualTheMeansOfTheirDefinition) {
  for (double m : {0.0, 0.7, -1.3, 3.0}) {
    float I0, I1, I2, IP0;
    ISUB_N_GET(I0, I1, I2, IP0, static_cast<float>(m), 27);
    const GaussMeans t = gauss_means(m);
    EXPECT_NEAR(I0, t.I0, 2e-5 * (1 + std::fabs(t.I0))) << m;
    EXPECT_NEAR(I1, t.I1, 2e-5 * (1 + std::fabs(t.I1))) << m;
    EXPECT_NEAR(I2, t.I2, 2e-5 * (1 + std::fabs(t.I2))) << m;
    EXPECT_NEAR(IP0, t.IP0, 2e-5 * (1 + std::fabs(t.IP0))) << m;
  }
  float I0, I1, I2, IP0;
  ISUB_N_GET(I0, I1, I2, IP0, 0.7f, 27);
  EXPECT_NEAR(I0, 1.79501f, 2e-5f);
  EXPECT_NEAR(I1, 4.94186f, 2e-5f);
  EXPECT_NEAR(I2, 4.38221f, 2e-5f);
  ISUB_N_GET(I0, I1, I2, IP0, 0.0f, 27);
  EXPECT_EQ(I0, 0.0f);
  EXPECT_FLOAT_EQ(I1, 4.0f);
  EXPECT_EQ(I2, 0.0f);
  EXPECT_EQ(IP0, 0.0f);
  ISUB_N_GET(I0, I1, I2, IP0, 9.0f, 27);
  EXPECT_FLOAT_EQ(I0, 2.5066283f);
  EXPECT_NEAR(I1, 45.11931f, 1e-4f);
  EXPECT_NEAR(I2, 7.519885f, 1e-5f);
  EXPECT_EQ(IP0, 0.0f);
  float J0, J1, J2, JP0;
  ISUB_N_GET(J0, J1, J2, JP0, -9.0f, 27);
  EXPECT_EQ(J0, -I0);
  EXPECT_EQ(J2, -I2);
  EXPECT_EQ(J1, I1);
}

TEST(SubmergedDrag, ExactCycleMeanOfCurrentPlusOscillation) {
  for (double A : {0.3, 1.0, 1.5, 3.0, 10.0}) {
    const double truth = cycle_mean([A](double t) {
                           const double u = 1.0 + A * std::cos(t);
                           return u * std::fabs(u);
                         }) - 1.0;
    EXPECT_NEAR(FCF_SUB_EXACT(static_cast<float>(A)), truth, 2e-6 * (1 + truth)) << A;
  }
  EXPECT_NEAR(FCF_SUB_EXACT(0.3f), 0.045f, 1e-7f);
  EXPECT_FLOAT_EQ(FCF_SUB_EXACT(1.0f), 0.5f);
  EXPECT_NEAR(FCF_SUB_EXACT(1.5f), 1.054832f, 2e-6f);
  EXPECT_NEAR(FCF_SUB_EXACT(3.0f), 2.890857f, 3e-6f);
  EXPECT_NEAR(FCF_SUB_EXACT(10.0f), 11.75363f, 2e-5f);
  // Even in the argument: the caller's U|U| carries the current's sign.
  EXPECT_FLOAT_EQ(FCF_SUB_EXACT(-3.0f), FCF_SUB_EXACT(3.0f));
  EXPECT_FLOAT_EQ(F_SUB_Z(0.0f, 0.4f, -0.3f), std::exp(-0.3f));
  EXPECT_FLOAT_EQ(F_SUB_Z(0.6f, 1.5707964f, 0.0f), 1.6f);
}

TEST(RelativeMotion, TransferFunctionOfTwoDepths) {
  // |V1 conj V2|^2 = |V1|^2 |V2|^2 with V = E + R sin P - i R cos P.
  const float K = 0.05f, XCOL = 12.0f;
  auto mod2 = [&](float z, float R, float ph) {
    const double E = std::exp(K * z), P = ph + K * XCOL;
    return (E + R * std::sin(P)) * (E + R * std::sin(P)) + R * std::cos(P) * R * std::cos(P);
  };
  EXPECT_NEAR(RAOFUN_Z(K, XCOL, -3.0f, -8.0f, 0.4f, 0.3f, 0.7f, -1.1f),
              mod2(-3.0f, 0.4f, 0.3f) * mod2(-8.0f, 0.7f, -1.1f), 1e-5);
  EXPECT_NEAR(RAOFUN(K, XCOL, -3.0f, -8.0f, 0.4f, 0.3f), RAOFUN_Z(K, XCOL, -3.0f, -8.0f, 0.4f, 0.3f, 0.4f, 0.3f), 1e-5);
  EXPECT_FLOAT_EQ(RAOFUN_Z(K, XCOL, -3.0f, -8.0f, 0.0f, 0.3f, 0.0f, 1.0f), std::exp(2 * K * (-11.0f)));
  EXPECT_FLOAT_EQ(REL_RAO(K, -4.0f, XCOL, 0.0f, 0.2f), std::exp(K * -4.0f));
  EXPECT_FLOAT_EQ(REL_RAO(K, 0.0f, XCOL, 0.3f, -K * XCOL + 1.5707964f), 1.3f);
}

TEST(CurrentProfile, InLineComponentAtADepth) {
  const float dep[3] = {10.0f, 50.0f, 100.0f};
  const float vel[3] = {2.0f, 1.0f, 0.5f};
  const float hdg[3] = {30.0f, 30.0f, 30.0f};
  // Between the surface value and the first point, then between points.
  EXPECT_NEAR(GET_VCX_LOC(5.0f, 3.0f, 30.0f, 30.0f, dep, vel, hdg, 3), 2.5f, 1e-6f);
  EXPECT_NEAR(GET_VCX_LOC(30.0f, 3.0f, 30.0f, 30.0f, dep, vel, hdg, 3), 1.5f, 1e-6f);
  EXPECT_NEAR(GET_VCX_LOC(30.0f, 3.0f, 30.0f, 90.0f, dep, vel, hdg, 3), 1.5f * 0.5f, 1e-6f);
  // Below the deepest point the decreasing speed stops at 0.
  EXPECT_EQ(GET_VCX_LOC(200.0f, 3.0f, 30.0f, 30.0f, dep, vel, hdg, 3), 0.0f);
  // A first point at the surface: the surface values are never used.
  const float dep0[3] = {0.0f, 50.0f, 100.0f};
  EXPECT_NEAR(GET_VCX_LOC(0.0f, 3.0f, 30.0f, 30.0f, dep0, vel, hdg, 3), 2.0f, 1e-6f);
}

}  // namespace
