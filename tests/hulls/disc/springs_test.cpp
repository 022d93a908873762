// The mooring-line springs of the disc buoy through a recording line solver:
// the fairlead excursions of rigid-body motions, the excursion sent along the
// line or the constant-tension normal, excluded lines, and springs and
// damping against the taut-line stiffness T/r and the quadrature tension.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

#include "disc_fixture.h"
#include "hulls/disc/disc_springs.h"
#include "support/console_fixture.h"

namespace {

using cf = std::complex<float>;
constexpr float kHalfPi = 1.5707964f;

struct Call {
  int line;
  float w, diamfc, tfac;
  cf cafld, cabot;
};
std::vector<Call> g_calls;
cf g_tension{0.0f, 0.0f};

cf recording(int l, float w, float diamfc, float tfac, const float*) {
  g_calls.push_back({l, w, diamfc, tfac, catcom().CAFLD, catcom().CABOT});
  return g_tension;
}

struct Out {
  float spr[6], dmp[6];
  cf net[6];
};
// Amplitudes in the order surge, sway, heave, roll, pitch, yaw.
Out run(std::initializer_list<float> a, float w = 0.8f) {
  std::vector<float> v(a);
  Out o;
  DYNSPR(v[0], v[1], v[2], v[3], v[4], v[5], w, LINCOM.RANCK, o.spr[0], o.spr[1], o.spr[2], o.spr[3], o.spr[4],
         o.spr[5], o.dmp[0], o.dmp[1], o.dmp[2], o.dmp[3], o.dmp[4], o.dmp[5], o.net[0], o.net[1], o.net[2], o.net[3],
         o.net[4], o.net[5]);
  return o;
}

class DiscSprings : public qtest::ConsoleTest {
 protected:
  void SetUp() override {
    qtest::ConsoleTest::SetUp();
    disctest::buoy_case();
    g_calls.clear();
    g_tension = cf(0.0f, 0.0f);
    old_ = hulls::set_disc_line_tension(&recording);
  }
  void TearDown() override {
    hulls::set_disc_line_tension(old_);
    qtest::ConsoleTest::TearDown();
  }
  // Three lines leaving at 45 degrees below the horizontal, in three plan
  // directions, fairleads at different heights (the keel at 0, draft 2 m).
  void three_lines() {
    disctest::simple_line(1, 5.0f, 0.0f, 3.0f, 0.0f, 300.0f, -0.7853982f, 100.0f);
    disctest::simple_line(2, -2.0f, 4.0f, 1.0f, 120.0f, 300.0f, -0.7853982f, 100.0f);
    disctest::simple_line(3, -2.0f, -4.0f, 0.5f, 240.0f, 300.0f, -0.7853982f, 100.0f);
  }
  // Fairlead vector (height from the waterline) and line direction of line l.
  static void geometry(int l, float p[3], float u[3]) {
    const TPCM& t = tpcm();
    p[0] = t.RFLD[l - 1][0];
    p[1] = t.RFLD[l - 1][1];
    p[2] = t.RFLD[l - 1][2] - t.DRAFT();
    const float th = LINCOM.TOPANG[l - 1][0][0] + kHalfPi;
    const float ph = LINCOM.ANGDPP[l - 1] / 57.29578f;
    u[0] = std::sin(th) * std::cos(ph);
    u[1] = std::sin(th) * std::sin(ph);
    u[2] = std::cos(th);
  }
  hulls::DiscLineTension old_ = nullptr;
};

TEST_F(DiscSprings, RigidBodyMotionsMoveTheFairleads) {
  three_lines();
  const float a = 0.3f;
  struct Case {
    int slot;
    // Expected fairlead excursion for the fairlead p.
    void (*excursion)(const float* p, float a, float* d);
  };
  const Case cases[] = {
      {2, [](const float*, float a, float* d) { d[0] = 0, d[1] = 0, d[2] = a; }},                 // heave
      {3, [](const float* p, float a, float* d) { d[0] = 0, d[1] = -a * p[2], d[2] = a * p[1]; }},  // roll
      {4, [](const float* p, float a, float* d) { d[0] = a * p[2], d[1] = 0, d[2] = -a * p[0]; }},  // pitch
      {5, [](const float* p, float a, float* d) { d[0] = -a * p[1], d[1] = a * p[0], d[2] = 0; }},  // yaw
      {0, [](const float*, float a, float* d) { d[0] = a, d[1] = 0, d[2] = 0; }},                 // surge
  };
  for (const Case& c : cases) {
    g_calls.clear();
    float amp[6] = {};
    amp[c.slot] = a;
    run({amp[0], amp[1], amp[2], amp[3], amp[4], amp[5]});
    ASSERT_EQ(g_calls.size(), 3u);
    for (int l = 1; l <= 3; ++l) {
      float p[3], u[3], d[3];
      geometry(l, p, u);
      c.excursion(p, a, d);
      const Call& k = g_calls[l - 1];
      EXPECT_EQ(k.line, l);
      EXPECT_NEAR(k.cafld.real(), -(d[0] * u[0] + d[1] * u[1] + d[2] * u[2]), 1e-5f) << c.slot << " " << l;
      EXPECT_EQ(k.cafld.imag(), 0.0f);
      EXPECT_EQ(k.cabot, cf(0.0f, 0.0f));
      EXPECT_EQ(k.diamfc, 0.001f);
      EXPECT_NEAR(k.tfac, 100.0f / 9.8f, 1e-4f);
      EXPECT_EQ(k.w, 0.8f);
    }
  }
}

TEST_F(DiscSprings, ConstantTensionSurfaceTakesTheNormal) {
  disctest::simple_line(1, 5.0f, 0.0f, 2.0f, 0.0f, 300.0f, -0.7853982f, 100.0f);
  tpcm().TENSRF = 1;
  tpcm().NUNTS = 0;
  catcom().DTFDZF[0] = 1.0f;  // normal at 3 pi / 4 from +z: (0.7071, 0, -0.7071)
  run({0.0f, 0.0f, 0.5f, 0.0f, 0.0f, 0.0f});
  ASSERT_EQ(g_calls.size(), 1u);
  EXPECT_NEAR(g_calls[0].cafld.real(), 0.5f * 0.70710678f, 1e-6f);
  EXPECT_EQ(g_calls[0].diamfc, 0.0833f);
}

TEST_F(DiscSprings, ExcludedLinesNoLinesAndZeroAmplitudes) {
  three_lines();
  g_tension = cf(7.0f, 3.0f);
  LINCOM.LINEID[1] += 1024;
  Out o = run({0, 0, 0, 0, 0, 0});
  ASSERT_EQ(g_calls.size(), 2u);  // the lines are still evaluated
  EXPECT_EQ(g_calls[0].line, 1);
  EXPECT_EQ(g_calls[1].line, 3);
  for (int s = 0; s < 6; ++s) {
    EXPECT_EQ(o.spr[s], 0.0f);
    EXPECT_EQ(o.dmp[s], 0.0f);
    EXPECT_EQ(o.net[s], cf(0.0f, 0.0f));
  }
  g_calls.clear();
  tpcm().NLIN = 0;
  o = run({1, 1, 1, 0.1f, 0.1f, 0.1f});
  EXPECT_TRUE(g_calls.empty());
  for (int s = 0; s < 6; ++s) EXPECT_EQ(o.spr[s], 0.0f);
}

// A horizontal line along +x from its fairlead at the waterline: a sway b
// swings it about the anchor, a lateral force T b / r (a taut string).
TEST_F(DiscSprings, TautLineLateralStiffness) {
  disctest::simple_line(1, 5.0f, 0.0f, 2.0f, 0.0f, 250.0f, 0.0f, 100.0f);
  const Out o = run({0.0f, 0.4f, 0.0f, 0.0f, 0.0f, 0.0f});
  EXPECT_NEAR(o.spr[1], 100.0f / 250.0f, 1e-5f);
  EXPECT_EQ(o.dmp[1], 0.0f);
  EXPECT_NEAR(std::abs(o.net[1]), 100.0f / 250.0f * 0.4f, 1e-5f);
  EXPECT_EQ(o.spr[0], 0.0f);  // no amplitude, no output
}

TEST_F(DiscSprings, InPhaseTensionIsSpringQuadratureIsDamping) {
  disctest::simple_line(1, 5.0f, 0.0f, 2.0f, 0.0f, 250.0f, 0.0f, 100.0f);
  disctest::simple_line(2, -5.0f, 0.0f, 2.0f, 180.0f, 250.0f, 0.0f, 100.0f);
  const float a = 0.5f, w = 0.8f;
  g_tension = cf(30.0f, 0.0f);
  Out o = run({a, 0, 0, 0, 0, 0}, w);
  EXPECT_NEAR(o.spr[0], 2.0f * 30.0f / a, 1e-3f);  // both lines count in absolute value
  EXPECT_EQ(o.dmp[0], 0.0f);
  EXPECT_NEAR(std::abs(o.net[0]), 0.0f, 1e-3f);  // while the net force cancels
  g_tension = cf(0.0f, -12.0f);
  o = run({a, 0, 0, 0, 0, 0}, w);
  EXPECT_NEAR(o.dmp[0], 2.0f * 12.0f / (a * w), 1e-3f);
  EXPECT_NEAR(o.spr[0], 0.0f, 1e-3f);
}

// A line whose end-tension derivatives describe one consistent change of the
// tension vector (dT = sin(theta) dH + cos(theta) dV) and whose dynamic
// tension is that quasi-static dT: the force on the buoy is the change of the
// tension vector, dH along the line's plan direction and dV upwards, on both
// sides of the near-horizontal threshold.
TEST_F(DiscSprings, ForceIsTheChangeOfTheTensionVector) {
  for (float theta : {2.0f, kHalfPi + 0.01f, 1.0f}) {
    const float st = std::sin(theta), ct = std::cos(theta), a = 0.2f;
    disctest::simple_line(1, 5.0f, 0.0f, 2.0f, 0.0f, 300.0f, theta - kHalfPi, 100.0f);
    CatcomRecord& k = catcom();
    // Heave a: dH = 0.3 a, dV = 0.5 dH + 2 a = 2.15 a.
    k.DXSDH[0][0] = 1.0f;
    k.DXSDZF[0][0] = -0.3f;
    k.DTZFDH[0] = 0.5f;
    k.DTZFDZ[0] = 2.0f;
    k.DTFDZF[0] = 0.3f * st + 2.15f * ct;
    k.DTFDXF[0] = 0.0f;
    g_tension = cf(k.DTFDZF[0] * a, 0.0f);
    Out o = run({0, 0, a, 0, 0, 0});
    EXPECT_NEAR(o.net[2].real(), 2.15f * a, 1e-4f) << theta;
    EXPECT_NEAR(o.spr[2], 2.15f, 5e-4f) << theta;
    // Surge a along the line's plan direction: q = -a, dH = -2 a, dV = -a.
    k.DXSDH[0][0] = 0.5f;
    k.DXSDZF[0][0] = 0.0f;
    k.DTZFDH[0] = 0.5f;
    k.DTZFDZ[0] = 0.0f;
    k.DTFDXF[0] = 2.0f * st + ct;
    k.DTFDZF[0] = 0.0f;
    g_tension = cf(-k.DTFDXF[0] * a, 0.0f);
    o = run({a, 0, 0, 0, 0, 0});
    EXPECT_NEAR(o.net[0].real(), -2.0f * a, 1e-4f) << theta;
    EXPECT_NEAR(o.spr[0], 2.0f, 5e-4f) << theta;
  }
}

// A horizontal taut line along +x, fairlead at (5, 0, h) from the waterline,
// anchor 300 further on: a roll a moves the fairlead sideways by -h a, the
// line swings about its anchor and the moment is -T h^2 a / r; a yaw a turns
// the line by -5 a / r about the anchor and by -a against the buoy's axes.
TEST_F(DiscSprings, TautLineRollAndYawMoments) {
  const float t0 = 100.0f, r = 300.0f, h = 1.5f, a = 0.01f;
  disctest::simple_line(1, 5.0f, 0.0f, 2.0f + h, 0.0f, r, 0.0f, t0);
  Out o = run({0, 0, 0, a, 0, 0});
  EXPECT_NEAR(o.net[3].real(), -t0 * h * h * a / r, 1e-6f);
  EXPECT_NEAR(o.spr[3], t0 * h * h / r, 1e-4f);
  o = run({0, 0, 0, 0, 0, a});
  EXPECT_NEAR(o.net[5].real(), -5.0f * t0 * a * (5.0f / r + 1.0f), 1e-4f);
  EXPECT_NEAR(o.spr[5], 5.0f * t0 * (5.0f / r + 1.0f), 1e-2f);
}

}  // namespace
