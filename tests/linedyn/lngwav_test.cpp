// Axial elastic wave along a line of elastic rods held at the anchor end.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>

#include "linedyn/lngwav.h"
#include "linedyn_fixture.h"

namespace {

using C = std::complex<float>;
using ldt::LineDynTest;

struct Rod {
  float k, mu, L;
};

class WaveTest : public LineDynTest {
 protected:
  // Line type 1 from rods (fairlead first): wave numbers, compliances, lengths.
  void rods(std::initializer_list<Rod> list) {
    TPCM& c = tpcm();
    int e = 0;
    for (const Rod& r : list) {
      LINCOM.WAVEK[e] = r.k;
      c.ALPHA[0][e][0] = r.mu;
      c.SLEN[0][e] = r.L;
      ++e;
    }
    c.NELEM[0] = e;
  }
  void run(C cyelas, int getnode = 1) {
    LNGWAV(0.5f, cycat, cyelas, 2.0f, 3.0f, 0.4f, sig, 100.0f, top, bot, 0, 6, 1, tpcm().SLEN[0], tpcm().ALPHA[0],
           tpcm().NELEM[0], nodes, getnode);
  }
  C cycat{0.2f, 0.1f};
  float sig = 0.0f;
  C top, bot;
  C nodes[26] = {};
};

// Independent transfer: rods listed from the fairlead; displacement 0 at the
// anchor, 1 at the top; returns the tensions at every node (node 1 first).
std::vector<std::complex<double>> transfer(const std::vector<Rod>& r) {
  const int n = static_cast<int>(r.size());
  // Bottom-up state (u, N) for unit N' at the anchor; then scale.
  std::vector<double> u(n + 1), N(n + 1);
  u[n] = 0.0;
  N[n] = 1.0;
  for (int e = n - 1; e >= 0; --e) {
    const double k = r[e].k, ea = 1.0 / r[e].mu, ph = k * r[e].L;
    // u(s) = u0 cos + N0/(EA k) sin;  N(s) = -EA k u0 sin + N0 cos
    u[e] = u[e + 1] * std::cos(ph) + N[e + 1] / (ea * k) * std::sin(ph);
    N[e] = -ea * k * u[e + 1] * std::sin(ph) + N[e + 1] * std::cos(ph);
  }
  std::vector<std::complex<double>> t(n + 1);
  for (int j = 0; j <= n; ++j) t[j] = N[j] / u[0];
  return t;
}

TEST_F(WaveTest, OneRodTendsToItsStaticStiffness) {
  rods({{1.0e-4f, 1.0e-5f, 300.0f}});
  run({1.0f, 0.0f});
  EXPECT_NEAR(top.real(), 10.0 / std::tan(0.03), 1e-3);
  EXPECT_NEAR(top.real(), 333.23, 0.01);
  EXPECT_NEAR(top.real(), 1.0e5 / 300.0, 0.2);  // EA/L
  EXPECT_NEAR(bot.real(), 10.0 / std::sin(0.03), 1e-3);
  EXPECT_EQ(nodes[0], top);
  EXPECT_EQ(nodes[1], bot);
}

TEST_F(WaveTest, TwoEqualRodsBehaveAsOne) {
  rods({{2.0e-3f, 1.0e-5f, 100.0f}, {2.0e-3f, 1.0e-5f, 150.0f}});
  run({1.0f, 0.5f});
  EXPECT_NEAR(std::abs(top - bot * std::cos(2.0e-3f * 250.0f)), 0.0, 1e-3 * std::abs(top));
  EXPECT_NEAR(std::abs(nodes[1] - bot * std::cos(2.0e-3f * 150.0f)), 0.0, 1e-3 * std::abs(top));
  // Top tension of a rod of 250: (EA k) cot(k L) for the imposed stretch.
  const double ref = 1.0e5 * 2.0e-3 / std::tan(0.5);
  EXPECT_NEAR(std::abs(top), ref * std::abs(C(1.0f, 0.5f)), 1e-4 * ref);
}

TEST_F(WaveTest, TwoDifferentRodsMatchTheTransferMatrix) {
  const std::vector<Rod> r = {{2.0e-3f, 1.0e-5f, 100.0f}, {1.0e-3f, 4.0e-5f, 200.0f}};
  rods({r[0], r[1]});
  run({1.0f, 0.0f});
  const auto t = transfer(r);
  EXPECT_NEAR(top.real(), t[0].real(), 1e-4 * std::abs(t[0]));
  EXPECT_NEAR(bot.real(), t[2].real(), 1e-4 * std::abs(t[2]));
  EXPECT_NEAR(nodes[1].real(), t[1].real(), 1e-4 * std::abs(t[1]));
  EXPECT_NEAR(top.real(), 73.588, 0.01);
  EXPECT_NEAR(bot.real(), 114.130, 0.02);
}

TEST_F(WaveTest, WithoutWavesTheCatenaryForceActsEverywhere) {
  rods({{0.0f, 1.0e-5f, 100.0f}, {0.0f, 1.0e-5f, 100.0f}});
  catcom().KCTAN = 40.0f;
  sig = 5.0f;
  for (auto& n : nodes) n = C(9, 9);
  run({1.0f, 0.0f});
  const C expect = cycat * C(40.0f + 5.0f * std::abs(cycat) - 0.25f * 2.0f, 3.0f * 0.5f * 0.4f);
  EXPECT_NEAR(std::abs(top - expect), 0.0, 1e-5);
  EXPECT_EQ(bot, top);
  for (int n = 0; n < 3; ++n) EXPECT_EQ(nodes[n], top);
  EXPECT_EQ(nodes[3], C(9, 9));
}

TEST_F(WaveTest, NodesAboveAndBelowTheWaveCarryingElements) {
  // Only the anchor-end rod carries a wave: every node above gets the top.
  rods({{0.0f, 1.0e-5f, 100.0f}, {0.0f, 1.0e-5f, 100.0f}, {1.0e-3f, 1.0e-5f, 100.0f}});
  run({1.0f, 0.0f});
  EXPECT_NEAR(top.real(), 100.0 / std::tan(0.1), 1e-2);
  EXPECT_EQ(nodes[0], top);
  EXPECT_EQ(nodes[1], top);
  EXPECT_EQ(nodes[2], top);
  EXPECT_EQ(nodes[3], bot);
  // Only the top rod carries a wave: the nodes below it get its bottom tension.
  rods({{1.0e-3f, 1.0e-5f, 100.0f}, {0.0f, 1.0e-5f, 100.0f}, {0.0f, 1.0e-5f, 100.0f}});
  run({1.0f, 0.0f});
  EXPECT_NEAR(bot.real(), 100.0 / std::sin(0.1), 1e-2);
  EXPECT_EQ(nodes[1], bot);
  EXPECT_EQ(nodes[2], bot);
  EXPECT_EQ(nodes[3], bot);
  // No node output asked: the array is left alone.
  for (auto& n : nodes) n = C(9, 9);
  run({1.0f, 0.0f}, 0);
  EXPECT_EQ(nodes[0], C(9, 9));
}

TEST_F(WaveTest, DisplacementNodeAtTheTopStaysFinite) {
  // k L = pi: the top displacement factor vanishes (to rounding) and the
  // tension becomes very large but finite.
  rods({{static_cast<float>(M_PI) / 100.0f, 1.0e-5f, 100.0f}});
  run({1.0f, 0.0f});
  EXPECT_TRUE(std::isfinite(top.real()));
  EXPECT_TRUE(std::isfinite(bot.real()));
  EXPECT_GT(std::abs(bot), 1.0e6f);
}

}  // namespace
