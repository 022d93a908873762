// Drift-coefficient curves against the closed forms they stand for: the
// fixed-barrier reflection of Ursell, the cylinder diffraction series, the
// wedge-face heading factors and the limits of the opacity factor.
#include "envloads/drift_curves.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <complex>
#include <cstdint>

#include "envloads/run_context.h"
#include "drift_fixture.h"
#include "support/console_fixture.h"

namespace {

using drifttest::kPi;

// Squared reflection coefficient of a fixed surface-piercing vertical barrier
// in deep water (Ursell 1947), y = k times barrier depth.
double ursell(double y) {
  const double i1 = std::cyl_bessel_i(1.0, y), k1 = std::cyl_bessel_k(1.0, y);
  return kPi * kPi * i1 * i1 / (kPi * kPi * i1 * i1 + k1 * k1);
}

TEST(DriftCurves, LegacyHeadOnCurveRisesToTheCapAndFallsToOne) {
  EXPECT_EQ(DRFTCA(1, 0.0f, 1.0f, 2, 1.0f), 0.0f);
  for (float x : {0.928f, 0.95f, 1.0f, 1.038f}) EXPECT_FLOAT_EQ(DRFTCA(1, x, 1.0f, 2, 1.0f), 1.67f) << x;
  EXPECT_LT(DRFTCA(1, 0.92f, 1.0f, 2, 1.0f), 1.67f);
  EXPECT_LT(DRFTCA(1, 1.045f, 1.0f, 2, 1.0f), 1.67f);
  EXPECT_NEAR(DRFTCA(1, 2.0f, 1.0f, 2, 1.0f), 1.0 + 1.03 / std::pow(2.0, 11.4), 1e-6);
  EXPECT_NEAR(DRFTCA(1, 2.0f, 1.0f, 2, 1.0f), 1.000381, 1e-6);
  EXPECT_NEAR(DRFTCA(1, 0.5f, 1.0f, 2, 1.0f), 2.275 * std::pow(0.5, 4.105), 1e-6);
  // Yaw uses the same curve; the sign of the frequency does not matter.
  EXPECT_EQ(DRFTCA(3, -0.5f, 7.0f, 2, 1.0f), DRFTCA(1, 0.5f, 1.0f, 2, 1.0f));
}

TEST(DriftCurves, BeamOnCurveIsTheFixedBarrierReflection) {
  EXPECT_NEAR(DRFTCA(2, 1.0f, 1.0f, 2, 1.0f), 0.89692, 2e-5);
  for (float X : {0.3f, 0.6f, 0.8f, 1.0f, 1.5f, 2.0f, 3.0f, 3.9f}) {
    const double want = ursell(double(X) * X);
    EXPECT_NEAR(DRFTCA(2, X, 1.0f, 2, 1.0f), want, 1e-4 * want + 1e-6) << X;
    // Model 6 stretches y by 0.75 times the factor.
    const double want6 = ursell(double(X) * X * 0.75 * 1.2);
    const float r6 = DRFTCA(2, X, 1.2f, 6, 1.0f);
    EXPECT_NEAR(r6, want6, 1e-4 * want6 + 1e-6) << X;
  }
  EXPECT_EQ(DRFTCA(2, 4.0f, 1.0f, 2, 1.0f), 1.0f);
  EXPECT_EQ(DRFTCA(2, 4.0f, 0.5f, 6, 0.5f), 1.0f);  // tested before the stretch
  EXPECT_EQ(DRFTCA(2, 9.0f, 1.0f, 6, 1.0f), 1.0f);
  // Long-wave limit of the reflection: nothing at zero frequency.
  EXPECT_EQ(DRFTCA(2, 0.0f, 1.0f, 2, 1.0f), 0.0f);
  EXPECT_EQ(DRFTCA(2, 0.0f, 1.0f, 6, 1.0f), 0.0f);
  // Model 6: the opacity ratio acts only below y = 0.67139286.
  EXPECT_NEAR(DRFTCA(2, 0.5f, 1.0f, 6, 0.5f), 0.5 * ursell(0.25 * 0.75), 1e-5);
  EXPECT_NEAR(DRFTCA(2, 1.0f, 1.0f, 6, 0.5f), ursell(0.75), 1e-4);
  // Any component other than surge and yaw is beam-on for model 6.
  EXPECT_EQ(DRFTCA(4, 1.0f, 1.0f, 6, 1.0f), DRFTCA(2, 1.0f, 1.0f, 6, 1.0f));
}

TEST(DriftCurves, TabulatedHeadOnCurveOf2001Tanker) {
  EXPECT_EQ(WAMIT_DFCX(0.0f), 0.0f);
  EXPECT_FLOAT_EQ(WAMIT_DFCX(0.99674f), 1.46944f);
  EXPECT_NEAR(WAMIT_DFCX(0.5f), 0.00052 + (0.5 - 0.49924) / (0.52194 - 0.49924) * (0.00063 - 0.00052), 1e-7);
  // The model-6 head-on curve: the table below 1, the short-wave form above, capped.
  EXPECT_FLOAT_EQ(DRFTCA(1, 0.99674f, 1.0f, 6, 1.0f), 1.46944f);
  EXPECT_FLOAT_EQ(DRFTCA(3, 0.99674f / 0.842f, 1.0f, 6, 1.0f), 1.46944f);
  EXPECT_NEAR(DRFTCA(1, 2.0f, 1.0f, 6, 1.0f), 1.000381, 1e-6);
  EXPECT_NEAR(DRFTCA(1, 0.5f, 2.0f, 6, 1.0f), 1.67, 1e-6);  // stretched to x = 1
}

TEST(DriftCurves, LegacySemisubmersibleCurve) {
  EXPECT_NEAR(SEMDFT(1, 1.0f / 3.0f, 2.0f, 5.0f), 0.49823 * 2.0, 1e-5);
  EXPECT_NEAR(SEMDFT(2, 1.0f / 3.0f, 2.0f, 5.0f), 0.49823 * 5.0, 5e-5);  // 0.49823 to five places
  EXPECT_NEAR(SEMDFT(1, 3.0f, 1.0f, 1.0f), 0.99833, 1e-5);
  EXPECT_EQ(SEMDFT(1, 0.0f, 1.0f, 1.0f), 0.0f);
  EXPECT_EQ(SEMDFT(3, 1.0f, 1.0f, 1.0f), 0.0f);
  EXPECT_EQ(SEMDFT(1, 1.0f, -1.0f, 1.0f), 0.0f);
}

struct Hull {
  float bow, stern, cotb, cots, blrat, bowarm, strnrm;
};
Hull hull(float bowfac, float strnfc, float blrat) {
  const float b = bowfac >= 2.77777f ? 1.5707964f : std::asin(std::sqrt(0.36f * bowfac));
  const float s = strnfc >= 2.77777f ? 1.5707964f : std::asin(std::sqrt(0.36f * strnfc));
  const float cb = bowfac >= 2.77777f ? 0.0f : 1.0f / std::tan(b);
  const float cs = strnfc >= 2.77777f ? 0.0f : 1.0f / std::tan(s);
  return {b, s, cb, cs, blrat, (1.0f - blrat * cb / 2.0f) / 2.0f, (1.0f - blrat * cs / 2.0f) / 2.0f};
}

TEST(DriftCurves, HeadingFactorsOfTheWedgeEnds) {
  const Hull h = hull(1.0f, 1.0f, 0.18f);
  // Head seas: only the bow faces reflect, each by sin^2 of its angle to the waves.
  EXPECT_NEAR(ANGFC(1, 0.0f, h.bow, h.blrat, h.cotb), -0.36, 1e-6);
  EXPECT_NEAR(ANGFC2(1, 0.0f, h.bow, h.stern, h.bowarm, h.strnrm, h.blrat, h.cotb, h.cots), -0.36, 1e-6);
  EXPECT_NEAR(ANGFC(1, 3.1415927f, h.bow, h.blrat, h.cotb), 0.36, 1e-6);
  EXPECT_NEAR(ANGFC2(1, 3.1415927f, h.bow, h.stern, h.bowarm, h.strnrm, h.blrat, h.cotb, h.cots), 0.36, 1e-6);
  // A flat bow reflects everything head-on and nothing sideways.
  const Hull flat = hull(3.0f, 3.0f, 0.18f);
  EXPECT_NEAR(ANGFC(1, 0.0f, flat.bow, flat.blrat, flat.cotb), -1.0, 1e-6);
  EXPECT_EQ(ANGFC(2, 0.7f, flat.bow, flat.blrat, flat.cotb), 0.0f);
  // Yaw is antisymmetric in the wave angle; sway too.
  for (float a : {0.2f, 0.9f, 1.4f, 2.5f}) {
    EXPECT_NEAR(ANGFC(3, -a, h.bow, h.blrat, h.cotb), -ANGFC(3, a, h.bow, h.blrat, h.cotb), 1e-6) << a;
    EXPECT_NEAR(ANGFC(2, -a, h.bow, h.blrat, h.cotb), -ANGFC(2, a, h.bow, h.blrat, h.cotb), 1e-6) << a;
    const Hull u = hull(1.0f, 0.5f, 0.2f);
    EXPECT_NEAR(ANGFC2(3, -a, u.bow, u.stern, u.bowarm, u.strnrm, u.blrat, u.cotb, u.cots),
                -ANGFC2(3, a, u.bow, u.stern, u.bowarm, u.strnrm, u.blrat, u.cotb, u.cots), 1e-6)
        << a;
  }
  EXPECT_EQ(ANGFC(4, 0.3f, h.bow, h.blrat, h.cotb), 0.0f);
}

// With equal bow and stern the independent-ends factors reduce to the
// symmetric ones for surge and sway at every wave direction (sector bounds
// excluded, where a face switches off).
TEST(DriftCurves, EqualEndsGiveTheSymmetricSurgeAndSwayFactors) {
  const Hull h = hull(1.0f, 1.0f, 0.18f);
  for (int i = 0; i < 72; ++i) {
    const float a = -3.0f + 0.0853f * static_cast<float>(i);
    for (int comp : {1, 2}) {
      EXPECT_NEAR(ANGFC2(comp, a, h.bow, h.stern, h.bowarm, h.strnrm, h.blrat, h.cotb, h.cots),
                  ANGFC(comp, a, h.bow, h.blrat, h.cotb), 1e-5)
          << comp << " " << a;
    }
  }
}

TEST(DriftCurves, HalfPlaneSquaresAndSectors) {
  EXPECT_EQ(S2LTPI(0.0f), 0.0f);
  EXPECT_EQ(S2LTPI(3.1415927f), 0.0f);
  EXPECT_EQ(S2GTPI(3.1415927f), 0.0f);
  EXPECT_EQ(S2LTPI(-1.5707964f), 0.0f);
  EXPECT_NEAR(S2GTPI(-1.5707964f), 1.0, 1e-6);
  EXPECT_NEAR(S2LTPI(0.5f), std::sin(0.5) * std::sin(0.5), 1e-6);
  const float ang[8] = {0.5f, 0.7f, 2.4f, 2.6f, 3.6f, 3.8f, 5.5f, 5.8f};
  // At exactly the first bound only the bow counts.
  EXPECT_EQ(FILTA(0.5f, 2.0f, 4.0f, ang, 0), 1.0f);
  EXPECT_EQ(FILTA(0.6f, 2.0f, 4.0f, ang, 0), 1.0f);
  EXPECT_EQ(FILTA(0.6f, 2.0f, 4.0f, ang, 1), 3.0f);
  EXPECT_EQ(FILTA(1.5f, 2.0f, 4.0f, ang, 0), 3.0f);
  EXPECT_EQ(FILTA(2.5f, 2.0f, 4.0f, ang, 1), 2.0f);
  EXPECT_EQ(FILTA(3.0f, 2.0f, 4.0f, ang, 0), 2.0f);
  EXPECT_EQ(FILTA(6.0f, 2.0f, 4.0f, ang, 1), 1.0f);
}

class CylinderTest : public qtest::ConsoleTest {
 protected:
  void SetUp() override {
    ConsoleTest::SetUp();
    envl::reset_envloads_run();
  }
};

TEST_F(CylinderTest, SeriesAgainstBesselFunctionsAndTheShortWaveLimit) {
  const float depth = 2000.0f, omega = 2.0f;  // deep water: K = Omega^2
  float k = 0.0f;
  CYLDFT(omega, 1.0f, 1.0e4f, depth, k, 6, 5);
  ASSERT_GT(k, 0.0f);
  struct Case {
    float x;
    double want;
  };
  for (const Case c : {Case{0.5f, 0.28599}, {1.0f, 0.66493}, {2.0f, 0.62717}, {5.0f, 0.64376}, {20.0f, 0.66130},
                       {65.3f, 0.66537}}) {
    const double series = drifttest::cylinder_series(c.x);
    ASSERT_NEAR(series, c.want, 1e-5) << c.x;
    const float got = CYLDFT(omega, c.x / k, 1.0e4f, depth, k, 6, 5);
    EXPECT_NEAR(got, series, 2e-4 * series) << c.x;
  }
  EXPECT_FLOAT_EQ(CYLDFT(omega, 65.4f / k, 1.0e4f, depth, k, 6, 5), 2.0f / 3.0f);
  EXPECT_FLOAT_EQ(CYLDFT(omega, 200.0f / k, 1.0e4f, depth, k, 6, 5), 2.0f / 3.0f);
  // Finite draft: the factor 1 - exp(-2kT).
  for (float T : {0.5f, 2.0f, 5.0f}) {
    const float deep = CYLDFT(omega, 2.0f / k, 1.0e4f, depth, k, 6, 5);
    const float part = CYLDFT(omega, 2.0f / k, T / k, depth, k, 6, 5);
    EXPECT_NEAR(part / deep, 1.0 - std::exp(-2.0 * T), 1e-5) << T;
  }
  EXPECT_EQ(CYLDFT(omega, 2.0f / k, 0.0f, depth, k, 6, 5), 0.0f);
  // Long waves: the coefficient vanishes.
  EXPECT_LT(CYLDFT(omega, 0.05f / k, 1.0e4f, depth, k, 6, 5), 1e-3f);
  EXPECT_EQ(screen(), "");
}

TEST_F(CylinderTest, BesselFailureAsksWhetherToAbort) {
  float k = 0.0f;
  answers("\n");
  EXPECT_EQ(CYLDFT(2.0f, 0.0f, 10.0f, 100.0f, k, 6, 5), 0.0f);  // zero radius: nothing drifts
  EXPECT_NE(screen().find(" ++> IER = "), std::string::npos);
  EXPECT_NE(screen().find(" in CYLDFT..."), std::string::npos);
  EXPECT_EQ(envl::envloads_run().drift.cyl.slots.used(), 0);  // a faulty series is not kept: it asks every time
  answers("A\n");
  EXPECT_EQ(stop_status([&] { CYLDFT(2.0f, 0.0f, 10.0f, 100.0f, k, 6, 5); }), 3);
  ASSERT_EQ(qio::open_unit(41, "Diagnostics.qrpt", qio::Form::Text, qio::Mode::Write), 0);
  EXPECT_EQ(stop_status([&] { CYLDFT(2.0f, 0.0f, 10.0f, 100.0f, k, 41, 5); }), 1);
}

// The kept coefficients walk every argument of their key, one row each: the
// change moves the fresh coefficient or its wave number, and with the
// unchanged arguments kept first, the changed ones give their fresh bits.
TEST_F(CylinderTest, KeptCoefficientsFollowEveryArgument) {
  struct Args {
    float w, r, t, d;
  };
  struct Row {
    const char* what;
    Args changed;
  };
  const Args base{0.6f, 12.5f, 30.0f, 60.0f};
  const Row rows[] = {{"frequency", {0.7f, 12.5f, 30.0f, 60.0f}},
                      {"radius", {0.6f, 14.0f, 30.0f, 60.0f}},
                      {"draft", {0.6f, 12.5f, 10.0f, 60.0f}},
                      {"water depth", {0.6f, 12.5f, 30.0f, 40.0f}}};
  const auto call = [](const Args& a, float& k) { return CYLDFT(a.w, a.r, a.t, a.d, k, 6, 5); };
  for (const Row& row : rows) {
    envl::reset_envloads_run();
    float k0 = 0.0f, k1 = 0.0f;
    const float before = call(base, k0);
    envl::reset_envloads_run();
    const float fresh = call(row.changed, k1);
    EXPECT_TRUE(fresh != before || k1 != k0) << row.what << ": the change moves the fresh result";
    envl::reset_envloads_run();
    call(base, k0);
    float k = -1.0f;
    EXPECT_EQ(std::bit_cast<std::uint32_t>(call(row.changed, k)), std::bit_cast<std::uint32_t>(fresh)) << row.what;
    EXPECT_EQ(std::bit_cast<std::uint32_t>(k), std::bit_cast<std::uint32_t>(k1)) << row.what;
  }
  EXPECT_EQ(screen(), "");
}

// A coefficient asked again is the one first computed, to the bit, with its
// wave number; a reset forgets it, and once the table is full the further
// arguments are still computed, only not kept.
TEST_F(CylinderTest, RepeatedArgumentsGiveTheSameBits) {
  const envl::CylDriftMemo& memo = envl::envloads_run().drift.cyl;
  struct Args {
    float w, r, t, d;
  };
  const Args a[] = {{0.8f, 12.5f, 30.0f, 450.0f}, {2.0f, 8.0f, 1.0e4f, 2000.0f}, {1.3f, 0.2f, 0.5f, 60.0f}};
  float first[3], firstk[3];
  for (int i = 0; i < 3; ++i) first[i] = CYLDFT(a[i].w, a[i].r, a[i].t, a[i].d, firstk[i], 6, 5);
  EXPECT_EQ(memo.slots.used(), 3);
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 0; i < 3; ++i) {
      float k = -1.0f;
      EXPECT_EQ(std::bit_cast<std::uint32_t>(CYLDFT(a[i].w, a[i].r, a[i].t, a[i].d, k, 6, 5)),
                std::bit_cast<std::uint32_t>(first[i]))
          << i;
      EXPECT_EQ(std::bit_cast<std::uint32_t>(k), std::bit_cast<std::uint32_t>(firstk[i])) << i;
    }
    EXPECT_EQ(memo.slots.used(), 3);
    envl::reset_envloads_run();  // the second pass computes them afresh
    EXPECT_EQ(memo.slots.used(), 0);
  }
  // A radius one unit in the last place away is another argument.
  float k = 0.0f;
  CYLDFT(a[0].w, std::nextafter(a[0].r, 1.0e9f), a[0].t, a[0].d, k, 6, 5);
  EXPECT_EQ(memo.slots.used(), 1);

  // Fill the table, then ask for coefficients it has no room for.
  envl::reset_envloads_run();
  for (int i = 0; memo.slots.used() < envl::kCylDriftSlots; ++i) {
    const int before = memo.slots.used();
    CYLDFT(0.5f + 0.001f * static_cast<float>(i), 10.0f, 30.0f, 450.0f, k, 6, 5);
    if (memo.slots.used() == before) break;
  }
  EXPECT_EQ(memo.slots.used(), envl::kCylDriftSlots / 4 * 3);
  float kfull = 0.0f;
  const float full = CYLDFT(a[0].w, a[0].r, a[0].t, a[0].d, kfull, 6, 5);
  EXPECT_EQ(std::bit_cast<std::uint32_t>(full), std::bit_cast<std::uint32_t>(first[0]));
  EXPECT_EQ(std::bit_cast<std::uint32_t>(kfull), std::bit_cast<std::uint32_t>(firstk[0]));
  EXPECT_EQ(memo.slots.used(), envl::kCylDriftSlots / 4 * 3);
  EXPECT_EQ(screen(), "");
}

TEST(Hankel, OrderOneTakesTheCarriedValue) {
  HankelSeries s;
  float a = 0.0f, b = 0.0f;
  ASSERT_EQ(HN2P(s, a, b, 3.0f, 0), 0);
  const double j1p = std::cyl_bessel_j(0.0, 3.0) - std::cyl_bessel_j(1.0, 3.0) / 3.0;
  const double y1p = std::cyl_neumann(0.0, 3.0) - std::cyl_neumann(1.0, 3.0) / 3.0;
  EXPECT_NEAR(b, j1p * j1p + y1p * y1p, 1e-5);
  const float carried = b;
  ASSERT_EQ(HN2P(s, a, b, 3.0f, 1), 0);
  EXPECT_EQ(a, carried);
  EXPECT_EQ(HN2P(s, a, b, 0.0f, 0), 99);
}

class OpacityTest : public qtest::ConsoleTest {
 protected:
  void SetUp() override {
    ConsoleTest::SetUp();
    envl::reset_envloads_run();
  }
  float opacity(float k, float theta, int dof, float start = -7.0f) {
    float r = start;
    const Hull h = hull(1.0f, 1.0f, 0.18f);
    OPACITY(r, k, theta, 300.0f, 54.0f, 18.0f, h.bowarm, h.strnrm, h.bow, h.stern, dof);
    return r;
  }
};

TEST_F(OpacityTest, ShortWavesAreFullyBlockedLongWavesFollowTheHull) {
  for (int dof : {1, 2, 3}) {
    for (float th : {0.0f, 0.6f, 1.5707964f, 2.5f}) {
      EXPECT_NEAR(opacity(50.0f, th, dof), 1.0, 0.01) << dof << " " << th;
    }
  }
  // Very long waves: the hull moves with the water (surge, head seas; sway, beam seas).
  EXPECT_NEAR(opacity(1e-5f, 0.0f, 1), 0.0, 1e-3);
  EXPECT_NEAR(opacity(1e-5f, 1.5707964f, 2), 0.0, 1e-3);
}

// Waves along an axis: the hull moves with the water averaged over its
// length (or beam) and draft, X = A <e^{kz}> sinc(a); the factor is the
// mean square of the relative motion at the end face over the draft,
// <|e^{kz} e^{ia} - X|^2> / <e^{2kz}>, a the half-length (half-beam) phase.
double end_face_relative_motion(double k, double half, double draft) {
  const double kd = k * draft;
  const double d1 = (1.0 - std::exp(-kd)) / kd, d2 = (1.0 - std::exp(-2.0 * kd)) / (2.0 * kd);
  const double a = k * half, X = d1 * std::sin(a) / a;
  return (d2 - 2.0 * d1 * X * std::cos(a) + X * X) / d2;
}

TEST_F(OpacityTest, AlongAnAxisTheFactorIsTheEndFaceRelativeMotion) {
  for (float k : {0.004f, 0.01f, 0.03f, 0.08f}) {
    EXPECT_NEAR(opacity(k, 0.0f, 1), end_face_relative_motion(k, 150.0, 18.0), 2e-5) << k;
    EXPECT_NEAR(opacity(k, 3.1415927f, 1), end_face_relative_motion(k, 150.0, 18.0), 2e-5) << k;
    EXPECT_NEAR(opacity(k, 1.5707964f, 2), end_face_relative_motion(k, 27.0, 18.0), 2e-5) << k;
  }
}

TEST_F(OpacityTest, FaceGeometryBelongsToTheFirstCallOfTheRun) {
  const float first = opacity(0.05f, 0.7f, 3);
  float r = 0.0f;
  OPACITY(r, 0.05f, 0.7f, 300.0f, 54.0f, 18.0f, 0.3f, 0.3f, 1.2f, 0.2f, 3);  // other ends
  EXPECT_EQ(r, first);  // the faces stay those of the run's first call
  envl::reset_envloads_run();
  float fresh = 0.0f;
  OPACITY(fresh, 0.05f, 0.7f, 300.0f, 54.0f, 18.0f, 0.3f, 0.3f, 1.2f, 0.2f, 3);
  EXPECT_NE(fresh, r);  // a new run takes the new ends
}

TEST_F(OpacityTest, OtherComponentsLeaveTheFactorAlone) {
  EXPECT_EQ(opacity(0.05f, 0.3f, 0, -7.0f), -7.0f);
  EXPECT_EQ(opacity(0.05f, 0.3f, 4, 2.5f), 2.5f);
}

TEST(Vector2D, DotAndCross) {
  const float a[2] = {1.0f, 2.0f}, b[2] = {3.0f, -4.0f};
  EXPECT_EQ(DOTP2D(a, b), -5.0f);
  EXPECT_EQ(XPRD2D(a, b), -10.0f);
}

}  // namespace
