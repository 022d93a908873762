// Roots of a complex polynomial as the eigenvalues of its balanced companion
// matrix (CPOLZ), the complex QR algorithm for an upper Hessenberg matrix
// (SCOMQR), and the machine constants they use (I1MACH, R1MACH, AMACH).
// Single precision throughout; nothing is allocated.
#pragma once
#include <complex>
#include <span>
#include <string>

// Roots of P(z) = A(1) z^NDEG + ... + A(NDEG+1) (A[0] is A(1)).
//
//   A       in   NDEG+1 coefficients, leading first
//   NDEG    in   degree; also the leading dimension of H
//   Z       out  NDEG roots (trailing zero coefficients give exact zero roots
//                stored from the end; the rest in deflation order)
//   H       work 2 NDEG^2 reals: H(I,J,1) real and H(I,J,2) imaginary parts of
//                the companion matrix, first index fastest
//   IERR    out  0 all roots found; -2 NDEG <= 0; -1 A(1) is zero; -3 A(1)
//                or a companion coefficient -A(J+1)/A(1) is infinite or not a
//                number (nothing iterated); J > 0 no convergence at position J
//   EDUNIT  in   not used (CPOLZ writes nothing; the caller reports)
//   ERRMSG  out  20-character text, set only when IERR is not 0:
//                "NDEG .LE. 0", "A(1) .EQ. ZERO", "Non-finite coeffs",
//                "Convergence failure"
// The balancing stops after 100 passes even if a pass still changes the
// matrix, and leaves a row alone whose sums vanish or overflow (scaling only
// affects accuracy, never the roots found).
void CPOLZ(std::span<const std::complex<float>> A, int NDEG, std::span<std::complex<float>> Z, std::span<float> H,
           int& IERR, int EDUNIT, std::string& ERRMSG);

// Eigenvalues of the complex upper Hessenberg matrix (HR, HI) of order N,
// leading dimension NM, active block LOW..IGH; the matrix is destroyed.  Z
// (N elements) receives the eigenvalues in deflation order and serves as work
// storage.  IERR 0, or the position EN at which 30 iterations did not deflate
// (Z(EN+1..IGH) then hold valid eigenvalues).
void SCOMQR(int NM, int N, int LOW, int IGH, float* HR, float* HI, std::complex<float>* Z, int& IERR);

// Integer machine constants 1..16 (10: floating-point radix 2).  Any other
// index writes "I1MACH.. Bad argument: I =" and the index on the screen and
// stops the program ("I1MACH error").
int I1MACH(int I);
// Real machine constants 1..5 (4: the relative spacing 2^-23).  Any other
// index stops the program ("R1MACH error").
float R1MACH(int I);
// The constant tables: MODE 0 gives IMACH(I) in I1, MODE 1 RMACH(I) in R1; D1
// is not set.  I is not checked.
void AMACH(int MODE, int I, int& I1, float& R1, double& D1);
