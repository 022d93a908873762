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
// The searches take psi as the heading at rest, VESAN0: a mean yaw turns
// the hull's axes further, which changes the moment by the yaw times the
// heel, a second-order term left out.
#pragma once

struct TiltRestoring {
  float MX, MY;  // about the global x and y axes
};

inline TiltRestoring tilt_restoring(float RLCNST, float PTCNST, float ROLANG, float PITANG, float cpsi, float spsi) {
  const float MR = RLCNST * ROLANG, MP = PTCNST * PITANG;
  return {MR * cpsi - MP * spsi, MR * spsi + MP * cpsi};
}
