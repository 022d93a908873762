#include "analysis/hull_restoring.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "support/elastic_tendon.h"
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

// The tilt of a rotation vector against the hull's vertical axis turned by
// its rotation matrix (Rodrigues, in double precision): acos of the matrix's
// last diagonal term; about a horizontal axis the tilt is the angle itself,
// to the last places even where that cosine has none left.
TEST(RotationTilt, IsTheAngleOfTheHullsVerticalAxisFromTheGlobalOne) {
  const float kVectors[][3] = {{0.1f, 0.0f, 0.0f},    {0.0f, -0.7f, 0.0f},  {0.3f, 0.4f, 0.0f},
                               {0.0f, 0.0f, 2.56f},   {-0.037f, -0.122f, -2.5625f},
                               {2.30f, 2.16f, 0.04f}, {0.02f, 0.05f, 0.6f}, {3.1f, 0.0f, 0.2f}};
  for (const auto& v : kVectors) {
    const double r[3] = {v[0], v[1], v[2]};
    SCOPED_TRACE(std::to_string(r[0]) + " " + std::to_string(r[1]) + " " + std::to_string(r[2]));
    EXPECT_NEAR(rotation_tilt(v), std::acos(qtest::rotation_matrix(r)[8]), 1e-7);
  }
  for (double a : {1e-7, 3e-5, 1e-3}) {
    const float v[3] = {static_cast<float>(0.6 * a), static_cast<float>(-0.8 * a), 0.0f};
    EXPECT_NEAR(rotation_tilt(v), std::hypot(double(v[0]), double(v[1])), 1e-9 * a) << a;
  }
}

// At the limit the keel leaves the water whichever way the hull tilts: for
// an axis at every heading, some corner of the keel's waterline rectangle
// (L x B, T below the water), turned by the limit about that axis through the
// waterline's centre, has risen to the surface; about the axis along the
// longer side the corners of the shorter half-width reach it exactly.
// Without a waterline extent the limit is a right angle; without a draft, 0.
TEST(HullTiltLimit, TheKeelLeavesTheWaterWhicheverWayTheHullTilts) {
  const double kHulls[][3] = {{30.0, 80.0, 60.0}, {30.0, 72.0, 72.0}, {200.0, 40.0, 40.0}, {5.0, 120.0, 30.0}};
  for (const auto& h : kHulls) {
    const double T = h[0], L = h[1], B = h[2];
    const double limit = hull_tilt_limit(T, L, B);
    SCOPED_TRACE(std::to_string(T) + " " + std::to_string(L) + " " + std::to_string(B));
    EXPECT_NEAR(std::tan(limit), T / (0.5 * std::min(L, B)), 1e-12);
    for (int deg = 0; deg < 360; deg += 5) {
      const double phi = deg / 57.29577951308232;
      const double r[3] = {limit * std::cos(phi), limit * std::sin(phi), 0.0};
      const std::array<double, 9> R = qtest::rotation_matrix(r);
      double highest = -1e30;
      for (double sx : {-0.5, 0.5})
        for (double sy : {-0.5, 0.5}) highest = std::max(highest, R[6] * sx * L + R[7] * sy * B - R[8] * T);
      EXPECT_GT(highest, -1e-9 * T) << deg;
      if (deg == (L >= B ? 0 : 90)) {
        EXPECT_NEAR(highest, 0.0, 1e-9 * T) << deg;
      }
    }
  }
  EXPECT_EQ(hull_tilt_limit(30.0, 0.0, 0.0), 0.5 * 3.141592653589793);
  EXPECT_EQ(hull_tilt_limit(0.0, 80.0, 60.0), 0.0);
  EXPECT_EQ(hull_tilt_limit(-1.0, 80.0, 60.0), 0.0);
}

}  // namespace hull_restoring_test
