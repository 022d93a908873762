// Vector and complex algebra: identities and the stated edge cases.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>

#include "support/console_fixture.h"
#include "vexnal/vecpac.h"

namespace {

using C = std::complex<float>;
// Rounds to the float nearest pi; it serves as the expected angle in the polar cases.
constexpr float kPi = 3.14159265f;

TEST(Vecpac, CrossProductIdentities) {
  const float vs[][3] = {{1, 0, 0}, {0, 1, 0}, {1.5f, -2, 0.25f}, {-3, 4, 7}, {0.1f, 0.2f, 0.3f}, {5, 5, 5}};
  for (const auto& a : vs) {
    // All 36 ordered pairs are taken, a vector with itself included, where the product is zero and
    // the identities must still hold.
    for (const auto& b : vs) {
      float c[3];
      XPROD(a, b, c);
      // The product of the lengths makes the tolerances relative. DOTP(c, a) can carry rounding of
      // the order of |a|^2 |b|, hence the further factor VMOD(a) below.
      const float scale = VMOD(a) * VMOD(b);
      // Orthogonal to both factors.
      EXPECT_NEAR(DOTP(c, a), 0.0f, 1.0e-5f * scale * VMOD(a));
      EXPECT_NEAR(DOTP(c, b), 0.0f, 1.0e-5f * scale * VMOD(b));
      // |a x b|^2 + (a . b)^2 = |a|^2 |b|^2.
      const float lhs = DOTP(c, c) + DOTP(a, b) * DOTP(a, b);
      EXPECT_NEAR(lhs, scale * scale, 1.0e-5f * scale * scale + 1.0e-6f);
      // Anti-commutative.
      float d[3];
      XPROD(b, a, d);
      // Compared exactly, with no tolerance. Where the factors are parallel, 0 and -0 count as
      // equal.
      for (int i = 0; i < 3; ++i) EXPECT_EQ(c[i], -d[i]);
    }
  }
  const float x[3] = {1, 0, 0}, y[3] = {0, 1, 0};
  float z[3];
  XPROD(x, y, z);
  EXPECT_EQ(z[0], 0.0f);
  EXPECT_EQ(z[1], 0.0f);
  EXPECT_EQ(z[2], 1.0f);
  // The result may overwrite an input.
  float a[3] = {1, 2, 3};
  const float b[3] = {-1, 0, 2};
  // The components are 2*2 - 3*0 = 4, 3*(-1) - 1*2 = -5 and 1*0 - 2*(-1) = 2. Were the first
  // written to a before the second is formed, the second would come out as 3*(-1) - 4*2 = -11.
  XPROD(a, b, a);
  EXPECT_EQ(a[0], 4.0f);
  EXPECT_EQ(a[1], -5.0f);
  EXPECT_EQ(a[2], 2.0f);
}

TEST(Vecpac, ComplexProducts) {
  const float rx[3] = {1, 0, 0};
  const C cx[3] = {{0, 0}, {0, 1}, {0, 0}};
  C out[3];
  // x crossed with i y is i z, so only the imaginary part of the third component is set.
  CXPROD(rx, cx, out);
  EXPECT_EQ(out[0], C(0, 0));
  EXPECT_EQ(out[1], C(0, 0));
  EXPECT_EQ(out[2], C(0, 1));

  // Real and imaginary parts follow the real cross product separately.
  const float r[3] = {2, -1, 0.5f};
  const C c[3] = {{1, 3}, {-2, 0.5f}, {4, -1}};
  CXPROD(r, c, out);
  const float re[3] = {1, -2, 4}, im[3] = {3, 0.5f, -1};
  float pre[3], pim[3];
  XPROD(r, re, pre);
  XPROD(r, im, pim);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(out[i], C(pre[i], pim[i]));

  const C cd[3] = {{1, 1}, {2, 0}, {0, 0}};
  const float rd[3] = {3, 4, 5};
  // (1 + i)*3 + 2*4 + 0*5 = 11 + 3i.
  EXPECT_EQ(CXDOTP(cd, rd), C(11, 3));
  // The squared modulus, 9 + 16, without a root.
  EXPECT_EQ(ABS2(C(3, 4)), 25.0f);
  const double d1[3] = {1, 2, 3}, d2[3] = {4, -5, 6};
  EXPECT_EQ(DDOTP(d1, d2), 12.0);
}

TEST(Vecpac, ExponentLimit) {
  struct {
    C in, out;
  } cases[] = {{{-85, 2}, {-70, 2}}, {{70, 2}, {70, 2}}, {{12, 500}, {12, 500}}, {{85, -1}, {70, -1}}};
  for (auto c : cases) {
    C v = c.in;
    // Works in place and holds the real part within -70 to 70, keeping its sign. The imaginary
    // part passes unchanged even at 500, as it is a phase and not a size.
    CEXLIM(v, 70.0f);
    EXPECT_EQ(v, c.out);
  }
}

TEST(Vecpac, LengthsAndUnitVectors) {
  const float v[3] = {3, 0, 4};
  EXPECT_EQ(VMOD(v), 5.0f);
  float u[3];
  UNITIZ(v, u);
  EXPECT_FLOAT_EQ(u[0], 0.6f);
  EXPECT_EQ(u[1], 0.0f);
  EXPECT_FLOAT_EQ(u[2], 0.8f);
  const float zero[3] = {0, 0, 0};
  // A zero vector has no direction; the real version answers with the x axis, so callers still get
  // unit length. The complex version further down returns zeros instead.
  UNITIZ(zero, u);
  EXPECT_EQ(u[0], 1.0f);
  EXPECT_EQ(u[1], 0.0f);
  EXPECT_EQ(u[2], 0.0f);
  float inplace[3] = {0, -7, 0};
  // Input and output are the same array, so the length has to be taken before any component is
  // overwritten.
  UNITIZ(inplace, inplace);
  EXPECT_EQ(inplace[1], -1.0f);

  const C cv[3] = {{0, 3}, {0, 0}, {4, 0}};
  // The squared moduli are summed, 9 + 16, so the 3i counts as much as a real 3. Summing plain
  // squares would give -9 + 16 = 7.
  EXPECT_EQ(CVMOD(cv), 5.0f);
  C cu[3];
  CUNITIZ(cv, cu);
  EXPECT_FLOAT_EQ(cu[0].imag(), 0.6f);
  EXPECT_EQ(cu[0].real(), 0.0f);
  EXPECT_EQ(cu[1], C(0, 0));
  EXPECT_FLOAT_EQ(cu[2].real(), 0.8f);
  const C czero[3] = {};
  CUNITIZ(czero, cu);
  for (auto x : cu) EXPECT_EQ(x, C(0, 0));
  // A general complex vector comes out with unit length.
  C g[3] = {{1, -2}, {0.5f, 3}, {-4, 1}};
  CUNITIZ(g, g);
  EXPECT_NEAR(CVMOD(g), 1.0f, 1.0e-6f);
}

TEST(Vecpac, PolarAndRectangularAgree) {
  float r[3];
  // At theta = 0 the vector is the z axis whatever phi is, so 1.234 must leave no trace.
  RCTNGL(0.0f, 1.234f, r);
  EXPECT_EQ(r[0], 0.0f);
  EXPECT_EQ(r[1], 0.0f);
  EXPECT_EQ(r[2], 1.0f);
  // Where an angle is undefined it is 0: phi on the z axis, both angles for the zero vector. The
  // last case has y = -0, for which atan2 gives -pi; the expected phi is +pi, the same as for y =
  // +0.
  struct {
    float v[3];
    float mod, theta, phi;
  } cases[] = {
      {{0, 0, -2}, 2, kPi, 0}, {{0, 1, 0}, 1, kPi / 2, kPi / 2}, {{0, 0, 0}, 0, 0, 0}, {{-1, 0, 0}, 1, kPi / 2, kPi},
      {{-1, -0.0f, 0}, 1, kPi / 2, kPi},
  };
  for (auto& c : cases) {
    float mod, theta, phi;
    POLAR(c.v, mod, theta, phi);
    EXPECT_FLOAT_EQ(mod, c.mod);
    EXPECT_FLOAT_EQ(theta, c.theta);
    EXPECT_FLOAT_EQ(phi, c.phi);
  }
  // These thetas keep off 0 and pi, where phi would be lost, and the phis lie between -pi and pi,
  // so the round trip must return the same angle and not one a full turn away.
  for (float theta : {0.3f, 1.2f, 2.9f}) {
    for (float phi : {-2.5f, 0.4f, 3.0f}) {
      RCTNGL(theta, phi, r);
      float mod, t, p;
      POLAR(r, mod, t, p);
      EXPECT_NEAR(mod, 1.0f, 1.0e-6f);
      EXPECT_NEAR(t, theta, 1.0e-3f);
      EXPECT_NEAR(p, phi, 1.0e-5f);
    }
  }
}

TEST(Vecpac, SegmentLengthAndAxis) {
  struct {
    float b[3];
    float len;
    int axis;
  } cases[] = {
      {{0, 0, -5}, 5.0f, 3},     {{1, 0.2f, 0}, 1.0198039f, 1}, {{1, 0.21f, 0}, 1.0218121f, 4},
      {{1, 1, 0}, 1.4142135f, 4}, {{0, 0, 0}, 0.0f, 4},          {{0, -3, 0.1f}, 3.0016663f, 2},
  };
  // With the start at the origin, b is the segment itself. Axis 1, 2 or 3 is given when the
  // segment lies nearly along it, in either direction, and 4 when it lies along none or has no
  // length. The limit falls between the second and third cases: 1 / 1.0198 = 0.981 still counts as
  // axis 1, while 1 / 1.0218 = 0.979 does not.
  const float a[3] = {0, 0, 0};
  for (auto& c : cases) {
    float len;
    int axis;
    VECLEN(a, c.b, len, axis);
    EXPECT_FLOAT_EQ(len, c.len);
    EXPECT_EQ(axis, c.axis);
  }
}

TEST(Vecpac, DeterminantIsTheTripleProduct) {
  const float x[3] = {1, 2, 99}, y[3] = {3, 4, -99};
  // Order 2 gives 1*4 - 2*3 = -2. The third vector is null and the third components are 99 and
  // -99, so reading any of them would crash or spoil the result.
  EXPECT_EQ(DETERM(x, y, nullptr, 2), -2.0f);
  const float ex[3] = {1, 0, 0}, ey[3] = {0, 1, 0}, ez[3] = {0, 0, 1};
  EXPECT_EQ(DETERM(ex, ey, ez, 3), 1.0f);
  EXPECT_EQ(DETERM(ey, ex, ez, 3), -1.0f);
  const float p[3] = {2, -1, 3}, q[3] = {0.5f, 4, -2}, s[3] = {1, 1, 1};
  float yz[3];
  XPROD(q, s, yz);
  EXPECT_FLOAT_EQ(DETERM(p, q, s, 3), DOTP(p, yz));
  // Cramer's rule on a small system with a known solution (1, -2, 3).
  const float col1[3] = {2, 1, 0}, col2[3] = {1, 3, 1}, col3[3] = {0, 1, 4};
  // Each row is written out with the solution put in, giving (0, -2, 10). The determinant of the
  // three columns is 2*(12 - 1) - 1*(4 - 0) = 18, far from zero, so the divisions below are well
  // conditioned.
  const float rhs[3] = {2 * 1 + 1 * -2 + 0, 1 * 1 + 3 * -2 + 1 * 3, 0 + 1 * -2 + 4 * 3};
  const float det = DETERM(col1, col2, col3, 3);
  EXPECT_FLOAT_EQ(DETERM(rhs, col2, col3, 3) / det, 1.0f);
  EXPECT_FLOAT_EQ(DETERM(col1, rhs, col3, 3) / det, -2.0f);
  EXPECT_FLOAT_EQ(DETERM(col1, col2, rhs, 3) / det, 3.0f);
}

using VecpacFaults = qtest::ConsoleTest;

TEST_F(VecpacFaults, DeterminantOfAnotherOrderStops) {
  const float x[3] = {1, 2, 3};
  // Orders 2 and 3 are the ones used above; 4 must end the run with status 1, which stop_status
  // catches and returns so the test program goes on.
  EXPECT_EQ(stop_status([&] { DETERM(x, x, x, 4); }), 1);
}

}  // namespace
