// Peak of a spectral density on the wave-frequency grid, its period and the
// half-power points.
#pragma once
#include <span>

// Over the grid points 1..NWP of the case record (index order; the grid need
// not be sorted):
//   PSDPK   the largest |PSD(i)|
//   IFIRST, ILAST  the first and last index where it occurs (0 when no point
//           has a magnitude above 0)
//   TPEAK   2 pi / mean of W(IFIRST) and W(ILAST); 0 when there is no peak
//   IHALFP  with GETHALF: the first index from IFIRST upwards where |PSD| is
//           below half the peak, else 0
//   IHALFM  with GETHALF: the first index found stepping down from IFIRST
//           (as many steps as the upward search, never below 1) with the same
//           test, else 0
// Without a peak the half-power search does not run (both 0).  PSD and W must
// hold at least NWP values.
void PSDPEK(std::span<const float> PSD, std::span<const float> W, float& PSDPK, float& TPEAK, int& IFIRST, int& ILAST,
            bool GETHALF, int& IHALFP, int& IHALFM);
