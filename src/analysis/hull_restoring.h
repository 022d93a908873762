// The hydrostatic restoring of a hull's heel and trim in the six-degree
// searches.
//
// The waterplane resists the heel about the hull's own x axis (bow) with
// RLCNST = (KMT - VKG) DISPL per radian, and the trim about its own y axis
// (port) with PTCNST = (KML - VKG) DISPL per radian: a hull longer than it
// is wide is stiffer in trim whichever way it points.  ROLANG and PITANG are
// the heel and trim that the mooring evaluation finds (the rise of the
// hull's port and bow axes).  The restoring moment in global axes is the
// pair (RLCNST ROLANG, PTCNST PITANG) turned by the hull's heading psi
// (cpsi, spsi its cosine and sine):
//   MX = RLCNST ROLANG cos psi - PTCNST PITANG sin psi,
//   MY = RLCNST ROLANG sin psi + PTCNST PITANG cos psi.
// It is computed as the moment of a hull as stiff in trim as in heel plus
// the part the difference of the two stiffnesses makes, so that a hull with
// KMT = KML (at any heading) and any hull at heading 0 get exactly the
// rounding of the isotropic form RLCNST (ROLANG cos psi - PITANG sin psi),
// PTCNST (PITANG cos psi + ROLANG sin psi): a symmetric platform's mean
// equilibrium does not move with the order of the operations (the search
// resolves it only to some 1e-4 of a tendon's tension).
//
// The searches take psi as the heading at rest, VESAN0, while the heel and
// trim are about the hull's axes as a mean yaw has turned them: the moment
// is then turned by the yaw away from the hull's own axes, an error of the
// yaw (radians) times the moment, across it, whatever KMT and KML.  A
// tension-leg platform yaws some 1e-5 rad; left out.
//
// The restoring holds only while the waterline stays on the hull's sides.
// Tilted by theta about a horizontal axis, the keel's edge at a distance d
// from that axis rises to the water when d sin theta = T cos theta (T the
// draft); every horizontal axis has a keel edge at least half the smaller of
// the waterline length and beam from it, so past
//   theta_max = atan(T / (min(LWL, BWL) / 2))
// the keel has left the water whichever way the hull tilts: the hull no
// longer rights itself as its metacentre says, and a state tilted farther
// is no equilibrium of it (hull_tilt_limit).  A hull whose waterline has no
// extent given gives a right angle: beyond it the hull floats upside down.
#pragma once

#include <algorithm>
#include <cmath>

struct TiltRestoring {
  float MX, MY;  // about the global x and y axes
};

inline TiltRestoring tilt_restoring(float RLCNST, float PTCNST, float ROLANG, float PITANG, float cpsi, float spsi) {
  const float MX = RLCNST * (ROLANG * cpsi - PITANG * spsi) - (PTCNST - RLCNST) * (PITANG * spsi);
  const float MY = PTCNST * (PITANG * cpsi + ROLANG * spsi) + (RLCNST - PTCNST) * (ROLANG * spsi);
  return {MX, MY};
}

// The tilt (radians, 0 to pi) of a hull turned by the rotation vector r
// (axis times angle a, global axes): the angle between its own vertical
// axis and the global one, cos tilt = 1 - 2 sin^2(a / 2) (rx^2 + ry^2) / a^2,
// taken as 2 asin(|sin(a / 2)| sqrt(rx^2 + ry^2) / a), which keeps its
// places at small tilts.
inline double rotation_tilt(const float* r) {
  const double x = r[0], y = r[1], z = r[2];
  const double across = std::sqrt(x * x + y * y), a = std::sqrt(x * x + y * y + z * z);
  if (!(a > 0.0)) return 0.0;
  return 2.0 * std::asin(std::min(1.0, std::fabs(std::sin(0.5 * a)) * across / a));
}

// The largest tilt (radians) the hull rights (see above): DRAFT the draft at
// the state (the case's draft less the heave), LWL and BWL the waterline's
// length and beam; a draft of zero or less gives 0.
inline double hull_tilt_limit(double DRAFT, double LWL, double BWL) {
  const double half = 0.5 * std::min(LWL > 0.0 ? LWL : HUGE_VAL, BWL > 0.0 ? BWL : HUGE_VAL);
  return std::atan2(std::max(DRAFT, 0.0), std::isfinite(half) ? half : 0.0);
}
