// Double-precision pieces of a vertically hanging line.
#include "linestatics/vertical_dp.h"

#include <cmath>
#include <utility>

// Tension at the top of element K: TN plus the weight of elements K to N. Lengths 10 and 20 with
// weights 2 and 3 give 80 + TN for K = 1; K > N gives TN alone.
void DTKLTN(const double* SLEN, const double* WETWT, int K, int /*NELEM*/, int N, double& TK, double TN) {
  double sum = 0.0;
  for (int i = N; i >= K; --i) sum = sum + WETWT[i - 1] * SLEN[i - 1];
  TK = sum + TN;
}

// Integral of the stretch factor over tension from zero, divided by the weight, which must not be
// zero. An element's height is the difference between its two ends.
void SFNCDP(const double* ALPHA, double TZ, double WETWT, double& TMPLEN) {
  const double t = std::fabs(TZ);
  TMPLEN = t * (1.0 + t * (ALPHA[0] / 2.0 + t * (ALPHA[1] / 3.0 + t * ALPHA[2] / 4.0))) / WETWT;
}

double SFCDP2(const double* ALPHA, double TZ) {
  const double t = std::fabs(TZ);
  return 1.0 + t * (ALPHA[0] + t * (ALPHA[1] + t * ALPHA[2]));
}

namespace {
inline double sgn(double v) { return std::copysign(1.0, v); }
// The function takes a reference; the copy keeps X out of its reach.
inline double eval(RealFnDP& fct, double x) {
  double copy = x;
  return fct(copy);
}
}  // namespace

void RTMIDP(double& X, double& F, RealFnDP FCT, double XLI, double XRI, double EPS, int IEND, int& IER, int& I) {
  IER = 0;
  double xl = XLI;
  double xr = XRI;
  X = xl;
  F = eval(FCT, X);
  if (F == 0.0) return;
  double fl = F;
  X = xr;
  F = eval(FCT, X);
  if (F == 0.0) return;
  double fr = F;
  // Opposite signs sum to zero; otherwise there is no bracket.
  if (sgn(fl) + sgn(fr) != 0.0) {
    IER = 2;
    return;
  }
  I = 0;
  const double tolf = 100.0 * EPS;
  for (;;) {
    I = I + 1;
    bool interpolate = false;
    bool converged = false;
    double t = 0.0;
    for (int k = 1; k <= IEND; ++k) {
      X = 0.5 * (xl + xr);
      F = eval(FCT, X);
      if (F == 0.0) return;
      // After the swap the root lies between xl and X, so X can replace xr.
      if (sgn(F) + sgn(fr) == 0.0) {
        std::swap(xl, xr);
        std::swap(fl, fr);
      }
      t = F - fl;
      const double a = 2.0 * F * t;
      // Interpolates only where the parabola stays inside the bracket. For x - 3 on [0, 10], X = 5
      // gives 20 < 70, and the step lands on 3.
      if (a < fr * (fr - fl) && I <= IEND) {
        interpolate = true;
        break;
      }
      xr = X;
      fr = F;
      double tol = EPS;
      if (std::fabs(xr) > 1.0) tol = tol * std::fabs(xr);
      if (std::fabs(xr - xl) <= tol && std::fabs(fr - fl) <= tolf) {
        converged = true;
        break;
      }
    }
    if (!interpolate) {
      if (!converged) IER = 1;
      if (std::fabs(fr) <= std::fabs(fl)) {
        X = xr;
        F = fr;
      } else {
        X = xl;
        F = fl;
      }
      return;
    }
    // Inverse parabola through (xl, fl), (X, F), (xr, fr).
    const double a = fr - F;
    const double dx = (X - xl) * fl * (1.0 + F * (a - t) / (a * (fr - fl))) / t;
    const double xm = X;
    const double fm = F;
    X = xl - dx;
    F = eval(FCT, X);
    if (F == 0.0) return;
    double tol = EPS;
    if (std::fabs(X) > 1.0) tol = tol * std::fabs(X);
    if (std::fabs(dx) <= tol && std::fabs(F) <= tolf) return;
    if (sgn(F) + sgn(fl) == 0.0) {
      xr = X;
      fr = F;
    } else {
      // The root lies between the new X and the midpoint.
      xl = X;
      fl = F;
      xr = xm;
      fr = fm;
    }
  }
}
