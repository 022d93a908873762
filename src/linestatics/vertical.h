// Vertical lines and tendons: a line type hanging with no horizontal tension
// from its fairlead, either clear of the seabed and pulled taut by a tension
// at its anchor end (tendons), or hanging down to the seabed and lying on it
// towards the anchor (buoyant elements on the grounded part stand up in loops).
#pragma once

// Inputs of the residual DPDSTER, filled by VRTLIN.
struct Dummy1Record {
  int LSTFRE;            // elements hanging above the touchdown element (NELEM when clear)
  int ITYPP;             // line type being solved
  double DELZP;          // vertical span |DELTAZ|
  double NULBOT;         // slack of a weightless touchdown element lying on the seabed
  double ALPHDP[25][3];  // compliance coefficients (element, coefficient)
  double SLENDP[25];     // unstretched lengths
  double WETWDP[25];     // submerged weights per unit length
};
extern Dummy1Record DUMMY1;

// Solves line type ITYP hanging vertically over the height DELTAZ (fairlead
// above anchor; its sign sets VRTFLG and the angles of a line without grounded
// length).  TOTWT (total submerged weight) scales the tolerance.  Outputs:
// ANCDST = BOTLEN (grounded unstretched length), TOPANG (+-pi/2), TOPTEN
// (fairlead tension magnitude), BOTANG (0 when grounded, else TOPANG);
// VRTFLG := +-1 when the line hangs clear, 0 after a buoyant-loop failure,
// otherwise left as passed.
void VRTLIN(float DELTAZ, int ITYP, int& VRTFLG, float TOTWT, float& ANCDST, float& TOPANG, float& TOPTEN,
            float& BOTLEN, float& BOTANG);

// Height residual for the trial tension TN at the bottom of element LSTFRE.
double DPDSTER(double& TN);
