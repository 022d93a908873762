// The coupled slow-drift equations of the horizontal motions as a 3 x 3
// complex matrix polynomial of second order,
//
//   A(s) = A(0) + A(1) s + A(2) s^2,
//
// in the coordinates 1 = r (along the mean offset direction), 2 = p (normal
// to it), 3 = yaw; translations are divided by the offset distance r0 and
// time is scaled by the undamped p frequency wp0 (motions ~ exp(-i s tau)).
//
// LOAD_AA_3D fills the 27 coefficients from the normalised physical terms;
// LOAD_aij evaluates A at one complex frequency.  Both are pure.
#pragma once
#include <complex>

// The normalised physical terms of the equations (all single precision), in
// the order the coefficient loader takes them.
struct SlowDriftTerms {
  float cosQ_m = 0, sinQ_m = 0;    // cos Q, sin Q (Q = offset direction - heading)
  float My_m = 0;                  // sway mass
  float Mr_m = 0, Mp_m = 0;        // masses along r and p (non-zero)
  float wr2_m = 0, wp2_m = 1, wphi2_m = 0;  // squared frequency ratios (wp2_m is not read)
  float dmR_m = 0, dmP_m = 0;      // inertial cross-coupling of r and p
  float dcR_m = 0, dcP_m = 0;      // damping cross-coupling of r and p
  float gamR_m = 0, gamP_m = 0, gamPHI_m = 0, gamY_m = 0;  // normalised damping
  float eps_fac_m = 0;             // yaw arm over r0
  float alpha_fac_m = 0;           // Itur / (My r0^2) (non-zero)
};

// The coefficient set: coefficient a(p, i, j) of s^p in element (row i,
// column j).  Storage keeps the argument order of the set: row outermost,
// column next, power innermost (a011, a111, a211, a012, ..., a233).
struct CoefSet3D {
  std::complex<float> c[3][3][3]{};  // [i-1][j-1][p]

  std::complex<float>& a(int p, int i, int j) { return c[i - 1][j - 1][p]; }
  const std::complex<float>& a(int p, int i, int j) const { return c[i - 1][j - 1][p]; }

#define QUELDA_COEF(p, i, j)                                              \
  std::complex<float>& a##p##i##j() { return c[i - 1][j - 1][p]; }        \
  const std::complex<float>& a##p##i##j() const { return c[i - 1][j - 1][p]; }
  QUELDA_COEF(0, 1, 1) QUELDA_COEF(1, 1, 1) QUELDA_COEF(2, 1, 1)
  QUELDA_COEF(0, 1, 2) QUELDA_COEF(1, 1, 2) QUELDA_COEF(2, 1, 2)
  QUELDA_COEF(0, 1, 3) QUELDA_COEF(1, 1, 3) QUELDA_COEF(2, 1, 3)
  QUELDA_COEF(0, 2, 1) QUELDA_COEF(1, 2, 1) QUELDA_COEF(2, 2, 1)
  QUELDA_COEF(0, 2, 2) QUELDA_COEF(1, 2, 2) QUELDA_COEF(2, 2, 2)
  QUELDA_COEF(0, 2, 3) QUELDA_COEF(1, 2, 3) QUELDA_COEF(2, 2, 3)
  QUELDA_COEF(0, 3, 1) QUELDA_COEF(1, 3, 1) QUELDA_COEF(2, 3, 1)
  QUELDA_COEF(0, 3, 2) QUELDA_COEF(1, 3, 2) QUELDA_COEF(2, 3, 2)
  QUELDA_COEF(0, 3, 3) QUELDA_COEF(1, 3, 3) QUELDA_COEF(2, 3, 3)
#undef QUELDA_COEF
};

// A 3 x 3 complex matrix held row by row: element (i, j) is m[i-1][j-1]
// (a11 ... a33 of the dynamic matrix, L11 ... L33 of its adjugate).
struct CMatrix3 {
  std::complex<float> m[3][3]{};
  std::complex<float>& operator()(int i, int j) { return m[i - 1][j - 1]; }
  const std::complex<float>& operator()(int i, int j) const { return m[i - 1][j - 1]; }
};

// Fills the coefficient set from the normalised terms: A(0) and A(2) real,
// A(1) purely imaginary; the yaw coupling elements carry F (s^2 + i gamY s)
// with F13 = eps My sinQ / Mr, F23 = eps My cosQ / Mp, F31 = eps sinQ / alpha,
// F32 = eps cosQ / alpha; a(0,2,2) is the constant 1.  No checks.
void LOAD_AA_3D(const SlowDriftTerms& T, CoefSet3D& AA);

// A(WC) by Horner's rule per element, carried in double precision and rounded
// once per element.
void LOAD_aij(std::complex<float> WC, const CoefSet3D& AA, CMatrix3& A);

// A(W) and its derivative dA/ds at W in double precision, straight from the
// coefficients (nothing rounded): for refining roots and the null vectors
// there.
void MATRIX_AND_SLOPE(std::complex<double> W, const CoefSet3D& AA, std::complex<double> (&A)[3][3],
                      std::complex<double> (&D)[3][3]);

// The cofactor matrix of A (C[i][j] the signed cofactor of element (i, j))
// and det A, in double precision.
std::complex<double> COFACTORS_AND_DET(const std::complex<double> (&A)[3][3], std::complex<double> (&C)[3][3]);
