// The six-degree search on the small tendon platform whose tendons are too
// long to stand straight: compliant (EA of 1,000 t), 10 m longer than they
// hang at no load, so that each lies with its foot on the sea bed at rest
// and holds the platform in plan and in yaw by nothing.  A horizontal load
// carries the platform off until the tendons tighten and carry it (three
// tendons, or six: the Jacobian at rest is singular, or singular but for
// rounding, and Newton from there runs off).  The search
// finds the balance in metres and in feet and kips alike, against the exact
// pose of a rigid platform on elastic tendons (qtest::platform_pose_from,
// each tendon's exact end loads, started far off where every tendon is taut).
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "analysis/six_dof.h"
#include "linestatics/span_growth.h"
#include "search_support.h"
#include "support/elastic_tendon.h"
#include "tendon_platform.h"

namespace {

// As a run allows: a search whose estimates leave the tables' span on their
// way notes it; the span grows only for where it ends.
class SlackTendonPlatform : public qtest::GrowingTendonPlatform {
 protected:
  // N tendons of compliance 1e-3 per tonne, 10 m longer than they hang at
  // no load (s + alpha w s^2 / 2 = span), on tables up to 40 t, 29 layers
  // 10 cm apart; metric, or in feet and kips.
  void slack(int n, bool in_feet_and_kips) {
    reset();
    T = 1000.0;  // the fixture's platform, as it starts
    span = 400.0;
    w = 0.145;
    r = 40.0;
    awp = 804.25;
    rho = 1025.18;
    hmin = 0.1f;
    draft = 30.0;
    displ = 20000.0;
    kg = 20.0;
    km = 30.0;
    in_feet = false;
    ntendon = n;
    alpha = 1e-3;
    length = (std::sqrt(1.0 + 2.0 * alpha * w * span) - 1.0) / (alpha * w) + 10.0;
    tload = 40.0f;
    nlayer = 29;
    dlayer = 0.1f;
    if (in_feet_and_kips) feet();
  }
  // The search from rest under the load f0 (the still-water reference load:
  // the tendons' hanging weight at rest): its stop status (-1: none), and in
  // LEFT whether it left the tables' span.
  int solve_from_rest(const std::array<float, 6>& f0, bool& left) {
    six_dof_state().FMOR0[2] = qtest::loads_at({}, ntendon, 0).fg[2];
    int status = 0;
    left = departure([&] { solve(true, f0, false); }, status).has_value();
    return status;
  }
};

TEST_F(SlackTendonPlatform, AHorizontalLoadCarriesItOffUntilItsTendonsTighten) {
  const struct {
    int tendons;
    bool feet;
    double load;  // t across, at `angle` degrees from x
    double angle;
  } cases[] = {{3, false, 20.0, 0.0}, {3, true, 20.0, 0.0},  {3, false, 60.0, 30.0},
               {3, true, 60.0, 30.0}, {6, false, 60.0, 0.0}, {6, true, 60.0, 0.0}};
  for (const auto& c : cases) {
    slack(c.tendons, c.feet);
    build();
    const double a = c.angle * qtest::kPi / 180.0, F = c.load * (c.feet ? 2.2046226 : 1.0);
    const std::array<float, 6> f0{
        static_cast<float>(F * std::cos(a)), static_cast<float>(F * std::sin(a)), 0, 0, 0, 0};
    const std::string at = std::to_string(c.tendons) + " tendons, " + (c.feet ? "feet, " : "metres, ") +
                           std::to_string(c.load) + " t at " + std::to_string(c.angle) + " deg";
    bool left = false;
    ASSERT_EQ(solve_from_rest(f0, left), -1) << at << "\n" << screen();
    ASSERT_FALSE(left) << at;
    const qtest::TendonPlatformModel m = exact_model();
    const std::array<double, 6> f{f0[0], f0[1], 0, 0, 0, 0};
    // Far off along the load (a quarter of the span), every tendon taut.
    const std::array<double, 6> ex = qtest::platform_pose_from(
        m, f, {0.25 * span * std::cos(a), 0.25 * span * std::sin(a), 0, 0, 0, 0});
    const double offset = std::hypot(xvec[0], xvec[1]), exact = std::hypot(ex[0], ex[1]);
    ASSERT_GT(exact, 0.1 * span) << at;  // far off: the tendons tightened
    EXPECT_NEAR(offset, exact, 0.01 * exact) << at;
    EXPECT_NEAR(std::atan2(xvec[1], xvec[0]), std::atan2(ex[1], ex[0]), 0.01) << at;
    EXPECT_NEAR(xvec[2], ex[2], 0.01 * std::fabs(ex[2]) + 0.1 * dlayer) << at;
    EXPECT_NEAR(xvec[5], ex[5], 0.01) << at;
  }
}

// The carry along the load ends where it is balanced, or short of the
// tables' largest load.  With no horizontal load the slack platform rests
// where it starts, nothing pulling it anywhere.  Under 400 t, past what four
// tendons on tables up to 40 t hold, the carry stops short of the tables'
// end and the search leaves the tables' span, which a run grows until it
// names the loads the lines cannot hold; within the passes a search allows.
TEST_F(SlackTendonPlatform, ACarryEndsAtRestOrShortOfTheTablesEnd) {
  const struct {
    double load;  // t along x
    bool leaves;  // the span
  } cases[] = {{0.0, false}, {400.0, true}};
  for (const auto& c : cases) {
    slack(4, false);
    build();
    const std::array<float, 6> f0{static_cast<float>(c.load), 0, 0, 0, 0, 0};
    bool left = false;
    ASSERT_EQ(solve_from_rest(f0, left), -1) << c.load << " t\n" << screen();
    EXPECT_EQ(left, c.leaves) << c.load << " t";
    EXPECT_LE(six_dof_state().PASSES, 2 * 201) << c.load << " t";
    if (!c.leaves) {
      EXPECT_EQ(xvec[0], 0.0f);
      EXPECT_EQ(xvec[1], 0.0f);
    }
  }
}

}  // namespace
