// The tendon length solver of the line-type page: the unstretched length of
// element 1 (at the fairlead) of a line type such that the line, hanging
// vertically from its fairlead with the specified fairlead tension, reaches
// exactly down to its anchor.
#pragma once

// Inputs of the residual DVSTER, filled by TENDNDP.
struct Dummy2Record {
  int ITYPQ;             // line type
  double DELTAZ;         // vertical span
  double TOPTEN;         // fairlead tension
  double ALPHDP[25][3];  // compliance coefficients (element, coefficient)
  double SLENDP[25];     // unstretched lengths; entry 1 is the trial length
  double WETWDP[25];     // submerged weights per unit length
};
extern Dummy2Record DUMMY2;

// Runs the computation for line type ITYP with the warnings and questions on
// the screen unit; on success writes SLEN(1, ITYP).
void TENDNDP(int ITYP);

// The span minus the stretched length of the whole line when element 1 has
// the unstretched length SLENP.
double DVSTER(double& SLENP);
