// Weighted least-squares polynomial fit through the normal equations, solved
// by Cramer's rule.  No screen I/O.
#pragma once

// Coefficients A(1..NTERMS) of y = A(1) + A(2) x + ... + A(NTERMS) x**(NTERMS-1)
// fitted to the NPTS points (X, Y).  MODE 0: equal weights; MODE < 0: weight
// 1/|y| (1 where y is 0).  Singular normal equations give all zeros.
// NTERMS 1..20.  The determinants of Cramer's rule are formed in double
// precision, so large weights and tensions cannot overflow them.
void POLFIT(const float* X, const float* Y, int NPTS, int NTERMS, int MODE, float* A);

// Determinant of the NORDER x NORDER leading block of ARRAY (leading
// dimension 20, column-major: ARRAY[col][row]) by elimination without row
// pivoting; a zero pivot exchanges columns.  ARRAY is overwritten.  The
// product is formed in double precision and rounded once at the end.
float DETRM(double ARRAY[20][20], int NORDER);
