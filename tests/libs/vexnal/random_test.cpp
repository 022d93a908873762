/*
 * Pins the sequence that follows reset_random(), then its range and its repeatability. The
 * generator keeps its state between calls, so each test resets it first.
 */
#include "vexnal/random.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(UniformRandom, FirstStatesAndValuesFromStateOne) {
  vexnal::reset_random();
  // These follow s = 69069 * s + 1 modulo 2^32 from s = 1; the second is 4770595831 - 4294967296.
  const std::uint32_t states[3] = {69070u, 475628535u, 3277404108u};
  // The first value fits 69070 / 256 cut to 269, over 2^24.
  const float values[6] = {1.6033649e-05f, 0.11074084f, 0.76308006f, 0.17997801f, 0.90287811f, 0.88984036f};
  for (int i = 0; i < 6; ++i) {
    const float u = vexnal::uniform_random();
    if (i < 3) {
      EXPECT_EQ(vexnal::random_state(), states[i]);
    }
    EXPECT_NEAR(u, values[i], 1e-7f) << i;
  }
}

TEST(UniformRandom, StaysInUnitIntervalAndResetRepeats) {
  vexnal::reset_random();
  float first = vexnal::uniform_random();
  for (int i = 0; i < 100000; ++i) {
    const float u = vexnal::uniform_random();
    ASSERT_GE(u, 0.0f);
    ASSERT_LT(u, 1.0f);
  }
  vexnal::reset_random();
  EXPECT_EQ(vexnal::uniform_random(), first);
}

}  // namespace
