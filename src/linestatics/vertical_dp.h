// Double-precision pieces of a vertically hanging line, shared by the
// vertical-line solver and the tendon length solver of the line-type page:
// element-top tension, stretched-length integral, stretch factor, and the
// double-precision bracketing root finder.
#pragma once
#include "vexnal/fnref.h"

// TK = TN + sum of WETWT(i)*SLEN(i), i = N down to K (empty when K > N): the
// tension at the top of element K when the bottom of element N carries TN.
// Arrays point at element 1; NELEM is not used.
void DTKLTN(const double* SLEN, const double* WETWT, int K, int NELEM, int N, double& TK, double TN);

// With t = |TZ|: TMPLEN = t(1 + t(a1/2 + t(a2/3 + t a3/4)))/WETWT, the
// stretched length of a hanging piece whose tension falls linearly from t to 0.
void SFNCDP(const double* ALPHA, double TZ, double WETWT, double& TMPLEN);

// Stretch factor 1 + t(a1 + t(a2 + t a3)) at t = |TZ|.
double SFCDP2(const double* ALPHA, double TZ);

// The residual of RTMIDP: one 8-byte real in (a private copy), 8-byte result.
using RealFnDP = vexnal::FnRef<double(double&)>;

// Bisection with inverse-parabolic interpolation in double precision (lower
// bound XLI evaluated first).  IER 0 converged or exact zero, 1 no convergence
// (X the bracket end with the smaller residual), 2 no sign change (X = XRI).
// I counts the interpolation cycles started (untouched on an early return).
// The residual tolerance is 100*EPS.
void RTMIDP(double& X, double& F, RealFnDP FCT, double XLI, double XRI, double EPS, int IEND, int& IER, int& I);
