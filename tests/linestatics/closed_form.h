// Test-only closed forms of a mooring line, independent of the solver:
// the multi-segment catenary (inextensible or linear-elastic, strain = T/EA)
// with a flat, frictionless seabed, and the hanging elastic bar.
//
// A line is given from the fairlead (segment 0) to the anchor.  Segment i has
// unstretched length L, submerged weight w per unstretched length and axial
// stiffness EA (0 = inextensible).  With the horizontal tension H and the
// tangent p (vertical over horizontal tension) a hanging segment spans, from
// its lower tangent p0 to its upper tangent p1 = p0 + w L / H:
//   x = H/w (asinh p1 - asinh p0) + H L / EA
//   z = H/w (sqrt(1+p1^2) - sqrt(1+p0^2)) + H^2 (p1^2 - p0^2) / (2 w EA)
// (a weightless segment is straight at the tension H sqrt(1+p^2)); a segment
// on the seabed spans L (1 + H/EA) horizontally and nothing vertically.
#pragma once
#include <cmath>
#include <vector>

namespace truth {

struct Segment {
  double L;
  double w;
  double EA;  // 0: inextensible
};

struct Profile {
  double height = 0;         // fairlead above anchor
  double span = 0;           // horizontal fairlead-anchor distance
  double grounded = 0;       // unstretched length on the seabed
  double groundedStr = 0;    // stretched length on the seabed
  std::vector<double> tan;   // node tangents, node 0 = fairlead
};

inline double compliance(const Segment& s) { return s.EA > 0 ? 1.0 / s.EA : 0.0; }

// The line with horizontal tension H whose lowest hanging point has the
// tangent pBottom (0 at a touchdown point) after `grounded` units of
// unstretched length counted from the anchor lie on the seabed.
inline Profile from_bottom(const std::vector<Segment>& line, double H, double grounded, double pBottom) {
  Profile pr;
  const int n = static_cast<int>(line.size());
  pr.tan.assign(n + 1, 0.0);
  pr.grounded = grounded;
  double left = grounded;
  double p = pBottom;
  pr.tan[n] = grounded > 0 ? 0.0 : pBottom;
  for (int i = n - 1; i >= 0; --i) {
    const Segment& s = line[i];
    const double c = compliance(s);
    double onBed = std::fmin(left, s.L);
    left -= onBed;
    pr.span += onBed * (1.0 + c * H);
    pr.groundedStr += onBed * (1.0 + c * H);
    const double hang = s.L - onBed;
    if (hang > 0) {
      if (s.w != 0) {
        const double p0 = p;
        const double p1 = p0 + s.w * hang / H;
        pr.span += H / s.w * (std::asinh(p1) - std::asinh(p0)) + H * hang * c;
        pr.height += H / s.w * (std::sqrt(1 + p1 * p1) - std::sqrt(1 + p0 * p0)) +
                     H * H * (p1 * p1 - p0 * p0) * c / (2 * s.w);
        p = p1;
      } else {
        const double r = std::sqrt(1 + p * p);
        const double stretched = hang * (1.0 + c * H * r);
        pr.span += stretched / r;
        pr.height += stretched * p / r;
      }
    }
    pr.tan[i] = p;
  }
  return pr;
}

// Inextensible line, single weight w, flat seabed: the suspended length for
// the height h and the horizontal tension H (touchdown before the anchor).
inline double suspended_length(double h, double H, double w) {
  const double a = H / w;
  return std::sqrt(h * h + 2 * a * h);
}

// Hanging elastic bar (weight w per unstretched length, compliance c = 1/EA):
// the stretched length of L when its lower end carries Tb.
inline double bar_stretched(double L, double w, double c, double Tb) { return L + c * (Tb * L + w * L * L / 2); }

// The anchor tension that stretches the bar L to the height h.
inline double bar_anchor_tension(double L, double w, double c, double h) {
  return ((h - L) / c - w * L * L / 2) / L;
}

// A slack vertical line longer than the depth h: the hanging unstretched
// length whose stretched length under its own weight is h.
inline double slack_hanging_length(double h, double w, double c) {
  if (c == 0) return h;
  return (std::sqrt(1 + 2 * w * c * h) - 1) / (w * c);
}

}  // namespace truth
