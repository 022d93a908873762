// Small helpers shared by the regular-wave line dynamics reports.
#pragma once
#include <cmath>
#include <complex>
#include <string>
#include <string_view>

#include "vexnal/angles.h"
#include "vexnal/bessel_gamma.h"

namespace dynrep {

// Phase in whole degrees, truncated toward zero (a phase that is not a
// number prints as 0).
inline int phase_deg(std::complex<float> c) {
  const float p = PHASE(c);
  if (!std::isfinite(p)) return 0;
  return ITRUNC(p, OnBadReal::Stop, "a phase in degrees");
}

}  // namespace dynrep
