// Matrix products, inversion and rotation.
//
// Storage is column by column with no separate leading dimension: element
// (i, j) of an N x M matrix, counted from 1, is element i + (j-1)*N of its array
// (index i-1 + (j-1)*N of the span).  Arrays are passed as spans; a span shorter
// than the order it is used with, or a result that shares storage with an input
// of the general products, is a programming fault that stops through
// qio::internal_error.  All arithmetic is in the element type of the result,
// each partial sum stored in that type.
#pragma once
#include <complex>
#include <span>

// R := A * B with A N x M, B M x L, R N x L.  Nothing is written when N or L is
// 0 or less; with M 0 or less R is set to zero.
void GMPRD(std::span<const float> A, std::span<const float> B, std::span<float> R, int N, int M, int L);
void DGMPRD(std::span<const double> A, std::span<const double> B, std::span<double> R, int N, int M, int L);
void CGMPRD(std::span<const std::complex<float>> A, std::span<const std::complex<float>> B,
            std::span<std::complex<float>> R, int N, int M, int L);
void GMPDCX(std::span<const float> A, std::span<const std::complex<float>> B, std::span<std::complex<float>> R, int N,
            int M, int L);

// R := transpose(A) * B with A N x M, B N x L, R M x L.  Nothing is written when
// M or L is 0 or less; with N 0 or less R is set to zero.
void GTPRD(std::span<const float> A, std::span<const float> B, std::span<float> R, int N, int M, int L);
void DGTPRD(std::span<const double> A, std::span<const double> B, std::span<double> R, int N, int M, int L);
void GTPDCX(std::span<const float> A, std::span<const std::complex<float>> B, std::span<std::complex<float>> R, int N,
            int M, int L);

// RO := AM * RI for a square AM of order N up to 6 (RO may be RI).  Above 6 the
// routine writes on unit IOSCRN
//   "  Too many dimensions specified in MATPRD; contact Marvane"
//   "  Press <RETURN> to continue..."
// waits for Return on the console (not in server mode, unit 41) and stops the
// program with status 1.  Nothing is written when N is 0 or less.
void MATPRD(std::span<const float> AM, std::span<const float> RI, std::span<float> RO, int N, int IOSCRN);
// CO := AM * CI with a complex vector (CO may be CI); as MATPRD, naming CMATPD.
void CMATPD(std::span<const float> AM, std::span<const std::complex<float>> CI, std::span<std::complex<float>> CO,
            int N, int IOSCRN);

// Gauss-Jordan inversion with full pivoting, in place: A (N x N) becomes its
// inverse and D its determinant.  A zero pivot (or one that is not a number)
// gives D = 0 and an immediate return, A then holding an intermediate state.
// L and M (N elements each) receive the pivot rows and columns.  N = 0 gives
// D = 1 and touches nothing.  Allocates nothing.
void MINV(std::span<float> A, int N, float& D, std::span<int> L, std::span<int> M);

// VEC := ROTMAT * VEC (INVFLG zero) or transpose(ROTMAT) * VEC (INVFLG nonzero),
// for a square ROTMAT of order N up to 6; a larger order stops through
// qio::internal_error.
void ROTGLB(std::span<const float> ROTMAT, std::span<float> VEC, int N, int INVFLG);
