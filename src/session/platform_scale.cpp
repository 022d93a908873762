#include "session/platform_scale.h"

#include <cmath>

namespace {

constexpr double kFullSize = 1.0e4;          // t
constexpr double kKipsPerTonne = 2.2046226;  // as the range checks convert

}  // namespace

double full_size_displacement(const TPCM& t) { return t.NUNTS == 1 ? kFullSize : kFullSize * kKipsPerTonne; }

double platform_scale(const TPCM& t) {
  const double d = t.DISPL(), full = full_size_displacement(t);
  if (!(std::isfinite(d) && d > 0.0 && d < full)) return 1.0;
  return std::cbrt(d / full);
}
