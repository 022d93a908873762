// Test support: the wave-frequency drag damping of a hanging line in the
// limit of small motion, from the closed-form catenary alone.
#pragma once
#include <cmath>
#include <vector>

#include "moved_line.h"

namespace ldt {

// The small-motion closed form of the wave-frequency line damping of one
// hanging line.  The line's fairlead moves along its tangent with a
// Rayleigh-distributed amplitude of root-mean-square A at the frequency w;
// each element's drag, linearised about that motion, damps a slow fairlead
// excursion in proportion to the normal displacement phi_H of its points per
// unit tangential fairlead motion and the square of their normal
// displacement phi_L per unit slow excursion.  Averaged over the amplitudes
// (weights a^2: E[a^3] / E[a^2] = sqrt(2) Gamma(5/2) A), with the share
// 1 / alpha that the line's elastic stretch leaves to its catenary motion,
//   B = 0.94 rho sqrt(2) Gamma(5/2) w A / alpha
//       x sum over elements of Cd D integral phi_L^2 |phi_H| ds,
//   alpha = 1 + Kcat / Kel,  1/Kcat = 1/Kstat - 1/Kel,
// Kel = 1 / sum L/EA, Kstat the static tension gradient along the tangent;
// the drag's own size drops out while the motion is small.  Here every
// displacement and stiffness comes from the closed-form catenary, solved
// afresh for the moved fairlead, not from the line-dynamics sensitivities.
// This is the program's damping model evaluated exactly, not the drag of a
// line from first principles: phi_H is the elastic line's shape, which
// already holds only the catenary share of the fairlead motion, and the
// model's 1 / alpha takes that share a second time (for a soft line of
// alpha 1.18 the quasi-static drag with a Gaussian motion differs from it by
// a factor of about 1.9; for a taut tendon by about alpha).  Tests built on
// it check the program against its model.
namespace closed = moved;

// The closed form for `line` hanging from a fairlead Z above its anchor at
// the horizontal tension H, the fairlead moving rms A at w along its tangent;
// the slow excursion is a unit surge, the line's plan angle `plan` (radians)
// from the surge axis.  Cd per element (fairlead first), D the diameter and
// rho the water's weight density over g, in the line's units.
struct SmallMotion {
  double want, alpha, delta;
};
inline SmallMotion small_motion_damping(const std::vector<truth::Segment>& line, double Z, double H, const float* Cd,
                                        double D, double rho, double A, double w, double plan) {
  const truth::Profile mean = hanging(line, H, Z);
  const double X = mean.span, p0 = mean.tan.back(), qf = mean.tan[0];
  const double tx = 1.0 / std::sqrt(1 + qf * qf), tz = qf * tx;  // fairlead tangent, away from the anchor
  const double dlt = 1.0e-3;
  // Shapes of the fairlead moved by +-dlt along its tangent and horizontally.
  const closed::Shape tp = closed::solve(line, X + dlt * tx, Z + dlt * tz, H);
  const closed::Shape tm = closed::solve(line, X - dlt * tx, Z - dlt * tz, H);
  const closed::Shape hp = closed::solve(line, X + dlt, Z, H);
  const closed::Shape hm = closed::solve(line, X - dlt, Z, H);
  const auto normal = [&](const closed::Shape& a, const closed::Shape& b, double s) {
    const closed::Point m = closed::point(line, H, p0, s);
    const closed::Point pa = closed::point(line, a.H, a.p0, s), pb = closed::point(line, b.H, b.p0, s);
    const double dx = (pa.x - pb.x) / (2 * dlt), dz = (pa.z - pb.z) / (2 * dlt);
    return (dz - m.q * dx) / std::sqrt(1 + m.q * m.q);
  };
  // Element integrals, Simpson over each element's unstretched length.
  double E = 0.0, C = 0.0, flex = 0.0, top = 0.0;
  for (int e = static_cast<int>(line.size()) - 1; e >= 0; --e) {
    const double L = line[e].L;
    const int n = 400;
    double ie = 0.0, ic = 0.0;
    for (int k = 0; k <= n; ++k) {
      const double s = top + L * k / n;
      const double wt = (k == 0 || k == n) ? 1.0 : (k % 2 ? 4.0 : 2.0);
      const double fl = std::cos(plan) * normal(hp, hm, s), fh = A * normal(tp, tm, s);
      ie += wt * fl * fl * std::fabs(fh);
      ic += wt * std::pow(std::fabs(fh), 3);
    }
    E += Cd[e] * D * ie * L / (3 * n);
    C += Cd[e] * D * (4.0 / 3.0) * ic * L / (3 * n);
    flex += L * truth::compliance(line[e]);
    top += L;
  }
  const auto tension = [&](const closed::Shape& a) {
    const double q = closed::point(line, a.H, a.p0, top).q;
    return a.H * std::sqrt(1 + q * q);
  };
  const double Kel = 1.0 / flex;
  const double Kstat = (tension(tp) - tension(tm)) / (2 * dlt);
  const double Kcat = 1.0 / (1.0 / Kstat - 1.0 / Kel);
  const double alpha = 1.0 + Kcat / Kel;
  // The motion is small: the amplitude relative to its drag-limited size.
  const double beta = 8.0 * (0.001 * rho) * C * 3.0 / (8.0 * A * A * A) * w * w / (3.0 * M_PI * Kel);
  const double delta = A * 2.0 * beta / (alpha * alpha);
  return {0.94 * rho * std::sqrt(2.0) * std::tgamma(2.5) * w * E / alpha, alpha, delta};
}

}  // namespace ldt
