#include "analysis/eqfind.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "analysis/equilibrium.h"
#include "analysis/turret_torque.h"
#include "linestatics/line_tables.h"
#include "linestatics/spring.h"
#include "mooring_fixture.h"
#include "session/case_record.h"
#include "sysutl/stop.h"
#include "vessel/wave_grid.h"
#include "vexnal/random.h"

namespace {

// The environment doubles: a constant force (vessel axes) and a moment
// A sin(theta0 - theta).
struct Env {
  float fx = 0, fy = 0, A = 0, theta0 = 0;
};
Env g_env;
void env_force(float& fx, float& fy, float) {
  fx = g_env.fx;
  fy = g_env.fy;
}
float env_moment(float th) { return g_env.A * std::sin(g_env.theta0 - th); }

class EqfindTest : public mt::MooringTest {
 protected:
  void SetUp() override {
    s0 = 400;
    MooringTest::SetUp();
    reset_local2();
    reset_local();
    vexnal::reset_random();
    g_env = Env{};
    old_env_ = eqenv::bind({&env_force, &env_moment});
    old_yaw_ = linestatics::bind_yaw_moment(&env_moment);
    TPCM& t = tpcm();
    t.SHORTY = 500.0f;
    t.SIMTYP = 1;
  }
  void TearDown() override {
    eqenv::bind(old_env_);
    linestatics::bind_yaw_moment(old_yaw_);
    MooringTest::TearDown();
  }
  // Four lines at vessel angles turn + 0, 90, 180, 270 degrees, the vessel at
  // its reference heading VESAN0 (the departure angles are global).
  void spread_at(double turn_deg) {
    spring_table();
    const double head_deg = tpcm().VESAN0() * 180.0 / mt::kPi;
    for (int l = 1; l <= 4; ++l) {
      const double th = (l - 1) * 90.0 + turn_deg;
      line(l, a * std::cos(th * mt::kPi / 180.0), a * std::sin(th * mt::kPi / 180.0), th + head_deg, s0);
    }
    local2() = {1, 4};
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

TEST_F(EqfindTest, ZeroLoadStaysAtTheOriginWithTheReferenceHeading) {
  tpcm().VESAN0() = 0.3f;
  spread_at(0);
  EQFIND(false, 100.0f, false);
  const EquilbRecord& e = equilb();
  EXPECT_NEAR(e.XCGVAR, 0.0f, 1e-3f);
  EXPECT_NEAR(e.YCGVAR, 0.0f, 1e-3f);
  EXPECT_NEAR(e.VESANG, 0.3f, 1e-4f);
  EXPECT_EQ(e.ZCGVAR, 0.0f);
  EXPECT_EQ(e.FXENV, 0.0f);
}

TEST_F(EqfindTest, ConstantForceGivesTheClosedFormOffset) {
  const double x = offset_for(100.0);
  EXPECT_NEAR(x, 4.9379, 1e-4);
  for (double turn : {0.0, 45.0}) {
    SCOPED_TRACE(turn);
    reset_equilibrium();
    spread_at(turn);
    g_env.fx = 100.0f;
    EQFIND(true, 100.0f, false);
    const EquilbRecord& e = equilb();
    EXPECT_NEAR(e.XCGVAR, x, 2e-3);
    EXPECT_NEAR(e.YCGVAR, 0.0, 2e-3);
    EXPECT_NEAR(e.VESANG, 0.0, 1e-4);
    EXPECT_EQ(e.FXENV, 0.0f);  // the search leaves the totals to its caller
  }
}

TEST_F(EqfindTest, ForceAcrossTheBowAtAHeading) {
  // Heading 90 degrees: a vessel-axes force along x pushes along global y.
  tpcm().VESAN0() = static_cast<float>(mt::kPi / 2);
  spread_at(0);
  g_env.fx = 100.0f;
  EQFIND(true, 100.0f, false);
  const EquilbRecord& e = equilb();
  EXPECT_NEAR(e.XCGVAR, 0.0, 2e-3);
  EXPECT_NEAR(e.YCGVAR, offset_for(100.0), 2e-3);
  EXPECT_NEAR(e.VESANG, mt::kPi / 2, 1e-4);
}

TEST_F(EqfindTest, EnvironmentalYawMomentTurnsToTheStableHeading) {
  // The spread's own yaw stiffness plus a moment A sin(theta0 - theta): the
  // stable heading lies between 0 and theta0; balance by bisection on the
  // mooring moment of a pure turn about the centre.
  spread_at(0);
  g_env.A = 2000.0f;
  g_env.theta0 = 0.5f;
  EQFIND(true, 100.0f, false);
  const EquilbRecord& e = equilb();
  // Mooring moment of a turn by psi: 4 H(s) a sin(psi) * a/s... evaluated
  // from the geometry of each fairlead.
  auto mooring_moment = [&](double psi) {
    double m = 0;
    for (int l = 0; l < 4; ++l) {
      const double th = l * mt::kPi / 2;
      const double fx = a * std::cos(th + psi), fy = a * std::sin(th + psi);
      const double ax = (a + s0) * std::cos(th), ay = (a + s0) * std::sin(th);
      const double s = std::hypot(ax - fx, ay - fy);
      const double h = H(s);
      m += fx * h * (ay - fy) / s - fy * h * (ax - fx) / s;
    }
    return m;
  };
  double lo = 0, hi = 0.5;
  for (int i = 0; i < 100; ++i) {
    const double p = 0.5 * (lo + hi);
    (mooring_moment(p) + 2000.0 * std::sin(0.5 - p) > 0 ? lo : hi) = p;
  }
  EXPECT_NEAR(e.VESANG, 0.5 * (lo + hi), 2e-4);
  EXPECT_NEAR(e.XCGVAR, 0.0, 2e-3);
  EXPECT_NEAR(e.YCGVAR, 0.0, 2e-3);
}

TEST_F(EqfindTest, NoLinesAcceptsTheStartPoint) {
  tpcm().VESAN0() = 0.2f;
  spread_at(0);
  for (int l = 1; l <= 4; ++l) LINCOM.LINEID[l - 1] = 1025;
  EQFIND(false, 100.0f, false);
  EXPECT_EQ(equilb().XCGVAR, 0.0f);
  EXPECT_EQ(equilb().YCGVAR, 0.0f);
  EXPECT_FLOAT_EQ(equilb().VESANG, 0.2f);
}

TEST_F(EqfindTest, TensionLegHeaveFromTheVerticalForce) {
  spread_at(0);
  TPCM& t = tpcm();
  t.SIMTYP = 14;
  t.NLINE[0] = 4;
  t.AWP() = 100.0f;
  wavcom().RANCOF = 1.025f;
  equilb().FZMREQ = -51.25f;  // the lines pull horizontally: FZ 0
  EQFIND(false, 100.0f, false);
  EXPECT_NEAR(equilb().ZCGVAR, 51.25f / (100.0f * 1.025f), 1e-5f);
}

TEST_F(EqfindTest, TurretTorqueOfASymmetricTurret) {
  spread_at(0);
  tpcm().LSPM() = 1;
  EquilbRecord& e = equilb();
  e.TRTNG0 = 0.0f;
  EXPECT_NEAR(TRTTRQ(0.0f), 0.0f, 1e-2f);
  // A turn is resisted: the moment falls through zero.
  EXPECT_LT(TRTTRQ(0.1f), 0.0f);
  EXPECT_GT(TRTTRQ(-0.1f), 0.0f);
  // Lines attached at the centre give nothing at any angle.
  for (int l = 1; l <= 4; ++l) {
    tpcm().RFLD[l - 1][0] = 0.0f;
    tpcm().RFLD[l - 1][1] = 0.0f;
  }
  e.XCGVAR = 3.0f;
  EXPECT_EQ(TRTTRQ(0.7f), 0.0f);
  // No lines in range.
  local2() = {3, 2};
  EXPECT_EQ(TRTTRQ(0.7f), 0.0f);
}

}  // namespace

namespace {

TEST_F(EqfindTest, SingleLineEndsAtTheTablesInverseOfTheLoad) {
  spring_table();
  line(1, a, 0.0, 0.0, s0);
  local2() = {1, 1};
  tpcm().HAWSTP = 1;
  g_env.fx = -100.0f;  // pushes the vessel away from the anchor
  EQFIND(true, 19.0f, false);
  const EquilbRecord& e = equilb();
  // H(s) = 100 at s = s0 + (100 - H0)/k.
  EXPECT_NEAR(e.XCGVAR, -(100.0 - H0) / k, 2e-3);
  EXPECT_NEAR(e.YCGVAR, 0.0, 2e-3);
  EXPECT_NEAR(e.VESANG, 0.0, 1e-4);
}

// A yaw moment that jumps through zero: M(psi) + 1000 sign(-psi) never
// vanishes, so no attempt converges.
float jump_moment(float th) { return th > 0.0f ? -1000.0f : 1000.0f; }

TEST_F(EqfindTest, RecoveryMenuAfterTenCountedAttempts) {
  spread_at(0);
  eqenv::bind({&env_force, &jump_moment, nullptr});
  linestatics::bind_yaw_moment(&jump_moment);
  answers("\n99\n");
  EQFIND(true, 100.0f, false);
  const std::string s = screen();
  const std::string first = "\n ++> Iteration failure in mean position determination after  900 attempts;\n\n";
  const std::string second = " ++> Iteration failure in mean position determination after 1000 attempts;";
  ASSERT_NE(s.find(first), std::string::npos) << s;
  EXPECT_NE(s.find(second), std::string::npos);
  EXPECT_EQ(s.find(first), s.find(" ++> Iteration failure") - 1);  // the first menu shows 900
  EXPECT_NE(s.find(" Enter 99 to continue with current best estimate OR..."), std::string::npos);
  // The accepted point is the averaged restart point near the jump.
  EXPECT_LT(std::fabs(equilb().VESANG), 0.2f);
}

TEST_F(EqfindTest, RecoveryMenuAbortStops) {
  spread_at(0);
  eqenv::bind({&env_force, &jump_moment, nullptr});
  linestatics::bind_yaw_moment(&jump_moment);
  answers("A\n");
  EXPECT_EQ(stop_status([] { EQFIND(true, 100.0f, false); }), qio::kExitAbort);
}

}  // namespace

#include "sysutl/units.h"

namespace {

TEST_F(EqfindTest, RecoveryMenuStopsInServerMode) {
  spread_at(0);
  eqenv::bind({&env_force, &jump_moment, nullptr});
  linestatics::bind_yaw_moment(&jump_moment);
  ASSERT_EQ(qio::open_unit(41, "Diagnostics.qrpt", qio::Form::Text, qio::Mode::Write), 0);
  tpcm().EDUNIT = 41;
  answers("99\n");  // never read
  EXPECT_EQ(stop_status([] { EQFIND(true, 100.0f, false); }), qio::kExitError);
}

}  // namespace

namespace {

TEST_F(EqfindTest, HeadingStepIsCappedAtThreeQuartersOfARadian) {
  // Lines from one point (no mooring yaw stiffness) and the moment
  // A sin(theta0 - theta): the first Newton heading step is tan(theta0)
  // from heading 0, 2.57 rad for theta0 = 1.2 and -2.57 for -1.2.
  for (float th0 : {1.2f, -1.2f}) {
    SCOPED_TRACE(th0);
    spring_table();
    for (int l = 1; l <= 4; ++l) line(l, 0.0, 0.0, (l - 1) * 90.0, s0);
    local2() = {1, 4};
    g_env = Env{};
    g_env.A = 100.0f;
    g_env.theta0 = th0;
    tpcm().NBUG0 = 1;
    clear_screen_text();
    answers("1\n");
    EQFIND(true, 100.0f, false);
    std::istringstream in(screen());
    std::string line;
    while (std::getline(in, line) && line.find("NEWSTUFF") == std::string::npos) {
    }
    ASSERT_TRUE(std::getline(in, line));
    std::istringstream v(line);
    double dx, x, dy, y, dz;
    v >> dx >> x >> dy >> y >> dz;
    EXPECT_DOUBLE_EQ(dz, th0 > 0 ? 0.75 : -0.75);
    EXPECT_NEAR(equilb().VESANG, th0, 1e-4);
  }
}

}  // namespace

namespace {

TEST_F(EqfindTest, FreeTurretSettlesWhereItsTorqueVanishes) {
  spread_at(0);
  TPCM& t = tpcm();
  t.LSPM() = 1;
  t.LOCK_TRT = 0;
  g_env.fx = 100.0f;
  EQFIND(true, 100.0f, false);
  const EquilbRecord& e = equilb();
  // Nothing holds the hull's heading (no yaw moment acts on it): the offset
  // lies along the heading, at the closed-form distance, and the turret
  // stands where its torque vanishes.
  EXPECT_NEAR(std::hypot(e.XCGVAR, e.YCGVAR), offset_for(100.0), 2e-3);
  EXPECT_NEAR(std::atan2(e.YCGVAR, e.XCGVAR), e.VESANG, 1e-3);
  EXPECT_NEAR(TRTTRQ(e.TRTNGL), 0.0, 0.5);
  EXPECT_GE(TRTTRQ(e.TRTNGL) - TRTTRQ(e.TRTNGL + 0.1f), 0.0f);
}

}  // namespace
