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
#include "sysutl/units.h"
#include "support/console_fixture.h"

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

// A force that flips between +100 and -100 from one Newton iteration to the
// next (two environment calls per iteration): no attempt ever converges.
int g_flips = 0;
void flipping_force(float& fx, float& fy, float) {
  fx = ((g_flips++ / 2) % 2 == 0) ? 100.0f : -100.0f;
  fy = 0.0f;
}

std::size_t count_of(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
  return n;
}

class EqfindRecoveryTest : public EqfindTest {
 protected:
  void SetUp() override {
    EqfindTest::SetUp();
    g_flips = 0;
    eqenv::bind({&flipping_force, &env_moment});
    spread_at(0);
  }
};

TEST_F(EqfindRecoveryTest, MenuAfterTenCountedAttemptsThenEveryAttempt) {
  answers("\n99\n");
  EXPECT_EQ(stop_status([] { EQFIND(true, 100.0f, false); }), -1);
  const std::string s = screen();
  EXPECT_EQ(count_of(s, " ++> Iteration failure in mean position determination after  900 attempts;"), 1u);
  EXPECT_EQ(count_of(s, " ++> Iteration failure in mean position determination after 1000 attempts;"), 1u);
  EXPECT_EQ(count_of(s, " ++> Iteration failure in mean position determination after "), 2u);
  EXPECT_EQ(count_of(s, " Current Position error estimates {x,y,yaw (deg)}:    "), 2u);
  EXPECT_EQ(count_of(s, " Current Net Force/Moment error estimates {x,y,yaw}:  "), 2u);
  EXPECT_EQ(count_of(s, " Enter 99 to continue with current best estimate OR..."), 2u);
  // Eleven attempts of 100 iterations, two environment calls each.
  EXPECT_EQ(g_flips, 11 * 100 * 2);
}

TEST_F(EqfindRecoveryTest, AbortAnswerAndServerModeStop) {
  answers("A\n");
  EXPECT_EQ(stop_status([] { EQFIND(true, 100.0f, false); }), qio::kExitAbort);
  EXPECT_EQ(g_flips, 10 * 100 * 2);

  g_flips = 0;
  ASSERT_EQ(qio::open_unit(41, qio::kDiagnosticsFile, qio::Form::Text, qio::Mode::Write), 0);
  tpcm().EDUNIT = 41;
  EXPECT_EQ(stop_status([] { EQFIND(true, 100.0f, false); }), qio::kExitError);
  EXPECT_EQ(g_flips, 10 * 100 * 2);
  EXPECT_NE(qtest::slurp(qio::kDiagnosticsFile)
                .find("\r\n ++> Iteration failure in mean position determination after  900 attempts;\r\n\r\n"),
            std::string::npos);
}

TEST_F(EqfindRecoveryTest, FirstRestartAddsTheFirstThreeGeneratorValues) {
  // The first attempt swings along x only, so y and the heading stay 0; the
  // restart point then carries 0.2 (u2) in y and 0.2 (u3) degrees of heading,
  // u = 1.60336e-5, 0.110741, 0.763080 (the stream from state 1).
  tpcm().NBUG0 = 1;
  answers("1\nA\n");
  EXPECT_EQ(stop_status([] { EQFIND(true, 100.0f, false); }), qio::kExitAbort);
  const std::string s = screen();
  const std::string label = "GXNET,GYNET,GZNET,XCGVAR,YCGVAR,VESANG";
  std::size_t p = s.find(label);
  for (int i = 0; i < 100 && p != std::string::npos; ++i) p = s.find(label, p + 1);
  ASSERT_NE(p, std::string::npos);
  std::istringstream v(s.substr(s.find('\n', p) + 1, 72));
  double g[6] = {};
  for (double& x : g) v >> x;
  EXPECT_NEAR(g[4], 0.2 * 0.110741, 6e-5);  // four printed digits
  EXPECT_NEAR(g[5], 0.2 * 0.763080 / 57.2957764, 2e-6);
}

TEST_F(EqfindTest, HeadingStepIsCappedAtThreeQuartersOfARadian) {
  // A strong yaw moment A sin(theta0 - theta): the first Newton heading step
  // is about tan(theta0) = +-1.2 rad and is applied as +-0.75 rad.
  spread_at(0);
  tpcm().NBUG0 = 1;
  g_env.A = 1.0e7f;
  for (float sign : {1.0f, -1.0f}) {
    SCOPED_TRACE(sign);
    clear_screen_text();
    answers("1\n");
    g_env.theta0 = sign * std::atan(1.2f);
    EQFIND(true, 100.0f, false);
    const std::string s = screen();
    const std::size_t p = s.find("NEWSTUFF: DXEST,XCGVAR,DYEST,YCGVAR,DZEST,VESANG");
    ASSERT_NE(p, std::string::npos);
    const std::size_t q = s.find('\n', p) + 1;
    const std::string values = s.substr(q, 72);
    EXPECT_EQ(values.substr(48, 24), sign > 0 ? "  0.7500E+00  0.7500E+00" : " -0.7500E+00 -0.7500E+00");
    EXPECT_NEAR(equilb().VESANG, g_env.theta0, 5e-3f);
  }
}

// The force models read the heading in the equilibrium record, as the real
// environment does (current direction relative to the hull).
float record_moment(float) { return g_env.A * std::sin(g_env.theta0 - equilb().VESANG); }

TEST_F(EqfindTest, HeadingProbeTurnsTheRecordForTheEnvironment) {
  // A strong weathervaning moment seen through the record: the heading column
  // of the Jacobian must hold its slope, or the search swings and fails.
  spread_at(0);
  eqenv::bind({&env_force, &record_moment});
  g_env.A = 1.0e6f;
  g_env.theta0 = 0.4f;
  answers("A\n");
  EXPECT_EQ(stop_status([] { EQFIND(true, 100.0f, false); }), -1);
  EXPECT_NEAR(equilb().VESANG, 0.4f, 0.05f);
  EXPECT_EQ(screen().find("Iteration failure"), std::string::npos);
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

TEST_F(EqfindTest, HeadingStepFromOnePointLinesIsCapped) {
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
