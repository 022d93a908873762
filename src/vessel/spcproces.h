// Statistics of one spectrum on the wave-frequency grid.
#pragma once
#include <span>

// From the spectrum PSD(1..NWP) on the grid of the wave grid record (W
// passed by the caller, normally that record's W):
//   RMS      sqrt(m0)
//   RMSDOT   sqrt(m2)
//   BNDWDTH  bandwidth in hertz: the smaller of the half-power width and
//            m0 over the peak ordinate (only m0 over the peak when a
//            half-power point lies within two points of the other, or when
//            only one of them is found); 0 when neither is found
//   TPEAK    peak period, replaced by the mean zero-crossing period
//            2 pi sqrt(m0/m2) when that is shorter and the half-power width
//            is used; 0 for a spectrum without a peak
// A bandwidth inconsistent with the variance (|1 - width peak / m0| > 1, a
// variance overflow) writes its message on the screen unit EDUNIT of the case
// record and asks to quit ("q") or continue; in server mode it continues
// without asking.  Quitting stops the program as the user's abort.
void SPCPROCES(std::span<const float> PSD, std::span<const float> W, float& RMS, float& RMSDOT, float& BNDWDTH,
               float& TPEAK);
