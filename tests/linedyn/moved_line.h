// Test support: the closed-form hanging line (no seabed) with its fairlead
// moved, solved afresh, and the position of any of its material points, so
// that node motions can be had by differences of exact shapes, independent of
// the line-dynamics sensitivities.
#pragma once
#include <algorithm>
#include <cmath>
#include <vector>

#include "hanging_line.h"

namespace ldt::moved {

// The point at unstretched length s from the anchor of the hanging line of
// horizontal tension H and anchor tangent p0: horizontal, vertical, tangent.
struct Point {
  double x, z, q;
};
inline Point point(const std::vector<truth::Segment>& line, double H, double p0, double s) {
  Point r{0.0, 0.0, p0};
  for (int i = static_cast<int>(line.size()) - 1; i >= 0 && s > 0.0; --i) {
    const truth::Segment& g = line[i];
    const double u = std::min(s, g.L), c = truth::compliance(g);
    const double p1 = r.q + g.w * u / H;
    r.x += H / g.w * (std::asinh(p1) - std::asinh(r.q)) + H * u * c;
    r.z += H / g.w * (std::sqrt(1 + p1 * p1) - std::sqrt(1 + r.q * r.q)) +
           H * H * (p1 * p1 - r.q * r.q) * c / (2 * g.w);
    r.q = p1;
    s -= u;
  }
  return r;
}

// The horizontal tension and anchor tangent of the line whose fairlead
// stands at (X, Z) from its anchor.
struct Shape {
  double H, p0;
};
inline Shape solve(const std::vector<truth::Segment>& line, double X, double Z, double Hguess) {
  double lo = 0.5 * Hguess, hi = 2.0 * Hguess;
  for (int i = 0; i < 200; ++i) {
    const double mid = 0.5 * (lo + hi);
    (hanging(line, mid, Z).span < X ? lo : hi) = mid;
  }
  const double H = 0.5 * (lo + hi);
  return {H, hanging(line, H, Z).tan.back()};
}

}  // namespace ldt::moved
