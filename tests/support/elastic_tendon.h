// The unstretched length of a weighted elastic tendon hanging straight.
#pragma once

#include <cmath>

namespace qtest {

// A tendon of submerged weight w per unstretched length and compliance alpha
// (strain per unit tension) that spans `span` vertically with top tension T
// has the unstretched length L0 of span = L0 + alpha (T L0 - w L0^2 / 2).
inline double hanging_tendon_length(double T, double span, double w, double alpha) {
  const double b = 1.0 + alpha * T, a = 0.5 * alpha * w;
  return (b - std::sqrt(b * b - 4.0 * a * span)) / (2.0 * a);
}

}  // namespace qtest
