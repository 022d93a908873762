// Wave exciting forces on the ship's equivalent box: Froude-Krylov pressure
// integrals with depth attenuation, corrected by added-mass and damping terms,
// for a vessel that may be under way; and the quadratic roll damping of the
// hull with its bilge keels.
#pragma once

// NPASS2 <= 0: characterization pass (natural roll grid point, beam seas, zero
// speed; fixes TQFAC, RSLOPE, BLGFAC, RMASRT, GAMROL and GAMRLI).  Otherwise
// the force pass at every grid point for the heading RAOANG(IRAO); the forces
// go, normalised, into the six response arrays.
void SHPFRC(int& NPASS2);

// The roll damping factor (twice the fraction of critical) at heading THETA.
void GETGAM(float& GAMRLI, float THETA, float CLIN, float RMASRT, float RSLOPE, float TQFAC, float BLGFAC, float CQUAD,
            float SHIPL, int LKEEL, float TKEEL, float DKEEL);
