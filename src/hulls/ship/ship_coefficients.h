// Empirical coefficient curves of the ship's equivalent box: zero-frequency
// added masses, damping curves, the frequency dependence of the added
// inertias, the Froude-Krylov shape factors of the box, the heave/pitch
// coefficient set at one frequency with its forward-speed correction, and the
// still-water added-mass coefficient of an ellipsoid-like body.
//
// Notation: L box length (SHIPL), B box width, r = B/L, X_L = kL/2, X_B = kB/2.
// All arithmetic is single precision.  None checks its arguments: a zero ratio
// or frequency gives an infinite or undefined value.
#pragma once

// Zero-frequency heave added-mass coefficient of the box, X = B/L
// (HMAS0 = FHEAVE(r)·(L/2)³).
float FHEAVE(float X);
// Zero-frequency pitch (X = B/L) or roll (X = L/B) added-inertia coefficient.
float FPITCH(float X);
// Damping curves of a non-dimensional frequency parameter.
float HDMP(float X);
float PDMP(float X);
float RDMP(float Y);
float SDMP(float X);
// Pitch added inertia over its zero-frequency value (1 at X = 0, PMSRAT for
// large X).
float PMAS(float X, float PMSRAT);
// Roll added inertia over its zero-frequency value (1 at X = 0, 1/1.624 for
// large X).
float RMAS(float X);
// Froude-Krylov shape factors: the derivative of sin X / X weighted by sin Y
// (YAWFKF) or cos Y (YAWDRG); the series form -X·sin Y/3 (cos Y) for |X| <= 1E-4.
float YAWFKF(float X, float Y);
float YAWDRG(float X, float Y);
// Heave added mass, pitch added inertia, heave and pitch damping at the
// frequency FREQ (rad/s) for the frequency parameter XVAR (X_L).
void DPMAS0(float& A33, float& A55, float& B33, float& B55, float FREQ, float XVAR, float HCONST, float HMAS0,
            float HMSRAT, float PCONST, float PMAS0, float PMSRAT);
// The four coefficients corrected for the speed component VCOMP along the wave
// direction at the squared encounter frequency WENC2 (reads the box length
// SHIPL of the vessel work array); every update uses the entry values.
void DAMMAS(float& A33, float& A55, float& B33, float& B55, float WENC2, float VCOMP);
// Still-water added-mass (MASMOM 1, with the rectangular-section factor of
// CARAT) or added-inertia (MASMOM 2, no factor) coefficient of an ellipsoid
// whose other half-axes are CARAT and BARAT times the reference half-axis.  A
// very eccentric body may warn on IOSCRN and pause (every call).
float SGSWMS(float CARAT, float BARAT, int MASMOM, int IOSCRN);
