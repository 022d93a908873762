#include "lfreport/envelope_corners.h"
#include "support/numbers.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using qtest::kPiF;

// Ellipse points in the radial frame lie on the ellipse about (XCP, 0) with
// semi-axes |A|/2, |B|/2, and its global tangent there is horizontal (points
// 1, 2) or vertical (points 3, 4).
TEST(GlobXyPoints, EllipsePointsLieOnTheEllipseWithGlobalAxisTangents) {
  struct Case { float surgp, surgm, netout, offrad; };
  for (const Case c : {Case{30.0f, -10.0f, 8.0f, 0.6f}, Case{20.0f, 5.0f, 12.0f, -2.2f},
                       Case{15.0f, -15.0f, 3.0f, 1.3f}}) {
    const float t = std::tan(c.offrad);
    const lfreport::RadialPoints p = lfreport::glob_xy_points(1, c.surgp, c.surgm, c.netout, t);
    const double a = 0.5 * std::fabs(c.surgp - c.surgm), b = c.netout, xcp = 0.5 * (c.surgp + c.surgm);
    for (int k = 0; k < 4; ++k) {
      const double du = p.u[k] - xcp, dv = p.v[k];
      EXPECT_NEAR(du * du / (a * a) + dv * dv / (b * b), 1.0, 1e-4) << k;
      // Tangent direction in the radial frame: (-dv/b^2, du/a^2) rotated by offrad.
      const double tu = -dv / (b * b), tv = du / (a * a);
      const double tx = tu * std::cos(c.offrad) - tv * std::sin(c.offrad);
      const double ty = tu * std::sin(c.offrad) + tv * std::cos(c.offrad);
      const double n = std::hypot(tx, ty);
      if (k < 2)
        EXPECT_NEAR(ty / n, 0.0, 1e-4) << k;
      else
        EXPECT_NEAR(tx / n, 0.0, 1e-4) << k;
    }
  }
}

TEST(GlobXyPoints, DegenerateEllipsesGiveFinitePointsOnTheLimits) {
  // Offset along global x: the axis ends.
  lfreport::RadialPoints p = lfreport::glob_xy_points(1, 30.0f, -10.0f, 8.0f, 0.0f);
  const float u0[4] = {10.0f, 10.0f, 30.0f, -10.0f}, v0[4] = {-8.0f, 8.0f, 0.0f, 0.0f};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(p.u[k], u0[k]);
    EXPECT_EQ(p.v[k], v0[k]);
  }
  // No transverse width: the segment ends.
  p = lfreport::glob_xy_points(1, 30.0f, -10.0f, 0.0f, 0.7f);
  const float u1[4] = {30.0f, -10.0f, 30.0f, -10.0f};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(p.u[k], u1[k]);
    EXPECT_EQ(p.v[k], 0.0f);
  }
}

struct GlobOut {
  float xmax, ymax, xmin, ymin, xq[4], yq[4], xnq[4], ynq[4], yawmax, yawmin;
};

GlobOut glob(float vesang, float xc, float yc, int lf, int elipsm, float loswyw = 0.02f, float hiswyw = 0.01f) {
  GlobOut o{};
  GLOB_XY(12.0f, vesang, xc, yc, lf, 3, elipsm, 25.0f, -8.0f, 0.0f, loswyw, 0.0f, hiswyw, 0.004f, 1.5f, o.xmax,
          o.ymax, o.xmin, o.ymin, o.xq, o.yq, o.xnq, o.ynq, o.yawmax, o.yawmin, true);
  return o;
}

TEST(GlobXy, HeadingSpreadIsTwiceTheYawAmplitudeInEveryMode) {
  for (int lf : {1, 3})
    for (int el : {0, 1})
      for (float xc : {0.0f, 40.0f, -25.0f}) {
        const GlobOut o = glob(0.4f, xc, 30.0f, lf, el);
        const float netyaw = lf == 3 ? 0.02f + 1.5f * 0.004f : std::hypot(0.02f, 0.01f);
        EXPECT_NEAR(o.yawmax - o.yawmin, 2.0f * netyaw, 1e-6f);
        EXPECT_NEAR(o.yawmax, 0.4f + netyaw, 1e-6f);
        for (float v : {o.xmax, o.ymax, o.xmin, o.ymin, o.xq[0], o.yq[1], o.xnq[2], o.ynq[0]})
          EXPECT_TRUE(std::isfinite(v));
      }
}

// Box at the origin, non-peak level: u runs along global x and the half-width
// is |YAWARM * HISWYW * cos VESANG|.
TEST(GlobXy, BoxAtTheOriginSpansSurgeAndYawLever) {
  const GlobOut o = glob(0.3f, 0.0f, 0.0f, 1, 0);
  const float w = 12.0f * 0.01f * std::cos(0.3f);
  EXPECT_FLOAT_EQ(o.xmax, 25.0f);
  EXPECT_FLOAT_EQ(o.xmin, -8.0f);
  EXPECT_NEAR(o.ymax, w, 1e-6f);
  EXPECT_NEAR(o.ymin, -w, 1e-6f);
}

// Degenerate ellipses (on the x axis, no transverse width) stay finite.
TEST(GlobXy, DegenerateEllipseCasesAreFinite) {
  for (const GlobOut& o : {glob(0.0f, 50.0f, 0.0f, 1, 1), glob(0.0f, 0.0f, 0.0f, 1, 1, 0.0f, 0.0f)})
    for (float v : {o.xmax, o.ymax, o.xmin, o.ymin, o.xq[0], o.xq[1], o.xq[2], o.yq[2], o.xnq[2], o.ynq[2]})
      EXPECT_TRUE(std::isfinite(v));
}

TEST(GetCorners, BoxAndExtremeCombinations) {
  // Two candidates on the positive x axis, heading 0: the vector to the origin
  // points along -x; the largest x component is -(nearer distance)*cos(yaw).
  const float xp[4] = {10.0f, 20.0f, 0.0f, 0.0f}, yp[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  float xmx, ymx, xmn, ymn, a[4] = {}, b[4] = {}, c[4] = {}, d[4] = {};
  GET_CORNERS(0.0f, 0.1f, xp, yp, 2, xmx, ymx, xmn, ymn, a, b, c, d);
  EXPECT_EQ(xmx, 20.0f);
  EXPECT_EQ(xmn, 10.0f);
  EXPECT_EQ(ymx, 0.0f);
  EXPECT_EQ(a[0], 10.0f);  // largest (least negative) x component
  EXPECT_EQ(c[0], 20.0f);  // smallest x component
  EXPECT_NEAR(std::fabs(b[2]), 0.1f, 1e-6f);
  EXPECT_EQ(b[0], 20.0f);  // largest y component: the farther point turned by the yaw
  // A zero yaw amplitude gives the heading itself, reduced.
  GET_CORNERS(2.0f * kPiF + 0.5f, 0.0f, xp, yp, 2, xmx, ymx, xmn, ymn, a, b, c, d);
  EXPECT_NEAR(a[2], 0.5f, 1e-5f);
  EXPECT_NEAR(c[2], 0.5f, 1e-5f);
  // No candidates: the bounding box keeps its start values, the arrays stay.
  float keep[4] = {7.0f, 7.0f, 7.0f, 7.0f};
  GET_CORNERS(0.0f, 0.1f, xp, yp, 0, xmx, ymx, xmn, ymn, keep, b, c, d);
  EXPECT_EQ(xmx, -1.0e30f);
  EXPECT_EQ(ymn, 1.0e30f);
  EXPECT_EQ(keep[0], 7.0f);
}

}  // namespace
