/*
 * Evaluates closed-form curves for the added mass and damping of a box, each from its arguments
 * alone except DAMMAS, which also reads the box length from the shared work array. DPMAS0 scales
 * the frequency curves by constants its caller prepares, and DAMMAS then corrects such a set in
 * place for speed. SGSWMS instead goes through the ellipsoid routines.
 */
#include "hulls/ship/ship_coefficients.h"

#include <cmath>

#include "sysutl/units.h"
#include "vessel/vessel_work.h"
#include "vexnal/members.h"

float FHEAVE(float X) {
  const float q = std::sqrt(1.0f + X * X);
  const float x2 = X * X, x3 = x2 * X, q3 = q * q * q;
  return 2.54648f * ((1.0f + x3 - q3) / 3.0f + x2 * std::log((1.0f + q) / X) + X * std::log(X + q));
}

// At X = 1 the bracket is about 8.836 and the result 0.5. For slender ratios large terms nearly
// cancel, so regrouping them changes the low digits.
float FPITCH(float X) {
  const float q = std::sqrt(1.0f + X * X);
  const float x2 = X * X, x3 = x2 * X, x4 = x2 * x2, x5 = x4 * X;
  return 0.056588f *
         (15.0f * x2 * std::log((1.0f + q) / X) - 3.0f + 15.0f * x3 + 2.0f * x5 + (3.0f - 14.0f * x2 - 2.0f * x4) * q);
}

float HDMP(float X) { return 2.42f * X / std::pow(X + 1.0f, 1.59f); }
float PDMP(float X) { return 0.1f * X * X * std::exp(-0.606f * X); }
float RDMP(float Y) { return 0.151f * Y * Y * std::exp(-0.952f * Y); }
float SDMP(float X) { return 1.425f * std::pow(X, 3.71f) * std::exp(-1.613f * X); }

float PMAS(float X, float PMSRAT) {
  return PMSRAT * (1.0f + (1.0f / PMSRAT - 1.0f + 3.6f * X * X) * std::exp(-1.825f * X));
}

// Not monotonic: about 1.087 at X = 1 before it decays.
float RMAS(float X) { return (1.0f + (0.624f + 1.26f * X) * std::exp(-0.9f * X)) / 1.624f; }

namespace {
// The derivative of sin X / X.
inline float dsinc(float X) {
  // Divides by X², so callers must keep small X away; they use the leading series term -X/3
  // instead.
  return (X * std::cos(X) - std::sin(X)) / (X * X);
}
}  // namespace

float YAWFKF(float X, float Y) {
  if (std::fabs(X) > 0.0001f) return std::sin(Y) * dsinc(X);
  return -X * std::sin(Y) / 3.0f;
}

float YAWDRG(float X, float Y) {
  if (std::fabs(X) > 0.0001f) return std::cos(Y) * dsinc(X);
  return -X * std::cos(Y) / 3.0f;
}

void DPMAS0(float& A33, float& A55, float& B33, float& B55, float FREQ, float XVAR, float HCONST, float HMAS0,
            float HMSRAT, float PCONST, float PMAS0, float PMSRAT) {
  // Decays from HMAS0 at XVAR = 0 towards HMAS0·HMSRAT.
  A33 = HMAS0 * (HMSRAT + (1.0f - HMSRAT) * std::exp(-XVAR));
  A55 = PMAS0 * PMAS(XVAR, PMSRAT);
  B33 = FREQ * HDMP(XVAR) * HCONST;
  B55 = FREQ * PDMP(XVAR) * PCONST;
}

void DAMMAS(float& A33, float& A55, float& B33, float& B55, float WENC2, float VCOMP) {
  const float L = himem().SHIPL;
  const float V = VCOMP;
  // The arguments are both input and output, so these copies keep later updates from reading
  // corrected values. VCOMP = 0 leaves all four unchanged.
  const float a33 = A33, a55 = A55, b33 = B33, b55 = B55;
  B55 = b55 + 1.5f * V * V * b33 / WENC2 - 0.25f * V * L * a33;
  A55 = a55 + 1.5f * V * V * a33 / WENC2 + 0.25f * V * L * b33 / WENC2;
  B33 = b33 - (V / L) * a33;
  A33 = a33 + (V / L) * b33 / WENC2;
}

float SGSWMS(float CARAT, float BARAT, int MASMOM, int IOSCRN) {
  // The ellipsoid routines take inverse squared ratios: CARAT = 0.2 becomes 25.
  const float abrat2 = 1.0f / (CARAT * CARAT);
  const float acrat2 = 1.0f / (BARAT * BARAT);
  float elpscf = 0.0f;
  int onewrn = 0;  // the warning may come on every call
  ELPCOF(abrat2, acrat2, 0, MASMOM, elpscf, IOSCRN, qio::kKeyboardUnit, onewrn, 0);
  float coef = COFCLC(MASMOM, elpscf, abrat2, acrat2);
  if (MASMOM == 1) coef *= RECTCM(CARAT);
  return coef;
}
