// Whether a converged state of the six-degree-of-freedom search is one the
// platform can rest in (docs/design/six-dof-search.md).  A Newton search
// stops at any state where the loads balance, and a platform far off or
// turned far has balances it can never rest in: upside down on two
// catenaries, or turned half round on its tendons, which then pull across
// its centre and turn it on, not back.  Such a state is no equilibrium: the
// search counts as failed there, and a span grows for no fairlead it
// carried off the tables.
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "analysis/hull_restoring.h"
#include "analysis/six_dof_search.h"
#include "session/case_record.h"

namespace sixdof {

namespace {

// The inverse of the n x n matrix a (row-major, in place) by Gauss-Jordan
// elimination with partial pivoting; false when a pivot is zero.
bool invert(double (&a)[6][6], int n) {
  double b[6][12] = {};
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) b[i][j] = a[i][j];
    b[i][n + i] = 1.0;
  }
  for (int c = 0; c < n; ++c) {
    int p = c;
    for (int r = c + 1; r < n; ++r)
      if (std::fabs(b[r][c]) > std::fabs(b[p][c])) p = r;
    if (!(b[p][c] != 0.0) || !std::isfinite(b[p][c])) return false;
    for (int k = 0; k < 2 * n; ++k) std::swap(b[c][k], b[p][k]);
    const double d = b[c][c];
    for (int k = 0; k < 2 * n; ++k) b[c][k] /= d;
    for (int r = 0; r < n; ++r) {
      if (r == c || b[r][c] == 0.0) continue;
      const double g = b[r][c];
      for (int k = 0; k < 2 * n; ++k) b[r][k] -= g * b[c][k];
    }
  }
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) a[i][j] = b[i][n + j];
  return true;
}

// The least relative error of the stiffness terms that could turn the sign
// of the spring of degree of freedom a (0-based among the n of K): with the
// others free, the spring is the Schur complement K_aa - c, c = k_r' A^-1
// k_c (A the others' terms, k_r and k_c a's row and column without K_aa).
// Terms each off by a fraction e of themselves are, scaled by the square
// roots of the diagonal's sizes, off by at most e in size, and to first
// order move the complement by e (|K_aa| + |c| (kappa + 2)), kappa the
// condition number (1-norm) of the scaled A.  The sign holds while that
// stays below |K_aa - c|.  A balance where a push turns the platform on
// because the others' terms are nearly singular (c far past K_aa) holds
// its sign against errors far smaller than one where K_aa itself is
// negative.
double spring_margin(const double (&K)[6][6], int n, int a, double spring) {
  double scale[6], A[6][6];
  for (int i = 0; i < n; ++i) scale[i] = std::sqrt(std::fabs(K[i][i]));
  int m = 0;
  for (int i = 0; i < n; ++i) {
    if (i == a) continue;
    int k = 0;
    for (int j = 0; j < n; ++j)
      if (j != a) A[m][k++] = K[i][j] / (scale[i] * scale[j]);
    ++m;
  }
  const auto norm1 = [&](const double(&B)[6][6]) {
    double most = 0.0;
    for (int j = 0; j < m; ++j) {
      double sum = 0.0;
      for (int i = 0; i < m; ++i) sum += std::fabs(B[i][j]);
      most = std::max(most, sum);
    }
    return most;
  };
  const double size = norm1(A);
  double kappa = 0.0;
  if (m > 0) {
    if (!invert(A, m)) return 0.0;
    kappa = size * norm1(A);
  }
  const double diagonal = std::fabs(K[a][a]), c = std::fabs(K[a][a] - spring);
  return std::fabs(spring) / (diagonal + c * (kappa + 2.0));
}

}  // namespace

// True when the converged state XVEC is one the platform can rest in:
// - tilted no farther than its hull rights (hull_tilt_limit, at the draft
//   of the state);
// - pushed in any one of its degrees of freedom, the others free to follow,
//   it gives way in the direction pushed: its spring there (one over the
//   diagonal of the inverse of the stiffness K = -J, J the last Jacobian
//   with the heading control's spring) is positive.  A balance where some
//   push carries the platform on, not back, is one it leaves at the least
//   disturbance.  A degree of freedom whose own load the Jacobian's step
//   moved by no more than the displacement times the single-precision
//   epsilon (times the vessel's length for a moment) reads no stiffness (a
//   yaw of 1e-4 rad about tendons straight above their anchors, which the
//   line tables do not resolve): it is held, and judged by none.
// Else `unrest` says which test it failed, and for a spring how far off the
// tables' terms would have to be to turn it (spring_margin).
bool SixDofSearch::at_rest() {
  unrest.reset();
  const double tilt = rotation_tilt(&XVEC[3]);
  const double limit = hull_tilt_limit(static_cast<double>(t.DRAFT()) - XVEC[2], t.LWL(), t.BWL());
  if (!(tilt <= limit)) {
    unrest = Unrest{tilt, limit, 0, 0.0};
    return false;
  }
  int dof[6], n = 0;
  double K[6][6];
  auto stiffness = [&](int i, int j) {
    return -static_cast<double>(S.DFMAT[j * 6 + i]) - (i == 5 && j == 5 ? DPSPRING : 0.0f);
  };
  const double unit = std::numeric_limits<float>::epsilon() * std::fabs(static_cast<double>(t.DISPL()));
  for (int j = 0; j < 6; ++j)
    if (std::fabs(stiffness(j, j)) * JSTEP[j] > (j < 3 ? unit : unit * MOMLEN)) dof[n++] = j;
  for (int a = 0; a < n; ++a)
    for (int b = 0; b < n; ++b) K[a][b] = stiffness(dof[a], dof[b]);
  double stiff[6][6];
  std::copy(&K[0][0], &K[0][0] + 36, &stiff[0][0]);
  if (!invert(K, n)) return true;
  for (int a = 0; a < n; ++a) {
    if (!(K[a][a] > 0.0)) {
      const double spring = 1.0 / K[a][a];
      unrest = Unrest{tilt, limit, dof[a] + 1, spring, spring_margin(stiff, n, a, spring)};
      return false;
    }
  }
  return true;
}

}  // namespace sixdof
