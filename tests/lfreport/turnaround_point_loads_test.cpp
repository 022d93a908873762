// The mooring moments of the low-frequency load summary at the turnaround
// points and at the mean position of a tension-leg platform (six degrees of
// freedom), each at a pose of its own, tilted and turned: about the moment
// centre as the platform carries it, in the plan axes turned by the point's
// heading, as section VIb and the snapshot load table take them.  Each is
// the sum over the tendons of r x F: F the tendon's pull on its fairlead at
// that pose (its horizontal tension towards its anchor at its plan angle,
// its vertical force, from the line tables), r the arm from the moment
// centre to the fairlead turned by the pose (qtest::turn_by_series).
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "analysis/equilibrium.h"
#include "analysis/tendon_platform.h"
#include "lfreport/lowlod.h"
#include "lfreport/lowlod_state.h"
#include "lfreport/turnaround_loads.h"
#include "linedyn/line_dynamics.h"
#include "linestatics/line_tables.h"
#include "linestatics/mooring_reaction6.h"
#include "session/case_record.h"
#include "support/numbers.h"
#include "support/rigid_turn.h"

namespace {

using Pose = std::array<float, 6>;

// The poses the bound search hands out, one a call: the four turnaround
// points of a level, then the mean position.  Each keeps the fairleads
// within the tables' layers.
constexpr Pose kPoses[5] = {{2.0f, -1.5f, -0.05f, 0.0020f, -0.0015f, 0.05f},
                            {-1.0f, 2.5f, -0.06f, -0.0018f, 0.0022f, -0.08f},
                            {3.0f, 0.5f, -0.04f, 0.0012f, 0.0020f, 0.12f},
                            {-2.5f, -2.0f, -0.05f, -0.0021f, -0.0010f, -0.03f},
                            {1.5f, 1.0f, -0.05f, 0.0016f, -0.0019f, 0.07f}};
int g_call = 0;

void hand_out_poses(const float*, const float*, float* XVECQ) {
  const Pose& p = kPoses[g_call++ % 5];
  for (int k = 0; k < 6; ++k) XVECQ[k] = p[k];
}

class TurnaroundMoments : public qtest::TendonPlatform {
 protected:
  void SetUp() override {
    TendonPlatform::SetUp();
    build();
    TPCM& t = tpcm();
    // A moment centre well off the tendons' centre, so that the roll and
    // pitch moments are large (some 120,000 and 40,000 t m).
    t.RMCTRG = 10.0f;
    t.YMCTR = -30.0f;
    t.ZMCTR = 20.0f;
    EquilbRecord& e = equilb();
    e.SGSTUF[1] = e.SWSTUF[1] = 0.1f;
    e.SGSTUF[22] = e.SWSTUF[22] = e.YWSTUF[22] = e.RLSTUF[22] = e.PTSTUF[22] = 1.0f;
    g_call = 0;
    old_ = lfreport::bind_six_dof_search(&hand_out_poses);
    trim_heel_rotation(r_.ROTVES, 0.0f, 0.0f);
    s_.r = &r_;
    s_.quiet = true;
    s_.IOFLAG = 99;  // as the search's own latch: a line past the layers is read off them quietly
  }
  void TearDown() override {
    lfreport::bind_six_dof_search(old_);
    TendonPlatform::TearDown();
  }

  // r x F over the tendons at pose X, in the plan axes turned by PSI.
  std::array<double, 3> moment_at(const Pose& X, double PSI) const {
    const TPCM& t = tpcm();
    const LincomRecord& L = LINCOM;
    float rves[2] = {}, zves = 0.0f, vesang = 0.0f, rotdir[3] = {}, rotval = 0.0f, rotmod = 0.0f;
    VARUPD(X, rves, zves, vesang, 0.0f, rotdir, rotval, rotmod);
    std::array<float, 150> H{}, V{}, plan{}, s{}, rancp{}, zancp{};
    std::array<float, 9> rotvo{}, zrotl{}, epsrot{}, trimhl{}, asmcor{};
    const std::array<float, 6> eps{};
    float pit = 0, rol = 0, yaw = 0, fg[3], tg[3], fv[3], tv[3], erg = 0;
    int ioflag = 99, spnerr = 0;
    FMOOR2(pit, rol, yaw, fg[0], fg[1], fg[2], tg[0], tg[1], tg[2], fv[0], fv[1], fv[2], tv[0], tv[1], tv[2], erg,
           rves, 0.0f, 0.0f, L.HLOD, t.ANGDEP, plan, zves, rotdir, rotval, rotmod, L.MIDLYR, L.DLAYER, t.NLAYER,
           t.ZSPAN, 0, epsrot, trimhl, false, eps, asmcor, L.ANCDST, L.TOPTEN, L.BOTLEN, L.TOPANG, L.BOTANG, ioflag,
           spnerr, L.TT_SPLINE_DERIV, L.ZDIST_ARR, H, V, s, s, s, s, s, s, {}, L.RANC, rancp, zancp, t.RFLD,
           L.LINEID, 1, t.NLIN, t.NUMTAB(), 0.0f, 0.0f, 0.0f, L.TOTWT, t.ANCHGT, rotvo, zrotl, 0.0f, 0.0f, t.VKG(),
           0, 6, 5, 2, t.XSALM(), false, t.DRAFT(), t.TENDON_FLG, LineEnergy::Skipped);
    const qtest::Turn R = qtest::turn_by_series({X[3], X[4], X[5]});
    double M[3] = {};
    for (int l = 0; l < t.NLIN; ++l) {
      const std::array<double, 3> r = qtest::turned(
          R, {t.RFLD[l][0] - t.RMCTRG, t.RFLD[l][1] - t.YMCTR, t.RFLD[l][2] - t.ZMCTR});
      const double a = plan[l] / qtest::kDeg;
      const double F[3] = {H[l] * std::cos(a), H[l] * std::sin(a), V[l]};
      M[0] += r[1] * F[2] - r[2] * F[1];
      M[1] += r[2] * F[0] - r[0] * F[2];
      M[2] += r[0] * F[1] - r[1] * F[0];
    }
    return {std::cos(PSI) * M[0] + std::sin(PSI) * M[1], std::cos(PSI) * M[1] - std::sin(PSI) * M[0], M[2]};
  }

  lfreport::SixDofSearch old_ = nullptr;
  LowlodResult r_;
  lfreport::LowlodState s_;
};

// Tolerance: single-precision sums of moments of some 1e5 t m.
constexpr double kTol = 0.5;

TEST_F(TurnaroundMoments, EachTurnaroundPointsMomentIsTakenAtItsOwnPose) {
  lfreport::turnaround_point_loads(s_, 3);
  const OutcomRecord& o = outcom();
  for (int k = 0; k < 4; ++k) {
    const Pose& X = kPoses[k];
    // The point's heading: its search's yaw on the reference heading.
    const std::array<double, 3> truth = moment_at(X, X[5]);
    ASSERT_GT(std::fabs(truth[0]), 5.0e4) << "point " << k;
    for (int c = 0; c < 3; ++c) {
      EXPECT_NEAR(s_.P[k].T[c], truth[c], kTol) << "point " << k << ", component " << c;
      // The snapshot load table's column of the point (no trim or heel).
      EXPECT_NEAR(o.LFVARR[k][3 + c], truth[c], kTol) << "snapshot " << k + 1 << ", component " << c;
    }
  }
}

TEST_F(TurnaroundMoments, TheMeanMomentIsTakenAtTheMeanPoseAndHeading) {
  g_call = 4;
  EquilbRecord& e = equilb();
  e.XCGVAR = 1.5f;
  e.YCGVAR = 1.0f;
  e.VESANG = 0.0702f;  // the mean heading as the mean equilibrium found it
  lfreport::mean_net_load(s_);
  const std::array<double, 3> truth = moment_at(kPoses[4], e.VESANG);
  const OutcomRecord& o = outcom();
  for (int c = 0; c < 3; ++c) {
    EXPECT_NEAR(o.TVMEAN[c], truth[c], kTol) << "component " << c;
    EXPECT_NEAR(o.LFVARR[12][3 + c], truth[c], kTol) << "component " << c;
  }
}

}  // namespace
