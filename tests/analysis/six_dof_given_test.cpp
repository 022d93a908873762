// The six-degree search from a start its caller gives (the low-frequency
// report's re-solves at the turnaround points of the slow drift), against
// the exact pose of a rigid platform on elastic tendons
// (qtest::exact_platform_pose).  A tendon platform whose start lies at its
// heave balance but tilted past its balance (its tendons on one side slack,
// on the other stretched past their mean, as a beam storm's re-solves start
// on the rates per offset of the pull tests) has its heave and tilts
// balanced together after its first pass; a start off in plan whose tilts
// lie at their balance there keeps the plain Newton path.  On lines that are
// no tendons the search from a given start is the plain Newton search.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "analysis/equilibrium.h"
#include "analysis/six_dof.h"
#include "analysis/six_dof_search.h"
#include "linestatics/span_growth.h"
#include "mooring_fixture.h"
#include "support/elastic_tendon.h"
#include "support/numbers.h"
#include "tendon_platform.h"
#include "vessel/motion_stats.h"

namespace {

class GivenTiltedStart : public qtest::GrowingTendonPlatform {
 protected:
  // Layers 5 cm apart over 1.4 m.
  void SetUp() override {
    GrowingTendonPlatform::SetUp();
    nlayer = 29;
  }

  // A search from x0 under f0, in steps a test takes itself.
  struct Search {
    std::array<float, 6> x{};
    float p = 0.0f, r = 0.0f, y = 0.0f;
    sixdof::SixDofSearch s;
    Search(const std::array<float, 6>& x0, const std::array<float, 6>& f0) : s(false, x0, f0, true, x, p, r, y) {}
  };
  // The first pass of the search A as a pass forms it (its Jacobian and
  // Newton step), then the balance of the heave and tilts it asks for: the
  // heave step before its cut, and in MOVED whether the balance moved the
  // estimate.
  float first_pass(Search& a, bool& moved) {
    float heave = 0.0f;
    EXPECT_EQ(stop_status([&] {
                a.s.restart_point();
                a.s.start_load_step();
                a.s.applied_load();
                a.s.reaction_at_estimate();
                a.s.load_in_global_axes();
                ASSERT_TRUE(a.s.pass_jacobian());
                heave = a.s.newton_step();
                moved = a.s.balance_heave_and_tilt(heave);
              }),
              -1);
    return heave;
  }
  // The search's start-up: the still-water reference load, and the Jacobian
  // it leaves, which the screen of a start's heave reads.
  void still_water() {
    build();
    solve(false, {}, false);
    for (int k = 0; k < 36; ++k) still[k] = six_dof_state().DFMAT[k];
  }
  void jacobian_of_still_water() {
    for (int k = 0; k < 36; ++k) six_dof_state().DFMAT[k] = still[k];
  }
  std::array<float, 36> still{};

  // Starts at the exact heading and plan position but for a yaw of up to
  // 0.02 rad and half a metre, tilted 0.01 to 0.02 rad past the exact tilt
  // (a fairlead 40 m out 0.4 to 0.8 m, where a tendon stretches 0.23 m at
  // its pretension), their heave at its balance there.  The first Newton
  // step asks more heave than a layer and metres of plan motion (checked:
  // the plant); the heave and tilts balanced, the search reaches the exact
  // pose in three passes (32 to 74 without the balance).
  void tilted_starts() {
    still_water();
    const qtest::TendonPlatformModel m = exact_model();
    const float f = in_feet ? static_cast<float>(kFeetPerMetre) : 1.0f;
    const float k = in_feet ? static_cast<float>(kKipsPerTonne) : 1.0f;
    const struct {
      float fy, mx, mz;  // t across, t m of heel and of yaw
      int axis;          // the start's tilt: 3 roll, 4 pitch
      float tilt;        // past the exact one (rad)
      float dx, dyaw;    // the start off along x (m) and in yaw (rad)
    } cases[] = {{20.0f, 0.0f, 0.0f, 3, 0.01f, 0.5f, 0.0f},
                 {20.0f, 20000.0f, 4000.0f, 4, 0.02f, -0.5f, 0.02f},
                 {40.0f, 0.0f, 4000.0f, 3, -0.02f, 0.5f, -0.02f},
                 {20.0f, 50000.0f, 4000.0f, 4, 0.02f, 0.5f, 0.02f}};
    for (const auto& c : cases) {
      const std::array<float, 6> f0{0.0f, c.fy * k, 0.0f, c.mx * k * f, 0.0f, c.mz * k * f};
      const std::array<double, 6> exact = qtest::exact_platform_pose(m, {0.0, f0[1], 0.0, f0[3], 0.0, f0[5]});
      std::array<float, 6> x0;
      for (int i = 0; i < 6; ++i) x0[i] = static_cast<float>(exact[i]);
      x0[0] += c.dx * f;
      x0[5] += c.dyaw;
      x0[c.axis] += c.tilt;
      jacobian_of_still_water();
      x0[2] = heave_balance(x0, f0);
      const std::string at = std::string(in_feet ? "feet: " : "metres: ") + std::to_string(c.fy) + " t across, " +
                             std::to_string(c.mx) + " t m of heel, " + std::to_string(c.mz) + " of yaw, axis " +
                             std::to_string(c.axis) + " tilted " + std::to_string(c.tilt) + " rad past";
      {
        Search a(x0, f0);
        bool moved = false;
        const float heave = first_pass(a, moved);
        EXPECT_GT(std::fabs(heave), dlayer) << at;
        EXPECT_GT(std::hypot(a.s.DXVEC[0], a.s.DXVEC[1]), 3.0f * f) << at << ": the first step's plan motion";
        EXPECT_TRUE(moved) << at;
      }
      jacobian_of_still_water();
      int status = 0;
      const bool left = departure([&] { solve(true, f0, false, x0); }, status).has_value();
      ASSERT_EQ(status, -1) << at;
      ASSERT_FALSE(left) << at << ": the search failed and asked for a wider span";
      // The balance and three Newton passes.
      EXPECT_LE(six_dof_state().PASSES, 4) << at;
      EXPECT_NEAR(std::hypot(xvec[0] - exact[0], xvec[1] - exact[1]), 0.0, 0.01 * f) << at;
      EXPECT_NEAR(xvec[2], exact[2], 0.002 * f) << at;
      EXPECT_NEAR(xvec[3], exact[3], 2e-5) << at;
      EXPECT_NEAR(xvec[4], exact[4], 2e-5) << at;
      EXPECT_NEAR(xvec[5], exact[5], 5e-4) << at;
    }
  }
};

TEST_F(GivenTiltedStart, BalancesItsHeaveAndTiltsAndGoesStraightToTheExactPose) { tilted_starts(); }

TEST_F(GivenTiltedStart, BalancesItsHeaveAndTiltsAndGoesStraightToTheExactPoseInFeetAndKips) {
  feet();
  tilted_starts();
}

// A start 6 and 10 m farther off than the exact pose, its heave balanced
// there and its tilt the exact one: the first Newton step asks more heave
// than a layer (the set-down of its plan step), but the tilts lie within a
// layer of their balance, and the search keeps its Newton step (the large
// case's re-solves start so).
TEST_F(GivenTiltedStart, AStartOffInPlanAtItsHeaveAndTiltBalanceKeepsTheNewtonStep) {
  still_water();
  const qtest::TendonPlatformModel m = exact_model();
  const struct { float fy, dy; } cases[] = {{20.0f, 6.0f}, {40.0f, 10.0f}};
  for (const auto& c : cases) {
    const std::array<float, 6> f0{0.0f, c.fy, 0.0f, 0.0f, 0.0f, 0.0f};
    const std::array<double, 6> exact = qtest::exact_platform_pose(m, {0.0, c.fy, 0.0, 0.0, 0.0, 0.0});
    std::array<float, 6> x0;
    for (int i = 0; i < 6; ++i) x0[i] = static_cast<float>(exact[i]);
    x0[1] += c.dy;
    jacobian_of_still_water();
    x0[2] = heave_balance(x0, f0);
    Search a(x0, f0);
    bool moved = true;
    const float heave = first_pass(a, moved);
    const std::string at = std::to_string(c.fy) + " t across, start " + std::to_string(c.dy) + " m farther off";
    EXPECT_GT(std::fabs(heave), dlayer) << at;
    EXPECT_FALSE(moved) << at;
    EXPECT_EQ(a.x, x0) << at;
  }
}

// A spread of lines that are no tendons (linear horizontal springs: the
// water plane alone holds the heave) searched from a start its caller gives,
// 5 m below its heave balance on tables whose layers lie 0.5 m apart: the
// plain Newton search, each pass's heave step cut to a layer spacing, climbs
// there a layer a pass, as the re-solves of a spread of catenaries always
// have; the heave is balanced first only on tendons.
class GivenCatenaryStart : public mt::MooringTest {
 protected:
  void SetUp() override {
    nlayer = 29;
    midlyr = 15;
    dlayer = 0.5f;
    MooringTest::SetUp();
    reset_six_dof_state();
    reset_motion_stats();
    reset_local2();
    TPCM& t = tpcm();
    t.SIMTYP = 14;
    t.NUNTS = 1;
    t.AWP() = 100.0f;  // heave restoring 6.4 per unit
    t.DWATR = 64.0f;
    t.DISPL() = 1000.0f;
    t.VKMT() = 40.0f;
    t.VKML() = 50.0f;
    spread();
    local2() = {1, 4};
  }
  std::array<float, 6> xvec{};
  float pit = 0, rol = 0, yaw = 0;
};

TEST_F(GivenCatenaryStart, IsThePlainNewtonSearch) {
  ASSERT_EQ(tpcm().TENDON_FLG, 0);
  EQFND3(false, {}, {}, false, xvec, pit, rol, yaw, false, false);
  const float lift = 6.4f * 5.0f;
  ASSERT_EQ(stop_status([&] {
              EQFND3(false, std::array<float, 6>{}, std::array<float, 6>{0.0f, 0.0f, lift, 0.0f, 0.0f, 0.0f}, true,
                     xvec, pit, rol, yaw, false, false);
            }),
            -1)
      << screen();
  EXPECT_NEAR(xvec[2], 5.0f, 1e-3f);
  EXPECT_GE(six_dof_state().PASSES, 10);
}

}  // namespace
