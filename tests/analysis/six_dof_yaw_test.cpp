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

#include "analysis/equilibrium.h"
#include "analysis/six_dof.h"
#include "linestatics/span_growth.h"
#include "support/elastic_tendon.h"
#include "support/numbers.h"
#include "tendon_platform.h"

namespace {

using TendonPlatform = qtest::TendonPlatform;

class YawedTendonPlatform : public TendonPlatform {
 protected:
  // Layers 5 cm apart over 1.4 m: the set-down of a yaw of 0.5 rad, 0.45 m,
  // lies within them.
  void SetUp() override {
    TendonPlatform::SetUp();
    nlayer = 29;
    lspan::allow_growth(true);
  }
  void TearDown() override {
    lspan::allow_growth(false);
    TendonPlatform::TearDown();
  }
  qtest::TendonPlatformModel exact_model() const {
    qtest::TendonPlatformModel m;
    for (int l = 0; l < ntendon; ++l) {
      const double th = 2.0 * qtest::kPi * l / ntendon;
      m.fairleads.push_back({r * std::cos(th), r * std::sin(th)});
    }
    m.kg = kg;
    m.span = span;
    m.L0 = unstretched();
    m.w = w;
    m.alpha = alpha;
    m.T = T;
    m.heave_spring = water_plane();
    m.roll_spring = m.pitch_spring = (km - kg) * displ;
    return m;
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
    bool left = false;  // a failed search ends the attempt for a wider span
    EXPECT_EQ(stop_status([&] {
                try {
                  solve(true, f0, false, x0);
                } catch (const lspan::SpanLeft&) {
                  left = true;
                }
              }),
              -1)
        << at;
    ASSERT_FALSE(left) << at << ": the search failed and asked for a wider span";
    const std::array<double, 6> exact = qtest::exact_platform_pose(m, {20.0, 0.0, 0.0, 0.0, 0.0, c.moment});
    EXPECT_NEAR(xvec[5], exact[5], 0.01 * exact[5]) << at;
    EXPECT_NEAR(std::hypot(xvec[0], xvec[1]), std::hypot(exact[0], exact[1]), 0.01 * std::hypot(exact[0], exact[1]))
        << at;
    EXPECT_NEAR(xvec[2], exact[2], 0.01 * std::fabs(exact[2]) + 0.005) << at;
  }
}

}  // namespace
