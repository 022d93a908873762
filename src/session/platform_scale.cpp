/*
 * Compares the displacement with a full-size reference in the same unit, so the ratio is
 * dimensionless, and reduces it to a length scale.
 */
#include "session/platform_scale.h"

#include <cmath>

#include "vexnal/constants.h"

namespace {

constexpr double kFullSizeTonnes = 1.0e4;
constexpr double kFullSizeKips = kFullSizeTonnes * kKipsPerTonne;  // kips in a tonne, as the range checks convert

}  // namespace

double full_size_displacement(const TPCM& t) { return t.NUNTS == 1 ? kFullSizeTonnes : kFullSizeKips; }

double platform_scale(const TPCM& t) {
  const double d = t.DISPL(), full = full_size_displacement(t);
  if (!(std::isfinite(d) && d > 0.0 && d < full)) return 1.0;
  // With NUNTS 1, 1250 t gives cbrt(0.125) = 0.5.
  return std::cbrt(d / full);
}
