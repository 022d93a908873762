// Wave-current interaction against the closed forms of deep water and the
// finite-depth group speed.
#include "envloads/wave_current.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

#include "envloads/run_context.h"
#include "support/console_fixture.h"
#include "vexnal/waves.h"

namespace {

class WaveCurrentTest : public qtest::ConsoleTest {};

// Deep water: (w - U k)^2 = g k has the root
// k = ((2 U w + g) - sqrt(g^2 + 4 U w g)) / (2 U^2).
double deep_root(double w, double U, double g) {
  return ((2.0 * U * w + g) - std::sqrt(g * g + 4.0 * U * w * g)) / (2.0 * U * U);
}

float wave_number(float w, float U, float h, float g) {
  float K = -1.0f;
  WAVCURVEC(w * std::sqrt(h / g), U / std::sqrt(g * h), K);
  return K / h;
}

TEST_F(WaveCurrentTest, DeepWaterDopplerWaveNumber) {
  const float g = 9.8f, h = 2000.0f;
  EXPECT_NEAR(wave_number(0.8f, 1.0f, h, g), deep_root(0.8, 1.0, 9.8), 1e-5);
  EXPECT_NEAR(wave_number(0.8f, 1.0f, h, g), 0.05642, 1e-5);
  EXPECT_NEAR(0.8 * 0.8 / 9.8, 0.06531, 1e-5);  // no current
  for (float U : {-2.5f, -1.0f, -0.2f, 0.3f, 2.0f}) {
    EXPECT_NEAR(wave_number(0.8f, U, h, g), deep_root(0.8, U, 9.8), 2e-5 * deep_root(0.8, U, 9.8)) << U;
  }
  // Below -g/(4w) = -3.0625 m/s the current blocks the wave.
  EXPECT_EQ(wave_number(0.8f, -3.2f, h, g), 0.0f);
  EXPECT_EQ(wave_number(0.8f, -6.0f, h, g), 0.0f);
  EXPECT_EQ(screen(), "");
}

// A kept wave number is the bits of a fresh search, with the context record
// as the search leaves it; another frequency is searched afresh.
TEST_F(WaveCurrentTest, KeptWaveNumbersAreThoseOfAFreshSearch) {
  struct Pair {
    float omega, current;
  };
  // The last one is blocked (the deep-water case of the test above at -3.2 m/s).
  const Pair pairs[] = {{1.2f, 0.02f}, {3.5f, -0.05f}, {0.6f, 0.3f}, {0.8f * 14.2857f, -3.2f / 140.0f}};
  auto search = [](const Pair& p) {
    float K = -1.0f;
    WAVCURVEC(p.omega, p.current, K);
    return K;
  };
  auto kept_pairs = [] { return envl::envloads_run().drift.wave_current.slots.used(); };
  for (const Pair& p : pairs) {
    SCOPED_TRACE(testing::Message() << p.omega << " " << p.current);
    envl::reset_envloads_run();
    const float fresh = search(p);
    const Pair near{p.omega * 1.01f, p.current}, stronger{p.omega, p.current * 1.5f};
    const float fresh_near = search(near);
    const float fresh_stronger = search(stronger);
    if (fresh != 0.0f) {
      EXPECT_NE(fresh_near, fresh);  // both 0 where the current blocks the waves
    }
    search({2.0f, 0.01f});  // another pair in the context record
    EXPECT_EQ(kept_pairs(), 4);
    const float kept = search(p);
    EXPECT_EQ(kept_pairs(), 4);  // found, not searched and kept again
    EXPECT_EQ(std::bit_cast<std::uint32_t>(kept), std::bit_cast<std::uint32_t>(fresh));
    EXPECT_EQ(LOCALCS.OMEGATMP, p.omega);
    EXPECT_EQ(LOCALCS.CURTMP, p.current);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(search(near)), std::bit_cast<std::uint32_t>(fresh_near));
    EXPECT_EQ(std::bit_cast<std::uint32_t>(search(stronger)), std::bit_cast<std::uint32_t>(fresh_stronger));
    envl::reset_envloads_run();
    EXPECT_EQ(std::bit_cast<std::uint32_t>(search(near)), std::bit_cast<std::uint32_t>(fresh_near));
    EXPECT_EQ(std::bit_cast<std::uint32_t>(search(stronger)), std::bit_cast<std::uint32_t>(fresh_stronger));
  }
  EXPECT_EQ(screen(), "");
}

TEST_F(WaveCurrentTest, DispersionResidualOfTheContextRecord) {
  LOCALCS.OMEGATMP = 1.5f;
  LOCALCS.CURTMP = 0.1f;
  float K = 2.0f;
  EXPECT_NEAR(DISPRS2(K), (1.5 - 0.2) * (1.5 - 0.2) - 2.0 * std::tanh(2.0), 1e-6);
}

TEST_F(WaveCurrentTest, GroupSpeedOfTheDriftModels) {
  const float g = 9.8f;
  // Deep water beyond kh 30: exactly half the deep-water phase speed.
  EXPECT_FLOAT_EQ(GRPVEL(0.061f, 0.8f, 500.0f, g), 0.5f * std::sqrt(g / 0.061f));
  EXPECT_FLOAT_EQ(GRPVEL(0.061f, -0.8f, 500.0f, g), -0.5f * std::sqrt(g / 0.061f));
  const double k = 0.02, kh = k * 50.0;
  EXPECT_NEAR(GRPVEL(0.02f, 0.5f, 50.0f, g), 0.5 * std::sqrt(9.8 / k) * (1.0 + 2.0 * kh / std::sinh(2.0 * kh)),
              1e-5);
}

TEST_F(WaveCurrentTest, TransverseWaveNumberOfTheLocalCurrent) {
  // No transverse current: the roots are +-sqrt(1 - alpha^2).
  LOCALQ = {0.6f, 0.0f};
  float y = 0.8f;
  EXPECT_NEAR(VKYFUN(y), 0.0, 1e-6);
  y = -0.8f;
  EXPECT_NEAR(VKYFUN(y), 0.0, 1e-6);
  float yy = 0.0f;
  GETVKY(yy, -1.6f, 6, 5);
  EXPECT_NEAR(yy, -0.8, 1e-5);
  // With a transverse current the root satisfies sqrt|k| = sqrt(k1) - k_y V_y.
  LOCALQ = {0.6f, 0.1f};
  GETVKY(yy, 1.6f, 6, 5);
  const double r = std::pow(0.36 + double(yy) * yy, 0.25);
  EXPECT_NEAR(1.0 - r - 0.1 * yy, 0.0, 1e-5);
  EXPECT_GT(yy, 0.0f);
  // The scaled derivative: -2 (alpha^2 + y^2)^0.75 d/dy VKYFUN.
  float a = 0.5f, b = 0.5f + 1e-3f, c = 0.5f - 1e-3f;
  const double d = (VKYFUN(b) - VKYFUN(c)) / 2e-3;
  EXPECT_NEAR(VKYPFUN(a), -2.0 * std::pow(0.36 + 0.25, 0.75) * d, 1e-3);
  // No sign change over the interval: no transverse component.
  LOCALQ = {0.6f, 0.0f};
  GETVKY(yy, 0.5f, 6, 5);
  EXPECT_EQ(yy, 0.0f);
}

}  // namespace
