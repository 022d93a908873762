/*
 * Computes closed-form curves without stored state. The damping fits are 0 at Y = 0, while pitch
 * added inertia starts there at 0.089 + 0.11 = 0.199 and heave added mass at 1.7 + 1 = 2.7.
 */
#include "hulls/disc/disc_coefficients.h"

#include <cmath>

float SMASD(float) { return 0.15f; }

float SDMPD(float Y) {
  const float e = std::exp(-(0.8f * Y));
  return (0.181f * Y) * Y * e;
}

float PMASD(float Y) {
  const float e = std::exp(-(1.825f * Y));
  return ((0.641f * Y) * Y + 0.089f) * e + 0.11f;
}

float PDMPD(float Y) {
  const float e = std::exp(-(0.952f * Y));
  return (0.151f * Y) * Y * e;
}

float RMASD(float Y) { return PMASD(Y); }
float RDMPD(float Y) { return PDMPD(Y); }

float HMASD(float Y) {
  const float e = std::exp(-(1.224f * Y));
  return 1.7f * e + 1.0f;
}

float HDMPD(float Y) {
  const float p = std::pow(Y + 1.0f, 2.429f);
  return (4.92f * Y) / p;
}
