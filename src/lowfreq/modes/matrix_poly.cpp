// The coefficient set of the coupled slow-drift equations and its evaluation.
#include "lowfreq/modes/matrix_poly.h"

namespace {

using cf = std::complex<float>;

// Coupling factor: the numerator factors multiplied left to right, one
// division, rounded once to single precision.
float coupling(float f1, float f2, float f3, float den) {
  return static_cast<float>(static_cast<double>(f1) * f2 * f3 / den);
}
float coupling(float f1, float f2, float den) { return static_cast<float>(static_cast<double>(f1) * f2 / den); }

// The yaw coupling element: F s^2 + (F (0 + i gamY)) s.
void couple(CoefSet3D& AA, int i, int j, float F, float gamY) {
  const cf front(F, 0.0f);
  // The real part of this factor is 0, so for finite inputs the product is purely imaginary: F =
  // 0.5 and gamY = 0.25 give re = 0 and im = 0.125.
  const cf ig(0.0f, gamY);
  // (a + bi)(c + di) = (ac - bd) + (ad + bc)i
  const float re = static_cast<float>(static_cast<double>(front.real()) * ig.real() -
                                      static_cast<double>(front.imag()) * ig.imag());
  const float im = static_cast<float>(static_cast<double>(front.real()) * ig.imag() +
                                      static_cast<double>(front.imag()) * ig.real());
  // Stored explicitly because AA may still hold an earlier set; LOAD_AA_3D writes all 27
  // coefficients, so nothing of the old set survives.
  AA.a(0, i, j) = cf(0.0f, 0.0f);
  AA.a(1, i, j) = cf(re, im);
  AA.a(2, i, j) = front;
}

}  // namespace

void LOAD_AA_3D(const SlowDriftTerms& T, CoefSet3D& AA) {
  // Row 1: the r equation.
  AA.a(0, 1, 1) = cf(T.wr2_m, 0.0f);
  // With motions ~ exp(-i s tau) a first time derivative brings -i s and a second one -s^2, hence
  // the minus signs of damping and inertia on the diagonal.
  AA.a(1, 1, 1) = cf(0.0f, -T.gamR_m);
  AA.a(2, 1, 1) = cf(-1.0f, 0.0f);
  AA.a(0, 1, 2) = cf(0.0f, 0.0f);
  AA.a(1, 1, 2) = cf(0.0f, T.dcR_m);
  AA.a(2, 1, 2) = cf(T.dmR_m, 0.0f);
  couple(AA, 1, 3, coupling(T.eps_fac_m, T.My_m, T.sinQ_m, T.Mr_m), T.gamY_m);
  // Row 2: the p equation.
  AA.a(0, 2, 1) = cf(0.0f, 0.0f);
  AA.a(1, 2, 1) = cf(0.0f, T.dcP_m);
  AA.a(2, 2, 1) = cf(T.dmP_m, 0.0f);
  AA.a(0, 2, 2) = cf(1.0f, 0.0f);
  AA.a(1, 2, 2) = cf(0.0f, -T.gamP_m);
  AA.a(2, 2, 2) = cf(-1.0f, 0.0f);
  couple(AA, 2, 3, coupling(T.eps_fac_m, T.My_m, T.cosQ_m, T.Mp_m), T.gamY_m);
  // Row 3: the yaw equation.
  couple(AA, 3, 1, coupling(T.eps_fac_m, T.sinQ_m, T.alpha_fac_m), T.gamY_m);
  couple(AA, 3, 2, coupling(T.eps_fac_m, T.cosQ_m, T.alpha_fac_m), T.gamY_m);
  AA.a(0, 3, 3) = cf(T.wphi2_m, 0.0f);
  AA.a(1, 3, 3) = cf(0.0f, -T.gamPHI_m);
  AA.a(2, 3, 3) = cf(-1.0f, 0.0f);
}

void LOAD_aij(std::complex<float> WC, const CoefSet3D& AA, CMatrix3& A) {
  const double wr = WC.real(), wi = WC.imag();
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      const cf* c = AA.c[i][j];
      // (a2 WC + a1) WC + a0
      double r = static_cast<double>(c[2].real()) * wr - static_cast<double>(c[2].imag()) * wi;
      double m = static_cast<double>(c[2].real()) * wi + static_cast<double>(c[2].imag()) * wr;
      r += c[1].real();
      m += c[1].imag();
      // The second Horner step needs the old r and m for both parts, so the results go to new
      // variables. With a0 = 1, a1 = -0.5i, a2 = -1 and WC = 1, r = -1 and m = -0.5, which gives
      // the element 0 - 0.5i.
      const double r2 = r * wr - m * wi;
      const double m2 = r * wi + m * wr;
      A.m[i][j] = cf(static_cast<float>(r2 + c[0].real()), static_cast<float>(m2 + c[0].imag()));
    }
  }
}

void MATRIX_AND_SLOPE(std::complex<double> W, const CoefSet3D& AA, std::complex<double> (&A)[3][3],
                      std::complex<double> (&D)[3][3]) {
  using cd = std::complex<double>;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      const cf* c = AA.c[i][j];
      A[i][j] = cd(c[0]) + (cd(c[1]) + cd(c[2]) * W) * W;
      // The derivative is taken element by element, so the slope of det A is the sum of C[i][j]
      // D[i][j] over the elements, with C from COFACTORS_AND_DET.
      D[i][j] = cd(c[1]) + 2.0 * cd(c[2]) * W;
    }
  }
}

std::complex<double> COFACTORS_AND_DET(const std::complex<double> (&A)[3][3], std::complex<double> (&C)[3][3]) {
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      const int i1 = (i + 1) % 3, i2 = (i + 2) % 3, j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      // The cyclic indices carry the sign: for i = 0, j = 1 this is A[1][2] A[2][0] - A[1][0]
      // A[2][2], already the negated minor. C must not be the same array as A, since later
      // cofactors still read A.
      C[i][j] = A[i1][j1] * A[i2][j2] - A[i1][j2] * A[i2][j1];
    }
  }
  return A[0][0] * C[0][0] + A[0][1] * C[0][1] + A[0][2] * C[0][2];
}
