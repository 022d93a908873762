// Response-variance kernels: the moment pair (m0, m2) of a response spectrum
// formed on the period grid and stored in the work array.
#pragma once
#include <span>

// Moments of PSDEN(1..NWP) by Simpson's rule in the period variable (the grid
// block LCNW2 of the work array, DT of the wave grid): m0 at RLDUM(LSIG), m2
// at RLDUM(LSIG + 1).  Same rule as SMPINT.
void SMPIN2(std::span<const float> PSDEN, int LSIG);
