/*
 * Estimates standard deviations from a few tabulated values: the two table readers check their
 * one-based indices and hand one line's four cells to low_sigma, while GET_HFSIG fits a power law
 * through two values.
 */
#include "linedyn/load_sigma.h"

#include <cmath>

#include "sysutl/fmt.h"
#include "sysutl/screen.h"
#include "sysutl/stop.h"
#include "sysutl/units.h"
#include "vexnal/bessel_gamma.h"
#include "vexnal/constants.h"

namespace {

// The four steps on the values at levels 1 and 2, sides plus and minus.
void low_sigma(float t11, float t12, float t21, float t22, float m, float& LFSIG, float& LF2SIG) {
  float p = std::fabs(t11 - m), q = std::fabs(t12 - m);
  LFSIG = p > q ? p : q;
  // Halving brings a two-sigma deviation to the one-sigma scale. With m 100, level 1 at 110 and 92
  // and level 2 at 124 and 88, the larger values are 10 and 12, so LFSIG is 11 and LF2SIG 24.
  p = 0.5f * std::fabs(t21 - m);
  q = 0.5f * std::fabs(t22 - m);
  const float lfsig2 = p > q ? p : q;
  LFSIG = (LFSIG + lfsig2) * 0.5f;
  LF2SIG = lfsig2 + lfsig2;
}

void check_line(int ILIN) { qio::check_index(ILIN, 150, "line number of a sigma estimate"); }

}  // namespace

void LINE_LOWVAR(const float (&T)[2][6][150], int ILIN, float MENVAL, float& LFSIG, float& LF2SIG) {
  check_line(ILIN);
  const int l = ILIN - 1;
  low_sigma(T[0][0][l], T[1][0][l], T[0][1][l], T[1][1][l], MENVAL, LFSIG, LF2SIG);
}

void LINE_LOWVARI(const float (&T)[2][6][150][26], int IELEM, int ILIN, float MENVAL, float& LFSIG,
                  float& LF2SIG) {
  check_line(ILIN);
  qio::check_index(IELEM, 26, "node number of a sigma estimate");
  const int l = ILIN - 1, n = IELEM - 1;
  low_sigma(T[0][0][l][n], T[1][0][l][n], T[0][1][l][n], T[1][1][l][n], MENVAL, LFSIG, LF2SIG);
}

void GET_HFSIG(float Y1, float Y2, float& HFSIG, float INPUT_RATIO, int EDUNIT, int KBD) {
  const float beta = std::log(Y2 / Y1) / std::log(INPUT_RATIO);
  float gamma_fac = 0.0f;
  // Starts as a failure, so a non-finite beta, as from a zero Y1, takes the fallback without
  // calling GAMMA.
  int ier = 1;
  if (std::isfinite(beta)) GAMMA(beta + 0.5f, gamma_fac, ier);
  float result = 0.0f;
  // Y1 10 and Y2 40 at ratio 2 give beta 2 and a result of 10 sqrt(3), about 17.3.
  if (ier == 0) result = Y1 * std::sqrt(std::pow(2.0f, beta) * gamma_fac / std::sqrt(kPi));
  if (ier != 0 || !std::isfinite(result) || result < 0.0f) {
    qio::lwrite(EDUNIT, {" ++> Nonzero Gamma IER in XWRTXCL"});
    int answer = 0;
    PRSRET(EDUNIT, KBD, answer);
    result = 0.0f;
  }
  HFSIG = result;
}
