// Mode shapes from cofactors, mode identification and vessel-axis make-up.
#include "lowfreq/modes/mode_shapes.h"

#include <algorithm>
#include <cmath>

#include "sysutl/stop.h"
#include "sysutl/units.h"
#include "vexnal/dialog.h"
#include "vexnal/vecpac.h"

namespace {

using cf = std::complex<float>;

int clamp_index(int k) { return k == 1 || k == 2 ? k : 3; }

cf mul(cf a, cf b) { return cf(a.real() * b.real() - a.imag() * b.imag(), a.real() * b.imag() + a.imag() * b.real()); }

// EIGENVEC's tolerance on the largest sum of cofactor moduli of a row.
constexpr float kCofactorRowTol = 0.001f;
// The least ratio q (about s2 / s3, see SHAPE_AT_ROOT) of a cofactor row
// taken as the shape at a refined root: its direction good to 1%.
constexpr double kRefinedRowQuality = 100.0;

// The largest sum of cofactor moduli of a row of A (the first of equal rows,
// 0 when every sum is 0), its row (1..3, 0 then) and the cofactors.
float largest_cofactor_row(const CMatrix3& A, cf (&C)[3][3], int& row) {
  for (int i = 1; i <= 3; ++i) {
    for (int j = 1; j <= 3; ++j) C[i - 1][j - 1] = COFAC_COMP(A, i, j);
  }
  float sum_max = 0.0f;
  row = 0;
  for (int i = 0; i < 3; ++i) {
    const float sum = std::abs(C[i][0]) + std::abs(C[i][1]) + std::abs(C[i][2]);
    if (sum > sum_max) {
      sum_max = sum;
      row = i + 1;
    }
  }
  return sum_max;
}

using cd = std::complex<double>;

}  // namespace

cf COFAC_COMP(const CMatrix3& A, int IROW, int JCOL) {
  const int i = clamp_index(IROW), j = clamp_index(JCOL);
  // Rows and columns of the minor, in cyclic order so that the sign is built in.
  const int i1 = i % 3 + 1, i2 = (i + 1) % 3 + 1;
  const int j1 = j % 3 + 1, j2 = (j + 1) % 3 + 1;
  return mul(A(i1, j1), A(i2, j2)) - mul(A(i1, j2), A(i2, j1));
}

bool COFACTOR_ROW_QUESTIONABLE(const CMatrix3& A) {
  cf C[3][3];
  int row = 0;
  return largest_cofactor_row(A, C, row) < kCofactorRowTol;
}

void EIGENVEC(std::complex<float> (&CVEC)[3], const CMatrix3& A, int EDUNIT, int KBD) {
  cf C[3][3];
  int IMAX_ROW = 0;
  const float COFAC_ROW_SUM_MAX = largest_cofactor_row(A, C, IMAX_ROW);
  if (COFAC_ROW_SUM_MAX < kCofactorRowTol) {
    qio::write_line(EDUNIT, "");
    qio::write_line(EDUNIT, " +=> Questionable Eigenvector in GET_EINGENVEC!");
    qio::write_wrapped(EDUNIT,
                       "     If you have eliminated all other error messages, please report this to Marvane...");
    qio::write_line(EDUNIT, "");
    abort_or_go_on(EDUNIT, KBD);
  }
  const int row = IMAX_ROW == 0 ? 3 : IMAX_ROW;
  for (int j = 0; j < 3; ++j) CVEC[j] = C[row - 1][j];
  CUNITIZ(CVEC, CVEC);
}

bool DEGENERATE_EIGENVEC(cf (&CVEC)[3], const CMatrix3& A, int PREFER, const cf (*TAKEN)[3], int NTAKEN) {
  cf C[3][3];
  float sum_max = 0.0f;
  int crow = 0;
  for (int i = 1; i <= 3; ++i) {
    float sum = 0.0f;
    for (int j = 1; j <= 3; ++j) {
      C[i - 1][j - 1] = COFAC_COMP(A, i, j);
      sum += std::abs(C[i - 1][j - 1]);
    }
    if (sum > sum_max) {  // EIGENVEC's choice: the first of equal rows
      sum_max = sum;
      crow = i;
    }
  }
  // EIGENVEC's own tolerance: above it the cofactor row is the shape.
  if (!std::isfinite(sum_max) || !(sum_max < kCofactorRowTol)) return false;
  // Double precision: the null plane is found from differences of small terms.
  double amax = 0.0, rowmax = 0.0;
  int row = 1;
  for (int i = 1; i <= 3; ++i) {
    double rownorm = 0.0;
    for (int j = 1; j <= 3; ++j) {
      amax = std::max(amax, static_cast<double>(std::abs(A(i, j))));
      rownorm += std::norm(cd(A(i, j)));
    }
    if (rownorm > rowmax) {
      rowmax = rownorm;
      row = i;
    }
  }
  // A null vector to the root finder's precision: a double root comes back
  // as two roots a few parts in a thousand apart, where A's second singular
  // value is about 1% of its first.
  const double tol = 0.05 * amax;
  // |A v| against the largest element.
  auto residual = [&](const cd (&v)[3]) {
    double r = 0.0;
    for (int i = 1; i <= 3; ++i) {
      cd s = 0.0;
      for (int j = 1; j <= 3; ++j) s += cd(A(i, j)) * v[j - 1];
      r = std::max(r, std::abs(s));
    }
    return r;
  };
  // The candidates: the largest cofactor row when it carries a direction (its
  // sum well above the round-off of products of A's elements: A's second
  // singular value at least 0.1% of its first), which is the shape of a root
  // that only nearly has a twin; then the unit vectors from e_PREFER on.
  const bool cofactor_row = crow != 0 && static_cast<double>(sum_max) >= 1.0e-3 * amax * amax;
  for (int n = cofactor_row ? -1 : 0; n < 3; ++n) {
    cd v[3] = {0.0, 0.0, 0.0};
    if (n < 0) {
      const double c = std::sqrt(std::norm(cd(C[crow - 1][0])) + std::norm(cd(C[crow - 1][1])) +
                                 std::norm(cd(C[crow - 1][2])));
      for (int j = 0; j < 3; ++j) v[j] = cd(C[crow - 1][j]) / c;
    } else {
      v[(PREFER - 1 + n) % 3] = 1.0;
    }
    // Off the largest row of A (the other rows are nearly multiples of it).
    if (rowmax > 0.0) {
      cd f = 0.0;
      for (int j = 0; j < 3; ++j) f += cd(A(row, j + 1)) * v[j];
      f /= rowmax;
      for (int j = 0; j < 3; ++j) v[j] -= f * std::conj(cd(A(row, j + 1)));
    }
    // Orthogonal to the shapes already found in this null plane.
    for (int k = 0; k < NTAKEN; ++k) {
      const cd t[3] = {cd(TAKEN[k][0]), cd(TAKEN[k][1]), cd(TAKEN[k][2])};
      if (residual(t) > tol) continue;
      cd dot = 0.0;
      for (int j = 0; j < 3; ++j) dot += std::conj(t[j]) * v[j];
      for (int j = 0; j < 3; ++j) v[j] -= dot * t[j];
    }
    const double len = std::sqrt(std::norm(v[0]) + std::norm(v[1]) + std::norm(v[2]));
    if (len < 0.1) continue;  // the candidate lies (nearly) across the plane or along a shape found
    for (cd& x : v) x /= len;
    if (residual(v) > tol) continue;  // not a null vector: A is not of rank one there
    for (int j = 0; j < 3; ++j) CVEC[j] = cf(static_cast<float>(v[j].real()), static_cast<float>(v[j].imag()));
    return true;
  }
  return false;
}

bool SHAPE_AT_ROOT(cf (&CVEC)[3], const CoefSet3D& AA, std::complex<double> W) {
  cd A[3][3], D[3][3], C[3][3];
  MATRIX_AND_SLOPE(W, AA, A, D);
  const cd det = COFACTORS_AND_DET(A, C);
  // The cofactor row of the largest sum of moduli, and how well it names the
  // null direction: with the singular values s1 >= s2 >= s3 of A, the sums
  // of squares of A's elements and of its cofactors are about s1^2 and
  // (s1 s2)^2, and |det A| = s1 s2 s3, so q = |C|^2 / (|A| |det A|) is about
  // s2 / s3, and the row's direction is good to about 1/q.
  double sum_max = 0.0, norm_a = 0.0, norm_c = 0.0;
  int row = -1;
  for (int i = 0; i < 3; ++i) {
    double sum = 0.0;
    for (int j = 0; j < 3; ++j) {
      sum += std::abs(C[i][j]);
      norm_a += std::norm(A[i][j]);
      norm_c += std::norm(C[i][j]);
    }
    if (sum > sum_max) {
      sum_max = sum;
      row = i;
    }
  }
  if (row < 0 || !std::isfinite(norm_c) || !std::isfinite(norm_a) || !std::isfinite(std::abs(det))) return false;
  if (!(norm_c >= kRefinedRowQuality * std::sqrt(norm_a) * std::abs(det))) return false;
  const double len = std::sqrt(std::norm(C[row][0]) + std::norm(C[row][1]) + std::norm(C[row][2]));
  for (int j = 0; j < 3; ++j) {
    const cd v = C[row][j] / len;
    CVEC[j] = cf(static_cast<float>(v.real()), static_cast<float>(v.imag()));
  }
  return true;
}

int SPRD_SURG(const ModeShapes& COMPs_VEC, int IDOF) {
  const float m1 = std::abs(COMPs_VEC[0][IDOF - 1]);
  const float m2 = std::abs(COMPs_VEC[1][IDOF - 1]);
  const float m3 = std::abs(COMPs_VEC[2][IDOF - 1]);
  if (m1 > m2 && m1 > m3) return 1;
  if (m2 > m3) return 2;
  return 3;
}

int SPM_SURG(const ModeShapes& COMPs_VEC) {
  const float m1 = std::abs(COMPs_VEC[0][0]);
  const float m2 = std::abs(COMPs_VEC[1][0]);
  const float m3 = std::abs(COMPs_VEC[2][0]);
  if (m1 > m2 && m1 > m3) return 1;
  if (m2 > m1 && m2 > m3) return 2;
  return 3;
}

int PERMUTE(int I, int N) { return (I + N - 1) % 3 + 1; }

void SPM_SW_YW(const ModeShapes& COMPs_VEC, int iSrg, int& iSwy, int& iYaw) {
  const int k = PERMUTE(iSrg, 1);
  const cf p = COMPs_VEC[k - 1][1];
  const cf y = COMPs_VEC[k - 1][2];
  const float SWYARG1 = std::atan2(p.imag(), p.real());
  const float YAWARG1 = std::atan2(y.imag(), y.real());
  if (std::cos(SWYARG1 - YAWARG1) > 0.0f) {
    iSwy = PERMUTE(iSrg, 1);
    iYaw = PERMUTE(iSrg, 2);
  } else {
    iSwy = PERMUTE(iSrg, 2);
    iYaw = PERMUTE(iSrg, 1);
  }
}

void SORT_CVEC(ModeShapes& C1, int iSrg, int iSwy, int iYaw) {
  cf CDUM[3][3];
  for (int k = 0; k < 3; ++k) {
    for (int i = 0; i < 3; ++i) CDUM[k][i] = C1[k][i];
  }
  for (int i = 0; i < 3; ++i) {
    C1[0][i] = CDUM[iSrg - 1][i];
    C1[1][i] = CDUM[iSwy - 1][i];
    C1[2][i] = CDUM[iYaw - 1][i];
  }
}

void XYZ_EIGEN(const ModeShapes& EIGEN_V, cf Lcts, cf cosT, cf sinT, ModeAmplitudes& XYZ_EIGEN_AMPS) {
  for (int k = 0; k < 3; ++k) {
    const cf z1 = EIGEN_V[k][0], z2 = EIGEN_V[k][1], z3 = EIGEN_V[k][2];
    const float XC = std::abs(mul(cosT, z1) - mul(sinT, z2));
    const float YC = std::abs(mul(sinT, z1) + mul(cosT, z2) - mul(Lcts, z3));
    const float ZC = std::abs(z3);
    const float XYZ_NORM = std::sqrt(XC * XC + YC * YC + ZC * ZC);
    if (XYZ_NORM > 0.0f) {
      XYZ_EIGEN_AMPS[k][0] = XC / XYZ_NORM;
      XYZ_EIGEN_AMPS[k][1] = YC / XYZ_NORM;
      XYZ_EIGEN_AMPS[k][2] = ZC / XYZ_NORM;
    } else {
      XYZ_EIGEN_AMPS[k][0] = XYZ_EIGEN_AMPS[k][1] = XYZ_EIGEN_AMPS[k][2] = 0.0f;
    }
  }
}
