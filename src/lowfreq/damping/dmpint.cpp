// The statistical damping integral: series for small D, otherwise quadrature
// with a tail estimate from the asymptotic incomplete gamma function.
//
// The quadrature's error bound is absolute, 0.001 at the start of each
// upper limit.  That suits an integral of order 1 or less.  A line hanging
// slack under its wave-frequency motion gives D up to 1e18 and integrals up
// to 1e13: 0.001 then asks for as little as 1e-16 of the result, far below
// what a float sum holds, and the trapezoid rule meets the square-root rise of
// the integrand at x = 0 (sqrt(1 + D x) - 1 grows as sqrt(D x) from x of
// 1 / D on) with an error that falls only as h^1.5.  The quadrature then ran
// to hundreds of thousands of evaluations, stopped on round-off, and was
// started again with a ten times looser bound, over and over.  So the bound
// starts at 0.001 of the integral's scale where that scale passes 1: the
// largest the integral can be, min(Gamma(n + 1) (D / 2)^n,
// Gamma(n / 2 + 1) D^(n / 2)), as sqrt(1 + y) - 1 lies below both y / 2 and
// sqrt(y).  Up to that scale of 1 (D up to about 1.6) the bound and every
// result stay as they were.
#include "lowfreq/damping/dmpint.h"

#include <cmath>
#include <string_view>

#include "sysutl/screen.h"
#include "sysutl/stop.h"
#include "sysutl/units.h"
#include "vexnal/bessel_gamma.h"
#include "vexnal/dialog.h"
#include "vexnal/quadrature.h"

namespace {


std::uint64_t g_evaluations = 0;

[[noreturn]] void fail(int IOSCRN, std::string_view text) {
  qio::write_line(IOSCRN, text);
  int LBACK = 0;
  qio::stop_after_pause(qio::kExitError, [&] { PRSRET(IOSCRN, qio::kKeyboardUnit, LBACK); });
}

}  // namespace

float SUBINT(const LOCALC& C, float X) {
  const float root = std::sqrt(C.DELTA * X + 1.0f) - 1.0f;
  return std::exp(-X) * std::pow(root, C.RNOVR2);
}

std::uint64_t damping_integral_evaluations() { return g_evaluations; }

float damping_integral_scale(float n, float D) {
  const double small = std::tgamma(n + 1.0) * std::pow(0.5 * static_cast<double>(D), static_cast<double>(n));
  const double large = std::tgamma(0.5 * n + 1.0) * std::pow(static_cast<double>(D), 0.5 * n);
  return static_cast<float>(std::fmin(small, large));
}

void DMPINT(const LOCALC& C, float& Y, int IOSCRN) {
  const float RNOVR2 = C.RNOVR2;
  const float DELTA = C.DELTA;
  if (DELTA < 0.001f) {
    float G = 0.0f;
    int IER = 0;
    GAMMA(RNOVR2 + 1.0f, G, IER);
    if (IER != 0) fail(IOSCRN, " ++> Gamma function error in DMPINT");
    Y = static_cast<float>((1.0 - (RNOVR2 + 1.0) * RNOVR2 * 0.25 * DELTA) * G *
                           std::pow(0.5 * static_cast<double>(DELTA), static_cast<double>(RNOVR2)));
    return;
  }

  const auto integrand = [&C](float& x) {
    ++g_evaluations;
    return SUBINT(C, x);
  };
  float AUX[80];
  int NITER = 0;
  float XU = 10.0f;
  const float EPS0 = 0.001f * std::fmax(1.0f, damping_integral_scale(RNOVR2, DELTA));
  for (;;) {
    float EPS = EPS0;
    int NDIM = 10;
    for (;;) {
      ++NITER;
      if (NITER > 100) {
        qio::write_line(IOSCRN, " ++> Possible iteration failure in DMPINT");
        // Unattended, the retries cannot end otherwise: stop.
        stop_unattended_or_ask_abort(IOSCRN, qio::kKeyboardUnit);
        NITER = 0;
      }
      int IER = 0;
      QATR(0.0f, XU, EPS, NDIM, integrand, Y, IER, AUX);
      if (IER == 1) {
        if (std::fabs(Y) <= 10.0f * EPS) fail(IOSCRN, " ++> FATAL error: unfixable roundoff error in DMPINT");
        EPS *= 10.0f;
        continue;
      }
      if (IER == 2) {
        if (NDIM > 40) fail(IOSCRN, "++> FATAL error: NDIM > NDMSUP in DMPINT");
        NDIM *= 2;
        continue;
      }
      if (0.01f * Y < EPS) {
        EPS = 0.008f * Y;
        continue;
      }
      break;
    }
    const float ERROR = static_cast<float>(static_cast<double>(GMAPRX(RNOVR2 / 2.0f + 1.0f, XU)) *
                                           std::pow(static_cast<double>(DELTA), RNOVR2 / 2.0));
    if (!(std::fabs(ERROR) > 0.01f * Y)) return;
    XU *= 2.0f;
    if (XU > 81.0f) fail(IOSCRN, "++> FATAL error: XU.GT.100 in DMPINT error checking loop");
  }
}
