// The coefficient curves of the ship's equivalent box against their closed
// forms, limits and reference values.
#include <gtest/gtest.h>

#include <cmath>

#include "hulls/ship/ship_coefficients.h"
#include "support/console_fixture.h"
#include "vexnal/members.h"
#include "vessel/vessel_work.h"

namespace {

// The zero-frequency added masses in double precision, from 8/pi and 8/(45 pi).
double fheave(double x) {
  const double q = std::sqrt(1 + x * x);
  return 8 / M_PI * ((1 + x * x * x - q * q * q) / 3 + x * x * std::log((1 + q) / x) + x * std::log(x + q));
}
double fpitch(double x) {
  const double q = std::sqrt(1 + x * x);
  return 8 / (45 * M_PI) *
         (15 * x * x * std::log((1 + q) / x) - 3 + 15 * std::pow(x, 3) + 2 * std::pow(x, 5) +
          (3 - 14 * x * x - 2 * std::pow(x, 4)) * q);
}

TEST(ShipCurves, ZeroFrequencyAddedMass) {
  struct Case { float x; double heave, pitch; };
  for (const Case c : {Case{1.0f, 3.7856, 0.5000}, Case{0.2f, 0.2921, 0.0562}}) {
    EXPECT_NEAR(FHEAVE(c.x), c.heave, 5e-5) << c.x;
    EXPECT_NEAR(FPITCH(c.x), c.pitch, 5e-5) << c.x;
  }
  EXPECT_NEAR(FPITCH(5.0f), 3.0204, 5e-4);
  for (float x : {0.1f, 0.3f, 0.7f, 2.0f}) {
    EXPECT_NEAR(FHEAVE(x), fheave(x), 2e-5 * fheave(x) + 1e-6) << x;
    EXPECT_NEAR(FPITCH(x), fpitch(x), 1e-4 * fpitch(x) + 1e-5) << x;
  }
}

TEST(ShipCurves, DampingCurvesVanishAtZeroAndDecay) {
  for (auto f : {&HDMP, &PDMP, &RDMP, &SDMP}) {
    EXPECT_EQ(f(0.0f), 0.0f);
    EXPECT_GT(f(1.0f), 0.0f);
    EXPECT_LT(f(200.0f), f(2.0f));
  }
  EXPECT_NEAR(HDMP(1.0f), 2.42 / std::pow(2.0, 1.59), 1e-6);
  EXPECT_NEAR(PDMP(2.0f), 0.4 * std::exp(-1.212), 1e-6);
  EXPECT_NEAR(RDMP(2.0f), 0.604 * std::exp(-1.904), 1e-6);
  EXPECT_NEAR(SDMP(2.0f), 1.425 * std::pow(2.0, 3.71) * std::exp(-3.226), 1e-5);
  // The heave curve returns to zero only slowly, as X^-0.59.
  EXPECT_NEAR(HDMP(1e6f) * std::pow(1e6, 0.59), 2.42, 1e-3);
}

TEST(ShipCurves, AddedInertiaFrequencyFactors) {
  for (float r : {0.2f, 0.5f, 1.3f}) {
    EXPECT_FLOAT_EQ(PMAS(0.0f, r), 1.0f);
    EXPECT_NEAR(PMAS(60.0f, r), r, 1e-6);
  }
  EXPECT_FLOAT_EQ(RMAS(0.0f), 1.0f);
  EXPECT_NEAR(RMAS(0.5f), (1 + 1.254 * std::exp(-0.45)) / 1.624, 1e-6);
  EXPECT_NEAR(RMAS(0.5f), 1.1081, 1e-4);
  EXPECT_NEAR(RMAS(100.0f), 0.6158, 1e-4);
}

TEST(ShipCurves, ShapeFactorsSwitchToTheSeries) {
  EXPECT_EQ(YAWFKF(0.0f, 1.0f), 0.0f);
  EXPECT_EQ(YAWDRG(0.0f, 1.0f), 0.0f);
  // At and below 1E-4 the series; above, the closed form.  Both agree there.
  const float at = 0.0001f, above = 0.0002f;
  EXPECT_EQ(YAWFKF(at, 0.7f), -at * std::sin(0.7f) / 3.0f);
  EXPECT_EQ(YAWDRG(-at, 0.7f), at * std::cos(0.7f) / 3.0f);
  EXPECT_NE(YAWFKF(above, 0.7f), -above * std::sin(0.7f) / 3.0f);
  EXPECT_NEAR(YAWFKF(0.05f, 0.7f), std::sin(0.7) * (-0.05 / 3 + 0.05 * 0.05 * 0.05 / 30), 1e-7);
  // d/dX (sin X / X) at X = 2.
  const double d = (2 * std::cos(2.0) - std::sin(2.0)) / 4;
  EXPECT_NEAR(YAWFKF(2.0f, 0.3f), std::sin(0.3) * d, 1e-6);
  EXPECT_NEAR(YAWDRG(2.0f, 0.3f), std::cos(0.3) * d, 1e-6);
}

TEST(ShipCurves, HeaveAndPitchSetAtOneFrequency) {
  float a33, a55, b33, b55;
  DPMAS0(a33, a55, b33, b55, 0.8f, 0.0f, 11.0f, 100.0f, 0.4f, 13.0f, 200.0f, 0.3f);
  EXPECT_EQ(a33, 100.0f);
  EXPECT_EQ(a55, 200.0f);
  EXPECT_EQ(b33, 0.0f);
  EXPECT_EQ(b55, 0.0f);
  DPMAS0(a33, a55, b33, b55, 0.8f, 1.5f, 11.0f, 100.0f, 0.4f, 13.0f, 200.0f, 0.3f);
  EXPECT_NEAR(a33, 100 * (0.4 + 0.6 * std::exp(-1.5)), 1e-4);
  EXPECT_NEAR(a55, 200 * PMAS(1.5f, 0.3f), 1e-4);
  EXPECT_NEAR(b33, 0.8 * HDMP(1.5f) * 11, 1e-5);
  EXPECT_NEAR(b55, 0.8 * PDMP(1.5f) * 13, 1e-5);
  // Far above: the high-frequency heave mass.
  DPMAS0(a33, a55, b33, b55, 0.8f, 60.0f, 11.0f, 100.0f, 0.4f, 13.0f, 200.0f, 0.3f);
  EXPECT_NEAR(a33, 40.0f, 1e-4);
}

TEST(ShipCurves, ForwardSpeedCorrection) {
  reset_vessel_work();
  himem().SHIPL = 100.0f;
  float a33 = 50, a55 = 70, b33 = 3, b55 = 5;
  DAMMAS(a33, a55, b33, b55, 0.25f, 0.0f);
  EXPECT_EQ(a33, 50.0f);
  EXPECT_EQ(a55, 70.0f);
  EXPECT_EQ(b33, 3.0f);
  EXPECT_EQ(b55, 5.0f);
  // Every update from the entry values.
  DAMMAS(a33, a55, b33, b55, 0.25f, 2.0f);
  EXPECT_NEAR(b55, 5 + 1.5 * 4 * 3 / 0.25 - 0.25 * 2 * 100 * 50, 1e-3);
  EXPECT_NEAR(a55, 70 + 1.5 * 4 * 50 / 0.25 + 0.25 * 2 * 100 * 3 / 0.25, 1e-3);
  EXPECT_NEAR(b33, 3 - 0.02 * 50, 1e-5);
  EXPECT_NEAR(a33, 50 + 0.02 * 3 / 0.25, 1e-5);
}

class StillWaterMass : public qtest::ConsoleTest {};

TEST_F(StillWaterMass, SphereAndRotation) {
  // A sphere: the ellipsoid integral is 2/3 and the coefficient 1/2; the mass
  // form takes the square-section factor 1.215488.
  EXPECT_NEAR(SGSWMS(1.0f, 1.0f, 1, 6), 0.5 * 1.215488, 5e-5);
  EXPECT_NEAR(RECTCM(1.0f), 1.215488, 1e-6);
  // A sphere turning about a diameter displaces no water: no added inertia,
  // and the moment form takes no section factor.
  EXPECT_NEAR(SGSWMS(1.0f, 1.0f, 2, 6), 0.0, 1e-5);
  EXPECT_EQ(SGSWMS(0.3f, 2.0f, 1, 6), SGSWMS(0.3f, 2.0f, 1, 6));
  EXPECT_TRUE(screen().empty());
}

TEST_F(StillWaterMass, SpheroidInTranslationAndRotation) {
  // Prolate spheroid of semi-axes 2, 1, 1 (eccentricity e, e^2 = 3/4), with the
  // classic coefficients alpha0 along the long axis and beta0 across it.
  const double e2 = 0.75, e = std::sqrt(e2);
  const double alpha0 = 2 * (1 - e2) / (e2 * e) * (std::atanh(e) - e);
  const double beta0 = 1 / e2 - (1 - e2) / (2 * e2 * e) * std::log((1 + e) / (1 - e));
  // Moving along its long axis (the other half-axes half the reference one):
  // alpha0 / (2 - alpha0), times the rectangular-section factor of CARAT.
  const double surge = alpha0 / (2 - alpha0) * 1.215488 * std::pow(0.5, -0.14883);
  EXPECT_NEAR(SGSWMS(0.5f, 0.5f, 1, 6), surge, 2e-3 * surge);
  // Turning about a short axis (the long axis twice the reference half-axis):
  // e^4 (beta0 - alpha0) / ((2 - e^2)(2 e^2 - (2 - e^2)(beta0 - alpha0))), with
  // no section factor (which would add some 10 per cent here).
  const double d = beta0 - alpha0;
  const double rotation = e2 * e2 * d / ((2 - e2) * (2 * e2 - (2 - e2) * d));
  EXPECT_NEAR(SGSWMS(2.0f, 1.0f, 2, 6), rotation, 2e-3 * rotation);
  EXPECT_TRUE(screen().empty());
}

}  // namespace
