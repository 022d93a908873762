/*
 * Holds magnitude() for complex floats to std::abs in two passes. A hand-written table covers
 * exact triples, signed zeros, the smallest denormal, overflow to infinity and infinite or NaN
 * parts. Two million generated pairs must then match the library bit for bit. The generator is
 * seeded with a constant, so a failing pair comes back on the next run.
 */
#include "vexnal/magnitude.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kMax = std::numeric_limits<float>::max();
constexpr float kDen = std::numeric_limits<float>::denorm_min();

TEST(Magnitude, ClosedForms) {
  struct Case {
    float re, im, abs;
  };
  const Case cases[] = {{3.0f, 4.0f, 5.0f},     {-5.0f, 12.0f, 13.0f}, {0.0f, -2.5f, 2.5f},
                        {-0.0f, 0.0f, 0.0f},    {8.0f, -15.0f, 17.0f}, {kMax, 0.0f, kMax},
                        {kMax, kMax, kInf},     {kDen, 0.0f, kDen},    {1.0e-30f, 1.0e-30f, 1.41421356e-30f},
                        {kInf, 1.0f, kInf},     {1.0f, -kInf, kInf}};
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(magnitude({c.re, c.im}), c.abs) << c.re << " " << c.im;
  }
  EXPECT_TRUE(std::isnan(magnitude({std::nanf(""), 1.0f})));
  // An infinite part decides the result even when the other part is NaN.
  EXPECT_EQ(magnitude({std::nanf(""), kInf}), kInf);
}

// The same bits as the library's modulus over a wide spread of exponents,
// signs and mantissas (including both non-finite kinds).
TEST(Magnitude, SameBitsAsTheLibrary) {
  // The seed must not be zero, because these shifts and xors map zero to itself.
  std::uint32_t s = 12345u;
  const auto next = [&] {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return s;
  };
  for (int i = 0; i < 2000000; ++i) {
    std::uint32_t a = next(), b = next();
    if (i % 2 == 0) {
      // Parts of similar size: the sum of squares carries both.
      b = (b & 0x807FFFFFu) | (a & 0x7F800000u);
    }
    const std::complex<float> z(std::bit_cast<float>(a), std::bit_cast<float>(b));
    const float want = std::abs(z), got = magnitude(z);
    // NaNs can differ in their payload bits, so here only the kind is compared.
    if (std::isnan(want)) {
      ASSERT_TRUE(std::isnan(got));
    } else {
      ASSERT_EQ(std::bit_cast<std::uint32_t>(got), std::bit_cast<std::uint32_t>(want)) << z.real() << " " << z.imag();
    }
  }
}

}  // namespace
