// The statistical damping integral of the wave-frequency line damping:
//
//   I(n, D) = integral over 0 .. infinity of exp(-x) (sqrt(1 + D x) - 1)^n dx
//
// with n = LOCALC.RNOVR2 and D = LOCALC.DELTA >= 0.
#pragma once

#include <cstdint>

#include "lowfreq/damping/localc.h"

// I(n, D) in Y.  D below 0.001: the two-term series
// (1 - (n + 1) n D / 4) Gamma(n + 1) (D / 2)^n; otherwise adaptive quadrature
// on 0 .. XU (XU 10, 20, 40, 80) until the bound is within 0.8 % of the result
// and the asymptotic tail beyond XU below 1 %.  The bound starts at 0.001
// times the larger of 1 and damping_integral_scale(n, D).  Failures write
// their message on IOSCRN, pause and stop the program; more than 100
// quadrature passes ask ABORT0 (server mode stops).
void DMPINT(const LOCALC& C, float& Y, int IOSCRN);

// The evaluations of the integrand by every DMPINT of the process so far:
// the work of the quadrature, as a count that a busy machine leaves as it
// is (the tests bound it, the line damping benchmark reports it).
std::uint64_t damping_integral_evaluations();

// The largest I(n, D) can be, min(Gamma(n + 1) (D / 2)^n,
// Gamma(n / 2 + 1) D^(n / 2)), for n > 0 and D >= 0: the scale of the
// quadrature's error bound.
float damping_integral_scale(float n, float D);

// The integrand exp(-X) (sqrt(D X + 1) - 1)^n, n and D from the block C.
float SUBINT(const LOCALC& C, float X);
