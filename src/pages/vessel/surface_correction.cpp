/*
 * Works out MASFAC, the factor on a member's added mass near the water surface, by fitting a
 * two-parameter map to its section. SRFCOR first lifts TEMPCM.DCNTR to its limit if needed, then
 * searches for D with BAFUN, which reads both TEMPCM fields, so the caller must fill that record
 * beforehand. C1 follows from D through C1FUN, the map is checked, and DUMSUM supplies three
 * series that are weighted into the factor. The failure paths return false before MASFAC is
 * written.
 */
#include "pages/vessel/surface_correction.h"

#include <cmath>
#include <complex>
#include <string>

#include "sysutl/fmt.h"
#include "sysutl/stop.h"
#include "sysutl/text_fields.h"
#include "sysutl/units.h"
#include "vexnal/dialog.h"
#include "vexnal/rootfind.h"

TEMPCM_Record TEMPCM{};

namespace {

// Waits for one keyboard line, except in server mode.
void wait_line(int ioscrn) {
  if (!qio::server_mode(ioscrn)) (void)qio::read_answer(qio::kKeyboardUnit);
}

}  // namespace

float C1FUN(float D, float D2, float h) {
  return (D - h) / (2.0f * D / (1.0f + D2) - h * (2.0f - D2) / (1.0f - D2));
}

float WIDE(float C1, float D2) { return 2.0f * (1.0f + C1 * (D2 + 2.0f) / (D2 + 1.0f)); }

float THICK(float C1, float D2) { return 2.0f * (1.0f - C1 * (2.0f - D2) / (1.0f - D2)); }

float BAFUN(float& D) {
  const float d2 = D * D;
  const float c1 = C1FUN(D, d2, TEMPCM.DCNTR);
  return TEMPCM.BOVRA * WIDE(c1, d2) - THICK(c1, d2);
}

void DUMSUM(float& SUM, float Q, int MVAL, float EPS, int MAXITR, int& IER, float& ERVAL, float PLSMIN) {
  SUM = 0.0f;
  ERVAL = 0.0f;
  IER = 0;
  // At least one term is added, and the cap is tested before the tolerance, so a series that
  // converges exactly on term MAXITR still reports IER 1. With Q 0.5, MVAL 1 and a positive PLSMIN
  // the first two terms are 1.5 and 0.8333.
  for (int n = 1;; ++n) {
    const float qn = static_cast<float>(std::pow(Q, n));
    const float qnm = static_cast<float>(std::pow(qn, MVAL));
    const float s = std::copysign(std::fabs(qn), PLSMIN);
    const float term = static_cast<float>(n) * qnm * (1.0f + s) / (1.0f - s);
    SUM += term;
    ERVAL = term;
    if (n >= MAXITR) {
      IER = 1;
      return;
    }
    if (!(std::fabs(term) > EPS)) return;
  }
}

bool SRFCOR(float& MASFAC, int ICYL, int IOSCRN, bool& WRNFLG) {
  const bool server = qio::server_mode(IOSCRN);
  auto line = [&](const std::string& s) { qio::write_line(IOSCRN, s); };

  // 1. A section too near the surface for its aspect ratio is moved down to
  // the limit.
  const float dclim = (2.0f / TEMPCM.BOVRA + 12.0f) / 7.0f;
  // At this limit the root D of BAFUN is exactly 2, the lower end of the search below and the
  // point where q reaches 1; the small addition to DCNTR keeps the root above it. An aspect ratio
  // of 1 gives (2 + 12) / 7 = 2.
  if (!(TEMPCM.DCNTR > dclim)) {
    TEMPCM.DCNTR = dclim + 1.0e-5f;
    line("");
    line(" ++> Warning: Member " + qio::right_aligned_2(ICYL) + " center draft parameter too small;");
    line("              limiting value for this aspect ratio is " + qio::fmt_f(dclim, 8, 4) + ".");
    line("              Added mass will default to its limiting value.");
    line("");
    line("     Press <RETURN> to continue");
    if (server) {
      WRNFLG = true;
    } else {
      WRNFLG = false;
      wait_line(IOSCRN);
    }
  }

  // 2. The map parameter.
  float D = 0.0f, F = 0.0f;
  int ier = 0;
  RTMI1(D, F, BAFUN, 2.0f, 10.0f * TEMPCM.DCNTR, 1.0e-5f, 1.0e-3f, 100, ier);
  if (ier == 2) {
    line("");
    line(" ++> SRFCOR:RTMI1 - Root not found within initial bounds; contact Marvane.");
    line("");
    line("     Press <RETURN> to Continue");
    wait_line(IOSCRN);
    return false;
  }
  if (ier == 1) {
    line("");
    line(" ++> Iteration overflow in SRFCOR:RTMI1 at; 100 iterations, contact Marvane.");
    line("");
    line("     Press <RETURN> to continue");
    wait_line(IOSCRN);
    return false;
  }

  // 3.-4. The map and its validity: both critical points must lie in the unit circle.
  const float D2 = D * D;
  const float C1 = C1FUN(D, D2, TEMPCM.DCNTR);
  using cf = std::complex<float>;
  // The product is negative whenever C1 lies between 0 and D2, so the roots are taken in complex
  // arithmetic.
  const cf s = std::sqrt(cf(C1 * (C1 - D2), 0.0f));
  auto root = [&](cf a) {
    cf z = std::sqrt(a);
    if (z.imag() < 0.0f) z = -z;
    return z - cf(0.0f, D / 2.0f);
  };
  const cf zp = root(cf(C1 - D2 / 4.0f, 0.0f) + s);
  const cf zm = root(cf(C1 - D2 / 4.0f, 0.0f) - s);
  if (std::abs(zp) > 1.0f || std::abs(zm) > 1.0f) {
    line("");
    line(" ++> Warning: conformal map failure in surface added-mass correction algorithm;");
    int answer = 0;
    ABORT0(IOSCRN, qio::kKeyboardUnit, answer);
    if (answer == -1) return false;
    WRNFLG = false;
  }

  // 5.-8. Series parameter, weights and sums.
  const float e = std::sqrt(D2 - 4.0f);
  // D above 2 keeps e real and q below 1, which the series need to converge. For D = 2.5, e is 1.5
  // and q is 1 / 4.
  const float q = (D - e) / (D + e);
  const float c = e / 2.0f;
  const float v = 2.0f * c - (1.0f - q) * C1 / (c - D / 2.0f);
  const float w = D / 2.0f + c;
  const float g = 1.0f / q - 1.0f;
  // With k = C1 g / w, the weights and sums expand the series of n q^n (v + k q^n)^2 (1 + q^n) /
  // (1 - q^n): S[0], S[1] and S[2] carry q^n, q^2n and q^3n.
  const float V1 = v * v;
  const float V2 = 2.0f * C1 * g * v / w;
  const float V3 = (C1 * g / w) * (C1 * g / w);
  float S[3];
  for (int m = 1; m <= 3; ++m) {
    int sier = 0;
    float erval = 0.0f;
    DUMSUM(S[m - 1], q, m, 1.0e-6f, 100000, sier, erval, 1.0f);
  }
  const float L = WIDE(C1, D2);
  MASFAC = (V1 * S[0] + V2 * S[1] + V3 * S[2]) / ((L / 2.0f) * (L / 2.0f));
  return true;
}
