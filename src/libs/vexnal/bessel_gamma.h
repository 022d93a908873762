// Bessel functions of integer order, the gamma function, an
// asymptotic upper incomplete gamma function, the cosine-power spreading
// integral, rounding to the nearest integer and checked truncation.
//
// The Bessel routines and GAMMA report through IER only (0 success) and write
// nothing; see each routine for its error codes and the output on each.
#pragma once
#include <limits>
#include <string_view>

// J_N(X) in BJ to the relative accuracy D (backward recurrence, carried out in
// double precision).  IER: 1 N < 0, 2 X <= 0, 4 N at or above the order limit
// (BJ not written in those three cases); 3 accuracy not met (BJ = the last
// trial value, 0 when no trial order could run).
void BESJ(float X, int N, float& BJ, float D, int& IER);

// Y_N(X) in BY.  IER: 1 N < 0, 2 X <= 0, 3 a value of the upward recurrence
// exceeds 1.0E36 in magnitude (BY not written in those cases).
void BESY(float X, int N, float& BY, int& IER);

// I_N(X) in BI.  IER: 1 N < 0 (BI = 1), 2 X < 0 (BI = 1), 3 a leading term of
// the power series fell below 1.0E-36 (BI = 0), 4 X >= 60 on the asymptotic
// branch (BI = 1).
void BESI(float X, int N, float& BI, int& IER);

// K_N(X) in BK.  IER: 1 N < 0, 2 X <= 0, 3 X > 60 (BK = 0 in those cases); 4 a
// value of the upward recurrence exceeds 1.0E36 (BK = that value).
void BESK(float X, int N, float& BK, int& IER);

// Gamma(XX) in GX.  IER: 2 XX > 34.5 (GX = 1.0E38, tested first); 1 XX <= 1.0E-6
// and within 1.0E-6 of zero or of a negative integer (GX = 1).
void GAMMA(float XX, float& GX, int& IER);

// Asymptotic series of the upper incomplete gamma function Gamma(ALPHA, XU).
float GMAPRX(float ALPHA, float XU);

// Normalising integral of cos^n over -pi/2..pi/2, n = COSEXP:
// sqrt(pi) Gamma((n+1)/2) / Gamma(n/2+1).  An exponent the gamma function cannot
// take writes a message on IOSCRN, pauses (not in server mode) and stops the
// program.
float FACTRI(float COSEXP, int IOSCRN, int KBD);

// The integer nearest to X, halves away from zero (the sum X +- 0.5 is rounded
// to single precision before truncation).  Arguments outside the integer range
// give the nearest representable integer; a NaN gives 0.
int IROUND(float X);

// Checked truncation of a computed real to an integer: every conversion of a
// computed value to int goes through it.  When the truncation of X toward
// zero lies in LO..HI the result is that truncation, exactly what a plain
// conversion gives.  Otherwise (a NaN, an infinity, a value beyond LO..HI or
// beyond the integer range) ON_BAD decides: Stop stops through internal_error
// naming WHAT; Saturate gives the nearer of LO and HI, and for a NaN 0 (or the
// nearer bound when 0 lies outside LO..HI).
enum class OnBadReal { Stop, Saturate };
int ITRUNC(double X, OnBadReal ON_BAD, std::string_view WHAT, int LO = std::numeric_limits<int>::min(),
           int HI = std::numeric_limits<int>::max());
