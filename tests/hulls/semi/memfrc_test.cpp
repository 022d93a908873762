// Member line integrals against the integral of -grad(Phi) of the Airy wave in
// finite depth, the depth and small-argument limits and the drag quadrature.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <string>

#include "hulls/semi/semi_hull.h"
#include "hulls/semi/semi_run.h"
#include "support/console_fixture.h"
#include "semi_fixture.h"

namespace {

using cd = std::complex<double>;
using semitest::I;

// -grad(Phi) of the unit wave at r (z from the still-water level).
void minus_grad_phi(const double* r, double kx, double ky, double k, double h, cd* out) {
  const double ch = std::cosh(k * h);
  const cd ph = std::exp(-I * (kx * r[0] + ky * r[1]));
  const double C = std::cosh(k * (r[2] + h)) / ch, S = std::sinh(k * (r[2] + h)) / ch;
  out[0] = I * kx * C * ph;
  out[1] = I * ky * C * ph;
  out[2] = -k * S * ph;
}

// Force and moment about the base of -grad(Phi) over the part of the member
// below the still-water level (Simpson, 4000 intervals).
void reference(const double* b, const double* d, double len, double kx, double ky, double k, double h, cd* F, cd* M) {
  for (int j = 0; j < 3; ++j) F[j] = M[j] = 0.0;
  double s0 = 0.0, s1 = len;
  const double top = b[2] + len * d[2];
  if (b[2] * top < 0.0) {
    const double sw = -b[2] / d[2];
    if (b[2] < 0.0) s1 = sw; else s0 = sw;
  }
  const int n = 4000;
  const double ds = (s1 - s0) / n;
  for (int i = 0; i <= n; ++i) {
    const double s = s0 + i * ds;
    const double w = (i == 0 || i == n) ? 1.0 : (i % 2 ? 4.0 : 2.0);
    const double r[3] = {b[0] + s * d[0], b[1] + s * d[1], b[2] + s * d[2]};
    cd g[3];
    minus_grad_phi(r, kx, ky, k, h, g);
    const double a[3] = {s * d[0], s * d[1], s * d[2]};
    const cd m[3] = {a[1] * g[2] - a[2] * g[1], a[2] * g[0] - a[0] * g[2], a[0] * g[1] - a[1] * g[0]};
    for (int j = 0; j < 3; ++j) {
      F[j] += w * ds / 3.0 * g[j];
      M[j] += w * ds / 3.0 * m[j];
    }
  }
}

class Memfrc : public qtest::ConsoleTest {
 protected:
  void SetUp() override {
    qtest::ConsoleTest::SetUp();
    semi_run::reset();
  }
  // Inertia mode of one member.
  void inertia(float len, const float* b, const float* d, float kx, float ky, float k, float h) {
    const cfloat zero3[3] = {0.0f, 0.0f, 0.0f};
    MEMFRC(len, b, d, kx, ky, k, h, F, M, 6, 0, 0, 0.0f, zero3, 0, 0.0f, 0.0f, 1.0f, 5, 1.0f, 1.0f, pierce, cwp, false,
           bot, top);
  }
  cfloat F[3], M[3], cwp, bot, top;
  int pierce = 0;
};

TEST_F(Memfrc, DeepColumnThroughTheSurface) {
  const float b[3] = {0.0f, 0.0f, -20.0f}, d[3] = {0.0f, 0.0f, 1.0f};
  inertia(30.0f, b, d, 0.05f, 0.0f, 0.05f, 2000.0f);
  EXPECT_EQ(pierce, 1);
  EXPECT_NEAR(F[0].real(), 0.0f, 1e-6);
  EXPECT_NEAR(F[0].imag(), 1.0 - std::exp(-1.0), 1e-5);  // 0.63212
  const cfloat f3 = F[2] + cwp;                           // e^(-kd): the bottom pressure
  EXPECT_NEAR(f3.real(), std::exp(-1.0), 1e-5);           // 0.36788
  EXPECT_NEAR(f3.imag(), 0.0f, 1e-6);
  EXPECT_NEAR(cwp.real(), 1.0f, 1e-6);
}

TEST_F(Memfrc, FiniteDepthColumnAtAHeading) {
  const double k = 0.05, h = 50.0, dep = 20.0, th = 30.0 * M_PI / 180.0;
  const double x = 5.0, y = 3.0;
  const float b[3] = {5.0f, 3.0f, -20.0f}, d[3] = {0.0f, 0.0f, 1.0f};
  const float kx = static_cast<float>(k * std::cos(th)), ky = static_cast<float>(k * std::sin(th));
  inertia(30.0f, b, d, kx, ky, 0.05f, 50.0f);
  const cd ph = std::exp(-I * (k * std::cos(th) * x + k * std::sin(th) * y));
  const cd f1 = I * std::cos(th) * (std::sinh(k * h) - std::sinh(k * (h - dep))) / std::cosh(k * h) * ph;
  const cd f3 = -(std::cosh(k * h) - std::cosh(k * (h - dep))) / std::cosh(k * h) * ph;
  EXPECT_NEAR(F[0].real(), f1.real(), 2e-6);
  EXPECT_NEAR(F[0].imag(), f1.imag(), 2e-6);
  EXPECT_NEAR(F[2].real(), f3.real(), 2e-6);
  EXPECT_NEAR(F[2].imag(), f3.imag(), 2e-6);
  EXPECT_NEAR(std::abs(cwp), 1.0, 1e-6);
  EXPECT_NEAR(std::arg(cwp), std::arg(ph), 1e-5);
}

// Inclined members, wholly wet and crossing the level either way, against
// the quadrature of -grad(Phi): force and moment about the base.
TEST_F(Memfrc, InclinedMembersIntegrateMinusGradPhi) {
  struct Case {
    double b[3], d[3], len, k, h, heading;
    int pierce;
  };
  const Case cases[] = {
      {{2.0, 0.0, -30.0}, {0.6, 0.0, 0.8}, 20.0, 0.08, 60.0, 40.0, 0},
      {{-3.0, 1.0, -12.0}, {0.8, 0.0, 0.6}, 30.0, 0.12, 40.0, 200.0, 1},
      {{0.0, 0.0, 5.0}, {0.6, 0.0, -0.8}, 20.0, 0.05, 80.0, 75.0, -1},
      {{4.0, -2.0, -8.0}, {-0.6, 0.0, 0.8}, 25.0, 0.3, 30.0, 120.0, 1},
  };
  for (const Case& c : cases) {
    const float b[3] = {float(c.b[0]), float(c.b[1]), float(c.b[2])};
    const float d[3] = {float(c.d[0]), float(c.d[1]), float(c.d[2])};
    const double th = c.heading * M_PI / 180.0;
    const double kx = c.k * std::cos(th), ky = c.k * std::sin(th);
    inertia(float(c.len), b, d, float(kx), float(ky), float(c.k), float(c.h));
    EXPECT_EQ(pierce, c.pierce);
    cd Fr[3], Mr[3];
    reference(c.b, c.d, c.len, kx, ky, c.k, c.h, Fr, Mr);
    double fs = 0.0, ms = 0.0;
    for (int j = 0; j < 3; ++j) {
      fs = std::max(fs, std::abs(Fr[j]));
      ms = std::max(ms, std::abs(Mr[j]));
    }
    for (int j = 0; j < 3; ++j) {
      EXPECT_NEAR(std::abs(cd(F[j]) - Fr[j]), 0.0, 2e-5 * fs) << "force " << j << " case " << c.pierce;
      EXPECT_NEAR(std::abs(cd(M[j]) - Mr[j]), 0.0, 2e-5 * ms) << "moment " << j << " case " << c.pierce;
    }
  }
}

TEST_F(Memfrc, SmallArgumentLimit) {
  // |a| L = 0.0005: F = L (-grad Phi at the start), M = L^2/2 d x that.
  const float b[3] = {10.0f, 0.0f, -10.0f}, d[3] = {1.0f, 0.0f, 0.0f};
  const double k = 1e-5, h = 100.0;
  inertia(50.0f, b, d, float(k), 0.0f, float(k), float(h));
  const double r[3] = {10.0, 0.0, -10.0};
  cd g[3];
  minus_grad_phi(r, k, 0.0, k, h, g);
  EXPECT_NEAR(std::abs(cd(F[0]) - 50.0 * g[0]), 0.0, 1e-6 * std::abs(50.0 * g[0]));
  // The vertical part is a difference of two nearly equal depth terms: single
  // precision leaves about three digits of it.
  EXPECT_NEAR(std::abs(cd(F[2]) - 50.0 * g[2]), 0.0, 2e-3 * std::abs(50.0 * g[2]));
  // d x g = (0, -g3, g2) for d = x.
  EXPECT_NEAR(std::abs(cd(M[1]) + 1250.0 * g[2]), 0.0, 2e-3 * std::abs(1250.0 * g[2]));
}

TEST_F(Memfrc, DepthBeyondTheExponentLimitActsAsItsLimit) {
  const float b[3] = {0.0f, 0.0f, -25.0f}, d[3] = {0.6f, 0.0f, 0.8f};
  inertia(40.0f, b, d, 0.04f, 0.03f, 0.05f, 1400.0f);  // kh = 70
  const cfloat F70[3] = {F[0], F[1], F[2]}, M70[3] = {M[0], M[1], M[2]};
  inertia(40.0f, b, d, 0.04f, 0.03f, 0.05f, 5000.0f);
  for (int j = 0; j < 3; ++j) {
    EXPECT_EQ(F[j], F70[j]);
    EXPECT_EQ(M[j], M70[j]);
  }
}

TEST_F(Memfrc, DryAndDeepMembersCarryNothing) {
  const float dry[3] = {0.0f, 0.0f, 1.0f}, deep[3] = {0.0f, 0.0f, -400.0f}, d[3] = {0.0f, 0.0f, 1.0f};
  inertia(10.0f, dry, d, 0.1f, 0.0f, 0.1f, 500.0f);
  EXPECT_EQ(pierce, 0);
  EXPECT_EQ(F[0], cfloat(0.0f));
  inertia(10.0f, deep, d, 0.1f, 0.0f, 0.1f, 500.0f);
  EXPECT_EQ(F[2], cfloat(0.0f));
  EXPECT_EQ(cwp, cfloat(0.0f));
}

// A member whose wave number times length (80) passes the exponent limit
// warns once in a run, and again in the next run.
TEST_F(Memfrc, PrecisionWarningOncePerRun) {
  const float b[3] = {0.0f, 0.0f, -79.0f}, d[3] = {0.0f, 0.0f, 1.0f};
  for (int run = 0; run < 2; ++run) {
    semi_run::reset();
    answers("\n");
    clear_screen_text();
    inertia(80.0f, b, d, 1.0f, 0.0f, 1.0f, 300.0f);
    EXPECT_NE(screen().find("IEEE precision in MEMFRC."), std::string::npos) << run;
    clear_screen_text();
    inertia(80.0f, b, d, 1.0f, 0.0f, 1.0f, 300.0f);
    EXPECT_EQ(screen(), "") << run;
  }
}

// Drag mode with a forced point count: the quadrature of VREL (u - v) for the
// wave alone in a strong steady flow (VREL nearly constant) against the Airy
// velocity integral, and for the member's own motion in still water.
class MemfrcDrag : public Memfrc {
 protected:
  void drag(float len, const float* b, const float* d, float kx, float ky, float k, float h, float w, float vcur2,
            const cfloat* basvel, float extamp, float wvamp, bool top_drag) {
    MEMFRC(len, b, d, kx, ky, k, h, F, M, 6, 1, 0, vcur2, basvel, 1, 0.0f, 0.0f, w, 5, extamp, wvamp, pierce, cwp,
           top_drag, bot, top);
  }
};

// The point count follows the waves along the member; a count beyond the cap
// (a length or a wave number no structure has) is cut to the cap, with one
// warning in the run.
TEST_F(MemfrcDrag, SimpsonPointCount) {
  const float d[3] = {1.0f, 0.0f, 0.0f};
  const cfloat v[3] = {0.0f, 0.0f, 0.0f};
  const std::string warning =
      "\n ++> Warning: The drag integral along a member needs more than 10001 points;\n"
      "     it is limited to 10001. Check the member lengths and the wave periods.\n";
  struct Case {
    float z, k, len;
    int points;
  };
  int warnings = 0;
  for (const Case& c : {Case{-80.0f, 0.1f, 60.0f, 5}, Case{-80.0f, 0.25f, 50.0f, 11}, Case{-80.0f, 0.05f, 10.0f, 5},
                        Case{-80.0f, 0.1f, 2.01e5f, 10001}, Case{0.0f, 1.0e20f, 60.0f, 10001},
                        Case{-80.0f, 0.1f, 2.01e5f, 10001}}) {
    const float b[3] = {0.0f, 0.0f, c.z};
    answers("\n");
    clear_screen_text();
    drag(c.len, b, d, c.k, 0.0f, c.k, 200.0f, 1.0f, 0.0f, v, 1.0f, 1.0f, false);
    const std::string s = screen();
    int n = 0;
    for (std::size_t p = s.find(" DELQ,QLEN"); p != std::string::npos; p = s.find(" DELQ,QLEN", p + 1)) ++n;
    EXPECT_EQ(n, c.points) << c.k * c.len;
    EXPECT_NE(s.find("Input NSIMP: "), std::string::npos);
    if (s.find(warning) != std::string::npos) ++warnings;
  }
  EXPECT_EQ(warnings, 1);
}

TEST_F(MemfrcDrag, WaveVelocityIntegral) {
  // A vertical member from 40 m to 10 m below the surface in 60 m of water.
  const double k = 0.1, h = 60.0, w = std::sqrt(9.8 * k * std::tanh(k * h));
  const float b[3] = {0.0f, 0.0f, -40.0f}, d[3] = {0.0f, 0.0f, 1.0f};
  const cfloat v[3] = {0.0f, 0.0f, 0.0f};
  answers("201\n");
  const double U = 1000.0;
  drag(30.0f, b, d, float(k), 0.0f, float(k), float(h), float(w), float(U * U), v, 1.0f, 1.0f, false);
  // VREL = U within 1E-6: F = U integral of u.
  const double sh = std::sinh(k * h);
  const double fx = U * w / sh * (std::sinh(k * (h - 10.0)) - std::sinh(k * (h - 40.0))) / k;
  const double fz = U * w / sh * (std::cosh(k * (h - 10.0)) - std::cosh(k * (h - 40.0))) / k;
  EXPECT_NEAR(F[0].real(), fx, 1e-4 * fx);
  EXPECT_NEAR(F[0].imag(), 0.0, 1e-4 * fx);
  EXPECT_NEAR(F[2].imag(), fz, 1e-4 * fz);
  EXPECT_NEAR(F[2].real(), 0.0, 1e-4 * fz);
  // Moment about the base: the integral of s u_x along the member.
  const double my = U * w / sh *
                    (30.0 * std::sinh(k * (h - 10.0)) / k - (std::cosh(k * (h - 10.0)) - std::cosh(k * (h - 40.0))) / (k * k));
  EXPECT_NEAR(M[1].real(), my, 1e-4 * my);
  EXPECT_NEAR(std::abs(M[0]) + std::abs(M[2]), 0.0, 1e-6 * my);
}

TEST_F(MemfrcDrag, OwnMotionInStillWaterAndEndTerms) {
  const float b[3] = {0.0f, 0.0f, -40.0f}, d[3] = {0.0f, 0.0f, 1.0f};
  const cfloat v[3] = {cfloat(0.0f, 3.0f), 0.0f, cfloat(0.0f, 4.0f)};
  answers("\n");
  drag(30.0f, b, d, 0.1f, 0.0f, 0.1f, 60.0f, 1.0f, 0.0f, v, 1.0f, 0.0f, true);
  const float vrel = std::sqrt(12.5f);
  EXPECT_NEAR(F[0].imag(), -30.0f * vrel * 3.0f, 1e-3);
  EXPECT_NEAR(F[2].imag(), -30.0f * vrel * 4.0f, 1e-3);
  // The moment of a uniform load about the base: (L^2/2) d x G.
  EXPECT_NEAR(M[1].imag(), -450.0f * vrel * 3.0f, 1e-2);
  EXPECT_NEAR(bot.imag(), -vrel * 4.0f, 1e-4);
  EXPECT_NEAR(top.imag(), -vrel * 4.0f, 1e-4);
}

}  // namespace

namespace {

// A member entering the water from above: the load runs from the crossing
// point to the top, with the member velocity moved there, and the dry lower
// end has no end term.
TEST_F(MemfrcDrag, DownwardMemberFromTheCrossingPoint) {
  const float b[3] = {0.0f, 0.0f, 5.0f}, d[3] = {0.6f, 0.0f, -0.8f};
  const cfloat v0[3] = {cfloat(0.0f, 0.5f), cfloat(0.2f, 0.0f), cfloat(0.0f, -0.3f)};
  const cfloat dphi(0.01f, 0.0f), dth(0.0f, 0.02f);
  const float w = 0.9f, U = 1000.0f;
  answers("\n");
  MEMFRC(20.0f, b, d, 0.1f, 0.0f, 0.1f, 60.0f, F, M, 6, 0, 0, U * U, v0, 1, dphi, dth, w, 5, 1.0f, 0.0f, pierce, cwp,
         true, bot, top);
  EXPECT_EQ(pierce, -1);
  const double s0 = 6.25, s1 = 20.0;
  const cd rot[3] = {cd(d[2]) * cd(dphi), -cd(dth), -cd(d[0]) * cd(dphi)};
  for (int j = 0; j < 3; ++j) {
    // -U times the integral of v(s) = v0 + i w s rot over [s0, s1].
    const cd want = -double(U) * (cd(v0[j]) * (s1 - s0) + I * double(w) * rot[j] * (s1 * s1 - s0 * s0) / 2.0);
    EXPECT_NEAR(std::abs(cd(F[j]) - want), 0.0, 1e-4 * std::abs(want) + 1e-3) << j;
  }
  EXPECT_EQ(bot, cfloat(0.0f));
  const cd vt[3] = {cd(v0[0]) + I * double(w) * s1 * rot[0], 0.0, cd(v0[2]) + I * double(w) * s1 * rot[2]};
  const cd ua = -(vt[0] * double(d[0]) + vt[2] * double(d[2]));
  EXPECT_NEAR(std::abs(cd(top) - double(U) * ua), 0.0, 1e-4 * std::abs(double(U) * ua));
}

}  // namespace

namespace {

// cosh(k(z+h))/cosh(kh) and sinh(k(z+h))/cosh(kh) for z <= 0, formed from
// exp(k z) and exp(-k(z+2h)) so that no depth or wave number overflows.
double cosh_ratio(double k, double z, double h) {
  return (std::exp(k * z) + std::exp(-k * (z + 2.0 * h))) / (1.0 + std::exp(-2.0 * k * h));
}
double tanh_kh(double k, double h) { return (1.0 - std::exp(-2.0 * k * h)) / (1.0 + std::exp(-2.0 * k * h)); }
double sinh_ratio(double k, double z, double h) {
  return (std::exp(k * z) - std::exp(-k * (z + 2.0 * h))) / (1.0 + std::exp(-2.0 * k * h));
}

// A column through the surface, 30 m below it, in 2,000 m of water, at kD of
// 1, 50 and 200 (the last a wave of 0.78 s on a TLP column: exp(kD) is far
// beyond single precision).  Over the wetted part, with the column along z
// from its base at -D:
//   F1 = i (kx/k) (tanh kh - sinh(k(h-D))/cosh kh),
//   F3 = -(1 - cosh(k(h-D))/cosh kh),
//   M2 = i kx (D tanh(kh)/k - 1/k^2 + cosh(k(h-D))/(k^2 cosh kh)),
// times the wave phase at the column; F3 plus the waterplane term is the
// bottom pressure cosh(k(h-D))/cosh kh.
TEST_F(Memfrc, ColumnIntegralsAgainstTheirClosedFormAtAnyDepthDecay) {
  const double D = 30.0, h = 2000.0, x = 28.0, y = -28.0, th = 30.0 * M_PI / 180.0;
  const float b[3] = {float(x), float(y), float(-D)}, d[3] = {0.0f, 0.0f, 1.0f};
  for (double kD : {1.0, 50.0, 200.0}) {
    SCOPED_TRACE(kD);
    const double k = kD / D, kx = k * std::cos(th), ky = k * std::sin(th);
    answers("\n");
    inertia(50.0f, b, d, float(kx), float(ky), float(k), float(h));
    EXPECT_EQ(pierce, 1);
    const cd ph = std::exp(-I * (kx * x + ky * y));
    const double bottom = cosh_ratio(k, -D, h);
    const cd f1 = I * (kx / k) * (tanh_kh(k, h) - sinh_ratio(k, -D, h)) * ph;
    const cd f3 = -(1.0 - bottom) * ph;
    const cd m2 = I * kx * (D * tanh_kh(k, h) / k - 1.0 / (k * k) + bottom / (k * k)) * ph;
    for (int j = 0; j < 3; ++j) {
      EXPECT_TRUE(std::isfinite(F[j].real()) && std::isfinite(F[j].imag()) && std::isfinite(M[j].real()) &&
                  std::isfinite(M[j].imag()))
          << j;
    }
    EXPECT_NEAR(std::abs(cd(F[0]) - f1), 0.0, 1e-5 * std::abs(f1));
    EXPECT_NEAR(std::abs(cd(F[2]) - f3), 0.0, 1e-5);
    EXPECT_NEAR(std::abs(cd(M[1]) - m2), 0.0, 1e-5 * std::abs(m2));
    EXPECT_NEAR(std::abs(cd(F[2]) + cd(cwp) - bottom * ph), 0.0, 1e-5);
  }
}

// Deep and inclined members in a wave whose decay over the member passes the
// exponent limit, against the quadrature of -grad(Phi) (depth 60 m keeps
// cosh(kh) within double precision): a pontoon 26 m down (k z = -173), a
// brace rising to the surface, one sinking from it (k L d3 of -130) and one
// sinking from 15 m down.
TEST_F(Memfrc, MembersBeyondTheExponentLimitIntegrateMinusGradPhi) {
  struct Case {
    double b[3], d[3], len, k, heading;
  };
  const Case cases[] = {
      {{-20.0, 28.0, -26.0}, {1.0, 0.0, 0.0}, 40.0, 6.67, 30.0},
      {{-10.0, 0.0, -30.0}, {0.6, 0.0, 0.8}, 37.5, 6.67, 200.0},
      {{0.0, 0.0, 5.0}, {0.6, 0.0, -0.8}, 30.0, 5.5, 75.0},
      // A brace sinking from 15 m to 30 m: the decay to its deep end (k z
      // from -69 to -138) passes the limit though neither the start nor the
      // change along it does.
      {{-20.0, 28.0, -15.0}, {0.6, 0.0, -0.8}, 18.75, 4.6, 30.0},
  };
  for (const Case& c : cases) {
    const float b[3] = {float(c.b[0]), float(c.b[1]), float(c.b[2])};
    const float d[3] = {float(c.d[0]), float(c.d[1]), float(c.d[2])};
    const double th = c.heading * M_PI / 180.0, h = 60.0;
    const double kx = c.k * std::cos(th), ky = c.k * std::sin(th);
    answers("\n");
    inertia(float(c.len), b, d, float(kx), float(ky), float(c.k), float(h));
    cd Fr[3], Mr[3];
    reference(c.b, c.d, c.len, kx, ky, c.k, h, Fr, Mr);
    double fs = 0.0, ms = 0.0;
    for (int j = 0; j < 3; ++j) {
      fs = std::max(fs, std::abs(Fr[j]));
      ms = std::max(ms, std::abs(Mr[j]));
    }
    for (int j = 0; j < 3; ++j) {
      EXPECT_NEAR(std::abs(cd(F[j]) - Fr[j]), 0.0, 1e-4 * fs + 1e-30) << "force " << j << " case " << c.b[2];
      EXPECT_NEAR(std::abs(cd(M[j]) - Mr[j]), 0.0, 1e-4 * ms + 1e-30) << "moment " << j << " case " << c.b[2];
    }
  }
}

// The drag quadrature's wave velocity on a column 30 m deep at kD = 200: the
// wave alone in a strong steady flow (VREL nearly constant), against the
// integral of the Airy velocity, U w cosh(k(z+h))/sinh(kh) horizontally.
TEST_F(MemfrcDrag, WaveVelocityBeyondTheExponentLimit) {
  const double D = 30.0, k = 200.0 / D, h = 2000.0, w = std::sqrt(9.8 * k), U = 1000.0;
  const float b[3] = {0.0f, 0.0f, float(-D)}, d[3] = {0.0f, 0.0f, 1.0f};
  const cfloat v[3] = {0.0f, 0.0f, 0.0f};
  answers("\n4001\n");  // the precision warning's pause, then the point count
  drag(50.0f, b, d, float(k), 0.0f, float(k), float(h), float(w), float(U * U), v, 1.0f, 1.0f, false);
  EXPECT_EQ(pierce, 1);
  const double coth = 1.0 / tanh_kh(k, h);
  const double fx = U * w * coth * (tanh_kh(k, h) - sinh_ratio(k, -D, h)) / k;
  const double fz = U * w * coth * (1.0 - cosh_ratio(k, -D, h)) / k;
  EXPECT_NEAR(F[0].real(), fx, 1e-4 * fx);
  EXPECT_NEAR(F[0].imag(), 0.0, 1e-4 * fx);
  EXPECT_NEAR(F[2].imag(), fz, 1e-4 * fz);
  EXPECT_NEAR(F[2].real(), 0.0, 1e-4 * fz);
}

}  // namespace
