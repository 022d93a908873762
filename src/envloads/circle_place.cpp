#include "envloads/circle_place.h"
#include "vexnal/constants.h"

#include <algorithm>
#include <cmath>

namespace envl {

namespace {

// A gap wider than the widest step by this fraction still closes the circle.
constexpr double kCircleStepSlack = 0.01;

}  // namespace

CirclePlace place_on_circle(std::span<const float> angles, float h) {
  CirclePlace p;
  p.angle = h;
  const std::size_t n = angles.size();
  if (n < 2 || !std::isfinite(h)) return p;
  const bool ascending = angles[n - 1] > angles[0];
  const std::size_t jlo = ascending ? 0 : n - 1, jhi = ascending ? n - 1 : 0;
  const double lo = angles[jlo], hi = angles[jhi];
  // The direction a whole number of turns away in [lo, lo + 2 pi).
  const double t = h - kTwoPiDouble * std::floor((static_cast<double>(h) - lo) / kTwoPiDouble);
  if (t <= hi) {
    p.angle = static_cast<float>(std::clamp(t, lo, hi));
    return p;
  }
  double widest = 0.0;
  for (std::size_t j = 1; j < n; ++j)
    widest = std::max(widest, std::fabs(static_cast<double>(angles[j]) - angles[j - 1]));
  const double gap = lo + kTwoPiDouble - hi;
  if (gap > widest * (1.0 + kCircleStepSlack)) {
    p.angle = static_cast<float>(lo + kTwoPiDouble - t < t - hi ? t - kTwoPiDouble : t);
    return p;
  }
  p.wrapped = true;
  p.last = static_cast<int>(jhi);
  p.first = static_cast<int>(jlo);
  p.fraction = static_cast<float>((t - hi) / gap);
  return p;
}

}  // namespace envl
