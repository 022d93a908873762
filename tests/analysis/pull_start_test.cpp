// The heave balance of a pull test's start (SixDofSearch::balance_heave) on
// the small tendon platform tilted so far that its leeward tendon goes slack
// within the heaves the balance visits: the vertical load bends there, from
// the water plane's spring and the taut tendons' stretch above to the water
// plane's alone below, and past the tables' span (0.7 m either way) it reads
// their extrapolation.  From starts on either side of the bend, inside the
// span and beyond it, the first step guided by the heave spring of all four
// tendons, of one (a mean whose other tendons hang slack) or of the water
// plane alone, the balance closes on the exact one of the rigid platform on
// its elastic tendons (qtest::platform_residual, the heave found by
// bisection) within a fifth of a layer spacing (the tables blend the bend
// over a layer: up to a tenth of one), and leaves the trial's reaction at the
// heave it returns.  Plain secant steps ran off to 0.1 to 4 m below it on
// four of these starts, and left the reaction of another heave on a fifth.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "analysis/six_dof_search.h"
#include "support/elastic_tendon.h"
#include "tendon_platform.h"

namespace {

class PullStart : public qtest::TendonPlatform {
 protected:
  // The heave at which the exact platform at plan position and rotation of
  // x carries no vertical load.
  static double exact_balance(const qtest::TendonPlatformModel& m, std::array<double, 6> x) {
    const std::array<double, 6> f{};
    double lo = -5.0, hi = 5.0;  // load up below, down above
    for (int i = 0; i < 80; ++i) {
      x[2] = 0.5 * (lo + hi);
      (qtest::platform_residual(m, x.data(), f.data())[2] > 0.0 ? lo : hi) = x[2];
    }
    return 0.5 * (lo + hi);
  }
};

TEST_F(PullStart, TheHeaveBalanceClosesAcrossTheSlackBend) {
  nlayer = 29;
  dlayer = 0.05f;
  build();
  solve(false, {}, false);  // the still-water reference load
  const qtest::TendonPlatformModel m = exact_model();
  sixdof::SixDofSearch s(false, {}, {}, false, xvec, pit, rol, yaw);
  const sixdof::SixDofSearch::Quiet quiet = s.hush();  // as a pull start is searched
  struct Case {
    float x, tilt, start;  // plan offset (m), tilt about y (rad), heave (m)
    double KZ;
  };
  const double K4 = water_plane() + ntendon * axial(), K1 = water_plane() + axial(), K0 = water_plane();
  const Case cases[] = {{0.0f, 0.008f, 0.5f, K4},  {0.0f, 0.008f, -0.6f, K4}, {5.0f, 0.01f, 0.6f, K4},
                        {5.0f, 0.01f, -0.6f, K4},  {0.0f, 0.012f, 0.6f, K1},  {0.0f, 0.012f, 0.6f, K0},
                        {0.0f, 0.012f, -1.5f, K4}, {0.0f, 0.012f, 1.5f, K1},  {0.0f, 0.012f, 1.0f, K0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "offset " << k.x << " m, tilt " << k.tilt << " rad, start " << k.start
                                    << " m");
    sixdof::PullTrial tr{};
    tr.y[0] = k.x;
    tr.y[4] = k.tilt;
    tr.z = tr.y[2] = k.start;
    const float z = s.balance_heave(tr, static_cast<float>(k.KZ));
    const double exact = exact_balance(m, {k.x, 0.0, 0.0, 0.0, k.tilt, 0.0});
    EXPECT_NEAR(z, exact, 0.2 * dlayer);
    // The reaction left is the one at the heave returned.
    const std::array<float, 6> kept{tr.F[0], tr.F[1], tr.F[2], tr.F[3], tr.F[4], tr.F[5]};
    const float at[6] = {k.x, 0.0f, z, 0.0f, k.tilt, 0.0f};
    s.evaluate_mean(at);
    float F[6];
    s.reaction(at, F);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(kept[i], F[i]) << i;
  }
  s.unhush(quiet);
}

}  // namespace
