// Quadrature (QATR) and Simpson weights (SEIVE, SMPFAC).
#pragma once
#include <span>

#include "vexnal/fnref.h"

// Integral of FCT from XL to XU by the trapezoid rule with successive halving
// of the step and Romberg's extrapolation.
//
//   XL, XU  in   limits (XU may be below XL; the integral then changes sign)
//   EPS     in   bound on the absolute error of the result
//   NDIM    in   largest number of rows of the extrapolation table (at most
//                NDIM-1 halvings, at most 2**(NDIM-1) + 1 evaluations; the
//                tests below stop a well-behaved integral long before that)
//   FCT     in   the integrand: a plain function `float name(float& x)` or any
//                callable object with that call form (bound by reference as a
//                vexnal::FnRef, never copied or allocated).  It receives a
//                private copy of each abscissa, XL and XU included.
//   Y       out  the integral
//   IER     out  0 accuracy reached (or XL = XU), 1 round-off stopped the
//                improvement (Y is the value before the last row), 2 NDIM too
//                small or exhausted
//   AUX     work storage of at least NDIM elements (at least 1), overwritten;
//                a shorter span stops through qio::internal_error
//
// The test starts at row 5 (16 intervals, 17 evaluations): rows 2 to 4 never
// stop, so NDIM from 2 to 4 always gives IER 2 unless XL = XU.  An integral
// that turns into a value that is not a number ends at once with IER 2 and
// that value (the result the remaining rows would give).
void QATR(float XL, float XU, float EPS, int NDIM, vexnal::RealFn FCT, float& Y, int& IER, std::span<float> AUX);

// Simpson weight (1, 2 or 4; the spacing not applied) of index IANG in a table
// indexed IMIN..IMAX: 1 at both ends, 2 at an even distance from IMIN, 4 at an
// odd one.
void SEIVE(int IANG, int IMIN, int IMAX, float& FAC);

// Simpson weight of point IVAR of NQP points numbered from 1: 4 for an even
// IVAR (the last point too, when NQP is even), else 1 at either end, else 2.
void SMPFAC(int IVAR, int NQP, float& FAC);
