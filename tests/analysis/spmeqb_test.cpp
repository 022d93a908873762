#include "analysis/spmeqb.h"

#include <gtest/gtest.h>

#include <cmath>

#include "analysis/eqfind.h"
#include "analysis/equilibrium.h"
#include "linestatics/spring.h"
#include "mooring_fixture.h"
#include "session/case_record.h"
#include "sysutl/stop.h"
#include "sysutl/units.h"
#include "vexnal/angles.h"

namespace {

// Environment doubles: constant force (vessel axes) and the yaw moment
// A sin(n (theta0 - theta)).
struct SpmeqbEnv {
  float fx = 0, fy = 0, A = 0, theta0 = 0, n = 1;
};
SpmeqbEnv g_spmeqb_env;
void spmeqb_env_force(float& fx, float& fy, float) {
  fx = g_spmeqb_env.fx;
  fy = g_spmeqb_env.fy;
}
float spmeqb_env_moment(float th) { return g_spmeqb_env.A * std::sin(g_spmeqb_env.n * (g_spmeqb_env.theta0 - th)); }

class SpmeqbTest : public mt::MooringTest {
 protected:
  void SetUp() override {
    s0 = 400;
    MooringTest::SetUp();
    reset_local2();
    reset_local();
    g_spmeqb_env = SpmeqbEnv{};
    old_env_ = eqenv::bind({&spmeqb_env_force, &spmeqb_env_moment, nullptr});
    old_yaw_ = linestatics::bind_yaw_moment(&spmeqb_env_moment);
    TPCM& t = tpcm();
    t.SHORTY = 500.0f;
    t.LSPM() = 1;
    // Four lines from one point (the single point at the centre).
    spring_table();
    for (int l = 1; l <= 4; ++l) line(l, 0.0, 0.0, (l - 1) * 90.0, s0);
    local2() = {1, 4};
  }
  void TearDown() override {
    eqenv::bind(old_env_);
    linestatics::bind_yaw_moment(old_yaw_);
    MooringTest::TearDown();
  }
  // Root of 2 k x + 2 H(s) x / s = F, s = sqrt(s0^2 + x^2), by bisection.
  double offset_for(double F) const {
    double lo = 0, hi = F / (2 * k);
    for (int i = 0; i < 200; ++i) {
      const double x = 0.5 * (lo + hi);
      const double s = std::sqrt(s0 * s0 + x * x);
      (2 * k * x + 2 * H(s) * x / s < F ? lo : hi) = x;
    }
    return 0.5 * (lo + hi);
  }
  eqenv::Environment old_env_{};
  linestatics::YawMoment old_yaw_ = nullptr;
};

TEST_F(SpmeqbTest, WeathervanesToTheStableRootAndFindsTheOffsetThere) {
  for (int neweql : {0, 1}) {
    SCOPED_TRACE(neweql);
    reset_equilibrium();
    tpcm().NEWEQL = neweql;
    g_spmeqb_env.A = 1000.0f;
    g_spmeqb_env.theta0 = 1.0f;
    g_spmeqb_env.fx = 100.0f;
    SPMEQB(true, 100.0f);
    const EquilbRecord& e = equilb();
    // Two roots: theta0 (stable) and theta0 + pi (unstable).
    ASSERT_GE(e.ISTAB, 1);
    EXPECT_NEAR(e.VESANG, 1.0f, 1e-5f);
    EXPECT_EQ(e.LSTABL[e.ISTAB - 1], 1);
    int stable = 0, found = 0;
    for (int i = 0; i < 30; ++i) {
      if (e.TANGLE[i] != 0.0f) ++found;
      stable += e.LSTABL[i];
    }
    EXPECT_EQ(found, 2);
    EXPECT_EQ(stable, 1);
    // The total force points along the bow: global direction = heading.
    EXPECT_NEAR(e.SLMANG[e.ISTAB - 1], 1.0f, 1e-5f);
    const double x = offset_for(100.0);
    EXPECT_NEAR(e.XCGVAR, x * std::cos(1.0), 2e-3);
    EXPECT_NEAR(e.YCGVAR, x * std::sin(1.0), 2e-3);
    EXPECT_EQ(e.TRTNGL, e.VESANG);  // lines from one point: the turret follows the hull
  }
}

TEST_F(SpmeqbTest, FreeTurretStaysAtItsReferenceUnderASymmetricPull) {
  // Fairleads on a turret of radius a, free to turn: a pull along a line axis
  // leaves the turret torque zero at the reference angle, and the offset is
  // the closed-form one of the four-line spread.
  for (int l = 1; l <= 4; ++l) {
    const double th = (l - 1) * mt::kPi / 2;
    line(l, a * std::cos(th), a * std::sin(th), (l - 1) * 90.0, s0);
  }
  tpcm().LOCK_TRT = 0;
  EquilbRecord& e = equilb();
  e.TRTNG0 = 0.0f;
  e.TRTNGL = 0.2f;  // the search starts away from the root
  g_spmeqb_env.A = 1000.0f;
  g_spmeqb_env.theta0 = 0.0f;
  g_spmeqb_env.fx = 100.0f;
  SPMEQB(true, 100.0f);
  EXPECT_NEAR(e.VESANG, 0.0f, 1e-5f);
  EXPECT_NEAR(e.TRTNGL, 0.0f, 1e-4f);
  EXPECT_NEAR(e.XCGVAR, offset_for(100.0), 2e-3);
  EXPECT_NEAR(e.YCGVAR, 0.0, 2e-3);
}

TEST_F(SpmeqbTest, AlternateEquilibriumPrefersAnotherStableHeading) {
  // sin(2 (theta0 - theta)): stable roots at theta0 and theta0 + pi.
  tpcm().NEWEQL = 0;
  g_spmeqb_env.A = 1000.0f;
  g_spmeqb_env.theta0 = 0.3f;
  g_spmeqb_env.n = 2.0f;
  float heading = 0.0f;
  float energy[30] = {}, tangle[30] = {}, slmang[30] = {};
  std::int32_t lstabl[30] = {};
  std::int32_t istab = 0;
  PNTEQB(heading, energy, tangle, lstabl, istab, slmang, 6, 0);
  const float first = heading;
  EXPECT_EQ(lstabl[istab - 1], 1);
  PNTEQB(heading, energy, tangle, lstabl, istab, slmang, 6, 1);
  EXPECT_EQ(lstabl[istab - 1], 1);
  EXPECT_NEAR(std::fabs(ANGSYM(heading - first)), 3.14159265f, 1e-4f);
}

TEST_F(SpmeqbTest, RootFoundAgainAtTheEndOfTheTurnIsDropped) {
  // A stable root just above -0.5 rad lies in the first bracket and again, a
  // turn on, in the last one.  The copy is not a candidate: the alternate
  // search finds no other stable heading and the first one stays chosen.
  g_spmeqb_env.A = 1000.0f;
  g_spmeqb_env.theta0 = -0.49995f;
  for (int neweql : {0, 1}) {
    SCOPED_TRACE(neweql);
    float heading = 0.0f;
    float energy[30] = {}, tangle[30] = {}, slmang[30] = {};
    std::int32_t lstabl[30] = {};
    std::int32_t istab = 0;
    PNTEQB(heading, energy, tangle, lstabl, istab, slmang, 6, neweql);
    EXPECT_NEAR(tangle[2], -0.49995f, 1e-4f);  // the scan met it again
    EXPECT_EQ(istab, 1);
    EXPECT_NEAR(heading, -0.49995f, 1e-5f);
  }
}

TEST_F(SpmeqbTest, ThirtyHeadingsPassAndLaterEmptyBracketsDoNotStop) {
  // sin(15 (theta0 - theta)) with theta0 = -0.4: 30 roots within the turn,
  // the last at 5.67 rad, followed by brackets without a root.
  g_spmeqb_env.A = 1000.0f;
  g_spmeqb_env.theta0 = -0.4f;
  g_spmeqb_env.n = 15.0f;
  float heading = 0.0f;
  float energy[30] = {}, tangle[30] = {}, slmang[30] = {};
  std::int32_t lstabl[30] = {};
  std::int32_t istab = 0;
  EXPECT_NO_THROW(PNTEQB(heading, energy, tangle, lstabl, istab, slmang, 6, 0));
  int stable = 0;
  for (int i = 0; i < 30; ++i) stable += lstabl[i];
  EXPECT_EQ(stable, 15);
  EXPECT_EQ(lstabl[istab - 1], 1);
}

TEST_F(SpmeqbTest, AThirtyFirstHeadingStopsTheRun) {
  g_spmeqb_env.A = 1000.0f;
  g_spmeqb_env.theta0 = -0.4f;
  g_spmeqb_env.n = 16.0f;  // 32 roots in the turn
  float heading = 0.0f;
  float energy[30] = {}, tangle[30] = {}, slmang[30] = {};
  std::int32_t lstabl[30] = {};
  std::int32_t istab = 0;
  try {
    PNTEQB(heading, energy, tangle, lstabl, istab, slmang, 41, 0);
    FAIL() << "no stop";
  } catch (const qio::ProgramStop& s) {
    EXPECT_EQ(s.status, qio::kExitError);
  }
}

TEST_F(SpmeqbTest, NoHeadingStopsTheRun) {
  // A moment that never changes sign: 1 + 0.5 sin(theta).
  eqenv::bind({&spmeqb_env_force, [](float th) { return 1.0f + 0.5f * std::sin(th); }, nullptr});
  float heading = 0.0f;
  float energy[30] = {}, tangle[30] = {}, slmang[30] = {};
  std::int32_t lstabl[30] = {};
  std::int32_t istab = 0;
  try {
    PNTEQB(heading, energy, tangle, lstabl, istab, slmang, 41, 0);
    FAIL() << "no stop";
  } catch (const qio::ProgramStop& s) {
    EXPECT_EQ(s.status, qio::kExitError);
  }
}

TEST_F(SpmeqbTest, QuiescentCallKeepsTheHeading) {
  equilb().VESANG = 7.0f;  // beyond a turn: returned reduced
  SPMEQB(false, 100.0f);
  EXPECT_NEAR(equilb().VESANG, ANGSYM(7.0f), 1e-6f);
  EXPECT_NEAR(equilb().XCGVAR, 0.0f, 1e-3f);
  EXPECT_NEAR(equilb().YCGVAR, 0.0f, 1e-3f);
}

}  // namespace

namespace {

int g_spmeqb_flips = 0;
void spmeqb_flipping_force(float& fx, float& fy, float) {
  fx = (g_spmeqb_flips++ % 2 == 0) ? 100.0f : -100.0f;
  fy = 0.0f;
}

TEST_F(SpmeqbTest, AfterTwoHundredIterationsTheMenuAcceptsTheMeanOfTheIterates) {
  // The force flips sign at every evaluation: the iterates swing between
  // +x and -x of the closed-form offset and never settle.
  g_spmeqb_env.A = 1000.0f;
  g_spmeqb_env.theta0 = 0.0f;
  eqenv::bind({&spmeqb_flipping_force, &spmeqb_env_moment, nullptr});
  g_spmeqb_flips = 0;
  answers("\n99\n");
  EXPECT_EQ(stop_status([] { SPMEQB(true, 100.0f); }), -1);
  const std::string menu =
      "\n ++> Iteration failure in mean position determination;\n\n"
      " Enter 99 to continue with current best estimate OR...\n";
  const std::string s = screen();
  const std::size_t first = s.find(menu);
  ASSERT_NE(first, std::string::npos);
  EXPECT_NE(s.find(menu, first + 1), std::string::npos);
  EXPECT_NEAR(equilb().XCGVAR, 0.0, 0.05);  // the mean, not a swing end near +-4.94
  EXPECT_NEAR(equilb().YCGVAR, 0.0, 0.05);

  // Server mode: the question stops the run.
  ASSERT_EQ(qio::open_unit(41, qio::kDiagnosticsFile, qio::Form::Text, qio::Mode::Write), 0);
  tpcm().EDUNIT = 41;
  EXPECT_EQ(stop_status([] { SPMEQB(true, 100.0f); }), qio::kExitError);
}

}  // namespace
