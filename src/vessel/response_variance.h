// Response-variance kernels: the moment pair (m0, m2) of a response spectrum
// formed on the period grid and stored in the work array.
#pragma once
#include <span>

// Moments of PSDEN(1..NWP) by Simpson's rule in the period variable (the grid
// block LCNW2 of the work array, DT of the wave grid): m0 at RLDUM(LSIG), m2
// at RLDUM(LSIG + 1).  Same rule as SMPINT.
void SMPIN2(std::span<const float> PSDEN, int LSIG);

// Response spectrum PSD(IW) = RAOSQ(IW) RLDUM(LWPSD - 1 + IW) and its moments at
// LSIG.  Leaves IW at NWP + 1.
void STATCP(std::span<const float> RAOSQ, int LWPSD, int LSIG);

// The same for the complex response array of one degree of freedom starting
// at CXDUM(LCNRAO): with LCGFLG 1 forces are referred to the centre of
// gravity (roll and pitch loads) and motions too (surge and sway), loads other
// than heave are multiplied by the wave number, and with forward speed the
// values are mapped to the encounter frequency.  A lever ratio over a
// metacentric height that is not above 0 is taken as 0.  Leaves IW at NWP + 1
// and the pointer words at grid point NWP.
void STATCM(int LCNRAO, int LWPSD, int LSIG);
