// A tendon platform's six-degree-of-freedom search from a start its caller
// gives (the low-frequency report's re-solves at the turnaround points of
// the slow drift): its heave balanced before the first pass, and its heave
// and tilts balanced together where the first pass finds them far off
// (docs/design/six-dof-search.md).
#include <algorithm>
#include <cmath>

#include "analysis/equilibrium.h"
#include "analysis/six_dof_search.h"
#include "linestatics/line_tables.h"
#include "session/case_record.h"

namespace sixdof {
namespace {

// The most steps of the balance of the heave and tilts.
constexpr int kMaxStiffSteps = 20;
// The most halvings of a step of that balance.
constexpr int kMaxHalvings = 10;

double det3(const double (&A)[3][3]) {
  return A[0][0] * (A[1][1] * A[2][2] - A[1][2] * A[2][1]) - A[0][1] * (A[1][0] * A[2][2] - A[1][2] * A[2][0]) +
         A[0][2] * (A[1][0] * A[2][1] - A[1][1] * A[2][0]);
}

// d solving A d = g (Cramer's rule); false when A is singular.
bool solve3(const double (&A)[3][3], const double (&g)[3], double (&d)[3]) {
  const double D = det3(A);
  if (!std::isfinite(D) || D == 0.0) return false;
  for (int c = 0; c < 3; ++c) {
    double M[3][3];
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) M[i][j] = j == c ? g[i] : A[i][j];
    }
    d[c] = det3(M) / D;
  }
  return std::isfinite(d[0]) && std::isfinite(d[1]) && std::isfinite(d[2]);
}

}  // namespace

// Whether the search starts where its caller puts it (INITFLAG) on tendons.
bool SixDofSearch::given_start() const { return INITFLAG && t.TENDON_FLG != 0; }

// A tendon platform's search from a start its caller gives: the low-frequency
// report re-solves the platform at each turnaround point of its slow drift
// from a heave on the set-down curve through the mean (z = A r^2 + B r^4),
// which a platform that owes its set-down to a mean yaw does not follow.  A
// start beyond the mean's radius then lies below its balance, its tendons
// slack or nearly, where the Jacobian holds the yaw by almost nothing and
// the first Newton step asks radians of it; one nearer the anchors lies
// above it, its tendons stretched far past their mean.  So a start whose
// heave lies more than a layer spacing off its vertical balance has the
// heave balanced alone first (heave_to_balance), its plan position and
// rotation held; the vertical load takes nothing from the environment but
// the applied vertical load the caller gives, so no environmental load is
// evaluated at the start.  A start whose vertical load lies within a layer
// spacing times the heave stiffness asks for no trial: the water plane's,
// the least a platform has, or half the heave term of the run's last
// Jacobian (the platform at its mean, or at the turnaround point before),
// which its tendons keep while taut; tendons slackened since leave nearly
// their whole pull out of balance, far above it.  The reaction at the start
// is the last evaluation's (FSAV); true when the heave moved.
bool SixDofSearch::balance_given_start() {
  const float f0 = FSAV[2] + F_INIT[2] - S.FMOR0[2];
  const float stiffness = std::fmax(HVCNST, 0.5f * std::fabs(S.DFMAT[2 * 6 + 2]));
  if (!(std::fabs(f0) > stiffness * L.DLAYER)) return false;
  const Quiet q = hush();
  const bool moved = heave_to_balance(f0, F_INIT[2]);
  unhush(q);
  return moved;
}

// The largest plan radius of the fairleads in the analysis from the centre.
float SixDofSearch::fairlead_radius() const {
  float r = 0.0f;
  for (int l = std::max(MINLN, 1); l <= MAXLN && l <= 150; ++l) {
    if (L.LINEID[l - 1] <= 1024) r = std::fmax(r, std::hypot(t.RFLD[l - 1][0], t.RFLD[l - 1][1]));
  }
  return r;
}

// The heave, roll and pitch loads (global axes, the applied load of the pass
// included) at XVEC.
void SixDofSearch::stiff_loads(double (&g)[3]) {
  float F[6];
  evaluate_mean(XVEC.data());
  reaction(XVEC.data(), F);
  for (int i = 0; i < 3; ++i) g[i] = static_cast<double>(F[2 + i]) + FLOC[2 + i] - S.FMOR0[2 + i];
}

// The Jacobian J of the heave, roll and pitch loads g at XVEC in the heave
// and the two tilt components of the rotation, by forward differences over
// the first pass's steps.
void SixDofSearch::stiff_jacobian(const double (&g)[3], double (&J)[3][3]) {
  for (int j = 0; j < 3; ++j) {
    const float keep = XVEC[2 + j], h = S.EPS[2 + j];
    double gp[3];
    XVEC[2 + j] = keep + h;
    stiff_loads(gp);
    XVEC[2 + j] = keep;
    for (int i = 0; i < 3; ++i) J[i][j] = (gp[i] - g[i]) / h;
  }
}

// The step -d of the heave and tilts from XVEC, halved until their loads g
// fall (moments over the vessel's scale, as the residual targets read
// them): g and the fraction f of d taken updated.  False, the estimate as it
// was, when no halving makes them fall.
bool SixDofSearch::stiff_step(const double (&d)[3], double (&g)[3], double& f) {
  auto size = [&](const double(&v)[3]) { return std::hypot(v[0], v[1] / MOMLEN, v[2] / MOMLEN); };
  const float x0[3] = {XVEC[2], XVEC[3], XVEC[4]};
  const double before = size(g);
  f = 1.0;
  for (int k = 0; k <= kMaxHalvings; ++k, f *= 0.5) {
    double gn[3];
    for (int j = 0; j < 3; ++j) XVEC[2 + j] = static_cast<float>(x0[j] - f * d[j]);
    stiff_loads(gn);
    if (size(gn) < before) {
      for (int i = 0; i < 3; ++i) g[i] = gn[i];
      return true;
    }
  }
  for (int j = 0; j < 3; ++j) XVEC[2 + j] = x0[j];
  return false;
}

// A tendon platform's first pass from a start its caller gives whose heave
// step is cut to a layer spacing, at a start whose tilts lie far off their
// balance: its tendons on one side slack or nearly, those on the other
// stretched far past their mean (a re-solve of a beam storm, its start
// tilted by the rates per offset of the pull tests, its heave at its
// balance at that tilt).  The Jacobian there holds the platform by the
// tendons that stay taut: its Newton steps ask metres of heave, tenths of a
// radian of tilt and yaw, and run the plan position out to kilometres.  So
// where the Newton step of the heave and tilts alone (the block of the
// pass's Jacobian, the plan position and yaw held) asks a tilt that turns
// some fairlead more than a layer spacing up or down, the heave and tilts
// are balanced together first: Newton steps of that block, each halved
// until their loads fall (stiff_step), its Jacobian formed again at each
// estimate (stiff_jacobian), until a step moves no fairlead by more than
// the heave tolerance or the loads lie within the pass's targets.  Tendons
// pull elastically, so the loads fall along the block's Newton direction
// while the block reads their stiffness.  The caller has formed the pass's
// Jacobian and residual; true when the estimate moved, the next pass a
// first pass from there.
bool SixDofSearch::balance_heave_and_tilt(float heave_step) {
  if (!(L.DLAYER > 0.0f) || !(std::fabs(heave_step) > L.DLAYER)) return false;
  const double lever = fairlead_radius();
  double J[3][3], g[3], d[3];
  for (int i = 0; i < 3; ++i) {
    g[i] = R[2 + i];
    for (int j = 0; j < 3; ++j) J[i][j] = S.DFMAT[(2 + j) * 6 + 2 + i];
  }
  if (!solve3(J, g, d) || !(lever * std::hypot(d[1], d[2]) > L.DLAYER)) return false;
  const Quiet q = hush();
  bool moved = false;
  for (int step = 0; step < kMaxStiffSteps; ++step) {
    double f = 1.0;
    if (!stiff_step(d, g, f)) break;
    moved = true;
    const bool within = std::fabs(g[0]) <= RESTOL[2] && std::fabs(g[1]) <= RESTOL[3] && std::fabs(g[2]) <= RESTOL[4];
    if (within || f * (std::fabs(d[0]) + lever * std::hypot(d[1], d[2])) <= DXERR[2]) break;
    stiff_jacobian(g, J);
    if (!solve3(J, g, d)) break;
  }
  unhush(q);
  return moved;
}

}  // namespace sixdof
