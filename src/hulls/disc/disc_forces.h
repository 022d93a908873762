// Wave exciting forces on the disc buoy, a vertical circular cylinder of
// radius RADIUS and equivalent draft EDRAFT left in the work array by the
// disc-buoy characterization: closed forms in the Bessel functions J0, J1, J2
// of kR with depth factors and empirical added-mass and damping corrections,
// stored normalised in the six response arrays.
#pragma once

// NPASS2 = 0: characterization mode (the natural-frequency grid points, each
// at the heading that excites its mode; damping ratios GAMROL, GAMPIT,
// GAMHEV and, with mooring feedback, GAMSRG, GAMSWY and the moored responses
// CRLRAX, CPTRAX, CHVRAX, CSGRAX, CSWRAX, CYWRAX).  Otherwise heading mode:
// every grid point at RAOANG(IRAO).  NPASS2 is not changed.  A Bessel failure
// at kR writes its message, pauses and stops the run (status 1).
void DSKFRC(int& NPASS2);
