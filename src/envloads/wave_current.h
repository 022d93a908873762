// A regular wave riding on a uniform current: the wave number of an absolute
// frequency in finite depth with an in-line current, the group speed of the
// drift models, and the transverse wave-number component of a wave that
// passes into the modified current along the hull.
#pragma once
#include "sysutl/units.h"

// Context record of the transverse wave-number search (written by the drift
// coefficient model just before the search, read by VKYFUN and VKYPFUN).
struct LocalQRecord {
  float ALPHAX;  // along-hull wave-number component / local wave-number magnitude
  float BETAX;   // transverse local current times sqrt(local wave number / g)
};
inline LocalQRecord LOCALQ{};

// Nondimensional wave number WVVEC = k h of the nondimensional absolute
// frequency OMEGA = w sqrt(h/g) in a current of Froude number CURCST = U /
// sqrt(g h) (not zero): (OMEGA - CURCST K)^2 = K tanh K.  0 when no wave
// propagates (an opposing current that blocks it).  Uses LOCALCS.  A root
// search that does not converge reports on the console and stops; outside
// server mode it first waits for a character.
void WAVCURVEC(float OMEGA, float CURCST, float& WVVEC, int IOSCRN = qio::kScreenUnit);

// Residual (OMEGATMP - CURTMP X)^2 - X tanh X (LOCALCS).
float DISPRS2(float& X);

// Group speed of the drift models: 0.5 sqrt(G/WK) (negated when W < 0),
// times 1 + 2kh/sinh 2kh up to kh = 30.
float GRPVEL(float WK, float W, float DEPTH, float G);

// Root of VKYFUN between 0 and GUESSH (0 when there is no sign change).  A
// search that does not converge reports on IOSCRN, pauses and stops.
void GETVKY(float& YY, float GUESSH, int IOSCRN, int KBD);

// 1 - (ALPHAX^2 + YY^2)^0.25 - BETAX YY (LOCALQ).
float VKYFUN(float& YY);

// YY + 2 BETAX (ALPHAX^2 + YY^2)^0.75, a scaled derivative of VKYFUN.
float VKYPFUN(float& YY);
