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
#include <cmath>
#include <string>
#include <type_traits>
#include <utility>

#include "sysutl/stop.h"
#include "vexnal/fnref.h"

void RTMI1(float& X, float& F, vexnal::RealFn FCT, float XLI, float XRI, float EPSX, float EPSF, int IEND, int& IER);
void RTMI2(float& X, float& F, vexnal::RealFn FCT, float XLI, float XRI, float EPSX, float EPSF, int IEND, int& IER);
void RTMI1D(float& X, float& F, vexnal::RealFnD FCT, float XLI, float XRI, float EPSX, float EPSF, int IEND,
            int& IER);
void RTMI2D(float& X, float& F, vexnal::RealFnD FCT, float XLI, float XRI, float EPSX, float EPSF, int IEND,
            int& IER);

namespace vexnal {

// Same sign, by the sign bits of two nonzero values (no product is formed).
inline bool rtmi_same_sign(float a, float b) { return std::signbit(a) == std::signbit(b); }

// Abscissa tolerance at abscissa v: EPSX itself up to magnitude 1, relative above.
inline float rtmi_tolerance(float epsx, float v) {
  const float av = std::fabs(v);
  return av > 1.0f ? epsx * av : epsx;
}

// An empty function reference is no residual; any other callable object is.
template <class Fn>
inline bool rtmi_has_residual(const Fn& f) {
  if constexpr (std::is_constructible_v<bool, const Fn&>) {
    return static_cast<bool>(f);
  } else {
    return true;
  }
}

// The one algorithm behind the four entries, for a residual of any callable
// type: a caller whose residual is evaluated very often may call it with its
// own residual object so that the residual compiles in place (results are
// those of the entries).  NAME names the entry in the internal-error report
// of a missing residual.
template <class Fn>
void rtmi_search(const char* name, float& X, float& F, Fn FCT, float XLI, float XRI, float EPSX, float EPSF, int IEND,
                 int& IER) {
  if (!rtmi_has_residual(FCT)) qio::internal_error(std::string(name) + ": no residual function");

  // One evaluation at the current X; the result is taken as a 4-byte real.
  auto evaluate = [&] {
    float arg = X;
    F = static_cast<float>(FCT(arg));
  };

  IER = 0;
  float XL = XLI;
  float XR = XRI;

  X = XL;
  evaluate();
  if (F == 0.0f) return;
  if (std::isnan(F)) {
    IER = 2;
    return;
  }
  float FL = F;

  X = XR;
  evaluate();
  if (F == 0.0f) return;
  if (std::isnan(F)) {
    IER = 2;
    return;
  }
  float FR = F;

  if (rtmi_same_sign(FL, FR)) {
    IER = 2;
    return;
  }

  int I = 0;
  for (;;) {
    ++I;
    // A run of at most IEND bisection steps, left early for an interpolation step.
    bool interpolate = false;
    bool converged = false;
    float T = 0.0f;
    for (int K = 1; K <= IEND; ++K) {
      X = (XL + XR) * 0.5f;
      evaluate();
      if (F == 0.0f) return;
      if (std::isnan(F)) {
        IER = 1;
        break;
      }
      if (!rtmi_same_sign(F, FR)) {
        std::swap(XL, XR);
        std::swap(FL, FR);
      }
      T = F - FL;
      const float A = 2.0f * F * T;
      if (A < FR * (FR - FL) && I <= IEND) {
        interpolate = true;
        break;
      }
      XR = X;
      FR = F;
      const float TX = rtmi_tolerance(EPSX, XR);
      if (std::fabs(XR - XL) <= TX && (EPSF <= 0.0f || std::fabs(FR - FL) <= EPSF)) {
        converged = true;
        break;
      }
    }
    if (!interpolate) {
      if (!converged) IER = 1;
      break;
    }

    // Mueller's iteration through the two ends and the midpoint.
    const float A = FR - F;
    const float DX = (X - XL) * FL * (1.0f + F * (A - T) / (A * (FR - FL))) / T;
    const float XM = X;
    const float FM = F;
    X = XL - DX;
    evaluate();
    if (F == 0.0f) return;
    if (std::isnan(F)) {
      IER = 1;
      break;
    }
    const float TX = rtmi_tolerance(EPSX, X);
    if (std::fabs(DX) <= TX && (EPSF <= 0.0f || std::fabs(F) <= EPSF)) return;
    if (!rtmi_same_sign(F, FL)) {
      XR = X;
      FR = F;
    } else {
      XL = X;
      FL = F;
      XR = XM;
      FR = FM;
    }
  }

  // The bracket end with the smaller residual magnitude (XR on a tie).
  X = XR;
  F = FR;
  if (std::fabs(FR) > std::fabs(FL)) {
    X = XL;
    F = FL;
  }
}

}  // namespace vexnal
