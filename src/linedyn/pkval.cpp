#include "linedyn/pkval.h"

#include <cmath>

float PKVAL(float SIGHF, float SIGLF, float DURATN, float WFREQ, float /*SIGFAC*/) {
  float r = 100.0f;
  if (SIGLF > 0.0f) r = (0.5f * SIGHF) / SIGLF;
  float c = 1.0f - r;
  if (!(c > 0.0f)) c = 1.0E-10f;
  const float s = std::sqrt(1.0f - c * c);
  const float q = s / c;
  const float a = std::atan2(q, 1.0f);
  const float f = 0.63662f * a;
  // Cycles in the storm: hours times 3600 over 2 pi, with the constant 573.
  float n0 = DURATN * 573.0f * WFREQ;
  float n1 = n0 * f;
  if (!(n0 >= 7.4f)) n0 = 7.4f;
  if (!(n1 >= 7.4f)) n1 = 7.4f;
  return std::sqrt(std::log(n1) / std::log(n0));
}
