// Closed-form pieces of the elastic multi-element catenary.
#include "linestatics/catenary.h"

#include <cmath>

// R must be at least 1, or the root is not a number; at R = 1 the result is zero. With BETA all
// zero, R = 1.25 gives 0.8 * 0.75 = 0.6.
double DZFCN(double R, int IELEM, BetaCol BETA) {
  const double* b = BETA[IELEM - 1];
  return (1.0 / R + b[0] + b[1] * R + b[2] * R * R) * std::sqrt(R * R - 1.0);
}

// The same bracket without the root factor, so it stays usable at R = 1, where dividing DZFCN by
// the root would give 0/0.
double DZFCNOQ(double R, int IELEM, BetaCol BETA) {
  const double* b = BETA[IELEM - 1];
  return 1.0 / R + b[0] + b[1] * R + b[2] * R * R;
}

// Sums elements 1 to IELEM. A weighted element needs R at both its ends, so R holds IELEM + 1
// values.
double ZDIST(const double* SCLWT, const double* R, BetaCol BETA, int IELEM, const float* SLEN,
             const double* TMPTAN) {
  double sum = 0.0;
  for (int i = 1; i <= IELEM; ++i) {
    double delta;
    if (SCLWT[i - 1] != 0.0) {
      delta = (ZFCN(R[i - 1], i, BETA) - ZFCN(R[i], i, BETA)) / SCLWT[i - 1];
    } else {
      // A weightless element stays straight, and its stretched length is projected with tangent
      // over R. The weighted formula would divide by zero here.
      delta = SLEN[i - 1] * STRECH(TMPTAN[i - 1], BETA, i) * TMPTAN[i - 1] / R[i - 1];
    }
    sum = sum + delta;
  }
  return sum;
}

double XDIST(const double* SCLWT, const double* R, const double* P, BetaCol BETA, int IELEM, int NELEM, int BOTFLG,
             const float* SLEN, double DSLOPE) {
  // Elements at or below the last buoyant element of the line type are never
  // on the seabed; element i may be only when i >= lastBuoyant.
  int lastBuoyant = 0;
  // Searches the whole line type, not just the first IELEM elements, so a buoyant element farther
  // down also rules out grounding above it.
  for (int i = 1; i <= NELEM; ++i) {
    if (SCLWT[i - 1] < 0.0) lastBuoyant = i;
  }
  double sum = 0.0;
  for (int i = 1; i <= IELEM; ++i) {
    const int j = i + 1;
    const double s = SCLWT[i - 1];
    double delta;
    if (s != 0.0) {
      delta = (XFCN(R[i - 1], P[i - 1], i, BETA) - XFCN(R[j - 1], P[j - 1], i, BETA)) / s;
    } else {
      delta = SLEN[i - 1] * STRECH(P[i - 1], BETA, i) / R[i - 1];
    }
    const bool admissible = P[i - 1] >= 0.0 && i >= lastBuoyant;
    if (admissible && BOTFLG == 1 && P[j - 1] <= DSLOPE) {
      if (s != 0.0) {
        // The slope falls to DSLOPE over an unstretched length (P - DSLOPE)/s, and the rest lies
        // on the seabed. Length 100, P 0.5, DSLOPE 0 and s 0.01 leave 50 grounded.
        delta = delta + STRECH(DSLOPE, BETA, i) * (SLEN[i - 1] + (DSLOPE - P[i - 1]) / s);
      } else {
        delta = STRECH(DSLOPE, BETA, i) * SLEN[i - 1];
      }
    }
    sum = sum + delta;
  }
  return sum;
}

void TUCHDN(float BOTLEN, const float* WETWT, const float* SLEN, BetaCol BETA, int NELEM, double DSLOPE,
            float& BOTWGT, int& BOTELM, float& UNSTRL) {
  BOTELM = 0;
  float t = 0.0f;
  float u = 0.0f;
  float c = 0.0f;
  float g = 0.0f;
  UNSTRL = 0.0f;
  bool found = false;
  // Works up from the last element, adding stretched lengths until they exceed BOTLEN. With BOTLEN
  // 150 and three unstretched elements of 100, element 3 is wholly grounded and element 2 becomes
  // BOTELM.
  for (int i = NELEM; i >= 1; --i) {
    t = static_cast<float>(t + SLEN[i - 1] * STRECH(DSLOPE, BETA, i));
    u = u + SLEN[i - 1];
    if (t <= BOTLEN) {
      c = t;
      UNSTRL = u;
      g = g + SLEN[i - 1] * WETWT[i - 1];
    } else {
      if (!found) BOTELM = i;
      found = true;
    }
  }
  if (BOTELM == 0) {
    // The whole line lies within the grounded length: no touchdown element,
    // everything counted is on the seabed.
    BOTWGT = g;
    return;
  }
  // The grounded remainder of the touchdown element, turned back into unstretched length because
  // weights are per unstretched length: in that example 150 - 100 = 50, making UNSTRL 150.
  const float up = static_cast<float>((BOTLEN - c) / STRECH(DSLOPE, BETA, BOTELM));
  BOTWGT = WETWT[BOTELM - 1] * up + g;
  UNSTRL = UNSTRL + up;
}
