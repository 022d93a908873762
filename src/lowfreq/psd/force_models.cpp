// The three force response models of the low-frequency response spectra
// (single-precision arithmetic throughout).
#include "lowfreq/psd/force_models.h"

#include <cmath>

namespace {

using cf = std::complex<float>;

// The projected transfer coefficients of row m of the adjugate.
struct Projected {
  float g1r, g1i, g2r, g2i, g3r, g3i;
};

// The frame and scale factors of one call, formed once: G_m1 = c/Frs Lm1 -
// s/Fps Lm2, G_m2 = s/Frs Lm1 + c/Fps Lm2 - Lct/Fzs Lm3, G_m3 = Lm3/Fzs.
struct Factors {
  float cr, sp, sr, cp, lz, z;
  // Frs, Fps and Fzs are divided by without a check, so they must be non-zero.
  Factors(float cosQ, float sinQ, float Lct, float Frs, float Fps, float Fzs)
      : cr(cosQ / Frs), sp(sinQ / Fps), sr(sinQ / Frs), cp(cosQ / Fps), lz(Lct / Fzs), z(1.0f / Fzs) {}
};

// Row m of L weights the loads along r, p and yaw. Those are c F1 + s F2, -s F1 + c F2 and F3 -
// Lct F2, each over its own scale; collecting the terms by F1, F2 and F3 gives g1, g2 and g3. The
// factors are real, so real and imaginary parts never mix.
Projected project(const CMatrix3& L, int m, const Factors& f) {
  const cf l1 = L(m, 1), l2 = L(m, 2), l3 = L(m, 3);
  Projected g;
  g.g1r = f.cr * l1.real() - f.sp * l2.real();
  g.g1i = f.cr * l1.imag() - f.sp * l2.imag();
  g.g2r = f.sr * l1.real() + f.cp * l2.real() - f.lz * l3.real();
  g.g2i = f.sr * l1.imag() + f.cp * l2.imag() - f.lz * l3.imag();
  g.g3r = f.z * l3.real();
  g.g3i = f.z * l3.imag();
  return g;
}

// Re(a conj b) = Re a Re b + Im a Im b.
float re_cross(float ar, float ai, float br, float bi) { return ar * br + ai * bi; }

}  // namespace

void WV_MODEL2(float& SC1, float& SC2, float& SC3, float cosQ, float sinQ, float Lct, float Frs, float Fps, float Fzs,
               const CrossSpec3& XSPEC, const CMatrix3& L) {
  // Effective cross-spectra S_ij (i <= j) from the three planes.
  const auto X = [&](int i, int j, int k) { return XSPEC[k - 1][j - 1][i - 1]; };
  // Plane 3 is added in both index orders, planes 1 and 2 only as (i, j). On the diagonal plane 3
  // therefore counts twice: plane values 2, 3 and 1 give 2 + 3 + 1 + 1 = 7.
  const auto S = [&](int i, int j) { return X(i, j, 1) + X(i, j, 2) + X(i, j, 3) + X(j, i, 3); };
  const float S11 = S(1, 1), S12 = S(1, 2), S13 = S(1, 3), S22 = S(2, 2), S23 = S(2, 3), S33 = S(3, 3);
  const Factors f(cosQ, sinQ, Lct, Frs, Fps, Fzs);
  float* const out[3] = {&SC1, &SC2, &SC3};
  for (int m = 1; m <= 3; ++m) {
    const Projected g = project(L, m, f);
    const float COEF_11 = re_cross(g.g1r, g.g1i, g.g1r, g.g1i);
    const float COEF_13 = 2.0f * re_cross(g.g1r, g.g1i, g.g3r, g.g3i);
    // Only S_ij with i <= j are formed, so the factor 2 stands for the mirrored term. With real g1
    // = 1, g2 = 2, g3 = 0 and S11 = 3, S12 = 1, S22 = 1 the sum is 3 + 4 + 4 = 11.
    const float COEF_12 = 2.0f * re_cross(g.g1r, g.g1i, g.g2r, g.g2i);
    const float COEF_33 = re_cross(g.g3r, g.g3i, g.g3r, g.g3i);
    const float COEF_23 = 2.0f * re_cross(g.g2r, g.g2i, g.g3r, g.g3i);
    const float COEF_22 = re_cross(g.g2r, g.g2i, g.g2r, g.g2i);
    *out[m - 1] = COEF_11 * S11 + COEF_13 * S13 + COEF_12 * S12 + COEF_33 * S33 + COEF_23 * S23 + COEF_22 * S22;
  }
  // The cross terms can be negative, so a set of spectra that is not positive semidefinite could
  // give a negative sum; the modulus keeps the result from going below zero.
  SC1 = std::fabs(SC1);
  SC2 = std::fabs(SC2);
  SC3 = std::fabs(SC3);
}

void WV_SEM_2D(float& SC1, float& SC2, float& SC3, float cosQ, float sinQ, float Frs, float Fps,
               const CrossSpec2x6& XSPEC, const CMatrix3& L) {
  const auto X = [&](int i, int j, int k) { return XSPEC[k - 1][j - 1][i - 1]; };
  const auto diag = [&](int i) {
    return 2.0f * X(i, i, 4) + X(i, i, 1) + X(i, i, 2) + 2.0f * X(i, i, 5) + 2.0f * X(i, i, 6) + X(i, i, 3);
  };
  const float S11 = diag(1), S22 = diag(2);
  // Same rule as diag: planes 4 to 6 enter in both index orders, planes 1 to 3 only as (1, 2). A
  // change to one sum needs the matching change in the other.
  const float S12 = X(1, 2, 1) + X(2, 1, 4) + X(1, 2, 4) + X(1, 2, 2) + X(2, 1, 5) + X(2, 1, 6) + X(1, 2, 5) +
                    X(1, 2, 6) + X(1, 2, 3);
  // The arm 0 and yaw scale 1 are only placeholders that keep the divisions defined; lz and z are
  // not read in this model.
  const Factors f(cosQ, sinQ, 0.0f, Frs, Fps, 1.0f);
  float* const out[2] = {&SC1, &SC2};
  for (int m = 1; m <= 2; ++m) {
    const cf l1 = L(m, 1), l2 = L(m, 2);
    const float g1r = f.cr * l1.real() - f.sp * l2.real();
    const float g1i = f.cr * l1.imag() - f.sp * l2.imag();
    const float g2r = f.sr * l1.real() + f.cp * l2.real();
    const float g2i = f.sr * l1.imag() + f.cp * l2.imag();
    const float Coef11 = re_cross(g1r, g1i, g1r, g1i);
    const float Coef12 = re_cross(g1r, g1i, g2r, g2i);
    const float Coef22 = re_cross(g2r, g2i, g2r, g2i);
    *out[m - 1] = Coef11 * S11 + (Coef12 + Coef12) * S12 + Coef22 * S22;
  }
  SC1 = std::fabs(SC1);
  SC2 = std::fabs(SC2);
  SC3 = 0.0f;
}

void WIND_MODEL(float& SW1, float& SW2, float& SW3, float cosQ, float sinQ, float Lct, float Frs, float Fps, float Fzs,
                float cW1, float cW2, float cW3, const CMatrix3& L) {
  const Factors f(cosQ, sinQ, Lct, Frs, Fps, Fzs);
  float* const out[3] = {&SW1, &SW2, &SW3};
  for (int m = 1; m <= 3; ++m) {
    const Projected g = project(L, m, f);
    // The three loads are summed with their phases before squaring, so they act as fully coherent
    // and can cancel: cW1 = 1, cW2 = 2, cW3 = 0 with real g1 = 3, g2 = -1 gives tr = 1 and a
    // result of 1, where separate squares would add to 13.
    const float tr = cW1 * g.g1r + cW2 * g.g2r + cW3 * g.g3r;
    const float ti = cW1 * g.g1i + cW2 * g.g2i + cW3 * g.g3i;
    *out[m - 1] = tr * tr + ti * ti;
  }
  SW1 = std::fabs(SW1);
  SW2 = std::fabs(SW2);
  SW3 = std::fabs(SW3);
}
