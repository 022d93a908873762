// The turn of a cubic compliance law.
#include "vexnal/strain_turn.h"

#include <cmath>
#include <initializer_list>
#include <limits>

namespace vx {

double strain_turn(double a1, double a2, double a3) {
  constexpr double kNever = std::numeric_limits<double>::infinity();
  if (a1 < 0.0) return 0.0;
  if (a1 == 0.0) {
    // e'(T) = T (2 a2 + 3 a3 T): the sign just above 0 is that of a2, or of
    // a3 when a2 is 0.
    if (a2 < 0.0 || (a2 == 0.0 && a3 < 0.0)) return 0.0;
    return a2 > 0.0 && a3 < 0.0 ? -2.0 * a2 / (3.0 * a3) : kNever;
  }
  if (a1 > 0.0) {
    if (a3 == 0.0) return a2 < 0.0 ? -a1 / (2.0 * a2) : kNever;
    // Roots of 3 a3 T^2 + 2 a2 T + a1: (-a2 +- sqrt(d)) / (3 a3), d the
    // quarter discriminant; taken as q / (3 a3) and a1 / q so that neither
    // loses digits to cancellation.  With e'(0) = a1 > 0 the least positive
    // simple root is where the slope first turns negative.
    const double d = a2 * a2 - 3.0 * a1 * a3;
    if (!(d > 0.0)) return kNever;
    const double q = -(a2 + std::copysign(std::sqrt(d), a2));
    double turn = kNever;
    for (double r : {q / (3.0 * a3), a1 / q})
      if (r > 0.0 && r < turn) turn = r;
    return turn;
  }
  return 0.0;  // a1 not a number: no growing strain to speak of
}

}  // namespace vx
