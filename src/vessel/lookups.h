// Work-array and grid lookups shared by the vessel-motion passes.
#pragma once
#include <span>

// RLDUM index of the m0 word of the statistics entry (height IHT, heading
// IHD, column IDOF) of the table that starts at LOCN0.
inline int LOCAT0(int NHTNHD, int MAXHT, int IHD, int IHT, int IDOF, int LOCN0) noexcept {
  return LOCN0 + 2 * ((IHT - 1) + (IHD - 1) * MAXHT + (IDOF - 1) * NHTNHD);
}

// Index JJ (1..NWP) of the grid period T of the case nearest to 2 pi / OMEGA;
// a tie between two neighbours goes to the first of the pair, periods beyond
// the grid give its end index, a grid of one period gives 1.
void GRIDPT(float OMEGA, int& JJ);

// MATCH: the last K in 1..NRAO with |HEADG - RAOANG(K)| < 0.05 degrees, else 0.
void LOGFIL(int& MATCH, float HEADG, std::span<const float> RAOANG, int NRAO);
