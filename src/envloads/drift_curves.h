// The frequency and heading curves of the built-in wave-drift models: the
// tanker head-on and beam-on curves, the legacy semisubmersible curve, the
// heading factors of the two tanker waterlines, the vertical-cylinder
// diffraction series and the hull opacity factor of the 2001 tanker model.
//
// All arithmetic is single precision.  Apart from the face geometry of the
// opacity factor (run context, fixed by the first call of a run) nothing is
// kept between calls.
#pragma once


// Tanker drift curve of component LCOMP at the frequency ratio X for model
// DRFTYP (2 legacy, 6 the 2001 tanker): the head-on curve (LCOMP 1 and 3,
// capped at 1.67) or the beam-on reflection curve (LCOMP 2; for model 6 any
// component other than 1 and 3).  FRQFAC is the enhancement factor that
// stretches the frequency axis of model 6, RELMRAT its long-wave opacity
// ratio.  The beam-on curve at X = 0 is 0 (its long-wave limit).
float DRFTCA(int LCOMP, float X, float FRQFAC, int DRFTYP, float RELMRAT);

// The tabulated long-wave head-on curve of the 2001 tanker (30 points,
// linear, the end pair extrapolated).
float WAMIT_DFCX(float X);

// Legacy semisubmersible curve: XSHDOW (surge) or YSHDOW (sway) times
// (tanh(pi (3|X| - 1)) + 0.99627) 0.5001, never negative; 0 for yaw.
float SEMDFT(int LCOMP, float X, float XSHDOW, float YSHDOW);

// Heading factor of the symmetric waterline (legacy tanker) for component
// LCOMP at the energy direction WAVANG (radians, from which the waves come).
float ANGFC(int LCOMP, float WAVANG, float BOWANG, float BLRAT0, float COTBOW);

// Heading factor of the waterline with independent bow and stern (2001 tanker).
float ANGFC2(int LCOMP, float WAVANG, float BOWANG, float STRNAN, float BOWARM, float STRNRM, float BLRAT0,
             float COTBOW, float COTSTN);

// sin^2 THETA when THETA reduced to [0, 2 pi) lies strictly inside (0, pi),
// else 0; S2GTPI the same for (pi, 2 pi).
float S2LTPI(float THETA);
float S2GTPI(float THETA);

// Average of the bow part ANGFBX and stern part ANGFSX that count in the
// sector of WAVANG bounded by ANG(1..8).
float FILTA(float WAVANG, float ANGFBX, float ANGFSX, const float ANG[8], int SWPEND);

// The carried Bessel values of one cylinder series: J and Y of the last two
// orders at one argument.  A series starts at order 0 and goes up one order
// per call.
struct HankelSeries {
  float BJ0 = 0.0f, BJ1 = 0.0f, BY0 = 0.0f, BY1 = 0.0f;
};

// Squared magnitudes of the Hankel derivatives of orders N and N+1 at X:
// HNP2 = |H'_N(X)|^2, HNP1P2 = |H'_{N+1}(X)|^2.  For N > 0 HNP2 is taken from
// the caller's HNP1P2 of order N-1.  Returns the sum of the Bessel error codes
// (99 for X <= 0, 0 on success).
int HN2P(HankelSeries& S, float& HNP2, float& HNP1P2, float X, int N);

// Mean drift coefficient of a surface-piercing vertical cylinder of radius RD
// and draft ZD in water of depth DEPTH at the nondimensional frequency
// WSCAL = w sqrt(DEPTH/g); WAVK receives the wave number.  A Bessel failure
// reports on IOSCRN and asks whether to abort (server mode stops on 99); after
// "continue" a zero radius or wave number (code 99) gives 0.  A result is
// kept for the run (envl::envloads_run().drift.cyl) and a later call with the
// same arguments, bit for bit, takes it from there.
float CYLDFT(float WSCAL, float RD, float ZD, float DEPTH, float& WAVK, int IOSCRN, int IOKBD);

// Relative-motion factor of a freely moving ship-like hull (1 fixed hull, near
// 0 when the hull follows the water) at wave number WK from direction THETA,
// for DOFFLG 1 surge, 2 sway, 3 yaw; any other DOFFLG leaves RELMFC as it is.
// The face geometry of the yaw factor comes from the first call of the run.
void OPACITY(float& RELMFC, float WK, float THETA, float LWL, float BWL, float DRAFT, float BOWARM, float STRNRM,
             float BOWANG, float STRNAN, int DOFFLG);

float DOTP2D(const float X[2], const float Y[2]);
float XPRD2D(const float X[2], const float Y[2]);
