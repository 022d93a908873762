// The three force response models of the low-frequency response spectra.
#include "lowfreq/spectra/force_models.h"

#include <cmath>

namespace {

using cf = std::complex<float>;

// The projected transfer coefficients of row m of the adjugate.
struct Projected {
  // Real (r) and imaginary (i) parts of the complex factors that turn the surge, sway and yaw
  // excitations into the response of one mode.
  float g1r, g1i, g2r, g2i, g3r, g3i;
};

// Builds the factors by turning the first two entries of row m through the angle given by cosQ and
// sinQ, after dividing each entry by its own scale. Frs, Fps and Fzs must therefore be nonzero.
// With cosQ 1, sinQ 0 and Lct 2, g1 = l1/Frs, g2 = l2/Fps - 2 l3/Fzs and g3 = l3/Fzs: the arm Lct
// couples yaw into the second factor only.
Projected project(const CMatrix3& L, int m, float cosQ, float sinQ, float Lct, float Frs, float Fps, float Fzs) {
  const cf l1 = L(m, 1), l2 = L(m, 2), l3 = L(m, 3);
  const double c = cosQ, s = sinQ;
  Projected g;
  g.g1r = static_cast<float>(c * l1.real() / Frs - s * l2.real() / Fps);
  g.g1i = static_cast<float>(c * l1.imag() / Frs - s * l2.imag() / Fps);
  g.g2r = static_cast<float>(s * l1.real() / Frs + c * l2.real() / Fps - static_cast<double>(Lct) * l3.real() / Fzs);
  g.g2i = static_cast<float>(s * l1.imag() / Frs + c * l2.imag() / Fps - static_cast<double>(Lct) * l3.imag() / Fzs);
  g.g3r = static_cast<float>(static_cast<double>(l3.real()) / Fzs);
  g.g3i = static_cast<float>(static_cast<double>(l3.imag()) / Fzs);
  return g;
}

// Re(a conj b) = Re a Re b + Im a Im b.
float re_cross(float ar, float ai, float br, float bi) {
  // The product of two floats is exact in double, so rounding enters only at the sum and the final
  // cast. With a = b this gives the squared modulus.
  return static_cast<float>(static_cast<double>(ar) * br + static_cast<double>(ai) * bi);
}

}  // namespace

// Each output is the quadratic form of the mode's three factors with the 3 x 3 matrix of summed
// force spectra, so coupling between surge, sway and yaw is kept.
void WV_MODEL2(float& SC1, float& SC2, float& SC3, float cosQ, float sinQ, float Lct, float Frs, float Fps, float Fzs,
               const CrossSpec3& XSPEC, const CMatrix3& L) {
  // Effective cross-spectra S_ij (i <= j) from the three planes.
  const auto X = [&](int i, int j, int k) { return XSPEC[k - 1][j - 1][i - 1]; };
  // Plane 3 is not symmetric in i and j, so both orders are added. On the diagonal it counts
  // twice: roots 2 (reflection) and 1 (absorption) give 4 + 1 + 2 + 2 = 9, the square of their
  // sum.
  const auto S = [&](int i, int j) {
    return static_cast<float>(static_cast<double>(X(i, j, 1)) + X(i, j, 2) + X(i, j, 3) + X(j, i, 3));
  };
  const float S11 = S(1, 1), S12 = S(1, 2), S13 = S(1, 3), S22 = S(2, 2), S23 = S(2, 3), S33 = S(3, 3);
  float* const out[3] = {&SC1, &SC2, &SC3};
  for (int m = 1; m <= 3; ++m) {
    const Projected g = project(L, m, cosQ, sinQ, Lct, Frs, Fps, Fzs);
    const float COEF_11 = re_cross(g.g1r, g.g1i, g.g1r, g.g1i);
    // The factor 2 stands for the (3,1) term as well as (1,3), which is why only the pairs with i
    // <= j are formed above.
    const float COEF_13 = 2.0f * re_cross(g.g1r, g.g1i, g.g3r, g.g3i);
    const float COEF_12 = 2.0f * re_cross(g.g1r, g.g1i, g.g2r, g.g2i);
    const float COEF_33 = re_cross(g.g3r, g.g3i, g.g3r, g.g3i);
    const float COEF_23 = 2.0f * re_cross(g.g2r, g.g2i, g.g3r, g.g3i);
    const float COEF_22 = re_cross(g.g2r, g.g2i, g.g2r, g.g2i);
    *out[m - 1] = static_cast<float>(static_cast<double>(COEF_11) * S11 + static_cast<double>(COEF_13) * S13 +
                                     static_cast<double>(COEF_12) * S12 + static_cast<double>(COEF_33) * S33 +
                                     static_cast<double>(COEF_23) * S23 + static_cast<double>(COEF_22) * S22);
  }
  // Cross terms can be negative, so rounding may leave a tiny sum below zero; the outputs are kept
  // nonnegative.
  SC1 = std::fabs(SC1);
  SC2 = std::fabs(SC2);
  SC3 = std::fabs(SC3);
}

// Surge and sway counterpart of WV_MODEL2 for a six-plane array. Row 3 and column 3 of L are not
// read.
void WV_SEM_2D(float& SC1, float& SC2, float& SC3, float cosQ, float sinQ, float Frs, float Fps,
               const CrossSpec2x6& XSPEC, const CMatrix3& L) {
  const auto X = [&](int i, int j, int k) { return static_cast<double>(XSPEC[k - 1][j - 1][i - 1]); };
  // Planes 4 to 6 are mixed products and count twice on the diagonal. Roots 1, 2 and 3 give 1 + 4
  // + 9 from planes 1 to 3 and 2 (2 + 3 + 6) from the others, together 36 = 6 squared.
  const auto diag = [&](int i) {
    return static_cast<float>(2.0 * X(i, i, 4) + X(i, i, 1) + X(i, i, 2) + 2.0 * X(i, i, 5) + 2.0 * X(i, i, 6) +
                              X(i, i, 3));
  };
  const float S11 = diag(1), S22 = diag(2);
  // The mixed planes enter in both index orders; planes 1 to 3 enter as (1,2) alone, which relies
  // on their being symmetric.
  const float S12 = static_cast<float>(X(1, 2, 1) + X(2, 1, 4) + X(1, 2, 4) + X(1, 2, 2) + X(2, 1, 5) + X(2, 1, 6) +
                                       X(1, 2, 5) + X(1, 2, 6) + X(1, 2, 3));
  float* const out[2] = {&SC1, &SC2};
  for (int m = 1; m <= 2; ++m) {
    const cf l1 = L(m, 1), l2 = L(m, 2);
    const double c = cosQ, s = sinQ;
    const float g1r = static_cast<float>(c * l1.real() / Frs - s * l2.real() / Fps);
    const float g1i = static_cast<float>(c * l1.imag() / Frs - s * l2.imag() / Fps);
    const float g2r = static_cast<float>(s * l1.real() / Frs + c * l2.real() / Fps);
    const float g2i = static_cast<float>(s * l1.imag() / Frs + c * l2.imag() / Fps);
    const float Coef11 = re_cross(g1r, g1i, g1r, g1i);
    // Kept single here, unlike COEF_12 in WV_MODEL2; the doubling is done in the sum below.
    const float Coef12 = re_cross(g1r, g1i, g2r, g2i);
    const float Coef22 = re_cross(g2r, g2i, g2r, g2i);
    *out[m - 1] = static_cast<float>(static_cast<double>(Coef11) * S11 +
                                     (static_cast<double>(Coef12) + Coef12) * S12 + static_cast<double>(Coef22) * S22);
  }
  SC1 = std::fabs(SC1);
  SC2 = std::fabs(SC2);
  SC3 = 0.0f;
}

// Treats the three wind loads as fully coherent: they are added as complex amplitudes before
// squaring, so they can cancel. With real factors 1 and 2 and loads 3 and -1 the sum is 1 and the
// result 1, not 9 + 4. This equals WV_MODEL2 with S_ij = cWi cWj.
void WIND_MODEL(float& SW1, float& SW2, float& SW3, float cosQ, float sinQ, float Lct, float Frs, float Fps, float Fzs,
                float cW1, float cW2, float cW3, const CMatrix3& L) {
  float* const out[3] = {&SW1, &SW2, &SW3};
  for (int m = 1; m <= 3; ++m) {
    const Projected g = project(L, m, cosQ, sinQ, Lct, Frs, Fps, Fzs);
    const double tr = static_cast<double>(cW1) * g.g1r + static_cast<double>(cW2) * g.g2r +
                      static_cast<double>(cW3) * g.g3r;
    const double ti = static_cast<double>(cW1) * g.g1i + static_cast<double>(cW2) * g.g2i +
                      static_cast<double>(cW3) * g.g3i;
    *out[m - 1] = static_cast<float>(tr * tr + ti * ti);
  }
  SW1 = std::fabs(SW1);
  SW2 = std::fabs(SW2);
  SW3 = std::fabs(SW3);
}
