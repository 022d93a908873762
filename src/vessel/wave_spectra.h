// Wave spectra on the run's period grid and the spectral moment integrator.
//
// A spectrum is an array of NWP single-precision ordinates; ordinate i is the
// one-sided density of the surface elevation per unit circular frequency at
// W(i) = 2 pi / T(i) (ft2 s/rad or m2 s/rad).
#pragma once
#include <span>

// Zeroth and second moments (VAR = m0, VARDOT = m2) of the spectrum
// PSDEN(1..NWP) on the period grid of the wave grid record (W2, DT) and the
// case (NWP), by Simpson's rule in the period variable.  An even count takes
// the trapezoid on the last interval; the magnitude of the step is used.
void SMPINT(std::span<const float> PSDEN, float& VAR, float& VARDOT);
