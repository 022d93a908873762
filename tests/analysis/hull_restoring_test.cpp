#include "analysis/hull_restoring.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/numbers.h"

namespace hull_restoring_test {

// Headings the way a case gives them (degrees to radians in single
// precision), 180 and -90 with them, and heel and trim of either sign.
const float kHeadings[] = {0.0f, 30.0f, 90.0f, 180.0f, 270.0f, -90.0f, 123.4f, -151.7f};
const float kTilts[][2] = {{8.65e-5f, 1.449e-4f}, {-3.1e-3f, 7.7e-4f}, {2.2e-2f, -4.0e-2f}, {0.0f, 1.0e-3f}};

// The moment a hull as stiff in trim as in heel (K) has always had, the
// rotation vector's global components (ROLANG, PITANG turned by psi) times
// K: a hull with KMT = KML keeps it to the last bit at every heading, so a
// symmetric platform's results do not move.
TEST(TiltRestoring, AHullAsStiffInTrimAsInHeelKeepsItsMomentToTheLastBit) {
  const float K = 85968.54f;
  for (float deg : kHeadings) {
    const float psi = deg / qtest::kDeg, c = std::cos(psi), s = std::sin(psi);
    for (const auto& tilt : kTilts) {
      SCOPED_TRACE(deg);
      const float rol = tilt[0], pit = tilt[1];
      const TiltRestoring m = tilt_restoring(K, K, rol, pit, c, s);
      EXPECT_EQ(m.MX, K * (rol * c - pit * s)) << rol << " " << pit;
      EXPECT_EQ(m.MY, K * (pit * c + rol * s)) << rol << " " << pit;
    }
  }
}

// A hull stiffer in trim (Kp) than in heel (Kr): the moment, taken back to
// the hull's own axes (bow cos psi, sin psi; port -sin psi, cos psi), is
// Kr ROLANG about the bow and Kp PITANG about the port axis at every
// heading, and at heading 0 it is (Kr ROLANG, Kp PITANG) to the last bit.
TEST(TiltRestoring, TheMomentOfAHullStifferInTrimIsAboutItsOwnAxes) {
  const float Kr = 85968.54f, Kp = 1127456.0f;
  for (float deg : kHeadings) {
    const float psi = deg / qtest::kDeg, c = std::cos(psi), s = std::sin(psi);
    for (const auto& tilt : kTilts) {
      SCOPED_TRACE(deg);
      const float rol = tilt[0], pit = tilt[1];
      const TiltRestoring m = tilt_restoring(Kr, Kp, rol, pit, c, s);
      const double bow = double(m.MX) * c + double(m.MY) * s, port = -double(m.MX) * s + double(m.MY) * c;
      const double scale = std::fabs(double(Kr) * rol) + std::fabs(double(Kp) * pit);
      EXPECT_NEAR(bow, double(Kr) * rol, 1e-6 * scale) << rol << " " << pit;
      EXPECT_NEAR(port, double(Kp) * pit, 1e-6 * scale) << rol << " " << pit;
      if (deg == 0.0f) {
        EXPECT_EQ(m.MX, Kr * rol);
        EXPECT_EQ(m.MY, Kp * pit);
      }
    }
  }
}

}  // namespace hull_restoring_test
