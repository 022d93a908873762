// A converged six-degree search is taken only at a state the platform can
// rest in.  The small tendon platform (fairleads 10 m off its centre) under a
// steady yaw moment M has two balances in yaw: turned psi, where its tendons
// turn it back, and turned nearly half round, pi - psi, where they pull
// across its centre and a push turns it on (the exact rigid platform on its
// elastic tendons, qtest::platform_residual, says which: the diagonal of the
// inverse of its stiffness, the give of each degree of freedom with the
// others free, is negative in yaw there).  A search started at the second
// balance converges on it at once, and must not return it: in an unattended
// run it stops on a finding that names the push that turns it on.  A hull
// tilted past the angle at which its keel leaves the water is no equilibrium
// either, whatever its loads.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#include "analysis/equilibrium.h"
#include "analysis/six_dof.h"
#include "analysis/six_dof_search.h"
#include "linestatics/span_growth.h"
#include "support/elastic_tendon.h"
#include "support/numbers.h"
#include "sysutl/units.h"
#include "tendon_platform.h"

namespace {

class RestingTendonPlatform : public qtest::GrowingTendonPlatform {
 protected:
  void SetUp() override {
    GrowingTendonPlatform::SetUp();
    r = 10.0;
    nlayer = 29;
  }
  // The give of degree of freedom i (the others free) of the exact platform
  // at pose x under the load f: the diagonal of the inverse stiffness.
  static double give(const qtest::TendonPlatformModel& m, const std::array<double, 6>& x,
                     const std::array<double, 6>& f, int i) {
    std::array<double, 6> e{};
    e[i] = 1.0;
    return qtest::solve6(qtest::platform_stiffness(m, x, f), e)[i];
  }
};

constexpr double kMoment = 400.0;  // t m about the vertical

TEST_F(RestingTendonPlatform, ABalanceTurnedNearlyHalfRoundIsNoEquilibrium) {
  build();
  solve(false, {}, false);  // the still-water reference load
  const qtest::TendonPlatformModel m = exact_model();
  const std::array<double, 6> f{0.0, 0.0, 0.0, 0.0, 0.0, kMoment};
  const std::array<double, 6> back = qtest::exact_platform_pose(m, f);
  const std::array<double, 6> on = qtest::platform_pose_from(m, f, {0.0, 0.0, back[2], 0.0, 0.0, qtest::kPi - back[5]});
  // The truth: both balance, the second far round, and only the first
  // gives way in yaw the way it is pushed.
  for (const auto& x : {back, on}) {
    const std::array<double, 6> n = qtest::platform_residual(m, x.data(), f.data());
    for (double v : n) ASSERT_LT(std::fabs(v), 1e-6);
  }
  ASSERT_GT(on[5], 2.0);
  ASSERT_GT(give(m, back, f, 5), 0.0);
  ASSERT_LT(give(m, on, f, 5), 0.0);

  const std::array<float, 6> f0{0.0f, 0.0f, 0.0f, 0.0f, 0.0f, static_cast<float>(kMoment)};
  // From the first balance's neighbourhood the search finds it.
  std::array<float, 6> x0{};
  for (int i = 0; i < 6; ++i) x0[i] = static_cast<float>(0.9 * back[i]);
  ASSERT_EQ(stop_status([&] { solve(true, f0, false, x0); }), -1) << screen();
  EXPECT_NEAR(xvec[5], back[5], 0.01 * back[5]);
  EXPECT_NEAR(xvec[2], back[2], 0.005);

  // From the second it converges at once, and must not take it.
  for (int i = 0; i < 6; ++i) x0[i] = static_cast<float>(on[i]);
  ASSERT_EQ(qio::open_unit(qio::kServerUnit, qio::kDiagnosticsFile, qio::Form::Text, qio::Mode::Write), 0);
  tpcm().EDUNIT = qio::kServerUnit;
  const int status = stop_status([&] { solve(true, f0, false, x0); });
  qio::close_unit(qio::kServerUnit);
  const std::string said = qtest::slurp(qio::kDiagnosticsFile);
  EXPECT_EQ(status, qio::kExitError) << "returned yaw " << xvec[5];
  // The finding as one text: its lines joined.
  std::string text = said;
  for (std::size_t at; (at = text.find("\r\n     ")) != std::string::npos;) text.replace(at, 7, " ");
  const std::string finding =
      "The equilibrium position search failed (Convergence failure): it converged only on a state the platform "
      "cannot rest in, where a push about the vertical turns it on, not back (its spring there, the other motions "
      "free, is ";
  const std::size_t at = text.find(finding);
  ASSERT_NE(at, std::string::npos) << said;
  // The spring it names is the exact platform's there.
  const double spring = std::strtod(text.c_str() + at + finding.size(), nullptr);
  EXPECT_NEAR(spring, 1.0 / give(m, on, f, 5), 0.05 * std::fabs(1.0 / give(m, on, f, 5))) << said;
  EXPECT_EQ(said.find("no cause"), std::string::npos) << said;
}

}  // namespace

namespace {

// The hull's limit of tilt, draft 30 m on a waterline 72 m square:
// atan(30 / 36) = 39.81 deg, at the draft of the state (a heave of 2 m up
// leaves 28 m: 37.87 deg).  A converged state tilted past it, about any
// axis, upside down or not, is refused, with its tilt and the limit; a yaw
// alone tilts nothing.
TEST_F(RestingTendonPlatform, AStateTiltedPastWhereTheKeelLeavesTheWaterIsNoEquilibrium) {
  build();
  solve(false, {}, false);
  TPCM& c = tpcm();
  c.LWL() = c.BWL() = 72.0f;
  const double limit = std::atan(30.0 / 36.0);
  struct Case {
    std::array<float, 6> x;
    bool rests;
  };
  const float past = static_cast<float>(limit + 0.005), short_of = static_cast<float>(limit - 0.005);
  const float diagonal = static_cast<float>(1.0 / std::sqrt(2.0));
  const Case cases[] = {
      {{0.0f, 0.0f, 0.0f, past, 0.0f, 0.0f}, false},
      {{0.0f, 0.0f, 0.0f, short_of, 0.0f, 0.0f}, true},
      {{0.0f, 0.0f, 0.0f, 0.0f, -past, 0.0f}, false},
      {{0.0f, 0.0f, 0.0f, past * diagonal, past * diagonal, 0.0f}, false},
      {{0.0f, 0.0f, 2.0f, 0.0f, static_cast<float>(std::atan(28.0 / 36.0) + 0.005), 0.0f}, false},
      {{0.0f, 0.0f, 2.0f, 0.0f, static_cast<float>(std::atan(28.0 / 36.0) - 0.005), 0.0f}, true},
      // Two catenaries on a diagonal turned their platform upside down.
      {{197.0f, -167.0f, -0.108f, 2.30f, 2.16f, 0.0428f}, false},
      {{0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 3.0f}, true},
  };
  sixdof::SixDofSearch s(false, {}, {}, false, xvec, pit, rol, yaw);
  for (const Case& k : cases) {
    for (int i = 0; i < 6; ++i) s.XVEC[i] = k.x[i];
    std::array<double, 6> x{};
    for (int i = 0; i < 6; ++i) x[i] = k.x[i];
    const std::array<double, 9> R = qtest::rotation_matrix(x.data() + 3);
    const double tilt = std::acos(R[8]);  // the hull's vertical axis against the global one
    SCOPED_TRACE(tilt * qtest::kDeg);
    EXPECT_EQ(s.at_rest(), k.rests);
    if (k.rests) continue;
    ASSERT_TRUE(s.unrest.has_value());
    EXPECT_EQ(s.unrest->dof, 0);
    EXPECT_NEAR(s.unrest->tilt, tilt, 1e-6);
    EXPECT_NEAR(s.unrest->limit, std::atan((30.0 - k.x[2]) / 36.0), 1e-6);
  }
  // The finding names the tilt and the limit, in degrees to a tenth.
  std::array<double, 6> x{};
  for (int i = 0; i < 6; ++i) x[i] = s.XVEC[i] = cases[6].x[i];
  ASSERT_FALSE(s.at_rest());
  char said[160];
  const double tilt = std::acos(qtest::rotation_matrix(&x[3])[8]), limit_there = std::atan((30.0 - x[2]) / 36.0);
  std::snprintf(said, sizeof said, "tilted %.1f deg, past the %.1f deg", tilt * qtest::kDeg, limit_there * qtest::kDeg);
  EXPECT_EQ(s.unrest_text(), std::string(said) +
                                 " at which its keel leaves the water (Length, Beam of vessel at waterline and Mean "
                                 "vessel draft, page 7 items 8-10)");
}

}  // namespace

namespace {

// The resting test judges a degree of freedom only where the Jacobian's step
// moved its own load by more than the rounding of a load of the platform's
// size: the displacement times the single-precision epsilon for a force, that
// times the moment length (the largest of waterline length, beam and draft)
// for a moment.  A converged state whose only fault is a negative spring in
// one degree of freedom, the others stiff, is refused when that spring times
// the step lies a quarter above its threshold and taken a fifth below it: a
// force (heave, surge) against the force threshold, a moment (pitch, yaw)
// against the moment threshold, each far from the other one (the moment
// length is 30 m and more).  The spring named is the one planted.
TEST_F(RestingTendonPlatform, ASpringIsJudgedAgainstTheThresholdOfItsOwnKind) {
  build();
  solve(false, {}, false);
  sixdof::SixDofSearch s(false, {}, {}, false, xvec, pit, rol, yaw);
  const double unit = std::numeric_limits<float>::epsilon() * std::fabs(static_cast<double>(tpcm().DISPL()));
  ASSERT_GE(s.MOMLEN, 30.0f);
  struct Case {
    int dof;      // 0-based: 0-2 forces, 3-5 moments
    double near;  // the planted spring times the step, over the threshold of its kind
    bool rests;
  };
  const Case cases[] = {{2, 1.25, false}, {2, 0.8, true}, {0, 1.25, false}, {0, 0.8, true},
                        {4, 1.25, false}, {4, 0.8, true}, {5, 1.25, false}, {5, 0.8, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "degree of freedom " << k.dof + 1 << " at " << k.near << " of its threshold");
    float* J = six_dof_state().DFMAT;  // J(i, j) at J[j * 6 + i]; the stiffness is -J
    for (int n = 0; n < 36; ++n) J[n] = 0.0f;
    double planted = 0.0;
    for (int j = 0; j < 6; ++j) {
      s.JSTEP[j] = j < 3 ? 0.01f : 1e-4f;
      s.XVEC[j] = 0.0f;
      const double threshold = j < 3 ? unit : unit * s.MOMLEN;
      // The others stiff, far above their thresholds; the one tested gives
      // way against its push.
      const double K = j == k.dof ? -k.near * threshold / s.JSTEP[j] : 1e6 * threshold / s.JSTEP[j];
      J[j * 6 + j] = static_cast<float>(-K);
      if (j == k.dof) planted = static_cast<float>(K);
    }
    EXPECT_EQ(s.at_rest(), k.rests);
    if (k.rests) {
      EXPECT_FALSE(s.unrest.has_value());
      continue;
    }
    EXPECT_TRUE(s.unrest.has_value());
    if (!s.unrest) continue;
    EXPECT_EQ(s.unrest->dof, k.dof + 1);
    EXPECT_NEAR(s.unrest->spring, planted, 1e-6 * std::fabs(planted));
  }
}

}  // namespace

namespace {

// How far off the terms of the stiffness must be to turn a spring's sign
// (Unrest::margin, which a finding weighs against the line tables' errors).
// Sway and yaw coupled by b, b^2 = (1 + delta) a d, the others stiff and
// free of them: sway's spring with the others free is a - b^2 / d =
// -delta a, and of all the terms off by a fraction e of themselves, a and d
// up and b down turn it soonest: (1 + e)^2 a d = (1 - e)^2 b^2 at
// (1 + e) / (1 - e) = sqrt(1 + delta).  The margin is that e to first
// order, and the planted stiffness so perturbed a little past it rests, a
// little short of it does not.  A spring negative on its own diagonal,
// uncoupled, turns at no error short of the whole term: margin 1.
TEST_F(RestingTendonPlatform, ASpringsMarginIsTheLeastErrorOfTheTermsThatTurnsIt) {
  build();
  solve(false, {}, false);
  sixdof::SixDofSearch s(false, {}, {}, false, xvec, pit, rol, yaw);
  const double a = 50.0, d = 6.5e4;  // t/m, t m/rad
  // The stiffness planted: K(i, j) at J[j * 6 + i] = -K(i, j).
  const auto plant = [&](double e, double delta, double yaw_alone) {
    float* J = six_dof_state().DFMAT;
    for (int n = 0; n < 36; ++n) J[n] = 0.0f;
    for (int j = 0; j < 6; ++j) {
      s.JSTEP[j] = j < 3 ? 0.01f : 1e-4f;
      s.XVEC[j] = 0.0f;
      J[j * 6 + j] = j < 3 ? -1.0e4f : -1.0e7f;
    }
    const double b = std::sqrt((1.0 + delta) * a * d);
    J[1 * 6 + 1] = static_cast<float>(-(1.0 + e) * a);
    J[5 * 6 + 5] = static_cast<float>(-(1.0 + e) * (yaw_alone != 0.0 ? yaw_alone : d));
    if (yaw_alone == 0.0) J[5 * 6 + 1] = J[1 * 6 + 5] = static_cast<float>(-(1.0 - e) * b);
  };
  for (const double delta : {0.02, 0.2}) {
    SCOPED_TRACE(delta);
    const double turn = (std::sqrt(1.0 + delta) - 1.0) / (std::sqrt(1.0 + delta) + 1.0);
    plant(0.0, delta, 0.0);
    ASSERT_FALSE(s.at_rest());
    ASSERT_TRUE(s.unrest.has_value());
    EXPECT_EQ(s.unrest->dof, 2);
    EXPECT_NEAR(s.unrest->spring, -delta * a, 1e-3 * delta * a);
    EXPECT_NEAR(s.unrest->margin, turn, 0.1 * turn);
    plant(1.05 * turn, delta, 0.0);
    EXPECT_TRUE(s.at_rest());
    plant(0.95 * turn, delta, 0.0);
    EXPECT_FALSE(s.at_rest());
  }
  plant(0.0, 0.0, -d);  // yaw negative on its own
  ASSERT_FALSE(s.at_rest());
  ASSERT_TRUE(s.unrest.has_value());
  EXPECT_EQ(s.unrest->dof, 6);
  EXPECT_NEAR(s.unrest->margin, 1.0, 1e-6);
}

}  // namespace
