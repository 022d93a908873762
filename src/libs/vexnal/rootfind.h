// Root finders: the bracketing solver RTMI (successive bisection interrupted by
// Mueller's inverse-parabolic iteration) in four entry points.
//
//   RTMI1, RTMI2    residual returns a 4-byte real.  RTMI2 is an identical
//                   second copy: nested solutions run the outer one under RTMI2
//                   and the inner one (inside the outer residual) under RTMI1.
//   RTMI1D, RTMI2D  residual returns an 8-byte real, rounded to a 4-byte real
//                   on receipt; everything else (abscissae, tolerances, the
//                   root and the residual returned) is 4-byte.
//
// All four are re-entrant and keep nothing between calls.
//
// Arguments, in order:
//   X     out  the root (or, on failure, the point described below)
//   F     out  the residual at X, as last evaluated there
//   FCT   in   the residual: a plain function `float name(float& x)` (`double`
//              for the D entries) or any callable object with that call form,
//              e.g. a lambda; it is bound by reference (vexnal::FnRef), never
//              copied or allocated.  It always receives a private copy of the
//              abscissa, so changing its argument changes nothing in the search.
//   XLI, XRI   in  the initial bracket, in either order (never changed)
//   EPSX  in   abscissa tolerance: absolute for abscissae of magnitude up to 1,
//              relative above
//   EPSF  in   residual tolerance; zero or negative switches the residual test off
//   IEND  in   iteration limit: at most IEND interpolation cycles and at most
//              IEND bisection steps per cycle, so at most IEND*IEND + 2*IEND + 2
//              residual evaluations
//   IER   out  0 converged (or an exact zero found), 1 no convergence,
//              2 no sign change on the initial bracket
//
// On IER 0 X is the exact zero, the interpolated point that passed the test, or
// the bracket end with the smaller residual magnitude (XR on a tie) when the
// bisection test passed.  On IER 1 X is the bracket end with the smaller
// residual magnitude.  On IER 2 X = XRI and F its residual.
//
// A residual that is not a number ends the search at once: at XLI or XRI with
// IER 2 (X and F that point and its residual), later with IER 1 and the usable
// bracket end with the smaller residual magnitude.  The routines write nothing.
#pragma once
#include "vexnal/fnref.h"

void RTMI1(float& X, float& F, vexnal::RealFn FCT, float XLI, float XRI, float EPSX, float EPSF, int IEND, int& IER);
void RTMI2(float& X, float& F, vexnal::RealFn FCT, float XLI, float XRI, float EPSX, float EPSF, int IEND, int& IER);
void RTMI1D(float& X, float& F, vexnal::RealFnD FCT, float XLI, float XRI, float EPSX, float EPSF, int IEND,
            int& IER);
void RTMI2D(float& X, float& F, vexnal::RealFnD FCT, float XLI, float XRI, float EPSX, float EPSF, int IEND,
            int& IER);
