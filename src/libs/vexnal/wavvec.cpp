// Wave number of the linear dispersion relation and the height-to-slope
// conversion.
#include <cmath>

#include "sysutl/stop.h"
#include "sysutl/units.h"
#include "vexnal/constants.h"
#include "vexnal/nearest.h"
#include "vexnal/rootfind.h"
#include "vexnal/waves.h"

// Finds the wave number by a root search on DISPRS and uses it to convert a wave height to a
// slope. The search passes only X, so WAVVEC stores the squared frequency here first and DISPRS
// reads it back.
LocalCsRecord LOCALCS{};

float DISPRS(float& X) {
  const float th = vexnal::nearest::tanh(X);
  const float p = X * th;
  return LOCALCS.OMEGA2 - p;
}

void WAVVEC(float OMEGA, float& WVVEC, int IOSCRN) {
  LOCALCS.OMEGA2 = OMEGA * OMEGA;
  const float xli = LOCALCS.OMEGA2;
  // As tanh K <= 1, the root is not below OMEGA^2, and K - K tanh K peaks near 0.28, so 0.5 more
  // encloses it: OMEGA = 1 searches 1 to 1.5 and finds about 1.2.
  const float xri = LOCALCS.OMEGA2 + 0.5f;
  float f = 0.0f;
  int ier = 0;
  RTMI1(WVVEC, f, DISPRS, xli, xri, 1.0e-5f, 0.0f, 100, ier);
  if (ier == 0) return;

  qio::write_line(IOSCRN, ier == 1 ? "  >>> IER = 1 in WAVVEC; Please contact Marvane."
                                   : "  >>> IER = 2 in WAVVEC; Please contact Marvane.");
  qio::write_line(IOSCRN, "      press any letter key + <RETURN> to continue...");
  qio::stop_after_pause(qio::kExitError, [&] {
    if (!qio::server_mode(IOSCRN)) (void)qio::read_answer(qio::kKeyboardUnit);
    qio::note_unattended_stop(IOSCRN);
  });
}

void CNHTSP(float& TMPHT, float PKPRD, float DEPTH, float G, int IOSCRN) {
  const float dg = DEPTH / G;
  const float root = std::sqrt(dg);
  const float w = kTwoPiCoarse / PKPRD;
  const float omega = w * root;
  float k = 0.0f;
  if (std::isfinite(omega)) {
    WAVVEC(omega, k, IOSCRN);
  } else {
    // A zero period: no wave number to solve for; the slope is infinite.
    k = std::fabs(omega);
  }
  // The slope amplitude is half the height times the wave number; 28.65 is half of 180/pi, and
  // dividing by DEPTH below undoes the scaling in k.
  const float kd = k * 28.65f;
  const float hk = TMPHT * kd;
  TMPHT = hk / DEPTH;
}
