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
#pragma once

struct TiltRestoring {
  float MX, MY;  // about the global x and y axes
};

inline TiltRestoring tilt_restoring(float RLCNST, float PTCNST, float ROLANG, float PITANG, float cpsi, float spsi) {
  const float MX = RLCNST * (ROLANG * cpsi - PITANG * spsi) - (PTCNST - RLCNST) * (PITANG * spsi);
  const float MY = PTCNST * (PITANG * cpsi + ROLANG * spsi) + (RLCNST - PTCNST) * (ROLANG * spsi);
  return {MX, MY};
}
