// The span the starts and the load steps of the six-degree search ask of the
// line tables, on the small tendon platform with its default tables (seven
// layers 5 cm apart: 0.2 m below the nominal fairleads to 0.1 m above).
// The start of a search from a given pose is judged before the search runs
// (check_six_dof_start) where the search sets out from it, its heave
// balanced: below the span it ends the attempt, within it nothing happens,
// and where the tables may not grow it says nothing.  A search whose estimate lies
// below the span takes its heave step whole there, so that a load step whose
// balance lies below reaches it in a few passes, not a layer spacing a pass;
// one whose passes there do not converge ends the attempt within a few,
// asking the span its balance needs.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>

#include "analysis/equilibrium.h"
#include "analysis/six_dof.h"
#include "analysis/six_dof_search.h"
#include "linestatics/mooring_reaction6.h"
#include "linestatics/span_growth.h"
#include "support/elastic_tendon.h"
#include "tendon_platform.h"

namespace {

using SearchStartSpan = qtest::GrowingTendonPlatform;

// Starts 0.4 m below the exact pose of the platform under a surge force
// and a yaw moment (qtest::exact_platform_pose), their plan position and
// rotation the exact pose's, every fairlead below the span.  The search
// balances such a start's heave before its first pass, so that the start
// is no state of its own: judged where the search sets out from it, the
// start ends the attempt only where the exact pose carries a fairlead below
// the span (8,000 t m: fairleads 0.37 to 0.54 m down, the span reaching
// 0.2 m), as the search's converged state does; under 4,000 t m (0.08 to
// 0.18 m down) neither the check nor the search asks any growth, and the
// search reaches the bits it reaches unchecked.
TEST_F(SearchStartSpan, AStartIsJudgedWhereTheSearchSetsOutFromIt) {
  build();
  solve(false, {}, false);
  const qtest::TendonPlatformModel m = exact_model();
  const double bottom = -0.2;  // the lowest layer below the nominal fairleads
  for (const double moment : {4000.0, 8000.0}) {
    SCOPED_TRACE(moment);
    const std::array<double, 6> exact = qtest::exact_platform_pose(m, {20.0, 0.0, 0.0, 0.0, 0.0, moment});
    // The lowest fairlead of the exact pose, against its place at rest.
    const std::array<double, 9> R = qtest::rotation_matrix(exact.data() + 3);
    double lowest = 0.0;
    for (const auto& f : m.fairleads) lowest = std::fmin(lowest, R[6] * f[0] + R[7] * f[1] - R[8] * m.kg + m.kg);
    lowest += exact[2];

    const bool below = lowest < bottom;
    ASSERT_EQ(below, moment > 5000.0) << "lowest fairlead " << lowest;
    std::array<float, 6> x0{}, f0{20.0f, 0.0f, 0.0f, 0.0f, 0.0f, static_cast<float>(moment)};
    for (int i = 0; i < 6; ++i)
      x0[static_cast<std::size_t>(i)] = static_cast<float>(exact[static_cast<std::size_t>(i)]);
    x0[2] -= 0.4f;
    int status = 0;
    const std::optional<lspan::SpanLeft> checked = departure([&] { check_six_dof_start(false, x0, f0); }, status);
    ASSERT_EQ(status, -1);
    const std::optional<lspan::SpanLeft> searched = departure([&] { solve(true, f0, false, x0); }, status);
    ASSERT_EQ(status, -1);
    ASSERT_EQ(checked.has_value(), below);
    ASSERT_EQ(searched.has_value(), below);
    if (below) {
      // A fairlead below the span, read no deeper than the exact pose's
      // lowest (the tables extrapolate from their lowest two layers there).
      for (const auto& left : {checked, searched}) {
        EXPECT_GT(left->growth, 1.0f);
        EXPECT_LE(left->growth, lowest / bottom);
      }
      continue;
    }
    const std::array<float, 6> unchecked = xvec;
    clear_screen_text();
    solve(true, f0, false, x0);
    EXPECT_EQ(xvec, unchecked);
  }
}

// Where the tables may not grow (the editor, a test of the evaluations), a
// start below the span is the search's to warn of: the check neither stops
// nor writes.
TEST_F(SearchStartSpan, WhereTheSpanMayNotGrowTheCheckSaysNothing) {
  build();
  solve(false, {}, false);
  lspan::allow_growth(false);
  clear_screen_text();
  int status = 0;
  const std::array<float, 6> x0{2.0f, 0.0f, -0.3f, 0.0f, 0.0f, 0.25f}, f0{};
  EXPECT_FALSE(departure([&] { check_six_dof_start(false, x0, f0); }, status).has_value());
  EXPECT_EQ(status, -1);
  EXPECT_EQ(screen(), "");
}

// A load step of a run's own search (no given start; its reference load the
// tendons' pull at rest) whose balance lies far below tables reaching 2 cm
// below the nominal fairleads: the heave step is cut to the 5 mm layer
// spacing while the estimate lies within the span, and taken whole below
// it, so the search reaches the balance of the tables' extrapolation (0.3 m
// down; the exact tendons' lies at 0.45 m) in a few passes, where a layer a
// pass took some sixty, and the attempt ends there asking a span that holds
// it.
TEST_F(SearchStartSpan, ALoadStepWhoseBalanceLiesBelowTheSpanReachesItInAFewPasses) {
  dlayer = 0.005f;
  build();
  const float ZBOT = static_cast<float>(1 - LINCOM.MIDLYR) * LINCOM.DLAYER;
  ASSERT_NEAR(ZBOT, -0.02f, 1e-6f);
  sixdof::SixDofSearch s(false, {}, {}, false, xvec, pit, rol, yaw);
  s.restart_point();
  s.start_load_step();
  // The load of the step: 20 t along x and 8,000 t m of yaw, which set the
  // platform down by 0.45 m (qtest::exact_platform_pose).
  const std::array<float, 6> load{20.0f, 0.0f, 0.0f, 0.0f, 0.0f, 8000.0f};
  for (int i = 0; i < 6; ++i) s.F_INIT[i] = load[i];
  const std::array<double, 6> exact = qtest::exact_platform_pose(exact_model(), {20.0, 0.0, 0.0, 0.0, 0.0, 8000.0});
  ASSERT_LT(exact[2], 20.0 * ZBOT);  // set down some twenty times the span
  sixdof::Outcome o = sixdof::Outcome::Failed;
  int status = 0;
  const std::optional<lspan::SpanLeft> left = departure(
      [&] {
        o = s.newton();
        if (o == sixdof::Outcome::Converged) s.settle_span(true);
      },
      status);
  ASSERT_EQ(status, -1);
  ASSERT_EQ(o, sixdof::Outcome::Converged);
  EXPECT_LE(s.PASSES, 12);
  EXPECT_LT(xvec[2], 10.0f * ZBOT);
  ASSERT_TRUE(left.has_value());
  EXPECT_GT(left->growth, 10.0f);
}

// A later load step whose balance lies far below tables reaching 0.208 m
// below the nominal fairleads (29 layers 8 mm apart): 175 t along x with its
// heeling moment, 70,000 t m (a force 400 m above the centre of gravity),
// from the balance of half of them, which lies within the span.  The whole
// carries the platform 16.9 m off, sets it down by 0.34 m and tilts it by
// 0.0051 rad, its lowest fairlead 0.54 m down, the leeward tendons near
// slack (qtest::exact_platform_pose).  Read far below their span, the tables
// bend where the exact tendons do not, and the Newton passes from the
// balance the tables give below the span cycle between estimates on either
// side of that bend: 200 passes, and a guarded run of 200 more, before the
// attempt ended, asking a span for its first departure only.  The attempt
// ends within a few passes, asking the growth that holds the exact pose's
// fairleads.
TEST_F(SearchStartSpan, ALoadStepThatCyclesBelowTheSpanEndsTheAttemptForTheSpanItNeeds) {
  dlayer = 0.008f;
  nlayer = 29;
  build();
  const float ZBOT = static_cast<float>(1 - LINCOM.MIDLYR) * LINCOM.DLAYER;
  ASSERT_NEAR(ZBOT, -0.208f, 1e-6f);
  const std::array<double, 6> load{175.0, 0.0, 0.0, 0.0, 70000.0, 0.0};
  const std::array<double, 6> exact = qtest::exact_platform_pose(exact_model(), load);
  std::array<float, 6> pose;
  for (int i = 0; i < 6; ++i) pose[i] = static_cast<float>(exact[i]);
  const TPCM& t = tpcm();
  const float ROTC[3] = {0.0f, 0.0f, t.VKG()};
  const double lowest =
      fairlead_reach(pose.data(), t.RFLD, LINCOM.LINEID, local2().MINLN, local2().MAXLN, t.VESAN0(), ROTC).low;
  ASSERT_LT(lowest, 1.5 * ZBOT);
  sixdof::SixDofSearch s(false, {}, {}, false, xvec, pit, rol, yaw);
  int status = 0;
  int passes = 0;  // of the first load step
  const std::optional<lspan::SpanLeft> left = departure(
      [&] {
        s.restart_point();
        for (s.ISCALE = 1; s.ISCALE <= 2; ++s.ISCALE) {
          s.start_load_step();
          const double part = s.ISCALE == 1 ? 0.5 : 1.0;
          for (int i = 0; i < 6; ++i) s.F_INIT[i] = static_cast<float>(part * load[i]);
          s.solve();
          s.end_load_step();
          if (s.ISCALE == 1) passes = six_dof_state().PASSES;
        }
      },
      status);
  ASSERT_EQ(status, -1);
  ASSERT_TRUE(left.has_value()) << "the load steps converged, " << six_dof_state().PASSES << " passes";
  ASSERT_GT(passes, 0) << "the first load step left the span";
  EXPECT_LE(six_dof_state().PASSES - passes, 20);
  EXPECT_NEAR(left->growth, lowest / ZBOT, 0.05 * lowest / ZBOT);
}

}  // namespace
