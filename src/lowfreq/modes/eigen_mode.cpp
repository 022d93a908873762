// The normal-mode analysis driver and the ordering of the roots.
#include "lowfreq/modes/eigen_mode.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "lowfreq/modes/cpolz.h"
#include "lowfreq/modes/det_poly.h"
#include "sysutl/fmt.h"
#include "sysutl/stop.h"
#include "sysutl/units.h"
#include "vexnal/dialog.h"

namespace {

using cf = std::complex<float>;

constexpr float SP_NULL = 0.0005f;

// The refinement of the roots (REFINE_ROOTS): sweeps at most, the step that
// ends it (relative), the last step that a root two modes share may leave,
// and how far a root may move from where it was found.
constexpr int kRefineSweeps = 100;
constexpr double kRefinedRootTol = 1.0e-14;
constexpr double kSharedRootTol = 1.0e-6;
constexpr double kRefineReach = 0.01;

const char* const kReportLine = "     If you have eliminated all other error messages, please report this to Marvane...";

void ask_serv_abort(int EDUNIT) {
  int LBACK = 0;
  SERV_ABORT(EDUNIT, qio::kKeyboardUnit, LBACK);
  if (LBACK < 0) qio::stop_program(qio::kExitAbort);
}

// The index that neither of the other two holds, from the product of the three.
bool third_index(int IPROD, int& index) {
  switch (IPROD) {
    case 2:
    case 4:
      index = 3;
      return true;
    case 3:
    case 9:
      index = 2;
      return true;
    case 12:
    case 18:
      index = 1;
      return true;
    default:
      return false;
  }
}

void replace_duplicate(int IPROD, int& index, int EDUNIT) {
  if (!third_index(IPROD, index)) {
    qio::write_line(EDUNIT, " Invalid IPROD in Eigen_Modes");
    ask_serv_abort(EDUNIT);
  }
}

}  // namespace

bool REFINE_ROOTS(const CoefSet3D& AA, std::span<const cf, 6> ROOTS, std::complex<double> (&OUT)[6]) {
  using cd = std::complex<double>;
  for (int i = 0; i < 6; ++i) OUT[i] = cd(ROOTS[static_cast<std::size_t>(i)]);
  cd A[3][3], D[3][3], C[3][3];
  double last = 0.0;
  for (int it = 0; it < kRefineSweeps; ++it) {
    double moved = 0.0;
    for (int i = 0; i < 6; ++i) {
      MATRIX_AND_SLOPE(OUT[i], AA, A, D);
      const cd det = COFACTORS_AND_DET(A, C);
      if (det == 0.0) continue;  // a root to the last bit
      // Jacobi's formula: d det A = sum_ij C_ij dA_ij.
      cd slope = 0.0, repel = 0.0;
      for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) slope += C[r][c] * D[r][c];
      for (int j = 0; j < 6; ++j) {
        if (j == i) continue;
        if (OUT[j] == OUT[i]) return false;  // a root two modes share: no distinct roots to refine
        repel += 1.0 / (OUT[i] - OUT[j]);
      }
      const cd newton = det / slope;
      const cd step = newton / (1.0 - newton * repel);
      if (!std::isfinite(step.real()) || !std::isfinite(step.imag())) return false;
      OUT[i] -= step;
      moved = std::max(moved, std::abs(step) / std::max(1.0, std::abs(OUT[i])));
    }
    last = moved;
    if (moved <= kRefinedRootTol) break;
  }
  // A root that two modes share converges only linearly, and only to about
  // the square root of the precision of det A there.
  if (!(last <= kSharedRootTol)) return false;
  // Each stays by its own root as found (the roots as found are good to a
  // part in a thousand or so, and lie in pairs s, -conj(s) far apart).
  for (int i = 0; i < 6; ++i) {
    const cd start(ROOTS[static_cast<std::size_t>(i)]);
    if (!(std::abs(OUT[i] - start) <= kRefineReach * std::max(1.0, std::abs(start)))) return false;
  }
  return true;
}

void GO_TO_TOP(std::span<cf> C, int N) {
  if (N <= 1) return;
  const cf top = C[static_cast<std::size_t>(N - 1)];
  for (int i = N - 1; i >= 1; --i) C[static_cast<std::size_t>(i)] = C[static_cast<std::size_t>(i - 1)];
  C[0] = top;
}

void SWAP_C(cf& C1, cf& C2) {
  const cf t = C1;
  C1 = C2;
  C2 = t;
}

void SORT_FREQS(bool DO_DAMP, std::span<cf, 6> CFREQS, int EDUNIT, int KBD) {
  bool first_flat = true;
  bool first_growth = true;
  // Cleaning.
  for (cf& c : CFREQS) {
    float XR = c.real(), XI = c.imag();
    if (DO_DAMP) {
      if (XI > 0.0f && XI <= SP_NULL) XI = 0.0f;
      if (std::fabs(XR) < SP_NULL) {
        XR = 0.0f;
        if (first_flat) {
          first_flat = false;
          qio::write_line(EDUNIT, "");
          qio::write_line(EDUNIT, " ++> Non-oscillatory mode in SORT_FREQS");
          qio::write_line(EDUNIT, "");
          abort_or_go_on(EDUNIT, KBD);
        }
      }
    } else {
      XI = 0.0f;
    }
    if (XI > 0.0f && first_growth) {
      first_growth = false;
      qio::write_line(EDUNIT, "");
      qio::write_line(EDUNIT, " +=> Exponential growth detected in SORT_FREQS;");
      qio::write_wrapped(EDUNIT, kReportLine);
      qio::write_line(EDUNIT, "");
      abort_or_go_on(EDUNIT, KBD);
    }
    c = cf(XR, XI);
  }
  // Zero real parts to the top.
  int N_ZERO_REALS = 0;
  for (int I = 1; I <= 6; ++I) {
    if (CFREQS[static_cast<std::size_t>(I - 1)].real() == 0.0f) {
      ++N_ZERO_REALS;
      GO_TO_TOP(CFREQS, I);
    }
  }
  // Least decay first among them.
  for (int I = 1; I < N_ZERO_REALS; ++I) {
    for (int J = I + 1; J <= N_ZERO_REALS; ++J) {
      if (CFREQS[static_cast<std::size_t>(I - 1)].imag() < CFREQS[static_cast<std::size_t>(J - 1)].imag()) {
        SWAP_C(CFREQS[static_cast<std::size_t>(I - 1)], CFREQS[static_cast<std::size_t>(J - 1)]);
      }
    }
  }
  // Positive real parts to the top.
  for (int I = N_ZERO_REALS + 1; I <= 6; ++I) {
    if (CFREQS[static_cast<std::size_t>(I - 1)].real() > 0.0f) GO_TO_TOP(CFREQS, I);
  }
  // Largest real part of the first three first.
  if (CFREQS[0].real() < CFREQS[1].real()) GO_TO_TOP(CFREQS, 2);
  if (CFREQS[0].real() < CFREQS[2].real()) GO_TO_TOP(CFREQS, 3);
}

namespace {

// The six roots of det A(s) = 0 (the polynomial DETCOFS_3D) into CFREQS; a
// failure of the root finder is reported and asks SERV_ABORT.
void find_roots(std::span<cf, 7> DETCOFS_3D, std::span<cf, 6> CFREQS, int EDUNIT) {
  float H_DUM3[2 * 6 * 6];
  int IERR = 0;
  std::string ERRMSG;  // set by the root finder only on failure (no allocation otherwise)
  CPOLZ(DETCOFS_3D, 6, CFREQS, H_DUM3, IERR, EDUNIT, ERRMSG);
  if (IERR == 0) return;
  qio::write_line(EDUNIT, "");
  qio::write_line(EDUNIT, " +=> Error # " + qio::fmt_i(IERR, 2) + " from CPOLZ_ZQ, in QDYNAM:EIGEN_MODE;");
  qio::write_line(EDUNIT, "     Error message: " + qio::fmt_a(ERRMSG, 20));
  qio::write_wrapped(EDUNIT, kReportLine);
  qio::write_line(EDUNIT, "");
  ask_serv_abort(EDUNIT);
}

// Modes of nearly one frequency: the roots as found lie too far from the
// true roots (a part in a thousand or so, for roots a few parts in a
// thousand apart) for A there to have a sound cofactor row, and the shapes
// and roots of the others of their cluster are off by about as much.
// Where a mode has neither, the roots are refined, and each mode whose
// refined root is its own alone takes the shape there, and that root (a
// part the cleaning set to 0 stays 0); the others are taken again as at
// the roots as found (A), a root two modes share refined too.
void refined_shapes(std::span<cf, 6> CFREQS, const CoefSet3D& AA, const CMatrix3 (&A)[3], ModeShapes& COMPs_VEC,
                    int EDUNIT) {
  std::complex<double> true_roots[6];
  const bool refined = REFINE_ROOTS(AA, CFREQS, true_roots);
  for (int k = 0; k < 3; ++k) {
    const std::complex<double> root(-true_roots[k].real(), true_roots[k].imag());
    if (refined && SHAPE_AT_ROOT(COMPs_VEC[k], AA, root)) {
      cf& f = CFREQS[static_cast<std::size_t>(k)];
      f = cf(f.real() == 0.0f ? 0.0f : static_cast<float>(true_roots[k].real()),
             f.imag() == 0.0f ? 0.0f : static_cast<float>(true_roots[k].imag()));
      continue;
    }
    if (DEGENERATE_EIGENVEC(COMPs_VEC[k], A[k], k + 1, COMPs_VEC, k)) continue;
    if (refined) {
      CMatrix3 shared;
      LOAD_aij(std::complex<float>(root), AA, shared);
      if (DEGENERATE_EIGENVEC(COMPs_VEC[k], shared, k + 1, COMPs_VEC, k)) continue;
    }
    EIGENVEC(COMPs_VEC[k], A[k], EDUNIT, qio::kKeyboardUnit);
  }
}

// The shapes of the modes of the first three roots, at W = -conj(root): the
// conjugates of the shapes at the roots.
void mode_shapes(std::span<cf, 6> CFREQS, const CoefSet3D& AA, ModeShapes& COMPs_VEC, int EDUNIT) {
  CMatrix3 A[3];
  bool questionable = false;
  for (int k = 0; k < 3; ++k) {
    LOAD_aij(cf(-CFREQS[static_cast<std::size_t>(k)].real(), CFREQS[static_cast<std::size_t>(k)].imag()), AA, A[k]);
    // A root that two modes share (a platform alike along x and y) leaves no
    // cofactor row to take the shape from: its modes are then orthogonal
    // shapes of its null plane.
    if (DEGENERATE_EIGENVEC(COMPs_VEC[k], A[k], k + 1, COMPs_VEC, k)) continue;
    if (COFACTOR_ROW_QUESTIONABLE(A[k])) {
      questionable = true;
      continue;
    }
    EIGENVEC(COMPs_VEC[k], A[k], EDUNIT, qio::kKeyboardUnit);  // a sound row
  }
  if (questionable) refined_shapes(CFREQS, AA, A, COMPs_VEC, EDUNIT);
}

// The indices (1..3) of the surge, sway and yaw modes among the shapes: by
// the spread-mooring rule, where two alike are reported and mended, or by
// the single-point rule.
void name_modes(bool SPREAD, const ModeShapes& COMPs_VEC, int EDUNIT, int& iSrg, int& iSwy, int& iYaw) {
  if (!SPREAD) {
    iSrg = SPM_SURG(COMPs_VEC);
    SPM_SW_YW(COMPs_VEC, iSrg, iSwy, iYaw);
    return;
  }
  iSrg = SPRD_SURG(COMPs_VEC, 1);
  iSwy = SPRD_SURG(COMPs_VEC, 2);
  iYaw = SPRD_SURG(COMPs_VEC, 3);
  if (iSrg != iSwy && iSrg != iYaw && iSwy != iYaw) return;
  const int IPROD = iSrg * iSwy * iYaw;
  if (iYaw == iSrg || iYaw == iSwy) {
    replace_duplicate(IPROD, iYaw, EDUNIT);
  } else {
    replace_duplicate(IPROD, iSwy, EDUNIT);
  }
  qio::write_line(EDUNIT, "");
  qio::write_line(EDUNIT, " +=> Two identical mode indices reported in QDYNAM:EIGEN_MODE;");
  qio::write_line(EDUNIT, "     likely produced by degenerate eigenmodes and probably benign.");
  qio::write_wrapped(
      EDUNIT, "     If you have eliminated all other error messages, please submit this datafile to Marvane...");
  qio::write_line(EDUNIT, "");
  abort_or_go_on(EDUNIT, qio::kKeyboardUnit);
}

}  // namespace

void EIGEN_MODE(bool DO_DAMP, bool SPREAD, float REQLIB, float Lct_m, const SlowDriftTerms& T, int EDUNIT,
                std::span<cf, 7> DETCOFS_3D, std::span<cf, 6> CFREQS, ModeAmplitudes& XYZ_EIGEN_AMPS,
                ModeShapes& COMPs_VEC, CoefSet3D& AA) {
  LOAD_AA_3D(T, AA);
  DET_COF_3D(DETCOFS_3D, AA);
  find_roots(DETCOFS_3D, CFREQS, EDUNIT);
  SORT_FREQS(DO_DAMP, CFREQS, EDUNIT, qio::kKeyboardUnit);
  mode_shapes(CFREQS, AA, COMPs_VEC, EDUNIT);

  int iSrg, iSwy, iYaw;
  name_modes(SPREAD, COMPs_VEC, EDUNIT, iSrg, iSwy, iYaw);
  SORT_CVEC(COMPs_VEC, iSrg, iSwy, iYaw);
  const cf f1 = CFREQS[static_cast<std::size_t>(iSrg - 1)];
  const cf f2 = CFREQS[static_cast<std::size_t>(iSwy - 1)];
  const cf f3 = CFREQS[static_cast<std::size_t>(iYaw - 1)];
  CFREQS[0] = f1;
  CFREQS[1] = f2;
  CFREQS[2] = f3;

  XYZ_EIGEN(COMPs_VEC, cf(Lct_m / REQLIB, 0.0f), cf(T.cosQ_m, 0.0f), cf(T.sinQ_m, 0.0f), XYZ_EIGEN_AMPS);
}
