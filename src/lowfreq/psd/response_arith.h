// Arithmetic that the low-frequency response spectra repeat at every
// frequency: the adjugate of the dynamic matrix, |det A|^2 at a real
// frequency, Simpson's rule on an equally spaced array and the current-force
// cross-product array.  All pure, single precision, no allocation.
#pragma once
#include <complex>
#include <span>

#include "lowfreq/modes/matrix_poly.h"

// A force cross-product array X(i, j, k) (i, j force components 1 = x force,
// 2 = y force, 3 = yaw moment; k the plane), first index fastest:
// element (i, j, k) is X[k-1][j-1][i-1].
using CrossSpec3 = float[3][3][3];

// L = adjugate of A (Lij = cofactor of A(j, i)), so that A L = L A = det A I.
void LOAD_LIF(CMatrix3& L, const CMatrix3& A);

// |det A(W)|^2 at the real frequency W from the seven coefficients (DETCOFS[0]
// multiplies W^6), summed from the constant term upwards.
float DETSQUARED(float W, std::span<const std::complex<float>, 7> DETCOFS);

// Composite Simpson rule over ARRAY(1..NWPP) with spacing DW, NWPP the
// largest odd count not above NWP (an even count leaves the last sample out;
// fewer than three samples give 0).
float SMPINT_W(std::span<const float> ARRAY, int NWP, float DW);

// Plane 1 = CH(i) CH(j) (hull with hull), plane 2 = CL(i) CL(j) (lines with
// lines), plane 3 = CH(i) CL(j) (hull with lines).
void CRNT_XSPEC(const float (&CH)[3], const float (&CL)[3], CrossSpec3& CUR_XSPEC);
