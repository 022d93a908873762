// Root finders RTMI1, RTMI2, RTMI1D, RTMI2D (one algorithm, four entries).
#include "vexnal/rootfind.h"

#include <cmath>
#include <string>
#include <utility>

#include "sysutl/stop.h"

namespace {

// Same sign, by the sign bits of two nonzero values (no product is formed).
inline bool same_sign(float a, float b) { return std::signbit(a) == std::signbit(b); }

// Abscissa tolerance at abscissa v: EPSX itself up to magnitude 1, relative above.
inline float tolerance(float epsx, float v) {
  const float av = std::fabs(v);
  return av > 1.0f ? epsx * av : epsx;
}

template <class Fn>
void rtmi(const char* name, float& X, float& F, Fn FCT, float XLI, float XRI, float EPSX, float EPSF, int IEND,
          int& IER) {
  if (!FCT) qio::internal_error(std::string(name) + ": no residual function");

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

  if (same_sign(FL, FR)) {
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
      if (!same_sign(F, FR)) {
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
      const float TX = tolerance(EPSX, XR);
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
    const float TX = tolerance(EPSX, X);
    if (std::fabs(DX) <= TX && (EPSF <= 0.0f || std::fabs(F) <= EPSF)) return;
    if (!same_sign(F, FL)) {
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

}  // namespace

void RTMI1(float& X, float& F, vexnal::RealFn FCT, float XLI, float XRI, float EPSX, float EPSF, int IEND, int& IER) {
  rtmi("RTMI1", X, F, FCT, XLI, XRI, EPSX, EPSF, IEND, IER);
}

void RTMI2(float& X, float& F, vexnal::RealFn FCT, float XLI, float XRI, float EPSX, float EPSF, int IEND, int& IER) {
  rtmi("RTMI2", X, F, FCT, XLI, XRI, EPSX, EPSF, IEND, IER);
}

void RTMI1D(float& X, float& F, vexnal::RealFnD FCT, float XLI, float XRI, float EPSX, float EPSF, int IEND,
            int& IER) {
  rtmi("RTMI1D", X, F, FCT, XLI, XRI, EPSX, EPSF, IEND, IER);
}

void RTMI2D(float& X, float& F, vexnal::RealFnD FCT, float XLI, float XRI, float EPSX, float EPSF, int IEND,
            int& IER) {
  rtmi("RTMI2D", X, F, FCT, XLI, XRI, EPSX, EPSF, IEND, IER);
}
