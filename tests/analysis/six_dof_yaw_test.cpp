// The six-degree search on the small tendon platform turned far by a steady
// yaw moment, against the exact pose of a rigid platform on elastic tendons
// (qtest::exact_platform_pose: each tendon's exact end loads at its
// fairlead's span and plan distance from its anchor, the water plane in
// heave, the hull's restoring in roll and pitch, in double precision).  A
// yaw of 0.5 rad carries each fairlead 10 m and more across and sets the
// platform down by a metre and more past the layer spacing, so the search
// must follow the set-down as it turns.  From rest, and from a start whose
// heave lies far below its balance (the tendons slack there), as a start
// carried along a set-down curve that the yaw does not follow does: one
// straight above the anchors, where every tendon hangs slack and the
// Jacobian is singular (the heave is balanced before any Jacobian is
// formed), and one turned past the yaw it settles at, where a step whose
// heave alone is cut to a layer runs off in plan and yaw (the whole step
// is cut with it).  The span may grow, as in a run: a search's estimates on
// their way may leave it, its result may not.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "analysis/equilibrium.h"
#include "analysis/six_dof.h"
#include "analysis/six_dof_search.h"
#include "linestatics/span_growth.h"
#include "support/elastic_tendon.h"
#include "support/numbers.h"
#include "tendon_platform.h"

namespace {

class YawedTendonPlatform : public qtest::GrowingTendonPlatform {
 protected:
  // Layers 5 cm apart over 1.4 m: the set-down of a yaw of 0.5 rad, 0.45 m,
  // lies within them.
  void SetUp() override {
    GrowingTendonPlatform::SetUp();
    nlayer = 29;
  }
  // The search from x0 under f0, which must end normally within the span.
  void solve_within_span(const std::array<float, 6>& f0, const std::array<float, 6>& x0, const std::string& at) {
    int status = 0;
    const bool left = departure([&] { solve(true, f0, false, x0); }, status).has_value();
    EXPECT_EQ(status, -1) << at;
    EXPECT_FALSE(left) << at << ": the search failed and asked for a wider span";
  }
};

struct YawCase {
  float moment;  // t m about the vertical, with 20 t along x
  float start_heave;
  float start_yaw;
  float start_x = 2.0f;
};

TEST_F(YawedTendonPlatform, AFarTurnAgreesWithTheExactTendonsFromRestAndFromASlackStart) {
  build();
  solve(false, {}, false);  // the still-water reference load
  const qtest::TendonPlatformModel m = exact_model();
  const YawCase cases[] = {{4000.0f, 0.0f, 0.0f},
                           {8000.0f, 0.0f, 0.0f},
                           {6000.0f, -0.9f, 0.3f},
                           {8000.0f, -1.2f, 0.4f},
                           {8000.0f, -1.0f, 0.0f, 0.0f},
                           {4000.0f, -1.0f, 0.6f}};
  for (const YawCase& c : cases) {
    const std::array<float, 6> f0{20.0f, 0.0f, 0.0f, 0.0f, 0.0f, c.moment};
    const std::array<float, 6> x0{c.start_x, 0.0f, c.start_heave, 0.0f, 0.0f, c.start_yaw};
    const std::string at = "moment " + std::to_string(c.moment) + ", start heave " + std::to_string(c.start_heave) +
                           ", yaw " + std::to_string(c.start_yaw) + ", x " + std::to_string(c.start_x);
    solve_within_span(f0, x0, at);
    if (HasFailure()) return;
    const std::array<double, 6> exact = qtest::exact_platform_pose(m, {20.0, 0.0, 0.0, 0.0, 0.0, c.moment});
    EXPECT_NEAR(xvec[5], exact[5], 0.01 * exact[5]) << at;
    EXPECT_NEAR(std::hypot(xvec[0], xvec[1]), std::hypot(exact[0], exact[1]), 0.01 * std::hypot(exact[0], exact[1]))
        << at;
    EXPECT_NEAR(xvec[2], exact[2], 0.01 * std::fabs(exact[2]) + 0.005) << at;
  }
}

// A re-solve of the low-frequency report starts on the set-down curve
// through the mean, which a platform that owes its set-down to a mean yaw
// does not follow: at the heading, plan position and tilt of its
// equilibrium, but half a metre and more below its heave balance, every
// tendon slack.  The Jacobian there holds the yaw by almost nothing, and the
// first Newton step asks radians of it (checked: the plant).  The search
// balances the heave alone first, under the vertical load the caller applies
// (the balance alone puts the start within a tenth of a layer spacing of the
// exact heave), and goes to the exact pose in the passes a start at its
// balance takes; a start above its balance (its tendons stretched past their
// mean) alike, and a start at the heave balance it would have without the
// vertical load, which lies far from its balance under it.  In metres and
// tonnes, and the same platform in feet and kips.
class GivenStart : public YawedTendonPlatform {
 protected:
  void starts_far_below_their_balance() {
    build();
    solve(false, {}, false);  // the still-water reference load
    const qtest::TendonPlatformModel m = exact_model();
    const float f = in_feet ? static_cast<float>(kFeetPerMetre) : 1.0f;
    const float k = in_feet ? static_cast<float>(kKipsPerTonne) : 1.0f;
    const struct {
      float moment;           // t m about the vertical, with 20 t along x
      float below;            // the start's heave below the exact one, m
      float lift;             // t up (a tendon pulls 1,000 t at rest)
      bool unlifted = false;  // the start's heave: its balance without the lift
    } cases[] = {{4000.0f, 0.5f, 0.0f},          {6000.0f, 0.7f, 0.0f},          {8000.0f, 0.5f, 0.0f},
                 {6000.0f, -0.3f, 0.0f},         {6000.0f, 0.4f, -1000.0f},      {6000.0f, -0.3f, 1500.0f},
                 {6000.0f, 0.0f, 1500.0f, true}, {4000.0f, 0.0f, -1500.0f, true}};
    for (const auto& c : cases) {
      const std::array<float, 6> f0{20.0f * k, 0.0f, c.lift * k, 0.0f, 0.0f, c.moment * k * f};
      const std::array<double, 6> exact = qtest::exact_platform_pose(m, {f0[0], 0.0, f0[2], 0.0, 0.0, f0[5]});
      std::array<float, 6> x0;
      for (int i = 0; i < 6; ++i) x0[i] = static_cast<float>(exact[i]);
      x0[2] -= c.below * f;
      if (c.unlifted) x0[2] = heave_balance(x0, {f0[0], 0.0f, 0.0f, 0.0f, 0.0f, f0[5]});
      const std::string at =
          std::string(in_feet ? "feet: " : "metres: ") + "moment " + std::to_string(c.moment) + " t m, start " +
          (c.unlifted ? std::string("at its balance without the lift") : std::to_string(c.below) + " m below") +
          ", lift " + std::to_string(c.lift) + " t";
      {
        // The heave balance alone, before the first pass.
        std::array<float, 6> x{};
        float p = 0.0f, r = 0.0f, y = 0.0f;
        sixdof::SixDofSearch s(false, x0, f0, true, x, p, r, y);
        bool moved = false;
        ASSERT_EQ(stop_status([&] {
                    s.restart_point();
                    s.start_load_step();
                    s.reaction_at_estimate();
                    moved = s.balance_given_start();
                  }),
                  -1)
            << at;
        EXPECT_TRUE(moved) << at;
        EXPECT_NEAR(x[2], exact[2], 0.1 * dlayer) << at;
      }
      if (c.below > 0.0f) {
        // The first Newton step from the start, as a pass forms it.
        std::array<float, 6> x{};
        float p = 0.0f, r = 0.0f, y = 0.0f;
        sixdof::SixDofSearch s(false, x0, f0, true, x, p, r, y);
        ASSERT_EQ(stop_status([&] {
                    s.restart_point();
                    s.start_load_step();
                    s.applied_load();
                    s.reaction_at_estimate();
                    s.load_in_global_axes();
                    ASSERT_TRUE(s.pass_jacobian());
                    s.newton_step();
                  }),
                  -1)
            << at;
        EXPECT_GT(std::fabs(s.DXVEC[5]), 1.0f) << at << ": the first step asks " << s.DXVEC[5] << " rad";
      }
      solve_within_span(f0, x0, at);
      if (HasFailure()) return;
      EXPECT_LE(six_dof_state().PASSES, 3) << at;
      EXPECT_NEAR(xvec[5], exact[5], 0.005 * exact[5]) << at;
      EXPECT_NEAR(std::hypot(xvec[0], xvec[1]), std::hypot(exact[0], exact[1]),
                  0.01 * std::hypot(exact[0], exact[1]))
          << at;
      EXPECT_NEAR(xvec[2], exact[2], 0.01 * std::fabs(exact[2]) + 0.005 * f) << at;
    }
  }
};

TEST_F(GivenStart, FarBelowItsBalanceGoesStraightToItsHeading) { starts_far_below_their_balance(); }

TEST_F(GivenStart, FarBelowItsBalanceGoesStraightToItsHeadingInFeetAndKips) {
  feet();
  starts_far_below_their_balance();
}

// A second run that fails too leaves the search as the first left it: what
// the findings and the recovery menu read (the estimate and the one before,
// the Jacobian and whether it was inverted, the rotation and heading, the
// span warning's latch and a departure noted, the passes) and the applied
// load of the first run's last pass.  The state is recorded field by field
// after a first search, then overwritten by a guarded one from elsewhere.
TEST_F(YawedTendonPlatform, AFailedSecondRunPutsBackWhatTheFirstLeft) {
  build();
  solve(false, {}, false);
  const std::array<float, 6> f0{20.0f, 0.0f, 0.0f, 0.0f, 0.0f, 4000.0f};
  std::array<float, 6> x0{2.0f, 0.0f, -0.3f, 0.0f, 0.0f, 0.1f};
  sixdof::SixDofSearch s(false, x0, f0, true, xvec, pit, rol, yaw);
  ASSERT_EQ(stop_status([&] {
              s.restart_point();
              s.start_load_step();
              s.newton();
            }),
            -1);
  struct Kept {
    std::array<float, 6> x, saved, last, load;
    std::array<float, 36> inverse, jacobian;
    bool inverted;
    std::array<float, 3> offsets, axis;
    float angle, mode, heading, applied_heading;
    int IOFLAG, SPNERR, PASSES;
    bool pending;
  };
  auto keep = [&] {
    Kept k{};
    for (int i = 0; i < 6; ++i) {
      k.x[i] = s.XVEC[i];
      k.saved[i] = s.XSAV[i];
      k.last[i] = s.XVEC_LAST[i];
      k.load[i] = s.FAPPL[i];
    }
    for (int i = 0; i < 36; ++i) {
      k.inverse[i] = s.DFMAT[i];
      k.jacobian[i] = six_dof_state().DFMAT[i];
    }
    k.inverted = s.inverted;
    k.offsets = {pit, rol, yaw};
    for (int i = 0; i < 3; ++i) k.axis[i] = equilb().ROTDIR[i];
    k.angle = equilb().ROTVAL;
    k.mode = equilb().ROTMOD;
    k.heading = equilb().VESANG;
    k.applied_heading = s.applied_heading;
    k.IOFLAG = s.IOFLAG;
    k.SPNERR = s.SPNERR;
    k.PASSES = s.PASSES;
    k.pending = s.pending.has_value();
    return k;
  };
  const Kept first = keep();
  const sixdof::SixDofSearch::SearchStart failed = s.search_start();
  ASSERT_EQ(stop_status([&] {
              for (int i = 0; i < 6; ++i) s.XVEC[i] = std::array<float, 6>{-3.0f, 1.0f, -0.9f, 0.0f, 0.0f, 0.5f}[i];
              s.guarded = true;
              s.newton();
              s.guarded = false;
            }),
            -1);
  ASSERT_NE(keep().x, first.x);
  s.put_back(failed);
  const Kept back = keep();
  EXPECT_EQ(back.x, first.x);
  EXPECT_EQ(back.saved, first.saved);
  EXPECT_EQ(back.last, first.last);
  EXPECT_EQ(back.load, first.load);
  EXPECT_EQ(back.inverse, first.inverse);
  EXPECT_EQ(back.jacobian, first.jacobian);
  EXPECT_EQ(back.inverted, first.inverted);
  EXPECT_EQ(back.offsets, first.offsets);
  EXPECT_EQ(back.axis, first.axis);
  EXPECT_EQ(back.angle, first.angle);
  EXPECT_EQ(back.mode, first.mode);
  EXPECT_EQ(back.heading, first.heading);
  EXPECT_EQ(back.applied_heading, first.applied_heading);
  EXPECT_EQ(back.IOFLAG, first.IOFLAG);
  EXPECT_EQ(back.SPNERR, first.SPNERR);
  EXPECT_EQ(back.PASSES, first.PASSES);
  EXPECT_EQ(back.pending, first.pending);
}

}  // namespace
