/*
 * Evaluates a closed-form factor, zero for nonnegative q once qc2 is capped.
 */
#include "linedyn/fmin_zq.h"

#include <cmath>

float FMIN_ZQ(float a, float q) {
  float qc2 = a == 1.0f ? 0.0f : a * a / (1.0f - a * a);
  if (qc2 < 0.0f || qc2 > q * q) qc2 = q * q;
  const float qc = std::sqrt(qc2);
  return std::sqrt(1.0f + q * q) - std::sqrt(1.0f + qc2) - a * (q - qc);
}
