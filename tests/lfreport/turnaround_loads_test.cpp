#include "lfreport/turnaround_loads.h"

#include <gtest/gtest.h>

#include <cmath>

#include <array>
#include <optional>

#include "analysis/equilibrium.h"
#include "analysis/six_dof.h"
#include "analysis/tendon_platform.h"
#include "lfreport/lowlod.h"
#include "lfreport/report_context.h"
#include "linedyn/line_dynamics.h"
#include "lowfreq/energy.h"
#include "linestatics/span_growth.h"
#include "session/case_record.h"
#include "sysutl/stop.h"

namespace {

float at(const float* m, int n, int i, int j) { return m[(j - 1) * n + (i - 1)]; }

TEST(TrimHeel, IdentityAndQuarterTrim) {
  float r[9];
  trim_heel_rotation(r, 0.0f, 0.0f);
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) EXPECT_EQ(at(r, 3, i, j), i == j ? 1.0f : 0.0f);
  trim_heel_rotation(r, 90.0f, 0.0f);
  const float want[3][3] = {{0, 0, 1}, {0, 1, 0}, {-1, 0, 0}};
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) EXPECT_NEAR(at(r, 3, i, j), want[i - 1][j - 1], 1e-6f);
  // Any trim and heel give an orthonormal rotation.
  trim_heel_rotation(r, 7.0f, -4.0f);
  for (int a = 1; a <= 3; ++a)
    for (int b = 1; b <= 3; ++b) {
      float d = 0.0f;
      for (int k = 1; k <= 3; ++k) d += at(r, 3, a, k) * at(r, 3, b, k);
      EXPECT_NEAR(d, a == b ? 1.0f : 0.0f, 1e-6f);
    }
}

TEST(PlaneRotation, VesselToGlobalAndBack) {
  float m[4], g[4];
  V_G_ROTMAT(m, 0.5f);
  G_V_ROTMAT(g, 0.5f);
  // Vessel x axis at heading 0.5 lies at (cos 0.5, sin 0.5) in global axes.
  EXPECT_FLOAT_EQ(at(m, 2, 1, 1), std::cos(0.5f));
  EXPECT_FLOAT_EQ(at(m, 2, 2, 1), std::sin(0.5f));
  for (int i = 1; i <= 2; ++i)
    for (int j = 1; j <= 2; ++j) EXPECT_EQ(at(g, 2, i, j), at(m, 2, j, i));
}

TEST(Loadvf, ColumnsByLevelAxisAndSideAndVesselAxes) {
  float ident[9];
  trim_heel_rotation(ident, 0.0f, 0.0f);
  struct Case { int lf, xy, pm, col; };
  for (const Case c : {Case{3, 1, 1, 1}, Case{3, 2, 1, 2}, Case{3, 1, 2, 3}, Case{3, 2, 2, 4}, Case{1, 2, 1, 5},
                       Case{1, 2, 2, 6}, Case{2, 2, 1, 7}, Case{2, 2, 2, 8}, Case{1, 1, 1, 9}, Case{1, 1, 2, 10},
                       Case{2, 1, 1, 11}, Case{2, 1, 2, 12}, Case{2, 5, 7, 8}}) {
    float a[78] = {};
    LOADVF(a, ident, 0.0f, c.lf, c.xy, c.pm, 1, 2, 3, 4, 5, 6);
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(at(a, 6, i, c.col), float(i)) << c.col;
  }
  // A global x force seen from heading 90 degrees points along vessel -y.
  float a[78] = {};
  LOADVF(a, ident, 3.1415927f / 2.0f, 3, 1, 1, 10, 0, 0, 0, 0, 0);
  EXPECT_NEAR(at(a, 6, 1, 1), 0.0f, 1e-5f);
  EXPECT_NEAR(at(a, 6, 2, 1), -10.0f, 1e-5f);
}

class Xvecupd : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_equilibrium();
    reset_case_record();
    prev_ = lfreport::bind_six_dof_search(&echo);
  }
  void TearDown() override {
    lfreport::bind_six_dof_search(prev_);
    for (float& f : load) f = 0.0f;
  }
  static void echo(const float* X, const float* F, float* XQ) {
    for (int k = 0; k < 6; ++k) {
      XQ[k] = X[k];
      load[k] = F[k];
    }
  }
  static inline float load[6] = {};
  lfreport::SixDofSearch prev_ = nullptr;
};

TEST_F(Xvecupd, AtTheMeanPositionTheFrequencyIsTheGeometricMean) {
  EquilbRecord& e = equilb();
  tpcm().SIMTYP = 14;
  e.SGSTUF[1] = 0.04f;
  e.SWSTUF[1] = 0.09f;
  e.SGSTUF[22] = 1.0e7f;
  e.XCGVAR = 3.0f;
  e.YCGVAR = -2.0f;
  float r[4] = {3.0f, -2.0f, 0.0f, 0.0f}, xq[6], z, dir[3], val, mode;
  XVECUPD(r, xq, z, dir, val, mode);
  EXPECT_FLOAT_EQ(e.WLF_EFF, std::sqrt(0.04f * 0.09f));
  EXPECT_EQ(dir[0], 1.0f);
  EXPECT_EQ(dir[1], 0.0f);
  EXPECT_EQ(val, 0.0f);
  EXPECT_EQ(mode, 1.0f);
  for (float f : load) EXPECT_EQ(f, 0.0f);
}

// A pure surge displacement along the mode axis: the applied force is the
// spring force M w^2 dx of the first mode, and the effective frequency is its own.
TEST_F(Xvecupd, SurgeDisplacementGivesTheModalSpringForce) {
  EquilbRecord& e = equilb();
  tpcm().SIMTYP = 14;
  e.SGSTUF[1] = 0.05f;
  e.SWSTUF[1] = 0.2f;
  e.SGSTUF[22] = 2.0e6f;
  e.VESANG = 0.3f;
  e.MODE_ROT_ANG = 0.2f;
  float r[4] = {4.0f * std::cos(0.5f), 4.0f * std::sin(0.5f), 0.3f, 0.0f}, xq[6], z, dir[3], val, mode;
  XVECUPD(r, xq, z, dir, val, mode);
  EXPECT_NEAR(e.WLF_EFF, 0.05f, 1e-6f);
  EXPECT_NEAR(std::hypot(load[0], load[1]), 2.0e6f * 0.0025f * 4.0f, 0.5f);
  EXPECT_NEAR(std::atan2(load[1], load[0]), 0.5f, 1e-5f);
}

TEST_F(Xvecupd, SparStateIsTheStartStateWithoutASearch) {
  EquilbRecord& e = equilb();
  tpcm().SIMTYP = 17;
  e.DX6DXPUL = 0.01f;  // yaw from a displacement
  float r[4] = {10.0f, 0.0f, 0.0f, 0.0f}, xq[6], z, dir[3], val, mode;
  XVECUPD(r, xq, z, dir, val, mode);
  EXPECT_NEAR(xq[5], 0.1f, 1e-6f);
  EXPECT_EQ(dir[2], 1.0f);
  EXPECT_NEAR(val, 0.1f * 57.29578f, 1e-4f);
  for (float f : load) EXPECT_EQ(f, 0.0f);
}

// A vessel heading of -180 degrees with a small clockwise mean yaw lies just
// below -pi; the corners' headings are reduced to (-pi, pi], so a corner
// 0.01 rad clockwise of it reads just below +pi (and the other way about
// above +pi).  The search starts from
// that corner's short yaw of 0.01 rad, with the yaw moment of that yaw, never
// from a whole turn less 0.01 rad.
TEST_F(Xvecupd, TheStartYawIsTheShortTurnAcrossTheHalfTurn) {
  EquilbRecord& e = equilb();
  tpcm().SIMTYP = 17;
  const float pi = 3.1415927f;
  for (const float mean : {-pi - 0.002f, pi + 0.002f}) {
    e.VESANG = mean;
    const float corner = mean < 0.0f ? mean - 0.01f + 2.0f * pi : mean + 0.01f - 2.0f * pi;
    float r[4] = {0.0f, 0.0f, corner, 0.0f}, xq[6], z, dir[3], val, mode;
    XVECUPD(r, xq, z, dir, val, mode);
    EXPECT_NEAR(xq[5], mean < 0.0f ? -0.01f : 0.01f, 1e-5f) << mean;
    EXPECT_NEAR(val, 0.01f * 57.29578f, 1e-3f) << mean;
  }
}

// The starts of the re-solves at a level's turnaround points, judged
// against the tables' span before any search runs, on the small tendon
// platform of the six-degree search tests (tables from 0.2 m below the
// nominal fairleads): a mean at rest and a set-down curve z = -0.002 r^2,
// so that the starts 5, 12 and 20 m off lie 0.05 m (within the span), 0.29 m
// and 0.8 m down, each under the load of the slow drift that holds it there
// (turnaround_load: a surge spring of 9.8 t/m).  A start is judged where its
// search sets out from it, its heave balanced: tendons 400 m long held 12 m
// off stand on their arc r^2 / 2L = 0.18 m down, within the span, and 20 m
// off 0.5 m down, below it.  So the start 12 m off asks nothing, as its
// search does not, and the one 20 m off ends the attempt as its search
// would; where another search is bound (a test's), nothing happens.
class TurnaroundStarts : public qtest::TendonPlatform {
 protected:
  void SetUp() override {
    TendonPlatform::SetUp();
    build();
    tpcm().SIMTYP = 14;
    tpcm().LRESET = 0;  // the re-solves take no environmental load
    EquilbRecord& e = equilb();
    e.DZDRPUL2 = -0.002f;
    // The slow drift's frequencies (rad/s) and masses (t s^2/m, t m s^2).
    e.SGSTUF[1] = e.SWSTUF[1] = 0.07f;
    e.SGSTUF[22] = e.SWSTUF[22] = 2000.0f;
    e.YWSTUF[22] = e.RLSTUF[22] = e.PTSTUF[22] = 1.0e6f;
    lspan::allow_growth(true);
  }
  void TearDown() override {
    lspan::allow_growth(false);
    TendonPlatform::TearDown();
  }
  std::optional<lspan::SpanLeft> checked(std::initializer_list<float> radii) {
    std::array<std::array<float, 4>, 4> p{};
    const float* points[4];
    int n = 0;
    for (const float r : radii) {
      p[n] = {r, 0.0f, 0.0f, 0.0f};
      points[n] = p[n].data();
      ++n;
    }
    std::optional<lspan::SpanLeft> left;
    EXPECT_EQ(stop_status([&] {
                try {
                  lfreport::check_turnaround_starts(points, n);
                } catch (const lspan::SpanLeft& l) {
                  left = l;
                }
              }),
              -1);
    return left;
  }
  // The departure the search from the start R m off asks under its load.
  std::optional<lspan::SpanLeft> searched(float R) {
    float X[6], D[6], F[6];
    const float p[4] = {R, 0.0f, 0.0f, 0.0f};
    lfreport::turnaround_start(p, X, D);
    EXPECT_NEAR(X[2], -0.002f * R * R, 1e-5f);
    lfreport::turnaround_load(D, F);
    EXPECT_NEAR(F[0], 9.8f * R, 0.01f * R);
    std::optional<lspan::SpanLeft> left;
    EXPECT_EQ(stop_status([&] {
                try {
                  EQFND3(false, std::span<const float>(X, 6), std::span<const float>(F, 6), true, xvec, pit, rol,
                         yaw, false, false);
                } catch (const lspan::SpanLeft& l) {
                  left = l;
                }
              }),
              -1);
    return left;
  }
};

TEST_F(TurnaroundStarts, AStartEndsTheAttemptWhereItsBalancedHeaveLeavesTheSpan) {
  solve(false, {}, false);  // the reference load of the re-solves' residual
  EXPECT_FALSE(searched(12.0f).has_value());
  EXPECT_FALSE(checked({5.0f, 12.0f}).has_value());
  const std::optional<lspan::SpanLeft> twenty = searched(20.0f);
  ASSERT_TRUE(twenty.has_value());
  const std::optional<lspan::SpanLeft> left = checked({5.0f, 12.0f, 20.0f});
  ASSERT_TRUE(left.has_value());
  // Read on the tables' extrapolation below the span, no deeper than the
  // arc of the tendons 20 m off (the search's state stands 17.8 m off, the
  // tendons' sway spring stiffer than the slow drift's).
  const float arc = 0.5f / 0.2f;
  EXPECT_GT(left->growth, 1.5f);
  EXPECT_LE(left->growth, arc);
  EXPECT_GT(twenty->growth, 1.5f);
  EXPECT_LE(twenty->growth, arc);
  const lfreport::SixDofSearch before = lfreport::bind_six_dof_search([](const float*, const float*, float*) {});
  EXPECT_FALSE(checked({5.0f, 12.0f, 20.0f}).has_value());
  lfreport::bind_six_dof_search(before);
}

// The low-frequency report finds every level's turnaround points before it
// re-solves any: the slow drift of a platform at rest surges 5 m (one
// sigma), 10 m and 16 to 18 m (the storm) each way, so that its starts lie
// 0.05 m, 0.2 m and 0.51 to 0.65 m down, and once balanced on the arc of
// the tendons 0.03 m, 0.13 m and 0.32 to 0.41 m down, the storm's below the
// tables' 0.2 m.  The attempt ends there, asking the growth the first of
// them asks, before any search has run: every point stays where the
// envelope put it, its heave on the set-down curve, none moved to a
// search's equilibrium (a search would hold the platform near its point by
// the loads of the slow drift, or let it go back to rest).
TEST_F(TurnaroundStarts, TheReportJudgesEveryLevelsStartsBeforeItsFirstSearch) {
  solve(false, {}, false);  // the reference load of the re-solves' residual
  reset_low_report();
  reset_line_loads();
  EquilbRecord& e = equilb();
  e.GOFANG = -3.1415927f;
  e.SGSTUF[13] = e.SGSTUF[14] = 5.0f;  // the surge's sigma (m), all of it the wind's
  e.SXWND = 1.0f;
  e.SGSTUF[20] = 3.6f;  // the storm's peak factors, each way
  e.SGSTUF[33] = 3.2f;
  e.SGSTUF[37] = 1.0f;
  ergcom().SRGOFF = 2.0f;
  LowlodResult result;
  std::optional<lspan::SpanLeft> left;
  ASSERT_EQ(stop_status([&] {
              try {
                LOWLOD_QUIET(result, nullptr);
              } catch (const lspan::SpanLeft& l) {
                left = l;
              }
            }),
            -1);
  ASSERT_TRUE(left.has_value());
  const OutcomRecord& o = outcom();
  std::optional<lspan::SpanLeft> first;
  for (int l = 0; l < 3; ++l) {
    for (const float* p : {o.GXMAXQ[l], o.GYMAXQ[l], o.GXMINQ[l], o.GYMINQ[l]}) {
      EXPECT_FLOAT_EQ(p[3], -0.002f * (p[0] * p[0] + p[1] * p[1])) << "level " << l + 1 << " at " << p[0];
      if (l < 2 || first || std::fabs(p[0]) < 1.0f) continue;
      EXPECT_GE(std::fabs(p[0]), 16.0f);
      EXPECT_LE(std::fabs(p[0]), 18.0f);
      // The growth the storm's first start asks, as the check judges it.
      float X[6], D[6], F[6];
      lfreport::turnaround_start(p, X, D);
      lfreport::turnaround_load(D, F);
      EXPECT_EQ(stop_status([&] {
                  try {
                    check_six_dof_start(false, std::span<const float>(X, 6), std::span<const float>(F, 6));
                  } catch (const lspan::SpanLeft& l) {
                    first = l;
                  }
                }),
                -1);
      ASSERT_TRUE(first.has_value()) << "the storm's start " << p[0] << " m off";
    }
  }
  EXPECT_FLOAT_EQ(std::fabs(o.GXMAXQ[0][0]), 5.0f);
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(left->growth, first->growth);
}

}  // namespace
